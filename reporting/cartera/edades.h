#pragma once
// The ageing of receivables and payables, as both programs' reports print
// it: a document's balance in one of five columns by its days past due.
#include <cstdint>
#include <string>

#include "platform/records/decimal.h"

namespace teskal::reporting {

// The column of a document's days past due: 0 (0-30), 1 (31-60), 2 (61-90),
// 3 (91-120), 4 (over 120); -1 for one not yet due, which counts in the
// totals only.
int columnaEdad(std::int64_t dias);

// An amount of the ageing in 22 characters (montoImpreso); one whose whole
// part has more than 14 digits fills the column with "*" rather than print
// a figure cut to its last digits.
std::string montoEdad(const Decimal& v);

}  // namespace teskal::reporting
