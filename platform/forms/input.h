#pragma once
// The user's actions, as backends hand them to the model: the Qt renderer from
// widget signals, the headless driver from a test. Each goes through the same
// events a user's action raises (focus first, then the control's events).
// Those returning bool refuse, doing nothing, when a user could not do it:
// the form is not open or waits under a called form, or the control is
// hidden, disabled or read-only. The Qt renderer shows the same states from
// the same properties (a widget disabled, hidden, read-only; a window modal
// over the others), so the driver and the window refuse alike.
#include <string>

#include "platform/forms/form.h"

namespace teskal::forms::input {

// A form takes no input while a form called after it is open (the caller
// waits for it), nor while one opened after such a form is: the window
// keeps the rest of the program waiting.
bool blocked(const Form& form);
// Whether the user reaches the control now: its form open and not blocked,
// the control and its containers visible and enabled (the current tab). A
// menu item needs every menu above it visible and enabled, up to the pop-up
// menu showing it or to a visible menu bar: a menu on no bar is reached only
// while the form shows it as a pop-up (its right click, its key).
bool reachable(const Control& c);
// The pop-up menu the form shows now (its items may be chosen though the
// menu is hidden in the bar); null when none.
const MenuItem* popupShown(const Form& form);

bool focus(Control& c);
// Buttons click; check boxes toggle; option buttons take the value; menu items
// click (when enabled); other controls get Click.
bool click(Control& c);
bool dblClick(Control& c);
// On the form itself, outside its controls.
void click(Form& form);
void dblClick(Form& form);
// Replaces the text as typed (cut at the max length); Change follows.
bool type(TextBox& box, const std::string& text);
// Editable combos.
bool type(ComboBox& box, const std::string& text);
// Picks an item by index (0-based); combos then raise ComboCloseUp.
bool choose(ItemList& list, int index);
bool mark(ListBox& list, int index, bool on);
// Key presses on the form's focused control (or the form itself), in this
// order: key preview, Tab moving the focus, function-key and menu shortcuts,
// the control's KeyDown, then Enter (Return of a text box, the focused button,
// the default button) and Escape (the cancel button; without one, the form's
// "Salir" or "Cerrar" command, or else its close box; the program's first
// window stays). ownedByControl: the focused control's widget uses this key
// itself (arrows in a grid, Enter in a multi-line box), so only key preview
// and the control's KeyDown see it. The
// editing keys of a text box with the focus (Ctrl+X, C, V, Z, Y, A and their
// Insert and Delete forms) are the box's own, unless the form's menu gives
// the key to an item that is enabled: the item runs.
// True when the form used the key and the widget must not get it.
bool keyDown(Form& form, int key, int shift = 0, bool ownedByControl = false);
void keyUp(Form& form, int key, int shift = 0);
void press(Form& form, int key, int shift = 0);  // down, then up
// Mouse over a control (null: the form itself).
void mouseDown(Form& form, Control* c, int button, int shift, int x, int y);
void mouseMove(Form& form, Control* c, int button, int shift, int x, int y);
void mouseUp(Form& form, Control* c, int button, int shift, int x, int y);
bool clickCell(Grid& grid, int row, int col);
bool dblClickCell(Grid& grid, int row, int col);
// Moves to the cell and edits it (see Grid::edit); false when the grid or the
// column is not editable or an edit handler refused. begun: BeforeEdit already
// ran when the backend opened its editor (Grid::beginEdit).
bool editCell(Grid& grid, int row, int col, const std::string& text, bool begun = false);
// A check-box cell: "1" becomes "0", anything else "1", through the edit events.
bool toggleCell(Grid& grid, int row, int col);
// The node's NodeClick, then the tree's Click.
bool clickNode(TreeView& tree, const std::string& key);
bool selectTab(TabControl& tabs, int tab);
bool pickDate(DatePicker& picker, Date date);
// The date and the time of a picker that shows one; false for any other.
bool pickDateTime(DatePicker& picker, Date date, int hour, int minute);
// A click on a day: SelChange when the date moves, then DateClick.
bool pickDate(MonthCalendar& calendar, Date date);
// The selection moved with the keyboard: SelChange when the date moves, no click.
bool selectDate(MonthCalendar& calendar, Date date);
// Pages the calendar to a month, as its arrows and month list do.
bool showMonth(MonthCalendar& calendar, int year, int month);
bool scroll(ScrollBar& bar, int value);
// One period of a running timer elapsed; false when the timer is stopped.
bool tick(Timer& timer);
void closeBox(Form& form);
void resize(Form& form, int width, int height, int sizeKind = 0);

}  // namespace teskal::forms::input
