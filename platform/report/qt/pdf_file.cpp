/*
 * Writes report pages straight into a PDF file, object by object, without the toolkit's PDF
 * writer. The constructor reserves the four objects that tie the file together, addPage turns one
 * page into a content stream, and finish, called once after the last page, writes the fonts, the
 * shared resources, the page list and the table of offsets. Pictures are written when first met,
 * but fonts wait for finish, since each embeds only the glyphs that the pages used. Every byte is
 * counted in written_, because the closing table needs each object's exact position. A false from
 * addPage means that this writer cannot draw the page.
 */
#include "platform/report/qt/pdf_file.h"

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/report/qt/text_run.h"

namespace teskal::report {
namespace {

// Texts are placed as the painter places them on a 600 dpi device (the
// resolution the toolkit's PDF writer was given), then turned into points.
constexpr double kDpi = 600, kDotsPerTwip = kDpi / 1440, kPointsPerDot = 72 / kDpi;

// Compression: the fastest for page content (most of a long report's time),
// the smallest for fonts and pictures, written once.
constexpr int kFastest = 1, kSmallest = 6;

// A number for the page content: at most three decimals, no trailing zeros.
void number(std::string& out, double v) {
  // Counts in whole thousandths, so no exponent or locale's comma can appear and a tiny negative
  // becomes plain 0. -12.305 is -12305: a minus sign, 12, then the decimals from 305.
  long long m = std::llround(v * 1000);
  if (m < 0) {
    out += '-';
    m = -m;
  }
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, m / 1000).ptr);
  // Digits are written only while something is left: 250 gives ".25" and 5 gives ".005".
  if (int f = int(m % 1000); f != 0) {
    out += '.';
    out += char('0' + f / 100);
    if ((f %= 100) != 0) {
      out += char('0' + f / 10);
      if (f % 10 != 0) out += char('0' + f % 10);
    }
  }
  // The blank separates operands, so callers can follow a number directly with an operator or a
  // name.
  out += ' ';
}

void color(std::string& out, std::uint32_t c, const char* op) {
  number(out, ((c >> 16) & 0xFF) / 255.0);
  number(out, ((c >> 8) & 0xFF) / 255.0);
  number(out, (c & 0xFF) / 255.0);
  out += op;
}

std::string hex4(unsigned v) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[(v >> 12) & 15], digits[(v >> 8) & 15], digits[(v >> 4) & 15], digits[v & 15]};
}

// A text as a PDF text string: UTF-16 with its byte order mark, in hex.
std::string textString(const QString& s) {
  std::string out = "<FEFF";
  for (QChar c : s) out += hex4(c.unicode());
  return out + ">";
}

// Font and JPEG numbers have their high byte first. Reading past the end gives 0 instead of
// failing, so a table that is missing or cut short shows up as zeros that fontFor's checks refuse.
unsigned u16(const QByteArray& d, qsizetype at) {
  if (at < 0 || at + 2 > d.size()) return 0;
  return (unsigned(uchar(d[at])) << 8) | uchar(d[at + 1]);
}
int i16(const QByteArray& d, qsizetype at) { return std::int16_t(u16(d, at)); }
std::uint32_t u32(const QByteArray& d, qsizetype at) {
  return (std::uint32_t(u16(d, at)) << 16) | u16(d, at + 2);
}
// Writes over bytes that must already be there, unlike the reading functions, which check the
// range.
void put16(QByteArray& d, qsizetype at, unsigned v) {
  d[at] = char(v >> 8);
  d[at + 1] = char(v);
}
void put32(QByteArray& d, qsizetype at, std::uint32_t v) {
  put16(d, at, v >> 16);
  put16(d, at + 2, v & 0xFFFF);
}
void append32(QByteArray& d, std::uint32_t v) {
  d.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}

