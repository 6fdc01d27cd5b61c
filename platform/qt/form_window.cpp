/*
 * Keeps one form of the model and its Qt window in step. The constructor builds a view for the
 * controls that have one, then registers the window as the form's observer and as a filter on the
 * whole application's events. Changes in the model come in through changed() and the grid
 * callbacks and go on to the views; keys, focus moves, mouse and resizes come in through
 * eventFilter() and go on to forms::input. The flags sizing_ and movingFocus_ mark what the window
 * does itself, so that it is not handed to the model as the user's action. detach() undoes both
 * registrations and drops the views.
 */
#include "platform/qt/form_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <map>

#include "platform/forms/input.h"
#include "platform/qt/animated_image_button.h"
#include "platform/qt/key_codes.h"
#include "platform/qt/pictures.h"

namespace teskal::qt {

using forms::Control;
using forms::Event;
using forms::Property;

namespace {

// The form's own surface: its colour, and its picture at the top left.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }
  void setPicture(QImage image) {
    picture_ = std::move(image);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.drawImage(0, 0, picture_);
  }

 private:
  QImage picture_;
};

// Starts from c's own container, so a control is not inside itself, and a null c gives false. A
// control nested two deep counts as inside both of its holders.
bool inside(const Control* c, const Control* container) {
  for (const Control* up = c ? c->container() : nullptr; up; up = up->container())
    if (up == container) return true;
  return false;
}

}  // namespace

// The observer and the event filter are set last, so neither calls in while the views are half
// built. lock() leaves keep_ null, without throwing, when no shared_ptr owns the form.
FormWindow::FormWindow(forms::Form& form, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), keep_(form.weak_from_this().lock()), menus_(form) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = menus_.buildBar(this);
  if (menuBar_) layout->setMenuBar(menuBar_);
  client_ = new ClientArea(this);
  layout->addWidget(client_);
  build();
  form_.setObserver(this);
  qApp->installEventFilter(this);
}

FormWindow::~FormWindow() { detach(); }

// Acts once: after an earlier call the destructor's own does nothing. The flag goes up before
// hide(), because hiding can send events back to this window. The observer is cleared only if it
// is still this window, so another one that took the form over stays registered. Both maps hold
// plain pointers into views_ and so are emptied before it.
void FormWindow::detach() {
  if (detached_) return;
  detached_ = true;
  hide();
  qApp->removeEventFilter(this);
  if (form_.observer() == this) form_.setObserver(nullptr);
  byWidget_.clear();
  byControl_.clear();
  views_.clear();  // their connections go with them
}

void FormWindow::build() {
  // While this is set clientResized() tells the model nothing. syncSize() saves and restores the
  // flag, so its run inside the build leaves it set.
  sizing_ = true;
  for (const auto& owned : form_.controls()) {
    Control* c = owned.get();
    if (c->kind() == forms::Kind::MenuBar || c->kind() == forms::Kind::MenuItem) continue;
    QWidget* parent = client_;
    // The holder's view must exist by now for the control to go inside it. A control listed before
    // its container finds none and lands in the client area.
    if (ControlView* holder = viewOf(c->container()); holder && holder->holder())
      parent = holder->holder();
    std::unique_ptr<ControlView> view = makeView(*this, *c, parent);
    if (!view) continue;
    byControl_[c] = view.get();
    if (view->widget()) byWidget_[view->widget()] = view.get();
    views_.push_back(std::move(view));
  }
  for (auto& view : views_) view->syncAll();
  stackDrawnControls();
  // Moving over a control raises its MouseMove only when the widget tracks the mouse.
  bool tracking = form_.handles(nullptr, Event::MouseMove);
  for (auto& view : views_)
    tracking = tracking || form_.handles(&view->control(), Event::MouseMove);
  if (tracking) {
    client_->setMouseTracking(true);
    // Qt does not pass mouse tracking on to child widgets, so each descendant is set. One
    // MouseMove handler anywhere on the form turns it on for them all.
    for (QWidget* w : client_->findChildren<QWidget*>()) w->setMouseTracking(true);
  }
  for (Property p : {Property::Caption, Property::Colors, Property::Picture, Property::Style,
                     Property::Geometry})
    syncForm(p);
  sizing_ = false;
  syncFocus();
}

