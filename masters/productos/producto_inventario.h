#pragma once
// What the two product masters share: the inventory controls switched on and
// off with "maneja inventario", and the code F2 proposes.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

// Serial, lot, minimum and maximum quantities and cost enabled, their boxes
// in the colour of the code's box.
void habilitarInventario(forms::Form& f);
// The same disabled and emptied, the boxes in `fondo`; the checks cleared
// (their click events run).
void inhabilitarInventario(forms::Form& f, int fondo);

// One more than the company's largest numeric product code; a database fault
// is shown and answers nothing.
std::optional<std::string> siguienteCodigoProducto(data::Connection& conexion,
                                                   std::int64_t empresa);

}  // namespace teskal::masters
