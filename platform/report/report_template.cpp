/*
 * Reads a report template, a text of one statement per line, into a Template, and answers
 * questions about the result and about where template files lie. The parser splits each line into
 * tokens and dispatches on the first word; a band statement opens a band that collects elements
 * until "end" moves it into the template. Errors are gathered with their line numbers and parsing
 * goes on, but a Template is handed out only if there were none. Lookups such as bandFor then
 * match record sections to bands. Separate functions turn the template name given by a report into
 * a real file, ignoring case.
 */
#include "platform/report/report_template.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/report/placeholders.h"

namespace teskal::report {
namespace {

namespace fs = std::filesystem;

// The quoted flag tells "" or "A*" from the same text without quotes, a difference that band names
// depend on.
struct Token {
  std::string text;
  bool quoted = false;
};

// Changes ASCII letters only, whatever the locale, so the bytes of accented letters in UTF-8 pass
// through unaltered.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// Splits a line into words; "..." groups (a doubled quote is a quote), and
// "#" outside quotes starts a comment. False on an unclosed quote.
bool tokenize(std::string_view line, std::vector<Token>& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    Token t;
    // Quoted and plain stretches that touch make one token: family="DejaVu Sans" becomes
    // family=DejaVu Sans. Since "#" is tested only where a token starts, color=#FF0000 keeps its
    // value.
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
      if (line[i] != '"') {
        t.text.push_back(line[i++]);
        continue;
      }
      t.quoted = true;
      ++i;
      while (true) {
        // Tokens read before the open quote are already in out, so the caller has to drop the
        // whole line on false.
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          // Inside quotes, a""b gives a"b: the pair adds one quote and the text goes on, while a
          // single quote ends the quoted stretch.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            t.text.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.text.push_back(line[i++]);
      }
    }
    out.push_back(std::move(t));
  }
  return true;
}

// Sizes are upright; page() swaps the sides for landscape.
struct PageSize {
  const char* name;
  double w, h;  // mm, portrait
};
// Names are in lower case because page() lowers the text before it compares.
constexpr PageSize kSizes[] = {
    {"letter", 215.9, 279.4},     {"carta", 215.9, 279.4}, {"legal", 215.9, 355.6},
    {"oficio", 215.9, 330.2},     {"a4", 210, 297},        {"a5", 148, 210},
    {"media-carta", 139.7, 215.9}};

