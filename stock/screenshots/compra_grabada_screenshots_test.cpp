// A purchase as a person sees it: a capture with its lines, accounting rows
// and totals, and the desk's purchases class listing the purchase saved;
// drawn by the Qt renderer offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "stock/compras/frmcompra.h"
#include "stock/escritorio/frminv.h"
#include "stock/screenshots/compra_pantallas_fixture.h"
#include "stock/screenshots/recorrido_fixture.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::escritorioDelMes;
using teskal::testing::expectPicture;
using teskal::testing::shot;

// Seeds a company's purchase data under a fixed date, drives the purchase form twice without a
// screen, then draws the results with Qt. The first capture is saved so that the desk has a
// purchase to list; the second is closed unsaved, and its id is the thread that lets a new form
// load the same lines again. The data step must run before any capture, since it sets the date
// each capture opens with. The headless host lives inside the capture step and is gone before the
// Qt backend is built.
class CompraGrabadaScreens : public teskal::testing::RecorridoScreens {
 protected:
  // On a day whose UVT and withholding tables are loaded, whatever today is.
  void datos() {
    forms::fixToday({2026, 3, 18});
    const forms::Date hoy = forms::Date::today();
    ano_ = hoy.year;
    // Year, month and day packed as digits: 2026, 3 and day 10 give 20260310.
    fecha_ = ano_ * 10000 + hoy.month * 100 + 10;
    data::Connection c(connectionText());
    teskal::testing::datosCompra(c, ano_, "ACEROS");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_controla, com_prox, com_inv_tip_doc, com_inv_tip_inf) VALUES (1, 'IC1', "
        "'COMPRAS DE MERCANCÍA', 1, 1, 1, 501, 'Entrada', 'Nit')");
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva) VALUES "
        "(1, 'AS-001', 'LÁMINA DE ACERO 2 MM', 'F1', '19'), (1, 'AS-014', 'PERFIL EN C 4\"', "
        "'F1', '19'), (1, 'AS-020', 'TORNILLERÍA SURTIDA', 'F1', '19')");
    // With no WHERE, this reaches every product in the table, so it has to follow the insert
    // above.
    c.execute("UPDATE mae_productos SET art_costo = 0, art_controlex = 1");
  }

  // A purchase captured through the form; saved when `guardar`.
  long long capturar(bool guardar) {
    hl::Headless h;
    linkageFrmmovcap().modo = "N";
    linkageFrmmovcap().fecha = fecha_;
    auto f = h.open<stock::FRMCOMPRA>();
    hl::chooseIndex(*f, "CboCom", 0);
    // Focus moves on after each typed value because a box is checked when it is left; typing alone
    // would leave the supplier unchecked.
    hl::focus(*f, "TxtIDProvee");
    hl::type(*f, "TxtIDProvee", "900321457");
    hl::focus(*f, "TxtConcepto");
    hl::type(*f, "TxtConcepto", "Factura FE-8841 de acero para obra");
    // Quantity times cost gives 3,400,000, 1,057,500 and 111,000: 4,568,500 before VAT.
    const struct {
      const char *cod, *cantidad, *costo;
    } lineas[] = {{"AS-001", "40", "85000"}, {"AS-014", "25", "42300"}, {"AS-020", "6", "18500"}};
    for (const auto& l : lineas) {
      hl::focus(*f, "TxtCod");
      hl::type(*f, "TxtCod", l.cod);
      hl::focus(*f, "TxtCantidad");
      hl::type(*f, "TxtCantidad", l.cantidad);
      hl::focus(*f, "TxtCosUni");
      hl::type(*f, "TxtCosUni", l.costo);
      hl::focus(*f, "TxtBod");
      hl::type(*f, "TxtBod", "1");
      hl::focus(*f, "TxtConc");
      hl::click(*f, "CMDADD");
    }
    hl::chooseIndex(*f, "CboPuc", 0);
    hl::focus(*f, "TXTFACPR");
    hl::type(*f, "TXTFACPR", "FE");
    hl::focus(*f, "TXTNUMFACPR");
    hl::type(*f, "TXTNUMFACPR", "8841");
    hl::focus(*f, "TxtElaboro");
    hl::type(*f, "TxtElaboro", "ana");
    hl::focus(*f, "TxtReviso");
    // Read while the form is still open, since both branches below close it.
    const long long id = f->capturaId();
    if (guardar) {
      // Queued before the click because the question is asked, and must find its answer, while the
      // save is still running.
      h.answers.push_back(forms::mb::kNo);
      hl::click(*f, "CMD-SALVAR");
      EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    } else {
      f->close();
    }
    return id;
  }

  int ano_ = 0;
  int fecha_ = 0;
};

TEST_F(CompraGrabadaScreens, ACaptureAndThePurchaseSaved) {
  unsetenv("TeskalERP");
  datos();
  sesion();
  // The order matters to the pictures: one purchase is stored for the desk, and one capture is
  // left pending for the form.
  capturar(true);
  const long long pendiente = capturar(false);

  qt::application();
  qt::QtBackend backend;
  // The unsaved capture brought back, as the desk's resumption shows it.
  linkageFrmmovcap().modo = "C";
  lkSalidaTempabiertoInv().origen = "cpr";
  lkSalidaTempabiertoInv().id = static_cast<unsigned long long>(pendiente);
  auto f = std::make_shared<stock::FRMCOMPRA>();
  f->setLibrary("STOCKDESK");
  forms::show(f, nullptr, false);
  f->CARGAR_TEMPORALES();
  qt::FormWindow* w = backend.windowOf(*f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  QTest::qWait(200);
  // The title row plus the three lines typed, which shows that the unsaved capture outlived its
  // form.
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("compra_captura")));
  expectPicture(shot("compra_captura"));
  f->close();

  escritorioDelMes(backend, "AMCBCOM", 2, "compra_grabada");
}

}  // namespace
