/*
 * Holds a table of text cells with per-row and per-column settings, and turns raw cell text into
 * what is displayed. Cell text is the stored truth: a row keeps cells only as far as they were
 * filled, and a number written by value is cached beside its text until that text changes. Reads
 * outside the grid give a default, while most writes there throw. Changes are made first and then
 * reported to the form's observer, and moves, selections and edits also raise events that handlers
 * can answer. An edit runs through beginEdit and then commitEdit, where handlers may cancel before
 * the text is stored.
 */
#include "platform/forms/grid.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/forms/form.h"
#include "platform/forms/number_text.h"
#include "platform/records/mask.h"

namespace teskal::forms {

namespace {
// Getters return a reference to this when there is no stored string to refer to, so it has to
// outlive their callers' use; being at namespace scope, it does.
const std::string kEmpty;

// A decimal number text taken apart exactly: sign, integer and fraction digits.
struct Number {
  // May be true for a zero such as "-0.00", so the code that writes a sign asks isZero as well.
  bool negative = false;
  std::string whole;  // no leading zeros ("" for zero)
  // Trailing zeros are kept as typed: "1,234.50" gives whole "1234" and frac "50".
  std::string frac;
};

// Expects a fresh Number, because digits are appended to it. On false, n may be partly filled and
// must not be used. Blanks around the text are skipped, but one inside it makes the parse fail.
bool parseNumber(std::string_view t, Number& n) {
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  size_t end = t.size();
  while (end > i && t[end - 1] == ' ') --end;
  t = t.substr(i, end - i);
  if (t.empty()) return false;
  size_t p = 0;
  if (t[p] == '-' || t[p] == '+') n.negative = t[p++] == '-';
  bool digits = false, point = false;
  for (; p < t.size(); ++p) {
    char c = t[p];
    if (c >= '0' && c <= '9') {
      digits = true;
      (point ? n.frac : n.whole) += c;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c == ',' && !point) {
      continue;  // thousands separator
    } else {
      return false;
    }
  }
  // A lone sign, point or comma gets this far without being a number.
  if (!digits) return false;
  // For "000" the search gives npos, which min turns into the full length, so the whole part
  // becomes "" as zero requires.
  n.whole.erase(0, std::min(n.whole.find_first_not_of('0'), n.whole.size()));
  return true;
}

bool isZero(const Number& n) {
  return n.whole.empty() && n.frac.find_first_not_of('0') == std::string::npos;
}

// Rounds half away from zero to `decimals` fraction digits.
void roundTo(Number& n, size_t decimals) {
  if (n.frac.size() <= decimals) {
    n.frac.append(decimals - n.frac.size(), '0');
    return;
  }
  // The first dropped digit alone decides the direction: any value from exactly half upwards
  // starts with 5 or more there.
  bool up = n.frac[decimals] >= '5';
  n.frac.resize(decimals);
  if (!up) return;
  // Whole and fraction are joined so that a carry can cross the point. With 2 decimals, 9.995
  // becomes "999", the nines turn to "000", a 1 goes in front, and "1000" splits back into "10"
  // and "00".
  std::string all = n.whole + n.frac;
  int k = static_cast<int>(all.size()) - 1;
  while (k >= 0 && all[k] == '9') all[k--] = '0';
  // The carry ran past the first digit, or there were no digits at all: 0.5 to 0 decimals arrives
  // here as "" and becomes "1".
  if (k < 0)
    all.insert(all.begin(), '1');
  else
    ++all[k];
  n.whole = all.substr(0, all.size() - decimals);
  n.frac = all.substr(all.size() - decimals);
}

// Walks from the last digit so that groups of three are counted from the units, then reverses the
// result: "1234567" gives "1,234,567".
std::string group(const std::string& whole) {
  std::string out;
  int count = 0;
  for (auto it = whole.rbegin(); it != whole.rend(); ++it) {
    if (count && count % 3 == 0) out += ',';
    out += *it;
    ++count;
  }
  return {out.rbegin(), out.rend()};
}

// Multiplies by 100 (percent formats).
void times100(Number& n) {
  // Pads to two fraction digits so that two can always move across the point: 0.5 becomes "50"
  // with no fraction, and 0.125 becomes "12" with "5" left.
  n.frac.append(2 - std::min<size_t>(2, n.frac.size()), '0');
  n.whole += n.frac.substr(0, 2);
  n.frac.erase(0, 2);
  // Moving digits can bring zeros to the front (0.05 gives "005" or "05"), and the whole part must
  // not start with one.
  n.whole.erase(0, std::min(n.whole.find_first_not_of('0'), n.whole.size()));
}

// Returns -1, 0 or 1. Bytes are compared one by one, and when one text is the beginning of the
// other the shorter comes first.
int compareNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    // tolower needs a value in the range of unsigned char; a plain char above 127 could be
    // negative, which is undefined behaviour.
    int x = std::tolower(static_cast<unsigned char>(a[i]));
    int y = std::tolower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Keeps the digits and drops the separators, so "20240131" and "2024-01-31" both give
// "2024/01/31". Text with another character, or without exactly eight digits, comes back
// unchanged.
std::string formatDate(std::string_view t) {
  std::string digits;
  for (char c : t)
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c != '/' && c != '-' && c != ' ')
      return std::string(t);
  if (digits.size() != 8) return std::string(t);
  return digits.substr(0, 4) + "/" + digits.substr(4, 2) + "/" + digits.substr(6, 2);
}
}  // namespace

