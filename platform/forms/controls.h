#pragma once
// The control kinds of the form model, except the grid (grid.h) and the tree
// view (tree_view.h). Setters that a user's action also changes (text, check
// and option values, list selections, scroll values, dates, tabs) raise the
// same event the user's action raises, before they return, and only when the
// value really changes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/os/process.h"
#include "platform/records/decimal.h"

namespace teskal::forms {

class Label : public Control {
 public:
  Label(Form& f, std::string name) : Control(f, Kind::Label, std::move(name)) {}
  Align alignment() const { return alignment_; }
  void setAlignment(Align a);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  // Transparent background (the form shows through).
  bool transparent() const { return transparent_; }
  void setTransparent(bool on);
  // A label that shows values through an edit picture ("ZZZ,ZZZ,ZZZ,ZZ9").
  const std::string& picture() const { return picture_; }
  void setNumeric(std::string picture);
  // Shows the number through the picture (as it stands without one).
  void setValue(const Decimal& v);

 private:
  std::string picture_;
  Align alignment_ = Align::Left;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  bool transparent_ = false;
};

class Shape : public Control {
 public:
  enum class Outline { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };
  Shape(Form& f, std::string name) : Control(f, Kind::Shape, std::move(name)) {}
  Outline outline() const { return outline_; }
  void setOutline(Outline o);
  int borderColor() const { return borderColor_; }
  void setBorderColor(int rgb);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int px);
  // Filled with the back colour when true; otherwise only the border is drawn.
  bool filled() const { return filled_; }
  void setFilled(bool on);
  // Crossed by diagonal lines in the border colour, over the fill if any: the
  // look of a panel whose data do not apply.
  bool hatched() const { return hatched_; }
  void setHatched(bool on);
  bool dashed() const { return dashed_; }
  void setDashed(bool on);

 private:
  Outline outline_ = Outline::Rectangle;
  int borderColor_ = 0x000000;
  int borderWidth_ = 1;
  bool filled_ = false;
  bool hatched_ = false;
  bool dashed_ = false;
};

class Line : public Control {
 public:
  Line(Form& f, std::string name) : Control(f, Kind::Line, std::move(name)) {}
  int x1() const { return x1_; }
  int y1() const { return y1_; }
  int x2() const { return x2_; }
  int y2() const { return y2_; }
  // Also sets the rectangle to the line's bounds.
  void setPoints(int x1, int y1, int x2, int y2);
  int borderWidth() const { return borderWidth_; }
  void setBorderWidth(int px);

 private:
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  int borderWidth_ = 1;
};

// Whether a text, as typed so far, fits an edit mask: no longer than the mask,
// a digit where it has "9", a digit or a blank where it has "z" or "Z", and
// its own character at every other position.
bool fitsEditMask(const std::string& text, const std::string& mask);
// What a box with an edit mask holds once `text` is typed into it, key by
// key from empty: a mask's own character (the "." of "99.99", the "/" of
// "9999/99/99") is put in by the box where a digit comes at its place, as a
// masked box moves past it ("1730" holds "17.30"); typing it is taken too.
// Nothing when the text does not fit.
std::optional<std::string> typedIntoEditMask(const std::string& text, const std::string& mask);

class TextBox : public Control {
 public:
  TextBox(Form& f, std::string name) : Control(f, Kind::TextBox, std::move(name)) {}
  bool focusable() const override { return true; }

  const std::string& text() const { return text_; }
  // Raises Change when the text differs.
  void setText(std::string text);
  // Multi-line boxes: the file's whole text becomes the text (Change raised).
  // Returns false, changing nothing, when the file cannot be read.
  bool loadFromFile(const std::string& path);

