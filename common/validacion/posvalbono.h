#pragma once
// POSVALBONO: whether a voucher of payment was already redeemed with a
// recorded sale of the company (pos_bonos), on a connection of its own. The
// number is looked up without its trailing blanks (leading ones kept), bound.
// Found: the record gets the first row's register, invoice type, number and
// date, each cut to its field, and the flag 1. Not found: the record stays as
// the caller preset it. A failure of the database is thrown (data::DbError)
// with the record untouched; the caller refuses the voucher.
#include "common/records/pos_records.h"
#include "platform/records/records.h"

namespace teskal::common {

void POSVALBONO(const records::Text<200>& conexion, const records::Digits<9>& empresa,
                LK_VALBONO_T& bono);

}  // namespace teskal::common
