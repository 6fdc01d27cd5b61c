// The master of third parties as a person sees it: each tab of a stored third
// party drawn by the Qt renderer offscreen, saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "party/partyform.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Takes its database from the fixture, so the test can empty whole tables and fill them again.
class PartyScreens : public teskal::testing::DatabaseTest {};

// The rows and the session records are written before the form is shown, so the form opens on a
// complete third party. The ASSERT checks stop the test at the first failure, as each later step
// needs the window.
TEST_F(PartyScreens, EachTabOfAStoredThirdParty) {
  data::Connection root(connectionText());
  // Each table is emptied before its rows go in, so a row left over with the same key cannot clash
  // with the fixed 860034313 or show up in a picture.
  root.execute("DELETE FROM mae_terceros");
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_RSOCIAL, TER_CONTACTO, "
      "TER_DIR, TER_TEL, TER_PAIS, TER_DEPTO, TER_MUNI, TER_ZP, TER_EMAIL, TER_ACTIVIDAD, "
      "TER_RESPONSABLE_IVA, TER_REGIMEN, TER_AGENTE_RETENEDOR, TER_CUPO_LOCAL, TER_VENDEDOR, "
      "TER_DIAS_CREDITO, TER_LPRECIO, ter_fecnac, ter_partic) VALUES (860034313, 7, '31', "
      "'Distribuidora Andina de Alimentos S.A.S.', 'Marta Gómez', 'Av. Calle 26 # 68-35', "
      "'6014567890', '169', '11', '001', '111071', 'compras@andina.example', '4711', 1, 'C', 1, "
      "25000000, 79123456, 30, 2, '1990-05-17', 12.5)");
  root.execute("DELETE FROM tervinculo");
  root.execute("INSERT INTO tervinculo VALUES (860034313, 5)");
  root.execute("DELETE FROM mae_terceros_rut");
  root.execute("INSERT INTO mae_terceros_rut VALUES (860034313, 'O-13'), (860034313, 'O-23')");
  root.execute("DELETE FROM mae_terceros_suc");
  root.execute(
      "INSERT INTO mae_terceros_suc (ter_nit, tsuc_cod2, tsuc_nom, tsuc_contacto, tsuc_dir, "
      "tsuc_tel, tsuc_ciu) VALUES (860034313, 'CEN', 'Centro de distribución Fontibón', "
      "'Luis Pérez', 'Cra 100 # 25-10', '6017001122', 'Bogotá'), (860034313, 'NOR', "
      "'Punto Norte', 'Ana Ruiz', 'Calle 170 # 9-50', '6017003344', 'Bogotá')");
  root.execute("DELETE FROM aaa_ter_integra");
  root.execute("INSERT INTO aaa_ter_integra VALUES (860034313, 'CLI-000123')");

  // These records outlive a single form, so they are cleared before their fields are set and carry
  // nothing over from earlier use.
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageUsuario().clear();
  linkageUsuario().tipo = "A";
  linkageFormatoFec().orden = "AMD";
  // The number is 860034313 written with thousands commas; it must stay the one inserted above.
  variablesAEnviar().assign("E         860,034,3130001");

  // Qt needs its application object before any window is made, so this call comes before the
  // backend and the form.
  qt::application();
  qt::QtBackend backend;
  auto f = std::make_shared<PARTYFORM>();
  forms::show(f, nullptr, false);
  ASSERT_TRUE(f->isOpen());
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  for (int tab = 0; tab < 6; ++tab) {
    forms::headless::selectTab(*f, "FrmTab", tab);
    // Runs the event loop for 150 ms, so that the newly chosen tab is laid out and painted before
    // its picture is taken.
    QTest::qWait(150);
    // Tabs count from 0 and pictures from 1: tab 0 is saved as PARTYFORM-1 and tab 5 as
    // PARTYFORM-6.
    const QString path = shot("PARTYFORM-" + QString::number(tab + 1));
    ASSERT_TRUE(qt::saveScreenshot(ventana, path));
    expectPicture(path, {800, 0}, 10, 5);
  }
  f->close();
}

}  // namespace
