/*
 * Checks the grid model through a small form on the headless backend. Apart from the format table,
 * which calls formatCell directly, a test opens its own form, changes the grid through its setters
 * or, as a user would, through the headless helpers, and then reads the cells back. The form's
 * handlers write the events they get into a log, so a test can compare both which events ran and
 * their order. Tests that need other behaviour register their own handler for an event, which
 * takes the place of the form's. A recording observer does the same job for what renderers are
 * told.
 */
#include "platform/forms/grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>

#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"

namespace teskal::forms {
namespace {

// The columns differ on purpose: 0 is hidden and not editable, 1 is plain text, 2 a check box, 3 a
// code list. No rows are added, so a test starts with the header alone and makes the rows it
// needs.
class GridForm : public Form {
 public:
  // Events in the order they ran. Edits also log the cursor's move to the cell, so tests clear the
  // log before the part they compare.
  std::vector<std::string> log;
  // Read when ValidateEdit runs, so a test can switch it between two edits of the same form.
  bool refuse = false;
  GridForm() : Form("FRMGRID") {
    auto& g = add<Grid>("TABMOV", {0, 0, 600, 300});
    // The columns come before the headings, because a heading is a text in row 0 and needs its
    // cell to exist.
    g.setCols(4);
    g.setHeader(0, "Código");
    g.setHeader(1, "Nombre");
    g.setHeader(2, "Activo");
    g.setHeader(3, "Tipo");
    g.setColType(2, Grid::ColType::CheckBox);
    g.setColComboList(3, "#1;Cliente|#2;Proveedor");
    g.setColHidden(0, true);
    g.setEditable(true);
    // Editing takes both switches: the grid is editable as a whole, yet this column still refuses.
    g.setColEditable(0, false);
    on("TABMOV", Event::RowColChange, [this](EventArgs& a) {
      log.push_back("rc " + std::to_string(a.oldRow) + "," + std::to_string(a.oldCol) + "->" +
                    std::to_string(a.row) + "," + std::to_string(a.col));
    });
    on("TABMOV", Event::BeforeEdit, [this](EventArgs& a) {
      log.push_back("before " + std::to_string(a.row) + "," + std::to_string(a.col));
    });
    on("TABMOV", Event::ValidateEdit, [this](EventArgs& a) {
      Grid& g = grid("TABMOV");
      // At this point editText() holds the proposed text while the cell still has the old one.
      // Logging before the cancel leaves a "validate" entry for refused edits too.
      log.push_back("validate " + g.editText());
      a.cancel = refuse;
    });
    on("TABMOV", Event::AfterEdit, [this] { log.push_back("after"); });
  }
  Grid& g() { return grid("TABMOV"); }
};

using Log = std::vector<std::string>;

TEST(GridModel, HeaderRowCountsAndAppendingAndEmptying) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  EXPECT_EQ(g.rows(), 1) << "header only";
  g.setRows(g.rows() + 1);
  g.setTextMatrix(1, 1, "ACME");
  g.setRows(g.rows() + 1);
  g.setTextMatrix(2, 1, "Beta");
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 1), "ACME");
  EXPECT_EQ(g.textMatrix(0, 1), "Nombre");
  EXPECT_EQ(g.textMatrix(9, 9), "") << "outside reads empty";
  EXPECT_THROW(g.setTextMatrix(3, 0, "x"), std::out_of_range);
  // Puts the cursor on the last row, so that the shrink below leaves it pointing past the end and
  // the grid has to bring it back.
  g.setRow(2);
  g.setRows(1);
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(g.row(), 0) << "current row falls back to the header";
  EXPECT_EQ(g.textMatrix(0, 1), "Nombre") << "header kept";
  // This row takes the place of the one that held "ACME", so the old text must not show through.
  g.setRows(2);
  EXPECT_EQ(g.textMatrix(1, 1), "") << "a new row is blank";
}

