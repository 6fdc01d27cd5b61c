#pragma once
// The sales reports ("Reportes de Ventas"): the order
// reports (summary, detail by product, dispatch and delivery, production by
// product) and the empty invoice-annex title. Each reads its panel, calls
// its routine once with every value bound and writes its data file through
// ejecutarInforme, with the frame's step names ("OpenRS", "NoveNext", each
// column's name).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/report/informe_comun.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/records/decimal.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

using common::ArchivoInforme;
using common::enMinusculas;
using common::Informe;
using common::RegistroInforme;

// --- The panel as the sales reports read it -----------------------------------------

// The seller of a CboVen entry: characters 101 to 118 as an 18-digit
// number, a position that holds no digit counting as 0 (all blank: 0).
std::uint64_t vendedorDelPanel(std::string_view entrada);

// The customers of TxtTer as the routines receive them: the ids of
// idsTerceros (entries that are not ids skipped, all ten kept) over
// `columna`, after texts of 18 and 15 characters (" and ( cab_nit =  ",
// " or cab_nit =  "), each id with the blanks typed before it; empty when
// there is none. The text is read at its first `largo` characters (npos:
// whole, as the reference reports read it).
std::string clientesDelPanel(std::string_view txtTer, std::string_view columna = "cab_nit",
                             std::size_t largo = 500);

// The product code of the CboProd entry: characters 1-20 in code order
// (OptProdCod), else 104-123; trailing blanks removed.
std::string productoDelPanel(PanelInformes& f);

// A column of the current row, METODO-ERROR its name while it is read.
data::Field columnaVentas(const data::Recordset& rs, const char* nombre);

// A routine's or statement's answer, read forward, each step naming its
// column (or "NoveNext") in METODO-ERROR. TeskalPOS's frame (`sigue`) takes
// a step that fails with the word code 00 01 as answered: the answer reads as
// ended and the run goes on.
class LecturaVentas {
 public:
  explicit LecturaVentas(bool sigue) : sigue_(sigue) {}
  void abrir(data::Connection& c, const std::string& llamada, const std::vector<data::Value>& v);
  bool fin();
  void siguiente(const char* nombre = "NoveNext");
  data::Field operator[](const char* columna) const { return columnaVentas(rs_, columna); }
  const data::Recordset& filas() const { return rs_; }
  void ordenFechas(data::DateOrder orden) { rs_.setDateOrder(orden); }
  void cerrar();

 private:
  template <class F>
  void paso(F&& f);
  bool sigue_;
  data::Recordset rs_;
};

// A routine's finished record as it is written: each CR LF two blanks.
std::string sinSaltos(std::string texto);

// --- Masks --------------------------------------------------------------------------

// The order summary's amounts: $$$,$$$,$$$,$$9, the whole units' last 11
// digits, no sign (15).
std::string montoPedido(const Decimal& v);
// The detail by product: units ZZZ,ZZZ,ZZZ,ZZ9 (15), weight, quantity and
// unit value ZZZ,ZZZ,ZZZ,ZZ9.99 (18), total ZZZZZ,ZZZ,ZZZ,ZZ9.99 (20); no sign.
std::string unidadesPedido(const Decimal& v);
std::string valorPedido(const Decimal& v);
std::string totalPedido(const Decimal& v);

// A sales report's run: the routine called with `args` on the panel's
// connection; with rows, the heading of its form (A: "|EMPRESA|" name "|"
// start "|" end "|", then "|NITEMPRESA|" tax id "-" check digit "|"; B: one
// "|EMPRESA|" name "|" tax id "-" check digit "|" start "|" end "|") and
// one call of `fila` per
// row ("NoveNext" before each move); no rows: "No hay registros en la
// consulta" titled "Teskal - Valida Reportes", stop icon.
// Caja: TeskalPOS's form, "¬EMPRESA¬" name "¬" start "¬" end "¬" alone and
// its frame's word code 00 01 (LecturaVentas). METODO-ERROR is `metodo`
// while the statement opens; empty: the label the last step set.
enum class Encabezado { A, B, Caja };
struct CorridaVentas {
  const char* plantilla;
  std::string llamada;
  std::vector<data::Value> args;
  Encabezado encabezado;
  std::string inicial;
  std::string final_;
  const char* metodo = "OpenRS";
};
// `cierre`, when given, writes the closing records after the last row.
bool correrVentas(PanelInformes& f, const CorridaVentas& c,
                  const std::function<void(ArchivoInforme&, const data::Recordset&)>& fila,
                  const std::function<void(ArchivoInforme&)>& cierre = {});

