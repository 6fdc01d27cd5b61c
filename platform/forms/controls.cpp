/*
 * Implements the behaviour of the concrete controls: each setter brings its value into range,
 * stores it, notifies the form through changed() and, where a program may react, raises an event
 * last, so handlers see the finished state. Many value setters return early when nothing changes,
 * which also ends a handler that sets the same value again. List controls keep texts, codes and
 * marks in parallel vectors that have to grow, shrink and reorder together. Date controls take
 * their first day from Date::today(), which follows a fixed day or the server's clock when one is
 * set.
 */
#include "platform/forms/controls.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/forms/backend.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/form.h"
#include "platform/forms/number_text.h"
#include "platform/forms/server_today.h"
#include "platform/os/legal_time.h"
#include "platform/records/mask.h"
#include "platform/records/utf8.h"

namespace teskal::forms {

// --- Label, Shape, Line

void Label::setAlignment(Align a) {
  alignment_ = a;
  changed(Property::Style);
}
void Label::setAutoSize(bool on) {
  autoSize_ = on;
  changed(Property::Style);
}
void Label::setWordWrap(bool on) {
  wordWrap_ = on;
  changed(Property::Style);
}
void Label::setTransparent(bool on) {
  transparent_ = on;
  changed(Property::Style);
}
// Keeps the picture for later calls of setValue(); a caption already shown is not formatted again.
void Label::setNumeric(std::string picture) { picture_ = std::move(picture); }
void Label::setValue(const Decimal& v) {
  setCaption(picture_.empty() ? v.toString() : records::formatMask(v, picture_));
}

void Shape::setOutline(Outline o) {
  outline_ = o;
  changed(Property::Style);
}
void Shape::setBorderColor(int rgb) {
  borderColor_ = rgb;
  changed(Property::Colors);
}
void Shape::setBorderWidth(int px) {
  borderWidth_ = px;
  changed(Property::Style);
}
void Shape::setFilled(bool on) {
  filled_ = on;
  changed(Property::Style);
}
void Shape::setHatched(bool on) {
  hatched_ = on;
  changed(Property::Style);
}
void Shape::setDashed(bool on) {
  dashed_ = on;
  changed(Property::Style);
}

void Line::setPoints(int x1, int y1, int x2, int y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  // Both end points belong to the line, hence the added 1: from (10,5) to (4,5) the rectangle is
  // left 4, top 5, width 7, height 1. setRect() also sends the notification for the new points.
  setRect({std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1});
}
void Line::setBorderWidth(int px) {
  borderWidth_ = px;
  changed(Property::Style);
}

// --- TextBox

void TextBox::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // A shorter text would leave the caret past its end, so it is pulled back; positions count
  // bytes, not characters.
  selStart_ = std::min<int>(selStart_, static_cast<int>(text_.size()));
  selLength_ = 0;
  changed(Property::Text);
  raise(Event::Change);
}

bool TextBox::loadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  // Inserting an empty file sets the failure bit of s, but s.str() is still empty, so such a file
  // empties the box and counts as loaded. A file that cannot be opened leaves the text alone.
  s << in.rdbuf();
  setText(s.str());
  return true;
}

void TextBox::setPasswordChar(char c) {
  passwordChar_ = c;
  changed(Property::Style);
}
void TextBox::setMaxLength(int n) { maxLength_ = n; }
void TextBox::setMultiLine(bool on) {
  multiLine_ = on;
  changed(Property::Style);
}
void TextBox::setScrollBars(bool on) {
  scrollBars_ = on;
  changed(Property::Style);
}
void TextBox::setReadOnly(bool on) {
  readOnly_ = on;
  changed(Property::Style);
}
void TextBox::setAlignment(Align a) {
  alignment_ = a;
  changed(Property::Style);
}
void TextBox::setNumeric(std::string picture) {
  numeric_ = true;
  picture_ = std::move(picture);
  // Only the left alignment gives way to the right one; a centred box stays centred. Call
  // setAlignment() afterwards to have a numeric box aligned left.
  if (alignment_ == Align::Left) alignment_ = Align::Right;
  changed(Property::Style);
}
// Text that does not read as a number gives a default Decimal, so a caller who must tell the two
// apart has to look at the text itself.
Decimal TextBox::value() const { return readNumber(text_).value.value_or(Decimal()); }

