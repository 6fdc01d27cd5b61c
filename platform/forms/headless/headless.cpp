/*
 * Implements a forms backend that needs no display, and the functions that drive forms through it
 * as a user would. A Headless installs itself on construction; from then on message boxes, dialogs
 * and pop-up menus take their replies from the front of public queues, while the requests are
 * recorded for a test to read. Scripts wait in a queue per form name, and one showing of a form
 * consumes at most one of them. The driving functions find a control by name, hand the action to
 * the input layer and mostly turn a false result into std::logic_error; the cell editing ones
 * return a refused edit as false.
 */
#include "platform/forms/headless/headless.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/forms/input.h"

namespace teskal::forms::headless {

namespace {
// The phrase in what must read on into the quoted name: "click" on CMD-OK of FRMEMP gives "form
// FRMEMP: cannot click 'CMD-OK'".
[[noreturn]] void refuse(const Form& form, std::string_view control, std::string_view what) {
  throw std::logic_error("form " + form.name() + ": cannot " + std::string(what) + " '" +
                         std::string(control) + "'");
}

// The action is an argument, so it has already been tried when this runs; throwing undoes nothing
// it did.
void check(bool done, const Form& form, std::string_view control, std::string_view what) {
  if (!done) refuse(form, control, what);
}

template <class T>
T& the(Form& form, std::string_view name) {
  return form.get<T>(name);
}
}  // namespace

// The backend in place is remembered, or null if there was none, and the destructor puts it back.
// Nested instances must therefore end in reverse order of creation.
Headless::Headless() {
  previous_ = hasBackend() ? &backend() : nullptr;
  setBackend(this);
}

Headless::~Headless() {
  // The test is over and its locals are gone: the forms it left open close
  // without their Closed procedures, which may use those locals. In the order
  // they were shown, so each caller goes before the forms it opened and none
  // is activated again.
  for (auto& s : shown)
    if (s.form->isOpen()) s.form->on(Event::Closed, [] {});
  // Goes by index and rereads the size, because formOpened appends to shown and would invalidate
  // an iterator if closing a form opened another. isOpen is asked again since an earlier close may
  // have taken this form with it.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i].form->isOpen()) shown[i].form->requestClose(CloseReason::Program);
  standIns_.clear();
  setBackend(previous_);
}

void Headless::script(std::string_view form, std::function<void(Form&)> actions) {
  // Upper-casing makes "frmemp" and "FRMEMP" share one queue; runScript looks it up the same way.
  scripts_[upperName(form)].push_back(std::move(actions));
}

// A queue that has run dry stays in the map and adds 0, so a result of 0 means every queued script
// was taken.
int Headless::pendingScripts() const {
  int n = 0;
  for (auto& [name, q] : scripts_) n += static_cast<int>(q.size());
  return n;
}

void Headless::standIn(std::string_view library, std::string_view form, FormFactory factory) {
  if (!factory) {
    // The factory runs after this call has returned, so it captures its own copy of the name; the
    // string_view may no longer be valid by then.
    std::string name(form);
    factory = [name] { return std::make_unique<Form>(name); };
  }
  standIns_.push_back(std::make_unique<ScopedForm>(library, form, std::move(factory)));
}

OpenResult Headless::show(std::shared_ptr<Form> form, bool modal) {
  // The namespace must be spelled out: a plain show would find this member instead. The null
  // argument is the opener, as nobody opened this form.
  return forms::show(std::move(form), nullptr, modal);
}

// A form that cannot be created is reported in the result, not thrown, with the library told apart
// from the form as the missing part.
OpenResult Headless::open(std::string_view form, std::string_view library) {
  Created c = createForm(library, form);
  if (!c.form) {
    OpenResult r;
    r.status = c.missingLibrary ? OpenResult::Status::NoLibrary : OpenResult::Status::NoForm;
    r.message = c.error;
    return r;
  }
  // The form needs a shared_ptr owner before it is shown, because formOpened calls
  // shared_from_this.
  return show(std::shared_ptr<Form>(std::move(c.form)), false);
}

// Differs from open only in passing modal as true, so the form's script runs from waitClosed
// instead of formShown.
OpenResult Headless::call(std::string_view form, std::string_view library) {
  Created c = createForm(library, form);
  if (!c.form) {
    OpenResult r;
    r.status = c.missingLibrary ? OpenResult::Status::NoLibrary : OpenResult::Status::NoForm;
    r.message = c.error;
    return r;
  }
  return show(std::shared_ptr<Form>(std::move(c.form)), true);
}

std::shared_ptr<Form> Headless::form(std::string_view name) const {
  // Searches from the back, so after three showings of one name the third is returned.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (sameName(it->name, name)) return it->form;
  return nullptr;
}

int Headless::count(std::string_view name) const {
  int n = 0;
  for (auto& s : shown) n += sameName(s.name, name) ? 1 : 0;
  return n;
}

bool Headless::runScript(Form& form) {
  auto it = scripts_.find(upperName(form.name()));
  if (it == scripts_.end() || it->second.empty()) return false;
  // The script is taken off the queue before it runs. It may thus queue more scripts or show a
  // form of the same name, which gets the next entry, and it stays consumed if it throws.
  auto actions = std::move(it->second.front());
  it->second.pop_front();
  actions(form);
  return true;
}

void Headless::formOpened(Form& form) {
  // The pointer stored here keeps the form alive after it closes, so tests can still read its
  // state. The destructor relies on this order.
  shown.push_back({form.name(), form.library(), form.modal(), form.shared_from_this()});
}

void Headless::formShown(Form& form) {
  // Called forms are left to waitClosed; running a script here too would use up two for one
  // showing.
  if (!form.modal()) runScript(form);
}

void Headless::waitClosed(Form& form) {
  // Holds the form through the script and the close, whoever else lets go of it meanwhile.
  auto keep = form.shared_from_this();
  runScript(form);
  // A script may have closed the form itself, in which case there is nothing left to close.
  if (form.isOpen()) form.requestClose(CloseReason::User);
}

void Headless::formClosed(Form&) {}

int Headless::msgBox(const std::string& text, const std::string& title, int style) {
  int answer;
  // A queued answer is taken even by a box with only an OK button. With kYes queued for a later
  // question, an OK-only box shown first takes it and throws below as an invalid answer.
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  } else if (mb::buttons(style) == mb::kOkOnly) {
    answer = mb::kOk;
  } else {
    // Recorded with answer 0 before throwing, so the test can still read which question came up.
    messages.push_back({text, title, style, 0});
    throw std::logic_error("message box without a scripted answer: \"" + text + "\" (" + title +
                           ", style " + std::to_string(style) + ")");
  }
  // The record and the hook come before the validity check, so a wrong answer is visible in
  // messages too. The hook's reference points into the vector and holds only until another message
  // is recorded.
  messages.push_back({text, title, style, answer});
  if (onMessage) onMessage(messages.back());
  if (!mb::validAnswer(style, answer))
    throw std::logic_error("answer " + std::to_string(answer) + " is not a button of \"" + text +
                           "\" (style " + std::to_string(style) + ")");
  return answer;
}

