#pragma once
// The grid: rows of text cells with a header row. Row 0 is the header and
// rows() counts it, so setRows(1) empties the grid and setRows(rows() + 1)
// appends a row. Cells are kept as per-row vectors of texts; styles exist only
// for the cells given one, so a grid of 100,000 rows stays small and fast.
// Renderers show it as a virtual view and follow it through FormObserver.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/records/decimal.h"

namespace teskal::forms {

class Grid : public Control {
 public:
  enum class ColType { Text, Number, CheckBox, Date };
  enum class SelectionMode { Free, ByRow, ByColumn };
  // How setCellBackColor() and kin without a cell apply: to the current cell
  // or to the whole selection block.
  enum class FillMode { Single, Repeat };
  struct Block {
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;  // ordered: row1 <= row2, col1 <= col2
  };

  Grid(Form& f, std::string name);
  bool focusable() const override { return true; }

  // --- shape
  int rows() const { return static_cast<int>(rows_.size()); }
  void setRows(int n);
  int cols() const { return static_cast<int>(cols_.size()); }
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int fixedCols() const { return fixedCols_; }
  void setFixedCols(int n);

  // --- cells
  // Empty text outside the grid.
  const std::string& textMatrix(int row, int col) const;
  // Out of range: ignored. Raises no event.
  void setTextMatrix(int row, int col, std::string text);
  // The cell as a number with 4 decimals (readNumber); zero for
  // an empty cell or a text that is not a number.
  Decimal value(int row, int col) const;
  // Writes the number rounded to 4 decimals, in its shortest form ("1234.5").
  void setValue(int row, int col, const Decimal& v);
  // The current cell's text.
  const std::string& text() const { return textMatrix(row_, col_); }
  void setText(std::string text) { setTextMatrix(row_, col_, std::move(text)); }
  // The text as shown: a list column shows the name of the code the cell holds,
  // a formatted column the formatted number or date.
  std::string displayText(int row, int col) const;
  // Appends a row (or inserts it at row) from tab-separated cell texts.
  void addItem(std::string_view tabbed, int row = -1);
  void removeRow(int row);
  // Sorts the rows below the fixed rows by a column: numbers as numbers and
  // before texts, texts case-insensitively. Styles travel with their rows.
  void sort(int col, bool ascending = true);
  void clearCells();  // keeps the header row's texts
  // Counts the changes of its texts and rows (not of styles or the current
  // cell): one who keeps figures read from the grid knows they still hold
  // while it stays the same.
  std::uint64_t changes() const { return changes_; }

  // --- current cell and selection
  int row() const { return row_; }
  int col() const { return col_; }
  // Moving the current cell raises RowColChange (old and new row and column)
  // and collapses the selection to the new cell.
  void setRow(int row);
  void setCol(int col);
  void setRowCol(int row, int col);
  const Block& selection() const { return sel_; }
  // Raises SelChange when the block changes.
  void setSelection(int row1, int col1, int row2, int col2);
  SelectionMode selectionMode() const { return selectionMode_; }
  void setSelectionMode(SelectionMode m);
  // Rows marked as selected (multi-row selection of list-like grids).
  bool rowSelected(int row) const;
  void setRowSelected(int row, bool on);
  std::vector<int> selectedRows() const;
  int topRow() const { return topRow_; }
  void setTopRow(int row);

  // --- cell styles (kDefaultColor / 0 for the column's or grid's own)
  int cellBackColor(int row, int col) const;
  int cellForeColor(int row, int col) const;
  bool cellBold(int row, int col) const;
  double cellFontSize(int row, int col) const;
  Align cellAlignment(int row, int col) const;
  void setCellBackColor(int row, int col, int rgb);
  void setCellForeColor(int row, int col, int rgb);
  void setCellBold(int row, int col, bool bold);
  void setCellFontSize(int row, int col, double points);
  void setCellAlignment(int row, int col, Align a);
  FillMode fillMode() const { return fillMode_; }
  void setFillMode(FillMode m) { fillMode_ = m; }
  // The current cell, or every cell of the selection block with FillMode::Repeat.
  void setCellBackColor(int rgb);
  void setCellForeColor(int rgb);
  void setCellBold(bool bold);
  void setCellFontSize(double points);
  int backColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(int rgb);
  int backColorAlternate() const { return backColorAlternate_; }
  void setBackColorAlternate(int rgb);
  int gridColor() const { return gridColor_; }
  void setGridColor(int rgb);

  // --- rows
  // Heights in twips; 0 for the grid's default.
  int rowHeight(int row) const;
  void setRowHeight(int row, int twips);
  int defaultRowHeight() const { return defaultRowHeight_; }
  void setDefaultRowHeight(int twips);
  bool rowHidden(int row) const;
  void setRowHidden(int row, bool hidden);
  // Free per-row value (row data), kept with the row through sorts.
  long long rowData(int row) const;
  void setRowData(int row, long long v);

