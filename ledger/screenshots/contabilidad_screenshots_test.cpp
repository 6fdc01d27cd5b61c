// The voucher list and its tools on the demo company as a person sees them,
// in the Qt renderer offscreen, saved as pictures under
// build/<preset>/screenshots: the month's vouchers, the adjustments generator
// with a customer's balances and their counter-entries, the fiscal
// reconciliation of the year and the NIIF synchronisation.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace fs = std::filesystem;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;
namespace hl = forms::headless;

class ContabilidadScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    unsetenv("TeskalERP");
    folder_ = fs::temp_directory_path() / ("teskal-contab-" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    teskal::testing::migrarDemo(db().name());
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageEmpresa().tipo_ctb = "NIIF";  // the menu "NIIF" shown, as for the NIIF books
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageFormatoFec().orden = "AMD";
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The form opened by name, laid out, drawn and saved.
  forms::Form& abrir(qt::QtBackend& backend, const char* nombre, qt::FormWindow*& w) {
    auto r = backend.open(nombre, "LEDGERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    w = backend.windowOf(*r.form);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    return *r.form;
  }
  static void guardar(qt::FormWindow* w, const char* nombre) {
    QTest::qWait(300);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
    expectPicture(shot(nombre));
  }
  fs::path folder_;
};

TEST_F(ContabilidadScreens, VoucherListGeneratorReconciliationAndSynchronisation) {
  qt::QtBackend backend;
  const forms::Date hoy = forms::Date::today();

  qt::FormWindow* w = nullptr;
  forms::Form& lista = abrir(backend, "FRMMOVCTB", w);
  hl::click(lista, "ChkMes");
  hl::pickDate(lista, "Calendario", hoy.text());
  EXPECT_GT(lista.grid("TABMOV").rows(), 1);
  guardar(w, "frmmovctb_lista");

  qt::FormWindow* g = nullptr;
  forms::Form& genaju = abrir(backend, "FRMGENAJU", g);
  // The account and the third party each typed and left with a click on the date.
  hl::focus(genaju, "TxtCta");
  hl::type(genaju, "TxtCta", "130505");
  hl::click(genaju, "TxtFecha");
  hl::focus(genaju, "TxtTer");
  hl::type(genaju, "TxtTer", "900321457");
  hl::click(genaju, "TxtFecha");
  EXPECT_GT(genaju.grid("VSFDET").rows(), 2);
  hl::dblClickCell(genaju, "VSFDET", 1, 1);
  hl::chooseIndex(genaju, "CboCom", 0);
  guardar(g, "frmgenaju_ajuste");
  genaju.close();

  qt::FormWindow* c = nullptr;
  forms::Form& fiscal = abrir(backend, "FRMCFISCAL", c);
  hl::type(fiscal, "TxtAno", std::to_string(hoy.year));
  hl::type(fiscal, "TxtNivel", "4");
  hl::focus(fiscal, "TABMOV");  // the level left: the year listed
  EXPECT_GT(fiscal.grid("TABMOV").rows(), 10);
  guardar(c, "frmcfiscal_conciliacion");
  fiscal.close();

  qt::FormWindow* s = nullptr;
  forms::Form& sync = abrir(backend, "FRMSYNCNIIF", s);
  hl::pickDate(sync, "DTIni", forms::Date{hoy.year, hoy.month, 1}.text());
  hl::pickDate(sync, "DTFin",
               forms::Date{hoy.year, hoy.month, forms::daysInMonth(hoy.year, hoy.month)}.text());
  guardar(s, "frmsyncniif_rango");
  sync.close();
  lista.close();
}

}  // namespace
