// make-pictures FOLDER
// Draws the pictures of the main program's forms (product logo, padlock,
// update arrows, about picture, module under construction, save button, the
// captures' line buttons, the sales browser's class and tool buttons) into
// FOLDER as PNG files. They are committed under erp/pictures; run it again
// only to change them:
//   QT_QPA_PLATFORM=offscreen make-pictures erp/pictures
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QString>
#include <cmath>
#include <iostream>

#include "tools/product_mark.h"

namespace {

using teskal::tools::kAzul;
using teskal::tools::kAzulClaro;
using teskal::tools::marca;

// Paints the forms' pictures in code and writes them as PNG files. A drawing function starts from
// a transparent canvas made by lienzo, or in the case of retorno from a finished documento, and
// returns the image. main gathers the images in one table, so they are all painted before the
// first file is written, and then hands them to escribir in table order. Two-state and three-state
// buttons are the same drawing called with another colour or flag.
const QColor kVerde(0x2E, 0x9E, 0x5B);
const QColor kAmarillo(0xF2, 0xB7, 0x05);
// The band colour documento gets for the "_gris" pictures. lineaBoton uses greys of its own.
const QColor kGris(0xA0, 0xA6, 0xAD);

// The fill is required: a new QImage holds uninitialised pixels, and whatever a drawing leaves
// uncovered must be transparent.
QImage lienzo(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

QImage logo() {
  QImage img = lienzo(128, 128);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Leaves a margin of 4 pixels on each side of the mark.
  marca(p, QRectF(4, 4, 120, 120));
  return img;
}

QImage candado() {
  QImage img = lienzo(96, 96);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPen arco(QColor(0x80, 0x88, 0x90), 9, Qt::SolidLine, Qt::RoundCap);
  p.setPen(arco);
  p.setBrush(Qt::NoBrush);
  // Upper half of an ellipse whose middle is at y 35, which is why the two straight legs start at
  // 35.
  p.drawArc(QRectF(26, 10, 44, 50), 0, 180 * 16);
  p.drawLine(QPointF(26, 35), QPointF(26, 46));
  p.drawLine(QPointF(70, 35), QPointF(70, 46));
  QLinearGradient g(QPointF(0, 44), QPointF(0, 90));
  g.setColorAt(0, kAmarillo);
  g.setColorAt(1, QColor(0xC8, 0x8A, 0x00));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  // Painted after the shackle so that the body, from y 42 down, hides the round ends of the legs
  // at 46.
  p.drawRoundedRect(QRectF(14, 42, 68, 48), 8, 8);
  p.setBrush(QColor(0x4A, 0x33, 0x00));
  p.drawEllipse(QPointF(48, 60), 6, 6);
  // The slot is 5 wide from 45.5, centred on x 48 like the circle above it.
  p.drawRect(QRectF(45.5, 62, 5, 14));
  return img;
}

// One arrow along a circle, from angle a to angle b (degrees, counter-clockwise).
void flecha(QPainter& p, QPointF c, double radio, double a, double b, const QColor& color) {
  // The flat cap ends the stroke exactly at its angle; a round one would stick out around the base
  // of the arrowhead.
  QPen pen(color, radio * 0.28, Qt::SolidLine, Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QRectF r(c.x() - radio, c.y() - radio, radio * 2, radio * 2);
  // Qt takes a start and a span in sixteenths of a degree, not two angles: 20 to 160 becomes 320
  // and 2240.
  p.drawArc(r, static_cast<int>(a * 16), static_cast<int>((b - a) * 16));
  const double t = b * M_PI / 180.0;
  // Screen y grows downwards, so the sine is subtracted. With centre (48, 48), radius 32 and b 160
  // the point is about (17.9, 37.1).
  const QPointF punta(c.x() + radio * std::cos(t), c.y() - radio * std::sin(t));
  // Tangent of the circle at b, going counter-clockwise.
  const QPointF dir(-std::sin(t), -std::cos(t));
  // Points outwards from the centre, across the stroke. The head's base lies along it.
  const QPointF normal(std::cos(t), -std::sin(t));
  // Half the width of the head and also its length. For radius 32 that is about 12, so the base is
  // some 24 wide against a stroke of 9.
  const double s = radio * 0.38;
  QPainterPath cabeza;
  cabeza.moveTo(punta + dir * s);
  cabeza.lineTo(punta + normal * s);
  cabeza.lineTo(punta - normal * s);
  cabeza.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(cabeza);
}

QImage actualizar() {
  QImage img = lienzo(96, 96);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Both arcs span 140 degrees and leave gaps of 40 between them. A head takes up roughly 21
  // degrees of its gap, so it does not touch the other arrow's tail.
  flecha(p, QPointF(48, 48), 32, 20, 160, kVerde);
  flecha(p, QPointF(48, 48), 32, 200, 340, kAzul);
  return img;
}

QImage acercade() {
  QImage img = lienzo(320, 320);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fondo(QPointF(0, 0), QPointF(0, 320));
  fondo.setColorAt(0, QColor(0xF4, 0xF8, 0xFC));
  fondo.setColorAt(1, QColor(0xDC, 0xE8, 0xF4));
  p.setPen(QPen(QColor(0xB8, 0xCB, 0xDD), 2));
  p.setBrush(fondo);
  p.drawRoundedRect(QRectF(2, 2, 316, 316), 18, 18);
  // A ledger page behind the mark.
  p.setPen(QPen(QColor(0xB8, 0xCB, 0xDD), 1));
  // Eight rules, from y 200 to 298, below the rectangle that holds the name.
  for (int y = 200; y < 300; y += 14) p.drawLine(30, y, 290, y);
  p.drawLine(210, 196, 210, 296);
  marca(p, QRectF(100, 30, 120, 120));
  // This size is in points, so the pixels it takes depend on the resolution the platform reports,
  // unlike the pixel sizes set in documento.
  QFont f("DejaVu Sans", 26, QFont::Bold);
  p.setFont(f);
  p.setPen(kAzul);
  p.drawText(QRectF(0, 150, 320, 44), Qt::AlignCenter, "Teskal ERP");
  return img;
}

QImage construccion() {
  QImage img = lienzo(320, 260);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // A barrier with yellow and black stripes on two legs.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x55, 0x55, 0x55));
  // The legs come before the board, which then covers their tops from y 120 to 140.
  p.drawRect(QRectF(60, 120, 12, 110));
  p.drawRect(QRectF(248, 120, 12, 110));
  const QRectF tabla(30, 90, 260, 50);
  p.setBrush(kAmarillo);
  p.drawRect(tabla);
  p.save();
  // Stripes start left of the board and run past its right end so that the pattern fills it; the
  // clip cuts them at its edges. The restore after the loop lifts the clip, or the cone and the
  // caption would be cut as well.
  p.setClipRect(tabla);
  p.setBrush(QColor(0x22, 0x22, 0x22));
  // A stripe is 22 wide in a step of 44, so dark and yellow are equal. It leans 50 across the
  // board's height of 50, which is 45 degrees.
  for (int x = -40; x < 320; x += 44) {
    QPainterPath franja;
    franja.moveTo(x, 140);
    franja.lineTo(x + 22, 140);
    franja.lineTo(x + 72, 90);
    franja.lineTo(x + 50, 90);
    franja.closeSubpath();
    p.drawPath(franja);
  }
  p.restore();
  // A cone beside it.
  QPainterPath cono;
  cono.moveTo(150, 150);
  cono.lineTo(170, 150);
  cono.lineTo(192, 226);
  cono.lineTo(128, 226);
  cono.closeSubpath();
  p.setBrush(QColor(0xF0, 0x6A, 0x0F));
  p.drawPath(cono);
  p.setBrush(Qt::white);
  // At y 180 the cone spans about 141 to 179, so the band from 142 to 178 stays within its slanted
  // sides.
  p.drawRect(QRectF(142, 180, 36, 10));
  p.setBrush(QColor(0x55, 0x55, 0x55));
  p.drawRoundedRect(QRectF(116, 224, 88, 10), 3, 3);
  QFont f("DejaVu Sans", 17, QFont::Bold);
  p.setFont(f);
  p.setPen(kAzul);
  p.drawText(QRectF(0, 20, 320, 50), Qt::AlignCenter, "En construcción");
  return img;
}

// The save button: a database drum with a check mark.
QImage guardar() {
  QImage img = lienzo(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kAzul, 1.2));
  p.setBrush(kAzulClaro);
  p.drawRect(QRectF(4, 7, 18, 18));
  p.drawEllipse(QRectF(4, 21, 18, 8));
  p.setPen(Qt::NoPen);
  // Repaints the inside of the drum without an outline, hiding the upper half of the bottom
  // ellipse while the side lines remain. The lid drawn next covers the top edge.
  p.drawRect(QRectF(4.6, 7, 16.8, 18));
  p.setPen(QPen(kAzul, 1.2));
  p.setBrush(QColor(0x9C, 0xC8, 0xF0));
  p.drawEllipse(QRectF(4, 3, 18, 8));
  p.setPen(QPen(kVerde, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // This local path hides the imported function marca for the rest of the body.
  QPainterPath marca;
  marca.moveTo(17, 21);
  marca.lineTo(21, 26);
  marca.lineTo(29, 15);
  p.drawPath(marca);
  return img;
}

// The line buttons of the captures: a sheet of lines with a badge (add,
// change, remove), and a grey one for the disabled state.
QImage lineaBoton(char accion, bool gris) {
  // accion is '+', '-' or 'e'. Another character would give a yellow badge with a plain bar, since
  // only '+' and 'e' are tested for shape and '+' and '-' for colour.
  QImage img = lienzo(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor borde = gris ? QColor(0x9A, 0x9A, 0x9A) : kAzul;
  p.setPen(QPen(borde, 1.2));
  p.setBrush(gris ? QColor(0xEE, 0xEE, 0xEE) : QColor(0xF4, 0xF8, 0xFC));
  p.drawRect(QRectF(3.5, 3.5, 19, 24));
  p.setPen(QPen(gris ? QColor(0xB8, 0xB8, 0xB8) : kAzulClaro, 1.6));
  for (int y = 9; y <= 22; y += 4) p.drawLine(QPointF(7, y), QPointF(19, y));
  QColor color = accion == '+' ? kVerde : accion == '-' ? QColor(0xC8, 0x32, 0x2D) : kAmarillo;
  // Replaces the colour after it was chosen, so the disabled button keeps the shape of its action.
  if (gris) color = QColor(0xA8, 0xA8, 0xA8);
  if (accion == 'e') {
    // A pencil across the sheet.
    p.save();
    // The pencil is drawn lying flat with its tip at (-14, 0). Turned 45 degrees counter-clockwise
    // about (22, 20), the tip lands near (12, 30), at the lower left of the sheet.
    p.translate(22, 20);
    p.rotate(-45);
    p.setPen(QPen(color.darker(140), 1));
    p.setBrush(color);
    p.drawRect(QRectF(-9, -3, 15, 6));
    p.setBrush(gris ? QColor(0xCC, 0xCC, 0xCC) : QColor(0xF2, 0xD6, 0xA8));
    QPainterPath punta;
    punta.moveTo(-9, -3);
    punta.lineTo(-14, 0);
    punta.lineTo(-9, 3);
    punta.closeSubpath();
    p.drawPath(punta);
    p.restore();
    // The pencil takes the place of the round badge, so the rest of the drawing is skipped.
    return img;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawEllipse(QPointF(23, 23), 8, 8);
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(19, 23), QPointF(27, 23));
  // The plus is the bar of the minus with an upright added.
  if (accion == '+') p.drawLine(QPointF(23, 19), QPointF(23, 27));
  return img;
}

// A sales document: a sheet with a folded corner, its lines, and a coloured
// band with the class's initials.
QImage documento(const QColor& color, const QString& sigla) {
  QImage img = lienzo(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath hoja;
  hoja.moveTo(9, 3);
  hoja.lineTo(31, 3);
  hoja.lineTo(40, 12);
  hoja.lineTo(40, 45);
  hoja.lineTo(9, 45);
  hoja.closeSubpath();
  p.setPen(QPen(QColor(0x80, 0x8C, 0x99), 1.2));
  p.setBrush(Qt::white);
  p.drawPath(hoja);
  p.setBrush(QColor(0xDD, 0xE3, 0xEA));
  QPainterPath doblez;
  doblez.moveTo(31, 3);
  doblez.lineTo(31, 12);
  doblez.lineTo(40, 12);
  doblez.closeSubpath();
  p.drawPath(doblez);
  p.setPen(QPen(QColor(0xB8, 0xC2, 0xCE), 1.4));
  // Three lines at y 10, 14 and 18. The first stops at x 28 to keep clear of the folded corner,
  // which begins at 31.
  for (int y = 10; y <= 18; y += 4) p.drawLine(QPointF(13, y), QPointF(y < 14 ? 28 : 36, y));
  QLinearGradient g(QPointF(0, 23), QPointF(0, 39));
  g.setColorAt(0, color.lighter(125));
  g.setColorAt(1, color);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  // Reaches past the sheet on both sides (4 to 44 against 9 to 40), so it looks like a label
  // wrapped over it.
  p.drawRoundedRect(QRectF(4, 23, 40, 16), 4, 4);
  QFont f("DejaVu Sans");
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  // The text is not shrunk to fit; the callers pass three letters at most, or a single sign.
  p.drawText(QRectF(4, 23, 40, 16), Qt::AlignCenter, sigla);
  return img;
}

// Unused goods going back: a document with a green arrow turning back.
QImage retorno() {
  // Built on the same colour and initials as ven_remision.png; a change to that picture's colour
  // has to be repeated here.
  QImage img = documento(QColor(0xC2, 0x5E, 0x12), "REM");
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 230));
  p.setPen(QPen(kVerde, 1.2));
  // An almost opaque disc over the folded corner, so the arrow is not lost among the sheet's
  // lines.
  p.drawEllipse(QPointF(37, 11), 10, 10);
  flecha(p, QPointF(37, 11), 6, 330, 120, kVerde);
  return img;
}

QImage imprimir() {
  QImage img = lienzo(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x80, 0x8C, 0x99), 1.2));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(13, 4, 22, 16));
  QLinearGradient g(QPointF(0, 17), QPointF(0, 36));
  g.setColorAt(0, QColor(0x6B, 0x77, 0x86));
  g.setColorAt(1, QColor(0x3E, 0x48, 0x55));
  p.setBrush(g);
  // Order makes the depth: the body covers the foot of the sheet behind it (17 to 20), and the
  // printed sheet is then painted over the body from y 30.
  p.drawRoundedRect(QRectF(4, 17, 40, 19), 4, 4);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(13, 30, 22, 15));
  p.setPen(QPen(QColor(0xB8, 0xC2, 0xCE), 1.4));
  for (int y = 35; y <= 41; y += 3) p.drawLine(QPointF(16, y), QPointF(32, y));
  p.setPen(Qt::NoPen);
  p.setBrush(kVerde);
  p.drawEllipse(QPointF(38, 22.5), 2, 2);
  return img;
}