namespace {

// The date of a text in a value format ("yyyyMMdd"), rewritten in a display
// format ("dd/MM/yyyy"); nullopt when the text does not fit the value format.
std::optional<std::string> dateShown(const std::string& text, const std::string& value,
                                     const std::string& display) {
  // Equal lengths make each position found in the value format valid in the text as well.
  if (text.size() != value.size()) return std::nullopt;
  std::string shown = display;
  for (const char* part : {"yyyy", "MM", "dd"}) {
    const auto from = value.find(part), to = display.find(part);
    if (from == std::string::npos || to == std::string::npos) return std::nullopt;
    const std::string digits = text.substr(from, std::strlen(part));
    if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // Each part replaces its own letters in place, so the separators stay: "20240315" from
    // "yyyyMMdd" to "dd/MM/yyyy" becomes "15/03/2024". Only digits are checked, not the calendar:
    // "20241399" shows as "99/13/2024".
    shown.replace(to, digits.size(), digits);
  }
  return shown;
}

}  // namespace

// The first rule that applies wins: password, then date, then number. text_ itself is never
// altered here, so what the user sees can differ from what text-based code reads.
std::string TextBox::displayText() const {
  // Counts decoded characters rather than bytes, so an accented letter gets a single mark.
  if (passwordChar_) return std::string(records::decodeUtf8(text_).size(), passwordChar_);
  if (!dateValue_.empty()) return dateShown(text_, dateValue_, dateDisplay_).value_or(text_);
  if (numeric_ && !picture_.empty()) {
    auto d = readNumber(text_).value;
    // A number the box refuses shows as typed, not cut to its picture.
    if (!d || !numberError(*this).empty()) return text_;
    try {
      return records::formatMask(*d, picture_);
    } catch (const std::invalid_argument&) {
      return text_;
    }
  }
  return text_;
}

// Accepts beginnings too, so a half-typed text passes: "12/" fits "99/99". A '9' takes a digit, a
// 'z' or 'Z' a digit or a blank, and other mask characters must appear as they are.
bool fitsEditMask(const std::string& text, const std::string& mask) {
  if (text.size() > mask.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i], m = mask[i];
    const bool digit = c >= '0' && c <= '9';
    if (m == '9' ? !digit : (m == 'z' || m == 'Z') ? !(digit || c == ' ') : c != m) return false;
  }
  return true;
}

// Rebuilds the text one character at a time, adding the mask's fixed characters where a digit
// skips them. With "99/99", "1234" gives "12", then '3' pulls in the slash, and the result is
// "12/34". A fifth digit runs past the mask and gives nullopt.
std::optional<std::string> typedIntoEditMask(const std::string& text, const std::string& mask) {
  const auto place = [](char m) { return m == '9' || m == 'z' || m == 'Z'; };
  std::string held;
  for (const char c : text) {
    // A digit or a blank at the mask's own characters goes past them.
    if (c != ' ' && !(c >= '0' && c <= '9')) {
      held += c;
    } else {
      // The size test comes first, as mask may already be used up; the last test keeps a digit or
      // blank that is itself the fixed character from being put in twice.
      while (held.size() < mask.size() && !place(mask[held.size()]) && c != mask[held.size()])
        held += mask[held.size()];
      held += c;
    }
    if (!fitsEditMask(held, mask)) return std::nullopt;
  }
  return held;
}

void TextBox::setEditMask(std::string mask) {
  editMask_ = std::move(mask);
  changed(Property::Style);
}

void TextBox::setDateMode(bool on) {
  dateMode_ = on;
  changed(Property::Style);
}

void TextBox::setDateFormats(std::string display, std::string value) {
  dateDisplay_ = std::move(display);
  dateValue_ = std::move(value);
  // The text is kept, but displayText() now gives another result, so the form is told of a text
  // change without a Change event.
  changed(Property::Text);
}

void TextBox::setTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  changed(Property::Colors);
}
void TextBox::setPlainBorder(bool on) {
  plainBorder_ = on;
  changed(Property::Style);
}
void TextBox::setSelection(int start, int length) {
  // Start is limited first and the length then to what remains: on a text of 5 bytes, (3, 10)
  // selects 2 bytes from position 3.
  int size = static_cast<int>(text_.size());
  selStart_ = std::clamp(start, 0, size);
  selLength_ = std::clamp(length, 0, size - selStart_);
  changed(Property::Selection);
}
void TextBox::selectAll() { setSelection(0, static_cast<int>(text_.size())); }

// --- buttons