  // --- columns
  // Widths in twips (1 px = 15 twips); 0 for the grid's default.
  int colWidth(int col) const;
  void setColWidth(int col, int twips);
  Align colAlignment(int col) const;
  void setColAlignment(int col, Align a);
  // "#,##0.00", "#,###", "0.00", "Currency", "Short Date", ...; empty: as typed.
  const std::string& colFormat(int col) const;
  void setColFormat(int col, std::string format);
  // An edit mask of the column's cells, as a text box's ("9999/99/99", see
  // fitsEditMask): an edit takes only a text that fits it. Empty for none.
  const std::string& colEditMask(int col) const;
  void setColEditMask(int col, std::string mask);
  ColType colType(int col) const;
  // CheckBox columns hold "0" or "1" and show a check box.
  void setColType(int col, ColType t);
  bool colHidden(int col) const;
  void setColHidden(int col, bool hidden);
  // "#code;name|#code;name": the cell holds the code and shows the name; the
  // user picks from the names. Empty for none.
  const std::string& colComboList(int col) const;
  void setColComboList(int col, std::string list);
  // The (code, name) pairs of a list column.
  std::vector<std::pair<std::string, std::string>> colListItems(int col) const;
  // A list column whose cells also take a text typed into the list's box
  // (a drop-down that offers, not one that limits).
  bool colComboTyped(int col) const;
  void setColComboTyped(int col, bool on);
  bool colEditable(int col) const;
  void setColEditable(int col, bool on);
  // Whether the user may edit cells at all (then per column).
  bool editable() const { return editable_; }
  void setEditable(bool on);
  // The header caption is the text of row 0.
  void setHeader(int col, std::string caption) { setTextMatrix(0, col, std::move(caption)); }

  // --- editing in a cell (driven by the user through the backend)
  // Runs an edit of (row, col) to text: BeforeEdit (cancel refuses; a handler
  // may set the column's list for this edit), for a code of the column's list
  // ListClosed with the item's index (cancel discards the choice), then
  // ValidateEdit with editText() holding the proposed text (cancel discards
  // it; a handler may change editText()), then the cell takes the text and
  // AfterEdit runs. Returns whether the cell took the text.
  bool edit(int row, int col, std::string text);
  // The two halves of edit(), for a backend whose editor opens in between:
  // beginEdit raises BeforeEdit (false: refused, no editor), commitEdit the rest.
  bool beginEdit(int row, int col);
  bool commitEdit(int row, int col, std::string text);
  bool editing() const { return editing_; }
  // Asks the window to open its editor on the cursor's cell, as a person's
  // first key there would (its BeforeEdit decides when it opens). The
  // request stands until the window takes it (takeEditRequest) or an edit
  // begins.
  void startEdit();
  bool editRequested() const { return editRequested_; }
  bool takeEditRequest() {
    const bool r = editRequested_;
    editRequested_ = false;
    return r;
  }
  const std::string& editText() const { return editText_; }
  void setEditText(std::string text) { editText_ = std::move(text); }
  // The entry of the column's list the editor opens with chosen, as a
  // BeforeEdit handler sets it; -1, the default of every edit: the cell's own.
  int editListIndex() const { return editListIndex_; }
  void setEditListIndex(int index) { editListIndex_ = index; }

 private:
  struct CellStyle {
    int back = kDefaultColor;
    int fore = kDefaultColor;
    bool bold = false;
    double fontSize = 0;
    Align align = Align::General;
  };
  struct Row {
    std::vector<std::string> cells;  // may be shorter than cols(): missing cells are empty
    // The value setValue wrote into a cell whose text has not changed since,
    // so value() need not read its text back.
    std::vector<std::optional<Decimal>> numbers;
    std::unique_ptr<std::vector<CellStyle>> styles;
    int height = 0;
    long long data = 0;
    bool hidden = false;
    bool selected = false;
  };
  struct Column {
    int width = 0;
    Align align = Align::General;
    std::string format;
    std::string editMask;
    ColType type = ColType::Text;
    bool hidden = false;
    std::string comboList;
    bool comboTyped = false;
    bool editable = true;
  };
  bool inside(int row, int col) const;
  CellStyle* style(int row, int col);
  const CellStyle* style(int row, int col) const;
  template <class F>
  void applyToFill(F&& f);
  void moveCurrent(int row, int col);
  void clampCurrent();
  void notifyRowsInserted(int first, int count);
  void notifyRowsRemoved(int first, int count);
  void notifyReset();
  void notifyCell(int row, int col);
  void notifyLayout();

  std::vector<Row> rows_;
  // Rows setRows took off, emptied, kept with their cells' room for the rows
  // it adds next; at most kSpareRows.
  static constexpr std::size_t kSpareRows = 5000;
  std::vector<Row> spare_;
  std::vector<Column> cols_;
  std::uint64_t changes_ = 0;
  int fixedRows_ = 1;
  int fixedCols_ = 0;
  int row_ = 0;
  int col_ = 0;
  int topRow_ = 1;
  Block sel_;
  SelectionMode selectionMode_ = SelectionMode::Free;
  FillMode fillMode_ = FillMode::Single;
  int backColorFixed_ = kDefaultColor;
  int backColorAlternate_ = kDefaultColor;
  int gridColor_ = kDefaultColor;
  int defaultRowHeight_ = 0;
  bool editable_ = false;
  bool editing_ = false;
  bool editRequested_ = false;
  std::string editText_;
  int editListIndex_ = -1;
};

// One column of a grid as a form's table declares it; what a table leaves out
// keeps the grid's default. `field` names the data column the form fills the
// column from, where the form reads rows by name.
struct GridColumn {
  const char* title;
  int width;  // twips
  const char* format = "";
  bool hidden = false;
  Align align = Align::General;
  const char* field = nullptr;
};

// Gives the grid the table's columns from column `first` on (the columns
// before it stay as they are): the count, and each column's heading in row 0,
// width, alignment, format and hidden mark. The rows are left as they are.
void setColumns(Grid& g, std::span<const GridColumn> columns, int first = 0);

// Formats a number text with a grid format ("#,##0.00", "#,##9.99", "#,###", "0.00",
// "Currency", "Percent", "Yes/No" ("Sí" or "No"), an edit picture such as
// "---,---,---,--9.99" (without its leading blanks), "Short Date" for
// "yyyy/MM/dd" or "yyyymmdd" texts).
// Texts that are not numbers, and unknown formats, come back unchanged.
std::string formatCell(std::string_view text, std::string_view format);

}  // namespace teskal::forms
