/*
 * Captures one budget: a header and a grid of account lines whose thirteen amounts are carried
 * into the rows of lower level above them. Opening connects, draws a run id and fills the list of
 * responsibles, and mode "E" then loads a stored budget. Account picks append lines with id 0, and
 * that id is what makes the save insert a line rather than update it. Amount edits stay in the
 * grid until the save writes header and lines in one unit of work, whereas deleting a stored line
 * reaches the table at once. The majors are found by row position and level, so the order of the
 * rows is part of the data.
 */
#include "budget/frmpresupbas.h"

#include <map>
#include <string>
#include <utility>

#include "budget/budget_records.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/number_text.h"
#include "platform/records/fields.h"

namespace teskal::budget {

using namespace forms;

namespace {

constexpr const char* kTituloInformacion = "TeskalERP - Valida Información";

// The order must match the column constants kId to kNivel, because the code below addresses cells
// by those numbers. The year and the months also have to stay adjacent: loops reach them as kAnual
// + 0 to kAnual + 12.
constexpr forms::GridColumn kColumnas[] = {
    {"ID", 765, "", true},
    {"Código Cuenta", 1485, "#,###"},
    {"Nombre de la Cuenta", 4005, "#,###"},
    {"Ed", 285},
    {"Anual", 1200, "#,##0"},
    {"Enero", 1200, "#,##0.00"},
    {"Febrero", 1200, "#,###.##"},
    {"Marzo", 1200, "#,###.##"},
    {"Abril", 1200, "#,###.##"},
    {"Mayo", 1200, "#,###.##"},
    {"Junio", 1200, "#,###.##"},
    {"Julio", 1200, "#,###.##"},
    {"Agosto", 1200, "#,###.##"},
    {"Septiembre", 1200, "#,###.##"},
    {"Octubre", 1200, "#,###.##"},
    {"Noviembre", 1200, "#,###.##"},
    {"Diciembre", 1200, "#,###.##"},
    {"Codpuc", 960, "", true},
    {"MA", 960, "", true},
    {"Nivel", 675, "", true},
};

// The columns of a line's thirteen amounts, in the table and in the grid.
constexpr const char* kImportes[] = {"lpresup_00", "lpresup_01", "lpresup_02", "lpresup_03",
                                     "lpresup_04", "lpresup_05", "lpresup_06", "lpresup_07",
                                     "lpresup_08", "lpresup_09", "lpresup_10", "lpresup_11",
                                     "lpresup_12"};

// The budget's header came back from no row: another session deleted it.
struct SinCabecera {};

}  // namespace

FRMPRESUPBAS::FRMPRESUPBAS() : Form("FRMPRESUPBAS") {
  setCaption("Creación de Presupuestos");
  setIcon("ICO-PRESUP");
  setSize(1000, 600);

  add<Shape>("CmShape1", {4, 4, 990, 88});
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MnuSalvar", "Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  addMenu("MnuEdit", "&Edtar", "CfMenu1");
  addMenu("MnuPuc", "&Cuentas PUC", "MnuEdit");
  // Has no parent menu, unlike the entries above: menuLinea shows it through popupMenu on a right
  // click over a line.
  addMenu("popMenu1", "popMenu1");
  addMenu("mnunove", "Registro de Novedades", "popMenu1");

  add<Label>("LblTitulo", {8, 8, 500, 22}).setCaption("Identificación del Presupuesto");
  add<Label>("LBL-NOM", {8, 40, 90, 20}).setCaption("Nombre");
  auto& nombre = add<TextBox>("TxtNum", {100, 38, 400, 22});
  nombre.setToolTip("Nombre para identificar el presupuesto");
  add<Label>("LBL-NIT", {8, 68, 90, 20}).setCaption("Responsable");
  add<ComboBox>("CboNit", {100, 66, 400, 22});
  add<Label>("LBL-FEC", {520, 40, 60, 20}).setCaption("Fecha");
  auto& fecha = add<TextBox>("TxtFec", {580, 38, 100, 22});
  fecha.setToolTip("Fecha de creación del presupuesto");
  // A new budget keeps this date unless the user types another. Loading a stored header replaces
  // it with digits without slashes, and the save reads both forms.
  fecha.setText("2024/03/01");
  add<Frame>("CmStatic3", {4, 96, 990, 480}).setCaption("Cuentas a Presupuestar");
  auto& tabmov = add<Grid>("TABMOV", {8, 114, 980, 456});
  tabmov.setToolTip(
      "Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  common::cabecera::columnas(tabmov, kColumnas);
  tabmov.setColType(kId, Grid::ColType::Number);
  tabmov.setColType(kEd, Grid::ColType::CheckBox);
  for (int c = kAnual; c <= kDiciembre; ++c) tabmov.setColType(c, Grid::ColType::Number);
  tabmov.setColType(kNivel, Grid::ColType::Number);
  tabmov.setColAlignment(kId, Align::Right);
  tabmov.setColAlignment(kCodigo, Align::Left);
  tabmov.setColAlignment(kNombre, Align::Left);
  tabmov.setFixedCols(0);
  // The whole grid is opened for editing here; antesDeEditar then refuses the cells that must not
  // be typed in.
  tabmov.setEditable(true);

  on(Event::Opened, &FRMPRESUPBAS::abrir);
  on(Event::Closed, &FRMPRESUPBAS::cerrar);
  on("MnuSalvar", Event::Click, &FRMPRESUPBAS::ACTUALIZAR_TABLAS);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuPuc", Event::Click, [this] {
    if (common::callForm(*this, "FRMPUC")) cargarCuentas();
  });
  on("mnunove", Event::Click, &FRMPRESUPBAS::novedades);
  on("TABMOV", Event::BeforeEdit, &FRMPRESUPBAS::antesDeEditar);
  on("TABMOV", Event::AfterEdit, &FRMPRESUPBAS::despuesDeEditar);
  on("TABMOV", Event::MouseUp, &FRMPRESUPBAS::menuLinea);
  on("TABMOV", Event::KeyUp, &FRMPRESUPBAS::borrarLinea);
}

