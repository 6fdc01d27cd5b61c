/*
 * Shows the forms of the model as Qt windows and answers their dialogs. For each form the model
 * calls formOpened, which creates and registers the window, then formShown, which places it;
 * waitClosed blocks a caller in a nested event loop, and formClosed ends that loop and drops the
 * window. The maps windows_ and waiting_, keyed by the form's address, tie these calls together.
 * When the start form closes, the remaining forms are asked to close and the main loop exits.
 */
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QScreen>
#include <QUrl>

#include "platform/forms/registry.h"
#include "platform/qt/application.h"
#include "platform/qt/message_box.h"

namespace teskal::qt {

QtBackend::QtBackend() {
  application();
  // The program ends when its start form closes, not when the last window
  // hides: the login shows alone before the main menu ever does.
  QApplication::setQuitOnLastWindowClosed(false);
  forms::setBackend(this);
}

QtBackend::~QtBackend() {
  // An entry may hold a null pointer if Qt already destroyed the window, for instance along with
  // its parent; deleting null does nothing.
  for (auto& [form, window] : windows_) delete window.data();
  if (busy_) QApplication::restoreOverrideCursor();
  forms::setBackend(nullptr);
}

int QtBackend::run(std::shared_ptr<forms::Form> start) {
  // Set before the form is shown, so that formClosed recognises it even when it closes while
  // opening. The exit call made then has no effect, as no loop is running, hence the isOpen check
  // before exec.
  start_ = start.get();
  forms::show(start, nullptr, false);
  // A start form that closed while opening (a failed session start) ends the program.
  const int code = start->isOpen() ? QApplication::exec() : 0;
  start_ = nullptr;
  return code;
}

int QtBackend::run(std::string_view form, std::string_view library) {
  // createForm takes the library first, the reverse of this method's parameters.
  forms::Created created = forms::createForm(library, form);
  if (!created.form) {
    msgBox(created.error, "Teskal", forms::mb::kCritical);
    return 1;
  }
  return run(std::shared_ptr<forms::Form>(std::move(created.form)));
}

forms::OpenResult QtBackend::open(std::string_view form, std::string_view library) {
  forms::Created created = forms::createForm(library, form);
  if (!created.form) {
    forms::OpenResult failed;
    failed.status = created.missingLibrary ? forms::OpenResult::Status::NoLibrary
                                           : forms::OpenResult::Status::NoForm;
    failed.message = created.error;
    return failed;
  }
  return forms::show(std::shared_ptr<forms::Form>(std::move(created.form)), nullptr, false);
}

FormWindow* QtBackend::windowOf(const forms::Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second.data();
}

void QtBackend::formOpened(forms::Form& form) {
  // A called form stays over its caller and keeps the rest of the program
  // waiting; an opened one is a window of its own. One opened while a called
  // form waits (the user desk from the company list) would take no input from
  // Qt, so it waits over that form as a called one does.
  QWidget* owner = nullptr;
  // Only a form that is not itself called needs this look-up. Here the waiting widget can be any
  // modal one, a dialog as well as a form.
  QWidget* waiting = form.modal() ? nullptr : QApplication::activeModalWidget();
  if (form.modal()) {
    if (auto opener = form.opener()) owner = windowOf(*opener);
  } else if (waiting) {
    owner = waiting;
  }
  auto* window = new FormWindow(form, owner);
  if (form.modal() || waiting) window->setWindowModality(Qt::ApplicationModal);
  windows_[&form] = window;
}

void QtBackend::formShown(forms::Form& form) {
  FormWindow* window = windowOf(form);
  if (!window) return;
  QWidget* owner = window->parentWidget();
  QPoint at = window->pos();
  // Position 0,0 counts as not placed, so the window is centred over its owner or, without one, on
  // the screen. With an area of 1024 x 740 at the origin and a window of 320 x 200, the centres
  // are (511, 369) and (159, 99), which puts the window at (352, 270).
  if (form.left() == 0 && form.top() == 0) {
    const QRect area = owner ? owner->frameGeometry()
                             : (window->screen() ? window->screen()->availableGeometry() : QRect());
    if (area.isValid()) at = area.center() - window->rect().center();
  }
  // Centred over a smaller caller, or placed by the form: never off the screen.
  window->moveOnScreen(at);
  switch (form.windowState()) {
    case forms::Form::WindowState::Maximized:
      window->showMaximized();
      break;
    case forms::Form::WindowState::Minimized:
      window->showMinimized();
      break;
    case forms::Form::WindowState::Normal:
      window->show();
      break;
  }
  window->raise();
  window->activateWindow();
}

void QtBackend::waitClosed(forms::Form& form) {
  // formClosed is what quits the loop, so waiting for a form that has already closed would never
  // end.
  if (!form.isOpen()) return;
  QEventLoop loop;
  // The map points at a loop on this stack frame, so the entry must be removed before the method
  // returns. Nested calls each have their own loop and entry.
  waiting_[&form] = &loop;
  loop.exec(QEventLoop::DialogExec);
  waiting_.erase(&form);
}

void QtBackend::formClosed(forms::Form& form) {
  // quit only marks the loop to end; waitClosed resumes after this method and its callers have
  // returned, so the window is already gone from the map by then.
  if (auto it = waiting_.find(&form); it != waiting_.end()) it->second->quit();
  auto it = windows_.find(&form);
  if (it != windows_.end()) {
    QPointer<FormWindow> window = it->second;
    // Erased before detaching, so windowOf gives null for this form from here on, although the
    // widget itself lives until its deferred deletion.
    windows_.erase(it);
    if (window) {
      window->detach();
      window->deleteLater();  // its event handlers may still be on the stack
    }
  }
  if (auto opener = form.opener()) {
    if (FormWindow* w = windowOf(*opener)) w->activateWindow();
  }
  // Each form that closes here comes back through this method, but does not match start_ and so
  // does not repeat the shutdown. The exit makes exec in run return 0.
  if (&form == start_) {
    for (const auto& other : forms::openForms()) other->requestClose(forms::CloseReason::Program);
    QCoreApplication::exit(0);
  }
}

QWidget* QtBackend::activeWindow() const {
  // The model's active form is preferred as the dialogs' parent; Qt's active window serves when
  // that form is absent or has no window.
  if (forms::Form* active = forms::activeForm()) {
    if (FormWindow* w = windowOf(*active)) return w;
  }
  return QApplication::activeWindow();
}

int QtBackend::msgBox(const std::string& text, const std::string& title, int style) {
  return showMessageBox(activeWindow(), QString::fromStdString(text), QString::fromStdString(title),
                        style);
}

void QtBackend::setMousePointer(int pointer) {
  // Qt stacks override cursors. Removing the previous one first keeps at most one from this
  // backend on the stack, so two hourglass calls need a single reset. busy_ records whether there
  // is one to remove.
  if (busy_) {
    QApplication::restoreOverrideCursor();
    busy_ = false;
  }
  Qt::CursorShape shape;
  switch (pointer) {
    case forms::pointer::kDefault:
      return;
    case forms::pointer::kHourglass:
      shape = Qt::WaitCursor;
      break;
    case 13:
      shape = Qt::BusyCursor;
      break;
    case 2:
      shape = Qt::CrossCursor;
      break;
    case 3:
      shape = Qt::IBeamCursor;
      break;
    case 99:
    case 0x10:
      shape = Qt::PointingHandCursor;
      break;
    default:
      shape = Qt::ArrowCursor;
      break;
  }
  QApplication::setOverrideCursor(shape);
  busy_ = true;
}

QString dialogFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  // Parts come in pairs of description and patterns; a last part without a partner is dropped. An
  // empty filter splits into one empty part, so the loop does not run and the result is empty.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      // As a wildcard, "*.*" demands a dot in the name, while "*" also matches names without an
      // extension.
      if (p == "*.*") p = "*";
    }
    QString description = parts[i].trimmed();
    // Qt reads the patterns from the parentheses, so any in the description are cut off: "Imágenes
    // (*.jpg)|*.jpg" becomes "Imágenes (*.jpg)", with the pattern given once.
    if (description.contains('('))
      description = description.left(description.indexOf('(')).trimmed();
    out << QString("%1 (%2)").arg(description, patterns.join(' '));
  }
  return out.join(";;");
}

