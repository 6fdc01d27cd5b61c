#include "platform/forms/input.h"

#include <optional>

#include "platform/forms/number_text.h"
#include "platform/records/utf8.h"

namespace teskal::forms::input {

namespace {
// Typing stops at the box's max length, counted in characters.
std::string cut(const std::string& text, int maxLength) {
  if (maxLength <= 0) return text;
  std::u32string chars = records::decodeUtf8(text);
  if (static_cast<int>(chars.size()) <= maxLength) return text;
  chars.resize(maxLength);
  return records::encodeUtf8(chars);
}

// A date box takes digits and "/" only, ten at most, as its window does.
bool fitsDate(const std::string& text) {
  return text.size() <= 10 && text.find_first_not_of("0123456789/") == std::string::npos;
}

bool usable(const Control& c) { return reachable(c); }

// The user's pointer or keyboard reaches the control first.
bool reach(Control& c) {
  if (!usable(c)) return false;
  if (c.focusable() && !c.setFocus()) {
    // A number box that refused its text keeps the focus, and the action is not done.
    auto* box = dynamic_cast<TextBox*>(c.form().focused());
    if (box && !numberError(*box).empty()) return false;
  }
  // A LostFocus procedure may have closed the form or disabled the control.
  return usable(c);
}

// Whether the key clicks the menu item now.
bool clicksItem(const MenuItem* m, int key, int shift) {
  return m && m->shortcutKey() == key && m->shortcutShift() == shift && m->effectivelyEnabled();
}

bool menuTakes(const Form& form, int key, int shift) {
  for (auto& c : form.controls())
    if (clicksItem(dynamic_cast<const MenuItem*>(c.get()), key, shift)) return true;
  return false;
}

// Cut, copy, paste, undo, redo and select-all of a box with the focus: the
// box edits with them, and no button takes them; a key the form's menu gives
// to an item of its own is that item's, as the window's menu takes its keys
// before the box.
bool editingKey(const Form& form, const Control* target, int key, int shift) {
  const bool box =
      target && (target->kind() == Kind::TextBox ||
                 (target->kind() == Kind::ComboBox &&
                  static_cast<const ComboBox*>(target)->style() == ComboBox::Style::DropDown));
  if (!box) return false;
  const bool editing = shift == shift::kCtrl
                           ? key == 'X' || key == 'C' || key == 'V' || key == 'Z' || key == 'Y' ||
                                 key == 'A' || key == vk::kInsert
                           : shift == shift::kShift && (key == vk::kDelete || key == vk::kInsert);
  return editing && !menuTakes(form, key, shift);
}

void raiseKey(Form& form, Control* target, EventArgs& a) {
  a.control = target;
  form.raise(a);
}

// The form's own close command: a menu item or button "Salir" or "Cerrar"
// that does something when clicked.
Control* closeCommand(const Form& form) {
  for (auto& c : form.controls()) {
    const bool item = c->kind() == Kind::MenuItem;
    if (!item && c->kind() != Kind::CommandButton) continue;
    if (!form.handles(c.get(), Event::Click) || !(item ? c->effectivelyEnabled() : usable(*c)))
      continue;
    std::string caption;
    for (char ch : c->caption())
      if (ch != '&') caption += ch;
    const auto start = caption.find_first_not_of(' ');
    caption = start == std::string::npos ? "" : caption.substr(start);
    caption.erase(caption.find_last_not_of(' ') + 1);
    if (sameName(caption, "Salir") || sameName(caption, "Cerrar")) return c.get();
  }
  return nullptr;
}

// Escape with no cancel button: the window is left as through its close
// command, or else its close box, so that no window traps the user, even
// without a window manager to draw the box. A form whose capture would be
// lost asks first in its own close path (QueryClose). The program's first
// window, the one open longest, stays: it ends the program with its own
// command, not with a stray key.
bool leave(Form& form) {
  if (const auto open = openForms(); open.empty() || open.front().get() == &form) return false;
  if (Control* command = closeCommand(form)) {
    form.raise(command, Event::Click);
    return true;
  }
  closeBox(form);
  return true;
}
}  // namespace

bool blocked(const Form& form) {
  bool after = false, called = false;
  for (const auto& f : openForms()) {
    // Opened while a called form waits, a form waits over it as a called one.
    const bool waitsOver = f->modal() || called;
    if (after && waitsOver) return true;
    after = after || f.get() == &form;
    called = called || f->modal();
  }
  return false;
}

bool reachable(const Control& c) {
  const Form& form = c.form();
  if (!form.isOpen() || blocked(form)) return false;
  if (c.kind() != Kind::MenuItem) return c.effectivelyVisible() && c.effectivelyEnabled();
  const Control* at = &c;
  for (; at && at->kind() == Kind::MenuItem; at = at->container()) {
    if (!at->enabled()) return false;
    if (at == popupShown(form)) return true;
    if (!at->visible()) return false;
  }
  // The window draws only the menu bar's menus: a menu of no bar is a pop-up,
  // reached only while the form shows it.
  return at && at->kind() == Kind::MenuBar && at->effectivelyVisible() && at->effectivelyEnabled();
}

bool focus(Control& c) { return usable(c) && c.setFocus(); }

bool click(Control& c) {
  if (c.kind() == Kind::MenuItem) {
    if (!reachable(c)) return false;
    c.form().raise(&c, Event::Click);
    return true;
  }
  if (!reach(c)) return false;
  switch (c.kind()) {
    case Kind::CheckBox: {
      auto& box = static_cast<CheckBox&>(c);
      box.setValue(box.value() == 1 ? 0 : 1);
      break;
    }
    case Kind::OptionButton:
      static_cast<OptionButton&>(c).setValue(true);
      break;
    default:
      c.form().raise(&c, Event::Click);
  }
  return true;
}

bool dblClick(Control& c) {
  if (!reach(c)) return false;
  c.form().raise(&c, Event::DblClick);
  return true;
}

void click(Form& form) {
  if (form.isOpen() && !blocked(form)) form.raise(nullptr, Event::Click);
}

void dblClick(Form& form) {
  if (form.isOpen() && !blocked(form)) form.raise(nullptr, Event::DblClick);
}

bool type(TextBox& box, const std::string& text) {
  // A masked box holds what its mask makes of the keys.
  const std::optional<std::string> held = box.editMask().empty()
                                              ? std::optional<std::string>(text)
                                              : typedIntoEditMask(text, box.editMask());
  if (box.readOnly() || (box.dateMode() && !fitsDate(text)) || !held || !reach(box)) return false;
  box.setText(cut(*held, box.maxLength()));
  return true;
}

bool type(ComboBox& box, const std::string& text) {
  if (box.style() != ComboBox::Style::DropDown || !reach(box)) return false;
  box.setText(cut(text, box.maxLength()));
  return true;
}

bool choose(ItemList& list, int index) {
  if (index < 0 || index >= list.listCount() || !reach(list)) return false;
  list.setListIndex(index);
  // An item chosen in an editable combo becomes its text, as the box shows it.
  if (auto* combo = dynamic_cast<ComboBox*>(&list);
      combo && combo->style() == ComboBox::Style::DropDown)
    combo->setText(combo->list(index));
  if (list.kind() == Kind::ComboBox && list.form().isOpen())
    list.form().raise(&list, Event::ComboCloseUp);
  return true;
}

bool mark(ListBox& list, int index, bool on) {
  if (index < 0 || index >= list.listCount() || !reach(list)) return false;
  list.setSelected(index, on);
  return true;
}

bool keyDown(Form& form, int key, int shift, bool ownedByControl) {
  if (!form.isOpen() || blocked(form)) return false;
  EventArgs a;
  a.event = Event::KeyDown;
  a.keyCode = key;
  a.shift = shift;
  if (form.keyPreview()) {
    raiseKey(form, nullptr, a);
    if (a.keyCode == 0 || !form.isOpen()) return true;
  }
  key = a.keyCode;
  shift = a.shift;
  Control* target = form.focused();
  ownedByControl = ownedByControl || editingKey(form, target, key, shift);
  if (!ownedByControl) {
    if (key == vk::kTab && (shift & ~shift::kShift) == 0) {
      if (Control* next = form.nextInTabOrder(target, shift & shift::kShift)) next->setFocus();
      return true;
    }
    for (auto& c : form.controls()) {
      if (auto* b = dynamic_cast<CommandButton*>(c.get());
          b && b->shortcutKey() == key && b->shortcutShift() == shift && usable(*b)) {
        form.raise(b, Event::Click);
        return true;
      }
      if (auto* m = dynamic_cast<MenuItem*>(c.get()); clicksItem(m, key, shift)) {
        form.raise(m, Event::Click);
        return true;
      }
    }
  }
  if (target) {
    raiseKey(form, target, a);
    if (a.keyCode == 0 || !form.isOpen()) return true;
  }
  if (ownedByControl || shift != 0) return false;
  if (key == vk::kReturn) {
    if (auto* box = dynamic_cast<TextBox*>(target)) {
      if (box->multiLine()) return false;
      if (form.handles(box, Event::Return)) {
        form.raise(box, Event::Return);
        return true;
      }
    }
    // Enter presses the focused button itself, as users expect.
    if (auto* b = dynamic_cast<CommandButton*>(target); b && usable(*b)) {
      form.raise(b, Event::Click);
      return true;
    }
    for (auto& c : form.controls())
      if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->isDefault() && usable(*b)) {
        form.raise(b, Event::Click);
        return true;
      }
  }
  if (key == vk::kEscape) {
    for (auto& c : form.controls())
      if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b->isCancel() && usable(*b)) {
        form.raise(b, Event::Click);
        return true;
      }
    return leave(form);
  }
  return false;
}