void CommandButton::setDefault(bool on) {
  // At most one button of the form stays the default. The cast also finds classes derived from
  // CommandButton, such as PictureButton, which a test of kind() would miss. The buttons that lose
  // the flag send no notification of their own.
  if (on)
    for (auto& c : form().controls())
      if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != this) b->default_ = false;
  default_ = on;
  changed(Property::Style);
}
void CommandButton::setCancel(bool on) {
  // Same rule as for the default button, kept separately, so one button can be both.
  if (on)
    for (auto& c : form().controls())
      if (auto* b = dynamic_cast<CommandButton*>(c.get()); b && b != this) b->cancel_ = false;
  cancel_ = on;
  changed(Property::Style);
}
void CommandButton::setShortcutKey(int key, int shiftBits) {
  shortcutKey_ = key;
  shortcutShift_ = shiftBits;
}
void CommandButton::setPicture(std::string path) {
  picture_ = std::move(path);
  changed(Property::Picture);
}

PictureButton::PictureButton(Form& f, std::string name)
    : CommandButton(f, std::move(name), Kind::PictureButton) {}
void PictureButton::setPictures(std::string normal, std::string over, std::string pressed,
                                std::string disabled) {
  normal_ = std::move(normal);
  over_ = std::move(over);
  pressed_ = std::move(pressed);
  disabled_ = std::move(disabled);
  changed(Property::Picture);
}
void PictureButton::setOverCaption(std::string caption) {
  overCaption_ = std::move(caption);
  changed(Property::Caption);
}

void AnimatedButton::setAnimation(std::string picture, int frames, int frameMs) {
  picture_ = std::move(picture);
  // Zero or negative counts and times become 1, so an animation has at least one frame and a
  // positive frame time.
  frames_ = std::max(1, frames);
  frameMs_ = std::max(1, frameMs);
  changed(Property::Picture);
}
void AnimatedButton::play() { backend().play(*this); }

// --- check and option

void CheckBox::setValue(int v) {
  // Three states are allowed, so 5 becomes 2 and -1 becomes 0. A change made by the program raises
  // Click just as one by the user would.
  v = std::clamp(v, 0, 2);
  if (v == value_) return;
  value_ = v;
  changed(Property::Value);
  raise(Event::Click);
}
void CheckBox::setAlignment(Align a) {
  alignment_ = a;
  changed(Property::Style);
}

// Switching one on switches off the others of its group before Click is raised, so the handler
// finds a single option set. Switching one off raises no Click and may leave the group with none.
void OptionButton::setValue(bool on) {
  if (on == value_) return;
  value_ = on;
  if (on)
    for (auto& c : form().controls()) {
      auto* o = dynamic_cast<OptionButton*>(c.get());
      // Container and page together make the group: options on two pages of one tab control share
      // the container but do not exclude each other.
      if (o && o != this && o->value_ && o->container() == container() && o->page() == page()) {
        o->value_ = false;
        o->changed(Property::Value);
      }
    }
  changed(Property::Value);
  if (on) raise(Event::Click);
}

// --- containers and pictures

void Frame::setBorderless(bool on) {
  borderless_ = on;
  changed(Property::Style);
}
void PictureBox::setPicture(std::string path) {
  picture_ = std::move(path);
  changed(Property::Picture);
}
void PictureBox::setStretch(bool on) {
  stretch_ = on;
  changed(Property::Style);
}
void PictureBox::setBorder(bool on) {
  border_ = on;
  changed(Property::Style);
}
void Image::setPicture(std::string path) {
  picture_ = std::move(path);
  changed(Property::Picture);
}
void Image::setStretch(bool on) {
  stretch_ = on;
  changed(Property::Style);
}

DataExchange::DataExchange(Form& f, std::string name)
    : Control(f, Kind::DataExchange, std::move(name)) {
  setTabStop(false);
}
bool DataExchange::startProgram(const std::filesystem::path& program,
                                const std::vector<std::string>& args,
                                const os::ProcessOptions& options) const {
  // Only whether the process started is passed on; a caller learns nothing here of how the program
  // ended.
  return os::startProcess(program, args, options).started;
}

Timer::Timer(Form& f, std::string name) : Control(f, Kind::Timer, std::move(name)) {
  setTabStop(false);
}
void Timer::setInterval(int ms) {
  // Negative intervals are stored as 0.
  interval_ = std::max(0, ms);
  changed(Property::State);
}

// --- scroll and progress

