// The payroll's three master forms in their Qt windows, drawn offscreen: the
// official data of a new year over the design values, a new hours concept
// and a centre's account opened for a change. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>

#include "common/records/lookup_records.h"
#include "common/text/list_items.h"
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

// Each master form is opened the same way: the shared variables say how to open it, then the form
// is opened and its window awaited. The test works on the returned form and uses the window only
// for the picture.
class MaestrosNominaScreens : public PantallasNomina<NominaTest> {
 protected:
  // The variables are cleared and filled before the open call, so nothing from the previous form
  // carries over. `w` is set only once the form has opened; a null return leaves it at its earlier
  // value, which is why callers assert the form first.
  forms::Form* abrirMaestro(qt::QtBackend& backend, const char* forma, const char* modo,
                            const std::string& codigo, int ano, qt::FormWindow*& w) {
    variablesAEnviar().clear();
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = ano;
    forms::OpenResult r = backend.open(forma, "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    if (!r) return nullptr;
    w = backend.windowOf(*r.form);
    EXPECT_TRUE(w && QTest::qWaitForWindowExposed(w));
    return r.form.get();
  }
};

TEST_F(MaestrosNominaScreens, DatosOficialesConceptoYCentro) {
  qt::QtBackend backend;
  // Two bands for 2025, the year before the one typed below: days 1 to 2 paid at 100 with nothing
  // charged, days 3 to 90 at 66.67 for both.
  root().execute(
      "INSERT INTO nom_fijos_incap (empresa, ano, inc_id, inc_tipo, inc_dia_desde, "
      "inc_dia_hasta, inc_pct_pago, inc_pct_cobro, inc_tercero) VALUES (1, 2025, 1, 'INC', 1, "
      "2, 100, 0, 0), (1, 2025, 2, 'INC', 3, 90, 66.67, 66.67, 0)");
  qt::FormWindow* w = nullptr;
  forms::Form* f = abrirMaestro(backend, "FRMOFI", "N", "", 0, w);
  ASSERT_NE(f, nullptr);
  hl::type(*f, "TxtAno", "2026");
  // Moves the focus off the year before the other fields are typed, so the form handles leaving
  // `TxtAno` first and cannot overwrite them afterwards.
  hl::focus(*f, "TxtHI");
  hl::type(*f, "TxtMailHost", "smtp.andinas.co");
  hl::type(*f, "TxtMailPort", "587");
  hl::type(*f, "TxtMailUsr", "nomina@andinas.co");
  hl::type(*f, "TxtSM", "1750905");
  hl::type(*f, "TxtST", "249095");
  hl::type(*f, "Txtuvt", "52374");
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("nomina_frmofi")));
  expectPicture(shot("nomina_frmofi"));
  f->close();

  // `f` and `w` are reused, so the previous form is photographed and closed before this call
  // replaces them.
  f = abrirMaestro(backend, "FRMCONC", "N", "", 0, w);
  ASSERT_NE(f, nullptr);
  hl::type(*f, "TxtNom", "HORAS EXTRAS NOCTURNAS");
  hl::chooseIndex(*f, "CboTNom", 0);
  hl::click(*f, "OpManual");
  hl::click(*f, "OpTipHora");
  hl::type(*f, "TxtValBase", "1.75");
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("nomina_frmconc")));
  expectPicture(shot("nomina_frmconc"));
  f->close();

  // The code joins two parts, each blank-filled to five characters: "10" with three blanks, then
  // "DEV" with two. Keep the padding when changing either.
  f = abrirMaestro(backend, "FRMCEN", "E", "10   DEV  ", 0, w);
  ASSERT_NE(f, nullptr);
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("nomina_frmcen")));
  expectPicture(shot("nomina_frmcen"));
  f->close();
}

}  // namespace
}  // namespace teskal::payroll
