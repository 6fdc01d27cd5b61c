// The serials of a purchase line.
#include "stock/lotes_series/frmseries.h"

#include <set>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/records/utf8.h"

namespace teskal::stock {

using namespace forms;
using common::recortar;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Series";
// The most serials one line takes: one grid row each.
constexpr long long kMaximo = 5000;

// Entry c of kColumnas sits at grid column c + 1, since grid column 0 holds the row number: Serie
// is column 1 and the two years are columns 6 and 7. aceptar reads the cells by those fixed
// numbers, so a change of order here must be made there too.
struct Columna {
  const char* titulo;
  const char* campo;  // tmp_detalle_ser's
  // The value 4 also selects the year rules in abrir and revisar, so a text column given this
  // limit would be checked as a year.
  std::size_t largo;  // 4: a year
  int ancho;
};
constexpr Columna kColumnas[] = {
    {"Serie", "tmp_serie", 30, 2200}, {"Marca", "tmp_marca", 20, 1400},
    {"Motor", "tmp_motor", 20, 1400}, {"Chasis", "tmp_chasis", 20, 1400},
    {"Color", "tmp_color", 20, 1100}, {"Año Fab.", "tmp_anof", 4, 800},
    {"Año Mod.", "tmp_anom", 4, 800}};

}  // namespace

// Builds the controls and ties the events; the line's data wait for Opened, when abrir connects
// and fills the grid. aceptar then checks and writes, and the Closed handler decides by `aceptado`
// whether the written rows stay.
FRMSERIES::FRMSERIES() : Form("FRMSERIES") {
  setCaption("Series del Producto");
  setSize(760, 400);
  setResizable(false);
  add<Label>("LblProducto", {12, 12, 500, 16});
  add<Label>("LblCantidad", {520, 12, 220, 16});
  auto& g = add<Grid>("TabSeries", {12, 36, 730, 300});
  g.setToolTip("Digite una serie por cada unidad del producto");
  g.setCols(8);
  // Just the header row for now; abrir adds one row per unit once it knows the quantity.
  g.setRows(1);
  g.setFixedCols(1);
  g.setEditable(true);
  g.setHeader(0, "Fila");
  g.setColWidth(0, 500);
  for (int c = 0; c < 7; ++c) {
    g.setHeader(c + 1, kColumnas[c].titulo);
    g.setColWidth(c + 1, kColumnas[c].ancho);
  }
  add<CommandButton>("CmdAceptar", {560, 344, 86, 28}).setCaption("Aceptar");
  add<CommandButton>("CmdCancelar", {656, 344, 86, 28}).setCaption("Cancelar");

  on(Event::Opened, &FRMSERIES::abrir);
  // Closed without accepting, the pick of its name goes.
  on(Event::Closed, [this] {
    // This runs after an accepted close too, where the rows must stay for the caller. The isOpen
    // test covers a close that follows a failed connection.
    if (lkSerie().aceptado.str() != "S" && conexion_.isOpen()) {
      try {
        conexion_.execute("DELETE FROM tmp_sel_ser WHERE tmp_sel = ?",
                          {lkSerie().seleccion.trimmed()});
      } catch (const data::DbError&) {
        // The next pick under a name clears it first.
      }
    }
    conexion_.close();
  });
  // Column 0 is the row number written by abrir, so its edits are cancelled.
  on("TabSeries", Event::BeforeEdit, [](EventArgs& e) { e.cancel = e.col == 0; });
  on("CmdAceptar", Event::Click, &FRMSERIES::aceptar);
  on("CmdCancelar", Event::Click, [this] { close(); });
}

void FRMSERIES::abrir() {
  auto& lk = lkSerie();
  // Set before anything can fail, so that every way out except a completed aceptar answers "N".
  lk.aceptado = "N";
  Grid& g = grid("TabSeries");
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    const std::vector<data::Value> linea{static_cast<long long>(lk.tmpId.value()),
                                         static_cast<long long>(lk.idDet.value())};
    // The pick starts empty under its name; what the line already holds is shown.
    conexion_.execute("DELETE FROM tmp_sel_ser WHERE tmp_sel = ?", {lk.seleccion.trimmed()});
    const Decimal cantidad = lk.cantidad.value();
    label("LblProducto").setCaption(lk.producto.trimmed() + " " + lk.nombre.trimmed());
    label("LblCantidad").setCaption("Cantidad: " + cantidad.toString(0));
    // One grid row stands for one unit, so 2.5 is refused because truncating gives 2, and 5001
    // because it passes kMaximo.
    if (cantidad.isZero() || cantidad != cantidad.truncate(0) || cantidad > Decimal(kMaximo)) {
      msgBox("La cantidad de un producto con series debe ser entera, entre 1 y " +
                 std::to_string(kMaximo) + ": una serie por unidad",
             kTitulo, mb::kCritical);
      return close();
    }
    const int filas = static_cast<int>(cantidad.toInt64());
    // Row 0 is the header: a quantity of 3 makes four rows, numbered 1 to 3 below it.
    g.setRows(filas + 1);
    for (int r = 1; r <= filas; ++r) g.setTextMatrix(r, 0, std::to_string(r));
    data::Recordset s;
    s.open(conexion_,
           "SELECT * FROM tmp_detalle_ser WHERE tmp_id = ? AND tmp_id_det = ? "
           "ORDER BY tmp_reg",
           linea);
    // Stored serials fill the rows by position and the loop ends with whichever runs out first.
    // With 3 units, two stored serials leave row 3 blank to type, and of five stored ones the last
    // two are not shown.
    for (int r = 1; !s.eof() && r <= filas; s.moveNext(), ++r)
      for (int c = 0; c < 7; ++c) {
        std::string v = s[kColumnas[c].campo].str();
        // aceptar writes a blank year as 0. It is shown blank again here, because revisar would
        // refuse "0" as a year.
        g.setTextMatrix(r, c + 1, v == "0" && kColumnas[c].largo == 4 ? "" : v);
      }
  } catch (const data::DbError& e) {
    common::reportDbError("Series del Producto", e);
    close();
  }
}

