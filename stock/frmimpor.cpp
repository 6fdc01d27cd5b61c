#include "stock/frmimpor.h"

#include <optional>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/elegir_libro.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "common/validacion/valbarra.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";
// VALART's refusals.
constexpr const char* kNoExiste = "** No Existe el Producto **";
constexpr const char* kDescontinuado = "** Código de producto Descontinuado. Prohibido su uso. **";

// a × b cut toward zero to `escala` decimals; both taken with four.
Decimal productoCortado(const Decimal& a, const Decimal& b, int escala) {
  return a.abs().truncate(4).mulTruncate(b.abs().truncate(4), escala);
}

Decimal celda(const Grid& g, int fila, int col) { return g.value(fila, col).abs().truncate(4); }

using common::sinBlancosFinales;

}  // namespace

FRMIMPOR::FRMIMPOR() : Form("FRMIMPOR") {
  setCaption("Importación de Registros de Inventario");
  setSize(900, 480);
  add<Label>("LblTasa", {12, 14, 90, 17}).setCaption("Tasa de Cambio");
  add<TextBox>("Txt-Tasa", {104, 10, 90, 21}).setText("1.00");
  add<Label>("LblBod", {210, 14, 50, 17}).setCaption("Bodega");
  auto& bod = add<TextBox>("txt-bod", {262, 10, 60, 21});
  bod.setText("1");
  bod.setToolTip("Digite el código de la bodega");
  auto& excel = add<PictureButton>("CMD-EXCEL", {760, 4, 40, 36});
  excel.setPictures(common::picture("actualizar.png"));
  excel.setToolTip("Traer registros de libro excel");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {806, 4, 40, 36});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  // The grid repaints itself on every change, so its refresh button and the
  // rate box's focus changes have nothing more to do.
  add<CommandButton>("CmdRefresh", {852, 4, 40, 36});
  add<Frame>("FraDetalle", {8, 46, 884, 426}).setCaption("Detalle de Productos a Importar");
  static constexpr GridColumn columnas[] = {
      {"ID", 765, "", false, Align::Right},
      {"Código Producto", 1800, "", false, Align::Left},
      {"Nombre del Producto", 4005, "", false, Align::Left},
      {"Cantidad", 1530, "#,##0.00", false, Align::Right},
      {"Bod.", 795, "0000", false, Align::Right},
      {"Lote", 1425, "", false, Align::Left},
      {"Vence", 1200, "Short Date", false, Align::Center},
      {"Costo Un Ext", 1425, "#,##0.00", false, Align::Right},
      {"Costo Unitario", 1425, "#,##0.00", false, Align::Right},
      {"Costo Total", 1425, "#,###.##", false, Align::Right},
      {"Importar", 645, "", false, Align::Center},
      {"SiLote", 960, "0"},
      {"SiSerie", 960, "0"},
      {"IVA", 960},
  };
  auto& tabmov = rejillaMarcada(*this, {16, 64, 868, 400}, columnas);
  for (int c = 0; c < tabmov.cols(); ++c) tabmov.setCellAlignment(0, c, Align::Center);

  on(Event::Opened, &FRMIMPOR::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-EXCEL", Event::Click, &FRMIMPOR::leerLibro);
  on("CMD-SALVAR", Event::Click, &FRMIMPOR::salvar);
  on("TABMOV", Event::KeyUp, [this](EventArgs& e) {
    if (e.keyCode == vk::kEnd) ADICIONAR_REGISTRO();
  });
  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& e) { e.cancel = e.col == 0 || e.col == 9 || e.col >= 11; });
  on("TABMOV", Event::AfterEdit, &FRMIMPOR::despuesDeEditar);
}

void FRMIMPOR::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  Grid& g = grid("TABMOV");
  g.setRows(2);
  g.setValue(1, 0, Decimal(1));
  linea_ = 1;
  text("Txt-Tasa").setFocus();
}

