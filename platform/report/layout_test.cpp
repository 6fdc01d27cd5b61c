/*
 * Writes small data files and templates into a temporary folder, opens them as reports and checks
 * the pages that come out: which texts stand on which page, where rules and stacked rows fall, and
 * which warnings are given. Many tests share kLedger through Fixture::open, so their page breaks
 * can be counted by hand from its ten body lines; others write a template of their own beside it.
 * A test either calls indexTo first, which settles the page count, or asks for a page straight
 * away. Texts are compared whole, blanks included.
 */
#include "platform/report/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/report/report_test_support.h"

namespace teskal::report {
namespace {

using os::testing::TempDir;
using testing::writeFile;

// A page 100 mm high: 10 mm header, 10 mm footer, 60 mm body of 10 lines of 6 mm.
const char* const kLedger = R"(page size=100x100
margins all=10
areas header=10 footer=10
band EMPRESA header
  text "{1}" x=0 y=0 w=80
end
band @page footer
  text "Página {page} de {pages}" x=0 y=2 w=80
end
band CUENTA group height=6
  text "Cuenta {1}" x=0 y=0 w=80
end
band MOV detail height=6
  text "{1} {EMPRESA:1}" x=0 y=0 w=80
end
band fpago* footer rows=2 height=3
  text "pago {1}" x=0 y=4 w=80
end
band tributaria header rows=2 height=3
  text "{1}" x=40 y=0 w=40
end
band OCULTO skip
end
)";

// The temporary folder, with the shared template already in REPORTES. `dir` has to be declared
// before `folder`, whose initial value is built from it.
struct Fixture {
  TempDir dir;
  std::filesystem::path folder = dir / "REPORTES";
  Fixture() {
    std::filesystem::create_directories(folder);
    writeFile(folder / "LIBRO.KWX", kLedger);
  }
  // Puts the TEMPLATE line before `body` and opens the result. Each call rewrites the same d.KWD,
  // so be done with one report before opening the next.
  std::unique_ptr<Report> open(const std::string& body, const std::string& tmpl = "LIBRO") {
    writeFile(dir / "d.KWD", "TEMPLATE=REPORTES\\" + tmpl + ".KWX\n" + body);
    std::string error;
    // A function that returns a value cannot use ASSERT_TRUE, so a failed open is only recorded
    // here; callers that go on to use the report assert it themselves.
    auto r = Report::open(dir / "d.KWD", error, {folder});
    EXPECT_TRUE(r) << error;
    return r;
  }
};

// In the order the page holds them, which some tests compare too.
std::vector<std::string> texts(const Page& p) {
  std::vector<std::string> out;
  for (const TextItem& t : p.texts) out.push_back(t.text);
  return out;
}

// Matches a whole text, not a part of one: "m1 Andina S.A.S." is not found by "m1".
bool has(const Page& p, const std::string& text) {
  auto all = texts(p);
  return std::find(all.begin(), all.end(), text) != all.end();
}

// A named-figure file through a template: its header band draws the figures
// by name, the last of each name, and nothing else is laid out or warned of.
TEST(Layout, TheFigureFileIsDrawnByTheNamesItsTemplateMarks) {
  Fixture f;
  writeFile(f.folder / "CIFRAS.KWX", R"(page size=100x100
margins all=10
areas header=40 footer=10
band @page header
  text "{@emp}" x=0 y=0 w=80
  text "Desde {@fecini}" x=0 y=6 w=80
  text "Saldo anterior {@saldoant}" x=0 y=12 w=80
  text "Ingresos {@ingresos}" x=0 y=18 w=80
  text "Egresos {@egresos}" x=0 y=24 w=80
end
)");
  // Both notations in one file, "@name=value" and a padded "name = amount", with `ingresos` given
  // twice and `egresos` not at all.
  writeFile(f.dir / "c.KWE",
            "TEMPLATE=REPORTES\\CIFRAS.KWX\r\n@emp=Comercial Andina\r\n@fecini=2024/01/01\r\n"
            "saldoant    =                100.00\r\ningresos    =                  1.00\r\n"
            "ingresos    =                 50.25\r\n");
  std::string error;
  auto r = Report::open(f.dir / "c.KWE", error, {f.folder});
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->templateSource(), Report::TemplateSource::File);
  EXPECT_TRUE(r->indexTo(10));
  ASSERT_EQ(r->pageCount(), 1u);
  // Two @ figures and three amounts; the TEMPLATE line is no record and the repeated `ingresos`
  // counts twice.
  EXPECT_EQ(r->records(), 5u);
  EXPECT_TRUE(r->warnings().empty()) << r->warnings()[0];
  // The second `ingresos` wins, and "Egresos " is left out because its only mark has no value.
  EXPECT_EQ(texts(*r->page(0)),
            (std::vector<std::string>{"Comercial Andina", "Desde 2024/01/01",
                                      "Saldo anterior 100.00", "Ingresos 50.25"}));
  // Without its template the figures are listed, none dropped.
  writeFile(f.dir / "s.KWE", "TEMPLATE=REPORTES\\NOHAY.KWX\r\nsaldoant    =      7.00\r\n");
  auto g = Report::open(f.dir / "s.KWE", error, {f.folder});
  ASSERT_TRUE(g) << error;
  bool listada = false;
  for (const std::string& t : texts(*g->page(0)))
    if (t.find("7.00") != std::string::npos) listada = true;
  EXPECT_TRUE(listada);
}

