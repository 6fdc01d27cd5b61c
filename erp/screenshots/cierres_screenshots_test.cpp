// The year-end tools of "Herramientas" as a person sees them on the demo
// company, after the login: the accounting and inventory closings, the
// renumbering and the period lock with the year typed, drawn by the Qt
// renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "erp/cierres/frmbloqueaper.h"
#include "erp/cierres/frmcierrectb.h"
#include "erp/cierres/frmcierreinv.h"
#include "erp/cierres/frmrenumctb.h"
#include "erp/erp_forms.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/screenshot_window.h"

using namespace teskal;

namespace {

using teskal::testing::guardar;
using teskal::testing::mostrar;

class CierresScreens : public teskal::testing::SesionDemo {};

TEST_F(CierresScreens, TheClosingsTheRenumberingAndThePeriodLock) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  const std::string ano = teskal::testing::demoYear();

  auto ctb = mostrar<erp::FRMCIERRECTB>(erp::kLibrary);
  forms::headless::type(*ctb, "TXT-ANO", ano);
  guardar(*ctb, backend, "cierre_contable");
  ctb->close();

  auto inv = mostrar<erp::FRMCIERREINV>(erp::kLibrary);
  forms::headless::type(*inv, "TXT-ANO", ano);
  guardar(*inv, backend, "cierre_inventarios");
  inv->close();

  auto ren = mostrar<erp::FRMRENUMCTB>(erp::kLibrary);
  forms::headless::type(*ren, "TxtAno", ano);
  ASSERT_GT(ren->combo("CboCom").listCount(), 0);
  forms::headless::chooseIndex(*ren, "CboCom", 0);
  guardar(*ren, backend, "renumerar_comprobantes");
  ren->close();

  auto blq = mostrar<erp::FRMBLOQUEAPER>(erp::kLibrary);
  forms::headless::type(*blq, "TxtAno", ano);
  forms::headless::focus(*blq, "CMD-ACEPTAR");
  forms::headless::click(*blq, "ChkEne");
  forms::headless::click(*blq, "ChkFeb");
  guardar(*blq, backend, "bloqueo_periodos");
  blq->close();
  menu->close();
}

}  // namespace
