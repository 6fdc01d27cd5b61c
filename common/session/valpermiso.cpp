/*
 * Opens a connection for the one query and turns the presence of a row into the answer; the row's
 * contents are not read.
 */
#include "common/session/valpermiso.h"

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::common {

void VALPERMISO(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                const records::Text<20>& usuario, const records::Text<3>& tipo,
                const records::Text<2>& id1, const records::Text<1>& id2,
                const records::Text<5>& com, records::Text<1>& respuesta) {
  // Set before anything can throw: an exception other than DbError leaves this routine uncaught,
  // and the caller's variable then already holds a refusal.
  respuesta = "0";
  try {
    data::Connection c(conexion.trimmed());
    data::Recordset rs(c,
                       "SELECT 1 FROM usu_permisos WHERE empresa = ? AND id = ? AND op_tipo = ? "
                       "AND op_id_1 = ? AND op_id_2 = ? AND op_com = ? LIMIT 1",
                       {static_cast<long long>(empresa.value()), usuario.trimmed(), tipo.trimmed(),
                        id1.trimmed(), id2.trimmed(), com.trimmed()});
    if (!rs.eof()) respuesta = "1";
  } catch (const data::DbError&) {
    respuesta = "0";
  }
}

}  // namespace teskal::common