// Text that cannot be read as the format needs is returned as it is, so a cell never loses its
// content to a format. Named formats and "#,##0.00" patterns both end up as the same few settings
// (prefix, suffix, digit counts), which the common tail applies.
std::string formatCell(std::string_view text, std::string_view format) {
  if (format.empty()) return std::string(text);
  if (format == "Short Date" || format == "General Date") return formatDate(text);
  Number n;
  if (!parseNumber(text, n)) return std::string(text);
  // An edit picture ("---,---,---,--9.99", "ZZ,ZZ9"): the number through it,
  // without the blanks in front that the cell's alignment stands for.
  if (format.find('#') == std::string_view::npos &&
      format.find_first_of("9Zz") != std::string_view::npos) {
    // The mask works on a decimal value, not on the digit strings in n, so the text is read a
    // second time.
    const auto valor = readNumber(text).value;
    if (!valor) return std::string(text);
    try {
      std::string shown = records::formatMask(*valor, format);
      shown.erase(0, shown.find_first_not_of(' ') == std::string::npos
                         ? shown.size()
                         : shown.find_first_not_of(' '));
      return shown;
    } catch (const std::invalid_argument&) {
      return std::string(text);
    }
  }
  std::string prefix, suffix;
  // Rounding goes to maxDec places; zeros at the end are then dropped, but not below minDec.
  size_t minDec = 0, maxDec = 0;
  size_t minWhole = 0;  // integer digits always shown, zeros in front
  bool thousands = false, percent = false;
  // A flag column: zero is "No", any other number "Sí".
  if (format == "Yes/No") return isZero(n) ? "No" : "Sí";
  if (format == "Currency") {
    prefix = "$";
    thousands = true;
    minWhole = 1;
    minDec = maxDec = 2;
  } else if (format == "Fixed") {
    minWhole = 1;
    minDec = maxDec = 2;
  } else if (format == "Standard") {
    thousands = true;
    minWhole = 1;
    minDec = maxDec = 2;
  } else if (format == "Percent") {
    percent = true;
    minWhole = 1;
    minDec = maxDec = 2;
    suffix = "%";
  } else if (format == "General Number") {
    // Shows the digits without rounding or grouping, only cutting zeros at the end: "1,250.50"
    // gives "1250.5" and "0.00" gives "0".
    return (n.negative && !isZero(n) ? "-" : "") + (n.whole.empty() ? "0" : n.whole) +
           (n.frac.find_first_not_of('0') == std::string::npos
                ? ""
                : "." + n.frac.substr(0, n.frac.find_last_not_of('0') + 1));
  } else {
    // A "9" among the places ("#,##9.99") is a digit always shown, as "0".
    std::string places(format.substr(0, format.find(';')));
    const size_t from = places.find_first_of("#0,.");
    if (from != std::string::npos)
      for (size_t i = from; i <= places.find_last_of("#0,.9"); ++i)
        if (places[i] == '9') places[i] = '0';
    std::string_view pat = places;
    // What stands before the first place mark is the prefix and what follows the last is the
    // suffix, both copied as they are. In "$#,##0.00 m" they are "$" and " m".
    size_t first = pat.find_first_of("#0,.");
    size_t last = pat.find_last_of("#0,.");
    // A pattern with no digit place has nowhere to put the number.
    if (first == std::string_view::npos) return std::string(text);
    prefix = pat.substr(0, first);
    suffix = pat.substr(last + 1);
    std::string_view body = pat.substr(first, last - first + 1);
    size_t dot = body.find('.');
    std::string_view intPart = body.substr(0, dot);
    thousands = intPart.find(',') != std::string_view::npos;
    // Every digit place from the first zero on is shown: "0000" draws 3 as 0003.
    size_t zero = intPart.find('0');
    // Commas are not places. "#,##0" gives 1 and "0,000" gives 4, so that 3 is drawn as 0,003.
    if (zero != std::string_view::npos)
      for (char c : intPart.substr(zero))
        if (c != ',') ++minWhole;
    // "0.0#" gives minDec 1 and maxDec 2, so 1.5 stays "1.5" and 1.256 becomes "1.26".
    if (dot != std::string_view::npos)
      for (char c : body.substr(dot + 1)) {
        if (c == '0')
          ++minDec, ++maxDec;
        else if (c == '#')
          ++maxDec;
      }
    percent = suffix.find('%') != std::string::npos;
  }
  // Scaling has to come before rounding: 0.12345 is shown as 12.35% with two decimals, while
  // rounding first would give 12.00%.
  if (percent) times100(n);
  roundTo(n, maxDec);
  while (n.frac.size() > minDec && n.frac.back() == '0') n.frac.pop_back();
  // Tested after rounding, so -0.001 with two decimals shows "0.00" and not "-0.00".
  bool negative = n.negative && !isZero(n);
  std::string whole = n.whole;
  // Zeros are added before grouping so that the commas count them too.
  if (whole.size() < minWhole) whole.insert(0, minWhole - whole.size(), '0');
  std::string out = thousands ? group(whole) : whole;
  if (!n.frac.empty()) out += "." + n.frac;
  // The sign goes ahead of the prefix: -5 as Currency is "-$5.00".
  return (negative ? "-" : "") + prefix + out + suffix;
}

