// The kit administration form: its boxes, tables and lists.
#include "stock/escritorio/frmkit.h"

#include <cstdio>
#include <memory>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/escritorio/archivo_informe.h"
#include "stock/escritorio/frmkit_saldos.h"

namespace teskal::stock {

using namespace forms;

namespace {

// The tables' selection colours: the program's highlight.
constexpr int kSeleccionFondo = 0x2B6CB0;
constexpr int kSeleccionTexto = 0xFFFFFF;

// The cell left on a data row takes the row's own colours back (even rows
// the alternate background), the cell reached on a data row the selection's.
void colorearFilas(Grid& g, const EventArgs& a) {
  // The cell left may no longer exist: a table cut back to its heading with setRows(1) can still
  // report an old row of 5, and 5 < 1 fails here, so nothing outside the grid is painted. Row 0 is
  // left out because it holds the headings.
  if (a.oldRow > 0 && a.oldRow < g.rows() && a.oldCol >= 0 && a.oldCol < g.cols()) {
    g.setCellBackColor(a.oldRow, a.oldCol,
                       a.oldRow % 2 == 0 ? g.backColorAlternate() : g.backColor());
    g.setCellForeColor(a.oldRow, a.oldCol, g.foreColor());
  }
  if (a.row > 0) {
    g.setCellBackColor(a.row, a.col, kSeleccionFondo);
    g.setCellForeColor(a.row, a.col, kSeleccionTexto);
  }
}

// Row 0 becomes the fixed heading row, so data starts at row 1. The rest of the form counts on it:
// setRows(1) empties a table, the listing loops start at r = 1, and a row of 0 means that nothing
// is selected.
void columnas(Grid& g, std::initializer_list<forms::GridColumn> cs) {
  common::cabecera::columnas(g, cs);
  g.setFixedRows(1);
  g.setFixedCols(0);
}

// "name (code)": the name in 100 characters, as the boxes show their items.
std::string item(const std::string& nombre, const std::string& codigo) {
  return campo(nombre, 100) + " (" + codigo + ")";
}

}  // namespace

// Builds the controls and ties their events to the methods; the database is not touched until
// Opened. The names given here are the keys by which grid(), combo() and label() find the controls
// later, so a renamed control must be renamed in those calls too.
FRMKIT::FRMKIT() : Form("FRMKIT") {
  setCaption("Mantenimiento KIT");
  setSize(900, 560);
  setResizable(false);
  add<Label>("CmStatic4", {12, 10, 160, 18}).setCaption("Seleccione Producto KIT");
  add<ComboBox>("CboKit", {12, 30, 430, 22}).setToolTip("Seleccione el producto kit a mantener");
  add<Label>("LblBod", {460, 10, 120, 18}).setCaption("Bodega");
  add<ComboBox>("CboBod", {460, 30, 428, 22})
      .setToolTip("Seleccione la Bodega de productos en Kit");
  add<Label>("CmStatic5", {12, 62, 140, 18}).setCaption("ID Kit");
  auto& t0 = add<Grid>("TABKIT0", {12, 82, 150, 460});
  t0.setToolTip(
      "Presion <Ins> para adicionar un registro, <Supr> para eliminar un registro o haga click "
      "sobre el registro para ver sus datos y/o modificar");
  columnas(t0, {{"ID - Número", 1785, ""}});
  t0.setEditable(true);
  add<Shape>("CmShape3", {172, 62, 716, 220});
  add<Label>("CmStatic3", {180, 66, 300, 18}).setCaption("Productos Componentes del Kit");
  auto& t1 = add<Grid>("TABKIT1", {180, 86, 700, 188});
  t1.setToolTip("Seleccione un registro para ver el inventario del producto");
  // The column order is relied on elsewhere: adicionar() compares column 2, what a kit needs, with
  // column 3, what it already holds, and column 0 gives the component code for the detail queries.
  columnas(t1, {{"Código", 1725, ""},
                {"Nomdre del Producto", 4395, ""},
                {"Cantidad", 1245, "#,##0.00"},
                {"En Kit", 1245, "#,##0.00"}});
  add<Label>("CmStatic6", {172, 290, 300, 18}).setCaption("Detalle de Productos");
  auto& t2 = add<Grid>("TABKIT2", {172, 310, 270, 232});
  t2.setToolTip("Presione <Supr> para eliminar un registro");
  columnas(t2, {{"Cantidad", 1380, "#,###"}, {"Lote", 1305, ""}, {"Vence", 1110, "Short Date"}});
  add<Label>("CmStatic7", {452, 290, 436, 18}).setCaption("Saldos en Bodega");
  auto& t3 = add<Grid>("TABKIT3", {452, 310, 436, 232});
  t3.setToolTip("Digite la cantidad a almacenar en el Kit");
  // adicionar() reads these columns by position: balance (0) less quantity in kits (3) decides
  // whether anything can be taken, and lot (1) and expiry (2) go into the new kit line.
  columnas(t3, {{"Saldo", 1230, "#,##0.00"},
                {"Lote", 1230, ""},
                {"Vence", 1170, "Short Date"},
                {"Cant en Kits", 915, "#,##0.00"},
                {"Disponible", 960, "#,##0.00"}});

  on(Event::Opened, &FRMKIT::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CboKit", Event::SelChange, &FRMKIT::kitElegido);
  on("CboBod", Event::SelChange, &FRMKIT::bodegaElegida);
  // Only a new row's number is typed; the listed kits are not renamed here.
  on("TABKIT0", Event::BeforeEdit,
     [this](EventArgs& a) { a.cancel = a.row <= kitsListados_ || a.col != 0; });
  on("TABKIT0", Event::AfterEdit, [this](EventArgs& a) {
    auto& g = grid("TABKIT0");
    g.setTextMatrix(a.row, 0, g.textMatrix(a.row, 0).substr(0, 20));
  });
  // Moving across columns of the same row repaints the cells but does not query again; a move to
  // the heading row selects no kit.
  on("TABKIT0", Event::RowColChange, [this](EventArgs& a) {
    colorearFilas(grid("TABKIT0"), a);
    if (a.row != a.oldRow && a.row > 0) filaKit(a.row);
  });
  on("TABKIT1", Event::RowColChange, [this](EventArgs& a) {
    colorearFilas(grid("TABKIT1"), a);
    if (a.row != a.oldRow && a.row > 0) filaComponente(a.row);
  });
  on("TABKIT0", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kInsert) nuevoKit();
  });
  on("TABKIT2", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kDelete) eliminar();
  });
  on("TABKIT3", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kInsert) adicionar();
  });
}

