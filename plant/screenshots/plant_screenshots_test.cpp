// The manufacturing desk, a production-order capture and the production
// information of an order line as a person sees them, on the demo company:
// drawn by the Qt renderer offscreen and saved as pictures under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <tuple>

#include "common/capture_records.h"
#include "common/production_records.h"
#include "common/session_records.h"
#include "plant/frmfab.h"
#include "plant/frmodp.h"
#include "plant/frmverped.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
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
namespace hl = forms::headless;

class PlantScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;
};

TEST_F(PlantScreens, TheDeskACaptureAndAnOrderLinesInformation) {
  unsetenv("TeskalERP");
  schema::Target t;
  t.socket = teskal::testing::TestDatabase::socket();
  t.database = db().name();
  schema::Options demo;
  demo.demo = true;
  demo.day = teskal::testing::kDemoDay;
  schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), demo);

  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  conexionImg().clear();
  conexionImg().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";

  qt::application();
  qt::QtBackend backend;
  auto guardar = [&](forms::Form& f, const char* nombre) {
    qt::FormWindow* w = backend.windowOf(f);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(200);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
    expectPicture(shot(nombre));
  };

  auto fab = std::make_shared<plant::FRMFAB>();
  fab->setLibrary("PLANTDESK");
  forms::show(fab, nullptr, false);
  hl::click(*fab, "ChkMes");
  EXPECT_GT(fab->grid("TAB-MOVINV").rows(), 2);
  guardar(*fab, "produccion_ordenes");

  auto& entrada = linkageFrmmovcap();
  entrada.modo = "N";
  entrada.fecha = static_cast<unsigned long long>(forms::Date::today().year * 10000LL +
                                                  forms::Date::today().month * 100);
  auto odp = std::make_shared<plant::FRMODP>();
  odp->setLibrary("PLANTDESK");
  forms::show(odp, nullptr, false);
  hl::chooseIndex(*odp, "CboCom", 0);
  hl::type(*odp, "TxtIDCliente", "80234561");
  hl::type(*odp, "TxtConcepto", "Reposición semanal de la sede principal");
  for (const auto& [cod, cantidad, ped] :
       {std::tuple{"FB-001", "48", "PD-131"}, {"FB-002", "24", "PD-132"}}) {
    hl::type(*odp, "TxtCod", cod);
    hl::type(*odp, "TxtCantidad", cantidad);
    hl::chooseIndex(*odp, "CboSuc", 0);
    hl::type(*odp, "TxtPed", ped);
    hl::type(*odp, "TxtConc", "Envase transparente con tapa dosificadora");
    hl::click(*odp, "CMDADD");
  }
  EXPECT_EQ(odp->grid("TABMOV").rows(), 3);
  guardar(*odp, "produccion_captura");
  odp->close();

  auto& pedido = linkageVerPedido();
  pedido.ano = static_cast<unsigned long long>(forms::Date::today().year);
  pedido.cabId = 9101;
  pedido.detId = 9101;
  auto ver = std::make_shared<plant::FRMVERPED>();
  ver->setLibrary("PLANTDESK");
  forms::show(ver, nullptr, false);
  EXPECT_EQ(ver->grid("TABTEXT").rows(), 3);
  guardar(*ver, "produccion_pedido");
  ver->close();
  fab->close();
}

}  // namespace