void ScrollBar::setVertical(bool on) {
  vertical_ = on;
  changed(Property::Style);
}
void ScrollBar::setRange(int min, int max) {
  min_ = min;
  max_ = max;
  changed(Property::Style);
  // Runs again with the old value so that it moves inside the new limits, raising Change if it had
  // to move.
  setValue(value_);
}
void ScrollBar::setSteps(int smallChange, int largeChange) {
  small_ = smallChange;
  large_ = largeChange;
}
void ScrollBar::setValue(int v) {
  // The limits may be given in reverse, and std::clamp is undefined when its low bound is above
  // the high one, so they are ordered first: with (100, 0), 150 becomes 100.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (v == value_) return;
  value_ = v;
  changed(Property::Value);
  raise(Event::Change);
}

void ProgressBar::setRange(int min, int max) {
  min_ = min;
  // Unlike the scroll bar, a reversed range is not kept: (10, 5) becomes 10 to 10, which gives
  // setValue() ordered limits to clamp with.
  max_ = std::max(min, max);
  changed(Property::Style);
  setValue(value_);
}
void ProgressBar::setValue(int v) {
  v = std::clamp(v, min_, max_);
  if (v == value_) return;
  value_ = v;
  changed(Property::Value);
}

// --- status bar

void StatusBar::addPanel(std::string text, int width) {
  panels_.push_back({std::move(text), width});
  changed(Property::Items);
}
// Panels are numbered from 1, unlike tabs and list rows. Both the readers and the writers of panel
// texts pass through this check, so a wrong number throws instead of being ignored.
StatusBar::Panel& StatusBar::at(int panel) {
  if (panel < 1 || panel > panelCount())
    throw std::out_of_range("status bar " + name() + ": no panel " + std::to_string(panel));
  return panels_[panel - 1];
}
const StatusBar::Panel& StatusBar::panelAt(int panel) const {
  // The cast only reuses the range check; nothing is modified, and the result is const again.
  return const_cast<StatusBar*>(this)->at(panel);
}
const std::string& StatusBar::panelText(int panel) const { return panelAt(panel).text; }
void StatusBar::setPanelText(int panel, std::string text) {
  at(panel).text = std::move(text);
  changed(Property::Text);
}
void StatusBar::setSimpleText(std::string text) {
  simpleText_ = std::move(text);
  changed(Property::Text);
}

// --- item lists

namespace {
// list() and code() return references, so for a row that does not exist they need an empty string
// that outlives the call.
const std::string kEmpty;

// Letters A-Z fold to a-z; other bytes (those of UTF-8 sequences among them)
// compare as they are, whatever the process's locale.
bool lessNoCase(const std::string& a, const std::string& b) {
  auto bajo = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
  };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return bajo(x) < bajo(y); });
}
}  // namespace

// Sorts the existing rows once; addItem() then keeps the order. Switching it off leaves the rows
// where they are.
void ItemList::setSorted(bool on) {
  sorted_ = on;
  if (on && !items_.empty()) {
    // Row numbers are sorted instead of texts, so that each code can follow its text. The stable
    // sort keeps rows with equal texts in their earlier order.
    std::vector<int> orden(items_.size());
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
    std::stable_sort(orden.begin(), orden.end(),
                     [this](int a, int b) { return lessNoCase(items_[a], items_[b]); });
    std::vector<std::string> items, codes;
    int current = -1;
    for (std::size_t i = 0; i < orden.size(); ++i) {
      items.push_back(std::move(items_[orden[i]]));
      codes.push_back(std::move(codes_[orden[i]]));
      // The selection follows its row: for "b", "A" with row 0 selected, orden is 1, 0, the rows
      // become "A", "b", and current becomes 1.
      if (orden[i] == index_) current = static_cast<int>(i);
    }
    items_ = std::move(items);
    codes_ = std::move(codes);
    // Marks do not follow their rows as the selection does: a sort clears them.
    std::fill(marks_.begin(), marks_.end(), 0);
    index_ = current;
    changed(Property::Items);
  }
}

const std::string& ItemList::list(int index) const {
  if (index < 0 || index >= listCount()) return kEmpty;
  return items_[index];
}

int ItemList::addItem(std::string text) { return addItem(std::move(text), -1); }

