// The purchase capture with a line loaded for change, and its price-list
// dialog, as a person sees them, on the demo company: drawn by the Qt renderer offscreen and saved
// as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "stock/compras/frmcompra.h"
#include "stock/compras/frmcompra_lineas_fixture.h"
#include "stock/compras/frmlistaprecios.h"
#include "stock/screenshots/recorrido_fixture.h"
#include "tests/support/routines.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::guardar;
using teskal::testing::mostrar;

// Adds a supplier, a tax rate, a family and two priced products to the demo company, types a
// two-line purchase with them and loads the first line back for change. The price list is then
// opened over the purchase, which stays open until the list is closed. The linkage records carry
// the capture mode and date to the purchase and the product to the list, so each is set before its
// form is made.
class ListaPreciosScreens : public teskal::testing::EscritorioDemo {};

TEST_F(ListaPreciosScreens, ALineLoadedForChangeAndThePriceList) {
  sesionDemo();

  const forms::Date hoy = forms::Date::today();
  data::Connection c(connectionText());
  // With IGNORE, a row whose key the demo company already has is left as it is and the test goes
  // on, so the values here count only where the key was free.
  c.execute(
      "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_suc, com_cen) VALUES (1, 'IC1', 'COMPRAS DE MERCANCÍA', 1, 1, 1, 1)");
  c.execute("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 2, 'BODEGA NORTE')");
  c.execute(
      "INSERT IGNORE INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) "
      "VALUES (800100200, 'ACEROS DEL NORTE S.A.S.', 1, 'C')");
  c.execute(
      "INSERT IGNORE INTO mae_iva (empresa, cod, nombre, por, puc_des) VALUES "
      "(1, '01', 'IVA GENERAL', 19, '24080201')");
  c.execute(
      "INSERT IGNORE INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdes, "
      "puc_ret_renta) VALUES (1, 'AC', 'ACEROS', '14350501', '42104001', '23654001')");
  // The three sale prices of each product differ, so the columns of the price list can be told
  // apart in the picture.
  c.execute(
      "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
      "art_controlex, art_pre_vta1, art_pre_vta2, art_pre_vta3) VALUES "
      "(1, 'AC-100', 'LÁMINA COLD ROLLED CAL 18', 'AC', '01', 1, 185000, 179500, 172000), "
      "(1, 'AC-210', 'ÁNGULO 1 1/2 X 1/8', 'AC', '01', 1, 64000, 61000, 59000)");

  // Cleared so that no capture defaults left in this shared record reach the form.
  linkageDefaultInv().clear();
  linkageFrmmovcap().modo = "N";
  // Packs the day into one number: 18 March 2026 gives 20260000 + 300 + 18 = 20260318. The LL
  // makes the sum 64 bits wide.
  linkageFrmmovcap().fecha = hoy.year * 10000LL + hoy.month * 100 + hoy.day;

  qt::application();
  qt::QtBackend backend;
  auto f = mostrar<stock::FRMCOMPRA>();
  hl::chooseIndex(*f, "CboCom", 0);
  hl::focus(*f, "TxtIDProvee");
  hl::type(*f, "TxtIDProvee", "800100200");
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", "FACTURA FE-4471 LÁMINA Y PERFILERÍA");
  // The closing "2" is the code of BODEGA NORTE inserted above. The product must exist by now for
  // its line to be accepted.
  teskal::stock::lineaDeCompra(*f, "AC-100", "12", "142500", "2");
  teskal::stock::lineaDeCompra(*f, "AC-210", "40", "48900", "2");
  // The heading and two lines. Stopping here keeps the double click below from landing on a row
  // that was never added.
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  // Row 1 is the AC-100 line. CMDMOD being enabled is the sign that the line was loaded for
  // change.
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  ASSERT_TRUE(f->pictureButton("CMDMOD").enabled());
  guardar(*f, backend, "compra_cambio_linea");

  // The list takes its product from this record, so it is filled before the form is made.
  lkListaPreciosInv().producto = "AC-100";
  auto lista = mostrar<stock::FRMLISTAPRECIOS>();
  guardar(*lista, backend, "compra_lista_precios");
  lista->close();
  f->close();
}

}  // namespace