  // Shown instead of each typed character ('*' for passwords); 0 for none.
  char passwordChar() const { return passwordChar_; }
  void setPasswordChar(char c);
  // Characters the user may type; 0 for no limit. Text set by code is not cut.
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n);
  bool multiLine() const { return multiLine_; }
  void setMultiLine(bool on);
  bool scrollBars() const { return scrollBars_; }
  void setScrollBars(bool on);
  // The user may select and copy but not change the text (the old Locked).
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool on);
  Align alignment() const { return alignment_; }
  void setAlignment(Align a);
  // Numeric entry shown through an edit picture ("ZZZ,ZZZ,ZZ9.99"); the text holds
  // the number without edit characters.
  bool numeric() const { return numeric_; }
  const std::string& picture() const { return picture_; }
  void setNumeric(std::string picture);
  // Numeric boxes: the text as a number (readNumber, number_text.h); zero when
  // it is empty or does not fit the rule, and then the focus cannot leave it.
  Decimal value() const;
  // Writes the number in its shortest form; Change as for setText.
  void setValue(const Decimal& v) { setText(v.toString()); }
  // What the box shows while it does not have the focus: a numeric box its
  // number through the edit picture, a password box its mask characters,
  // otherwise the text.
  std::string displayText() const;
  // Date entry ("yyyy/MM/dd").
  bool dateMode() const { return dateMode_; }
  void setDateMode(bool on);
  // A date box whose text holds the date in one format ("yyyyMMdd") and shows
  // it in another ("dd/MM/yyyy") while it does not have the focus; a text
  // that does not fit the value format shows as it stands.
  const std::string& dateDisplayFormat() const { return dateDisplay_; }
  const std::string& dateValueFormat() const { return dateValue_; }
  void setDateFormats(std::string display, std::string value);
  // An edit mask ("9999", "z9", "9999/99/99"): the user types only what fits
  // it, position by position (see fitsEditMask); empty for none.
  const std::string& editMask() const { return editMask_; }
  void setEditMask(std::string mask);
  // Transparent background (what is behind the box shows through); opaque
  // unless set.
  bool transparent() const { return transparent_; }
  void setTransparent(bool on);
  // A flat single-line border instead of the sunken edge every box has.
  bool plainBorder() const { return plainBorder_; }
  void setPlainBorder(bool on);

  int selStart() const { return selStart_; }
  int selLength() const { return selLength_; }
  void setSelection(int start, int length);
  void selectAll();

 private:
  std::string text_;
  char passwordChar_ = 0;
  int maxLength_ = 0;
  bool multiLine_ = false;
  bool scrollBars_ = false;
  bool readOnly_ = false;
  Align alignment_ = Align::Left;
  bool numeric_ = false;
  std::string picture_;
  bool dateMode_ = false;
  std::string dateDisplay_, dateValue_;
  std::string editMask_;
  bool transparent_ = false;
  bool plainBorder_ = false;
  int selStart_ = 0;
  int selLength_ = 0;
};

class CommandButton : public Control {
 public:
  CommandButton(Form& f, std::string name, Kind kind = Kind::CommandButton)
      : Control(f, kind, std::move(name)) {}
  bool focusable() const override { return true; }
  // Enter anywhere on the form clicks the default button, Escape the cancel button.
  bool isDefault() const { return default_; }
  void setDefault(bool on);
  bool isCancel() const { return cancel_; }
  void setCancel(bool on);
  // A key (vk::kF2...) that clicks the button wherever the focus is; 0 for none.
  int shortcutKey() const { return shortcutKey_; }
  int shortcutShift() const { return shortcutShift_; }
  void setShortcutKey(int key, int shiftBits = 0);
  const std::string& picture() const { return picture_; }
  void setPicture(std::string path);

 private:
  bool default_ = false;
  bool cancel_ = false;
  int shortcutKey_ = 0;
  int shortcutShift_ = 0;
  std::string picture_;
};

// A button drawn from pictures, with a caption of its own while the mouse is over it.
class PictureButton : public CommandButton {
 public:
  PictureButton(Form& f, std::string name);
  const std::string& normalPicture() const { return normal_; }
  const std::string& overPicture() const { return over_; }
  const std::string& pressedPicture() const { return pressed_; }
  const std::string& disabledPicture() const { return disabled_; }
  void setPictures(std::string normal, std::string over = {}, std::string pressed = {},
                   std::string disabled = {});
  const std::string& overCaption() const { return overCaption_; }
  void setOverCaption(std::string caption);

 private:
  std::string normal_, over_, pressed_, disabled_;
  std::string overCaption_;
};

