#include "platform/os/installation_settings.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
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

std::string trim(std::string_view s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

std::vector<fs::path> candidates() {
  std::vector<fs::path> files;
  if (auto dir = env("TESKAL_CONFIG_DIR"); !dir.empty())
    files.push_back(fs::path(dir) / "teskal.conf");
  files.push_back(os::programFolder() / "teskal.conf");
  files.push_back(os::userSettingsFolder() / "teskal.conf");
  return files;
}

}  // namespace

std::optional<std::string> installationSetting(std::string_view name) {
  std::string var = "TESKAL_";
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
      if (eq == std::string::npos || trim(line.substr(0, eq)) != name) continue;
      // The value is kept as written, blanks inside included; only the line end goes.
      std::string value = line.substr(eq + 1);
      if (!value.empty() && value.back() == '\r') value.pop_back();
      if (value.empty()) return std::nullopt;
      return value;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace teskal::os