Grid::Grid(Form& f, std::string name) : Control(f, Kind::Grid, std::move(name)) {
  rows_.resize(1);
  cols_.resize(2);
}

bool Grid::inside(int row, int col) const {
  return row >= 0 && row < rows() && col >= 0 && col < cols();
}

static void outOfRange(const Grid& g, int row, int col) {
  throw std::out_of_range("grid " + g.name() + ": no cell (" + std::to_string(row) + ", " +
                          std::to_string(col) + ")");
}

// Never goes below the fixed rows. Growing from 5 to 8 reports 3 rows inserted at 5, and shrinking
// back reports 3 removed at 5; asking for the present count reports nothing.
void Grid::setRows(int n) {
  n = std::max(n, fixedRows_);
  int old = rows();
  if (n == old) return;
  if (n > old) {
    // The rows a reload emptied come back with their cells' room, so a grid
    // filled again and again (an invoice chosen again) asks for no memory.
    // No exact reserve: a grid filled one row at a time would copy every
    // row at each one.
    while (rows() < n && !spare_.empty()) {
      rows_.push_back(std::move(spare_.back()));
      spare_.pop_back();
    }
    rows_.resize(n);
    notifyRowsInserted(old, n - old);
  } else {
    // Only the two vectors are kept, emptied but with their capacity. Styles, height, data and
    // flags go with the row, so a reused row looks like a new one. kSpareRows bounds the memory
    // held this way.
    for (int r = old - 1; r >= n && spare_.size() < kSpareRows; --r) {
      Row& vacia = spare_.emplace_back();
      vacia.cells = std::move(rows_[r].cells);
      vacia.numbers = std::move(rows_[r].numbers);
      vacia.cells.clear();
      vacia.numbers.clear();
    }
    rows_.resize(n);
    // The current cell is brought back inside before the observer hears of the removal, so it can
    // read a valid position.
    clampCurrent();
    notifyRowsRemoved(n, old - n);
  }
}

// Rows are cut to the new width, otherwise old texts would show up again when the grid is widened
// later. Growing leaves the rows alone, since a short row reads as empty beyond its end.
void Grid::setCols(int n) {
  n = std::max(n, std::max(fixedCols_, 0));
  if (n == cols()) return;
  cols_.resize(n);
  for (auto& r : rows_) {
    if (static_cast<int>(r.cells.size()) > n) r.cells.resize(n);
    if (static_cast<int>(r.numbers.size()) > n) r.numbers.resize(n);
    if (r.styles && static_cast<int>(r.styles->size()) > n) r.styles->resize(n);
  }
  clampCurrent();
  notifyReset();
}

