#pragma once
// The headless backend: forms without a display, for tests. A test creates a
// Headless (which installs itself for its lifetime), opens or calls forms,
// drives them by control name and reads their state. Message boxes are
// answered from `answers` and recorded in `messages`; a form called by the
// form under test runs the script the test queued for its name and is then
// closed with the close box if the script left it open.
//
//   Headless h;
//   h.answers.push_back(mb::kYes);               // the next question is answered Yes
//   h.script("FRMEMP", [](Form& f) {             // FRMEMP, when called, ...
//     headless::type(f, "TXT-NOMBRE", "Nueva");
//     headless::click(f, "CMD-GRABAR");
//   });
//   h.standIn("", "FRMCAMBIOCLAVE");              // a blank form under that name
//   auto f = h.open<FRMLEMP>();
//   headless::click(*f, "CMD-NUEVO");
//   EXPECT_EQ(h.count("FRMEMP"), 1);
//   EXPECT_EQ(h.messages.back().text, "Debe seleccionar una empresa");
//
// With `answers` empty, a message box with only an OK button is answered OK;
// any other (a question) throws std::logic_error naming the message, so a
// test that did not expect the question fails loudly. An answer that is not
// one of the box's buttons throws too. File dialogs take `files` in order
// (none left: cancelled, empty path); colour pickers `colors`; input boxes
// `inputs` (none left: cancelled, empty text).
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/backend.h"
#include "platform/forms/form.h"
#include "platform/forms/registry.h"

namespace teskal::forms::headless {

struct Message {
  std::string text;
  std::string title;
  int style = 0;
  int answer = 0;
};

struct Shown {
  std::string name;
  std::string library;
  bool modal = false;  // called (the caller waited) rather than opened
  std::shared_ptr<Form> form;
};

class Headless : public Backend {
 public:
  Headless();
  // Closes the forms still open (reason Program) without running their Closed
  // procedures, and puts back the backend that was installed before.
  ~Headless() override;
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  std::deque<int> answers;
  std::vector<Message> messages;
  std::deque<std::string> files;
  std::vector<FileDialog> dialogs;
  std::deque<std::optional<int>> colors;
  std::deque<std::string> inputs;
  std::vector<std::string> prompts;
  // The item to click when a pop-up menu shows (none left: the menu is dismissed).
  std::deque<std::string> popupChoices;
  std::vector<std::string> popups;  // pop-up menus shown, by name
  std::vector<int> pointers;        // every mouse pointer set, in order
  std::vector<std::string> urls;    // every address opened, in order
  std::vector<Shown> shown;         // every form opened or called, in order
  // Runs where a window would be drawn at once (drawNow), with the form as
  // it stands then.
  std::function<void(Form&)> onDrawNow;
  // Runs as each message box is answered, while the forms stand as they were
  // when it showed.
  std::function<void(const Message&)> onMessage;

  // Actions for the next form of that name to open (queued per name, run in order).
  void script(std::string_view form, std::function<void(Form&)> actions);
  int pendingScripts() const;
  // Registers a blank form (or the given factory) under (library, form) for
  // this Headless's lifetime, in place of what was registered.
  void standIn(std::string_view library, std::string_view form, FormFactory factory = {});

  // Opens a form made here (no opener), as a program opens its start form.
  template <class T, class... A>
  std::shared_ptr<T> open(A&&... args) {
    auto f = std::make_shared<T>(std::forward<A>(args)...);
    show(f, false);
    return f;
  }
  OpenResult show(std::shared_ptr<Form> form, bool modal = false);
  // Opens or calls a registered form by name; a missing one gives the failed result.
  OpenResult open(std::string_view form, std::string_view library = {});
  OpenResult call(std::string_view form, std::string_view library = {});

  // The last form of that name shown (open or closed); null when none.
  std::shared_ptr<Form> form(std::string_view name) const;
  // How many times a form of that name was shown.
  int count(std::string_view name) const;

  // Backend
  void formOpened(Form& form) override;
  void formShown(Form& form) override;
  void waitClosed(Form& form) override;
  void formClosed(Form& form) override;
  int msgBox(const std::string& text, const std::string& title, int style) override;
  void setMousePointer(int pointer) override;
  std::string fileDialog(const FileDialog& dialog) override;
  std::optional<int> pickColor(int initial) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial) override;
  void popupMenu(Form& form, MenuItem& menu) override;
  bool openUrl(const std::string& url) override;
  void drawNow(Form& form) override;

