#pragma once
// The ageing of receivables and payables, as both programs' reports print
// it: a document's balance in one of five columns by its days past due.
#include <cstdint>

namespace teskal::reporting {

// The column of a document's days past due: 0 (0-30), 1 (31-60), 2 (61-90),
// 3 (91-120), 4 (over 120); -1 for one not yet due, which counts in the
// totals only.
int columnaEdad(std::int64_t dias);

}  // namespace teskal::reporting
