// The imported sales made documents: an invoice (through SALESDESK's save),
// a delivery note and an inventory issue, each sale one unit; a sale with a
// document, an unknown customer or payments that do not add up refused; a
// failure inside the writer leaving neither document nor mark; two sessions
// converting one sale; the desk's menu items over the selected rows.
#include "fuel/convertir_ventas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <thread>

#include "fuel/eds_fixture.h"
#include "platform/data/db_error.h"
#include "tests/support/barra_menu.h"

namespace teskal::fuel::testing {
namespace {

// Sets up company 1 with what a conversion reads: voucher types, accounts, stock, payment accounts
// and six sales. The tests then compare whole texts read back from the tables, so a change to a
// figure here usually changes an expected text below.
class ConversionesTest : public EdsTest {
 protected:
  void SetUp() override {
    // The base set-up must run first: it empties the eds_ tables and inserts the eds_config row
    // that the UPDATE further down fills with the document types and the warehouse. Run later, it
    // would wipe the sales.
    EdsTest::SetUp();
    // The desk's user works in the company: it numbers its documents.
    grant(usuario_, "emp", "1", "");
    // One right for each document type; the refusal test takes RM's away again to see the
    // conversion turned down.
    for (const char* t : {"FV", "RM", "SI"}) grant(usuario_, "com", t, "", t);
    tablasDelAnio(2026);
    // Emptied because the tests read some of these tables whole, expecting for instance no header
    // in movctb_cab_2026 after a failed conversion.
    for (const char* t :
         {"tmp_cabeza", "mae_prod_fam", "mae_iva", "mae_bodegas", "mae_comprobantes", "mae_puc",
          "movinv_rel_facturas", "movinv_cab_fe", "movinv_cab_2026", "movinv_det_2026",
          "movinv_ven_2026", "movinv_fpg_2026", "movctb_cab_2026", "movctb_det_2026",
          "movctb_doc_2026"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 1, 'ISLA', 1, 1)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_inv, puc_cos, "
        "puc_vdes) VALUES (1, 'COMB', 'COMBUSTIBLES', '413501', '143501', '613501', '417501')");
    // The base fixture inserts GAS-01 without a family. The family gives the accounts of the
    // voucher: 413501 for the income, 143501 for the inventory, 613501 for the cost.
    root().execute(
        "UPDATE mae_productos SET art_fam = 'COMB', art_controlex = 1 WHERE empresa = 1 AND "
        "art_codigo = 'GAS-01'");
    // Account codes are stored filled with zeros to 20 characters, so 110505 becomes
    // 11050500000000000000; asiento() strips those zeros before comparing.
    for (const char* c : {"110505", "111005", "413501", "143501", "613501", "417501"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
          "(1, 2026, RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
          {c});
    // The invoices numbered by their counter, the notes and issues by the sale.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_rem, "
        "com_controla, com_prox, com_fac_ini, com_fac_fin, com_inv_tip_doc) VALUES "
        "(1, 'EI', 'ENTRADAS', 1, 0, 0, 0, 1, 0, 0, 'Entrada'), "
        "(1, 'FV', 'FACTURA EDS', 0, 1, 0, 1, 100, 1, 5000, ''), "
        "(1, 'RM', 'REMISION EDS', 0, 0, 1, 0, 1, 0, 0, ''), "
        "(1, 'SI', 'SALIDA EDS', 1, 0, 0, 0, 1, 0, 0, 'Salida')");
    // 1000 gallons in stock at 9000 each.
    root().execute(
        "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, 1, 'EI', '1', '2026-06-01', 'Activo')");
    // The cost in force comes from this entry: 9000000 / 1000 = 9000 a gallon, so a sale of 10
    // gallons costs 90000, the figure in the expected vouchers.
    root().execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total) VALUES (1, 'GAS-01', 1, 1000, 9000, 9000000)");
    root().execute(
        "UPDATE eds_config SET tipo_factura = 'FV', tipo_remision = 'RM', tipo_salida = 'SI', "
        "bodega = 1 WHERE empresa = 1");
    // The sale lines carry the station's reference CORR; this row leads from it to the product
    // GAS-01.
    root().execute(
        "INSERT INTO eds_products (empresa, edsp_ref, edsp_description, edsp_teskalcod) VALUES "
        "(1, 'CORR', 'CORRIENTE', 'GAS-01')");
    root().execute(
        "INSERT INTO eds_cuentas_fpago (empresa, eds_cod_pago, eds_nom_pago, "
        "eds_teskal_cuenta) VALUES (1, '01', 'EFECTIVO', '110505'), "
        "(1, '02', 'TARJETA', '111005')");
    // 101 to 103 free, 104 already an invoice, 105 of an unknown customer,
    // 106 paid short.
    root().execute(
        "INSERT INTO eds_sales_cab (empresa, id, document, date_sale, total, customer_document, "
        "default_payment_code, default_payment_name, default_payment_value, teskalid, "
        "teskal_tipo, teskal_numero, remisiones) VALUES "
        "(1, 101, 'A-1', '2026-06-17 08:00:00', 100000, 900321457, '01', 'EFECTIVO', 100000, "
        "0, '', '', ''), "
        "(1, 102, 'A-2', '2026-06-17 09:00:00', 100000, 900321457, '01', 'EFECTIVO', 100000, "
        "0, '', '', ''), "
        "(1, 103, 'A-3', '2026-06-17 10:00:00', 100000, 900321457, '01', 'EFECTIVO', 100000, "
        "0, '', '', ''), "
        "(1, 104, 'A-4', '2026-06-17 11:00:00', 100000, 900321457, '01', 'EFECTIVO', 100000, "
        "55, 'FV', '7', 'FV 7'), "
        "(1, 105, 'A-5', '2026-06-17 12:00:00', 100000, 1032456781, '01', 'EFECTIVO', 100000, "
        "0, '', '', ''), "
        "(1, 106, 'A-6', '2026-06-17 13:00:00', 100000, 900321457, '01', 'EFECTIVO', 100000, "
        "0, '', '', '')");
    // Each sale has one line of 10 at 10000, which makes the 100000 of its header.
    for (int venta = 101; venta <= 106; ++venta)
      root().execute(
          "INSERT INTO eds_sales_det (empresa, sale_id, linea, product_ref, quantity, price, "
          "total) VALUES (1, ?, 1, 'CORR', 10, 10000, 100000)",
          {venta});
    // Sale 102 is paid in two parts, 60000 + 40000 = 100000. Sale 106 has one payment of 50000
    // against 100000 and must be refused, although the default payment in its header covers the
    // total. The other sales have no rows here and rely on that default.
    root().execute(
        "INSERT INTO eds_sales_pagos (empresa, id, sale_id, value, code, name) VALUES "
        "(1, 1, 102, 60000, '01', 'EFECTIVO'), (1, 2, 102, 40000, '02', 'TARJETA'), "
        "(1, 3, 106, 50000, '01', 'EFECTIVO')");
  }