// Works through the text once, with band_ as its only mode: empty between bands, set while one is
// open. Use a Parser for a single run(), since that moves the template and the errors out of it.
// The text is held as a view and must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  // The letter page and the margins of 10 mm are set before the first line is read, so a template
  // needs to state only what differs.
  TemplateLoad run() {
    t_.name = source_;
    t_.pageWidth = 215.9 * kTwipsPerMm;
    t_.pageHeight = 279.4 * kTwipsPerMm;
    const double ten = 10 * kTwipsPerMm;
    t_.marginLeft = t_.marginTop = t_.marginRight = t_.marginBottom = ten;
    std::size_t number = 0;
    std::string_view rest = text_;
    // The test on number lets an empty text through once, as a single blank line. A newline at the
    // end does not add another line.
    while (!rest.empty() || number == 0) {
      const std::size_t nl = rest.find('\n');
      const std::string_view line = rest.substr(0, nl);
      rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
      line_ = ++number;
      // Taken from the raw line, because the tokenizer drops the comment that holds the title.
      if (number == 1) t_.title = titleOf(line);
      std::vector<Token> tokens;
      if (!tokenize(line, tokens)) {
        error("falta la comilla que cierra el texto");
        continue;
      }
      // Blank lines and comments give no tokens, and statement() reads the first one without
      // checking.
      if (!tokens.empty()) statement(tokens);
      if (rest.empty()) break;
    }
    // A band still open at the end of the text is reported at the line where it was declared, so
    // line_ is moved back before the error is written.
    if (band_) {
      line_ = band_->sourceLine;
      error("la banda «" + band_->band.section + "» no termina con «end»");
      finishBand();
    }
    // Checked only here because page, margins and areas may come in any order, and a sum that is
    // too large halfway can still be put right by a later line.
    if (t_.bodyHeight() <= 0 || t_.bodyWidth() <= 0)
      errors_.push_back(source_ + ": las márgenes y las áreas fijas no dejan espacio en la página");
    TemplateLoad out;
    out.errors = std::move(errors_);
    // With any error tmpl stays empty, so the half-filled values left by a faulty line don't reach
    // the caller.
    if (out.errors.empty()) out.tmpl = std::move(t_);
    return out;
  }

 private:
  // A first line "# Comprobante de egreso: a quién se paga..." names the
  // report: its words up to the first mark that opens an explanation.
  static std::string titleOf(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    // Without "#" at the very start of the line there is no title. "# Ventas (por mes)" gives
    // "Ventas": the text is cut at the first mark, then its spaces are trimmed.
    if (!line.starts_with('#')) return {};
    line.remove_prefix(1);
    line = line.substr(0, line.find_first_of("(:.,;"));
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return std::string(line);
  }

  // Keeps the line of the declaration, which is needed if the band turns out not to be closed.
  struct OpenBand {
    Band band;
    std::size_t sourceLine;
  };

  // Only records the message; the caller goes on, so one load can report several faults. The line
  // number comes from line_, which must be current.
  void error(const std::string& message) {
    errors_.push_back(source_ + ", línea " + std::to_string(line_) + ": " + message);
  }

  // The whole text has to be a number: "12mm", "12,5" and an empty value are errors. from_chars
  // takes the point as decimal mark whatever the locale.
  std::optional<double> number(const std::string& text, const std::string& what) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
      error("«" + text + "» no es un número válido para " + what);
      return std::nullopt;
    }
    return v;
  }

  // Takes millimetres and returns twips: 25.4 gives about 1440. Zero is accepted, so callers that
  // need a positive size test for it themselves.
  std::optional<double> length(const std::string& text, const std::string& what) {
    auto v = number(text, what);
    if (v && *v < 0) {
      error(what + " no puede ser negativo");
      return std::nullopt;
    }
    return v ? std::optional<double>(*v * kTwipsPerMm) : std::nullopt;
  }

  // key=value options; words without "=" are flags.
  std::map<std::string, std::string> options(const std::vector<Token>& tokens, std::size_t from,
                                             const std::vector<std::string>& allowed) {
    // Reads the tokens from index from onwards: "size=12 bold" gives size with "12" and bold with
    // an empty value. Keys ignore case but values keep theirs. An unknown key is reported and
    // skipped, so the map holds allowed keys only.
    std::map<std::string, std::string> out;
    for (std::size_t i = from; i < tokens.size(); ++i) {
      const std::string& t = tokens[i].text;
      // The first "=" divides key from value, so a value may contain further ones. Without "=",
      // substr takes the whole token as the key.
      const std::size_t eq = t.find('=');
      const std::string key = lower(t.substr(0, eq));
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        error("opción desconocida «" + t + "»");
        continue;
      }
      if (out.count(key)) error("la opción «" + key + "» está repetida");
      out[key] = eq == std::string::npos ? std::string() : t.substr(eq + 1);
    }
    return out;
  }

  // Needs exactly "#" and six hexadecimal digits: "#FF8000" gives 0xFF8000. The test on end
  // catches "#12345G", where reading stops after five digits.
  std::optional<std::uint32_t> color(const std::string& text) {
    if (text.size() == 7 && text[0] == '#') {
      std::uint32_t v = 0;
      auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, v, 16);
      if (ec == std::errc() && end == text.data() + 7) return v;
    }
    error("«" + text + "» no es un color (se escribe #RRGGBB)");
    return std::nullopt;
  }

  // Changes only what the options name, so the rest of f stays as the caller filled it. The mono
  // flag is applied last and wins over family=.
  void font(FontSpec& f, const std::map<std::string, std::string>& o) {
    if (auto it = o.find("family"); it != o.end()) f.family = it->second;
    if (auto it = o.find("size"); it != o.end())
      if (auto v = number(it->second, "el tamaño de letra"); v) {
        if (*v <= 0 || *v > 200)
          error("el tamaño de letra debe estar entre 1 y 200 puntos");
        else
          f.size = *v;
      }
    if (o.count("bold")) f.bold = true;
    if (o.count("italic")) f.italic = true;
    if (o.count("mono")) f.family = "DejaVu Sans Mono";
  }

  // The same word means different things inside and outside a band, so band_ is tested first.
  // Inside one, only elements, "end" and a new band are understood; page settings have to stand
  // outside.
  void statement(const std::vector<Token>& tk) {
    const std::string word = lower(tk[0].text);
    if (band_) {
      if (word == "end") return finishBand();
      if (word == "text" || word == "field" || word == "image" || word == "chart" ||
          word == "barcode")
        return textElement(tk, word);
      if (word == "line") return ruleElement(tk);
      if (word == "box") return boxElement(tk);
      if (word == "band") {
        error("la banda «" + band_->band.section + "» no terminó con «end» antes de otra banda");
        // Closing the open band first makes band_ empty, so the repeated call takes the other
        // branch and can't recurse again.
        finishBand();
        return statement(tk);
      }
      return error("«" + tk[0].text +
                   "» no es un elemento de banda (text, field, line, box, image, chart, barcode)");
    }
    if (word == "page") return page(tk);
    if (word == "margins") return margins(tk);
    if (word == "areas") return areas(tk);
    if (word == "font")
      return font(t_.font, options(tk, 1, {"family", "size", "bold", "italic", "mono"}));
    if (word == "export") return exportLine(tk);
    if (word == "band") return band(tk);
    if (word == "end") return error("«end» sin una banda abierta");
    if (word == "text" || word == "field" || word == "line" || word == "box" || word == "image" ||
        word == "chart" || word == "barcode")
      return error("«" + tk[0].text + "» debe ir dentro de una banda");
    error("instrucción desconocida «" + tk[0].text + "»");
  }

  // May appear more than once, each line changing only what it names.
  void page(const std::vector<Token>& tk) {
    auto o = options(tk, 1, {"size", "orientation"});
    double w = t_.pageWidth, h = t_.pageHeight;
    // The stored width and height are already turned for landscape. They are put back upright
    // here, and turned again at the end if needed. A landscape letter page is stored as 279.4 x
    // 215.9 mm; a later "page size=a4" sets 210 x 297 and ends as 297 x 210.
    if (t_.landscape) std::swap(w, h);
    if (auto it = o.find("size"); it != o.end()) {
      const std::string s = lower(it->second);
      bool found = false;
      for (const PageSize& p : kSizes)
        if (s == p.name) {
          w = p.w * kTwipsPerMm, h = p.h * kTwipsPerMm, found = true;
        }
      if (!found) {
        // A size that is not in the table is read as width x height: "100x150" gives 100 mm by 150
        // mm. The text is in lower case by now, so "100X150" works too. Like the named sizes, it
        // is taken as upright.
        const std::size_t x = s.find('x');
        std::optional<double> a, b;
        if (x != std::string::npos) {
          a = length(s.substr(0, x), "el ancho de la página");
          b = length(s.substr(x + 1), "el alto de la página");
        } else {
          error("tamaño de página desconocido «" + it->second +
                "» (letter, legal, oficio, a4, a5, media-carta o ANCHOxALTO en mm)");
        }
        if (a && b && *a > 0 && *b > 0) w = *a, h = *b;
      }
    }
    if (auto it = o.find("orientation"); it != o.end()) {
      const std::string v = lower(it->second);
      if (v == "landscape" || v == "horizontal")
        t_.landscape = true;
      else if (v == "portrait" || v == "vertical")
        t_.landscape = false;
      else
        error("orientación desconocida «" + it->second + "» (portrait o landscape)");
    }
    if (t_.landscape) std::swap(w, h);
    t_.pageWidth = w, t_.pageHeight = h;
  }

  void margins(const std::vector<Token>& tk) {
    auto o = options(tk, 1, {"left", "top", "right", "bottom", "all"});
    auto set = [&](const char* key, double& target, const char* what) {
      if (auto it = o.find(key); it != o.end())
        if (auto v = length(it->second, what)) target = *v;
    };
    // Handled before the single sides, so "all=10 left=20" gives 20 on the left and 10 elsewhere,
    // whatever the order on the line.
    if (o.count("all")) {
      double all = 0;
      set("all", all, "la margen");
      t_.marginLeft = t_.marginTop = t_.marginRight = t_.marginBottom = all;
    }
    set("left", t_.marginLeft, "la margen izquierda");
    set("top", t_.marginTop, "la margen superior");
    set("right", t_.marginRight, "la margen derecha");
    set("bottom", t_.marginBottom, "la margen inferior");
  }

  void areas(const std::vector<Token>& tk) {
    auto o = options(tk, 1, {"header", "footer"});
    if (auto it = o.find("header"); it != o.end())
      if (auto v = length(it->second, "el área del encabezado")) t_.headerHeight = *v;
    if (auto it = o.find("footer"); it != o.end())
      if (auto v = length(it->second, "el área del pie")) t_.footerHeight = *v;
  }

  // Without sections= the template is exportable and its section list stays empty. The list is
  // split at commas and empty names are dropped: "A,,B" gives A and B.
  void exportLine(const std::vector<Token>& tk) {
    auto o = options(tk, 1, {"sections"});
    t_.exportable = true;
    if (auto it = o.find("sections"); it != o.end()) {
      std::string_view rest = it->second;
      while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (!rest.substr(0, comma).empty()) t_.exportSections.emplace_back(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
      if (t_.exportSections.empty()) error("«sections=» no nombra ninguna sección");
    }
  }

  // Opens a band and leaves it in band_, where the following lines add their elements. It runs
  // only with no band open, since statement() closes an earlier one first.
  void band(const std::vector<Token>& tk) {
    if (tk.size() < 3)
      return error(
          "una banda se declara «band SECCION clase» (header, footer, detail, group o skip)");
    OpenBand b{{}, line_};
    // NAME* is every section starting with NAME, * alone every other section;
    // "" (quoted) the records whose section name is blank.
    b.band.section = tk[1].text;
    // "DET*" becomes the prefix DET and "*" alone the empty prefix, which matches any section. In
    // quotes the star is an ordinary character of the name.
    if (!tk[1].quoted && !b.band.section.empty() && b.band.section.back() == '*') {
      b.band.prefix = true;
      b.band.section.pop_back();
    }
    if (b.band.section.empty() && !b.band.prefix && !tk[1].quoted)
      error("la banda no tiene nombre de sección");
    const std::string kind = lower(tk[2].text);
    if (kind == "header")
      b.band.kind = Band::Kind::Header;
    else if (kind == "footer")
      b.band.kind = Band::Kind::Footer;
    else if (kind == "detail")
      b.band.kind = Band::Kind::Detail;
    else if (kind == "group")
      b.band.kind = Band::Kind::Group;
    else if (kind == "skip")
      b.band.kind = Band::Kind::Skip;
    else
      error("clase de banda desconocida «" + tk[2].text +
            "» (header, footer, detail, group o skip)");
    // This name does not stand for a section of the data: bandFor skips it and pageBands collects
    // it. Several such bands of the same kind are allowed, hence its exemption from the check for
    // repeated sections below.
    const bool page = b.band.section == "@page";
    if (page && b.band.kind != Band::Kind::Header && b.band.kind != Band::Kind::Footer)
      error("la banda @page solo puede ser header o footer");
    auto o = options(tk, 3, {"height", "rows", "omit-empty"});
    if (o.count("omit-empty")) b.band.omitEmpty = true;
    if (auto it = o.find("height"); it != o.end())
      if (auto v = length(it->second, "la altura de la banda")) b.band.height = *v;
    if (auto it = o.find("rows"); it != o.end())
      if (auto v = number(it->second, "las filas"); v) {
        if (*v < 1 || *v != static_cast<int>(*v) ||
            (b.band.kind != Band::Kind::Header && b.band.kind != Band::Kind::Footer))
          error("«rows» es un número entero desde 1 y solo vale en bandas header o footer");
        else
          b.band.rows = static_cast<int>(*v);
      }
    // Only detail and group bands must state a height; the other kinds may leave it out.
    const bool flows = b.band.kind == Band::Kind::Detail || b.band.kind == Band::Kind::Group;
    if (flows && b.band.height <= 0) error("una banda detail o group necesita height= mayor que 0");
    // NAME and NAME* may both exist, because the prefix flag has to match as well; bandFor then
    // prefers the exact one.
    for (const Band& other : t_.bands)
      if (other.section == b.band.section && other.prefix == b.band.prefix && !page)
        error("la sección «" + tk[1].text + "» ya tiene banda");
    // The band is opened even if its options had errors, so that its elements are still checked
    // and not reported as standing outside a band.
    band_ = std::move(b);
  }

  // Needs an open band. Bands are added in the order of the text, which pageBands keeps in its
  // result.
  void finishBand() {
    t_.bands.push_back(std::move(band_->band));
    band_.reset();
  }

  void checkText(const std::string& text) {
    std::string problem;
    if (!checkPlaceholders(text, problem)) error(problem);
  }

  // Shared by the element kinds. Sizes that are not given keep the element's defaults; with
  // needsSize, a width or height that is missing or zero is an error.
  void place(Element& e, const std::map<std::string, std::string>& o, bool needsSize) {
    auto get = [&](const char* key, double& target, const char* what) {
      if (auto it = o.find(key); it != o.end())
        if (auto v = length(it->second, what)) target = *v;
    };
    if (!o.count("x") || !o.count("y")) error("falta la posición x= y=");
    get("x", e.x, "x");
    get("y", e.y, "y");
    get("w", e.w, "el ancho");
    get("h", e.h, "el alto");
    if (needsSize && (e.w <= 0 || e.h <= 0)) error("falta el tamaño w= h=");
  }

  void textElement(const std::vector<Token>& tk, const std::string& word) {
    Element e;
    e.sourceLine = line_;
    // A copy of the template font as it stands now, so a later font line affects only the elements
    // that follow it.
    e.font = t_.font;
    if (tk.size() < 2) return error("falta qué mostrar después de «" + word + "»");
    if (word == "field") {
      int n = 0;
      auto [end, ec] = std::from_chars(tk[1].text.data(), tk[1].text.data() + tk[1].text.size(), n);
      if (ec != std::errc() || end != tk[1].text.data() + tk[1].text.size() || n < 1)
        return error("«field» lleva el número de campo, desde 1");
      // A field is shorthand for a text with one placeholder: "field 3" is stored as "{3}". The
      // number has just been checked, so checkText is not needed.
      e.text = "{" + std::to_string(n) + "}";
    } else {
      e.text = tk[1].text;
      checkText(e.text);
    }
    if (word == "image" || word == "chart" || word == "barcode") {
      e.kind = word == "image"   ? Element::Kind::Image
               : word == "chart" ? Element::Kind::Chart
                                 : Element::Kind::Barcode;
      // These kinds accept position and size only and must have both w= and h=; a text option such
      // as align= is reported as unknown.
      auto o = options(tk, 2, {"x", "y", "w", "h"});
      place(e, o, true);
    } else {
      auto o = options(tk, 2,
                       {"x", "y", "w", "h", "align", "size", "bold", "italic", "family", "mono",
                        "keep", "color", "wrap", "fit"});
      place(e, o, false);
      font(e.font, o);
      // Comes after font(), because size= may have changed the font. The default is the size in
      // twips (20 to the point) plus a quarter: 10 points give 250.
      if (e.h <= 0) e.h = e.font.size * 20 * 1.25;
      if (o.count("keep")) e.keepBlanks = true;
      if (o.count("fit")) e.fit = true;
      if (o.count("wrap")) {
        e.wrap = true;
        // Looks at the option and not at e.h, which by now holds the default height of a single
        // line.
        if (!o.count("h")) error("«wrap» necesita el alto h= de la caja de texto");
      }
      if (auto it = o.find("color"); it != o.end())
        if (auto c = color(it->second)) e.color = *c;
      if (auto it = o.find("align"); it != o.end()) {
        const std::string a = lower(it->second);
        if (a == "left")
          e.align = Align::Left;
        else if (a == "right")
          e.align = Align::Right;
        else if (a == "center")
          e.align = Align::Center;
        else
          error("alineación desconocida «" + it->second + "» (left, center o right)");
      }
    }
    band_->band.elements.push_back(std::move(e));
  }

  void ruleElement(const std::vector<Token>& tk) {
    Element e;
    e.kind = Element::Kind::Rule;
    e.sourceLine = line_;
    auto o = options(tk, 1, {"x", "y", "x2", "y2", "pen"});
    place(e, o, false);
    // The end starts out equal to the start, so only the coordinate that differs has to be
    // written: "x=10 y=5 x2=100" is a horizontal line at y=5. This has to follow place(), which
    // reads x and y.
    e.x2 = e.x, e.y2 = e.y;
    if (auto it = o.find("x2"); it != o.end())
      if (auto v = length(it->second, "x2")) e.x2 = *v;
    if (auto it = o.find("y2"); it != o.end())
      if (auto v = length(it->second, "y2")) e.y2 = *v;
    // Read as a plain number, so unlike the coordinates it is not converted from millimetres.
    if (auto it = o.find("pen"); it != o.end())
      if (auto v = number(it->second, "el grosor")) e.pen = *v;
    band_->band.elements.push_back(std::move(e));
  }

  void boxElement(const std::vector<Token>& tk) {
    Element e;
    e.kind = Element::Kind::Box;
    e.sourceLine = line_;
    auto o = options(tk, 1, {"x", "y", "w", "h", "pen", "fill"});
    place(e, o, true);
    if (auto it = o.find("pen"); it != o.end())
      if (auto v = number(it->second, "el grosor")) e.pen = *v;
    // An invalid colour leaves fill empty, the same as no fill= at all, but the error it records
    // keeps the template from being returned.
    if (auto it = o.find("fill"); it != o.end()) e.fill = color(it->second);
    band_->band.elements.push_back(std::move(e));
  }

  std::string_view text_;
  std::string source_;
  Template t_;
  // Set from a band line until finishBand; the element functions use it without checking, so
  // statement() calls them only while it is set.
  std::optional<OpenBand> band_;
  // Counted from 1, and copied into elements as their source line.
  std::size_t line_ = 0;
  std::vector<std::string> errors_;
};

