// The report program through Qt: the sample invoice to PDF (its texts and its
// QR read back from the file), the viewer window paged through and saved,
// printing, the CSV of an exportable template, and the programs as the
// system starts them.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/os/os_test_support.h"
#include "platform/os/process.h"
#include "platform/qt/application.h"
#include "platform/records/cp1252.h"
#include "platform/report/qt/render.h"
#include "platform/report/qt/viewer_window.h"

namespace teskal::report {
namespace {

namespace fs = std::filesystem;
using os::testing::TempDir;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The output lines of a tool of the system (pdftotext, zbarimg...).
std::string tool(const std::string& program, const std::vector<std::string>& args) {
  os::ProcessOptions options;
  options.searchPath = true;
  auto r = os::runProcess(program, args, std::chrono::seconds(60), options, true);
  EXPECT_TRUE(r.started) << program << " no está instalado";
  std::string out;
  for (const std::string& l : r.outputLines) out += l + "\n";
  return out;
}

// The sample invoice beside its logo and its QR image, in a folder of the test.
struct Invoice {
  TempDir dir;
  fs::path file = dir / "FACTURA.KWD";
  std::string qrText = read(fs::path(REPORT_SAMPLES) / "FACTURA.qr.txt");
  explicit Invoice(int extraLines = 0) {
    fs::copy_file(DEMO_LOGO, dir / "logo_andina.jpg");
    tool("qrencode", {"-l", "M", "-s", "8", "-o", (dir / "qr_fe.png").string(), qrText});
    std::string data = read(fs::path(REPORT_SAMPLES) / "FACTURA.KWD");
    if (extraLines > 0) {
      // More lines: copies of the first line record before the units record.
      const std::size_t at = data.find("|DETALLE1|");
      const std::string line = data.substr(at, data.find('\n', at) + 1 - at);
      std::string more;
      for (int i = 0; i < extraLines; ++i) more += line;
      data.insert(data.find("|TOTUNIDADES|"), more);
    }
    std::ofstream(file, std::ios::binary) << data;
  }
};

class ReportQt : public ::testing::Test {
 protected:
  void SetUp() override {
    qt::application();
    // The viewer's per-user settings go to this test's folder.
    setenv("XDG_CONFIG_HOME", settings_.path().c_str(), 1);
  }
  TempDir settings_;
};

TEST_F(ReportQt, TheSampleInvoiceAsPdfHoldsItsTextsAndItsQr) {
  Invoice inv;
  const fs::path pdf = inv.dir / "factura.pdf";
  auto r = os::runProcess(KWX2PDF_PROGRAM, {inv.file.string() + "     ", pdf.string()},
                          std::chrono::seconds(60));
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0);
  const std::string text = tool("pdftotext", {"-layout", pdf.string(), "-"});
  for (const char* expected : {"COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.",
                               "NIT 901,458,732-8",
                               "FACTURA ELECTRÓNICA DE VENTA",
                               "No. FE4821",
                               "18 de NOVIEMBRE de 2026",
                               "SUPERMERCADOS LA COLINA LTDA.",
                               "830,125,447-1",
                               "ARROZ BLANCO PREMIUM BULTO X 25 KG",
                               "AZÚCAR BLANCA REFINADA BULTO X 50 KG",
                               "328,800.00",
                               "Total unidades: 137.00",
                               "3,815,900.00",
                               "293,496.00",
                               "95,397.50",
                               "$ 4,013,998.50",
                               "IVA 19%",
                               "1,118,400.00",
                               "Resolución DIAN No. 18764052961233",
                               "Numeración FE1 al FE10000",
                               "Página 1 de 1",
                               "Elaborado por: mpena"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The QR read from the printed page is the data given.
  tool("pdftoppm",
       {"-r", "300", "-png", "-singlefile", pdf.string(), (inv.dir / "pagina").string()});
  std::string decoded = tool("zbarimg", {"-q", "--raw", (inv.dir / "pagina.png").string()});
  while (!decoded.empty() && decoded.back() == '\n') decoded.pop_back();
  EXPECT_EQ(decoded, inv.qrText);
}

// Each document of the invoice road, as its print method writes it, through
// its shipped template: every section has its band, and the PDF says it all.
TEST_F(ReportQt, TheRoadsTemplatesTakeEverySectionTheirWritersWrite) {
  TempDir dir;
  fs::copy_file(DEMO_LOGO, dir / "logo_andina.jpg");
  struct Case {
    const char* sample;
    const char* templateName;
    std::vector<const char*> texts;
    // The sample's data printed through another template (its first line
    // names it), saved under this name.
    const char* copy = nullptr;
  };
  const std::vector<Case> cases = {
      // Totals written without thousands commas print with them, as the
      // screen shows them; the time of day with its colons.
      {"FACTURA.KWD",
       "COMFAC.KWX",
       {"No. FE4821", "$ 4,013,998.50", "3,815,900.00", "1,118,400.00", "Crédito 30 Dias",
        "Líneas: 6"}},
      {"COTIZACION.KWD",
       "COMFACCOT.KWX",
       {"COTIZACIÓN", "No. COT-2026-0233", "JAIRO ACEVEDO (COMPRAS)", "$ 3,625,624.00",
        "Validez de la oferta: 15 días", "Hora 09:15:00", "1,620,000.00"}},
      {"PEDIDO.KWD",
       "COMFACPED.KWX",
       {"PEDIDO DE VENTA", "No. PED-7781", "Aprobado por el cliente", "Hora 09:15:00"}},
      {"REMISION.KWD",
       "COMFACREM.KWX",
       {"REMISIÓN", "No. REM-5120", "Recibí conforme", "Hora 09:15:00", "$ 3,625,624.00"}},
      // The travel agency's delivery note is written by the invoice's method:
      // its sections and its customer box are the invoice's.
      {"FACTURA.KWD",
       "COMFACREMAV.KWX",
       {"No. 4821", "AV. BOYACÁ No. 152-40", "BOGOTÁ D.C.", "6016732210", "MARTHA LUCÍA PEÑA ROJAS",
        "Recibí conforme", "$ 4,013,998.50", "Líneas: 6"},
       "REMISIONAV.KWD"},
      {"COMPROBANTE.KWD",
       "COMCTB.KWX",
       {"RECIBO DE CAJA", "RC No. 000318", "CLIENTES NACIONALES", "4,013,998.50", "Elaboró: mpena",
        "Documento FE 4821"}},
      {"TIQUETE.KWD",
       "COMFACPOS.KWX",
       {"No. PV-10452", "CONSUMIDOR FINAL", "Descuento 5.00 %: -1,645.00", "$ 76,568.45",
        "Efectivo Efectivo", "¡Gracias por su compra!"}},
  };
  fs::create_directories(SCREENSHOTS_DIR);
  for (const Case& c : cases) {
    const fs::path file = dir / (c.copy ? c.copy : c.sample);
    if (c.copy) {
      std::string data = read(fs::path(REPORT_SAMPLES) / c.sample);
      data.replace(0, data.find('\r'), std::string("TEMPLATE=REPORTES\\") + c.templateName);
      std::ofstream(file, std::ios::binary) << data;
    } else {
      fs::copy_file(fs::path(REPORT_SAMPLES) / c.sample, file);
    }
    std::string error;
    auto r = Report::open(file, error, {REPORT_TEMPLATES});
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->templateSource(), Report::TemplateSource::File) << c.sample;
    EXPECT_EQ(r->layoutTemplate().name, c.templateName);
    EXPECT_TRUE(r->warnings().empty()) << c.sample << ": " << r->warnings().front();
    const fs::path pdf = file.string() + ".pdf";
    ASSERT_TRUE(writePdf(*r, pdf, error)) << error;
    const std::string text = tool("pdftotext", {"-layout", pdf.string(), "-"});
    for (const char* expected : c.texts)
      EXPECT_NE(text.find(expected), std::string::npos) << c.sample << ": " << expected << "\n"
                                                        << text;
    // No section's name prints as if it were text, nor a payment form twice.
    for (const char* never : {"CONCEPTO", "Crédito Crédito", "Hora 091500", "Hora 174203"})
      EXPECT_EQ(text.find(never), std::string::npos) << c.sample << ": " << never << "\n" << text;
    std::string picture = std::string(SCREENSHOTS_DIR) + "/kwx_pdf_";
    picture += file.stem().string();
    tool("pdftoppm", {"-r", "80", "-png", "-singlefile", pdf.string(), picture});
  }
}

TEST_F(ReportQt, Kwx2PdfExitsZeroOnlyWhenThePdfIsWritten) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  std::ofstream(dir / "vacio.KWD") << "";
  const std::vector<Case> cases = {
      {{(dir / "no-existe.KWD").string(), (dir / "a.pdf").string()}, 1},
      {{(dir / "vacio.KWD").string(), (dir / "b.pdf").string()}, 1},
      {{(dir / "vacio.KWD").string()}, 2},
  };
  for (const Case& c : cases) {
    auto r = os::runProcess(KWX2PDF_PROGRAM, c.args, std::chrono::seconds(60), {}, true);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, c.code) << c.args[0];
  }
  Invoice inv;
  auto r = os::runProcess(KWX2PDF_PROGRAM, {inv.file.string(), (dir / "no" / "c.pdf").string()},
                          std::chrono::seconds(60));
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(fs::is_empty(dir.path()) || !fs::exists(dir / "a.pdf"));
  EXPECT_FALSE(fs::exists(dir / "b.pdf"));
}

