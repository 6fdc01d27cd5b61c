#pragma once
// Year placeholders in the names of per-year tables (movinv_cab_YYYY...).
#include <string>
#include <string_view>

namespace teskal::data {

// Replaces every "YYYY", "XXXX", "AAAA", "ANOX", "XANO" and "yyyy" of the SQL
// text with the year, except inside quoted literals ('...' and "...", which
// MariaDB reads as texts). The year must be exactly four digits, 1900 to 9999
// (blanks around it are ignored); anything else throws DbError with the
// system's message "Año Sin Tablas de Movimiento".
std::string substituteYear(std::string_view sql, std::string_view year);
std::string substituteYear(std::string_view sql, int year);

// The name of a per-year table: its base ("movctb_cab_") followed by the
// checked year, refused as substituteYear refuses it.
std::string yearTable(std::string_view base, int year);

}  // namespace teskal::data
