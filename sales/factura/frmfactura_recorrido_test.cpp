// A clerk's invoice capture from the sales browser's New, headless against
// the real database: a voucher type and a customer picked, lines added,
// changed and removed through the entry boxes, the totals and the default
// payment they give, and the close that discards the unsaved capture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/headless/headless.h"
#include "sales/factura/frmfactura.h"
#include "sales/factura/pago_test_helper.h"
#include "sales/navegador/frmven.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Drives the real invoice form through its own boxes and buttons and checks both what the screen
// shows and what the work tables hold. SetUp seeds one small company, whose rows refer to each
// other by code, so a changed price, rate or credit term alters the expected figures in the test.
// The invoice steps sit in a script registered before the sales browser opens and run when the New
// button brings the invoice up. The work id they store in an outer variable lets the test body
// query the tables again once the invoice has closed.
constexpr long long kCliente = 800100200;

class FrmFacturaRecorridoTest : public teskal::testing::SessionTest {
 protected:
  // Undoes SetUp in reverse: the server day it fixed is replaced before the base class tears down.
  void TearDown() override {
    data::fixServerDay("");
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, which the captures take as their date.
    forms::fixToday({2025, 3, 18});
    // The sales browser's today, the server's, is the same day.
    data::fixServerDay("2025-03-18");
    // Read after the day is fixed, so the year is 2025 and the movement tables used below are
    // movinv_cab_2025 and movinv_det_2025. tablasDelAnio comes before the first statements that
    // name them.
    const Date hoy = Date::today();
    const long long anio = hoy.year;
    const std::string y = std::to_string(anio);
    tablasDelAnio(anio);
    // The deletes have no WHERE, so they empty these tables for every company. Leftover rows could
    // change the stock, or the order of the voucher types that the test picks by index.
    for (const std::string& t :
         {std::string("tmp_cabeza"), std::string("mae_comprobantes"), std::string("mae_terceros"),
          std::string("mae_puc"), std::string("mae_productos"), std::string("mae_iva"),
          std::string("mae_bodegas"), std::string("mae_zonas"), "movinv_det_" + y,
          "movinv_cab_" + y})
      root().execute("DELETE FROM " + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    // The form connects as this new user, through the connection text built from the same id and
    // password, while the fixture seeds and checks through root().
    const std::string id = uniqueId("cajera");
    createUser(id, "Usuario " + id, "A", 0, "01", "Clave.2024");
    conexionAdo().texto = userConnectionText(id, "Clave.2024");
    linkageUsuario().usuario = id;
    linkageUsuario().tipo = "A";
    // The branch invoices with FE; the clerk picks FV. Both number themselves.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
        "com_fac_desc, com_inv_tip_doc) VALUES (1, 'EI', 'Entradas', 1, 0, 0, 0, 'Entrada'), "
        "(1, 'FE', 'Factura electrónica', 0, 1, 1, 1, ''), "
        "(1, 'FV', 'Factura de venta', 0, 1, 1, 1, '')");
    // suc_fac is why the invoice is expected to open on FE before the clerk picks anything.
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, centro, zona, vendedor, lp, suc_fac) "
        "VALUES (1, '01', 'Principal', 'C01', 'Z1', 0, 1, 'FE')");
    root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'Centro')");
    // Accounts are stored per year, hence the two anio parameters. The second, flagged
    // puc_tipo_cxc, is the one the credit payment is expected to land on.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
        "puc_tipo_caja, puc_tipo_cxc, puc_tipo_fpago) VALUES "
        "(1, ?, '11050500000000000000', '11220000000000000000', 'Caja general', 'aux', 1, 0, 1),"
        "(1, ?, '13050500000000000000', '11220000000000000000', 'Clientes nacionales', 'aux', 0, "
        "1, 1)",
        {anio, anio});
    // A 30-day customer with a quota, of branch 01 and seller 80555.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_SUC, TER_ZON, "
        "TER_VENDEDOR, TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL) VALUES "
        "(800100200, 'Distribuidora del Valle', 'Calle 5', '6025551234', '01', 'Z1', 80555, 30, "
        "1, 5000000), (80555, 'Vendedor Uno', '', '', '', '', 0, 0, 1, 0)");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 1, 'PRINCIPAL', 1, 1)");
    // P1 costs 100 before VAT; PINC has art_inc_iva set, so its 119 already holds the 19 % (100 x
    // 1.19).
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
        "art_inc_iva, art_pre_vta1, art_tope_desc) VALUES "
        "(1, 'P1', 'TORNILLO', 1, '19', 0, 100, 100), (1, 'PINC', 'PINTURA', 1, '19', 1, 119, "
        "100)");
    root().execute("INSERT INTO movinv_cab_" + y +
                   " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
                   "(1, 1, 'EI', '2025-03-18', 'Activo')");
    // Opening stock of 10 P1 and 20 PINC. The test enters at most 4 + 3 = 7 P1 and 1 PINC, so
    // quantities stay within it.
    root().execute("INSERT INTO movinv_det_" + y +
                   " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                   "(1, 'P1', 1, 10, 500), (1, 'PINC', 1, 20, 1000)");
    h.standIn("SALESDESK", "FRMVEN", [] { return std::make_unique<FRMVEN>(); });
    h.standIn("SALESDESK", "FRMFACTURA", [] { return std::make_unique<FRMFACTURA>(); });
  }

  // Return follows the typing so that the box's own handling has run before the caller's next step
  // or check.
  static void enter(Form& f, const char* caja, const std::string& valor) {
    hl::focus(f, caja);
    hl::type(f, caja, valor);
    hl::press(f, vk::kReturn);
  }

  // A line as the clerk types it: product, warehouse, quantity, discount.
  static void linea(Form& f, const char* cod, const char* cant, const char* desc = nullptr) {
    enter(f, "TxtCod", cod);
    enter(f, "TxtBod", "1");
    enter(f, "TxtCantidad", cant);
    // A null discount leaves the box untouched, which differs from typing a zero.
    if (desc) enter(f, "TxtPorDesc", desc);
    hl::click(f, "CMDADD");
  }

  // Gives one string per work line: code, quantity, total, discount and taxable base, the amounts
  // at two decimals. Ordering by tmp_id_det makes the result comparable with a fixed list.
  std::vector<std::string> filasTrabajo(long long tmpId) {
    data::Recordset rs(root(),
                       "SELECT tmp_cod, tmp_cantidad, tmp_valort, tmp_valdesc, tmp_baseimp FROM "
                       "tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det",
                       {tmpId});
    std::vector<std::string> r;
    for (; !rs.eof(); rs.moveNext())
      r.push_back(rs["tmp_cod"].str() + " " + rs["tmp_cantidad"].decimal().toString(2) + " " +
                  rs["tmp_valort"].decimal().toString(2) + " " +
                  rs["tmp_valdesc"].decimal().toString(2) + " " +
                  rs["tmp_baseimp"].decimal().toString(2));
    return r;
  }
  // Reads the first field of the first row, so the query must take exactly one parameter and
  // return a row.
  long long numero(const std::string& sql, long long id) {
    data::Recordset rs(root(), sql, {id});
    return rs.field(0).int64();
  }
};

