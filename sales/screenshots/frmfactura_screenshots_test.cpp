// The invoice capture as a person sees it: a voucher type and a customer
// chosen, with the totals and the default payment of its work lines, drawn
// by the Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/registry.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/factura/frmfacsumarem.h"
#include "sales/factura/frmfactura.h"
#include "sales/factura/frmlegalizavstd.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using sales::testing::entrar;

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::expectPicture;
using teskal::testing::guardar;
using teskal::testing::pulsar;
using teskal::testing::shot;

// Runs the invoice capture through its own controls against a real database and saves pictures of
// it. Each test fills the tables first, opens a session, shows the form in a Qt window, drives it
// by control name, and then checks grids, totals and messages around the pictures. The shared
// state is the day set here, which also picks the yearly tables such as movinv_cab_2025. Two of
// the buttons open a second dialog, which a handler placed beforehand fills in and closes while
// the click is still running. In the grids checked here row 0 is the heading, so two lines make
// three rows.
class InvoiceScreens : public teskal::testing::DatabaseTest {
 protected:
  // The pictures' day, whatever the machine's date.
  void SetUp() override {
    DatabaseTest::SetUp();
    // The year must stay 2025 as long as empresaDeLineas dates its opening stock with the literal
    // 2025-03-18: the table names follow this date, the literal does not.
    forms::fixToday({2025, 3, 18});
  }
  // The set day is cleared here so that it does not reach whatever runs next in the same process.
  void TearDown() override { forms::fixToday({}); }
};

TEST_F(InvoiceScreens, ACaptureWithItsCustomerTotalsAndPayment) {
  // Qt needs its application object before the first widget, so this comes ahead of the backend
  // and the form.
  qt::application();
  data::Connection root(connectionText());
  const std::string anio = std::to_string(forms::Date::today().year);
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla) VALUES "
      "(1, 'FE', 'FACTURA ELECTRÓNICA DE VENTA', 1, 1), (1, 'FV', 'FACTURA DE VENTA', 1, 0)");
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_tipo_caja, "
      "puc_tipo_cxc, puc_tipo_fpago) VALUES (1, " +
      anio +
      ", '11050500000000000000', '11220000000000000000', 'CAJA GENERAL', 'aux', 1, 0, 1), (1, " +
      anio +
      ", '13050500000000000000', '11220000000000000000', 'CLIENTES NACIONALES', 'aux', 0, 1, 1)");
  // TER_NIT is the key the test types into TxtIDCliente further down; the two must stay equal or
  // the customer is not found.
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_EMAIL, "
      "TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL) VALUES (900321457, "
      "'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', '6016234455', "
      "'compras@elporvenir.com.co', 30, 1, 20000000)");
  const forms::Date hoy = forms::Date::today();
  // The session takes the day as one number, year, month, day: 2025 * 10000 + 3 * 100 + 18 =
  // 20250318. The LL makes the sum a long long.
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);

  qt::QtBackend backend;
  auto f = std::make_shared<sales::FRMFACTURA>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  // The number is typed and closed with Return, so the form's own key handling takes the customer
  // in, as it would for a person.
  forms::headless::focus(*f, "TxtIDCliente");
  forms::headless::type(*f, "TxtIDCliente", "900321457");
  forms::headless::press(*f, forms::vk::kReturn);
  // The capture's header and lines stored as the line capture stores them,
  // its id in its box and one payment row, as the form holds them.
  const long long id = f->CREAR_CABEZA();
  forms::headless::setup::text(f->text("TxtTmpId"), std::to_string(id));
  // The amounts must agree with each other, since they go straight into the table: 10 x 12,500 =
  // 125,000 with no discount, and 3 x 48,000 = 144,000 less 14,400 (10 %) = 129,600 as the tax
  // base. Both rows carry the id from CREAR_CABEZA, which ties them to this capture.
  root.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_valoru, tmp_valort, "
      "tmp_valdesc, tmp_baseimp, tmp_codiva, tmp_poriva) VALUES "
      "(?, 'PAP-001', 10, 12500, 125000, 0, 125000, '01', 19), "
      "(?, 'TIN-045', 3, 48000, 144000, 14400, 129600, '01', 19)",
      {id, id});
  // Two rows are the heading and the single payment row; it has to be there before the totals are
  // worked out on the next line.
  forms::headless::setup::rows(f->grid("VSFPago"), 2);
  f->TOTALIZAR_COMPROBANTE();
  // Lets the event loop run so that pending repaints reach the window before it is saved.
  QTest::qWait(150);
  // EXPECT rather than ASSERT, so that a failed picture still lets the test go on and close the
  // form.
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("factura_captura")));
  expectPicture(shot("factura_captura"), {1000, 0});
  f->requestClose(forms::CloseReason::Program);
}

