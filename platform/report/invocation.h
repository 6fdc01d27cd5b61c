#pragma once
// The report program's command lines, as the system starts it:
//
//   kwx                                      an empty viewer
//   kwx <data file>                          one argument, trailing blanks trimmed
//   kwx <data file> /ORUX:1000,1000,14000,10000   window left, top, width, height in twips
//   kwx <data file> /ORX:1000,1000,14000,10000    the same, as the browsers' reprints write it
//   kwx /ORUX:...                            an empty viewer at that place
//   KWX2PDF <data file> <pdf file>           the PDF, waited for
//
// A command text handed over whole ("KWX <path>", "KWX.exe <path> /ORUX:...")
// or split at the blanks of a path still names the same file: a leading
// program name is dropped and the remaining words are the path.
#include <optional>
#include <string>
#include <vector>

namespace teskal::report {

struct WindowPlace {
  int left = 0, top = 0, width = 0, height = 0;  // twips
};

struct KwxInvocation {
  std::string dataFile;  // empty: an empty viewer
  std::optional<WindowPlace> place;
  std::string error;  // a malformed /ORUX: (Spanish); the file still opens
};

KwxInvocation parseKwxArguments(const std::vector<std::string>& args);

struct PdfInvocation {
  std::string dataFile, pdfFile;
  std::string error;  // usage, when the arguments are not two files
};

PdfInvocation parsePdfArguments(const std::vector<std::string>& args);

}  // namespace teskal::report
