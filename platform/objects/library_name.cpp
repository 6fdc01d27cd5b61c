/*
 * Reduces the different ways of writing a library's name to one upper-case spelling. The text is
 * cut down in steps, from folder to blanks to endings to prefix, and what remains is checked last,
 * so an unusable name comes out empty. No state is kept between calls.
 */
#include "platform/objects/library_name.h"

#include <array>

namespace teskal::objects {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

bool validName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.back() == '.') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string normaliseLibraryName(std::string_view written) {
  written = trimmed(written);
  // Callers write Windows-style paths as often as plain names.
  if (auto slash = written.find_last_of("/\\"); slash != std::string_view::npos)
    written.remove_prefix(slash + 1);
  std::string name;
  for (char c : trimmed(written)) name += upper(c);

  constexpr std::array<std::string_view, 4> kExtensions = {".DLL", ".SO", ".OCX", ".EXE"};
  // Noted before the loop below removes the ending: "LIBLIBRO.SO" becomes "LIBLIBRO" there and
  // "LIBRO" after the prefix goes.
  bool sharedObject = name.ends_with(".SO");
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (std::string_view ext : kExtensions) {
      // The strict size test leaves a bare ".DLL" whole, and validName then refuses it for its
      // leading dot.
      if (name.size() > ext.size() && name.ends_with(ext)) {
        name.resize(name.size() - ext.size());
        dropped = true;
      }
    }
  }
  if (sharedObject && name.size() > 3 && name.starts_with("LIB")) name.erase(0, 3);
  return validName(name) ? name : std::string();
}

}  // namespace teskal::objects
