#pragma once
// The answer "this year's tables are missing": a browser or a save that reads a
// year nobody made tables for says so instead of showing a database failure.
#include <initializer_list>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"

namespace teskal::common {

// The server's "no such table", or, for a session account, its refusal of a
// table it has no rights on (1142), which for it means a table never made.
bool faltaTabla(const data::DbError& e);

// The same, and the table missing is one of the year's: a base ("movctb_cab_")
// of `bases` followed by the year.
bool faltaTablaDelAno(const data::DbError& e, int ano,
                      std::initializer_list<std::string_view> bases);

// Whether the year `ano` has every table of `bases` ("movinv_cab_" ...): a
// year outside 1900 to 9999 has none.
bool hayTablas(data::Connection& conexion, int ano, std::initializer_list<std::string_view> bases);

}  // namespace teskal::common
