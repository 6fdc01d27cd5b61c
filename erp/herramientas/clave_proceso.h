#pragma once
// The gate of the protected tools (free SQL statements, the clearing of the
// 2012 inventory costs): the tools' right and the process's password, both
// answered by the database (SP_CLAVE_PROCESO), and the audit row a run writes
// before it starts and closes with its outcome (SP_AUDITA_PROCESO,
// SP_AUDITA_RESULTADO).
#include <cstdint>
#include <string>

#include "platform/data/connection.h"

namespace teskal::erp {

inline constexpr const char* kProcesoSql = "SQL";
inline constexpr const char* kProcesoCostos2012 = "COSTOS2012";

// Every refusal ends the tool without a message, as a wrong password does.
enum class Acceso {
  Permitido,
  ClaveErrada,
  SinDerecho,    // also when asking failed
  NoHabilitada,  // no password set for the process
};

// Whether `clave` opens `proceso` for the caller in `empresa`. Trailing
// blanks of the typed text do not count; leading blanks and case do.
Acceso accesoProceso(data::Connection& conn, std::uint32_t empresa, const char* proceso,
                     const std::string& clave);

// True when permitted; a refusal shows nothing.
bool avisarAcceso(Acceso a);

// The audit row of a run about to start, committed at once; its id.
std::uint64_t auditarProceso(data::Connection& conn, std::uint32_t empresa, const char* proceso,
                             const std::string& texto);
// The outcome of that run: the rows it touched, or the server's error.
void auditarResultado(data::Connection& conn, std::uint64_t id, std::uint64_t filas,
                      const std::string& error);

}  // namespace teskal::erp
