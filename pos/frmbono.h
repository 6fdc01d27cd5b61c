#pragma once
// FRMBONO, a voucher of payment: the card dialog's layout and record, the
// text being the voucher's number, checked blank and redeemed (POSVALBONO);
// no limit on the amount.
#include <string>

#include "common/records/pos_records.h"
#include "pos/frmtcred.h"

namespace teskal::pos {

class FRMBONO : public FRMTCRED {
 public:
  FRMBONO();

 protected:
  bool revisar() override;
};

// The five lines that tell a voucher was redeemed, and where.
std::string mensajeBonoUsado(const LK_VALBONO_T& bono);

}  // namespace teskal::pos
