// Two voucher correction tools as a person sees them on the demo company,
// opened from "Herramientas", "Correción de Datos en Movimientos": the seller
// change on a demo invoice and the date change on a demo payment voucher,
// each with its voucher chosen. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "erp/menu/mnuctb.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

class CorreccionScreens : public teskal::testing::SesionDemo {};

std::shared_ptr<forms::Form> abierto(const char* nombre) {
  for (const auto& f : forms::openForms())
    if (f->name() == nombre) return f;
  return nullptr;
}

TEST_F(CorreccionScreens, SellerAndDateChanges) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  // The type of the demo's invoice 990000000.
  data::Recordset rs(root_, "SELECT cab_tip FROM movinv_cab_" + teskal::testing::demoYear() +
                                " WHERE empresa = 1 AND cab_num = '990000000'");
  ASSERT_FALSE(rs.eof());
  const std::string factura = rs["cab_tip"].str();
  const struct {
    const char* item;
    const char* form;
    std::string tipo;
    const char* foto;
  } pantallas[] = {{"MnuCamVen", "FRMCAMVEND", factura, "correccion_vendedor"},
                   {"mnumodfec", "FRMCAMFEC", "CE", "correccion_fecha"}};
  for (const auto& p : pantallas) {
    forms::headless::menu(*menu, p.item);
    auto f = abierto(p.form);
    ASSERT_NE(f, nullptr) << p.form;
    forms::headless::choose(*f, "CboTDoc", p.tipo);
    ASSERT_GT(f->combo("CboNDoc").listCount(), 0) << p.form;
    forms::headless::chooseIndex(*f, "CboNDoc", 0);
    if (std::string(p.form) == "FRMCAMVEND") forms::headless::type(*f, "TXT-NIT2", "901245873");
    qt::FormWindow* w = backend.windowOf(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(200);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(p.foto)));
    f->close();
    expectPicture(shot(p.foto), {400, 180}, 10);
  }
  menu->close();
}

}  // namespace
