/*
 * Turns a path as a form writes it into an existing file and reads the image in it. An exact match
 * is tried first; otherwise each folder level is listed and compared without regard to case, and
 * the first name that matches is followed with no backtracking.
 */
#include "platform/qt/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace teskal::qt {

QString findPicture(const std::string& path) {
  QString wanted = QString::fromStdString(path).trimmed();
  if (wanted.isEmpty()) return {};
  wanted.replace('\\', '/');
  if (QFileInfo(wanted).isFile()) return wanted;
  // Walk the folders matching each name without regard to case.
  const QStringList parts = wanted.split('/', Qt::SkipEmptyParts);
  QDir dir(wanted.startsWith('/') ? QStringLiteral("/") : QDir::currentPath());
  for (qsizetype i = 0; i < parts.size(); ++i) {
    // Only the last part may be a file; those before it must be folders.
    const bool last = i == parts.size() - 1;
    const QStringList entries =
        dir.entryList(last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot);
    QString found;
    for (const QString& e : entries) {
      if (e.compare(parts[i], Qt::CaseInsensitive) == 0) {
        found = e;
        break;
      }
    }
    if (found.isEmpty()) return {};
    if (last) return dir.filePath(found);
    dir.cd(found);
  }
  return {};
}

QImage loadPicture(const std::string& path) {
  const QString file = findPicture(path);
  if (file.isEmpty()) return {};
  QImageReader reader(file);
  // The content decides the format, so a BMP named .jpg still loads.
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  return reader.read();
}

}  // namespace teskal::qt
