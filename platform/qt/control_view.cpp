/*
 * Holds the part of a control's view that is common to all kinds, the factory that picks the view
 * for each kind, and the conversions between model and Qt values. A change in the model arrives at
 * sync(), which handles the shared properties here and passes the rest to the kind's syncOwn().
 * Each copy runs under a Syncing guard, so views can tell their own changes from the user's.
 */
#include "platform/qt/control_view.h"

#include <QFontInfo>
#include <QRegularExpression>

#include "platform/forms/camera.h"
#include "platform/forms/report_viewer.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/views.h"

namespace teskal::qt {

using forms::Kind;
using forms::Property;

ControlView::ControlView(FormWindow& window, forms::Control& control)
    : window_(window), control_(control) {}

ControlView::~ControlView() = default;

// Called by the kind's view once it has made its widget. Until then widget_ is null and sync()
// passes every property to syncOwn().
void ControlView::setWidget(QWidget* w) {
  widget_ = w;
  w->setObjectName(toQt(control_.name()));
}

// Visibility comes last, so the widget is shown only after its contents and place have been
// copied.
void ControlView::syncAll() {
  for (Property p : {Property::Style, Property::Font, Property::Colors, Property::Caption,
                     Property::ToolTip, Property::Picture, Property::Items, Property::Text,
                     Property::Value, Property::Selection, Property::Geometry})
    sync(p);
  syncVisibility();
}

void ControlView::syncVisibility() {
  if (!widget_) {
    // This does not loop: without a widget, sync() goes straight to syncOwn() and does not return
    // here.
    sync(Property::Enabled);
    return;
  }
  // May nest inside the guard that sync() holds. The guard is a counter, so leaving the inner one
  // does not end the outer one.
  Syncing s(*this);
  widget_->setEnabled(control_.effectivelyEnabled());
  widget_->setVisible(control_.effectivelyVisible());
}

void ControlView::sync(Property p) {
  if (!widget_) return syncOwn(p);
  Syncing s(*this);
  switch (p) {
    case Property::Geometry:
      applyGeometry();
      break;
    case Property::Enabled:
    case Property::Visible:
      // Both properties are applied together, because the result depends on the containers too and
      // not on the control's own flag alone.
      syncVisibility();
      break;
    case Property::ToolTip:
      widget_->setToolTip(toQt(control_.toolTip()));
      break;
    case Property::Colors:
      applyColors();
      break;
    case Property::Font:
      widget_->setFont(toFont(control_.font()));
      break;
    case Property::Caption:
      applyCaption();
      break;
    default:
      syncOwn(p);
      break;
  }
}

void ControlView::applyGeometry() {
  const forms::Rect& r = control_.rect();
  // A negative width or height in the model becomes zero; the position is passed on as it is.
  widget_->setGeometry(r.left, r.top, std::max(0, r.width), std::max(0, r.height));
}

void ControlView::applyColors() {
  // Only the roles set here override what the widget inherits from its holder.
  QPalette pal;
  const QColor back = toColor(control_.backColor());
  const QColor fore = toColor(control_.foreColor());
  // The palette starts empty each time, so a colour set back to the default drops out and the
  // inherited one returns.
  if (back.isValid()) pal.setColor(backRole_, back);
  if (fore.isValid()) pal.setColor(foreRole_, fore);
  widget_->setPalette(pal);
  // A plain widget does not paint its Window role unless told to. Without a back colour of its own
  // it stays unfilled and the holder shows through.
  if (backRole_ == QPalette::Window) widget_->setAutoFillBackground(back.isValid());
}

// The casts are unchecked, so kind() must agree with the object's real class. Callers must accept
// null, which is the answer for menus and for kinds with nothing on screen. There is no default
// label, so a compiler can warn when a new kind is not handled.
std::unique_ptr<ControlView> makeView(FormWindow& w, forms::Control& c, QWidget* parent) {
  using namespace forms;
  switch (c.kind()) {
    case Kind::Label:
      return makeLabelView(w, static_cast<Label&>(c), parent);
    case Kind::Shape:
      return makeShapeView(w, static_cast<Shape&>(c), parent);
    case Kind::Line:
      return makeLineView(w, static_cast<Line&>(c), parent);
    case Kind::TextBox:
      return makeTextView(w, static_cast<TextBox&>(c), parent);
    case Kind::CommandButton:
      return makeButtonView(w, static_cast<CommandButton&>(c), parent);
    case Kind::PictureButton:
      return makePictureButtonView(w, static_cast<PictureButton&>(c), parent);
    case Kind::AnimatedButton:
      return makeAnimatedView(w, static_cast<AnimatedButton&>(c), parent);
    case Kind::ComboBox:
      return makeComboView(w, static_cast<ComboBox&>(c), parent);
    case Kind::ListBox:
    case Kind::FileListBox:
      return makeListView(w, static_cast<ItemList&>(c), parent);
    case Kind::CheckBox:
      return makeCheckView(w, static_cast<CheckBox&>(c), parent);
    case Kind::OptionButton:
      return makeOptionView(w, static_cast<OptionButton&>(c), parent);
    case Kind::Frame:
      return makeFrameView(w, static_cast<Frame&>(c), parent);
    case Kind::DatePicker:
      return makeDateView(w, static_cast<DatePicker&>(c), parent);
    case Kind::MonthCalendar:
      return makeCalendarView(w, static_cast<MonthCalendar&>(c), parent);
    case Kind::Grid:
      return makeGridView(w, static_cast<Grid&>(c), parent);
    case Kind::TreeView:
      return makeTreeView(w, static_cast<TreeView&>(c), parent);
    case Kind::TabControl:
      return makeTabView(w, static_cast<TabControl&>(c), parent);
    case Kind::PictureBox:
    case Kind::Image:
      // A camera shares its kind with ordinary pictures, so only the object's real type tells them
      // apart; this test must come first.
      if (auto* camera = dynamic_cast<forms::Camera*>(&c))
        return makeCameraView(w, *camera, parent);
      return makePictureView(w, c, parent);
    case Kind::Timer:
      // Takes no parent, as a timer has no widget to place.
      return makeTimerView(w, static_cast<Timer&>(c));
    case Kind::ScrollBar:
      return makeScrollView(w, static_cast<ScrollBar&>(c), parent);
    case Kind::ProgressBar:
      return makeProgressView(w, static_cast<ProgressBar&>(c), parent);
    case Kind::StatusBar:
      return makeStatusView(w, static_cast<StatusBar&>(c), parent);
    case Kind::MenuBar:
    case Kind::MenuItem:
      return nullptr;  // the window's menus
    case Kind::DataExchange:
    case Kind::ImageTransfer:
    case Kind::Spreadsheet:
      return nullptr;  // nothing on screen
    case Kind::ReportViewer:
      return makeReportViewerView(w, static_cast<ReportViewer&>(c), parent);
  }
  return nullptr;
}

// Each "&" is consumed together with the character after it: "&Guardar" gives "Guardar" and "A &&
// B" gives "A & B". A lone "&" at the end is dropped.
QString withoutAccessKeys(const std::string& caption) {
  const QString text = toQt(caption);
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') out += '&';
      ++i;
      if (i < text.size() && text[i] != '&') out += text[i];
      continue;
    }
    out += text[i];
  }
  return out;
}

