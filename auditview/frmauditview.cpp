/*
 * Builds the audit-log query window and fills its lists and grids through one stored procedure,
 * whose mode argument picks what comes back. Opening connects, loads the users and selects master
 * mode. SEGUN_TABLA then arranges the window for masters or movements, loads the matching list and
 * calls MUESTRA_REGISTROS, which turns the filters into par fields and lists the rows. Moving to
 * another movement row makes detalle reuse those stored fields to fetch the voucher's lines. Two
 * flags, flagCarga_ and flagDetalle_, hold back queries while lists are loading or the upper grid
 * is being rebuilt.
 */
#include "auditview/frmauditview.h"

#include <span>
#include <string_view>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/records/utf8.h"

namespace teskal::auditview {

using namespace forms;

namespace {

// The arguments go by position: company, starting date, user, selection, number, mode, header
// table and header id. The selection is a master's table in mode lm and a voucher type in mode lv.
constexpr const char* kLlamada = "CALL sp_consulta_log(?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kMetodo = "sp_consulta_log";

// The order must follow the result's columns, because llenar copies by position. detalle also
// reads column 0 (the header's table) and column 8 (its id) by number, so moving either one breaks
// the detail query.
constexpr GridColumn kListado[] = {
    {"Tabla", 1800, "", false, Align::Left},       {"Usuario", 1500, "", false, Align::Left},
    {"IP Equipo", 1800, "", false, Align::Left},   {"Fecha Evento", 2500, "", false, Align::Left},
    {"Evento", 1500, "", false, Align::Left},      {"Cód Registro", 2500, "", false, Align::Left},
    {"Descripción", 5000, "", false, Align::Left}, {"Origen", 800, "", false, Align::Left},
    {"ID", 500, "", false, Align::Right},
};
// Masters take the layout up to Descripción; Origen and ID belong to vouchers' rows only.
constexpr int kColumnasMaestro = 7;
constexpr GridColumn kDetalle[] = {
    {"Tabla", 1800, "", false, Align::Left},     {"Usuario", 1500, "", false, Align::Left},
    {"IP Equipo", 1800, "", false, Align::Left}, {"Fecha Evento", 2500, "", false, Align::Left},
    {"Evento", 1500, "", false, Align::Left},    {"Descripción", 8000, "", false, Align::Left},
};

// A grid with its header row only, in the given layout.
void reiniciar(Grid& g, std::span<const GridColumn> columnas) {
  g.setRows(1);
  setColumns(g, columnas);
  for (int c = 0; c < g.cols(); ++c) g.setCellBold(0, c, true);
}

// One grid row per result row, every column of the result as text.
void llenar(Grid& g, data::Recordset& rs) {
  // Rows go below those already in the grid, so callers cut it back to its header first. Result
  // columns beyond the grid's layout are dropped.
  for (; !rs.eof(); rs.moveNext()) {
    const int r = g.rows();
    g.setRows(r + 1);
    for (std::size_t i = 0; i < rs.fieldCount() && static_cast<int>(i) < g.cols(); ++i)
      g.setTextMatrix(r, static_cast<int>(i), rs.field(i).str());
  }
}

// Covers ASCII and the accented Latin-1 capitals, which sit 0x20 below their small letters: Ñ
// (0xD1) becomes ñ (0xF1). 0xD7 is left out because it is the multiplication sign, and adding 0x20
// would make it a division sign.
char32_t minuscula(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  return c;
}

}  // namespace

// Gives a text the fixed width of a query argument, in small letters: "FV" at width 20 becomes
// "fv" and 18 blanks, and longer text is cut. It works on decoded characters, so an accented
// letter counts as one and is never split.
std::string argumento(std::string_view texto, std::size_t ancho) {
  std::u32string c = records::decodeUtf8(texto);
  c.resize(ancho, U' ');
  for (char32_t& ch : c) ch = minuscula(ch);
  return records::encodeUtf8(c);
}

// Reads the digits before the first point or comma, skipping other characters: "12.00" gives 12. A
// cell without digits gives 0.
long long idDeCelda(std::string_view texto) {
  std::string digitos;
  for (char ch : texto) {
    if (ch == '.' || ch == ',') break;
    if (ch >= '0' && ch <= '9') digitos += ch;
  }
  // Keeping the last 11 digits at most means stoll cannot overflow a long long.
  if (digitos.size() > 11) digitos.erase(0, digitos.size() - 11);
  return digitos.empty() ? 0 : std::stoll(digitos);
}

FRMAUDITVIEW::FRMAUDITVIEW() : Form("FRMAUDITVIEW") {
  setCaption("Teskal - Consulta Registros de Auditoría");
  setSize(1160, 680);

  add<Frame>("Frame1", {10, 25, 1140, 150});
  auto& datos = add<Label>("LblDatos", {10, 8, 700, 17}, "Frame1");
  datos.setCaption("PARAMETROS PARA LA CONSULTA DE REGISTROS DE AUDITORIA");
  datos.setFontBold(true);
  add<Label>("LblTipo", {10, 38, 110, 17}, "Frame1").setCaption("Tipo de Registro");
  auto& mae = add<OptionButton>("OptMae", {125, 36, 90, 21}, "Frame1");
  mae.setCaption("Maestro");
  mae.setToolTip("Seleccione si la consulta se hace sobre registros de maestros");
  auto& mov = add<OptionButton>("OptMov", {220, 36, 110, 21}, "Frame1");
  mov.setCaption("Movimiento");
  mov.setToolTip(
      "Seleccione si la consulta se hace sobre registros de movimiento contable o de "
      "inventarios y ventas");
  add<Label>("LblMae1", {360, 38, 150, 17}, "Frame1").setCaption("Fecha inicial registros");
  add<DatePicker>("DateLog", {515, 34, 120, 24}, "Frame1")
      .setToolTip("Seleccione la fecha desde la que desea ver registros de auditoría");
  add<Label>("LblTip1", {665, 38, 60, 17}, "Frame1").setCaption("Usuario");
  add<ComboBox>("CboUser", {730, 34, 200, 24}, "Frame1")
      .setToolTip("Seleccione el usuario a filtrar registros");
  add<Label>("LblMae", {10, 76, 110, 17}, "Frame1").setCaption("Seleccione Maestro");
  add<ComboBox>("CboMaestros", {125, 72, 300, 24}, "Frame1")
      .setToolTip("Seleccione el maestro sobre el que desea ver registros de auditoría");
  add<Label>("LblTip", {10, 114, 110, 17}, "Frame1").setCaption("Tipo Comprobante");
  add<ComboBox>("CboTipo", {125, 110, 120, 24}, "Frame1")
      .setToolTip("Seleccione el tipo de comprobante a consultar registros de auditoría");
  add<Label>("LblNum", {270, 114, 60, 17}, "Frame1").setCaption("Número");
  add<TextBox>("TxtNum", {335, 110, 180, 24}, "Frame1")
      .setToolTip("Digite el número del comprobante a ubicar registros");

  add<Frame>("Frame2", {10, 185, 1140, 255});
  auto& cab = add<Label>("LblCab", {10, 8, 700, 17}, "Frame2");
  cab.setCaption("REGISTRO DE TRANSACCIONES");
  cab.setFontBold(true);
  reiniciar(add<Grid>("VSFCAB", {10, 35, 1120, 210}, "Frame2"),
            std::span(kListado).first(kColumnasMaestro));

  add<Frame>("Frame3", {10, 450, 1140, 210});
  auto& det = add<Label>("LblDet", {10, 8, 700, 17}, "Frame3");
  det.setCaption("REGISTRO DE TRANSACCIONES EN DETALLES DE MOVIMIENTOS");
  det.setFontBold(true);
  reiniciar(add<Grid>("VSFDET", {10, 30, 1120, 165}, "Frame3"), kDetalle);

  // Handlers are attached last, so nothing set while building the controls can query a connection
  // that is not open yet.
  on(Event::Opened, &FRMAUDITVIEW::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("OptMae", Event::Click, &FRMAUDITVIEW::SEGUN_TABLA);
  on("OptMov", Event::Click, &FRMAUDITVIEW::SEGUN_TABLA);
  on("CboMaestros", Event::SelChange, [this] {
    if (flagCarga_ == 'N') MUESTRA_REGISTROS();
  });
  on("CboUser", Event::SelChange, [this] {
    if (flagCarga_ == 'N') MUESTRA_REGISTROS();
  });
  on("CboTipo", Event::SelChange, &FRMAUDITVIEW::MUESTRA_REGISTROS);
  on("DateLog", Event::Change, &FRMAUDITVIEW::MUESTRA_REGISTROS);
  // Each edit queries again, so partial numbers are sent too. The query matches numbers that start
  // with the text: 15 finds FV 157.
  on("TxtNum", Event::Change, &FRMAUDITVIEW::MUESTRA_REGISTROS);
  on("VSFCAB", Event::RowColChange, [this](EventArgs& a) {
    // Moving sideways within a row, landing on the header row, master mode and a listing still in
    // progress all leave the detail alone.
    if (a.row != a.oldRow && a.row >= 1 && !modoMaestro() && flagDetalle_ == 'S') detalle();
  });
}

bool FRMAUDITVIEW::modoMaestro() const { return option("OptMae").value(); }

// A failed step of the opening or of a listing: a failure before the server
// answered is told and the procedure stops; code 1 goes on unsaid; a missing
// table stops it unsaid; anything else is told and the form closes.
bool FRMAUDITVIEW::sigueTrasFallo(std::string_view metodo, const data::DbError& e) {
  if (e.isClientKind()) {
    common::reportDbError(metodo, e);
    return false;
  }
  // True tells the caller to carry on as if the step had worked; false tells it to return at once.
  if (e.code() == 1) return true;
  if (e.status() == data::kStatusTableMissing) return false;
  common::reportDbError(metodo, e);
  close();
  return false;
}

void FRMAUDITVIEW::abrir() {
  const auto& empresa = linkageEmpresa();
  setCaption("Teskal - Consulta registros de Auditoría - " + empresa.nombre.str() +
             empresa.texto.str());
  // While this is 'S', changes in the user and master lists do not query. A failure that stops the
  // opening leaves it so.
  flagCarga_ = 'S';
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    if (!sigueTrasFallo("Conexion-ado", e)) return;
  }
  const Date hoy = Date::today();
  // Set before the user list is loaded, since cargarLista sends this date.
  parFecha_ = hoy.text();
  datePicker("DateLog").setDate(hoy);
  try {
    cargarLista("cu", "CboUser");
  } catch (const data::DbError& e) {
    if (!sigueTrasFallo(kMetodo, e)) return;
  }
  option("OptMae").setFocus();
  option("OptMae").setValue(true);
  flagCarga_ = 'N';
}

void FRMAUDITVIEW::SEGUN_TABLA() {
  const bool maestro = modoMaestro();
  label("LblMae").setEnabled(maestro);
  combo("CboMaestros").setEnabled(maestro);
  for (const char* c : {"LblTip", "CboTipo", "LblNum", "TxtNum"}) control(c).setEnabled(!maestro);
  for (const char* c : {"Frame3", "LblDet", "VSFDET"}) control(c).setVisible(!maestro);
  // In master mode the upper frame takes the room of the hidden detail: 185 + 470 ends at 655,
  // near the 660 where Frame3 ends. In movement mode it ends at 440, just above Frame3 at 450.
  frame("Frame2").setHeight(maestro ? 470 : 255);
  grid("VSFCAB").setHeight(maestro ? 420 : 210);
  if (maestro) {
    label("LblCab").setCaption("REGISTRO DE TRANSACCIONES EN MAESTROS");
    grid("VSFCAB").setToolTip("");
  } else {
    label("LblCab").setCaption("REGISTRO DE TRANSACCIONES EN MOVIMIENTOS");
    grid("VSFCAB").setToolTip(
        "Seleccione un registro para ver transacciones de detalles del comprobante");
  }
  // The list comes first because the listing reads its filter from it; if loading fails, no
  // listing is attempted.
  if (!llenarLista(maestro ? "cm" : "ct", maestro ? "CboMaestros" : "CboTipo")) return;
  MUESTRA_REGISTROS();
}

void FRMAUDITVIEW::cargarLista(const char* modo, const char* nombre) {
  data::Recordset rs(conexion_, kLlamada,
                     {static_cast<long long>(linkageEmpresa().codigo.value()),
                      argumento(parFecha_, 10), std::string(), std::string(), std::string(),
                      argumento(modo, 2), std::string(), std::string("0")});
  // An empty result leaves the list's earlier items in place.
  if (rs.eof()) return;
  auto& c = combo(nombre);
  c.clear();
  // The blank first item stands for no filter.
  c.addItem("");
  for (; !rs.eof(); rs.moveNext()) c.addItem(rs.field(0).str());
}

bool FRMAUDITVIEW::llenarLista(const char* modo, const char* nombre) {
  try {
    cargarLista(modo, nombre);
  } catch (const data::DbError& e) {
    // Unlike sigueTrasFallo, this reports any failure and leaves the form open.
    common::reportDbError(kMetodo, e);
    return false;
  }
  return true;
}

void FRMAUDITVIEW::MUESTRA_REGISTROS() {
  // Rebuilding the grid may move its current row; with 'N' that cannot start a detail query. It
  // returns to 'S' only once the listing ends, and stays 'N' if a failure stops it.
  flagDetalle_ = 'N';
  parFecha_ = datePicker("DateLog").value();
  auto& g = grid("VSFCAB");
  reiniciar(g, std::span(kListado).first(kColumnasMaestro));
  if (modoMaestro()) {
    parModo_ = "LM";
    parSeleccion_ = combo("CboMaestros").text();
    parNumero_.clear();  // blanks: the number belongs to movement mode
  } else {
    reiniciar(g, kListado);
    // Clears the lines of the voucher chosen before, which would otherwise remain under a new
    // listing.
    reiniciar(grid("VSFDET"), kDetalle);
    parModo_ = "LV";
    parSeleccion_ = combo("CboTipo").text();
    parNumero_ = text("TxtNum").text();
  }
  parId_ = 0;
  parUsuario_ = combo("CboUser").text();
  try {
    data::Recordset rs(
        conexion_, kLlamada,
        {static_cast<long long>(linkageEmpresa().codigo.value()), argumento(parFecha_, 10),
         argumento(parUsuario_, 20), argumento(parSeleccion_, 20), argumento(parNumero_, 20),
         argumento(parModo_, 2), std::string(), std::string("0")});
    llenar(g, rs);
  } catch (const data::DbError& e) {
    if (!sigueTrasFallo(kMetodo, e)) return;
  }
  flagDetalle_ = 'S';
}

void FRMAUDITVIEW::detalle() {
  const auto& g = grid("VSFCAB");
  parTabla_ = g.textMatrix(g.row(), 0);
  // For a row of movctb_cab_2030 with ID 12, the query returns the logged lines whose header is
  // record 12 of that table.
  parId_ = idDeCelda(g.textMatrix(g.row(), 8));
  try {
    data::Recordset rs(
        conexion_, kLlamada,
        {static_cast<long long>(linkageEmpresa().codigo.value()), argumento(parFecha_, 10),
         argumento(parUsuario_, 20), argumento(parSeleccion_, 20), argumento(parNumero_, 20),
         argumento("LD", 2), argumento(parTabla_, 20), parId_});
    if (rs.eof()) return;  // the detail shown stays
    auto& d = grid("VSFDET");
    d.setRows(1);
    llenar(d, rs);
  } catch (const data::DbError& e) {
    common::reportDbError(kMetodo, e);
  }
}

}  // namespace teskal::auditview