// Labels, shapes, lines and images are drawn on the form itself, under every
// control with a window of its own whatever their order: a label laid over a
// button neither hides it nor takes its clicks where the button shows.
void FormWindow::stackDrawnControls() {
  // Going under the first windowed sibling is enough, as widgets start stacked in the order they
  // were made. Button A, label L1, button B and label L2 end, from the bottom up, as L1, L2, A, B:
  // each label goes directly beneath A, so the labels keep their own order. stackUnder() works
  // between siblings, hence one entry per parent.
  std::map<QWidget*, QWidget*> firstWindowed;  // in each holder
  for (auto& view : views_) {
    QWidget* w = view->widget();
    if (!w) continue;
    switch (view->control().kind()) {
      case forms::Kind::Label:
      case forms::Kind::Shape:
      case forms::Kind::Line:
      case forms::Kind::Image:
        if (auto it = firstWindowed.find(w->parentWidget()); it != firstWindowed.end())
          w->stackUnder(it->second);
        break;
      default:
        firstWindowed.try_emplace(w->parentWidget(), w);
    }
  }
}

QWidget* FormWindow::widgetOf(std::string_view name) const {
  ControlView* view = viewOf(form_.find(name));
  return view ? view->widget() : nullptr;
}

ControlView* FormWindow::viewOf(const Control* control) const {
  auto it = byControl_.find(control);
  return it == byControl_.end() ? nullptr : it->second;
}

// A compound widget gets its events in its inner parts, such as the line edit of a date box, so
// the search climbs to the registered widget around them. Null means that no control is there.
ControlView* FormWindow::viewAt(QObject* object) const {
  for (auto* w = qobject_cast<QWidget*>(object); w && w != this; w = w->parentWidget()) {
    auto it = byWidget_.find(w);
    if (it != byWidget_.end()) return it->second;
  }
  return nullptr;
}

void FormWindow::flush() {
  for (auto& view : views_) view->flush();
}

bool FormWindow::play(forms::AnimatedButton& button) {
  ControlView* view = viewOf(&button);
  auto* widget = view ? qobject_cast<AnimatedImageButton*>(view->widget()) : nullptr;
  if (!widget) return false;
  widget->play();
  return true;
}

void FormWindow::popup(forms::MenuItem& menu) { menus_.popup(menu, QCursor::pos()); }

// --- the model's changes

void FormWindow::changed(Control* control, Property property) {
  // A null control stands for the form itself. Menu items have no view, since build() passes over
  // them, and go to menus_.
  if (!control) return syncForm(property);
  if (auto* item = dynamic_cast<forms::MenuItem*>(control)) return menus_.sync(*item);
  if (ControlView* view = viewOf(control)) view->sync(property);
  // What a holder contains shows or answers according to the holder's state as well as its own, so
  // its views are synced again here, at whatever depth they lie.
  if (control->isContainer() && (property == Property::Visible || property == Property::Enabled ||
                                 property == Property::Value || property == Property::Items))
    cascade(control);
}

void FormWindow::cascade(const Control* container) {
  for (auto& view : views_)
    if (inside(&view->control(), container)) view->syncVisibility();
}

void FormWindow::gridRowsInserted(forms::Grid& grid, int, int) {
  if (ControlView* view = viewOf(&grid)) view->gridRows();
}
void FormWindow::gridRowsRemoved(forms::Grid& grid, int, int) {
  if (ControlView* view = viewOf(&grid)) view->gridRows();
}
void FormWindow::gridReset(forms::Grid& grid) {
  if (ControlView* view = viewOf(&grid)) view->gridRows();
}
void FormWindow::gridCellChanged(forms::Grid& grid, int row, int col) {
  if (ControlView* view = viewOf(&grid)) view->gridCell(row, col);
}
void FormWindow::gridLayoutChanged(forms::Grid& grid) {
  if (ControlView* view = viewOf(&grid)) view->gridLayout();
}

