// The one VENFISCAL template lays out the daily fiscal report of both
// programs: TeskalPOS's of a register ("¬") and TeskalERP's of a branch ("|").
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace fs = std::filesystem;

TEST(PlantillaFiscalPos, TakesTheDataFilesOfBothPrograms) {
  os::testing::TempDir dir;
  for (const fs::path& dorado :
       {fs::path(POS_REPORTES_DIR) / "ventas" / "golden" / "venfiscal_pos_dia.kwd",
        fs::path(ERP_REPORTS_DIR) / "ventas" / "golden" / "venfiscal.kwd"}) {
    SCOPED_TRACE(dorado.string());
    const fs::path copia = dir.path() / dorado.filename();
    fs::copy_file(dorado, copia);
    std::string error;
    auto r = report::Report::open(copia, error, {REPORT_TEMPLATES});
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->templateSource(), report::Report::TemplateSource::File);
    EXPECT_EQ(r->layoutTemplate().name, "VENFISCAL.KWX");
    EXPECT_TRUE(r->warnings().empty()) << r->warnings().front();
    EXPECT_TRUE(r->indexTo(10));
    EXPECT_EQ(r->pageCount(), 1u);
  }
}

// The invoicing reports' golden files on their layouts: TeskalPOS's own
// (pos/reportes/templates, installed in REPORTES/POS and searched first when
// TeskalPOS starts the report program), else the shipped one of both programs.
TEST(PlantillasFacturacionPos, TakeTheirGoldenFiles) {
  struct Caso {
    const char* dorado;
    const char* plantilla;
    bool propia;
  };
  const Caso casos[] = {{"venreferencia_pos.kwd", "VENREFERENCIA.KWX", true},
                        {"venreferenciae_pos.kwd", "VENREFERENCIAE.KWX", true},
                        {"venutilref_pos.kwd", "VENUTILREF.KWX", true},
                        {"venfacrespos.kwd", "VENFACRESPOS.KWX", false},
                        {"venfacfpago.kwd", "VENFACFPAGO.KWX", false}};
  os::testing::TempDir dir;
  const fs::path reportes = dir.path() / "REPORTES";
  fs::copy(REPORT_TEMPLATES, reportes, fs::copy_options::recursive);
  fs::copy(fs::path(POS_REPORTES_DIR) / "templates", reportes / "POS", fs::copy_options::recursive);
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    const fs::path copia = dir.path() / c.dorado;
    fs::copy_file(fs::path(POS_REPORTES_DIR) / "ventas" / "golden" / c.dorado, copia);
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
