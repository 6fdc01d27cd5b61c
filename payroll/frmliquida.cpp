/*
 * Turns the user's four choices into one call of a settlement procedure, run inside a transaction
 * that also guards against settling a period twice. The checks on the screen come first and stop
 * at the first missing choice, before the database is touched. Inside the transaction the order
 * matters: lock the period, look for an existing header, then settle. An existing header leaves by
 * its own exception type, apart from database errors, so the user is told which settlement is
 * already there.
 */
#include "payroll/frmliquida.h"

#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "payroll/novedades.h"
#include "payroll/periodos.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

namespace {

constexpr const char* kTituloLiquida = "Teskal - Valida Procesos";
constexpr const char* kTituloEntrada = "Teskal - Valida Entrada";

// The period has a settlement already: its header id.
struct YaLiquidado {
  // Thrown from inside the unit of work, so the settlement procedure is not reached; ejecutar
  // catches it and shows the id.
  std::int64_t id;
};

}  // namespace

FRMLIQUIDA::FRMLIQUIDA() : Form("FRMLIQUIDA") {
  setCaption("Liquidación de Nómina");
  setSize(420, 210);
  add<Shape>("CmShape1", {6, 6, 408, 150});
  add<Label>("LblFrec", {18, 20, 130, 17}).setCaption("Frecuencia de Pago");
  add<ComboBox>("CboFrec", {160, 16, 240, 21})
      .setToolTip("Seleccione la frecuencia de pagos a liquidar nómina");
  add<Label>("LblPer", {18, 52, 130, 17}).setCaption("Período a Liquidar");
  add<ComboBox>("CboPer", {160, 48, 240, 21})
      .setToolTip("Seleccione el período que desea liquidar");
  add<Label>("LblAno", {18, 84, 130, 17}).setCaption("Año");
  add<TextBox>("TxtAno", {160, 80, 70, 21}).setToolTip("Año de los datos");
  add<Label>("LblFec", {18, 116, 130, 17}).setCaption("Fecha de Pago");
  add<DatePicker>("TxtFec", {160, 112, 120, 21}).setToolTip("Fecha de pago de la nómina liquidada");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {160, 164, 120, 32});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Ejecutar proceso de liquidación de nómina");
  on(Event::Opened, &FRMLIQUIDA::abrir);
  on("CboFrec", Event::SelChange, &FRMLIQUIDA::periodos);
  on("CMD-SALVAR", Event::Click, &FRMLIQUIDA::ejecutar);
}

// The year and the payment date proposed from the server's day (Colombian
// time), so a machine with its clock off proposes the same period.
void FRMLIQUIDA::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    // std::tm counts years from 1900 and months from 0, so 31 March 2025 arrives as 125, 2 and 31.
    // If the query fails the error is reported and the frequencies are still loaded; the user can
    // type the year.
    const std::tm hoy = data::horaLegalDelServidor(conexion_);
    text("TxtAno").setText(std::to_string(hoy.tm_year + 1900));
    datePicker("TxtFec").setDate({hoy.tm_year + 1900, hoy.tm_mon + 1, hoy.tm_mday});
  } catch (const data::DbError& e) {
    common::reportDbError("Fecha del Servidor", e);
  }
  cargarCboFrec(combo("CboFrec"));
}

// The periods depend on the frequency, so the list is rebuilt at each change: 26 entries for
// "Quincenal", 14 for "Mensual".
void FRMLIQUIDA::periodos() { cargarCboPer(combo("CboPer"), combo("CboFrec")); }

void FRMLIQUIDA::ejecutar() {
  std::string frecuencia = combo("CboFrec").text();
  while (!frecuencia.empty() && frecuencia.back() == ' ') frecuencia.pop_back();
  if (frecuencia != "Quincenal" && frecuencia != "Mensual") {
    msgBox("Seleccione la frecuencia de pago", kTituloEntrada, mb::kCritical);
    return;
  }
  const int periodo = codigoPeriodo(combo("CboPer").text());
  if (periodo < 0) {
    msgBox("Seleccione el período a liquidar", kTituloEntrada, mb::kCritical);
    return;
  }
  // The year's whole part without sign, its last four digits: the
  // settlement refuses a year without official data.
  const auto ano = numeroDeCaja(text("TxtAno").text());
  // An empty box or a text such as "20a5" yields no number and ends here.
  if (!ano) {
    msgBox("El año debe ser un número", kTituloEntrada, mb::kCritical);
    text("TxtAno").setFocus();
    return;
  }
  const Date fecha = datePicker("TxtFec").date();
  // Padded to ten characters for the tables and the procedures: "Mensual" goes with three blanks
  // behind it. The comparison above needs the trimmed form, so the padding comes after it.
  frecuencia.resize(10, ' ');
  const std::uint32_t empresa = linkageEmpresa().codigo.value();
  // For example, "-1899.7" gives 1899 and "20255" gives 255.
  const int anio = static_cast<int>(ano->abs().truncate(0).toInt64() % 10000);
  // Both procedures take the same five arguments in the same order, which lets one execute call
  // serve either.
  const char* rutina = periodo == 31 || periodo == 32 ? "CALL sp_nom_liquida_prima(?, ?, ?, ?, ?)"
                                                      : "CALL sp_nom_liquida(?, ?, ?, ?, ?)";
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Makes sure there is a row to lock. The update changes nothing; it keeps the insert from
      // failing when the period's row already exists.
      conexion_.execute(
          "INSERT INTO nom_liq_bloqueo (empresa, ano, frecuencia, periodo) VALUES (?, ?, ?, ?) "
          "ON DUPLICATE KEY UPDATE periodo = periodo",
          {empresa, anio, frecuencia, periodo});
      // Read for its lock, not its data: a second session on the same period waits until the first
      // one's transaction ends.
      data::Recordset bloqueo(conexion_,
                              "SELECT periodo FROM nom_liq_bloqueo WHERE empresa = ? AND ano = ? "
                              "AND frecuencia = ? AND periodo = ? FOR UPDATE",
                              {empresa, anio, frecuencia, periodo});
      // Must follow the lock. A session that had to wait then finds the header the other one
      // committed, instead of settling the period again.
      data::Recordset rs(conexion_,
                         "SELECT cab_id FROM nom_liqempl_cab WHERE empresa = ? AND cab_ano = ? "
                         "AND cab_frecuencia = ? AND cab_periodo = ? ORDER BY cab_id LIMIT 1",
                         {empresa, anio, frecuencia, periodo});
      if (!rs.eof()) throw YaLiquidado{rs["cab_id"].int64()};
      conexion_.execute(rutina, {empresa, anio, frecuencia, periodo, fecha.text()});
    });
  } catch (const YaLiquidado& y) {
    char id[16];
    // Zero-filled to nine digits: id 42 shows as 000000042.
    std::snprintf(id, sizeof id, "%09lld", static_cast<long long>(y.id));
    msgBox(std::string("El período YA fue liquidado: ") + id, kTituloLiquida, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    // The settlement's own refusals (a year without its official data, a
    // missing concept) are written for the user: shown as they are.
    if (e.sqlState() == "45000")
      msgBox(e.description(), kTituloLiquida, mb::kCritical);
    else
      common::reportDbError("Liquida Nómina", e);
    // The choices stay on the screen, so once the cause is mended the same click can be repeated.
    return;
  }
  msgBox("El proceso se ha ejecutado con éxito", kTituloLiquida, mb::kInformation);
}

}  // namespace teskal::payroll