// A text is drawn when one of its marks has something to show; its literal
// parts alone ("Cuenta ") are not.
TEST(Layout, ALabelWhoseFieldsAreAllEmptyIsNotDrawn) {
  Fixture f;
  auto r = f.open("|CUENTA|   |\n|MOV|m1|\n|MOV||\n|CUENTA|1305|\n");
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->indexTo(100));
  ASSERT_EQ(r->pageCount(), 1u);
  const auto p = *r->page(0);
  // "m1 " keeps the blank between its two marks, as no EMPRESA record fills the second. The blank
  // account and the empty MOV draw nothing, and the page footer comes last.
  EXPECT_EQ(texts(p), (std::vector<std::string>{"m1 ", "Cuenta 1305", "Página 1 de 1"}));
}

TEST(Layout, HeadersRepeatGroupsContinueAndPagesAreNumbered) {
  Fixture f;
  std::string body = "|EMPRESA|Andina S.A.S.|\n|CUENTA|1105|\n";
  for (int i = 1; i <= 12; ++i) body += "|MOV|m" + std::to_string(i) + "|\n";
  body += "|CUENTA|1305|\n|MOV|n1|\n";
  auto r = f.open(body);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->indexTo(100));
  ASSERT_EQ(r->pageCount(), 2u);
  auto p1 = *r->page(0), p2 = *r->page(1);
  // Page 1: the group and 9 lines fill the 60 mm; page 2 repeats the group over m10-m12.
  EXPECT_TRUE(has(p1, "Andina S.A.S."));
  EXPECT_TRUE(has(p1, "Cuenta 1105"));
  EXPECT_TRUE(has(p1, "m9 Andina S.A.S."));
  EXPECT_FALSE(has(p1, "m10 Andina S.A.S."));
  EXPECT_TRUE(has(p1, "Página 1 de 2"));
  EXPECT_TRUE(has(p2, "Andina S.A.S."));
  EXPECT_TRUE(has(p2, "Cuenta 1105"));
  EXPECT_TRUE(has(p2, "m10 Andina S.A.S."));
  EXPECT_TRUE(has(p2, "Cuenta 1305"));
  EXPECT_TRUE(has(p2, "n1 Andina S.A.S."));
  EXPECT_TRUE(has(p2, "Página 2 de 2"));
  // 1 EMPRESA + 2 CUENTA + 12 + 1 MOV; the group repeated on page 2 is not a record of its own.
  EXPECT_EQ(r->records(), 16u);
}

TEST(Layout, AGroupAtTheFootOfAPageMovesWithItsFirstLine) {
  Fixture f;
  std::string body = "|CUENTA|1105|\n";
  for (int i = 1; i <= 8; ++i) body += "|MOV|m" + std::to_string(i) + "|\n";
  body += "|CUENTA|2205|\n|MOV|x|\n";  // 9 lines used: the group alone would fit
  auto r = f.open(body);
  ASSERT_TRUE(r);
  auto p1 = *r->page(0), p2 = *r->page(1);
  // One group and 8 lines take 54 mm. The new group would end exactly at 60, but its first line
  // would need 66, so both go over to page 2.
  EXPECT_FALSE(has(p1, "Cuenta 2205"));
  EXPECT_TRUE(has(p2, "Cuenta 2205"));
  EXPECT_FALSE(has(p2, "Cuenta 1105"));  // a new group is not preceded by the old one
}