// The colour channels of a JPEG file of 8 bits a channel, grey (1) or colour
// (3), of the size given; 0 for any other file.
int jpegChannels(const QByteArray& d, int width, int height) {
  if (u16(d, 0) != 0xFFD8) return 0;
  // Goes from segment to segment. A segment's length counts its own two bytes but not the two of
  // the marker, hence the 2 added at the foot of the loop.
  for (qsizetype at = 2; at + 4 <= d.size();) {
    if (uchar(d[at]) != 0xFF) return 0;
    const int marker = uchar(d[at + 1]);
    // A marker may be preceded by any number of FF fill bytes.
    if (marker == 0xFF) {
      ++at;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return 0;  // image data before any frame
    // C4, C8 and CC lie within the range of the frame markers but do not start a frame.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 10 > d.size()) return 0;
      const int channels = uchar(d[at + 9]);
      // After marker and length come the bits per channel, the height, the width and the channel
      // count. Height and width must match the decoded picture; four channels (CMYK) are refused,
      // so such a file is embedded as pixels.
      const bool fits = uchar(d[at + 4]) == 8 && int(u16(d, at + 5)) == height &&
                        int(u16(d, at + 7)) == width && (channels == 1 || channels == 3);
      // Arithmetic coding (C9-CB, CD-CF) is outside what viewers must read.
      return fits && marker <= 0xC2 ? channels : 0;
    }
    at += 2 + u16(d, at + 2);
  }
  return 0;
}

// The zlib stream of a Flate filter (qCompress puts the length first).
QByteArray deflate(const QByteArray& data, int level) { return qCompress(data, level).mid(4); }

}  // namespace

// An embedded font: the tables of its TrueType file and the glyphs drawn,
// numbered again in the order first drawn (0 stays the missing glyph), so
// the file embedded holds those glyphs only.
struct PdfFile::Font {
  // Five ids in a row are reserved together, so the others are found as id + 1 to id + 4.
  int id = 0;  // the font; its descendant, descriptor, file and map follow
  std::string resource, name;
  bool italic = false;
  QByteArray head, hhea, maxp, hmtx, loca, glyf, cvt, fpgm, prep;
  // `metrics` is how many glyphs have an advance of their own in hmtx; the glyphs after them share
  // the last one.
  int glyphs = 0, unitsPerEm = 1000, metrics = 0;
  bool longLoca = false;
  // `number` turns the file's glyph into ours and `drawn` turns it back. `unicode` runs parallel
  // to `drawn` until subset() adds the parts of composite glyphs, which have no character.
  std::vector<quint16> number;    // by the file's glyph: its number here, 0 if not drawn
  std::vector<quint32> drawn;     // by number here: the file's glyph
  std::vector<char16_t> unicode;  // by number here: the character it was drawn for

  // The number of the file's glyph `g`, drawn for `c`.
  unsigned use(quint32 g, char16_t c) {
    // `g` must be below `glyphs`, which addPage checks first. A glyph drawn for two characters
    // keeps the first one for searching and copying.
    if (g == 0) return 0;
    if (number[g] == 0) {
      number[g] = quint16(drawn.size());
      drawn.push_back(g);
      unicode.push_back(c);
    }
    return number[g];
  }
  std::pair<std::uint32_t, std::uint32_t> glyphRange(quint32 g) const {
    // A short loca table stores half of each offset, hence the doubling.
    const std::uint32_t a = longLoca ? u32(loca, 4 * g) : 2 * u16(loca, 2 * g);
    const std::uint32_t b = longLoca ? u32(loca, 4 * g + 4) : 2 * u16(loca, 2 * g + 2);
    // A range out of order or past the table is taken as an empty glyph.
    if (a > b || b > std::uint32_t(glyf.size())) return {0, 0};
    return {a, b};
  }
  unsigned advanceUnits(quint32 g) const { return u16(hmtx, 4 * std::min<int>(g, metrics - 1)); }
  int bearing(quint32 g) const {
    // After the first `metrics` pairs of four bytes only bearings of two bytes follow: with 3
    // metrics, glyph 5 is at 4 * 3 + 2 * 2 = 16.
    return int(g) < metrics ? i16(hmtx, 4 * g + 2) : i16(hmtx, 4 * metrics + 2 * (g - metrics));
  }
  // PDF font measures are in thousandths of the em: 1024 units of 2048 give 500.
  double scaled(int v) const { return v * 1000.0 / unitsPerEm; }
  QByteArray subset();
};

