/*
 * Recognises a year without tables either from the error a query raised or beforehand, by counting
 * names in information_schema. The checks that take a year refuse one out of range before building
 * any table name.
 */
#include "common/comprobante/tablas_anio.h"

#include <string>
#include <vector>

#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::common {
namespace {

constexpr unsigned kAccesoNegado = 1142;  // ER_TABLEACCESS_DENIED_ERROR

}  // namespace

bool faltaTabla(const data::DbError& e) {
  return e.status() == data::kStatusTableMissing || e.code() == kAccesoNegado;
}

bool faltaTablaDelAno(const data::DbError& e, int ano,
                      std::initializer_list<std::string_view> bases) {
  if (!faltaTabla(e) || ano < 1900 || ano > 9999) return false;
  // The error is matched by its text, which has to contain a full name such as movctb_cab_2024.
  for (std::string_view base : bases)
    if (e.description().find(data::yearTable(base, ano)) != std::string::npos) return true;
  return false;
}

bool hayTablas(data::Connection& conexion, int ano, std::initializer_list<std::string_view> bases) {
  if (ano < 1900 || ano > 9999 || bases.size() == 0) return false;
  std::string sql =
      "SELECT COUNT(*) AS n FROM information_schema.tables WHERE table_schema = DATABASE() "
      "AND table_name IN (?";
  std::vector<data::Value> nombres;
  for (std::string_view base : bases) {
    // The text already holds the first placeholder, so three bases end as (?, ?, ?).
    if (!nombres.empty()) sql += ", ?";
    nombres.emplace_back(data::yearTable(base, ano));
  }
  data::Recordset rs;
  rs.open(conexion, sql + ")", nombres);
  return rs["n"].int64() == static_cast<long long>(bases.size());
}

}  // namespace teskal::common