  // Converts for company 1 as the desk's user. The step name left in `paso` is dropped, since
  // these tests look at the result or the exception.
  VentaConvertida convertir(std::uint64_t venta, Conversion c) {
    std::string paso;
    return convertirVenta(conexion(), 1, usuario_, venta, c, paso);
  }

  // The desk's own kind of connection: the user's account.
  data::Connection& conexion() {
    // Opened at the first conversion and kept for the rest of the test, so the failure test
    // converts again on the very connection whose unit has just failed.
    if (!conn_.isOpen()) conn_.open(conexionAdo().texto.trimmed());
    return conn_;
  }

  // The sale's mark in one text. The header id is reduced to 1 or 0 because its value is not known
  // beforehand; a sale without a document gives "0|0||||", with the year 0 and the four texts
  // empty.
  std::string marca(int venta) {
    return valor(
        "SELECT CONCAT(teskalid > 0, '|', teskal_ano, '|', teskal_tipo, '|', teskal_numero, "
        "'|', teskal_clase, '|', remisiones) FROM eds_sales_cab WHERE empresa = 1 AND id = ?",
        {venta});
  }

  // The documents stored, but the opening entry: type, number, customer, comment.
  std::string documentos() {
    // GROUP_CONCAT gives NULL when no row matches, so IFNULL turns "no documents" into the empty
    // text that the tests compare with.
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(cab_tip, ' ', cab_num, ' ', cab_nit, ' ', cab_comenta) "
        "ORDER BY cab_id SEPARATOR ';'), '') FROM movinv_cab_2026 WHERE cab_tip <> 'EI'");
  }

