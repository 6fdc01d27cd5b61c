/*
 * Finds a library by its normalised name, opens it and runs its entry point, recording the name in
 * a shared set so that later requests return at once. One mutex guards the set and the whole load;
 * the error text is kept per thread.
 */
#include "platform/objects/library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

namespace teskal::objects {
namespace {

namespace fs = std::filesystem;

// Recursive because the entry point runs with the lock held and may call loadLibrary again on the
// same thread. A static inside a function is ready even when another file's static initialiser
// marks a library.
std::recursive_mutex& libraryMutex() {
  static std::recursive_mutex m;
  return m;
}

// Names of the libraries loaded or being loaded (registration may ask for
// another library, or for itself, while it runs).
std::set<std::string>& loadedLibraries() {
  static std::set<std::string> names;
  return names;
}

// Set on failure and not cleared on success, so it means something just after loadLibrary has
// returned false.
thread_local std::string lastError;

fs::path programFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

// Asks the dynamic linker which file contains normaliseLibraryName, and takes the folder of that
// file after resolving links.
fs::path platformFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&normaliseLibraryName), &info) == 0 || !info.dli_fname)
    return {};
  std::error_code ec;
  fs::path p = fs::canonical(info.dli_fname, ec);
  return ec ? fs::path() : p.parent_path();
}

std::vector<fs::path> searchFolders() {
  std::vector<fs::path> folders;
  auto add = [&](const fs::path& f) {
    if (f.empty()) return;
    for (const auto& known : folders)
      if (known == f) return;
    folders.push_back(f);
  };
  add(programFolder());
  add(platformFolder());
  // Empty entries are skipped by add: "/a::/b" gives /a and /b. Without a further colon, substr
  // takes the whole rest and the loop ends.
  if (const char* extra = std::getenv("TESKAL_LIBRARY_PATH")) {
    std::string_view rest(extra);
    while (!rest.empty()) {
      auto colon = rest.find(':');
      add(fs::path(std::string(rest.substr(0, colon))));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  return folders;
}

}  // namespace

bool isLibraryLoaded(std::string_view name) {
  std::lock_guard lock(libraryMutex());
  return loadedLibraries().count(normaliseLibraryName(name)) > 0;
}

void markLibraryLoaded(std::string_view name) {
  std::string base = normaliseLibraryName(name);
  if (base.empty()) return;
  std::lock_guard lock(libraryMutex());
  loadedLibraries().insert(base);
}

std::string lastLibraryError() { return lastError; }

bool loadLibrary(std::string_view name) {
  std::string base = normaliseLibraryName(name);
  if (base.empty()) {
    lastError = "El nombre de librería \"" + std::string(name) + "\" no es válido";
    return false;
  }
  std::lock_guard lock(libraryMutex());
  // Also true for a library whose registration is still running on this thread.
  if (loadedLibraries().count(base)) return true;

  std::string file = "lib" + base + ".so";
  fs::path found;
  for (const auto& folder : searchFolders()) {
    std::error_code ec;
    fs::path candidate = folder / file;
    // The error code form does not throw on an unreadable folder; the search moves on, and the
    // first match wins.
    if (fs::is_regular_file(candidate, ec)) {
      found = candidate;
      break;
    }
  }
  if (found.empty()) {
    lastError = "No se encontró la librería " + base + " (" + file + ")";
    return false;
  }
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call. RTLD_LOCAL keeps the
  // library's symbols, among them the entry name they all share, out of the lookup for others.
  void* handle = dlopen(found.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    lastError = "No se pudo cargar la librería " + base + ": " + (why ? why : "");
    return false;
  }
  using Entry = void (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(handle, "teskal_library_register"));
  if (!entry) {
    dlclose(handle);
    lastError = "La librería " + base + " no tiene el punto de entrada teskal_library_register";
    return false;
  }
  // Marked before registering, so that a library asking for itself while it
  // registers does not load twice. The handle stays open for the process.
  loadedLibraries().insert(base);
  // If the entry point throws, the name is taken out again, so a later request tries the load anew
  // instead of reporting success.
  try {
    entry();
  } catch (const std::exception& e) {
    // Creators it registered may point into it: the handle stays open.
    loadedLibraries().erase(base);
    lastError = "Falló el registro de la librería " + base + ": " + e.what();
    return false;
  }
  return true;
}

}  // namespace teskal::objects
