#pragma once
// The product mark the picture generators draw: a blue rounded square with a
// white "T" over rising bars.
#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>

namespace teskal::tools {

inline const QColor kAzul(0x1F, 0x5F, 0x99);
inline const QColor kAzulClaro(0x3A, 0x8E, 0xD8);

inline void marca(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, kAzulClaro);
  g.setColorAt(1, kAzul);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(r, r.width() * 0.18, r.width() * 0.18);
  const double u = r.width() / 16.0;
  p.setBrush(QColor(255, 255, 255, 90));
  for (int i = 0; i < 3; ++i) {
    const double alto = u * (3 + 2.5 * i);
    p.drawRect(QRectF(r.left() + u * (3 + 3.5 * i), r.bottom() - u * 2 - alto, u * 2.5, alto));
  }
  p.setBrush(Qt::white);
  p.drawRect(QRectF(r.left() + u * 3, r.top() + u * 3, u * 10, u * 2.2));
  p.drawRect(QRectF(r.left() + u * 6.9, r.top() + u * 3, u * 2.2, u * 10));
}

}  // namespace teskal::tools