// The font file of the glyphs drawn, in their numbers here.
QByteArray PdfFile::Font::subset() {
  QByteArray outGlyf, outLoca, outHmtx;
  // A composite glyph (accented letters) draws other glyphs: they are added
  // as they are met, and its references renumbered.
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    append32(outLoca, std::uint32_t(outGlyf.size()));
    // Copied out, because `drawn` can grow below and move its contents.
    const quint32 g = drawn[k];
    outHmtx.append(4, '\0');
    put16(outHmtx, 4 * qsizetype(k), advanceUnits(g));
    put16(outHmtx, 4 * qsizetype(k) + 2, unsigned(bearing(g)) & 0xFFFF);
    const auto [a, b] = glyphRange(g);
    QByteArray data(glyf.constData() + a, b - a);
    // A negative contour count marks a composite glyph; its parts start after the 10-byte header.
    // `data` is a copy, so renumbering leaves the font's own table as it was.
    if (data.size() >= 10 && i16(data, 0) < 0) {
      for (qsizetype at = 10; at + 4 <= data.size();) {
        const unsigned flags = u16(data, at);
        const quint32 part = u16(data, at + 2);
        if (part >= quint32(glyphs)) break;
        // A part not drawn before goes to the end of `drawn`, where the outer loop reaches it
        // later, so composites made of composites are followed as well.
        if (number[part] == 0 && part != 0) {
          number[part] = quint16(drawn.size());
          drawn.push_back(part);
        }
        put16(data, at + 2, number[part]);
        // The length of a part depends on its flags: 1 for offsets of two bytes each, 8, 40 and 80
        // (hex) for one, two or four scale values, 20 for another part to come. Flags 21 give 4 +
        // 4 = 8 bytes.
        at += 4 + ((flags & 1) ? 4 : 2) +
              ((flags & 8)      ? 2
               : (flags & 0x40) ? 4
               : (flags & 0x80) ? 8
                                : 0);
        if (!(flags & 0x20)) break;
      }
    }
    // Each glyph is padded to a multiple of four bytes, so the next offset is aligned.
    outGlyf += data;
    while (outGlyf.size() % 4) outGlyf.append('\0');
  }
  // loca has one entry more than there are glyphs: the end of the last.
  append32(outLoca, std::uint32_t(outGlyf.size()));
  // Taken only now, as the loop may have added parts.
  const auto count = unsigned(drawn.size());
  QByteArray outHead = head, outHhea = hhea, outMaxp = maxp;
  put32(outHead, 8, 0);   // the whole file's checksum, not kept
  put16(outHead, 50, 1);  // long offsets
  // Every glyph here got a full advance and bearing pair, so the number of metrics equals the
  // number of glyphs.
  put16(outHhea, 34, count);
  put16(outMaxp, 4, count);
  // In the order of their tags, as the font's directory requires. There is no character map: the
  // PDF addresses glyphs by number.
  const std::vector<std::pair<const char*, const QByteArray*>> tables = {
      {"cvt ", &cvt},     {"fpgm", &fpgm},    {"glyf", &outGlyf},
      {"head", &outHead}, {"hhea", &outHhea}, {"hmtx", &outHmtx},
      {"loca", &outLoca}, {"maxp", &outMaxp}, {"prep", &prep}};
  int tableCount = 0;
  for (const auto& t : tables) tableCount += !t.second->isEmpty();
  // The header wants the largest power of two within the table count, and its exponent. Nine
  // tables give 8 and 3, so the fields below are 128, 3 and 9 * 16 - 128 = 16.
  int power = 1, log = 0;
  while (power * 2 <= tableCount) power *= 2, ++log;
  QByteArray out;
  append32(out, 0x00010000);
  out.append(char(0)).append(char(tableCount));
  out.append(char(0)).append(char(power * 16));
  out.append(char(0)).append(char(log));
  out.append(char(0)).append(char(tableCount * 16 - power * 16));
  // Table offsets count from the start of the font: a 12-byte header and 16 bytes for each table
  // come first, 156 for nine.
  std::uint32_t at = 12 + 16 * tableCount;
  QByteArray data;
  for (const auto& [tag, table] : tables) {
    if (table->isEmpty()) continue;
    QByteArray padded = *table;
    while (padded.size() % 4) padded.append('\0');
    std::uint32_t sum = 0;
    // The checksum covers the padded table, while the length written below is the unpadded one.
    for (qsizetype i = 0; i < padded.size(); i += 4) sum += u32(padded, i);
    out.append(tag, 4);
    append32(out, sum);
    append32(out, at + std::uint32_t(data.size()));
    append32(out, std::uint32_t(table->size()));
    data += padded;
  }
  return out + data;
}

