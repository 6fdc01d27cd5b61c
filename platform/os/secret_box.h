#pragma once
// Secrets the system keeps to reach another server (a remote company's
// database password, the outside connection of av_conex) are stored sealed:
// libsodium's secretbox (XSalsa20-Poly1305) under the installation's key, the
// setting CLAVE-SECRETOS of teskal.conf (platform/os/installation_settings.h),
// made at first need in a file only its owner may read. A sealed value reads
// "sb1:" and the base64 of nonce and box; it fits 48 + 4/3 of the secret's
// length characters. The database never holds the secret itself.
#include <optional>
#include <string>
#include <string_view>

namespace teskal::os {

// The secret sealed under the installation's key (made when there is none).
// Throws std::runtime_error when no key can be read or made.
std::string sealSecret(std::string_view secret);

// The secret of a stored value: a sealed one opened with the installation's
// key; one stored before values were sealed ("sb1:" missing) as it stands, so
// rows written earlier keep working. Nothing when a sealed value does not open
// (another installation's key, a value changed in the database).
std::optional<std::string> openSecret(std::string_view stored);

// Whether a stored value is sealed.
bool isSealed(std::string_view stored);

}  // namespace teskal::os