// A table of columns laid from a column on keeps the columns before it and
// leaves what an entry does not set at the grid's default.
TEST(GridModel, ColumnsFromATable) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  // The last entry names its members and skips format, hidden and align, so those must come out as
  // GridColumn's defaults.
  static constexpr GridColumn kTabla[] = {{"Valor", 1500, "#,##0.00", false, Align::Right},
                                          {"Clave", 600, "", true},
                                          {.title = "Nota", .width = 2400, .field = "nota"}};
  // Three entries from column 1 on fill columns 1 to 3, which makes the count 1 + 3 = 4.
  setColumns(g, kTabla, 1);
  ASSERT_EQ(g.cols(), 4);
  EXPECT_EQ(g.textMatrix(0, 0), "Código");
  EXPECT_TRUE(g.colHidden(0)) << "the column before the table is untouched";
  EXPECT_EQ(g.textMatrix(0, 1), "Valor");
  EXPECT_EQ(g.colWidth(1), 1500);
  EXPECT_EQ(g.colAlignment(1), Align::Right);
  EXPECT_EQ(g.colFormat(1), "#,##0.00");
  EXPECT_FALSE(g.colHidden(1));
  EXPECT_TRUE(g.colHidden(2));
  EXPECT_EQ(g.textMatrix(0, 3), "Nota");
  EXPECT_EQ(g.colAlignment(3), Align::General);
  EXPECT_EQ(g.colFormat(3), "");
  EXPECT_EQ(g.rows(), 1) << "rows left as they were";
}

// A grid emptied and filled again (an invoice chosen again) takes its rows
// back blank in every respect: texts, the numbers setValue kept, styles,
// heights, row data, hidden and selected marks.
TEST(GridModel, RowsAddedAfterEmptyingAreBlank) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(4);
  for (int r = 1; r < 4; ++r) {
    // Writes a text and also the number kept beside it, so there are two things to blank later.
    g.setValue(r, 1, Decimal(r * 10));
    g.setTextMatrix(r, 3, "1");
    g.setCellBold(r, 1, true);
    g.setCellBackColor(r, 1, 0x00FF00);
    g.setRowHeight(r, 600);
    g.setRowData(r, 77);
    g.setRowHidden(r, true);
    g.setRowSelected(r, true);
  }
  // Takes off three rows and adds three. That is well within kSpareRows, so the new rows can be
  // the emptied old ones, and anything not reset in them would reappear here.
  g.setRows(1);
  g.setRows(4);
  for (int r = 1; r < 4; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(g.textMatrix(r, 1), "");
    // value() may answer from the kept number without reading the text, so an empty text alone
    // does not show that the number is gone.
    EXPECT_EQ(g.value(r, 1), Decimal()) << "no number kept from before";
    EXPECT_EQ(g.textMatrix(r, 3), "");
    EXPECT_FALSE(g.cellBold(r, 1));
    EXPECT_EQ(g.cellBackColor(r, 1), kDefaultColor);
    EXPECT_EQ(g.rowHeight(r), 0);
    EXPECT_EQ(g.rowData(r), 0);
    EXPECT_FALSE(g.rowHidden(r));
    EXPECT_FALSE(g.rowSelected(r));
  }
  // Row 2 held 20 before. A number left over from then would win over the text written now.
  g.setTextMatrix(2, 1, "7.5");
  EXPECT_EQ(g.value(2, 1), Decimal::parse("7.5").value()) << "a text written reads as itself";
}

TEST(GridModel, SettingTheCurrentRowRaisesRowColChange) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(4);
  g.setRow(1);
  // The cursor is already there, so this adds nothing to the log.
  g.setRow(1);
  // Row and column change together and give one event, not one for the row and another for the
  // column.
  g.setRowCol(3, 2);
  EXPECT_EQ(f->log, (Log{"rc 0,0->1,0", "rc 1,0->3,2"}));
  EXPECT_EQ(g.selection().row1, 3);
  EXPECT_EQ(g.selection().col2, 2);
}

