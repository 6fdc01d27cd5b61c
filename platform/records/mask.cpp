#include "platform/records/mask.h"

#include <functional>
#include <stdexcept>
#include <unordered_map>

#include "platform/records/utf8.h"

namespace teskal::records {

namespace {

[[noreturn]] void badMask(std::string_view mask) {
  throw std::invalid_argument("Máscara de edición inválida: \"" + std::string(mask) + "\"");
}

bool isInsertion(char c) { return c == ',' || c == '/' || c == 'B' || c == '0' || c == ' '; }
bool isSymbol(char c) { return c == '$' || c == '-' || c == '+'; }

// Upper case, repetitions "c(n)" written out.
std::string expand(std::string_view mask) {
  std::string out;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    char c = mask[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '(') {
      std::size_t close = mask.find(')', i);
      if (out.empty() || close == std::string_view::npos || close == i + 1) badMask(mask);
      std::size_t n = 0;
      for (std::size_t k = i + 1; k < close; ++k) {
        if (mask[k] < '0' || mask[k] > '9') badMask(mask);
        n = n * 10 + static_cast<std::size_t>(mask[k] - '0');
        if (n > 1000) badMask(mask);
      }
      if (n == 0) badMask(mask);
      out.append(n - 1, out.back());
      i = close;
      continue;
    }
    if (!(c == '9' || c == 'Z' || c == 'X' || c == 'A' || c == '.' || isSymbol(c) ||
          isInsertion(c)))
      badMask(mask);
    out.push_back(c);
  }
  if (out.empty()) badMask(mask);
  return out;
}

bool isTextPicture(const std::string& p) { return p.find_first_of("XA") != std::string::npos; }

// The floating run: the first symbol of the picture repeated at least twice,
// with insertion characters between. Returns [start, end] or start == npos.
struct Float {
  std::size_t start = std::string::npos;
  std::size_t end = std::string::npos;
  char symbol = 0;
};

Float findFloat(const std::string& p) {
  Float f;
  std::size_t i = 0;
  while (i < p.size() && isInsertion(p[i])) ++i;
  if (i == p.size() || !isSymbol(p[i])) return f;
  char s = p[i];
  std::size_t last = i;
  int count = 0;
  for (std::size_t k = i; k < p.size() && (p[k] == s || isInsertion(p[k])); ++k) {
    if (p[k] == s) {
      ++count;
      last = k;
    }
  }
  if (count >= 2) f = {i, last, s};
  return f;
}

struct Layout {
  std::string picture;
  bool text = false;       // a text picture (X or A in it)
  bool plainText = false;  // nothing but X and A: the text itself, cut or blank-filled
  Float floating;
  std::size_t point;  // position of ".", or picture.size()
  int wholeDigits = 0;
  int decimals = 0;
  bool hasNine = false;
  bool hasSign = false;
};

Layout parseLayout(std::string_view mask) {
  Layout l;
  l.picture = expand(mask);
  const std::string& p = l.picture;
  if (isTextPicture(p)) {
    if (p.find_first_of("9Z$-+.") != std::string::npos) badMask(mask);
    l.text = true;
    l.plainText = p.find_first_not_of("XA") == std::string::npos;
    l.point = p.size();
    return l;
  }
  l.floating = findFloat(p);
  l.point = p.find('.');
  if (l.point == std::string::npos) l.point = p.size();
  if (p.find('.', l.point + 1) != std::string::npos) badMask(mask);
  for (std::size_t i = 0; i < p.size(); ++i) {
    bool inFloat =
        l.floating.start != std::string::npos && i >= l.floating.start && i <= l.floating.end;
    bool digit = p[i] == '9' || p[i] == 'Z' || (inFloat && i != l.floating.start && isSymbol(p[i]));
    if (digit) (i < l.point ? l.wholeDigits : l.decimals)++;
    if (p[i] == '9') l.hasNine = true;
    if (p[i] == '-' || p[i] == '+') l.hasSign = true;
  }
  if (l.decimals > 18) badMask(mask);
  return l;
}

// A print or a report formats thousands of values through a handful of
// pictures: each picture is parsed once per thread and kept, found again by a
// hash of its text (a report line formats several values, each through its
// own picture). The nodes of the map stay in place while others come; the
// whole set is dropped only when a new picture would pass 64 of them, and no
// caller keeps a layout across a call that might add one.
struct MaskHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

const Layout& layoutOf(std::string_view mask) {
  thread_local std::unordered_map<std::string, Layout, MaskHash, std::equal_to<>> kept;
  if (const auto it = kept.find(mask); it != kept.end()) return it->second;
  Layout l = parseLayout(mask);
  if (kept.size() == 64) kept.clear();
  return kept.emplace(std::string(mask), std::move(l)).first->second;
}

}  // namespace

