#pragma once
// Users' passwords as usuarios.clave keeps them: Argon2id hashes (libsodium).
// A password is its text up to the last non-blank character: a value
// blank-filled to its field hashes and checks like the same text unfilled,
// whichever caller passes it.
#include <string>
#include <string_view>

namespace teskal::common {

// A new hash, with a fresh salt; throws std::runtime_error when the library
// cannot work (no memory).
std::string hashPassword(std::string_view password);

// Whether `password` matches `hash`; a blank or malformed hash matches nothing.
bool verifyPassword(std::string_view hash, std::string_view password);

}  // namespace teskal::common
