// FRMMAE: the lists of the core categories. Each names its category in the
// heading, lays out the grid's two columns, counts the records, shows the
// count and adds one row per record, ordered by code or by name.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/comprobante/tipos_permitidos.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "masters/frmmae.h"
#include "platform/data/recordset.h"
#include "platform/records/mask.h"
#include "platform/records/records.h"

using namespace teskal;

namespace {

// A field cut at n characters, without its trailing blanks. A text of no more
// bytes than n has no more characters either, and is taken as it is.
std::string corte(const data::Field& f, std::size_t n) {
  std::string s = f.str();
  if (s.size() > n) s = f.str(n);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

using common::sinBlancosFinales;

// The account's code cell and name cell: the code's levels (digit counts in
// puc_desc, blanks read as "0") separated by single blanks, cut at 22
// characters; the name indented by the digits shown less one, cut at 100.
std::pair<std::string, std::string> cuentaAgrupada(std::string_view cod, std::string_view desc,
                                                   std::string_view nom) {
  records::Text<22> codigo(cod);
  records::Text<20> niveles(desc);
  for (std::size_t i = 0; i < 22; ++i)
    if (codigo[i] == U' ') codigo[i] = U'0';
  for (std::size_t i = 0; i < 20; ++i)
    if (niveles[i] == U' ') niveles[i] = U'0';
  records::Text<512> trabajo;
  std::size_t origen = 1, destino = 1, total = 0;
  for (std::size_t nivel = 0; nivel < 20; ++nivel) {
    const char32_t d = niveles[nivel];
    if (d < U'1' || d > U'9') break;
    const std::size_t n = d - U'0';
    for (std::size_t k = 0; k < n; ++k, ++origen, ++destino)
      if (origen <= 22) trabajo[destino - 1] = codigo[origen - 1];
    ++destino;
    total += n;
  }
  trabajo.setSub(total + 22, 100, nom);
  return {sinBlancosFinales(trabajo.sub(1, 22)), sinBlancosFinales(trabajo.sub(23, 100))};
}

// The NIT's digits as the server writes them, its last 14 as a number.
std::string ultimos14(std::string nit) {
  if (nit.size() <= 14) return nit;
  nit.erase(0, nit.size() - 14);
  nit.erase(0, std::min(nit.find_first_not_of('0'), nit.size() - 1));
  return nit;
}

// The two cells of a grid row, the second first, so the row's cells are made once.
void ponerFila(forms::Grid& g, int fila, std::string codigo, std::string nombre) {
  g.setTextMatrix(fila, 1, std::move(nombre));
  g.setTextMatrix(fila, 0, std::move(codigo));
}

}  // namespace

bool FRMMAE::porCodigo() const { return option("OptCod").value(); }

// OptCod and OptNom list the current category again in the order chosen.
void FRMMAE::listarActual() {
  using Lista = void (FRMMAE::*)();
  static const std::pair<std::string_view, Lista> kListas[] = {
      {"P ", &FRMMAE::MOSTRAR_LPUC}, {"T ", &FRMMAE::MOSTRAR_LTER},  {"C ", &FRMMAE::MOSTRAR_LCOM},
      {"I ", &FRMMAE::MOSTRAR_LCOM}, {"F ", &FRMMAE::MOSTRAR_LCOM},  {"S ", &FRMMAE::MOSTRAR_LSUC},
      {"N ", &FRMMAE::MOSTRAR_LCEN}, {"Y ", &FRMMAE::MOSTRAR_LPROY}, {"B ", &FRMMAE::MOSTRAR_LBOD},
      {"Z ", &FRMMAE::MOSTRAR_LZON}, {"f ", &FRMMAE::MOSTRAR_LFAM},  {"g ", &FRMMAE::MOSTRAR_LGRU},
      {"s ", &FRMMAE::MOSTRAR_LSUB}, {"p ", &FRMMAE::MOSTRAR_LPRO},
  };
  for (const auto& [codigo, lista] : kListas)
    if (categoria_ == codigo) return (this->*lista)();
  // The points of sale are listed by their button alone: the options run
  // nothing for them.
  if (categoria_ != "1 ") listarEspecial();
}

void FRMMAE::prepararLista(const char* titulo, const Columna& c0, const Columna& c1) {
  label("LBL-MAE").setCaption(titulo);
  auto& g = grid("TAB-MAE");
  g.setRows(1);
  g.setCols(2);
  int col = 0;
  for (const Columna* c : {&c0, &c1}) {
    g.setColWidth(col, c->ancho);
    g.setHeader(col, c->cabecera);
    g.setColAlignment(col, c->numero ? forms::Align::Right : forms::Align::Left);
    g.setColType(col, c->numero ? forms::Grid::ColType::Number : forms::Grid::ColType::Text);
    g.setColFormat(col, c->numero ? "#,##0" : "");
    ++col;
  }
}

// An empty list shows 1, as a list of one record does. The count goes through
// the box's picture; the label shows it from its first digit.
void FRMMAE::mostrarCuenta() {
  if (numRegistros_ == 0) numRegistros_ = 1;
  const std::string cuenta =
      records::formatMask(Decimal(static_cast<std::int64_t>(numRegistros_)), "ZZZ,ZZZ,ZZZ,ZZ9");
  label("TxtRegistros").setCaption(cuenta.substr(cuenta.find_first_not_of(' ')));
}

// Opens the list statement; a failure is reported and the grid keeps its header row.
bool FRMMAE::abrirLista(data::Recordset& rs, const std::string& sql,
                        std::span<const data::Value> params) {
  try {
    rs.open(conexion_, sql, params);
    return true;
  } catch (const data::DbError& e) {
    reportar("Abre RecordSet", e);
    return false;
  }
}

void FRMMAE::listaSimple(const char* titulo, const char* tabla, const Columna& c0,
                         const Columna& c1, std::size_t corteCodigo) {
  prepararLista(titulo, c0, c1);
  const std::string orden = porCodigo() ? " ORDER BY cod" : " ORDER BY nombre";
  const std::string t(tabla);
  const data::Value valores[] = {empresa()};
  TRAE_NUMREGS("SELECT COUNT(*) FROM " + t + " WHERE empresa = ?", valores);
  data::Recordset rs;
  if (!abrirLista(rs, "SELECT cod, nombre FROM " + t + " WHERE empresa = ?" + orden, valores))
    return;
  mostrarCuenta();
  auto& g = grid("TAB-MAE");
  g.setRows(static_cast<int>(1 + rs.recordCount()));
  for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
    ponerFila(g, fila, corte(rs["cod"], corteCodigo), corte(rs["nombre"], 60));
  }
}

