// The payroll forms in their Qt windows, drawn offscreen: FRMNOM with a
// settlement selected and its employees, its four master lists, the
// cost-centre dialog and the period dialog. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>

#include "payroll/nomina_fixture.h"
#include "payroll/screenshots/pantallas_nomina.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

namespace teskal::payroll {
namespace {

namespace hl = forms::headless;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class NominaScreens : public PantallasNomina<NominaTest> {
 protected:
  qt::FormWindow* abrir(qt::QtBackend& backend, const char* forma, forms::Form*& f) {
    forms::OpenResult r = backend.open(forma, "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    if (!r) return nullptr;
    f = r.form.get();
    qt::FormWindow* w = backend.windowOf(*f);
    EXPECT_TRUE(w && QTest::qWaitForWindowExposed(w));
    return w;
  }
};

TEST_F(NominaScreens, ElFormularioDeNominaYSusDialogos) {
  qt::QtBackend backend;
  forms::Form* f = nullptr;
  qt::FormWindow* w = abrir(backend, "FRMNOM", f);
  ASSERT_NE(w, nullptr);
  hl::click(*f, "AMCLIQNOM");
  hl::clickCell(*f, "TABMOV", 5, 1);  // 107 and 108 share one row
  ASSERT_EQ(f->text("TxtId").text(), "101");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("nomina_liquidaciones")));
  expectPicture(shot("nomina_liquidaciones"), QSize(1400, 650));
  // The four master lists, each with its first row chosen.
  for (const auto& [boton, nombre] : {std::pair{"AMCNOMLEG", "nomina_oficiales"},
                                      {"AMCNOMCEN", "nomina_centros"},
                                      {"AMCNOMCONC", "nomina_conceptos"},
                                      {"AMCNOMEMP", "nomina_empleados"}}) {
    SCOPED_TRACE(boton);
    hl::click(*f, boton);
    ASSERT_GT(f->grid("TABMOV").rows(), 1);
    hl::clickCell(*f, "TABMOV", 1, 1);
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
    expectPicture(shot(nombre), QSize(1400, 650));
  }
  f->close();

  for (const char* forma : {"FRMPIDECEN", "FRMSELPER"}) {
    SCOPED_TRACE(forma);
    forms::Form* d = nullptr;
    qt::FormWindow* dw = abrir(backend, forma, d);
    ASSERT_NE(dw, nullptr);
    QTest::qWait(100);
    const QString nombre = QString("nomina_") + QString(forma).toLower();
    EXPECT_TRUE(qt::saveScreenshot(dw, shot(nombre)));
    expectPicture(shot(nombre));
    d->close();
  }
}

}  // namespace
}  // namespace teskal::payroll