// The converter run as the system runs it; what it says on standard error
// (its own lines, not the toolkit's notes).
struct Conversion {
  os::ProcessResult process;
  std::vector<std::string> said;
};
Conversion kwx2pdf(const fs::path& data, const fs::path& pdf) {
  Conversion c;
  c.process = os::runProcess("/bin/sh",
                             {"-c", "exec \"$0\" \"$1\" \"$2\" 2>&1 >/dev/null", KWX2PDF_PROGRAM,
                              data.string(), pdf.string()},
                             std::chrono::seconds(60), {}, true);
  for (const std::string& l : c.process.outputLines)
    if (l.rfind("KWX2PDF", 0) == 0) c.said.push_back(l);
  return c;
}

TEST_F(ReportQt, Kwx2PdfNumbersEveryPageWithThePageCount) {
  Invoice inv(40);
  const fs::path pdf = inv.dir / "factura.pdf";
  auto r = kwx2pdf(inv.file, pdf);
  ASSERT_TRUE(r.process.exited);
  EXPECT_EQ(r.process.exitCode, 0);
  EXPECT_TRUE(r.said.empty());
  const std::string info = tool("pdfinfo", {pdf.string()});
  ASSERT_NE(info.find("Pages:"), std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(info.find("Pages:") + 6)), 3);
  for (int k = 1; k <= 3; ++k) {
    const std::string n = std::to_string(k);
    const std::string page = tool("pdftotext", {"-f", n, "-l", n, pdf.string(), "-"});
    EXPECT_NE(page.find("Página " + n + " de 3"), std::string::npos) << page;
  }
}

