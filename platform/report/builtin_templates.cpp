// The templates built in: the family defaults (the shipped template of each
// family, compiled in so they hold without the REPORTES folder) and the
// generic layout.
#include <algorithm>

#include "platform/report/report_template.h"
#include "platform/report/shipped_templates.h"

namespace teskal::report {
namespace {

struct Family {
  const char* prefix;
  const char* file;
};
// Longer prefixes first: COMFACPOS falls to COMFAC; a support document keeps
// its own, which names its seller and its CUDS.
constexpr Family kFamilies[] = {{"PRODETIQ", "PRODETIQ.KWX"}, {"COMFACDSOP", "COMFACDSOP.KWX"},
                                {"COMFAC", "COMFAC.KWX"},     {"COMCTB", "COMCTB.KWX"},
                                {"COMTES", "COMTES.KWX"},     {"COMINV", "COMINV.KWX"},
                                {"MAEBAR", "MAEBAR.KWX"},     {"DIAN-", "DIAN.KWX"},
                                {"220-", "NOMCERT220.KWX"}};

Element text(std::string what, double xMm, double yMm, double size, bool bold, Align align,
             double wMm = 0) {
  Element e;
  e.text = std::move(what);
  e.x = xMm * kTwipsPerMm;
  e.y = yMm * kTwipsPerMm;
  e.w = wMm * kTwipsPerMm;
  e.font.size = size;
  e.font.bold = bold;
  e.h = size * 20 * 1.25;
  e.align = align;
  return e;
}

}  // namespace

std::optional<Template> familyTemplate(std::string_view baseName) {
  for (const Family& f : kFamilies) {
    if (baseName.substr(0, std::char_traits<char>::length(f.prefix)) != f.prefix) continue;
    for (const ShippedTemplate& s : shippedTemplates())
      if (s.name == f.file) return parseTemplate(s.text, std::string(s.name)).tmpl;
  }
  return std::nullopt;
}

Template genericTemplate(std::string_view templateName, bool landscape) {
  Template t;
  t.name = "general";
  t.landscape = landscape;
  t.pageWidth = 215.9 * kTwipsPerMm;
  t.pageHeight = 279.4 * kTwipsPerMm;
  if (landscape) std::swap(t.pageWidth, t.pageHeight);
  t.marginLeft = t.marginTop = t.marginRight = t.marginBottom = 10 * kTwipsPerMm;
  t.headerHeight = 12 * kTwipsPerMm;
  t.footerHeight = 8 * kTwipsPerMm;
  const double width = (t.pageWidth - t.marginLeft - t.marginRight) / kTwipsPerMm;

  // Texts of the data file go in as records, never as template marks.
  Band header;
  header.section = "@page";
  header.kind = Band::Kind::Header;
  std::string name(templateName);
  std::replace(name.begin(), name.end(), '{', '(');
  std::replace(name.begin(), name.end(), '}', ')');
  header.elements.push_back(text("Informe " + name, 0, 0, 10, true, Align::Left, width));
  header.elements.push_back(
      text("Sin plantilla: se muestran todos los registros", 0, 5, 7, false, Align::Left, width));
  Element rule;
  rule.kind = Element::Kind::Rule;
  rule.y = rule.y2 = 10 * kTwipsPerMm;
  rule.x2 = width * kTwipsPerMm;
  header.elements.push_back(rule);
  Band footer;
  footer.section = "@page";
  footer.kind = Band::Kind::Footer;
  footer.elements.push_back(text("Página {page} de {pages}", 0, 3, 7, false, Align::Right, width));
  t.bands.push_back(std::move(header));
  t.bands.push_back(std::move(footer));
  return t;
}

}  // namespace teskal::report
