// make-menu-pictures FOLDER
// Draws the main menu's pictures into FOLDER: the fifteen module buttons
// (three frames of 100 x 120 side by side, and a grey twin for a module the
// user may not open), the condominium button, the centre emblem and the form's
// icon. They are committed under erp/pictures; run it again only to change
// them:  QT_QPA_PLATFORM=offscreen make-menu-pictures erp/pictures
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <functional>

#include "tools/product_mark.h"

namespace {

using teskal::tools::kAzul;
using teskal::tools::kAzulClaro;
using teskal::tools::marca;

using Pictogram = std::function<void(QPainter&)>;

// Paints the menu's buttons from small vector pictograms and saves them as PNG files. For a
// module, boton calls tile once per frame, tile runs the module's pictogram function inside a
// scaled 100 x 70 box and adds the name, and gris derives the twin from the finished strip. centro
// and icono place the product mark through marca instead. All files go out through guardar, which
// reports a failure itself; main carries on after one and returns 1 at the end.
const QColor kWhite(255, 255, 255);

// Round caps and joins add half the pen width beyond the end points, which matters when a stroke
// has to stay inside the box.
QPen pen(qreal width, QColor c = kWhite) {
  QPen p(c, width);
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

// Pictograms are drawn white in a 100 x 70 box.
void maestros(QPainter& p) {
  p.setPen(pen(3.5));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 3; ++i) {
    const qreal y = 18 + i * 14;
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 180 and spanning 180 gives the lower half of the ellipse, the visible front edge
    // of one disk.
    p.drawArc(QRectF(30, y + 4, 40, 12), 180 * 16, 180 * 16);
  }
  p.drawEllipse(QRectF(30, 14, 40, 12));
  // y 20 is the middle of the top ellipse (14 to 26), so the sides leave from its widest points.
  p.drawLine(QPointF(30, 20), QPointF(30, 52));
  p.drawLine(QPointF(70, 20), QPointF(70, 52));
}

void libro(QPainter& p) {
  p.setPen(pen(3.5));
  p.setBrush(Qt::NoBrush);
  QPainterPath b;
  b.moveTo(50, 20);
  b.cubicTo(42, 14, 30, 14, 22, 17);
  b.lineTo(22, 55);
  b.cubicTo(30, 52, 42, 52, 50, 58);
  b.cubicTo(58, 52, 70, 52, 78, 55);
  b.lineTo(78, 17);
  b.cubicTo(70, 14, 58, 14, 50, 20);
  // The outline is back at the top of the spine here, so this last segment draws the spine within
  // the same path.
  b.lineTo(50, 58);
  p.drawPath(b);
  p.setPen(pen(2.2));
  for (int i = 0; i < 3; ++i) {
    p.drawLine(QPointF(28, 26 + i * 9), QPointF(44, 26 + i * 9));
    p.drawLine(QPointF(56, 26 + i * 9), QPointF(72, 26 + i * 9));
  }
}

// Draws a lens of radius r centred on c. The fill is mostly transparent, so whatever was painted
// before shows through it; call it after the page it lies on.
void lupa(QPainter& p, QPointF c, qreal r) {
  p.setPen(pen(4));
  p.setBrush(QColor(255, 255, 255, 60));
  p.drawEllipse(c, r, r);
  // 0.72 r on both axes is about 1.02 r from the centre, so the handle starts at the rim. With c
  // at (62, 38) and r 11 it ends near (81, 57), inside the box.
  p.drawLine(c + QPointF(r * 0.72, r * 0.72), c + QPointF(r * 1.7, r * 1.7));
}

void consultaContable(QPainter& p) {
  p.setPen(pen(3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(22, 12, 38, 48), 3, 3);
  p.setPen(pen(2.2));
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(29, 22 + i * 9), QPointF(52, 22 + i * 9));
  lupa(p, QPointF(62, 38), 11);
}

void tesoreria(QPainter& p) {
  p.setPen(pen(3));
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawRoundedRect(QRectF(18, 18, 52, 30), 4, 4);
  p.drawEllipse(QPointF(44, 33), 8, 8);
  p.setBrush(QColor(255, 255, 255, 90));
  // Goes from the bottom coin (y 44) up to the top one (y 30), so each later coin overlaps the one
  // under it.
  for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(56, 44 - i * 7, 26, 10));
}