TEST_F(FrmFacturaRecorridoTest, AnInvoiceCapturedFromTheBrowsersNewAndDiscardedOnClose) {
  long long tmpId = 0;
  bool visto = false;
  // An ASSERT that fails in here leaves only the lambda, and the test body carries on after the
  // click. The captured references stay valid because the click happens inside the test.
  h.script("FRMFACTURA", [&](Form& form) {
    auto& f = static_cast<FRMFACTURA&>(form);
    visto = true;
    ASSERT_EQ(f.st.comprobante.codigo, "FE");  // the branch's
    hl::chooseIndex(f, "CboCom", 0);
    ASSERT_EQ(f.st.comprobante.codigo, "FV");
    enter(f, "TxtIDCliente", std::to_string(kCliente));
    ASSERT_EQ(f.st.clienteValidado, kCliente);
    EXPECT_EQ(f.label("LblNomProvee").caption(), "Distribuidora del Valle");
    EXPECT_EQ(f.text("txtVen").text(), "80555");

    linea(f, "P1", "4");
    // The streamed text is evaluated only on failure, when there is a message, so back() is not
    // called on an empty list.
    ASSERT_TRUE(h.messages.empty()) << h.messages.back().text;
    tmpId = f.tmpId();
    ASSERT_GT(tmpId, 0);
    EXPECT_FALSE(f.combo("CboCom").enabled());
    linea(f, "PINC", "1", "10");
    linea(f, "P1", "3");
    ASSERT_TRUE(h.messages.empty()) << h.messages.back().text;
    auto& tabmov = f.grid("TABMOV");
    // Row 0 is the heading, so three lines make four rows.
    ASSERT_EQ(tabmov.rows(), 4);

    EXPECT_EQ(tabmov.value(1, 5), Decimal(4));
    EXPECT_EQ(tabmov.value(1, 12), Decimal(400));
    // The last line removed.
    hl::clickCell(f, "TABMOV", 3, 1);
    // Queued before the click, because the confirmation is asked while the click is being handled.
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMDRET");
    EXPECT_EQ(tabmov.rows(), 3);
    // PINC: 10 % of 119 is 11.90, and the remaining 107.10 / 1.19 gives a base of 90.
    EXPECT_EQ(filasTrabajo(tmpId), (std::vector<std::string>{"P1 4.00 400.00 0.00 400.00",
                                                             "PINC 1.00 119.00 11.90 90.00"}));

    // 400 and 90 net, their VAT 93.10 at 19 % on 490; the included VAT taken out of
    // the second line's price and discount (119 and 11.90 are 100 and 10 before tax).
    const auto& t = f.grid("VSFlexTotal");
    std::vector<std::string> totales;
    for (int r = 1; r < t.rows(); ++r)
      totales.push_back(t.textMatrix(r, 0) + " " + t.value(r, 5).toString(2));
    // The subtotal is before tax and discount, 400 + 100; then 500 - 10 + 93.10 = 583.10.
    EXPECT_EQ(totales, (std::vector<std::string>{"Subtotal 500.00", "Descuento -10.00", "IVA 93.10",
                                                 "TOTAL DOCUMENTO 583.10"}));
    EXPECT_EQ(f.text("TxtTOTAL").value(), Decimal::fromString("583.10"));
    // The customer's 30 days: one credit payment of the whole total.
    const auto& pago = f.grid("VSFPago");
    ASSERT_EQ(pago.rows(), 2);
    EXPECT_EQ(pago.textMatrix(1, 0), "Crédito");
    EXPECT_EQ(pago.value(1, 2), Decimal(30));
    // The cell holds more than the bare account, so the helper extracts the code, which comes
    // without the trailing zeros stored in mae_puc.
    EXPECT_EQ(testing::codigoDePago(pago.textMatrix(1, 1)), "130505");
    EXPECT_EQ(pago.value(1, 3), Decimal::fromString("583.10"));
    EXPECT_EQ(f.text("TxtTOTALREC").value(), Decimal::fromString("583.10"));
    EXPECT_EQ(numero("SELECT tmp_nit FROM tmp_cabeza WHERE tmp_id = ?", tmpId), kCliente);

    // Leaving drops the capture, without asking.
    hl::closeBox(f);
    EXPECT_FALSE(f.isOpen());
  });
  auto ven = h.open("FRMVEN", "SALESDESK.DLL");
  ASSERT_TRUE(ven) << ven.message;
  hl::click(*ven.form, "AMCBFAC");
  hl::click(*ven.form, "CMD-NUEVO");
  // Without this check a script that never ran would leave tmpId at 0, and the zero counts below
  // could pass without proving anything.
  ASSERT_TRUE(visto);
  std::vector<std::string> textos;
  for (const auto& m : h.messages) textos.push_back(m.text);
  // The full message list is compared: the line removal's question is the only one, which shows
  // that closing asked nothing.
  EXPECT_EQ(textos, (std::vector<std::string>{"Está seguro de eliminar el registro ?"}));
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", tmpId), 0);
  EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", tmpId), 0);
  EXPECT_TRUE(ven.form->isOpen());
}

}  // namespace
}  // namespace teskal::sales
