// The treasury reports' golden files on their layouts: TeskalPOS's own
// (pos/reportes/templates, where its records differ from TeskalERP's twins),
// else the shipped one of both programs.
#include <gtest/gtest.h>

#include "pos/reportes/plantillas_pos_test.h"

namespace teskal::pos::reportes::testing {
namespace {

TEST(PlantillasTesoreriaPos, TakeTheirGoldenFiles) {
  comprobarPlantillasPos("tesoreria", {{"tescierre_pos.kwd", "TESCIERRE.KWX", true},
                                       {"tesrdcres_pos.kwd", "TESRDCRES.KWX", true},
                                       {"tescxcedades_pos.kwd", "TESCXCEDADES.KWX", false},
                                       {"tescxcedadesr_pos.kwd", "TESCXCEDADESR.KWX", false},
                                       {"tescxcedadese_pos.kwd", "TESCXCEDADESE.KWX", false},
                                       {"tescxpedades_pos.kwd", "TESCXPEDADES.KWX", false},
                                       {"tescxpedadesr_pos.kwd", "TESCXPEDADESR.KWX", false},
                                       {"tescxpedadese_pos.kwd", "TESCXPEDADESE.KWX", false},
                                       {"tescxcsaldo_pos.kwd", "TESCXCSALDO.KWX", false},
                                       {"tescxpsaldo_pos.kwd", "TESCXPSALDO.KWX", false}});
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
