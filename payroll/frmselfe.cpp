/*
 * Runs the monthly electronic payroll consolidation for the session's company. Opening the dialog
 * connects, proposes a year and loads the months; the button checks both entries, then locks the
 * month, looks for an existing document and calls the procedure within one unit of work. The
 * connection opened at the start is the one the button uses later, so it lasts as long as the
 * form.
 */
#include "payroll/frmselfe.h"

#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "payroll/periodos.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

namespace {

constexpr const char* kTituloSelFe = "Teskal - Valida Procesos";
constexpr const char* kTituloEntradaFe = "Teskal - Valida Entrada";

// The month has its document already: the document's id.
struct YaConsolidado {
  // Thrown out of the unit of work to skip the procedure, and caught in consolidar to show this
  // id.
  std::int64_t id;
};

}  // namespace

FRMSELFE::FRMSELFE() : Form("FRMSELFE") {
  setCaption("Seleccione período a reportar");
  setSize(420, 150);
  add<Shape>("CmShape1", {6, 6, 408, 86});
  add<Label>("LblPer", {18, 20, 130, 17}).setCaption("Período a Liquidar");
  add<ComboBox>("CboPer", {160, 16, 240, 21})
      .setToolTip("Seleccione el período que desea liquidar");
  add<Label>("LblAno", {18, 52, 130, 17}).setCaption("Año");
  add<TextBox>("TxtAno", {160, 48, 70, 21}).setToolTip("Año de los datos");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {160, 102, 120, 32});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Ejecutar proceso de liquidación de nómina");
  on(Event::Opened, &FRMSELFE::abrir);
  on("CMD-SALVAR", Event::Click, &FRMSELFE::consolidar);
}

// The year proposed from the server's day (Colombian time), whatever the
// machine's clock says.
void FRMSELFE::abrir() {
  // Without a connection the year box and the month list stay unfilled.
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    const std::tm hoy = data::horaLegalDelServidor(conexion_);
    // tm_year counts from 1900, so 125 gives 2025.
    text("TxtAno").setText(std::to_string(hoy.tm_year + 1900));
  } catch (const data::DbError& e) {
    common::reportDbError("Fecha del Servidor", e);
  }
  // Outside the try block, so the months are loaded even when the server's date could not be read
  // and the year has to be typed.
  cargarCboMeses(combo("CboPer"));
}

void FRMSELFE::consolidar() {
  const int periodo = codigoPeriodo(combo("CboPer").text());
  if (periodo < 1 || periodo > 12) {
    msgBox("Seleccione el período a reportar", kTituloEntradaFe, mb::kCritical);
    return;
  }
  std::string ano = text("TxtAno").text();
  while (!ano.empty() && ano.back() == ' ') ano.pop_back();
  while (!ano.empty() && ano.front() == ' ') ano.erase(0, 1);
  // With the length and the digits checked first, comparing as text gives the same order as
  // comparing numbers, and the stoi below cannot fail.
  if (ano.size() != 4 || ano.find_first_not_of("0123456789") != std::string::npos || ano < "1900" ||
      ano > "2099") {
    msgBox("El año debe tener cuatro dígitos, de 1900 a 2099", kTituloEntradaFe, mb::kCritical);
    text("TxtAno").setFocus();
    return;
  }
  const std::uint32_t empresa = linkageEmpresa().codigo.value();
  const int anio = std::stoi(ano);
  try {
    // Its scope is the try block, so it is gone before any of the messages below appears.
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Makes sure the month has a row to lock; when it already exists, the update assigns periodo
      // to itself and changes nothing.
      conexion_.execute(
          "INSERT INTO nom_liq_bloqueo (empresa, ano, frecuencia, periodo) VALUES (?, ?, 'E', ?) "
          "ON DUPLICATE KEY UPDATE periodo = periodo",
          {empresa, anio, periodo});
      // The row stays locked until the transaction ends, so another session asking for the same
      // company, year and month has to wait.
      data::Recordset bloqueo(conexion_,
                              "SELECT periodo FROM nom_liq_bloqueo WHERE empresa = ? AND ano = ? "
                              "AND frecuencia = 'E' AND periodo = ? FOR UPDATE",
                              {empresa, anio, periodo});
      // This search must come after the lock: a session that waited then finds the document the
      // first one committed, instead of creating a second.
      data::Recordset rs(conexion_,
                         "SELECT cab_id FROM nom_liqempl_cab WHERE empresa = ? AND cab_ano = ? "
                         "AND cab_frecuencia = 'Electronica' AND cab_periodo = ? "
                         "ORDER BY cab_id LIMIT 1",
                         {empresa, anio, periodo});
      if (!rs.eof()) throw YaConsolidado{rs["cab_id"].int64()};
      conexion_.execute("CALL sp_nom_electronica(?, ?, ?)", {empresa, anio, periodo});
    });
  } catch (const YaConsolidado& y) {
    char id[16];
    // The id is padded to nine digits, so 57 is shown as 000000057.
    std::snprintf(id, sizeof id, "%09lld", static_cast<long long>(y.id));
    msgBox(std::string("El período YA fue generado: ") + id, kTituloSelFe, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError("Consolida Nómina Electrónica", e);
    return;
  }
  // Reached only when the unit of work finished without an exception, since both handlers return.
  msgBox("El proceso se ha ejecutado con éxito", kTituloSelFe, mb::kInformation);
}

}  // namespace teskal::payroll