// An arrow up or down at the focused grid moves its cursor one row, as the
// window's grid does, never onto the header or past the last row; a key its
// handler takes moves nothing.
TEST(GridModel, TheArrowKeysMoveTheCursorARow) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(3);
  // Gives the grid the focus for the key presses and puts the cursor on the first row below the
  // header.
  headless::clickCell(*f, "TABMOV", 1, 1);
  struct Caso {
    int tecla;
    int fila;
  };
  // With rows 1 and 2 below the header, Up at row 1 stays, Down goes to 2, Down at the last row
  // stays, and Up returns to 1.
  for (const Caso& c :
       {Caso{vk::kUp, 1}, Caso{vk::kDown, 2}, Caso{vk::kDown, 2}, Caso{vk::kUp, 1}}) {
    headless::press(*f, c.tecla);
    EXPECT_EQ(g.row(), c.fila) << c.tecla;
    EXPECT_EQ(g.col(), 1);
  }
  // Setting keyCode to 0 marks the key as taken. Key preview lets the form's handler see it before
  // the grid does; without that the cursor would go from row 1 to 2.
  f->on(Event::KeyDown, [](EventArgs& a) { a.keyCode = 0; });
  f->setKeyPreview(true);
  headless::press(*f, vk::kDown);
  EXPECT_EQ(g.row(), 1);
}

TEST(GridModel, EditsRunBeforeValidateAfterAndValidateMayCancel) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(2);
  EXPECT_TRUE(headless::editCell(*f, "TABMOV", 1, 1, "Nuevo"));
  EXPECT_EQ(g.textMatrix(1, 1), "Nuevo");
  // Drops the first edit's entries, among them the cursor's move to 1,1. The next edit finds the
  // cursor there already, so its log starts with "before".
  f->log.clear();
  f->refuse = true;
  EXPECT_FALSE(headless::editCell(*f, "TABMOV", 1, 1, "Malo"));
  EXPECT_EQ(g.textMatrix(1, 1), "Nuevo");
  EXPECT_EQ(f->log, (Log{"before 1,1", "validate Malo"}));
  // A cell the user could not edit at all makes the helper throw, while an edit refused along the
  // way returns false.
  EXPECT_THROW(headless::editCell(*f, "TABMOV", 1, 0, "x"), std::logic_error) << "not editable";
  EXPECT_THROW(headless::editCell(*f, "TABMOV", 0, 1, "x"), std::logic_error) << "header";
}

// A masked column takes only what fits its mask, position by position, as
// a masked box does, putting in the mask's own characters where a digit
// comes at their place; a refused text leaves the cell and runs no
// ValidateEdit.
TEST(GridModel, AMaskedColumnTakesOnlyTheTextsThatFit) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(2);
  EXPECT_TRUE(headless::editCell(*f, "TABMOV", 1, 1, "08-04-2024")) << "no mask yet";
  g.setColEditMask(1, "9999/99/99");
  EXPECT_EQ(g.colEditMask(1), "9999/99/99");
  EXPECT_EQ(g.colEditMask(3), "");
  // "2024/04" passes because a text may stop short of the mask, and "20240408" gets its slashes
  // put in. A dash in a slash's place, an eleventh character, or a slash where the month's second
  // digit belongs is refused.
  const struct {
    const char* text;
    const char* held;  // nullptr: refused
  } casos[] = {{"2024/04/08", "2024/04/08"}, {"2024/04", "2024/04"},  {"", ""},
               {"2024-04-08", nullptr},      {"08/04/2024", nullptr}, {"20240408", "2024/04/08"},
               {"2024/04/081", nullptr},     {"2024/4/8", nullptr}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.text);
    // A refused text must leave whatever the case before it put in the cell.
    const std::string antes = g.textMatrix(1, 1);
    f->log.clear();
    EXPECT_EQ(headless::editCell(*f, "TABMOV", 1, 1, c.text), c.held != nullptr);
    EXPECT_EQ(g.textMatrix(1, 1), c.held ? c.held : antes);
    // The mask is checked after BeforeEdit and before ValidateEdit, so a refusal logs one entry.
    // The cursor has been on this cell since the first edit, so no move is logged.
    EXPECT_EQ(f->log.size(), c.held ? 3u : 1u) << "before, validate, after";
  }
  EXPECT_TRUE(headless::editCell(*f, "TABMOV", 1, 3, "2")) << "another column has no mask";
}

