// The camera control on a form: the live picture of the system's default
// capture device (Qt Multimedia) and, while it is shown, the process's
// camera, which grabs a still and writes it to a new file.
#include <QCamera>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoWidget>

#include "platform/forms/camera.h"
#include "platform/qt/views.h"

namespace teskal::qt {
namespace {

// Has two forms: with a camera, a video widget plus a registered grabber; without one, a label
// with a notice, leaving camera_ and capture_ null.
class CameraView : public ControlView {
 public:
  CameraView(FormWindow& w, forms::Camera& c, QWidget* parent) : ControlView(w, c) {
    if (QMediaDevices::videoInputs().isEmpty()) {
      auto* aviso = new QLabel("No se encontró una cámara en este equipo", parent);
      aviso->setAlignment(Qt::AlignCenter);
      aviso->setFrameShape(QFrame::Box);
      setWidget(aviso);
      return;
    }
    auto* video = new QVideoWidget(parent);
    camera_ = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    capture_ = std::make_unique<QImageCapture>();
    session_.setCamera(camera_.get());
    session_.setImageCapture(capture_.get());
    session_.setVideoOutput(video);
    setWidget(video);
    camera_->start();
    // The callback holds a bare pointer to this view, so it must not stay registered after the
    // view is gone.
    forms::setCameraGrabber(
        [this](const std::string& path, std::string& error) { return grab(path, error); });
  }
  ~CameraView() override {
    // A view without a camera registered nothing, so it leaves the grabber alone.
    if (camera_) forms::setCameraGrabber({});
  }

 private:
  // Turns an asynchronous capture into a blocking call by running a nested event loop, so other
  // events are still handled while it waits. On failure it returns false with a message in error.
  bool grab(const std::string& path, std::string& error) {
    QImage still;
    // Context of the connections below: they end with this loop, so a late image cannot write to a
    // still that no longer exists.
    QEventLoop wait;
    QObject::connect(capture_.get(), &QImageCapture::imageCaptured, &wait,
                     [&](int, const QImage& image) {
                       still = image;
                       wait.quit();
                     });
    QObject::connect(capture_.get(), &QImageCapture::errorOccurred, &wait,
                     [&](int, QImageCapture::Error, const QString&) { wait.quit(); });
    // Bounds the wait at about five seconds if the device answers with neither an image nor an
    // error.
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    if (capture_->isReadyForCapture()) {
      capture_->capture();
      wait.exec();
    }
    // A camera that was not ready, a capture error and a timeout all end here, with no image.
    if (still.isNull()) {
      error = "La cámara no entregó la fotografía";
      return false;
    }
    QFile file(QString::fromStdString(path));
    // NewOnly makes the open fail if the file exists, so an earlier photograph is not overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      error = "No se pudo crear el archivo de la fotografía";
      return false;
    }
    if (!still.save(&file, "BMP")) {
      // Removes the partly written file, which this call created itself.
      file.remove();
      error = "No se pudo escribir el archivo de la fotografía";
      return false;
    }
    return true;
  }

  // The session only points to the camera and the capture. Being declared first, it is destroyed
  // last, after both have gone.
  QMediaCaptureSession session_;
  std::unique_ptr<QCamera> camera_;
  std::unique_ptr<QImageCapture> capture_;
};

}  // namespace

ViewPtr makeCameraView(FormWindow& w, forms::Camera& c, QWidget* parent) {
  return std::make_unique<CameraView>(w, c, parent);
}

}  // namespace teskal::qt
