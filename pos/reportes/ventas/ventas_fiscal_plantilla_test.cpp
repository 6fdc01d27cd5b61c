// The one VENFISCAL template lays out the daily fiscal report of both
// programs: TeskalPOS's of a register ("¬") and TeskalERP's of a branch ("|").
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"
#include "pos/reportes/plantillas_pos_test.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace fs = std::filesystem;

TEST(PlantillaFiscalPos, TakesTheDataFilesOfBothPrograms) {
  os::testing::TempDir dir;
  for (const fs::path& dorado :
       {fs::path(REPORTING_DIR) / "ventas" / "golden" / "venfiscal_pos_dia.kwd",
        fs::path(REPORTING_DIR) / "ventas" / "golden" / "venfiscal.kwd"}) {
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
  comprobarPlantillasPos(REPORTING_DIR "/ventas",
                         {{"venreferencia_pos.kwd", "VENREFERENCIA.KWX", true},
                          {"venreferenciae_pos.kwd", "VENREFERENCIAE.KWX", true},
                          {"venutilref_pos.kwd", "VENUTILREF.KWX", true},
                          {"venfacrespos.kwd", "VENFACRESPOS.KWX", false},
                          {"venfacfpago_pos.kwd", "VENFACFPAGO.KWX", false}});
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