// Meter readings: a dial with its needle.
QImage contador() {
  QImage img = lienzo(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(QPointF(0, 4), QPointF(0, 44));
  g.setColorAt(0, kAzulClaro);
  g.setColorAt(1, kAzul);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(QRectF(4, 4, 40, 40));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(9, 9, 30, 30));
  p.setPen(QPen(kAzul, 1.6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i <= 6; ++i) {
    // Seven marks from 210 degrees down to -30 in steps of 40, clockwise on screen, which leaves
    // the bottom of the dial open.
    const double t = (210 - i * 40) * M_PI / 180.0;
    // Marks lie between radius 11 and 14, inside the white face of radius 15.
    p.drawLine(QPointF(24 + 11 * std::cos(t), 24 - 11 * std::sin(t)),
               QPointF(24 + 14 * std::cos(t), 24 - 14 * std::sin(t)));
  }
  p.setPen(QPen(QColor(0xC0, 0x39, 0x2B), 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(24, 24), QPointF(32, 15));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3E, 0x48, 0x55));
  // Comes after the needle so that the hub covers its base.
  p.drawEllipse(QPointF(24, 24), 3, 3);
  return img;
}

// The orders monitor: a screen with rising bars.
QImage monitor() {
  QImage img = lienzo(48, 48);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x3E, 0x48, 0x55));
  p.drawRoundedRect(QRectF(3, 6, 42, 30), 3, 3);
  p.drawRect(QRectF(21, 36, 6, 5));
  p.drawRoundedRect(QRectF(13, 40, 22, 4), 2, 2);
  QLinearGradient g(QPointF(0, 9), QPointF(0, 33));
  g.setColorAt(0, QColor(0xE8, 0xF2, 0xFC));
  g.setColorAt(1, QColor(0xC4, 0xDC, 0xF2));
  p.setBrush(g);
  p.drawRect(QRectF(6, 9, 36, 24));
  const QColor barras[] = {kVerde, kAzulClaro, kAmarillo, kAzul};
  for (int i = 0; i < 4; ++i) {
    // Heights are 6, 10, 14 and 18. Subtracting them from 30 stands the bars on one line, and the
    // tallest starts at y 12, inside the screen.
    const double alto = 6 + 4 * i;
    p.setBrush(barras[i]);
    p.drawRect(QRectF(10 + 8 * i, 30 - alto, 5, alto));
  }
  return img;
}