// The connection has to be open before the two boxes are filled. If any of the three steps fails,
// the error is told and the form closes, as its tables could not be listed without the database.
void FRMKIT::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    CARGAR_CBOKIT();
    CARGAR_CBOBOD();
  } catch (const data::DbError& e) {
    common::reportDbError("Mantenimiento KIT", e);
    return close();
  }
  combo("CboKit").setFocus();
}

// The stock is that of the computer's year, whatever day the desk works on.
int FRMKIT::anio() const { return Date::today().year; }

// The position in the box is also the position in kits_. With no item chosen listIndex() fails the
// range check and the code is empty.
std::string FRMKIT::codigoKit() const {
  const int i = combo("CboKit").listIndex();
  return i >= 0 && i < static_cast<int>(kits_.size()) ? kits_[i] : std::string();
}

// Works as codigoKit() does, through bodegas_; 0 stands for no warehouse chosen.
long long FRMKIT::codigoBodega() const {
  const int i = combo("CboBod").listIndex();
  return i >= 0 && i < static_cast<int>(bodegas_.size()) ? bodegas_[i] : 0;
}

// The box and kits_ are emptied together and grow together, one entry per product, which keeps
// item i and kits_[i] on the same product. Adding to one without the other would make codigoKit()
// return another product's code.
void FRMKIT::CARGAR_CBOKIT() {
  auto& box = combo("CboKit");
  box.clear();
  kits_.clear();
  data::Recordset rs(conexion_,
                     "SELECT art_codigo AS cod, art_nombre AS nom FROM mae_productos "
                     "WHERE empresa = ? AND art_tipoprod = 'KT'",
                     {static_cast<long long>(linkageEmpresa().codigo.value())});
  // The hourglass while a result's rows are added.
  const auto espera = rs.eof() ? nullptr : std::make_unique<forms::BusyPointer>();
  for (; !rs.eof(); rs.moveNext()) {
    kits_.push_back(rs["cod"].str());
    box.addItem(item(rs["nom"].str(), rs["cod"].str(20)));
  }
}

