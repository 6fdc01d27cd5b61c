#include "payroll/frmcalendar.h"

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"

namespace teskal::payroll {

using namespace forms;

FRMCALENDAR::FRMCALENDAR() : Form("FRMCALENDAR") {
  setCaption("Calendario Laboral");
  setSize(300, 240);
  add<Shape>("CmShape1", {6, 6, 288, 228});
  add<MonthCalendar>("MV1", {24, 24, 252, 190});
  on(Event::Opened, &FRMCALENDAR::abrir);
  on("MV1", Event::Change, &FRMCALENDAR::marcarFestivos);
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
  marcarFestivos();
}

// The holidays from the month before the one on show to the month after it:
// the calendar's page shows the ends of both.
void FRMCALENDAR::marcarFestivos() {
  if (!conexion_.isOpen()) return;
  MonthCalendar& mes = calendar("MV1");
  const int antes = mes.shownYear() * 12 + mes.shownMonth() - 2;
  const int despues = antes + 2;
  const Date desde{antes / 12, antes % 12 + 1, 1};
  const Date hasta{despues / 12, despues % 12 + 1, daysInMonth(despues / 12, despues % 12 + 1)};
  try {
    data::Recordset rs(conexion_,
                       "WITH RECURSIVE d (dia) AS (SELECT CAST(? AS DATE) UNION ALL SELECT dia + "
                       "INTERVAL 1 DAY FROM d WHERE dia < ?) SELECT YEAR(dia), MONTH(dia), "
                       "DAY(dia) FROM d WHERE fn_nom_festivo(dia) = 1",
                       {desde.text(), hasta.text()});
    std::vector<Date> festivos;
    for (; !rs.eof(); rs.moveNext())
      festivos.push_back({static_cast<int>(rs[0].int64()), static_cast<int>(rs[1].int64()),
                          static_cast<int>(rs[2].int64())});
    mes.setMarkedDays(std::move(festivos));
  } catch (const data::DbError& e) {
    common::reportDbError("Festivos", e);
  }
}

void FRMCALENDAR::cerrar() { conexion_.close(); }

}  // namespace teskal::payroll
