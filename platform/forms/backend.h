#pragma once
// What a backend does for the model (show forms, run a call's wait, message
// boxes, dialogs) and the services the forms use through it. The process
// installs one backend: Qt in the programs, headless in tests.
#include <optional>
#include <string>

#include "platform/forms/types.h"

namespace teskal::forms {

class AnimatedButton;
class MenuItem;

// Message box styles: buttons + icon + default button, added up (36 = 4 + 32).
namespace mb {
constexpr int kOkOnly = 0;
constexpr int kOkCancel = 1;
constexpr int kAbortRetryIgnore = 2;
constexpr int kYesNoCancel = 3;
constexpr int kYesNo = 4;
constexpr int kRetryCancel = 5;
constexpr int kCritical = 16;  // stop icon
constexpr int kQuestion = 32;
constexpr int kExclamation = 48;
constexpr int kInformation = 64;
constexpr int kDefaultButton2 = 256;
constexpr int kDefaultButton3 = 512;
// Answers.
constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kAbort = 3;
constexpr int kRetry = 4;
constexpr int kIgnore = 5;
constexpr int kYes = 6;
constexpr int kNo = 7;
// The buttons part of a style, and whether an answer is one of its buttons.
inline int buttons(int style) { return style & 7; }
bool validAnswer(int style, int answer);
}  // namespace mb

// Mouse pointers the forms set.
namespace pointer {
constexpr int kDefault = 0;
constexpr int kArrow = 1;
constexpr int kHourglass = 11;
}  // namespace pointer

// Colours of the desktop's scheme a form may take for its own.
enum class SystemColor {
  ButtonFace,        // the face of buttons and dialogs
  DarkShadow3D,      // the dark shadow of three-dimensional elements
  WindowBackground,  // the background of windows' text areas
};
// What systemColor gives with no backend, or a backend without a desktop
// scheme (headless: the forms' tests see these).
constexpr int kDefaultButtonFace = 0xF0F0F0;
constexpr int kDefaultDarkShadow3D = 0x404040;
constexpr int kDefaultWindowBackground = 0xFFFFFF;
constexpr int defaultSystemColor(SystemColor color) {
  switch (color) {
    case SystemColor::DarkShadow3D:
      return kDefaultDarkShadow3D;
    case SystemColor::WindowBackground:
      return kDefaultWindowBackground;
    case SystemColor::ButtonFace:
      break;
  }
  return kDefaultButtonFace;
}

struct FileDialog {
  enum class Mode { Open, Save, Folder };
  Mode mode = Mode::Open;
  std::string title;
  // "Hojas de cálculo|*.xls;*.xlsx|Todos|*.*"; empty for every file.
  std::string filter;
  int filterIndex = 1;     // the filter shown first, counted from 1
  std::string folder;      // where the dialog starts
  std::string fileName;    // proposed name (save), or the file an open starts on
  std::string defaultExt;  // added to a saved name without extension
};

class Backend {
 public:
  virtual ~Backend() = default;
  // A form opens: build its window and observe it. Opened runs right after.
  virtual void formOpened(Form& form) = 0;
  // Opened has run and the form is still open: show the window.
  virtual void formShown(Form& form) = 0;
  // call(): returns when form has closed (a nested event loop; headless runs
  // the test's script for the form and closes it).
  virtual void waitClosed(Form& form) = 0;
  // The form has closed (after Closed has run; also when it closed during
  // Opened, before it was shown): remove its window.
  virtual void formClosed(Form& form) = 0;
  virtual int msgBox(const std::string& text, const std::string& title, int style) = 0;
  virtual void setMousePointer(int pointer) = 0;
  // A path, or empty when the user cancels.
  virtual std::string fileDialog(const FileDialog& dialog) = 0;
  // A colour 0xRRGGBB, or none when the user cancels.
  virtual std::optional<int> pickColor(int initial) = 0;
  // The typed text; empty when the user cancels.
  virtual std::string inputBox(const std::string& prompt, const std::string& title,
                               const std::string& initial) = 0;
  // Shows a pop-up menu; a chosen item's Click is raised before it returns.
  virtual void popupMenu(Form& form, MenuItem& menu) = 0;
  // Plays an animated button's frames; PlayEnd follows (by default posted to
  // run after the current procedure).
  virtual void play(AnimatedButton& button);
  // Opens an http(s) address with the desktop's browser, never through a
  // command line; false when it could not. By default nothing is opened.
  virtual bool openUrl(const std::string& url);
  // Draws the form's window as its model stands now, without running the
  // event loop, so a long fill shows its first rows before it ends. By
  // default nothing.
  virtual void drawNow(Form& form);
  // A colour 0xRRGGBB of the desktop's scheme. By default the fixed ones
  // above (kDefaultButtonFace).
  virtual int systemColor(SystemColor color);
};

// Installs the process's backend (not owned); null removes it.
void setBackend(Backend* backend);
// Throws std::logic_error when none is installed.
Backend& backend();
bool hasBackend();

// Returns the button pressed: 1 OK, 2 Cancel, 6 Yes, 7 No (see mb).
int msgBox(const std::string& text, const std::string& title = "Teskal", int style = 0);
void setMousePointer(int pointer);
int mousePointer();
std::string openFileDialog(const std::string& title, const std::string& filter,
                           const std::string& folder = {});
std::string saveFileDialog(const std::string& title, const std::string& filter,
                           const std::string& fileName = {}, const std::string& folder = {});
std::string folderDialog(const std::string& title, const std::string& folder = {});
std::optional<int> pickColor(int initial = 0xFFFFFF);
std::string inputBox(const std::string& prompt, const std::string& title = "Teskal",
                     const std::string& initial = {});
bool openUrl(const std::string& url);
// The backend's drawNow; nothing without a backend.
void drawNow(Form& form);
// The backend's systemColor; the fixed default without a backend.
int systemColor(SystemColor color);

// Keeps the hourglass up for a scope and restores the previous pointer.
class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  int previous_;
};

}  // namespace teskal::forms