TEST(GridModel, CheckBoxAndListColumns) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(2);
  // A new cell is empty, not "0", and counts as unchecked: the first toggle gives "1", the second
  // "0".
  EXPECT_TRUE(headless::toggleCell(*f, "TABMOV", 1, 2));
  EXPECT_EQ(g.textMatrix(1, 2), "1");
  EXPECT_TRUE(headless::toggleCell(*f, "TABMOV", 1, 2));
  EXPECT_EQ(g.textMatrix(1, 2), "0");
  EXPECT_TRUE(headless::editCell(*f, "TABMOV", 1, 3, "2"));
  EXPECT_EQ(g.textMatrix(1, 3), "2") << "the cell holds the code";
  EXPECT_EQ(g.displayText(1, 3), "Proveedor") << "and shows the name";
  EXPECT_FALSE(headless::editCell(*f, "TABMOV", 1, 3, "9")) << "not in the list";
  auto items = g.colListItems(3);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], (std::pair<std::string, std::string>{"1", "Cliente"}));
  EXPECT_TRUE(g.colHidden(0));
}

TEST(GridModel, SortRemoveRowAndStylesTravelWithRows) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  for (const char* row : {"10\tdiez", "9\tnueve", "n/a\ttexto", "100\tcien", "-1\tmenos"})
    g.addItem(row);
  // The rows were appended in order below the header, so "9" with "nueve" is row 2.
  g.setCellBackColor(2, 1, 0xFF0000);  // "nueve"
  // Compared as numbers, the order is -1, 9, 10, 100; as texts, "10" and "100" would come before
  // "9". "n/a" is no number and goes last.
  g.sort(0);
  std::vector<std::string> names;
  for (int r = 1; r < g.rows(); ++r) names.push_back(g.textMatrix(r, 1));
  EXPECT_EQ(names, (std::vector<std::string>{"menos", "nueve", "diez", "cien", "texto"}));
  EXPECT_EQ(g.cellBackColor(2, 1), 0xFF0000);
  // The colour goes with the removed row, so "diez", which moves up into row 2, must show the
  // default.
  g.removeRow(2);
  EXPECT_EQ(g.rows(), 5);
  EXPECT_EQ(g.textMatrix(2, 1), "diez");
  EXPECT_EQ(g.cellBackColor(2, 1), kDefaultColor);
}

// "Remove the current row" on an empty grid points at the header: it stays.
TEST(GridModel, FixedRowsCannotBeRemovedAndAnEmptyGridKeepsAValidCurrentCell) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  // With the header alone the current row is 0, a fixed row, which removeRow rejects by throwing.
  EXPECT_THROW(g.removeRow(g.row()), std::out_of_range);
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(g.textMatrix(0, 1), "Nombre");

  // Without a fixed row the grid can shrink to no rows at all. row() and topRow() must then read
  // 0, although topRow_ starts at 1.
  g.setFixedRows(0);
  g.setRows(0);
  EXPECT_EQ(g.rows(), 0);
  EXPECT_EQ(g.row(), 0);
  EXPECT_EQ(g.topRow(), 0);
  g.addItem("1\tuno");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(g.row(), 0);
  // Row 0 is now an ordinary row and the cursor is on it, so this replaces the "1" that addItem
  // wrote.
  g.setText("2");
  EXPECT_EQ(g.textMatrix(0, 0), "2");
}

TEST(GridModel, FillRepeatColoursTheWholeSelection) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(4);
  g.setSelection(1, 1, 2, 3);
  g.setFillMode(Grid::FillMode::Repeat);
  // The overload without a cell paints the block, rows 1 to 2 by columns 1 to 3, six cells. With
  // FillMode::Single it would paint the current cell alone.
  g.setCellBackColor(0x00FF00);
  EXPECT_EQ(g.cellBackColor(1, 1), 0x00FF00);
  EXPECT_EQ(g.cellBackColor(2, 3), 0x00FF00);
  EXPECT_EQ(g.cellBackColor(3, 1), kDefaultColor);
}

