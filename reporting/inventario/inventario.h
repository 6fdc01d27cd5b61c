#pragma once
// The inventory reports ("Reportes de inventarios"): the
// balance of goods at a cut-off date, the same with the goods out on delivery
// notes apart, the stock card, the products above their maximum or at or
// below their minimum, the lots expiring in a range and the provisional
// warehouses' legalisation lines. Each reads the panel, sends one statement
// (the stock card one call) with every value bound, and writes its data file
// as the rows come.
#include <cstddef>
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
using common::Informe;
using common::RegistroInforme;

// --- edited numbers of the inventory reports
// 19 characters, 11 integer digits, 3 decimals, floating minus.
std::string cantidadInventario(const Decimal& v);
// 18 characters, 12 integer digits, 2 decimals, without sign.
std::string precioInventario(const Decimal& v);
// 21 characters, 13 integer digits, 2 decimals, floating minus.
std::string importeInventario(const Decimal& v);
// A running quantity total: the sum cut toward zero to two decimals.
Decimal sumarCantidad(const Decimal& total, const Decimal& cantidad);
// Cost over quantity, cut to two decimals, without sign; 0 for quantity 0.
Decimal costoUnitario(const Decimal& costo, const Decimal& cantidad);

// --- the panel
// DTPicker1's (and DTPicker2's) date as "yyyy/mm/dd".
std::string fechaInventario(PanelInformes& f, const char* picker);

// The warehouse range and classification the panel chose, as bound
// conditions on the lines (`det_bod`) and the products (`art_fam` ...).
struct FiltrosInventario {
  std::string sql;  // " and ... and ..." or empty
  std::vector<data::Value> valores;
  // The warehouse range's part: the first `largoBodegas` characters of `sql`
  // and the first `valoresBodegas` values (the rest are the product's).
  std::size_t largoBodegas = 0, valoresBodegas = 0;
};
// `rellenos`: the family, group and subgroup codes at their 20 characters,
// else without their trailing blanks; both in lower case.
FiltrosInventario filtrosInventario(PanelInformes& f, std::string_view lineas, bool rellenos);

// A fixed statement as the server gets it: the year in the tables' names,
// the whole text in lower case.
std::string sentenciaInventario(std::string_view texto, std::string_view ano);

// The informe of an inventory report: method "OpenRS", the no-rows message
// under "Teskal - Valida Reportes" with the stop icon.
Informe informeInventario(std::string plantilla);

// "|EMPRESA|", the company, "|", each date and "|" (`marca` in place of "|").
RegistroInforme registroEmpresa(const std::vector<std::string>& fechas,
                                std::string_view marca = "|");
// "|NITEMPRESA|", the tax id, "-", its check digit, "|".
RegistroInforme registroNitEmpresa();

// The warehouse code a list entry starts with (4 digits); 0 when it does not.
int codigoBodega(std::string_view entrada);
using common::enMinusculas;
// A date column as "yyyy/mm/dd"; blank (10 characters) when NULL.
std::string fechaTexto(const data::Field& campo);

// One column of the current row, naming it in a failure's message.
data::Field columna(const data::Recordset& rs, const char* nombre);
// The next row, "NoveNext" naming the step in a failure's message.
void siguienteFila(data::Recordset& rs);

// "|EMPRESA|", the company, "|", the tax id, "-", its check digit, "|", then
// each field and "|": the company record of the reports without a tax-id one.
RegistroInforme registroEmpresaNit(const std::vector<std::string>& campos);

// A figure of 19 characters, 11 integer digits and three decimals, the value
// cut to `decimales` first (1,234.500).
std::string cifraInventario(const Decimal& v, int decimales);

// The warehouse range of CboSuc and CboCen as four characters each and as
// numbers. A blank end opens the range (0000 or 9999); both blank give
// "   0" and 0 to the reports that read 0 to 0 as every warehouse
// (`ceroSinEleccion`), 0000 to 9999 to the others.
struct RangoBodegas {
  std::string inicial, final_;
  int desde = 0, hasta = 0;
};
RangoBodegas rangoBodegas(PanelInformes& f, bool ceroSinEleccion);

