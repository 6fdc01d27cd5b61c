// The inventory reports' golden files on their layouts: TeskalPOS's own
// INVSALDO, INVSALDOE and INVKARDEX (pos/reportes/templates, whose records
// differ from TeskalERP's twins) and the shipped ones both programs share.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"

namespace teskal::pos::reportes::testing {
namespace {

namespace fs = std::filesystem;

TEST(PlantillasInventarioPos, TakeTheirGoldenFiles) {
  struct Caso {
    const char* dorado;
    const char* plantilla;
    bool propia;
  };
  const Caso casos[] = {{"invsaldo_pos.kwd", "INVSALDO.KWX", true},
                        {"invsaldo_consolida_pos.kwd", "INVSALDO.KWX", true},
                        {"invsaldoe_pos.kwd", "INVSALDOE.KWX", true},
                        {"invkardex_pos.kwd", "INVKARDEX.KWX", true},
                        {"invresprod_pos.kwd", "INVRESPROD.KWX", false},
                        {"invrescomp_pos.kwd", "INVRESCOMP.KWX", false},
                        {"invmaximos_pos.kwd", "INVMAXIMOS.KWX", false},
                        {"invminimos_pos.kwd", "INVMINIMOS.KWX", false},
                        {"invlotesven_pos.kwd", "INVLOTESVEN.KWX", false}};
  os::testing::TempDir dir;
  const fs::path reportes = dir.path() / "REPORTES";
  fs::copy(REPORT_TEMPLATES, reportes, fs::copy_options::recursive);
  fs::copy(fs::path(POS_REPORTES_DIR) / "templates", reportes / "POS", fs::copy_options::recursive);
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    const fs::path copia = dir.path() / c.dorado;
    fs::copy_file(fs::path(POS_REPORTES_DIR) / "inventario" / "golden" / c.dorado, copia);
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
