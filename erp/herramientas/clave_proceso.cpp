/*
 * Checks a process password that the database supplies as a hash and keeps the audit trail of a
 * run. A run's audit id comes from auditarProceso and goes back to auditarResultado, so the two
 * are called in that order.
 */
#include "erp/herramientas/clave_proceso.h"

#include "common/session/password_hash.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::erp {

// An error while asking is a refusal: the right is the database's to say.
Acceso accesoProceso(data::Connection& conn, std::uint32_t empresa, const char* proceso,
                     const std::string& clave) {
  std::string hash;
  try {
    data::Recordset rs(conn, "CALL SP_CLAVE_PROCESO(?, ?)", {empresa, std::string(proceso)});
    // No row means the process has no password set, so it is refused before any hash is read.
    if (rs.eof()) return Acceso::NoHabilitada;
    hash = rs["clave_hash"].str();
  } catch (const data::DbError&) {
    return Acceso::SinDerecho;
  }
  // For empty or all-blank text the search gives npos, and npos + 1 wraps to 0, an empty view.
  // "ombrevia  " gives 8 characters.
  const std::string_view tecleada(clave.data(), clave.find_last_not_of(' ') + 1);
  return common::verifyPassword(hash, tecleada) ? Acceso::Permitido : Acceso::ClaveErrada;
}

bool avisarAcceso(Acceso a) { return a == Acceso::Permitido; }

std::uint64_t auditarProceso(data::Connection& conn, std::uint32_t empresa, const char* proceso,
                             const std::string& texto) {
  data::Recordset rs(conn, "CALL SP_AUDITA_PROCESO(?, ?, ?)",
                     {empresa, std::string(proceso), texto});
  return static_cast<std::uint64_t>(rs["id"].int64());
}

void auditarResultado(data::Connection& conn, std::uint64_t id, std::uint64_t filas,
                      const std::string& error) {
  // The error text is cut to its first 500 bytes.
  conn.execute("CALL SP_AUDITA_RESULTADO(?, ?, ?)", {id, filas, error.substr(0, 500)});
}

}  // namespace teskal::erp