void keyUp(Form& form, int key, int shift) {
  if (!form.isOpen() || blocked(form)) return;
  EventArgs a;
  a.event = Event::KeyUp;
  a.keyCode = key;
  a.shift = shift;
  if (form.keyPreview()) {
    raiseKey(form, nullptr, a);
    if (a.keyCode == 0 || !form.isOpen()) return;
  }
  if (Control* target = form.focused()) raiseKey(form, target, a);
}

void press(Form& form, int key, int shift) {
  keyDown(form, key, shift);
  keyUp(form, key, shift);
}

namespace {
void mouse(Event e, Form& form, Control* c, int button, int shift, int x, int y) {
  if (!form.isOpen() || blocked(form) || (c && !reachable(*c))) return;
  EventArgs a;
  a.event = e;
  a.control = c;
  a.button = button;
  a.shift = shift;
  a.x = x;
  a.y = y;
  form.raise(a);
}
}  // namespace

void mouseDown(Form& form, Control* c, int button, int shift, int x, int y) {
  mouse(Event::MouseDown, form, c, button, shift, x, y);
}
void mouseMove(Form& form, Control* c, int button, int shift, int x, int y) {
  mouse(Event::MouseMove, form, c, button, shift, x, y);
}
void mouseUp(Form& form, Control* c, int button, int shift, int x, int y) {
  mouse(Event::MouseUp, form, c, button, shift, x, y);
}

