#pragma once
// The inventory reports of FrmReportes ("Reportes de inventarios"): the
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

#include "common/informe_comun.h"
#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/records/decimal.h"
#include "reporting/panel_informes.h"

namespace teskal::erp::reports {

using namespace reporting;
using common::ArchivoInforme;
using common::Informe;
using common::RegistroInforme;

class FrmReportes;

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
std::string fechaInventario(FrmReportes& f, const char* picker);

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
FiltrosInventario filtrosInventario(FrmReportes& f, std::string_view lineas, bool rellenos);

// A fixed statement as the server gets it: the year in the tables' names,
// the whole text in lower case.
std::string sentenciaInventario(std::string_view texto, std::string_view ano);

// The informe of an inventory report: method "OpenRS", the no-rows message
// under "Teskal - Valida Reportes" with the stop icon.
Informe informeInventario(std::string plantilla);

// "|EMPRESA|", the company, "|", each date and "|".
RegistroInforme registroEmpresa(const std::vector<std::string>& fechas);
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
RangoBodegas rangoBodegas(FrmReportes& f, bool ceroSinEleccion);

// The product CboProd chose: its code from the entry's start when the list
// goes by code (OptProdCod), else from characters 104 to 123; no trailing
// blanks.
std::string productoElegido(FrmReportes& f);
// A list's code: the entry's first `n` characters without trailing blanks.
std::string codigoLista(FrmReportes& f, const char* lista, std::size_t n);

// --- the procedures; true when the report program was started.
bool reporteInvSaldos(FrmReportes& f);
bool reporteInvSaldosRem(FrmReportes& f);
// `almacenado` names the stock card's procedure (tests give a stand-in).
bool reporteInvKardex(FrmReportes& f, std::string_view almacenado = "sp_reporte_kardex");
bool reporteInvMaximos(FrmReportes& f);
bool reporteInvMinimos(FrmReportes& f);
bool reporteInvLotesVen(FrmReportes& f);
bool reporteLegalizacion(FrmReportes& f);
bool reporteInvComprobantes(FrmReportes& f);
bool reporteInvTotalesCom(FrmReportes& f);
bool reporteInvResProd(FrmReportes& f);
bool reporteInvResComp(FrmReportes& f);
bool reporteInvResProdConsBod(FrmReportes& f);
bool reporteInvJuegoInv(FrmReportes& f);
bool reporteInvSeriesMv(FrmReportes& f);
bool reporteInvSeriesSl(FrmReportes& f);
bool reporteUnaSerie(FrmReportes& f);
bool reporteProdResumen(FrmReportes& f);
bool reporteProdConsumos(FrmReportes& f);

// The vouchers' listing's pieces of tmp_reg: cut at "|", each to its width.
std::vector<std::string> piezasRegistro(std::string_view reg,
                                        const std::vector<std::size_t>& anchos);

// TxtTer's ids as the stock card passes them: " AND ( cab_nit = 5 OR cab_nit =  17)",
// a single blank when there are none; empty when a piece is not digits.
std::string filtroTercerosKardex(std::string_view txtTer);

// Registers the inventory reports with the reports form's dispatch.
void registrarInventario();

}  // namespace teskal::erp::reports
