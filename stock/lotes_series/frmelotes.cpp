// The lot captures of receipts.
#include "stock/lotes_series/frmelotes.h"

#include <cstdio>

#include "common/forms/db_error_message.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/lotes_series/frmlotes.h"
#include "stock/lotes_trabajo.h"

namespace teskal::stock {

using namespace forms;
using common::recortar;

namespace {

constexpr const char* kTituloSalvar = "Teskal - Valida Captura de Lotes de Producción";
constexpr const char* kTituloInicio = "Teskal - Inicia Captura Otros Datos";

// One source for the quantity shown, the total that salvar compares and the single lot the two
// smaller dialogs store.
Decimal cantidadLinea() { return cantidadLote(); }

}  // namespace

// Binding Closed here gives the derived dialogs the same cleanup, however they are closed.
CapturaLotes::CapturaLotes(std::string nombre) : Form(std::move(nombre)) {
  on(Event::Closed, &CapturaLotes::cerrar);
}

// Must run before grabar or cerrar has anything to work on: it sets clave_ and opens conexion_,
// which both use. It returns the lots already stored for the line, an empty list when there are
// none, and nullopt after a database error, when the form is already closing and the caller must
// stop.
std::optional<std::vector<LoteCapturado>> CapturaLotes::iniciar() {
  auto& lk = lkLote();
  clave_ = lk.seleccion.trimmed();
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // Ordered by tmp_reg, so the grid refills in a stable order and the one-lot dialogs, which
    // take only the front row, get the lowest one.
    data::Recordset rs(
        conexion_,
        "SELECT tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad FROM "
        "tmp_detalle_lot WHERE tmp_id = ? AND tmp_id_det = ? ORDER BY tmp_reg",
        {static_cast<long long>(lk.tmpId.value()), static_cast<long long>(lk.idDet.value())});
    std::vector<LoteCapturado> previos;
    for (; !rs.eof(); rs.moveNext())
      previos.push_back({rs["tmp_lote"].str(), numeroFecha(rs["tmp_fecprod"].str()),
                         numeroFecha(rs["tmp_fecven"].str()), rs["tmp_cantidad"].decimal()});
    // The rows under the key are cleared on opening, so a dialog left without saving does not hand
    // over those of an earlier capture. The lots just read come from another table and stay.
    borrarClave(conexion_, "tmp_captura_lot", "tmp_tabla", clave_);
    return previos;
  } catch (const data::DbError& e) {
    common::reportDbError("Entrada Lotes de Producción", e);
    close();
    return std::nullopt;
  }
}

// Turns what a box or cell holds into yyyy/mm/dd without checking that the date exists: "20240305"
// and "2024-03-05" both give "2024/03/05", and text that does not parse as a number gives
// "0000/00/00".
std::string CapturaLotes::fechaDeCaja(const std::string& texto) {
  std::string t = recortar(texto);
  if (t.size() == 10 && (t[4] == '/' || t[4] == '-') && t[7] == t[4]) {
    // The later separator goes first; erasing position 4 before it would shift the second one to
    // position 6.
    t.erase(7, 1);
    t.erase(4, 1);
  }
  // The remainder keeps the last eight digits, so the year has at most four and the result always
  // fits the buffer.
  const long long n = Decimal::parse(t).value_or(Decimal()).abs().truncate(0).toInt64() % 100000000;
  char f[16];
  std::snprintf(f, sizeof f, "%04lld/%02lld/%02lld", n / 10000, n / 100 % 100, n % 100);
  return f;
}

// Replaces the rows under clave_ with the given lots. Delete and inserts share one transaction, so
// a failure part way leaves the earlier rows in place, and saving again does not duplicate any.
void CapturaLotes::grabar(const std::vector<LoteCapturado>& lotes) {
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      borrarClave(conexion_, "tmp_captura_lot", "tmp_tabla", clave_);
      for (const auto& l : lotes)
        conexion_.execute(
            "INSERT INTO tmp_captura_lot (tmp_tabla, tmp_lote, tmp_fecprod, tmp_fecven, "
            "tmp_cantidad) VALUES (?, ?, ?, ?, ?)",
            {clave_, l.lote, l.fecprod, l.fecven, l.cantidad.toString()});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Entrada Lotes de Producción", e);
    // The form stays open with what was typed, and aceptado is not set, so the user can try again.
    return;
  }
  // Set before close, because cerrar reads it to tell an accepted capture from an abandoned one.
  lkLote().aceptado = "S";
  close();
}

void CapturaLotes::cerrar() {
  cerrarDialogo(conexion_, lkLote().aceptado.str(), "tmp_captura_lot", "tmp_tabla", clave_);
}

// --- FRMELOTES

