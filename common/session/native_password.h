#pragma once
// A user's database account and its password.
//
// The account's password is never the typed one: sessionPassword derives it
// by Argon2id from the typed password and the salt of the user's Argon2id hash
// (usuarios.clave, a fresh salt at every password change), so two users with
// one password have unrelated accounts' passwords and a guess costs one
// Argon2id for one user only. The login asks the salt on the login account
// (SP_INGRESO_USUARIO answers `sal`, nothing else of the user's).
//
// accountPasswordHash gives a password as the database server keeps an
// account's under the ed25519 plugin: the base64 (43 characters, no padding)
// of the Ed25519 public key whose secret scalar is the first half of
// SHA-512(password), clamped. The account statements carry this form
// (IDENTIFIED VIA ed25519 USING '...'), never the password, so the general log
// and the process list show no password.
//
//   const std::string hash = hashPassword(clave);           // usuarios.clave
//   const std::string cuenta = sessionPassword(clave, hashSalt(hash));
//   ... SP_GRABAR_USUARIO(..., hash, accountPasswordHash(cuenta)) ...
//   // the session then connects with `cuenta` as its password
#include <string>
#include <string_view>

namespace teskal::common {

std::string accountPasswordHash(std::string_view password);

// The salt of an Argon2id hash as crypto_pwhash_str writes it (the text
// between its fourth and fifth "$"); empty for any other text.
std::string hashSalt(std::string_view hash);

// The password of the user's own database account: 20 characters (120 bits,
// base64url) of Argon2id over the typed password, with the salt text `salt`.
// Throws std::runtime_error when the library cannot work (no memory) or the
// salt is empty (a hash that is no Argon2id one has none).
std::string sessionPassword(std::string_view password, std::string_view salt);

}  // namespace teskal::common
