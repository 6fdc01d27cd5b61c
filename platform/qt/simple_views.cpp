// Views of the controls that only show something: labels, shapes, lines,
// frames, pictures, progress and status bars, and the timer behind them all.
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>

#include "platform/forms/input.h"
#include "platform/qt/form_window.h"
#include "platform/qt/pictures.h"
#include "platform/qt/views.h"

namespace teskal::qt {
// How far accented capitals reach above the font's ascent, in pixels. The rectangle's top is
// negative above the baseline: a top of -15 with an ascent of 13 gives 2, and a top of -12 gives
// 0.
int accentRise(const QFontMetrics& m) {
  return std::max(0, -m.tightBoundingRect(QStringLiteral("ÁÉÍÓÚÑ")).top() - m.ascent());
}

namespace {

using forms::Property;

// A caption that moves its text down by the accents' rise, as far as the box
// has room below the line. It draws its text itself: a label clips its text to
// its contents, which would cut the accents off above the line once more.
class CaptionLabel : public QLabel {
 public:
  explicit CaptionLabel(QWidget* parent) : QLabel(parent) {
    // Plain text keeps a caption that looks like markup from being read as rich text.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    fitAccents();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // contentsRect() already starts below the margin set by fitAccents, so the text moves down
    // with it, and TextDontClip lets the accents be drawn up into that margin.
    const int flags =
        static_cast<int>(alignment()) | Qt::TextDontClip | (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&p, contentsRect(), flags, palette(), isEnabled(), text(),
                          foregroundRole());
  }
  void resizeEvent(QResizeEvent* e) override {
    // The room for the accents depends on the height, so the margin is worked out again at each
    // new size.
    fitAccents();
    QLabel::resizeEvent(e);
  }
  void changeEvent(QEvent* e) override {
    // Another font changes both the rise and the line height.
    if (e->type() == QEvent::FontChange) fitAccents();
    QLabel::changeEvent(e);
  }

 private:
  void fitAccents() {
    const QFontMetrics m = fontMetrics();
    // The margin is the rise, limited to the height left over by one line. With a rise of 3 and a
    // line of 16, a box of 20 gets 3, one of 17 gets 1 and one of 15 gets 0.
    const int top = std::min(accentRise(m), std::max(0, height() - m.height()));
    // Margins are set only when the top changes, which spares needless layout work. The single
    // pixels left and right are the 2 that LabelView adds to an auto-sized width.
    if (contentsMargins().top() != top) setContentsMargins(1, top, 1, 0);
  }
};

class LabelView : public ControlView {
 public:
  LabelView(FormWindow& w, forms::Label& c, QWidget* parent) : ControlView(w, c), label_(c) {
    setWidget(new CaptionLabel(parent));
  }

 protected:
  // Hides the base's accessor with a typed one; the cast holds because the constructor sets a
  // CaptionLabel.
  QLabel* widget() const { return static_cast<QLabel*>(ControlView::widget()); }
  void applyCaption() override {
    widget()->setText(withoutAccessKeys(label_.caption()));
    // A new text repaints only the contents, below the accents' room: the
    // whole box, or the old caption's top rows stay and the accents are cut.
    widget()->update();
    // The box follows the font it is drawn with, set by now.
    applyGeometry();
  }
  // An auto-sized label is as wide as its caption, from where the form put it.
  // A box too low for its line and the capitals' accents above it grows
  // upwards by what it lacks, its bottom where it was; one that paints its own
  // colour keeps its box.
  void applyGeometry() override {
    // The base places the box as the form asks; what follows only corrects that, so each call
    // starts afresh and corrections do not add up.
    ControlView::applyGeometry();
    if (!label_.autoSize()) {
      const QFontMetrics m = widget()->fontMetrics();
      // With a line of 16, a rise of 2 and a box 17 high, 3 pixels are lacking: a top of 100
      // becomes 97, the height 20, and the bottom stays at 117.
      const int falta = m.lineSpacing() + 2 * accentRise(m) - label_.height();
      const bool pinta = !label_.transparent() && toColor(label_.backColor()).isValid();
      if (falta > 0 && !pinta)
        widget()->setGeometry(label_.left(), label_.top() - falta, std::max(0, label_.width()),
                              label_.height() + falta);
      return;
    }
    const QFontMetrics m = widget()->fontMetrics();
    // Measures the text the widget holds, which is why applyCaption sets the text before it calls
    // applyGeometry. The label's own height is the least the box gets.
    const QSize text = m.size(Qt::TextSingleLine, widget()->text());
    widget()->resize(text.width() + 2, std::max(label_.height(), text.height() + accentRise(m)));
  }
  void applyColors() override {
    ControlView::applyColors();
    // Has to follow the base's colours, so that transparency has the last word on the background.
    if (label_.transparent()) widget()->setAutoFillBackground(false);
  }
  void syncOwn(Property p) override {
    if (p != Property::Style) return;
    widget()->setAlignment(toAlignment(label_.alignment()) | Qt::AlignTop);
    // A label of fixed size wraps in any case; an auto-sized one only when the control asks for
    // it.
    widget()->setWordWrap(!label_.autoSize() || label_.wordWrap());
    applyColors();
    // Style also covers auto-size and transparency, on which the geometry depends, so the box is
    // placed again last.
    applyGeometry();
  }

