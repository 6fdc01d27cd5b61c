// The electronic payroll month in its Qt window, drawn offscreen: the dialog
// with February chosen, then the month's document generated and listed in
// FRMNOM with its employee. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>

#include "payroll/nomina_electronica_fixture.h"
#include "payroll/screenshots/pantallas_nomina.h"
#include "platform/data/connection.h"
#include "platform/data/transaction.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

namespace teskal::payroll {
namespace {

namespace hl = forms::headless;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class NominaElectronicaScreens : public PantallasNomina<NominaElectronicaTest> {};

TEST_F(NominaElectronicaScreens, UnMesConsolidadoYGenerado) {
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMSELFE", "PAYDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& d = *r.form;
  qt::FormWindow* dw = backend.windowOf(d);
  ASSERT_TRUE(dw && QTest::qWaitForWindowExposed(dw));
  hl::chooseIndex(d, "CboPer", 2);
  hl::type(d, "TxtAno", "2024");
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(dw, shot("nomina_frmselfe")));
  expectPicture(shot("nomina_frmselfe"));
  d.close();
  // Consolidated and generated as the dialog and the menu do (their message
  // boxes would wait for a click here).
  {
    data::Connection c;
    c.open(conexionAdo().texto.trimmed());
    data::Transaction tx(c);
    c.execute("CALL sp_nom_electronica(1, 2024, 2)");
    tx.commit();
  }
  const std::string doc = valor(
      "SELECT cab_id FROM nom_liqempl_cab WHERE cab_frecuencia = 'Electronica' AND cab_periodo = "
      "2");
  {
    data::Connection c;
    c.open(conexionAdo().texto.trimmed());
    data::Transaction tx(c);
    c.execute("CALL sp_fe_genxmlnom(1, ?, 0, 0)", {doc});
    tx.commit();
  }

  forms::OpenResult m = backend.open("FRMNOM", "PAYDESK.DLL");
  ASSERT_TRUE(m) << m.message;
  qt::FormWindow* w = backend.windowOf(*m.form);
  ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
  hl::click(*m.form, "AMCNOMFE");
  hl::clickCell(*m.form, "TABMOV", filaDeLiquidacion(*m.form, doc), 1);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("nomina_electronica")));
  expectPicture(shot("nomina_electronica"), QSize(1400, 650));
  m.form->close();
}

}  // namespace
}  // namespace teskal::payroll