bool clickCell(Grid& grid, int row, int col) {
  if (row < 0 || row >= grid.rows() || col < 0 || col >= grid.cols() || !reach(grid)) return false;
  grid.setRowCol(row, col);
  if (grid.form().isOpen()) grid.form().raise(&grid, Event::Click);
  return true;
}

bool dblClickCell(Grid& grid, int row, int col) {
  if (!clickCell(grid, row, col)) return false;
  if (grid.form().isOpen()) grid.form().raise(&grid, Event::DblClick);
  return true;
}

bool editCell(Grid& grid, int row, int col, const std::string& text, bool begun) {
  if (row < grid.fixedRows() || row >= grid.rows() || col < grid.fixedCols() ||
      col >= grid.cols() || !grid.editable() || !grid.colEditable(col) || !reach(grid))
    return false;
  grid.setRowCol(row, col);
  if (!grid.form().isOpen()) return false;
  if (!begun && !grid.beginEdit(row, col)) return false;
  // The window's editor takes no key its mask refuses, and puts in the
  // mask's own characters.
  std::string held = text;
  if (!grid.colEditMask(col).empty()) {
    const std::optional<std::string> masked = typedIntoEditMask(text, grid.colEditMask(col));
    if (!masked) return false;
    held = *masked;
  }
  // The list as BeforeEdit left it for this edit: the user picks one of its
  // codes, or types any text where the column takes one.
  if (!grid.colComboList(col).empty() && !grid.colComboTyped(col)) {
    bool listed = false;
    for (auto& [code, name] : grid.colListItems(col)) listed = listed || code == held;
    if (!listed) return false;
  }
  return grid.commitEdit(row, col, held);
}

