/*
 * Keeps one process-wide picture-taking function and lets a camera control call it once the target
 * name is found free.
 */
#include "platform/forms/camera.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace teskal::forms {

namespace {
CameraGrabber& grabber() {
  static CameraGrabber g;
  return g;
}
}  // namespace

void setCameraGrabber(CameraGrabber g) { grabber() = std::move(g); }
bool hasCameraGrabber() { return static_cast<bool>(grabber()); }

bool Camera::grab(const std::string& path, std::string& error) {
  if (!grabber()) {
    error = "No hay una cámara disponible en este equipo";
    return false;
  }
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    error = "Ya existe un archivo con el nombre de la fotografía";
    return false;
  }
  if (!grabber()(path, error)) return false;
  // Stored only after a successful grab, so a failed one leaves the previous still's path in
  // place.
  last_ = path;
  return true;
}

}  // namespace teskal::forms
