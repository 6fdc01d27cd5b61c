/*
 * Works out each folder from the environment at every call, with a fallback when a variable is
 * unset or empty, and turns Windows names and drive paths into Linux ones. getEnv sends the known
 * names to the folder functions, and drivePath builds on driveFolder, which asks
 * installationSetting. That in turn calls programFolder and userSettingsFolder, so those two must
 * not read an installation setting themselves, or the calls would go round in a circle.
 */
#include "platform/os/paths.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "platform/os/files.h"
#include "platform/os/installation_settings.h"

namespace teskal::os {
namespace {

namespace fs = std::filesystem;

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// Folds only the letters A to Z, whatever the locale; other bytes must match exactly.
bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto low = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (low(a[i]) != low(b[i])) return false;
  }
  return true;
}

}  // namespace

fs::path programFolder() {
  if (std::string set = env("TeskalERP"); !set.empty()) return fs::path(set);
  std::error_code ec;
  // This link names the running executable. If it cannot be read, the current folder stands in,
  // which may itself be empty.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? currentFolder() : exe.parent_path();
}

fs::path allUsersProfile() {
  if (std::string set = env("TESKAL_TEMP_ROOT"); !set.empty()) return fs::path(set);
  return fs::path("/var/tmp") / ("teskal-" + std::to_string(::geteuid()));
}

fs::path sharedTempFolder() { return allUsersProfile() / "temp"; }

fs::path sharedTempFolder(std::string_view name) { return sharedTempFolder() / std::string(name); }

fs::path userSettingsFolder() {
  if (std::string xdg = env("XDG_CONFIG_HOME"); !xdg.empty()) return fs::path(xdg) / "teskal";
  std::string home = env("HOME");
  return fs::path(home.empty() ? "/tmp" : home) / ".config" / "teskal";
}

fs::path userTempFolder() {
  std::string tmp = env("TMPDIR");
  return fs::path(tmp.empty() ? "/tmp" : tmp);
}

fs::path programFilesFolder() {
  if (std::string set = env("TESKAL_PROGRAM_FILES"); !set.empty()) return fs::path(set);
  // "/opt/teskal/bin" gives "/opt/teskal". The parent is empty when the program folder is empty or
  // a single relative name.
  fs::path parent = programFolder().parent_path();
  return parent.empty() ? fs::path("/opt") : parent;
}

std::string processorArchitecture() {
  struct utsname u {};
  std::string machine = ::uname(&u) == 0 ? u.machine : "";
  if (machine == "x86_64") return "AMD64";
  if (machine == "aarch64") return "ARM64";
  // Matches i386 to i686 alike: four characters, an "i" first and "86" last. Other machines keep
  // the name uname gives, which is empty if it fails.
  if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") return "x86";
  return machine;
}

// Known names match in any case; any other is looked up exactly as written, since Linux variables
// are case-sensitive.
std::string getEnv(std::string_view name) {
  if (equalNoCase(name, "TeskalERP")) return programFolder().string();
  if (equalNoCase(name, "ALLUSERSPROFILE")) return allUsersProfile().string();
  if (equalNoCase(name, "APPDATA")) return userSettingsFolder().string();
  if (equalNoCase(name, "TEMP") || equalNoCase(name, "TMP")) return userTempFolder().string();
  if (equalNoCase(name, "ProgramFiles(x86)") || equalNoCase(name, "ProgramFiles"))
    return programFilesFolder().string();
  if (equalNoCase(name, "PROCESSOR_ARCHITECTURE")) return processorArchitecture();
  return env(std::string(name).c_str());
}

bool makeSharedTempFolders(std::error_code& ec) {
  // The root's parents (e.g. a test's own folder) are made as ordinary
  // folders; from the root down every folder is checked.
  fs::path root = allUsersProfile();
  if (root.has_parent_path()) fs::create_directories(root.parent_path(), ec);
  // These two hold all the rest, so a failure here ends the work at once.
  if (!makeSafeFolder(root, ec) || !makeSafeFolder(sharedTempFolder(), ec)) return false;
  // One folder that cannot be made leaves the others to be made; the first
  // failure is the one reported.
  bool todas = true;
  std::error_code primero;
  // std::exchange gives the old value of `todas`, true only at the first failure, so later ones do
  // not replace `primero`.
  for (const char* name : {"teskalimg", "teskalxml", "teskalpdf", "teskalkwx", "teskalqr"})
    if (!makeSafeFolder(sharedTempFolder(name), ec) && std::exchange(todas, false)) primero = ec;
  // Later calls have used `ec` too; this puts back the first error, or clears it when all went
  // well.
  ec = primero;
  return todas;
}

fs::path currentFolder() {
  // The error form returns an empty path instead of throwing, for instance when the folder was
  // deleted.
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::path() : cwd;
}

std::string nativePath(std::string_view path) {
  std::string out(path);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

fs::path driveFolder(char letter) {
  // 'c' and 'C' both ask for UNIDAD-C, and the default below is "unidad-c" for both. The
  // arithmetic holds for ASCII letters only, which drivePath checks before it calls.
  const auto upper = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 32 : letter);
  if (auto set = installationSetting(std::string("UNIDAD-") + upper)) return fs::path(*set);
  fs::path data(env("XDG_DATA_HOME"));
  if (data.empty()) {
    const std::string home = env("HOME");
    data = fs::path(home.empty() ? "/tmp" : home) / ".local" / "share";
  }
  return data / "teskal" / (std::string("unidad-") + static_cast<char>(upper + 32));
}

fs::path drivePath(std::string_view windowsPath) {
  const bool drive = windowsPath.size() >= 2 && windowsPath[1] == ':' &&
                     ((windowsPath[0] >= 'A' && windowsPath[0] <= 'Z') ||
                      (windowsPath[0] >= 'a' && windowsPath[0] <= 'z'));
  if (!drive) return fs::path(nativePath(windowsPath));
  fs::path p = driveFolder(windowsPath[0]);
  // relative_path drops the slash after the drive. Joining "/KORMADEX" as it stands would replace
  // the drive's folder instead of going below it.
  for (const fs::path& part : fs::path(nativePath(windowsPath.substr(2))).relative_path()) {
    // A path that ends in a separator yields an empty last part.
    if (part.empty()) continue;
    std::error_code ec;
    // The exact spelling is tried first, so it wins where two names differ only in case. Each part
    // is sought in the folder already found: with "Kormadex" on disk, "c:\kormadex\OTRO.ASC" goes
    // on from there and keeps "OTRO.ASC" if nothing matches.
    if (fs::exists(p / part, ec)) {
      p /= part;
    } else if (auto found = findFileNoCase(p, part.string())) {
      p = *found;
    } else {
      p /= part;
    }
  }
  return p;
}

}  // namespace teskal::os