TEST(Layout, CommandsBreakPagesAndDrawRules) {
  Fixture f;
  auto r = f.open("|MOV|a|\n>{W=2;LINE=100,1000,0;W=1;\\N}\n>{\\NP}\n|MOV|b|\n>{\\NP}\n");
  ASSERT_TRUE(r);
  r->indexTo(100);
  ASSERT_EQ(r->pageCount(), 2u);  // the last \NP leaves no empty page
  auto p1 = *r->page(0);
  ASSERT_EQ(p1.rules.size(), 1u);
  // LINE counts in twips from the left margin, so both ends are moved by the 10 mm margin.
  EXPECT_NEAR(p1.rules[0].x1, 10 * kTwipsPerMm + 100, 0.01);
  EXPECT_NEAR(p1.rules[0].x2, 10 * kTwipsPerMm + 1000, 0.01);
  EXPECT_NEAR(p1.rules[0].pen, 1.0, 0.01);
  // The text ends in a blank because the file has no EMPRESA record for its second mark.
  EXPECT_TRUE(has(*r->page(1), "b "));

  // A rule longer than the body, or starting left of it, ends at the margins.
  r = f.open("|MOV|a|\n>{W=2;LINE=100,15400,0;W=1;\\N}\n>{LINE=-500,200,0;\\N}\n");
  auto p = *r->page(0);
  ASSERT_EQ(p.rules.size(), 2u);
  EXPECT_NEAR(p.rules[0].x1, 10 * kTwipsPerMm + 100, 0.01);
  EXPECT_NEAR(p.rules[0].x2, 90 * kTwipsPerMm, 0.01);
  EXPECT_NEAR(p.rules[1].x1, 10 * kTwipsPerMm, 0.01);
  EXPECT_NEAR(p.rules[1].x2, 10 * kTwipsPerMm + 200, 0.01);
}

TEST(Layout, StackedAndNumberedRowsAndSkippedSections) {
  Fixture f;
  // `tributaria` stacks its records in two rows, so the third pushes out the first. For `fpago*`
  // the digit in the name picks the row: fpago2 comes first in the file yet stands below fpago1,
  // and fpago3 has no row.
  auto r = f.open(
      "|tributaria|uno|\n|tributaria|dos|\n|tributaria|tres|\n|fpago2|credito|\n|fpago1|contado|\n"
      "|fpago3|no cabe|\n|OCULTO|secreto|\n|MOV|x|\n");
  ASSERT_TRUE(r);
  auto p = *r->page(0);
  EXPECT_FALSE(has(p, "uno"));  // the last two are kept
  EXPECT_TRUE(has(p, "dos"));
  EXPECT_TRUE(has(p, "tres"));
  EXPECT_TRUE(has(p, "pago contado"));
  EXPECT_TRUE(has(p, "pago credito"));
  EXPECT_FALSE(has(p, "pago no cabe"));
  EXPECT_FALSE(has(p, "secreto"));
  // Gives -1 for a text not found. It is written as a double because the lambda's two returns must
  // agree in type.
  auto y = [&](const std::string& text) {
    for (const TextItem& t : p.texts)
      if (t.text == text) return t.y;
    return -1.0;
  };
  // A row is 3 mm high; comparing two rows leaves out where the band itself stands.
  EXPECT_NEAR(y("tres") - y("dos"), 3 * kTwipsPerMm, 0.01);
  EXPECT_NEAR(y("pago credito") - y("pago contado"), 3 * kTwipsPerMm, 0.01);
}

TEST(Layout, SectionsWithoutBandAreShownByTheGeneralLayout) {
  Fixture f;
  auto r = f.open("|MOV|x|\n|RARO|  campo uno  ||campo tres|\n");
  ASSERT_TRUE(r);
  auto p = *r->page(0);
  // The section's name and its fields, trimmed and joined by two blanks; the empty field leaves no
  // gap.
  EXPECT_TRUE(has(p, "RARO  campo uno  campo tres"));
  ASSERT_FALSE(r->warnings().empty());
  EXPECT_NE(r->warnings().back().find("no tiene banda para la sección «RARO»"), std::string::npos);
}

TEST(Layout, AMissingTemplateGivesTheGeneralLayoutLandscapeForWideRules) {
  Fixture f;
  auto r = f.open("|EMPRESA|Andina|\n>{W=2;LINE=100,15400,0;W=1;\\N}\n|AUXILIART|1105|Caja|\n",
                  "CTBAUXG");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->templateSource(), Report::TemplateSource::Generic);
  // The 15400-twip rule is what turns the page: the file opened below without one stays upright.
  EXPECT_TRUE(r->layoutTemplate().landscape);
  auto p = *r->page(0);
  EXPECT_TRUE(has(p, "Informe REPORTES\\CTBAUXG.KWX"));
  EXPECT_TRUE(has(p, "EMPRESA  Andina"));
  EXPECT_TRUE(has(p, "AUXILIART  1105  Caja"));
  EXPECT_TRUE(has(p, "Página 1 de 1"));
  EXPECT_EQ(r->warnings().front(), "No se encontró la plantilla REPORTES\\CTBAUXG.KWX.");

  auto narrow = f.open("|X|y|\n", "OTRO");
  EXPECT_FALSE(narrow->layoutTemplate().landscape);
  // A family's default by the longest prefix its name begins with.
  for (const auto& [nombre, familia] :
       {std::pair{"COMFACESPECIAL", "COMFAC.KWX"}, std::pair{"COMFACDSOP2", "COMFACDSOP.KWX"}}) {
    // Neither family file is in the folder. COMFACDSOP2 begins with both COMFAC and COMFACDSOP,
    // and the longer must win; COMFACESPECIAL begins only with the shorter.
    auto family = f.open("|EMPRESA|1|Andina|\n", nombre);
    EXPECT_EQ(family->templateSource(), Report::TemplateSource::Family);
    EXPECT_EQ(family->layoutTemplate().name, familia) << nombre;
  }
}

