/*
 * Records one change of a stored budget line: opening reads the id left in linkagePresupId and
 * loads the line's budget, code and year amount, and the save turns the typed value into rows of
 * presup_mov. cabId_ tells whether a line was found, so after a failed connection or load it is
 * still 0 and the save refuses. CboCta2 and destinos_ are filled side by side and read by the same
 * index. The balance checked at the save is the one shown in lblval, read back from its caption
 * and not from the database.
 */
#include "budget/frmpresupmv.h"

#include <algorithm>

#include "budget/budget_records.h"
#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/mask.h"

namespace teskal::budget {

using namespace forms;

namespace {

constexpr const char* kTituloValida = "TeskalERP - Valida información";
// These three texts are the combo's items, the values the save compares with and what goes into
// lpresup_motivo, so a new wording also changes the stored rows.
constexpr const char* kAumento = "Aumento";
constexpr const char* kDisminucion = "Disminución";
constexpr const char* kTraslado = "Traslado";
constexpr const char* kSinSaldo =
    "El valor a disminuir no puede ser mayor al saldo del presupuesto";

// With nothing but blanks find_last_not_of gives npos, npos + 1 wraps to 0 and the whole text is
// erased, so a blank code ends up empty.
std::string rtrim(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The whole part of an amount as a box or a label shows it, its mask's
// signs, separators and blanks left out; 0 when it is not a number.
std::int64_t entero(std::string texto) {
  // The parser gets the bare number: "$1,002.9" becomes "1002.9" and then 1002, the fraction
  // dropped and not rounded.
  std::erase(texto, ',');
  std::erase(texto, '$');
  std::erase(texto, ' ');
  const auto leido = Decimal::parse(texto);
  return leido ? leido->truncate(0).toInt64() : 0;
}

}  // namespace

FRMPRESUPMV::FRMPRESUPMV() : Form("FRMPRESUPMV") {
  setCaption("Novedades en Presupuestos");
  setIcon("ICO-PRESUP");
  setSize(620, 360);
  add<MenuBar>("CfMenu1");
  addMenu("mnuArchivo", "&Archivo", "CfMenu1");
  addMenu("mnuSalvar", "&Actualizar Tablas", "mnuArchivo");
  addMenu("mnuSalir", "&Salir", "mnuArchivo");

  add<Label>("LblTitulo", {8, 8, 400, 22}).setCaption("NOVEDADES EN PRESUPUESTO");
  add<Label>("LBLID", {500, 8, 100, 22});
  add<Label>("LBL-tiponov", {8, 40, 110, 20}).setCaption("Novedad");
  add<ComboBox>("CboTipoNov", {120, 38, 200, 22})
      .setToolTip("Seleccione el tipo de Novedad sobre el presupuesto");
  add<Label>("CmStatic1", {8, 72, 110, 20}).setCaption("CUENTA");
  add<Label>("lblcod", {120, 72, 160, 20});
  add<Label>("lblnom", {280, 72, 330, 20});
  add<Label>("CmStatic2", {8, 100, 110, 20}).setCaption("Pr Actual");
  add<Label>("lblval", {120, 100, 200, 20});
  add<Label>("LBL-cta2", {8, 132, 110, 20}).setCaption("Cuenta Destino");
  add<ComboBox>("CboCta2", {120, 130, 480, 22})
      .setToolTip("Seleccione la cuenta a la que traslada el presupuesto");
  // No kind is chosen yet at this point; tipoElegido shows the pair for a transfer.
  label("LBL-cta2").setVisible(false);
  combo("CboCta2").setVisible(false);
  add<Label>("LBL-valor", {8, 166, 110, 20}).setCaption("Valor");
  auto& valor = add<TextBox>("txtvalor", {120, 164, 200, 22});
  valor.setToolTip("Digite el valor de la novedad");
  valor.setNumeric("$$$$,$$$,$$$,$$9");
  add<Label>("LBL-comenta", {8, 198, 110, 20}).setCaption("Comentario");
  auto& comenta = add<TextBox>("txtComenta", {120, 196, 480, 60});
  comenta.setToolTip("Digite información o comentarios sobre la novedad");

  on(Event::Opened, &FRMPRESUPMV::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CboTipoNov", Event::SelChange, &FRMPRESUPMV::tipoElegido);
  on("mnuSalvar", Event::Click, &FRMPRESUPMV::ACTUALIZAR_TABLAS);
  on("mnuSalir", Event::Click, [this] { close(); });
}

void FRMPRESUPMV::abrir() {
  idDet_ = linkagePresupId().id_det.value();
  label("LBLID").setCaption(std::to_string(idDet_));
  if (!common::abrirConexion(*this, conexion_)) return;
  auto& tipo = combo("CboTipoNov");
  tipo.clear();
  for (const char* t : {kAumento, kDisminucion, kTraslado}) tipo.addItem(t);
  CARGA_DATOS_PRESUPUESTO();
}

// The line is looked up by id and company together, so an id of another company finds nothing. The
// chart is left-joined: an account absent from it still loads, with an empty name.
void FRMPRESUPMV::CARGA_DATOS_PRESUPUESTO() {
  try {
    data::Recordset rs(
        conexion_,
        "SELECT pc.cab_id, teskalmskcod2(pd.lpresup_cta, IFNULL(map.puc_desc, '')) "
        "AS cod_cta, IFNULL(map.puc_nom, '') AS puc_nom, pd.lpresup_00 FROM presup_det pd "
        "JOIN presup_cab pc ON pc.cab_id = pd.cab_id LEFT JOIN mae_puc map ON "
        "map.empresa = pc.empresa AND map.puc_ano = pc.presup_ano AND "
        "map.puc_cod = pd.lpresup_cta WHERE pd.id_det = ? AND pc.empresa = ?",
        {idDet_, linkageEmpresa().codigo.value()});
    if (rs.eof()) return;
    cabId_ = static_cast<std::uint64_t>(rs["cab_id"].int64());
    // Kept for transfers, where the "Recibo" row names this code as its lpresup_destino.
    codigo_ = rtrim(rs["cod_cta"].str());
    label("lblcod").setCaption(codigo_);
    label("lblnom").setCaption(records::Text<100>(rs["puc_nom"].str()).trimmed());
    // entero takes this caption apart again at the save, so a mask with other signs needs them
    // stripped there as well.
    label("lblval").setCaption(
        records::formatMask(rs["lpresup_00"].decimal().truncate(0), "$$$$,$$$,$$$,$$9"));
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-PRESUPUESTO", e);
  }
}

// Leaving Traslado only hides the box: its list and choice remain and the save still reads them.
// Choosing Traslado again queries the lines anew.
void FRMPRESUPMV::tipoElegido() {
  const bool traslado = combo("CboTipoNov").text() == kTraslado;
  label("LBL-cta2").setVisible(traslado);
  combo("CboCta2").setVisible(traslado);
  if (traslado) MOSTRAR_CUENTAS2();
}

void FRMPRESUPMV::MOSTRAR_CUENTAS2() {
  auto& cbo = combo("CboCta2");
  // Both are emptied before the query, so a failed one leaves no destination from an earlier fill.
  // The query needs the cabId_ that CARGA_DATOS_PRESUPUESTO loaded.
  cbo.clear();
  destinos_.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT pd.id_det, teskalmskcod2(pd.lpresup_cta, IFNULL(map.puc_desc, '')) "
                       "AS cod_cta, IFNULL(map.puc_nom, '') AS puc_nom FROM presup_cab pc "
                       "JOIN presup_det pd ON pc.cab_id = pd.cab_id LEFT JOIN mae_puc map ON "
                       "pd.lpresup_cta = map.puc_cod AND pc.presup_ano = map.puc_ano AND "
                       "pc.empresa = map.empresa WHERE pc.cab_id = ? AND pd.id_det <> ? "
                       "AND pd.lpresup_ma = 'Aux' ORDER BY pd.id_det",
                       {cabId_, idDet_});
    for (; !rs.eof(); rs.moveNext()) {
      const std::string cod = rtrim(rs["cod_cta"].str());
      // The code is blank-filled to 20 characters so that the names start at one position;
      // destinos_ keeps it without the filling, ready to be stored.
      cbo.addItem(records::Text<20>(cod).str() + " " +
                  records::Text<100>(rs["puc_nom"].str()).trimmed());
      destinos_.push_back({rs["id_det"].int64(), cod});
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-CUENTAS", e);
  }
}

// Only a decrease or a transfer above the line's year as the form shows it,
// or a transfer without a receiving line's code, is refused; no kind writes
// an increase without motive.
void FRMPRESUPMV::ACTUALIZAR_TABLAS() {
  const std::string tipo = combo("CboTipoNov").text();
  const std::int64_t actual = entero(label("lblval").caption());
  const std::int64_t valor = entero(text("txtvalor").text());
  const bool resta = tipo == kDisminucion || tipo == kTraslado;
  // A change of no stored line would be a row of nothing.
  if (cabId_ == 0) {
    msgBox("No existe la cuenta del presupuesto", kTituloValida, mb::kCritical);
    return;
  }
  // Whole parts are compared: with 1,200 shown, 1200.9 passes as 1200 and 1201 is refused.
  if (resta && valor > actual) {
    msgBox(kSinSaldo, kTituloValida, mb::kCritical);
    return;
  }
  const int elegido = combo("CboCta2").listIndex();
  // The index is -1 with nothing chosen. The upper bound covers an item whose destinos_ entry was
  // not pushed because reading the id failed in between.
  const bool conDestino = elegido >= 0 && elegido < static_cast<int>(destinos_.size());
  // A receiving line whose code comes back blank (an account code of zeros)
  // names no destination either.
  if (tipo == kTraslado &&
      (!conDestino || destinos_[static_cast<std::size_t>(elegido)].codigo.empty())) {
    msgBox("Debe seleccionar una cuenta destino a la que traslada presupuesto", kTituloValida,
           mb::kCritical);
    return;
  }
  // Whole amounts: the month's share rounded half up (towards plus
  // infinity, a negative value too), December the rest.
  const std::int64_t doble = valor * 2 + 12;
  // This is (valor + 6) / 12 rounded down; C++ division cuts towards zero, so a negative doble
  // needs the second form. 1002 gives 2016 / 24 = 84 and December 1002 - 924 = 78; -7 gives -(25 /
  // 24) = -1 and December 4. December taking the rest keeps the twelve months equal to valor.
  const std::int64_t mes = doble >= 0 ? doble / 24 : -((-doble + 23) / 24);
  const std::int64_t ultimo = valor - 11 * mes;
  const std::string comenta = records::Text<250>(text("txtComenta").text()).trimmed();
  // A receiving line chosen before the kind changed stays the destination.
  const Destino destino =
      conDestino ? destinos_[static_cast<std::size_t>(elegido)] : Destino{0, ""};
  // Inserts one row. The sign is applied after the split, so the two rows of a transfer cancel out
  // month by month: 6 stores -6, -1 and December 5 for the giving line, 6, 1 and December -5 for
  // the receiving one.
  auto fila = [&](std::int64_t id, const std::string& motivo, std::int64_t signo,
                  const std::string& hacia) {
    // The values follow the order of the column list. lpresup_user has none here, as the SQL fills
    // it from the connected account between destination and comment.
    std::vector<data::Value> v{id, motivo, valor * signo};
    for (int m = 1; m <= 11; ++m) v.emplace_back(mes * signo);
    v.emplace_back(ultimo * signo);
    v.emplace_back(hacia);
    v.emplace_back(comenta);
    conexion_.execute(
        "INSERT INTO presup_mov (id_det, lpresup_motivo, lpresup_00, lpresup_01, lpresup_02, "
        "lpresup_03, lpresup_04, lpresup_05, lpresup_06, lpresup_07, lpresup_08, lpresup_09, "
        "lpresup_10, lpresup_11, lpresup_12, lpresup_destino, lpresup_user, "
        "lpresup_comenta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "teskalfsplit(CURRENT_USER(), '@', 1), ?)",
        v);
  };
  try {
    // If the second insert of a transfer fails, the first is undone with it; otherwise the budget
    // would lose an amount that no line received.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      fila(idDet_, rtrim(tipo), resta ? -1 : 1, destino.codigo);
      if (tipo == kTraslado) fila(destino.id, "Recibo", 1, codigo_);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("ACTUALIZAR-TABLAS", e);
    // The form stays open with what was typed, so the save can be tried again.
    return;
  }
  msgBox("El Registro se ha guardado con éxito", "TeskalERP - Actualizar tablas", mb::kInformation);
  close();
}

}  // namespace teskal::budget
