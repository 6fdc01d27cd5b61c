// The masters browser as a person sees it, on the demo company: the chart of
// accounts, the third parties and the products drawn by the Qt renderer
// offscreen and saved as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "common/session/session_records.h"
#include "masters/frmmae.h"
#include "masters/screenshots/maestros_demo_fixture.h"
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

// A picture of a whole window, drawn: more than a few colours.

class MastersScreens : public masters::testing::MaestrosDemo {
 protected:
  // The masters browser in a real window, as the main menu opens it; null
  // when it does not come up.
  qt::FormWindow* abrir() {
    qt::application();
    f_ = std::make_shared<FRMMAE>();
    f_->setLibrary("MASTERDESK");
    forms::show(f_, nullptr, false);
    qt::FormWindow* ventana = backend_.windowOf(*f_);
    return ventana && QTest::qWaitForWindowExposed(ventana) ? ventana : nullptr;
  }
  qt::QtBackend backend_;
  std::shared_ptr<FRMMAE> f_;
};

TEST_F(MastersScreens, ChartOfAccountsThirdPartiesAndProducts) {
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().tipo = "A";

  qt::FormWindow* ventana = abrir();
  ASSERT_NE(ventana, nullptr);

  // The button, the CBO-CAT entry then chosen (-1: none) and the picture.
  struct Vista {
    const char* boton;
    int entrada;
    const char* nombre;
  };
  const Vista vistas[] = {
      {"", -1, "maestros_cuentas"},
      {"AMCButton3", 0, "maestros_terceros"},
      {"AMCButton17", -1, "maestros_productos"},
      {"AMCButton30", -1, "maestros_tributos"},
      {"AMCButton25", -1, "maestros_formularios_tributarios"},
      {"AMCButton26", 2, "maestros_estados_por_familia"},  // CAFETERÍA
      {"AMCButton24", 1, "maestros_inmuebles_por_zona"},
  };
  for (const auto& [boton, entrada, nombre] : vistas) {
    if (*boton) forms::headless::click(*f_, boton);
    if (entrada >= 0) forms::headless::chooseIndex(*f_, "CBO-CAT", entrada);
    QTest::qWait(200);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {960, 630}, 20);
  }
  EXPECT_GT(f_->grid("TAB-MAE").rows(), 1);  // the units of the zone shown
  f_->close();
}

// The list order's heading under the grid, in the window: clear of the
// grid, above its two choices, which are clear of the grid too.
TEST_F(MastersScreens, TheListOrderHeadingStandsOverItsChoicesClearOfTheGrid) {
  linkageUsuario().tipo = "A";
  qt::FormWindow* ventana = abrir();
  ASSERT_NE(ventana, nullptr);
  QWidget* titulo = ventana->widgetOf("LblCodigo1");
  QWidget* tabla = ventana->widgetOf("TAB-MAE");
  ASSERT_NE(titulo, nullptr);
  ASSERT_NE(tabla, nullptr);
  const auto enVentana = [&](QWidget* w) { return QRect(w->mapTo(ventana, QPoint()), w->size()); };
  const QRect rejilla = enVentana(tabla);
  EXPECT_FALSE(enVentana(titulo).intersects(rejilla))
      << "título " << enVentana(titulo).y() << ", tabla hasta " << rejilla.bottom();
  for (const char* opcion : {"OptCod", "OptNom"}) {
    QWidget* o = ventana->widgetOf(opcion);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(enVentana(o).intersects(rejilla)) << opcion;
    EXPECT_GE(enVentana(o).top(), enVentana(titulo).bottom()) << opcion;
  }
  f_->close();
}

}  // namespace