FRMELOTES::FRMELOTES() : CapturaLotes("FRMELOTES") {
  setCaption("Entrada Lotes de Producción");
  setSize(560, 400);
  setResizable(false);
  add<Shape>("CmShape1", {8, 8, 540, 90});
  datosDelProducto(*this, 280);
  add<Label>("LblSeries", {16, 106, 200, 16}).setCaption("Lotes");
  auto& g = add<Grid>("VsFlexLote", {8, 126, 540, 220});
  g.setToolTip("Digite Información de la serie");
  // Row 0 holds the headings, so this leaves one blank row to type in; the loops over lots start
  // at 1 for the same reason.
  g.setRows(2);
  g.setFixedCols(0);
  g.setEditable(true);
  static constexpr GridColumn columnas[] = {{"Lote", 1500, "", false, Align::Left},
                                            {"Fecha Producción", 1500, "", false, Align::Center},
                                            {"Fecha Vencimiento", 1500, "", false, Align::Center},
                                            {"Cantidad", 1500, "#,##0.0000", false, Align::Right}};
  setColumns(g, columnas);
  for (int c = 0; c < g.cols(); ++c) g.setCellAlignment(0, c, Align::Center);
  botonesFilas(*this, {8, 352, 44, 40}, {56, 352, 44, 40});
  botonAceptar(*this, {504, 352, 44, 40}).setDefault(true);

  on(Event::Opened, &FRMELOTES::abrir);
  on("CMD-SALVAR", Event::Click, &FRMELOTES::salvar);
  on("CMDADD", Event::Click, [this] { grid("VsFlexLote").setRows(grid("VsFlexLote").rows() + 1); });
  on("CMDRET", Event::Click, [this] {
    Grid& g = grid("VsFlexLote");
    // The heading row is never removed, and nothing happens when no data row is current.
    if (g.row() >= 1 && g.row() < g.rows()) g.removeRow(g.row());
  });
}

void FRMELOTES::abrir() {
  auto& lk = lkLote();
  mostrarProducto(*this, lk.producto.trimmed(), lk.nombre.trimmed(), cantidadLinea());
  const auto previos = iniciar();
  if (!previos) return;
  Grid& g = grid("VsFlexLote");
  // One row more than the lots, for the headings, and at least two: no lots gives 2 rows, three
  // lots give 4.
  g.setRows(std::max<int>(2, static_cast<int>(previos->size()) + 1));
  for (int r = 1; r <= static_cast<int>(previos->size()); ++r) {
    const auto& l = (*previos)[r - 1];
    g.setTextMatrix(r, 0, l.lote);
    g.setTextMatrix(r, 1, l.fecprod);
    g.setTextMatrix(r, 2, l.fecven);
    g.setValue(r, 3, l.cantidad);
  }
  msgBox("Debe ingresar " + lk.cantidad.str() + " unidades del producto en Lotes de producción",
         kTituloInicio, mb::kInformation);
}

// Rows with a quantity above zero are the lots; the others are left out,
// of the total as well, so the stored lots add up to the line. Only the
// total is checked: lot codes and dates go as the cells hold them.
void FRMELOTES::salvar() {
  const Grid& g = grid("VsFlexLote");
  std::vector<LoteCapturado> lotes;
  Decimal total;
  for (int r = 1; r < g.rows(); ++r) {
    const Decimal cantidad = cantidadCelda(g.textMatrix(r, 3));
    if (cantidad <= Decimal()) continue;
    // Stored and added up with the same cut to four decimals: 1.23456 counts as 1.2345 in both, so
    // the total compared is the sum of what is written.
    lotes.push_back({g.textMatrix(r, 0).substr(0, 30), fechaDeCaja(g.textMatrix(r, 1)),
                     fechaDeCaja(g.textMatrix(r, 2)), cantidad.truncate(4)});
    total = total + cantidad.truncate(4);
  }
  // On a mismatch nothing is written and the grid keeps its rows for correction. With no row above
  // zero the total is 0, which is refused unless the line's quantity is 0 too.
  if (total != cantidadLinea()) {
    msgBox("La cantidad en Lotes debe ser igual a la cantidad total del producto", kTituloSalvar,
           mb::kCritical);
    return;
  }
  grabar(lotes);
}

// --- FRMELOTESV

