// The invoice's payment panel with a financed payment, and the capture's
// dialogs as a person sees them (financing, change, authorisation, delivery
// data, instruments), drawn by the Qt renderer offscreen and saved under
// build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/documento/dialogos_captura.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/frmautoriza.h"
#include "sales/documento/frmentrega.h"
#include "sales/factura/frmfacfinanciado.h"
#include "sales/factura/frmfactura.h"
#include "sales/remision/frmdespainstrum.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = forms::headless;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Each test fills the shared records a dialog takes its data from, then hands the form to
// retratar, which shows, prepares, pictures and closes it. The records have to be filled before
// the form is shown, while what a person would type goes in the prepare function.
class PaymentScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The pictures' day, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    qt::application();
    // The connection is a member built without a database, so it is opened here, once the base
    // SetUp has run.
    root_.open(connectionText());
    sales::testing::sesionAndina(connectionText());
  }

  // The form shown in a window of its own, pictured once `prepare` has run.
  void retratar(const std::shared_ptr<forms::Form>& f, const char* nombre,
                const std::function<void(forms::Form&)>& prepare = {}) {
    // An ASSERT inside a helper returns from the helper alone. A window that fails to open marks
    // the test as failed, but the dialogs after it are still attempted.
    qt::FormWindow* ventana = sales::testing::mostrar(backend_, f);
    ASSERT_NE(ventana, nullptr);
    // An empty std::function throws when called, so the default argument needs this test; the
    // delivery dialog relies on it.
    if (prepare) prepare(*f);
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {200, 0});
    // Closes the form before the next one is shown, as several go through the same backend in one
    // test.
    f->requestClose(forms::CloseReason::Program);
  }

  void TearDown() override { forms::fixToday({}); }

  data::Connection root_;
  // Belongs to the fixture, so it outlasts each form shown during a test. GoogleTest builds a new
  // fixture, and so a new backend, for each test.
  qt::QtBackend backend_;
};

TEST_F(PaymentScreens, TheFinancedPaymentPanel) {
  const forms::Date hoy = forms::Date::today();
  const std::string anio = std::to_string(hoy.year);
  root_.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla) VALUES "
      "(1, 'FV', 'FACTURA DE VENTA', 1, 0)");
  root_.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_tipo_caja, "
      "puc_tipo_cxc, puc_tipo_fpago) VALUES (1, " +
      anio +
      ", '11050500000000000000', '11220000000000000000', 'CAJA GENERAL', 'aux', 1, 0, 1), (1, " +
      anio +
      ", '13050500000000000000', '11220000000000000000', 'CLIENTES NACIONALES', 'aux', 0, 1, 1)");
  // Mode and working date go into the shared record before the form is created. The date is packed
  // as yyyymmdd, 20250318.
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = hoy.year * 10000LL + hoy.month * 100 + hoy.day;
  auto f = std::make_shared<sales::FRMFACTURA>();
  // The cast inside is sound because the form handed over is the FRMFACTURA created just above.
  retratar(f, "factura_forma_de_pago", [](forms::Form& form) {
    // The invoice as its lines' total and the financing dialog leave it:
    // the total, the interest, the payment rows and the financed mark.
    auto& fac = static_cast<sales::FRMFACTURA&>(form);
    hl::setup::value(fac.text("TxtTOTAL"), Decimal(1000000));
    auto& d = datosFinanciado();
    // Amounts in this record carry two implied decimals: 10000000 stands for the 100,000.00 of the
    // cash row below, 46354500 for the instalment of 463,545 and 2708900 for the interest of
    // 27,089. The controls take the plain amounts.
    d.inicial = 10000000u;
    d.cuotas = 2u;
    // std::stoll throws on an empty string, so a form without a working date gives 0 instead.
    d.fecha = static_cast<std::uint64_t>(
        fac.st.fechaTrabajo.empty() ? 0 : std::stoll(fac.st.fechaTrabajo));
    d.cuota = 46354500u;
    d.interes = 2708900u;
    d.financiado = 1u;
    hl::setup::value(fac.text("TxtValint"), Decimal(27089));
    auto& pago = fac.grid("VSFPago");
    // One heading row and three payments, which is why the loop below writes to r + 1.
    hl::setup::rows(pago, 4);
    // The payments add up to the total plus interest: 100000 + 463545 + 463544 = 1027089 = 1000000
    // + 27089. The last instalment is one lower so that the sum comes out exact.
    const char* filas[][5] = {
        {"Contado", "110505", "(01) Efectivo", "100000", ""},
        {"Crédito", "130505", "30", "463545", ""},
        {"Crédito", "130505", "60", "463544", ""},
    };
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 5; ++c) hl::setup::cell(pago, r + 1, c, filas[r][c]);
    hl::setup::value(fac.check("ChkFinancia"), 1);
    // Called last, when the rows, the interest and the financed mark are all in place for it to
    // work from.
    fac.TOTALIZAR_PAGOS();
  });
}

