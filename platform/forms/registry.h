#pragma once
// The process-wide form registry: libraries (and the program, under the empty
// library name) register form factories by (library, form name); open() and
// call() create forms from it. Names match case-insensitively.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace teskal::forms {

class Form;
using FormFactory = std::function<std::unique_ptr<Form>()>;

// Libraries are named as objects::normaliseLibraryName spells them
// ("SalesDesk.DLL" is "SALESDESK"); a blank name means the program's own.

// Registers (or replaces) a form of a library; the registry owns the factory.
// A name that is no library's ("SALES DESK.DLL") throws std::invalid_argument.
void registerForm(std::string_view library, std::string_view form, FormFactory factory);
void unregisterForm(std::string_view library, std::string_view form);
bool isRegistered(std::string_view library, std::string_view form);
// Every form registered now, as (library, form), in upper case and in order.
std::vector<std::pair<std::string, std::string>> registeredForms();

// Registers a form for a scope and restores what was there before (tests'
// stand-ins).
class ScopedForm {
 public:
  ScopedForm(std::string_view library, std::string_view form, FormFactory factory);
  ~ScopedForm();
  ScopedForm(const ScopedForm&) = delete;
  ScopedForm& operator=(const ScopedForm&) = delete;

 private:
  std::string library_, form_;
  FormFactory previous_;
};

// Loads a library by its normalised name so that it registers its forms
// (platform/objects installs one that dlopens libNAME.so). Returns false when
// the library cannot be loaded. Returns the loader installed before.
using LibraryLoader = std::function<bool(const std::string& library)>;
LibraryLoader setLibraryLoader(LibraryLoader loader);

struct Created {
  std::unique_ptr<Form> form;
  // Empty when created; otherwise the Spanish message for the caller.
  std::string error;
  bool missingLibrary = false;
};
// Creates form of library (blank: the program's own forms). A library with no
// forms registered yet is loaded first through the loader; a name that is no
// library's is a missing library.
Created createForm(std::string_view library, std::string_view form);

}  // namespace teskal::forms
