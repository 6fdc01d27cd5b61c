/*
 * Looks settings up by name, first in the environment and then in the first teskal.conf found
 * along a fixed list of folders. The same list decides which file is rewritten when a setting is
 * dropped or the key for secrets is made. It is built anew at each call, so a change of
 * environment counts at once and no value is cached here.
 */
#include "platform/os/installation_settings.h"

#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Takes blanks, tabs and carriage returns off both ends; text made of nothing else gives an empty
// string.
std::string trim(std::string_view s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// The order is the precedence: callers stop at the first file they can settle on. An empty
// TESKAL_CONFIG_DIR counts as unset and adds no place.
std::vector<fs::path> candidates() {
  std::vector<fs::path> files;
  if (auto dir = env("TESKAL_CONFIG_DIR"); !dir.empty())
    files.push_back(fs::path(dir) / "teskal.conf");
  files.push_back(os::programFolder() / "teskal.conf");
  files.push_back(os::userSettingsFolder() / "teskal.conf");
  return files;
}

constexpr std::string_view kClaveSecretos = "CLAVE-SECRETOS";

// Succeeds only when the text decodes to exactly `size` bytes: 32 bytes take 44 characters,
// padding included. With no characters to ignore and no end pointer given, sodium_base642bin also
// fails on a stray character, such as a blank after the key.
std::optional<std::string> decodedKey(const std::string& text, std::size_t size) {
  std::string key(size, '\0');
  std::size_t got = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(key.data()), key.size(), text.data(),
                        text.size(), nullptr, &got, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      got != size)
    return std::nullopt;
  return key;
}

}  // namespace

std::string installationSecretKey(std::size_t size) {
  // sodium_init gives 1 when the library was already set up, so only a negative result is a
  // failure and repeated calls pass.
  if (sodium_init() < 0) throw std::runtime_error("libsodium no se pudo inicializar");
  if (auto text = installationSetting(kClaveSecretos)) {
    // A key that is present but does not decode is an error, never replaced: a new one could not
    // open what the old one sealed.
    if (auto key = decodedKey(*text, size)) return *key;
    throw std::runtime_error(
        "La clave de los secretos de la instalación (CLAVE-SECRETOS) no sirve");
  }
  // The file the settings come from, or the first place one may be.
  fs::path file;
  std::string content;
  for (const auto& candidate : candidates()) {
    os::SettingsFile f = os::openSettingsFile(candidate);
    // Only a missing file lets the search go on. A key written to a later file would be passed
    // over as soon as the earlier one could be read.
    if (f.problem == os::SettingsFileProblem::Missing) continue;
    std::error_code ec;
    if (!f || !os::readAll(f.fd, content, ec))
      throw std::runtime_error("El archivo de ajustes " + candidate.string() +
                               " no se puede usar para guardar la clave de los secretos");
    file = candidate;
    break;
  }
  // No file exists yet, so one is started; the program's folder is not a choice here, though it is
  // searched.
  if (file.empty()) {
    const auto dir = env("TESKAL_CONFIG_DIR");
    file = (dir.empty() ? os::userSettingsFolder() : fs::path(dir)) / "teskal.conf";
  }
  std::string key(size, '\0');
  randombytes_buf(key.data(), key.size());
  // The encoded length counts the closing NUL: 45 for 32 bytes. The resize below cuts the text
  // back to its 44 characters.
  std::string text(sodium_base64_encoded_len(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(key.data()),
                    key.size(), sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.find('\0'));
  // Without this line end the key would join the last line: "OTRO=1" would become
  // "OTRO=1CLAVE-SECRETOS=...", and the key would not be found again.
  if (!content.empty() && content.back() != '\n') content += '\n';
  content += std::string(kClaveSecretos) + "=" + text + "\n";
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!os::writeFile(file, content, ec, 0600))
    throw std::runtime_error("No se pudo guardar la clave de los secretos en " + file.string());
  return key;
}

std::optional<std::string> installationSetting(std::string_view name) {
  std::string var = "TESKAL_";
  // Only "-" changes, not the case: CLAVE-SECRETOS is looked for as TESKAL_CLAVE_SECRETOS.
  for (char c : name) var += c == '-' ? '_' : c;
  if (auto v = env(var.c_str()); !v.empty()) return v;

  for (const auto& file : candidates()) {
    os::SettingsFile f = os::openSettingsFile(file);
    if (f.problem == os::SettingsFileProblem::Missing ||
        f.problem == os::SettingsFileProblem::Unreadable)
      continue;
    // The first file found is the only one read. One that someone else could
    // have changed (the first password, the programs started) holds nothing.
    std::string text;
    std::error_code ec;
    if (!f || !os::readAll(f.fd, text, ec)) return std::nullopt;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
      auto eq = line.find('=');
      // The first "=" splits the line, so a value may hold others; a line without one is skipped.
      if (eq == std::string::npos || trim(line.substr(0, eq)) != name) continue;
      // The value is kept as written, blanks inside included; only the line end goes.
      std::string value = line.substr(eq + 1);
      if (!value.empty() && value.back() == '\r') value.pop_back();
      // The first line of that name decides: if it is empty, neither later lines nor later files
      // are tried.
      if (value.empty()) return std::nullopt;
      return value;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// Works on the file alone; a value set in the environment stays in force.
bool forgetInstallationSetting(std::string_view name) {
  for (const auto& file : candidates()) {
    os::SettingsFile f = os::openSettingsFile(file);
    if (f.problem == os::SettingsFileProblem::Missing ||
        f.problem == os::SettingsFileProblem::Unreadable)
      continue;
    std::string text;
    std::error_code ec;
    if (!f || !os::readAll(f.fd, text, ec)) return false;
    std::istringstream in(text);
    std::string kept, line;
    bool found = false;
    while (std::getline(in, line)) {
      const auto eq = line.find('=');
      if (eq != std::string::npos && trim(line.substr(0, eq)) == name) {
        found = true;
        continue;
      }
      // getline took the line end off, so it is put back; a last line that had none gains one.
      kept += line + "\n";
    }
    // With nothing to remove, the file is not written at all.
    return !found || os::writeFile(file, kept, ec, 0600);
  }
  return true;
}

}  // namespace teskal::os