// A backend that draws as Qt does but answers message boxes itself: the
// capture typed below expects none, and a box would wait for a person.
using teskal::testing::SinMensajes;

// The company the typed captures work in: types, branch, zone, accounts,
// customer and seller, VAT, a stock warehouse and two products in stock.
void empresaDeLineas(data::Connection& root) {
  const forms::Date hoy = forms::Date::today();
  const std::string anio = std::to_string(hoy.year);
  // The yearly tables have to exist before the loop below empties two of them by name.
  root.execute("CALL sp_crear_tablas_anio(?)", {static_cast<long long>(hoy.year)});
  // Emptied first so that the rows below, which use set keys such as company 1 and type FE,
  // neither clash with existing ones nor mix with other stock. The names are spelled as
  // std::string because a braced list in a range-for needs one type, and the last two are already
  // strings.
  for (const std::string& t :
       {std::string("tmp_cabeza"), std::string("mae_comprobantes"), std::string("mae_terceros"),
        std::string("mae_puc"), std::string("mae_sucursales"), std::string("mae_zonas"),
        std::string("mae_productos"), std::string("mae_iva"), std::string("mae_bodegas"),
        "movinv_det_" + anio, "movinv_cab_" + anio})
    root.execute("DELETE FROM " + t);
  // EI is the stock entry type used by the opening movement at the end of this function; FE is the
  // invoice type the branch below names in suc_fac.
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
      "com_fac_desc, com_inv_tip_doc) VALUES (1, 'EI', 'ENTRADAS', 1, 0, 0, 0, 'Entrada'), "
      "(1, 'FE', 'FACTURA ELECTRÓNICA DE VENTA', 0, 1, 1, 1, '')");
  root.execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, centro, zona, vendedor, lp, suc_fac) "
      "VALUES (1, '01', 'PRINCIPAL', 'C01', 'Z1', 0, 1, 'FE')");
  root.execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'CENTRO')");
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_tipo_caja, "
      "puc_tipo_cxc, puc_tipo_fpago) VALUES (1, ?, '11050500000000000000', "
      "'11220000000000000000', 'CAJA GENERAL', 'aux', 1, 0, 1), (1, ?, '13050500000000000000', "
      "'11220000000000000000', 'CLIENTES NACIONALES', 'aux', 0, 1, 1)",
      {static_cast<long long>(hoy.year), static_cast<long long>(hoy.year)});
  // The second row is the seller whose number the customer carries in TER_VENDEDOR, and which the
  // orders and notes repeat in cab_ven. The customer has 30 days of credit, and the typed capture
  // expects its payment row to read Crédito.
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_EMAIL, TER_SUC, "
      "TER_ZON, TER_VENDEDOR, TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL) VALUES (900321457, "
      "'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', '6016234455', "
      "'compras@elporvenir.com.co', '01', 'Z1', 79845123, 30, 1, 20000000), (79845123, "
      "'CARLOS ANDRÉS MEJÍA', '', '', '', '', '', 0, 0, 1, 0)");
  root.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  // Warehouse 1 is the only one the company has. The test of the grouped notes relies on warehouse
  // 7 not existing, so adding it here would take away the refusal that test waits for.
  root.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
      "(1, 1, 'BODEGA PRINCIPAL', 1, 1)");
  // The prices feed the expected totals of the typed capture, which enters no price itself: 12,500
  // for the paper and 48,000 for the ink.
  root.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
      "art_pre_vta1, art_tope_desc) VALUES "
      "(1, 'PAP-001', 'PAPEL BOND CARTA RESMA X 500', 1, '19', 12500, 100), "
      "(1, 'TIN-045', 'TINTA NEGRA IMPRESORA 664', 1, '19', 48000, 100)");
  root.execute("INSERT INTO movinv_cab_" + anio +
               " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
               "(1, 1, 'EI', '2025-03-18', 'Activo')");
  // Opening stock in warehouse 1: 200 of paper and 40 of ink. The 40 matters to the grouped
  // orders, where 50 of ink must be too many and 5 of paper must not.
  root.execute("INSERT INTO movinv_det_" + anio +
               " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
               "(1, 'PAP-001', 1, 200, 1600000), (1, 'TIN-045', 1, 40, 1200000)");
}