  // The voucher lines of the document's voucher: account, debit, credit.
  std::string asiento(const char* origen, std::uint32_t cabId) {
    // Origin and header id together find the voucher. Trimming the zeros is exact only for
    // accounts that do not end in 0 themselves, as is true of the six in SetUp. A document without
    // voucher lines gives an empty text.
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT(TRIM(TRAILING '0' FROM d.lmov_cta), ' ', "
        "d.lmov_debito, ' ', d.lmov_credito) ORDER BY d.lmov_orden, d.lmov_id SEPARATOR ';'), "
        "'') FROM movctb_det_2026 d JOIN movctb_cab_2026 c ON c.id = d.mov_id WHERE c.mov_origen = "
        "? AND c.mov_origen_id = ?",
        {origen, cabId});
  }

  data::Connection conn_;
};

TEST_F(ConversionesTest, EachKindMakesItsDocumentAndMarksTheSale) {
  struct Caso {
    std::uint64_t venta;
    Conversion clase;
    const char* documento;
    const char* marca;
    const char* origen;
    const char* asiento;
  };
  // The invoice's voucher holds both sides of the sale: 100000 from income 413501 to cash 110505,
  // and 10 x 9000 = 90000 from inventory 143501 to cost 613501, so debits and credits both add up
  // to 190000. The issue has only the cost pair, and the delivery note no voucher at all.
  const Caso casos[] = {
      {101, Conversion::Factura, "FV 100 900321457 FACTURA VENTA EDS 101",
       "1|2026|FV|100|FAC|FV 100", "ven",
       "110505 100000.00 0.00;413501 0.00 100000.00;143501 0.00 90000.00;"
       "613501 90000.00 0.00"},
      {102, Conversion::Remision, "RM 102 900321457 REMISION VENTA EDS 102",
       "1|2026|RM|102|REM|RM 102", "ven", ""},
      {103, Conversion::Salida, "SI 103 900321457 SALIDA VENTA EDS 103", "1|2026|SI|103|SAL|SI 103",
       "sal", "613501 90000.00 0.00;143501 0.00 90000.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.venta);
    // Clears the previous case's header so that documentos() returns just the one made now. Only
    // headers go: the checks after the loop still read the invoice's registry and payment rows.
    root().execute("DELETE FROM movinv_cab_2026 WHERE cab_tip <> 'EI'");
    const VentaConvertida hecha = convertir(c.venta, c.clase);
    EXPECT_EQ(documentos(), c.documento);
    EXPECT_EQ(marca(static_cast<int>(c.venta)), c.marca);
    // marca() only tells that the id is above zero; this compares it with the id the conversion
    // returned.
    EXPECT_EQ(valor("SELECT teskalid FROM eds_sales_cab WHERE empresa = 1 AND id = ?", {c.venta}),
              std::to_string(hecha.cabId));
    EXPECT_EQ(asiento(c.origen, hecha.cabId), c.asiento);
    // The goods left the warehouse at their cost.
    EXPECT_EQ(valor("SELECT CONCAT(det_cantidad, ' ', det_cosuni) FROM movinv_det_2026 WHERE "
                    "cab_id = ?",
                    {hecha.cabId}),
              "-10.0000 9000.0000");
  }
  // The invoice in the registry of invoices, paid in cash on its account (the
  // payment type kept in its 15 characters, as the form stores it).
  EXPECT_EQ(valor("SELECT CONCAT(tfac, ' ', nfac, ' ', ffac) FROM movinv_rel_facturas"),
            "FV 100 2026-06-17");
  // EFECTIVO has 8 letters, so 7 blanks fill it to 15 and the separator adds one more: 8 blanks
  // stand before the amount.
  EXPECT_EQ(valor("SELECT CONCAT(fpg_fpago, ' ', fpg_puc, ' ', fpg_tipo, ' ', fpg_valor) FROM "
                  "movinv_fpg_2026"),
            "Contado 110505 EFECTIVO        100000.00");
  // One invoice moves the FV counter from 100 to 101; the note and the issue leave it alone.
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), "101");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza"), "0");
}

