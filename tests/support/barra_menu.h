#pragma once

// The menu bar a menu item stands on, through the menus that hold it: the bar
// is where a person finds the item. A top-level item of no bar is a pop-up
// menu only a procedure shows, and has none.

#include <string>

#include "platform/forms/control.h"

namespace teskal::testing {

inline std::string barraDelMenu(const forms::Control& item) {
  const forms::Control* at = item.container();
  while (at && at->kind() == forms::Kind::MenuItem) at = at->container();
  return at && at->kind() == forms::Kind::MenuBar ? at->name() : std::string();
}

}  // namespace teskal::testing
