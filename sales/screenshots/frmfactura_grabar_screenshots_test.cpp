// A cash invoice saved as a person saves it: lines typed, paid in cash,
// "Salvar" pressed; then the sales browser on the month's invoices shows it
// stored. Drawn by the Qt renderer offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/factura/frmfactura.h"
#include "sales/navegador/frmven.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using sales::testing::entrar;

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Draws as Qt does and answers message boxes itself, keeping their texts.
using teskal::testing::SinMensajes;

// Takes a sale from stock entry to the browser's list. The test seeds a purchase so that there is
// stock to sell, saves the invoice through the form, checks the ledger directly in the database
// and then opens the browser on the same backend.
class SavedInvoiceScreens : public teskal::testing::DatabaseTest {
 protected:
  // The pictures' day, whatever the machine's date.
  void SetUp() override {
    DatabaseTest::SetUp();
    // Must come before the test body, which takes its year from today's date. The stock entry is
    // seeded with the literal date 2025-03-18, so a new day here has to be changed there too.
    forms::fixToday({2025, 3, 18});
  }
  // Called after a failed ASSERT as well, so the fixed day does not reach the tests that run next.
  void TearDown() override { forms::fixToday({}); }
};

TEST_F(SavedInvoiceScreens, ACashInvoiceSavedAndListedInTheBrowser) {
  qt::application();
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  const long long anio = hoy.year;
  root.execute("CALL sp_crear_tablas_anio(?)", {anio});
  // Two vouchers are needed: EI brings the goods in, and FV sells them. FV's next number, 1001, is
  // the one the ledger query looks for after the save.
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
      "com_prox, com_fac_desc, com_inv_tip_doc) VALUES (1, 'EI', 'ENTRADAS', 1, 0, 0, 1, 0, "
      "'Entrada'), (1, 'FV', 'FACTURA DE VENTA', 0, 1, 1, 1001, 1, '')");
  root.execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, centro, zona, vendedor, lp, suc_fac) "
      "VALUES (1, '01', 'PRINCIPAL', 'C01', 'Z1', 0, 1, 'FV')");
  root.execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'CENTRO')");
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_tipo_caja, "
      "puc_tipo_cxc, puc_tipo_fpago) VALUES (1, ?, '11050500000000000000', "
      "'11220000000000000000', 'CAJA GENERAL', 'aux', 1, 0, 1)",
      {anio});
  // The five accounts named by the VAT row and the product family below, padded to 20 digits.
  // Adding an account to either of those means adding it here.
  for (const char* c : {"413501", "240801", "143501", "613501", "417501"})
    root.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (1, ?, "
        "RPAD(?, 20, '0'), 'CUENTA', 'aux')",
        {anio, c});
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_EMAIL, TER_SUC, "
      "TER_ZON, TER_VENDEDOR, TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL) VALUES (900321457, "
      "'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', '6016234455', "
      "'compras@elporvenir.com.co', '01', 'Z1', 79845123, 0, 1, 20000000), (79845123, "
      "'CARLOS ANDRÉS MEJÍA', '', '', '', '', '', 0, 0, 1, 0)");
  // On this sale's 269,000 the 19 % comes to 51,110, posted to account 240801.
  root.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  root.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
      "(1, 1, 'BODEGA PRINCIPAL', 1, 1)");
  root.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_inv, puc_cos, puc_vdes) "
      "VALUES (1, 'PAP', 'PAPELERÍA', '413501', '143501', '613501', '417501')");
  root.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES "
      "(1, 'PAP-001', 'PAPEL BOND CARTA RESMA X 500', 'PAP', 1, '19', 12500, 100), "
      "(1, 'TIN-045', 'TINTA NEGRA IMPRESORA 664', 'PAP', 1, '19', 48000, 100)");
  // The year is part of the table's name, and a name cannot be bound as a parameter, so it is
  // joined into the statement.
  root.execute("INSERT INTO movinv_cab_" + std::to_string(anio) +
               " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
               "(1, 1, 'EI', '2025-03-18', 'Activo')");
  // Receipts carry positive quantities: 200 units at 8000 and 40 at 30000. That covers the 10 and
  // 3 sold below and gives each product its unit cost.
  root.execute("INSERT INTO movinv_det_" + std::to_string(anio) +
               " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
               "(1, 'PAP-001', 1, 200, 8000, 1600000), (1, 'TIN-045', 1, 40, 30000, 1200000)");
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);

  // One backend serves both the invoice and the browser, so its list of messages goes on growing
  // across the two.
  SinMensajes backend;
  auto f = std::make_shared<sales::FRMFACTURA>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  namespace hl = forms::headless;
  entrar(*f, "TxtIDCliente", "900321457");
  // Each pass fills one line and adds it to the grid before the next product is typed into the
  // same boxes.
  for (const auto& [cod, cant] :
       std::vector<std::pair<const char*, const char*>>{{"PAP-001", "10"}, {"TIN-045", "3"}}) {
    entrar(*f, "TxtCod", cod);
    entrar(*f, "TxtBod", "1");
    entrar(*f, "TxtCantidad", cant);
    hl::click(*f, "CMDADD");
    // Lets the events of the added line run before the boxes are used again or the total is read.
    QTest::qWait(20);
  }
  // 125,000 and 144,000 plus VAT 19 %: 320,110.00 in cash.
  ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal::fromString("320110"));
  EXPECT_EQ(f->grid("VSFPago").textMatrix(1, 0), "Contado");
  QTest::qWait(150);
  // Taken before the save, which closes the window.
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("factura_contado")));

  // Drops whatever was recorded during the capture, so the count below covers the save alone.
  backend.mensajes.clear();
  hl::click(*f, "CMD-SALVAR");
  // The form closes even though a message about the print was shown: the invoice itself has been
  // stored, as the ledger check below confirms.
  EXPECT_FALSE(f->isOpen());
  // Asserted, because the next check reads entry 0.
  ASSERT_EQ(backend.mensajes.size(), 1u);
  // The print fails here: the save's failure message names the last context
  // the save set, as its failure handling does for every step.
  EXPECT_EQ(backend.mensajes[0].rfind(
                "Se generó error en el Método ELIMINAR-TEMPORAL   -  Error Id. ", 0),
            0u)
      << backend.mensajes[0];
  {
    // The aggregate gives one row: debits, credits and the number of entries. By the seeded prices
    // and costs each side is 490,110: cash 320,110 and cost 170,000 against sales 269,000, VAT
    // 51,110 and inventory 170,000, where the cost is 10 x 8000 + 3 x 30000. The block releases
    // the recordset before the browser opens.
    data::Recordset v(root,
                      "SELECT SUM(d.lmov_debito), SUM(d.lmov_credito), COUNT(*) FROM movctb_det_" +
                          std::to_string(anio) + " d JOIN movctb_cab_" + std::to_string(anio) +
                          " c ON c.id = d.mov_id WHERE c.mov_tipo = 'FV' AND c.mov_num = '1001'");
    // Cash, sale, VAT, inventory and cost of sales, balanced.
    EXPECT_EQ(v[1].decimal(), v[0].decimal());
    EXPECT_EQ(v[2].int64(), 5);
  }

  auto b = std::make_shared<sales::FRMVEN>();
  qt::FormWindow* lista = sales::testing::mostrar(backend, b);
  ASSERT_NE(lista, nullptr);
  // Ten characters and the closing zero fit with room to spare.
  char dia[16];
  // The first of the month, 2025/03/01. The zero padding keeps the yyyy/mm/dd shape for months
  // below 10.
  std::snprintf(dia, sizeof dia, "%04d/%02d/01", hoy.year, hoy.month);
  hl::pickDate(*b, "Calendario", dia);
  hl::click(*b, "ChkMes");
  hl::click(*b, "AMCBFAC");
  // The heading and the one saved invoice. The stock entry falls on the same day and must not be
  // listed among the invoices.
  EXPECT_EQ(b->grid("tabven").rows(), 2);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(lista, shot("factura_guardada")));
  expectPicture(shot("factura_guardada"), {900, 0});
  b->close();
}

}  // namespace
