#pragma once
// Plain values shared by the form model, its controls and its backends.
#include <string>
#include <string_view>

namespace teskal::forms {

class Control;
class Form;
class Grid;

// Position and size in pixels, relative to the container.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Colours are 0xRRGGBB; kDefaultColor leaves the renderer's own colour.
constexpr int kDefaultColor = -1;

// Colours written the old way (0x00BBGGRR, system colours 0x800000nn) turned into
// 0xRRGGBB. System colours map to the usual light-theme values.
int fromBgr(long long bgr);
// 0xRRGGBB back to 0x00BBGGRR, for values stored that way (company colours).
int toBgr(int rgb);

struct Font {
  std::string name = "MS Sans Serif";
  double size = 8.25;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
};

// Left, Center and Right centre the text vertically; LeftTop puts it at the
// top left of its cell.
enum class Align { General, Left, Center, Right, LeftTop };

// 1 px = 15 twips (96 dpi), the unit grid widths and heights come in.
constexpr int kTwipsPerPixel = 15;

// Case-insensitive name comparison (ASCII), as control, form and library names match.
bool sameName(std::string_view a, std::string_view b);
std::string upperName(std::string_view name);

enum class Event {
  // form
  Opened,
  Closed,
  Activated,
  Resized,
  // controls
  Click,
  DblClick,
  Change,
  SelChange,
  GotFocus,
  LostFocus,
  KeyDown,
  KeyUp,
  Return,  // Enter in a single-line text box
  MouseDown,
  MouseMove,
  MouseUp,
  Timer,
  NodeClick,
  BeforeEdit,
  ValidateEdit,
  AfterEdit,
  ListClosed,  // a grid cell's drop-down list closed on a choice
  RowColChange,
  ComboCloseUp,
  DateClick,
  PlayEnd,
  // form: asked before a close by the user or by code, never when the program
  // ends; a handler setting cancel keeps the form open.
  QueryClose,
};

std::string_view eventName(Event e);

enum class CloseReason {
  User,     // the window's close box (or Alt+F4)
  Code,     // close() from a procedure
  Program,  // the program ends
};

// Shift bits of key and mouse events.
namespace shift {
constexpr int kShift = 1;
constexpr int kCtrl = 2;
constexpr int kAlt = 4;
}  // namespace shift

// Mouse buttons of mouse events.
namespace mouse {
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kMiddle = 4;
}  // namespace mouse

// Virtual-key codes, as key events carry them.
namespace vk {
constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kMenu = 18;  // Alt
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kInsert = 45;
constexpr int kDelete = 46;
constexpr int kF1 = 112;
constexpr int kF2 = 113;
constexpr int kF3 = 114;
constexpr int kF4 = 115;
constexpr int kF5 = 116;
constexpr int kF6 = 117;
constexpr int kF7 = 118;
constexpr int kF8 = 119;
constexpr int kF9 = 120;
constexpr int kF10 = 121;
constexpr int kF11 = 122;
constexpr int kF12 = 123;
}  // namespace vk

// What a handler receives. Only the fields of the event at hand are meaningful.
struct EventArgs {
  Event event = Event::Click;
  Control* control = nullptr;  // null for events of the form itself
  // KeyDown/KeyUp: the handler may set keyCode to 0 to swallow the key.
  int keyCode = 0;
  int shift = 0;
  // Mouse events: button bits, position in pixels inside the control.
  int button = 0;
  int x = 0;
  int y = 0;
  // Grid edit events: the cell; the handler sets cancel to refuse.
  int row = 0;
  int col = 0;
  bool cancel = false;
  // ListClosed: the index of the item chosen in the cell's list; the grid's
  // editText() holds its code.
  int listIndex = -1;
  // RowColChange: where the current cell was and where it is now.
  int oldRow = 0;
  int oldCol = 0;
  // Click of a tab control: the tab shown before.
  int previousTab = -1;
  // NodeClick: the node's key.
  std::string nodeKey;
  // DateClick of a month calendar: the click moved the calendar to another
  // date (its SelChange came first).
  bool dateChanged = false;
  // Closed.
  CloseReason closeReason = CloseReason::Code;
  // Resized: 0 normal, 1 minimized, 2 maximized; new size in pixels.
  int sizeKind = 0;
  int width = 0;
  int height = 0;
};

// What changed, for renderers.
enum class Property {
  Caption,
  Text,
  Value,  // check/option value, scroll/progress value, date, current tab
  Enabled,
  Visible,
  Geometry,
  Colors,
  Font,
  ToolTip,
  Picture,
  Items,      // combo/list items, tree nodes, tabs, status panels, menu children
  Selection,  // list index, selected node, grid current cell or selection
  Focus,      // the form's focused control
  Style,      // any other look-and-feel setting (alignment, password char, ...)
  State,      // form opened/closed, timer running, window state
};

// A renderer's view of one form. The model calls it after each change.
class FormObserver {
 public:
  virtual ~FormObserver() = default;
  // control is null for properties of the form itself.
  virtual void changed(Control* control, Property property) = 0;
  virtual void gridRowsInserted(Grid& grid, int first, int count) = 0;
  virtual void gridRowsRemoved(Grid& grid, int first, int count) = 0;
  // Everything may have changed (sort, column count, clear).
  virtual void gridReset(Grid& grid) = 0;
  virtual void gridCellChanged(Grid& grid, int row, int col) = 0;
  // Widths, heights, hidden rows or columns, formats, fixed rows or columns.
  virtual void gridLayoutChanged(Grid& grid) = 0;
};

}  // namespace teskal::forms
