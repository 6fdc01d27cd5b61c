#include "common/comprobante/mes_bloqueado.h"

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::common {

bool mesBloqueado(data::Connection& conexion, int ano, int mes) {
  try {
    data::Recordset rs(conexion, "SELECT teskalfbloqueo(?, ?, ?) AS sibk",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        static_cast<long long>(ano), static_cast<long long>(mes)});
    return !rs.eof() && rs["sibk"].int64() == 1;
  } catch (const data::DbError& e) {
    reportDbError("CONSULTAR-PERIODO", e);
    return true;
  }
}

std::optional<bool> respuestaBloqueo(data::Connection& conexion, int ano, int mes,
                                     std::string& paso) {
  paso = "Abre RS";
  data::Recordset rs(conexion, "SELECT teskalfbloqueo(?, ?, ?) AS sibk",
                     {static_cast<long long>(linkageEmpresa().codigo.value()),
                      static_cast<long long>(ano), static_cast<long long>(mes)});
  if (rs.eof()) return std::nullopt;
  paso = "Lectura Campos";
  return rs["sibk"].int64() == 1;
}

}  // namespace teskal::common