 private:
  forms::Label& label_;
};

// Shapes and lines are drawn, and let the mouse through to what lies below.
class ShapeWidget : public QWidget {
 public:
  // Keeps a reference to the control and reads it at each painting, so a repaint is enough to show
  // a change. The control has to outlive the widget's last painting.
  ShapeWidget(forms::Shape& shape, QWidget* parent) : QWidget(parent), shape_(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    using O = forms::Shape::Outline;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int bw = std::max(0, shape_.borderWidth());
    // A pen is centred on its path, so half the border would fall outside the widget. A border of
    // 4 moves the path in by 2 and its outer edge meets the widget's.
    const qreal inset = bw / 2.0;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const O o = shape_.outline();
    if (o == O::Square || o == O::Circle || o == O::RoundedSquare) {
      // The equal-sided outlines take the shorter side and stay centred: 100 by 60 without a
      // border gives a square of 60 that starts at x 20.
      const qreal side = std::min(r.width(), r.height());
      r = QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    QPainterPath path;
    if (o == O::Oval || o == O::Circle)
      path.addEllipse(r);
    else if (o == O::RoundedRectangle || o == O::RoundedSquare)
      path.addRoundedRect(r, std::min(r.width(), r.height()) / 6,
                          std::min(r.width(), r.height()) / 6);
    else
      path.addRect(r);
    // The order matters: fill first, hatching over it, border on top.
    const QColor fill = toColor(shape_.backColor());
    if (shape_.filled() && fill.isValid()) p.fillPath(path, fill);
    QColor border = toColor(shape_.borderColor());
    // The hatching uses this fallback colour too.
    if (!border.isValid()) border = palette().color(QPalette::Dark);
    if (shape_.hatched()) p.fillPath(path, QBrush(border, Qt::DiagCrossPattern));
    // Width 0 has to skip the drawing, because Qt draws a pen of width 0 as a line one pixel wide.
    if (bw > 0) {
      p.setPen(QPen(border, bw, shape_.dashed() ? Qt::DashLine : Qt::SolidLine));
      p.drawPath(path);
    }
  }

 private:
  forms::Shape& shape_;
};

class LineWidget : public QWidget {
 public:
  LineWidget(forms::Line& line, QWidget* parent) : QWidget(parent), line_(line) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor colour = toColor(line_.foreColor());
    p.setPen(QPen(colour.isValid() ? colour : palette().color(QPalette::Dark),
                  std::max(1, line_.borderWidth())));
    // The ends are in the coordinates of the line's container, while the painter starts at the
    // widget's corner. With left 40 and top 10, an end at (40, 10) is drawn at (0, 0).
    const QPoint origin(line_.left(), line_.top());
    p.drawLine(QPoint(line_.x1(), line_.y1()) - origin, QPoint(line_.x2(), line_.y2()) - origin);
  }

 private:
  forms::Line& line_;
};

// Serves both shapes and lines: their widgets read the control themselves, so this view only
// places them and asks for a repaint.
class PaintedView : public ControlView {
 public:
  PaintedView(FormWindow& w, forms::Control& c, QWidget* widget) : ControlView(w, c) {
    setWidget(widget);
  }

 protected:
  void applyGeometry() override {
    const forms::Rect& r = control().rect();
    // A line of no width or height still needs a pixel to be drawn in.
    widget()->setGeometry(r.left, r.top, std::max(1, r.width), std::max(1, r.height));
    // Asked for even when the rectangle is the same: a line can change from one diagonal to the
    // other within it, and setGeometry alone would not repaint that.
    widget()->update();
  }
  void applyColors() override { widget()->update(); }
  void syncOwn(Property) override { widget()->update(); }
};

// A frame (group box); borderless, a plain panel.
class FrameWidget : public QGroupBox {
 public:
  FrameWidget(forms::Frame& frame, QWidget* parent) : QGroupBox(parent), frame_(frame) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Without a border neither the box nor its title is painted; the controls inside are widgets
    // of their own and still show.
    if (!frame_.borderless()) return QGroupBox::paintEvent(event);
  }

 private:
  forms::Frame& frame_;
};

class FrameView : public ControlView {
 public:
  FrameView(FormWindow& w, forms::Frame& c, QWidget* parent) : ControlView(w, c), frame_(c) {
    setWidget(new FrameWidget(c, parent));
  }

