#pragma once
// The checks a voucher capture makes as its type and number boxes are left,
// shared by the stock and the sales captures.
#include "platform/forms/form.h"

namespace teskal::common {

// CboCom left with no type picked (`elegido` false): "Debe seleccionar un
// Comprobante de la lista" and the focus back. Each capture says what counts
// as picked.
void exigirComprobante(forms::Form& f, bool elegido);

// TxtNum left blank while it is typed: "** Debe dar un número de
// comprobante **" and the focus back (false).
bool exigirNumero(forms::Form& f);

}  // namespace teskal::common
