#include "platform/report/qt/text_run.h"

#include <cmath>
#include <map>
#include <tuple>

namespace teskal::report {
namespace {

// The text's glyphs and their positions from its start; false when the
// font lacks one of its characters.
bool glyphsOf(const QRawFont& raw, const QString& text, QList<quint32>& glyphs,
              QList<QPointF>& positions, double& width) {
  if (!raw.isValid()) return false;
  glyphs = raw.glyphIndexesForString(text);
  for (qsizetype i = 0; i < glyphs.size(); ++i)
    if (glyphs[i] == 0 && !text[i].isSpace()) return false;
  const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
  positions.resize(glyphs.size());
  width = 0;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    positions[i] = QPointF(width, 0);
    width += advances[i].x();
  }
  return true;
}

}  // namespace

const Face& faceFor(const FontSpec& spec, double points, double dpi) {
  using Key = std::tuple<std::string, long, bool, bool, long>;
  static std::map<Key, Face> faces;
  // Sizes made smaller to fit are kept to a twentieth of a point.
  const Key key{spec.family, std::lround(points * 20), spec.bold, spec.italic, std::lround(dpi)};
  if (auto hit = faces.find(key); hit != faces.end()) return hit->second;
  if (faces.size() >= 256) faces.clear();
  Face face;
  face.font = QFont(QString::fromStdString(spec.family));
  face.font.setPointSizeF(points);
  face.font.setBold(spec.bold);
  face.font.setItalic(spec.italic);
  face.font.setHintingPreference(QFont::PreferNoHinting);
  face.raw = QRawFont::fromFont(face.font);
  face.raw.setPixelSize(points * dpi / 72.0);
  return faces.emplace(key, std::move(face)).first->second;
}

bool placeText(const TextItem& t, const QRectF& box, double dpi, double scale, TextRun& run) {
  run.text = QString::fromStdString(t.text);
  const QString& text = run.text;
  run.face = &faceFor(t.font, t.font.size, dpi);
  double wide = 0;
  if (!glyphsOf(run.face->raw, text, run.glyphs, run.positions, wide)) return false;
  if (t.fit && wide > box.width() && wide > 0) {
    const double ratio = std::max(4.0, t.font.size * box.width() / wide * 0.98) / t.font.size;
    run.face = &faceFor(t.font, t.font.size * ratio, dpi);
    if (!glyphsOf(run.face->raw, text, run.glyphs, run.positions, wide)) return false;
  }
  // A left-aligned text wider than its column is cut to the characters that
  // fit whole: clipped, it still read on into the next column in a PDF's text
  // and showed the half of a letter at the edge.
  if (!t.fit && t.align == Align::Left && wide > box.width()) {
    qsizetype n = 0;
    while (n < run.glyphs.size() &&
           (n + 1 < run.glyphs.size() ? run.positions[n + 1].x() : wide) <= box.width())
      ++n;
    wide = n < run.glyphs.size() ? run.positions[n].x() : wide;
    run.glyphs.resize(n);
    run.positions.resize(n);
    run.text.truncate(n);
  }
  const double x = t.align == Align::Right    ? box.right() - wide
                   : t.align == Align::Center ? box.left() + (box.width() - wide) / 2
                                              : box.left();
  const double ascent = run.face->raw.ascent(), descent = run.face->raw.descent();
  run.origin = QPointF(x, box.top() + (box.height() - (ascent + descent)) / 2 + ascent);
  // Only a text wider than its box is clipped to it (clipping costs in a PDF).
  run.clip = !t.fit && wide > box.width();
  if (run.clip) run.clipRect = box.adjusted(-10 * scale, -box.height(), 10 * scale, box.height());
  return true;
}

}  // namespace teskal::report