// Adds rows when there are fewer than the fixed ones, which keeps rows() at or above fixedRows_.
void Grid::setFixedRows(int n) {
  fixedRows_ = std::max(0, n);
  if (rows() < fixedRows_) setRows(fixedRows_);
  notifyLayout();
}

void Grid::setFixedCols(int n) {
  fixedCols_ = std::max(0, n);
  if (cols() < fixedCols_) setCols(fixedCols_);
  notifyLayout();
}

// Gives a reference into the row's storage, so it should be copied before the grid is changed.
// Cells beyond what the row stores read as empty.
const std::string& Grid::textMatrix(int row, int col) const {
  if (!inside(row, col)) return kEmpty;
  const auto& cells = rows_[row].cells;
  return col < static_cast<int>(cells.size()) ? cells[col] : kEmpty;
}

void Grid::setTextMatrix(int row, int col, std::string text) {
  if (!inside(row, col)) outOfRange(*this, row, col);
  auto& cells = rows_[row].cells;
  if (col >= static_cast<int>(cells.size())) {
    // An absent cell already reads as empty, so nothing is stored and nobody is notified.
    if (text.empty()) return;
    // A row filled cell by cell grows once, not at every column.
    if (cells.empty()) cells.reserve(cols());
    cells.resize(col + 1);
  }
  // Writing the same text again leaves the cached number, the change count and the observer alone.
  if (cells[col] == text) return;
  cells[col] = std::move(text);
  // The cached number belonged to the old text; value() would go on returning it if it stayed.
  if (auto& n = rows_[row].numbers; col < static_cast<int>(n.size())) n[col].reset();
  ++changes_;
  notifyCell(row, col);
}

// Prefers the number stored by setValue and reads the text only without one. Text that is no
// number counts as a default Decimal.
Decimal Grid::value(int row, int col) const {
  if (inside(row, col))
    if (const auto& n = rows_[row].numbers; col < static_cast<int>(n.size()) && n[col])
      return *n[col];
  auto d = readNumber(textMatrix(row, col)).value;
  return d ? d->round(4) : Decimal();
}

void Grid::setValue(int row, int col, const Decimal& v) {
  Decimal redondeado = v.round(4);
  // The text goes first: it checks the position, and it clears the cached number, so storing the
  // number earlier would lose it.
  setTextMatrix(row, col, redondeado.toString());
  auto& n = rows_[row].numbers;
  if (col >= static_cast<int>(n.size())) {
    // As the texts: a row filled cell by cell grows once, not at every column.
    if (n.empty()) n.reserve(cols());
    n.resize(col + 1);
  }
  n[col] = std::move(redondeado);
}

// The header rows show their text raw. Elsewhere a combo list wins over the column type and
// format: the cell holds the code and the list's name for it is shown, or the code itself if the
// list lacks it.
std::string Grid::displayText(int row, int col) const {
  const std::string& t = textMatrix(row, col);
  if (row < fixedRows_ || !inside(row, col)) return t;
  const Column& c = cols_[col];
  if (!c.comboList.empty()) {
    for (auto& [code, name] : colListItems(col))
      if (code == t) return name;
    return t;
  }
  if (c.type == ColType::CheckBox) return t;
  if (c.type == ColType::Date && c.format.empty()) return formatCell(t, "Short Date");
  return formatCell(t, c.format);
}