TEST_F(PaymentScreens, TheCaptureDialogs) {
  // Set before the form exists. The date repeats as a literal the day fixed in SetUp, so the two
  // must be kept equal.
  datosFinanciar().valor = 100000000u;
  datosFinanciar().fecha = 20250318u;
  retratar(std::make_shared<sales::FRMFACFINANCIADO>(), "factura_financiacion", [](forms::Form& d) {
    // The first entry spells out std::pair because the loop takes its element type from it; bare
    // braces alone give the compiler no type to deduce.
    for (auto [caja, valor] :
         {std::pair{"TXT-VALORINI", "100000"}, {"TXT-CUOTAS", "6"}, {"TXT-INT", "24"}}) {
      hl::type(d, caja, valor);
      // The key press names no control, so the box must have the focus for Return to reach it.
      hl::focus(d, caja);
      hl::press(d, forms::vk::kReturn);
    }
    // Pressed after all three values have been entered and confirmed, so the calculation has them
    // at hand.
    hl::click(d, "BTN-CALCULAR");
  });
  lkEfectivo().valor = 4550000u;
  retratar(std::make_shared<sales::FRMCAMBIO>(), "factura_cambio", [](forms::Form& d) {
    // Two amounts are entered one after the other, each confirmed with Return, through the same
    // box.
    for (const char* v : {"20000", "50000"}) {
      hl::focus(d, "txtvalor");
      hl::type(d, "txtvalor", v);
      hl::press(d, forms::vk::kReturn);
    }
  });
  // The cost is set above the price, 1250000 against 1100000, which is the case this dialog is
  // shown for.
  datosValidaCostoVenta().costo = 1250000u;
  datosValidaCostoVenta().precio = 1100000u;
  retratar(std::make_shared<sales::FRMVCOSTOVENTA>(), "factura_costo_venta",
           [](forms::Form& d) { hl::type(d, "TxtUser", "ana"); });
  // A reference to the shared record: clearing it first removes earlier delivery data, and the
  // assignments are what the dialog shows. No prepare function is needed.
  auto& e = lkEntregarA();
  e.clear();
  e.empresa = "BODEGA YUMBO";
  e.contacto = "LUISA REY";
  e.direccion = "KM 3 VÍA YUMBO";
  e.telefono = "3001112233";
  e.ciudad = "YUMBO";
  e.fecha = "2025/03/18";
  e.hora = "08:00";
  e.conductor = "PEDRO PÁEZ";
  e.placa = "TKL123";
  retratar(std::make_shared<sales::FRMENTREGA>(), "factura_entrega");
  // The instruments must be in the table before the form opens and are given the state Disponible.
  root_.execute(
      "INSERT INTO mae_instrumental (empresa, cod, nombre, estado) VALUES "
      "(1, 'PK-01', 'PINZA KELLY CURVA 14 CM', 'Disponible'), "
      "(1, 'SF-02', 'SEPARADOR FARABEUF', 'Disponible')");
  lkInstrumental().tipo = "RM";
  lkInstrumental().numero = "455";
  // Row 1 is the first line under the heading, so one instrument is ticked and the other stays
  // unticked in the picture.
  retratar(std::make_shared<sales::FRMDESPAINSTRUM>(), "remision_instrumental",
           [](forms::Form& d) { hl::toggleCell(d, "TABMOV", 1, 2); });
}

}  // namespace
