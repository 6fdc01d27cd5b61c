#pragma once
// Pages drawn with QPainter: on screen (an image at a resolution), on a
// printer and into a PDF file.
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "platform/report/layout.h"

class QPrinter;

namespace teskal::report {

// Paints the page on a painter whose device has `dpi` dots per inch, the
// page's top left at the painter's origin.
void paintPage(QPainter& painter, const Page& page, double dpi);

// The page as an image at `dpi`, white paper.
QImage renderPage(const Page& page, double dpi);

// Every page into a PDF file, one page laid out at a time. The file is
// written whole or not at all; false with a Spanish message in `error`.
bool writePdf(Report& report, const std::filesystem::path& out, std::string& error);

// Every page (or pages from..to, 1-based) on the printer, `copies` times.
bool printReport(Report& report, QPrinter& printer, int copies, std::string& error,
                 int fromPage = 0, int toPage = 0);

// The printer's page set to the template's page.
void setPageLayout(QPrinter& printer, const Template& t);

}  // namespace teskal::report
