#pragma once
// FRMTCRED, a debit or credit card payment, and FRMBONO, a voucher of
// payment: both show LK-TARJETA's amount and text and accept with the End key
// released in either box. The card dialog refuses an amount above the sale's
// balance due (LK-TARJETA's total less what was paid, signed); the voucher
// dialog refuses a blank number and one already redeemed (POSVALBONO).
// Refused, the dialog stays open with what was typed; closed without an
// accept, the amount and the text are cleared, so the button adds nothing.
#include "platform/forms/form.h"

namespace teskal::pos {

class FRMTCRED : public forms::Form {
 public:
  FRMTCRED();

 protected:
  FRMTCRED(const char* nombre, const char* caption, const char* etiqueta, const char* ayuda);
  // Stores the typed amount and text into LK-TARJETA; false when refused.
  virtual bool revisar();

 private:
  void opened();
  void aceptar(forms::EventArgs& e);
  void cerrado();
  char aceptado_ = 'N';
};

}  // namespace teskal::pos
