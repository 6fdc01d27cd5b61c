// The manufacturing desk, a production-order capture and the production
// information of an order line as a person sees them, on the demo company:
// drawn by the Qt renderer offscreen and saved as pictures under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <string>
#include <tuple>

#include "common/records/capture_records.h"
#include "common/records/production_records.h"
#include "common/session/session_records.h"
#include "plant/frmfab.h"
#include "plant/frmodp.h"
#include "plant/frmverped.h"
#include "platform/data/connection.h"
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

constexpr const char* kBiblioteca = "PLANTDESK";

// The member lives as long as the fixture object, so it is built before the test body runs and
// destroyed after it.
class PlantScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;
};

// One session and one backend serve three forms in turn; the desk stays open beneath the other
// two, and each picture is taken after its form's grid is checked.
TEST_F(PlantScreens, TheDeskACaptureAndAnOrderLinesInformation) {
  unsetenv("TeskalERP");
  migrarDemo(db().name());

  // These records outlive a test, so each is cleared before it is filled: a field not set here
  // keeps nothing from an earlier test.
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  conexionImg().clear();
  conexionImg().texto = imageBankText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";

  // Qt needs its application object before any widget exists, so this precedes the backend and the
  // forms.
  qt::application();
  qt::QtBackend backend;
  auto fab = mostrar<plant::FRMFAB>(kBiblioteca);
  hl::click(*fab, "ChkMes");
  // EXPECT lets the run go on after a wrong count, so the picture is still saved.
  EXPECT_GT(fab->grid("TAB-MOVINV").rows(), 2);
  guardar(*fab, backend, "produccion_ordenes");

  auto& entrada = linkageFrmmovcap();
  entrada.modo = "N";
  // The day's two digits stay at zero: May 2024 gives 2024 * 10000 + 5 * 100 = 20240500.
  entrada.fecha = static_cast<unsigned long long>(forms::Date::today().year * 10000LL +
                                                  forms::Date::today().month * 100);
  auto odp = mostrar<plant::FRMODP>(kBiblioteca);
  hl::chooseIndex(*odp, "CboCom", 0);
  hl::type(*odp, "TxtIDCliente", "80234561");
  hl::type(*odp, "TxtConcepto", "Reposición semanal de la sede principal");
  // The first element's type fixes the list's, so the second needs only braces.
  for (const auto& [cod, cantidad, ped] :
       {std::tuple{"FB-001", "48", "PD-131"}, {"FB-002", "24", "PD-132"}}) {
    hl::type(*odp, "TxtCod", cod);
    hl::type(*odp, "TxtCantidad", cantidad);
    hl::chooseIndex(*odp, "CboSuc", 0);
    hl::type(*odp, "TxtPed", ped);
    hl::type(*odp, "TxtConc", "Envase transparente con tapa dosificadora");
    hl::click(*odp, "CMDADD");
  }
  // The heading row and the two lines added: 1 + 2 = 3.
  EXPECT_EQ(odp->grid("TABMOV").rows(), 3);
  guardar(*odp, backend, "produccion_captura");
  odp->close();

  // The form is opened with the library's name alone, so the line to show must be in this record
  // beforehand.
  auto& pedido = linkageVerPedido();
  pedido.ano = static_cast<unsigned long long>(forms::Date::today().year);
  pedido.cabId = 9101;
  pedido.detId = 9101;
  auto ver = mostrar<plant::FRMVERPED>(kBiblioteca);
  EXPECT_EQ(ver->grid("TABTEXT").rows(), 3);
  guardar(*ver, backend, "produccion_pedido");
  ver->close();
  fab->close();
}

}  // namespace