// Goes through the rows from the top and stops at the first fault; in each row the serial is
// checked before the widths and years. It looks at the grid alone, so the clash with other lines
// is left to aceptar.
std::string FRMSERIES::revisar() {
  const Grid& g = grid("TabSeries");
  std::set<std::string> vistas;
  for (int r = 1; r < g.rows(); ++r) {
    const std::string fila = " de la fila " + std::to_string(r);
    const std::string serie = recortar(g.textMatrix(r, 1));
    if (serie.empty()) return "Falta la serie" + fila;
    // insert gives false for a serial already seen in a row above. Both are compared as recortar
    // returns them, which is also the form aceptar stores.
    if (!vistas.insert(serie).second) return "La serie " + serie + " está repetida";
    for (int c = 0; c < 7; ++c) {
      const std::string v = recortar(g.textMatrix(r, c + 1));
      const bool ano = kColumnas[c].largo == 4;
      const std::string nombre = std::string(kColumnas[c].titulo);
      // Decoding first makes the limit count characters and not bytes: twenty "ñ" take 40 bytes in
      // UTF-8 and still fit a limit of 20.
      if (!ano && records::decodeUtf8(v).size() > kColumnas[c].largo)
        return nombre + fila + " pasa de " + std::to_string(kColumnas[c].largo) + " caracteres";
      if (ano && !v.empty()) {
        // A blank year is allowed; "25" fails on its length, "1899" and "2101" on the range.
        const auto n = v.size() == 4 ? Decimal::parse(v) : std::nullopt;
        if (!n || *n < Decimal(1900) || *n > Decimal(2100) || *n != n->truncate(0))
          return nombre + fila + " no es un año válido";
      }
    }
  }
  return "";
}

// The order matters: the grid's own faults first, then the other lines of the capture, then the
// write. A fault in either check returns before tmp_sel_ser is touched and leaves the form open
// for correction.
void FRMSERIES::aceptar() {
  if (const std::string falta = revisar(); !falta.empty()) {
    msgBox(falta, kTitulo, mb::kCritical);
    return;
  }
  auto& lk = lkSerie();
  const long long tmpId = static_cast<long long>(lk.tmpId.value());
  const long long idDet = static_cast<long long>(lk.idDet.value());
  const Grid& g = grid("TabSeries");
  try {
    // A serial is one unit: no other line of the capture may hold it (a
    // line taken off may have left its serial rows behind).
    for (int r = 1; r < g.rows(); ++r) {
      const std::string serie = recortar(g.textMatrix(r, 1));
      // The line's own stored rows are left out by its id, so a line opened again can keep the
      // serials it had.
      data::Recordset otra(conexion_,
                           "SELECT COUNT(*) AS n FROM tmp_detalle_ser s JOIN tmp_detalle_inv d "
                           "ON d.tmp_id_det = s.tmp_id_det WHERE s.tmp_id = ? AND "
                           "s.tmp_id_det <> ? AND s.tmp_serie = ?",
                           {tmpId, idDet, serie});
      // COUNT(*) without grouping gives one row even when nothing matches, so the value is read
      // with no eof test.
      if (otra["n"].decimal() > Decimal(0)) {
        msgBox("La serie " + serie + " ya está en otra línea de este comprobante", kTitulo,
               mb::kCritical);
        return;
      }
    }
    const std::string seleccion = lk.seleccion.trimmed();
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Clearing the name first keeps a second try from adding to rows already there.
      conexion_.execute("DELETE FROM tmp_sel_ser WHERE tmp_sel = ?", {seleccion});
      for (int r = 1; r < g.rows(); ++r) {
        auto ano = [&](int c) {
          const std::string v = recortar(g.textMatrix(r, c));
          // std::stoll throws on text without a number, so blank becomes 0 before it; other text
          // has passed revisar's year check.
          return v.empty() ? 0LL : std::stoll(v);
        };
        conexion_.execute(
            "INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie, tmp_marca, tmp_motor, tmp_chasis, "
            "tmp_color, tmp_anof, tmp_anom) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {seleccion, recortar(g.textMatrix(r, 1)), recortar(g.textMatrix(r, 2)),
             recortar(g.textMatrix(r, 3)), recortar(g.textMatrix(r, 4)),
             recortar(g.textMatrix(r, 5)), ano(6), ano(7)});
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Series", e);
    // The form stays open with the typed rows and `aceptado` still "N", so the user can try again.
    return;
  }
  // Must come before close(): the Closed handler deletes the rows just written unless it finds
  // "S".
  lk.aceptado = "S";
  close();
}

}  // namespace teskal::stock
