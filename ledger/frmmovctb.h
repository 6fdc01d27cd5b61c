#pragma once
// FRMMOVCTB, the menu's entry to the accounting vouchers: until the voucher
// list exists it opens the capture for a new voucher dated today and closes.
#include "platform/forms/form.h"

namespace teskal::ledger {

class FRMMOVCTB : public forms::Form {
 public:
  FRMMOVCTB();

 private:
  void abrir();
};

}  // namespace teskal::ledger
