// A form named with its library ("FRMVEN" of "SALESDESK.DLL") is created from
// the forms that library registers: the form registry loads the library
// through loadLibrary. Installed when the platform library loads, so every
// program and test has it.
#include "platform/forms/registry.h"
#include "platform/objects/library.h"

namespace teskal::objects {
namespace {

const bool installed = [] {
  forms::setLibraryLoader([](const std::string& library) { return loadLibrary(library); });
  return true;
}();

}  // namespace
}  // namespace teskal::objects
