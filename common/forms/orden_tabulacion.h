#pragma once
// The tab order a form's text gives for some of its controls, whatever the
// order they were made in: the named controls take, in the order given, the
// places in the tab order that they held among the form's other controls.
#include <algorithm>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace teskal::common {

inline void ordenTabulacion(forms::Form& forma, const std::vector<const char*>& nombres) {
  std::vector<int> lugares;
  for (const char* n : nombres) lugares.push_back(forma.control(n).tabIndex());
  std::sort(lugares.begin(), lugares.end());
  for (std::size_t i = 0; i < nombres.size(); ++i)
    forma.control(nombres[i]).setTabIndex(lugares[i]);
}

}  // namespace teskal::common