TEST(Layout, ABrokenTemplateFallsBackAndSaysWhy) {
  Fixture f;
  writeFile(f.folder / "ROTA.KWX", "band A detail\nend\n");
  auto r = f.open("|A|x|\n", "ROTA");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->templateSource(), Report::TemplateSource::Generic);
  // The report still opens; the first warning names the template, the line in it and the reason.
  EXPECT_EQ(r->warnings().front(),
            "ROTA.KWX, línea 1: una banda detail o group necesita height= mayor que 0");
}

TEST(Layout, FirstPageBeforeTheIndexAndAnyPageLater) {
  Fixture f;
  std::string body = "|EMPRESA|Andina|\n";
  // The file has to be long: on a short one page(0) alone already gives the total, as "Página 1 de
  // 1" shows in the missing-template test, and the check for an incomplete index would fail.
  for (int i = 0; i < 5000; ++i) body += "|MOV|" + std::to_string(i) + "|\n";
  auto r = f.open(body);
  ASSERT_TRUE(r);
  auto first = r->page(0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(r->indexComplete());
  EXPECT_TRUE(has(*first, "Página 1 de "));  // the total is not known yet
  r->indexTo(1 << 20);
  EXPECT_EQ(r->pageCount(), 500u);
  EXPECT_TRUE(has(*r->page(499), "4999 Andina"));
  EXPECT_TRUE(has(*r->page(250), "2500 Andina"));
  // The same page asked for again now carries the total, so its first form must not be kept and
  // handed out later.
  EXPECT_TRUE(has(*r->page(0), "Página 1 de 500"));
  EXPECT_FALSE(r->page(500));
}

TEST(Layout, WrappedAndRelativeImagePaths) {
  Fixture f;
  writeFile(f.folder / "IMG.KWX",
            "band LOGOEMP header\n image \"{1}\" x=0 y=0 w=10 h=10\nend\n"
            "band T detail height=20\n text \"{1}\" x=0 y=0 w=20 h=11 size=8 wrap\nend\n");
  auto r = f.open("|LOGOEMP|logo.png|\n|T|uno dos tres cuatro cinco seis siete ocho|\n", "IMG");
  auto p = *r->page(0);
  ASSERT_EQ(p.images.size(), 1u);
  // A relative path is taken from the data file's folder, not the template's. No logo.png is
  // written, so the item is there whether or not the picture exists.
  EXPECT_EQ(p.images[0].path, f.dir / "logo.png");
  EXPECT_EQ(p.texts.size(), 3u);  // 11 mm hold three lines of 8 points, of four
}

// Random records, commands and sections through every kind of band: pages
// always come to an end, and no page is empty but a lone first one.
TEST(Layout, FuzzedFilesAlwaysLayOut) {
  Fixture f;
  // A fixed seed, so that a failing round can be run again.
  std::mt19937 rng(7);
  // Records for the ledger's bands, one beyond the rows of `fpago*`, a field of 900 characters,
  // extreme spacings and rules, the byte AC in place of the bars, and lines that are no record.
  const std::string lines[] = {"|EMPRESA|Andina|",
                               "|CUENTA|1105|",
                               "|MOV|x|",
                               "|MOV||",
                               "|fpago1|a|",
                               "|fpago99|b|",
                               "|tributaria|t|",
                               "|OCULTO|s|",
                               "|RARO|" + std::string(900, 'r') + "|",
                               ">{\\NP}",
                               ">{\\N}",
                               ">{spacing=0;\\N}",
                               ">{spacing=99999;\\N}",
                               ">{LINE=0,99999}",
                               "basura",
                               "",
                               "\xAC"
                               "MOV\xAC"
                               "z\xAC",
                               "|"};
  for (int round = 0; round < 60; ++round) {
    std::string body;
    const int n = std::uniform_int_distribution<int>(0, 600)(rng);
    for (int i = 0; i < n; ++i) body += lines[rng() % std::size(lines)] + "\n";
    auto r = f.open(body);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->indexTo(100000));
    EXPECT_GE(r->pageCount(), 1u);
    // A line can close one page at most, so n lines give no more than n + 1; with n = 0 the lone
    // page remains.
    EXPECT_LE(r->pageCount(), std::size_t(n) + 1);
    for (std::size_t k = 0; k < r->pageCount(); ++k) ASSERT_TRUE(r->page(k));
  }
}

}  // namespace
}  // namespace teskal::report
