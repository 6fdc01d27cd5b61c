/*
 * Decides from a database error whether a table, or one of a given year's tables, is absent; a
 * denied access counts the same as a missing table.
 */
#include "common/tablas_anio.h"

#include <string>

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
  // The error text must name one of the year's tables.
  for (std::string_view base : bases)
    if (e.description().find(data::yearTable(base, ano)) != std::string::npos) return true;
  return false;
}

}  // namespace teskal::common
