#pragma once
// The frame of the point of sale's one-amount dialogs (the day's opening
// cash, the cash received): the title over one large amount box, TxtValor.
#include "platform/forms/form.h"

namespace teskal::pos {

void controlesDialogoValor(forms::Form& f, const char* caption, const char* titulo);

}  // namespace teskal::pos
