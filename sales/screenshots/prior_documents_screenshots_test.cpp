// The prior-document dialogs as a person sees them on the demo company: the
// grouping of delivery notes, the prior-document dialogs of the invoice, the
// orders and the delivery note, and the return of delivered goods, drawn by
// the Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <string>

#include "common/session/session_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/frmlegaliza.h"
#include "sales/factura/frmfacsumarem.h"
#include "sales/factura/frmlegalizavstd.h"
#include "sales/remision/frmpasarem.h"
#include "sales/remision/frmretornarem.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Opens each prior-document dialog on the demo company and saves a picture of it. SetUp migrates
// the demo data, fills the session and writes two fixed-width linkage records, lkLegalizaGrurem
// and lkLegaliza, through which the dialogs get their parameters. The template foto then does the
// same for any form class: show, choose the first voucher, save, compare, close. The records must
// be written before a dialog is built.
class PriorDocumentScreens : public teskal::testing::DatabaseTest {
  // A member, so it is in place before SetUp asks for today's date and lasts until the fixture is
  // destroyed.
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    unsetenv("TeskalERP");
    teskal::testing::migrarDemo(db().name());
    // Each shared record is cleared before it is filled, so nothing from another test stays in the
    // fields not set here.
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageUsuario().clear();
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    // The process number keeps test programs running at the same time from sharing one path.
    ruta_ = (std::filesystem::temp_directory_path() /
             ("pantallas-legaliza-" + std::to_string(::getpid()) + ".tmp"))
                .string();
    const std::string ano = std::to_string(forms::Date::today().year);
    std::string g(36687, ' ');
    g[0] = 'F';
    g.replace(1, 4, ano);
    // The path fills the tail of the record: 36431 + 256 = 36687. It may not pass 256 characters,
    // or the string would outgrow the record.
    g.replace(36431, ruta_.size(), ruta_);
    lkLegalizaGrurem().datos = records::Text<36687>(g);
    std::string l(340, ' ');
    l.replace(0, 4, "1111");
    l.replace(4, 4, ano);
    l.replace(31, 16, std::string(16, '0'));
    // Here too the last 256 characters: 84 + 256 = 340.
    l.replace(84, ruta_.size(), ruta_);
    lkLegaliza().datos = records::Text<340>(l);
  }

  // F needs a default constructor and a combo called CboCom.
  template <class F>
  void foto(const char* nombre, int ancho, int alto) {
    qt::QtBackend backend;
    auto f = std::make_shared<F>();
    qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
    // Leaves only foto, so the other pictures of the same test are still tried.
    ASSERT_NE(ventana, nullptr);
    // With an empty list there is no index 0 to choose, and the dialog is drawn as it opened.
    if (f->combo("CboCom").listCount() > 0) forms::headless::chooseIndex(*f, "CboCom", 0);
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {ancho, alto});
    f->close();
  }
  std::string ruta_;
};

TEST_F(PriorDocumentScreens, TheGroupingOfDeliveryNotes) {
  foto<sales::FRMFACSUMAREM>("facturar_grupo_remisiones", 880, 560);
}

TEST_F(PriorDocumentScreens, ThePriorDocumentDialogs) {
  // An invoice of DISTRIBUIDORA EL PORVENIR: the dialog opens on it.
  foto<sales::FRMLEGALIZAVSTD>("facturar_comprobantes_elaborados", 840, 440);
  foto<sales::FRMLEGALIZAV>("facturar_remisiones_retornadas", 840, 440);
  foto<sales::FRMLEGALIZA>("legalizar_comprobantes_previos", 756, 584);
  foto<sales::FRMPASAREM>("trasladar_remisiones", 756, 584);
}

TEST_F(PriorDocumentScreens, TheReturnOfDeliveredGoods) {
  foto<sales::FRMRETORNAREM>("retorno_productos_remisionados", 880, 540);
}

}  // namespace