TEST_F(ConversionesTest, TheRefusedSalesChangeNothing) {
  struct Caso {
    std::uint64_t venta;
    Conversion clase;
    const char* motivo;
  };
  // Sale 104 is refused for its document whatever the kind asked for. As RM's right is withdrawn
  // before the loop, its second case also shows that the existing document is reported ahead of
  // the missing permission. Number 1032456781 is removed from the third parties by the base
  // fixture, and sale 999 is never inserted.
  const Caso casos[] = {
      {104, Conversion::Factura, "La venta ya tiene documento FV 7"},
      {104, Conversion::Remision, "La venta ya tiene documento FV 7"},
      {105, Conversion::Factura, "El tercero no existe"},
      {105, Conversion::Salida, "El tercero no existe"},
      {106, Conversion::Factura,
       "El total de pagos no puede ser difrente al total del comprobante"},
      {999, Conversion::Factura, "La venta ya no existe"},
  };
  // The delivery notes' type taken from the user.
  root().execute("DELETE FROM usu_permisos WHERE id = ? AND op_com = 'RM'", {usuario_});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.venta);
    try {
      // If this returns, the next line fails the test. An exception of another type passes the
      // catch and fails the test as well.
      convertir(c.venta, c.clase);
      ADD_FAILURE() << "converted";
    } catch (const VentaRechazada& e) {
      EXPECT_STREQ(e.what(), c.motivo);
    }
  }
  try {
    // Sale 101 has a known customer and full payment, so the withdrawn right is the one reason
    // left to refuse it.
    convertir(101, Conversion::Remision);
    ADD_FAILURE() << "converted";
  } catch (const VentaRechazada& e) {
    EXPECT_STREQ(e.what(), "El usuario no tiene permiso para el comprobante RM");
  }
  // A refusal leaves no document and no mark, and uses up no number: the FV counter still stands
  // at 100.
  EXPECT_EQ(documentos(), "");
  EXPECT_EQ(marca(105), "0|0||||");
  EXPECT_EQ(marca(106), "0|0||||");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), "100");
}

TEST_F(ConversionesTest, AFailureInsideTheWriterLeavesNeitherDocumentNorMark) {
  struct Caso {
    const char* tabla;
    Conversion clase;
  };
  // Each kind is made to fail at a table its own writer inserts into, so the error comes from
  // inside the unit.
  for (const Caso& c : {Caso{"movinv_rel_facturas", Conversion::Factura},
                        Caso{"movinv_ven_2026", Conversion::Remision},
                        Caso{"movinv_det_2026", Conversion::Salida}}) {
    SCOPED_TRACE(c.tabla);
    // SIGNAL in a BEFORE INSERT trigger makes the insert itself fail. The table name is joined
    // into the text because SQL takes no parameter there. EdsTest drops this trigger by name in
    // SetUp and TearDown, so an aborted run does not leave it behind.
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    EXPECT_THROW(convertir(101, c.clase), data::DbError);
    // Dropped within the pass: the next case creates a trigger of the same name, and the
    // conversion after the loop needs the tables working.
    root().execute("DROP TRIGGER prueba_falla");
    EXPECT_EQ(documentos(), "");
    EXPECT_EQ(marca(101), "0|0||||");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2026"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza"), "0");
    // The number goes back with the rest of the unit, which is why the conversion after the loop
    // still gets 100.
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FV'"), "100");
  }
  // The same sale converts once the fault is gone.
  EXPECT_EQ(convertir(101, Conversion::Factura).numero, "100");
}

TEST_F(ConversionesTest, TwoSessionsConvertingOneSaleMakeOneDocument) {
  std::string motivos[2];
  std::thread hilos[2];
  for (int i = 0; i < 2; ++i)
    hilos[i] = std::thread([&, i] {
      // Each thread opens its own connection, since the row lock works between sessions.
      // Exceptions are caught here because one that left the thread's function would end the whole
      // program; an unexpected error also lands in motivos, where the comparison shows its text.
      try {
        data::Connection conn;
        conn.open(conexionAdo().texto.trimmed());
        std::string paso;
        convertirVenta(conn, 1, usuario_, 101, Conversion::Factura, paso);
        motivos[i] = "convertida";
      } catch (const std::exception& e) {
        motivos[i] = e.what();
      }
    });
  for (auto& t : hilos) t.join();
  // Either thread may win, so the results are sorted before comparing. Capitals sort before small
  // letters, which puts "La venta..." ahead of "convertida". The FV 100 in the refusal shows that
  // the loser read the winner's finished mark.
  std::sort(std::begin(motivos), std::end(motivos));
  EXPECT_EQ(motivos[0], "La venta ya tiene documento FV 100");
  EXPECT_EQ(motivos[1], "convertida");
  EXPECT_EQ(documentos(), "FV 100 900321457 FACTURA VENTA EDS 101");
}

