// The production entry as a person sees it on the demo company: the demo's
// order of both soaps chosen, its quantities typed and the raw materials of
// the row worked on shown against the plant's stock; drawn by the Qt
// renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "plant/frmedp.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::guardar;
using teskal::testing::migrarDemo;
using teskal::testing::mostrar;
namespace hl = forms::headless;

class EntradaProduccionScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;
};

TEST_F(EntradaProduccionScreens, TheDemoOrderWithItsRawMaterials) {
  unsetenv("TeskalERP");
  migrarDemo(db().name());

  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";

  auto& entrada = linkageFrmmovcap();
  entrada.modo = "N";
  const forms::Date hoy = forms::Date::today();
  entrada.fecha = static_cast<unsigned long long>(hoy.year * 10000LL + hoy.month * 100 + hoy.day);

  qt::application();
  qt::QtBackend backend;
  auto edp = mostrar<plant::FRMEDP>("PLANTDESK");
  const auto& ordenes = edp->combo("cboodp");
  int op1 = -1;
  for (int i = 0; i < ordenes.listCount(); ++i)
    if (ordenes.list(i).rfind("OP    1 ", 0) == 0) op1 = i;
  ASSERT_GE(op1, 0);
  hl::chooseIndex(*edp, "cboodp", op1);
  hl::type(*edp, "TxtConcepto", "Producción de jabones del turno de la mañana");
  ASSERT_EQ(edp->grid("TABMOV").rows(), 3);
  hl::editCell(*edp, "TABMOV", 2, 4, "24");
  hl::editCell(*edp, "TABMOV", 1, 4, "40");
  EXPECT_EQ(edp->grid("TABMOV").textMatrix(1, 5), "-1");
  EXPECT_EQ(edp->grid("TABMP").rows(), 3);
  guardar(*edp, backend, "produccion_entrada");
  edp->close();
}

}  // namespace