// Returns where the row really went, which in a sorted list can differ from index, since index is
// then ignored. Otherwise a negative or too large index appends.
int ItemList::addItem(std::string text, int index) {
  int at;
  if (sorted_ && (items_.empty() || !lessNoCase(text, items_.back())))
    at = listCount();  // rows read in order go to the end with one comparison
  else if (sorted_)
    at = static_cast<int>(std::upper_bound(items_.begin(), items_.end(), text, lessNoCase) -
                          items_.begin());
  else
    at = (index < 0 || index > listCount()) ? listCount() : index;
  items_.insert(items_.begin() + at, std::move(text));
  codes_.insert(codes_.begin() + at, std::string());
  marks_.insert(marks_.begin() + at, 0);
  // Keeps the same row selected when one is put at or before it: with row 2 selected, inserting at
  // 0 makes it 3. The -1 of no selection stays, and no SelChange is raised.
  if (index_ >= at) ++index_;
  changed(Property::Items);
  return at;
}

int ItemList::addNamed(std::string name, std::string code) {
  // The returned position is needed because sorting may have put the row anywhere.
  const int at = addItem(std::move(name), -1);
  codes_[at] = std::move(code);
  return at;
}

const std::string& ItemList::code(int index) const {
  if (index < 0 || index >= listCount()) return kEmpty;
  return codes_[index];
}

// With repeated codes the first row wins; -1 means none, which setListIndex() accepts as no
// selection.
int ItemList::findCode(std::string_view code) const {
  for (int i = 0; i < listCount(); ++i)
    if (codes_[i] == code) return i;
  return -1;
}

void ItemList::removeItem(int index) {
  if (index < 0 || index >= listCount()) return;
  items_.erase(items_.begin() + index);
  codes_.erase(codes_.begin() + index);
  marks_.erase(marks_.begin() + index);
  // Removing the selected row leaves none selected; removing an earlier one moves the number down,
  // so 3 becomes 2 after row 1 goes. Neither raises SelChange.
  if (index_ == index)
    index_ = -1;
  else if (index_ > index)
    --index_;
  changed(Property::Items);
}

void ItemList::clear() {
  items_.clear();
  codes_.clear();
  marks_.clear();
  index_ = -1;
  changed(Property::Items);
}

void ItemList::setListIndex(int index) {
  // Any index outside the list means no selection, so a failed find() or findCode() can be passed
  // straight in.
  if (index < 0 || index >= listCount()) index = -1;
  if (index == index_) return;
  index_ = index;
  changed(Property::Selection);
  raise(Event::SelChange);
}

// Compares exactly, upper and lower case included, although sorting ignores the case of A-Z.
int ItemList::find(std::string_view text) const {
  for (int i = 0; i < listCount(); ++i)
    if (items_[i] == text) return i;
  return -1;
}

std::string ItemList::text() const { return list(index_); }

void ComboBox::setStyle(Style s) {
  style_ = s;
  changed(Property::Style);
}

void ComboBox::setDropDownHeight(int pixels) {
  dropDownHeight_ = std::max(0, pixels);
  changed(Property::Style);
}

std::string ComboBox::text() const {
  // In this style the edit text is the value, and it may match no row at all.
  if (style_ == Style::DropDown) return editText_;
  return ItemList::text();
}

void ComboBox::setText(std::string text) {
  // The other styles take their text from the selected row, so setting one there has no effect.
  if (style_ != Style::DropDown || text == editText_) return;
  editText_ = std::move(text);
  changed(Property::Text);
  raise(Event::Change);
}

void ListBox::setMultiSelect(bool on) {
  multiSelect_ = on;
  changed(Property::Style);
}
void ListBox::setCheckBoxes(bool on) {
  checkBoxes_ = on;
  changed(Property::Style);
}
bool ListBox::selected(int index) const {
  if (index < 0 || index >= listCount()) return false;
  // With multiple selection or check boxes the marks decide and index_ is left out; otherwise the
  // single selected row does.
  return (multiSelect_ || checkBoxes_) ? marks_[index] != 0 : index == index_;
}
void ListBox::setSelected(int index, bool on) {
  if (index < 0 || index >= listCount()) return;
  // A single-selection list goes through setListIndex(), which notifies and raises the event
  // itself. Deselecting a row that is not the current one does nothing.
  if (!multiSelect_ && !checkBoxes_) {
    if (on)
      setListIndex(index);
    else if (index == index_)
      setListIndex(-1);
    return;
  }
  if ((marks_[index] != 0) == on) return;
  marks_[index] = on ? 1 : 0;
  changed(Property::Selection);
  raise(Event::SelChange);
}
int ListBox::addValue(const Decimal& v) {
  return addItem(format_.empty() ? v.toString() : records::formatMask(v, format_));
}

