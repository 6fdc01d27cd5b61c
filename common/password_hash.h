#pragma once
// Users' passwords as usuarios.clave keeps them: Argon2id hashes (libsodium).
// The password is the typed text up to its last non-blank character, so a
// typed value blank-filled to its field checks like the same text unfilled.
#include <string>
#include <string_view>

namespace teskal::common {

// A new hash, with a fresh salt; throws std::runtime_error when the library
// cannot work (no memory).
std::string hashPassword(std::string_view password);

// Whether `password` matches `hash`; a blank or malformed hash matches nothing.
bool verifyPassword(std::string_view hash, std::string_view password);

}  // namespace teskal::common
