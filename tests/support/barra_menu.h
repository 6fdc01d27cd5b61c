#pragma once

// Where a form's menus stand. The window draws only a menu bar's menus; a
// top-level menu of no bar is reached only as a pop-up the form shows itself
// (a right click), so any other is a menu nobody can open.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"

namespace teskal::testing {

// The menu bar an item stands on, through the menus that hold it; none for a
// pop-up's item.
inline std::string barraDelMenu(const forms::Control& item) {
  const forms::Control* at = item.container();
  while (at && at->kind() == forms::Kind::MenuItem) at = at->container();
  return at && at->kind() == forms::Kind::MenuBar ? at->name() : std::string();
}

// The top-level menus of a form that stand on no menu bar.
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

// A person's right click on `control` and `item` chosen from the pop-up menu
// the form shows for it; fails when the click shows none.
inline void elegirDelMenuEmergente(forms::headless::Headless& h, forms::Form& f,
                                   std::string_view control, const std::string& item) {
  const std::size_t antes = h.popups.size();
  h.popupChoices.push_back(item);
  forms::headless::mouseUp(f, control, forms::mouse::kRight);
  if (h.popups.size() == antes) {
    h.popupChoices.pop_back();
    throw std::logic_error("form " + f.name() + ": a right click on '" + std::string(control) +
                           "' shows no pop-up menu to choose '" + item + "' from");
  }
}

}  // namespace teskal::testing
