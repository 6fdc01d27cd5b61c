// The inventory reports' golden files on their layouts: TeskalPOS's own
// INVSALDO, INVSALDOE and INVKARDEX (pos/reportes/templates, whose records
// differ from TeskalERP's twins) and the shipped ones both programs share.
#include <gtest/gtest.h>

#include <string>

#include "pos/reportes/plantillas_pos_test.h"

namespace teskal::pos::reportes::testing {
namespace {

TEST(PlantillasInventarioPos, TakeTheirGoldenFiles) {
  // The library's folder, absolute, stands in place of the point of sale's.
  comprobarPlantillasPos(REPORTING_DIR "/inventario",
                         {{"invsaldo_pos.kwd", "INVSALDO.KWX", true},
                          {"invsaldo_consolida_pos.kwd", "INVSALDO.KWX", true},
                          {"invsaldoe_pos.kwd", "INVSALDOE.KWX", true},
                          {"invkardex_pos.kwd", "INVKARDEX.KWX", true},
                          {"invresprod_pos.kwd", "INVRESPROD.KWX", false},
                          {"invrescomp_pos.kwd", "INVRESCOMP.KWX", false},
                          {"invmaximos_pos.kwd", "INVMAXIMOS.KWX", false},
                          {"invminimos_pos.kwd", "INVMINIMOS.KWX", false},
                          {"invlotesven_pos.kwd", "INVLOTESVEN.KWX", false}});
}

}  // namespace
}  // namespace teskal::pos::reportes::testing
