/*
 * Builds Qt menus from the form's menu items and keeps their actions in step with them. buildBar
 * and popup both lead to add, which records each action in actions_ and has sync fill in its text
 * and state; add and fill call each other to go down into submenus. A later change of an item
 * reaches its action when sync looks it up in that map.
 */
#include "platform/qt/menus.h"

#include <QMenu>
#include <QPointer>

#include "platform/forms/input.h"
#include "platform/qt/control_view.h"

namespace teskal::qt {

using forms::MenuItem;

QString shortcutText(int key, int shift) {
  if (key == 0) return {};
  QString name;
  // Key 116 with shift 2 gives "Ctrl+F5". A key outside these groups gives an empty text, even
  // with modifiers.
  if (key >= 112 && key <= 135)
    name = QString("F%1").arg(key - 111);
  else if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
    name = QChar(key);
  else if (key == 46)
    name = "Supr";
  else if (key == 45)
    name = "Insert";
  else if (key == 13)
    name = "Intro";
  else if (key == 27)
    name = "Esc";
  else
    return {};
  QString text;
  if (shift & 2) text += "Ctrl+";
  if (shift & 4) text += "Alt+";
  if (shift & 1) text += "Mayús+";
  return text + name;
}

QMenuBar* Menus::buildBar(QWidget* parent) {
  const forms::Control* bar = nullptr;
  for (const auto& c : form_.controls()) {
    if (c->kind() == forms::Kind::MenuBar) {
      bar = c.get();
      break;
    }
  }
  if (!bar) return nullptr;
  auto* menuBar = new QMenuBar(parent);
  for (forms::Control* c : form_.childrenOf(bar)) {
    if (auto* item = dynamic_cast<MenuItem*>(c)) add(menuBar, *item);
  }
  return menuBar;
}

QAction* Menus::add(QWidget* holder, MenuItem& item) {
  QAction* action = nullptr;
  const std::vector<MenuItem*> children = item.children();
  auto* bar = qobject_cast<QMenuBar*>(holder);
  auto* menu = qobject_cast<QMenu*>(holder);
  if (item.separator()) {
    action = menu ? menu->addSeparator() : bar->addSeparator();
  } else if (!children.empty()) {
    QMenu* sub = bar ? bar->addMenu(QString()) : menu->addMenu(QString());
    action = sub->menuAction();
    // The item is captured by reference, so it must outlive the menu.
    QObject::connect(sub, &QMenu::aboutToShow, sub, [&item] { forms::input::click(item); });
    fill(sub, item);
  } else {
    action = bar ? bar->addAction(QString()) : menu->addAction(QString());
    QObject::connect(action, &QAction::triggered, action, [&item] { forms::input::click(item); });
  }
  // Recorded before sync, which does nothing for an item that is not in the map.
  actions_[&item] = action;
  sync(item);
  return action;
}

void Menus::fill(QMenu* menu, MenuItem& item) {
  for (MenuItem* child : item.children()) add(menu, *child);
}

void Menus::sync(MenuItem& item) {
  auto it = actions_.find(&item);
  if (it == actions_.end()) return;
  QAction* action = it->second;
  if (!item.separator()) {
    QString text = toQt(item.caption());
    const QString keys = shortcutText(item.shortcutKey(), item.shortcutShift());
    // Qt menus show what follows a tab as the shortcut; this is text only and binds no key.
    if (!keys.isEmpty()) text += '\t' + keys;
    action->setText(text);
    // Only a ticked item is checkable, so an unticked one shows no empty box.
    action->setCheckable(item.checked());
    action->setChecked(item.checked());
    action->setEnabled(item.enabled());
    action->setToolTip(toQt(item.toolTip()));
  }
  action->setVisible(item.visible());
}

void Menus::popup(MenuItem& item, const QPoint& at) {
  // The bar's own actions stay; the pop-up's go with it.
  const auto kept = actions_;
  {
    // fill enters actions owned by this menu and its submenus into actions_. They are deleted when
    // the block ends, and putting the copy back drops the pointers to them.
    QMenu menu;
    fill(&menu, item);
    menu.exec(at);
  }
  actions_ = kept;
}

}  // namespace teskal::qt
