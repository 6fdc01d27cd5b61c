// A disbursement on the demo company, as a treasurer makes it on the real
// windows from the main menu: "Tesorería", disbursements, New: the cleaning
// service's expense with its centre and the income withholding on its base,
// paid by cheque from the bank account; saved and printed, reopened from the
// desk and its expense raised. Each step is a picture under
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

namespace teskal::egreso_recorrido {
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

constexpr const char* kProveedor = "830114562";

class EgresoRecorrido : public teskal::testing::SesionDemo {
 protected:
  void SetUp() override {
    SesionDemo::SetUp();
    qt::application();
  }
  void TearDown() override {
    if (menu_) menu_->close();
    SesionDemo::TearDown();
  }

  teskal::testing::ImpresionesDePrueba impresion_;
  AvisosAnotados backend_{forms::mb::kYes};
  std::set<std::string> hechos_;
  std::shared_ptr<MNUCTB> menu_;
};

TEST_F(EgresoRecorrido, AServiceIsPaidByChequeSavedPrintedReopenedAndChanged) {
  menu_ = ingresar(hechos_);
  qt::FormWindow* principal = backend_.windowOf(*menu_);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
  testing::pulsar(principal, "CMD-MOVTES");
  std::shared_ptr<forms::Form> desk;
  for (int i = 0; i < 100 && !(desk = formaAbierta("FRMMOVTES")); ++i) QTest::qWait(50);
  ASSERT_NE(desk, nullptr) << ::testing::PrintToString(backend_.mensajes);
  qt::FormWindow* ventana = backend_.windowOf(*desk);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
  testing::pulsar(ventana, "AMCBCDE");
  QTest::qWait(100);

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

  // The printout the report program was started on, laid out with its template.
  const fs::path kwd = impresion_.llamada();
  ASSERT_FALSE(kwd.empty()) << ::testing::PrintToString(backend_.mensajes);
  std::string error;
  auto informe = report::Report::open(kwd, error);
  ASSERT_TRUE(informe) << error;
  const auto pagina = informe->page(0);
  ASSERT_TRUE(pagina);
  EXPECT_TRUE(report::renderPage(*pagina, 96).save(teskal::testing::shot("egreso_impreso")));

  // The desk lists it; reopened, its expense raised to 1,200,000 with the
  // withholding's base.
  const std::string numero = primerValor(
      "SELECT TRIM(mov_num) FROM movctb_cab_" + teskal::testing::demoYear() +
      " WHERE mov_origen = 'cde' AND mov_ter_id = " + kProveedor + " ORDER BY id DESC LIMIT 1");
  const auto& lista = desk->grid("TABMOV");
  int fila = 0;
  for (int r = 1; r < lista.rows() && fila == 0; ++r)
    if (lista.textMatrix(r, 0).rfind("CE", 0) == 0 &&
        lista.textMatrix(r, 1).find(numero) != std::string::npos)
      fila = r;
  ASSERT_GT(fila, 0) << numero;
  hl::clickCell(*desk, "TABMOV", fila, 0);
  QTest::qWait(100);
  guardar(ventana, "egreso_grabado");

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

}  // namespace
}  // namespace teskal::egreso_recorrido