void Headless::setMousePointer(int pointer) { pointers.push_back(pointer); }

std::string Headless::fileDialog(const FileDialog& dialog) {
  // Recorded before the queue is looked at, so cancelled dialogs are listed as well.
  dialogs.push_back(dialog);
  if (files.empty()) return {};
  std::string path = std::move(files.front());
  files.pop_front();
  return path;
}

std::optional<int> Headless::pickColor(int) {
  // An entry may itself be nullopt, which scripts a cancel between two colours; an empty queue
  // gives the same result.
  if (colors.empty()) return std::nullopt;
  auto c = colors.front();
  colors.pop_front();
  return c;
}

std::string Headless::inputBox(const std::string& prompt, const std::string&, const std::string&) {
  prompts.push_back(prompt);
  // The initial text is not used: with nothing queued the result is empty, not the default the box
  // would have offered.
  if (inputs.empty()) return {};
  std::string t = std::move(inputs.front());
  inputs.pop_front();
  return t;
}

bool Headless::openUrl(const std::string& url) {
  urls.push_back(url);
  return true;
}

void Headless::drawNow(Form& form) {
  if (onDrawNow) onDrawNow(form);
}

void Headless::popupMenu(Form& form, MenuItem& menu) {
  // Noted first, so a menu that is dismissed still counts as shown.
  popups.push_back(menu.name());
  if (popupChoices.empty()) return;
  std::string choice = std::move(popupChoices.front());
  popupChoices.pop_front();
  MenuItem& item = form.menu(choice);
  bool under = false;
  // Climbs from the item through its containers until it meets this menu. For mnuCopiar in
  // mnuPopup the first step matches; nested items match further up. The search starts at the
  // container, so the menu itself is not a valid choice.
  for (Control* c = item.container(); c && !under; c = c->container()) under = c == &menu;
  if (!under) refuse(form, choice, "choose from pop-up menu " + menu.name() + " the item");
  check(input::click(item), form, choice, "click the menu item");
}

