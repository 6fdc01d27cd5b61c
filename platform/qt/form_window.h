#pragma once
// A form of the model shown as a top-level window: the menu bar, and under it
// the client area of the form's size holding every control's widget at its
// pixel position. The window follows the model (FormObserver) and hands the
// user's actions to it: clicks, typing, keys, focus, mouse, resizing, closing.
#include <QEvent>
#include <QMenuBar>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "platform/forms/form.h"
#include "platform/qt/control_view.h"
#include "platform/qt/menus.h"

namespace teskal::qt {

// Where a window of that frame size placed at "at" lies wholly inside area:
// moved in as little as it takes, its top left in the area when it is larger.
QPoint insideArea(QPoint at, QSize frame, const QRect& area);

class FormWindow : public QWidget, public forms::FormObserver {
  Q_OBJECT

 public:
  explicit FormWindow(forms::Form& form, QWidget* parent = nullptr);
  ~FormWindow() override;

  forms::Form& form() const { return form_; }
  // The area the form's controls are placed in (the form's client size).
  QWidget* client() const { return client_; }
  QMenuBar* menuBar() const { return menuBar_; }
  // The widget of a control named in any case; null when it has none.
  QWidget* widgetOf(std::string_view control) const;
  ControlView* viewOf(const forms::Control* control) const;
  // Copies into the widgets what waits for the next turn of the event loop
  // (item lists, grid rows).
  void flush();
  // Runs an animated button's frames; PlayEnd follows once they have run.
  bool play(forms::AnimatedButton& button);
  // Shows a pop-up menu at the mouse; the chosen item's Click runs before it returns.
  void popup(forms::MenuItem& menu);
  // Moves the window's top left to at, or nearer, so that the whole window lies
  // in the available area of its screen (its top left when it is larger).
  void moveOnScreen(QPoint at);
  // The form has closed (and may be gone before the window is deleted): the
  // window hides and lets go of the model.
  void detach();

  void changed(forms::Control* control, forms::Property property) override;
  void gridRowsInserted(forms::Grid& grid, int first, int count) override;
  void gridRowsRemoved(forms::Grid& grid, int first, int count) override;
  void gridReset(forms::Grid& grid) override;
  void gridCellChanged(forms::Grid& grid, int row, int col) override;
  void gridLayoutChanged(forms::Grid& grid) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void build();
  void stackDrawnControls();
  void syncForm(forms::Property property);
  void syncSize();
  void syncFocus();
  void cascade(const forms::Control* container);
  void clientResized();
  ControlView* viewAt(QObject* object) const;
  bool keyDown(QKeyEvent* event, QWidget* receiver);
  void mouse(QObject* watched, QEvent* event);

  forms::Form& form_;
  // The form lives as long as its window: widgets still painting or
  // reporting after the form closed find it there.
  std::shared_ptr<forms::Form> keep_;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  Menus menus_;
  std::vector<std::unique_ptr<ControlView>> views_;
  std::map<const forms::Control*, ControlView*> byControl_;
  std::map<const QWidget*, ControlView*> byWidget_;
  QImage background_;
  // A mouse event reaches parents too: one raise each. Its kind counts: a
  // quick click's press and release can share an address and a millisecond.
  const QEvent* lastMouse_ = nullptr;
  QEvent::Type lastMouseType_ = QEvent::None;
  ulong lastMouseTime_ = 0;
  bool movingFocus_ = false;
  bool sizing_ = false;
  bool detached_ = false;
};

}  // namespace teskal::qt
