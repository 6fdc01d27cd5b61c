#pragma once
// The menu bar the sales captures (delivery note, order, quotation, travel
// agency note) share: the file menu's save and exit, and the edit menu's
// master search followed by the capture's own items.
#include <span>

#include "platform/forms/form.h"

namespace teskal::sales::captura {

// An item of the edit menu after the master search: its name, caption and
// the letter that calls it with Ctrl.
struct ItemEdicion {
  const char* nombre;
  const char* caption;
  char tecla;
};

// The copy of the previous value and of the header's, and the due date: the
// edit items of the order, the quotation and the delivery note.
inline constexpr ItemEdicion kEdicionCaptura[] = {{"MnuCV", "&Copiar Dato Anterior", 'V'},
                                                  {"MnuCZ", "Copiar Dato de Cabecera", 'Z'},
                                                  {"MnuVence", "Calcular Vencimiento", 'D'}};

// Archivo: Actualizar Tablas (Ctrl+S), a separator, Salir (Ctrl+X); Edición:
// Buscar en Maestros (F7) and `edicion`, in its order.
void menuCaptura(forms::Form& f, std::span<const ItemEdicion> edicion);

}  // namespace teskal::sales::captura