// A row that is negative or past the end means append. Fields beyond the last column are dropped:
// "A\tB\tC" in two columns keeps A and B. With fewer fields the row is simply shorter.
void Grid::addItem(std::string_view tabbed, int row) {
  int at = (row < 0 || row > rows()) ? rows() : row;
  Row r;
  size_t start = 0;
  while (static_cast<int>(r.cells.size()) < cols()) {
    size_t tab = tabbed.find('\t', start);
    r.cells.emplace_back(tabbed.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  // The current row follows its data down; an empty grid had none to follow.
  const bool hadCurrent = row_ < rows();
  rows_.insert(rows_.begin() + at, std::move(r));
  // With the current row at 4, inserting at 2 makes it 5, the same data as before. No RowColChange
  // is raised, since the user is still on that row.
  if (hadCurrent && at <= row_ && at >= fixedRows_) ++row_;
  notifyRowsInserted(at, 1);
}

void Grid::removeRow(int row) {
  // The header (and any fixed row) is not a row of data.
  if (row < fixedRows_ || row >= rows()) outOfRange(*this, row, 0);
  rows_.erase(rows_.begin() + row);
  // Removing row 3 while row 5 is current makes it 4. Removing the current row itself keeps the
  // index, which now names the next row, or the last one after the clamp.
  if (row_ > row) --row_;
  clampCurrent();
  notifyRowsRemoved(row, 1);
}

// Orders by the stored text, not by what displayText shows, and leaves the fixed rows on top. The
// current row index stays where it was, whatever data lands there.
void Grid::sort(int col, bool ascending) {
  if (col < 0 || col >= cols() || rows() - fixedRows_ < 2) return;
  // Each row's key is read once.
  struct Key {
    // Points into rows_, so no row may be moved until the sorting is done.
    const std::string* text;
    std::optional<Decimal> number;
    int row;
  };
  std::vector<Key> keys;
  keys.reserve(rows() - fixedRows_);
  for (int r = fixedRows_; r < rows(); ++r) {
    const std::string& t = textMatrix(r, col);
    std::optional<Decimal> n;
    // Texts without a digit are not parsed at all; they are compared as text.
    if (t.find_first_of("0123456789") != std::string::npos) n = readNumber(t).value;
    keys.push_back({&t, n, r});
  }
  std::stable_sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
    int c;
    if (a.number && b.number)
      c = *a.number < *b.number ? -1 : (*b.number < *a.number ? 1 : 0);
    else if (a.number || b.number)
      c = a.number ? -1 : 1;  // numbers before texts, so the order stays consistent
    else
      c = compareNoCase(*a.text, *b.text);
    // Descending reverses the test instead of the result, so equal rows keep their order both
    // ways. Texts then come before numbers.
    return ascending ? c < 0 : c > 0;
  });
  std::vector<Row> sorted;
  sorted.reserve(rows());
  for (int r = 0; r < fixedRows_; ++r) sorted.push_back(std::move(rows_[r]));
  // Whole rows are moved, so styles, height, data and the selected flag travel with the texts.
  for (const Key& k : keys) sorted.push_back(std::move(rows_[k.row]));
  rows_ = std::move(sorted);
  notifyReset();
}

// Fixed rows are left alone, and the others keep their height, data and flags. The emptied vectors
// keep their capacity for the next fill.
void Grid::clearCells() {
  for (int r = fixedRows_; r < rows(); ++r) {
    rows_[r].cells.clear();
    rows_[r].numbers.clear();
    rows_[r].styles.reset();
  }
  notifyReset();
}

// Also reduces the selection to the current cell, as the old block may reach outside. The inner
// max calls keep the upper bound from falling under the lower one, which std::clamp requires; an
// empty grid ends at 0, 0.
void Grid::clampCurrent() {
  row_ = std::clamp(row_, 0, std::max(0, rows() - 1));
  col_ = std::clamp(col_, 0, std::max(0, cols() - 1));
  sel_ = {row_, col_, row_, col_};
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, rows() - 1));
}

// All three position setters come through here. The new position is in place before the event is
// raised, so a handler reads the new cell from the grid and the old one from the arguments.
void Grid::moveCurrent(int row, int col) {
  if (!inside(row, col)) outOfRange(*this, row, col);
  if (row == row_ && col == col_) return;
  EventArgs a;
  a.event = Event::RowColChange;
  a.oldRow = row_;
  a.oldCol = col_;
  row_ = row;
  col_ = col;
  a.row = row;
  a.col = col;
  sel_ = selectionMode_ == SelectionMode::ByRow ? Block{row, 0, row, cols() - 1}
                                                : Block{row, col, row, col};
  changed(Property::Selection);
  raise(a);
}

void Grid::setRow(int row) { moveCurrent(row, col_); }
void Grid::setCol(int col) { moveCurrent(row_, col); }
void Grid::setRowCol(int row, int col) { moveCurrent(row, col); }

