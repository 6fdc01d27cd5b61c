// A disbursement and a payable on the demo company, as a treasurer makes them
// on the real windows from the main menu, "Tesorería". The disbursement: the
// cleaning service's expense with its centre and the income withholding on
// its base, paid by cheque from the bank account; saved and printed, reopened
// from the desk and its expense raised. The payable: the transport company's
// freight with its income and VAT withholdings, owed on its invoice; saved,
// printed and reopened. The cash receipt: a customer's two invoices taken
// from the balance finder on the receivable, one removed and the other
// lowered, paid in cash, saved and reopened. Each step is a picture under
// build/<preset>/screenshots, the ones the treasury page shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/records/decimal.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "tests/support/report_program_test.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::tesoreria_recorrido {
namespace {

namespace fs = std::filesystem;
namespace hl = forms::headless;
using teskal::Decimal;
using teskal::testing::AlAbrirse;
using teskal::testing::AvisosAnotados;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;

// Typed into its box and entered, as the box's check runs on Enter.
void entrar(forms::Form& f, const char* caja, const std::string& valor) {
  hl::focus(f, caja);
  hl::type(f, caja, valor);
  hl::press(f, forms::vk::kReturn);
}

// The list's first item that starts with `prefijo`, chosen as a person does.
void elegir(forms::Form& f, const char* lista, const std::string& prefijo) {
  const auto& c = f.combo(lista);
  for (int i = 0; i < c.listCount(); ++i)
    if (c.list(i).rfind(prefijo, 0) == 0) return hl::chooseIndex(f, lista, i);
  ADD_FAILURE() << lista << " sin " << prefijo;
}

class TesoreriaRecorrido : public teskal::testing::SesionDemo {
 protected:
  void SetUp() override {
    SesionDemo::SetUp();
    qt::application();
  }
  void TearDown() override {
    if (menu_) menu_->close();
    SesionDemo::TearDown();
  }
  // The treasury desk from the main menu, on the vouchers of `clase`.
  std::shared_ptr<forms::Form> escritorio(const char* clase) {
    menu_ = ingresar(hechos_);
    qt::FormWindow* principal = backend_.windowOf(*menu_);
    EXPECT_NE(principal, nullptr);
    if (!principal) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(principal));
    testing::pulsar(principal, "CMD-MOVTES");
    std::shared_ptr<forms::Form> desk;
    for (int i = 0; i < 100 && !(desk = formaAbierta("FRMMOVTES")); ++i) QTest::qWait(50);
    EXPECT_NE(desk, nullptr) << ::testing::PrintToString(backend_.mensajes);
    if (!desk) return nullptr;
    ventana_ = backend_.windowOf(*desk);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana_));
    testing::pulsar(ventana_, clase);
    QTest::qWait(100);
    return desk;
  }
  // The printout the report program was started on, laid out with its
  // template, its first page drawn as `nombre`.
  void impreso(const char* nombre) {
    const fs::path kwd = impresion_.llamada();
    ASSERT_FALSE(kwd.empty()) << ::testing::PrintToString(backend_.mensajes);
    std::string error;
    auto informe = report::Report::open(kwd, error);
    ASSERT_TRUE(informe) << error;
    const auto pagina = informe->page(0);
    ASSERT_TRUE(pagina);
    EXPECT_TRUE(report::renderPage(*pagina, 96).save(teskal::testing::shot(nombre)));
  }
  // The desk's row of the last voucher of `origen` for the third party
  // `tercero`, picked; false when the list lacks it.
  bool elegirUltimo(forms::Form& desk, const char* tipo, const char* origen, const char* tercero) {
    const std::string numero =
        primerValor("SELECT TRIM(mov_num) FROM movctb_cab_" + teskal::testing::demoYear() +
                    " WHERE mov_origen = '" + origen + "' AND mov_ter_id = " + tercero +
                    " ORDER BY id DESC LIMIT 1");
    const auto& lista = desk.grid("TABMOV");
    for (int r = 1; r < lista.rows(); ++r)
      if (lista.textMatrix(r, 0).rfind(tipo, 0) == 0 &&
          lista.textMatrix(r, 1).find(numero) != std::string::npos) {
        hl::clickCell(desk, "TABMOV", r, 0);
        QTest::qWait(100);
        return true;
      }
    ADD_FAILURE() << tipo << " " << numero;
    return false;
  }

  teskal::testing::ImpresionesDePrueba impresion_;
  AvisosAnotados backend_{forms::mb::kYes};
  std::set<std::string> hechos_;
  std::shared_ptr<MNUCTB> menu_;
  qt::FormWindow* ventana_ = nullptr;
};

