#pragma once
// A password as the database server keeps an account's: "*" and the upper-case
// hex of SHA1(SHA1(password)). Statements carry this form (IDENTIFIED BY
// PASSWORD), never the password, so the general log and the process list
// show no password.
#include <string>
#include <string_view>

namespace teskal::common {

std::string nativePasswordHash(std::string_view password);

}  // namespace teskal::common
