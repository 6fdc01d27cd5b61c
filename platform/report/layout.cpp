#include "platform/report/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/forms/text_metrics.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/records/cp1252.h"
#include "platform/report/barcode.h"
#include "platform/report/placeholders.h"

namespace teskal::report {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxWarnings = 200;
// The layout of sections a template does not name: one line per record.
constexpr double kGenericPoints = 7;
const char* const kGenericFamily = "DejaVu Sans Mono";

double genericLineHeight() { return kGenericPoints * 20 * 1.2; }

std::vector<std::string> genericLines(const Record& r, double width) {
  std::string text = r.section;
  for (std::size_t i = 1; i <= r.fields.size(); ++i) {
    const std::string f = r.field(i);
    if (f.empty()) continue;
    text += "  ";
    text += f;
  }
  return forms::wrapMonospace(text, width, kGenericPoints);
}

// A path a record gives ("C:\ProgramData\temp\teskalqr\FV1.png" or a
// folder of ours), found whatever the case of its last part.
// A relative path is the data file's folder's.
fs::path imagePath(const std::string& written, const fs::path& folder) {
  fs::path p(os::nativePath(written));
  if (p.is_relative()) p = folder / p;
  std::error_code ec;
  if (p.empty() || fs::exists(p, ec)) return p;
  if (auto found = os::findFileNoCase(p.parent_path(), p.filename().string())) return *found;
  return p;
}

}  // namespace

ChartItem readChart(const fs::path& figures) {
  ChartItem c;
  std::ifstream in(figures, std::ios::binary);
  std::string text;
  std::size_t number = 0;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    Line line = parseLine(records::decodeLine(text), ++number);
    if (line.kind != Line::Kind::Record) continue;
    std::vector<std::string> fields;
    for (std::size_t n = 1; n <= line.record.fields.size(); ++n)
      fields.push_back(line.record.field(n));
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    if (c.series.empty() && c.categories.empty()) {
      c.series = std::move(fields);
      continue;
    }
    std::vector<double> v;
    for (std::size_t k = 0; k < c.series.size(); ++k) {
      std::string f = k < fields.size() ? fields[k] : "";
      std::erase(f, ',');
      v.push_back(std::strtod(f.c_str(), nullptr));
    }
    c.categories.push_back(line.record.section);
    c.values.push_back(std::move(v));
  }
  return c;
}

namespace {

// Whether every text, image and barcode of the band comes out empty for the record.
bool nothingToShow(const Band& band, const Record& record) {
  ExpandContext ctx{&record, nullptr, 0, 0, false};
  for (const Element& e : band.elements) {
    if (e.kind != Element::Kind::Text && e.kind != Element::Kind::Image &&
        e.kind != Element::Kind::Barcode)
      continue;
    if (expand(e.text, ctx).find_first_not_of(' ') != std::string::npos) return false;
  }
  return true;
}

// A barcode as black boxes across its box, a quiet zone of ten modules on
// each side, so the screen, the printer and the PDF draw the same bars.
void placeBarcode(Page& page, const std::string& code, double x, double y, double w, double h) {
  const std::vector<int> widths = code128Widths(code);
  if (widths.empty() || w <= 0 || h <= 0) return;
  int modules = 20;
  for (int m : widths) modules += m;
  const double module = w / modules;
  double at = x + 10 * module;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    if (i % 2 == 0) page.boxes.push_back({at, y, widths[i] * module, h, 0, 0x000000});
    at += widths[i] * module;
  }
}