void FRMMAE::MOSTRAR_LSUB() {
  listaSimple("SUBGRUPOS DE PRODUCTOS", "mae_prod_sub", {"Código", 2000},
              {"Nombre del SubGrupo de Productos", 6400}, 22);
}

void FRMMAE::MOSTRAR_LGRU() {
  listaSimple("GRUPOS DE PRODUCTOS", "mae_prod_gru", {"Código", 2000},
              {"Nombre del Grupo de Productos", 6400}, 22);
}

void FRMMAE::MOSTRAR_LFAM() {
  listaSimple("FAMILIAS DE PRODUCTOS", "mae_prod_fam", {"Código", 2000},
              {"Nombre de la Familia de Productos", 6400}, 22);
}

void FRMMAE::MOSTRAR_LZON() {
  listaSimple("ZONAS DE VENTA", "mae_zonas", {"Código", 1000}, {"Nombre de la Zona", 7400}, 22);
}

// Warehouse codes are numbers, shown without leading zeros.
void FRMMAE::MOSTRAR_LBOD() {
  listaSimple("BODEGAS", "mae_bodegas", {"Código", 1000}, {"Nombre de la Bodega", 7400}, 9);
}

void FRMMAE::MOSTRAR_LPROY() {
  listaSimple("PROYECTOS", "mae_proyectos", {"Código", 1000}, {"Nombre del Proyecto", 7400}, 5);
}

void FRMMAE::MOSTRAR_LCEN() {
  listaSimple("CENTROS DE COSTO", "mae_centros", {"Código", 1000},
              {"Nombre del Centro de Costos", 7400}, 5);
}

void FRMMAE::MOSTRAR_LSUC() {
  listaSimple("SUCURSALES", "mae_sucursales", {"Código", 1000}, {"Nombre de la Sucursal", 7400}, 5);
}

// Products of the company, filtered by each of the three combos on a family,
// group or subgroup (the code in its entry); their blank entries filter nothing.
void FRMMAE::MOSTRAR_LPRO() {
  prepararLista("PRODUCTOS", {"Código", 2000}, {"Nombre del Producto", 6400});
  const std::string orden = porCodigo() ? " ORDER BY art_codigo" : " ORDER BY art_nombre";
  std::string donde = " WHERE empresa = ?";
  std::vector<data::Value> valores{empresa()};
  const std::pair<const char*, const char*> filtros[] = {
      {"CBO-CAT", "art_fam"}, {"CBO-CAT1", "art_gru"}, {"CBO-CAT2", "art_sub"}};
  for (const auto& [cbo, columna] : filtros) {
    const std::string codigo = codigoElegido(cbo);
    if (codigo.empty()) continue;
    donde += std::string(" AND ") + columna + " = ?";
    valores.emplace_back(codigo);
  }
  TRAE_NUMREGS("SELECT COUNT(*) FROM mae_productos" + donde, valores);
  data::Recordset rs;
  if (!abrirLista(rs, "SELECT art_codigo, art_nombre FROM mae_productos" + donde + orden, valores))
    return;
  mostrarCuenta();
  auto& g = grid("TAB-MAE");
  g.setRows(static_cast<int>(1 + rs.recordCount()));
  for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
    ponerFila(g, fila, corte(rs["art_codigo"], 22), corte(rs["art_nombre"], 60));
  }
}

