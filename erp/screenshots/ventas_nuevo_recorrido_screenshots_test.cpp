// The sales browser's "new" button as a person clicks it on the real window
// of the demo company, from the main menu's sales button: on the invoices it
// opens the invoice capture, on the credit notes the return's, and a class
// button clicked after a capture closed still changes the list. The clicks
// land where the window shows each button, on whatever the window draws
// there, as the pointer's do.
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>
#include <memory>
#include <set>
#include <string>

#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/input.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::AvisosAnotados;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;
using teskal::testing::pulsar;

// The pointer moved onto the middle of the control, as the window shows it,
// and clicked there.
void clicDondeSeVe(qt::FormWindow* w, const char* control) {
  QWidget* b = w->widgetOf(control);
  ASSERT_NE(b, nullptr) << control;
  const QPoint en = b->mapTo(w, b->rect().center());
  QTest::mouseMove(w->windowHandle(), en);
  QTest::qWait(50);
  QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, en);
  QTest::qWait(50);
}

class VentasNuevoRecorrido : public teskal::testing::SesionDemo {};

TEST_F(VentasNuevoRecorrido, TheNewButtonOpensTheCaptureOfTheClassShown) {
  qt::application();
  AvisosAnotados backend(forms::mb::kNo);
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));

  pulsar(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));

  const struct {
    const char* clase;
    const char* titulo;
    const char* captura;
    const char* foto;
  } pasos[] = {
      {"AMCBFAC", "FACTURAS DE VENTA", "FRMFACTURA", "ventas_nuevo_1_facturas"},
      {"AMCBDEV", "NOTAS ELECTRÓNICAS", "FRMDEVVEN", "ventas_nuevo_2_notas"},
      {"AMCBFAC", "FACTURAS DE VENTA", "FRMFACTURA", nullptr},
  };
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.captura);
    clicDondeSeVe(ventas, p.clase);
    EXPECT_EQ(ven->label("LBL-MAE").caption(), p.titulo);
    if (p.foto) guardar(ventas, p.foto);
    // The capture comes up over the browser; it is left by its close box.
    AlAbrirseYCerrar captura(p.captura, [](qt::FormWindow* w) {
      QTest::qWait(100);
      forms::input::closeBox(w->form());
    });
    clicDondeSeVe(ventas, "CMD-NUEVO");
    for (int i = 0; i < 40 && !captura.hecho(); ++i) QTest::qWait(50);
    EXPECT_TRUE(captura.hecho()) << "the click on \"new\" opened nothing";
  }
  ven->close();
}

}  // namespace
