/*
 * Reduces the company's lock row for the year to one Periodo, which mensajePeriodo puts into
 * words. The share lock lasts only as long as the caller's transaction, so check and write belong
 * in the same one.
 */
#include "common/comprobante/periodo_contable.h"

#include <cstdio>

#include "platform/data/recordset.h"

namespace teskal::common {

Periodo periodoContable(data::Connection& conn, std::uint32_t empresa, int fecha) {
  constexpr const char* kMeses[] = {"blq_ene", "blq_feb", "blq_mar", "blq_abr",
                                    "blq_may", "blq_jun", "blq_jul", "blq_ago",
                                    "blq_sep", "blq_oct", "blq_nov", "blq_dic"};
  // 20240315 gives 2024 here; 20240315 / 100 is 202403, which leaves month 3.
  const int ano = fecha / 10000;
  const int mes = fecha / 100 % 100;
  data::Recordset rs(conn,
                     "SELECT * FROM movctb_bloqueo WHERE empresa = ? AND blq_ano = ? "
                     "LOCK IN SHARE MODE",
                     {empresa, ano});
  if (rs.eof()) return Periodo::Abierto;
  // Tested before the month, so a closed year answers AnoCerrado even when the month is locked
  // too.
  if (rs["blq_cie"].boolean()) return Periodo::AnoCerrado;
  if (mes >= 1 && mes <= 12 && rs[kMeses[mes - 1]].boolean()) return Periodo::MesBloqueado;
  return Periodo::Abierto;
}

std::string mensajePeriodo(Periodo periodo, int fecha) {
  char texto[96];
  switch (periodo) {
    case Periodo::Abierto:
      return "";
    case Periodo::MesBloqueado:
      std::snprintf(texto, sizeof texto, "El período %04d/%02d está bloqueado", fecha / 10000,
                    fecha / 100 % 100);
      return texto;
    case Periodo::AnoCerrado:
      std::snprintf(texto, sizeof texto, "El año %04d está cerrado", fecha / 10000);
      return texto;
  }
  return "";
}

}  // namespace teskal::common