// --- The reports; true when the report program was started -------------------------

bool reporteVenProduccion(PanelInformes& f);  // REPORTE-VEN-PRODUCCION, VENPROD1
bool reporteVenLogistica(PanelInformes& f);   // REPORTE-VEN-LOGISTICA, VENLOGI1 / VENLOGI1E
bool reporteVenPedidosRes(PanelInformes& f);  // REPORTE-VEN-PEDIDOSRES, VENPEDRES
bool reporteVenPedidos1(PanelInformes& f);    // REPORTE-VEN-PEDIDOS1, VENPEDPROD

// A time hhmmss as the invoicing reports print it: the hour in two places,
// blank when 0 and without a leading zero, ":" and the minutes (5).
std::string horaVentas(std::int64_t hhmmss);
// The margin of totals: the profit over the gross value in percent, cut to
// two decimals, the profit's sign; 0.00 when the value is 0.
Decimal margenTotal(const Decimal& valor, const Decimal& utilidad);

// The invoice summaries' statements (year tables "YYYY", the company bound
// first, then `filtro`'s values), for the benchmarks too.
std::string sentenciaResumen(const std::string& filtro);
std::string sentenciaResumenVen(const std::string& filtro);

// Whole units, the last 11 digits, "-" just left of the first digit (15).
std::string montoEnteroFirmado(const Decimal& v);

// The invoicing reports (ventas_facturacion.cpp, ventas_facturacion_resumen.cpp)
// and the daily fiscal report (ventas_fiscal.cpp).
bool reporteVenResumenFpago(PanelInformes& f);  // REPORTE-VEN-RESUMEN-FPAGO, VENFACRES
bool reporteVenFacUtil(PanelInformes& f);       // REPORTE-VEN-FACUTIL, VENFACUTILCOM
bool reporteVenDetalle(PanelInformes& f);     // REPORTE-VEN-DETALLE, VENFACDETVEN / VENFACDETVENEXP
bool reporteVenResumenVen(PanelInformes& f);  // REPORTE-VEN-RESUMENVEN, VENFACRESVEN
// REPORTE-VEN-FPAGO, VENFACFPAGO; TeskalPOS's tree prints it in the form
// formaFacturacionPuntoDeVenta() gives: "¬" records, the company record
// alone. An amount too long for its column is filled with "*" in both.
struct FormaFacturacion {
  bool puntoDeVenta = false;
};
FormaFacturacion formaFacturacionPuntoDeVenta();
bool reporteVenFpago(PanelInformes& f, const FormaFacturacion& forma = {});
// REPORTE-VEN-RESUMEN: TeskalERP's VENFACRESFP; TeskalPOS's VENFACRESPOS, as
// its own description gives it: the invoicing vouchers only (no credit
// notes), each line kind's one side (no VAT-on-consumption column), every
// payment row's value, the customer's whole name, unsigned amounts on the
// lines, "¬" records and the company record alone.
bool reporteVenResumen(PanelInformes& f, const FormaFacturacion& forma = {});
bool reporteVenResumenPuntoDeVenta(PanelInformes& f);
// REPORTE-VEN-FISCAL, VENFISCAL, in the form the tree prints it: TeskalERP's
// of the branch chosen in CboSuc, "|" records; TeskalPOS's of the
// workstation's register (LINKAGE-CAJA), "¬" records, unsigned columns and
// the register's seven summary kinds (sp_reporte_ventas_fiscal_caja).
struct FormaFiscal {
  bool deCaja = false;
};
FormaFiscal formaFiscalPuntoDeVenta();
bool reporteVenFiscal(PanelInformes& f, const FormaFiscal& forma = {});

// The family's procedures by name, as the dispatch rows name them.
const std::vector<const char*>& procedimientosVentas();

// Registers the family's procedures.
void registrarVentas();

}  // namespace teskal::reporting
