/*
 * Checks the type and number boxes of a capture form, which it finds by control name, and fills
 * the base and rate boxes of a line.
 */
#include "common/comprobante/comprobante_capturado.h"

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/fields.h"

namespace teskal::common {

// Nothing is returned, so a caller that must stop has to test `elegido` itself.
void exigirComprobante(forms::Form& f, bool elegido) {
  if (elegido) return;
  forms::msgBox("Debe seleccionar un Comprobante de la lista", "Teskal - Valida Campo",
                forms::mb::kCritical);
  f.combo("CboCom").setFocus();
}

bool exigirNumero(forms::Form& f) {
  // A disabled box passes whatever it holds; an enabled one needs something other than blanks.
  if (!f.text("TxtNum").enabled() || !records::Text<18>(f.text("TxtNum").text()).isBlank())
    return true;
  forms::msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante",
                forms::mb::kCritical);
  f.text("TxtNum").setFocus();
  return false;
}

void baseYPorcentaje(forms::Form& f, bool bp, const Decimal& porcentaje) {
  f.check("ChkSiBP").setValue(bp ? 1 : 0);
  if (bp) {
    // An account that asks for a base shows 0 here, which differs from the empty text of one that
    // does not.
    f.text("TxtBPBase").setValue(0);
    f.text("TxtBPPor").setValue(porcentaje);
  } else {
    f.text("TxtBPBase").setText({});
    f.text("TxtBPPor").setText({});
  }
}

}  // namespace teskal::common