// Whole or not at all: a temporary file beside it, renamed on commit.
bool escribir(const QImage& imagen, const QString& ruta) {
  QSaveFile archivo(ruta);
  // A failed open or encode stops the chain before commit, so an existing picture is replaced only
  // by a complete one.
  return archivo.open(QIODevice::WriteOnly) && imagen.save(&archivo, "PNG") && archivo.commit();
}

}  // namespace

int main(int argc, char** argv) {
  // Must exist before the table below is filled, because several of its drawings set text.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "uso: make-pictures CARPETA\n";
    return 2;
  }
  const QString carpeta = QString::fromLocal8Bit(argv[1]);
  // The rows call the drawing functions, so painting happens while this array is initialised and
  // the images stay in memory until main ends.
  const struct {
    const char* nombre;
    QImage imagen;
  } dibujos[] = {
      {"teskal_logo.png", logo()},
      {"candado.png", candado()},
      {"actualizar.png", actualizar()},
      {"acercade.png", acercade()},
      {"construccion.png", construccion()},
      {"guardar.png", guardar()},
      {"linea_adicionar.png", lineaBoton('+', false)},
      {"linea_adicionar_gris.png", lineaBoton('+', true)},
      {"linea_modificar.png", lineaBoton('e', false)},
      {"linea_modificar_gris.png", lineaBoton('e', true)},
      {"linea_retirar.png", lineaBoton('-', false)},
      {"linea_retirar_gris.png", lineaBoton('-', true)},
      {"ven_cotizacion.png", documento(QColor(0x7B, 0x4F, 0xB0), "COT")},
      {"ven_pedido.png", documento(QColor(0x1E, 0x88, 0x95), "PED")},
      {"ven_remision.png", documento(QColor(0xC2, 0x5E, 0x12), "REM")},
      {"ven_factura.png", documento(QColor(0x2E, 0x8B, 0x4F), "FAC")},
      {"ven_devolucion.png", documento(QColor(0xB0, 0x35, 0x35), "DEV")},
      {"ven_facturar_equipos.png", documento(kAzul, "$")},
      {"ven_retorno.png", retorno()},
      {"imprimir.png", imprimir()},
      // The accounting voucher list's buttons, and their switched-off look.
      {"ctb_nuevo.png", documento(kVerde, "NUE")},
      {"ctb_editar.png", documento(QColor(0xC2, 0x8A, 0x12), "EDI")},
      {"ctb_borrar.png", documento(QColor(0xB0, 0x35, 0x35), "BOR")},
      {"ctb_imprimir.png", documento(kAzul, "IMP")},
      {"ctb_copiar.png", documento(QColor(0x1E, 0x88, 0x95), "COP")},
      {"ctb_anular.png", documento(QColor(0x7B, 0x4F, 0xB0), "ANU")},
      {"ctb_ajustes.png", documento(QColor(0x2E, 0x8B, 0x4F), "AJU")},
      {"ctb_nuevo_gris.png", documento(kGris, "NUE")},
      {"ctb_editar_gris.png", documento(kGris, "EDI")},
      {"ctb_borrar_gris.png", documento(kGris, "BOR")},
      {"ctb_imprimir_gris.png", documento(kGris, "IMP")},
      {"ctb_copiar_gris.png", documento(kGris, "COP")},
      {"ctb_anular_gris.png", documento(kGris, "ANU")},
      {"ctb_ajustes_gris.png", documento(kGris, "AJU")},
      // The treasury browser's module buttons and its cheque button.
      {"tes_rdc.png", documento(kVerde, "RDC")},
      {"tes_cng.png", documento(kAzul, "CNG")},
      {"tes_cxp.png", documento(QColor(0xC2, 0x5E, 0x12), "CXP")},
      {"tes_cde.png", documento(QColor(0xB0, 0x35, 0x35), "CDE")},
      {"tes_cheque.png", documento(QColor(0x1E, 0x88, 0x95), "CHQ")},
      {"tes_rdc_gris.png", documento(kGris, "RDC")},
      {"tes_cng_gris.png", documento(kGris, "CNG")},
      {"tes_cxp_gris.png", documento(kGris, "CXP")},
      {"tes_cde_gris.png", documento(kGris, "CDE")},
      {"tes_cheque_gris.png", documento(kGris, "CHQ")},
      // The treasury browser's buttons under the pointer: the same, lit.
      {"ctb_nuevo_sobre.png", documento(kVerde.lighter(130), "NUE")},
      {"ctb_editar_sobre.png", documento(QColor(0xC2, 0x8A, 0x12).lighter(130), "EDI")},
      {"ctb_borrar_sobre.png", documento(QColor(0xB0, 0x35, 0x35).lighter(130), "BOR")},
      {"ctb_imprimir_sobre.png", documento(kAzul.lighter(130), "IMP")},
      {"ctb_anular_sobre.png", documento(QColor(0x7B, 0x4F, 0xB0).lighter(130), "ANU")},
      {"tes_rdc_sobre.png", documento(kVerde.lighter(130), "RDC")},
      {"tes_cng_sobre.png", documento(kAzul.lighter(130), "CNG")},
      {"tes_cxp_sobre.png", documento(QColor(0xC2, 0x5E, 0x12).lighter(130), "CXP")},
      {"tes_cde_sobre.png", documento(QColor(0xB0, 0x35, 0x35).lighter(130), "CDE")},
      {"tes_cheque_sobre.png", documento(QColor(0x1E, 0x88, 0x95).lighter(130), "CHQ")},
      {"contador.png", contador()},
      {"monitor.png", monitor()},
  };
  for (const auto& d : dibujos) {
    // Stops at the first failure and leaves the files already written. The folder is not created
    // here, so a missing one fails on the first row.
    if (!escribir(d.imagen, carpeta + "/" + d.nombre)) {
      std::cerr << "no se pudo escribir " << d.nombre << "\n";
      return 1;
    }
  }
  return 0;
}