// An image button that plays its frames once on play() and raises PlayEnd after.
class AnimatedButton : public Control {
 public:
  AnimatedButton(Form& f, std::string name) : Control(f, Kind::AnimatedButton, std::move(name)) {}
  const std::string& picture() const { return picture_; }
  int frames() const { return frames_; }
  int frameMs() const { return frameMs_; }
  // An animated picture (or a strip of frames) and the time each frame shows.
  void setAnimation(std::string picture, int frames, int frameMs);
  // Runs the frames once; PlayEnd is raised when they have run, after the
  // procedure that called play() has returned.
  void play();

 private:
  std::string picture_;
  int frames_ = 1;
  int frameMs_ = 50;
};

class CheckBox : public Control {
 public:
  CheckBox(Form& f, std::string name) : Control(f, Kind::CheckBox, std::move(name)) {}
  bool focusable() const override { return true; }
  // 0 unchecked, 1 checked, 2 grayed.
  int value() const { return value_; }
  // Raises Click when the value changes.
  void setValue(int v);
  // Right: the box stands right of its caption.
  Align alignment() const { return alignment_; }
  void setAlignment(Align a);

 private:
  int value_ = 0;
  Align alignment_ = Align::Left;
};

// Exclusive with the other option buttons of its container (and tab page).
class OptionButton : public Control {
 public:
  OptionButton(Form& f, std::string name) : Control(f, Kind::OptionButton, std::move(name)) {}
  bool focusable() const override { return true; }
  bool value() const { return value_; }
  // Setting true clears the others of the group and raises Click on this one.
  void setValue(bool on);

 private:
  bool value_ = false;
};

class Frame : public Control {
 public:
  Frame(Form& f, std::string name) : Control(f, Kind::Frame, std::move(name)) {}
  bool isContainer() const override { return true; }
  // No border or caption drawn (a plain panel).
  bool borderless() const { return borderless_; }
  void setBorderless(bool on);

 private:
  bool borderless_ = false;
};

class PictureBox : public Control {
 public:
  PictureBox(Form& f, std::string name) : Control(f, Kind::PictureBox, std::move(name)) {}
  bool isContainer() const override { return true; }
  const std::string& picture() const { return picture_; }
  // A path to an image file; empty clears it.
  void setPicture(std::string path);
  bool stretch() const { return stretch_; }
  void setStretch(bool on);
  bool border() const { return border_; }
  void setBorder(bool on);

 private:
  std::string picture_;
  bool stretch_ = false;
  bool border_ = true;
};

class Image : public Control {
 public:
  Image(Form& f, std::string name) : Control(f, Kind::Image, std::move(name)) {}
  const std::string& picture() const { return picture_; }
  void setPicture(std::string path);
  bool stretch() const { return stretch_; }
  void setStretch(bool on);

 private:
  std::string picture_;
  bool stretch_ = false;
};

// A data-exchange control: never shown, it holds its clipboard format and
// starts outside programs for its form (an argument vector, never a shell),
// not waiting for them.
class DataExchange : public Control {
 public:
  DataExchange(Form& f, std::string name);
  const std::string& format() const { return format_; }
  void setFormat(std::string format) { format_ = std::move(format); }
  // False when the program did not start.
  bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const os::ProcessOptions& options) const;

 private:
  std::string format_;
};

// Raises Timer every interval while enabled. Enabled means running.
class Timer : public Control {
 public:
  Timer(Form& f, std::string name);
  int interval() const { return interval_; }
  void setInterval(int ms);

 private:
  int interval_ = 0;
};

class ScrollBar : public Control {
 public:
  ScrollBar(Form& f, std::string name) : Control(f, Kind::ScrollBar, std::move(name)) {}
  bool focusable() const override { return true; }
  bool vertical() const { return vertical_; }
  void setVertical(bool on);
  int min() const { return min_; }
  int max() const { return max_; }
  int smallChange() const { return small_; }
  int largeChange() const { return large_; }
  void setRange(int min, int max);
  void setSteps(int smallChange, int largeChange);
  int value() const { return value_; }
  // Kept within the range; raises Change when the value changes.
  void setValue(int v);

