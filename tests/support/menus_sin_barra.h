#pragma once

// The top-level menus of a form that stand on no menu bar. The window draws
// only the bar's menus; one outside it is reached only as a pop-up menu the
// form shows itself (a right click), so any other is a menu nobody can open.

#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

namespace teskal::testing {

inline std::vector<std::string> menusSinBarra(const forms::Form& f) {
  std::vector<std::string> fuera;
  for (const auto& c : f.controls()) {
    if (c->kind() != forms::Kind::MenuItem) continue;
    const forms::Control* arriba = c->container();
    if (arriba && arriba->kind() == forms::Kind::MenuItem) continue;
    if (!arriba || arriba->kind() != forms::Kind::MenuBar) fuera.push_back(c->name());
  }
  return fuera;
}

}  // namespace teskal::testing
