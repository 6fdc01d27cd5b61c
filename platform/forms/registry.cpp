#include "platform/forms/registry.h"

#include <map>
#include <set>
#include <utility>

#include "platform/forms/form.h"

namespace teskal::forms {

namespace {
struct Registry {
  // (library, form), upper case
  std::map<std::pair<std::string, std::string>, FormFactory> forms;
  std::set<std::string> libraries;  // libraries with at least one form
  LibraryLoader loader;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && sameName(s.substr(s.size() - suffix.size()), suffix);
}

void rebuildLibraries() {
  auto& r = registry();
  r.libraries.clear();
  for (auto& [key, f] : r.forms) r.libraries.insert(key.first);
}
}  // namespace

std::string normalizeLibrary(std::string_view library) {
  while (!library.empty() && library.back() == ' ') library.remove_suffix(1);
  while (!library.empty() && library.front() == ' ') library.remove_prefix(1);
  size_t slash = library.find_last_of("/\\");
  if (slash != std::string_view::npos) library.remove_prefix(slash + 1);
  bool so = endsWithNoCase(library, ".so");
  for (std::string_view ext : {".dll", ".so", ".ocx", ".exe"})
    if (endsWithNoCase(library, ext)) {
      library.remove_suffix(ext.size());
      break;
    }
  // Only our own file names carry the "lib" prefix ("LIBROS.DLL" keeps it).
  if (so && library.size() > 3 && sameName(library.substr(0, 3), "lib")) library.remove_prefix(3);
  return upperName(library);
}

void registerForm(std::string_view library, std::string_view form, FormFactory factory) {
  auto& r = registry();
  std::string lib = normalizeLibrary(library);
  r.forms[{lib, upperName(form)}] = std::move(factory);
  r.libraries.insert(lib);
}

void unregisterForm(std::string_view library, std::string_view form) {
  registry().forms.erase({normalizeLibrary(library), upperName(form)});
  rebuildLibraries();
}

bool isRegistered(std::string_view library, std::string_view form) {
  return registry().forms.count({normalizeLibrary(library), upperName(form)}) != 0;
}

ScopedForm::ScopedForm(std::string_view library, std::string_view form, FormFactory factory)
    : library_(normalizeLibrary(library)), form_(upperName(form)) {
  auto& forms = registry().forms;
  if (auto it = forms.find({library_, form_}); it != forms.end()) previous_ = it->second;
  registerForm(library_, form_, std::move(factory));
}

ScopedForm::~ScopedForm() {
  if (previous_)
    registerForm(library_, form_, std::move(previous_));
  else
    unregisterForm(library_, form_);
}

LibraryLoader setLibraryLoader(LibraryLoader loader) {
  return std::exchange(registry().loader, std::move(loader));
}

Created createForm(std::string_view library, std::string_view form) {
  auto& r = registry();
  std::string lib = normalizeLibrary(library);
  std::string name = upperName(form);
  Created out;
  if (!lib.empty() && !r.libraries.count(lib)) {
    bool loaded = r.loader && r.loader(lib);
    if (!loaded || !r.libraries.count(lib)) {
      out.missingLibrary = true;
      out.error = "No se encontró la librería " + lib + " para abrir el formulario " + name;
      return out;
    }
  }
  auto it = r.forms.find({lib, name});
  if (it == r.forms.end() || !it->second) {
    out.error = lib.empty() ? "No existe el formulario " + name
                            : "No existe el formulario " + name + " en la librería " + lib;
    return out;
  }
  out.form = it->second();
  if (!out.form) {
    out.error = "No se pudo crear el formulario " + name;
    return out;
  }
  out.form->setLibrary(lib);
  return out;
}

}  // namespace teskal::forms
