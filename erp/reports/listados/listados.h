#pragma once
// The master listings of FrmReportes ("Informes de Maestros"): projects,
// cost centres and branches, voucher types, the chart of accounts of a year,
// third parties, products, manufactured products and kits, the products'
// accounts, price lists, price ranges and barcode labels. Each reads its
// panel, sends one fixed statement with every value bound (the whole text in
// lower case, as the listings always sent it) and writes its data file as
// the rows come, through ejecutarInforme: no rows give "No hay registros en
// la consulta" and no file; a failure names the column being read and leaves
// no file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/informe_comun.h"
#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/records/decimal.h"
#include "reporting/listados_maestros.h"
#include "reporting/panel_informes.h"

namespace teskal::erp::reports {

using namespace reporting;
using common::ArchivoInforme;
using common::Informe;
using common::RegistroInforme;

class FrmReportes;

// --- the frame

// A fixed statement as the server gets it: each placeholder ("XXXXXXEMP",
// "XANO" ...) a bound value wherever it stands, left to right, and the text
// in lower case.
struct SentenciaListado {
  std::string texto;
  std::vector<data::Value> valores;
};
SentenciaListado ligarSentencia(std::string_view texto,
                                const std::vector<std::pair<std::string, data::Value>>& marcas);

// Runs a listing: the statement opened and, when it has rows, the header
// records and then `fila` for each row, as the rows come.
using FilaListado = std::function<void(ArchivoInforme&, const data::Recordset&)>;
bool correrListado(FrmReportes& f, const Informe& informe, const SentenciaListado& s,
                   const std::vector<RegistroInforme>& cabeza, const FilaListado& fila);

// The informe of a listing: method "OpenRS", the no-rows message under
// "Teskal - Valida Reportes" with the stop icon.
Informe informeListado(const char* plantilla);
// The panel's order by code (OptCodigo), and the company as a bound value.
bool porCodigoListado(FrmReportes& f);
data::Value empresaListado();

// One column of the current row, naming it in a failure's message; NULL reads
// as blank or zero. A failure whose code is 1 is passed over: the value stays
// blank or zero and the run goes on.
std::string textoListado(const data::Recordset& rs, const char* nombre, std::size_t ancho);
Decimal numeroListado(const data::Recordset& rs, const char* nombre);

// "|EMPRESA|", the company name up to its last non-blank, "|" and, when
// given, ANO-INFORME and "|".
RegistroInforme registroEmpresaListado(bool conAno);

// The chosen entry of a classification list: 125 characters, the code its
// first 20; `vacio` when the entry is blank.
struct EleccionLista {
  std::string texto;   // 125
  std::string codigo;  // 20, trailing blanks kept
  bool vacio = true;
};
EleccionLista eleccionLista(FrmReportes& f, const char* lista);

// The family, group and subgroup lists' choices.
struct EleccionesClasificacion {
  EleccionLista fam, gru, sub;
};
EleccionesClasificacion eleccionesClasificacion(FrmReportes& f);

// " and art_fam = ?", art_gru, art_sub (after `tabla`, "" or "mae_productos.")
// for each chosen family, group and subgroup, the codes bound at their 20
// characters in lower case.
void filtroClasificacion(std::string& sql, std::vector<data::Value>& valores,
                         const EleccionesClasificacion& e, const std::string& tabla = "");

// --- edited numbers
// The chart code cut into its levels by puc_desc, one blank after each, and
// the level count (the levels up to the first zero or blank digit).
struct CodigoPorNiveles {
  std::string codigo;  // 20
  int nivel = 0;
};
CodigoPorNiveles codigoPorNiveles(std::string_view cod, std::string_view desc);
// --- the listings; true when the report program was started
enum class MaestroCodigo { Proyectos, Centros, Sucursales };
bool reporteMaeCodigos(FrmReportes& f, MaestroCodigo m);  // MAEPROYRS, MAECENRS, MAESUCRS
bool reporteMaeComprobantes(FrmReportes& f);              // MAECOMRS
bool reporteMaeCuentas(FrmReportes& f);                   // MAEPUCRS
bool reporteMaeTerceros(FrmReportes& f);                  // MAETERDT, MAETEREX
bool reporteMaePrecios(FrmReportes& f);                   // MAEPRECIOS, MAEPRECIOSL
bool reporteMaeProductos(FrmReportes& f);                 // MAEPROD1
bool reporteMaeProductosFab(FrmReportes& f);              // MAEPRODFAB
bool reporteMaeProdPuc(FrmReportes& f);                   // MAEPRODPUC
bool reporteMaeRangoPrecios(FrmReportes& f);              // MAEPRECIOSRP
bool reporteBarras(FrmReportes& f);                       // the chosen MAEBAR* format

// The budget execution of the chosen budget (CboTipoCom) at the date of
// DTPicker1: the year (PRESUPEJ1), the month (PRESUPEJ2) or January to the
// month (PRESUPEJ3), its lines as sp_reporte_presupej1 to 3 answer them.
enum class EjecucionPresupuesto { Ano, Mes, Acumulado };
bool reportePresupuesto(FrmReportes& f, EjecucionPresupuesto e);
// The budget id of a budget list entry: its leading digits, 0 for none.
std::uint64_t presupuestoElegido(std::string_view entrada);

// The credits granted in the range of DTPicker1 and DTPicker2 with their
// policy and guarantees (CREDOTORGADOS), and the people bound to them
// (CREDTERCEROS), the debtor and each co-debtor a line.
bool reporteCredOtorgados(FrmReportes& f);
bool reporteCredTerceros(FrmReportes& f);
// A whole amount in `ancho` digits with leading zeros, its cents dropped and
// the digits that do not fit lost on the left.
std::string cifrasCredito(const Decimal& v, std::size_t ancho);
std::string sentenciaCreditosOtorgados(bool porCodigo);
std::string sentenciaCreditosTerceros(bool porCodigo);
// The range of DTPicker1 and DTPicker2 into the shared from and to dates,
// the year of the first into ANO-INFORME; the dates are not compared.
std::pair<std::string, std::string> rangoCreditos(FrmReportes& f);
// "|EMPRESA|", the name, "|", the tax id (20), "-", the check digit, "|",
// the two dates, each followed by "|".
RegistroInforme registroEmpresaCreditos(const std::string& desde, const std::string& hasta);

// The shareholders' credit movements of the range (CREDACCIONISTAS), as
// sp_reporte_cred_accionistas answers them: a heading, the movements and a
// total of the shares for each shareholder.
bool reporteCredAccionistas(FrmReportes& f);

// The travel agency's invoices of the range of DTPicker1 and DTPicker2 read
// from its origin database (AVRESUMFAC1): the company's first av_conex row,
// the procedure SP_Teskalrep_facturas called with the two dates and the
// customers of TxtTer as one bound condition over cab_nit.
bool reporteAvResumenFacturas(FrmReportes& f);

// The fixed statements, before binding (the tests read them).
std::string sentenciaCodigos(MaestroCodigo m, bool porCodigo);
std::string sentenciaComprobantes(bool porCodigo);
std::string sentenciaCuentas();

// Registers the listings with the reports form's dispatch.
void registrarListados();

}  // namespace teskal::erp::reports
