#pragma once
// Pictures of windows for people to look at (offscreen runs, bug reports).
#include <QString>
#include <QWidget>

namespace teskal::qt {

// Lays the window out, renders it with its children into a PNG file and
// returns whether the file was written.
bool saveScreenshot(QWidget* window, const QString& path);

}  // namespace teskal::qt
