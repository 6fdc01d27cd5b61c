// The accounting reports' golden files on the layouts TeskalPOS starts the
// report program on: the shared ones of both programs (CTBMOVRS, CTBMOVD1,
// CTBAUXG, CTBBALP, CTBBALPNIV, CTBGYP), its own CTBAUXTER and the exogenous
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
                             {"ctbauxter_pos.kwd", "CTBAUXTER.KWX", true},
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

// The auxiliary by third party on TeskalPOS's own layout prints what its
// data file carries: the company and the period (no tax id, which the file
// does not carry), the account's levels, the account, its lines with their
// amounts and the totals of the third party, the account and the report.
TEST(PlantillasContabilidadPos, TheAuxiliaryByThirdPartyShowsItsLevelsLinesAndTotals) {
  namespace fs = std::filesystem;
  os::testing::TempDir dir;
  const fs::path reportes = dir.path() / "REPORTES";
  fs::copy(REPORT_TEMPLATES, reportes, fs::copy_options::recursive);
  const fs::path copia = dir.path() / "ctbauxter_pos.kwd";
  fs::copy_file(fs::path(REPORTING_DIR) / "contabilidad" / "golden" / "ctbauxter_pos.kwd", copia);
  setenv("TESKAL_REPORTES_PROPIOS", "POS", 1);
  std::string error;
  auto r = report::Report::open(copia, error, {reportes});
  unsetenv("TESKAL_REPORTES_PROPIOS");
  ASSERT_TRUE(r) << error;
  ASSERT_TRUE(r->indexTo(100));
  std::vector<std::string> textos;
  for (std::size_t k = 0; k < r->pageCount(); ++k) {
    const auto pagina = r->page(k);
    ASSERT_TRUE(pagina);
    for (const auto& t : pagina->texts) textos.push_back(t.text);
  }
  const auto hay = [&](const std::string& t) {
    return std::find(textos.begin(), textos.end(), t) != textos.end();
  };
  for (const char* t :
       {"DEMO SAS", "Período 2024/03/01 a 2024/03/31", "DISPONIBLE", "CAJA", "110505  CAJA GENERAL",
        "NT 1", "2024/03/10", "40.00", "**** Anulado ****", "Total cuenta CAJA GENERAL",
        "Saldo 1,400.00", "TOTAL GENERAL DEL INFORME AUXILIAR"})
    EXPECT_TRUE(hay(t)) << t << " " << ::testing::PrintToString(textos);
  for (const std::string& t : textos) EXPECT_EQ(t.rfind("NIT ", 0), std::string::npos) << t;
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
