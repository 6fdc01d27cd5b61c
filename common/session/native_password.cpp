#include "common/session/native_password.h"

#include <sodium.h>

#include <stdexcept>

namespace teskal::common {
namespace {

void initSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium no se pudo inicializar");
}

}  // namespace

std::string accountPasswordHash(std::string_view password) {
  initSodium();
  unsigned char digest[crypto_hash_sha512_BYTES];
  crypto_hash_sha512(digest, reinterpret_cast<const unsigned char*>(password.data()),
                     password.size());
  unsigned char key[crypto_scalarmult_ed25519_BYTES];
  // The base-point multiplication clamps the scalar as Ed25519 does.
  const int failed = crypto_scalarmult_ed25519_base(key, digest);
  sodium_memzero(digest, sizeof digest);
  if (failed != 0) throw std::runtime_error("No se pudo cifrar la contraseña");
  char text[sodium_base64_ENCODED_LEN(sizeof key, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, key, sizeof key, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
  return text;
}

std::string hashSalt(std::string_view hash) {
  // $argon2id$v=19$m=...,t=...,p=...$SALT$HASH
  if (hash.rfind("$argon2id$", 0) != 0) return {};
  std::size_t at = 0;
  for (int n = 0; n < 3; ++n) {
    at = hash.find('$', at + 1);
    if (at == std::string_view::npos) return {};
  }
  const std::size_t end = hash.find('$', at + 1);
  if (end == std::string_view::npos) return {};
  return std::string(hash.substr(at + 1, end - at - 1));
}

std::string sessionPassword(std::string_view password, std::string_view salt) {
  // Never an account without a password: no salt is a caller's fault.
  if (salt.empty()) throw std::runtime_error("La contraseña no tiene con qué cifrarse");
  initSodium();
  // The library's salt is 16 bytes: those of the salt text under a label of
  // their own, so the account's password never repeats the stored hash.
  unsigned char sal[crypto_pwhash_SALTBYTES];
  crypto_generichash_state st;
  static constexpr std::string_view kEtiqueta = "teskal cuenta de base de datos:";
  crypto_generichash_init(&st, nullptr, 0, sizeof sal);
  crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(kEtiqueta.data()),
                            kEtiqueta.size());
  crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(salt.data()), salt.size());
  crypto_generichash_final(&st, sal, sizeof sal);
  // The library gives 16 bytes at least; 15 of them make the 20 characters.
  unsigned char key[crypto_pwhash_BYTES_MIN];
  static_assert(sizeof key >= 15);
  if (crypto_pwhash(key, sizeof key, password.data(), password.size(), sal,
                    crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                    crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("No hay memoria para cifrar la contraseña");
  char text[sodium_base64_ENCODED_LEN(15, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, key, 15, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  sodium_memzero(key, sizeof key);
  return text;
}

}  // namespace teskal::common