// A name that ends in a dot counts as having no extension.
bool hasExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot != std::string_view::npos && dot + 1 < name.size();
}

}  // namespace

// An exact name wins wherever it stands in the list; otherwise the longest matching prefix does.
// With DET*, DETALLE* and *, the section DETALLE1 gets DETALLE*, DETX gets DET* and TOTAL gets *.
// Null means that no band applies. Case counts, and the pointer holds only while bands is
// unchanged.
const Band* Template::bandFor(std::string_view section) const {
  const Band* best = nullptr;
  for (const Band& b : bands) {
    if (b.section == "@page") continue;
    if (!b.prefix && b.section == section) return &b;
    if (b.prefix && section.substr(0, b.section.size()) == b.section &&
        (!best || b.section.size() > best->section.size()))
      best = &b;
  }
  return best;
}

// The pointers refer to elements of bands, so they end with the template or with a change to that
// list.
std::vector<const Band*> Template::pageBands(Band::Kind kind) const {
  std::vector<const Band*> out;
  for (const Band& b : bands)
    if (b.section == "@page" && b.kind == kind) out.push_back(&b);
  return out;
}

// Gives 0 for a template with no detail bands.
double Template::tallestDetail() const {
  double h = 0;
  for (const Band& b : bands)
    if (b.kind == Band::Kind::Detail) h = std::max(h, b.height);
  return h;
}