PdfFile::PdfFile(const std::filesystem::path& path, double width, double height,
                 const QString& title)
    : file_(std::fopen(path.c_str(), "wb")), width_(width), height_(height), title_(title) {
  // A file that did not open leaves file_ null, and addPage and finish then answer false.
  if (!file_) return;
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  // The second line is a comment of bytes above 127, which tells other programs that the file is
  // binary.
  write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
  // They get ids 1 to 4 in this order; pages refer to 2 and 4 long before finish writes them.
  for (int i = 0; i < 4; ++i) newObject();  // catalog, page tree, information, resources
}

PdfFile::~PdfFile() {
  // Only closes. Without finish the file has no page list or table of offsets.
  if (file_) std::fclose(file_);
}

void PdfFile::write(const std::string& s) {
  std::fwrite(s.data(), 1, s.size(), file_);
  // Bytes written any other way must be added to written_ too, or every later offset is off. Write
  // errors are not looked at here; finish asks for them.
  written_ += s.size();
}

int PdfFile::newObject() {
  // Ids count from 1, so id n has its offset at n - 1. It stays 0 until beginObject, which must
  // come for every reserved id before finish.
  offsets_.push_back(0);
  return int(offsets_.size());
}

void PdfFile::beginObject(int id) {
  offsets_[id - 1] = written_;
  write(std::to_string(id) + " 0 obj\n");
}

// Level 0 writes the bytes as they are, for data that is already compressed and whose filter
// `dict` names. /Length is the size after compression.
void PdfFile::writeStream(int id, const std::string& dict, const QByteArray& data, int level) {
  const bool compress = level > 0;
  const QByteArray bytes = compress ? deflate(data, level) : data;
  beginObject(id);
  write("<< " + dict + (compress ? " /Filter /FlateDecode" : "") + " /Length " +
        std::to_string(bytes.size()) + " >>\nstream\n");
  std::fwrite(bytes.constData(), 1, bytes.size(), file_);
  written_ += bytes.size();
  write("\nendstream\nendobj\n");
}