 private:
  bool vertical_ = false;
  int min_ = 0, max_ = 32767, small_ = 1, large_ = 1, value_ = 0;
};

class ProgressBar : public Control {
 public:
  ProgressBar(Form& f, std::string name) : Control(f, Kind::ProgressBar, std::move(name)) {}
  int min() const { return min_; }
  int max() const { return max_; }
  void setRange(int min, int max);
  int value() const { return value_; }
  // Kept within the range.
  void setValue(int v);

 private:
  int min_ = 0, max_ = 100, value_ = 0;
};

// A status line of panels. Panels are counted from 1, as the forms name them.
class StatusBar : public Control {
 public:
  StatusBar(Form& f, std::string name) : Control(f, Kind::StatusBar, std::move(name)) {}
  struct Panel {
    std::string text;
    int width = 0;  // pixels; 0 shares the rest
  };
  int panelCount() const { return static_cast<int>(panels_.size()); }
  void addPanel(std::string text = {}, int width = 0);
  const std::string& panelText(int panel) const;
  void setPanelText(int panel, std::string text);
  const Panel& panelAt(int panel) const;
  // With no panels the bar shows this one text.
  const std::string& simpleText() const { return simpleText_; }
  void setSimpleText(std::string text);

 private:
  Panel& at(int panel);
  std::vector<Panel> panels_;
  std::string simpleText_;
};

// Items of combo and list boxes: plain texts kept in insertion order, or in
// case-insensitive order when sorted. Index 0-based (-1 none) and position
// 1-based (0 none) address the same items; the forms mostly count from 1.
class ItemList : public Control {
 public:
  using Control::Control;
  bool focusable() const override { return true; }

  bool sorted() const { return sorted_; }
  void setSorted(bool on);
  int listCount() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& items() const { return items_; }
  // Text of the item at index (0-based); empty text outside the list.
  const std::string& list(int index) const;
  // Text of the item at position (1-based); empty text outside the list.
  const std::string& item(int position) const { return list(position - 1); }
  // Adds at the end (or in order when sorted); returns the new item's index.
  int addItem(std::string text);
  // Adds at an index (ignored when sorted).
  int addItem(std::string text, int index);
  // Adds an item shown by its name whose code stays out of sight: the list
  // keeps the code with the item (sorted or removed with it) and gives it back
  // by code(), so no form reads a code out of the text a person sees.
  int addNamed(std::string name, std::string code);
  // The hidden code of the item at index (0-based); empty for plain items.
  const std::string& code(int index) const;
  // The selected item's hidden code; empty with none selected.
  const std::string& selectedCode() const { return code(index_); }
  // Index of the first item with that hidden code, -1 when none.
  int findCode(std::string_view code) const;
  void removeItem(int index);
  // Empties the list; no item is selected afterwards, and no event is raised.
  void clear();

  int listIndex() const { return index_; }
  int position() const { return index_ + 1; }
  // Selects by index (-1 or any index outside the list: none). Raises SelChange
  // when the selection changes.
  void setListIndex(int index);
  // Selects by position from 1; 0 selects none.
  void select(int position) { setListIndex(position - 1); }
  // Index of the first item equal to text (exact), -1 when none.
  int find(std::string_view text) const;
  // The selected item's text (editable combos: the edit text).
  virtual std::string text() const;

 protected:
  std::vector<std::string> items_;
  std::vector<std::string> codes_;  // hidden codes, one per item (empty for plain items)
  std::vector<char> marks_;         // list boxes' multi-selection marks, one per item
  int index_ = -1;
  bool sorted_ = false;
};

class ComboBox : public ItemList {
 public:
  enum class Style { DropDownList, DropDown };
  ComboBox(Form& f, std::string name) : ItemList(f, Kind::ComboBox, std::move(name)) {}
  Style style() const { return style_; }
  void setStyle(Style s);
  // Editable combos: the edit text; drop-down lists: the selected item.
  std::string text() const override;
  // Editable combos only; raises Change when the text differs.
  void setText(std::string text);
  int maxLength() const { return maxLength_; }
  void setMaxLength(int n) { maxLength_ = n; }
  // Height in pixels of the whole control with its list dropped down (the
  // box itself included); 0 lets the list show its usual number of items.
  int dropDownHeight() const { return dropDownHeight_; }
  void setDropDownHeight(int pixels);