// One walk a suite: each suite is its own run on a freshly migrated demo.
class EgresoRecorrido : public TesoreriaRecorrido {};
class CxpRecorrido : public TesoreriaRecorrido {};
class ReciboRecorrido : public TesoreriaRecorrido {};

TEST_F(EgresoRecorrido, AServiceIsPaidByChequeSavedPrintedReopenedAndChanged) {
  auto desk = escritorio("AMCBCDE");
  ASSERT_NE(desk, nullptr);
  constexpr const char* kProveedor = "830114562";

  // The capture: the voucher type by its code and name, the supplier, the
  // bank with its next cheque, the expense and its withholding.
  AlAbrirse captura("FRMCDE", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegir(f, "CboCom", "CE ");
    entrar(f, "TxtRecDe", kProveedor);
    elegir(f, "CboBanco", "MONEDA NACIONAL");
    hl::focus(f, "Txtpaguesea");  // takes the supplier
    hl::focus(f, "TxtElaboro");
    entrar(f, "TxtCta", "513505");
    hl::focus(f, "TxtTer");  // takes the beneficiary
    hl::focus(f, "TxtCen");
    hl::type(f, "TxtCen", "10");
    hl::type(f, "TxtValor", "1000000");
    hl::type(f, "TxtConc", "ASEO OFICINAS DICIEMBRE");
    hl::click(f, "CMDADD");
    entrar(f, "TxtCta", "236525");
    hl::focus(f, "TxtTer");
    entrar(f, "TxtBPBase", "1000000");
    EXPECT_EQ(f.text("TxtValor").value(), Decimal(-40000)) << "4 % withheld";
    hl::type(f, "TxtConc", "RETENCIÓN POR SERVICIOS 4%");
    hl::click(f, "CMDADD");
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);
    guardar(w, "egreso_captura");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << ::testing::PrintToString(backend_.mensajes);
  });
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(captura.hecho());
  ASSERT_FALSE(backend_.mensajes.empty());
  EXPECT_EQ(backend_.mensajes.back(), "Desea Ver/Imprimir el Comprobante ? ");
  ASSERT_NO_FATAL_FAILURE(impreso("egreso_impreso"));

  // The desk lists it; reopened, its expense raised to 1,200,000 with the
  // withholding's base.
  ASSERT_TRUE(elegirUltimo(*desk, "CE", "cde", kProveedor));
  guardar(ventana_, "egreso_grabado");

  AlAbrirse cambio("FRMCDE", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);
    QTest::qWait(100);
    guardar(w, "egreso_reabierto");
    hl::clickCell(f, "TABMOV", 1, 0);
    hl::dblClickCell(f, "TABMOV", 1, 0);
    hl::type(f, "TxtValor", "1200000");
    hl::click(f, "CMDMOD");
    hl::clickCell(f, "TABMOV", 2, 0);
    hl::dblClickCell(f, "TABMOV", 2, 0);
    hl::focus(f, "TxtTer");  // leaving the account checks it again
    entrar(f, "TxtBPBase", "1200000");
    hl::click(f, "CMDMOD");
    EXPECT_EQ(f.text("TxtValor").text(), "");
    guardar(w, "egreso_cambiado");
    hl::menu(f, "MNU-SALIR");
  });
  hl::click(*desk, "CMD-EDITAR");
  ASSERT_TRUE(cambio.hecho());
  desk->close();
}

