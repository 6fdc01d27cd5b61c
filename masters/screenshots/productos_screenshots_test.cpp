// The product forms as a person sees them, on the demo company: each tab of
// the product master with a kit shown, the one-page form and the barcode
// list, drawn by the Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/productos/frmmaebarras.h"
#include "masters/productos/frmmaepro.h"
#include "masters/productos/frmmaepro1.h"
#include "masters/screenshots/maestros_demo_fixture.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Turns the demo's product CF-001 into a kit with ranges, a tax and a web image, and pictures it
// in three product forms. SetUp writes the rows in the company's database and the image in the
// image bank, then fills the session records. It also sets the mode and code once for all three
// forms, since mostrar does not touch them. The test opens the forms one after another, each in
// its own block, and closes one before the next.
class ProductScreens : public masters::testing::MaestrosDemo {
 protected:
  void SetUp() override {
    MaestrosDemo::SetUp();
    data::Connection root(connectionText());
    root.execute(
        "UPDATE mae_productos SET art_tipoprod = 'KT', art_controlex = 1, art_lote = 1, "
        "art_lote_tipo = 'A', art_habilita_web = 1, art_presentacion = 'CAJA X 12' "
        "WHERE empresa = 1 AND art_codigo = 'CF-001'");
    // No column is named, so the values must follow the table's own order and number. The two
    // rows, CF-002 and CF-003, are what the grid check in the test counts.
    root.execute(
        "INSERT INTO mae_productos_mp VALUES (1, 'CF-001', 0, 'CF-002', 2, 3600), "
        "(1, 'CF-001', 0, 'CF-003', 1, 2900)");
    // The two rows run from 1 to 11 and from 12 to 50, meeting without overlap.
    root.execute(
        "INSERT INTO mae_productos_rp VALUES (1, 'CF-001', 1, 1, 11, 21500), "
        "(1, 'CF-001', 2, 12, 50, 20500)");
    root.execute(
        "INSERT INTO mae_tributos (empresa, codigo, nombre) VALUES (1, 'BO', 'IMPUESTO A LAS "
        "BOLSAS PLÁSTICAS')");
    // Ties the product to the BO tax inserted just above.
    root.execute("INSERT INTO mae_productos_trib VALUES (1, 'CF-001', 'BO', 1)");
    data::Connection banco(imageBankText());
    banco.execute("INSERT INTO bco_img (img_nom, img_datos) VALUES ('cafe molido.png', 'x')");
    // LAST_INSERT_ID belongs to the connection that made the insert, so it must be read through
    // banco and before another insert there; root would not give the image's id.
    data::Recordset img(banco, "SELECT LAST_INSERT_ID()");
    root.execute(
        "INSERT INTO mae_productos_web VALUES (1, 'CF-001', 'Café molido de origen, tostión "
        "media.', ?, 0, 0, 0, 0)",
        {img[0].int64()});
    conexionImg().clear();
    conexionImg().texto = imageBankText();
    // The base fixture clears this record and sets only the user's name, so the type is added
    // after it.
    linkageUsuario().tipo = "A";
    variablesAEnviar().clear();
    variablesAEnviar().modo = "E";
    variablesAEnviar().codigo = "CF-001";
  }

  template <class F>
  std::pair<std::shared_ptr<F>, qt::FormWindow*> mostrar(qt::QtBackend& backend) {
    auto f = std::make_shared<F>();
    f->setLibrary("MASTERDESK");
    forms::show(f, nullptr, false);
    qt::FormWindow* ventana = backend.windowOf(*f);
    // Not fatal, since a function that returns a value cannot use ASSERT; each caller checks the
    // window before using it.
    EXPECT_NE(ventana, nullptr);
    if (ventana) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
    }
    return {f, ventana};
  }
};

TEST_F(ProductScreens, EachTabOfTheProductMasterTheOnePageFormAndTheBarcodeList) {
  qt::application();
  qt::QtBackend backend;
  {
    // The block ends the form's life before the next form is built.
    auto [f, ventana] = mostrar<masters::FRMMAEPRO>(backend);
    ASSERT_NE(ventana, nullptr);
    const char* nombres[] = {"producto_general",    "producto_inventarios", "producto_ventas",
                             "producto_produccion", "producto_otros",       "producto_web"};
    // The index picks both the tab and the picture's name, so nombres must keep the order of the
    // tabs and the bound its length: 0 is producto_general, 5 producto_web.
    for (int tab = 0; tab < 6; ++tab) {
      forms::headless::selectTab(*f, "TAB-PRO", tab);
      QTest::qWait(150);
      EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombres[tab])));
      expectPicture(shot(nombres[tab]), {880, 600});
    }
    // Two component rows from SetUp and one row more make 3; seeding another component changes
    // this number.
    EXPECT_EQ(f->grid("VSFGMP").rows(), 3);
    f->close();
  }
  {
    auto [f, ventana] = mostrar<masters::FRMMAEPRO1>(backend);
    ASSERT_NE(ventana, nullptr);
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot("producto_una_pagina")));
    expectPicture(shot("producto_una_pagina"), {900, 600});
    f->close();
  }
  {
    auto [f, ventana] = mostrar<masters::FRMMAEBARRAS>(backend);
    ASSERT_NE(ventana, nullptr);
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot("productos_barras")));
    expectPicture(shot("productos_barras"), {820, 560});
    // A lower bound and not an exact count, as this list is not limited to rows written here.
    EXPECT_GT(f->grid("TabBarras").rows(), 5);
    f->close();
  }
}

}  // namespace