 protected:
  QGroupBox* box() const { return static_cast<QGroupBox*>(widget()); }
  void applyCaption() override { box()->setTitle(toQt(frame_.caption())); }
  void syncOwn(Property p) override {
    // FrameWidget asks for borderless while it paints, so a change of style needs only a repaint.
    if (p == Property::Style) widget()->update();
  }

 private:
  forms::Frame& frame_;
};

// Picture boxes and image controls: the picture at the top left, or stretched.
class PictureWidget : public QFrame {
 public:
  using QFrame::QFrame;
  // Takes the image over by value. A null image is allowed and leaves just the frame.
  void setPicture(QImage image, bool stretch) {
    image_ = std::move(image);
    stretch_ = stretch;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (image_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect();
    // Keeps an unstretched picture larger than the box from being drawn over the frame, which was
    // painted first.
    p.setClipRect(area);
    if (stretch_)
      p.drawImage(area, image_);
    else
      p.drawImage(area.topLeft(), image_);
  }

 private:
  QImage image_;
  bool stretch_ = false;
};

// Holds no typed reference because it serves two kinds of control, told apart in syncOwn.
class PictureView : public ControlView {
 public:
  PictureView(FormWindow& w, forms::Control& c, QWidget* parent) : ControlView(w, c) {
    setWidget(new PictureWidget(parent));
  }

 protected:
  PictureWidget* picture() const { return static_cast<PictureWidget*>(widget()); }
  void syncOwn(Property p) override {
    if (p != Property::Picture && p != Property::Style) return;
    std::string path;
    bool stretch = false;
    bool border = false;
    // An image control has no border to ask for, so border stays false for it; a control of
    // neither kind would end with an empty path.
    if (auto* box = dynamic_cast<forms::PictureBox*>(&control())) {
      path = box->picture();
      stretch = box->stretch();
      border = box->border();
    } else if (auto* image = dynamic_cast<forms::Image*>(&control())) {
      path = image->picture();
      stretch = image->stretch();
    }
    picture()->setFrameStyle(border ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    // The picture is loaded again on a change of style as well, since stretch and image are handed
    // over together.
    picture()->setPicture(loadPicture(path), stretch);
  }
};

class ProgressView : public ControlView {
 public:
  ProgressView(FormWindow& w, forms::ProgressBar& c, QWidget* parent) : ControlView(w, c), bar_(c) {
    auto* p = new QProgressBar(parent);
    p->setTextVisible(false);
    setWidget(p);
    setColorRoles(QPalette::Base, QPalette::Highlight);
  }

 protected:
  void syncOwn(Property p) override {
    if (p != Property::Value && p != Property::Style) return;
    auto* w = static_cast<QProgressBar*>(widget());
    // The range goes first because QProgressBar ignores a value outside its current range: going
    // from 0-100 to 0-200 with a value of 150, the other order would lose the value.
    w->setRange(bar_.min(), bar_.max());
    w->setValue(bar_.value());
  }

 private:
  forms::ProgressBar& bar_;
};

// The status line: its panels side by side, those without a width sharing
// what is left; without a position of its own it sits along the bottom of
// the form.
class StatusWidget : public QWidget {
 public:
  explicit StatusWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

  // Labels are reused, and only the difference in number is deleted or created. On leaving,
  // labels_ and widths_ have the same length, which place() needs as it indexes both together.
  void setPanels(const std::vector<std::pair<QString, int>>& panels) {
    while (labels_.size() > panels.size()) {
      delete labels_.back();
      labels_.pop_back();
    }
    while (labels_.size() < panels.size()) {
      auto* label = new QLabel(this);
      label->setTextFormat(Qt::PlainText);
      label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
      label->setContentsMargins(4, 0, 4, 0);
      // A child added to a parent that is already visible stays hidden until it is shown.
      label->show();
      labels_.push_back(label);
    }
    widths_.clear();
    for (size_t i = 0; i < panels.size(); ++i) {
      labels_[i]->setText(panels[i].first);
      // The tooltip gives the whole text when the panel is too narrow for it.
      labels_[i]->setToolTip(panels[i].first);
      widths_.push_back(panels[i].second);
    }
    place();
  }

 protected:
  // The sharing panels depend on the total width, so they are laid out again.
  void resizeEvent(QResizeEvent*) override { place(); }

 private:
  // Takes the gaps and the fixed widths from the total and splits the rest. At 300 wide with
  // panels of 100, 0 and 0, four gaps take 8, the room is 192 and each sharing panel gets 96; they
  // start at 2, 104 and 202.
  void place() {
    const int gap = 2;
    int fixed = 0, shared = 0;
    for (int w : widths_) w > 0 ? fixed += w : ++shared;
    const int room = width() - gap * (static_cast<int>(widths_.size()) + 1) - fixed;
    int x = gap;
    for (size_t i = 0; i < labels_.size(); ++i) {
      // When the fixed panels need more than the width, the room is negative and the sharing ones
      // shrink to nothing.
      const int w = widths_[i] > 0 ? widths_[i] : std::max(0, room / std::max(1, shared));
      labels_[i]->setGeometry(x, gap, w, height() - 2 * gap);
      x += w + gap;
    }
  }