TEST_F(ReportQt, Kwx2PdfSaysSoWhenTheTemplateIsMissing) {
  TempDir dir;
  std::ofstream(dir / "d.KWD") << "TEMPLATE=REPORTES\\NOEXISTE.KWX\n|RARO|uno|dos|\n";
  const fs::path pdf = dir / "d.pdf";
  auto r = kwx2pdf(dir / "d.KWD", pdf);
  ASSERT_TRUE(r.process.exited);
  EXPECT_EQ(r.process.exitCode, 0);  // written in the general layout
  ASSERT_EQ(r.said.size(), 1u);
  EXPECT_EQ(r.said[0], "KWX2PDF: No se encontró la plantilla REPORTES\\NOEXISTE.KWX.");
  // The record on one line of the general layout.
  std::istringstream text(tool("pdftotext", {"-layout", pdf.string(), "-"}));
  bool shown = false;
  for (std::string line; std::getline(text, line);)
    shown = shown || (line.find("RARO") < line.find("uno") && line.find("uno") < line.find("dos") &&
                      line.find("dos") != std::string::npos);
  EXPECT_TRUE(shown);
}

// A report of its own template in a folder of the test.
struct OwnReport {
  TempDir dir;
  fs::path file = dir / "r.KWD";
  OwnReport(const std::string& layout, const std::string& records) {
    fs::create_directories(dir / "REPORTES");
    std::ofstream(dir / "REPORTES" / "PRUEBA.KWX") << layout;
    std::ofstream(file, std::ios::binary) << "TEMPLATE=REPORTES\\PRUEBA.KWX\r\n" << records;
  }
  std::unique_ptr<Report> open() {
    std::string error;
    auto r = Report::open(file, error, {dir / "REPORTES"});
    EXPECT_TRUE(r) << error;
    return r;
  }
};

// Each word pdftotext finds: its text and box in points.
struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;
};
std::vector<Word> words(const fs::path& pdf, int page) {
  const std::string n = std::to_string(page);
  std::istringstream html(tool("pdftotext", {"-bbox", "-f", n, "-l", n, pdf.string(), "-"}));
  std::vector<Word> out;
  for (std::string line; std::getline(html, line);) {
    Word w;
    char text[256] = {};
    if (std::sscanf(line.c_str(),
                    " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%255[^<]", &w.xMin,
                    &w.yMin, &w.xMax, &w.yMax, text) == 5) {
      w.text = text;
      out.push_back(w);
    }
  }
  return out;
}

// A column's text longer than its width is cut at the column's edge, whole
// letters only, so it does not run into the next column (a voucher's third
// party into its concept), not even in the PDF's text.
TEST_F(ReportQt, ALeftTextLongerThanItsColumnIsCutAtTheColumn) {
  OwnReport own(
      "page size=letter\nmargins all=10\nfont size=9\n"
      "band L detail height=6\n"
      "  text \"{1}\" x=0 y=0 w=25\n"
      "  text \"{2}\" x=26 y=0 w=60\n"
      "end\n",
      "|L|LOGÍSTICA ANDES TRANSPORTADORA S.A.S.|ASEO OFICINAS|\r\n");
  auto r = own.open();
  ASSERT_TRUE(r);
  const fs::path pdf = own.dir / "r.pdf";
  std::string error;
  ASSERT_TRUE(writePdf(*r, pdf, error)) << error;
  const std::optional<Page> page = r->page(0);
  ASSERT_TRUE(page);
  const TextItem& tercero = page->texts.at(0);
  const double right = (tercero.x + tercero.w) / 20;
  const std::vector<Word> found = words(pdf, 1);
  std::string leido;
  for (const Word& w : found) {
    if (w.text == "ASEO") {
      EXPECT_GT(w.xMin, right) << "the concept in its own column";
      continue;
    }
    if (w.xMin >= right) continue;
    EXPECT_LE(w.xMax, right + 0.3) << w.text;
    leido += w.text + " ";
  }
  EXPECT_EQ(leido.rfind("LOGÍSTICA ", 0), 0u) << leido;
  EXPECT_EQ(leido.find("S.A.S."), std::string::npos) << "cut, not run on: " << leido;
  const std::string text = tool("pdftotext", {"-layout", pdf.string(), "-"});
  EXPECT_EQ(text.find("TRANSPORTADORA S.A.S.ASEO"), std::string::npos) << text;
}

