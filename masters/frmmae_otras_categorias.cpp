// FRMMAE: the categories that serve particular taxes and particular kinds of
// company. A button makes its category current, shows its controls, lists it
// (or fills the combo whose choice lists it) and sets the record commands by
// the user's rights. Each list titles the grid, lays out its columns, counts
// the company's records and adds one row per record.
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "masters/frmmae.h"
#include "platform/data/recordset.h"
#include "platform/records/records.h"

using namespace teskal;
using masters::Categoria;
using Celda = FRMMAE::Celda;

namespace {

// A field cut at n characters, without its trailing blanks.
std::string cortado(const data::Field& f, std::size_t n) {
  std::string s = f.isNull() ? std::string() : f.str();
  if (s.size() > n) s = f.str(n);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The code of a filter combo's entry, at 51 for its width; blank: no filter.
std::string codigoDeEntrada(const std::string& entrada, std::size_t ancho) {
  records::Text<512> e(entrada);
  if (e.isBlank()) return {};
  return records::Text<20>(e.sub(51, ancho)).trimmed();
}

}  // namespace

void FRMMAE::elegirEspecial(const Categoria& c) {
  categoria_ = c.codigo;
  const std::string_view k = c.codigo;
  const bool estados = k == "EP", inmuebles = k == "I1";
  // The travel agency's three leave the filter's caption as it was.
  const bool viajes = k == "V1" || k == "V2" || k == "V3";
  for (const char* n : {"LBL-ANO", "TXT-ANO"}) control(n).setVisible(false);
  pictureButton("CMD-PUCLEG").setVisible(false);
  auto& asistente = pictureButton("CMD-INMWIZ");
  asistente.setVisible(inmuebles);
  if (inmuebles) {
    const auto& puc = pictureButton("CMD-PUCLEG");
    asistente.setLeft(puc.left());
    asistente.setTop(puc.top());
    label("LBL-CAT").setCaption("Zonas");
  } else if (!estados && !viajes) {
    label("LBL-CAT").setCaption(k == "TB" ? "Tributos" : "Categorías");
  }
  for (const char* n : {"Grp-Cat", "LBL-CAT", "CBO-CAT"})
    control(n).setVisible(estados || inmuebles);
  for (const char* n : {"LBL-CAT1", "CBO-CAT1", "LBL-CAT2", "CBO-CAT2"})
    control(n).setVisible(false);
  menu("MnuLumbWeb").setVisible(k == "R " || k == "2 ");
  menu("MnuActPV").setVisible(estados);
  menu("mnuCopPuc").setVisible(false);
  menu("MnuCopParam").setVisible(false);

  if (estados) {
    // Choosing the first family lists its states; without families the
    // blank entry is chosen and every state with a family is listed.
    MOSTRAR_CATFAM();
  } else if (inmuebles) {
    MOSTRAR_CATINM();  // the units wait for a zone
  } else {
    listarEspecial();
  }
  derechos(c);
}

// The list of the current special category; false when it has none.
bool FRMMAE::listarEspecial() {
  using Lista = void (FRMMAE::*)();
  static const std::pair<std::string_view, Lista> kListas[] = {
      {"V ", &FRMMAE::MOSTRAR_LIVA},      {"c ", &FRMMAE::MOSTRAR_LICO},
      {"TB", &FRMMAE::MOSTRAR_LTRIBUTOS}, {"TR", &FRMMAE::MOSTRAR_LTRIB},
      {"V1", &FRMMAE::MOSTRAR_LGDS},      {"V2", &FRMMAE::MOSTRAR_LTIPV},
      {"V3", &FRMMAE::MOSTRAR_LDEST},     {"EP", &FRMMAE::MOSTRAR_LPRES},
      {"R ", &FRMMAE::MOSTRAR_LLUMB},     {"2 ", &FRMMAE::MOSTRAR_LQUOV},
      {"CO", &FRMMAE::MOSTRAR_LCOE},      {"I1", &FRMMAE::MOSTRAR_LINM},
      {"1 ", &FRMMAE::MOSTRAR_LPOS},
  };
  for (const auto& [codigo, lista] : kListas) {
    if (categoria_ == codigo) {
      (this->*lista)();
      return true;
    }
  }
  return false;
}

// Titles the grid, lays out its columns, counts and lists. The count and list
// statements share the FROM ... WHERE part and its values; a failing list is
// reported and leaves the header row.
void FRMMAE::listaEspecial(const char* titulo, std::span<const Celda> celdas, int columnas,
                           const std::string& desde, std::span<const data::Value> valores,
                           const std::string& orden, const std::string& contar,
                           InformeLista informe) {
  label("LBL-MAE").setCaption(titulo);
  auto& g = grid("TAB-MAE");
  g.setRows(1);
  g.setCols(columnas);
  for (int col = 0; col < columnas; ++col) {
    g.setHeader(col, "");
    g.setColWidth(col, 0);
  }
  int col = 0;
  for (const Celda& c : celdas) {
    g.setColWidth(col, c.ancho);
    g.setHeader(col, c.cabecera);
    g.setColType(col, c.numero ? forms::Grid::ColType::Number : forms::Grid::ColType::Text);
    if (informe.ajustes) {
      g.setColAlignment(col, forms::Align::LeftTop);  // the grid's code 0
      g.setColFormat(col, "");
    }
    ++col;
  }
  numRegistros_ = 0;
  if (informe.pasos) metodo_ = "CUENTA REGISTROS";
  TRAE_NUMREGS("SELECT " + contar + desde, valores,
               informe.pasos || informe.cuentaConUltimoPaso ? std::string_view(metodo_)
                                                            : "CUENTA REGISTROS");
  std::string campos;
  for (const Celda& c : celdas) {
    if (!c.campo) continue;
    campos += campos.empty() ? "" : ", ";
    campos += c.campo;
  }
  data::Recordset rs;
  if (informe.pasos) {
    metodo_ = "CARGA REGISTROS";
    try {
      rs.open(conexion_, "SELECT " + campos + desde + orden, valores);
    } catch (const data::DbError& e) {
      reportarPaso(e);
      return;
    }
  } else if (!abrirLista(rs, "SELECT " + campos + desde + orden, valores)) {
    return;
  }
  mostrarCuenta();
  g.setRows(static_cast<int>(1 + rs.recordCount()));
  auto leerFila = [&](int fila) {
    for (int i = 0; i < static_cast<int>(celdas.size()); ++i) {
      const Celda& c = celdas[static_cast<std::size_t>(i)];
      if (!c.campo) continue;
      const std::string_view campo(c.campo);
      g.setTextMatrix(fila, i, cortado(rs[campo.substr(campo.rfind('.') + 1)], c.corte));
    }
    rs.moveNext();
  };
  for (int fila = 1; !rs.eof(); ++fila) {
    if (!informe.pasos) {
      leerFila(fila);
      continue;
    }
    metodo_ = "LEE REGISTROS";
    try {
      leerFila(fila);
    } catch (const data::DbError& e) {
      // The rows read so far stay; the ones not reached are not shown.
      g.setRows(fila);
      reportarPaso(e);
      return;
    }
  }
}

// A failure of a list that names its steps: a missing table and a server
// warning (code 1) end it quietly; anything else is shown under the step.
void FRMMAE::reportarPaso(const data::DbError& e) {
  static constexpr common::DbErrorReport kInforme{.passOverCode1 = true,
                                                  .silentMissingTable = true};
  common::reportDbError(kInforme, metodo_, e);
}

void FRMMAE::listaCodigoNombre(const char* titulo, const char* tabla, const char* cabecera,
                               int anchoCodigo, int anchoNombre, const char* codigo,
                               const char* nombre, InformeLista informe) {
  const Celda celdas[] = {{"Código", anchoCodigo, codigo, 5}, {cabecera, anchoNombre, nombre, 60}};
  const data::Value valores[] = {empresa()};
  listaEspecial(titulo, celdas, 2, std::string(" FROM ") + tabla + " WHERE empresa = ?", valores,
                std::string(" ORDER BY ") + (porCodigo() ? codigo : nombre), "COUNT(*)", informe);
}

void FRMMAE::MOSTRAR_LTRIBUTOS() {
  const Celda celdas[] = {{"Código", 500, "codigo", 5},
                          {"Descripción del Tributo", 7900, "nombre", 60}};
  const data::Value valores[] = {empresa()};
  listaEspecial("TRIBUTOS", celdas, 2, " FROM mae_tributos WHERE empresa = ?", valores,
                porCodigo() ? " ORDER BY codigo" : " ORDER BY nombre", "COUNT(*)", {.pasos = true});
}

// Every tax form of the company, whatever the year box shows.
void FRMMAE::MOSTRAR_LTRIB() {
  const Celda celdas[] = {{"ID", 1000, "trib_id", 9, true},
                          {"Código", 1000, "trib_formato", 10},
                          {"Versión", 1000, "trib_version", 10},
                          {"Nombre", 7400, "trib_nombre", 100}};
  const data::Value valores[] = {empresa()};
  listaEspecial("FORMULARIOS Y FORMATOS TRIBUTARIOS", celdas, 4,
                " FROM mae_trib_cab WHERE empresa = ?", valores,
                porCodigo() ? " ORDER BY trib_formato" : " ORDER BY trib_nombre", "COUNT(*)",
                {.cuentaConUltimoPaso = true, .ajustes = false});
}

void FRMMAE::MOSTRAR_LIVA() {
  listaCodigoNombre("TARIFAS DE IVA", "mae_iva", "Descripción de la Tarifa de IVA", 500, 7900,
                    "cod", "nombre");
}

void FRMMAE::MOSTRAR_LICO() {
  listaCodigoNombre("TARIFAS DE IMPUESTO AL CONSUMO", "mae_ico", "Descripción de la Tarifa de IVA",
                    500, 7900, "cod", "nombre");
}

void FRMMAE::MOSTRAR_LGDS() {
  // The travel agency's lists name no step: their count names the one set last.
  listaCodigoNombre("SISTEMAS GLOBALES DE DISTRIBUCION", "mae_gds", "Nombre del GDS", 1000, 7400,
                    "cod", "nombre", {.cuentaConUltimoPaso = true});
}

void FRMMAE::MOSTRAR_LTIPV() {
  listaCodigoNombre("TIPOS DE VIAJE", "mae_tipoviaje", "Nombre del Tipo de Viaje", 1000, 7400,
                    "cod", "nombre", {.cuentaConUltimoPaso = true});
}

void FRMMAE::MOSTRAR_LDEST() {
  listaCodigoNombre("DESTINOS", "mae_destino", "Nombre del Destino", 1000, 7400, "cod", "nombre",
                    {.cuentaConUltimoPaso = true});
}

void FRMMAE::MOSTRAR_LCOE() {
  listaCodigoNombre("MODELOS DE INMUEBLES", "proph_mae_coef", "Descripción del Coeficiente", 1000,
                    7400, "cod", "nom");
}

// A register's code is its terminal's whole 20-character name.
void FRMMAE::MOSTRAR_LPOS() {
  const Celda celdas[] = {{"Código", 1000, "id", 20},
                          {"Descripción del Punto de Venta", 7400, "caja_descripcion", 60}};
  const data::Value valores[] = {empresa()};
  listaEspecial("PUNTOS DE VENTA", celdas, 2, " FROM mae_cajapos WHERE empresa = ?", valores,
                porCodigo() ? " ORDER BY id" : " ORDER BY caja_descripcion, id");
}

// Instruments always by code; the third column stays empty.
void FRMMAE::MOSTRAR_LQUOV() {
  const Celda celdas[] = {{"Código", 2000, "cod", 22},
                          {"Nombre o Descripción del Instrumental", 6400, "nombre", 60}};
  const data::Value valores[] = {empresa()};
  listaEspecial("INSTRUMENTAL QUIRURGICO", celdas, 3, " FROM mae_instrumental WHERE empresa = ?",
                valores, " ORDER BY cod");
}

// Contracts always by their third party's name; one without a known third
// party shows an empty name.
void FRMMAE::MOSTRAR_LLUMB() {
  const Celda celdas[] = {{"Código", 2000, "c.cto_num", 22},
                          {"Nombre o Descripción del Contrato", 5400, "v.TER_NOMBRE", 60},
                          {"Estado", 1000, "c.cto_estado", 10}};
  const data::Value valores[] = {empresa()};
  listaEspecial("CONTRATOS DE RENTA", celdas, 3,
                " FROM mae_lumb_contratos c LEFT OUTER JOIN vterceros v ON c.cto_nit = v.TER_NIT"
                " WHERE c.empresa = ?",
                valores, " ORDER BY v.TER_NOMBRE, c.cto_num");
}

// The states of the family chosen in CBO-CAT, each once; the blank entry:
// every state that has a family.
void FRMMAE::MOSTRAR_LPRES() {
  const Celda celdas[] = {
      {"Código", 1000, "e.estp_cod", 9, true},
      {"Nombre o Descripción del Estado de Producción", 7400, "e.estp_nom", 60}};
  std::string desde =
      " FROM mae_produccion_estados e WHERE e.empresa = ? AND EXISTS (SELECT 1 FROM "
      "mae_produccion_estadosfam f WHERE f.empresa = e.empresa AND f.estpf_cod = e.estp_cod";
  std::vector<data::Value> valores{empresa()};
  const std::string familia = codigoElegido("CBO-CAT");
  if (!familia.empty()) {
    desde += " AND f.estpf_fam = ?";
    valores.emplace_back(familia);
  }
  desde += ")";
  listaEspecial("ESTADOS DE PRODUCCION", celdas, 2, desde, valores,
                porCodigo() ? " ORDER BY e.estp_cod" : " ORDER BY e.estp_nom, e.estp_cod");
}

// The units of the zone chosen in CBO-CAT; the blank entry: every unit.
void FRMMAE::MOSTRAR_LINM() {
  // The whole code: a unit coded by zone and number takes up to 10 characters.
  const Celda celdas[] = {{"Código", 1000, "cod", 10},
                          {"Zona", 1000, "zona", 5},
                          {"Número", 1000, "numero", 5},
                          {"Modelo", 1000, "modelo", 5}};
  std::string desde = " FROM proph_mae_inm WHERE empresa = ?";
  std::vector<data::Value> valores{empresa()};
  const std::string zona = codigoDeEntrada(combo("CBO-CAT").text(), 5);
  if (!zona.empty()) {
    desde += " AND zona = ?";
    valores.emplace_back(zona);
  }
  listaEspecial("INMUEBLES", celdas, 5, desde, valores,
                porCodigo() ? " ORDER BY cod" : " ORDER BY numero, cod");
  grid("TAB-MAE").setColWidth(4, 4400);
}

// A blank entry, then the company's zones in the numeric order of their
// names: name at 1-50, code at 51-55. None is chosen.
void FRMMAE::MOSTRAR_CATINM() {
  auto& cbo = combo("CBO-CAT");
  cbo.clear();
  cbo.addItem("");
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_zonas WHERE empresa = ? "
                       "ORDER BY CAST(nombre AS DECIMAL), CAST(cod AS DECIMAL)",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext()) {
      records::Text<55> e;
      e.setSub(1, 50, rs["nombre"].str());
      e.setSub(51, 5, rs["cod"].str());
      cbo.addItem(e.trimmed());
    }
  } catch (const data::DbError& e) {
    reportar("Abre RecordSet", e);
  }
}