void Grid::setSelection(int row1, int col1, int row2, int col2) {
  if (!inside(row1, col1)) outOfRange(*this, row1, col1);
  if (!inside(row2, col2)) outOfRange(*this, row2, col2);
  // The corners may come in either order: (5, 3) to (2, 1) is stored as rows 2 to 5, columns 1 to
  // 3. The current cell does not move.
  Block b{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
  if (b.row1 == sel_.row1 && b.col1 == sel_.col1 && b.row2 == sel_.row2 && b.col2 == sel_.col2)
    return;
  sel_ = b;
  changed(Property::Selection);
  raise(Event::SelChange);
}

void Grid::setSelectionMode(SelectionMode m) {
  selectionMode_ = m;
  changed(Property::Style);
}

bool Grid::rowSelected(int row) const { return row >= 0 && row < rows() && rows_[row].selected; }

// These per-row flags are separate from the block in sel_; changing one raises no event.
void Grid::setRowSelected(int row, bool on) {
  if (row < 0 || row >= rows()) outOfRange(*this, row, 0);
  if (rows_[row].selected == on) return;
  rows_[row].selected = on;
  changed(Property::Selection);
}

std::vector<int> Grid::selectedRows() const {
  std::vector<int> out;
  for (int r = 0; r < rows(); ++r)
    if (rows_[r].selected) out.push_back(r);
  return out;
}

void Grid::setTopRow(int row) {
  topRow_ = std::clamp(row, fixedRows_, std::max(fixedRows_, rows() - 1));
  changed(Property::Selection);
}

// --- styles

Grid::CellStyle* Grid::style(int row, int col) {
  if (!inside(row, col)) outOfRange(*this, row, col);
  auto& r = rows_[row];
  if (!r.styles) r.styles = std::make_unique<std::vector<CellStyle>>();
  if (col >= static_cast<int>(r.styles->size())) r.styles->resize(col + 1);
  return &(*r.styles)[col];
}

// Reading never creates storage; null means the cell has no style of its own and the getters below
// fall back to their defaults.
const Grid::CellStyle* Grid::style(int row, int col) const {
  if (!inside(row, col)) return nullptr;
  const auto& r = rows_[row];
  if (!r.styles || col >= static_cast<int>(r.styles->size())) return nullptr;
  return &(*r.styles)[col];
}

int Grid::cellBackColor(int row, int col) const {
  auto* s = style(row, col);
  return s ? s->back : kDefaultColor;
}
int Grid::cellForeColor(int row, int col) const {
  auto* s = style(row, col);
  return s ? s->fore : kDefaultColor;
}
bool Grid::cellBold(int row, int col) const {
  auto* s = style(row, col);
  return s && s->bold;
}
double Grid::cellFontSize(int row, int col) const {
  auto* s = style(row, col);
  return s ? s->fontSize : 0;
}
Align Grid::cellAlignment(int row, int col) const {
  auto* s = style(row, col);
  // General on a cell means "no choice made", which lets the column's alignment through.
  if (s && s->align != Align::General) return s->align;
  return inside(row, col) ? cols_[col].align : Align::General;
}
void Grid::setCellBackColor(int row, int col, int rgb) {
  style(row, col)->back = rgb;
  notifyCell(row, col);
}
void Grid::setCellForeColor(int row, int col, int rgb) {
  style(row, col)->fore = rgb;
  notifyCell(row, col);
}
void Grid::setCellBold(int row, int col, bool bold) {
  style(row, col)->bold = bold;
  notifyCell(row, col);
}
void Grid::setCellFontSize(int row, int col, double points) {
  style(row, col)->fontSize = points;
  notifyCell(row, col);
}
void Grid::setCellAlignment(int row, int col, Align a) {
  style(row, col)->align = a;
  notifyCell(row, col);
}

template <class F>
void Grid::applyToFill(F&& f) {
  if (fillMode_ == FillMode::Single) {
    f(row_, col_);
    return;
  }
  for (int r = sel_.row1; r <= sel_.row2; ++r)
    for (int c = sel_.col1; c <= sel_.col2; ++c) f(r, c);
}
void Grid::setCellBackColor(int rgb) {
  applyToFill([&](int r, int c) { setCellBackColor(r, c, rgb); });
}
void Grid::setCellForeColor(int rgb) {
  applyToFill([&](int r, int c) { setCellForeColor(r, c, rgb); });
}
void Grid::setCellBold(bool bold) {
  applyToFill([&](int r, int c) { setCellBold(r, c, bold); });
}
void Grid::setCellFontSize(double points) {
  applyToFill([&](int r, int c) { setCellFontSize(r, c, points); });
}
void Grid::setBackColorFixed(int rgb) {
  backColorFixed_ = rgb;
  changed(Property::Colors);
}
void Grid::setBackColorAlternate(int rgb) {
  backColorAlternate_ = rgb;
  changed(Property::Colors);
}
void Grid::setGridColor(int rgb) {
  gridColor_ = rgb;
  changed(Property::Colors);
}

// --- rows and columns

int Grid::rowHeight(int row) const {
  if (row < 0 || row >= rows()) return 0;
  // A stored 0 means "use the default", so setRowHeight with 0 or less returns a row to the
  // default height; hiding is a separate flag.
  return rows_[row].height ? rows_[row].height : defaultRowHeight_;
}
void Grid::setRowHeight(int row, int twips) {
  if (row < 0 || row >= rows()) outOfRange(*this, row, 0);
  rows_[row].height = std::max(0, twips);
  notifyLayout();
}
void Grid::setDefaultRowHeight(int twips) {
  defaultRowHeight_ = std::max(0, twips);
  notifyLayout();
}
bool Grid::rowHidden(int row) const { return row >= 0 && row < rows() && rows_[row].hidden; }
void Grid::setRowHidden(int row, bool hidden) {
  if (row < 0 || row >= rows()) outOfRange(*this, row, 0);
  rows_[row].hidden = hidden;
  notifyLayout();
}
long long Grid::rowData(int row) const { return row >= 0 && row < rows() ? rows_[row].data : 0; }
void Grid::setRowData(int row, long long v) {
  if (row < 0 || row >= rows()) outOfRange(*this, row, 0);
  rows_[row].data = v;
}

// Range check shared by the column setters, which throw where the getters return a default. It has
// no row to report, so the message says row 0.
#define TESKAL_GRID_COLUMN(col) \
  if ((col) < 0 || (col) >= cols()) outOfRange(*this, 0, col)

int Grid::colWidth(int col) const { return col >= 0 && col < cols() ? cols_[col].width : 0; }
void Grid::setColWidth(int col, int twips) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].width = std::max(0, twips);
  notifyLayout();
}
Align Grid::colAlignment(int col) const {
  return col >= 0 && col < cols() ? cols_[col].align : Align::General;
}
void Grid::setColAlignment(int col, Align a) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].align = a;
  notifyLayout();
}
const std::string& Grid::colFormat(int col) const {
  return col >= 0 && col < cols() ? cols_[col].format : kEmpty;
}
void Grid::setColFormat(int col, std::string format) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].format = std::move(format);
  notifyLayout();
}
const std::string& Grid::colEditMask(int col) const {
  return col >= 0 && col < cols() ? cols_[col].editMask : kEmpty;
}
void Grid::setColEditMask(int col, std::string mask) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].editMask = std::move(mask);
  notifyLayout();
}
Grid::ColType Grid::colType(int col) const {
  return col >= 0 && col < cols() ? cols_[col].type : ColType::Text;
}
void Grid::setColType(int col, ColType t) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].type = t;
  notifyLayout();
}
bool Grid::colHidden(int col) const { return col >= 0 && col < cols() && cols_[col].hidden; }
void Grid::setColHidden(int col, bool hidden) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].hidden = hidden;
  notifyLayout();
}
const std::string& Grid::colComboList(int col) const {
  return col >= 0 && col < cols() ? cols_[col].comboList : kEmpty;
}
void Grid::setColComboList(int col, std::string list) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].comboList = std::move(list);
  notifyLayout();
}
bool Grid::colComboTyped(int col) const {
  return col >= 0 && col < cols() && cols_[col].comboTyped;
}
void Grid::setColComboTyped(int col, bool on) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].comboTyped = on;
}
// Splits "#1;Cash|#2;Card|Other" into (1, Cash), (2, Card) and (Other, Other). An item without "#"
// is its own code, and so is "#3" without a name. Empty items are skipped, so positions in the
// result count only the real ones.
std::vector<std::pair<std::string, std::string>> Grid::colListItems(int col) const {
  std::vector<std::pair<std::string, std::string>> out;
  std::string_view rest = colComboList(col);
  while (!rest.empty()) {
    size_t bar = rest.find('|');
    std::string_view item = rest.substr(0, bar);
    if (!item.empty()) {
      if (item[0] == '#') {
        size_t semi = item.find(';');
        std::string_view code = item.substr(1, semi == std::string_view::npos ? semi : semi - 1);
        std::string_view name = semi == std::string_view::npos ? code : item.substr(semi + 1);
        out.emplace_back(std::string(code), std::string(name));
      } else {
        out.emplace_back(std::string(item), std::string(item));
      }
    }
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }
  return out;
}
bool Grid::colEditable(int col) const { return col >= 0 && col < cols() && cols_[col].editable; }
void Grid::setColEditable(int col, bool on) {
  TESKAL_GRID_COLUMN(col);
  cols_[col].editable = on;
}
void Grid::setEditable(bool on) {
  editable_ = on;
  changed(Property::Style);
}