// The order matters: the connection comes first because the run id is read through it, and the run
// id must be known before it is handed to the account pick. A failure to get the run id or the
// responsibles closes the form.
void FRMPRESUPBAS::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const auto& llamada = linkageFrmpresup();
  ano_ = static_cast<int>(llamada.ano.value());
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    // The server supplies a unique id for this opening of the form. cargarCuentas filters
    // tmp_presupuesto by it, so rows picked under another run are not mixed in.
    data::Recordset rs(conexion_, "SELECT UUID() AS corrida");
    corrida_ = rs["corrida"].str();
  } catch (const data::DbError& e) {
    common::reportDbError("Conecta al Servidor", e);
    close();
    return;
  }
  // The year handed over is the form's for the title, the pick's chart and
  // the save, whatever year the stored header holds.
  records::Digits<4> ano;
  ano = static_cast<long long>(ano_);
  label("LblTitulo").setCaption("Identificación del Presupuesto " + ano.str());
  auto& puc = linkagePucAno();
  puc.ano = ano_;
  puc.corrida = corrida_;
  // Leaves just the heading row, so data rows start at 1 and rows() is the index at which the next
  // line is appended.
  grid("TABMOV").setRows(1);
  // Has to run before the stored budget is loaded, since MOSTRAR_PRESUPUESTO looks for the stored
  // responsible among these items.
  if (!MOSTRAR_CBONIT()) {
    close();
    return;
  }
  // With another mode cabId_ stays 0, and the save passes that 0 on to the procedure for a new
  // budget.
  if (llamada.modo.trimmed() == "E") {
    cabId_ = static_cast<std::uint64_t>(llamada.id.value());
    MOSTRAR_PRESUPUESTO();
  }
}

void FRMPRESUPBAS::cerrar() { conexion_.close(); }

