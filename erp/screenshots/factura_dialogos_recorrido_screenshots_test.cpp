// An invoice as a cashier makes it on the real windows of the demo company,
// through the capture's dialogs: from the main menu's sales button to the
// sales browser, its invoice class and New; in the capture the customer's
// delivery note brought in, a line whose discount above the product's limit
// an administrator authorises, a price taken from the product's price list,
// the invoice discount from the total's pop-up menu, the delivery data, the
// payment split in cash and on credit, and after the save the cash received
// and its change. Each step is drawn offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/records/document_records.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::AvisosAnotados;
using teskal::testing::clicCelda;
using teskal::testing::elegirEnLista;
using teskal::testing::elegirMenu;
using teskal::testing::escribir;
using teskal::testing::escribirCelda;
using teskal::testing::formaAbierta;
using teskal::testing::guardar;
using teskal::testing::menuContextual;
using teskal::testing::pulsar;
using teskal::testing::tablaDe;

// A list cell: opened with a double click, its list dropped and the item
// that starts with `prefijo` clicked, the choice committed with Enter.
void elegirEnCelda(qt::FormWindow* w, const char* grilla, int fila, int col,
                   const std::string& prefijo) {
  clicCelda(w, grilla, fila, col, true);
  QTest::qWait(50);
  auto* box = qobject_cast<QComboBox*>(QApplication::focusWidget());
  ASSERT_NE(box, nullptr) << "the cell's list";
  int i = 0;
  while (i < box->count() && !box->itemText(i).startsWith(QString::fromStdString(prefijo))) ++i;
  ASSERT_LT(i, box->count()) << prefijo;
  box->showPopup();
  QAbstractItemView* vista = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(vista->window()));
  const QModelIndex item = vista->model()->index(i, 0);
  QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, vista->visualRect(item).center());
  QTest::qWait(50);
  QTest::keyClick(box, Qt::Key_Return);
  QTest::qWait(50);
}

class FacturaDialogosRecorrido : public teskal::testing::SesionDemo {};

