#pragma once
// A report's pages written straight as a PDF file, one page at a time: each
// text one string of its font's glyphs, placed where the painter puts it,
// the fonts embedded with only the glyphs used and a map back to their
// characters (for search and copy), pictures as lossless images. The
// toolkit's PDF writer positions every glyph on its own, which made the page
// content of a long report ten times what it shows.
#include <QRawFont>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/layout.h"

namespace teskal::report {

class PdfFile {
 public:
  // A file at `path` of pages `width` x `height` points.
  PdfFile(const std::filesystem::path& path, double width, double height, const QString& title);
  ~PdfFile();
  PdfFile(const PdfFile&) = delete;
  PdfFile& operator=(const PdfFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }
  // Adds the page; false when a text needs what only the toolkit's writer
  // draws (a character its font lacks, a style its font file does not have,
  // a font without TrueType outlines) or a chart: nothing more should be
  // added then.
  bool addPage(const Page& page);
  // Writes the fonts, the page tree and the cross-reference table; false
  // when the file could not be written whole.
  bool finish();

 private:
  struct Font;
  struct Image {
    int id = 0;  // 0: the file does not load
    int width = 0, height = 0;
  };
  int newObject();
  void beginObject(int id);
  // `level` of zlib compression, 0 for none.
  void writeStream(int id, const std::string& dict, const QByteArray& data, int level);
  void write(const std::string& s);
  Font* fontFor(const FontSpec& spec, const QRawFont& raw);
  const Image& imageFor(const std::filesystem::path& path);
  void writeFont(Font& f);

  std::FILE* file_ = nullptr;
  std::uint64_t written_ = 0;
  double width_, height_;
  QString title_;
  std::vector<std::uint64_t> offsets_;  // by object number, from 1
  std::vector<int> pages_;
  std::map<std::string, std::unique_ptr<Font>> fonts_;
  std::map<std::string, Image> images_;
  std::string content_;
};

}  // namespace teskal::report