#undef TESKAL_GRID_COLUMN

// --- editing

bool Grid::edit(int row, int col, std::string text) {
  return beginEdit(row, col) && commitEdit(row, col, std::move(text));
}

// Only leaves a request and announces it; beginEdit clears it when an editor opens.
void Grid::startEdit() {
  editRequested_ = true;
  changed(Property::State);
}

// Refuses while a commit is running. It does not set editing_ itself, so a begun edit can be
// dropped without any call to undo it.
bool Grid::beginEdit(int row, int col) {
  if (!inside(row, col) || editing_) return false;
  editRequested_ = false;  // an editor opening takes the form's request
  editListIndex_ = -1;
  EventArgs before;
  before.event = Event::BeforeEdit;
  before.row = row;
  before.col = col;
  raise(before);
  return !before.cancel;
}

// Order matters: ListClosed, ValidateEdit, storing, AfterEdit. A cancel in either of the first two
// returns false with the cell untouched and skips the rest.
bool Grid::commitEdit(int row, int col, std::string text) {
  if (!inside(row, col) || editing_) return false;
  // Blocks another edit started from a handler, which would overwrite editText_ halfway. It must
  // be cleared on every way out, exceptions included, or later edits would all be refused.
  editing_ = true;
  editText_ = std::move(text);
  // A list column's choice: ListClosed first, with the item picked (cancel drops it).
  const auto items = colListItems(col);
  for (size_t i = 0; i < items.size(); ++i) {
    // The first item whose code equals the text is the one reported; typed text matching no code
    // raises no ListClosed. The items are a copy, so a handler may change the column's list.
    if (items[i].first != editText_) continue;
    EventArgs closed;
    closed.event = Event::ListClosed;
    closed.row = row;
    closed.col = col;
    closed.listIndex = static_cast<int>(i);
    try {
      raise(closed);
    } catch (...) {
      editing_ = false;
      throw;
    }
    if (closed.cancel) {
      editing_ = false;
      return false;
    }
    break;
  }
  EventArgs validate;
  validate.event = Event::ValidateEdit;
  validate.row = row;
  validate.col = col;
  try {
    raise(validate);
  } catch (...) {
    editing_ = false;
    throw;
  }
  // Cleared before the cell is stored and AfterEdit raised, so that a handler there can start the
  // next edit.
  editing_ = false;
  if (validate.cancel) return false;
  // Takes editText_ as it stands after the handlers ran, and checks the position again, throwing
  // if one of them removed the row.
  setTextMatrix(row, col, editText_);
  EventArgs after;
  after.event = Event::AfterEdit;
  after.row = row;
  after.col = col;
  raise(after);
  return true;
}

