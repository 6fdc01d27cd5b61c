#pragma once
// State a test sets up that no person types: what the form would have read
// from the database or another form, or the screen a fixture starts from.
// Everything a person does goes through the driver (headless.h), which
// refuses what the window refuses; this is the one way past it, named so
// that a reader sees which values no one typed. tools/check_test_input.sh
// fails a test source that writes a control's state any other way.
//
//   setup::text(f->text("TxtIDCliente"), "900123456");  // read by the form from the customer
//   headless::type(*f, "TxtCantidad", "4");               // typed by the person
#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::forms::headless::setup {

// Each raises what the model's own setter raises (Change, Click of a check
// box, RowColChange...), as when the form writes the value itself.
void text(TextBox& box, std::string text);
void text(ComboBox& box, std::string text);
void value(TextBox& box, const Decimal& v);
void value(CheckBox& box, int v);
void value(OptionButton& button, bool on);
void value(ScrollBar& bar, int v);
void date(DatePicker& picker, Date d);
void date(MonthCalendar& calendar, Date d);
void listIndex(ItemList& list, int index);
// An item the form would have listed.
void addItem(ItemList& list, std::string text);

// Grids: rows and cells the form would have filled.
void rows(Grid& grid, int n);
void cell(Grid& grid, int row, int col, std::string text);
void cell(Grid& grid, int row, int col, const Decimal& v);
void current(Grid& grid, int row, int col);
// A column's pick list ("#code;name|..."), as the form would have set it.
void colList(Grid& grid, int col, std::string list);

// A control the form enables or shows on a path the test does not take.
void enabled(Control& control, bool on);
void visible(Control& control, bool on);

}  // namespace teskal::forms::headless::setup