// --- driving

void focus(Form& form, std::string_view control) {
  check(input::focus(form.control(control)), form, control, "focus");
}

namespace {
// The form itself under the user's pointer or keys: open, and not waiting
// under a form it called.
void reachForm(const Form& form, std::string_view what) {
  // Tested first, so a closed form is named as closed.
  check(form.isOpen(), form, form.name(), std::string(what) + " the closed form");
  check(!input::blocked(form), form, form.name(),
        std::string(what) + " (a called form is open over it) the form");
}
}  // namespace

void click(Form& form, std::string_view control) {
  // The form's own name is compared before any control is looked up.
  if (control.empty() || sameName(control, form.name())) {
    reachForm(form, "click");
    return input::click(form);
  }
  check(input::click(form.control(control)), form, control, "click");
}

void dblClick(Form& form, std::string_view control) {
  if (control.empty() || sameName(control, form.name())) {
    reachForm(form, "double-click");
    return input::dblClick(form);
  }
  check(input::dblClick(form.control(control)), form, control, "double-click");
}

void type(Form& form, std::string_view control, const std::string& text) {
  Control& c = form.control(control);
  // A combo box is tried first; any other control must be one that form.text accepts.
  if (auto* combo = dynamic_cast<ComboBox*>(&c))
    check(input::type(*combo, text), form, control, "type into");
  else
    check(input::type(form.text(control), text), form, control, "type into");
}

void typeKeys(Form& form, const std::string& keys) {
  reachForm(form, "type keys into");
  auto* box = dynamic_cast<TextBox*>(form.focused());
  if (!box) refuse(form, form.name(), "type keys (no text box has the focus) into");
  // The selection must lie within the text, as substr throws std::out_of_range for a start past
  // the end.
  const std::string& was = box->text();
  const auto from = static_cast<std::size_t>(box->selStart());
  const auto to = from + static_cast<std::size_t>(box->selLength());
  const std::string name = box->name();
  // The whole new text is typed at once, not key by key. With "10.00", selection start 1 and
  // length 4, typing "9" joins "1", "9" and "" into "19", and the caret goes to 2.
  check(input::type(*box, was.substr(0, from) + keys + was.substr(to)), form, name, "type into");
  box->setSelection(static_cast<int>(from + keys.size()), 0);
}

void choose(Form& form, std::string_view control, std::string_view item) {
  auto& list = the<ItemList>(form, control);
  int index = list.find(item);
  // A negative index means no such item; stopping here lets the message name the item sought.
  if (index < 0) refuse(form, control, "find the item \"" + std::string(item) + "\" in");
  check(input::choose(list, index), form, control, "choose in");
}

void chooseIndex(Form& form, std::string_view control, int index) {
  check(input::choose(the<ItemList>(form, control), index), form, control, "choose in");
}

void mark(Form& form, std::string_view list, int index, bool on) {
  check(input::mark(form.list(list), index, on), form, list, "mark an item of");
}

namespace {
// What the window's grid does with an arrow key no handler took: its cursor
// moves one row, within the rows below the fixed ones.
void moveInGrid(Form& form, int key, int shift) {
  auto* g = dynamic_cast<Grid*>(form.focused());
  if (!g || shift != 0 || (key != vk::kUp && key != vk::kDown)) return;
  // With 2 fixed rows, going down from row 0 gives max(1, 2) = 2, skipping the fixed ones. Going
  // up from row 2 gives 1, which the next line rejects, so the cursor stays; the last row stops it
  // likewise.
  const int row = key == vk::kDown ? std::max(g->row() + 1, g->fixedRows()) : g->row() - 1;
  if (row >= g->fixedRows() && row < g->rows()) g->setRowCol(row, g->col());
}
}  // namespace