void FRMIMPOR::ADICIONAR_REGISTRO() {
  Grid& g = grid("TABMOV");
  const int n = g.rows();
  g.setRows(n + 1);
  linea_ = n;
  g.setValue(n, 0, Decimal(n));
  for (int c : {3, 7, 8, 9}) g.setValue(n, c, Decimal(0));
  g.setRowCol(n, 1);
}

FRMIMPOR::Producto FRMIMPOR::noExiste() {
  Producto p;
  p.rechazo = kNoExiste;
  return p;
}

// The code of the current line (codigo_): a Quorvantis company's label that
// begins with the degree sign gives the code, lot and expiry; then the master.
bool FRMIMPOR::VALIDA_ARTICULO(std::string& rechazo) {
  if (etiquetaQuorvantis(codigo_)) {
    const auto& barras = linkageBarras();
    Grid& g = grid("TABMOV");
    g.setTextMatrix(linea_, 1, codigo_);
    g.setTextMatrix(linea_, 5, barras.lote.trimmed());
    g.setValue(linea_, 6, Decimal(barras.vence.value()));
  }
  return aceptarProducto(rechazo);
}

// True when `codigo` is a Quorvantis label, which it becomes the code of
// (linkageBarras() holding the lot and expiry).
bool FRMIMPOR::etiquetaQuorvantis(std::string& codigo) {
  if (!leerEtiquetaQuorvantis(codigo)) return false;
  codigo = records::Text<20>(linkageBarras().codigo.str()).trimmed();
  return true;
}

// The master's answer for codigo_: an accepted product fills the line and
// codigo_ becomes its own code.
bool FRMIMPOR::aceptarProducto(std::string& rechazo, const Productos* leidos) {
  Producto p;
  if (leidos) {
    const auto i = leidos->find(codigo_);
    p = i != leidos->end() ? i->second : noExiste();
  } else {
    records::Text<20> codigo(codigo_);
    common::Mensaje mensaje;
    ARTICULO_VAL_T a;
    if (!common::articuloDeInventario(conexion_, codigo, a, mensaje)) {
      p.rechazo = mensaje.trimmed();
    } else {
      p = {codigo.trimmed(),
           a.art_nombre.trimmed(),
           a.art_iva.str(),
           "",
           static_cast<int>(a.art_lote.value()),
           static_cast<int>(a.art_serie.value())};
    }
  }
  if (!p.rechazo.empty()) {
    rechazo = p.rechazo;
    return false;
  }
  codigo_ = p.codigo;
  Grid& g = grid("TABMOV");
  g.setTextMatrix(linea_, 2, p.nombre);
  g.setValue(linea_, 11, Decimal(p.lote));
  g.setValue(linea_, 12, Decimal(p.serie));
  g.setTextMatrix(linea_, 13, p.iva);
  g.setValue(linea_, 3, Decimal(1));
  return true;
}