void FormWindow::syncForm(Property property) {
  switch (property) {
    case Property::Caption:
      setWindowTitle(toQt(form_.caption()).trimmed());
      break;
    case Property::Geometry:
    case Property::Style:
      syncSize();
      break;
    // A fresh palette sets no colour of its own, so an invalid back colour returns the client area
    // to the one it inherits.
    case Property::Colors: {
      QPalette pal;
      if (const QColor back = toColor(form_.backColor()); back.isValid())
        pal.setColor(QPalette::Window, back);
      client_->setPalette(pal);
      break;
    }
    case Property::Picture:
      static_cast<ClientArea*>(client_)->setPicture(loadPicture(form_.picture()));
      break;
    case Property::Focus:
      syncFocus();
      break;
    case Property::State:
      for (auto& view : views_) view->sync(Property::State);
      // showMaximized() and its kin also make a hidden window visible, so they run only on one
      // that already shows.
      if (!form_.isOpen() || !isVisible()) break;
      switch (form_.windowState()) {
        case forms::Form::WindowState::Maximized:
          showMaximized();
          break;
        case forms::Form::WindowState::Minimized:
          showMinimized();
          break;
        case forms::Form::WindowState::Normal:
          showNormal();
          break;
      }
      break;
    default:
      break;
  }
}

// The model's size is the client area's, and the menu bar comes on top: 660 by 468 under a bar 22
// high asks for a window of 660 by 490. A resizable form first lifts the limits that an earlier
// setFixedSize() may have left.
void FormWindow::syncSize() {
  const bool was = sizing_;
  sizing_ = true;
  const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
  const QSize size(std::max(1, form_.width()), std::max(1, form_.height()) + menu);
  if (form_.resizable()) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!isMaximized()) resize(size);
  } else {
    setFixedSize(size);
  }
  // Left and top both 0 count as no position, and the window stays where it is.
  if (form_.left() != 0 || form_.top() != 0) moveOnScreen({form_.left(), form_.top()});
  sizing_ = was;
}

// For a 1920 wide area starting at 0, a frame of 800 asked for at 1500 goes to 1120. A frame of
// 2000 first gives -80, then 0: the left edge is applied last, so that it wins.
QPoint insideArea(QPoint at, QSize frame, const QRect& area) {
  if (!area.isValid()) return at;
  const int x = std::max(area.left(), std::min(at.x(), area.left() + area.width() - frame.width()));
  const int y = std::max(area.top(), std::min(at.y(), area.top() + area.height() - frame.height()));
  return {x, y};
}

void FormWindow::moveOnScreen(QPoint at) {
  // The frame adds the title bar and borders once the window has been shown.
  const QSize frame = frameGeometry().size().expandedTo(size());
  // The screen is the one under the middle of the frame at its new place; a middle off every
  // screen falls back to the current screen, then the primary one.
  QScreen* screen = QGuiApplication::screenAt(QRect(at, frame).center());
  if (!screen) screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  move(screen ? insideArea(at, frame, screen->availableGeometry()) : at);
}

void FormWindow::syncFocus() {
  ControlView* view = viewOf(form_.focused());
  QWidget* target = view ? view->focusTarget() : nullptr;
  if (!target || target->hasFocus()) return;
  // setFocus() can come straight back through eventFilter() as a FocusIn. The flag keeps that from
  // being reported as the user's move.
  movingFocus_ = true;
  target->setFocus(Qt::OtherFocusReason);
  movingFocus_ = false;
}

// --- the user's actions

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the events of every object in the application, so the type is tested before
  // the cast, and widgets of other windows are passed over.
  if (!watched->isWidgetType()) return false;
  auto* w = static_cast<QWidget*>(watched);
  if (w->window() != this) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // Keys reach the focused widget first, then its parents: one event each.
      QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
      if (w != first) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if (event->type() == QEvent::KeyPress) return keyDown(key, w);
      // A key held down repeats its releases too; just the real one is passed on.
      if (const int code = virtualKey(*key); code && !key->isAutoRepeat())
        forms::input::keyUp(form_, code, shiftBits(key->modifiers()));
      return false;
    }
    case QEvent::FocusIn:
      if (ControlView* view = viewAt(w)) {
        view->focusChanged(true);
        if (!movingFocus_ && &view->control() != form_.focused()) {
          if (form_.runningProcedures() == 0) {
            forms::input::focus(view->control());
          } else {
            // The window system handed the focus back while a procedure of the
            // form runs (its message box or a called form just closed): not the
            // user's move. The model's focus stands; the widget follows it.
            form_.post([self = QPointer<FormWindow>(this)] {
              if (self && !self->detached_) self->syncFocus();
            });
          }
        }
      }
      return false;
    case QEvent::FocusOut:
      if (ControlView* view = viewAt(w)) view->focusChanged(false);
      return false;
    case QEvent::Resize:
      if (w == client_) clientResized();
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      mouse(watched, event);
      return false;
    default:
      return false;
  }
}