// The form is checked once, at the start. Going through keyUp below would check again and throw
// when the key press itself had closed the form.
void press(Form& form, int key, int shift) {
  reachForm(form, "press a key on");
  if (!input::keyDown(form, key, shift)) moveInGrid(form, key, shift);
  input::keyUp(form, key, shift);
}
void keyDown(Form& form, int key, int shift) {
  reachForm(form, "press a key on");
  if (!input::keyDown(form, key, shift)) moveInGrid(form, key, shift);
}
void keyUp(Form& form, int key, int shift) {
  reachForm(form, "release a key on");
  input::keyUp(form, key, shift);
}

namespace {
// Null stands for the form itself and is passed on as such by the mouse functions.
Control* pointed(Form& form, std::string_view control) {
  reachForm(form, "point at");
  if (control.empty()) return nullptr;
  Control& c = form.control(control);
  check(input::reachable(c), form, control, "point at");
  return &c;
}
}  // namespace

void mouseMove(Form& form, std::string_view control, int button, int shift, int x, int y) {
  input::mouseMove(form, pointed(form, control), button, shift, x, y);
}

void mouseUp(Form& form, std::string_view control, int button, int shift, int x, int y) {
  input::mouseUp(form, pointed(form, control), button, shift, x, y);
}

void clickCell(Form& form, std::string_view grid, int row, int col, int shift) {
  Grid& g = form.grid(grid);
  // Fixed rows and columns are within range here, so header cells can be clicked, unlike in
  // editable.
  check(input::reachable(g) && row >= 0 && row < g.rows() && col >= 0 && col < g.cols(), form, grid,
        "click a cell of");
  if (g.selectionMode() == Grid::SelectionMode::ByRow && row >= g.fixedRows()) {
    // Ctrl and Shift keep the rows already chosen, a plain click only its own.
    std::vector<bool> marks(g.rows(), false);
    // Old marks are carried over only with Ctrl or Shift; otherwise all start off.
    if (shift & (shift::kCtrl | shift::kShift))
      for (int r = g.fixedRows(); r < g.rows(); ++r) marks[r] = g.rowSelected(r);
    // Shift wins when both are held. With 1 fixed row and the current row 2, Shift on row 4 marks
    // 2, 3 and 4 besides those kept; Ctrl on a marked row 4 turns just that one off.
    if (shift & shift::kShift) {
      const int anchor = std::max(g.row(), g.fixedRows());
      for (int r = std::min(anchor, row); r <= std::max(anchor, row); ++r) marks[r] = true;
    } else {
      marks[row] = (shift & shift::kCtrl) ? !marks[row] : true;
    }
    // Written before the click is delivered, so whatever the click runs finds the new selection in
    // place.
    for (int r = g.fixedRows(); r < g.rows(); ++r) g.setRowSelected(r, marks[r]);
  } else if (shift & shift::kShift) {
    // The window moves the current cell, then spans the block, before the click.
    const int fromRow = g.row(), fromCol = g.col();
    // The starting cell was read beforehand because this call replaces it.
    g.setRowCol(row, col);
    g.setSelection(fromRow, fromCol, row, col);
  }
  check(input::clickCell(g, row, col), form, grid, "click a cell of");
}

void dblClickCell(Form& form, std::string_view grid, int row, int col) {
  check(input::dblClickCell(form.grid(grid), row, col), form, grid, "double-click a cell of");
}

namespace {
Grid& editable(Form& form, std::string_view grid, int row, int col) {
  Grid& g = form.grid(grid);
  // The bounds come first, so colEditable is asked only about a column that exists.
  if (row < g.fixedRows() || row >= g.rows() || col < g.fixedCols() || col >= g.cols() ||
      !g.editable() || !g.colEditable(col) || !input::reachable(g))
    refuse(form, grid, "edit cell (" + std::to_string(row) + ", " + std::to_string(col) + ") of");
  return g;
}
}  // namespace

bool openCell(Form& form, std::string_view grid, int row, int col) {
  Grid& g = form.grid(grid);
  if (row < g.fixedRows() || row >= g.rows() || col < g.fixedCols() || col >= g.cols() ||
      !input::reachable(g))
    refuse(form, grid, "open cell (" + std::to_string(row) + ", " + std::to_string(col) + ") of");
  // An uneditable column is an ordinary answer here, while editable throws for it.
  if (!g.editable() || !g.colEditable(col)) return false;
  check(input::focus(g), form, grid, "focus");
  g.setRowCol(row, col);
  // Taking the focus or moving the cursor may have closed the form, so the editor is opened only
  // if it is still there.
  return form.isOpen() && g.beginEdit(row, col);
}

