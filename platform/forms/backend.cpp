/*
 * Passes the forms' requests to the one installed backend and supplies the behaviour a backend
 * inherits when it does not override it. Dialogs and message boxes go through backend(), which
 * throws when none is installed, while systemColor and drawNow do without one. The installed
 * backend, the last pointer set and the count of open message boxes are shared by the whole
 * process.
 */
#include "platform/forms/backend.h"

#include <stdexcept>

#include "platform/forms/form.h"
#include "platform/forms/message_shown.h"

namespace teskal::forms {

namespace {
Backend* installed = nullptr;
int pointer_ = pointer::kDefault;
int messagesShown = 0;
}  // namespace

bool mb::validAnswer(int style, int answer) {
  // Only the low three bits choose the case: style 36 gives 36 & 7 = 4, so just 6 (yes) and 7 (no)
  // are valid. Button values 6 and 7 match no case and accept no answer.
  switch (buttons(style)) {
    case kOkOnly:
      return answer == kOk;
    case kOkCancel:
      return answer == kOk || answer == kCancel;
    case kAbortRetryIgnore:
      return answer == kAbort || answer == kRetry || answer == kIgnore;
    case kYesNoCancel:
      return answer == kYes || answer == kNo || answer == kCancel;
    case kYesNo:
      return answer == kYes || answer == kNo;
    case kRetryCancel:
      return answer == kRetry || answer == kCancel;
  }
  return false;
}

void Backend::play(AnimatedButton& button) {
  Form& f = button.form();
  // The posted call holds the form weakly: if the form is gone when it runs, lock() gives null and
  // PlayEnd is dropped.
  std::weak_ptr<Form> weak = f.weak_from_this();
  f.post([weak, &button] {
    if (auto form = weak.lock()) form->raise(&button, Event::PlayEnd);
  });
}

bool Backend::openUrl(const std::string&) { return false; }

void Backend::drawNow(Form&) {}

int Backend::systemColor(SystemColor color) { return defaultSystemColor(color); }

void setBackend(Backend* backend) { installed = backend; }

Backend& backend() {
  if (!installed) throw std::logic_error("no forms backend installed");
  return *installed;
}

bool hasBackend() { return installed != nullptr; }

int systemColor(SystemColor color) {
  return installed ? installed->systemColor(color) : defaultSystemColor(color);
}

int msgBox(const std::string& text, const std::string& title, int style) {
  // The destructor lowers the count even when the backend throws. A count, unlike a flag, keeps
  // messageShown() true when a nested box closes before the outer one.
  struct Shown {
    Shown() { ++messagesShown; }
    ~Shown() { --messagesShown; }
  } shown;
  return backend().msgBox(text, title, style);
}

bool messageShown() { return messagesShown > 0; }

void setMousePointer(int p) {
  // Remembered here because a backend is told the pointer but has no method to report it.
  pointer_ = p;
  backend().setMousePointer(p);
}

int mousePointer() { return pointer_; }

std::string openFileDialog(const std::string& title, const std::string& filter,
                           const std::string& folder) {
  FileDialog d;
  d.mode = FileDialog::Mode::Open;
  d.title = title;
  d.filter = filter;
  d.folder = folder;
  return backend().fileDialog(d);
}

std::string saveFileDialog(const std::string& title, const std::string& filter,
                           const std::string& fileName, const std::string& folder) {
  FileDialog d;
  d.mode = FileDialog::Mode::Save;
  d.title = title;
  d.filter = filter;
  d.fileName = fileName;
  d.folder = folder;
  return backend().fileDialog(d);
}

std::string folderDialog(const std::string& title, const std::string& folder) {
  FileDialog d;
  d.mode = FileDialog::Mode::Folder;
  d.title = title;
  d.folder = folder;
  return backend().fileDialog(d);
}

std::optional<int> pickColor(int initial) { return backend().pickColor(initial); }

std::string inputBox(const std::string& prompt, const std::string& title,
                     const std::string& initial) {
  return backend().inputBox(prompt, title, initial);
}

bool openUrl(const std::string& url) { return backend().openUrl(url); }

void drawNow(Form& form) {
  if (hasBackend()) backend().drawNow(form);
}

// The old pointer is read before the body sets the hourglass. Nested scopes therefore unwind in
// order: from 0, the outer saves 0 and the inner 11, then 11 and 0 are restored.
BusyPointer::BusyPointer() : previous_(mousePointer()) { setMousePointer(pointer::kHourglass); }
BusyPointer::~BusyPointer() { setMousePointer(previous_); }

}  // namespace teskal::forms
