/*
 * Checks the viewer's printing with a recording printer function in place of a real one, and its
 * layout against the width estimates of text_metrics. The printer function is process-wide, so its
 * installation is tied to a scope; messages to the user are read from the headless backend.
 */
#include "platform/forms/report_viewer.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/text_metrics.h"

namespace teskal::forms {
namespace {

class Venta : public Form {
 public:
  Venta() : Form("FRMVENTA") {
    add<ReportViewer>("Kwx1", {312, 13, 36, 36}).setVisible(false);
  }
  ReportViewer& kwx() { return get<ReportViewer>("Kwx1"); }
};

// The installed function points at this object, so the destructor must clear it. It leaves no
// printer installed rather than restoring an earlier one.
struct PrinterScope {
  std::vector<ReportPrintRequest> printed;
  bool answer = true;
  PrinterScope() {
    setReportPrinter([this](const ReportPrintRequest& r, std::string& error) {
      printed.push_back(r);
      if (!answer) error = "La impresora no respondió.";
      return answer;
    });
  }
  ~PrinterScope() { setReportPrinter({}); }
};

TEST(ReportViewer, PrintsTheDataFileItsTextNames) {
  headless::Headless h;
  PrinterScope printer;
  auto f = h.open<Venta>();
  EXPECT_EQ(f->kwx().kind(), Kind::ReportViewer);
  EXPECT_FALSE(f->kwx().visible());
  // The long run of blanks imitates the padding forms pass; the printer must receive the path
  // without it.
  f->kwx().setText("/var/tmp/teskal-0/temp/teskalkwx/2026111810421500.KWD" + std::string(8000, ' '));
  EXPECT_TRUE(f->kwx().print(0, 1, 0));
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].dataFile, "/var/tmp/teskal-0/temp/teskalkwx/2026111810421500.KWD");
  EXPECT_FALSE(printer.printed[0].askPrinter);
  EXPECT_EQ(printer.printed[0].copies, 1);
  EXPECT_TRUE(h.messages.empty());
}

TEST(ReportViewer, AFailedOrImpossiblePrintIsToldToTheUser) {
  headless::Headless h;
  auto f = h.open<Venta>();
  f->kwx().setText("/tmp/x.KWD");
  // Depends on running before PrinterScope is created below, while no printer function is
  // installed.
  EXPECT_FALSE(f->kwx().print(0, 1, 0));  // no printer service installed
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay un servicio de impresión de informes en este programa.");
  EXPECT_EQ(h.messages[0].title, "Teskal - Imprimir Informe");
  PrinterScope printer;
  printer.answer = false;
  // Zero copies must arrive as one, and the non-zero first argument as a request for the dialog.
  EXPECT_FALSE(f->kwx().print(1, 0, 0));
  EXPECT_EQ(h.messages.back().text, "La impresora no respondió.");
  EXPECT_TRUE(printer.printed.back().askPrinter);
  EXPECT_EQ(printer.printed.back().copies, 1);
  f->kwx().setText("   ");
  EXPECT_FALSE(f->kwx().print(0, 1, 0));
  EXPECT_EQ(h.messages.back().text, "No se indicó el archivo del informe que se debe imprimir.");
  // Still the one request from the failed print above: the blank path was refused before reaching
  // the printer.
  EXPECT_EQ(printer.printed.size(), 1u);
}

TEST(ReportViewer, TextLayoutAnswersTheLineCountAndEachLine) {
  headless::Headless h;
  auto f = h.open<Venta>();
  const std::string comment =
      "Entregar en la portería del conjunto, torre 3, apartamento 502, en horario de oficina; "
      "llamar antes al 3104558721 y pedir por la señora Martha Lucía Peña.";
  ReportViewer& k = f->kwx();
  const int count = std::stoi(k.layoutText(comment, 3000, "arial", 8, 0, 0));
  ASSERT_GT(count, 1);
  std::string joined;
  for (int i = 1; i <= count; ++i) {
    const std::string line = k.layoutText(comment, 3000, "arial", 8, 0, i);
    EXPECT_FALSE(line.empty());
    EXPECT_LE(textWidth(line, 8), 3000);
    // Each break drops the blank it falls on, so joining with one blank gives the text back,
    // provided it has single blanks and no word was split.
    joined += (i > 1 ? " " : "") + line;
  }
  EXPECT_EQ(joined, comment);
  EXPECT_EQ(k.layoutText(comment, 3000, "arial", 8, 0, count + 1), "");
  EXPECT_EQ(k.layoutText("", 10000, "arial", 8, 0, 0), "0");
  // Bold widens each character by the same factor, so the text can need more lines but not fewer.
  EXPECT_GE(std::stoi(k.layoutText(comment, 3000, "arial", 8, 1, 0)), count);  // bold is wider
}

TEST(TextMetrics, LinesBreakAtBlanksAndLongWordsWhereTheyMust) {
  for (const std::string& l : wrapText("Entrega en la bodega principal del cliente", 2000, 8)) {
    EXPECT_LE(textWidth(l, 8), 2000);
    EXPECT_NE(l.front(), ' ');
    EXPECT_NE(l.back(), ' ');
  }
  EXPECT_TRUE(wrapText("", 2000, 8).empty());
  std::string joined;
  // With no blank to break at, the word is cut between characters, so the pieces join back without
  // a separator.
  for (const std::string& l : wrapText("SINESPACIOSNIGUIONESMUYLARGO", 600, 8)) {
    EXPECT_LE(textWidth(l, 8), 600);
    joined += l;
  }
  EXPECT_EQ(joined, "SINESPACIOSNIGUIONESMUYLARGO");
  // At 8 points each character takes 0.6 * 8 * 20 = 96 twips, and the width is four times that,
  // 384; ten characters give lines of 4, 4 and 2.
  EXPECT_EQ(wrapMonospace("abcdefghij", 0.6 * 8 * 20 * 4, 8),
            (std::vector<std::string>{"abcd", "efgh", "ij"}));
}

}  // namespace
}  // namespace teskal::forms
