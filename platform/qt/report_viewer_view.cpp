// The viewer control on a form: a small framed mark where the form places it
// (the forms keep it hidden), and the report printer it prints through.
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/forms/report_viewer.h"
#include "platform/qt/views.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"

namespace teskal::qt {
namespace {

bool printWithQt(const forms::ReportPrintRequest& request, std::string& error) {
  auto report = report::Report::open(request.dataFile, error);
  if (!report) return false;
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    if (!request.pdfWithoutPrinter.empty())
      return report::writePdf(*report, request.pdfWithoutPrinter, error);
    error = "No hay una impresora instalada para imprimir el informe.";
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  report::setPageLayout(printer, report->layoutTemplate());
  printer.setCopyCount(request.copies);
  if (request.askPrinter) {
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle("Imprimir informe");
    if (dialog.exec() != QDialog::Accepted) return true;  // the user chose not to print
  }
  return report::printReport(*report, printer, printer.copyCount(), error);
}

class ReportViewerView : public ControlView {
 public:
  ReportViewerView(FormWindow& w, forms::ReportViewer& c, QWidget* parent) : ControlView(w, c) {
    auto* mark = new QLabel("KWX", parent);
    mark->setFrameShape(QFrame::Box);
    mark->setAlignment(Qt::AlignCenter);
    mark->setToolTip("Visor de informes");
    setWidget(mark);
    if (!forms::hasReportPrinter()) forms::setReportPrinter(printWithQt);
  }
};

}  // namespace

ViewPtr makeReportViewerView(FormWindow& w, forms::ReportViewer& c, QWidget* parent) {
  return std::make_unique<ReportViewerView>(w, c, parent);
}

}  // namespace teskal::qt
