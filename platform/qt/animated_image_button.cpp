/*
 * Draws a picture button and turns mouse and keyboard events into its signals. Event handlers only
 * change the state flags and ask for a repaint; paintEvent derives the whole look from those
 * flags, the frames and the palette. play() starts a timer whose ticks run advance(), which steps
 * either through the frames or through a short pressed pulse, and announces the end once.
 */
#include "platform/qt/animated_image_button.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace teskal::qt {
namespace {

// Fades as well as removing colour: grey is squeezed into the upper half, so black becomes 128 and
// white stays 255, and the alpha drops to three quarters.
QImage grayed(const QImage& source) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int g = 128 + qGray(line[x]) / 2;
      line[x] = qRgba(g, g, g, qAlpha(line[x]) * 3 / 4);
    }
  }
  return image;
}

constexpr int kPulseSteps = 4;

}  // namespace

AnimatedImageButton::AnimatedImageButton(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  connect(&timer_, &QTimer::timeout, this, &AnimatedImageButton::advance);
}

bool AnimatedImageButton::setPicture(const QString& path) {
  QImageReader reader(path);
  // The format is taken from the file's content, so a wrong extension does not stop the load.
  reader.setDecideFormatFromContent(true);
  QList<QImage> frames;
  for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
    frames.append(frame);
    // A still format ends after its first image instead of being asked for more.
    if (!reader.supportsAnimation()) break;
  }
  // Returns before setFrames, so a failed load keeps the picture already shown.
  if (frames.isEmpty()) return false;
  setFrames(std::move(frames));
  return true;
}

void AnimatedImageButton::setFrames(QList<QImage> frames) {
  frames_ = std::move(frames);
  // shownFrame() only compares counts, so grey copies of an old picture with as many frames would
  // survive without this.
  grayFrames_.clear();
  current_ = 0;
  update();
}

void AnimatedImageButton::setCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void AnimatedImageButton::play() {
  current_ = 0;
  // With several frames the frames are the animation. With one or none, the pulse gives play()
  // something to show and a time to last.
  pulse_ = frames_.size() > 1 ? 0 : kPulseSteps;
  timer_.start(interval_);
  update();
}

void AnimatedImageButton::advance() {
  if (pulse_ > 0) {
    --pulse_;
  } else {
    ++current_;
  }
  // Three frames end on the third tick. A single frame or an empty button uses four ticks for the
  // pulse and ends on the fifth.
  if (pulse_ == 0 && current_ >= std::max<int>(1, frames_.size())) {
    // The timer is stopped and the frame reset before the signal, so a slot sees the button idle
    // and may call play() again.
    timer_.stop();
    current_ = 0;
    update();
    emit playEnd();
    return;
  }
  update();
}

// Needs at least one frame, since an empty list would give index -1; paintEvent draws the tile and
// returns before calling it. The grey copies are made on the first disabled paint and kept.
const QImage& AnimatedImageButton::shownFrame() {
  const int index = std::min<int>(current_, frames_.size() - 1);
  if (isEnabled()) return frames_[index];
  if (grayFrames_.size() != frames_.size()) {
    grayFrames_.clear();
    for (const QImage& f : frames_) grayFrames_.append(grayed(f));
  }
  return grayFrames_[index];
}

QSize AnimatedImageButton::sizeHint() const {
  return frames_.isEmpty() ? QSize(100, 120) : frames_.first().size();
}

void AnimatedImageButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF area = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  const bool lit = (hover_ || hasFocus()) && isEnabled();
  // A press dragged off the button stops looking sunk, while the play pulse looks sunk wherever
  // the mouse is.
  const bool sunk = (pressed_ && hover_) || pulse_ > 0;

  if (lit || sunk) {
    QPainterPath halo;
    halo.addRoundedRect(area, 8, 8);
    QColor glow = palette().color(QPalette::Highlight);
    glow.setAlpha(sunk ? 70 : 38);
    p.fillPath(halo, glow);
    glow.setAlpha(sunk ? 150 : 110);
    p.setPen(QPen(glow, 1.2));
    p.drawPath(halo);
  }

  const QPointF shift(0, sunk ? 1.5 : (lit ? -1.0 : 0.0));
  if (frames_.isEmpty()) {
    // Tile with the caption: the look of the button before its art exists.
    const QRectF tile = area.adjusted(6, 6, -6, -6).translated(shift);
    QPainterPath path;
    path.addRoundedRect(tile, 10, 10);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    const QColor base =
        !isEnabled() ? QColor(0x9A, 0xA3, 0xAE) : palette().color(QPalette::Highlight);
    fill.setColorAt(0, base.lighter(135));
    fill.setColorAt(1, base);
    p.fillPath(path, fill);
    p.setPen(Qt::white);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(tile.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, caption_);
    return;
  }

  const QImage& frame = shownFrame();
  QSizeF size = frame.size();
  size.scale(area.size(), Qt::KeepAspectRatio);
  // Pictures are shrunk to fit but never enlarged. In a 100 x 120 widget the area is 97 x 117, so
  // a 100 x 120 frame is drawn at 97 x 116.4.
  if (frame.width() <= area.width() && frame.height() <= area.height()) size = frame.size();
  const QRectF target(area.center() - QPointF(size.width() / 2, size.height() / 2) + shift, size);
  p.drawImage(target, frame);
}

void AnimatedImageButton::enterEvent(QEnterEvent*) {
  hover_ = true;
  update();
}

void AnimatedImageButton::leaveEvent(QEvent*) {
  hover_ = false;
  update();
}

void AnimatedImageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = true;
  hover_ = true;
  update();
}

void AnimatedImageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return QWidget::mouseReleaseEvent(event);
  pressed_ = false;
  update();
  // Releasing outside cancels the click; pressed_ is already cleared either way.
  if (rect().contains(event->position().toPoint())) emit clicked();
}

void AnimatedImageButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  // The base class passes the event on to mousePressEvent, so the second press also sinks the
  // button and its release emits clicked() again.
  QWidget::mouseDoubleClickEvent(event);
}

void AnimatedImageButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace teskal::qt
