#pragma once
// The session a stock capture form opens on in the line-entry benches: the
// database's connection text, company 1, an administrator, a new document
// dated `fecha` (yyyymmdd).
#include <string>

#include "bench/bench_server.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"

namespace teskal::bench {

inline void sesionCaptura(const std::string& database, unsigned fecha) {
  conexionAdo().texto = connectionText(database);
  linkageEmpresa().codigo = 1u;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  linkageFrmmovcap().modo = "N";
  linkageFrmmovcap().fecha = fecha;
}

}  // namespace teskal::bench