bool editCell(Form& form, std::string_view grid, int row, int col, const std::string& text) {
  return input::editCell(editable(form, grid, row, col), row, col, text);
}

bool confirmCell(Form& form, std::string_view grid, int row, int col) {
  Grid& g = editable(form, grid, row, col);
  g.setRowCol(row, col);
  if (!form.isOpen() || !g.beginEdit(row, col)) return false;
  // Read after beginEdit, since BeforeEdit may set the list and its entry for this edit. With 3
  // entries, index 1 takes the second entry's first field, while -1 falls back to the cell's own
  // text.
  const auto items = g.colListItems(col);
  const int i = g.editListIndex();
  const std::string text =
      i >= 0 && i < static_cast<int>(items.size()) ? items[i].first : g.textMatrix(row, col);
  return input::editCell(g, row, col, text, true);
}

bool toggleCell(Form& form, std::string_view grid, int row, int col) {
  Grid& g = form.grid(grid);
  if (g.colType(col) != Grid::ColType::CheckBox) refuse(form, grid, "toggle a non-check cell of");
  // Any text other than "1", empty included, counts as unchecked and becomes "1".
  return editCell(form, grid, row, col, g.textMatrix(row, col) == "1" ? "0" : "1");
}

void clickNode(Form& form, std::string_view tree, const std::string& key) {
  check(input::clickNode(form.tree(tree), key), form, tree, "click node " + key + " of");
}

void selectTab(Form& form, std::string_view tabs, int tab) {
  check(input::selectTab(form.tabs(tabs), tab), form, tabs, "select tab of");
}

void pickDate(Form& form, std::string_view picker, std::string_view yyyyMMdd) {
  Date d = Date::parse(yyyyMMdd);
  // The control's kind decides between the calendar and date picker lookups.
  Control& c = form.control(picker);
  bool done = c.kind() == Kind::MonthCalendar ? input::pickDate(form.calendar(picker), d)
                                              : input::pickDate(form.datePicker(picker), d);
  check(done, form, picker, "pick the date " + std::string(yyyyMMdd) + " in");
}

void pickDateTime(Form& form, std::string_view picker, std::string_view text) {
  // Reads two digits at a position, or gives -1 if they are not there. In "2024/03/05 14:30",
  // num(11) is 14 and num(14) is 30.
  auto num = [&](std::size_t at) {
    if (text.size() < at + 2 || text[at] < '0' || text[at] > '9' || text[at + 1] < '0' ||
        text[at + 1] > '9')
      return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
  };
  // The length is tested first so that positions 10 and 13 exist; a wrong layout never reaches the
  // picker.
  const bool layout = text.size() == 16 && text[10] == ' ' && text[13] == ':';
  const Date d = layout ? Date::parse(text.substr(0, 10)) : Date{};
  check(layout && input::pickDateTime(form.datePicker(picker), d, num(11), num(14)), form, picker,
        "pick the date and time " + std::string(text) + " in");
}

void selectDate(Form& form, std::string_view calendar, std::string_view yyyyMMdd) {
  check(input::selectDate(form.calendar(calendar), Date::parse(yyyyMMdd)), form, calendar,
        "select the date " + std::string(yyyyMMdd) + " in");
}

void showMonth(Form& form, std::string_view calendar, int year, int month) {
  check(input::showMonth(form.calendar(calendar), year, month), form, calendar,
        "show the month " + std::to_string(month) + "/" + std::to_string(year) + " in");
}

void scroll(Form& form, std::string_view bar, int value) {
  check(input::scroll(form.scrollBar(bar), value), form, bar, "scroll");
}

void tick(Form& form, std::string_view timer) {
  check(input::tick(form.timer(timer)), form, timer, "tick the stopped timer");
}

void menu(Form& form, std::string_view item) {
  check(input::click(form.menu(item)), form, item, "click the menu item");
}

void closeBox(Form& form) {
  // Only a form with a called one over it is refused. No result is checked afterwards, so a test
  // that needs the form closed should ask isOpen.
  check(!input::blocked(form), form, form.name(), "close (a called form is open over it) the form");
  input::closeBox(form);
}

void resize(Form& form, int width, int height) {
  reachForm(form, "resize");
  input::resize(form, width, height);
}

}  // namespace teskal::forms::headless
