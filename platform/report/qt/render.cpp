/*
 * Draws a report's pages with a Qt painter and delivers them as an image, a PDF file or a print
 * job. paintPage is the common core: it scales twips to device pixels and paints one page,
 * whatever the device. A PDF goes first through PdfFile, which does not use paintPage; when that
 * declines a page, the whole document is done again with the toolkit's writer. PDF and print index
 * the report to its end, then fetch and paint one page at a time until none is left.
 */
#include "platform/report/qt/render.h"

#include <QCache>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

#include "platform/report/qt/pdf_file.h"
#include "platform/report/qt/text_run.h"

namespace teskal::report {
namespace {

constexpr std::size_t kAllPages = std::size_t(-1) / 2;

// Takes 0xRRGGBB and ignores the top byte: 0x1F3864 gives 31, 56, 100.
QColor rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

// Logos and QR codes repeat on every page: loaded once.
const QImage* cachedImage(const std::filesystem::path& path) {
  // Holds up to 32 images, each inserted at cost 1. The cache owns them and a later insert may
  // delete one, so a returned pointer is for immediate use.
  static QCache<QString, QImage> cache(32);
  const QString key = QString::fromStdString(path.string());
  if (QImage* hit = cache.object(key)) return hit;
  auto* image = new QImage(key);
  // A failed load is not remembered, so the file is tried again the next time it is asked for.
  if (image->isNull()) {
    delete image;
    return nullptr;
  }
  cache.insert(key, image);
  return cache.object(key);
}

// A text the font cannot show whole, through the toolkit's text layout.
void drawShaped(QPainter& p, const TextItem& t, const QRectF& box, double scale) {
  QFont font(QString::fromStdString(t.font.family));
  font.setPointSizeF(t.font.size);
  font.setBold(t.font.bold);
  font.setItalic(t.font.italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  const QString text = QString::fromStdString(t.text);
  // Measured against the painter's device, so the width is in the same pixels as the box.
  const double wide = QFontMetricsF(font, p.device()).horizontalAdvance(text);
  // Width grows about in line with point size: 10 points, 200 wide in a box of 100, becomes 10 *
  // 100 / 200 * 0.98 = 4.9 points. The 2% is slack, and 4 points is the floor.
  if (t.fit && wide > box.width() && wide > 0)
    font.setPointSizeF(std::max(4.0, t.font.size * box.width() / wide * 0.98));
  p.setFont(font);
  int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  flags |= t.align == Align::Right    ? Qt::AlignRight
           : t.align == Align::Center ? Qt::AlignHCenter
                                      : Qt::AlignLeft;
  const bool clip = !t.fit && wide > box.width();
  if (clip) {
    p.save();
    p.setClipRect(box.adjusted(-10 * scale, -box.height(), 10 * scale, box.height()));
  }
  p.drawText(box, flags, text);
  if (clip) p.restore();
}

void drawText(QPainter& p, const TextItem& t, const QRectF& box, double dpi, double scale) {
  p.setPen(rgb(t.color));
  TextRun placed;
  // The pen is set before this because drawShaped sets none of its own and relies on the text's
  // colour being in place.
  if (!placeText(t, box, dpi, scale, placed)) return drawShaped(p, t, box, scale);
  QGlyphRun run;
  run.setRawFont(placed.face->raw);
  run.setGlyphIndexes(placed.glyphs);
  run.setPositions(placed.positions);
  if (placed.clip) {
    p.save();
    p.setClipRect(placed.clipRect);
  }
  p.drawGlyphRun(placed.origin, run);
  if (placed.clip) p.restore();
}

// A figure with commas between its thousands, no decimals.
QString miles(double v) {
  const long long n = std::llround(std::fabs(v));
  QString d = QString::number(n), out;
  for (int i = 0; i < d.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: 1234567 gets one before the 2
    // and one before the 5.
    if (i > 0 && (d.size() - i) % 3 == 0) out += ',';
    out += d[i];
  }
  return v < -0.5 ? "-" + out : out;
}

// A round step for the axis: 1, 2 or 5 times a power of ten, about five
// steps to the top.
double paso(double tope) {
  // Keeps zero and negative tops away from the logarithm; the step must stay above zero because
  // drawChart divides by it.
  if (tope <= 0) return 1;
  // For a top of 1234, bruto is 246.8 and base 100; 100 and 200 are too small, so the step is 500.
  // For 3500, bruto is 700, over 5 * 100, and the step falls through to 1000.
  const double bruto = tope / 5, base = std::pow(10, std::floor(std::log10(bruto)));
  for (double m : {1.0, 2.0, 5.0})
    if (bruto <= m * base) return m * base;
  return 10 * base;
}

// One bar series per column, the categories along the bottom, the axis on
// the left with its figures, the legend above the bars.
void drawChart(QPainter& p, const ChartItem& c, const QRectF& box, double dpi) {
  // Bars and legend both index this by series, modulo its size, so their colours agree; a fifth
  // series takes the first colour again.
  static const QColor kColores[] = {QColor(0x1F, 0x38, 0x64), QColor(0xC5, 0x5A, 0x11),
                                    QColor(0x54, 0x82, 0x35), QColor(0x7F, 0x7F, 0x7F)};
  QFont font("DejaVu Sans");
  font.setPixelSize(std::max(6, int(7.0 * dpi / 72.0 + 0.5)));
  p.setFont(font);
  const QFontMetricsF fm(font);
  double tope = 0;
  for (const auto& fila : c.values)
    for (double v : fila) tope = std::max(tope, v);
  const double step = paso(tope);
  // At least one step, so the axis has a height even when no value is above zero. A top of 1234
  // with step 500 gives three steps, up to 1500.
  const int pasos = std::max(1, int(std::ceil(tope / step)));
  // The left margin follows the width of the top figure, so large amounts narrow the bars' area
  // instead of running into it.
  const double margenIzq = fm.horizontalAdvance(miles(step * pasos)) + fm.height();
  const double leyenda = fm.height() * 1.6;
  const QRectF area(box.left() + margenIzq, box.top() + leyenda, box.width() - margenIzq,
                    box.height() - leyenda - fm.height() * 1.5);
  // Axis, grid and figures.
  p.setPen(QPen(QColor(0xBF, 0xBF, 0xBF), std::max(1.0, dpi / 144.0)));
  for (int k = 0; k <= pasos; ++k) {
    const double y = area.bottom() - area.height() * k / pasos;
    p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), y - fm.height() / 2, margenIzq - fm.height() / 3, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, miles(step * k));
    // Back to grey for the next grid line, as the figure was written in black.
    p.setPen(QPen(QColor(0xBF, 0xBF, 0xBF), std::max(1.0, dpi / 144.0)));
  }
  p.setPen(QPen(Qt::black, std::max(1.0, dpi / 96.0)));
  p.drawLine(area.bottomLeft(), area.topLeft());
  p.drawLine(area.bottomLeft(), area.bottomRight());
  // Bars.
  const std::size_t n = c.categories.size(), series = c.series.size();
  if (n > 0 && series > 0) {
    // Bars share 80% of a category's slot, with 10% free on either side: a slot of 200 with two
    // series has bars 80 wide, starting at 20 and 100.
    const double ancho = area.width() / n, barra = ancho * 0.8 / series;
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t k = 0; k < series; ++k) {
        // Values go by category, then series: there must be a row for each category with a value
        // for each series. A negative value gives a bar of no height.
        const double v = std::max(0.0, c.values[i][k]);
        const double alto = area.height() * v / (step * pasos);
        p.fillRect(QRectF(area.left() + ancho * i + ancho * 0.1 + barra * k, area.bottom() - alto,
                          barra, alto),
                   kColores[k % std::size(kColores)]);
      }
      p.setPen(Qt::black);
      p.drawText(
          QRectF(area.left() + ancho * i, area.bottom() + fm.height() * 0.2, ancho, fm.height()),
          Qt::AlignHCenter | Qt::AlignTop, QString::fromStdString(c.categories[i]));
    }
  }
  // Legend.
  double x = area.left();
  for (std::size_t k = 0; k < series; ++k) {
    const QString nombre = QString::fromStdString(c.series[k]);
    p.fillRect(QRectF(x, box.top() + fm.height() * 0.2, fm.height() * 0.8, fm.height() * 0.8),
               kColores[k % std::size(kColores)]);
    p.setPen(Qt::black);
    p.drawText(QPointF(x + fm.height(), box.top() + fm.ascent()), nombre);
    x += fm.height() * 2 + fm.horizontalAdvance(nombre);
  }
}

