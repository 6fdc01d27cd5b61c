#pragma once
// The master listings ("Informes de Maestros"): projects,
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

#include "common/report/informe_comun.h"
#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/records/decimal.h"
#include "reporting/listados_maestros.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {

using common::ArchivoInforme;
using common::Informe;
using common::RegistroInforme;

// --- the frame

// A fixed statement as the server gets it: each placeholder ("XXXXXXEMP",
// "XANO" ...) a bound value wherever it stands, left to right, and the text
// in lower case.
struct SentenciaListado {
  std::string texto;
  std::vector<data::Value> valores;
};
// `minusculas` false keeps the text as written (the point of sale's form).
SentenciaListado ligarSentencia(std::string_view texto,
                                const std::vector<std::pair<std::string, data::Value>>& marcas,
                                bool minusculas = true);

// Runs a listing: the statement opened and, when it has rows, the header
// records and then `fila` for each row, as the rows come.
using FilaListado = std::function<void(ArchivoInforme&, const data::Recordset&)>;
bool correrListado(PanelInformes& f, const Informe& informe, const SentenciaListado& s,
                   const std::vector<RegistroInforme>& cabeza, const FilaListado& fila);

// The informe of a listing of the reports form: method "OpenRS"; with no
// rows no message and the report program started all the same.
Informe informeListado(const char* plantilla);
// The panel's order by code (OptCodigo), and the company as a bound value.
bool porCodigoListado(PanelInformes& f);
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
EleccionLista eleccionLista(PanelInformes& f, const char* lista);

// The family, group and subgroup lists' choices.
struct EleccionesClasificacion {
  EleccionLista fam, gru, sub;
};
EleccionesClasificacion eleccionesClasificacion(PanelInformes& f);

// " and art_fam = ?", art_gru, art_sub (after `tabla`, "" or "mae_productos.")
// for each chosen family, group and subgroup, the codes bound at their 20
// characters, in lower case where the form sends its statement so
// (`minusculas`), as typed where it sends it as written.
void filtroClasificacion(std::string& sql, std::vector<data::Value>& valores,
                         const EleccionesClasificacion& e, const std::string& tabla = "",
                         bool minusculas = true);

// --- edited numbers
// The chart code cut into its levels by puc_desc, one blank after each, and
// the level count (the levels up to the first zero or blank digit).
struct CodigoPorNiveles {
  std::string codigo;  // 20
  int nivel = 0;
};
CodigoPorNiveles codigoPorNiveles(std::string_view cod, std::string_view desc);
// The same through the structure mask (PUCMSK), as the point of sale lays it
// out: the groups of the characters the mask shows, one blank apart, cut at
// 20; a level of 0 gives a blank code, groups adding past 20 the code as
// stored.
CodigoPorNiveles codigoPorMascara(std::string_view cod, std::string_view desc);
// --- the listings; true when the report program was started
enum class MaestroCodigo { Proyectos, Centros, Sucursales };
// What a program's tree prints differently in a listing both trees run: the
// main program heads it with the tax id record too, prints ANO-INFORME as it
// stands, names "OpenRS" in a failed opening and sends its statement in lower
// case (so the labels the statement makes come back in lower case); the
// point of sale heads it with the company record alone, leaves the year
// blank until a report stored one, names the listing's procedure and sends
// the statement as written. The point of sale also marks its product
// listings with "¬", lists the discontinued products in its price list,
// reads no price list choice (CboZon) and ends a price line with the prices
// (the main program with the classification's names, "sin" for a missing
// one: `listaConClases`), lists no kits among the
// manufactured products, lays the chart's code out through its structure
// mask (PUCMSK) and picks the third parties' kind by its id, heading them with
// no company record.
struct FormaListado {
  bool conNit = true;
  bool anoEnBlancoSinGuardar = false;
  const char* metodo = "OpenRS";
  bool enMinusculas = true;
  const char* marcaProductos = "|";
  bool sinDescontinuados = true;
  bool listaConClases = true;
  bool conKits = true;
  bool cuentaPorMascara = false;
  bool terceroPorVinculo = false;
  // No rows: no message and the report program started all the same;
  // otherwise the no-rows message under "Teskal - Valida Reportes" with the
  // stop icon.
  bool programaSinRegistros = true;
  // A family, group or subgroup entry whose text begins "Agrupar" heads the
  // price list by that level alone, filtering nothing: the main program's
  // lists offer such entries, the point of sale's do not.
  bool agruparPorEntrada = true;
};
// The informe of a listing in its form: its method, `plantilla` and its
// no-rows course.
Informe informeListado(const char* plantilla, const FormaListado& forma);
// The company record with ANO-INFORME and, in its form, the tax id record.
std::vector<RegistroInforme> cabezaListado(const FormaListado& forma);
// MAEPROYRS, MAECENRS, MAESUCRS; `procedimiento` is what the point of sale's
// form names.
bool reporteMaeCodigos(PanelInformes& f, MaestroCodigo m, const FormaListado& forma = {});
FormaListado formaPuntoDeVenta(const char* procedimiento);
bool reporteMaeComprobantes(PanelInformes& f, const FormaListado& forma = {});  // MAECOMRS
bool reporteMaeCuentas(PanelInformes& f, const FormaListado& forma = {});       // MAEPUCRS
bool reporteMaeTerceros(PanelInformes& f, const FormaListado& forma = {});  // MAETERDT, MAETEREX
bool reporteMaePrecios(PanelInformes& f,
                       const FormaListado& forma = {});  // MAEPRECIOS, MAEPRECIOSL
bool reporteMaeProductos(PanelInformes& f, const FormaListado& forma = {});     // MAEPROD1
bool reporteMaeProductosFab(PanelInformes& f, const FormaListado& forma = {});  // MAEPRODFAB
bool reporteMaeProdPuc(PanelInformes& f);                                       // MAEPRODPUC
bool reporteMaeRangoPrecios(PanelInformes& f);                                  // MAEPRECIOSRP
bool reporteBarras(PanelInformes& f);  // the chosen MAEBAR* format

// The fixed statements, before binding (the tests read them).
std::string sentenciaCodigos(MaestroCodigo m, bool porCodigo);
std::string sentenciaComprobantes(bool porCodigo);
std::string sentenciaCuentas();
// The price list's statement in a tree's form, with the classification's
// conditions (bound after the company) and the order.
std::string sentenciaPrecios(const FormaListado& forma, const std::string& filtro = "",
                             const std::string& orden =
                                 " ORDER BY art_fam, art_gru, art_sub, "
                                 "art_codigo");

// Registers the listings' procedures in the core.
void registrarListados();

}  // namespace teskal::reporting
