#pragma once
// A control of a form shown as a Qt widget. The view copies the model's state
// into the widget (sync) and hands the user's actions to the model through
// forms::input; while it copies, the widget's own signals are ignored, so a
// change never comes back as a second event.
#include <QFontMetrics>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/forms/form.h"

namespace teskal::qt {

class FormWindow;

class ControlView {
 public:
  ControlView(FormWindow& window, forms::Control& control);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  forms::Control& control() const { return control_; }
  FormWindow& window() const { return window_; }
  // Null for controls drawn without a widget of their own (timers, menus).
  QWidget* widget() const { return widget_; }
  // Where the controls this one holds are placed, at their own positions.
  virtual QWidget* holder() const { return widget_; }
  // The widget the focus goes to when the model moves the focus here.
  virtual QWidget* focusTarget() const { return widget_; }

  // Copies one property of the model into the widget.
  virtual void sync(forms::Property p);
  void syncAll();
  // Enabled and visible as the user gets them (containers and tab pages).
  void syncVisibility();
  // Copies now what the view keeps for the next turn of the event loop.
  virtual void flush() {}
  // Whether the widget handles this key itself, before the form's own keys
  // (Enter, Escape, Tab, function keys) apply.
  virtual bool ownsKey(int virtualKey) const {
    (void)virtualKey;
    return false;
  }
  // The widget took or lost the keyboard focus.
  virtual void focusChanged(bool in) { (void)in; }
  // Whether a left click of the mouse on the widget is the control's Click
  // (false where the widget reports its own clicks: buttons, lists...).
  virtual bool clicksFromMouse() const { return true; }
  // Whether the geometry depends on the holder's size (a docked status line).
  virtual bool followsHolder() const { return false; }
  // The grid's notifications (grid views only).
  virtual void gridRows() {}
  virtual void gridCell(int row, int col) { (void)row, (void)col; }
  virtual void gridLayout() {}

 protected:
  void setWidget(QWidget* w);
  // Back and fore colours onto the widget's palette; the roles differ by kind.
  virtual void applyColors();
  virtual void applyCaption() {}
  virtual void applyGeometry();
  // Anything else the kind keeps (Text, Value, Items, Selection, Style, ...).
  virtual void syncOwn(forms::Property) {}
  bool syncing() const { return syncing_ > 0; }
  // Hands a user's action to the model, then shows what the model made of it
  // (resync). A procedure may close the form, and this view goes with its
  // window: false then, and nothing of the view may be touched.
  template <class F>
  bool act(F&& action, forms::Property resync) {
    QPointer<QObject> alive(&context_);
    action();
    if (alive) sync(resync);
    return alive;
  }
  // The palette roles the control's back and fore colours paint.
  void setColorRoles(QPalette::ColorRole back, QPalette::ColorRole fore) {
    backRole_ = back;
    foreRole_ = fore;
  }

  // Context of every signal connection, so none outlives the view.
  QObject* context() { return &context_; }

  class Syncing {
   public:
    explicit Syncing(ControlView& v) : v_(v) { ++v_.syncing_; }
    ~Syncing() { --v_.syncing_; }

   private:
    ControlView& v_;
  };

 private:
  FormWindow& window_;
  forms::Control& control_;
  QPointer<QWidget> widget_;
  QObject context_;
  int syncing_ = 0;
  QPalette::ColorRole backRole_ = QPalette::Window;
  QPalette::ColorRole foreRole_ = QPalette::WindowText;
};

// The view for a control of any kind; the widget is created in parent.
std::unique_ptr<ControlView> makeView(FormWindow& window, forms::Control& control, QWidget* parent);

// A caption with "&" access keys, for widgets that draw none ("&&" is one "&").
QString withoutAccessKeys(const std::string& caption);
QString toQt(const std::string& text);
// A list item as shown: items keep their codes at fixed character positions,
// padded with blanks that only line up in a fixed font; a run of blanks is
// shown as a short gap so the code stays in sight in a narrow box. In a
// fixed-pitch font (`fixedPitch`) the blanks stay, so the columns line up.
QString itemText(const std::string& item, bool fixedPitch = false);
// Whether a control's font draws every character the same width.
bool isFixedPitch(const forms::Font& font);

// How far capital accents rise above the font's ascent: a line whose top is
// its box's top cuts them off there ("SIDERÚRGICA" reads "SIDERURGICA").
int accentRise(const QFontMetrics& m);
std::string fromQt(const QString& text);
// Model colour (0xRRGGBB) to Qt; invalid for kDefaultColor.
QColor toColor(int rgb);
// The horizontal part of an alignment; `general` stands for Align::General.
Qt::Alignment toAlignment(forms::Align align, Qt::Alignment general = Qt::AlignLeft);
QFont toFont(const forms::Font& font);

}  // namespace teskal::qt