bool FRMPRESUPBAS::MOSTRAR_CBONIT() {
  auto& cbo = combo("CboNit");
  cbo.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = 2 "
                       "ORDER BY TER_NOMBRE, TER_NIT");
    // The name in 50 characters, "-" and the tax id in 18 digits; the tax
    // id also goes with the item.
    for (; !rs.eof(); rs.moveNext()) {
      records::Digits<18> nit;
      nit = static_cast<unsigned long long>(rs["TER_NIT"].int64());
      // The item's code is the tax id as plain decimal text, without padding. The load searches
      // with the same std::to_string form and the save turns it back into a number, so the three
      // must stay alike.
      cbo.addNamed(records::Text<50>(rs["TER_NOMBRE"].str()).str() + "-" + nit.str(),
                   std::to_string(rs["TER_NIT"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-CBONIT", e);
    return false;
  }
  return true;
}

void FRMPRESUPBAS::MOSTRAR_PRESUPUESTO() {
  // A server warning (code 1) is passed over and the load goes on after the
  // failing step; a table that does not exist ends it without a word.
  constexpr common::DbErrorReport kInforme{.passOverCode1 = true, .silentMissingTable = true};
  // Runs one step of the load and tells whether to go on: true when it succeeded or when the
  // report says the error may be passed over, false when the load must end.
  const auto paso = [&](const char* nombre, auto&& trabajo) {
    try {
      trabajo();
    } catch (const data::DbError& e) {
      return common::reportDbError(kInforme, nombre, e) == common::DbErrorCourse::GoOn;
    }
    return true;
  };
  // The lines are asked for in the header's year; without a header, in the
  // year handed over.
  int anoCabeza = ano_;
  // A missing header row counts as success: the step returns early, the boxes stay as they were
  // and the lines are still requested.
  const bool sigue = paso("MOSTRAR-CABEZA", [&] {
    data::Recordset rs(conexion_,
                       "SELECT presup_ano, presup_nom, presup_fec, presup_responsable "
                       "FROM presup_cab WHERE cab_id = ? AND empresa = ?",
                       {cabId_, empresa_});
    if (rs.eof()) return;
    anoCabeza = static_cast<int>(rs["presup_ano"].int64());
    // The header's name field holds 50 characters; the list shows up to 100.
    text("TxtNum").setText(records::Text<50>(rs["presup_nom"].str()).trimmed());
    // The stored date in its ten characters, the separators at 5 and 8 left
    // out, read as a number: a blank date is 0.
    std::string fec = rs["presup_fec"].str();
    // Padding to ten characters keeps the substr calls in range for a short or empty value.
    // "2024/03/01" gives "2024", "03" and "01", read together as 20240301.
    fec.resize(10, ' ');
    const auto leida = readNumber(fec.substr(0, 4) + fec.substr(5, 2) + fec.substr(8, 2));
    text("TxtFec").setText(
        std::to_string(leida.value ? leida.value->abs().toInt64() % 100000000 : 0));
    auto& cbo = combo("CboNit");
    // A responsible who is not in the list leaves the combo without a new choice; the save then
    // insists on one if nothing is selected.
    const int responsable = cbo.findCode(std::to_string(rs["presup_responsable"].int64()));
    if (responsable >= 0) cbo.setListIndex(responsable);
  });
  if (!sigue) return;
  paso("mostrar-detalles", [&] {
    // The rows enter the grid in the order the procedure returns them, and acumularPadres relies
    // on each major standing above its accounts.
    data::Recordset rs(conexion_, "CALL sp_presup_consulta(?, ?, ?, 'C')",
                       {empresa_, anoCabeza, cabId_});
    auto& tabmov = grid("TABMOV");
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = tabmov.rows();
      // The chart's name as the line's 50-character name field holds it.
      agregarFila(fila, rs["id_det"].int64(), rs["lpresup_mskcta"].str(),
                  records::Text<50>(rs["puc_nom"].str()).trimmed(), rs["lpresup_cta"].str(),
                  rs["lpresup_ma"].str(), static_cast<int>(rs["lpresup_nivel"].int64()));
      // kImportes[c] and column kAnual + c name the same amount: 0 is the year, 1 to 12 the
      // months. This overwrites the zeros agregarFila has just put there.
      for (int c = 0; c < 13; ++c) tabmov.setValue(fila, kAnual + c, rs[kImportes[c]].decimal());
    }
  });
}

// Inserts a line at `fila` with all amounts at zero; a caller with stored amounts sets them
// afterwards. An id of 0 marks a line not stored yet. The tick is set for "Aux" lines alone, and
// menuLinea depends on it.
void FRMPRESUPBAS::agregarFila(int fila, std::int64_t id, const std::string& mskcta,
                               const std::string& nombre, const std::string& cta,
                               const std::string& ma, int nivel) {
  auto& tabmov = grid("TABMOV");
  tabmov.addItem("", fila);
  tabmov.setValue(fila, kId, Decimal(id));
  tabmov.setTextMatrix(fila, kCodigo, mskcta);
  tabmov.setTextMatrix(fila, kNombre, nombre);
  tabmov.setTextMatrix(fila, kEd, ma == "Aux" ? "1" : "");
  for (int c = kAnual; c <= kDiciembre; ++c) tabmov.setValue(fila, c, Decimal(0));
  tabmov.setTextMatrix(fila, kCodpuc, cta);
  tabmov.setTextMatrix(fila, kMa, ma);
  tabmov.setValue(fila, kNivel, Decimal(nivel));
}

FRMPRESUPBAS::Importes FRMPRESUPBAS::importes(int fila) const {
  const auto& tabmov = grid("TABMOV");
  Importes v{};
  for (int c = 0; c < 13; ++c) v[c] = tabmov.value(fila, kAnual + c);
  return v;
}

// Row `fila` itself is not changed. With levels 1, 2, 3, 3 in rows 1 to 4, a change in row 4 looks
// for level 2: row 3 is skipped, row 2 takes the change, then row 1 takes it as level 1. The climb
// needs the levels to be consecutive: while the wanted level is not found, rows of still lower
// levels are passed by.
void FRMPRESUPBAS::acumularPadres(int fila, const Importes& cambio) {
  auto& tabmov = grid("TABMOV");
  // The nearest row above of one level less, then the nearest above that of
  // one level less again, up to the first row (a line of level 1 reaches
  // the nearest row of level 0).
  auto nivel = tabmov.value(fila, kNivel).toInt64() - 1;
  for (int k = fila - 1; k >= 1 && nivel >= 0; --k) {
    if (tabmov.value(k, kNivel).toInt64() != nivel) continue;
    for (int c = 0; c < 13; ++c)
      tabmov.setValue(k, kAnual + c, tabmov.value(k, kAnual + c) + cambio[c]);
    --nivel;
  }
}

// Runs before the typed value reaches the grid. It both guards the cell and prepares
// despuesDeEditar, which needs the amounts as they were.
void FRMPRESUPBAS::antesDeEditar(EventArgs& a) {
  const auto& tabmov = grid("TABMOV");
  if (a.row < 1 || a.col < kAnual || a.col > kDiciembre || tabmov.textMatrix(a.row, kMa) == "May") {
    a.cancel = true;  // major lines follow their accounts; only amounts are typed
    return;
  }
  // All thirteen amounts are kept, not just the edited one, because typing the year changes the
  // months and typing a month changes the year.
  antes_ = importes(a.row);
}

// First brings the line's year and months into agreement, then passes the difference from antes_
// up to the majors. A difference is needed, not the new amount, because a major also holds the
// amounts of other accounts.
void FRMPRESUPBAS::despuesDeEditar(EventArgs& a) {
  auto& tabmov = grid("TABMOV");
  const int r = a.row;
  if (a.col == kAnual) {
    // The year over the months, each cut to four decimals.
    const Decimal mes = tabmov.value(r, kAnual).div(Decimal(12), 6).truncate(4);
    for (int c = kEnero; c <= kDiciembre; ++c) tabmov.setValue(r, c, mes);
  } else {
    // Any typed month replaces the year with the sum of the twelve. After the spread of 1000,
    // typing 100 in one month gives 100 + 11 × 83.3333 = 1016.6663.
    Decimal anual(0);
    for (int c = kEnero; c <= kDiciembre; ++c) anual = anual + tabmov.value(r, c);
    tabmov.setValue(r, kAnual, anual);
  }
  // Taken after the recalculation, so it covers the derived cells too. Raising the year from 1000
  // to 1200 sends 200 to the majors' year and 100 - 83.3333 = 16.6667 to each of their months.
  Importes cambio = importes(r);
  for (int c = 0; c < 13; ++c) cambio[c] = cambio[c] - antes_[c];
  acumularPadres(r, cambio);
}

void FRMPRESUPBAS::menuLinea(EventArgs& a) {
  const auto& tabmov = grid("TABMOV");
  const int r = tabmov.row();
  // The tick comes from agregarFila and cannot be changed by the user, as antesDeEditar refuses
  // edits left of the year column. The menu therefore opens on "Aux" lines alone.
  if (a.button != mouse::kRight || r < 1 || tabmov.textMatrix(r, kEd) != "1") return;
  // The id has to be in the linkage before the menu appears, because the menu's click opens the
  // changes form without passing anything itself.
  linkagePresupId().id_det = tabmov.value(r, kId).toInt64();
  popupMenu("popMenu1");
}

// A line not stored yet is refused by the changes form when it saves.
void FRMPRESUPBAS::novedades() { common::callForm(*this, "FRMPRESUPMV"); }

void FRMPRESUPBAS::borrarLinea(EventArgs& a) {
  auto& tabmov = grid("TABMOV");
  const int r = tabmov.row();
  if (a.keyCode != 46 || r < 1 || r >= tabmov.rows()) return;
  const std::int64_t id = tabmov.value(r, kId).toInt64();
  // A line with id 0 has no stored row to delete, so the key has no effect on it and it stays in
  // the grid.
  if (id <= 0) return;
  if (msgBox("Está seguro de eliminar el registro?", kTituloInformacion,
             mb::kYesNo + mb::kQuestion) != mb::kYes)
    return;
  // Stored at once; the row leaves the grid only then.
  try {
    // The budget id in the condition limits the deletion to a line of the budget shown.
    conexion_.execute("DELETE FROM presup_det WHERE id_det = ? AND cab_id = ?", {id, cabId_});
  } catch (const data::DbError& e) {
    common::reportDbError("Elimina Registro", e);
    return;
  }
  // The line's share leaves its majors, written back by the next save.
  Importes cambio = importes(r);
  // The sign is turned so that adding to the majors takes the amounts away: a line of 1200 a year
  // and 100 a month sends -1200 and -100. This must come before removeRow, since the climb starts
  // from the line's own position and level.
  for (auto& v : cambio) v = Decimal(0) - v;
  acumularPadres(r, cambio);
  tabmov.removeRow(r);
  msgBox("El registro se ha eliminado con éxito", kTituloInformacion, mb::kInformation);
}

// Adds the accounts picked under this form's run as lines with id 0 and zero amounts. Existing
// lines and their amounts are left alone, so the pick can be repeated.
void FRMPRESUPBAS::cargarCuentas() {
  auto& tabmov = grid("TABMOV");
  try {
    data::Recordset rs(conexion_,
                       "SELECT tmpp_mskcod, tmpp_nom, tmpp_cod, tmpp_ma, tmpp_nivel "
                       "FROM tmp_presupuesto WHERE tmpp_corrida = ? AND tmpp_empresa = ? "
                       "ORDER BY tmpp_cod",
                       {corrida_, empresa_});
    // A new account goes after the rows already there; one the grid holds adds nothing.
    for (; !rs.eof(); rs.moveNext()) {
      const std::string cod = rs["tmpp_cod"].str();
      bool esta = false;
      // The search covers the rows added earlier in this same loop, so a code that comes twice in
      // the pick is also added once. The comparison uses the plain code, not the masked one.
      for (int k = 1; k < tabmov.rows() && !esta; ++k) esta = tabmov.textMatrix(k, kCodpuc) == cod;
      if (esta) continue;
      agregarFila(tabmov.rows(), 0, rs["tmpp_mskcod"].str(), rs["tmpp_nom"].str(), cod,
                  rs["tmpp_ma"].str(), static_cast<int>(rs["tmpp_nivel"].int64()));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Cuentas PUC", e);
  }
}

// Checks the header first, then writes header and lines in one unit of work, and changes the
// form's own state after the commit. A failed save therefore leaves the grid and cabId_ as they
// were, ready for another try.
void FRMPRESUPBAS::ACTUALIZAR_TABLAS() {
  const std::string nombre = records::Text<50>(text("TxtNum").text()).trimmed();
  const std::string responsable = combo("CboNit").selectedCode();
  if (nombre.empty()) {
    msgBox("Debe dar un nombre identificador del Presupuesto", common::kTituloBaseDatos,
           mb::kCritical);
    return;
  }
  if (responsable.empty()) {
    msgBox("Debe seleccionar un responsable del Presupuesto", common::kTituloBaseDatos,
           mb::kCritical);
    return;
  }
  // The box as a number of eight digits, year, month and day, its slashes
  // left out (the design text "2024/03/01" is 20240301), written
  // "yyyy/mm/dd", whatever day it names.
  std::string cajaFecha = text("TxtFec").text();
  // Makes both forms of the box equal: "2024/03/01" and the loaded "20240301" give the same
  // number. Text that does not read as a number counts as 0.
  std::erase(cajaFecha, '/');
  const auto leida = readNumber(cajaFecha);
  records::Digits<8> digitos;
  digitos =
      static_cast<unsigned long long>(leida.value ? leida.value->abs().toInt64() % 100000000 : 0);
  const std::string d = digitos.str();
  const std::string fecha = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
  const long long nit = std::stoll(responsable);
  auto& tabmov = grid("TABMOV");
  std::uint64_t id = 0;
  // The new ids wait here until the commit. Put into the grid earlier, they would survive a failed
  // save, and the next one would update lines that were never stored instead of inserting them.
  std::vector<std::pair<int, std::int64_t>> nuevos;  // grid row, id given
  // Names the step in progress for the error message; it lives outside the unit of work so that
  // the handler can still read it.
  const char* paso = "sp_graba_presupuesto";
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // The body begins from a clean state, so ids gathered by an earlier run of it cannot remain
      // in the list.
      nuevos.clear();
      paso = "sp_graba_presupuesto";
      {
        // The returned id is the one the lines below are written under; for a new budget it is not
        // known before this call. No row back means there is no header to attach lines to, hence
        // the exception that leaves the unit of work.
        data::Recordset rs(
            conexion_, "CALL sp_graba_presupuesto(?, ?, ?, ?, ?, ?, ?)",
            {cabId_, empresa_, ano_, nombre, nit, fecha, linkageUsuario().usuario.str()});
        if (rs.eof()) throw SinCabecera{};
        id = static_cast<std::uint64_t>(rs["nuevo_id"].int64());
      }
      paso = "almacenar-detalles";
      // New lines go in batches of one statement each; their ids are read
      // back by account afterwards.
      constexpr int kLote = 200;
      // Holds the values of the waiting lines one after another, 18 for each line, in the order of
      // the placeholders in insertarLote. A full batch has 200 × 18 = 3600 values.
      std::vector<data::Value> lote;
      int enLote = 0;
      auto insertarLote = [&] {
        // The final call may find nothing waiting, and a statement without value groups would not
        // be valid SQL.
        if (enLote == 0) return;
        std::string sql =
            "INSERT INTO presup_det (cab_id, lpresup_cta, lpresup_mskcta, lpresup_cen, "
            "lpresup_motivo, lpresup_00, lpresup_01, lpresup_02, lpresup_03, lpresup_04, "
            "lpresup_05, lpresup_06, lpresup_07, lpresup_08, lpresup_09, lpresup_10, "
            "lpresup_11, lpresup_12, lpresup_comenta, lpresup_nivel, lpresup_ma) VALUES ";
        for (int i = 0; i < enLote; ++i)
          sql +=
              std::string(i ? ", " : "") +
              "(?, RTRIM(?), RTRIM(?), '', 'N', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)";
        conexion_.execute(sql, lote);
        lote.clear();
        enLote = 0;
      };
      bool hayNuevas = false;
      // Goes through the majors as well as the accounts, so the totals carried up in the grid are
      // stored along with the lines.
      for (int r = 1; r < tabmov.rows(); ++r) {
        const std::int64_t linea = tabmov.value(r, kId).toInt64();
        if (linea == 0) {
          paso = "adicionar-registro";
          hayNuevas = true;
          // These values must follow the column list of the INSERT: budget, code, masked code,
          // thirteen amounts, level and kMa. The columns filled with constants take no value here.
          lote.emplace_back(id);
          // The codes without their trailing blanks.
          lote.emplace_back(records::Text<20>(tabmov.textMatrix(r, kCodpuc)).trimmed());
          lote.emplace_back(records::Text<20>(tabmov.textMatrix(r, kCodigo)).trimmed());
          for (int c = kAnual; c <= kDiciembre; ++c)
            lote.emplace_back(tabmov.value(r, c).truncate(2));
          lote.emplace_back(tabmov.value(r, kNivel).toInt64());
          lote.emplace_back(tabmov.textMatrix(r, kMa));
          if (++enLote == kLote) insertarLote();
        } else {
          paso = "actualizar-registro";
          std::vector<data::Value> v;
          // Amounts are stored with two decimals, the rest cut off: a month of 83.3333 is written
          // as 83.33. The budget and line ids follow the thirteen amounts because the WHERE clause
          // comes last.
          for (int c = kAnual; c <= kDiciembre; ++c) v.emplace_back(tabmov.value(r, c).truncate(2));
          v.emplace_back(id);
          v.emplace_back(linea);
          conexion_.execute(
              "UPDATE presup_det SET lpresup_00 = ?, lpresup_01 = ?, lpresup_02 = ?, "
              "lpresup_03 = ?, lpresup_04 = ?, lpresup_05 = ?, lpresup_06 = ?, lpresup_07 = ?, "
              "lpresup_08 = ?, lpresup_09 = ?, lpresup_10 = ?, lpresup_11 = ?, lpresup_12 = ? "
              "WHERE cab_id = ? AND id_det = ?",
              v);
        }
      }
      paso = "adicionar-registro";
      // Writes what the loop left below a full batch: 450 new lines go out as 200, 200 and then 50
      // here. It must precede the reading of the ids.
      insertarLote();
      if (hayNuevas) {
        std::map<std::string, std::int64_t> ids;
        data::Recordset rs(conexion_,
                           "SELECT id_det, lpresup_cta FROM presup_det WHERE cab_id = ? AND "
                           "lpresup_cen = ''",
                           {id});
        // Maps each account code to its line id. The lookup below cuts and trims the grid's code
        // just as the insert did, so the keys agree; a code not found would yield 0, the mark of a
        // line not stored.
        for (; !rs.eof(); rs.moveNext()) ids[rs["lpresup_cta"].str()] = rs["id_det"].int64();
        for (int r = 1; r < tabmov.rows(); ++r)
          if (tabmov.value(r, kId).toInt64() == 0)
            nuevos.emplace_back(r, ids[records::Text<20>(tabmov.textMatrix(r, kCodpuc)).trimmed()]);
      }
    });
  } catch (const SinCabecera&) {
    return;  // nothing written, nothing said: the form stays as it was
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  // Committed: the form's own state follows.
  cabId_ = id;
  for (const auto& [fila, linea] : nuevos) tabmov.setValue(fila, kId, Decimal(linea));
  records::Digits<11> numero;
  numero = static_cast<long long>(id);
  msgBox("Se ha generado el presupuesto. ID No. " + numero.str(), common::kTituloBaseDatos,
         mb::kInformation);
  close();
}

}  // namespace teskal::budget