 private:
  Style style_ = Style::DropDownList;
  std::string editText_;
  int maxLength_ = 0;
  int dropDownHeight_ = 0;
};

class ListBox : public ItemList {
 public:
  ListBox(Form& f, std::string name) : ItemList(f, Kind::ListBox, std::move(name)) {}
  // Multi-selection: items carry marks of their own, besides the current item.
  bool multiSelect() const { return multiSelect_; }
  void setMultiSelect(bool on);
  // Each item drawn with a check box holding its mark.
  bool checkBoxes() const { return checkBoxes_; }
  void setCheckBoxes(bool on);
  // Marks; without multi-selection the mark follows the current item.
  bool selected(int index) const;
  // Raises SelChange when the mark changes.
  void setSelected(int index, bool on);
  int selectedCount() const;
  // The picture numbers are added through ("9(11)": eleven digits, zeros in
  // front); none: a number as it stands.
  const std::string& format() const { return format_; }
  void setFormat(std::string picture) { format_ = std::move(picture); }
  // Adds a number at the end (or in order when sorted), through the format.
  int addValue(const Decimal& v);

 private:
  bool multiSelect_ = false;
  bool checkBoxes_ = false;
  std::string format_;
};

// Files of a folder matching a pattern ("*.xls;*.xlsx"), listed by refresh().
class FileListBox : public ItemList {
 public:
  FileListBox(Form& f, std::string name);
  const std::string& folder() const { return folder_; }
  void setFolder(std::string folder);
  const std::string& pattern() const { return pattern_; }
  void setPattern(std::string pattern);
  // Lists the folder's regular files matching the pattern (case-insensitive),
  // sorted; an unreadable folder gives an empty list.
  void refresh();

 private:
  std::string folder_;
  std::string pattern_ = "*.*";
};

// A calendar date; valid() only for real dates.
struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  bool valid() const;
  // "yyyy/MM/dd"
  std::string text() const;
  // Reads "yyyy/MM/dd" (also "yyyy-MM-dd"); an invalid date when it does not parse.
  static Date parse(std::string_view text);
  static Date today();
  friend auto operator<=>(const Date&, const Date&) = default;
};
int daysInMonth(int year, int month);

class DatePicker : public Control {
 public:
  DatePicker(Form& f, std::string name);
  bool focusable() const override { return true; }
  const Date& date() const { return date_; }
  int year() const { return date_.year; }
  int month() const { return date_.month; }
  int day() const { return date_.day; }
  // Each setter keeps the date real (the day is cut to the month's last) and
  // within min/max; raises Change when the date changes.
  void setDate(Date d);
  void setYear(int y);
  void setMonth(int m);
  void setDay(int d);
  // "yyyy/MM/dd"
  std::string value() const { return date_.text(); }
  // Returns false, changing nothing, for a text that is not a date.
  bool setValue(std::string_view yyyyMMdd);
  const Date& minDate() const { return min_; }
  const Date& maxDate() const { return max_; }
  void setRange(Date min, Date max);
  // The display format ("yyyy/MM/dd" unless set).
  const std::string& format() const { return format_; }
  void setFormat(std::string f);
  // A check box in the picker: unchecked means "no date".
  bool showCheckBox() const { return showCheckBox_; }
  void setShowCheckBox(bool on);
  bool checked() const { return checked_; }
  void setChecked(bool on);
  // The time of day held besides the date, on show (and open to the person)
  // only when the format has hours, as "yyyy/MM/dd - HH:mm" does.
  bool showsTime() const;
  int hour() const { return hour_; }
  int minute() const { return minute_; }
  // Cut to 0-23 and 0-59; raises Change when the time changes.
  void setTime(int hour, int minute);

 private:
  Date clampDate(Date d) const;
  Date date_;
  int hour_ = 0;
  int minute_ = 0;
  Date min_{1753, 1, 1};
  Date max_{9999, 12, 31};
  std::string format_ = "yyyy/MM/dd";
  bool showCheckBox_ = false;
  bool checked_ = true;
};