int ListBox::selectedCount() const {
  if (!multiSelect_ && !checkBoxes_) return index_ >= 0 ? 1 : 0;
  // Counts the value 1 exactly, which is what setSelected() stores, so a mark must not be given
  // other nonzero values.
  return static_cast<int>(std::count(marks_.begin(), marks_.end(), 1));
}

FileListBox::FileListBox(Form& f, std::string name)
    : ItemList(f, Kind::FileListBox, std::move(name)) {}
void FileListBox::setFolder(std::string folder) {
  folder_ = std::move(folder);
  // Reads the folder at once, as setPattern() does too; the list does not follow later changes on
  // disk until refresh() runs again.
  refresh();
}
void FileListBox::setPattern(std::string pattern) {
  pattern_ = std::move(pattern);
  refresh();
}

namespace {
// Matches the whole name, ignoring case. For "*.bmp" and "A_1.BMP" the star tries ever longer
// beginnings until "A_1" leaves ".BMP" for the rest. A '?' stands for one byte, not one character.
bool wildMatch(std::string_view pat, std::string_view s) {
  if (pat.empty()) return s.empty();
  if (pat[0] == '*') {
    // The bound includes s.size(), so a star can also take everything and match an empty rest.
    for (size_t i = 0; i <= s.size(); ++i)
      if (wildMatch(pat.substr(1), s.substr(i))) return true;
    return false;
  }
  if (s.empty()) return false;
  if (pat[0] != '?' && std::tolower(static_cast<unsigned char>(pat[0])) !=
                           std::tolower(static_cast<unsigned char>(s[0])))
    return false;
  return wildMatch(pat.substr(1), s.substr(1));
}
bool matchesAny(const std::string& patterns, const std::string& name) {
  std::string_view rest = patterns;
  while (true) {
    size_t semi = rest.find(';');
    // Parts are split at ';' and not trimmed: in "*.bmp; *.jpg" the second would need a name
    // starting with a blank. For the last part semi is npos and substr takes all that remains.
    std::string_view p = rest.substr(0, semi);
    // "*.*" matches names without a dot too.
    if (p == "*.*" || p == "*" || wildMatch(p, name)) return true;
    if (semi == std::string_view::npos) return false;
    rest.remove_prefix(semi + 1);
  }
}
}  // namespace

void FileListBox::refresh() {
  std::vector<std::string> names;
  std::error_code ec;
  if (!folder_.empty())
    for (auto it = std::filesystem::directory_iterator(folder_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string n = it->path().filename().string();
      if (matchesAny(pattern_, n)) names.push_back(n);
    }
  std::sort(names.begin(), names.end(), lessNoCase);
  items_ = std::move(names);
  // Codes and marks are rebuilt at the new size, as the other list methods index the three vectors
  // alike. The selection is dropped without SelChange, even if the same file is still there.
  codes_.assign(items_.size(), std::string());
  marks_.assign(items_.size(), 0);
  index_ = -1;
  changed(Property::Items);
}

// --- dates

int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 0 makes any day fail in Date::valid(); it also means that the month must be in range
  // before the result serves as an upper bound.
  if (month < 1 || month > 12) return 0;
  // 2024 and 2000 have 29 days in February, 1900 has 28.
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return days[month - 1];
}

bool Date::valid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= daysInMonth(year, month);
}

std::string Date::text() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", year, month, day);
  return buf;
}

// Takes exactly ten characters with the same separator twice, as in "2024/03/15" or "2024-03-15".
// Anything else, or a day that does not exist such as "2023/02/29", gives a default Date.
Date Date::parse(std::string_view t) {
  if (t.size() != 10 || (t[4] != '/' && t[4] != '-') || t[7] != t[4]) return {};
  auto num = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) {
      // A negative part makes valid() fail below, so no separate error path is needed.
      if (t[i] < '0' || t[i] > '9') return -1;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  Date d{num(0, 4), num(5, 2), num(8, 2)};
  return d.valid() ? d : Date{};
}

namespace {
// While this is not a valid date, no day is fixed and today() reads the clock.
Date fixedToday;
// The server's clock less the machine's, in seconds; 0 until a session follows
// the server's clock.
std::atomic<std::time_t> serverAhead{0};
}  // namespace

void fixToday(Date day) {
  fixedToday = day.valid() ? day : Date{};
  // Releasing the fixed day also drops the server's offset, so followServerClock() has to be
  // called after it, not before.
  if (!fixedToday.valid()) serverAhead = 0;
}

