#pragma once
// A password as the database server keeps an account's under the ed25519
// plugin: the base64 (43 characters, no padding) of the Ed25519 public key
// whose secret scalar is the first half of SHA-512(password), clamped. The
// account statements carry this form (IDENTIFIED VIA ed25519 USING '...'),
// never the password, so the general log and the process list show no
// password; a stored key does not let anyone log in, as a stolen native
// double-SHA-1 hash together with one captured login did.
#include <string>
#include <string_view>

namespace teskal::common {

std::string accountPasswordHash(std::string_view password);

}  // namespace teskal::common
