// The frame of the batch-plant import: its controls, the opening with the
// warehouse lists, the grid's events and the provisional save.
#include "plant/frmimpor.h"

#include <cstdio>
#include <string>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/orden_tabulacion.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/control_hoja.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr forms::GridColumn kColsComposicion[] = {{"Cod Teskal", 1395},
                                                  {"Nombre Teskal", 3495},
                                                  {"Cant Formula", 1305},
                                                  {"Cód Importación", 1500},
                                                  {"Cant Real", 1305}};
constexpr forms::GridColumn kColsCuentasImporta[] = {
    {"CUENTA", 1800}, {"DEBITO", 1800}, {"CREDITO", 1800}};
constexpr const char* kEtiquetasRemision[] = {"Remisión No.", "Fecha",          "Hora",
                                              "Nit Cliente",  "Nombre Cliente", "Vehículo"};

Grid& rejilla(Form& f, const char* nombre, Rect r) {
  auto& g = f.add<Grid>(nombre, r);
  g.setFixedRows(1);
  g.setFixedCols(0);
  g.setFontSize(9);
  return g;
}

long long empresaImportacion() { return static_cast<long long>(linkageEmpresa().codigo.value()); }

}  // namespace

FRMIMPOR::FRMIMPOR() : Form("FRMIMPOR") {
  setCaption("Importación de Ordenes de Producción");
  setSize(1250, 720);
  add<MenuBar>("CfMenu1");  // a bar of no entries of its own

  const auto boton = [&](const char* nombre, int x, const char* dibujo, const char* ayuda) {
    auto& b = add<PictureButton>(nombre, {x, 8, 48, 48});
    b.setPictures(common::picture(dibujo));
    b.setToolTip(ayuda);
    return &b;
  };
  boton("CMD-EXCEL", 10, "informe_buscar.png", "Traer registros de libro excel");
  boton("CMD-SALVAR", 64, "actualizar.png", "Actualizar Tablas");
  boton("CMD-DISK", 118, "guardar.png", "Salvar datos provisional");
  add<CommandButton>("CmdRefresh", {172, 20, 24, 24});
  // The workbook is read through it; never seen by the user.
  add<common::ControlHoja>("Excel1").setVisible(false);
  add<Label>("LblRem", {210, 24, 300, 17});

  add<Frame>("CmShape3", {530, 6, 710, 54});
  add<Label>("LBL-IDCLIENTE6", {10, 8, 150, 17}, "CmShape3").setCaption("Bod Producto Terminado");
  add<ComboBox>("cbobode", {160, 6, 300, 21}, "CmShape3")
      .setToolTip("Seleccione la bodega a la que se cargará el producto fabricado");
  add<Label>("LBL-IDCLIENTE5", {10, 32, 150, 17}, "CmShape3").setCaption("Bod Materias Primas");
  add<ComboBox>("cbobods", {160, 30, 300, 21}, "CmShape3")
      .setToolTip("Seleccione la bodega de la que se descargan las materias primas");
  add<TextBox>("TxtDate", {540, 6, 120, 21}, "CmShape3").setText("2024/03/05");

  add<Label>("CmStatic3", {10, 66, 400, 17}).setCaption("Detalle de Comprobantes a Importar");
  auto& mov = rejilla(*this, "TABMOV", {10, 84, 1230, 330});
  mov.setCols(1);
  mov.setRows(1);
  mov.setHeader(0, "ID");
  mov.setColWidth(0, 765);
  mov.setEditable(true);

  add<Label>("LblCompo", {10, 422, 600, 17}).setCaption("Composición producto final");
  auto& compo = rejilla(*this, "TABMOV1", {10, 440, 600, 270});
  common::cabecera::columnas(compo, kColsComposicion);
  for (int c : {kCompFormula, kCompReal}) compo.setColAlignment(c, Align::Right);
  add<Label>("LblCliente", {620, 422, 400, 17}).setCaption("Información de la Remisión");
  auto& rem = add<Grid>("TABMOV2", {620, 440, 620, 130});
  rem.setCols(2);
  rem.setRows(6);
  rem.setFixedRows(0);
  rem.setFixedCols(1);
  rem.setColWidth(0, 1800);
  rem.setColWidth(1, 6795);
  rem.setFontSize(9);
  auto& ctb = rejilla(*this, "TABMOV3", {620, 580, 620, 130});
  common::cabecera::columnas(ctb, kColsCuentasImporta);

  common::ordenTabulacion(*this,
                          {"CfMenu1", "CmShape3",       "CmStatic3",  "TABMOV",  "CmdRefresh",
                           "Excel1",  "CMD-EXCEL",      "CMD-SALVAR", "LblRem",  "LblCompo",
                           "TABMOV1", "LblCliente",     "TABMOV2",    "TxtDate", "LBL-IDCLIENTE6",
                           "cbobode", "LBL-IDCLIENTE5", "cbobods",    "TABMOV3", "CMD-DISK"});

  on(Event::Opened, &FRMIMPOR::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-EXCEL", Event::Click, &FRMIMPOR::leerLibro);
  on("CMD-SALVAR", Event::Click, &FRMIMPOR::actualizarTablas);
  on("CMD-DISK", Event::Click, &FRMIMPOR::salvarProvisional);
  on("CmdRefresh", Event::Click, [this] { drawNow(*this); });
  // Every move of the current cell shows its row's composition, unless the
  // form itself is filling or walking the grid.
  on("TABMOV", Event::RowColChange, [this] {
    if (!ocupado_) MOSTRAR_COMPOSICION();
  });
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kEnd) ADICIONAR_REGISTRO();
  });
  // Only the product code and the four times are the user's to type.
  on("TABMOV", Event::BeforeEdit, [this](EventArgs& a) {
    const auto& c = columnas_;
    a.cancel = a.col < 0 || (a.col != c.codigo && a.col != c.salida && a.col != c.llegada &&
                             a.col != c.inicio && a.col != c.fin);
  });
  on("TABMOV", Event::AfterEdit, [this](EventArgs& a) { despuesDeEditar(a.row, a.col); });
  for (Grid* g : {&compo, &rem, &ctb}) g->setEditable(false);
}

