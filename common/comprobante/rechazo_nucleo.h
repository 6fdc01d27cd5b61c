#pragma once
// What the voucher kernel and the inventory document kernel share in talking
// to their routines: the refusals those routines raise in their own SQL
// states, thrown again as the kernels' exceptions, the step a failed routine
// was at, and a date as the server reads it.
#include <cstdio>
#include <optional>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::common {

inline constexpr const char* kRechazo = "45100";
inline constexpr const char* kRechazoPeriodo = "45101";

// Throws a refusal of a kernel routine as the kernel's own exception; returns
// on anything else, for the caller to throw again.
inline void lanzarRechazoDelNucleo(const data::DbError& e) {
  if (e.sqlState() == kRechazoPeriodo) throw PeriodoCerrado(e.description());
  if (e.sqlState() == kRechazo) throw ComprobanteRechazado(e.description());
}

// The step a kernel routine that failed on this session was at, as it leaves
// it in @kernel_paso ("cabeza", "lineas", ...; blank before its first); none
// when the session can no longer say.
inline std::optional<std::string> pasoDejadoPorElNucleo(data::Connection& conn) {
  try {
    data::Recordset rs(conn, "SELECT IFNULL(@kernel_paso, '') AS paso");
    return rs["paso"].str();
  } catch (const data::DbError&) {
    return std::nullopt;
  }
}

// Within the lines, the kind of detail row the voucher writer failed at, as
// it leaves it in @kernel_detalle ("documentos", "bases", "bancos"; blank at
// the lines themselves); none when the session can no longer say.
inline std::optional<std::string> detalleDejadoPorElNucleo(data::Connection& conn) {
  try {
    data::Recordset rs(conn, "SELECT IFNULL(@kernel_detalle, '') AS detalle");
    return rs["detalle"].str();
  } catch (const data::DbError&) {
    return std::nullopt;
  }
}

// yyyymmdd as the server reads a date.
inline std::string fechaIso(int fecha) {
  char t[16];
  std::snprintf(t, sizeof t, "%04d-%02d-%02d", fecha / 10000, fecha / 100 % 100, fecha % 100);
  return t;
}

}  // namespace teskal::common
