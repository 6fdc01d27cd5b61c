#pragma once
// What the voucher kernel and the inventory document kernel share in talking
// to their routines: the refusals those routines raise in their own SQL
// states, thrown again as the kernels' exceptions, and a date as the server
// reads it.
#include <cstdio>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/db_error.h"

namespace teskal::common {

inline constexpr const char* kRechazo = "45100";
inline constexpr const char* kRechazoPeriodo = "45101";

// Throws a refusal of a kernel routine as the kernel's own exception; returns
// on anything else, for the caller to throw again.
inline void lanzarRechazoDelNucleo(const data::DbError& e) {
  if (e.sqlState() == kRechazoPeriodo) throw PeriodoCerrado(e.description());
  if (e.sqlState() == kRechazo) throw ComprobanteRechazado(e.description());
}

// yyyymmdd as the server reads a date.
inline std::string fechaIso(int fecha) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", fecha / 10000, fecha / 100 % 100, fecha % 100);
  return t;
}

}  // namespace teskal::common
