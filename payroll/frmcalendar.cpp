#include "payroll/frmcalendar.h"

#include "common/abrir_conexion.h"
#include "common/db_error_message.h"
#include "platform/data/db_error.h"
#include "platform/data/server_clock.h"

namespace teskal::payroll {

using namespace forms;

FRMCALENDAR::FRMCALENDAR() : Form("FRMCALENDAR") {
  setCaption("Calendario Laboral");
  setSize(300, 240);
  add<Shape>("CmShape1", {6, 6, 288, 228});
  add<MonthCalendar>("MV1", {24, 24, 252, 190});
  on(Event::Opened, &FRMCALENDAR::abrir);
  on(Event::Closed, &FRMCALENDAR::cerrar);
}

void FRMCALENDAR::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    const std::tm hoy = data::horaLegalDelServidor(conexion_);
    calendar("MV1").setDate({hoy.tm_year + 1900, hoy.tm_mon + 1, hoy.tm_mday});
  } catch (const data::DbError& e) {
    common::reportDbError("Fecha del Servidor", e);
  }
}

void FRMCALENDAR::cerrar() { conexion_.close(); }

}  // namespace teskal::payroll
