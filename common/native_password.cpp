/*
 * Turns a password into its stored key text through SHA-512, an Ed25519 base-point multiplication
 * and base64.
 */
#include "common/native_password.h"

#include <sodium.h>

#include <stdexcept>

namespace teskal::common {

std::string accountPasswordHash(std::string_view password) {
  // Returns 1 when the library is already initialised, so repeated calls pass and just a negative
  // result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium no se pudo inicializar");
  unsigned char digest[crypto_hash_sha512_BYTES];
  crypto_hash_sha512(digest, reinterpret_cast<const unsigned char*>(password.data()),
                     password.size());
  unsigned char key[crypto_scalarmult_ed25519_BYTES];
  // The base-point multiplication clamps the scalar as Ed25519 does.
  const int failed = crypto_scalarmult_ed25519_base(key, digest);
  // Wiped before the check below, so the digest is cleared on failure too.
  sodium_memzero(digest, sizeof digest);
  if (failed != 0) throw std::runtime_error("No se pudo cifrar la contraseña");
  char text[sodium_base64_ENCODED_LEN(sizeof key, sodium_base64_VARIANT_ORIGINAL_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, key, sizeof key, sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
  return text;
}

}  // namespace teskal::common