PdfFile::Font* PdfFile::fontFor(const FontSpec& spec, const QRawFont& raw) {
  // The size is not part of the key: one embedded font serves every size.
  const std::string key = spec.family + (spec.bold ? "|b" : "|") + (spec.italic ? "i" : "");
  if (auto hit = fonts_.find(key); hit != fonts_.end()) return hit->second.get();
  auto f = std::make_unique<Font>();
  f->head = raw.fontTable("head");
  f->hhea = raw.fontTable("hhea");
  f->maxp = raw.fontTable("maxp");
  f->hmtx = raw.fontTable("hmtx");
  f->loca = raw.fontTable("loca");
  f->glyf = raw.fontTable("glyf");
  f->cvt = raw.fontTable("cvt ");
  f->fpgm = raw.fontTable("fpgm");
  f->prep = raw.fontTable("prep");
  f->glyphs = int(u16(f->maxp, 4));
  f->unitsPerEm = int(u16(f->head, 18));
  f->metrics = int(u16(f->hhea, 34));
  f->longLoca = i16(f->head, 50) == 1;
  // The file must be the style asked for: a bold or slant the toolkit makes
  // up from another file is drawn only by its own writer.
  const unsigned style = u16(f->head, 44);
  // Later reads rely on these sizes: a full pair for each metric, and one loca entry more than
  // glyphs. A font without a glyf table is refused too.
  const bool usable = f->head.size() >= 54 && f->hhea.size() >= 36 && !f->glyf.isEmpty() &&
                      f->glyphs > 0 && f->unitsPerEm > 0 && f->metrics > 0 &&
                      f->hmtx.size() >= 4 * f->metrics &&
                      f->loca.size() >= (f->longLoca ? 4 : 2) * (f->glyphs + 1) &&
                      bool(style & 1) == spec.bold && bool(style & 2) == spec.italic;
  // The refusal is kept as null, so the same font is not examined again.
  if (!usable) return fonts_.emplace(key, nullptr).first->second.get();
  f->id = newObject();
  for (int i = 0; i < 4; ++i) newObject();
  // Refused fonts count in the size as well, so numbers may be skipped but never repeated.
  f->resource = "F" + std::to_string(fonts_.size() + 1);
  f->italic = spec.italic;
  // A subset's name: six capitals, a plus sign and the font's own name.
  std::string tag = "TSKAAA";
  // The two last letters count the fonts: with 27 already known the tag is TSKABB.
  tag[4] = char('A' + fonts_.size() / 26 % 26);
  tag[5] = char('A' + fonts_.size() % 26);
  f->name = tag + "+";
  // Blanks and other characters are dropped, as many would need escaping in a PDF name.
  for (QChar c : raw.familyName() + raw.styleName())
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
      f->name += char(c.unicode());
  f->number.assign(f->glyphs, 0);
  // Place 0 is taken by the missing glyph, so the first glyph drawn gets number 1.
  f->drawn = {0};
  f->unicode = {0};
  return fonts_.emplace(key, std::move(f)).first->second.get();
}

const PdfFile::Image& PdfFile::imageFor(const std::filesystem::path& path) {
  const std::string key = path.string();
  if (auto hit = images_.find(key); hit != images_.end()) return hit->second;
  // The entry is made before the file is read: a picture that cannot be read stays there with id 0
  // and is not tried again.
  Image& image = images_[key];
  QFile in(QString::fromStdString(key));
  const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  const QImage source = QImage::fromData(bytes);
  if (source.isNull()) return image;
  image.width = source.width();
  image.height = source.height();
  std::string dict = "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) +
                     " /Height " + std::to_string(image.height);
  // Large pictures are smoothed when scaled, as on screen.
  const std::string smooth = image.width > 200 ? " /Interpolate true" : "";
  // A JPEG goes in as it is: the viewer decodes it as the screen does.
  if (const int channels = jpegChannels(bytes, image.width, image.height); channels != 0) {
    image.id = newObject();
    writeStream(image.id,
                dict + " /BitsPerComponent 8 /ColorSpace " +
                    (channels == 1 ? "/DeviceGray" : "/DeviceRGB") + smooth + " /Filter /DCTDecode",
                bytes, 0);
    return image;
  }
  const bool gray = source.allGray();
  const QImage pixels =
      source.convertToFormat(gray ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  const int channels = gray ? 1 : 3;
  QByteArray data;
  // Rows are copied one at a time because QImage pads each to a multiple of four bytes: a colour
  // row 5 dots wide is 15 bytes in 16.
  data.reserve(qsizetype(image.width) * image.height * channels);
  for (int y = 0; y < image.height; ++y)
    data.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), image.width * channels);
  // Black and white only (a QR code): a bit a dot.
  const bool mono =
      gray && std::all_of(data.cbegin(), data.cend(), [](char c) { return c == 0 || c == -1; });
  if (mono) {
    QByteArray bits;
    // Each row starts on a new byte, so 10 dots take 2 bytes. The leftmost dot is the highest bit:
    // dot 10 sets 0x20 in the second byte.
    const int row = (image.width + 7) / 8;
    bits.fill('\0', qsizetype(row) * image.height);
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (data[qsizetype(y) * image.width + x] != 0)
          bits[qsizetype(y) * row + x / 8] =
              char(bits[qsizetype(y) * row + x / 8] | (0x80 >> (x % 8)));
    data = bits;
  }
  dict += std::string(" /BitsPerComponent ") + (mono ? "1" : "8") + " /ColorSpace " +
          (gray ? "/DeviceGray" : "/DeviceRGB") + smooth;
  // Transparency goes in a grey picture of its own. It is written first, whole, since one object
  // cannot be begun inside another.
  if (source.hasAlphaChannel()) {
    const QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    QByteArray mask;
    for (int y = 0; y < image.height; ++y)
      mask.append(reinterpret_cast<const char*>(alpha.constScanLine(y)), image.width);
    const int maskId = newObject();
    writeStream(maskId,
                "/Type /XObject /Subtype /Image /Width " + std::to_string(image.width) +
                    " /Height " + std::to_string(image.height) +
                    " /BitsPerComponent 8 /ColorSpace /DeviceGray",
                mask, kSmallest);
    dict += " /SMask " + std::to_string(maskId) + " 0 R";
  }
  image.id = newObject();
  writeStream(image.id, dict, data, kSmallest);
  return image;
}