TEST_F(InvoiceScreens, LinesTypedThroughTheControlsWithTotalsAndPayment) {
  qt::application();
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  empresaDeLineas(root);
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);

  // Declared before the form, so at the end of the test the form pointer is released first and the
  // backend outlives it.
  SinMensajes backend;
  auto f = std::make_shared<sales::FRMFACTURA>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  namespace hl = forms::headless;
  entrar(*f, "TxtIDCliente", "900321457");
  // Code, quantity and discount per cent, kept as text because they are typed. The second line is
  // 3 x 48,000 = 144,000 less 10 %, which gives 129,600.
  const struct {
    const char* cod;
    const char* cant;
    const char* desc;
  } lineas[] = {{"PAP-001", "10", "0"}, {"TIN-045", "3", "10"}};
  for (const auto& l : lineas) {
    entrar(*f, "TxtCod", l.cod);
    entrar(*f, "TxtBod", "1");
    entrar(*f, "TxtCantidad", l.cant);
    entrar(*f, "TxtPorDesc", l.desc);
    // The typed values only become a line of TABMOV with this click; the short wait after it lets
    // queued events run before the next code is typed.
    hl::click(*f, "CMDADD");
    QTest::qWait(20);
  }
  // Compared with an empty list instead of asking empty(), so that a failure prints the messages
  // that came up.
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  // 125,000 and 129,600 net, VAT 19 % on 254,600: 302,974.00 on credit.
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal::fromString("302974"));
  EXPECT_EQ(f->grid("VSFPago").textMatrix(1, 0), "Crédito");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("factura_lineas")));
  expectPicture(shot("factura_lineas"), {1000, 0});
  // Leaving discards the capture, without asking.
  backend.mensajes.clear();
  hl::menu(*f, "MNU-SALIR");
  // The list was emptied just before leaving, so this looks only at messages raised by the exit
  // itself.
  EXPECT_TRUE(backend.mensajes.empty());
  // The menu closes the form, which is why this test makes no requestClose of its own.
  EXPECT_FALSE(f->isOpen());
}