// One band's elements drawn on the page from (x0, y0), their marks filled in
// from `ctx`; the images and charts a file names are found beside it.
void drawBand(Page& page, const Band& band, ExpandContext ctx, double bodyWidth,
              const fs::path& dataFile, double x0, double y0) {
  for (const Element& e : band.elements) {
    switch (e.kind) {
      case Element::Kind::Text: {
        ctx.keepBlanks = e.keepBlanks;
        std::string text = expand(e.text, ctx);
        if (text.empty()) break;
        const double w = e.w > 0 ? e.w : std::max(0.0, bodyWidth - e.x);
        if (!e.wrap) {
          page.texts.push_back(
              {x0 + e.x, y0 + e.y, w, e.h, std::move(text), e.font, e.align, e.color, e.fit});
          break;
        }
        const double lineHeight = e.font.size * 20 * 1.25;
        const std::size_t room = std::max<std::size_t>(1, std::size_t(e.h / lineHeight + 0.01));
        std::vector<std::string> lines = forms::wrapText(text, w, e.font.size, e.font.bold);
        for (std::size_t i = 0; i < lines.size() && i < room; ++i)
          page.texts.push_back({x0 + e.x, y0 + e.y + double(i) * lineHeight, w, lineHeight,
                                std::move(lines[i]), e.font, e.align, e.color, false});
        break;
      }
      case Element::Kind::Rule:
        page.rules.push_back({x0 + e.x, y0 + e.y, x0 + e.x2, y0 + e.y2, e.pen});
        break;
      case Element::Kind::Box:
        page.boxes.push_back({x0 + e.x, y0 + e.y, e.w, e.h, e.pen, e.fill});
        break;
      case Element::Kind::Chart: {
        ctx.keepBlanks = false;
        const std::string path = expand(e.text, ctx);
        if (path.empty()) break;
        ChartItem c = readChart(imagePath(path, dataFile.parent_path()));
        c.x = x0 + e.x;
        c.y = y0 + e.y;
        c.w = e.w;
        c.h = e.h;
        page.charts.push_back(std::move(c));
        break;
      }
      case Element::Kind::Barcode: {
        ctx.keepBlanks = false;
        placeBarcode(page, expand(e.text, ctx), x0 + e.x, y0 + e.y, e.w, e.h);
        break;
      }
      case Element::Kind::Image: {
        ctx.keepBlanks = false;
        const std::string path = expand(e.text, ctx);
        if (!path.empty())
          page.images.push_back(
              {x0 + e.x, y0 + e.y, e.w, e.h, imagePath(path, dataFile.parent_path())});
        break;
      }
    }
  }
}

// A record without a band of its own, in the general format from (left, y0).
void drawGeneric(Page* page, const Record& r, double left, double width, double y0) {
  if (!page) return;
  FontSpec f{kGenericFamily, kGenericPoints, false, false};
  double ly = y0;
  for (std::string& text : genericLines(r, width)) {
    page->texts.push_back(
        {left, ly, width, genericLineHeight(), std::move(text), f, Align::Left, 0, false});
    ly += genericLineHeight();
  }
}

// A line of commands applied to the pen, the spacing and the body's rules;
// true when it asks for a new page after something was placed.
bool applyCommands(const std::vector<Command>& commands, double& pen, double& spacing, double& y,
                   bool& placed, Page* page, double left, double bodyTop) {
  for (const Command& c : commands) {
    switch (c.verb) {
      case Command::Verb::NewLine:
        y += spacing;
        placed = true;
        break;
      case Command::Verb::NewPage:
        if (placed) return true;
        break;
      case Command::Verb::Pen:
        pen = c.value;
        break;
      case Command::Verb::Spacing:
        spacing = c.value;
        break;
      case Command::Verb::Rule:
        if (page)
          page->rules.push_back({left + c.from, bodyTop + y + c.offset, left + c.to,
                                 bodyTop + y + c.offset, std::max(0.25, pen * 0.5)});
        placed = true;
        break;
    }
  }
  return false;
}

// Rules stay inside the margins, whatever length the writer or the template
// gave them (the ledgers' 15,400-twip rule on a narrower body); one left with
// no length there is dropped.
void clipRules(Page& page, const Template& t) {
  const double x0 = t.marginLeft, x1 = t.pageWidth - t.marginRight;
  const double y0 = t.marginTop, y1 = t.pageHeight - t.marginBottom;
  std::erase_if(page.rules, [&](RuleItem& r) {
    const bool hadLength = r.x1 != r.x2 || r.y1 != r.y2;
    r.x1 = std::clamp(r.x1, x0, x1);
    r.x2 = std::clamp(r.x2, x0, x1);
    r.y1 = std::clamp(r.y1, y0, y1);
    r.y2 = std::clamp(r.y2, y0, y1);
    return hadLength && r.x1 == r.x2 && r.y1 == r.y2;
  });
}

}  // namespace

// The records headers, footers and references show: per section its last
// record, or its last `rows` ones for a band that stacks them.
struct Report::Kept {
  std::map<std::string, std::vector<Record>, std::less<>> last;
};

Report::~Report() = default;

