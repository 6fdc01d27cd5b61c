// The listings' golden files on their layouts: TeskalPOS's own MAEPRECIOS
// (pos/reportes/templates, searched first when TeskalPOS starts the report
// program), the layouts both programs share for the others.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace fs = std::filesystem;

TEST(PlantillasListadosPos, TakeTheirGoldenFiles) {
  struct Caso {
    const char* dorado;
    const char* plantilla;
    bool propia;
  };
  const Caso casos[] = {
      {"maeprecios_pos.kwd", "MAEPRECIOS.KWX", true},
      {"maeprod1_pos.kwd", "MAEPROD1.KWX", false},
      {"maeprodfab_pos.kwd", "MAEPRODFAB.KWX", false},
      {"maepucrs_pos.kwd", "MAEPUCRS.KWX", false},
      {"maeterdt_pos.kwd", "MAETERDT.KWX", false},
      {"maecomrs_pos.kwd", "MAECOMRS.KWX", false},
      {"maesucrs_pos.kwd", "MAESUCRS.KWX", false},
      {"maecenrs_pos.kwd", "MAECENRS.KWX", false},
      {"invlegaliza_pos.kwd", "INVLEGALIZA.KWX", false},
  };
  os::testing::TempDir dir;
  const fs::path reportes = dir.path() / "REPORTES";
  fs::copy(REPORT_TEMPLATES, reportes, fs::copy_options::recursive);
  fs::copy(fs::path(POS_REPORTES_DIR) / "templates", reportes / "POS", fs::copy_options::recursive);
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    const fs::path copia = dir.path() / c.dorado;
    fs::copy_file(fs::path(POS_REPORTES_DIR) / "listados" / "golden" / c.dorado, copia);
    std::string error;
    auto r = report::Report::open(copia, error, {reportes});
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->templateSource(), report::Report::TemplateSource::File);
    EXPECT_EQ(r->layoutTemplate().name, c.plantilla);
    EXPECT_EQ(fs::exists(reportes / "POS" / c.plantilla), c.propia);
    EXPECT_TRUE(r->warnings().empty()) << r->warnings().front();
    EXPECT_TRUE(r->indexTo(10));
    EXPECT_GE(r->pageCount(), 1u);
  }
  unsetenv("TESKAL_REPORTES_PROPIOS");
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