// An order invoiced through "Legalizar": the dialog as the clerk uses it,
// the warehouse typed in its "Bod" (an order's lines have none: an order
// moves no stock), then both lines in with their order.
TEST_F(InvoiceScreens, AnOrdersLinesTakeTheDialogsWarehouseAndComeWithTheirOrder) {
  qt::application();
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  empresaDeLineas(root);
  const std::string anio = std::to_string(hoy.year);
  // A short temporary folder for the dialog's line file.
  char carpeta[] = "/tmp/tkleg-XXXXXX";
  // mkdtemp writes the final name over the X's, so carpeta must be a writable array; from here on
  // it holds the real path.
  ASSERT_NE(mkdtemp(carpeta), nullptr);
  // The variable belongs to the whole process, so the end of the test unsets it; otherwise later
  // tests would be pointed at a folder already removed.
  setenv("TESKAL_TEMP_ROOT", carpeta, 1);
  // The shared temp folders, as choosing a company makes them.
  teskal::testing::carpetasCompartidas();
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_controla) VALUES "
      "(1, 'PD', 'PEDIDO DE CLIENTE', 1, 1)");
  root.execute("INSERT INTO movinv_cab_" + anio +
                   " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, cab_suc, "
                   "cab_ven) VALUES (23, 1, 'PD', '23', ?, 900321457, 'Activo', '01', 79845123)",
               {anio + "-03-10"});
  // det_bod is 0, so the lines arrive with no warehouse and the dialog has to supply it. The ids
  // 231 and 232 are looked for again at the end, in the capture's work lines.
  root.execute("INSERT INTO movinv_det_" + anio +
               " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva) VALUES "
               "(231, 23, 'PAP-001', 0, 4, '19', 19), (232, 23, 'TIN-045', 0, 2, '19', 19)");
  // The sale side of the same lines, matched by cab_id and det_id: 4 x 12,500 = 50,000 and 2 x
  // 48,000 = 96,000.
  root.execute("INSERT INTO movinv_ven_" + anio +
               " (cab_id, det_id, ven_valuni, ven_total) VALUES (23, 231, 12500, 50000), "
               "(23, 232, 48000, 96000)");
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);
  // Ties the dialog's name to a maker of the real form. It is a named variable so that it lives
  // until the test ends; a temporary would be gone before the button is clicked.
  forms::ScopedForm dialogoReal("SALESDESK", "FRMLEGALIZAVSTD",
                                [] { return std::make_unique<sales::FRMLEGALIZAVSTD>(); });

  SinMensajes backend;
  auto f = std::make_shared<sales::FRMFACTURA>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  namespace hl = forms::headless;
  entrar(*f, "TxtIDCliente", "900321457");
  {
    // Set up before the click, because it has to act while the click is still being handled. The
    // enclosing block ends the handler's life once the dialog is done.
    AlAbrirseYCerrar dialogo("FRMLEGALIZAVSTD", [](qt::FormWindow* w) {
      forms::Form& d = w->form();
      // The document type is chosen before its number. The blank in "23 " keeps the search from
      // stopping at a longer number such as 230.
      for (auto [lista, prefijo] : {std::pair{"CboCom", "PD"}, std::pair{"Cbonum", "23 "}}) {
        const auto& c = d.combo(lista);
        int i = 0;
        while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
        // If nothing starts with the prefix, i ends at listCount and this fails before a wrong
        // index is chosen. An ASSERT in here leaves only the lambda, not the test.
        ASSERT_LT(i, c.listCount()) << lista;
        hl::chooseIndex(d, lista, i);
      }
      ASSERT_EQ(d.grid("TABMOV").rows(), 3);
      // Column 10 is the dialog's "Bod"; rows 1 and 2 are the order's lines under the heading, and
      // each takes warehouse 1.
      for (int fila = 1; fila <= 2; ++fila) ASSERT_TRUE(hl::editCell(d, "TABMOV", fila, 10, "1"));
      guardar(w, "factura_legaliza_pedido");
      pulsar(w, "CMD-SALVAR");
    });
    hl::click(*f, "CMDLEGALIZA");
    ASSERT_TRUE(dialogo.hecho());
  }
  EXPECT_TRUE(backend.mensajes.empty());
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  // 50,000 + 96,000 = 146,000, and with VAT at 19 % (27,740) 173,740.
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal::fromString("173740"));
  guardar(ventana, "factura_pedido_cargado");
  data::Recordset rs(root,
                     "SELECT GROUP_CONCAT(tmp_leg_det_id ORDER BY tmp_id_det) FROM "
                     "tmp_detalle_inv WHERE tmp_id = ?",
                     {f->tmpId()});
  // Each work line keeps the id of the order line it came from, and in the order's sequence, as
  // the query sorts by the work line's own id.
  EXPECT_EQ(rs[0].str(), "231,232");
  rs.close();
  f->requestClose(forms::CloseReason::Program);
  std::error_code ec;
  // The overload with an error code does not throw, so a folder that cannot be removed does not
  // fail the test.
  std::filesystem::remove_all(carpeta, ec);
  unsetenv("TESKAL_TEMP_ROOT");
}

