#include "common/native_password.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace teskal::common {
namespace {

void sha1(const unsigned char* in, std::size_t size, unsigned char* out) {
  unsigned int length = 0;
  if (EVP_Digest(in, size, out, &length, EVP_sha1(), nullptr) != 1 || length != 20)
    throw std::runtime_error("No se pudo cifrar la contraseña");
}

}  // namespace

std::string nativePasswordHash(std::string_view password) {
  unsigned char once[20], twice[20];
  sha1(reinterpret_cast<const unsigned char*>(password.data()), password.size(), once);
  sha1(once, sizeof once, twice);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "*";
  for (unsigned char b : twice) {
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  }
  return out;
}

}  // namespace teskal::common
