/*
 * Builds the controls shared by the one-amount dialogs and checks the amount typed in them. A
 * dialog calls controlesDialogoValor from its constructor, and can call valorLegible before it
 * reads TxtValor.
 */
#include "pos/dialogo_valor.h"

#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/number_text.h"
#include "pos/pos_forms.h"

namespace teskal::pos {

void controlesDialogoValor(forms::Form& f, const char* caption, const char* titulo) {
  using namespace forms;
  f.setLibrary(kLibrary);
  f.setCaption(caption);
  f.setSize(380, 130);
  f.setResizable(false);
  f.setBackColor(0xFFFFFF);
  auto& etiqueta = f.add<Label>("LblEPS", {20, 20, 340, 24});
  etiqueta.setCaption(titulo);
  etiqueta.setFont({"DejaVu Sans", 12, true});
  etiqueta.setForeColor(0x1F4E79);
  auto& valor = f.add<TextBox>("TxtValor", {20, 56, 340, 32});
  // The mask carries two decimals, as many as FRMBASEDIA keeps when it cuts the typed amount.
  valor.setNumeric("$$$,$$$,$$$,$$9.99");
  valor.setAlignment(Align::Right);
  valor.setFont({"DejaVu Sans", 14, true});
  valor.setToolTip("Digite el valor recibido en efectivo. Solo separe los decimales con un punto.");
}

bool valorLegible(const forms::TextBox& valor) {
  // numberError gives the reason as text, so an empty result is the good case.
  const std::string falla = forms::numberError(valor);
  if (falla.empty()) return true;
  forms::msgBox(falla, "Teskal", forms::mb::kExclamation);
  return false;
}

}  // namespace teskal::pos
