#include "common/session/password_hash.h"

#include <sodium.h>

#include <stdexcept>

namespace teskal::common {
namespace {

void initSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium no se pudo inicializar");
}

// The text up to its last non-blank character, as a terminated string: the
// library takes no null pointer, even for no characters.
std::string trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1));
}

}  // namespace

std::string hashPassword(std::string_view password) {
  initSodium();
  const std::string clave = trimmed(password);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, clave.c_str(), clave.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("No hay memoria para cifrar la contraseña");
  return out;
}

bool verifyPassword(std::string_view hash, std::string_view password) {
  initSodium();
  // The library wants a terminated string of at most STRBYTES - 1 characters.
  if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  std::string h(hash);
  const std::string clave = trimmed(password);
  return crypto_pwhash_str_verify(h.c_str(), clave.c_str(), clave.size()) == 0;
}

}  // namespace teskal::common