void cajas(QPainter& p) {
  p.setPen(pen(3));
  auto caja = [&](QRectF r) {
    p.setBrush(QColor(255, 255, 255, 50));
    p.drawRect(r);
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.top() + 8));
  };
  caja(QRectF(24, 36, 24, 22));
  caja(QRectF(52, 36, 24, 22));
  // The bottom of this box (34) and the tops of the lower two (36) are closer than the 3-wide pen,
  // so the outlines meet and the boxes look stacked.
  caja(QRectF(38, 12, 24, 22));
}

void kardex(QPainter& p) {
  p.setPen(pen(3));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(28, 14, 44, 48), 4, 4);
  p.setBrush(kWhite);
  p.drawRoundedRect(QRectF(40, 10, 20, 8), 2, 2);
  p.setBrush(Qt::NoBrush);
  p.setPen(pen(2.5));
  for (int i = 0; i < 3; ++i) {
    // Rows fall at y 28, 39 and 50, with the tick and its line both placed relative to y.
    const qreal y = 28 + i * 11;
    p.drawPolyline(QPolygonF({QPointF(34, y), QPointF(37, y + 3), QPointF(42, y - 3)}));
    p.drawLine(QPointF(47, y), QPointF(65, y));
  }
}

void carrito(QPainter& p) {
  p.setPen(pen(3.5));
  p.setBrush(Qt::NoBrush);
  // One continuous stroke: handle, slanted front, basket floor, far side, then back along the rim
  // to the slanted front.
  p.drawPolyline(QPolygonF({QPointF(16, 16), QPointF(26, 16), QPointF(34, 46), QPointF(72, 46),
                            QPointF(80, 24), QPointF(29, 24)}));
  p.setBrush(kWhite);
  p.drawEllipse(QPointF(38, 56), 4, 4);
  p.drawEllipse(QPointF(68, 56), 4, 4);
}

void personas(QPainter& p) {
  p.setPen(Qt::NoPen);
  // The person behind is painted first and partly transparent; the opaque one in front then covers
  // the overlap.
  p.setBrush(QColor(255, 255, 255, 170));
  p.drawEllipse(QPointF(64, 24), 8, 8);
  p.drawChord(QRectF(50, 36, 28, 30), 0, 180 * 16);
  p.setBrush(kWhite);
  p.drawEllipse(QPointF(42, 22), 10, 10);
  // The chord keeps just the upper half of the ellipse as shoulders. Its rectangle reaches y 72,
  // but painting stops at 54.
  p.drawChord(QRectF(24, 36, 36, 36), 0, 180 * 16);
}

void engranaje(QPainter& p) {
  QPainterPath g;
  const QPointF c(50, 36);
  const int dientes = 8;
  // Sixteen steps of 22.5 degrees alternate between radius 25 (tooth) and 19 (gap). One step ends
  // at the angle where the next begins, so the line to the next p0 is the straight flank between
  // the two radii.
  for (int i = 0; i < dientes * 2; ++i) {
    const qreal a0 = i * M_PI / dientes;
    const qreal r = (i % 2 == 0) ? 25 : 19;
    const qreal a1 = a0 + M_PI / dientes;
    const QPointF p0 = c + QPointF(r * std::cos(a0), r * std::sin(a0));
    const QPointF p1 = c + QPointF(r * std::cos(a1), r * std::sin(a1));
    if (i == 0)
      g.moveTo(p0);
    else
      g.lineTo(p0);
    g.lineTo(p1);
  }
  g.closeSubpath();
  g.addEllipse(c, 8, 8);
  // With the odd-even rule the inner circle becomes a hole that shows the tile, instead of more
  // white.
  g.setFillRule(Qt::OddEvenFill);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawPath(g);
}

void facturaElectronica(QPainter& p) {
  p.setPen(pen(3));
  p.setBrush(QColor(255, 255, 255, 40));
  QPainterPath d;
  d.moveTo(26, 10);
  d.lineTo(56, 10);
  d.lineTo(68, 22);
  d.lineTo(68, 62);
  d.lineTo(26, 62);
  d.closeSubpath();
  p.drawPath(d);
  p.drawPolyline(QPolygonF({QPointF(56, 10), QPointF(56, 22), QPointF(68, 22)}));
  p.setPen(pen(2.2));
  for (int i = 0; i < 3; ++i) p.drawLine(QPointF(33, 30 + i * 8), QPointF(60, 30 + i * 8));
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawEllipse(QPointF(68, 54), 12, 12);
  // The same green as the base colour of facelec.png in main's table, so the check looks cut out
  // of the white badge. Change the two together.
  p.setPen(pen(3, QColor(30, 110, 80)));
  p.drawPolyline(QPolygonF({QPointF(62, 54), QPointF(66, 58), QPointF(74, 49)}));
}

