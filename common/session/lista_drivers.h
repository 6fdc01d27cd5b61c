#pragma once
// The ODBC drivers a connection form offers: the lines of LISTADRIVERS.TXT
// in the program's folder (blank lines left out, trailing blanks cut), or
// kDriversOdbc when there is no such file or it holds none. Each is a driver
// name as a connection text takes it, with its braces.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace teskal::common {

inline constexpr std::array<std::string_view, 7> kDriversOdbc = {"{MariaDB ODBC 2.0 Driver}",
                                                                 "{MySQL ODBC 8.0 Unicode Driver}",
                                                                 "{MySQL ODBC 5.3 Unicode Driver}",
                                                                 "{MySQL ODBC 5.2 Unicode Driver}",
                                                                 "{MySQL ODBC 5.1 Driver}",
                                                                 "{MySQL ODBC 3.51 Driver}",
                                                                 "{SQL Server}"};

std::vector<std::string> listaDeDrivers();

// The lines of LISTADRIVERS.TXT in the program's current folder, one entry
// a line as written (a blank line too); none without the file.
std::vector<std::string> lineasListaDrivers();

}  // namespace teskal::common