bool toggleCell(Grid& grid, int row, int col) {
  if (grid.colType(col) != Grid::ColType::CheckBox) return false;
  return editCell(grid, row, col, grid.textMatrix(row, col) == "1" ? "0" : "1");
}

// A click on a node is a click on the tree too: the node's own event, then
// the tree's Click, as the mouse's press and release give them.
bool clickNode(TreeView& tree, const std::string& key) {
  if (!tree.node(key) || !reach(tree)) return false;
  tree.select(key);
  EventArgs a;
  a.event = Event::NodeClick;
  a.control = &tree;
  a.nodeKey = key;
  Form& form = tree.form();
  form.raise(a);
  if (form.isOpen()) form.raise(&tree, Event::Click);
  return true;
}

bool selectTab(TabControl& tabs, int tab) {
  if (tab < 0 || tab >= tabs.tabCount() || !tabs.tabEnabled(tab) || !tabs.tabVisible(tab) ||
      !reach(tabs))
    return false;
  tabs.setCurrent(tab);
  return true;
}

bool pickDate(DatePicker& picker, Date date) {
  if (!date.valid() || !reach(picker)) return false;
  picker.setDate(date);
  return true;
}

bool pickDateTime(DatePicker& picker, Date date, int hour, int minute) {
  if (!picker.showsTime() || !date.valid() || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      !reach(picker))
    return false;
  picker.setDate(date);
  picker.setTime(hour, minute);
  return true;
}

bool pickDate(MonthCalendar& calendar, Date date) {
  if (!date.valid() || !reach(calendar)) return false;
  EventArgs a;
  a.event = Event::DateClick;
  a.control = &calendar;
  a.dateChanged = calendar.date() != date;
  calendar.setDate(date);
  if (calendar.form().isOpen()) calendar.form().raise(a);
  return true;
}

bool selectDate(MonthCalendar& calendar, Date date) {
  if (!date.valid() || !reach(calendar)) return false;
  calendar.setDate(date);
  return true;
}

bool showMonth(MonthCalendar& calendar, int year, int month) {
  if (!Date{year, month, 1}.valid() || !reach(calendar)) return false;
  calendar.showMonth(year, month);
  return true;
}

bool scroll(ScrollBar& bar, int value) {
  if (!reach(bar)) return false;
  bar.setValue(value);
  return true;
}

bool tick(Timer& timer) {
  if (!timer.form().isOpen() || !timer.enabled() || timer.interval() <= 0) return false;
  timer.form().raise(&timer, Event::Timer);
  return true;
}

void closeBox(Form& form) { form.requestClose(CloseReason::User); }

void resize(Form& form, int width, int height, int sizeKind) {
  if (!form.isOpen()) return;
  form.setSize(width, height);
  EventArgs a;
  a.event = Event::Resized;
  a.sizeKind = sizeKind;
  a.width = width;
  a.height = height;
  form.raise(a);
}

}  // namespace teskal::forms::input