// Stores a difference, not a time, so the clock keeps running: a server at 1000 and a machine at
// 940 give 60, and ten seconds later now() answers 1010.
void followServerClock(std::time_t serverNow) { serverAhead = serverNow - std::time(nullptr); }

// Follows the server's offset but not the fixed day, so with a day fixed its date can differ from
// Date::today().
std::chrono::system_clock::time_point now() {
  return std::chrono::system_clock::now() + std::chrono::seconds(serverAhead.load());
}

Date Date::today() {
  if (fixedToday.valid()) return fixedToday;
  const std::tm t = ::os::horaLegal(std::time(nullptr) + serverAhead.load());
  // std::tm counts years from 1900 and months from 0: 124, 2 and 15 become 2024/03/15.
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}

DatePicker::DatePicker(Form& f, std::string name)
    : Control(f, Kind::DatePicker, std::move(name)), date_(Date::today()) {}

Date DatePicker::clampDate(Date d) const {
  // Month and year are settled first because the day's limit depends on them; with month 13,
  // daysInMonth() would give 0 and the clamp of the day an upper bound below its lower one.
  d.month = std::clamp(d.month, 1, 12);
  d.year = std::clamp(d.year, 1, 9999);
  // Changing the month can shorten the day: 2024/01/31 with setMonth(2) becomes 2024/02/29, and
  // going back to January leaves it at 29.
  d.day = std::clamp(d.day, 1, daysInMonth(d.year, d.month));
  if (d < min_) d = min_;
  if (d > max_) d = max_;
  return d;
}

void DatePicker::setDate(Date d) {
  // Clamping comes before the comparison, so a request outside the range that lands on the current
  // date raises nothing.
  d = clampDate(d);
  if (d == date_) return;
  date_ = d;
  changed(Property::Value);
  raise(Event::Change);
}
void DatePicker::setYear(int y) { setDate({y, date_.month, date_.day}); }
void DatePicker::setMonth(int m) { setDate({date_.year, m, date_.day}); }
void DatePicker::setDay(int d) { setDate({date_.year, date_.month, d}); }
bool DatePicker::setValue(std::string_view yyyyMMdd) {
  // Needs the separators that Date::parse() expects, despite the parameter's name: "20240315" is
  // refused and the date stays. True means that the text was a date, not that it was kept
  // unclamped.
  Date d = Date::parse(yyyyMMdd);
  if (!d.valid()) return false;
  setDate(d);
  return true;
}
void DatePicker::setRange(Date min, Date max) {
  min_ = min;
  max_ = max;
  changed(Property::Style);
  // Brings the current date into the new range, raising Change only if it moves.
  setDate(date_);
}
void DatePicker::setFormat(std::string f) {
  format_ = std::move(f);
  changed(Property::Style);
}
void DatePicker::setShowCheckBox(bool on) {
  showCheckBox_ = on;
  changed(Property::Style);
}
void DatePicker::setChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  changed(Property::Value);
  raise(Event::Change);
}
// An hour letter in the format, 'H' or 'h', is what makes this a picker with a time.
bool DatePicker::showsTime() const { return format_.find_first_of("Hh") != std::string::npos; }
void DatePicker::setTime(int hour, int minute) {
  // Out-of-range parts stop at the limit and do not carry over into the date: 25:70 becomes 23:59.
  hour = std::clamp(hour, 0, 23);
  minute = std::clamp(minute, 0, 59);
  if (hour == hour_ && minute == minute_) return;
  hour_ = hour;
  minute_ = minute;
  changed(Property::Value);
  raise(Event::Change);
}

MonthCalendar::MonthCalendar(Form& f, std::string name)
    : Control(f, Kind::MonthCalendar, std::move(name)),
      date_(Date::today()),
      shownYear_(date_.year),
      shownMonth_(date_.month) {}