// Halves round away from zero: 2.5 gives 3, 0.125 gives 0.13, and 999.995 carries into 1,000.00. A
// value that rounds to zero loses its sign, "#,###" shows zero as nothing, "0000" pads short
// numbers without cutting longer ones, and the optional places of "0.####" drop trailing zeros.
TEST(GridModel, FormatsShowNumbersAsTheColumnAsks) {
  struct Case {
    const char* text;
    const char* format;
    const char* shown;
  } cases[] = {
      {"1234567.891", "#,##0.00", "1,234,567.89"},
      {"0", "#,##0.00", "0.00"},
      {"-0.004", "#,##0.00", "0.00"},
      {"2.5", "#,###", "3"},
      {"0", "#,###", ""},
      {"1234.5", "Currency", "$1,234.50"},
      {"0.125", "0.00", "0.13"},
      {"999.995", "#,##0.00", "1,000.00"},
      {"0.5", "Percent", "50.00%"},
      {"20240402", "Short Date", "2024/04/02"},
      {"abc", "#,##0.00", "abc"},
      {"12.3400", "#,##0.####", "12.34"},
      {"3", "0000", "0003"},
      {"12345", "0000", "12345"},
      {"0", "0000", "0000"},
      {"-7", "0000", "-0007"},
      {"0.5", "00.00", "00.50"},
      {"3", "#,##0", "3"},
      {"1", "Yes/No", "Sí"},
      {"0", "Yes/No", "No"},
      {"-1", "Yes/No", "Sí"},
      {"x", "Yes/No", "x"},
      {"-1250", "---,---,---,--9.99", "-1,250.00"},
      {"149949.45", "---,---,---,--9.99", "149,949.45"},
      {"0", "---,---,---,--9.99", "0.00"},
      {"1234567.891", "#,##9.99", "1,234,567.89"},
      {"0", "#,##9.99", "0.00"},
      {"-600", "#,##9.99", "-600.00"},
  };
  for (auto& c : cases)
    EXPECT_EQ(formatCell(c.text, c.format), c.shown) << c.text << " " << c.format;
}

TEST(GridModel, BeforeEditMayRefuseTheEditAtAll) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(2);
  // Takes the place of the form's own handler, so no "before" entry is logged here. It refuses
  // column 1 and lets column 3 through.
  f->on("TABMOV", Event::BeforeEdit, [](EventArgs& a) { a.cancel = a.col == 1; });
  f->log.clear();
  EXPECT_FALSE(headless::editCell(*f, "TABMOV", 1, 1, "x"));
  EXPECT_EQ(g.textMatrix(1, 1), "");
  // The cursor moves to the cell before BeforeEdit is asked, so a refused edit still leaves the
  // move behind.
  EXPECT_EQ(f->log, Log{"rc 0,0->1,1"}) << "no ValidateEdit or AfterEdit";
  EXPECT_TRUE(headless::editCell(*f, "TABMOV", 1, 3, "1"));
}

// An entry of the list chosen in BeforeEdit: the editor confirmed as it
// opened takes it; without a choice it keeps the cell's own, and the choice
// lasts one edit.
TEST(GridModel, TheListOpensWithTheEntryBeforeEditChose) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(2);
  g.setColComboList(3, "#7;Sede Norte|#8;Bodega Sur");
  g.setTextMatrix(1, 3, "8");
  // Captured by reference, so the handler hands over whatever the test has set by the time of the
  // edit; -1 leaves the cell's own entry chosen.
  int entrada = -1;
  f->on("TABMOV", Event::BeforeEdit, [&](EventArgs&) { f->g().setEditListIndex(entrada); });
  EXPECT_TRUE(headless::confirmCell(*f, "TABMOV", 1, 3));
  EXPECT_EQ(g.textMatrix(1, 3), "8");
  // Index 0 is code 7, so confirming the editor unchanged moves the cell from 8 to 7.
  entrada = 0;
  EXPECT_TRUE(headless::confirmCell(*f, "TABMOV", 1, 3));
  EXPECT_EQ(g.textMatrix(1, 3), "7");
  // This handler chooses nothing. If the index 0 of the edit before were kept, the cell would turn
  // to 7 again instead of keeping 8.
  f->on("TABMOV", Event::BeforeEdit, [](EventArgs&) {});
  g.setTextMatrix(1, 3, "8");
  EXPECT_TRUE(headless::confirmCell(*f, "TABMOV", 1, 3));
  EXPECT_EQ(g.textMatrix(1, 3), "8");
  EXPECT_EQ(g.editListIndex(), -1);
}