// The form's keys follow the model's rules (forms::input::keyDown); the
// widget keeps the keys it uses itself. True when the key must not reach it.
bool FormWindow::keyDown(QKeyEvent* event, QWidget* receiver) {
  const int code = virtualKey(*event);
  if (!code || !form_.isOpen()) return false;
  ControlView* view = viewAt(receiver);
  const bool owned = view && view->ownsKey(code);
  return forms::input::keyDown(form_, code, shiftBits(event->modifiers()), owned);
}

void FormWindow::mouse(QObject* watched, QEvent* event) {
  auto* me = static_cast<QMouseEvent*>(event);
  if (event == lastMouse_ && event->type() == lastMouseType_ && me->timestamp() == lastMouseTime_)
    return;
  lastMouse_ = event;
  lastMouseType_ = event->type();
  lastMouseTime_ = me->timestamp();
  auto* w = static_cast<QWidget*>(watched);
  ControlView* view = viewAt(w);
  QWidget* origin = view ? view->widget() : client_;
  if (!origin || (!view && w != client_ && !client_->isAncestorOf(w))) return;
  Control* c = view ? &view->control() : nullptr;
  // mapTo() needs origin to be w itself or one of its ancestors, which the climb in viewAt() and
  // the test above ensure.
  const QPoint at = w->mapTo(origin, me->position().toPoint());
  const int shift = shiftBits(me->modifiers());
  const bool ownClicks = view && !view->clicksFromMouse();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      forms::input::mouseDown(form_, c, buttonBits(me->button()), shift, at.x(), at.y());
      break;
    case QEvent::MouseButtonRelease:
      forms::input::mouseUp(form_, c, buttonBits(me->button()), shift, at.x(), at.y());
      // Qt sends the release to the widget that was pressed, even when the mouse has left it, so
      // the position decides: pressed, dragged off and let go is no click.
      if (ownClicks || me->button() != Qt::LeftButton || !origin->rect().contains(at)) break;
      if (c)
        forms::input::click(*c);
      else
        forms::input::click(form_);
      break;
    case QEvent::MouseButtonDblClick:
      // Qt puts this event in place of the second press. A double click therefore gives the model
      // mouseDown, mouseUp, click, dblClick, mouseUp, click.
      if (ownClicks || me->button() != Qt::LeftButton) break;
      if (c)
        forms::input::dblClick(*c);
      else
        forms::input::dblClick(form_);
      break;
    default:
      forms::input::mouseMove(form_, c, buttonBits(me->buttons()), shift, at.x(), at.y());
      break;
  }
}

void FormWindow::clientResized() {
  for (auto& view : views_)
    if (view->followsHolder()) view->sync(Property::Geometry);
  if (sizing_ || !isVisible() || !form_.isOpen()) return;
  const QSize size = client_->size();
  if (size.width() == form_.width() && size.height() == form_.height()) return;
  // Taking the new size may make the model report its geometry, which returns through syncSize();
  // the flag stops that from becoming another resize. The last argument is 2 when maximized, 0
  // otherwise, and 1 from changeEvent() when minimized.
  sizing_ = true;
  forms::input::resize(form_, size.width(), size.height(), isMaximized() ? 2 : 0);
  sizing_ = false;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (detached_ || !form_.isOpen()) return event->accept();
  // The model decides: the form closes once its running procedure returns.
  event->ignore();
  forms::input::closeBox(form_);
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (detached_ || !form_.isOpen()) return;
  // Activated waits for a running procedure (the call that just returned) to end.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    form_.post([weak = form_.weak_from_this()] {
      if (auto form = weak.lock()) form->activate();
    });
  // Minimizing hands back the model's own size, so the form keeps its dimensions.
  if (event->type() == QEvent::WindowStateChange && isMinimized())
    forms::input::resize(form_, form_.width(), form_.height(), 1);
}

}  // namespace teskal::qt
