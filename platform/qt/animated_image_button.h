#pragma once
// The toolbar's animated image button: shows the first frame of its picture,
// lights up under the mouse, sinks when pressed, and on play() runs its frames
// once and then emits playEnd(); disabled, it shows its picture without
// colour. A button without a picture draws a tile with
// its caption so a toolbar still reads well before its art is installed.
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

namespace teskal::qt {

class AnimatedImageButton : public QWidget {
  Q_OBJECT

 public:
  explicit AnimatedImageButton(QWidget* parent = nullptr);

  // Loads every frame of a picture file (GIF, PNG, BMP, JPG, ICO); the file's
  // own frame delays are replaced by frameInterval(). False when unreadable.
  bool setPicture(const QString& path);
  void setFrames(QList<QImage> frames);
  int frameCount() const { return static_cast<int>(frames_.size()); }
  void setFrameInterval(int ms) { interval_ = ms > 0 ? ms : 50; }
  int frameInterval() const { return interval_; }
  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  void play();
  bool isPlaying() const { return timer_.isActive(); }
  int currentFrame() const { return current_; }

  QSize sizeHint() const override;

 signals:
  void clicked();
  void doubleClicked();
  void playEnd();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void advance();
  const QImage& shownFrame();

  QList<QImage> frames_;
  QList<QImage> grayFrames_;
  QString caption_;
  QTimer timer_;
  int interval_ = 50;
  int current_ = 0;
  int pulse_ = 0;  // steps left of the press pulse of a one-frame picture
  bool hover_ = false;
  bool pressed_ = false;
};

}  // namespace teskal::qt