// A voucher type's name longer than the title box of the sales templates is
// shrunk into the box, whole, not cut at both ends.
TEST_F(ReportQt, ALongVoucherNameFitsTheInvoiceTitleBox) {
  TempDir dir;
  std::string data = read(fs::path(REPORT_SAMPLES) / "FACTURA.KWD");
  const std::string nombre = "FACTURA ELECTR\xD3NICA DE VENTA";  // the sample is Latin-1
  const auto donde = data.find("|" + nombre + "|");
  ASSERT_NE(donde, std::string::npos);
  data.insert(donde + 1 + nombre.size(), " SUCURSAL NORTE");
  for (const char* plantilla : {"COMFAC.KWX", "COMFACNOTA.KWX", "COMFACREM.KWX"}) {
    SCOPED_TRACE(plantilla);
    std::string copia = data;
    copia.replace(0, copia.find('\r'), std::string("TEMPLATE=REPORTES\\") + plantilla);
    const fs::path file = dir / (std::string(plantilla) + ".KWD");
    std::ofstream(file, std::ios::binary) << copia;
    std::string error;
    auto r = Report::open(file, error, {REPORT_TEMPLATES});
    ASSERT_TRUE(r) << error;
    const std::optional<Page> page = r->page(0);
    ASSERT_TRUE(page);
    const auto titulo = std::find_if(page->texts.begin(), page->texts.end(), [](const TextItem& t) {
      return t.text.find("SUCURSAL NORTE") != std::string::npos;
    });
    ASSERT_NE(titulo, page->texts.end());
    const fs::path pdf = file.string() + ".pdf";
    ASSERT_TRUE(writePdf(*r, pdf, error)) << error;
    const double left = titulo->x / 20, right = (titulo->x + titulo->w) / 20;
    std::string leido;
    for (const Word& w : words(pdf, 1)) {
      if (w.yMax < titulo->y / 20 || w.yMin > (titulo->y + titulo->h) / 20) continue;
      if (w.xMax < left - 0.3 || w.xMin > right + 0.3) continue;
      EXPECT_GE(w.xMin, left - 0.3) << w.text;
      EXPECT_LE(w.xMax, right + 0.3) << w.text;
      leido += w.text + " ";
    }
    EXPECT_EQ(leido, "FACTURA ELECTRÓNICA DE VENTA SUCURSAL NORTE ");
  }
}

// The labels of the invoice templates' totals box are printed whole, the
// longest ("Retención en la fuente") not cut at its box's edge.
TEST_F(ReportQt, TheInvoiceTotalsLabelsArePrintedWhole) {
  TempDir dir;
  const std::string data = read(fs::path(REPORT_SAMPLES) / "FACTURA.KWD");
  for (const char* plantilla :
       {"COMFAC.KWX", "COMFACNOTA.KWX", "COMFACREMAV.KWX", "COMFACLUMBRASCA.KWX"}) {
    SCOPED_TRACE(plantilla);
    std::string copia = data;
    copia.replace(0, copia.find('\r'), std::string("TEMPLATE=REPORTES\\") + plantilla);
    const fs::path file = dir / (std::string(plantilla) + ".KWD");
    std::ofstream(file, std::ios::binary) << copia;
    std::string error;
    auto r = Report::open(file, error, {REPORT_TEMPLATES});
    ASSERT_TRUE(r) << error;
    const std::optional<Page> page = r->page(0);
    ASSERT_TRUE(page);
    const auto etiqueta =
        std::find_if(page->texts.begin(), page->texts.end(),
                     [](const TextItem& t) { return t.text == "Retención en la fuente"; });
    ASSERT_NE(etiqueta, page->texts.end());
    const fs::path pdf = file.string() + ".pdf";
    ASSERT_TRUE(writePdf(*r, pdf, error)) << error;
    const double left = etiqueta->x / 20, right = (etiqueta->x + etiqueta->w) / 20;
    std::string leido;
    for (const Word& w : words(pdf, 1)) {
      if (w.yMax < etiqueta->y / 20 || w.yMin > (etiqueta->y + etiqueta->h) / 20) continue;
      if (w.xMin < left - 0.3 || w.xMin > right) continue;
      EXPECT_LE(w.xMax, right + 0.3) << w.text;
      leido += w.text + " ";
    }
    EXPECT_EQ(leido, "Retención en la fuente ");
  }
}

// Every text where the layout puts it, aligned as it says, in its font and
// colour, with its accents; the fonts embedded as subsets.
TEST_F(ReportQt, ThePdfPutsEachTextWhereTheLayoutPutsIt) {
  OwnReport own(
      "page size=letter\nmargins all=10\nfont size=9\n"
      "band L detail height=6\n"
      "  text \"{1}\" x=0 y=0 w=60\n"
      "  text \"{2}\" x=60 y=0 w=40 align=right bold\n"
      "  text \"{3}\" x=100 y=0 w=40 align=center color=#C00000\n"
      "  text \"{4}\" x=140 y=0 w=30 size=12 fit\n"
      "  text \"{5}\" x=175 y=0 w=20 italic\n"
      "end\n",
      "|L|Azúcar|1,234,567.89|Año|MUY LARGO PARA CABER|Niño|\r\n"
      "|L|Peña|0.00|Ñandú|corto|Canción|\r\n");
  auto r = own.open();
  ASSERT_TRUE(r);
  const fs::path pdf = own.dir / "r.pdf";
  std::string error;
  ASSERT_TRUE(writePdf(*r, pdf, error)) << error;
  const std::optional<Page> page = r->page(0);
  ASSERT_TRUE(page);
  const std::vector<Word> found = words(pdf, 1);
  ASSERT_EQ(found.size(), page->texts.size() + 3) << "MUY LARGO PARA CABER: four words";
  for (const TextItem& t : page->texts) {
    const std::string first = t.text.substr(0, t.text.find(' '));
    auto w =
        std::find_if(found.begin(), found.end(), [&](const Word& w) { return w.text == first; });
    ASSERT_NE(w, found.end()) << t.text;
    auto last = w + (t.text == "MUY LARGO PARA CABER" ? 3 : 0);
    const double left = t.x / 20, right = (t.x + t.w) / 20;
    switch (t.align) {
      case Align::Left:
        EXPECT_NEAR(w->xMin, left, 0.3) << t.text;
        break;
      case Align::Right:
        EXPECT_NEAR(last->xMax, right, 0.3) << t.text;
        break;
      case Align::Center:
        EXPECT_NEAR((w->xMin + last->xMax) / 2, (left + right) / 2, 0.3) << t.text;
        break;
    }
    // Fitted into its width.
    if (t.fit) {
      EXPECT_LE(last->xMax, right + 0.3) << t.text;
    }
    // The text's line inside its box.
    EXPECT_GT(w->yMax, t.y / 20) << t.text;
    EXPECT_LT(w->yMin, (t.y + t.h) / 20) << t.text;
  }
  const std::string fonts = tool("pdffonts", {pdf.string()});
  for (const char* face : {"+DejaVuSansBook", "+DejaVuSansBold", "+DejaVuSansOblique"})
    EXPECT_NE(fonts.find(face), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find(" no "), std::string::npos) << "embedded, subset, with its characters\n"
                                                   << fonts;
  // The colour as the viewer shows it.
  tool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf.string(), (own.dir / "p").string()});
  const QImage shot(QString::fromStdString((own.dir / "p.png").string()));
  ASSERT_FALSE(shot.isNull());
  const auto ano =
      std::find_if(found.begin(), found.end(), [](const Word& w) { return w.text == "Año"; });
  bool red = false;
  for (int x = int(ano->xMin); x <= int(ano->xMax); ++x)
    for (int y = int(ano->yMin); y <= int(ano->yMax); ++y) {
      const QColor c = shot.pixelColor(x, y);
      red = red || (c.red() > 150 && c.green() < 100 && c.blue() < 100);
    }
  EXPECT_TRUE(red);
}

