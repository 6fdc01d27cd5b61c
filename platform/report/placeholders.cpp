#include "platform/report/placeholders.h"

#include <algorithm>
#include <charconv>

namespace teskal::report {
namespace {

struct Mark {
  std::string section;  // empty: the band's own record
  std::size_t field = 0;
  bool number = false;   // {n#}: a field of digits without its leading zeros
  bool time = false;     // {n@}: six digits hhmmss as hh:mm:ss
  bool grouped = false;  // {n,}: a number with commas between its thousands
  bool date = false;     // {n/}: a date, nothing for the empty date 0001/01/01
  enum class Kind { Field, Page, Pages } kind = Kind::Field;
};

bool parseMark(std::string_view inside, Mark& m) {
  if (inside == "page") {
    m.kind = Mark::Kind::Page;
    return true;
  }
  if (inside == "pages") {
    m.kind = Mark::Kind::Pages;
    return true;
  }
  // {@name}: the value of the last named figure of that name.
  if (inside.size() > 1 && inside[0] == '@') {
    if (inside.find_first_of(" :{") != std::string_view::npos) return false;
    m.section = std::string(inside);
    m.field = 1;
    return true;
  }
  const std::size_t colon = inside.rfind(':');
  std::string_view digits = inside;
  if (colon != std::string_view::npos) {
    m.section = std::string(inside.substr(0, colon));
    if (m.section.empty()) return false;
    digits = inside.substr(colon + 1);
  }
  if (!digits.empty() && digits.back() == '#') {
    m.number = true;
    digits.remove_suffix(1);
  } else if (!digits.empty() && digits.back() == '@') {
    m.time = true;
    digits.remove_suffix(1);
  } else if (!digits.empty() && digits.back() == ',') {
    m.grouped = true;
    digits.remove_suffix(1);
  } else if (!digits.empty() && digits.back() == '/') {
    m.date = true;
    digits.remove_suffix(1);
  }
  if (digits.empty()) return false;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), m.field);
  return ec == std::errc() && end == digits.data() + digits.size() && m.field >= 1;
}

// Calls `mark` for every {..} and `literal` for the text between; false on a bad mark.
template <class OnLiteral, class OnMark>
bool walk(std::string_view text, OnLiteral literal, OnMark mark, std::string* problem) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('{', i);
    if (open == std::string_view::npos) {
      literal(text.substr(i));
      break;
    }
    literal(text.substr(i, open - i));
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) {
      if (problem) *problem = "falta la llave que cierra «" + std::string(text.substr(open)) + "»";
      return false;
    }
    Mark m;
    const std::string_view inside = text.substr(open + 1, close - open - 1);
    if (!parseMark(inside, m)) {
      if (problem)
        *problem = "marca desconocida «{" + std::string(inside) +
                   "}» (se usan {n}, {n#}, {n@}, {n,}, {n/}, {SECCION:n}, {@nombre}, {page} y "
                   "{pages})";
      return false;
    }
    mark(m);
    i = close + 1;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// "131403" as 13:14:03; a field that is not six digits as it is.
std::string clockTime(std::string_view s) {
  if (s.size() != 6 || s.find_first_not_of("0123456789") != std::string_view::npos)
    return std::string(s);
  return std::string(s.substr(0, 2)) + ":" + std::string(s.substr(2, 2)) + ":" +
         std::string(s.substr(4, 2));
}

// "0990000000" as 990000000 and "0000" as 0; a field that is not all digits as it is.
std::string_view withoutLeadingZeros(std::string_view s) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return s;
  const std::size_t first = s.find_first_not_of('0');
  return first == std::string_view::npos ? s.substr(s.size() - 1) : s.substr(first);
}

// "-287623.00" as -287,623.00, and a whole number padded with zeros
// ("00000006000000", as the fixed-width writers put amounts) as 6,000,000; a
// field that is not such a number as it is.
std::string withThousands(std::string_view s) {
  const std::size_t sign = !s.empty() && s[0] == '-' ? 1 : 0;
  const std::size_t point = std::min(s.find('.'), s.size());
  const std::string_view whole = withoutLeadingZeros(s.substr(sign, point - sign));
  const std::string_view rest = s.substr(point);
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string_view::npos ||
      rest.substr(std::min<std::size_t>(1, rest.size())).find_first_not_of("0123456789") !=
          std::string_view::npos)
    return std::string(s);
  std::string out(s.substr(0, sign));
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out.append(rest);
}

bool isEmptyDate(std::string_view s) {
  return s == "0001/01/01" || s == "0001-01-01" || s == "0000/00/00" || s == "0000-00-00";
}

}  // namespace

bool checkPlaceholders(std::string_view text, std::string& problem) {
  return walk(
      text, [](std::string_view) {}, [](const Mark&) {}, &problem);
}

std::vector<std::string> referencedSections(std::string_view text) {
  std::vector<std::string> out;
  walk(
      text, [](std::string_view) {},
      [&](const Mark& m) {
        if (!m.section.empty()) out.push_back(m.section);
      },
      nullptr);
  return out;
}

std::string expand(std::string_view text, const ExpandContext& c) {
  std::string out;
  bool marks = false, filled = false;
  walk(
      text, [&](std::string_view s) { out.append(s); },
      [&](const Mark& m) {
        marks = true;
        const std::size_t before = out.size();
        switch (m.kind) {
          case Mark::Kind::Page:
            out += std::to_string(c.page);
            break;
          case Mark::Kind::Pages:
            if (c.pages) out += std::to_string(c.pages);
            break;
          case Mark::Kind::Field: {
            const Record* r = m.section.empty() ? c.record : (c.kept ? c.kept(m.section) : nullptr);
            if (!r) break;
            const std::string& raw = r->rawField(m.field);
            std::string_view shown = c.keepBlanks ? std::string_view(raw) : trim(raw);
            if (m.number) shown = withoutLeadingZeros(trim(raw));
            // The writers' stand-in for "no date" (a document without a due date).
            if (m.date && isEmptyDate(trim(raw))) shown = {};
            if (m.time)
              out += clockTime(trim(raw));
            else if (m.grouped)
              out += withThousands(trim(raw));
            else
              out.append(shown);
            break;
          }
        }
        if (out.find_first_not_of(' ', before) != std::string::npos) filled = true;
      },
      nullptr);
  // Its literal parts alone ("NIT -", "Tel.") say nothing.
  if (marks && !filled) out.clear();
  return out;
}

}  // namespace teskal::report
