// The accounting reports' golden files on the layouts TeskalPOS starts the
// report program on: the shared ones of both programs (CTBMOVRS, CTBMOVD1,
// CTBAUXG, CTBAUXTER, CTBBALP, CTBBALPNIV, CTBGYP) and the exogenous
// formats' CTB1001 to CTB1009.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/os_test_support.h"
#include "platform/report/layout.h"
#include "pos/reportes/plantillas_pos_test.h"

namespace teskal::pos::reportes::testing {
namespace {

TEST(PlantillasContabilidadPos, TakeTheirGoldenFiles) {
  // In the library's family folders of their reports.
  comprobarPlantillasPos(REPORTING_DIR "/contabilidad",
                         {
                             {"ctbmovrs_pos.kwd", "CTBMOVRS.KWX", false},
                             {"ctbmovd1_pos_linea2.kwd", "CTBMOVD1.KWX", false},
                             {"ctbauxg_pos.kwd", "CTBAUXG.KWX", false},
                             {"ctbauxter_pos.kwd", "CTBAUXTER.KWX", false},
                         });
  comprobarPlantillasPos(REPORTING_DIR "/estados",
                         {
                             {"ctbbalp_pos.kwd", "CTBBALP.KWX", false},
                             {"ctbbalp_terceros_pos.kwd", "CTBBALP.KWX", false},
                             {"ctbbalpniv_3_pos.kwd", "CTBBALPNIV.KWX", false},
                             {"ctbgyp_pos.kwd", "CTBGYP.KWX", false},
                         });
  comprobarPlantillasPos(REPORTING_DIR "/impuestos", {
                                                         {"ctb1001_pos.kwd", "CTB1001.KWX", false},
                                                         {"ctb1007_pos.kwd", "CTB1007.KWX", false},
                                                     });
}

// The auxiliary by third party titles each group with the account and the
// third party as a person reads them: its id without the zeros the record is
// padded with.
TEST(PlantillasContabilidadPos, TheThirdPartysGroupShowsItsIdAsANumber) {
  os::testing::TempDir dir;
  const std::filesystem::path kwd = dir.path() / "auxter.KWD";
  std::ofstream(kwd) << "TEMPLATE=REPORTES\\CTBAUXTER.KWX\n"
                     << "|titter|130505              |NACIONALES|000000000900777555|"
                        "FERRETERIA EL CONSTRUCTOR S.A.S.|\n";
  std::string error;
  auto r = report::Report::open(kwd, error, {REPORT_TEMPLATES});
  ASSERT_TRUE(r) << error;
  ASSERT_TRUE(r->indexTo(1));
  std::vector<std::string> textos;
  const auto pagina = r->page(0);
  ASSERT_TRUE(pagina);
  for (const auto& t : pagina->texts) textos.push_back(t.text);
  EXPECT_NE(std::find(textos.begin(), textos.end(), "900777555  FERRETERIA EL CONSTRUCTOR S.A.S."),
            textos.end())
      << ::testing::PrintToString(textos);
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
