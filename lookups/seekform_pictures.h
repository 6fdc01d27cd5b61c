#pragma once
// The search forms' pictures, shipped in the "pictures" folder beside the
// program (drawn by make-seekform-pictures, committed under lookups/pictures).
#include <string>
#include <string_view>

#include "platform/os/paths.h"

namespace teskal::lookups {

inline constexpr std::string_view kIconoBuscar = "buscar.png";
inline constexpr std::string_view kBotonNuevo = "nuevo.png";
// Three frames side by side.
inline constexpr std::string_view kBotonNuevoAnimado = "nuevo_animado.png";

inline std::string imagen(std::string_view file) {
  return (os::programFolder() / "pictures" / file).string();
}

}  // namespace teskal::lookups
