/*
 * Turns argument lists into file names, a window place and Spanish error text. Both parsers trim
 * the arguments and drop the blank ones first. The viewer's parser then rewrites a command handed
 * over whole into the word list a split one gives, so one loop can tell place switches from pieces
 * of the path. No file is opened here, and a problem is reported in the result's error field.
 */
#include "platform/report/invocation.h"

#include <charconv>

namespace teskal::report {
namespace {

std::string trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
    --e;
  return s.substr(b, e - b);
}

// Changes ASCII letters only and keeps the length, so an offset found in the result also fits the
// original string.
std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

bool isProgramName(const std::string& word) {
  std::string u = upper(word);
  const std::size_t slash = u.find_last_of("/\\");
  if (slash != std::string::npos) u = u.substr(slash + 1);
  return u == "KWX" || u == "KWX.EXE";
}

std::optional<WindowPlace> parsePlace(const std::string& text) {
  int v[4];
  std::size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const std::size_t end = i < 3 ? text.find(',', at) : text.size();
    if (end == std::string::npos) return std::nullopt;
    auto [p, ec] = std::from_chars(text.data() + at, text.data() + end, v[i]);
    // The number must fill its whole field: "10x", an empty field and a fifth number (the last
    // field would be "4,5") are refused.
    if (ec != std::errc() || p != text.data() + end || v[i] < 0) return std::nullopt;
    at = end + 1;
  }
  if (v[2] == 0 || v[3] == 0) return std::nullopt;
  return WindowPlace{v[0], v[1], v[2], v[3]};
}

// The length of a window-place switch the word begins with: "/ORUX:", or
// "/ORX:" as the browsers' reprints write it; 0 for any other word.
std::size_t placeSwitch(const std::string& word) {
  const std::string u = upper(word.substr(0, 6));
  if (u == "/ORUX:") return 6;
  return u.substr(0, 5) == "/ORX:" ? 5 : 0;
}

}  // namespace

KwxInvocation parseKwxArguments(const std::vector<std::string>& args) {
  KwxInvocation out;
  std::vector<std::string> words;
  for (const std::string& a : args)
    if (std::string t = trimmed(a); !t.empty()) words.push_back(t);
  // A whole command text in one argument: "KWX <path>" or "KWX.exe <path> /ORUX:..." (/ORX:).
  if (words.size() == 1) {
    // A lone path with blanks stays whole, because "/tmp/mis" before its first blank is not the
    // program name.
    const std::size_t blank = words[0].find(' ');
    if (blank != std::string::npos && isProgramName(words[0].substr(0, blank))) {
      std::string rest = trimmed(words[0].substr(blank + 1));
      words.assign(1, std::string());
      // The blank before the switch is part of the search, so "KWX /ORUX:1,2,3,4" finds none here;
      // the rest stays one word and the loop below reads it as a switch.
      std::size_t orux = upper(rest).rfind(" /ORUX:");
      if (orux == std::string::npos) orux = upper(rest).rfind(" /ORX:");
      if (orux != std::string::npos) {
        words.push_back(trimmed(rest.substr(orux + 1)));
        rest = trimmed(rest.substr(0, orux));
      }
      words[0] = rest;
    }
  } else if (!words.empty() && isProgramName(words[0])) {
    words.erase(words.begin());
  }
  std::string path;
  for (const std::string& w : words) {
    if (const std::size_t largo = placeSwitch(w); largo > 0) {
      out.place = parsePlace(w.substr(largo));
      if (!out.place)
        out.error = "La posición «" + w + "» no es válida; se usa la de la última vez.";
      continue;
    }
    // A path split at its blanks by whoever started us.
    if (!path.empty()) path += ' ';
    path += w;
  }
  out.dataFile = path;
  return out;
}

PdfInvocation parsePdfArguments(const std::vector<std::string>& args) {
  PdfInvocation out;
  std::vector<std::string> files;
  for (const std::string& a : args)
    if (!trimmed(a).empty()) files.push_back(trimmed(a));
  // Words are not joined here as they are for the viewer, since nothing would tell where the first
  // path ends.
  if (files.size() != 2) {
    out.error = "Uso: KWX2PDF <archivo de datos del informe> <archivo PDF>";
    return out;
  }
  out.dataFile = files[0];
  out.pdfFile = files[1];
  return out;
}

}  // namespace teskal::report
