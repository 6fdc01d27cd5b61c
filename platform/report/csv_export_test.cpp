/*
 * Writes a small data file to a temporary folder, exports it with different templates and compares
 * the CSV byte for byte, its mark included.
 */
#include "platform/report/csv_export.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/report/report_test_support.h"

namespace teskal::report {
namespace {

using os::testing::TempDir;
using testing::writeFile;

std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CsvExport, DetailRecordsOneRowEachFieldsTrimmed) {
  TempDir dir;
  auto t = parseTemplate(
      "export\nband EMPRESA header\nend\nband MOV detail height=4\nend\nband TOT detail "
      "height=4\nend\n",
      "X.KWX");
  ASSERT_TRUE(t.tmpl);
  writeFile(dir / "d.KWD",
            "TEMPLATE=REPORTES\\X.KWX\n|EMPRESA|Andina|\n|MOV|  1105 |Caja; general|  1,234.50|\n"
            "\xAC"
            "MOV\xAC"
            "1110\xAC"
            "Bancos \"BBVA\"\xAC\xAC\n|TOT|9|\n>{\\N}\n");
  std::string error;
  ASSERT_TRUE(exportCsv(dir / "d.KWD", *t.tmpl, dir / "d.csv", error)) << error;
  // EMPRESA has a header band, so it gives no row. The second MOV record closes an empty third
  // field, hence its trailing ";". The literals are split because a hex escape would take in the
  // digits after it.
  EXPECT_EQ(read(dir / "d.csv"),
            "\xEF\xBB\xBF"
            "1105;\"Caja; general\";1,234.50\r\n1110;\"Bancos \"\"BBVA\"\"\";\r\n9\r\n");

  // An export list leaves MOV out although it has a detail band.
  auto only = parseTemplate("export sections=TOT\nband MOV detail height=4\nend\n", "Y.KWX");
  ASSERT_TRUE(exportCsv(dir / "d.KWD", *only.tmpl, dir / "t.csv", error));
  EXPECT_EQ(read(dir / "t.csv"),
            "\xEF\xBB\xBF"
            "9\r\n");

  // The folder "no" does not exist, so the side file cannot be created; the message names the
  // target.
  EXPECT_FALSE(exportCsv(dir / "d.KWD", *t.tmpl, dir / "no" / "existe.csv", error));
  EXPECT_EQ(error, "No se pudo crear el archivo " + (dir / "no" / "existe.csv").string() + ".");
}

}  // namespace
}  // namespace teskal::report