void FRMKIT::CARGAR_CBOBOD() {
  auto& box = combo("CboBod");
  box.clear();
  bodegas_.clear();
  data::Recordset rs(conexion_, "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ?",
                     {static_cast<long long>(linkageEmpresa().codigo.value())});
  // The hourglass while a result's rows are added.
  const auto espera = rs.eof() ? nullptr : std::make_unique<forms::BusyPointer>();
  for (; !rs.eof(); rs.moveNext()) {
    const long long cod = rs["cod"].int64();
    bodegas_.push_back(cod);
    char codigo[8];
    // The remainder keeps the text within four digits, which fits the buffer: 12 shows as "0012"
    // and 123456 as "3456". This is for display; queries use the whole code kept in bodegas_.
    std::snprintf(codigo, sizeof codigo, "%04lld", cod % 10000);
    box.addItem(item(rs["nombre"].str(), codigo));
  }
}

// Clearing listado_ matters as much as clearing the rows: with its flags false, adicionar() and
// eliminar() return before they write anything for a kit or component no longer on display.
void FRMKIT::vaciarDetalle() {
  grid("TABKIT2").setRows(1);
  grid("TABKIT3").setRows(1);
  listado_ = {};
}

// The row numbers are dropped first because they point into tables about to be refilled. The
// components are then listed without kit quantities, since no kit number is chosen yet, followed
// by the kit numbers.
void FRMKIT::kitElegido() {
  filaKit_ = 0;
  filaComponente_ = 0;
  // What the detail tables showed belongs to the kit product left behind.
  vaciarDetalle();
  mostrar("MOSTRAR-KITS", {&FRMKIT::MOSTRAR_PRODUCTOS_KIT, &FRMKIT::MOSTRAR_KITS});
}

void FRMKIT::bodegaElegida() {
  vaciarDetalle();
  mostrar("MOSTRAR-KITS", {&FRMKIT::MOSTRAR_KITS});
}

// Filling TABKIT0 can move its current row, and the flag keeps those moves from being taken as a
// choice of the user. The component row is zeroed before the listing so that listarComponentes()
// does not go back to a row picked for the previous kit.
void FRMKIT::filaKit(int fila) {
  if (llenandoKits_) return;
  filaKit_ = fila;
  filaComponente_ = 0;
  mostrar("MOSTRAR-TABKIT1", {&FRMKIT::MOSTRAR_TABKIT1});
  vaciarDetalle();
}

// Without a kit row MOSTRAR_TABKIT2 returns at once and the stock is still listed, so a
// component's inventory can be looked up before choosing a kit. listado_.lineas then stays false,
// which stops an addition.
void FRMKIT::filaComponente(int fila) {
  if (llenandoComponentes_) return;
  filaComponente_ = fila;
  mostrar("MOSTRAR-INVENTARIO", {&FRMKIT::MOSTRAR_TABKIT2, &FRMKIT::MOSTRAR_INVENTARIO});
}

// Steps done before a failure stay on screen. Exceptions other than DbError pass through to the
// caller.
void FRMKIT::mostrar(const char* metodo, std::initializer_list<void (FRMKIT::*)()> pasos) {
  try {
    for (const auto paso : pasos) (this->*paso)();
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
  }
}

