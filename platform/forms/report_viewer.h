#pragma once
// The report program's viewer control (Kwx1 on the reports form and the
// sale screen): its text is the path of a report data file, print() prints
// that file, and layoutText() lays a text out in a width.
//
//   auto& kwx = add<ReportViewer>("Kwx1", {312, 13, 36, 36});
//   kwx.setVisible(false);
//   kwx.setText(dataFile);            // blank-padded as the forms pass it
//   kwx.print(0, 1, 0);               // no printer dialog, one copy, every page
//   kwx.setPdfWithoutPrinter(pdf);    // no printer installed: the PDF goes there
//   int n = std::stoi(kwx.layoutText(text, 10000, "arial", 8, 0, 0));  // lines
//   std::string second = kwx.layoutText(text, 10000, "arial", 8, 0, 2);
//
// Printing goes through the process's report printer (Qt installs one that
// prints with the system's printers); without one, or when it fails, the
// user is told and print() answers false.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace teskal::forms {

struct ReportPrintRequest {
  std::string dataFile;     // trimmed
  bool askPrinter = false;  // show the printer dialog first
  int copies = 1;
  // Where the report goes as a PDF when the machine has no printer (blank:
  // that is a failure like any other); the caller tells the user where.
  std::string pdfWithoutPrinter;
};

// Prints (or, without a printer, writes the request's PDF); false with a
// Spanish message in `error`.
using ReportPrinter = std::function<bool(const ReportPrintRequest&, std::string& error)>;
void setReportPrinter(ReportPrinter printer);
bool hasReportPrinter();

class ReportViewer : public Control {
 public:
  ReportViewer(Form& f, std::string name) : Control(f, Kind::ReportViewer, std::move(name)) {}

  const std::string& text() const { return text_; }
  void setText(std::string path);
  // The data file: the text without its padding.
  std::string dataFile() const;

  // print(0, 1, 0) as the forms call it: whether to ask for the printer,
  // the copies (at least one), and a third value the forms always pass as 0.
  bool print(int askPrinter, int copies, int reserved);
  // The PDF print() writes instead on a machine without a printer (blank: none).
  void setPdfWithoutPrinter(std::string path) { pdfWithoutPrinter_ = std::move(path); }

  // Lays `text` out in `width` twips with a font (style 1 bold; other bits
  // ignored): line 0 answers the number of lines, as digits; line n the text
  // of line n, or "" past the last.
  std::string layoutText(const std::string& text, int width, const std::string& font, int size,
                         int style, int line) const;
  std::vector<std::string> layoutLines(const std::string& text, int width, int size,
                                       int style) const;

 private:
  std::string text_;
  std::string pdfWithoutPrinter_;
};

}  // namespace teskal::forms
