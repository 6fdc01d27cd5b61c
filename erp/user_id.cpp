/*
 * Cuts a typed user id at its first space and lowers its ASCII capitals.
 */
#include "erp/user_id.h"

namespace teskal::erp {

std::string normalUserId(std::string_view typed) {
  std::string id(typed.substr(0, typed.find(' ')));
  for (char& c : id)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return id;
}

}  // namespace teskal::erp
