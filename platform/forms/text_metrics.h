#pragma once
// Text widths without a screen: the viewer control's text-layout method and
// the general layout break lines before Qt is involved. Proportional widths
// are those of a Helvetica-like face by character class, close enough for the
// faces the forms name (Arial, MS Sans Serif, Tahoma, DejaVu Sans).
#include <string>
#include <string_view>
#include <vector>

namespace teskal::forms {

// Width in twips of a UTF-8 text at a size in points; bold is 8% wider.
double textWidth(std::string_view text, double points, bool bold = false);

// Breaks a text into lines no wider than `width` twips: at blanks, a word
// longer than the width cut where it must. An empty text is no line.
std::vector<std::string> wrapText(std::string_view text, double width, double points,
                                  bool bold = false);

// The same for a fixed-pitch face (each character 0.6 of the size).
std::vector<std::string> wrapMonospace(std::string_view text, double width, double points);

}  // namespace teskal::forms
