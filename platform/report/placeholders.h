#pragma once
// The marks a template's texts carry: {n} field n of the band's record,
// {SECTION:n} field n of the last record of SECTION, {page} and {pages}; a
// field mark ending in # ({n#}) shows a field of digits as a number, without
// the zeros it was padded with, and one ending in @ ({n@}) a time of six
// digits hhmmss as hh:mm:ss, and one ending in a comma ({n,}) a number with
// commas between its thousands, and one ending in a slash ({n/}) a date, or
// nothing for the empty date the writers put for none (0001/01/01); {@name} the value of the last
// named figure of that name (a ".KWE" file's "@name=value" or "name=amount"). Anything else between
// braces is refused when the template loads.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/data_file.h"

namespace teskal::report {

bool checkPlaceholders(std::string_view text, std::string& problem);
std::vector<std::string> referencedSections(std::string_view text);

struct ExpandContext {
  const Record* record = nullptr;
  // The last record of a section, or null.
  std::function<const Record*(std::string_view)> kept;
  std::size_t page = 0;   // 1-based
  std::size_t pages = 0;  // 0 while not known
  bool keepBlanks = false;
};

// The text with its marks filled in; empty when it has marks and every one
// of them came out empty or blank, so a label whose fields are all empty is
// not drawn. A text without marks is itself.
std::string expand(std::string_view text, const ExpandContext& context);

}  // namespace teskal::report