// Pictures in the PDF as on screen: a transparent part shows what lies
// under it, black and white stays so, a JPEG keeps its colours.
TEST_F(ReportQt, ThePdfsPicturesLookAsOnScreen) {
  OwnReport own(
      "page size=letter\nmargins all=10\n"
      "band P detail height=60\n"
      "  box x=0 y=0 w=150 h=50 pen=0 fill=#FF0000\n"
      "  image \"{1}\" x=0 y=0 w=50 h=50\n"
      "  image \"{2}\" x=50 y=0 w=50 h=50\n"
      "  image \"{3}\" x=100 y=0 w=50 h=50\n"
      "end\n",
      "|P|transparente.png|bn.png|foto.jpg|\r\n");
  QImage clear(100, 100, QImage::Format_ARGB32);
  clear.fill(Qt::transparent);
  QImage mono(100, 100, QImage::Format_Grayscale8);
  mono.fill(Qt::white);
  QImage photo(100, 100, QImage::Format_RGB32);
  photo.fill(QColor(250, 240, 20));
  // Left half blue, right half transparent; top half black or green.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      if (x < 50) clear.setPixelColor(x, y, Qt::blue);
      if (y < 50) mono.setPixelColor(x, y, Qt::black);
      if (y < 50) photo.setPixelColor(x, y, QColor(20, 160, 40));
    }
  ASSERT_TRUE(clear.save(QString::fromStdString((own.dir / "transparente.png").string())));
  ASSERT_TRUE(mono.save(QString::fromStdString((own.dir / "bn.png").string())));
  ASSERT_TRUE(photo.save(QString::fromStdString((own.dir / "foto.jpg").string()), "JPEG", 95));
  auto r = own.open();
  ASSERT_TRUE(r);
  const fs::path pdf = own.dir / "r.pdf";
  std::string error;
  ASSERT_TRUE(writePdf(*r, pdf, error)) << error;
  tool("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf.string(), (own.dir / "p").string()});
  const QImage printed(QString::fromStdString((own.dir / "p.png").string()));
  const QImage screen = renderPage(*r->page(0), 72);
  ASSERT_EQ(printed.size(), screen.size());
  struct Point {
    double x, y;  // millimetres from the band's top left
    QColor expected;
  };
  const std::vector<Point> points = {{12, 25, Qt::blue},
                                     {38, 25, Qt::red},
                                     {75, 12, Qt::black},
                                     {75, 38, Qt::white},
                                     {125, 12, QColor(20, 160, 40)},
                                     {125, 38, QColor(250, 240, 20)}};
  auto near = [](QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 40 && std::abs(a.green() - b.green()) < 40 &&
           std::abs(a.blue() - b.blue()) < 40;
  };
  for (const Point& p : points) {
    const int x = int((10 + p.x) * 72 / 25.4), y = int((10 + p.y) * 72 / 25.4);
    EXPECT_TRUE(near(printed.pixelColor(x, y), p.expected))
        << p.x << "," << p.y << ": " << printed.pixelColor(x, y).name().toStdString();
    EXPECT_TRUE(near(screen.pixelColor(x, y), p.expected)) << p.x << "," << p.y;
  }
}

