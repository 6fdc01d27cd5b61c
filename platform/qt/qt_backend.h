#pragma once
// The forms backend for people: every form of the model as a Qt window.
// A program starts it in main:
//
//   int main(int argc, char** argv) {
//     teskal::qt::application(argc, argv);
//     teskal::qt::QtBackend backend;
//     return backend.run(std::make_shared<MNUCTB>());
//   }
#include <QEventLoop>
#include <QPointer>
#include <map>
#include <memory>

#include "platform/forms/backend.h"
#include "platform/forms/form.h"
#include "platform/qt/form_window.h"

namespace teskal::qt {

class QtBackend : public forms::Backend {
 public:
  // Installs itself as the process's backend (creating the QApplication if
  // the program has not); the destructor uninstalls it.
  QtBackend();
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // Shows the start form and runs the event loop until it closes; the forms
  // still open then are closed too, and the program's exit code returned.
  int run(std::shared_ptr<forms::Form> start);
  // The same with a form named as the forms name them ("FRMUNO" of
  // "SAMPLEDESK.DLL"); a missing one is shown in a message and ends the run.
  int run(std::string_view form, std::string_view library = {});
  // Opens a form by name and returns at once, as a form's open() does.
  forms::OpenResult open(std::string_view form, std::string_view library = {});

  // The window of an open form; null when it has none.
  FormWindow* windowOf(const forms::Form& form) const;

  void formOpened(forms::Form& form) override;
  void formShown(forms::Form& form) override;
  void waitClosed(forms::Form& form) override;
  void formClosed(forms::Form& form) override;
  int msgBox(const std::string& text, const std::string& title, int style) override;
  void setMousePointer(int pointer) override;
  std::string fileDialog(const forms::FileDialog& dialog) override;
  std::optional<int> pickColor(int initial) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& initial) override;
  void popupMenu(forms::Form& form, forms::MenuItem& menu) override;
  void play(forms::AnimatedButton& button) override;
  bool openUrl(const std::string& url) override;
  void drawNow(forms::Form& form) override;
  // From the application's palette.
  int systemColor(forms::SystemColor color) override;

 private:
  QWidget* activeWindow() const;

  std::map<const forms::Form*, QPointer<FormWindow>> windows_;
  std::map<const forms::Form*, QEventLoop*> waiting_;
  const forms::Form* start_ = nullptr;
  bool busy_ = false;
};

// "Hojas de cálculo|*.xls;*.xlsx|Todos|*.*" as a Qt file dialog filter.
QString dialogFilter(const std::string& filter);

}  // namespace teskal::qt
