// The accounting query as a person sees it: the customers' account of the
// small books with its balances, February's movements and the documents at
// the month's end, then one document's movements, drawn by the Qt renderer
// offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "ledgerview/frmledgerview.h"
#include "ledgerview/frmledgerview_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::guardar;
using teskal::testing::shot;
namespace hl = forms::headless;

class LedgerViewScreens : public teskal::testing::DatabaseTest {};

TEST_F(LedgerViewScreens, TheThreeGridsOfAnAccountWithDocuments) {
  data::Connection c(connectionText());
  ledgerview::cargarLibros(c);
  forms::fixToday({2024, 6, 14});
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "FERRETERÍA ANDINA S.A.S.";
  linkageFormatoFec().orden = "AMD";

  qt::application();
  qt::QtBackend backend;
  auto f = teskal::testing::mostrar<ledgerview::FRMLEDGERVIEW>("LEDGERVIEW");
  ASSERT_TRUE(f->isOpen());
  hl::focus(*f, "TxtCta");
  hl::type(*f, "TxtCta", "130505");
  hl::press(*f, forms::vk::kReturn);
  hl::clickCell(*f, "VSFCTB", 2, 1);
  ASSERT_EQ(f->grid("VSFDOC").rows(), 4);
  guardar(*f, backend, "consulta_contable_mes");
  hl::clickCell(*f, "VSFDOC", 2, 0);
  ASSERT_EQ(f->grid("VSFDET").rows(), 3);
  guardar(*f, backend, "consulta_contable_documento");
  f->close();
  forms::fixToday({});
}

}  // namespace
