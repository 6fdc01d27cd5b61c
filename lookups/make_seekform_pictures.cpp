// make-seekform-pictures FOLDER
// Draws the search forms' pictures (the search icon, the "new record" button
// and its three-frame animation) into FOLDER as PNG files. They are committed
// under lookups/pictures; run it again only to change them:
//   QT_QPA_PLATFORM=offscreen make-seekform-pictures lookups/pictures
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <iostream>

namespace {

const QColor kAzul(0x1F, 0x4E, 0x79);
const QColor kVerde(0x2E, 0x9E, 0x5B);

// A new QImage holds undefined pixels, so it is filled with transparency before anything is drawn
// on it.
QImage lienzo(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

// A magnifying glass over a sheet.
void lupa(QPainter& p, QRectF r) {
  // The drawing is laid out on a grid of 32 units and s scales it to the width of r: a 64-pixel
  // rectangle would double each measure. The height is not consulted, so r should be square.
  const qreal s = r.width() / 32.0;
  p.setPen(QPen(QColor(0x90, 0x98, 0xA0), 1.5 * s));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(r.left() + 3 * s, r.top() + 2 * s, 20 * s, 26 * s), 2 * s, 2 * s);
  p.setPen(QPen(QColor(0xB0, 0xB8, 0xC0), 1.5 * s));
  for (int i = 0; i < 4; ++i)
    p.drawLine(QPointF(r.left() + 7 * s, r.top() + (8 + 4 * i) * s),
               QPointF(r.left() + 19 * s, r.top() + (8 + 4 * i) * s));
  p.setPen(QPen(kAzul, 3 * s, Qt::SolidLine, Qt::RoundCap));
  // The lens is painted over the sheet with an alpha of 0xC0 out of 0xFF, so the lines beneath
  // still show through.
  p.setBrush(QColor(0xDD, 0xEE, 0xFF, 0xC0));
  p.drawEllipse(QPointF(r.left() + 19 * s, r.top() + 17 * s), 7 * s, 7 * s);
  p.setPen(QPen(kAzul, 4.5 * s, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(r.left() + 24 * s, r.top() + 22 * s),
             QPointF(r.left() + 29 * s, r.top() + 28 * s));
}

QImage icono() {
  QImage img = lienzo(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  lupa(p, QRectF(0, 0, 32, 32));
  return img;
}

// A person with a green "+", lit a little more in each frame.
void nuevo(QPainter& p, QRectF r, int brillo) {
  // The grid here has 48 units, so the 47-pixel button is drawn at 47/48 of the size of an
  // animation frame.
  const qreal s = r.width() / 48.0;
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  // In Qt a factor of 100 leaves a colour as it is; a brillo of 8 asks for 8 percent more
  // brightness.
  g.setColorAt(0, QColor(0xF4, 0xF8, 0xFC).lighter(100 + brillo));
  g.setColorAt(1, QColor(0xC9, 0xD8, 0xE8).lighter(100 + brillo));
  p.setPen(QPen(QColor(0x7A, 0x90, 0xA8), 1));
  p.setBrush(g);
  // The inset of one pixel keeps the border inside r, so neighbouring frames of the strip do not
  // touch.
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 6 * s, 6 * s);
  p.setPen(Qt::NoPen);
  p.setBrush(kAzul);
  p.drawEllipse(QPointF(r.left() + 20 * s, r.top() + 16 * s), 7 * s, 7 * s);
  p.drawRoundedRect(QRectF(r.left() + 9 * s, r.top() + 25 * s, 22 * s, 15 * s), 7 * s, 7 * s);
  // Later shapes cover earlier ones: the disc hides part of the person, and the white cross,
  // centred on it at (34, 32), comes last.
  p.setBrush(kVerde);
  p.drawEllipse(QPointF(r.left() + 34 * s, r.top() + 32 * s), 9 * s, 9 * s);
  p.setPen(QPen(Qt::white, 3 * s, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(r.left() + 34 * s, r.top() + 27 * s),
             QPointF(r.left() + 34 * s, r.top() + 37 * s));
  p.drawLine(QPointF(r.left() + 29 * s, r.top() + 32 * s),
             QPointF(r.left() + 39 * s, r.top() + 32 * s));
}

QImage boton() {
  QImage img = lienzo(47, 47);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  nuevo(p, QRectF(0, 0, 47, 47), 0);
  return img;
}

// Puts three frames side by side in one 144 by 48 image: they start at x = 0, 48 and 96, with a
// brillo of 0, 8 and 16.
QImage animado() {
  QImage img = lienzo(3 * 48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 3; ++i) nuevo(p, QRectF(i * 48, 0, 48, 48), i * 8);
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // Built before the check because it takes Qt's own options, such as -platform, out of argc; the
  // check then counts what is left.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "uso: make-seekform-pictures CARPETA\n";
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  bool ok = icono().save(folder + "/buscar.png");
  // The save stands before "&& ok" so that it runs even after an earlier one failed; the exit code
  // is still 1 if one of them did.
  ok = boton().save(folder + "/nuevo.png") && ok;
  ok = animado().save(folder + "/nuevo_animado.png") && ok;
  return ok ? 0 : 1;
}
