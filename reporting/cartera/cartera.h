#pragma once
// The receivables and payables reports of PanelInformes ("Reportes de
// Tesorería"): the auxiliary by control document, for receivables and
// payables alike, and the receivables summary by branch. Each reads its panel, sends one routine
// call with every value bound and lower-cased, and writes its data file through ejecutarInforme.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/recordset.h"
#include "reporting/tesoreria/tesoreria.h"

namespace teskal::reporting {

// The columns of a report's row read by name, each read naming its column
// as the step a failure reports.
struct ColumnasInforme {
  data::Recordset& rs;
  std::string texto(const char* nombre, std::size_t largo) const;
  std::int64_t numero(const char* nombre) const;
  Decimal monto(const char* nombre) const;
  // A date as the reports print it (fechaInforme), 10 characters.
  std::string fecha(const char* nombre) const;
};

// The first columns of a document's row in the balances and the ageing:
// the account, the third party and its address.
struct TerceroCartera {
  std::int64_t id = 0;
  std::string idTexto;  // idCartera
  std::string nombre;   // 50
  std::string cliente;  // the "|cliente|" record's fields
  std::string detalle;  // the "|detalle|" record's first four fields
};
TerceroCartera leerTerceroCartera(const ColumnasInforme& c, const std::string& sep = "|");

// "|EMPRESA|", the company name, then each field closed by "|" (or `sep`).
RegistroInforme registroEmpresa(std::initializer_list<std::string> campos,
                                const std::string& sep = "|");

// 18 characters: the last 11 integer digits grouped by commas, two
// decimals, a floating minus (a negative zero shows none).
std::string montoCartera(const Decimal& v);

// REPORTE-TES-AUXILIARDOC (TESAUXDOC), by TIPO-CARTERA ("cxc" or "cxp").
bool reporteTesAuxiliarDoc(PanelInformes& f);

// REPORTE-TES-SUCURSALESCXC (TESCXCRESUMSUC): the receivables by account and
// branch from January 1 to the cut-off date of DTPicker1.
bool reporteTesSucursalesCxc(PanelInformes& f);
// Its statement, the year still "YYYY" (the tests and the benchmark read it):
// the company, the first and cut-off dates and the account bounds bound.
std::string sentenciaSucursalesCxc();
// 15 characters: the balance's whole part, its last 14 digits, a floating
// minus; all blanks when the whole part is zero.
std::string montoGrafico(const Decimal& v);

// REPORTE-TES-SALDOCXC (TESCXCSALDO, sp_reporte_tessaldoc) and -SALDOCXP
// (TESCXPSALDO, a fixed statement): the open documents at the cut-off date.
bool reporteTesSaldoCxc(PanelInformes& f);
bool reporteTesSaldoCxp(PanelInformes& f);
// The payables' statement, the year still "YYYY": the cut-off date, the
// company and the cut-off date, the account bounds (unless the whole chart),
// the link kind's id and the third parties bound in that order.
std::string sentenciaSaldoCxp(bool conCuentas, bool conVinculo, std::size_t terceros,
                              bool porCodigo, bool desdeEmision, bool dimensionesDeLinea = false);
// The receivables' columns of the sales document's branch, centre, project
// and zone, code and name, with their widths, as both trees print them.
inline constexpr std::pair<const char*, std::size_t> kDimensionesCxc[] = {
    {"cab_suc", 5},  {"suc_nom", 50},  {"cab_cen", 5}, {"cen_nom", 50},
    {"cab_proy", 5}, {"proy_nom", 50}, {"cab_zon", 5}, {"zon_nom", 50}};
// A third party's id in 20 characters grouped by commas (0 shows "0").
std::string idCartera(std::int64_t id);
// Days in 5 characters: the magnitude of the last five digits.
std::string diasCartera(std::int64_t dias);
// "V " overdue; "xV" not yet due (or due today) within 9999 days; else blanks.
std::string vencidoCartera(std::int64_t dias);

// REPORTE-TES-EDADESCXC and -EDADESCXP: the ageing at the cut-off date,
// detailed (TESCXCEDADES, TESCXPEDADES), summary (...R) or export (...E).
enum class Cartera { Cobrar, Pagar };
// What the two programs' trees print differently of the same ageing; the
// default is TeskalERP's, TeskalPOS passes its own.
struct FormaCartera {
  std::string sep = "|";             // the records' separator
  bool nitEmpresa = true;            // the company's tax id record after its name
  bool dimensiones = true;           // receivables' branch, centre, project, zone and seller
  bool emisionConBarras = false;     // the issue date as yyyy/mm/dd, not yyyy-mm-dd
  bool vinculoPorNombre = true;      // the link kind matched by its name, else by its id
  bool sinDocumento = true;          // receivables' lines without a control document listed
  bool cuentaBancaria = true;        // payables' balances: the third party's bank account record
  bool dimensionesDeLinea = false;   // payables' balances: every line's branch, centre and
                                     // project, not only where its account keeps them
  bool documentoDeVenta = false;     // receivables' balances: every line, with or without a
                                     // control document, the branch, centre, project, zone and
                                     // seller of its sales document, filtered through it
                                     // (sentenciaSaldoCxcTes)
  const char* metodo = "OpenRS";     // METODO-ERROR of the run; empty: left as it was
  bool tercerosSoloNumeros = false;  // third-party entries not digits alone left out
  // Payables' balances and ageing: the rows of third party 0 that open the
  // listing get no heading (the current third party starts at 0, its name
  // blank), only their subtotal.
  bool terceroCeroSinCabeza = false;
  // Receivables' ageing: an amount too long for its column shows its 14
  // lowest integer digits, else "*" across it; totals held at 15 integer
  // digits (the ranges' at 14).
  bool cifrasBajas = false;
};
// TeskalPOS's: "¬" between fields, no company tax id record, no branch,
// centre, project, zone or seller on receivables, the issue date as
// yyyy/mm/dd, the link kind by its id, only the lines of a control document,
// METODO-ERROR left as the last step set it; on the payables' balances no bank
// account record, and the branch, centre and project of every line; on the
// receivables' balances the sales document's (documentoDeVenta); the
// ageing's amounts at their lowest digits (cifrasBajas).
FormaCartera formaCarteraPuntoDeVenta();
// The receivables' balances in a tree's form; TeskalPOS's in
// cartera_saldos_punto_venta.cpp.
bool reporteTesSaldoCxc(PanelInformes& f, const FormaCartera& forma);
bool reporteTesSaldoCxcPuntoDeVenta(PanelInformes& f);
// The payables' balances in a tree's form.
bool reporteTesSaldoCxp(PanelInformes& f, const FormaCartera& forma);
bool reporteTesEdades(PanelInformes& f, Cartera cartera, const FormaCartera& forma = {});
// The ageing's statement, the year still "YYYY": the cut-off date, the
// company, the cut-off date, the account bounds (unless the whole chart), the
// third parties, receivables the company five times, the link kind (its name
// unless the form's `vinculoPorNombre` is false, else its id).
std::string sentenciaEdades(Cartera cartera, bool conCuentas, bool conVinculo, std::size_t terceros,
                            bool porCodigo, bool desdeEmision, const FormaCartera& forma = {});

// The family's procedures by name, as the dispatch rows name them.
const std::vector<const char*>& procedimientosCartera();

// Registers the family's procedures.
void registrarCartera();

}  // namespace teskal::reporting