// The size is handed over upright and the orientation turns it: a page 297 x 210 mm goes in as 210
// x 297, Landscape. Margins are zero because item positions count from the corner of the sheet.
QPageLayout pageLayoutOf(const Template& t) {
  const double w = t.pageWidth / kTwipsPerMm, h = t.pageHeight / kTwipsPerMm;
  const bool landscape = w > h;
  QPageSize size(QSizeF(landscape ? h : w, landscape ? w : h), QPageSize::Millimeter);
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

// Later layers cover earlier ones, so box fills lie under everything and texts come on top. At 600
// dpi, 720 twips (half an inch) become 300 pixels. The painter's state is restored at the end.
void paintPage(QPainter& p, const Page& page, double dpi) {
  const double s = dpi / 1440.0;
  auto rect = [s](double x, double y, double w, double h) {
    return QRectF(x * s, y * s, w * s, h * s);
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const BoxItem& b : page.boxes) {
    p.setBrush(b.fill ? QBrush(rgb(*b.fill)) : QBrush(Qt::NoBrush));
    p.setPen(b.pen > 0 ? QPen(Qt::black, b.pen * dpi / 72.0) : QPen(Qt::NoPen));
    p.drawRect(rect(b.x, b.y, b.w, b.h));
  }
  for (const ImageItem& i : page.images) {
    const QImage* image = cachedImage(i.path);
    if (!image) continue;
    QRectF target = rect(i.x, i.y, i.w, i.h);
    // Fits the image within its box without distortion, against the top left corner: 200 x 100
    // pixels in a 100 x 100 box is drawn 100 x 50.
    QSizeF fitted = QSizeF(image->size()).scaled(target.size(), Qt::KeepAspectRatio);
    target = QRectF(target.topLeft(), fitted);
    // Set for each image, since the hint stays on the painter. Images up to 200 pixels wide are
    // scaled unsmoothed, which keeps hard edges such as a QR code's.
    p.setRenderHint(QPainter::SmoothPixmapTransform, image->width() > 200);
    p.drawImage(target, *image);
  }
  for (const RuleItem& r : page.rules) {
    // The 0.1 point minimum matters because Qt draws a pen of width 0 as one pixel at any scale.
    // Flat caps end the line exactly at its end points.
    p.setPen(QPen(Qt::black, std::max(0.1, r.pen) * dpi / 72.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(r.x1 * s, r.y1 * s), QPointF(r.x2 * s, r.y2 * s));
  }
  for (const ChartItem& c : page.charts) drawChart(p, c, rect(c.x, c.y, c.w, c.h), dpi);
  for (const TextItem& t : page.texts) drawText(p, t, rect(t.x, t.y, t.w, t.h), dpi, s);
  p.restore();
}

QImage renderPage(const Page& page, double dpi) {
  const double s = dpi / 1440.0;
  QImage image(std::max(1, int(page.width * s + 0.5)), std::max(1, int(page.height * s + 0.5)),
               QImage::Format_RGB32);
  // Must be set before the painter starts: fonts sized in points take their pixel size from the
  // image's resolution.
  image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
  image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
  // A new QImage holds undefined pixels until it is filled.
  image.fill(Qt::white);
  QPainter p(&image);
  paintPage(p, page, dpi);
  return image;
}

namespace {

// The pages through the toolkit's PDF writer: what our own file does not
// draw (a text its font cannot show) it draws through the text layout.
bool paintPdf(Report& report, const QString& path) {
  QPdfWriter writer(path);
  writer.setResolution(600);
  writer.setCreator("Teskal");
  writer.setTitle(QString::fromStdString(report.layoutTemplate().name));
  writer.setPageLayout(pageLayoutOf(report.layoutTemplate()));
  QPainter p;
  if (!p.begin(&writer)) return false;
  for (std::size_t k = 0;; ++k) {
    std::optional<Page> page = report.page(k);
    if (!page) break;
    // The painter's begin already opens the first page, so an empty report still gives one blank
    // page.
    if (k > 0) writer.newPage();
    paintPage(p, *page, writer.resolution());
  }
  return p.end();
}

// No means the file failed; NeedsToolkit means a page was declined, and the file so far is to be
// replaced from the first page on.
enum class Written { Yes, No, NeedsToolkit };

Written writePdfFile(Report& report, const std::filesystem::path& path) {
  // The same layout as paintPdf uses, so either way gives the same page size, here in whole
  // points: A4 is 595 x 842.
  const QRectF size = pageLayoutOf(report.layoutTemplate()).fullRectPoints();
  PdfFile file(path, size.width(), size.height(),
               QString::fromStdString(report.layoutTemplate().name));
  if (!file.isOpen()) return Written::No;
  for (std::size_t k = 0;; ++k) {
    std::optional<Page> page = report.page(k);
    // A file has a page, blank if need be, as the toolkit's writer gives.
    if (!page && k == 0) page = Page{};
    if (!page) break;
    if (!file.addPage(*page)) return Written::NeedsToolkit;
  }
  return file.finish() ? Written::Yes : Written::No;
}

}  // namespace

// The PDF is built beside its destination and renamed over it only when complete, so a failure
// leaves any earlier file at `out` as it was. `error` is set only when the result is false.
bool writePdf(Report& report, const std::filesystem::path& out, std::string& error) {
  const std::filesystem::path partial = out.string() + ".parcial";
  QFile::remove(QString::fromStdString(partial.string()));
  // Every page says "of how many": the page index is made first, a pass that
  // holds where each page starts and nothing of its records.
  report.indexTo(kAllPages);
  Written written = writePdfFile(report, partial);
  if (written == Written::NeedsToolkit)
    written =
        paintPdf(report, QString::fromStdString(partial.string())) ? Written::Yes : Written::No;
  std::error_code ec;
  // On failure file_size returns the largest value, which passes the test above zero; hence the
  // check of ec after it.
  if (written == Written::Yes && std::filesystem::file_size(partial, ec) > 0 && !ec) {
    std::filesystem::rename(partial, out, ec);
    if (!ec) return true;
  }
  std::filesystem::remove(partial, ec);
  error = "No se pudo escribir el archivo PDF " + out.string() + ".";
  return false;
}

void setPageLayout(QPrinter& printer, const Template& t) {
  printer.setFullPage(true);
  printer.setPageLayout(pageLayoutOf(t));
}

// Pages count from 1 and both ends are included: 2 to 4 paints indexes 1, 2 and 3. Zero or less
// leaves that end open. A range beyond the last page paints nothing and can still return true.
bool printReport(Report& report, QPrinter& printer, int copies, std::string& error, int fromPage,
                 int toPage) {
  report.indexTo(kAllPages);
  setPageLayout(printer, report.layoutTemplate());
  printer.setCopyCount(std::max(1, copies));
  QPainter p;
  if (!p.begin(&printer)) {
    error = "No se pudo iniciar la impresión en " + printer.printerName().toStdString() + ".";
    return false;
  }
  const std::size_t first = fromPage > 0 ? std::size_t(fromPage - 1) : 0;
  // Tells the first page painted, which need not be index 0, so that newPage comes only between
  // pages.
  bool any = false;
  for (std::size_t k = first; toPage <= 0 || k < std::size_t(toPage); ++k) {
    std::optional<Page> page = report.page(k);
    if (!page) break;
    if (any) printer.newPage();
    paintPage(p, *page, printer.resolution());
    any = true;
  }
  if (!p.end()) {
    error = "La impresión no terminó bien.";
    return false;
  }
  return true;
}

}  // namespace teskal::report
