/*
 * Holds the state that form controls share and reports changes in it to the owning form. A setter
 * stores the new value first and then calls changed(), so the form finds the control already up to
 * date; events take a parallel path through raise(). Enabled and visible state cascades from
 * containers by walking up their chain, and canFocus() builds on both walks.
 */
#include "platform/forms/control.h"

#include "platform/forms/form.h"

namespace teskal::forms {

std::string_view kindName(Kind kind) {
  switch (kind) {
    case Kind::Label:
      return "label";
    case Kind::Shape:
      return "shape";
    case Kind::Line:
      return "line";
    case Kind::TextBox:
      return "text box";
    case Kind::CommandButton:
      return "command button";
    case Kind::PictureButton:
      return "picture button";
    case Kind::AnimatedButton:
      return "animated button";
    case Kind::ComboBox:
      return "combo box";
    case Kind::ListBox:
      return "list box";
    case Kind::FileListBox:
      return "file list box";
    case Kind::CheckBox:
      return "check box";
    case Kind::OptionButton:
      return "option button";
    case Kind::Frame:
      return "frame";
    case Kind::DatePicker:
      return "date picker";
    case Kind::MonthCalendar:
      return "month calendar";
    case Kind::Grid:
      return "grid";
    case Kind::TreeView:
      return "tree view";
    case Kind::TabControl:
      return "tab control";
    case Kind::PictureBox:
      return "picture box";
    case Kind::Image:
      return "image";
    case Kind::Timer:
      return "timer";
    case Kind::ScrollBar:
      return "scroll bar";
    case Kind::ProgressBar:
      return "progress bar";
    case Kind::StatusBar:
      return "status bar";
    case Kind::MenuBar:
      return "menu bar";
    case Kind::MenuItem:
      return "menu item";
    case Kind::ReportViewer:
      return "report viewer";
    case Kind::DataExchange:
      return "data-exchange control";
    case Kind::ImageTransfer:
      return "image transfer control";
    case Kind::Spreadsheet:
      return "spreadsheet control";
  }
  // Reached only by a value outside the enumeration. Without a default case, compilers can warn
  // when a new Kind has no name here.
  return "?";
}

Control::Control(Form& form, Kind kind, std::string name)
    : form_(form), kind_(kind), name_(std::move(name)) {}

void Control::changed(Property p) { form_.changed(this, p); }

EventArgs Control::raise(Event e) { return form_.raise(this, e); }

// For events that carry details, such as the previous tab in TabControl::setCurrent: the caller
// fills those in, and the sender is set here over whatever it held.
void Control::raise(EventArgs& args) {
  args.control = this;
  form_.raise(args);
}

// Notifies even when the rectangle is the same. Line::setPoints relies on it: a line flipped to
// the other diagonal keeps its rectangle but has new end points.
void Control::setRect(const Rect& r) {
  rect_ = r;
  changed(Property::Geometry);
}
void Control::setLeft(int v) { setRect({v, rect_.top, rect_.width, rect_.height}); }
void Control::setTop(int v) { setRect({rect_.left, v, rect_.width, rect_.height}); }
void Control::setWidth(int v) { setRect({rect_.left, rect_.top, v, rect_.height}); }
void Control::setHeight(int v) { setRect({rect_.left, rect_.top, rect_.width, v}); }

void Control::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  changed(Property::Caption);
}

void Control::setToolTip(std::string tip) {
  toolTip_ = std::move(tip);
  changed(Property::ToolTip);
}

void Control::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  changed(Property::Enabled);
  // Comes after enabled_ is cleared, because canFocus() must by then answer false for this control
  // and for those inside it.
  if (!on) form_.checkFocus();
}

void Control::setVisible(bool on) {
  if (on == visible_) return;
  visible_ = on;
  changed(Property::Visible);
  if (!on) form_.checkFocus();
}

bool Control::effectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_) {
    if (!c->enabled_) return false;
    // The kind test must come before the static_cast. page_ counts within the direct container, so
    // each step up the chain checks its own page.
    if (c->page_ >= 0 && c->container_ && c->container_->kind() == Kind::TabControl &&
        !static_cast<const TabControl*>(c->container_)->tabEnabled(c->page_))
      return false;
  }
  return true;
}

bool Control::effectivelyVisible() const {
  for (const Control* c = this; c; c = c->container_) {
    if (!c->visible_) return false;
    // With tab 0 current, a control on page 2 is hidden although its own visible_ stays true.
    if (c->page_ >= 0 && c->container_ && c->container_->kind() == Kind::TabControl &&
        static_cast<const TabControl*>(c->container_)->current() != c->page_)
      return false;
  }
  return true;
}

void Control::setBackColor(int rgb) {
  backColor_ = rgb;
  changed(Property::Colors);
}

void Control::setForeColor(int rgb) {
  foreColor_ = rgb;
  changed(Property::Colors);
}

void Control::setFont(const Font& font) {
  font_ = font;
  changed(Property::Font);
}

void Control::setFontBold(bool bold) {
  font_.bold = bold;
  changed(Property::Font);
}

void Control::setFontSize(double points) {
  font_.size = points;
  changed(Property::Font);
}

// A closed form refuses the focus whatever the state of its controls.
bool Control::canFocus() const {
  return focusable() && form_.isOpen() && effectivelyVisible() && effectivelyEnabled();
}

bool Control::setFocus() { return form_.setFocus(this); }

bool Control::hasFocus() const { return form_.focused() == this; }

}  // namespace teskal::forms
