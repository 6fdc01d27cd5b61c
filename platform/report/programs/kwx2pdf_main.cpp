// KWX2PDF <data file> <pdf file>: a report as a PDF file. Exits 0 only when
// the PDF is written; a message in Spanish on standard error otherwise, and
// the report's warnings there too.
#include <QGuiApplication>
#include <cstdio>

#include "platform/report/invocation.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"

int main(int argc, char** argv) {
  // Fonts and painting need an application, never a screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const teskal::report::PdfInvocation call =
      teskal::report::parsePdfArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!call.error.empty()) {
    std::fprintf(stderr, "%s\n", call.error.c_str());
    return 2;
  }
  std::string error;
  auto report = teskal::report::Report::open(call.dataFile, error);
  if (!report || !teskal::report::writePdf(*report, call.pdfFile, error)) {
    std::fprintf(stderr, "KWX2PDF: %s\n", error.c_str());
    return 1;
  }
  // What the viewer would say in its status line (a missing or broken
  // template, unreadable lines): the PDF is written all the same.
  for (const std::string& warning : report->warnings())
    std::fprintf(stderr, "KWX2PDF: %s\n", warning.c_str());
  return 0;
}