// A text no embedded font can show (characters outside the font) sends the
// whole file through the toolkit's writer: every page still there.
TEST_F(ReportQt, ATextItsFontCannotShowStillGivesTheWholePdf) {
  std::string records;
  for (int i = 1; i <= 90; ++i)
    records +=
        "|L|Registro " + std::to_string(i) + (i == 50 ? " \xE6\xBC\xA2\xE5\xAD\x97" : "") + "|\r\n";
  OwnReport own(
      "page size=letter\nmargins all=10\nareas footer=8\n"
      "band L detail height=6\n  text \"{1}\" x=0 y=0 w=100\nend\n"
      "band @page footer\n  text \"Página {page} de {pages}\" x=0 y=0 w=190 "
      "align=right\nend\n",
      records);
  auto r = own.open();
  ASSERT_TRUE(r);
  const fs::path pdf = own.dir / "r.pdf";
  std::string error;
  ASSERT_TRUE(writePdf(*r, pdf, error)) << error;
  EXPECT_FALSE(fs::exists(own.dir / "r.pdf.parcial"));
  const std::string info = tool("pdfinfo", {pdf.string()});
  ASSERT_NE(info.find("Pages:"), std::string::npos) << info;
  const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
  ASSERT_EQ(pages, int(r->pageCount()));
  ASSERT_GE(pages, 3);
  const std::string text = tool("pdftotext", {pdf.string(), "-"});
  for (int i = 1; i <= 90; ++i)
    EXPECT_NE(text.find("Registro " + std::to_string(i) + (i == 50 ? "" : "\n")), std::string::npos)
        << i;
  EXPECT_NE(text.find("Página " + std::to_string(pages) + " de " + std::to_string(pages)),
            std::string::npos);
}

TEST_F(ReportQt, TheViewerPagesThroughAnInvoiceAndSavesItAsPdf) {
  Invoice inv(40);
  ViewerWindow w;
  w.resize(1000, 800);
  w.show();
  std::string error;
  ASSERT_TRUE(w.openFile(inv.file, error)) << error;
  // The report's name, not its data file's.
  EXPECT_EQ(w.windowTitle().toStdString(),
            "Factura electrónica de venta - Teskal - Visor de Informes");
  EXPECT_FALSE(w.pageImage().isNull());
  w.nextPage();
  EXPECT_EQ(w.currentPage(), 1);
  w.lastPage();
  ASSERT_TRUE(w.report()->indexComplete());
  EXPECT_EQ(w.report()->pageCount(), 3u);
  EXPECT_EQ(w.currentPage(), 2);
  w.nextPage();
  EXPECT_EQ(w.currentPage(), 2);
  w.firstPage();
  EXPECT_EQ(w.currentPage(), 0);
  const fs::path pdf = inv.dir / "guardada.pdf";
  ASSERT_TRUE(w.savePdf(pdf, error)) << error;
  const std::string text = tool("pdftotext", {pdf.string(), "-"});
  EXPECT_NE(text.find("Página 3 de 3"), std::string::npos);
  // The totals only on the last page, the headers on every one.
  const std::string first = tool("pdftotext", {"-f", "1", "-l", "1", pdf.string(), "-"});
  EXPECT_NE(first.find("SUPERMERCADOS LA COLINA LTDA."), std::string::npos);
  EXPECT_EQ(first.find("TOTAL A PAGAR"), std::string::npos);
  const std::string last = tool("pdftotext", {"-f", "3", "-l", "3", pdf.string(), "-"});
  EXPECT_NE(last.find("SUPERMERCADOS LA COLINA LTDA."), std::string::npos);
  EXPECT_NE(last.find("TOTAL A PAGAR"), std::string::npos);

  // Pictures for people: the preview and the PDF's first page.
  fs::create_directories(SCREENSHOTS_DIR);
  w.setZoom(100);
  w.firstPage();
  EXPECT_TRUE(w.pageImage().save(QString(SCREENSHOTS_DIR) + "/kwx_factura_pagina.png"));
  tool("pdftoppm", {"-r", "110", "-png", "-singlefile", "-f", "1", "-l", "1", pdf.string(),
                    std::string(SCREENSHOTS_DIR) + "/kwx_factura_pdf"});
}

// Without a window manager there is no close box: the keyboard closes it.
TEST_F(ReportQt, TheViewerClosesFromTheKeyboard) {
  Invoice inv;
  for (const QKeyCombination key :
       {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Q)}) {
    ViewerWindow w;
    w.show();
    std::string error;
    ASSERT_TRUE(w.openFile(inv.file, error)) << error;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, key.key(), key.keyboardModifiers());
    EXPECT_FALSE(w.isVisible()) << QKeySequence(key).toString().toStdString();
  }
}

TEST_F(ReportQt, ItPrintsThroughTheSystemsPrinter) {
  Invoice inv;
  std::string error;
  auto report = Report::open(inv.file, error);
  ASSERT_TRUE(report) << error;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const fs::path out = inv.dir / "impresa.pdf";
  printer.setOutputFileName(QString::fromStdString(out.string()));
  ASSERT_TRUE(printReport(*report, printer, 1, error)) << error;
  EXPECT_NE(tool("pdftotext", {out.string(), "-"}).find("No. FE4821"), std::string::npos);
}

TEST_F(ReportQt, AnExportableTemplateLeavesItsCsvBesideTheDataFile) {
  TempDir dir;
  fs::create_directories(dir / "REPORTES");
  std::ofstream(dir / "REPORTES" / "CTBAUXPROYEX.KWX")
      << "export\nband EMPRESA header\n text \"{1}\" x=0 y=0\nend\n"
         "band auxiliarc detail height=5\n text \"{1} {2}\" x=0 y=0\nend\n";
  std::ofstream(dir / "a.KWD") << "TEMPLATE=REPORTES\\CTBAUXPROYEX.KWX\n|EMPRESA|Andina|\n"
                                  "|auxiliarc|110505  |Caja general   |  1,500.00|\n"
                                  "|auxiliarc|111005  |Bancos         |    200.00|\n";
  setenv("TeskalERP", dir.path().c_str(), 1);
  ViewerWindow w;
  std::string error;
  ASSERT_TRUE(w.openFile(dir / "a.KWD", error)) << error;
  unsetenv("TeskalERP");
  EXPECT_EQ(read(dir / "a.csv"),
            "\xEF\xBB\xBF"
            "110505;Caja general;1,500.00\r\n111005;Bancos;200.00\r\n");
}