// The products of a workbook's codes as VALART answers them, one query per
// step of its search (the code, the main barcode, an extra barcode) for the
// codes the steps before left unfound. A failing read refuses the codes it
// left with the standard message.
FRMIMPOR::Productos FRMIMPOR::leerProductos(const std::vector<std::string>& codigos) {
  static const char* const kPasos[] = {
      "JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = j.cod",
      "JOIN mae_productos p ON p.empresa = ? AND p.art_barras = j.cod",
      "JOIN mae_prod_bar b ON b.empresa = ? AND b.bar_bar = j.cod "
      "JOIN mae_productos p ON p.empresa = b.empresa AND p.art_codigo = b.bar_cod",
  };
  Productos leidos;
  std::vector<std::string> faltan;
  for (const std::string& c : codigos)
    if (!c.empty() && leidos.emplace(c, noExiste()).second) faltan.push_back(c);
  const long long empresa = linkageEmpresa().codigo.value();
  try {
    for (const char* paso : kPasos) {
      if (faltan.empty()) break;
      std::string lista = "[";
      for (const std::string& c : faltan) {
        if (lista.size() > 1) lista += ',';
        lista += common::textoJson(c);
      }
      lista += "]";
      std::vector<bool> hallado(faltan.size());
      for (data::Recordset rs(
               conexion_,
               std::string(
                   "SELECT STRAIGHT_JOIN j.n, p.art_codigo, p.art_nombre, p.art_lote, p.art_serie, "
                   "p.art_iva, p.art_descontinuado FROM JSON_TABLE(?, '$[*]' COLUMNS (n "
                   "FOR ORDINALITY, cod VARCHAR(20) PATH '$')) j ") +
                   paso,
               {lista, empresa});
           !rs.eof(); rs.moveNext()) {
        const std::size_t n = static_cast<std::size_t>(rs["n"].int64()) - 1;
        if (n >= faltan.size() || hallado[n]) continue;
        hallado[n] = true;
        Producto& p = leidos[faltan[n]];
        records::Digits<1> descontinuado, lote, serie;
        common::detail::setImplied(descontinuado, rs["art_descontinuado"].decimal(), 0);
        if (descontinuado.value() == 1) {
          p.rechazo = kDescontinuado;
          continue;
        }
        common::detail::setImplied(lote, rs["art_lote"].decimal(), 0);
        common::detail::setImplied(serie, rs["art_serie"].decimal(), 0);
        p = {records::Text<20>(rs["art_codigo"].str()).trimmed(),
             records::Text<100>(rs["art_nombre"].str()).trimmed(),
             records::Text<2>(rs["art_iva"].str()).str(),
             "",
             static_cast<int>(lote.value()),
             static_cast<int>(serie.value())};
      }
      std::vector<std::string> quedan;
      for (std::size_t i = 0; i < faltan.size(); ++i)
        if (!hallado[i]) quedan.push_back(std::move(faltan[i]));
      faltan = std::move(quedan);
    }
  } catch (const data::DbError& e) {
    for (const std::string& c : faltan)
      if (Producto& p = leidos[c]; p.rechazo == kNoExiste) p.rechazo = data::errorMessage("", e);
  }
  return leidos;
}

// The unit cost at the rate from a foreign unit cost (a typed unit cost
// stands when there is none), and the total; both cut, never rounded.
void FRMIMPOR::CALCULAR_COSTO() {
  Grid& g = grid("TABMOV");
  const Decimal externo = celda(g, linea_, 7);
  const Decimal cantidad = celda(g, linea_, 3);
  if (externo > Decimal(0)) {
    const Decimal tasa = Decimal::parse(text("Txt-Tasa").text()).value_or(Decimal(0)).abs();
    g.setValue(linea_, 8, productoCortado(externo, tasa, 4));
  }
  g.setValue(linea_, 9, productoCortado(celda(g, linea_, 8), cantidad, 2));
}

void FRMIMPOR::despuesDeEditar(EventArgs& e) {
  Grid& g = grid("TABMOV");
  if (e.row < 1) return;
  linea_ = e.row;
  if (e.col == 1) {
    codigo_ = records::Text<20>(g.textMatrix(e.row, 1).substr(0, 20)).trimmed();
    std::string mensaje;
    if (!VALIDA_ARTICULO(mensaje)) {
      msgBox(mensaje, kTituloCampo, mb::kCritical);
      g.setCol(1);
    } else {
      g.setCol(4);
    }
    g.setTextMatrix(e.row, 10, "1");
  }
  CALCULAR_COSTO();
}

