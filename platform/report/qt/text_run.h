#pragma once
// Where a report text goes: its font's glyphs, their positions and the
// baseline, worked out once for the painter and for the PDF file alike, so
// both put every glyph in the same place.
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>

#include "platform/report/layout.h"

namespace teskal::report {

// A font at a size and resolution, resolved once. Texts are drawn as glyph
// runs of the font's own glyphs and design advances, without text shaping:
// shaping every field twice (to measure it and to draw it) was most of the
// time of a long report. Unhinted design metrics keep the same widths on
// screen, printer and PDF.
struct Face {
  QFont font;  // for a text with a character the font has no glyph for
  QRawFont raw;
};
const Face& faceFor(const FontSpec& spec, double points, double dpi);

struct TextRun {
  QString text;
  const Face* face = nullptr;
  QList<quint32> glyphs;
  QList<QPointF> positions;  // from the run's start, in device dots
  QPointF origin;            // the start of the baseline
  bool clip = false;         // wider than its box: drawn clipped to clipRect
  QRectF clipRect;
};

// The text in its box (device dots at `dpi`, `scale` dots per twip), made
// smaller when it must fit. False when its font lacks one of its characters:
// then only the toolkit's text layout can draw it.
bool placeText(const TextItem& t, const QRectF& box, double dpi, double scale, TextRun& run);

}  // namespace teskal::report
