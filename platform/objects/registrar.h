#pragma once
// What a library registers from its entry point: each form under the
// library's name, each class under "LIBRARY.CLASS".
//
//   TESKAL_LIBRARY_ENTRY() {
//     using teskal::objects::registrar;
//     registrar<FRMUNO>("SAMPLEDESK", "FRMUNO");   // open("FRMUNO", "SAMPLEDESK.DLL")
//     registrar<CLSDEMO>("SAMPLEDESK", "CLSDEMO"); // objects::create("SAMPLEDESK.CLSDEMO")
//   }
//
// The program registers its own forms the same way under its library name.
// Registering a name again replaces what it held.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/forms/form.h"
#include "platform/forms/registry.h"
#include "platform/objects/object.h"

namespace teskal::objects {

template <class T>
void registrar(std::string_view library, std::string_view name) {
  static_assert(std::is_base_of_v<forms::Form, T> || std::is_base_of_v<Object, T>,
                "registrar<T>: T is a form or an object");
  if constexpr (std::is_base_of_v<forms::Form, T>)
    forms::registerForm(library, name, [] { return std::make_unique<T>(); });
  else
    registerClass<T>(std::string(library) + "." + std::string(name));
}

}  // namespace teskal::objects