std::string QtBackend::fileDialog(const forms::FileDialog& d) {
  QFileDialog dialog(activeWindow(), QString::fromStdString(d.title),
                     QString::fromStdString(d.folder));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  switch (d.mode) {
    case forms::FileDialog::Mode::Open:
      dialog.setFileMode(QFileDialog::ExistingFile);
      if (!d.fileName.empty()) dialog.selectFile(QString::fromStdString(d.fileName));
      break;
    case forms::FileDialog::Mode::Save:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      if (!d.fileName.empty()) dialog.selectFile(QString::fromStdString(d.fileName));
      if (!d.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromStdString(d.defaultExt));
      break;
    case forms::FileDialog::Mode::Folder:
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  if (d.mode != forms::FileDialog::Mode::Folder && !d.filter.empty()) {
    const QStringList filtros = dialogFilter(d.filter).split(";;");
    dialog.setNameFilters(filtros);
    // filterIndex counts from 1. Index 2 selects filtros[1]; 1 or less, or a number past the end,
    // leaves the dialog's initial filter.
    if (d.filterIndex > 1 && d.filterIndex <= filtros.size())
      dialog.selectNameFilter(filtros[d.filterIndex - 1]);
  }
  // Cancelling gives an empty path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first().toStdString();
}

std::optional<int> QtBackend::pickColor(int initial) {
  // Colours travel as 0xRRGGBB: 0x123456 opens the picker at red 0x12, green 0x34, blue 0x56, and
  // the choice is packed back the same way.
  const QColor chosen =
      QColorDialog::getColor(QColor((initial >> 16) & 0xFF, (initial >> 8) & 0xFF, initial & 0xFF),
                             activeWindow(), QString(), QColorDialog::DontUseNativeDialog);
  // The picker returns an invalid colour when cancelled; nullopt keeps that apart from black,
  // which is 0.
  if (!chosen.isValid()) return std::nullopt;
  return (chosen.red() << 16) | (chosen.green() << 8) | chosen.blue();
}

std::string QtBackend::inputBox(const std::string& prompt, const std::string& title,
                                const std::string& initial) {
  QInputDialog dialog(activeWindow());
  dialog.setWindowTitle(QString::fromStdString(title));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(initial));
  dialog.setOkButtonText("Aceptar");
  dialog.setCancelButtonText("Cancelar");
  // Cancelling and accepting an empty text both give an empty string, so the caller cannot tell
  // them apart.
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.textValue().toStdString();
}

