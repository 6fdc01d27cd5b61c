// The legalisation of consignment entries as a person sees it on the demo
// company: the two entries pending, the type chosen, then the voucher
// generated; drawn by the Qt renderer offscreen and saved as pictures under
// build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "common/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "stock/frmconsigna.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

void guardar(forms::Form& f, qt::QtBackend& backend, const char* nombre) {
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
  expectPicture(shot(nombre));
}

class ConsignacionScreens : public teskal::testing::DatabaseTest {};

TEST_F(ConsignacionScreens, TwoEntriesLegalisedIntoTheMainWarehouse) {
  unsetenv("TeskalERP");
  schema::Target t;
  t.socket = teskal::testing::TestDatabase::socket();
  t.database = db().name();
  schema::Options demo;
  demo.demo = true;
  schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), demo);

  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";

  qt::application();
  qt::QtBackend backend;
  auto f = std::make_shared<stock::FRMCONSIGNA>();
  f->setLibrary("STOCKDESK");
  forms::show(f, nullptr, false);
  ASSERT_EQ(f->grid("VSFlex").rows(), 3);
  guardar(*f, backend, "consignacion_pendientes");
  hl::chooseIndex(*f, "CboCom", 0);
  hl::editCell(*f, "VSFlex", 2, stock::FRMCONSIGNA::kCantLeg, "6");
  guardar(*f, backend, "consignacion_lista_para_generar");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());

  data::Connection c(connectionText());
  const std::string y = std::to_string(forms::Date::today().year);
  data::Recordset rs(c, "SELECT COUNT(*) FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
                            " h ON h.cab_id = d.cab_id WHERE h.cab_tip = 'LC'");
  EXPECT_EQ(rs[0].int64(), 2);
}

}  // namespace