TEST_F(CxpRecorrido, AFreightWithTwoWithholdingsIsBookedPrintedAndReopened) {
  auto desk = escritorio("AMCBCXP");
  ASSERT_NE(desk, nullptr);
  constexpr const char* kTransportes = "901245873";

  // The capture: the payable type by its code and name, the supplier, its
  // account and its invoice; the freight and its two withholdings.
  AlAbrirse captura("FRMCXP", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegir(f, "CboCom", "CP ");
    entrar(f, "TxtRecDe", kTransportes);
    elegir(f, "CboCXC", "PROVEEDORES NACIONALES");
    hl::focus(f, "TxtTdoc");
    hl::type(f, "TxtTdoc", "FC");
    hl::focus(f, "TxtnDoc");
    hl::type(f, "TxtnDoc", "FC-311");
    entrar(f, "TxtCta", "513505");
    hl::focus(f, "TxtTer");  // takes the supplier
    hl::focus(f, "TxtCen");
    hl::type(f, "TxtCen", "10");
    hl::type(f, "TxtValor", "1000000");
    hl::type(f, "TxtConc", "FLETES DEL MES");
    hl::click(f, "CMDADD");
    entrar(f, "TxtCta", "236525");
    hl::focus(f, "TxtTer");
    entrar(f, "TxtBPBase", "1000000");
    EXPECT_EQ(f.text("TxtValor").value(), Decimal(-40000)) << "4 % withheld";
    hl::type(f, "TxtConc", "RETENCIÓN SERVICIOS");
    hl::click(f, "CMDADD");
    entrar(f, "TxtCta", "236705");
    hl::focus(f, "TxtTer");
    entrar(f, "TxtBPBase", "190000");
    EXPECT_EQ(f.text("TxtValor").value(), Decimal(-28500)) << "15 % of the VAT withheld";
    hl::type(f, "TxtConc", "IVA RETENIDO");
    hl::click(f, "CMDADD");
    EXPECT_EQ(f.grid("TABMOV").rows(), 4);
    guardar(w, "cxp_captura");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << ::testing::PrintToString(backend_.mensajes);
  });
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(captura.hecho());
  ASSERT_NO_FATAL_FAILURE(impreso("cxp_impreso"));

  // The desk lists it; reopened with the same lines and totals.
  ASSERT_TRUE(elegirUltimo(*desk, "CP", "cxp", kTransportes));
  guardar(ventana_, "cxp_grabada");
  AlAbrirse reabierta("FRMCXP", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    EXPECT_EQ(f.grid("TABMOV").rows(), 4);
    EXPECT_NE(f.grid("TABTOTAL").textMatrix(1, 4).find("931,500.00"), std::string::npos);
    QTest::qWait(100);
    guardar(w, "cxp_reabierta");
    f.close();
  });
  hl::click(*desk, "CMD-EDITAR");
  ASSERT_TRUE(reabierta.hecho());
  desk->close();
}

TEST_F(ReciboRecorrido, TwoInvoicesFromTheFinderAreReceivedInPartSavedAndReopened) {
  auto desk = escritorio("AMCBRDC");
  ASSERT_NE(desk, nullptr);
  constexpr const char* kCliente = "900321457";

  // The finder: the customer's invoices 1202 and 1203 marked, a comment,
  // Ctrl+X takes them.
  AlAbrirse buscador("BALANCEPICK", [&](qt::FormWindow* w) {
    forms::Form& b = w->form();
    const auto& g = b.grid("TABDOC");
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 1) == "1202" || g.textMatrix(r, 1) == "1203") {
        hl::clickCell(b, "TABDOC", r, 0);
        hl::keyUp(b, forms::vk::kSpace);
      }
    hl::type(b, "TxtComenta", "PAGO FACTURAS 1202 Y 1203");
    guardar(w, "recibo_demo_buscador");
    hl::focus(b, "TxtComenta");
    hl::keyUp(b, 'X', forms::shift::kCtrl);
  });
  AlAbrirse captura("FRMRDC", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegir(f, "CboCom", "RC ");
    entrar(f, "TxtRecDe", kCliente);
    entrar(f, "TxtCta", "130505");
    hl::focus(f, "TxtDocCtr");
    hl::menu(f, "MnuBuscar");
    EXPECT_TRUE(buscador.hecho());
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);
    guardar(w, "recibo_demo_importado");
    // 1202 goes; 1203 paid in part, in cash.
    hl::clickCell(f, "TABMOV", 1, 0);
    hl::click(f, "CMDRET");
    hl::clickCell(f, "TABMOV", 1, 0);
    hl::dblClickCell(f, "TABMOV", 1, 0);
    hl::type(f, "TxtValor", "2000000");
    hl::click(f, "CMDMOD");
    elegir(f, "CboCta", "CAJA GENERAL");
    elegir(f, "CboFPago", "Efectivo");
    hl::type(f, "TxtPValor", "2000000");
    hl::click(f, "CmdCajAdd");
    EXPECT_EQ(f.text("TxtDif").value(), Decimal(0));
    guardar(w, "recibo_demo_antes");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << ::testing::PrintToString(backend_.mensajes);
  });
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(captura.hecho());

  ASSERT_TRUE(elegirUltimo(*desk, "RC", "rdc", kCliente));
  AlAbrirse reabierto("FRMRDC", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    EXPECT_EQ(f.grid("TABMOV").rows(), 2);
    QTest::qWait(100);
    guardar(w, "recibo_demo_reabierto");
    f.close();
  });
  hl::click(*desk, "CMD-EDITAR");
  ASSERT_TRUE(reabierto.hecho());
  desk->close();
}

}  // namespace
}  // namespace teskal::tesoreria_recorrido
