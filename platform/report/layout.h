#pragma once
// Lays a data file out on pages with its template, one page at a time.
//
// Flow bands (detail, group, and the one-line-per-record layout of sections
// the template does not name) fill the body top to bottom; header and footer
// bands sit in the fixed areas of every page and show the last record of
// their section read by the end of that page. A group band is kept with its
// first line and shown again at the top of a page its lines continue on.
//
// One streaming pass (indexTo) records where each page starts and the little
// state it needs, so any page is laid out again from its start alone: the
// first page is ready before the pass ends, and any page, printing and the
// PDF run in bounded memory however long the file.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/data_file.h"
#include "platform/report/report_template.h"

namespace teskal::report {

struct TextItem {
  double x = 0, y = 0, w = 0, h = 0;  // twips from the page's top left
  std::string text;
  FontSpec font;
  Align align = Align::Left;
  std::uint32_t color = 0;
  bool fit = false;  // drawn smaller when wider than w
};
struct RuleItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double pen = 0.5;  // points
};
struct BoxItem {
  double x = 0, y = 0, w = 0, h = 0;
  double pen = 0.5;
  std::optional<std::uint32_t> fill;
};
struct ImageItem {
  double x = 0, y = 0, w = 0, h = 0;
  std::filesystem::path path;
};

// A bar chart read from its figures file: the first record names the
// categories' column and the series (its fields), each other record a
// category and one figure per series. A file that cannot be read gives no
// series.
struct ChartItem {
  double x = 0, y = 0, w = 0, h = 0;
  std::vector<std::string> series;
  std::vector<std::string> categories;
  std::vector<std::vector<double>> values;  // per category, one per series
};
ChartItem readChart(const std::filesystem::path& figures);

struct Page {
  double width = 0, height = 0;
  std::vector<BoxItem> boxes;
  std::vector<RuleItem> rules;
  std::vector<ImageItem> images;
  std::vector<TextItem> texts;
  std::vector<ChartItem> charts;
};

struct ReportOptions {
  std::filesystem::path templateFolder;  // empty: report::templateFolder()
};

class Report {
 public:
  // Opens the data file and its template. Null with a Spanish message when
  // the file cannot be shown; a template that does not load gives the family
  // default or the generic layout, and its messages in warnings().
  static std::unique_ptr<Report> open(const std::filesystem::path& dataFile, std::string& error,
                                      const ReportOptions& options = {});
  ~Report();

  const Template& layoutTemplate() const { return template_; }
  // How the template was found: the file, the family default, or none (generic).
  enum class TemplateSource { File, Family, Generic };
  TemplateSource templateSource() const { return source_; }
  const std::filesystem::path& dataFile() const { return reader_->path(); }
  // Line warnings and template messages (the first 200).
  const std::vector<std::string>& warnings() const { return warnings_; }

  // Indexes pages until `pages` are known or the file ends; true when the
  // whole file is indexed.
  bool indexTo(std::size_t pages);
  bool indexComplete() const { return complete_; }
  // Pages known so far (all of them once indexComplete()).
  std::size_t pageCount() const { return starts_.size() - (complete_ ? 1 : 0); }
  // Page k (0-based) laid out; indexes up to it first. None past the end.
  std::optional<Page> page(std::size_t k);
  // Bytes of the file read by the index pass so far.
  std::uint64_t indexedBytes() const { return indexed_; }
  std::uint64_t fileSize() const { return reader_->size(); }
  std::size_t records() const { return records_; }

 private:
  struct Kept;
  struct Start {
    Position position;
    std::shared_ptr<const Kept> kept;
    std::shared_ptr<const Record> group;  // the group its lines may continue
    double pen = 1, spacing = 240;
  };
  Report() = default;
  // Lays out the page from `start`; fills `page` when given. Returns the next
  // page's start, none at the end of the file.
  std::optional<Start> layPage(const Start& start, Page* page, std::size_t number);
  void keep(std::shared_ptr<const Kept>& kept, const Record& record) const;
  void warn(const std::string& message);

  std::unique_ptr<DataFileReader> reader_;
  Template template_;
  TemplateSource source_ = TemplateSource::Generic;
  std::vector<std::string> keptSections_;
  bool keepsPrefixes_ = false;
  std::vector<Start> starts_;
  bool complete_ = false;
  std::uint64_t indexed_ = 0;
  std::size_t records_ = 0;
  std::vector<std::string> warnings_;
  bool warnedUnknown_ = false;
  bool lastPageEmpty_ = false;
};

}  // namespace teskal::report