// The product CboProd chose: its code from the entry's start when the list
// goes by code (OptProdCod), else from characters 104 to 123; no trailing
// blanks.
std::string productoElegido(PanelInformes& f);
// A list's code: the entry's first `n` characters without trailing blanks.
std::string codigoLista(PanelInformes& f, const char* lista, std::size_t n);

// --- the procedures; true when the report program was started.
// What each program's tree shows of the balance of goods: the main program
// counts the returned and invoiced delivery notes by their legalisation, nets
// the discount out of the cost, takes the year's latest purchase, heads the
// file with the tax id record too, groups, orders and leaves out the zero
// balances as the panel asks, and lists each row's warehouse, lot, serial and
// prices. The point of sale counts the active vouchers' lines at their stored
// totals with the latest purchase among the row's own lines up to the
// cut-off (`soloActivos`), always heads by family, group and subgroup in
// code order with the zero balances too (`agrupaSiempre`), ends the detail
// with the purchase's quantity and the export line with the date, names
// whole (`lineaCorta`), marks its fields with "¬", keeps the cut-off's year
// as the panel's and gives the report program no window place (/ORUX).
struct FormaSaldos {
  const char* marca = "|";
  bool conNit = true;
  bool soloActivos = false;
  bool agrupaSiempre = false;
  bool lineaCorta = false;
  bool guardaAno = false;
  bool conOrux = true;
  // "OpenRS" names the open; false leaves the name set last (the point of sale).
  bool nombraApertura = true;
};
inline constexpr FormaSaldos kSaldosPuntoDeVenta{"¬", false, true, true, true, true, false, false};
bool reporteInvSaldos(PanelInformes& f, const FormaSaldos& forma = {});
// The point of sale's statement per warehouse, no filter, before the year is
// put in ("YYYY"): the company and the cut-off bound (the benchmark's raw
// baseline).
std::string sentenciaSaldosPuntoDeVenta();
bool reporteInvSaldosRem(PanelInformes& f);
// What each program's tree shows of the stock card: the main program reads
// sp_reporte_kardex over a warehouse range, third parties and the product by
// code or name, heads the file with the tax id record too, prints each line's
// warehouse and ends with a grand total; the point of sale reads one
// warehouse's active lines in one statement (`soloActivos`: the types that
// count as opening go to the opening whatever their date), prints the
// counterpart's name in 50 and the product's in 35 with no warehouse column
// and no grand total (`lineaCorta`), marks with "¬" and keeps the start's
// year as the panel's.
struct FormaKardex {
  const char* marca = "|";
  bool conNit = true;
  bool soloActivos = false;
  bool lineaCorta = false;
  bool guardaAno = false;
  // "OpenRS" names the open; false leaves the name set last (the point of sale).
  bool nombraApertura = true;
  // The closing line carries its row's number; the point of sale leaves it blank.
  bool cierreConNumero = true;
};
inline constexpr FormaKardex kKardexPuntoDeVenta{"¬", false, true, true, true, false, false};
// `almacenado` names the stock card's procedure (tests give a stand-in).
bool reporteInvKardex(PanelInformes& f, const FormaKardex& forma = {},
                      std::string_view almacenado = "sp_reporte_kardex");