// A list column takes only its codes from the user; one that takes typed
// texts also takes any other text, and a listed one still closes its list.
TEST(GridModel, ATypedListColumnTakesAnyTextAndStillReportsAListedOne) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(2);
  // Entries without "#code;" serve as their own code, so the cell holds the very text that is
  // listed.
  g.setColComboList(3, "{A}|{B}");
  // Stays at -1 when ListClosed does not run, which is how a typed text outside the list is told
  // from a listed one.
  int cerrada = -1;
  f->on("TABMOV", Event::ListClosed, [&](EventArgs& a) { cerrada = a.listIndex; });
  struct Caso {
    bool tecleada;
    const char* texto;
    bool tomado;
    int lista;
  };
  // "{C}" is not listed: refused at first, then taken without ListClosed once typing is allowed.
  // "{B}" and "{A}" report their places in the list, 1 and 0, with typing off and on.
  for (const Caso& c : {Caso{false, "{C}", false, -1}, Caso{false, "{B}", true, 1},
                        Caso{true, "{C}", true, -1}, Caso{true, "{A}", true, 0}}) {
    SCOPED_TRACE(std::string(c.texto) + (c.tecleada ? " typed" : ""));
    g.setColComboTyped(3, c.tecleada);
    // A direct write is not checked against the list, so the cell can start from a text that is in
    // neither entry.
    g.setTextMatrix(1, 3, "antes");
    cerrada = -1;
    EXPECT_EQ(headless::editCell(*f, "TABMOV", 1, 3, c.texto), c.tomado);
    EXPECT_EQ(g.textMatrix(1, 3), c.tomado ? c.texto : "antes");
    EXPECT_EQ(cerrada, c.lista);
  }
}

// A list given per edit in BeforeEdit; the choice reaches ListClosed with its
// index before ValidateEdit, and a cancelled choice leaves the cell as it was.
TEST(GridModel, AListSetPerEditReportsTheChosenItem) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(3);
  // Column 0, hidden from the user, carries the list that belongs to its row.
  g.setTextMatrix(1, 0, "#7;Sede Norte|#8;Bodega Sur");
  g.setTextMatrix(2, 0, "#9;Planta");
  f->on("TABMOV", Event::BeforeEdit, [&](EventArgs& a) {
    f->log.push_back("before " + std::to_string(a.row) + "," + std::to_string(a.col));
    // Sets the list before the chosen code is looked up, so the code is matched against this row's
    // list and not the last one's.
    f->g().setColComboList(3, f->g().textMatrix(a.row, 0));
  });
  bool rechazar = false;
  f->on("TABMOV", Event::ListClosed, [&](EventArgs& a) {
    const auto items = f->g().colListItems(a.col);
    // The index counts within the list just set, so it can look up the item directly. editText()
    // already holds the chosen code here.
    f->log.push_back("closed " + std::to_string(a.listIndex) + " " + items[a.listIndex].first +
                     " " + f->g().editText());
    a.cancel = rechazar;
  });
  f->log.clear();
  EXPECT_TRUE(headless::editCell(*f, "TABMOV", 1, 3, "8"));
  EXPECT_EQ(g.displayText(1, 3), "Bodega Sur");
  EXPECT_EQ(f->log, (Log{"rc 0,0->1,3", "before 1,3", "closed 1 8 8", "validate 8", "after"}));
  f->log.clear();
  EXPECT_TRUE(headless::editCell(*f, "TABMOV", 2, 3, "9")) << "the second row's own list";
  EXPECT_EQ(f->log, (Log{"rc 1,3->2,3", "before 2,3", "closed 0 9 9", "validate 9", "after"}));
  rechazar = true;
  f->log.clear();
  // Cancelling in ListClosed ends the edit there: no ValidateEdit follows and the cell keeps its
  // 8.
  EXPECT_FALSE(headless::editCell(*f, "TABMOV", 1, 3, "7"));
  EXPECT_EQ(g.textMatrix(1, 3), "8");
  EXPECT_EQ(f->log, (Log{"rc 2,3->1,3", "before 1,3", "closed 0 7 7"}));
}