// A group of two notes invoiced through "Remisiones": the line of the
// second note's warehouse, which the company lacks, waits in the entry with
// the group held; the warehouse typed and "+", the group is in whole.
TEST_F(InvoiceScreens, AGroupsLineWaitsForItsWarehouseAndHoldsTheGroup) {
  qt::application();
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  empresaDeLineas(root);
  const std::string anio = std::to_string(hoy.year);
  char carpeta[] = "/tmp/tkgru-XXXXXX";
  ASSERT_NE(mkdtemp(carpeta), nullptr);
  setenv("TESKAL_TEMP_ROOT", carpeta, 1);
  // The shared temp folders, as choosing a company makes them.
  teskal::testing::carpetasCompartidas();
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla) VALUES "
      "(1, 'RM', 'REMISION', 1, 1)");
  root.execute("INSERT INTO movinv_cab_" + anio +
                   " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, cab_suc, "
                   "cab_ven) VALUES (31, 1, 'RM', '31', ?, 900321457, 'Activo', '01', 79845123), "
                   "(32, 1, 'RM', '32', ?, 900321457, 'Activo', '01', 79845123)",
               {anio + "-03-10", anio + "-03-12"});
  root.execute("INSERT INTO movinv_det_" + anio +
               " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva) VALUES "
               "(311, 31, 'PAP-001', 1, -4, '19', 19), (321, 32, 'TIN-045', 7, -2, '19', 19)");
  root.execute("INSERT INTO movinv_ven_" + anio +
               " (cab_id, det_id, ven_valuni, ven_total) VALUES (31, 311, 12500, 50000), "
               "(32, 321, 48000, 96000)");
  // The customer's seller, offered by the dialog as one.
  root.execute(
      "INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT 79845123, vinc_id FROM "
      "ref_tervinculos WHERE vinc_nombre = 'Vendedor'");
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);
  forms::ScopedForm dialogoReal("SALESDESK", "FRMFACSUMAREM",
                                [] { return std::make_unique<sales::FRMFACSUMAREM>(); });

  SinMensajes backend;
  auto f = std::make_shared<sales::FRMFACTURA>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  namespace hl = forms::headless;
  {
    AlAbrirseYCerrar dialogo("FRMFACSUMAREM", [](qt::FormWindow* w) {
      forms::Form& d = w->form();
      const auto& c = d.combo("CboCom");
      int i = 0;
      while (i < c.listCount() && c.list(i).rfind("RM", 0) != 0) ++i;
      ASSERT_LT(i, c.listCount());
      hl::chooseIndex(d, "CboCom", i);
      entrar(d, "TXTNIT", "900321457");
      ASSERT_EQ(d.grid("TABMOV").rows(), 3);
      // Ticks both notes in column 4, so the group holds one line from each.
      for (int r = 1; r <= 2; ++r) ASSERT_TRUE(hl::editCell(d, "TABMOV", r, 4, "1"));
      // These two lists may be empty, and index 0 exists only when they offer something.
      if (d.combo("CboSuc").listCount() > 0) hl::chooseIndex(d, "CboSuc", 0);
      if (d.combo("CboProy").listCount() > 0) hl::chooseIndex(d, "CboProy", 0);
      // The one entry is the seller linked to the Vendedor relation above; a second linked seller
      // would break this count.
      ASSERT_EQ(d.combo("CboVen").listCount(), 1);
      hl::chooseIndex(d, "CboVen", 0);
      guardar(w, "factura_grupo_dialogo");
      pulsar(w, "CMD-SALVAR");
    });
    hl::click(*f, "CMDSUMAREM");
    ASSERT_TRUE(dialogo.hecho());
  }
  // ASSERT, because back() on an empty list is undefined.
  ASSERT_FALSE(backend.mensajes.empty());
  EXPECT_EQ(backend.mensajes.back(), "** No Existe la Bodega o No está autorizado a su uso **");
  // The refused line stays in the entry boxes with its code, ready for another warehouse.
  EXPECT_EQ(f->text("TxtCod").text(), "TIN-045");
  std::string dichos;
  for (const auto& m : backend.mensajes) dichos += "[" + m + "]";
  // The heading and the paper from note 31; the ink is not in yet. The messages are joined
  // beforehand so that a wrong count shows what the form said.
  EXPECT_EQ(f->grid("TABMOV").rows(), 2) << dichos;
  guardar(ventana, "factura_grupo_linea_retenida");
  // Only the warehouse is typed, in place of 7; the rest of the held line is left as the group
  // brought it.
  entrar(*f, "TxtBod", "1");
  hl::click(*f, "CMDADD");
  QTest::qWait(20);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  guardar(ventana, "factura_grupo_cargado");
  f->requestClose(forms::CloseReason::Program);
  std::error_code ec;
  std::filesystem::remove_all(carpeta, ec);
  unsetenv("TESKAL_TEMP_ROOT");
}