// The desk on the imported sales of 2026-06-17.
class MenuConversionesTest : public ConversionesTest {
 protected:
  // Opens the desk with the sales loaded. Choosing the node only lays out the grid; the button
  // loads the rows. Seven rows are the header and sales 101 to 106.
  std::shared_ptr<forms::Form> ventas() {
    auto f = escritorio();
    hl::clickNode(*f, "tvMenu", "IMP-SAL");
    hl::click(*f, "CMD-EJECUTA");
    EXPECT_EQ(f->grid("TABMOV").rows(), 7);
    return f;
  }
};

TEST_F(MenuConversionesTest, TheSelectedSalesBecomeInvoicesInTheGridsOrder) {
  auto f = ventas();
  auto& g = f->grid("TABMOV");
  // Sale 104 is already an invoice; the grid gives its rows from the top.
  elegir(*f, {4, 2, 1});
  // The answer is queued before the menu item is chosen, because the question is asked and
  // answered inside that call.
  h.answers.push_back(forms::mb::kYes);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuContab");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de ejecutar el proceso");
  // The refused sale is told as a failure of its own, and the run goes on.
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método ", 0), 0u);
  const std::string fin = "-  Error Id. La venta ya tiene documento FV 7";
  EXPECT_EQ(h.messages[1].text.substr(h.messages[1].text.size() - fin.size()), fin)
      << h.messages[1].text;
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  // Rows were clicked 4, 2, 1, yet sale 101 in row 1 gets number 100 and sale 102 gets 101: the
  // run follows the grid, not the clicks.
  EXPECT_EQ(marca(101), "1|2026|FV|100|FAC|FV 100");
  EXPECT_EQ(marca(102), "1|2026|FV|101|FAC|FV 101");
  // Column 13 is the "CTB Teskal" check box. Row 4 is ticked for the document it already had; row
  // 3 was not chosen and stays clear.
  for (const int r : {1, 2, 4}) EXPECT_EQ(g.value(r, 13).toInt64(), 1) << r;
  EXPECT_EQ(g.value(3, 13).toInt64(), 0);
  EXPECT_FALSE(f->label("lblestadoproc").visible());
  EXPECT_FALSE(f->label("lblConteo").visible());
}

TEST_F(MenuConversionesTest, ANoToTheQuestionConvertsNothing) {
  auto f = ventas();
  elegir(*f, {1});
  for (const char* m : {"mnuContab", "mnuInvSal", "mnuRem"}) {
    // Cleared in each pass, so a count of one means the question and nothing after it.
    h.messages.clear();
    h.answers.push_back(forms::mb::kNo);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", m);
    ASSERT_EQ(h.messages.size(), 1u) << m;
  }
  EXPECT_EQ(documentos(), "");
  EXPECT_EQ(f->grid("TABMOV").value(1, 13).toInt64(), 0);
}

TEST_F(MenuConversionesTest, ADeliveryNoteAndAnIssueFromTheMenu) {
  auto f = ventas();
  elegir(*f, {2});
  h.answers.push_back(forms::mb::kYes);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuRem");
  // The first click of elegir() comes without Ctrl and starts a new selection. Were row 2 still
  // chosen, its sale would be refused and a third message would break the count below.
  elegir(*f, {3});
  h.answers.push_back(forms::mb::kYes);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuInvSal");
  EXPECT_EQ(documentos(),
            "RM 102 900321457 REMISION VENTA EDS 102;SI 103 900321457 SALIDA VENTA EDS 103");
  // Only the two questions: a run that converts every sale says nothing.
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "Está seguro de ejecutar el proceso");
  EXPECT_EQ(f->grid("TABMOV").value(3, 13).toInt64(), 1);
}

}  // namespace
}  // namespace teskal::fuel::testing
