#pragma once
// Base of every control of a form: name, container, geometry, look and the
// enabled/visible state that cascades from containers.
#include <string>

#include "platform/forms/types.h"

namespace teskal::forms {

enum class Kind {
  Label,
  Shape,
  Line,
  TextBox,
  CommandButton,
  PictureButton,
  AnimatedButton,
  ComboBox,
  ListBox,
  FileListBox,
  CheckBox,
  OptionButton,
  Frame,  // group box
  DatePicker,
  MonthCalendar,
  Grid,
  TreeView,
  TabControl,
  PictureBox,
  Image,
  Timer,
  ScrollBar,
  ProgressBar,
  StatusBar,
  MenuBar,
  MenuItem,
  ReportViewer,  // the report program's viewer control
  DataExchange,  // never shown: starts outside programs for its form
  // Never shown: moves pictures between files and an image bank.
  ImageTransfer,
  Spreadsheet,  // never shown: opens workbooks and gives their cells to its form
};

std::string_view kindName(Kind kind);

class Control {
 public:
  Control(Form& form, Kind kind, std::string name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Kind kind() const { return kind_; }
  const std::string& name() const { return name_; }
  Form& form() const { return form_; }
  // The group box, picture box, tab control or menu holding this control; null: the form.
  Control* container() const { return container_; }
  // The tab page inside a tab control container (0-based), -1 otherwise.
  int page() const { return page_; }

  const Rect& rect() const { return rect_; }
  int left() const { return rect_.left; }
  int top() const { return rect_.top; }
  int width() const { return rect_.width; }
  int height() const { return rect_.height; }
  void setRect(const Rect& r);
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);
  void setHeight(int v);

  // Label, buttons, check and option boxes, frames, menu items. "&" marks the access key.
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  const std::string& toolTip() const { return toolTip_; }
  void setToolTip(std::string tip);

  bool enabled() const { return enabled_; }
  bool visible() const { return visible_; }
  void setEnabled(bool on);
  void setVisible(bool on);
  // What the user gets: the control's own state and every container's, the
  // current tab for a control on a tab page.
  bool effectivelyEnabled() const;
  bool effectivelyVisible() const;

  int backColor() const { return backColor_; }
  int foreColor() const { return foreColor_; }
  void setBackColor(int rgb);
  void setForeColor(int rgb);
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  void setFontBold(bool bold);
  void setFontSize(double points);

  int tabIndex() const { return tabIndex_; }
  void setTabIndex(int index) { tabIndex_ = index; }
  bool tabStop() const { return tabStop_; }
  void setTabStop(bool on) { tabStop_ = on; }
  // A free text the form keeps with the control.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  // Whether this kind of control can hold the focus at all.
  virtual bool focusable() const { return false; }
  bool canFocus() const;
  // Moves the form's focus here (LostFocus on the old control, GotFocus here).
  // Returns false, changing nothing, when the control cannot take the focus.
  bool setFocus();
  bool hasFocus() const;
  // Whether this control holds others (frame, picture box, tab control, menu).
  virtual bool isContainer() const { return false; }

 protected:
  void changed(Property p);
  // Raises an event of this control on its form; returns the args as handled.
  EventArgs raise(Event e);
  void raise(EventArgs& args);

 private:
  friend class Form;
  Form& form_;
  Kind kind_;
  std::string name_;
  Control* container_ = nullptr;
  int page_ = -1;
  Rect rect_;
  std::string caption_;
  std::string toolTip_;
  std::string tag_;
  bool enabled_ = true;
  bool visible_ = true;
  int backColor_ = kDefaultColor;
  int foreColor_ = kDefaultColor;
  Font font_;
  int tabIndex_ = 0;
  bool tabStop_ = true;
};

}  // namespace teskal::forms