// TABKIT1 anew from the components `sql` reads (mp_codigo_mp, art_nombre,
// mp_cantidad and, for a chosen kit, what it holds of each in `cantidad`),
// its row changes held meanwhile. For a chosen kit the same component stays
// current after an addition or a deletion, its figures listed again.
void FRMKIT::listarComponentes(const char* sql, std::span<const data::Value> valores, bool delKit) {
  llenandoComponentes_ = true;
  auto& g = grid("TABKIT1");
  g.setRows(1);
  try {
    data::Recordset rs;
    rs.open(conexion_, sql, valores);
    // The hourglass while a result's rows are added.
    const auto espera = rs.eof() ? nullptr : std::make_unique<forms::BusyPointer>();
    for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, rs["mp_codigo_mp"].str());
      g.setTextMatrix(r, 1, common::primeros(rs["art_nombre"].str(), 100));
      g.setValue(r, 2, rs["mp_cantidad"].decimal());
      // Column 3 stays blank when no kit is chosen; that query has no `cantidad` column to read.
      if (delKit) g.setValue(r, 3, rs["cantidad"].decimal());
    }
  } catch (...) {
    // The flag must come down on failure too, or filaComponente() would ignore the user's later
    // clicks.
    llenandoComponentes_ = false;
    throw;
  }
  // The row is set again while the flag is still up, so this move does not start the detail
  // queries; callers that need them run them afterwards. The range check covers a list that came
  // back shorter.
  if (delKit && filaComponente_ > 0 && filaComponente_ < g.rows()) g.setRow(filaComponente_);
  llenandoComponentes_ = false;
}

void FRMKIT::MOSTRAR_PRODUCTOS_KIT() {
  const data::Value valores[] = {static_cast<long long>(linkageEmpresa().codigo.value()),
                                 codigoKit()};
  // The outer join keeps a component in the list even if mae_productos has no row for it.
  listarComponentes(
      "SELECT m.mp_codigo_mp, m.mp_cantidad, p.art_nombre FROM mae_productos_mp m "
      "LEFT OUTER JOIN mae_productos p ON p.empresa = m.empresa AND p.art_codigo = "
      "m.mp_codigo_mp WHERE m.empresa = ? AND m.mp_codigo = ? ORDER BY m.mp_codigo",
      valores, false);
}

// A kit number exists in the database only through its lines in movinv_kit, so a number typed in a
// new row is gone at the next listing unless something was added to it. With three numbers listed,
// kitsListados_ is 3: rows 1 to 3 refuse editing and a row 4 added with Insert accepts it.
void FRMKIT::MOSTRAR_KITS() {
  llenandoKits_ = true;
  auto& g = grid("TABKIT0");
  g.setRows(1);
  kitsListados_ = 0;
  try {
    data::Recordset rs(conexion_,
                       "SELECT numkit FROM movinv_kit WHERE empresa = ? AND codkit = ? "
                       "GROUP BY numkit ORDER BY numkit",
                       {static_cast<long long>(linkageEmpresa().codigo.value()), codigoKit()});
    // The hourglass while a result's rows are added.
    const auto espera = rs.eof() ? nullptr : std::make_unique<forms::BusyPointer>();
    for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
      g.setRows(r + 1);
      g.setTextMatrix(r, 0, rs["numkit"].str());
      kitsListados_ = r;
    }
  } catch (...) {
    llenandoKits_ = false;
    throw;
  }
  // Done before the flag is lowered, so going back to the heading row leaves no kit selected and
  // triggers no listing.
  g.setRow(0);
  filaKit_ = 0;
  llenandoKits_ = false;
}

