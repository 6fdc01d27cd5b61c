#pragma once
// A capture device's picture on a form (the photo dialog's camera): grab()
// writes a still picture to a new image file of the given name, its format
// by the extension, never over an existing file.
//
//   auto& cam = add<Camera>("ezVidCap1", {10, 10, 640, 480});
//   std::string error;
//   if (!cam.grab(ruta, error)) msgBox(error, ...);
//
// The work is the process's camera's: the Qt programs install one on the
// system's default capture device; tests install a fake that writes a fixed
// frame. Without one, grab() answers false with a Spanish message. The
// control is drawn as a picture (the last still taken).
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace teskal::forms {

// Writes a still picture to `path` (created exclusively); false with a
// Spanish message in `error`, and then no file is left.
using CameraGrabber = std::function<bool(const std::string& path, std::string& error)>;
void setCameraGrabber(CameraGrabber grabber);
bool hasCameraGrabber();

class Camera : public Control {
 public:
  Camera(Form& f, std::string name) : Control(f, Kind::Image, std::move(name)) {}
  bool grab(const std::string& path, std::string& error);
  // The last still written; empty before the first.
  const std::string& lastPicture() const { return last_; }

 private:
  std::string last_;
};

}  // namespace teskal::forms
