// The inventory desk and its cost tools as a person sees them, on the demo
// company with a month of inventory vouchers: drawn by the Qt renderer
// offscreen and saved as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdio>
#include <string>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "stock/compras/frmmodcompras.h"
#include "stock/escritorio/frminv.h"
#include "stock/recosteo/frmconcilia.h"
#include "stock/recosteo/frmrecostea.h"
#include "stock/screenshots/recorrido_fixture.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::guardar;
using teskal::testing::mostrarEscritorio;
using teskal::testing::shot;

// Draws the desk in three of its classes and then three cost tools, over twelve vouchers laid down
// in the current month. The test inserts the vouchers first, because the desk and the tools read
// them when they are shown or clicked. One desk window stays open throughout, while the tools are
// shown and closed in turn on the same backend.
class StockScreens : public teskal::testing::EscritorioDemo {};

TEST_F(StockScreens, TheDeskItsClassesAndTools) {
  sesionDemo();

  const forms::Date hoy = forms::Date::today();
  // The year is part of the table names below, so the vouchers land in the tables of the month the
  // desk will list.
  const std::string y = std::to_string(hoy.year);
  data::Connection c(connectionText());
  // INSERT IGNORE passes over rows whose key is already there, so types the demo company brings
  // are left as they are.
  c.execute(
      "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_inv_tip_doc, com_inv_tip_inf) VALUES (1, 'IC1', 'COMPRAS DE MERCANCÍA', 1, 1, "
      "'Entrada', 'Nit'), (1, 'IS1', 'SALIDAS A CONSUMO', 1, 0, 'Salida', 'Bodega')");
  c.execute("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 2, 'BODEGA NORTE')");
  for (int i = 1; i <= 12; ++i) {
    char fecha[16];
    // The remainder keeps the day within 1 to 28, valid in any month; here i runs to 12, giving
    // days 2 to 13.
    std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d", hoy.year, hoy.month, 1 + i % 28);
    // Multiples of 3 are issues: 103, 106, 109 and 112. The other eight are purchases, of which
    // 105 is voided.
    const bool compra = i % 3 != 0;
    c.execute("INSERT INTO movinv_cab_" + y +
                  " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) VALUES "
                  "(1, ?, ?, ?, ?, ?)",
              {compra ? "IC1" : "IS1", std::to_string(100 + i), std::string(fecha),
               compra ? 900321457LL : 2LL, i == 5 ? "Anulado" : "Activo"});
    // Read before the detail is inserted, since that insert may produce an identity of its own.
    const long long id = static_cast<long long>(c.lastIdentity());
    // An issue carries negative figures: -4 units at 8500 make -34000.
    c.execute("INSERT INTO movinv_det_" + y +
                  " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
                  "(?, 'AS-001', 1, ?, 8500, ?)",
              {id, compra ? 10 : -4, compra ? 85000 * i : -34000});
  }

  // Emptied first so that nothing another test left in the shared record gets into the pictures.
  linkageVer().clear();
  linkageVer().version = "TeskalERP 2026.1";

  qt::application();
  qt::QtBackend backend;
  std::shared_ptr<stock::FRMINV> f;
  qt::FormWindow* ventana = mostrarEscritorio(backend, f);
  ASSERT_NE(ventana, nullptr);
  forms::headless::click(*f, "ChkMes");
  // The written pair fixes the type of the list, which lets the other two be plain braces.
  for (const auto& [boton, nombre] : {std::pair{"AMCBCOM", "inventario_compras"},
                                      {"AMCBSAL", "inventario_salidas"},
                                      {"AMCBFIS", "inventario_conteos"}}) {
    forms::headless::click(*f, boton);
    // Lets Qt handle pending events, the repaint among them, before the picture is taken.
    QTest::qWait(200);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre));
  }
  // The loop ended on the counts, so the desk goes back to the purchases. More than 3 rows means
  // the heading and at least three vouchers.
  forms::headless::click(*f, "AMCBCOM");
  EXPECT_GT(f->grid("tabinv").rows(), 3);

  auto liquidacion = std::make_shared<stock::FRMMODCOMPRAS>();
  auto recosteo = std::make_shared<stock::FRMRECOSTEA>();
  auto conciliacion = std::make_shared<stock::FRMCONCILIA>();
  for (const auto& [forma, nombre] :
       {std::pair<std::shared_ptr<forms::Form>, const char*>{liquidacion, "inventario_liquidacion"},
        {recosteo, "inventario_recosteo"},
        {conciliacion, "inventario_conciliacion"}}) {
    // These forms are made directly and not by library name, so their library is set by hand
    // before they are shown.
    forma->setLibrary("STOCKDESK");
    forms::show(forma, nullptr, false);
    if (forma == liquidacion) {
      // The type whose purchases were laid down above (the demo has its own).
      auto& tipos = forma->combo("CboCom");
      // rfind from position 0 is a prefix test: it matches an entry whose text begins with IC1.
      for (int i = 0; i < tipos.listCount(); ++i)
        if (tipos.list(i).rfind("IC1", 0) == 0) forms::headless::chooseIndex(*forma, "CboCom", i);
      // The number is picked after the type, as its list belongs to the type chosen.
      forms::headless::chooseIndex(*forma, "CboNum", 0);
    }
    guardar(*forma, backend, nombre);
    forma->close();
  }
  f->close();
}

}  // namespace