void torta(QPainter& p) {
  p.setPen(pen(2.5));
  p.setBrush(QColor(255, 255, 255, 70));
  p.drawPie(QRectF(24, 12, 48, 48), 90 * 16, 250 * 16);
  p.setBrush(kWhite);
  // Both slices start at 90 degrees: the first runs 250 counter-clockwise, this one 110 clockwise,
  // which together make 360. The rectangle shifted by (6, -4) pulls this slice out of the pie.
  p.drawPie(QRectF(30, 8, 48, 48), 90 * 16, -110 * 16);
}

void llave(QPainter& p) {
  // The wrench is laid out flat around the origin and then turned, so the transform has to be
  // undone before the painter goes back to the caller.
  p.save();
  p.translate(50, 36);
  p.rotate(-45);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  p.drawRoundedRect(QRectF(-5, -4, 38, 9), 4, 4);
  QPainterPath cabeza;
  cabeza.addEllipse(QPointF(-14, 0), 14, 14);
  QPainterPath boca;
  boca.addRect(QRectF(-30, -5, 16, 10));
  // The jaw is subtracted from the head rather than painted over it, because the background is a
  // gradient that no single colour would match.
  p.drawPath(cabeza.subtracted(boca));
  p.restore();
}

void tarjeta(QPainter& p) {
  p.setPen(pen(3));
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawRoundedRect(QRectF(18, 16, 64, 42), 6, 6);
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  // The stripe stays one unit inside the card's outline on both sides (19 to 81 within 18 to 82).
  p.drawRect(QRectF(19, 25, 62, 8));
  p.drawRoundedRect(QRectF(26, 42, 14, 9), 2, 2);
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawRect(QRectF(46, 45, 26, 3));
}

void surtidor(QPainter& p) {
  p.setPen(pen(3));
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawRoundedRect(QRectF(26, 12, 30, 50), 3, 3);
  p.setBrush(kWhite);
  p.drawRect(QRectF(31, 18, 20, 12));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(56, 22), QPointF(66, 22), QPointF(72, 30), QPointF(72, 50),
                            QPointF(66, 54), QPointF(62, 48)}));
  p.drawLine(QPointF(20, 62), QPointF(62, 62));
}

void barras(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  // Bar heights. Subtracting each from 58 gives the bars a common foot just above the base line.
  const qreal alto[] = {18, 30, 24, 42};
  for (int i = 0; i < 4; ++i)
    p.drawRoundedRect(QRectF(24 + i * 14, 58 - alto[i], 10, alto[i]), 2, 2);
  p.setPen(pen(3));
  p.drawLine(QPointF(20, 60), QPointF(82, 60));
}

void edificio(QPainter& p) {
  p.setPen(pen(3));
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawRect(QRectF(30, 10, 40, 54));
  p.setPen(Qt::NoPen);
  p.setBrush(kWhite);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(QRectF(35 + c * 11, 16 + r * 10, 7, 6));
  // The last row of windows ends at y 52, so the door from 54 down to the wall's foot at 64 stays
  // clear of them.
  p.drawRect(QRectF(45, 54, 10, 10));
}

