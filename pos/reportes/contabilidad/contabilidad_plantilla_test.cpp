// The accounting reports' golden files on the layouts TeskalPOS starts the
// report program on: the shared ones of both programs (CTBMOVRS, CTBMOVD1,
// CTBAUXG, CTBAUXTER, CTBBALP, CTBBALPNIV, CTBGYP) and the exogenous
// formats' CTB1001 to CTB1009.
#include <gtest/gtest.h>

#include <string>

#include "pos/reportes/plantillas_pos_test.h"

namespace teskal::pos::reportes::testing {
namespace {

TEST(PlantillasContabilidadPos, TakeTheirGoldenFiles) {
  comprobarPlantillasPos("contabilidad", {
                                             {"ctbmovrs_pos.kwd", "CTBMOVRS.KWX", false},
                                             {"ctbmovd1_pos_linea2.kwd", "CTBMOVD1.KWX", false},
                                             {"ctbauxg_pos.kwd", "CTBAUXG.KWX", false},
                                             {"ctbauxter_pos.kwd", "CTBAUXTER.KWX", false},
                                             {"ctbbalp_pos.kwd", "CTBBALP.KWX", false},
                                             {"ctbbalp_terceros_pos.kwd", "CTBBALP.KWX", false},
                                             {"ctbbalpniv_3_pos.kwd", "CTBBALPNIV.KWX", false},
                                             {"ctbgyp_pos.kwd", "CTBGYP.KWX", false},
                                             {"ctb1001_pos.kwd", "CTB1001.KWX", false},
                                             {"ctb1007_pos.kwd", "CTB1007.KWX", false},
                                         });
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
