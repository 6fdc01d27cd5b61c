#include "platform/qt/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QSaveFile>

namespace teskal::qt {

bool saveScreenshot(QWidget* window, const QString& path) {
  if (!window) return false;
  window->ensurePolished();
  QApplication::processEvents();
  QDir().mkpath(QFileInfo(path).absolutePath());
  // Whole or not at all: a temporary file beside it, renamed on commit.
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && window->grab().save(&file, "PNG") && file.commit();
}

}  // namespace teskal::qt