std::unique_ptr<Report> Report::open(const fs::path& dataFile, std::string& error,
                                     const ReportOptions& options) {
  std::unique_ptr<Report> r(new Report());
  r->reader_ = DataFileReader::open(dataFile, error);
  if (!r->reader_) return nullptr;
  const fs::path folder =
      options.templateFolder.empty() ? templateFolder() : options.templateFolder;
  const std::string line = r->reader_->templateName();
  std::optional<Template> chosen;
  // A program that ships layouts of its own under the same names (TeskalPOS,
  // in REPORTES/POS) names their subfolder in the environment it starts the
  // report program with; it is searched first.
  std::optional<fs::path> path;
  if (const char* propios = std::getenv("TESKAL_REPORTES_PROPIOS"); propios && *propios)
    path = resolveTemplate(line, folder / propios);
  if (!path) path = resolveTemplate(line, folder);
  if (path) {
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    TemplateLoad load = parseTemplate(text.str(), path->filename().string());
    if (load.tmpl) {
      chosen = std::move(load.tmpl);
      r->source_ = TemplateSource::File;
    } else {
      for (const std::string& e : load.errors) r->warn(e);
    }
  } else {
    // Named as the voucher type names it: the folder it was looked for in is
    // the installation's, no user's business.
    r->warn("No se encontró la plantilla " + line + ".");
  }
  if (!chosen) {
    if ((chosen = familyTemplate(templateBaseName(line)))) r->source_ = TemplateSource::Family;
  }
  if (!chosen) {
    // Wide rules (a ledger's 15,400 twips) ask for a landscape page.
    bool wide = false;
    const double portraitBody = 215.9 * kTwipsPerMm - 2 * 10 * kTwipsPerMm;
    for (int i = 0; i < 2000 && !wide; ++i) {
      auto l = r->reader_->next();
      if (!l) break;
      for (const Command& c : l->commands)
        if (c.verb == Command::Verb::Rule && std::max(c.from, c.to) > portraitBody) wide = true;
    }
    chosen = genericTemplate(line, wide);
    r->source_ = TemplateSource::Generic;
  }
  r->template_ = std::move(*chosen);
  r->keptSections_ = r->template_.keptSections();
  r->keepsPrefixes_ = r->template_.keepsPrefixes();
  r->reader_->seek({0, 1});
  r->reader_->next();  // the template line
  Start first;
  first.position = r->reader_->position();
  first.kept = std::make_shared<Kept>();
  r->starts_.push_back(first);
  return r;
}

void Report::warn(const std::string& message) {
  if (warnings_.size() < kMaxWarnings) warnings_.push_back(message);
}

void Report::keep(std::shared_ptr<const Kept>& kept, const Record& record) const {
  const Band* band = template_.bandFor(record.section);
  const std::size_t rows = band && !band->prefix ? std::size_t(band->rows) : 1;
  auto copy = std::make_shared<Kept>(*kept);
  std::vector<Record>& list = copy->last[record.section];
  list.push_back(record);
  if (list.size() > rows) list.erase(list.begin(), list.end() - rows);
  kept = std::move(copy);
}

bool Report::indexTo(std::size_t pages) {
  while (!complete_ && starts_.size() <= pages) {
    std::optional<Start> next = layPage(starts_.back(), nullptr, starts_.size());
    indexed_ = next ? next->position.offset : reader_->size();
    if (!next) {
      complete_ = true;
      // A page break or a full page right before the end leaves nothing for the last page.
      if (lastPageEmpty_ && starts_.size() > 1) starts_.pop_back();
      // The end marker: pageCount() leaves it out.
      starts_.push_back(starts_.back());
    } else {
      starts_.push_back(std::move(*next));
    }
  }
  return complete_;
}

std::optional<Page> Report::page(std::size_t k) {
  indexTo(k + 1);
  if (k >= pageCount()) return std::nullopt;
  Page p;
  layPage(starts_[k], &p, k + 1);
  return p;
}