// Lists the exact sections that have a header or footer band, plus the sections named by
// placeholders in any element, page bands included. Each name appears once, in the order first
// met. Prefix bands can't be listed, as their full names are known only from the data;
// keepsPrefixes reports them.
std::vector<std::string> Template::keptSections() const {
  std::vector<std::string> out;
  auto add = [&](const std::string& s) {
    if (std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
  };
  for (const Band& b : bands) {
    if (b.section != "@page" && !b.prefix &&
        (b.kind == Band::Kind::Header || b.kind == Band::Kind::Footer))
      add(b.section);
    for (const Element& e : b.elements)
      for (const std::string& s : referencedSections(e.text)) add(s);
  }
  return out;
}

bool Template::keepsPrefixes() const {
  for (const Band& b : bands)
    if (b.prefix && (b.kind == Band::Kind::Header || b.kind == Band::Kind::Footer)) return true;
  return false;
}

// The text is needed only during the call: the template and the messages hold their own strings.
TemplateLoad parseTemplate(std::string_view text, const std::string& source) {
  return Parser(text, source).run();
}

// Walks the path one part at a time from the base folder, finding each name without regard to
// case, so a name typed in other letters still resolves on a file system that tells them apart.
// With any part missing, the result is empty.
std::optional<fs::path> resolveTemplate(std::string_view templateLine, const fs::path& folder) {
  std::string native = os::nativePath(templateLine);
  while (!native.empty() && native.back() == ' ') native.pop_back();
  if (native.empty()) return std::nullopt;
  fs::path path(native);
  fs::path base = folder;
  std::vector<std::string> parts;
  if (path.is_absolute()) {
    // An absolute path is searched from its own root, and the folder argument plays no part.
    base = path.root_path();
  }
  for (const fs::path& part : path.relative_path()) parts.push_back(part.string());
  // A relative name may repeat the template folder's own name. "reportes/ventas/diario" is looked
  // up as ventas, then diario.KWX, inside folder; keeping the first part would look for a second
  // REPORTES within it.
  if (!path.is_absolute() && !parts.empty() && upper(parts.front()) == "REPORTES") {
    parts.erase(parts.begin());
  }
  if (parts.empty()) return std::nullopt;
  // Only the last part gets the default extension, and only if it has none.
  if (!hasExtension(parts.back())) parts.back() += ".KWX";
  for (const std::string& part : parts) {
    if (part == "..") return std::nullopt;  // a template never lies above its folder
    auto found = os::findFileNoCase(base, part);
    if (!found) return std::nullopt;
    base = *found;
  }
  std::error_code ec;
  // A folder whose name matches is refused. The error code form reports a failure as false instead
  // of throwing.
  if (!fs::is_regular_file(base, ec)) return std::nullopt;
  return base;
}

// Works on the name alone and does not look at the disk. Only the last extension goes:
// "reportes/diario.kwx" gives "DIARIO" and "a.b.kwx" gives "A.B".
std::string templateBaseName(std::string_view templateLine) {
  std::string native = os::nativePath(templateLine);
  while (!native.empty() && native.back() == ' ') native.pop_back();
  std::string name = fs::path(native).filename().string();
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  return upper(name);
}

// Bears the name that resolveTemplate drops from the front of a relative path.
fs::path templateFolder() { return os::programFolder() / "REPORTES"; }

}  // namespace teskal::report
