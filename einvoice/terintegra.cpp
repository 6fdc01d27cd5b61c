/*
 * Both lookups run one query on the caller's connection and turn its first row into an optional;
 * no database error is caught here, so the caller handles it.
 */
#include "einvoice/terintegra.h"

#include "common/text/text_routines.h"
#include "platform/data/recordset.h"

namespace teskal::einvoice {

std::optional<TerceroIntegrado> TERINTEGRA(data::Connection& conn, const std::string& documento,
                                           const std::string& centro) {
  data::Recordset rs(conn, "CALL sp_ter_integra(?, ?)",
                     {common::sinBlancosFinales(documento), common::sinBlancosFinales(centro)});
  if (rs.eof()) return std::nullopt;
  return TerceroIntegrado{static_cast<std::uint64_t>(rs["ter_Teskal"].int64()),
                          static_cast<std::uint64_t>(rs["ter_Teskal_suc"].int64()),
                          static_cast<int>(rs["ter_Teskal_noiva"].int64())};
}

std::optional<long long> CALCDIAS(data::Connection& conn, const std::string& desde,
                                  const std::string& hasta) {
  // DATEDIFF takes the later date first, so `hasta` is bound before `desde`: from 2024-01-30 to
  // 2024/02/02 gives 3, and swapped dates give -3.
  data::Recordset rs(conn,
                     "SELECT DATEDIFF(teskalf_fecha(REPLACE(?, '-', '/'), '%Y/%m/%d'), "
                     "teskalf_fecha(REPLACE(?, '-', '/'), '%Y/%m/%d')) AS dias",
                     {hasta, desde});
  // DATEDIFF still returns a row when a date is NULL, so the value is tested too.
  if (rs.eof() || rs["dias"].isNull()) return std::nullopt;
  return rs["dias"].int64();
}

}  // namespace teskal::einvoice
