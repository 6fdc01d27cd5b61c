#pragma once
// The voucher line's own columns, laid the same in the capture's line grid and
// in the crossing of balances' two grids: row, account and party first; then
// what the grid shows between the party and the branch; then branch, cost
// centre, project and the crossed document's type; then the grid's own rest.
#include <span>

#include "platform/forms/grid.h"

namespace teskal::ledger {

void columnasLinea(forms::Grid& g, std::span<const forms::GridColumn> entre,
                   std::span<const forms::GridColumn> resto);

}  // namespace teskal::ledger
