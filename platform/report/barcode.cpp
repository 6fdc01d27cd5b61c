/*
 * Turns a text into the bar and space widths of a Code 128 symbol by joining digit strings from a
 * table: start, one symbol per character, check, stop. A symbol's value is its index in the table,
 * so the same number picks the widths and feeds the check sum. One character out of range refuses
 * the whole text.
 */
#include "platform/report/barcode.h"

namespace teskal::report {
namespace {

// The symbols of Code 128 by value, each the widths of its three bars and
// three spaces; 103 to 105 the starts, the stop apart (it has a fourth bar).
constexpr const char* kSymbols[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr int kStartB = 104;
constexpr const char* kStop = "2331112";

void append(std::vector<int>& out, const char* widths) {
  for (const char* c = widths; *c; ++c) out.push_back(*c - '0');
}

}  // namespace

std::vector<int> code128Widths(const std::string& text) {
  if (text.empty()) return {};
  std::vector<int> out;
  append(out, kSymbols[kStartB]);
  int check = kStartB;
  int position = 1;
  for (unsigned char c : text) {
    // Bytes 32 to 126 give values 0 to 94. An accented letter in UTF-8 is made of bytes above 126,
    // so it empties the result.
    if (c < 32 || c > 126) return {};
    const int value = c - 32;
    append(out, kSymbols[value]);
    check += value * position++;
  }
  // The start value counts once and each character by its position from 1: "A" gives 104 + 33 * 1
  // = 137, and 137 % 103 = 34 picks "131123".
  append(out, kSymbols[check % 103]);
  append(out, kStop);
  return out;
}

}  // namespace teskal::report
