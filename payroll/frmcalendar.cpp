/*
 * Shows a month calendar inside a drawn frame and ties the form's database connection to the
 * window's life: Opened connects it and Closed closes it again.
 */
#include "payroll/frmcalendar.h"

#include "common/session/abrir_conexion.h"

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

void FRMCALENDAR::abrir() { common::abrirConexion(*this, conexion_); }

void FRMCALENDAR::cerrar() { conexion_.close(); }

}  // namespace teskal::payroll
