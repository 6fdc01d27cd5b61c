#pragma once

// Helpers for the screenshot tests: where a picture goes and what a drawn one looks like.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <cstddef>
#include <set>

namespace teskal::testing {

// The picture's path under build/<preset>/screenshots.
inline QString shot(const QString& name) {
  return QCoreApplication::applicationDirPath() + "/../screenshots/" + name + ".png";
}

// A drawn picture, not a blank one: at least `atLeast` in size and more than `moreColoursThan`
// colours among the pixels sampled every `step` pixels.
inline void expectPicture(const QString& path, QSize atLeast = QSize(0, 0),
                          std::size_t moreColoursThan = 10, int step = 7) {
  QImage img(path);
  ASSERT_FALSE(img.isNull()) << path.toStdString();
  EXPECT_GE(img.width(), atLeast.width()) << path.toStdString();
  EXPECT_GE(img.height(), atLeast.height()) << path.toStdString();
  std::set<QRgb> colores;
  for (int y = 0; y < img.height(); y += step)
    for (int x = 0; x < img.width(); x += step) colores.insert(img.pixel(x, y));
  EXPECT_GT(colores.size(), moreColoursThan) << path.toStdString();
}

}  // namespace teskal::testing
