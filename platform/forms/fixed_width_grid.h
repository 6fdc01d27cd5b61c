#pragma once
// A grid whose columns keep the widths its form gives them: the user cannot
// drag them (rows never take the user's heights on any grid).
#include "platform/forms/grid.h"

namespace teskal::forms {

class FixedWidthGrid : public Grid {
 public:
  using Grid::Grid;
};

}  // namespace teskal::forms