TEST_F(FacturaDialogosRecorrido, FromTheMainMenuAnInvoiceThroughItsDialogs) {
  // The counter's invoice type works out the change of the cash it takes,
  // as its box of the voucher types' master sets it.
  root_.execute(
      "UPDATE mae_comprobantes SET com_calcula_cambio = 1 WHERE empresa = 1 AND com_cod = 'FV'");
  qt::application();
  AvisosAnotados backend(forms::mb::kNo);  // no printouts asked for
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
  const std::string ano = std::to_string(forms::Date::today().year);
  const std::string kCliente = "901245873";

  pulsar(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));

  // The customer's delivery note of the demo, its four bottles all invoiced.
  std::vector<std::string> previos;
  AlAbrirseYCerrar previo("FRMLEGALIZAVSTD", [&](qt::FormWindow* w) {
    forms::Form& d = w->form();
    elegirEnLista(w, "CboCom", "RM ");
    if (d.combo("Cbonum").listCount() > 0 && d.grid("TABMOV").rows() < 2)
      elegirEnLista(w, "Cbonum", d.combo("Cbonum").list(0));
    const auto& g = d.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r) previos.push_back(g.textMatrix(r, 1));
    guardar(w, "factura_dialogos_recorrido_2_remision");
    pulsar(w, "CMD-SALVAR");
  });
  // The administrator's consent for a discount above the product's limit: a
  // wrong password first, refused; then the right one.
  std::vector<std::string> autorizacion;
  AlAbrirseYCerrar autoriza("FrmAutoriza", [&](qt::FormWindow* w) {
    escribir(w, "TxtUser", id_, false);
    escribir(w, "TxtClave", "equivocada", false);
    pulsar(w, "CMD-ACEPTAR");
    autorizacion = backend.mensajes;
    EXPECT_TRUE(w->form().isOpen()) << "a refused pair leaves the dialog open";
    escribir(w, "TxtClave", kClave, false);
    guardar(w, "factura_dialogos_recorrido_3_autoriza");
    pulsar(w, "CMD-ACEPTAR");
  });
  // The second price of the product's list.
  AlAbrirseYCerrar listaPrecios("frmlistaprecios", [&](qt::FormWindow* w) {
    EXPECT_EQ(w->form().grid("VsFlexlp").textMatrix(2, 1), "Precio 2");
    clicCelda(w, "VsFlexlp", 2, 1);
    guardar(w, "factura_dialogos_recorrido_4_lista_precios");
    clicCelda(w, "VsFlexlp", 2, 1, true);
  });
  AlAbrirseYCerrar descuento("FrmDescuentoFac", [&](qt::FormWindow* w) {
    escribir(w, "TxtPorDesc", "5", false);
    guardar(w, "factura_dialogos_recorrido_5_descuento");
    pulsar(w, "CMD-ACEPTAR");
  });
  // The goods go to the customer's Funza centre, to another contact.
  AlAbrirseYCerrar entrega("FRMENTREGA", [&](qt::FormWindow* w) {
    elegirEnLista(w, "CboSuc", "CENTRO DE DISTRIBUCIÓN FUNZA");
    EXPECT_EQ(w->form().text("TxtEntDir").text(), "KM 2 VÍA FUNZA-SIBERIA");
    escribir(w, "TxtEntNom", "JULIÁN MORA", false);
    guardar(w, "factura_dialogos_recorrido_6_entrega");
    pulsar(w, "CMD-SALVAR");
  });
  // The cash handed over, note by note: two of 20,000 and one of 50,000.
  std::string recibido, cambio;
  AlAbrirseYCerrar efectivo("FRMCAMBIO", [&](qt::FormWindow* w) {
    for (const char* nota : {"20000", "20000", "50000"}) escribir(w, "txtvalor", nota);
    recibido = w->form().label("efe22").caption();
    cambio = w->form().label("efe23").caption();
    guardar(w, "factura_dialogos_recorrido_8_cambio");
    w->form().close();
  });

  // Each line as code, quantity, discount percent and VAT percent.
  std::vector<std::string> lineas;
  std::string precioLista, total, pagos, pago1, pago2;
  AlAbrirseYCerrar captura("FRMFACTURA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    EXPECT_EQ(f.combo("CboCom").text().substr(0, 3), "FV ") << "the branch's type";
    escribir(w, "TxtIDCliente", kCliente);
    EXPECT_EQ(f.label("LblNomProvee").caption(), "LOGÍSTICA ANDES TRANSPORTES S.A.S.");
    // The customer has no seller of its own: the clerk gives the branch's.
    escribir(w, "txtVen", "80234561");
    guardar(w, "factura_dialogos_recorrido_1_factura");

    pulsar(w, "CMDLEGALIZA");
    EXPECT_TRUE(previo.hecho());
    // A line the note brought that waits for its warehouse takes the first.
    if (!f.text("TxtCod").text().empty() && f.text("TxtBod").enabled()) {
      escribir(w, "TxtBod", "1");
      pulsar(w, "CMDADD");
    }

    // 15 % off the detergent, above its limit of 10 %.
    escribir(w, "TxtCod", "AS-001");
    if (f.text("TxtBod").enabled()) escribir(w, "TxtBod", "1");
    escribir(w, "TxtCantidad", "2");
    escribir(w, "TxtPorDesc", "15");
    EXPECT_TRUE(autoriza.hecho());
    pulsar(w, "CMDADD");

    // The coffee at its second price.
    escribir(w, "TxtCod", "IR-001");
    if (f.text("TxtBod").enabled()) escribir(w, "TxtBod", "1");
    escribir(w, "TxtCantidad", "1");
    QTest::mouseClick(w->widgetOf("TxtValUni"), Qt::LeftButton);
    elegirMenu(w, "&Edición", "Lista de Precios");
    EXPECT_TRUE(listaPrecios.hecho());
    precioLista = f.text("TxtValUni").text();
    pulsar(w, "CMDADD");

    // 5 % off every line, from the total's pop-up menu.
    menuContextual(w, "TxtTOTAL", "Descuento Factura");
    EXPECT_TRUE(descuento.hecho());
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (!g.textMatrix(r, 1).empty())
        lineas.push_back(g.textMatrix(r, 1) + " " + g.value(r, 5).toString(0) + " " +
                         g.value(r, 13).toString(2) + " " + g.textMatrix(r, 8));

    pulsar(w, "CMDENTA");
    EXPECT_TRUE(entrega.hecho());

    // 50,000 in cash, the rest on 30 days of credit.
    escribirCelda(w, "VSFPago", 1, 3, "50000");
    clicCelda(w, "VSFPago", 1, 3);
    QTest::keyClick(tablaDe(w, "VSFPago"), Qt::Key_Insert);
    QTest::qWait(50);
    elegirEnCelda(w, "VSFPago", 2, 0, "Crédito");
    escribirCelda(w, "VSFPago", 2, 2, "30");
    clicCelda(w, "VSFPago", 1, 0);
    const auto& pago = f.grid("VSFPago");
    pago1 = pago.textMatrix(1, 0) + " " + pago.value(1, 3).toString(0);
    pago2 = pago.textMatrix(2, 0) + " " + pago.textMatrix(2, 2);
    total = f.text("TxtTOTAL").value().toString(0);
    pagos = f.text("TxtTOTALREC").value().toString(0);
    guardar(w, "factura_dialogos_recorrido_7_pagos");
    impresion("factura_dialogos_recorrido_9_impresa");
    pulsar(w, "CMD-SALVAR");
    for (int i = 0; i < 200 && f.isOpen(); ++i) QTest::qWait(50);
  });
  pulsar(ventas, "AMCBFAC");
  pulsar(ventas, "CMD-NUEVO");
  ASSERT_TRUE(captura.hecho());
  esperarImpresion("factura_dialogos_recorrido_9_impresa");

  std::string dichos;
  for (const auto& m : backend.mensajes) dichos += "[" + m + "] ";
  EXPECT_EQ(autorizacion,
            std::vector<std::string>{
                "El usuario o la contraseña son incorrectos o el usuario no es administrador"});
  EXPECT_FALSE(previos.empty()) << dichos;
  EXPECT_EQ(precioLista, "13900.00") << dichos;
  // The invoice discount spares the line priced from list 2, whose discount
  // the list locked; each product with its VAT.
  EXPECT_EQ(lineas,
            (std::vector<std::string>{"AS-002 4 5.00 19", "AS-001 2 5.00 19", "IR-001 1 0.00 19"}))
      << dichos;
  EXPECT_EQ(pago1, "Contado 50000");
  EXPECT_EQ(pago2, "Crédito 30");
  EXPECT_EQ(pagos, total);
  EXPECT_EQ(
      primerValor("SELECT CONCAT_WS('|', RTRIM(e.ena_emp), RTRIM(e.ena_nom), RTRIM(e.ena_ciu), "
                  "CHAR_LENGTH(e.ena_emp), CHAR_LENGTH(e.ena_nom), CHAR_LENGTH(e.ena_ciu)) "
                  "FROM movinv_ent_" +
                  ano + " e JOIN movinv_cab_" + ano +
                  " c ON c.cab_id = e.cab_id WHERE c.cab_tip = 'FV' AND c.cab_nit = " + kCliente),
      // Each field stored as the delivery record holds it, at its full width.
      "CENTRO DE DISTRIBUCIÓN FUNZA|JULIÁN MORA|FUNZA|100|100|50")
      << dichos;
  EXPECT_TRUE(efectivo.hecho()) << dichos;
  EXPECT_EQ(recibido, "$90,000.00");
  EXPECT_EQ(cambio, "$40,000.00");
  EXPECT_EQ(primerValor("SELECT COUNT(*) FROM movinv_cab_" + ano +
                        " WHERE cab_tip = 'FV' AND cab_nit = " + kCliente),
            "1")
      << dichos;
  ven->close();
  menu->close();
}

}  // namespace
