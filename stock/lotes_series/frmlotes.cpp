// The lots of a purchase line.
#include "stock/lotes_series/frmlotes.h"

#include <set>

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
#include "stock/lotes_trabajo.h"

namespace teskal::stock {

using namespace forms;
using common::recortar;

namespace {

// Takes the lots received for a purchase line and leaves them in tmp_sel_lot under the name that
// lkLote() carries. Opening empties that pick, works out the line's quantity into cantidad_ and
// shows the lots the line already has. Accepting runs revisar, which compares the grid with
// cantidad_, and writes the rows only when it finds nothing to object to. The closing handler
// reads aceptado and deletes the pick unless it is "S", so the answer has to be set before the
// form closes.
constexpr const char* kTitulo = "Teskal - Valida Lotes";
// Blank rows offered at the start, kept after the stored lots and added by each click on "Más
// filas".
constexpr int kFilasLibres = 5;

// A blank date is stored as null, not as an empty text that the date column would have to
// interpret.
data::Value fechaOnulo(const std::string& iso) {
  return iso.empty() ? data::Value() : data::Value(iso);
}

}  // namespace

FRMLOTES::FRMLOTES() : Form("FRMLOTES") {
  setCaption("Lotes del Producto");
  setSize(620, 360);
  setResizable(false);
  add<Label>("LblProducto", {12, 12, 400, 16});
  add<Label>("LblCantidad", {420, 12, 180, 16});
  auto& g = add<Grid>("TabLotes", {12, 36, 590, 260});
  g.setToolTip("Digite los lotes recibidos; las cantidades suman la del producto");
  g.setRows(1 + kFilasLibres);
  g.setEditable(true);
  static constexpr GridColumn columnas[] = {
      {"Lote", 2600}, {"Fecha Producción", 1500}, {"Fecha Vencimiento", 1500}, {"Cantidad", 1200}};
  setColumns(g, columnas);
  g.setColAlignment(3, Align::Right);
  add<CommandButton>("CmdFilas", {12, 304, 100, 28}).setCaption("Más filas");
  add<CommandButton>("CmdAceptar", {420, 304, 86, 28}).setCaption("Aceptar");
  add<CommandButton>("CmdCancelar", {516, 304, 86, 28}).setCaption("Cancelar");

  on(Event::Opened, &FRMLOTES::abrir);
  // Closed without accepting, the pick of its name goes.
  on(Event::Closed, [this] {
    // The connection may be closed here, because opening it can fail and abrir then closes the
    // form.
    if (lkLote().aceptado.str() != "S" && conexion_.isOpen()) {
      try {
        conexion_.execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?",
                          {lkLote().seleccion.trimmed()});
      } catch (const data::DbError&) {
        // The next pick under a name clears it first.
      }
    }
    // Comes after the delete, which still needs the connection.
    conexion_.close();
  });
  on("CmdFilas", Event::Click,
     [this] { grid("TabLotes").setRows(grid("TabLotes").rows() + kFilasLibres); });
  on("CmdAceptar", Event::Click, &FRMLOTES::aceptar);
  on("CmdCancelar", Event::Click, [this] { close(); });
}

void FRMLOTES::abrir() {
  auto& lk = lkLote();
  // Set before anything can fail, so a form that closes during its opening is not taken for an
  // accepted one.
  lk.aceptado = "N";
  Grid& g = grid("TabLotes");
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    const std::vector<data::Value> linea{static_cast<long long>(lk.tmpId.value()),
                                         static_cast<long long>(lk.idDet.value())};
    // The pick starts empty under its name; what the line already holds is shown.
    conexion_.execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?", {lk.seleccion.trimmed()});
    const Decimal cantidad = cantidadLote();
    // Kept as text for the caption and for revisar, which turns it back into a number to compare
    // the total.
    cantidad_ = cantidad.toString();
    label("LblProducto").setCaption(lk.producto.trimmed() + " " + lk.nombre.trimmed());
    label("LblCantidad").setCaption("Cantidad: " + cantidad_);
    // Without a quantity no set of lots could add up, since each lot must be above zero. The form
    // closes with the answer still "N".
    if (cantidad.isZero()) {
      msgBox("Digite la cantidad del producto antes de sus lotes", kTitulo, mb::kCritical);
      return close();
    }
    data::Recordset s;
    // Dates are read in the form the user types, yyyy/mm/dd, so untouched rows pass the same check
    // as typed ones; null dates become blank cells.
    s.open(conexion_,
           "SELECT tmp_lote, IFNULL(DATE_FORMAT(tmp_fecprod, '%Y/%m/%d'), '') AS prod, "
           "IFNULL(DATE_FORMAT(tmp_fecven, '%Y/%m/%d'), '') AS vence, tmp_cantidad "
           "FROM tmp_detalle_lot WHERE tmp_id = ? AND tmp_id_det = ? ORDER BY tmp_reg",
           linea);
    int r = 1;
    for (; !s.eof(); s.moveNext(), ++r) {
      // The grid starts with room for five lots and grows a row at a time for a line that has
      // more.
      if (r >= g.rows()) g.setRows(r + 1);
      g.setTextMatrix(r, 0, s["tmp_lote"].str());
      g.setTextMatrix(r, 1, s["prod"].str());
      g.setTextMatrix(r, 2, s["vence"].str());
      g.setTextMatrix(r, 3, s["tmp_cantidad"].decimal().toString());
    }
    // r is now the first free row. With two stored lots it is 3, and 3 + 5 = 8 exceeds the 6 rows
    // there are, so the grid gets 8: titles, two lots and five blanks. With none, 1 + 5 is not
    // above 6 and nothing changes.
    if (r + kFilasLibres > g.rows()) g.setRows(r + kFilasLibres);
  } catch (const data::DbError& e) {
    common::reportDbError("Lotes del Producto", e);
    close();
  }
}