// The form's date is the server's day; a connection or a list that fails
// says so and the form closes.
void FRMIMPOR::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  auto& rem = grid("TABMOV2");
  for (int r = 0; r < 6; ++r) rem.setTextMatrix(r, 0, kEtiquetasRemision[r]);
  ocupado_ = false;
  try {
    data::Recordset rs(conexion_, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d') AS hoy");
    text("TxtDate").setText(rs["hoy"].str());
    CARGAR_BODEGAS();
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOBODE", e);
    close();
  }
}

// CARGAR-CBOBODE and CARGAR-CBOBODS: the company's warehouses by name as
// "0007 | name", the same in both, nothing chosen.
void FRMIMPOR::CARGAR_BODEGAS() {
  for (const char* lista : {"cbobode", "cbobods"}) {
    auto& cbo = combo(lista);
    cbo.clear();
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ? ORDER BY nombre, cod",
                       {empresaImportacion()});
    for (; !rs.eof(); rs.moveNext()) {
      char cod[8];
      std::snprintf(cod, sizeof cod, "%04lld", static_cast<long long>(rs["cod"].int64() % 10000));
      cbo.addItem(std::string(cod) + " | " + common::cortar(rs["nombre"].str(), 60));
    }
  }
}

std::string FRMIMPOR::celda(int fila, int columna) const {
  const auto& g = grid("TABMOV");
  if (columna < 0 || columna >= g.cols() || fila < 0 || fila >= g.rows()) return {};
  return g.textMatrix(fila, columna);
}

std::string FRMIMPOR::mostrada(int fila, int columna) const {
  const auto& g = grid("TABMOV");
  if (columna < 0 || columna >= g.cols() || fila < 0 || fila >= g.rows()) return {};
  return g.displayText(fila, columna);
}

// A row typed by hand after the last one; only the cells the grid has.
void FRMIMPOR::ADICIONAR_REGISTRO() {
  auto& g = grid("TABMOV");
  const int n = g.rows();
  g.setRows(n + 1);
  g.setValue(n, 0, Decimal(n));
  for (int c : {3, 7, 8, 9})
    if (c < g.cols()) g.setValue(n, c, Decimal(0));
  if (g.cols() > 1) g.setRowCol(n, 1);
}

// A typed product code gives the row its type (blank for an unknown code)
// and shows its composition.
void FRMIMPOR::despuesDeEditar(int fila, int col) {
  if (col != columnas_.codigo || fila < 1) return;
  auto& g = grid("TABMOV");
  const std::string codigo = common::cortar(g.textMatrix(fila, col), 500);
  std::string tipo;
  try {
    sinAviso([&] {
      data::Recordset rs(conexion_,
                         "SELECT art_ubicacion FROM mae_productos WHERE empresa = ? AND "
                         "art_codigo = ? ORDER BY art_codigo LIMIT 1",
                         {empresaImportacion(), codigo});
      if (!rs.eof()) tipo = common::cortar(rs["art_ubicacion"].str(), 20);
    });
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeImportacion, "SACAR-COD-TESKAL", e);
    return;
  }
  if (columnas_.tipo >= 0) g.setTextMatrix(fila, columnas_.tipo, tipo);
  if (g.row() != fila) {
    ocupado_ = true;
    g.setRow(fila);
    ocupado_ = false;
  }
  MOSTRAR_COMPOSICION();
}

// Every row's code, type and times, each inserted or, when the row is
// already kept, updated; all rows or none (one unit of work), but for a row
// whose statement fails with a warning of code word 1, passed over.
void FRMIMPOR::salvarProvisional() {
  // The hourglass first, also when there is nothing to write.
  BusyPointer espera;
  const auto& g = grid("TABMOV");
  const auto& c = columnas_;
  if (c.id < 0 || c.remision < 0 || g.rows() < 2) return;
  // Each text as the grid shows it, whole at its width, blank-padded.
  const auto ancho = [this](int r, int col, std::size_t n) {
    return common::posiciones(mostrada(r, col), 1, n);
  };
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      for (int r = 1; r < g.rows(); ++r)
        sinAviso([&] {
          conexion_.execute(
              "INSERT INTO tmp_fab_importa (empresa, id_xls, num_rem, codteskal, tipteskal, "
              "hor_sal, hor_ent, hor_ini, hor_fin) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON "
              "DUPLICATE KEY UPDATE codteskal = VALUES(codteskal), tipteskal = "
              "VALUES(tipteskal), hor_sal = VALUES(hor_sal), hor_ent = VALUES(hor_ent), hor_ini "
              "= VALUES(hor_ini), hor_fin = VALUES(hor_fin)",
              {empresaImportacion(), g.value(r, c.id).abs().toInt64() % 1000000000,
               ancho(r, c.remision, 25), ancho(r, c.codigo, 20), ancho(r, c.tipo, 20),
               ancho(r, c.salida, 5), ancho(r, c.llegada, 5), ancho(r, c.inicio, 5),
               ancho(r, c.fin, 5)});
        });
    });
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeImportacion, "SALVAR-PROVISIONAL", e);
  }
}

}  // namespace teskal::plant
