#include "platform/qt/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>

namespace teskal::qt {

bool saveScreenshot(QWidget* window, const QString& path) {
  if (!window) return false;
  window->ensurePolished();
  QApplication::processEvents();
  QDir().mkpath(QFileInfo(path).absolutePath());
  return window->grab().save(path, "PNG");
}

}  // namespace teskal::qt
