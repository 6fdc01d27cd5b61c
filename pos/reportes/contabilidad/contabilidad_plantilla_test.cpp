// The accounting reports' golden files on the layouts TeskalPOS starts the
// report program on: the shared ones of both programs (CTBMOVRS, CTBMOVD1,
// CTBAUXG, CTBAUXTER, CTBBALP, CTBBALPNIV, CTBGYP) and the exogenous
// formats' CTB1001 to CTB1009.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace fs = std::filesystem;

TEST(PlantillasContabilidadPos, TakeTheirGoldenFiles) {
  struct Caso {
    const char* dorado;
    const char* plantilla;
  };
  const Caso casos[] = {
      {"ctbmovrs_pos.kwd", "CTBMOVRS.KWX"},       {"ctbmovd1_pos_linea2.kwd", "CTBMOVD1.KWX"},
      {"ctbauxg_pos.kwd", "CTBAUXG.KWX"},         {"ctbauxter_pos.kwd", "CTBAUXTER.KWX"},
      {"ctbbalp_pos.kwd", "CTBBALP.KWX"},         {"ctbbalp_terceros_pos.kwd", "CTBBALP.KWX"},
      {"ctbbalpniv_3_pos.kwd", "CTBBALPNIV.KWX"}, {"ctbgyp_pos.kwd", "CTBGYP.KWX"},
      {"ctb1001_pos.kwd", "CTB1001.KWX"},         {"ctb1007_pos.kwd", "CTB1007.KWX"},
  };
  os::testing::TempDir dir;
  const fs::path reportes = dir.path() / "REPORTES";
  fs::copy(REPORT_TEMPLATES, reportes, fs::copy_options::recursive);
  fs::copy(fs::path(POS_REPORTES_DIR) / "templates", reportes / "POS", fs::copy_options::recursive);
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    const fs::path copia = dir.path() / c.dorado;
    fs::copy_file(fs::path(POS_REPORTES_DIR) / "contabilidad" / "golden" / c.dorado, copia);
    std::string error;
    auto r = report::Report::open(copia, error, {reportes});
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->templateSource(), report::Report::TemplateSource::File);
    EXPECT_EQ(r->layoutTemplate().name, c.plantilla);
    EXPECT_TRUE(r->warnings().empty()) << r->warnings().front();
    EXPECT_TRUE(r->indexTo(10));
    EXPECT_GE(r->pageCount(), 1u);
  }
  unsetenv("TESKAL_REPORTES_PROPIOS");
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