// The point of sale's card statement (one warehouse, no filter, by code)
// before the year is put in ("YYYY"), for the benchmark's raw baseline.
std::string sentenciaKardexPuntoDeVenta();
// What each program's tree shows of the limits: the main program lists a
// product per warehouse (with the panel's warehouse range, classification and
// groups), only products with a limit above zero, those strictly above their
// maximum, the difference as limit less balance, and heads the file with the
// tax id record too; the point of sale sums every warehouse, lists a product
// at its maximum too, prints the maximum's excess as balance less maximum,
// reads no other filter and keeps the cut-off's year as the panel's.
struct FormaLimites {
  bool porBodega = true;
  bool soloConLimite = true;
  bool alcanzaElMaximo = false;
  bool excesoDelMaximo = false;
  bool conNit = true;
  bool guardaAno = false;
  bool programaSinRegistros = false;  // no rows: no message, the report program all the same
};
inline constexpr FormaLimites kLimitesPuntoDeVenta{false, false, true, true, false, true, true};
bool reporteInvMaximos(PanelInformes& f, const FormaLimites& forma = {});
bool reporteInvMinimos(PanelInformes& f, const FormaLimites& forma = {});
// The point of sale's lots: no tax id record, the start's year kept as the panel's.
struct FormaLotes {
  bool conNit = true;
  bool guardaAno = false;
  bool programaSinRegistros = false;  // no rows: no message, the report program all the same
};
inline constexpr FormaLotes kLotesPuntoDeVenta{false, true, true};
bool reporteInvLotesVen(PanelInformes& f, const FormaLotes& forma = {});
// What each program's tree shows of the legalisation ("Legalizacion bodegas
// provisionales", INVLEGALIZA): the main program nets the line's discount out
// of its cost and total, heads the file with the tax id record too and sends
// its statement in lower case (the comments with it); the point of sale lists
// the cost and total the line stored, the statement as written, and keeps the
// dates and their year as the panel's working fields.
struct FormaLegalizacion {
  bool netoDeDescuento = true;
  bool conNit = true;
  bool enMinusculas = true;
  bool guardaFechas = false;
  bool programaSinRegistros = false;  // no rows: no message, the report program all the same
};
inline constexpr FormaLegalizacion kLegalizacionPuntoDeVenta{false, false, false, true, true};
bool reporteLegalizacion(PanelInformes& f, const FormaLegalizacion& forma = {});
bool reporteInvComprobantes(PanelInformes& f);
// The vouchers' listing's third-party filter as its routine is handed it:
// " and ( cab_nit =" and the first id of `txtTer` that takes part as typed
// (its leading blanks kept), " or cab_nit =  " before each further one, ")"
// and a blank; one blank when none takes part.
std::string filtroTercerosComprobantes(std::string_view txtTer);
bool reporteInvTotalesCom(PanelInformes& f);
// What each program's tree shows of the cost summaries: the main program
// nets the discount out of the cost that entered, counts the voucher types'
// quantities to two decimals, heads the file with the tax id record too and
// marks its fields with "|"; the point of sale takes the lines' stored
// totals, four decimals for both summaries, the product summary's name
// order's ties by code, "¬" as marker, and keeps the start's year as the
// panel's.
struct FormaResumen {
  const char* marca = "|";
  bool conNit = true;
  bool netoDeDescuento = true;
  bool cantidadesConCuatro = false;
  bool nombreYCodigo = false;
  bool guardaAno = false;
};
inline constexpr FormaResumen kResumenPuntoDeVenta{"¬", false, false, true, true, true};
bool reporteInvResProd(PanelInformes& f, const FormaResumen& forma = {});
bool reporteInvResComp(PanelInformes& f, const FormaResumen& forma = {});
bool reporteInvResProdConsBod(PanelInformes& f);
bool reporteInvJuegoInv(PanelInformes& f);
bool reporteInvSeriesMv(PanelInformes& f);
bool reporteInvSeriesSl(PanelInformes& f);
bool reporteUnaSerie(PanelInformes& f);
bool reporteProdResumen(PanelInformes& f);
bool reporteProdConsumos(PanelInformes& f);

// The vouchers' listing's pieces of tmp_reg: cut at "|", each to its width.
std::vector<std::string> piezasRegistro(std::string_view reg,
                                        const std::vector<std::size_t>& anchos);

// TxtTer's ids as the stock card passes them: " AND ( cab_nit = 5 OR cab_nit =  17)",
// a single blank when there are none; empty when a piece is not digits.
std::string filtroTercerosKardex(std::string_view txtTer);

// Registers the inventory reports in the core.
void registrarInventario();

}  // namespace teskal::reporting