MaskShape describeMask(std::string_view mask) {
  const Layout& l = layoutOf(mask);
  return {l.picture.size(), l.wholeDigits, l.decimals, l.text, l.hasSign};
}

std::string formatMask(std::string_view text, std::string_view mask) {
  const Layout& l = layoutOf(mask);
  if (!l.text) badMask(mask);
  // Most texts are plain ASCII: a byte a character, nothing to decode.
  char bits = 0;
  for (const char c : text) bits |= c;
  if (!(bits & 0x80)) {
    if (l.plainText) {
      std::string out(text.substr(0, l.picture.size()));
      out.resize(l.picture.size(), ' ');
      return out;
    }
    std::string out(l.picture.size(), ' ');
    std::size_t next = 0;
    for (std::size_t i = 0; i < l.picture.size(); ++i) {
      const char c = l.picture[i];
      if (c == 'X' || c == 'A') {
        if (next < text.size()) out[i] = text[next];
        ++next;
      } else if (c != 'B') {
        out[i] = c;
      }
    }
    return out;
  }
  std::u32string chars = decodeUtf8(text);
  std::string out;
  std::size_t next = 0;
  for (char c : l.picture) {
    if (c == 'X' || c == 'A') {
      appendUtf8(out, next < chars.size() ? chars[next] : U' ');
      ++next;
    } else {
      out.push_back(c == 'B' ? ' ' : c);
    }
  }
  return out;
}

std::string formatMask(const Decimal& value, std::string_view mask) {
  const Layout& l = layoutOf(mask);
  const std::string& p = l.picture;
  if (l.text) return formatMask(value.toString(), mask);

  // Digits of |value| as the picture holds them: decimals dropped, whole part
  // cut to its low-order digits (or led by zeros), read in place.
  Decimal kept = value.truncate(l.decimals < Decimal::kScale ? l.decimals : Decimal::kScale);
  const std::string text = kept.abs().toString(l.decimals);
  const std::string_view digits(text);
  const std::size_t dot = digits.find('.');
  std::string_view whole = digits.substr(0, dot);
  const std::string_view frac =
      dot == std::string_view::npos ? std::string_view() : digits.substr(dot + 1);
  const auto wholeDigits = static_cast<std::size_t>(l.wholeDigits);
  if (whole.size() > wholeDigits) whole.remove_prefix(whole.size() - wholeDigits);
  const std::size_t leadingZeros = wholeDigits - whole.size();
  bool zero = whole.find_first_not_of('0') == std::string_view::npos &&
              frac.find_first_not_of('0') == std::string_view::npos;
  bool negative = kept.isNegative() && !zero;

  if (zero && !l.hasNine) return std::string(p.size(), ' ');

  std::string out(p.size(), ' ');
  const Float& f = l.floating;
  std::size_t wholeIndex = 0, fracIndex = 0;
  std::size_t firstShown = std::string::npos;  // first whole position not suppressed
  bool started = false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    char c = p[i];
    bool inFloat = f.start != std::string::npos && i >= f.start && i <= f.end;
    if (i == l.point) {
      out[i] = '.';
      started = true;
    } else if (c == '9' || c == 'Z' || (inFloat && i != f.start && isSymbol(c))) {
      char d;
      if (i >= l.point) {
        d = frac[fracIndex++];
      } else {
        d = wholeIndex < leadingZeros ? '0' : whole[wholeIndex - leadingZeros];
        ++wholeIndex;
      }
      if (c == '9' || d != '0' || i > l.point) started = true;
      if (started) {
        out[i] = d;
        if (firstShown == std::string::npos && i < l.point) firstShown = i;
      }
    } else if (inFloat && i == f.start) {
      // Placed below, once the first significant digit is known.
    } else if (c == '$') {
      out[i] = '$';
    } else if (c == '-') {
      out[i] = negative ? '-' : ' ';
    } else if (c == '+') {
      out[i] = negative ? '-' : '+';
    } else if (started) {
      out[i] = c == 'B' ? ' ' : c;
    }
  }
  if (f.start != std::string::npos) {
    std::size_t at = (firstShown == std::string::npos ? l.point : firstShown);
    at = at == 0 ? 0 : at - 1;
    if (at < f.start) at = f.start;
    if (at > f.end) at = f.end;
    out[at] = f.symbol == '$'   ? '$'
              : f.symbol == '+' ? (negative ? '-' : '+')
                                : (negative ? '-' : ' ');
  }
  return out;
}

}  // namespace teskal::records
