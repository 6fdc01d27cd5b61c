#pragma once
// A user id as usuarios keeps it and the database account is named: the
// typed text up to its first blank, in lower case, so "ADMIN" and "admin" are
// one user everywhere.

#include <string>
#include <string_view>

namespace teskal::common {

std::string normalUserId(std::string_view typed);

// The id of the built-in administrator account: the installation setting
// USUARIO-ADMIN, else "admin", the id the login gives it.
std::string usuarioAdmin();

}  // namespace teskal::common