std::optional<Report::Start> Report::layPage(const Start& start, Page* page, std::size_t number) {
  const Template& t = template_;
  const bool indexing = page == nullptr;
  const double bodyTop = t.marginTop + t.headerHeight;
  const double bodyHeight = t.bodyHeight();
  const double left = t.marginLeft;
  const std::size_t pages = complete_ ? pageCount() : 0;
  reader_->seek(start.position);

  Start cur = start;
  double y = 0;
  bool placed = false;
  const Band* repeat = start.group ? t.bandFor(start.group->section) : nullptr;
  std::optional<Start> next;

  auto keptRecord = [&cur](std::string_view section) -> const Record* {
    auto it = cur.kept->last.find(section);
    return it == cur.kept->last.end() ? nullptr : &it->second.back();
  };
  auto draw = [&](const Band& band, const Record* record, double x0, double y0) {
    if (!page) return;
    drawBand(*page, band, {record, keptRecord, number, pages, false}, t.bodyWidth(),
             reader_->path(), x0, y0);
  };

  while (true) {
    const Position before = reader_->position();
    std::optional<Line> line = reader_->next();
    if (!line) {
      if (!reader_->error().empty() && indexing)
        warn("No se pudo leer todo el archivo: " + reader_->error());
      break;
    }
    if (indexing)
      for (const std::string& w : line->warnings) warn(w);
    if (line->kind == Line::Kind::Commands) {
      const bool newPage =
          applyCommands(line->commands, cur.pen, cur.spacing, y, placed, page, left, bodyTop);
      if (newPage || y >= bodyHeight) {
        next = cur;
        next->position = reader_->position();
        break;
      }
      continue;
    }
    if (line->kind == Line::Kind::Figure) {
      // The last figure of a name is what its {@name} marks show; without a
      // template of its own the file's figures are listed as records.
      auto copy = std::make_shared<Kept>(*cur.kept);
      copy->last[line->record.section] = {line->record};
      cur.kept = std::move(copy);
      if (source_ == TemplateSource::File) {
        if (indexing) ++records_;
        continue;
      }
      line->kind = Line::Kind::Record;
    }
    if (line->kind != Line::Kind::Record) continue;
    const Record& rec = line->record;
    const Band* band = t.bandFor(rec.section);
    const bool referenced =
        std::find(keptSections_.begin(), keptSections_.end(), rec.section) != keptSections_.end();
    if (band && (band->kind == Band::Kind::Header || band->kind == Band::Kind::Footer)) {
      keep(cur.kept, rec);
      if (indexing) ++records_;
      continue;
    }
    if (band && band->kind == Band::Kind::Skip) {
      if (referenced) keep(cur.kept, rec);
      if (indexing) ++records_;
      continue;
    }
    if (!band && indexing && source_ != TemplateSource::Generic && !warnedUnknown_) {
      warnedUnknown_ = true;
      warn("La plantilla " + t.name + " no tiene banda para la sección «" + rec.section +
           "»; sus registros se muestran en el formato general.");
    }
    if (band && band->omitEmpty && nothingToShow(*band, rec)) {
      if (indexing) ++records_;
      continue;
    }
    const bool isGroup = band && band->kind == Band::Kind::Group;
    const std::vector<std::string> lines =
        band ? std::vector<std::string>() : genericLines(rec, t.bodyWidth());
    const double h =
        band ? band->height : genericLineHeight() * std::max<std::size_t>(1, lines.size());
    const double need = h + (isGroup ? t.tallestDetail() : 0);
    const double again = repeat && !isGroup ? repeat->height : 0;
    if (placed && y + again + need > bodyHeight + 0.01) {
      next = cur;
      next->position = before;
      break;
    }
    if (indexing) ++records_;
    if (referenced) keep(cur.kept, rec);
    if (again > 0) {
      draw(*repeat, start.group.get(), left, bodyTop + y);
      y += again;
    }
    repeat = nullptr;
    if (band)
      draw(*band, &rec, left, bodyTop + y);
    else
      drawGeneric(page, rec, left, t.bodyWidth(), bodyTop + y);
    y += h;
    placed = true;
    if (isGroup) cur.group = std::make_shared<Record>(rec);
  }

  lastPageEmpty_ = !placed;
  if (page) {
    page->width = t.pageWidth;
    page->height = t.pageHeight;
    const double footerTop = t.pageHeight - t.marginBottom - t.footerHeight;
    for (const Band* b : t.pageBands(Band::Kind::Header)) draw(*b, nullptr, left, t.marginTop);
    for (const Band* b : t.pageBands(Band::Kind::Footer)) draw(*b, nullptr, left, footerTop);
    for (const auto& [section, records] : cur.kept->last) {
      if (section.front() == '@') continue;  // a named figure: shown by its marks only
      const Band* b = t.bandFor(section);
      if (!b || (b->kind != Band::Kind::Header && b->kind != Band::Kind::Footer)) continue;
      const double top = b->kind == Band::Kind::Header ? t.marginTop : footerTop;
      if (!b->prefix) {
        for (std::size_t i = 0; i < records.size(); ++i)
          draw(*b, &records[i], left, top + double(i) * b->height);
        continue;
      }
      double shift = 0;
      {
        const std::string suffix = section.substr(b->section.size());
        int n = 1;
        if (!suffix.empty() &&
            std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; }))
          n = std::atoi(suffix.c_str());
        if (n < 1 || n > b->rows) continue;
        shift = (n - 1) * b->height;
      }
      draw(*b, &records.back(), left, top + shift);
    }
    clipRules(*page, t);
  }
  return next;
}

}  // namespace teskal::report