TEST_F(ReportQt, TheProgramStartsAsTheSystemStartsIt) {
  Invoice inv;
  const fs::path spaced = inv.dir / "mis informes";
  fs::create_directories(spaced);
  for (const char* f : {"FACTURA.KWD", "logo_andina.jpg", "qr_fe.png"})
    fs::copy_file(inv.dir / f, spaced / f);
  struct Case {
    std::vector<std::string> args;
    const char* picture;
  };
  const std::string file = (spaced / "FACTURA.KWD").string();
  const std::vector<Case> cases = {
      {{file + std::string(200, ' ')}, "kwx_factura"},
      {{file, "/ORUX:1000,1000,14000,10000"}, "kwx_orux"},
      {{"KWX.exe " + file + " /ORUX:1000,1000,14000,10000"}, "kwx_texto"},
      {{}, "kwx_vacio"},
      {{(inv.dir / "no-existe.KWD").string()}, "kwx_sin_archivo"},
  };
  fs::create_directories(SCREENSHOTS_DIR);
  for (const Case& c : cases) {
    os::ProcessOptions o;
    const std::string picture = std::string(SCREENSHOTS_DIR) + "/" + c.picture + ".png";
    fs::remove(picture);
    o.environment = {{"TESKAL_KWX_CAPTURA", picture},
                     {"QT_QPA_PLATFORM", "offscreen"},
                     {"XDG_CONFIG_HOME", settings_.path().string()}};
    // Under the leak checker: as a placed window's program ends, the checker's
    // own tracer dies reading a dynamic thread-local entry of the main thread
    // that holds no block; the leaks are still checked, thread-local data aside.
    if (const char* lsan = std::getenv("LSAN_OPTIONS"))
      o.environment.emplace_back("LSAN_OPTIONS", std::string(lsan) + ":use_tls=0");
    auto r = os::runProcess(KWX_PROGRAM, c.args, std::chrono::seconds(60), o);
    ASSERT_TRUE(r.exited) << c.picture;
    EXPECT_EQ(r.exitCode, 0) << c.picture;
    EXPECT_TRUE(fs::exists(picture)) << c.picture;
    // /ORUX:1000,1000,14000,10000 is 14,000 x 10,000 twips: 933 x 666 pixels at 96 dpi.
    if (std::string(c.picture) == "kwx_orux" || std::string(c.picture) == "kwx_texto") {
      EXPECT_EQ(QImage(QString::fromStdString(picture)).size(), QSize(933, 666)) << c.picture;
    }
  }
  // Its per-user state lives in APPDATA's KWX.
  EXPECT_TRUE(fs::exists(settings_.path() / "teskal" / "KWX" / "kwx.ini"));
}

}  // namespace
}  // namespace teskal::report

namespace teskal::report {
namespace {

// A bar chart read from its figures file (named by the data file, beside
// it): one series per figure column, the categories from the first, the
// axis with its thousands, the legend; drawn as the golden picture holds it.
TEST_F(ReportQt, ABarChartIsDrawnFromItsFiguresFile) {
  OwnReport own(
      "page size=letter orientation=landscape\nmargins all=10\nareas header=150\n"
      "band CAB header\n"
      "  chart \"{@cifras}\" x=0 y=0 w=250 h=140\n"
      "end\n",
      "@cifras=r_DATGRAPH.INS\r\n|CAB|x|\r\n");
  std::ofstream(own.dir / "r_DATGRAPH.INS", std::ios::binary) << records::encode1252(
      "¬Mes¬Presupuesto¬Ejecutado¬\r\n¬Ene¬1200000¬300000¬\r\n"
      "¬Feb¬1200000¬1450000¬\r\n¬Mar¬1000000¬0¬\r\n");
  auto r = own.open();
  ASSERT_TRUE(r);
  const std::optional<Page> page = r->page(0);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->charts.size(), 1u);
  const ChartItem& c = page->charts[0];
  EXPECT_EQ(c.series, (std::vector<std::string>{"Presupuesto", "Ejecutado"}));
  EXPECT_EQ(c.categories, (std::vector<std::string>{"Ene", "Feb", "Mar"}));
  EXPECT_EQ(c.values[1], (std::vector<double>{1200000, 1450000}));
  const QImage drawn = renderPage(*page, 96).convertToFormat(QImage::Format_RGB32);
  drawn.save(QString(SCREENSHOTS_DIR) + "/kwx_grafico_barras.png");
  const QImage golden =
      QImage(QString(REPORT_SAMPLES) + "/GRAFICO_BARRAS.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(golden.isNull()) << "falta la imagen de referencia";
  EXPECT_TRUE(drawn == golden) << "el gráfico no es el de la imagen de referencia";
}

}  // namespace
}  // namespace teskal::report

