// The maintenance tools as a person sees them on the demo company, opened
// from "Herramientas": the stale capture removal with the demo's capture
// ticked, the master copy with a source company and kinds chosen, and the
// free SQL form with an UPDATE typed. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "erp/herramientas/frmsql.h"
#include "erp/menu/mnuctb.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

class HerramientasScreens : public teskal::testing::SesionDemo {};

std::shared_ptr<forms::Form> formaAbierta(const char* nombre) {
  for (const auto& f : forms::openForms())
    if (f->name() == nombre) return f;
  return nullptr;
}

void fotografiar(qt::QtBackend& backend, forms::Form& f, const char* foto) {
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(w, shot(foto)));
}

TEST_F(HerramientasScreens, StaleCapturesMasterCopyAndFreeSql) {
  qt::application();
  qt::QtBackend backend;
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());

  forms::headless::menu(*menu, "MnuBorraTmp");
  auto tmp = formaAbierta("FRMBORTMP");
  ASSERT_NE(tmp, nullptr);
  ASSERT_GT(tmp->grid("VSFLEXTMP").rows(), 1);
  fotografiar(backend, *tmp, "herramientas_temporales");
  tmp->close();
  expectPicture(shot("herramientas_temporales"), {500, 300}, 10);

  forms::headless::menu(*menu, "MnuCopMae");
  auto cop = formaAbierta("FRMCOPMAE");
  ASSERT_NE(cop, nullptr);
  ASSERT_GT(cop->combo("CboOrigen").listCount(), 0);
  forms::headless::chooseIndex(*cop, "CboOrigen", 0);
  for (const char* c : {"Chksuc", "Chkcen", "Chkfam", "Chkpro"}) forms::headless::click(*cop, c);
  fotografiar(backend, *cop, "herramientas_copia_maestros");
  cop->close();
  expectPicture(shot("herramientas_copia_maestros"), {400, 250}, 10);

  // The free SQL form is called and waited for by the menu; drawn here on its own.
  auto sql = std::make_shared<erp::FRMSQL>();
  forms::show(sql, menu.get(), false);
  forms::headless::type(*sql, "TXT-CLAVE", "********");
  forms::headless::type(*sql, "txtSql",
                        "UPDATE mae_sucursales SET nombre = 'SEDE PRINCIPAL'\nWHERE empresa = 1 "
                        "AND cod = '01'");
  fotografiar(backend, *sql, "herramientas_sql");
  sql->close();
  expectPicture(shot("herramientas_sql"), {500, 300}, 10);
  menu->close();
}

}  // namespace
