#pragma once
// The views of each kind of control (control_view.h has the common part).
#include "platform/forms/camera.h"
#include "platform/forms/report_viewer.h"
#include "platform/qt/control_view.h"

class QValidator;

namespace teskal::qt {

using ViewPtr = std::unique_ptr<ControlView>;

// The window's side of an edit mask (forms::fitsEditMask): a line editor
// takes what the driver takes.
QValidator* makeEditMaskValidator(std::string mask, QObject* parent);

// Drawn controls: labels, shapes, lines, frames, pictures, progress and status bars.
ViewPtr makeLabelView(FormWindow& w, forms::Label& c, QWidget* parent);
ViewPtr makeShapeView(FormWindow& w, forms::Shape& c, QWidget* parent);
ViewPtr makeLineView(FormWindow& w, forms::Line& c, QWidget* parent);
ViewPtr makeFrameView(FormWindow& w, forms::Frame& c, QWidget* parent);
ViewPtr makePictureView(FormWindow& w, forms::Control& c, QWidget* parent);
ViewPtr makeProgressView(FormWindow& w, forms::ProgressBar& c, QWidget* parent);
ViewPtr makeStatusView(FormWindow& w, forms::StatusBar& c, QWidget* parent);
ViewPtr makeTimerView(FormWindow& w, forms::Timer& c);

// Controls the user types in or presses.
ViewPtr makeTextView(FormWindow& w, forms::TextBox& c, QWidget* parent);
ViewPtr makeButtonView(FormWindow& w, forms::CommandButton& c, QWidget* parent);
ViewPtr makePictureButtonView(FormWindow& w, forms::PictureButton& c, QWidget* parent);
ViewPtr makeAnimatedView(FormWindow& w, forms::AnimatedButton& c, QWidget* parent);
ViewPtr makeCheckView(FormWindow& w, forms::CheckBox& c, QWidget* parent);
ViewPtr makeOptionView(FormWindow& w, forms::OptionButton& c, QWidget* parent);
ViewPtr makeScrollView(FormWindow& w, forms::ScrollBar& c, QWidget* parent);
ViewPtr makeDateView(FormWindow& w, forms::DatePicker& c, QWidget* parent);
ViewPtr makeCalendarView(FormWindow& w, forms::MonthCalendar& c, QWidget* parent);

// Controls of items: combo and list boxes, trees, tabs.
ViewPtr makeComboView(FormWindow& w, forms::ComboBox& c, QWidget* parent);
ViewPtr makeListView(FormWindow& w, forms::ItemList& c, QWidget* parent);
ViewPtr makeTreeView(FormWindow& w, forms::TreeView& c, QWidget* parent);
ViewPtr makeTabView(FormWindow& w, forms::TabControl& c, QWidget* parent);

// The report program's viewer control (report_viewer_view.cpp).
ViewPtr makeReportViewerView(FormWindow& w, forms::ReportViewer& c, QWidget* parent);
ViewPtr makeCameraView(FormWindow& w, forms::Camera& c, QWidget* parent);

// The grid (grid_view.cpp).
ViewPtr makeGridView(FormWindow& w, forms::Grid& c, QWidget* parent);

}  // namespace teskal::qt
