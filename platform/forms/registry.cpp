/*
 * Maps (library, form) pairs to factories in one process-wide registry and builds forms from it,
 * loading a library on demand. Library names pass through libraryKey() and form names through
 * upperName() before they touch the map, so different spellings meet at one key. A set of library
 * names follows the map's keys; createForm() uses it to tell a library that still has to be loaded
 * from a known one that lacks the form.
 */
#include "platform/forms/registry.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/forms/form.h"
#include "platform/objects/library_name.h"

namespace teskal::forms {

namespace {
struct Registry {
  // (library, form), upper case
  std::map<std::pair<std::string, std::string>, FormFactory> forms;
  std::set<std::string> libraries;  // libraries with at least one form
  LibraryLoader loader;
};

// Built on first use, so a registration made while other files' statics are being initialised
// finds it ready.
Registry& registry() {
  static Registry r;
  return r;
}

// The registry's key of a library: "" for none (the program's own forms);
// nothing for a name that is no library's, which must never fall back on the
// program's own forms.
std::optional<std::string> libraryKey(std::string_view library) {
  std::string name = objects::normaliseLibraryName(library);
  // The normalised name is empty both for a blank library and for an unusable one, and only the
  // original text tells them apart: "  " gives the key "", "SALES DESK.DLL" gives no key.
  if (name.empty() && library.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
  return name;
}

std::string invalidName(std::string_view library) {
  return "El nombre de librería \"" + std::string(library) + "\" no es válido";
}

std::string keyOrThrow(std::string_view library) {
  auto key = libraryKey(library);
  if (!key) throw std::invalid_argument(invalidName(library));
  return *key;
}

// Erasing a form does not tell whether its library has others, so the set is built again from the
// keys left. A library that loses its last form drops out, and createForm() asks the loader for it
// again.
void rebuildLibraries() {
  auto& r = registry();
  r.libraries.clear();
  for (auto& [key, f] : r.forms) r.libraries.insert(key.first);
}
}  // namespace

void registerForm(std::string_view library, std::string_view form, FormFactory factory) {
  auto& r = registry();
  std::string lib = keyOrThrow(library);
  r.forms[{lib, upperName(form)}] = std::move(factory);
  r.libraries.insert(lib);
}

void unregisterForm(std::string_view library, std::string_view form) {
  if (auto lib = libraryKey(library)) registry().forms.erase({*lib, upperName(form)});
  rebuildLibraries();
}

bool isRegistered(std::string_view library, std::string_view form) {
  auto lib = libraryKey(library);
  return lib && registry().forms.count({*lib, upperName(form)}) != 0;
}

std::vector<std::pair<std::string, std::string>> registeredForms() {
  std::vector<std::pair<std::string, std::string>> out;
  // An entry with an empty factory is skipped, since createForm() could build nothing from it.
  for (const auto& [key, factory] : registry().forms)
    if (factory) out.push_back(key);
  return out;
}

ScopedForm::ScopedForm(std::string_view library, std::string_view form, FormFactory factory)
    : library_(keyOrThrow(library)), form_(upperName(form)) {
  auto& forms = registry().forms;
  // Copied before registerForm() overwrites the entry; it stays empty when there was none, which
  // makes the destructor unregister instead. Nested scopes over one form must therefore end in
  // reverse order.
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
  std::string name = upperName(form);
  Created out;
  std::optional<std::string> key = libraryKey(library);
  if (!key) {
    out.missingLibrary = true;
    out.error = invalidName(library);
    return out;
  }
  const std::string& lib = *key;
  if (!lib.empty() && !r.libraries.count(lib)) {
    bool loaded = r.loader && r.loader(lib);
    // The loader's true is not enough: the library must also have registered at least one form,
    // which shows in the same registry `r` refers to.
    if (!loaded || !r.libraries.count(lib)) {
      out.missingLibrary = true;
      out.error = "No se encontró la librería " + lib + " para abrir el formulario " + name;
      return out;
    }
  }
  // Looked up only after loading, so that forms the loader has just registered are found.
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
  // The normalised name, not the caller's spelling; a form opened from this one without naming a
  // library is sought there.
  out.form->setLibrary(lib);
  return out;
}

}  // namespace teskal::forms