// Passes the length explicitly, so the text is not cut at an embedded null character.
QString toQt(const std::string& text) { return QString::fromUtf8(text.data(), text.size()); }

QString itemText(const std::string& item, bool fixedPitch) {
  QString shown = toQt(item);
  static const QRegularExpression kBlancos(" {4,}");
  // Only runs of four or more blanks shrink, to three: "Caja", six blanks and "12" become "Caja",
  // three blanks and "12". Shorter runs stay, and trailing blanks are cut in either font.
  if (!fixedPitch) shown.replace(kBlancos, "   ");
  while (shown.endsWith(u' ')) shown.chop(1);
  return shown;
}

std::string fromQt(const QString& text) { return text.toStdString(); }

QColor toColor(int rgb) {
  // An invalid colour means "not set", which applyColors() tests before it overrides a role.
  if (rgb == forms::kDefaultColor || rgb < 0) return {};
  // 0x2B6CB0 splits into red 43, green 108 and blue 176.
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Qt::Alignment toAlignment(forms::Align align, Qt::Alignment general) {
  switch (align) {
    case forms::Align::Left:
    case forms::Align::LeftTop:
      // The top part of LeftTop is not carried over; a caller that needs it must add the vertical
      // flag itself.
      return Qt::AlignLeft;
    case forms::Align::Center:
      return Qt::AlignHCenter;
    case forms::Align::Right:
      return Qt::AlignRight;
    case forms::Align::General:
      return general;
  }
  // Reached only by a value outside the listed alignments, which is treated as General.
  return general;
}

// Goes through formFont(), so a model size of zero or less becomes 8 points and missing faces are
// substituted.
QFont toFont(const forms::Font& font) {
  return formFont(toQt(font.name), font.size, font.bold, font.italic, font.underline);
}

// Asks about the face actually matched and not the one named, so a substitute for a missing font
// is judged by its own widths.
bool isFixedPitch(const forms::Font& font) { return QFontInfo(toFont(font)).fixedPitch(); }

}  // namespace teskal::qt
