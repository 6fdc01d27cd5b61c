#include "platform/forms/number_text.h"

#include <algorithm>
#include <stdexcept>

#include "platform/forms/controls.h"
#include "platform/records/mask.h"

namespace teskal::forms {

NumberText readNumber(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return {Decimal(), ""};
  // Digits with a sign and a point, as the program writes numbers into its
  // grids and boxes: read as they stand.
  const auto plano = [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
  };
  if (std::all_of(text.begin(), text.end(), plano))
    if (auto d = Decimal::parse(text)) return {d, ""};
  const auto refuse = [&](const std::string& why) {
    return NumberText{std::nullopt, "El valor \"" + std::string(text) +
                                        "\" no es un número válido: " + why +
                                        ". El punto separa los decimales y la coma los miles "
                                        "(por ejemplo 1,500.50)."};
  };
  const std::size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
  std::string plain;
  if (start) plain += text[0];
  bool point = false, comma = false;
  std::size_t group = 0;  // digits since the last comma, or since the start
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      ++group;
      plain += c;
    } else if (c == ',') {
      if (point) return refuse("tiene una coma después del punto decimal");
      if (group == 0 || group > 3 || (comma && group != 3))
        return refuse("los miles se separan con coma en grupos de tres cifras");
      comma = true;
      group = 0;
    } else if (c == '.') {
      if (point) return refuse("tiene más de un punto decimal");
      if (comma && group != 3)
        return refuse("los miles se separan con coma en grupos de tres cifras");
      point = true;
      plain += c;
    } else {
      return refuse("tiene caracteres que no son cifras");
    }
  }
  if (!point && comma && group != 3)
    return refuse("los miles se separan con coma en grupos de tres cifras");
  if (auto d = Decimal::parse(plain)) return {d, ""};
  return refuse("no tiene cifras o tiene demasiadas");
}

namespace {
// Digits with commas between groups of three: "99999.99" as "99,999.99".
std::string grouped(const std::string& plain) {
  const std::size_t point = std::min(plain.find('.'), plain.size());
  std::string out;
  for (std::size_t i = 0; i < point; ++i) {
    if (i > 0 && (point - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  return out + plain.substr(point);
}

// The digits a number's whole part holds, leading zeros aside ("-0,012.5": 2).
int wholeDigits(std::string_view text) {
  int n = 0;
  bool leading = true;
  for (char c : text) {
    if (c == '.') break;
    if (c < '0' || c > '9') continue;
    leading = leading && c == '0';
    n += leading ? 0 : 1;
  }
  return n;
}
}  // namespace

std::string numberError(const TextBox& box) {
  // A letter in a number ("2a") is refused like a misplaced separator: read as
  // zero or as its digits, the form would take a number the user never typed.
  // A box the user cannot type into has nothing of theirs to refuse.
  if (!box.numeric() || box.readOnly()) return "";
  std::string error = readNumber(box.text()).error;
  // An amount (a picture with a currency sign or decimals) wider than its
  // picture would show only its low-order digits and reach the database as
  // typed: refused, naming the largest the box holds. Codes, years and days
  // keep their low-order digits as the forms read them.
  const std::string& picture = box.picture();
  if (picture.find_first_of("$.") == std::string::npos) return error;
  records::MaskShape shape;
  try {
    shape = records::describeMask(picture);
  } catch (const std::invalid_argument&) {
    return error;
  }
  if (shape.text || shape.wholeDigits <= 0 || wholeDigits(box.text()) <= shape.wholeDigits)
    return error;
  std::string largest(static_cast<std::size_t>(shape.wholeDigits), '9');
  if (shape.decimals > 0)
    largest += "." + std::string(static_cast<std::size_t>(shape.decimals), '9');
  return "El valor es mayor que el máximo permitido: " + grouped(largest);
}

}  // namespace teskal::forms