class MonthCalendar : public Control {
 public:
  MonthCalendar(Form& f, std::string name);
  bool focusable() const override { return true; }
  const Date& date() const { return date_; }
  std::string value() const { return date_.text(); }
  // Raises SelChange when the date changes; the date's month goes on show.
  void setDate(Date d);
  bool setValue(std::string_view yyyyMMdd);
  // The month on show: the date's, until the person pages to another month;
  // raises Change when it changes.
  int shownYear() const { return shownYear_; }
  int shownMonth() const { return shownMonth_; }
  void showMonth(int year, int month);
  // Days drawn apart from the others (a working calendar's holidays).
  const std::vector<Date>& markedDays() const { return marked_; }
  bool marked(Date d) const;
  void setMarkedDays(std::vector<Date> days);
  // The title's (month, year and paging arrows) back and text colours, the
  // days' back colour and the text of the neighbouring months' days;
  // kDefaultColor: the renderer's own.
  int titleBackColor() const { return titleBackColor_; }
  void setTitleBackColor(int rgb);
  int titleForeColor() const { return titleForeColor_; }
  void setTitleForeColor(int rgb);
  int monthBackColor() const { return monthBackColor_; }
  void setMonthBackColor(int rgb);
  int trailingForeColor() const { return trailingForeColor_; }
  void setTrailingForeColor(int rgb);

 private:
  Date date_;
  int shownYear_;
  int shownMonth_;
  std::vector<Date> marked_;
  int titleBackColor_ = kDefaultColor;
  int titleForeColor_ = kDefaultColor;
  int monthBackColor_ = kDefaultColor;
  int trailingForeColor_ = kDefaultColor;
};

// Tabs with captions; each tab is a page that holds controls (declared with
// the tab control as container and the page index). Only the current page shows.
class TabControl : public Control {
 public:
  TabControl(Form& f, std::string name) : Control(f, Kind::TabControl, std::move(name)) {}
  bool focusable() const override { return true; }
  bool isContainer() const override { return true; }
  int tabCount() const { return static_cast<int>(tabs_.size()); }
  int addTab(std::string caption);
  const std::string& tabCaption(int tab) const;
  void setTabCaption(int tab, std::string caption);
  // The hint shown while the pointer rests on a tab's caption.
  const std::string& tabToolTip(int tab) const;
  void setTabToolTip(int tab, std::string tip);
  bool tabEnabled(int tab) const;
  void setTabEnabled(int tab, bool on);
  bool tabVisible(int tab) const;
  void setTabVisible(int tab, bool on);
  // 0-based; raises Click (with the previous tab) when the tab changes.
  int current() const { return current_; }
  void setCurrent(int tab);

 private:
  struct Tab {
    std::string caption;
    std::string toolTip;
    bool enabled = true;
    bool visible = true;
  };
  const Tab& at(int tab) const;
  std::vector<Tab> tabs_;
  int current_ = 0;
};

class MenuBar : public Control {
 public:
  MenuBar(Form& f, std::string name) : Control(f, Kind::MenuBar, std::move(name)) {}
  bool isContainer() const override { return true; }
};

// A menu item: its container is the menu bar, or the item whose submenu holds it.
// A caption of "-" makes a separator. Top-level items of no menu bar are pop-up menus.
class MenuItem : public Control {
 public:
  MenuItem(Form& f, std::string name) : Control(f, Kind::MenuItem, std::move(name)) {}
  bool isContainer() const override { return true; }
  bool separator() const { return caption() == "-"; }
  bool checked() const { return checked_; }
  void setChecked(bool on);
  int shortcutKey() const { return shortcutKey_; }
  int shortcutShift() const { return shortcutShift_; }
  // A key that clicks the item wherever the focus is on the form.
  void setShortcut(int key, int shiftBits = 0);
  // The items of this item's submenu, in declaration order.
  std::vector<MenuItem*> children() const;

 private:
  bool checked_ = false;
  int shortcutKey_ = 0;
  int shortcutShift_ = 0;
};

}  // namespace teskal::forms
