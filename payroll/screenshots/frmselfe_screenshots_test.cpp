// The electronic payroll month in its Qt window, drawn offscreen: the dialog
// with February chosen, then the month's document generated and listed in
// FRMNOM with its employee, and with an adjustment on the electronic-documents
// desk. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>

#include "payroll/nomina_electronica_fixture.h"
#include "payroll/screenshots/pantallas_nomina.h"
#include "platform/data/connection.h"
#include "platform/data/transaction.h"
#include "platform/forms/fixed_today.h"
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
    // With the payroll software's PIN the fixture seals, as GENXML hands it over.
    c.execute("CALL sp_fe_genxmlnom(1, ?, 0, 0, '24680')", {doc});
    c.execute("CALL sp_fe_genxmlnomaj(1, ?, 1003, '24680')", {doc});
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

  // The document and its adjustment on the electronic-documents desk, the
  // payroll type chosen, February's dates.
  forms::fixToday({2024, 2, 20});
  forms::OpenResult e = backend.open("FRMFE", "EINVDESK.DLL");
  ASSERT_TRUE(e) << e.message;
  qt::FormWindow* ew = backend.windowOf(*e.form);
  ASSERT_TRUE(ew && QTest::qWaitForWindowExposed(ew));
  const auto& tipos = e.form->combo("cboCom");
  for (int i = 0; i < tipos.listCount(); ++i)
    if (tipos.list(i).rfind("NM", 0) == 0) hl::chooseIndex(*e.form, "cboCom", i);
  hl::focus(*e.form, "TxtDesde");
  hl::type(*e.form, "TxtDesde", "20240201");
  hl::focus(*e.form, "TxtHasta");
  hl::type(*e.form, "TxtHasta", "20240220");
  hl::press(*e.form, forms::vk::kReturn);
  EXPECT_EQ(e.form->grid("TABMOV").rows(), 3);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ew, shot("nomina_electronica_escritorio")));
  expectPicture(shot("nomina_electronica_escritorio"));
  e.form->close();
  forms::fixToday({});
}

}  // namespace
}  // namespace teskal::payroll
