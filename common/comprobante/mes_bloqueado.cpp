/*
 * Puts the question to the server function and turns a database failure into one of three courses.
 * The step is named before each database action, so a report can tell which one failed.
 */
#include "common/comprobante/mes_bloqueado.h"

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"

namespace teskal::common {

bool consultarPeriodo(forms::Form& f, data::Connection& conexion, int ano, int mes,
                      bool& bloqueado) {
  static constexpr DbErrorReport kInforme{.passOverCode1 = true, .silentMissingTable = true};
  DbStep paso(kInforme);
  try {
    paso("Abre RS");
    data::Recordset rs(conexion, "SELECT teskalfbloqueo(?, ?, ?) AS sibk",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        static_cast<long long>(ano), static_cast<long long>(mes)});
    paso("Lectura Campos");
    // The only assignment to bloqueado, made once the value has been read, so an exception at any
    // earlier point leaves the caller's answer alone.
    if (!rs.eof()) bloqueado = rs["sibk"].int64() == 1;
  } catch (const data::DbError& e) {
    switch (paso.report(e)) {
      case DbErrorCourse::GoOn:
        return true;
      case DbErrorCourse::Silent:
        f.label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
        return false;
      case DbErrorCourse::Shown:
        return false;
    }
  }
  return true;
}

}  // namespace teskal::common
