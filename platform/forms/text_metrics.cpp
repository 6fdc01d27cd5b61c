/*
 * Estimates text widths in twips from a fixed table of character widths, with no font loaded, and
 * breaks texts into lines by them. textWidth() and wrapText() share the table and the scale, so a
 * wrapped line measures within its width unless a single character is already wider. The text is
 * decoded from UTF-8 first, so an accented letter counts as one character and is never cut in two.
 */
#include "platform/forms/text_metrics.h"

#include <algorithm>

#include "platform/records/utf8.h"

namespace teskal::forms {
namespace {

// Em fractions of a Helvetica-like face.
double charEm(char32_t c) {
  switch (c) {
    case ' ':
    case 'i':
    case 'j':
    case 'l':
    case '.':
    case ',':
    case ':':
    case ';':
    case '\'':
    case '!':
    case '|':
    case 'I':
      return 0.278;
    case 'f':
    case 't':
    case 'r':
    case '(':
    case ')':
    case '-':
    case '/':
    case '[':
    case ']':
      return 0.333;
    case 'm':
    case 'M':
      return 0.833;
    case 'w':
    case 'W':
      return 0.944;
    default:
      break;
  }
  if (c >= '0' && c <= '9') return 0.556;
  if (c >= 'A' && c <= 'Z') return 0.667;
  if (c >= 0xC0 && c <= 0xDE) return 0.667;  // accented capitals: Á, Ñ, Ü
  return 0.556;
}

// Fills each line as far as it goes, then steps back to a blank if it stopped inside a word. With
// room for four equal characters, "ab cde" stops before 'd', goes back to the blank and gives "ab"
// and "cde". Only ' ' counts as a blank; a line feed is measured like any other character.
template <class Width>
std::vector<std::string> wrap(std::string_view text, double width, Width charWidth) {
  const std::u32string chars = records::decodeUtf8(text);
  std::vector<std::string> lines;
  std::size_t i = 0;
  while (i < chars.size()) {
    while (i < chars.size() && chars[i] == ' ') ++i;
    if (i >= chars.size()) break;
    double w = 0;
    std::size_t end = i, lastBlank = std::u32string::npos;
    while (end < chars.size()) {
      const double cw = charWidth(chars[end]);
      // The first character is taken even when wider than the line; otherwise the loop would never
      // advance.
      if (w + cw > width && end > i) break;
      if (chars[end] == ' ') lastBlank = end;
      w += cw;
      ++end;
    }
    std::size_t cut = end;
    // Stopping right at a blank or at the end of the text splits no word, so the cut stays. A word
    // with no blank before it on the line is cut where the width ends.
    if (end < chars.size() && chars[end] != ' ' && lastBlank != std::u32string::npos &&
        lastBlank > i)
      cut = lastBlank;
    std::size_t last = cut;
    while (last > i && chars[last - 1] == ' ') --last;
    lines.push_back(records::encodeUtf8(chars.data() + i, last - i));
    // Goes on from the cut, not from `end`, so the part of a word left out opens the next line.
    i = cut;
  }
  return lines;
}

}  // namespace

double textWidth(std::string_view text, double points, bool bold) {
  double em = 0;
  for (char32_t c : records::decodeUtf8(text)) em += charEm(c);
  // A point is 20 twips: "il" is 0.556 em, so at 8 points 0.556 * 160 = 88.96 twips, and about
  // 96.08 in bold.
  return em * points * 20 * (bold ? 1.08 : 1.0);
}

std::vector<std::string> wrapText(std::string_view text, double width, double points, bool bold) {
  const double scale = points * 20 * (bold ? 1.08 : 1.0);
  return wrap(text, width, [scale](char32_t c) { return charEm(c) * scale; });
}

std::vector<std::string> wrapMonospace(std::string_view text, double width, double points) {
  const double each = 0.6 * points * 20;
  return wrap(text, width, [each](char32_t) { return each; });
}

}  // namespace teskal::forms
