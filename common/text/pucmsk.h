#pragma once
// An account code as it is shown: the leading characters of the stored code
// (right-padded with '0' to 20) that its level descriptor counts. Each
// character of the descriptor, from the left, is the length of one level;
// the first whose low four bits are zero (a '0', a blank) ends the list.
//   "110505000..." with "1122000..." gives "110505" and 006.
// The sum is kept in two digits, as the length field was always read.
#include "platform/records/records.h"

void PUCMSK(const teskal::records::Text<20>& cuenta, const teskal::records::Text<20>& descriptor,
            teskal::records::Text<20>& mostrada, teskal::records::Digits<3>& largo);