void FRMKIT::MOSTRAR_TABKIT1() {
  if (llenandoKits_) return;
  // The kit number comes first because the subquery's mark precedes the others in the text; the
  // values are bound in that order.
  const data::Value valores[] = {grid("TABKIT0").textMatrix(filaKit_, 0),
                                 static_cast<long long>(linkageEmpresa().codigo.value()),
                                 codigoKit()};
  // IFNULL gives 0 for a component the kit does not hold yet. With 4 needed and lines of 1.5 and
  // 1, the row shows 4 and 2.5, and adicionar() still accepts the component.
  listarComponentes(
      "SELECT m.mp_codigo_mp, m.mp_cantidad, p.art_nombre, IFNULL((SELECT SUM(k.cantidad) "
      "FROM movinv_kit k WHERE k.empresa = m.empresa AND k.codkit = m.mp_codigo AND k.numkit "
      "= ? AND k.prod = m.mp_codigo_mp), 0) AS cantidad FROM mae_productos_mp m "
      "LEFT OUTER JOIN mae_productos p ON p.empresa = m.empresa AND p.art_codigo = "
      "m.mp_codigo_mp WHERE m.empresa = ? AND m.mp_codigo = ? ORDER BY m.mp_codigo",
      valores, true);
}

void FRMKIT::MOSTRAR_TABKIT2() {
  if (llenandoComponentes_ || filaKit_ == 0) return;
  auto& g = grid("TABKIT2");
  g.setRows(1);
  // The keys are noted as the lines are listed, and later changes are written with them. They must
  // be set together with the rows shown.
  listado_.kit = codigoKit();
  listado_.numero = grid("TABKIT0").textMatrix(filaKit_, 0);
  listado_.componente = grid("TABKIT1").textMatrix(grid("TABKIT1").row(), 0);
  listado_.lineas = true;
  label("CmStatic7").setCaption("Saldos en Bodega para " + campo(listado_.componente, 20));
  data::Recordset rs(
      conexion_,
      "SELECT lote, vence, cantidad FROM movinv_kit WHERE empresa = ? AND codkit = ? "
      "AND numkit = ? AND prod = ? ORDER BY lote, bod",
      {static_cast<long long>(linkageEmpresa().codigo.value()), listado_.kit, listado_.numero,
       listado_.componente});
  // The hourglass while a result's rows are added.
  const auto espera = rs.eof() ? nullptr : std::make_unique<forms::BusyPointer>();
  for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
    g.setRows(r + 1);
    g.setValue(r, 0, rs["cantidad"].decimal());
    g.setTextMatrix(r, 1, rs["lote"].str());
    // fechaKit() changes the dashes and drops a time part: "2031-05-09 00:00:00" becomes
    // "2031/05/09".
    g.setTextMatrix(r, 2, fechaKit(rs["vence"].str()));
  }
}

void FRMKIT::MOSTRAR_INVENTARIO() {
  auto& g = grid("TABKIT3");
  g.setRows(1);
  listado_.bodega = codigoBodega();
  listado_.componente = grid("TABKIT1").textMatrix(grid("TABKIT1").row(), 0);
  listado_.inventario = true;
  const long long empresa = linkageEmpresa().codigo.value();
  // The null lot asks for all lots; adicionar() calls the same function with one lot to check it
  // again before writing. If the year's movement tables do not exist the result is empty and the
  // table shows just its headings.
  const auto saldos =
      saldosLotes(conexion_, anio(), empresa, listado_.bodega, listado_.componente, nullptr);
  const auto espera = saldos.empty() ? nullptr : std::make_unique<forms::BusyPointer>();
  for (int r = 1; r <= static_cast<int>(saldos.size()); ++r) {
    const SaldoLote& s = saldos[r - 1];
    g.setRows(r + 1);
    g.setValue(r, 0, s.saldo);
    g.setTextMatrix(r, 1, s.lote);
    g.setTextMatrix(r, 2, s.vence);
    g.setValue(r, 3, s.enKits);
    // What is in kits counts this component's lots in this warehouse across all kits, not just the
    // chosen one: a balance of 10 with 4 in kits leaves 6 available.
    g.setValue(r, 4, s.saldo - s.enKits);
  }
}

}  // namespace teskal::stock
