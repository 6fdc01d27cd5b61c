// The treasury reports' golden files on their layouts: TeskalPOS's own
// (pos/reportes/templates, where its records differ from TeskalERP's twins),
// else the shipped one of both programs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace fs = std::filesystem;

TEST(PlantillasTesoreriaPos, TakeTheirGoldenFiles) {
  struct Caso {
    const char* dorado;
    const char* plantilla;
    bool propia;
  };
  const Caso casos[] = {{"tescierre_pos.kwd", "TESCIERRE.KWX", true},
                        {"tesrdcres_pos.kwd", "TESRDCRES.KWX", true},
                        {"tescxcedades_pos.kwd", "TESCXCEDADES.KWX", false},
                        {"tescxcedadesr_pos.kwd", "TESCXCEDADESR.KWX", false},
                        {"tescxcedadese_pos.kwd", "TESCXCEDADESE.KWX", false},
                        {"tescxpedades_pos.kwd", "TESCXPEDADES.KWX", false},
                        {"tescxpedadesr_pos.kwd", "TESCXPEDADESR.KWX", false},
                        {"tescxpedadese_pos.kwd", "TESCXPEDADESE.KWX", false},
                        {"tescxcsaldo_pos.kwd", "TESCXCSALDO.KWX", false},
                        {"tescxpsaldo_pos.kwd", "TESCXPSALDO.KWX", false}};
  os::testing::TempDir dir;
  const fs::path reportes = dir.path() / "REPORTES";
  fs::copy(REPORT_TEMPLATES, reportes, fs::copy_options::recursive);
  fs::copy(fs::path(POS_REPORTES_DIR) / "templates", reportes / "POS", fs::copy_options::recursive);
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    const fs::path copia = dir.path() / c.dorado;
    fs::copy_file(fs::path(POS_REPORTES_DIR) / "tesoreria" / "golden" / c.dorado, copia);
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
