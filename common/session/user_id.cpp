/*
 * Cuts and lowercases ids by plain byte comparison, independent of locale.
 */
#include "common/session/user_id.h"

#include "platform/os/installation_settings.h"

namespace teskal::common {

std::string normalUserId(std::string_view typed) {
  // Without a blank the whole text is kept; a leading blank gives an empty id.
  std::string id(typed.substr(0, typed.find(' ')));
  for (char& c : id)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return id;
}

std::string usuarioAdmin() { return os::installationSetting("USUARIO-ADMIN").value_or("admin"); }

}  // namespace teskal::common
