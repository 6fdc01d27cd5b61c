#pragma once

// The print class as it is when its library cannot be loaded: creating it
// fails with the library's own words, which name the class and the library.
// What the user is then told names neither.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/objects/object.h"

namespace teskal::testing {

inline void quitarClaseImpresion() {
  objects::registerClass("PRINTKIT.CLSIMPDOC", []() -> std::unique_ptr<objects::Object> {
    throw std::runtime_error("No se encontró la librería PRINTKIT.DLL");
  });
}

// Whether a text shown to the user keeps the print kit's internal names out.
inline bool sinNombresInternos(const std::string& texto) {
  return texto.find("PRINTKIT") == std::string::npos &&
         texto.find("CLSIMPDOC") == std::string::npos &&
         texto.find("librería") == std::string::npos;
}

}  // namespace teskal::testing