// A tile: rounded, with the module's colour as a soft vertical gradient, its
// pictogram and its name. `fase` 0 rests, 1 lifts and lights, 2 presses.
QImage tile(QSize size, QColor base, const Pictogram& dibujo, const QString& nombre, int fase) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The margin of 4 leaves room for the shadow: at height 120 the tile ends at 116 and its shadow,
  // moved by 2.5, at 118.5.
  const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(4, 4, -4, -4);
  // shadow
  p.setPen(Qt::NoPen);
  // A pressed tile has a fainter shadow that lies closer, so it seems to sit lower.
  p.setBrush(QColor(0, 0, 0, fase == 2 ? 30 : 55));
  p.drawRoundedRect(r.translated(0, fase == 2 ? 1 : 2.5), 12, 12);
  QColor arriba = base.lighter(fase == 1 ? 140 : 125);
  QColor abajo = base.darker(fase == 2 ? 125 : 108);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, arriba);
  g.setColorAt(1, abajo);
  p.setBrush(g);
  p.setPen(QPen(base.darker(135), 1));
  p.drawRoundedRect(r, 12, 12);
  // gloss on the upper half
  QLinearGradient brillo(r.topLeft(), QPointF(r.left(), r.center().y()));
  brillo.setColorAt(0, QColor(255, 255, 255, fase == 1 ? 95 : 70));
  brillo.setColorAt(1, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(brillo);
  // The bottom edge is raised by half the height, to the same middle line where the gradient
  // reaches full transparency, so no edge shows there.
  p.drawRoundedRect(r.adjusted(2, 2, -2, -r.height() / 2), 10, 10);

  // Only the width sets the scale: 1 for a 100 x 120 tile, 1.2 for 120 x 150.
  const qreal escala = size.width() / 100.0;
  p.save();
  const qreal lift = fase == 1 ? -3 : fase == 2 ? 1.5 : 0;
  const qreal zoom = fase == 1 ? 1.06 : 1.0;
  // Puts the centre of the pictogram box 47 scaled units down. In a 100 x 120 tile the box covers
  // y 12 to 82 at rest, and the name's rectangle starts at 82.
  p.translate(size.width() / 2.0, 12 * escala + 35 * escala + lift);
  p.scale(escala * zoom, escala * zoom);
  // The last transform set is the first applied to the points: the box centre (50, 35) moves to
  // the origin, so the zoom of the lit frame grows evenly around it.
  p.translate(-50, -35);
  dibujo(p);
  // Without this the name would be drawn in the pictogram's scaled and shifted coordinates.
  p.restore();

  QFont f("DejaVu Sans");
  // "Contabilidad" has 12 characters and keeps 11 pixels; "Consulta Contable" has 17 and gets 10,
  // wrapping within the 30-pixel rectangle.
  f.setPixelSize(nombre.size() > 12 ? 10 : 11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(0, 0, 0, 70));
  const QRectF texto(r.left() + 2, r.bottom() - 34, r.width() - 4, 30);
  // A faint dark copy one pixel lower goes first, so that the white name stands out on light
  // colours.
  p.drawText(texto.translated(0, 1), Qt::AlignCenter | Qt::TextWordWrap, nombre);
  p.setPen(kWhite);
  p.drawText(texto, Qt::AlignCenter | Qt::TextWordWrap, nombre);
  return img;
}

QImage gris(const QImage& img) {
  // Straight alpha is needed because the loop sets colour and alpha independently; in a
  // premultiplied format, lowering alpha would also mean scaling the colour.
  QImage out = img.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QRgb c = line[x];
      // Squeezes brightness into 150 to 240: black becomes 150, 128 becomes 195 and white 240.
      // Contrast drops but the pictogram stays readable.
      const int v = 150 + qGray(c) * 90 / 255;
      // Opacity falls to three quarters, 255 to 191, while transparent pixels remain transparent.
      line[x] = qRgba(v, v, v, qAlpha(c) * 3 / 4);
    }
  }
  return out;
}

// Whole or not at all: a temporary file beside it, renamed on commit.
bool guardar(const QImage& img, const QString& path) {
  QSaveFile file(path);
  // The three steps rely on their order, as commit may only follow a complete encode. The message
  // is printed here, so callers just combine the results.
  if (file.open(QIODevice::WriteOnly) && img.save(&file, "PNG") && file.commit()) return true;
  std::fprintf(stderr, "make-menu-pictures: no se pudo escribir %s\n", qPrintable(path));
  return false;
}

// Three frames side by side, and the grey twin.
bool boton(const QDir& dir, const QString& file, QColor base, const Pictogram& dibujo,
           const QString& nombre, QSize size = {100, 120}) {
  QImage strip(size.width() * 3, size.height(), QImage::Format_ARGB32_Premultiplied);
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  // The loop index is both the phase passed to tile and the frame's place in the strip: rest at x
  // 0, lit at one width, pressed at two.
  for (int i = 0; i < 3; ++i) p.drawImage(i * size.width(), 0, tile(size, base, dibujo, nombre, i));
  p.end();
  QString twin = file;
  // "movctb.png" becomes "movctb_gris.png"; the name passed in must have an extension.
  twin.insert(twin.lastIndexOf('.'), "_gris");
  // If the strip cannot be saved, its twin is not attempted.
  return guardar(strip, dir.filePath(file)) && guardar(gris(strip), dir.filePath(twin));
}

