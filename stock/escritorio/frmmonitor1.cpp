/*
 * Runs a form that lists, for one warehouse and day, the invoice lines to hand over and the
 * returned lines to put back into stock, and lets the user mark either kind. A timer tick or a
 * change of date or warehouse rebuilds both grids through recargar and llenar, which use the same
 * query head with different conditions. The row last made current in each grid is kept in a hidden
 * text box, and the popup commands take it from there. Marking goes through a stored procedure and
 * then recolours the row in place. The slip command writes a data file and hands it to the report
 * program. The chosen date also picks the year's movement tables, so reading, marking and printing
 * depend on the same picker.
 */
#include "stock/escritorio/frmmonitor1.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/report/informe_comun.h"
#include "common/report/report_launcher.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::stock {

using namespace forms;

namespace {

// These colours go to the legend shapes at the top of the form. colorear reads them back from the
// shapes, so the rows match the legend.
constexpr int kEntregadoFondo = 0xEC9FC8;  // RGB(236, 159, 200)
constexpr int kEntregadoTexto = 0x1E1E1E;
constexpr int kValidadaFondo = 0x004080;  // RGB(0, 64, 128)
constexpr int kValidadaTexto = 0xFFFFFF;
constexpr int kVerde = 0x004000;
constexpr int kRojo = 0xFF0000;

// Pads with zeros on the left: 7 in a width of 9 gives "000000007". A longer number is not cut,
// and would then run past the nine places that bodega reads.
std::string digitos(long long n, int ancho) {
  char t[32];
  std::snprintf(t, sizeof t, "%0*lld", ancho, n);
  return t;
}

// A fixed-width field of bytes, never a letter cut in two: the lists read
// their columns back by bytes.
std::string campoLista(const std::string& s, std::size_t ancho) {
  return common::relleno(s, ancho);
}

// A fixed-width field of the slip's data file, which is written a byte a
// character: its first `ancho` characters, blank-filled to `ancho` characters.
std::string campoAlbaran(const std::string& s, std::size_t ancho) {
  std::string t = common::primeros(s, ancho);
  // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx). "Gasa estéril" is 13 bytes
  // but 12 characters, so a field of 20 gets 8 blanks and ends up 21 bytes long.
  const auto letras = static_cast<std::size_t>(
      std::count_if(t.begin(), t.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  // The min keeps the unsigned subtraction from wrapping round should the count exceed the width.
  t.append(ancho - std::min(ancho, letras), ' ');
  return t;
}

// 13 integer places with blanks for leading zeros, one digit always, 2 decimals.
std::string cantidadAlbaran(const Decimal& d) {
  // The sign is dropped and further decimals are cut, not rounded: -12.559 becomes 12.55. A text
  // already 17 characters or longer gets no blanks and stays whole.
  std::string t = d.abs().truncate(2).toString(2);
  return std::string(t.size() < 17 ? 17 - t.size() : 0, ' ') + t;
}

// The lines of a warehouse's day: an invoice's still to hand over, or a
// return's (credit notes, and invoices annulled that day) still to put back.
const char* kLista =
    "SELECT p.art_codigo, p.art_nombre, CONCAT(c.cab_tip, '-', c.cab_num) AS num_fac, "
    "ABS(d.det_cantidad) AS det_cantidad, t.TER_NOMBRE, d.det_recost, d.det_mon_devol, "
    "d.cab_id, d.det_id, p.art_gru, c.cab_bod2 FROM movinv_det_YYYY d INNER JOIN movinv_cab_YYYY "
    "c ON d.cab_id = c.cab_id INNER JOIN mae_comprobantes m ON c.empresa = m.empresa AND "
    "c.cab_tip = m.com_cod INNER JOIN mae_productos p ON c.empresa = p.empresa AND d.det_cod = "
    "p.art_codigo INNER JOIN vterceros t ON c.cab_ven = t.TER_NIT WHERE ";

}  // namespace

// Creates the controls first and connects the events last. Nothing is read from the database here;
// that waits for the Opened event.
FRMMONITOR1::FRMMONITOR1() : Form("FrmMonitor1") {
  setCaption("Control de Entrega de Productos");
  setSize(1364, 721);
  setPosition(87, 75);
  auto& banda = add<Shape>("CmShape1", {0, 0, 1365, 60});
  banda.setFilled(true);
  add<Label>("LBL-BOD", {10, 15, 55, 20}).setCaption("Bodega");
  // 158 high with its list dropped down.
  add<ComboBox>("CboBod", {70, 15, 336, 25}).setDropDownHeight(158);
  add<Label>("lblFecha", {410, 15, 75, 25}).setCaption("Fecha ");
  add<DatePicker>("FecFac", {485, 15, 85, 25}).setToolTip("Seleccione fecha de facturas");
  auto& validado = add<Shape>("color-validado", {620, 15, 30, 30});
  validado.setFilled(true);
  validado.setBackColor(kEntregadoFondo);
  validado.setBorderColor(kEntregadoTexto);
  add<Label>("lblValidado", {660, 15, 185, 30}).setCaption("Producto entregado");
  auto& chequeado = add<Shape>("color-chequeado", {885, 15, 30, 30});
  chequeado.setFilled(true);
  chequeado.setBackColor(kValidadaFondo);
  chequeado.setBorderColor(kValidadaTexto);
  add<Label>("lblValidado1", {925, 15, 150, 30}).setCaption("Factura validada");
  add<DataExchange>("CmDDE1", {1145, 10, 38, 38}).setVisible(false);  // starts the report program
  add<Label>("LBLROWS", {1180, 25, 50, 20});
  // Holds the invoice grid's current row as text for marcar and IMPRIMIR_ALBARAN. txtRowDev does
  // the same for the returns grid.
  add<TextBox>("txtRow", {1190, 5, 50, 20}).setVisible(false);
  auto& stop = add<CommandButton>("cmdStop", {1250, 15, 30, 30});
  stop.setToolTip("Presione para detener o activar la recarga automática");
  stop.setBackColor(kVerde);
  // The text colour doubles as the background for the stopped state: alternarRecarga copies it
  // from here.
  stop.setForeColor(kRojo);
  auto& timer = add<Timer>("TimerMonitor", {0, 0, 0, 0});
  timer.setInterval(10000);
  add<Label>("lblFecha1", {25, 60, 270, 20}).setCaption("ALISTAR PARA ENTREGA");
  add<Label>("lblFecha2", {30, 555, 515, 20})
      .setCaption("DEVOLUCIONES POR REINTEGRAR AL INVENTARIO FISICO");
  add<TextBox>("txtRowDev", {1240, 555, 50, 20}).setVisible(false);
  const struct {
    const char* nombre;
    Rect lugar;
    const char* documento;
  } grillas[] = {{"VsFlexvbFac", {10, 80, 1350, 475}, "Factura"},
                 {"VsFlexvbDev", {10, 575, 1350, 140}, "Nota Devolución"}};
  // Both grids get the same ten columns, because llenar, colorear and marcar address them by
  // number whichever grid they are given. Moving a column means changing those methods and
  // IMPRIMIR_ALBARAN too.
  for (const auto& d : grillas) {
    auto& g = add<Grid>(d.nombre, d.lugar);
    g.setToolTip("Facturas con egistro de entrega");
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    const GridColumn columnas[] = {{"Codigo", 2130, "", false, Align::Left},
                                   {"Nombre del Producto", 7500, "", false, Align::Left},
                                   {"Grupo", 1860},
                                   {d.documento, 1395},
                                   {"Cantidad", 1080, "#,###"},
                                   {"Vendedor", 4995, "#,###"},
                                   {"Cab ID", 1125, "#,###"},
                                   {"Det ID", 1575, "#,###.##"},
                                   {"Vb", 525},
                                   {"Chq", 420}};
    setColumns(g, columnas);
    g.setFont({"MS Shell Dlg", 8.25, false});
    for (int c = 0; c < g.cols(); ++c) g.setCellAlignment(0, c, Align::Center);
    g.setColType(8, Grid::ColType::CheckBox);
    g.setColType(9, Grid::ColType::CheckBox);
    // Hidden from the user but still filled: marcar reads the line id from column 7.
    g.setColHidden(7, true);
  }
  // The seller and Chq columns are hidden for returns only; llenar writes them all the same.
  grid("VsFlexvbDev").setColHidden(5, true);
  grid("VsFlexvbDev").setColHidden(9, true);
  // The two parent menus stay invisible and serve only as popups, opened by the right button over
  // their grid.
  addMenu("popMenu", "popMenu").setVisible(false);
  addMenu("mnuEntregado", "Entregado", "popMenu");
  addMenu("Menu1", "", "popMenu");
  addMenu("mnuAlbaran", "Imprimir Albarán", "popMenu");
  addMenu("popMenuDev", "popMenuDev").setVisible(false);
  addMenu("mnuRecibido", "Recibido", "popMenuDev");

  on(Event::Opened, &FRMMONITOR1::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("TimerMonitor", Event::Timer, &FRMMONITOR1::recargar);
  // While abrir sets the date and fills the warehouses, cargando_ holds back the reloads that
  // these changes would start. Without it the lists could be read before both choices are in
  // place.
  on("FecFac", Event::Change, [this] {
    if (!cargando_) recargar();
  });
  on("CboBod", Event::SelChange, [this] {
    if (!cargando_) recargar();
  });
  on("cmdStop", Event::Click, &FRMMONITOR1::alternarRecarga);
  // A change of the current cell holds its row and, as the grid's
  // after-change notification, draws the grid's text at 11 points.
  on("VsFlexvbFac", Event::RowColChange, [this] {
    text("txtRow").setText(std::to_string(grid("VsFlexvbFac").row()));
    grid("VsFlexvbFac").setFontSize(11);
  });
  on("VsFlexvbDev", Event::RowColChange, [this] {
    text("txtRowDev").setText(std::to_string(grid("VsFlexvbDev").row()));
    grid("VsFlexvbDev").setFontSize(11);
  });
  on("VsFlexvbFac", Event::MouseUp, [this](EventArgs& a) {
    if (a.button == mouse::kRight) popupMenu("popMenu");
  });
  on("VsFlexvbDev", Event::MouseUp, [this](EventArgs& a) {
    if (a.button == mouse::kRight) popupMenu("popMenuDev");
  });
  // The text box passed must belong to the grid passed, since its number is used as a row of that
  // grid. The flag tells the procedure which kind of mark to set.
  on("mnuEntregado", Event::Click, [this] { marcar("VsFlexvbFac", "txtRow", false); });
  on("mnuRecibido", Event::Click, [this] { marcar("VsFlexvbDev", "txtRowDev", true); });
  on("mnuAlbaran", Event::Click, &FRMMONITOR1::IMPRIMIR_ALBARAN);
}

// Without a connection the form stays empty. If only the warehouse list fails, the error is
// reported and the grids are still loaded with whatever choice there is.
void FRMMONITOR1::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  cargando_ = true;
  datePicker("FecFac").setDate(Date::today());
  try {
    MOSTRAR_CBOBOD();
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-CBOBOD", e);
  }
  cargando_ = false;
  // One explicit load replaces those held back, once cargando_ is false again.
  recargar();
}

void FRMMONITOR1::MOSTRAR_CBOBOD() {
  ComboBox& cbo = combo("CboBod");
  cbo.clear();
  data::Recordset rs(conexion_,
                     "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ? AND controlinv = 1 "
                     "ORDER BY cod",
                     {linkageEmpresa().codigo.value()});
  // The name in 100 characters, ten blanks and the code at 111-119, where the
  // lists read it back.
  for (; !rs.eof(); rs.moveNext())
    cbo.addItem(campoLista(rs["nombre"].str(), 100) + std::string(10, ' ') +
                digitos(rs["cod"].int64(), 9));
  // Choosing the first warehouse gives the first load a code to work with; an empty list leaves
  // nothing chosen.
  if (cbo.listCount() > 0) cbo.setListIndex(0);
}

std::string FRMMONITOR1::bodega() const {
  const ComboBox& cbo = combo("CboBod");
  const std::string t = cbo.listIndex() >= 0 ? cbo.list(cbo.listIndex()) : std::string();
  // Bytes 110 to 118 counted from 0, so warehouse 1 comes back as "000000001". This holds only
  // while MOSTRAR_CBOBOD keeps the name at 100 bytes and the gap at ten; a shorter entry gives an
  // empty code.
  return t.size() >= 119 ? t.substr(110, 9) : std::string();
}

void FRMMONITOR1::recargar() {
  MOSTRAR_FACTURAS();
  MOSTRAR_DEVOLUCIONES();
}

void FRMMONITOR1::MOSTRAR_FACTURAS() { llenar("VsFlexvbFac", false); }
void FRMMONITOR1::MOSTRAR_DEVOLUCIONES() { llenar("VsFlexvbDev", true); }

// One list rebuilt from nothing; a failure stops the reading, the rows read staying.
void FRMMONITOR1::llenar(const char* grilla, bool devoluciones) {
  Grid& g = grid(grilla);
  g.setFontSize(11);
  // Drops every line and keeps the heading, row 0.
  g.setRows(1);
  // No warehouse item chosen (a company without controlled warehouses): the
  // code's characters are blank and the list is of warehouse 0.
  const std::string bod = bodega();
  const Date dia = datePicker("FecFac").date();
  // Rebuilds the date with hyphens for the query, as in 2025-03-18, from the year, month and day
  // at positions 0, 5 and 8 of its text.
  const std::string fecha =
      dia.text().substr(0, 4) + "-" + dia.text().substr(5, 2) + "-" + dia.text().substr(8, 2);
  const long long empresa = linkageEmpresa().codigo.value();
  // Both conditions share one rule: a document with cab_bod2 at 0 shows all its lines, marked or
  // not, while one with cab_bod2 at 1 shows only those with det_recost at 0. Invoices are chosen
  // by cab_fec, returns by a modif_fecha within the day, whatever its time.
  std::string sql = kLista;
  if (devoluciones)
    sql +=
        "((m.com_fac_tiponot = 'C' AND c.cab_estado = 'Activo') OR (m.com_fac = 1 AND "
        "c.cab_estado = 'Anulado')) AND c.empresa = ? AND c.modif_fecha >= ? AND c.modif_fecha "
        "< ? + INTERVAL 1 DAY AND (c.cab_bod2 = 0 OR (c.cab_bod2 = 1 AND d.det_recost = 0)) "
        "AND d.det_bod = ? ORDER BY d.cab_id DESC, d.det_id";
  else
    sql +=
        "m.com_fac = 1 AND c.empresa = ? AND c.cab_estado = 'Activo' AND c.cab_fec = ? "
        "AND (c.cab_bod2 = 0 OR (c.cab_bod2 = 1 AND d.det_recost = 0)) AND d.det_bod = ? "
        "ORDER BY d.cab_id DESC, d.det_id";
  try {
    std::vector<data::Value> valores{empresa, fecha};
    // The values must follow the order of the question marks. The returns query uses the date
    // twice, as the start of the day and as the base for its end.
    if (devoluciones) valores.push_back(fecha);
    valores.push_back(bod.empty() ? 0LL : std::stoll(bod));
    data::Recordset rs;
    rs.open(conexion_, data::substituteYear(sql, dia.year), valores);
    for (; !rs.eof(); rs.moveNext()) {
      // With only the heading present n is 1, so the first line lands in row 1 and n is also the
      // count of lines so far.
      const int n = g.rows();
      g.setRows(n + 1);
      label("LBLROWS").setCaption(std::to_string(n));
      // Each list has its own mark: det_mon_devol for returns, det_recost for invoices. An invoice
      // line never has both vb and chq, since the query leaves out marked lines once cab_bod2 is
      // 1.
      const bool vb = rs[devoluciones ? "det_mon_devol" : "det_recost"].int64() == 1;
      const bool chq = rs["cab_bod2"].int64() == 1;
      g.setTextMatrix(n, 0, rs["art_codigo"].str());
      g.setTextMatrix(n, 1, rs["art_nombre"].str());
      g.setTextMatrix(n, 2, rs["art_gru"].str());
      g.setTextMatrix(n, 3, rs["num_fac"].str());
      g.setValue(n, 4, rs["det_cantidad"].decimal().truncate(2));
      g.setTextMatrix(n, 5, rs["TER_NOMBRE"].str());
      g.setValue(n, 6, Decimal(rs["cab_id"].int64()));
      g.setValue(n, 7, Decimal(rs["det_id"].int64()));
      g.setTextMatrix(n, 8, vb ? "1" : "0");
      g.setTextMatrix(n, 9, chq ? "1" : "0");
      // A return is coloured only for its own mark; cab_bod2 alone does not colour it.
      if (vb || (chq && !devoluciones)) colorear(grilla, n, vb, chq);
    }
  } catch (const data::DbError& e) {
    common::reportDbError(devoluciones ? "MOSTRAR-DEVOLUCIONES" : "MOSTRAR-FACTURAS", e);
  }
  // Colouring may have left the current cell on some line. Going back to row 0 means that, once
  // the change handler has held it, the popup commands find no line until the user picks one.
  g.setRowCol(0, 0);
}

// The row's cells from its first one: the current cell moves there.
void FRMMONITOR1::colorear(const char* grilla, int fila, bool vb, bool chq) {
  Grid& g = grid(grilla);
  g.setRowCol(fila, 0);
  for (int c = 0; c < 10; ++c) {
    // The handed-over mark wins over the validated one; with neither, the cells keep their
    // colours.
    if (vb) {
      g.setCellBackColor(fila, c, shape("color-validado").backColor());
      g.setCellForeColor(fila, c, shape("color-validado").borderColor());
    } else if (chq) {
      g.setCellBackColor(fila, c, shape("color-chequeado").backColor());
      g.setCellForeColor(fila, c, shape("color-chequeado").borderColor());
    }
  }
}

// Stops or restarts only the timer. A change of date or warehouse still reloads the lists while it
// is stopped.
void FRMMONITOR1::alternarRecarga() {
  Timer& t = timer("TimerMonitor");
  CommandButton& b = button("cmdStop");
  if (t.enabled()) {
    t.setEnabled(false);
    b.setBackColor(b.foreColor());
  } else {
    t.setEnabled(true);
    b.setBackColor(kVerde);
  }
}

// Marks the line of the row the grid last made current, by its id in the
// date's year; the heading row or a row without a line id does nothing.
void FRMMONITOR1::marcar(const char* grilla, const char* caja, bool recibido) {
  Grid& g = grid(grilla);
  const auto fila = Decimal::parse(text(caja).text());
  if (!fila) return;
  const long long n = fila->truncate(0).toInt64();
  // The row held as text can outlast a reload that shortened the list: 12 is refused when the grid
  // now has 8 rows.
  if (n <= 0 || n >= g.rows()) return;
  const long long id = g.value(static_cast<int>(n), 7).truncate(0).toInt64();
  if (id <= 0) return;
  const int anio = datePicker("FecFac").year();
  try {
    // The kernel's operation marks the line of the company's document.
    data::Recordset rs(conexion_, "CALL sp_kernel_marcar_entrega(?, ?, ?, ?)",
                       {linkageEmpresa().codigo.value(), anio, id, recibido ? 1 : 0});
  } catch (const data::DbError& e) {
    // Wrapping one side in std::string compares the names by content; two plain char pointers
    // would be compared by address.
    common::reportDbError(
        grilla == std::string("VsFlexvbFac") ? "MARCAR-ENTREGADO" : "MARCAR-RECIBIDO", e);
    // Leaves before the row is touched, so a failed call does not show as marked.
    return;
  }
  // Only this row is updated, without reading the list again, so the other rows and the current
  // position stay as they were.
  g.setTextMatrix(static_cast<int>(n), 8, "1");
  colorear(grilla, static_cast<int>(n), true, false);
}

// The slip of the invoice of the row last made current: its lines of the
// chosen warehouse in the ALBARANPOS data file, then the report program.
void FRMMONITOR1::IMPRIMIR_ALBARAN() {
  Grid& g = grid("VsFlexvbFac");
  const auto fila = Decimal::parse(text("txtRow").text());
  if (!fila) return;
  const long long n = fila->truncate(0).toInt64();
  if (n <= 0 || n >= g.rows()) return;
  // Column 6 holds the document's id, so any line of an invoice prints the slip for the whole
  // invoice in that warehouse.
  const long long cab = g.value(static_cast<int>(n), 6).truncate(0).toInt64();
  const ComboBox& cbo = combo("CboBod");
  const std::string entrada = cbo.listIndex() >= 0 ? cbo.list(cbo.listIndex()) : std::string();
  const std::string bod = bodega();
  // Unlike the lists, which fall back to warehouse 0, the slip needs a warehouse really chosen.
  if (cab <= 0 || bod.empty()) return;
  // The data file is written whatever the query gives: with no line it keeps
  // the template and the company, and the report program is not started.
  const std::string ruta = common::nombreArchivoInforme().string();
  common::ArchivoInforme kwd;
  std::string error;
  if (!kwd.crear(ruta, {.ancho = 700}, error)) {
    msgBox(error, "Teskal - Valida Procesos", mb::kCritical);
    return;
  }
  int lineas = 0;
  {
    // Lives until the end of this block, so it is gone before the file is finished and any error
    // box appears.
    BusyPointer espera;
    kwd.plantilla("ALBARANPOS");
    std::string empresa = linkageEmpresa().nombre.str() + linkageEmpresa().texto.str();
    // For a name made only of blanks find_last_not_of returns npos, and npos + 1 is 0, so the
    // whole text is erased.
    empresa.erase(empresa.find_last_not_of(' ') + 1);
    kwd.linea("|EMPRESA|" + empresa + "|" + linkageOtrosEmpresa().nit.str() + "-" +
              linkageOtrosEmpresa().dv.str() + "|");
    // Declared outside the try so that the closing record can still be written after a reading
    // that broke off midway.
    std::string vendedor;
    try {
      // TER_NOMBRE is joined here through cab_nit, while the lists join it through cab_ven. The
      // seller comes by an outer join, so an invoice whose seller is not found still prints. Lines
      // already marked are included.
      data::Recordset rs(
          conexion_,
          data::substituteYear(
              "SELECT p.art_codigo, p.art_nombre, CONCAT(c.cab_tip, '-', c.cab_num) AS num_fac, "
              "ABS(d.det_cantidad) AS det_cantidad, t.TER_NOMBRE, vend.TER_NOMBRE AS vendedor, "
              "p.art_gru FROM movinv_det_YYYY d INNER JOIN movinv_cab_YYYY c ON d.cab_id = "
              "c.cab_id INNER JOIN mae_comprobantes m ON c.empresa = m.empresa AND c.cab_tip = "
              "m.com_cod INNER JOIN mae_productos p ON c.empresa = p.empresa AND d.det_cod = "
              "p.art_codigo INNER JOIN vterceros t ON c.cab_nit = t.TER_NIT LEFT OUTER JOIN "
              "vterceros vend ON c.cab_ven = vend.TER_NIT WHERE c.cab_id = ? AND d.det_bod = ? "
              "ORDER BY d.det_id",
              datePicker("FecFac").year()),
          {cab, std::stoll(bod)});
      for (; !rs.eof(); rs.moveNext()) {
        // The heading record is written with the first line, because its number and name come from
        // the query. The warehouse name is the first 100 bytes of the list entry, widened again to
        // 100 characters when accents make it shorter.
        if (++lineas == 1)
          kwd.linea("|comproba|" + campoAlbaran(rs["num_fac"].str(), 25) + "|" +
                    campoAlbaran(rs["TER_NOMBRE"].str(), 250) + "|" + bod + "|" +
                    campoAlbaran(campoLista(entrada, 100), 100) + "|");
        kwd.linea("|detalle|" + campoAlbaran(rs["art_codigo"].str(), 20) + "|" +
                  campoAlbaran(rs["art_nombre"].str(), 250) + "|" +
                  campoAlbaran(rs["art_gru"].str(), 20) + "|" +
                  cantidadAlbaran(rs["det_cantidad"].decimal()) + "|");
        // Every row belongs to the same document, so keeping the last value is enough; a null
        // seller becomes an empty text.
        vendedor = rs["vendedor"].isNull() ? std::string() : rs["vendedor"].str();
      }
    } catch (const data::DbError& e) {
      // Reported, and the records written so far stay in the file.
      common::reportDbError("IMPRIMIR-ALBARAN", e);
    }
    // Closes the slip only when it has lines, including one cut short by a reported error.
    if (lineas > 0) kwd.linea("|final|" + campoAlbaran(vendedor, 250) + "|");
  }
  // The file has to be finished before the report program is given its path; if that fails, the
  // program is not started.
  if (!kwd.terminar(error)) {
    msgBox(error, "Teskal - Valida Procesos", mb::kCritical);
    return;
  }
  if (lineas == 0) return;
  // "KWX " and the name's first 252 characters; the start is not looked at.
  common::iniciarProgramaReportes(ruta, common::porControl(get<DataExchange>("CmDDE1"), 252));
}

}  // namespace teskal::stock