// Rows from 2 on, columns B to G, up to the first row whose B is blank (row 2
// is always read). A refused product shows its message as its line is read;
// the line stays, marked, to be corrected or unmarked. A cell read as a
// number that holds none counts 0.
void FRMIMPOR::leerLibro() {
  const std::string ruta =
      common::elegirLibroExcel("Archivos para Importación Excel a Teskal Inventarios", archivo_);
  if (ruta.empty()) return;
  common::HojaCalculo hoja;
  BusyPointer espera;
  // A workbook that cannot be opened reads nothing.
  if (!hoja.abrir(ruta)) return;
  // The codes first (a label read as its code), their products together.
  std::vector<std::string> codigos;
  for (int r = 2;; ++r) {
    codigos.push_back(records::Text<20>(hoja.texto(r, 2).substr(0, 20)).trimmed());
    etiquetaQuorvantis(codigos.back());
    if (hoja.texto(r + 1, 2).find_first_not_of(' ') == std::string::npos) break;
  }
  const Productos productos = leerProductos(codigos);
  Grid& g = grid("TABMOV");
  linea_ = g.rows() - 1;
  const auto numero = [&](int r, int c) {
    return Decimal::parse(hoja.cifra(r, c).value_or("0")).value_or(Decimal());
  };
  for (int r = 2; r < static_cast<int>(codigos.size()) + 2; ++r) {
    codigo_ = codigos[r - 2];
    std::string mensaje;
    if (!aceptarProducto(mensaje, &productos)) {
      msgBox(mensaje, kTituloCampo, mb::kCritical);
      g.setCol(1);
    }
    g.setTextMatrix(linea_, 1, codigo_);
    g.setTextMatrix(linea_, 10, "1");
    g.setValue(linea_, 3, numero(r, 4));
    g.setTextMatrix(linea_, 4, text("txt-bod").text());
    g.setTextMatrix(linea_, 5, records::Text<30>(hoja.texto(r, 5)).trimmed());
    g.setTextMatrix(linea_, 6, records::Text<10>(hoja.texto(r, 6)).trimmed());
    g.setValue(linea_, 7, numero(r, 7));
    CALCULAR_COSTO();
    ADICIONAR_REGISTRO();
    g.setCol(0);
  }
  hoja.cerrar();
}

// The user's rows are replaced by the marked lines (the entry line, the last,
// is never saved), in one transaction; then the form closes.
void FRMIMPOR::salvar() {
  Grid& g = grid("TABMOV");
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const long long empresa = linkageEmpresa().codigo.value();
  const Decimal tasa =
      Decimal::parse(text("Txt-Tasa").text()).value_or(Decimal(0)).abs().truncate(4);
  std::vector<data::Value> filas;
  for (int i = 1; i <= g.rows() - 2; ++i) {
    if (g.textMatrix(i, 10) != "1") continue;
    records::Text<2> iva(g.textMatrix(i, 13));
    filas.insert(filas.end(), {g.value(i, 0).toInt64(), usuario, empresa,
                               sinBlancosFinales(g.textMatrix(i, 1).substr(0, 20)),
                               g.value(i, 11).abs().truncate(0).toInt64() % 10,
                               g.value(i, 12).abs().truncate(0).toInt64() % 10, iva.str(),
                               celda(g, i, 3), g.value(i, 4).abs().truncate(0).toInt64() % 10000,
                               sinBlancosFinales(g.textMatrix(i, 5).substr(0, 30)),
                               // Four decimals each and two for the total, as the form holds
                               // them: the work table rounds them to its own scale.
                               sinBlancosFinales(g.textMatrix(i, 6).substr(0, 10)), tasa,
                               celda(g, i, 7), celda(g, i, 8), g.value(i, 9).abs().truncate(2)});
  }
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("DELETE FROM tmpinvimport WHERE usuario = ?", {usuario});
      if (!filas.empty())
        conexion_.insertRows("tmpinvimport",
                             {"id", "usuario", "empresa", "tmp_cod", "tmp_silot", "tmp_siser",
                              "tmp_codiva", "tmp_can", "tmp_bod", "tmp_lote", "tmp_vence",
                              "tmp_tasa", "tmp_vru_ext", "tmp_vru", "tmp_vrt"},
                             filas);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("SALVAR-REGISTROS", e);
    return;
  }
  close();
}

}  // namespace teskal::stock