// Draws boxes, pictures, rules and texts in that order, each over the ones before. Page items are
// in twips from the top left and PDF counts points from the bottom left, hence the division by 20
// and the subtraction from the height. The page's own objects are written only at the end, so one
// refused on the way is never listed.
bool PdfFile::addPage(const Page& page) {
  // A chart is drawn as the screen draws it, through the toolkit's writer.
  if (!file_ || !page.charts.empty()) return false;
  const double h = height_;
  std::string& out = content_;
  out.clear();
  for (const BoxItem& b : page.boxes) {
    if (!b.fill && b.pen <= 0) continue;
    // q and Q enclose each box, picture and rule so that its colours and widths do not reach what
    // follows.
    out += "q ";
    if (b.fill) color(out, *b.fill, "rg ");
    if (b.pen > 0) {
      number(out, b.pen);
      out += "w 2 J 2 j 0 G ";
    }
    // A rectangle is given by its lower left corner: on a page 842 points high, a box at y 1440
    // and 720 high starts at 842 - 108 = 734.
    number(out, b.x / 20);
    number(out, h - (b.y + b.h) / 20);
    number(out, b.w / 20);
    number(out, b.h / 20);
    out += b.fill && b.pen > 0 ? "re B Q\n" : b.fill ? "re f Q\n" : "re S Q\n";
  }
  const double s = kDotsPerTwip, k = kPointsPerDot;
  for (const ImageItem& i : page.images) {
    // This may write the picture into the file at once, which is possible because no object of the
    // page has been begun yet.
    const Image& image = imageFor(i.path);
    if (image.id == 0) continue;
    const QRectF target(i.x * s, i.y * s, i.w * s, i.h * s);
    // The picture keeps its proportions and stands at the top left of its frame: 200 x 100 in a
    // frame of 300 x 300 becomes 300 x 150.
    const QSizeF fitted =
        QSizeF(image.width, image.height).scaled(target.size(), Qt::KeepAspectRatio);
    out += "q ";
    number(out, fitted.width() * k);
    out += "0 0 ";
    number(out, fitted.height() * k);
    number(out, target.left() * k);
    number(out, h - (target.top() + fitted.height()) * k);
    out += "cm /Im" + std::to_string(image.id) + " Do Q\n";
  }
  for (const RuleItem& r : page.rules) {
    out += "q ";
    // A width of 0 would mean the thinnest line the device can draw, so the pen has a lower limit.
    number(out, std::max(0.1, r.pen));
    out += "w 0 J 2 j 0 G ";
    number(out, r.x1 / 20);
    number(out, h - r.y1 / 20);
    out += "m ";
    number(out, r.x2 / 20);
    number(out, h - r.y2 / 20);
    out += "l S Q\n";
  }
  // One text object for the page's texts; a font and a colour are set only
  // when they change.
  bool inText = false;
  const Font* font = nullptr;
  double size = 0;
  // Black is the colour a page starts with, so the first black text needs no colour operator.
  std::uint32_t fill = 0;
  TextRun run;
  for (const TextItem& t : page.texts) {
    const QRectF box(t.x * s, t.y * s, t.w * s, t.h * s);
    if (!placeText(t, box, kDpi, s, run)) return false;
    Font* f = fontFor(t.font, run.face->raw);
    const QString& text = run.text;
    // One glyph for each UTF-16 unit is required, as the loop below pairs them by position for the
    // character map.
    if (!f || run.glyphs.size() != text.size()) return false;
    // Kept for texts with a clip, whose closing Q undoes any font and colour set inside.
    const Font* fontBefore = font;
    const double sizeBefore = size;
    const std::uint32_t fillBefore = fill;
    if (run.clip) {
      // The state cannot be saved nor a clip set inside a text object, so the open one is ended
      // first.
      if (inText) out += "ET\n";
      out += "q ";
      number(out, run.clipRect.left() * k);
      number(out, h - run.clipRect.bottom() * k);
      number(out, run.clipRect.width() * k);
      number(out, run.clipRect.height() * k);
      out += "re W n ";
      inText = false;
    }
    if (!inText) {
      out += "BT ";
      inText = true;
    }
    const double points = run.face->raw.pixelSize() * k;
    if (f != font || points != size) {
      out += "/" + f->resource + " ";
      number(out, points);
      out += "Tf ";
      font = f;
      size = points;
    }
    if (t.color != fill) {
      color(out, t.color, "rg ");
      fill = t.color;
    }
    // Each text sets its full position, so none depends on where the one before it ended.
    out += "1 0 0 1 ";
    number(out, run.origin.x() * k);
    number(out, h - run.origin.y() * k);
    out += "Tm (";
    for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
      const quint32 glyph = run.glyphs[i];
      if (glyph >= quint32(f->glyphs)) return false;
      // Each glyph is two bytes, high byte first, as the Identity-H encoding reads them.
      const unsigned g = f->use(glyph, text[i].unicode());
      for (const char c : {char(g >> 8), char(g & 0xFF)}) {
        // Any byte value can occur in a glyph's number: glyph 40 holds the byte of "(". Brackets
        // and backslashes need a backslash, and a bare carriage return would be read back as a
        // line feed.
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        if (c == '\r')
          out += "\\r";
        else
          out += c;
      }
    }
    out += ") Tj\n";
    if (run.clip) {
      // The clip's end puts back the font and colour set before it.
      out += "ET Q\n";
      inText = false;
      font = fontBefore;
      size = sizeBefore;
      fill = fillBefore;
    }
  }
  if (inText) out += "ET\n";
  const int pageId = newObject(), contentId = newObject();
  // The stream borrows the bytes of content_ without copying, so they must stay unchanged until it
  // is written.
  writeStream(contentId, "", QByteArray::fromRawData(out.data(), qsizetype(out.size())), kFastest);
  beginObject(pageId);
  std::string dict = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  number(dict, width_);
  number(dict, height_);
  write(dict + "] /Resources 4 0 R /Contents " + std::to_string(contentId) + " 0 R >>\nendobj\n");
  pages_.push_back(pageId);
  return true;
}

