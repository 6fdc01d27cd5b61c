// An order made from a quotation on the real windows of the demo company,
// as a clerk does it from the main menu's sales button: the quotations and
// New, ten reams for the demo customer saved from the form's menu as CT 1;
// then the customer orders and New, the customer, branch, seller, zone and
// project, the search icon, the quotation chosen in the legalisation dialog
// with four of its reams, "Actualizar Tablas", and the order saved from its
// menu. Each step is drawn offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/forms/grid.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::AvisosAnotados;
using teskal::testing::elegirEnLista;
using teskal::testing::elegirMenu;
using teskal::testing::escribir;
using teskal::testing::escribirCelda;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;
using teskal::testing::pulsar;

// The window with the dialog over it where it shows, as the person sees them.
void guardarConDialogo(QWidget* ventana, QWidget* dialogo, const char* nombre) {
  QTest::qWait(150);
  QPixmap junta = ventana->grab();
  {
    QPainter pintor(&junta);
    pintor.drawPixmap(ventana->mapFromGlobal(dialogo->mapToGlobal(QPoint(0, 0))), dialogo->grab());
  }
  EXPECT_TRUE(junta.save(teskal::testing::shot(nombre))) << nombre;
  teskal::testing::expectPicture(teskal::testing::shot(nombre));
}

class PedidoCotizacionRecorrido : public teskal::testing::SesionDemo {};

TEST_F(PedidoCotizacionRecorrido, FromTheMainMenuAQuotationSavedAndAnOrderMadeFromIt) {
  qt::application();
  AvisosAnotados backend(forms::mb::kNo);
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
  const std::string ano = std::to_string(forms::Date::today().year);
  const std::string cab = "movinv_cab_" + ano, det = "movinv_det_" + ano;

  pulsar(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));

  // The quotation: ten reams for the demo customer.
  AlAbrirseYCerrar cotizacion("FRMCOTIZA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    elegirEnLista(w, "CboCom", "CT ");
    escribir(w, "TxtIDProvee", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    escribir(w, "txtSuc", "BOGOT");
    escribir(w, "txtVen", "80234561");
    escribir(w, "txtProy", "P001");
    escribir(w, "TxtCod", "PA-001");
    escribir(w, "TxtCantidad", "10");
    pulsar(w, "CMDADD");
    EXPECT_EQ(f.grid("TABMOV").rows(), 2);
    guardar(w, "pedido_cotizacion_recorrido_1_cotizacion");
    impresion("pedido_cotizacion_recorrido_1_cotizacion_impresa");
    elegirMenu(w, "&Archivo", "&Actualizar Tablas");
  });
  pulsar(ventas, "AMCBCOT");
  pulsar(ventas, "CMD-NUEVO");
  ASSERT_TRUE(cotizacion.hecho());
  esperarImpresion("pedido_cotizacion_recorrido_1_cotizacion_impresa");
  const std::string ct =
      primerValor("SELECT cab_id FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'CT'");
  ASSERT_NE(ct, "<ninguno>") << "the quotation was not saved";
  EXPECT_EQ(primerValor("SELECT cab_num FROM " + cab + " WHERE cab_id = " + ct), "1");

  const std::string numeroPedido =
      primerValor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'PD'");

  // The order: four of the quotation's reams through the legalisation dialog.
  std::vector<std::string> cotizadas;
  qt::FormWindow* ventanaPedido = nullptr;
  AlAbrirseYCerrar legaliza("FRMLEGALIZA", [&](qt::FormWindow* d) {
    forms::Form& f = d->form();
    elegirEnLista(d, "CboCom", "CT ");
    elegirEnLista(d, "Cbonum", "1 ");
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      cotizadas.push_back(g.textMatrix(r, 1) + " " + g.value(r, 3).toString(0));
    escribirCelda(d, "TABMOV", 1, 4, "4");
    QTest::qWait(100);
    EXPECT_EQ(g.value(1, 4).toString(0), "4");
    EXPECT_EQ(g.textMatrix(1, 5), "1") << "the line is ticked";
    ASSERT_NE(ventanaPedido, nullptr);
    guardarConDialogo(ventanaPedido, d, "pedido_cotizacion_recorrido_2_legaliza");
    pulsar(d, "CMD-SALVAR");
  });
  std::vector<std::string> lineas;
  AlAbrirseYCerrar pedido("FRMPEDIDO", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    ventanaPedido = w;
    elegirEnLista(w, "CboCom", "PD ");
    escribir(w, "TxtIDProvee", "900321457");
    escribir(w, "txtSuc", "BOGOT");
    escribir(w, "txtVen", "80234561");
    escribir(w, "Txtzon", "NORTE");
    escribir(w, "TxtProy", "P001");
    EXPECT_EQ(f.label("LblNomProy").caption(), "APERTURA SEDE NORTE");
    pulsar(w, "CMDLEGALIZA");
    EXPECT_TRUE(legaliza.hecho());
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      lineas.push_back(g.textMatrix(r, 1) + " " + g.value(r, 2).toString(0));
    guardar(w, "pedido_cotizacion_recorrido_3_lineas");
    impresion("pedido_cotizacion_recorrido_4_pedido_impreso");
    elegirMenu(w, "&Archivo", "&Actualizar Tablas");
    for (int i = 0; i < 100 && f.isOpen(); ++i) QTest::qWait(50);
  });
  pulsar(ventas, "AMCBPED");
  pulsar(ventas, "CMD-NUEVO");
  ASSERT_TRUE(pedido.hecho());
  esperarImpresion("pedido_cotizacion_recorrido_4_pedido_impreso");
  EXPECT_EQ(cotizadas, std::vector<std::string>{"PA-001 10"});
  EXPECT_EQ(lineas, std::vector<std::string>{"PA-001 4"});
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{"Presione Enter para Imprimir el Pedido"});

  // The order stored with the type's next number, with its four reams; the quotation's line
  // legalised by them, six still to take.
  const std::string pd =
      primerValor("SELECT cab_id FROM " + cab +
                  " WHERE empresa = 1 AND cab_tip = 'PD' AND cab_num = '" + numeroPedido + "'");
  ASSERT_NE(pd, "<ninguno>") << "the order was not saved as PD " << numeroPedido;
  EXPECT_EQ(primerValor("SELECT CONCAT(det_cod, '|', det_cantidad) FROM " + det +
                        " WHERE cab_id = " + pd),
            "PA-001|4.0000");
  EXPECT_EQ(primerValor("SELECT CONCAT(det_cantidad, '|', det_cantidad_leg) FROM " + det +
                        " WHERE cab_id = " + ct),
            "10.0000|4.0000");
  ven->close();
  menu->close();
}

}  // namespace
