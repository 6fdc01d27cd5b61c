// The production states master as a person sees it, on the demo company: a
// state with its colours, its families marked and one family's parameter
// values shown, drawn by the Qt renderer offscreen and saved under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/screenshots/maestros_demo_fixture.h"
#include "masters/sectores/frmmaepres.h"
#include "platform/data/connection.h"
#include "platform/forms/controls.h"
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

// Dresses up one production state of the demo company and pictures its form after a few choices in
// its lists. SetUp gives state 3 its colours, adds two parameters to the CAFE family, and adds two
// users and a permission. The test opens that state, works the lists as a person would, and only
// then takes the picture.
class EstadosScreens : public masters::testing::MaestrosDemo {
 protected:
  void SetUp() override {
    MaestrosDemo::SetUp();
    qt::application();
    data::Connection root(connectionText());
    // State 3 has to come from the demo: the statement changes a row and adds none.
    root.execute(
        "UPDATE mae_produccion_estados SET estp_col = 13434828, estp_col_font = 6697728, "
        "estp_inout = 1 WHERE empresa = 1 AND estp_cod = 3");
    // The options of a parameter are one comma-separated text: three values for TOSTIÓN, two for
    // MOLIENDA.
    root.execute(
        "INSERT INTO mae_prod_famp1 (empresa, fam, titulo, tipo, estprod, opciones) VALUES "
        "(1, 'CAFE', 'TOSTIÓN', 'C', 1, 'CLARA,MEDIA,OSCURA'), "
        "(1, 'CAFE', 'MOLIENDA', 'C', 1, 'GRUESA,FINA')");
    // 'ana' is the user the base fixture puts in the session; the permission row below goes to
    // 'luis'.
    root.execute(
        "INSERT INTO usuarios (id, nombre, tipo) VALUES ('ana', 'ANA MARÍA ROJAS', 'A'), "
        "('luis', 'LUIS TOSTADOR', 'U')");
    root.execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, 'luis', 'op', '61')");
  }
};

TEST_F(EstadosScreens, AStateWithItsFamiliesUsersAndValues) {
  qt::QtBackend backend;
  variablesAEnviar().clear();
  variablesAEnviar().modo = "E";
  // The code travels as text of nine digits, so state 3 is asked for as 000000003.
  variablesAEnviar().codigo = "000000003";
  auto f = std::make_shared<masters::FRMMAEPRES>();
  f->setLibrary("MASTERDESK");
  forms::show(f, nullptr, false);
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  // The coffee family clicked again: its values shown.
  auto& familias = f->get<forms::ListBox>("LstFam");
  // Found by the start of the item's text, so the family's place in the list does not matter.
  for (int i = 0; i < familias.listCount(); ++i)
    if (familias.list(i).starts_with("CAFE")) {
      // Unmarked first so that the second call is a real change even when the stored state already
      // had the family marked; the family ends up marked.
      forms::headless::mark(*f, "LstFam", i, false);
      forms::headless::mark(*f, "LstFam", i, true);
    }
  // Index 1 exists only with two entries or more; with fewer, the step is skipped.
  if (f->get<forms::ListBox>("LstFamCbo").listCount() > 1)
    forms::headless::mark(*f, "LstFamCbo", 1, true);
  forms::headless::mark(*f, "LstUsu", 0, true);
  // Comes after the last mark, to let the window repaint with all the choices in place.
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("estado_produccion")));
  expectPicture(shot("estado_produccion"), {458, 693});
  f->close();
}

}  // namespace
