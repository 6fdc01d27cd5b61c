#pragma once
// A form's menus: the menu bar and the pop-up menus, built from its menu
// items. Opening a menu raises the Click of its item (the forms count on it
// for the top-level menus); choosing an item raises the item's Click.
#include <QMenuBar>
#include <map>

#include "platform/forms/form.h"

namespace teskal::qt {

class Menus {
 public:
  explicit Menus(forms::Form& form) : form_(form) {}

  // The menu bar of the form's menu bar control; null when the form has none.
  QMenuBar* buildBar(QWidget* parent);
  void sync(forms::MenuItem& item);
  // Shows the items under menu at the screen position; returns when the menu
  // closes, after the chosen item's Click has run.
  void popup(forms::MenuItem& menu, const QPoint& at);

 private:
  void fill(QMenu* menu, forms::MenuItem& item);
  QAction* add(QWidget* holder, forms::MenuItem& item);

  forms::Form& form_;
  std::map<const forms::MenuItem*, QAction*> actions_;
};

// "F5", "Ctrl+S": the text of a shortcut key as menus show it.
QString shortcutText(int virtualKey, int shiftBits);

}  // namespace teskal::qt
