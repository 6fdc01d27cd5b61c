#pragma once
// FRMBASEDIA, the register's opening cash of the day: shows the amount of
// LK-BASECAJA and, when the End key is released in the amount box, writes
// the typed amount there (its absolute value, cut to two decimals; a text
// that is no number is 0) and closes. Any other way out leaves the record.
#include "platform/forms/form.h"

namespace teskal::pos {

class FRMBASEDIA : public forms::Form {
 public:
  FRMBASEDIA();

 private:
  void opened();
  void aceptar(forms::EventArgs& e);
};

}  // namespace teskal::pos