// What a renderer hears of a grid's changes.
class Recorder : public FormObserver {
 public:
  std::vector<std::string> heard;
  void changed(Control* c, Property p) override {
    // The control may come as null, so it is tested before its kind is read. Other properties are
    // left out to keep the record to what the grid reports.
    if (c && c->kind() == Kind::Grid && p == Property::Selection) heard.push_back("selection");
  }
  void gridRowsInserted(Grid&, int first, int count) override {
    heard.push_back("inserted " + std::to_string(first) + "+" + std::to_string(count));
  }
  void gridRowsRemoved(Grid&, int first, int count) override {
    heard.push_back("removed " + std::to_string(first) + "+" + std::to_string(count));
  }
  void gridReset(Grid&) override { heard.push_back("reset"); }
  void gridCellChanged(Grid&, int row, int col) override {
    heard.push_back("cell " + std::to_string(row) + "," + std::to_string(col));
  }
  void gridLayoutChanged(Grid&) override { heard.push_back("layout"); }
};

TEST(GridModel, RenderersHearEveryChange) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Recorder r;
  f->setObserver(&r);
  Grid& g = f->g();
  // Going from one row to three is told as one insertion of two rows at row 1, not as two separate
  // ones.
  g.setRows(3);
  g.setTextMatrix(2, 1, "x");
  g.setTextMatrix(2, 1, "x");  // unchanged: nothing to repaint
  g.setRowHidden(1, true);
  g.setRow(2);
  // A sort is told as a reset, since any row may have moved.
  g.sort(1);
  g.removeRow(1);
  // removeRow left one row below the header, so this takes off one more and repeats the same
  // "removed 1+1".
  g.setRows(1);
  EXPECT_EQ(r.heard, (Log{"inserted 1+2", "cell 2,1", "layout", "selection", "reset", "removed 1+1",
                          "removed 1+1"}));
  // Locals go in reverse order, so the recorder is destroyed while the form still lives. Detaching
  // it keeps the form from calling a dead observer.
  f->setObserver(nullptr);
}

// What a copy of the grid's figures is checked by: a text or the rows
// changed; a style, the current cell or a text written again as it was is no
// change.
TEST(GridModel, ChangesCountTextsAndRowsOnly) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  g.setRows(3);
  g.setValue(1, 1, Decimal(5));
  std::uint64_t antes = g.changes();
  g.setValue(1, 1, Decimal(5));
  // The cell is already empty, so writing an empty text changes nothing and must not count.
  g.setTextMatrix(2, 3, "");
  g.setCellBold(1, 1, true);
  g.setRow(2);
  g.setColWidth(1, 900);
  EXPECT_EQ(g.changes(), antes);
  // These run in order on the same grid, each from the state the one before left: setRows(4) adds
  // a row to three, and the last step still has rows to take off.
  const std::function<void()> cambios[] = {
      [&] { g.setValue(1, 1, Decimal(6)); },
      [&] { g.setTextMatrix(2, 1, "x"); },
      [&] { g.setRows(4); },
      [&] { g.addItem("a\tb"); },
      [&] { g.sort(1); },
      [&] { g.removeRow(1); },
      [&] { g.clearCells(); },
      [&] { g.setCols(3); },
      [&] { g.setRows(1); },
  };
  for (std::size_t i = 0; i < std::size(cambios); ++i) {
    SCOPED_TRACE(i);
    cambios[i]();
    // Asks for more than before rather than exactly one more, since one call may count several
    // changes.
    EXPECT_GT(g.changes(), antes);
    antes = g.changes();
  }
}

TEST(GridModel, AHundredThousandRows) {
  headless::Headless h;
  auto f = h.open<GridForm>();
  Grid& g = f->g();
  const int n = 100000;
  g.setRows(n + 1);
  for (int r = 1; r <= n; ++r) {
    // Column 0 counts down from 99999 in row 1 to 0 in the last row, so the ascending sort has to
    // turn the whole grid around and "Fila 1" ends up last.
    g.setTextMatrix(r, 0, std::to_string(n - r));
    g.setTextMatrix(r, 1, "Fila " + std::to_string(r));
  }
  g.sort(0);
  EXPECT_EQ(g.textMatrix(1, 0), "0");
  EXPECT_EQ(g.textMatrix(n, 1), "Fila 1");
  // Takes off far more rows than kSpareRows keeps for reuse.
  g.setRows(1);
  EXPECT_EQ(g.rows(), 1);
}

}  // namespace
}  // namespace teskal::forms
