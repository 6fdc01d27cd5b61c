// The legalisation of consignment entries as a person makes it on the real
// windows of the demo company: the inventory desk, its "Archivo" item opening
// the legalisation with the two entries pending, the type chosen and one
// quantity lowered, then the voucher generated and the form closed; drawn by
// the Qt renderer offscreen and saved as pictures under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "stock/consignacion/frmconsigna.h"
#include "stock/escritorio/frminv.h"
#include "stock/screenshots/recorrido_fixture.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::AlAbrirse;
using teskal::testing::guardar;
using teskal::testing::mostrarEscritorio;
using teskal::testing::registrarInventario;

class ConsignacionScreens : public teskal::testing::EscritorioDemo {};

TEST_F(ConsignacionScreens, TwoEntriesLegalisedIntoTheMainWarehouse) {
  sesionDemo();

  registrarInventario();

  qt::application();
  qt::QtBackend backend;
  std::shared_ptr<stock::FRMINV> desk;
  qt::FormWindow* ventana = mostrarEscritorio(backend, desk);
  ASSERT_NE(ventana, nullptr);
  guardar(ventana, "consignacion_1_escritorio");

  bool generada = false;
  AlAbrirse legaliza("FRMCONSIGNA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    EXPECT_EQ(f.grid("VSFlex").rows(), 3);
    guardar(w, "consignacion_2_pendientes");
    // The legalisation type among the company's other "Salida" types.
    const auto& tipos = f.combo("CboCom").items();
    const auto lc = std::find_if(tipos.begin(), tipos.end(),
                                 [](const std::string& t) { return t.rfind("LC ", 0) == 0; });
    ASSERT_NE(lc, tipos.end());
    hl::chooseIndex(f, "CboCom", static_cast<int>(lc - tipos.begin()));
    hl::editCell(f, "VSFlex", 2, stock::FRMCONSIGNA::kCantLeg, "6");
    guardar(w, "consignacion_3_para_generar");
    hl::click(f, "CMD-SALVAR");
    generada = !f.isOpen();
  });
  common::callForm(*desk, "FRMCONSIGNA", "STOCKDESK");
  ASSERT_TRUE(legaliza.hecho());
  EXPECT_TRUE(generada);
  desk->close();

  data::Connection c(connectionText());
  const std::string y = std::to_string(forms::Date::today().year);
  data::Recordset rs(c, "SELECT COUNT(*) FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
                            " h ON h.cab_id = d.cab_id WHERE h.cab_tip = 'LC'");
  EXPECT_EQ(rs[0].int64(), 2);
}

}  // namespace