bool centro(const QDir& dir) {
  QImage img(400, 400, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 40));
  // The shadow has the size of the mark and lies 6 pixels lower, so it has to be painted before
  // the mark covers it.
  p.drawRoundedRect(QRectF(100, 40, 200, 200).translated(0, 6), 36, 36);
  marca(p, QRectF(100, 40, 200, 200));
  QFont f("DejaVu Sans");
  f.setPixelSize(54);
  f.setBold(true);
  p.setFont(f);
  p.setPen(QColor(18, 52, 96));
  p.drawText(QRectF(0, 262, 400, 66), Qt::AlignCenter, "Teskal ERP");
  f.setPixelSize(20);
  f.setBold(false);
  p.setFont(f);
  p.setPen(QColor(50, 72, 100));
  p.drawText(QRectF(0, 326, 400, 30), Qt::AlignCenter, "Sistema Administrativo y Contable");
  p.end();
  return guardar(img, dir.filePath("centro.png"));
}

bool icono(const QDir& dir) {
  QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  marca(p, QRectF(2, 2, 60, 60));
  p.end();
  return guardar(img, dir.filePath("icoctb.png"));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "uso: make-menu-pictures CARPETA\n");
    return 2;
  }
  QDir dir;
  // dir still means the current directory here, so a relative argument is resolved from there.
  // Calling setPath first would make mkpath look for the folder inside itself. A folder that
  // already exists counts as success.
  if (!dir.mkpath(QString::fromLocal8Bit(argv[1]))) return 1;
  dir.setPath(QString::fromLocal8Bit(argv[1]));
  struct Modulo {
    const char* file;
    QColor color;
    Pictogram dibujo;
    const char* nombre;
  };
  const Modulo modulos[] = {
      {"maestros.png", QColor(40, 96, 170), maestros, "Maestros"},
      {"movctb.png", QColor(30, 120, 140), libro, "Contabilidad"},
      {"consctb.png", QColor(44, 140, 160), consultaContable, "Consulta Contable"},
      {"movtes.png", QColor(34, 130, 80), tesoreria, "Tesorería"},
      {"movinv.png", QColor(196, 120, 40), cajas, "Inventarios"},
      {"consinv.png", QColor(206, 146, 48), kardex, "Kárdex"},
      {"movfac.png", QColor(200, 70, 60), carrito, "Ventas"},
      {"nomina.png", QColor(120, 80, 170), personas, "Nómina"},
      {"produccion.png", QColor(90, 100, 116), engranaje, "Producción"},
      {"facelec.png", QColor(30, 110, 80), facturaElectronica, "Facturación Electrónica"},
      {"presup.png", QColor(160, 60, 120), torta, "Presupuestos"},
      {"taller.png", QColor(110, 84, 60), llave, "Servicio Técnico"},
      {"credito.png", QColor(56, 80, 150), tarjeta, "Créditos"},
      {"eds.png", QColor(210, 90, 30), surtidor, "Estaciones de Servicio"},
      {"reportes.png", QColor(60, 70, 90), barras, "Reportes"},
  };
  // The calls below stand to the left of "&& ok" so that they run even after a failure; with ok
  // first, one failed file would skip all the rest.
  bool ok = true;
  for (const Modulo& m : modulos)
    ok = boton(dir, m.file, m.color, m.dibujo, QString::fromUtf8(m.nombre)) && ok;
  // The condominium button is a plain picture button: one picture and its grey twin.
  const QImage prophor = tile({120, 150}, QColor(70, 110, 130), edificio,
                              QString::fromUtf8("Propiedad Horizontal"), 0);
  // A single resting picture is saved here, so boton, which builds three frames, is not used.
  ok = guardar(prophor, dir.filePath("prophor.png")) && ok;
  ok = guardar(gris(prophor), dir.filePath("prophor_gris.png")) && ok;
  ok = centro(dir) && ok;
  ok = icono(dir) && ok;
  return ok ? 0 : 1;
}
