/*
 * Hands each value straight to the control's or grid's own setter, with none of the checks
 * input.cpp makes first: no reachability test, no focus move, no range or read-only refusal.
 */
#include "platform/forms/headless/setup.h"

namespace teskal::forms::headless::setup {

void text(TextBox& box, std::string text) { box.setText(std::move(text)); }
void text(ComboBox& box, std::string text) { box.setText(std::move(text)); }
void value(TextBox& box, const Decimal& v) { box.setValue(v); }
void value(CheckBox& box, int v) { box.setValue(v); }
void value(OptionButton& button, bool on) { button.setValue(on); }
void value(ScrollBar& bar, int v) { bar.setValue(v); }
void date(DatePicker& picker, Date d) { picker.setDate(d); }
void date(MonthCalendar& calendar, Date d) { calendar.setDate(d); }
// Unlike input::choose, this compares no index with listCount, copies no item text into an
// editable combo and raises no ComboCloseUp itself.
void listIndex(ItemList& list, int index) { list.setListIndex(index); }
void addItem(ItemList& list, std::string text) { list.addItem(std::move(text)); }

void rows(Grid& grid, int n) { grid.setRows(n); }
// Calls neither beginEdit nor commitEdit, so the fixed rows and non-editable columns that
// input::editCell turns away are not refused here.
void cell(Grid& grid, int row, int col, std::string text) {
  grid.setTextMatrix(row, col, std::move(text));
}
void cell(Grid& grid, int row, int col, const Decimal& v) { grid.setValue(row, col, v); }
void current(Grid& grid, int row, int col) { grid.setRowCol(row, col); }
void colList(Grid& grid, int col, std::string list) { grid.setColComboList(col, std::move(list)); }

void enabled(Control& control, bool on) { control.setEnabled(on); }
void visible(Control& control, bool on) { control.setVisible(on); }

}  // namespace teskal::forms::headless::setup
