#pragma once
// Report templates: one file per name in the program folder's "REPORTES"
// (docs/report_templates.md gives the format). A template says how the
// records of a data file are laid out on pages: page size and margins, a
// band per section name with its texts, rules, boxes and images.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace teskal::report {

// Lengths are twips (1/1440 inch) once loaded; templates write millimetres.
inline constexpr double kTwipsPerMm = 1440.0 / 25.4;

enum class Align { Left, Center, Right };

struct FontSpec {
  std::string family = "DejaVu Sans";
  double size = 9;  // points
  bool bold = false;
  bool italic = false;
};

struct Element {
  enum class Kind { Text, Rule, Box, Image, Chart, Barcode };
  Kind kind = Kind::Text;
  // Text and Image: what to show, with {n}, {SECTION:n}, {page}, {pages};
  // Chart: the figures file it draws (as Image names its picture);
  // Barcode: the code its bars carry.
  std::string text;
  double x = 0, y = 0, w = 0, h = 0;  // Rule: from (x, y) to (x2, y2)
  double x2 = 0, y2 = 0;
  Align align = Align::Left;
  FontSpec font;
  bool keepBlanks = false;            // fields as written, not trimmed
  bool wrap = false;                  // Text: broken into lines of w, as many as h holds
  bool fit = false;                   // Text: a smaller size when it does not fit in w
  double pen = 0.5;                   // points
  std::optional<std::uint32_t> fill;  // Box: 0xRRGGBB
  std::uint32_t color = 0;            // Text: 0xRRGGBB
  std::size_t sourceLine = 0;
};

struct Band {
  enum class Kind { Header, Footer, Detail, Group, Skip };
  std::string section;  // as the writer spells it; "@page" for the page's own
  bool prefix = false;  // "fpago*": every section starting with "fpago"
  Kind kind = Kind::Detail;
  double height = 0;
  // Header and footer bands: the last `rows` records of the section, one
  // under the other, `height` apart. With a prefix, the number after it
  // (fpago1, fpago2...) places each section's last record; numbers past
  // `rows` are not drawn.
  int rows = 1;
  // Detail and group bands: a record whose texts and images all come out
  // empty takes no room.
  bool omitEmpty = false;
  std::vector<Element> elements;
};

struct Template {
  std::string name;
  std::string title;  // the report's, from the template's first comment; may be empty
  double pageWidth = 0, pageHeight = 0;  // as printed (landscape already swapped)
  bool landscape = false;
  double marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
  double headerHeight = 0, footerHeight = 0;  // the fixed areas at top and bottom
  FontSpec font;
  bool exportable = false;
  std::vector<std::string> exportSections;  // empty: every detail band's
  std::vector<Band> bands;

  // The band of a section: exact names first, then the longest prefix.
  const Band* bandFor(std::string_view section) const;
  std::vector<const Band*> pageBands(Band::Kind kind) const;  // "@page" bands
  double bodyWidth() const { return pageWidth - marginLeft - marginRight; }
  double bodyHeight() const {
    return pageHeight - marginTop - marginBottom - headerHeight - footerHeight;
  }
  // The tallest detail band, kept with a group band on its page.
  double tallestDetail() const;
  // Sections whose last record is kept for headers, footers and references.
  std::vector<std::string> keptSections() const;
  bool keepsPrefixes() const;
};

struct TemplateLoad {
  std::optional<Template> tmpl;
  std::vector<std::string> errors;  // "NOMBRE.KWX, línea 7: ..."
};

// Parses a template's text; `source` names it in the messages.
TemplateLoad parseTemplate(std::string_view text, const std::string& source);

// Where the template named by a data file's template line lives: "REPORTES\"
// (any case) and folders resolved under `folder`, names matched regardless of
// case, ".KWX" added when the name has no extension; a full path is taken as
// it is. None when there is no such file.
std::optional<std::filesystem::path> resolveTemplate(std::string_view templateLine,
                                                     const std::filesystem::path& folder);

// The template name without folders and extension, upper case ("COMFAC").
std::string templateBaseName(std::string_view templateLine);

// The template folder: the program folder's "REPORTES".
std::filesystem::path templateFolder();

// The template built in for a family of names (COMFAC*, COMCTB*, COMTES*,
// COMINV*, MAEBAR*, PRODETIQ*, DIAN-*), for a name whose file is missing.
std::optional<Template> familyTemplate(std::string_view baseName);

// The layout for a file whose template does not exist: one line per record.
Template genericTemplate(std::string_view templateName, bool landscape);

}  // namespace teskal::report
