// The treasury reports' golden files on their layouts: TeskalPOS's own
// (platform/report/templates/POS, where its records differ from TeskalERP's
// twins), else the shipped one of both programs.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"
#include "pos/reportes/plantillas_pos_test.h"

namespace teskal::pos::reportes::testing {
namespace {

TEST(PlantillasTesoreriaPos, TakeTheirGoldenFiles) {
  comprobarPlantillasPos(
      REPORTING_DIR "/tesoreria",
      {{"tescierre_pos.kwd", "TESCIERRE.KWX", true}, {"tesrdcres_pos.kwd", "TESRDCRES.KWX", true}});
  comprobarPlantillasPos(REPORTING_DIR "/cartera",
                         {{"tescxcedades_pos.kwd", "TESCXCEDADES.KWX", false},
                          {"tescxcedadesr_pos.kwd", "TESCXCEDADESR.KWX", false},
                          {"tescxcedadese_pos.kwd", "TESCXCEDADESE.KWX", false},
                          {"tescxpedades_pos.kwd", "TESCXPEDADES.KWX", false},
                          {"tescxpedadesr_pos.kwd", "TESCXPEDADESR.KWX", false},
                          {"tescxpedadese_pos.kwd", "TESCXPEDADESE.KWX", false},
                          {"tescxcsaldo_pos.kwd", "TESCXCSALDO.KWX", false},
                          {"tescxpsaldo_pos.kwd", "TESCXPSALDO.KWX", false}});
}

// A payable's document without a due date (the disbursement CE 201) carries
// the writers' empty date, 0001/01/01: the printed page shows none, in the
// ageing and in the balances alike.
TEST(PlantillasTesoreriaPos, ALineWithoutADueDatePrintsNone) {
  namespace fs = std::filesystem;
  os::testing::TempDir dir;
  for (const char* dorado : {"tescxpsaldo_pos.kwd", "tescxpedades_pos.kwd"}) {
    SCOPED_TRACE(dorado);
    const fs::path copia = dir.path() / dorado;
    fs::copy_file(fs::path(REPORTING_DIR) / "cartera" / "golden" / dorado, copia);
    std::string error;
    auto r = report::Report::open(copia, error, {fs::path(REPORT_TEMPLATES)});
    ASSERT_TRUE(r) << error;
    ASSERT_TRUE(r->indexTo(10));
    bool conDocumento = false;
    for (std::size_t k = 0; k < r->pageCount(); ++k) {
      const auto pagina = r->page(k);
      ASSERT_TRUE(pagina);
      for (const report::TextItem& t : pagina->texts) {
        EXPECT_EQ(t.text.find("0001/01/01"), std::string::npos) << t.text;
        conDocumento = conDocumento || t.text.rfind("CE", 0) == 0;
      }
    }
    EXPECT_TRUE(conDocumento);
  }
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
