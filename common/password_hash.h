#pragma once
// Users' passwords as usuarios.clave keeps them: Argon2id hashes (libsodium).
// Callers pass the typed text up to its last non-blank character (a field's
// `trimmed()`), so a value blank-filled to its field checks like the same
// text unfilled; these functions take the text as given.
#include <string>
#include <string_view>

namespace teskal::common {

// A new hash, with a fresh salt; throws std::runtime_error when the library
// cannot work (no memory).
std::string hashPassword(std::string_view password);

// Whether `password` matches `hash`; a blank or malformed hash matches nothing.
bool verifyPassword(std::string_view hash, std::string_view password);

}  // namespace teskal::common