// --- notifications

void Grid::notifyRowsInserted(int first, int count) {
  ++changes_;
  if (auto* o = form().observer()) o->gridRowsInserted(*this, first, count);
}
void Grid::notifyRowsRemoved(int first, int count) {
  ++changes_;
  if (auto* o = form().observer()) o->gridRowsRemoved(*this, first, count);
}
void Grid::notifyReset() {
  ++changes_;
  if (auto* o = form().observer()) o->gridReset(*this);
}
// Leaves changes_ alone because style changes pass through here too; setTextMatrix counts its own.
// The counter thus follows content and rows, not looks.
void Grid::notifyCell(int row, int col) {
  if (auto* o = form().observer()) o->gridCellChanged(*this, row, col);
}
void Grid::notifyLayout() {
  if (auto* o = form().observer()) o->gridLayoutChanged(*this);
}

// Columns before `first` are kept and the total is set exactly: three columns from 1 make four,
// and what lay beyond is cut.
void setColumns(Grid& g, std::span<const GridColumn> columns, int first) {
  g.setCols(first + static_cast<int>(columns.size()));
  int c = first;
  for (const GridColumn& k : columns) {
    g.setHeader(c, k.title);
    g.setColWidth(c, k.width);
    if (k.align != Align::General) g.setColAlignment(c, k.align);
    // The format must point to a string, as its first character is read. An empty one, like
    // General alignment or a false hidden flag, leaves the column's present setting.
    if (*k.format) g.setColFormat(c, k.format);
    if (k.hidden) g.setColHidden(c, true);
    ++c;
  }
}

}  // namespace teskal::forms
