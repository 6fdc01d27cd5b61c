// The listings' golden files on their layouts: TeskalPOS's own MAEPRECIOS
// (pos/reportes/templates, searched first when TeskalPOS starts the report
// program), the layouts both programs share for the others.
#include <gtest/gtest.h>

#include <string>

#include "pos/reportes/plantillas_pos_test.h"

namespace teskal::pos::reportes::testing {
namespace {

TEST(PlantillasListadosPos, TakeTheirGoldenFiles) {
  // The library's folder, absolute, stands in place of the point of sale's.
  comprobarPlantillasPos(REPORTING_DIR "/listados",
                         {
                             {"maeprecios_pos.kwd", "MAEPRECIOS.KWX", true},
                             {"maeprod1_pos.kwd", "MAEPROD1.KWX", false},
                             {"maeprodfab_pos.kwd", "MAEPRODFAB.KWX", false},
                             {"maepucrs_pos.kwd", "MAEPUCRS.KWX", false},
                             {"maeterdt_pos.kwd", "MAETERDT.KWX", false},
                             {"maecomrs_pos.kwd", "MAECOMRS.KWX", false},
                             {"maesucrs_pos.kwd", "MAESUCRS.KWX", false},
                             {"maecenrs_pos.kwd", "MAECENRS.KWX", false},
                             {"invlegaliza_pos.kwd", "INVLEGALIZA.KWX", false},
                         });
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
