// Colombian legal time: UTC-5 the whole year, with no daylight saving. The
// dates and times of documents, signatures and the tax authority's answers are
// in it whatever zone the machine runs in, and every database session is set
// to it (platform/data/connection.cpp), so the server's NOW() and CURDATE()
// agree with the program's today.
#pragma once

#include <ctime>

namespace os {

// The offset as MariaDB's time_zone takes it.
inline constexpr const char* kZonaLegalSql = "-05:00";

// `when` broken down in Colombian legal time.
std::tm horaLegal(std::time_t when = std::time(nullptr));

// Today in Colombian legal time as yyyymmdd.
int hoyLegal();

}  // namespace os