namespace teskal::report {
namespace {

// The report drawn: on screen at the dots given, in the PDF through
// pdftoppm at the same dots.
QImage drawnOnScreen(Report& r, const fs::path&, int dpi) {
  return renderPage(*r.page(0), dpi).convertToFormat(QImage::Format_RGB32);
}
QImage drawnInPdf(Report& r, const fs::path& dir, int dpi) {
  const fs::path pdf = dir / "r.pdf";
  std::string error;
  EXPECT_TRUE(writePdf(r, pdf, error)) << error;
  tool("pdftoppm", {"-r", std::to_string(dpi), "-png", "-singlefile", "-f", "1", "-l", "1",
                    pdf.string(), (dir / "p").string()});
  return QImage(QString::fromStdString((dir / "p.png").string()))
      .convertToFormat(QImage::Format_RGB32);
}
struct Drawing {
  const char* where;
  QImage (*draw)(Report&, const fs::path&, int);
};
const Drawing kDrawings[] = {{"pantalla", drawnOnScreen}, {"PDF", drawnInPdf}};

// The bars of one colour, left to right: the height in dots of each run of
// columns that holds it.
std::vector<int> barHeights(const QImage& image, QColor colour) {
  auto near = [&](QColor c) {
    return std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
           std::abs(c.blue() - colour.blue()) < 24;
  };
  std::vector<int> bars;
  bool inBar = false;
  for (int x = 0; x < image.width(); ++x) {
    int column = 0;
    for (int y = 0; y < image.height(); ++y) column += near(image.pixelColor(x, y));
    // A legend's square is a few dots; a bar of the fixture is many more.
    if (column > 0 && !inBar) bars.push_back(0);
    if (column > 0) bars.back() = std::max(bars.back(), column);
    inBar = column > 0;
  }
  return bars;
}

// The budget chart as the budget form writes it (the data file names the
// figures file beside it): on screen and in the PDF the bars stand, budget
// and executed for each month, in the figures' ratio.
TEST_F(ReportQt, TheBudgetChartIsDrawnOnScreenAndInThePdf) {
  TempDir dir;
  const fs::path data = dir / "r.KWD";
  std::ofstream(data, std::ios::binary) << "TEMPLATE=REPORTES\\PRESUPGRAPH.KWX\r\n"
                                        << "@datgraph=r_DATGRAPH.INS\r\n"
                                        << "|EMPRESA|COMERCIAL ANDINA|\r\n"
                                        << "|NITEMPRESA|901458732-8|\r\n";
  std::ofstream(dir / "r_DATGRAPH.INS", std::ios::binary) << records::encode1252(
      "¬Mes¬Presupuesto¬Ejecutado¬\r\n¬Ene¬800000¬200000¬\r\n"
      "¬Feb¬400000¬600000¬\r\n¬Mar¬1000000¬500000¬\r\n");
  const std::vector<double> budget = {800000, 400000, 1000000}, executed = {200000, 600000, 500000};
  for (const Drawing& d : kDrawings) {
    std::string error;
    auto r = Report::open(data, error, {REPORT_TEMPLATES});
    ASSERT_TRUE(r) << error;
    const QImage image = d.draw(*r, dir.path(), 100);
    ASSERT_FALSE(image.isNull()) << d.where;
    // The legend's squares are the first run of each colour; the bars follow.
    std::vector<int> b = barHeights(image, QColor(0x1F, 0x38, 0x64));
    std::vector<int> e = barHeights(image, QColor(0xC5, 0x5A, 0x11));
    ASSERT_EQ(b.size(), 4u) << d.where;
    ASSERT_EQ(e.size(), 4u) << d.where;
    b.erase(b.begin());
    e.erase(e.begin());
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NEAR(double(b[i]) / b[2], budget[i] / budget[2], 0.02) << d.where << " " << i;
      EXPECT_NEAR(double(e[i]) / b[2], executed[i] / budget[2], 0.02) << d.where << " " << i;
    }
    EXPECT_GT(b[2], 250) << d.where << ": the chart fills its box";
  }
}

// Labels with their barcodes: every code a label carries is drawn as bars a
// reader takes back, on screen and in the PDF; a label without a code, or
// with letters the bars cannot carry, draws none.
TEST_F(ReportQt, TheLabelsBarcodesAreReadBackFromScreenAndPdf) {
  TempDir dir;
  const fs::path data = dir / "r.KWD";
  auto label = [](const std::string& code, const std::string& bars, const std::string& name) {
    return code + "|" + bars + "|" + name + "||$ 12,500|ABARROTES|";
  };
  std::ofstream(data, std::ios::binary)
      << "TEMPLATE=REPORTES\\MAEBAR.KWX\r\n"
      << "|detalle|" << label("A-100", "7702001043216", "ARROZ PREMIUM")
      << label("A-101", "ACE-0457/B", "ACEITE GIRASOL") << label("A-102", "", "SAL REFINADA")
      << label("A-103", records::encode1252("ÑAME-1"), "ÑAME") << "\r\n"
      << "|detalle|" << label("A-104", "12345", "PANELA") << "\r\n";
  for (const Drawing& d : kDrawings) {
    std::string error;
    auto r = Report::open(data, error, {REPORT_TEMPLATES});
    ASSERT_TRUE(r) << error;
    const QImage image = d.draw(*r, dir.path(), 300);
    ASSERT_FALSE(image.isNull()) << d.where;
    const QString png = QString::fromStdString((dir / "leido.png").string());
    ASSERT_TRUE(image.save(png));
    std::istringstream lines(tool("zbarimg", {"-q", png.toStdString()}));
    std::vector<std::string> read;
    for (std::string l; std::getline(lines, l);)
      if (!l.empty()) read.push_back(l);
    std::sort(read.begin(), read.end());
    EXPECT_EQ(read, (std::vector<std::string>{"CODE-128:12345", "CODE-128:7702001043216",
                                              "CODE-128:ACE-0457/B"}))
        << d.where;
  }
}

}  // namespace
}  // namespace teskal::report