  std::vector<QLabel*> labels_;
  std::vector<int> widths_;
};

class StatusView : public ControlView {
 public:
  StatusView(FormWindow& w, forms::StatusBar& c, QWidget* parent) : ControlView(w, c), bar_(c) {
    setWidget(new StatusWidget(parent));
  }

  // Lacking either a width or a height is enough to count as having no place of its own.
  bool docked() const { return bar_.width() <= 0 || bar_.height() <= 0; }
  // While docked, the bar's place is derived from its holder's size and goes stale when that
  // changes.
  bool followsHolder() const override { return docked(); }

 protected:
  void applyGeometry() override {
    if (!docked()) return ControlView::applyGeometry();
    QWidget* holder = widget()->parentWidget();
    // At least 22 pixels, more for a larger font: a font height of 16 gives 24.
    const int h = std::max(22, widget()->fontMetrics().height() + 8);
    widget()->setGeometry(0, holder->height() - h, holder->width(), h);
    // Controls placed along the bottom edge would otherwise cover the bar.
    widget()->raise();
  }
  void syncOwn(Property p) override {
    if (p != Property::Text && p != Property::Items && p != Property::Style) return;
    std::vector<std::pair<QString, int>> panels;
    // The control numbers its panels from 1.
    for (int i = 1; i <= bar_.panelCount(); ++i)
      panels.emplace_back(toQt(bar_.panelAt(i).text), bar_.panelAt(i).width);
    // Without panels the simple text becomes a single one of width 0, which place() stretches over
    // the whole bar.
    if (panels.empty()) panels.emplace_back(toQt(bar_.simpleText()), 0);
    static_cast<StatusWidget*>(widget())->setPanels(panels);
  }

 private:
  forms::StatusBar& bar_;
};

// The one view here that sets no widget: it turns the control's state into a running or stopped
// QTimer.
class TimerView : public ControlView {
 public:
  TimerView(FormWindow& w, forms::Timer& c) : ControlView(w, c), timer_(c) {
    ticker_.setTimerType(Qt::CoarseTimer);
    // With context() as the receiver, Qt drops the connection when that object is destroyed.
    QObject::connect(&ticker_, &QTimer::timeout, context(), [this] { forms::input::tick(timer_); });
  }

 protected:
  void syncOwn(Property) override {
    // An interval of 0 has to count as stopped, since a QTimer of 0 fires on each pass of the
    // event loop. A closed form gets no ticks either.
    const bool run = timer_.enabled() && timer_.interval() > 0 && timer_.form().isOpen();
    if (!run) {
      ticker_.stop();
    } else if (!ticker_.isActive() || ticker_.interval() != timer_.interval()) {
      // Starting again would begin the wait anew, so a running timer with the right interval is
      // left alone when some other property changes.
      ticker_.start(timer_.interval());
    }
  }

 private:
  forms::Timer& timer_;
  QTimer ticker_;
};

}  // namespace

// The view classes are local to this file, so other code gets them through these functions, as the
// common base and with ownership in the pointer.
ViewPtr makeLabelView(FormWindow& w, forms::Label& c, QWidget* parent) {
  return std::make_unique<LabelView>(w, c, parent);
}
ViewPtr makeShapeView(FormWindow& w, forms::Shape& c, QWidget* parent) {
  return std::make_unique<PaintedView>(w, c, new ShapeWidget(c, parent));
}
ViewPtr makeLineView(FormWindow& w, forms::Line& c, QWidget* parent) {
  return std::make_unique<PaintedView>(w, c, new LineWidget(c, parent));
}
ViewPtr makeFrameView(FormWindow& w, forms::Frame& c, QWidget* parent) {
  return std::make_unique<FrameView>(w, c, parent);
}
// Takes the general control type because picture boxes and image controls share this view.
ViewPtr makePictureView(FormWindow& w, forms::Control& c, QWidget* parent) {
  return std::make_unique<PictureView>(w, c, parent);
}
ViewPtr makeProgressView(FormWindow& w, forms::ProgressBar& c, QWidget* parent) {
  return std::make_unique<ProgressView>(w, c, parent);
}
ViewPtr makeStatusView(FormWindow& w, forms::StatusBar& c, QWidget* parent) {
  return std::make_unique<StatusView>(w, c, parent);
}
ViewPtr makeTimerView(FormWindow& w, forms::Timer& c) { return std::make_unique<TimerView>(w, c); }

}  // namespace teskal::qt
