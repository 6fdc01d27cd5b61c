#pragma once
// How a C++ caller runs the search: fill SEEKFORM-LINKAGE-ENTRADA (and -OD,
// LK-TEXTO-CADENA) as usual, then
//
//   if (lookups::buscarEnMaestro(*this)) codigo = seekformSalida().codigo;
//
// The answer says whether a row was picked; SEEKFORM-LINKAGE-SALIDA is written
// only then, and keeps what it held otherwise. Header only: callers reach the
// library by name and do not link it.
#include <utility>

#include "platform/forms/form.h"

namespace teskal::lookups {

// What the search form tells its caller besides the shared record.
class Eleccion {
 public:
  virtual ~Eleccion() = default;
  virtual bool elegido() const = 0;
};

// Calls "SEEKFORM" of "SEEKFORM.dll" and waits for it; false when nothing was
// picked or the search could not be opened. `fallo`, when given, receives the
// failed call (a shown search leaves it as it was).
inline bool buscarEnMaestro(forms::Form& desde, forms::OpenResult* fallo = nullptr) {
  forms::OpenResult r = desde.call("SEEKFORM", "SEEKFORM.dll");
  if (!r && fallo) *fallo = std::move(r);
  const auto* eleccion = r ? dynamic_cast<const Eleccion*>(r.form.get()) : nullptr;
  return eleccion && eleccion->elegido();
}

}  // namespace teskal::lookups