 private:
  bool runScript(Form& form);
  std::map<std::string, std::deque<std::function<void(Form&)>>> scripts_;
  std::vector<std::unique_ptr<ScopedForm>> standIns_;
  Backend* previous_ = nullptr;
};

// Driving a form as its user does, by control name. Each throws
// std::logic_error when the user could not do it (no such control, hidden,
// disabled, read-only, not editable), naming the form and the control.
void focus(Form& form, std::string_view control);
// An empty control name (or the form's name) clicks the form itself.
void click(Form& form, std::string_view control);
void dblClick(Form& form, std::string_view control);
void type(Form& form, std::string_view control, const std::string& text);
// Keys typed into the text box that has the focus, as at the keyboard: they
// take the place of the text the box has selected, or go in at its caret
// (the selection's start, kept within a text the program writes), which
// then stands after them. So a box whose text
// the program left selected is typed over, and one that shows a text not
// selected ("1", "0.00") keeps it beside what is typed, as the window does.
void typeKeys(Form& form, const std::string& keys);
// Picks a combo or list item by its text, or by index (0-based).
void choose(Form& form, std::string_view control, std::string_view item);
void chooseIndex(Form& form, std::string_view control, int index);
void mark(Form& form, std::string_view list, int index, bool on);
// A key at the focused control, as at the keyboard; in a grid an arrow up or
// down no handler took moves the cursor one row, as the window's grid does.
void press(Form& form, int key, int shift = 0);
void keyDown(Form& form, int key, int shift = 0);
void keyUp(Form& form, int key, int shift = 0);
// Mouse over a control (empty name: the form).
void mouseMove(Form& form, std::string_view control, int button = 0, int shift = 0, int x = 0,
               int y = 0);
void mouseUp(Form& form, std::string_view control, int button = mouse::kLeft, int shift = 0,
             int x = 0, int y = 0);
// In a grid chosen by rows the click marks the row as the window does: alone,
// or with Ctrl (shift::kCtrl) turned on or off among the others, or with
// Shift (shift::kShift) the rows from the current one to it added. In any
// other grid Shift selects the block from the current cell to this one, as a
// drag across the cells does.
void clickCell(Form& form, std::string_view grid, int row, int col, int shift = 0);
void dblClickCell(Form& form, std::string_view grid, int row, int col);
// Opens the cell's editor as a double click or F2 does, and leaves it with
// Escape: returns whether it opened (false: the column is not editable or
// BeforeEdit refused), with the column's list as BeforeEdit left it for this
// edit. Throws, as the other actions, when the grid or the cell cannot be reached.
bool openCell(Form& form, std::string_view grid, int row, int col);
// Returns whether the cell took the text (false: an edit handler refused).
bool editCell(Form& form, std::string_view grid, int row, int col, const std::string& text);
// Opens the cell's editor and confirms it as it opened, as Enter does: a list
// column takes the entry its list opened with (the one BeforeEdit chose for
// this edit, else the cell's own). Returns whether the cell took it.
bool confirmCell(Form& form, std::string_view grid, int row, int col);
bool toggleCell(Form& form, std::string_view grid, int row, int col);
void clickNode(Form& form, std::string_view tree, const std::string& key);
void selectTab(Form& form, std::string_view tabs, int tab);
void pickDate(Form& form, std::string_view picker, std::string_view yyyyMMdd);
// "yyyy/MM/dd HH:mm" into a date picker that shows a time.
void pickDateTime(Form& form, std::string_view picker, std::string_view text);
// Moves a month calendar's selection to the day with the keyboard (no click).
void selectDate(Form& form, std::string_view calendar, std::string_view yyyyMMdd);
// Pages a month calendar to the month, as its arrows do.
void showMonth(Form& form, std::string_view calendar, int year, int month);
void scroll(Form& form, std::string_view bar, int value);
// One period of a running timer; throws when the timer is stopped.
void tick(Form& form, std::string_view timer);
void menu(Form& form, std::string_view item);
void closeBox(Form& form);
void resize(Form& form, int width, int height);

}  // namespace teskal::forms::headless