// Must run after the last page, when the list of glyphs is complete. It writes the five objects
// that fontFor reserved.
void PdfFile::writeFont(Font& f) {
  const std::string id = std::to_string(f.id);
  auto ref = [&f](int n) { return std::to_string(f.id + n) + " 0 R"; };
  beginObject(f.id);
  write("<< /Type /Font /Subtype /Type0 /BaseFont /" + f.name +
        " /Encoding /Identity-H /DescendantFonts [" + ref(1) + "] /ToUnicode " + ref(4) +
        " >>\nendobj\n");
  // Widths go by our numbers from 0 upwards, in one list.
  std::string widths = "0 [";
  for (std::size_t g = 0; g < f.unicode.size(); ++g)
    number(widths, f.scaled(int(f.advanceUnits(f.drawn[g]))));
  widths += "] ";
  beginObject(f.id + 1);
  write("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + f.name +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
        " /FontDescriptor " +
        ref(2) + " /CIDToGIDMap /Identity /W [" + widths + "] >>\nendobj\n");
  std::string bbox;
  for (int at : {36, 38, 40, 42}) number(bbox, f.scaled(i16(f.head, at)));
  std::string metrics;
  number(metrics, f.scaled(i16(f.hhea, 4)));
  const std::string ascent = metrics;
  metrics.clear();
  number(metrics, f.scaled(i16(f.hhea, 6)));
  beginObject(f.id + 2);
  // Flag 4 marks a font with its own set of symbols and 64 a slanted one, which makes 68. The
  // numbers end in a blank, so the next name follows directly.
  write("<< /Type /FontDescriptor /FontName /" + f.name + " /Flags " + (f.italic ? "68" : "4") +
        " /FontBBox [" + bbox + "] /ItalicAngle " + (f.italic ? "-11" : "0") + " /Ascent " +
        ascent + "/Descent " + metrics + "/CapHeight " + ascent + "/StemV 80 /FontFile2 " + ref(3) +
        " >>\nendobj\n");
  // This adds the parts of composite glyphs to `drawn` without a character, so use() must not be
  // called afterwards.
  const QByteArray file = f.subset();
  writeStream(f.id + 3, "/Length1 " + std::to_string(file.size()), file, kSmallest);
  std::string map;
  std::vector<std::string> pairs;
  // Starts at 1, since the missing glyph stands for no character.
  for (std::size_t g = 1; g < f.unicode.size(); ++g)
    pairs.push_back(std::string("<")
                        .append(hex4(unsigned(g)))
                        .append("> <")
                        .append(hex4(f.unicode[g]))
                        .append(">\n"));
  // Maps our glyph numbers back to characters, so that the text can be searched and copied.
  map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A block may hold 100 pairs at most: 250 pairs go out as 100, 100 and 50.
  for (std::size_t i = 0; i < pairs.size(); i += 100) {
    const std::size_t n = std::min<std::size_t>(100, pairs.size() - i);
    map += std::to_string(n) + " beginbfchar\n";
    for (std::size_t j = i; j < i + n; ++j) map += pairs[j];
    map += "endbfchar\n";
  }
  map += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  writeStream(f.id + 4, "", QByteArray::fromStdString(map), kSmallest);
}

