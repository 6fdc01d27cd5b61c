// The purchase of consigned goods as a person makes it on the real windows
// of the demo company: the inventory desk's "Archivo" item opening the
// purchase on the detergent in the consignment warehouse, five of its
// balance bought at a unit cost with the accounting rows settled, the
// supplier and vouchers given, then the save and the form closed; drawn by
// the Qt renderer offscreen and saved as pictures under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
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

class ConsignacionCompraScreens : public teskal::testing::EscritorioDemo {};

TEST_F(ConsignacionCompraScreens, FiveDetergentsBoughtFromTheConsignmentWarehouse) {
  sesionDemo();

  registrarInventario();

  qt::application();
  qt::QtBackend backend;
  std::shared_ptr<stock::FRMINV> desk;
  ASSERT_NE(mostrarEscritorio(backend, desk), nullptr);

  const auto elegir = [](forms::Form& f, const char* lista, const std::string& inicio) {
    const auto& items = f.combo(lista).items();
    const auto i = std::find_if(items.begin(), items.end(),
                                [&](const std::string& e) { return e.rfind(inicio, 0) == 0; });
    ASSERT_NE(i, items.end()) << lista << " " << inicio;
    hl::chooseIndex(f, lista, static_cast<int>(i - items.begin()));
  };
  bool grabada = false;
  AlAbrirse compra("FRMCONSIGNA2", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::chooseIndex(f, "CboProd", 0);
    elegir(f, "CboProd", "AS-001");
    hl::chooseIndex(f, "Cbobodl", 0);
    elegir(f, "Cbobodl", "0009");
    ASSERT_EQ(f.grid("VSFSaldo").rows(), 2);
    guardar(w, "consignacion_compra_1_saldos");
    hl::editCell(f, "VSFSaldo", 1, 2, "5");
    hl::type(f, "TxtCosUni", "8000");
    hl::click(f, "AMCButton1");
    hl::type(f, "TxtNit", "900321457");
    hl::focus(f, "TxtNit");
    hl::press(f, forms::vk::kReturn);
    elegir(f, "CboCom", "LC");
    elegir(f, "CboCom2", "CM");
    hl::type(f, "TxtBod", "1");
    elegir(f, "CboCxP", "220505");
    guardar(w, "consignacion_compra_2_para_grabar");
    hl::click(f, "CMD-SALVAR");
    grabada = !f.isOpen();
  });
  hl::menu(*desk, "MnuBodCons2");
  ASSERT_TRUE(compra.hecho());
  EXPECT_TRUE(grabada);
  desk->close();

  data::Connection c(connectionText());
  const std::string y = std::to_string(forms::Date::today().year);
  data::Recordset rs(c, "SELECT COUNT(*) FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
                            " h ON h.cab_id = d.cab_id WHERE h.cab_tip = 'CM' AND d.det_bod = 1 "
                            "AND d.det_cod = 'AS-001' AND d.det_cosuni = 8000");
  EXPECT_EQ(rs[0].int64(), 1);
}

}  // namespace
