/*
 * Prints the report file named by the control's text and lays texts out in lines. Printing goes
 * through one process-wide printer function, and each failure ends in a message box and a false
 * answer. Layout is left to wrapText(), after unusable sizes and widths are replaced.
 */
#include "platform/forms/report_viewer.h"

#include "platform/forms/backend.h"
#include "platform/forms/text_metrics.h"

namespace teskal::forms {
namespace {

constexpr const char* kTitle = "Teskal - Imprimir Informe";

ReportPrinter& printerSlot() {
  static ReportPrinter printer;
  return printer;
}

}  // namespace

void setReportPrinter(ReportPrinter printer) { printerSlot() = std::move(printer); }
bool hasReportPrinter() { return static_cast<bool>(printerSlot()); }

void ReportViewer::setText(std::string path) {
  text_ = std::move(path);
  changed(Property::Text);
}

std::string ReportViewer::dataFile() const {
  // Only trailing blanks go; leading ones stay part of the path. A text of nothing but blanks
  // gives "", which print() refuses.
  std::size_t end = text_.find_last_not_of(" \t\r\n");
  return end == std::string::npos ? std::string() : text_.substr(0, end + 1);
}

bool ReportViewer::print(int askPrinter, int copies, int reserved) {
  (void)reserved;
  // Fewer than one copy becomes one, so the printer function never receives zero or a negative
  // count.
  ReportPrintRequest request{dataFile(), askPrinter != 0, copies < 1 ? 1 : copies,
                             pdfWithoutPrinter_};
  // Checked before the printer, so a blank path gives this message even when no printer function
  // is installed.
  if (request.dataFile.empty()) {
    msgBox("No se indicó el archivo del informe que se debe imprimir.", kTitle, mb::kCritical);
    return false;
  }
  std::string error;
  if (!printerSlot()) {
    error = "No hay un servicio de impresión de informes en este programa.";
  } else if (printerSlot()(request, error)) {
    return true;
  }
  msgBox(error, kTitle, mb::kCritical);
  return false;
}

std::vector<std::string> ReportViewer::layoutLines(const std::string& text, int width, int size,
                                                   int style) const {
  // A width of zero or less becomes 1 twip, which puts each character on its own line, and a size
  // of zero or less becomes 8 points. Only the lowest style bit counts: 3 is bold, 2 is not.
  return wrapText(text, width > 0 ? width : 1, size > 0 ? size : 8, (style & 1) != 0);
}

std::string ReportViewer::layoutText(const std::string& text, int width, const std::string& font,
                                     int size, int style, int line) const {
  (void)font;  // widths are those of one proportional face (text_metrics.h)
  const std::vector<std::string> lines = layoutLines(text, width, size, style);
  // Negative line numbers answer the count too. With two lines, 0 gives "2", 2 the second line and
  // 3 "".
  if (line <= 0) return std::to_string(lines.size());
  return std::size_t(line) <= lines.size() ? lines[std::size_t(line) - 1] : std::string();
}

}  // namespace teskal::forms