void MonthCalendar::setDate(Date d) {
  // An impossible date is ignored here, where DatePicker::setDate() would adjust it.
  if (!d.valid() || d == date_) return;
  date_ = d;
  changed(Property::Value);
  // Runs before SelChange, so when the new day lies in another month, handlers get Change for the
  // month first and SelChange second.
  showMonth(d.year, d.month);
  raise(Event::SelChange);
}
void MonthCalendar::showMonth(int year, int month) {
  // The first day of the month serves to check year and month together. Showing another month
  // leaves the selected date as it is.
  if (!Date{year, month, 1}.valid() || (year == shownYear_ && month == shownMonth_)) return;
  shownYear_ = year;
  shownMonth_ = month;
  changed(Property::Selection);
  raise(Event::Change);
}
bool MonthCalendar::marked(Date d) const {
  // The binary search depends on the order that setMarkedDays() establishes; filling marked_ any
  // other way requires sorting it too.
  return std::binary_search(marked_.begin(), marked_.end(), d);
}
void MonthCalendar::setMarkedDays(std::vector<Date> days) {
  std::sort(days.begin(), days.end());
  marked_ = std::move(days);
  changed(Property::Style);
}
void MonthCalendar::setTitleBackColor(int rgb) {
  titleBackColor_ = rgb;
  changed(Property::Colors);
}
void MonthCalendar::setTitleForeColor(int rgb) {
  titleForeColor_ = rgb;
  changed(Property::Colors);
}
void MonthCalendar::setMonthBackColor(int rgb) {
  monthBackColor_ = rgb;
  changed(Property::Colors);
}
void MonthCalendar::setTrailingForeColor(int rgb) {
  trailingForeColor_ = rgb;
  changed(Property::Colors);
}
bool MonthCalendar::setValue(std::string_view yyyyMMdd) {
  Date d = Date::parse(yyyyMMdd);
  if (!d.valid()) return false;
  setDate(d);
  return true;
}

// --- tabs

int TabControl::addTab(std::string caption) {
  Tab t;
  t.caption = std::move(caption);
  tabs_.push_back(std::move(t));
  changed(Property::Items);
  // Tabs count from 0, and this number is the one a control on the tab carries as its page().
  return tabCount() - 1;
}
const TabControl::Tab& TabControl::at(int tab) const {
  if (tab < 0 || tab >= tabCount())
    throw std::out_of_range("tab control " + name() + ": no tab " + std::to_string(tab));
  return tabs_[tab];
}
const std::string& TabControl::tabCaption(int tab) const { return at(tab).caption; }
void TabControl::setTabCaption(int tab, std::string caption) {
  // at() is const so that readers can use it; the cast is valid because this method itself is not
  // const, so the object is modifiable.
  const_cast<Tab&>(at(tab)).caption = std::move(caption);
  changed(Property::Items);
}
const std::string& TabControl::tabToolTip(int tab) const { return at(tab).toolTip; }
void TabControl::setTabToolTip(int tab, std::string tip) {
  const_cast<Tab&>(at(tab)).toolTip = std::move(tip);
  changed(Property::Items);
}
bool TabControl::tabEnabled(int tab) const {
  // A number without a tab counts as enabled instead of throwing as tabVisible() does, so
  // Control::effectivelyEnabled() can ask for any page.
  return tab < 0 || tab >= tabCount() || at(tab).enabled;
}
void TabControl::setTabEnabled(int tab, bool on) {
  const_cast<Tab&>(at(tab)).enabled = on;
  changed(Property::Items);
}
bool TabControl::tabVisible(int tab) const { return at(tab).visible; }
void TabControl::setTabVisible(int tab, bool on) {
  const_cast<Tab&>(at(tab)).visible = on;
  changed(Property::Items);
}
void TabControl::setCurrent(int tab) {
  if (tab < 0 || tab >= tabCount() || tab == current_) return;
  EventArgs a;
  a.event = Event::Click;
  // Saved before current_ is overwritten, so that a Click handler can still tell which tab was
  // left.
  a.previousTab = current_;
  current_ = tab;
  changed(Property::Value);
  // Needs the new current_, since effectivelyVisible() hides controls on the tab just left. It
  // comes before Click, so handlers run after the focus has been checked.
  form().checkFocus();
  raise(a);
}

// --- menus

void MenuItem::setChecked(bool on) {
  checked_ = on;
  changed(Property::Value);
}
void MenuItem::setShortcut(int key, int shiftBits) {
  shortcutKey_ = key;
  shortcutShift_ = shiftBits;
  changed(Property::Style);
}
// Gives one level only; a submenu's own items come from calling this on that item. Children that
// are not menu items are left out.
std::vector<MenuItem*> MenuItem::children() const {
  std::vector<MenuItem*> out;
  for (Control* c : form().childrenOf(this))
    if (auto* m = dynamic_cast<MenuItem*>(c)) out.push_back(m);
  return out;
}

}  // namespace teskal::forms
