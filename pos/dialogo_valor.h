#pragma once
// The frame of the point of sale's one-amount dialogs (the day's opening
// cash, the cash received): the title over one large amount box, TxtValor.
#include "platform/forms/form.h"

namespace teskal::pos {

void controlesDialogoValor(forms::Form& f, const char* caption, const char* titulo);

// Whether the amount box holds a number the dialog may take at End. A text
// that is none ("15.000,00", "2a") is told in the words the box uses when
// the focus leaves it, and the dialog stays open with it: read as zero, it
// would close the dialog having taken nothing, without a word.
bool valorLegible(const forms::TextBox& valor);

}  // namespace teskal::pos
