/*
 * Turns a secret into a prefixed, printable string and back. sealSecret puts a random nonce and
 * the encrypted box in one buffer and encodes it in base64; openSecret undoes those steps, and
 * passes through text without the prefix. Both start libsodium first and ask installationSecretKey
 * for the same key, so a value opens only under the key that sealed it.
 */
#include "platform/os/secret_box.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

#include "platform/os/installation_settings.h"

namespace teskal::os {
namespace {

// The prefix alone tells sealed values from plain ones; changing it would make values already
// stored read as plain text.
constexpr std::string_view kPrefix = "sb1:";
constexpr int kBase64 = sodium_base64_VARIANT_ORIGINAL;

std::string base64(const unsigned char* data, std::size_t size) {
  // The encoded length counts the closing NUL, which the resize below cuts off again.
  std::string out(sodium_base64_encoded_len(size, kBase64), '\0');
  sodium_bin2base64(out.data(), out.size(), data, size, kBase64);
  out.resize(out.find('\0'));
  return out;
}

std::optional<std::vector<unsigned char>> unbase64(std::string_view text) {
  // Decoding never gives more bytes than there are characters, so this is room enough; the real
  // size is set afterwards.
  std::vector<unsigned char> out(text.size());
  std::size_t size = 0;
  // With no characters to ignore and no end pointer, the whole text must be valid base64, or the
  // call fails.
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &size, nullptr,
                        kBase64) != 0)
    return std::nullopt;
  out.resize(size);
  return out;
}

// sodium_init may be called again once it has succeeded (it then returns 1), so only a negative
// result is an error.
void init() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium no se pudo inicializar");
}

}  // namespace

bool isSealed(std::string_view stored) { return stored.starts_with(kPrefix); }

std::string sealSecret(std::string_view secret) {
  init();
  const std::string key = installationSecretKey(crypto_secretbox_KEYBYTES);
  // The layout is nonce (24 bytes), MAC (16), then as many bytes as the secret: 7 bytes of secret
  // make 47, which are 64 characters in base64 and 68 with the prefix.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                 secret.size());
  unsigned char* nonce = box.data();
  // Each call draws a new nonce, because secretbox loses its secrecy if one is repeated under the
  // same key. It is no secret and travels at the front of the buffer.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                        reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nonce,
                        reinterpret_cast<const unsigned char*>(key.data()));
  return std::string(kPrefix) + base64(box.data(), box.size());
}

std::optional<std::string> openSecret(std::string_view stored) {
  if (!isSealed(stored)) return std::string(stored);
  init();
  const auto box = unbase64(stored.substr(kPrefix.size()));
  // This also keeps the size subtraction below from wrapping around: "sb1:AAAA" decodes to 3 bytes
  // and stops here.
  if (!box || box->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return std::nullopt;
  const std::string key = installationSecretKey(crypto_secretbox_KEYBYTES);
  const std::size_t size = box->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
  std::string secret(size, '\0');
  // The MAC is verified before anything is decrypted, so a wrong key or a changed byte ends here
  // and not in garbled text.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(secret.data()),
                                 box->data() + crypto_secretbox_NONCEBYTES,
                                 box->size() - crypto_secretbox_NONCEBYTES, box->data(),
                                 reinterpret_cast<const unsigned char*>(key.data())) != 0)
    return std::nullopt;
  return secret;
}

}  // namespace teskal::os