// The accounts of the year in the year box, their code grouped by level and
// their name indented by the digits shown, less one.
void FRMMAE::MOSTRAR_LPUC() {
  const int ano = anoDeLaCaja();
  linkagePucAno().ano = ano;
  prepararLista("CUENTAS CONTABLES", {"Código", 2000}, {"Nombre de la Cuenta", 6400});
  const std::string orden = porCodigo() ? " ORDER BY puc_cod" : " ORDER BY puc_nom";
  const data::Value valores[] = {empresa(), ano};
  TRAE_NUMREGS("SELECT COUNT(*) FROM mae_puc WHERE empresa = ? AND puc_ano = ?", valores);
  data::Recordset rs;
  if (!abrirLista(rs,
                  "SELECT puc_cod, puc_desc, puc_nom FROM mae_puc WHERE empresa = ? AND "
                  "puc_ano = ?" +
                      orden,
                  valores))
    return;
  mostrarCuenta();
  auto& g = grid("TAB-MAE");
  g.setRows(static_cast<int>(1 + rs.recordCount()));
  for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
    const auto [codigo, nombre] =
        cuentaAgrupada(rs["puc_cod"].str(), rs["puc_desc"].str(), rs["puc_nom"].str());
    ponerFila(g, fila, codigo, nombre);
  }
}

// The voucher types of the kind the category names; an ordinary user sees
// only those granted to him.
void FRMMAE::MOSTRAR_LCOM() {
  const std::string c = categoria_.str();
  const char* titulo;
  const char* clase;
  if (c == "C ") {
    titulo = "COMPROBANTES PARA CONTABILIDAD";
    clase = "com_ctb = 1";
  } else if (c == "I ") {
    titulo = "COMPROBANTES PARA MANEJO DE INVENTARIOS";
    clase = "( com_inv = 1 OR com_odcp = 1 )";
  } else if (c == "F ") {
    titulo = "COMPROBANTES PARA MANEJO DE VENTAS";
    clase =
        "( com_cot = 1 OR com_pedc = 1 OR com_rem = 1 OR com_fac = 1 OR (com_not = 1 and ( "
        "com_fac_tiponot = 'D' OR com_fac_tiponot = 'C')))";
  } else {
    return;
  }
  prepararLista(titulo, {"Código", 1000}, {"Nombre del Comprobante", 7400});
  const std::string orden = porCodigo() ? " ORDER BY com_cod" : " ORDER BY com_nom";
  std::string donde = std::string(" WHERE empresa = ? AND ") + clase;
  std::vector<data::Value> valores{empresa()};
  common::soloTiposPermitidos(donde, valores, "com_cod");
  TRAE_NUMREGS("SELECT COUNT(*) FROM mae_comprobantes" + donde, valores);
  data::Recordset rs;
  if (!abrirLista(rs, "SELECT com_cod, com_nom FROM mae_comprobantes" + donde + orden, valores))
    return;
  mostrarCuenta();
  auto& g = grid("TAB-MAE");
  g.setRows(static_cast<int>(1 + rs.recordCount()));
  for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
    ponerFila(g, fila, corte(rs["com_cod"], 5), corte(rs["com_nom"], 60));
  }
}

// Every third party ("Todos") or those of the link kind shown, of every company.
void FRMMAE::MOSTRAR_LTER() {
  prepararLista("TERCEROS", {"Nombre del Tercero", 6400}, {"Número ID", 2000, true});
  const std::string orden = porCodigo() ? " ORDER BY TER_NIT" : " ORDER BY TER_NOMBRE";
  // The kind's id at 50-58 of the entry shown; "Todos" has none.
  const std::string id =
      records::Text<9>(records::Text<512>(combo("CBO-CAT").text()).sub(50, 9)).trimmed();
  data::Recordset rs;
  if (id.empty()) {
    TRAE_NUMREGS("SELECT COUNT(*) FROM vterceros", {});
    if (!abrirLista(rs, "SELECT TER_NIT, TER_NOMBRE FROM vterceros" + orden, {})) return;
  } else {
    const data::Value valores[] = {std::stoll(id)};
    TRAE_NUMREGS("SELECT COUNT(*) FROM vtercerosvinc WHERE tvinc_vincid = ?", valores);
    if (!abrirLista(rs,
                    "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = ?" + orden,
                    valores))
      return;
  }
  mostrarCuenta();
  auto& g = grid("TAB-MAE");
  g.setRows(static_cast<int>(1 + rs.recordCount()));
  for (int fila = 1; !rs.eof(); rs.moveNext(), ++fila) {
    ponerFila(g, fila, corte(rs["TER_NOMBRE"], 60), ultimos14(rs["TER_NIT"].str()));
  }
}