void QtBackend::popupMenu(forms::Form& form, forms::MenuItem& menu) {
  if (FormWindow* w = windowOf(form)) w->popup(menu);
}

bool QtBackend::openUrl(const std::string& url) {
  // Strict parsing leaves a malformed address invalid instead of repairing it, and opening it then
  // returns false.
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void QtBackend::drawNow(forms::Form& form) {
  FormWindow* w = windowOf(form);
  if (!w || !w->isVisible()) return;
  // Order matters: flush comes before repaint, which paints at once without waiting for the event
  // loop.
  w->flush();
  w->repaint();
}

int QtBackend::systemColor(forms::SystemColor color) {
  const auto rgb = [](QPalette::ColorRole role) {
    // The mask drops the alpha byte, so 0xFFF0F0F0 becomes 0xF0F0F0.
    return static_cast<int>(QApplication::palette().color(role).rgb() & 0xFFFFFFu);
  };
  switch (color) {
    case forms::SystemColor::ButtonFace:
      return rgb(QPalette::Button);
    case forms::SystemColor::DarkShadow3D:
      return rgb(QPalette::Shadow);
    case forms::SystemColor::WindowBackground:
      return rgb(QPalette::Base);
  }
  return Backend::systemColor(color);
}

void QtBackend::play(forms::AnimatedButton& button) {
  FormWindow* w = windowOf(button.form());
  // The base class takes over when the form has no window or the window reports that it did not
  // play the button.
  if (!w || !w->play(button)) Backend::play(button);
}

}  // namespace teskal::qt