// A customer order grouped through "Remisiones": the dialog's stock check
// ticks the paper, which is in stock, and leaves the ink, short of it; the
// invoice takes the paper alone, and the order keeps the ink pending.
TEST_F(InvoiceScreens, AGroupOfOrdersBringsOnlyTheLinesWithStock) {
  qt::application();
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  empresaDeLineas(root);
  const std::string anio = std::to_string(hoy.year);
  char carpeta[] = "/tmp/tkgru-XXXXXX";
  ASSERT_NE(mkdtemp(carpeta), nullptr);
  setenv("TESKAL_TEMP_ROOT", carpeta, 1);
  // The shared temp folders, as choosing a company makes them.
  teskal::testing::carpetasCompartidas();
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
      "(1, 'PD', 'PEDIDO DE CLIENTE', 1)");
  root.execute("INSERT INTO movinv_cab_" + anio +
                   " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, cab_suc, "
                   "cab_ven) VALUES (41, 1, 'PD', '41', ?, 900321457, 'Activo', '01', 79845123)",
               {anio + "-03-10"});
  // 40 reams of ink in stock: 50 ordered cannot go.
  root.execute("INSERT INTO movinv_det_" + anio +
               " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva) VALUES "
               "(411, 41, 'PAP-001', 1, 5, '19', 19), (412, 41, 'TIN-045', 1, 50, '19', 19)");
  // The totals follow the ordered quantities, 5 x 12,500 = 62,500 and 50 x 48,000 = 2,400,000,
  // whether or not the stock covers them.
  root.execute("INSERT INTO movinv_ven_" + anio +
               " (cab_id, det_id, ven_valuni, ven_total) VALUES (41, 411, 12500, 62500), "
               "(41, 412, 48000, 2400000)");
  // The relation's id is looked up by name instead of being written as a number. IGNORE lets the
  // insert pass when the link is already there, since empresaDeLineas does not empty this table.
  root.execute(
      "INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT 79845123, vinc_id FROM "
      "ref_tervinculos WHERE vinc_nombre = 'Vendedor'");
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);
  forms::ScopedForm dialogoReal("SALESDESK", "FRMFACSUMAREM",
                                [] { return std::make_unique<sales::FRMFACSUMAREM>(); });

  SinMensajes backend;
  auto f = std::make_shared<sales::FRMFACTURA>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  namespace hl = forms::headless;
  {
    AlAbrirseYCerrar dialogo("FRMFACSUMAREM", [](qt::FormWindow* w) {
      forms::Form& d = w->form();
      const auto& c = d.combo("CboCom");
      int i = 0;
      while (i < c.listCount() && c.list(i).rfind("PD", 0) != 0) ++i;
      ASSERT_LT(i, c.listCount());
      hl::chooseIndex(d, "CboCom", i);
      entrar(d, "TXTNIT", "900321457");
      ASSERT_EQ(d.grid("TABMOV").rows(), 2);
      // Ticking the order in the upper grid comes first; its two lines are then expected in
      // TABMOV1.
      ASSERT_TRUE(hl::editCell(d, "TABMOV", 1, 4, "1"));
      // Each line's warehouse chosen again checks its stock.
      const auto& det = d.grid("TABMOV1");
      ASSERT_EQ(det.rows(), 3);
      // Column 3 is the line's warehouse and column 4 its tick. The edit reruns the check: 5 of
      // paper against 200 gives 1, 50 of ink against 40 gives 0. det is a reference, so the checks
      // below read the grid as it stands after the edits.
      for (int r = 1; r <= 2; ++r) ASSERT_TRUE(hl::editCell(d, "TABMOV1", r, 3, "1"));
      EXPECT_EQ(det.textMatrix(1, 4), "1");
      EXPECT_EQ(det.textMatrix(2, 4), "0");
      hl::chooseIndex(d, "CboSuc", 0);
      hl::chooseIndex(d, "CboVen", 0);
      guardar(w, "factura_grupo_pedidos_dialogo");
      pulsar(w, "CMD-SALVAR");
    });
    hl::click(*f, "CMDSUMAREM");
    ASSERT_TRUE(dialogo.hecho());
  }
  std::string dichos;
  for (const auto& m : backend.mensajes) dichos += "[" + m + "]";
  // One line under the heading: the unticked ink stayed behind. It must hold before the next check
  // reads row 1.
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << dichos;
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 1), "PAP-001");
  QTest::qWait(20);
  guardar(ventana, "factura_grupo_pedidos_cargado");
  f->requestClose(forms::CloseReason::Program);
  std::error_code ec;
  std::filesystem::remove_all(carpeta, ec);
  unsetenv("TESKAL_TEMP_ROOT");
}

}  // namespace
