#pragma once

// The headings of the columns a person sees in a grid, in order: a hidden
// column is not drawn by the window, so it is left out.

#include <string>
#include <vector>

#include "platform/forms/grid.h"

namespace teskal::testing {

inline std::vector<std::string> titulosVisibles(const forms::Grid& g) {
  std::vector<std::string> titulos;
  for (int c = 0; c < g.cols(); ++c)
    if (!g.colHidden(c)) titulos.push_back(g.textMatrix(0, c));
  return titulos;
}

}  // namespace teskal::testing