bool PdfFile::finish() {
  if (!file_) return false;
  std::string fonts, images;
  for (const auto& [key, f] : fonts_) {
    if (!f) continue;
    writeFont(*f);
    fonts += "/" + f->resource + " " + std::to_string(f->id) + " 0 R ";
  }
  for (const auto& [key, image] : images_)
    if (image.id)
      images += "/Im" + std::to_string(image.id) + " " + std::to_string(image.id) + " 0 R ";
  // One resource dictionary for every page, which is why it waits until all fonts and pictures are
  // known.
  beginObject(4);
  write("<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font << " + fonts + ">> /XObject << " + images +
        ">> >>\nendobj\n");
  beginObject(1);
  write("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
  std::string kids;
  for (int p : pages_) kids += std::to_string(p) + " 0 R ";
  beginObject(2);
  write("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) +
        " >>\nendobj\n");
  beginObject(3);
  write("<< /Creator " + textString("Teskal") + " /Producer " + textString("Teskal") + " /Title " +
        textString(title_) + " /CreationDate (D:" +
        QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss").toStdString() +
        "Z) >>\nendobj\n");
  const std::uint64_t xref = written_;
  // One entry more than there are objects, because entry 0 is the fixed head of the free list.
  write("xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n");
  char entry[32];
  for (std::uint64_t o : offsets_) {
    // An entry must be exactly 20 bytes long, with the blank before the line end, since readers
    // find entries by position.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(o));
    write(entry);
  }
  write("trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
        " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
  // Flushed first, so that errors of bytes still in the buffer are seen as well.
  const bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  // file_ is emptied so that the destructor does not close it twice. The close comes first in the
  // condition and so happens even after an error.
  return std::fclose(std::exchange(file_, nullptr)) == 0 && ok;
}

}  // namespace teskal::report