FRMELOTESV::FRMELOTESV() : CapturaLotes("FRMELOTESV") {
  setCaption("Entrada Lotes de Producción Tipo V");
  setSize(260, 110);
  setResizable(false);
  // Lets the form see F8 while the date box has the focus.
  setKeyPreview(true);
  constexpr const char* kAyuda = "Presione <F8> para aceptar el dato";
  add<Shape>("CmShape1", {8, 8, 244, 56}).setToolTip(kAyuda);
  auto& etiqueta = add<Label>("LblFVen", {16, 26, 50, 16});
  etiqueta.setCaption("F.Ven");
  etiqueta.setToolTip(kAyuda);
  add<TextBox>("TxtFVen", {70, 22, 120, 22}).setToolTip(kAyuda);
  add<CommandButton>("CmCommand1", {164, 72, 88, 28});

  on(Event::Opened, &FRMELOTESV::abrir);
  on("CmCommand1", Event::Click, &FRMELOTESV::almacenar);
  on(Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kF8) almacenar();
  });
}

void FRMELOTESV::abrir() {
  const auto previos = iniciar();
  if (!previos) return;
  // Only the first stored lot is shown; saving replaces whatever was there with a single row.
  if (!previos->empty()) text("TxtFVen").setText(previos->front().fecven);
}

// The one date, unchecked, for production and expiry; the whole line.
void FRMELOTESV::almacenar() {
  const std::string fecha = fechaDeCaja(text("TxtFVen").text());
  // This dialog asks for no lot code, so the row goes with an empty one.
  grabar({{"", fecha, fecha, cantidadLinea()}});
}

// --- FRMELOTESQUOV

FRMELOTESQUOV::FRMELOTESQUOV() : CapturaLotes("FRMELOTESQUOV") {
  setCaption("Entrada Lotes de Producción");
  setSize(300, 150);
  setResizable(false);
  add<Shape>("CmShape1", {8, 8, 284, 100});
  add<Label>("LblLote", {16, 20, 50, 16}).setCaption("Lote");
  add<TextBox>("TxtLote", {70, 16, 210, 22}).setTabIndex(0);
  add<Label>("LblFFab", {16, 48, 50, 16}).setCaption("F.Fab");
  auto& fab = add<TextBox>("TxtFFab", {70, 44, 120, 22});
  // Tab goes from lot to expiry, then production date, then the button, which differs from the
  // order on screen.
  fab.setTabIndex(2);
  fab.setNumeric("99999999");  // yyyyMMdd
  add<Label>("LblFVen", {16, 76, 50, 16}).setCaption("F.Ven");
  auto& ven = add<TextBox>("TxtFVen", {70, 72, 120, 22});
  ven.setTabIndex(1);
  ven.setNumeric("99999999");
  add<CommandButton>("CmCommand1", {204, 114, 88, 28}).setTabIndex(3);

  on(Event::Opened, &FRMELOTESQUOV::abrir);
  on("CmCommand1", Event::Click, &FRMELOTESQUOV::almacenar);
  // Shown with a barcode read, the lot box takes the focus and the barcode's
  // values are stored at once.
  on("TxtLote", Event::GotFocus, [this] {
    // Needs the boxes filled and the connection opened by abrir, since almacenar reads the first
    // and writes through the second. Without a barcode the focus does nothing and the user types.
    if (!recortar(linkageBarras().barras.str()).empty()) almacenar();
  });
  for (const char* caja : {"TxtLote", "TxtFFab", "TxtFVen"})
    on(caja, Event::KeyUp, [this](EventArgs& a) {
      if (a.keyCode == vk::kEnd) almacenar();
    });
}

// Fills the boxes from the first source that has data: the barcode read, then the first stored
// lot, then the lot and expiry left in the barcode linkage.
void FRMELOTESQUOV::abrir() {
  const auto previos = iniciar();
  if (!previos) return;
  const auto& b = linkageBarras();
  // Eight zeros mean no expiry and show as an empty box.
  const std::string venceBarras = b.vence.str() == "00000000" ? "" : b.vence.str();
  if (!recortar(b.barras.str()).empty()) {
    // A barcode carries no production date: its expiry stands for it.
    text("TxtLote").setText(b.lote.trimmed());
    text("TxtFFab").setText(venceBarras);
    text("TxtFVen").setText(venceBarras);
  } else if (!previos->empty()) {
    text("TxtLote").setText(previos->front().lote);
    text("TxtFFab").setText(previos->front().fecprod);
    text("TxtFVen").setText(previos->front().fecven);
  } else {
    // The production date stays blank here, unlike the barcode case, because the user can still
    // type it before saving.
    text("TxtLote").setText(b.lote.trimmed());
    text("TxtFVen").setText(venceBarras);
  }
}

// The boxes as they stand, with no check: the dates' whole numbers as
// yyyy/mm/dd, the whole quantity of the line in the one lot.
void FRMELOTESQUOV::almacenar() {
  grabar({{text("TxtLote").text().substr(0, 30), fechaDeCaja(text("TxtFFab").text()),
           fechaDeCaja(text("TxtFVen").text()), cantidadLinea()}});
}

}  // namespace teskal::stock