// Rows left blank are passed over; every other row is a lot.
std::string FRMLOTES::revisar() {
  const Grid& g = grid("TabLotes");
  // Holds the trimmed lot codes seen so far, so "A" and "A " count as the same lot.
  std::set<std::string> vistos;
  Decimal suma;
  int lotes = 0;
  for (int r = 1; r < g.rows(); ++r) {
    std::string celdas[4];
    bool vacia = true;
    for (int c = 0; c < 4; ++c) {
      celdas[c] = recortar(g.textMatrix(r, c));
      vacia = vacia && celdas[c].empty();
    }
    if (vacia) continue;
    const std::string fila = " de la fila " + std::to_string(r);
    // A row with a date or a quantity but no lot is refused here, and aceptar relies on it when it
    // skips rows by their lot alone.
    if (celdas[0].empty()) return "Falta el lote" + fila;
    // Decoded first so that the limit counts characters: an accented letter takes two bytes but
    // counts once.
    if (records::decodeUtf8(celdas[0]).size() > 30)
      return "El lote" + fila + " pasa de 30 caracteres";
    if (!vistos.insert(celdas[0]).second) return "El lote " + celdas[0] + " está repetido";
    // fechaLote has three outcomes: no value for a date it rejects, an empty text for a blank
    // cell, or the date itself.
    const auto prod = fechaLote(celdas[1]);
    const auto vence = fechaLote(celdas[2]);
    if (!prod) return "La fecha de producción" + fila + " no es válida (aaaa/mm/dd)";
    if (!vence) return "La fecha de vencimiento" + fila + " no es válida (aaaa/mm/dd)";
    // Checked when both dates are given; a lot that expires on its production day passes.
    if (!prod->empty() && !vence->empty() && *vence < *prod)
      return "El lote" + fila + " vence antes de su producción";
    std::string numero = celdas[3];
    // Thousands separators go before parsing, so "1,250.5" is read as 1250.5.
    std::erase(numero, ',');
    const auto cantidad = Decimal::parse(numero);
    // Refuses text that is no number, zero, negatives and more than four decimals: 2.00005 is cut
    // to 2.0000, which differs from it.
    if (!cantidad || *cantidad <= Decimal(0) || *cantidad != cantidad->truncate(4))
      return "La cantidad" + fila + " debe ser un número mayor que cero";
    suma = suma + *cantidad;
    ++lotes;
  }
  if (lotes == 0) return "Digite al menos un lote";
  const Decimal linea = Decimal::fromString(cantidad_);
  // An exact decimal comparison with no tolerance: 6 + 3.9999 gives 9.9999 and is refused for a
  // line of 10.
  if (suma != linea)
    return "La suma de las cantidades de los lotes (" + suma.toString() +
           ") debe ser igual a la cantidad del producto (" + linea.toString() + ")";
  return "";
}

void FRMLOTES::aceptar() {
  // An empty text from revisar means that the grid can be saved; otherwise the form stays open
  // with its rows as typed.
  if (const std::string falta = revisar(); !falta.empty()) {
    msgBox(falta, kTitulo, mb::kCritical);
    return;
  }
  auto& lk = lkLote();
  const std::string seleccion = lk.seleccion.trimmed();
  const Grid& g = grid("TabLotes");
  try {
    // One transaction for the delete and the inserts: accepting again after a failed save starts
    // from an empty pick, and a failure halfway leaves no partial one.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?", {seleccion});
      for (int r = 1; r < g.rows(); ++r) {
        const std::string lote = recortar(g.textMatrix(r, 0));
        // After revisar a row without a lot is blank throughout, so nothing typed is lost.
        if (lote.empty()) continue;
        // revisar worked on copies and the grid still holds the commas, so they are removed again
        // here.
        std::string numero = recortar(g.textMatrix(r, 3));
        std::erase(numero, ',');
        // The dates are dereferenced without a test because revisar has already turned away rows
        // where fechaLote gives no value.
        conexion_.execute(
            "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_fecprod, tmp_fecven, "
            "tmp_cantidad) VALUES (?, ?, ?, ?, ?)",
            {seleccion, lote, fechaOnulo(*fechaLote(g.textMatrix(r, 1))),
             fechaOnulo(*fechaLote(g.textMatrix(r, 2))), numero});
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Lotes", e);
    return;
  }
  // Reached once the rows are stored. Set after close() it would come too late, and the closing
  // handler would delete the pick.
  lk.aceptado = "S";
  close();
}

}  // namespace teskal::stock
