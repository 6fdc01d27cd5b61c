// The customers' historic sales documents imported from their workbooks, on
// the real database from an ordinary user's account: Ombrevia's and
// Lumbrasca's invoicing, Quorvantis' invoices and delivery notes, quotations
// and orders.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/documento/documento_inventario.h"
#include "erp/erp_forms.h"
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_test_fixture.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/session_test.h"

namespace teskal::erp {
namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::FilasLibro;

// A row of a workbook by its columns (1 is A); the others blank.
std::vector<CeldaLibro> fila(const std::map<int, CeldaLibro>& celdas) {
  // A std::map keeps its keys in order, so rbegin holds the highest column and the row is exactly
  // that long: a highest key of 11 gives 11 cells. The map must hold at least one cell, for an
  // empty one has no last element to read.
  std::vector<CeldaLibro> r(static_cast<std::size_t>(celdas.rbegin()->first), std::string());
  // Columns count from 1 and the vector from 0, so column 1 lands in r[0]; a key of 0 would fall
  // outside the row.
  for (const auto& [col, v] : celdas) r[static_cast<std::size_t>(col - 1)] = v;
  return r;
}

// Starts each case from emptied document tables of 2016 and 2017 and a small fixed set of masters.
// The cases lean on both: they count whole tables without filtering by run, and they name codes
// known to be absent when they want a refusal.
class ImportarVentasTest : public erp::ImportarFixture {
 protected:
  // Order matters here: the session first, then the year tables and the masters, and the user's
  // entry with the menu last, when all that an import looks up is in place.
  void SetUp() override {
    // The parent ImportarFixture has no SetUp of its own, so its base's is called by name;
    // TearDown does go through the parent, which has the workbook folder to remove.
    SessionTest::SetUp();
    // Pins the program's today, so that a case gives the same result whatever day it is run; the
    // documents' dates are years before it.
    forms::fixToday({2030, 6, 20});
    // The tables are kept one set per year, and the year of a document's date picks the set. Both
    // years are made ready before they are emptied; a case that needs a year without tables uses
    // one far from these.
    for (int ano : {2016, 2017}) {
      tablasDelAnio(ano);
      for (const char* t : {"cab", "det", "ven", "fpg", "lot", "ser", "quorvantis", "ccm"})
        root().execute("DELETE FROM movinv_" + std::string(t) + "_" + std::to_string(ano));
      // Emptied so that a count of 0 after an import proves that the import wrote no voucher.
      root().execute("DELETE FROM movctb_cab_" + std::to_string(ano));
    }
    root().execute("DELETE FROM movinv_rel_facturas");
    // A month left locked here would have the document writer refuse that month's documents in
    // cases that expect them written.
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1");
    // The document types the cases use. 'ZZ' exists as a type though the zones' table lacks it,
    // 'EE' is the entry that puts stock in a warehouse, and 'QQ' is left out on purpose for the
    // refusal of an unknown type. The counter com_prox is not named, so it starts at its column's
    // default.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_inv, "
        "com_inv_tip_doc) VALUES (1, 'AB', 'Factura AB', 1, 0, ''), (1, 'AC', 'Factura AC', 1, 0, "
        "''), (1, 'GR', 'Factura GR', 1, 0, ''), (1, 'ZZ', 'Otra', 1, 0, ''), (1, 'FACTU', "
        "'Factura', 1, 0, ''), (1, 'ORDEN', 'Orden', 0, 0, ''), (1, 'DEV', 'Devolucion', 0, 0, "
        "''), (1, 'CJ', 'Caja', 1, 0, ''), (1, 'REMIS', 'Remision', 0, 0, ''), (1, 'COTIZ', "
        "'Cotizacion', 0, 0, ''), (1, 'AJIN-', 'Ajuste', 0, 0, ''), (1, 'DESPA', 'Despacho', 0, "
        "0, ''), (1, 'EE', 'Entrada', 0, 1, 'Entrada')");
    // Company 1 is left with warehouses 1 and 2 alone; the refusals name others, such as 7, 9 or
    // 77.
    root().execute("DELETE FROM mae_bodegas WHERE empresa = 1");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'UNO'), (1, 2, "
        "'DOS')");
    root().execute("DELETE FROM mae_productos WHERE empresa = 1");
    // One product for each path: P1 is plain with its tax included, LOTE and SERIE carry the lot
    // and the serial mark, SINTAR has a tax code with no row in mae_iva, and FALLA is an ordinary
    // product until a case's trigger fails on its code.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_lote, "
        "art_serie, art_iva, art_inc_iva) VALUES (1, 'P1', 'UNO', 1, 0, 0, '16', 1), (1, "
        "'LOTE', 'CON LOTE', 1, 1, 0, '16', 0), (1, 'SERIE', 'CON SERIE', 1, 0, 1, '16', 0), "
        "(1, 'SINTAR', 'SIN TARIFA', 0, 0, 0, 'XX', 0), (1, 'FALLA', 'FALLA', 1, 0, 0, '16', 0)");
    root().execute("DELETE FROM mae_iva WHERE empresa = 1");
    // The one tax rate of the company. SINTAR's code 'XX' finds none, and its lines are expected
    // at 0.00.
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '16', 16)");
    // These rows carry no company and are not deleted first, so IGNORE leaves one that is already
    // there as it stands. It also puts back third party 1 after the case that deletes it.
    root().execute(
        "INSERT IGNORE INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (1, 'CONTADO'), "
        "(900123456, 'CLIENTE')");
    root().execute("DELETE FROM mae_sucursales WHERE empresa = 1");
    // Branches 1000, 2000 and 3000 are the places that the types AB, AC and GR are given by their
    // import; S1 is the one that the other workbooks' rows name in a cell.
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '1000', 'A'), (1, '2000', "
        "'B'), (1, '3000', 'C'), (1, 'S1', 'D')");
    root().execute("DELETE FROM mae_centros WHERE empresa = 1");
    // V1, V4 and V3 are the cost centres that go with branches 1000, 2000 and 3000, in that order;
    // C1 is the one written in the other workbooks' cells.
    root().execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'V1', 'A'), (1, 'V4', 'B'), "
        "(1, 'V3', 'C'), (1, 'C1', 'D')");
    // Grants option 5 on top of the three that entrar gives by default.
    entrar("ven", {"1", "2", "4", "5"});
  }
  void TearDown() override {
    // A trigger belongs to the table and outlives the case that created it, so a later case
    // inserting the same product would fail too. IF EXISTS is needed because this runs after each
    // case and one alone creates it.
    root().execute("DROP TRIGGER IF EXISTS movinv_det_2016_falla");
    ImportarFixture::TearDown();
  }

  // The header of type and number in the year, as "col|col|...".
  std::string cabeza(int ano, const std::string& tipo, const std::string& numero,
                     const std::string& columnas) {
    // CONCAT_WS leaves out a NULL together with its separator but keeps an empty string: three
    // blank columns read "||", while a NULL date makes the text one field shorter. When several
    // headers share the key, valor reads the first row; when there is none it gives "(ninguno)".
    return valor("SELECT CONCAT_WS('|', " + columnas + ") FROM movinv_cab_" + std::to_string(ano) +
                 " WHERE empresa = 1 AND cab_tip = '" + tipo + "' AND cab_num = '" + numero + "'");
  }
  // Its lines in order, "col col ..." joined by "; ".
  std::string lineas(int ano, const std::string& tipo, const std::string& numero,
                     const std::string& columnas, const std::string& tabla = "") {
    const std::string a = std::to_string(ano);
    // COLUMNAS and TABLA are pasted into the query and may use its aliases: c the header, d the
    // line, v the sale row. The sale row is a LEFT JOIN, so a line without one still shows.
    // Documents that share type and number have their lines joined in one text, so callers use a
    // key written once.
    return valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', " + columnas + ") ORDER BY d.det_id " +
                 "SEPARATOR '; ') FROM movinv_cab_" + a + " c JOIN movinv_det_" + a +
                 " d ON d.cab_id = c.cab_id LEFT JOIN movinv_ven_" + a +
                 " v ON v.det_id = d.det_id " + tabla + " WHERE c.empresa = 1 AND c.cab_tip = '" +
                 tipo + "' AND c.cab_num = '" + numero + "'");
  }
};

// A row of Ombrevia's invoicing workbook.
std::vector<CeldaLibro> filaOmbrevia(const std::string& tipo, const std::string& numero,
                                     const std::string& fecha, const std::string& producto,
                                     CeldaLibro bodega, CeldaLibro cantidad, CeldaLibro precio,
                                     const std::string& concepto = "VENTA") {
  // Columns 6, 8 and 9 stay blank. CONCEPTO goes to each line, and the first row's also becomes
  // the comment of the header.
  return fila({{1, tipo},
               {2, numero},
               {3, fecha},
               {4, concepto},
               {5, producto},
               {7, bodega},
               {10, cantidad},
               {11, precio}});
}

TEST_F(ImportarVentasTest, OmbreviaInvoicesAreCashSalesAtTheStocksAverageCost) {
  // Ten units at 12.30 in warehouse 1 before the invoices.
  root().execute(
      "INSERT INTO movinv_cab_2016 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'EE', '1', "
      "'2016-01-02')");
  // det_total is the cost of all ten units, so the average is 12.30 / 10 = 1.23 each.
  root().execute(
      "INSERT INTO movinv_det_2016 (cab_id, det_cod, det_bod, det_cantidad, det_total) SELECT "
      "cab_id, 'P1', 1, 10, 12.30 FROM movinv_cab_2016 WHERE cab_tip = 'EE'");
  // Rows 1 and 2 share type and number and make one invoice. The first sells 3 at 10.505: the
  // price is cut to 10.50, the sale is 31.50, and the cost is 3 x 1.23 = 3.69, stored negative as
  // the goods leave. The second brings -2, so 2 come back at 4.00, a sale of 8.00.
  const auto m =
      importar(importarFacturacionOmbrevia,
               {filaOmbrevia("AB", "100", "2016/03/15", "P1", 1.0, 3.0, 10.505, "PRIMERA"),
                filaOmbrevia("AB", "100", "2017/01/01", "P1", 2.0, -2.0, 4.0, "SEGUNDA"),
                filaOmbrevia("AC", "101", "2016-03-16", "SINTAR", 2.0, 2.0, 1.0),
                filaOmbrevia("GR", "102", "2016/03/17", "P1", 1.0, 2.0, 1.0)});
  // gtest evaluates what is streamed after an expectation only when it fails, so m[0] is read just
  // when there is a message.
  EXPECT_TRUE(m.empty()) << m[0];
  // One workbook is asked for in the whole run, whatever the number of invoices in it.
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a Teskal Inventarios");
  // The customer and the seller are both 1 and the header's warehouse is 0, none of them read from
  // the row. The control document is the invoice itself, and its due date is its own date, as fits
  // a cash sale.
  EXPECT_EQ(cabeza(2016, "AB", "100",
                   "DATE_FORMAT(cab_fec, '%Y%m%d'), RTRIM(cab_comenta), cab_nit, cab_ven, "
                   "cab_bod1, cab_zon, cab_suc, cab_cen, cab_ctrl_doc, cab_ctrl_num, "
                   "DATE_FORMAT(cab_ctrl_ven, '%Y%m%d'), cab_estado"),
            "20160315|PRIMERA|1|1|0|V1|1000|V1|AB|100|20160315|Activo");
  // Zone, branch and centre have no cells in this workbook: they follow from the type, and each of
  // the three types has its own.
  EXPECT_EQ(cabeza(2016, "AC", "101", "cab_zon, cab_suc, cab_cen"), "L1|2000|V4");
  EXPECT_EQ(cabeza(2016, "GR", "102", "cab_zon, cab_suc, cab_cen"), "G1|3000|V3");
  // The second row's other date and year change nothing: it is a line of the first's.
  EXPECT_EQ(lineas(2016, "AB", "100",
                   "d.det_cod, d.det_bod, d.det_cantidad, d.det_cosuni, d.det_total, d.det_inv, "
                   "d.det_codiva, d.det_poriva, d.det_inciva, v.ven_mon, v.ven_valuni, "
                   "v.ven_valuni_mon, v.ven_total, v.ven_total_mon, RTRIM(v.ven_concepto)"),
            "P1 1 -3.0000 1.2300 -3.69 1 16 16.00 1 1 10.5000 10.5000 31.50 31.50 PRIMERA; "
            "P1 2 2.0000 0.0000 0.00 1 16 16.00 1 1 4.0000 4.0000 8.00 8.00 SEGUNDA");
  // The comment and the concepts keep their whole fields, blank-filled.
  EXPECT_EQ(cabeza(2016, "AB", "100", "CHAR_LENGTH(cab_comenta)"), "100");
  EXPECT_EQ(lineas(2016, "AB", "100", "CHAR_LENGTH(v.ven_concepto)"), "500; 500");
  // A code without a tariff has 0; no stock in warehouse 2 is cost 0.
  EXPECT_EQ(lineas(2016, "AC", "101", "d.det_inv, d.det_codiva, d.det_poriva, d.det_cosuni"),
            "0 XX 0.00 0.0000");
  // The two rows of the invoice give one payment row: payment belongs to the document, not to its
  // lines.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', f.fpg_fpago, f.fpg_puc, f.fpg_dias) "
                  "SEPARATOR '; ') FROM movinv_fpg_2016 f JOIN movinv_cab_2016 c ON c.cab_id = "
                  "f.cab_id WHERE c.cab_tip = 'AB'"),
            "Contado 110505 0");
  // The second row's 2017 date opened nothing in that year's tables: the first row's date picks
  // the year for the whole document.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2017"), 0);
}

// A type outside the table of zones takes the zone, branch and centre of the
// invoice before it; the first invoice of a run has none before it.
TEST_F(ImportarVentasTest, OmbreviaATypeOutsideTheTableKeepsThePreviousInvoicesPlace) {
  // The same type comes before and after an AB invoice, so the run shows both outcomes: with
  // nothing before it the place is blank, after AB it is AB's.
  const auto m = importar(importarFacturacionOmbrevia,
                          {filaOmbrevia("ZZ", "1", "2016/03/14", "P1", 1.0, 1.0, 1.0),
                           filaOmbrevia("AB", "2", "2016/03/14", "P1", 1.0, 1.0, 1.0),
                           filaOmbrevia("ZZ", "3", "2016/03/15", "P1", 1.0, 1.0, 1.0)});
  EXPECT_TRUE(m.empty()) << m[0];
  // Three blank strings, not NULLs, which CONCAT_WS would have dropped along with the bars.
  EXPECT_EQ(cabeza(2016, "ZZ", "1", "cab_zon, cab_suc, cab_cen"), "||");
  EXPECT_EQ(cabeza(2016, "ZZ", "3", "cab_zon, cab_suc, cab_cen"), "V1|1000|V1");
}

// A row naming a product, warehouse, branch or cost centre the company lacks
// refuses its invoice, the invoice before it written; so does third party 1,
// every invoice's customer, when the company lacks it.
TEST_F(ImportarVentasTest, OmbreviaRefusesARowNamingWhatDoesNotExistAndWritesTheInvoiceBefore) {
  // AC's branch and GR's cost centre are missing; AB's place is whole.
  root().execute("DELETE FROM mae_sucursales WHERE empresa = 1 AND cod = '2000'");
  // SetUp writes both deleted rows again, so the next case finds them whole.
  root().execute("DELETE FROM mae_centros WHERE empresa = 1 AND cod = 'V3'");
  // QUE names the case in a failure, FILA is the workbook's second data row, and RAZON is the text
  // expected right after its row number.
  struct Caso {
    const char* que;
    std::vector<CeldaLibro> fila;
    const char* razon;
  };
  // The warehouse cell keeps its last four digits, so 12345 is looked up, and refused, as 2345. AC
  // and GR are refused for the branch and the centre that their type gives them, though the row
  // itself names neither.
  const Caso casos[] = {
      {"producto", filaOmbrevia("AB", "9", "2016/03/15", "NADA", 1.0, 1.0, 1.0),
       "El producto NADA no existe"},
      {"bodega", filaOmbrevia("AB", "9", "2016/03/15", "P1", 7.0, 1.0, 1.0),
       "La bodega 7 no existe"},
      {"bodega de cinco cifras", filaOmbrevia("AB", "9", "2016/03/15", "P1", 12345.0, 1.0, 1.0),
       "La bodega 2345 no existe"},
      {"sucursal", filaOmbrevia("AC", "9", "2016/03/15", "P1", 1.0, 1.0, 1.0),
       "La sucursal 2000 no existe"},
      {"centro de costo", filaOmbrevia("GR", "9", "2016/03/15", "P1", 1.0, 1.0, 1.0),
       "El centro de costo V3 no existe"},
  };
  int numero = 0;
  // Each workbook is a good invoice in row 2 and the case's in row 3, since row 1 is the header
  // that libro adds. The messages name rows by that count.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // What earlier turns wrote stays in the table, so each good invoice takes a number of its own.
    // They run from 1 to 5 and do not meet the 9 of the refused ones.
    const std::string n = std::to_string(++numero);
    const auto m = importar(importarFacturacionOmbrevia,
                            {filaOmbrevia("AB", n, "2016/03/14", "P1", 1.0, 1.0, 1.0), c.fila});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("Fila 3: " + std::string(c.razon)), std::string::npos) << m[0];
    // The report lists the refused row alone; a written invoice is not mentioned.
    EXPECT_EQ(m[0].find("Fila 2"), std::string::npos) << m[0];
    EXPECT_EQ(h.messages.back().title, "Teskal - Importar Datos");
    EXPECT_EQ(cabeza(2016, "AB", n, "cab_nit, cab_suc, cab_cen"), "1|1000|V1")
        << "the invoice before it is written";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_num = '9'"), 0);
  }
  // Deleted after the loop, because each good invoice in it needs this customer to be written.
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 1");
  const auto m = importar(importarFacturacionOmbrevia,
                          {filaOmbrevia("AB", "10", "2016/03/14", "P1", 1.0, 1.0, 1.0)});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Fila 2: El tercero 1 no existe"), std::string::npos) << m[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_num = '10'"), 0);
}

// A failure of the database ends the run, unlike a refused row. The 2088 invoice fails when its
// line's cost is asked of tables that do not exist; the day-first date has no year at positions 1
// to 4 and fails later, at the header.
TEST_F(ImportarVentasTest, OmbreviaAnInvoiceOfAYearWithoutTablesStopsTheRun) {
  for (const auto& [fecha, paso] : {std::pair{"2088/03/15", "TRAER-COSTO-COMPRA"},
                                    std::pair{"15/03/2016", "ESCRIBIR-CABEZA"}}) {
    SCOPED_TRACE(fecha);
    // Both turns write the same good invoice, number 1, so the first turn's copy must go before
    // the second's is looked for.
    root().execute("DELETE FROM movinv_cab_2016");
    const auto m = importar(importarFacturacionOmbrevia,
                            {filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 1.0, 1.0),
                             filaOmbrevia("AC", "2", fecha, "P1", 1.0, 1.0, 1.0),
                             filaOmbrevia("AC", "3", "2016/03/16", "P1", 1.0, 1.0, 1.0)});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    // rfind with position 0 can match at the start alone, so this asks whether the message begins
    // with the step.
    EXPECT_EQ(m[0].rfind(std::string("Se generó error en el Método ") + paso, 0), 0u) << m[0];
    // Invoice 1 was stored before the failure and stays. Invoice 3 is good in itself, and its
    // absence shows that the run went no further.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num) FROM movinv_cab_2016"), "1");
  }
}

// Each invoice is stored before the next is read: the stock a later line's
// cost is asked of counts what the earlier invoices of the run took out.
// The stock a row's cost is asked of counts every row before it, of the
// earlier invoices and of its own; a stock of nothing, or less, costs it 0.
TEST_F(ImportarVentasTest, OmbreviaARowCostsTheStockTheRowsBeforeItLeft) {
  root().execute(
      "INSERT INTO movinv_cab_2016 (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'EE', '1', "
      "'2016-01-02')");
  // The ten units of P1 in warehouse 1 cost 12.30 together, 1.23 each; each case below starts from
  // this stock.
  root().execute(
      "INSERT INTO movinv_det_2016 (cab_id, det_cod, det_bod, det_cantidad, det_total) SELECT "
      "cab_id, 'P1', 1, 10, 12.30 FROM movinv_cab_2016 WHERE cab_tip = 'EE'");
  // FILAS is a whole workbook, as the cases differ in how the same sales are split into invoices.
  struct Caso {
    const char* que;
    FilasLibro filas;
    const char* costos;  // quantity and unit cost of each line
  };
  // In the case that takes part of the stock, 4 leave at 1.23, which is 4.92, and 7.38 stays for 6
  // units, again 1.23; the row of warehouse 2 finds nothing there and costs 0 without touching
  // warehouse 1. The next 6 empty it and the last row costs 0. Selling 12 of 10 leaves -2, and
  // that counts as no stock.
  const Caso casos[] = {
      {"an earlier invoice took the whole stock",
       {filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 10.0, 1.0),
        filaOmbrevia("AC", "2", "2016/03/15", "P1", 1.0, 1.0, 1.0)},
       "-10.0000 1.2300; -1.0000 0.0000"},
      {"a row before it in its invoice took the whole stock",
       {filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 10.0, 1.0),
        filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 1.0, 1.0)},
       "-10.0000 1.2300; -1.0000 0.0000"},
      {"rows before it in its invoice took part of it",
       {filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 4.0, 1.0),
        filaOmbrevia("AB", "1", "2016/03/14", "P1", 2.0, 1.0, 1.0),
        filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 6.0, 1.0),
        filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 1.0, 1.0)},
       "-4.0000 1.2300; -1.0000 0.0000; -6.0000 1.2300; -1.0000 0.0000"},
      {"an earlier invoice took more than the stock",
       {filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 12.0, 1.0),
        filaOmbrevia("AC", "2", "2016/03/15", "P1", 1.0, 1.0, 1.0)},
       "-12.0000 1.2300; -1.0000 0.0000"},
      {"a row before it in its invoice took more than the stock",
       {filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 12.0, 1.0),
        filaOmbrevia("AB", "1", "2016/03/14", "P1", 1.0, 1.0, 1.0)},
       "-12.0000 1.2300; -1.0000 0.0000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Removes what the previous case sold and keeps the entry, so the stock is back to ten units.
    root().execute(
        "DELETE c, d FROM movinv_cab_2016 c JOIN movinv_det_2016 d ON d.cab_id = c.cab_id WHERE "
        "c.cab_tip <> 'EE'");
    const auto m = importar(importarFacturacionOmbrevia, c.filas);
    EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0]);
    // The lines of all the invoices in the order they were written, which lets one expected text
    // serve whether the rows were one invoice or two.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', d.det_cantidad, d.det_cosuni) ORDER BY "
                    "d.det_id SEPARATOR '; ') FROM movinv_det_2016 d JOIN movinv_cab_2016 c ON "
                    "c.cab_id = d.cab_id WHERE c.cab_tip <> 'EE'"),
              c.costos);
  }
}

// The invoice date is the digits at positions 1-4, 6-7 and 9-10 of the cell,
// whatever stands at 5 and 8.
TEST_F(ImportarVentasTest, OmbreviaTheInvoiceDateIsTheDigitsAtTheirPositions) {
  // Points and even letters stand where the slashes would be: "2016x03y15" still gives 2016, 03
  // and 15.
  const auto m = importar(importarFacturacionOmbrevia,
                          {filaOmbrevia("AB", "1", "2016.03.14", "P1", 1.0, 1.0, 1.0),
                           filaOmbrevia("AC", "2", "2016x03y15", "P1", 1.0, 1.0, 1.0)});
  EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0]);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(cab_num, ' ', cab_fec) ORDER BY cab_num) FROM "
                  "movinv_cab_2016"),
            "1 2016-03-14,2 2016-03-15");
}

TEST_F(ImportarVentasTest, HistoricInvoicesPostNothingAndARepeatedNumberIsWrittenAgain) {
  // Different types and numbers, so each row is an invoice of its own.
  const FilasLibro filas = {filaOmbrevia("AB", "500", "2016/05/02", "P1", 1.0, 1.0, 8.0),
                            filaOmbrevia("AC", "501", "2016/05/03", "P1", 1.0, 1.0, 8.0)};
  EXPECT_TRUE(importar(importarFacturacionOmbrevia, filas).empty());
  // Shows that the run did write, without which the zero counts below would prove nothing.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016"), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas"), 0) << "no registry row";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2016"), 0) << "no voucher";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_fe"), 0) << "no electronic document";
  // SetUp leaves the counter at its starting value, and the import keeps the workbook's number
  // instead of taking the next one.
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'AB'"),
            "1")
      << "no number taken from the counter";

  // A later capture of the type finds the number used.
  data::Connection conn(conexionAdo().str());
  // The exception has to leave the unit of work for the expectation to see it. It shows that the
  // number of a historic invoice counts as used when the same type and year are numbered again.
  EXPECT_THROW(data::runUnitOfWork(conn,
                                   [&](data::Transaction& tx) {
                                     common::numerarDocumento(tx, 1, "AB", "500", false, true,
                                                              2016);
                                   }),
               common::NumeroUsado);

  // Nothing looks for an earlier invoice: a second run, with a key that
  // comes back after another, writes each again.
  FilasLibro otra = filas;
  // The workbook is now AB 500, AC 501, AB 500. Rows are grouped only while they are consecutive,
  // so the last one opens a new invoice instead of joining the first.
  otra.push_back(filas[0]);
  EXPECT_TRUE(importar(importarFacturacionOmbrevia, otra).empty());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_tip = 'AB' AND cab_num = '500'"),
            3);
  // Two invoices of the first run and three of the second; each has one line, so the lines are
  // five as well.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016"), 5);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2016"), 5);
}

// The workbook's values are not checked: rows of one type without a number
// make one invoice, written without a number, and the invoice after it too.
TEST_F(ImportarVentasTest, OmbreviaAnInvoiceWithoutANumberIsWrittenWithoutOne) {
  // The two blank numbers are equal and consecutive, so they form one key just as a written number
  // would.
  const FilasLibro filas = {filaOmbrevia("AB", "", "2016/05/02", "P1", 1.0, 1.0, 8.0),
                            filaOmbrevia("AB", "", "2016/05/02", "P1", 1.0, 2.0, 8.0),
                            filaOmbrevia("AC", "501", "2016/05/03", "P1", 1.0, 1.0, 8.0)};
  const auto m = importar(importarFacturacionOmbrevia, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  // The brackets make the blank visible. It must be an empty string: a NULL would turn the whole
  // CONCAT into NULL, and GROUP_CONCAT would skip the invoice.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(cab_tip, '[', cab_num, ']') ORDER BY cab_id) FROM "
                  "movinv_cab_2016"),
            "AB[],AC[501]");
  EXPECT_EQ(lineas(2016, "AB", "", "d.det_cantidad"), "-1.0000; -2.0000");
}

TEST_F(ImportarVentasTest, AFailureAfterAHeaderLeavesThatInvoiceOutAndStopsTheRun) {
  // Fires after the line is inserted, when its header is already written, so the case tests that
  // the header is undone along with the line.
  root().execute(
      "CREATE TRIGGER movinv_det_2016_falla AFTER INSERT ON movinv_det_2016 FOR EACH ROW "
      "BEGIN IF NEW.det_cod = 'FALLA' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF; END");
  // A good invoice on each side of the failing one: the first must stay and the last must not be
  // reached.
  const auto m = importar(importarFacturacionOmbrevia,
                          {filaOmbrevia("AB", "1", "2016/05/02", "P1", 1.0, 1.0, 8.0),
                           filaOmbrevia("AB", "2", "2016/05/02", "FALLA", 1.0, 1.0, 8.0),
                           filaOmbrevia("AB", "3", "2016/05/02", "P1", 1.0, 1.0, 8.0)});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("ALMACENAR-DETALLE-IN"), std::string::npos) << m[0];
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  // Neither the header of 2 nor anything of 3 is there, while 1 was stored by itself before them.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num ORDER BY cab_num) FROM movinv_cab_2016"), "1");
}

// A row of Lumbrasca's invoicing workbook.
struct Lumbrasca {
  // The defaults make a row that imports without a message, so a case changes just the fields it
  // is about. CLASE says what CONTRAPARTE is: N a third party, B a warehouse, and with another
  // letter it is neither.
  std::string tipo = "FACTU", clase = "N", numero = "1";
  std::string fecha = "2016/04/01", vence = "2016/05/01";
  CeldaLibro dias = 30.0, bodega = 1.0, contraparte = 900123456.0;
  std::string estado = "", producto = "P1", suc = "S1", cen = "C1";
  // COSTO is the cost of the whole line, not of a unit: 10.00 for 4 units is 2.50 each.
  CeldaLibro cantidad = 4.0, costo = 10.0, precio = 5.0, total = 20.0;
  // Cells fixed here are the same in all cases. The columns left out (16 to 19, 24, 26 and 27) are
  // blank.
  std::vector<CeldaLibro> celdas() const {
    return fila({{1, tipo},
                 {2, clase},
                 {3, numero},
                 {4, std::string("PED")},
                 {5, std::string("77")},
                 {6, fecha},
                 {7, vence},
                 {8, dias},
                 {9, bodega},
                 {10, contraparte},
                 {11, 42.0},
                 {12, std::string("Z1")},
                 {13, suc},
                 {14, cen},
                 {15, std::string("CONTRATO DE MARZO")},
                 {20, std::string("CTO-9")},
                 {21, estado},
                 {22, producto},
                 {23, cantidad},
                 {25, costo},
                 {28, std::string("LECTURAS")},
                 {29, precio},
                 {30, total}});
  }
};

// One changed field a case, checked in the header, its payment row and its line at once.
TEST_F(ImportarVentasTest, LumbrascaTakesEveryHeaderValueAndSignsTheSalesTypes) {
  // CABEZA is matched against the query in the loop, so its fields must stay in that query's
  // order.
  struct Caso {
    const char* que;
    Lumbrasca fila;
    const char* cabeza;  // cab_nit|cab_bod1|cab_estado|ctrl_ven|fpg
    const char* linea;   // det_cantidad det_cosuni det_total
  };
  // Takes a default row, lets the case change it and returns the copy, so a table entry names only
  // what differs.
  const auto con = [](auto cambio) {
    Lumbrasca l;
    cambio(l);
    return l;
  };
  // An invoice stores its 4 units and their cost as -4 and -10.00, a return as 4 and 10.00. With 3
  // units the cost is 10 / 3, cut to 3.33, and the total stays 10.00 instead of being made again
  // from the unit cost.
  const Caso casos[] = {
      {"factura", Lumbrasca{}, "900123456|0|Activo|20160501|Crédito 130505 30",
       "-4.0000 2.5000 -10.00"},
      {"devolución", con([](Lumbrasca& l) { l.tipo = "DEV"; }),
       "900123456|0|Activo|20160501|Crédito 130505 30", "4.0000 2.5000 10.00"},
      {"tres unidades", con([](Lumbrasca& l) { l.cantidad = 3.0; }),
       "900123456|0|Activo|20160501|Crédito 130505 30", "-3.0000 3.3300 -10.00"},
      {"cantidad cero", con([](Lumbrasca& l) {
         // With nothing to divide by, the unit cost is 0, and the line's total is stored as 0.00
         // too, though the cell says 50.
         l.cantidad = 0.0;
         l.costo = 50.0;
       }),
       "900123456|0|Activo|20160501|Crédito 130505 30", "0.0000 0.0000 0.00"},
      {"bodega", con([](Lumbrasca& l) {
         // With class B the counterpart is a warehouse: 2 goes to cab_bod1 and the third party is
         // 0.
         l.clase = "B";
         l.contraparte = 2.0;
       }),
       "0|2|Activo|20160501|Crédito 130505 30", "-4.0000 2.5000 -10.00"},
      {"otra letra", con([](Lumbrasca& l) {
         // With a letter that is neither N nor B both fields stay 0. There is no third party 7777,
         // yet the row is not refused, so the cell was not looked up.
         l.clase = "X";
         l.contraparte = 7777.0;
       }),
       "0|0|Activo|20160501|Crédito 130505 30", "-4.0000 2.5000 -10.00"},
      {"contado", con([](Lumbrasca& l) { l.dias = 0.0; }),
       "900123456|0|Activo|20160501|Contado 130505 0", "-4.0000 2.5000 -10.00"},
      {"2020 días", con([](Lumbrasca& l) { l.dias = 2020.0; }),
       "900123456|0|Activo|20160401|Contado 130505 0", "-4.0000 2.5000 -10.00"},
      {"sin vencimiento", con([](Lumbrasca& l) { l.vence = ""; }),
       "900123456|0|Activo|Crédito 130505 30", "-4.0000 2.5000 -10.00"},
      {"anulada", con([](Lumbrasca& l) { l.estado = "N"; }),
       "900123456|0|Anulado|20160501|Crédito 130505 30", "-4.0000 2.5000 -10.00"},
      {"NO no anula", con([](Lumbrasca& l) { l.estado = "NO"; }),
       "900123456|0|Activo|20160501|Crédito 130505 30", "-4.0000 2.5000 -10.00"},
  };
  int n = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Lumbrasca l = c.fila;
    // Numbers follow the order of the table, and the rows of all cases stay in the database until
    // the end, where the checks after the loop look for them.
    l.numero = std::to_string(++n);
    const auto m = importar(importarFacturacionLumbrasca, {l.celdas()});
    EXPECT_TRUE(m.empty()) << m[0];
    // The payment is an inner join, so a header without its payment row would show as "(ninguno)".
    // A blank due date is a NULL that CONCAT_WS drops, which is why that case expects one field
    // fewer. A term of 2020 days shows as 0 days, cash, due on the document's date, 20160401.
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', c.cab_nit, c.cab_bod1, c.cab_estado, "
                    "DATE_FORMAT(c.cab_ctrl_ven, '%Y%m%d'), CONCAT_WS(' ', f.fpg_fpago, "
                    "f.fpg_puc, f.fpg_dias)) FROM movinv_cab_2016 c JOIN movinv_fpg_2016 f ON "
                    "f.cab_id = c.cab_id WHERE c.cab_tip = '" +
                    l.tipo + "' AND c.cab_num = '" + l.numero + "'"),
              c.cabeza);
    EXPECT_EQ(lineas(2016, l.tipo, l.numero, "d.det_cantidad, d.det_cosuni, d.det_total"), c.linea);
  }
  // Number 1 is the unchanged row, because it stands first in the table; a case put before it
  // would change what this reads.
  EXPECT_EQ(cabeza(2016, "FACTU", "1",
                   "cab_leg_tip, cab_leg_num, cab_ven, cab_zon, cab_suc, cab_cen, cab_comenta, "
                   "cab_contrato_lumbrasca"),
            "PED|77|42|Z1|S1|C1|CONTRATO DE MARZO|CTO-9");
  EXPECT_EQ(lineas(2016, "FACTU", "1",
                   "v.ven_valuni, v.ven_valuni_mon, v.ven_total, v.ven_total_mon, v.ven_concepto"),
            "5.0000 5.0000 20.00 20.00 LECTURAS");
  // The voided invoice is stored whole.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2016 d JOIN movinv_cab_2016 c ON c.cab_id = "
                   "d.cab_id WHERE c.cab_estado = 'Anulado'"),
            1);
}

TEST_F(ImportarVentasTest, LumbrascaLotsLinesOfTheFirstRowsWarehouseAndRefusals) {
  // Both rows share type and number and make one document. Its warehouse comes from the first row,
  // so the second line goes to warehouse 1 although its own cell says 2.
  Lumbrasca orden;
  orden.tipo = "ORDEN";
  orden.producto = "LOTE";
  // An order's sign is turned like an invoice's, so -2 is stored as 2.
  orden.cantidad = -2.0;
  Lumbrasca segunda = orden;
  segunda.bodega = 2.0;
  segunda.producto = "P1";
  EXPECT_TRUE(importar(importarFacturacionLumbrasca, {orden.celdas(), segunda.celdas()}).empty());
  // The row has no cell for a lot: its code and two dates are the import's own, and its quantity
  // is the line's. P1 has no lot row, and CONCAT_WS leaves out the NULLs of the LEFT JOIN, so its
  // part ends at the quantity.
  EXPECT_EQ(lineas(2016, "ORDEN", "1",
                   "d.det_cod, d.det_bod, d.det_cantidad, l.lot_lote, "
                   "DATE_FORMAT(l.lot_fecprod, '%Y%m%d'), DATE_FORMAT(l.lot_fecven, '%Y%m%d'), "
                   "l.lot_cantidad",
                   "LEFT JOIN movinv_lot_2016 l ON l.det_id = d.det_id"),
            "LOTE 1 2.0000 LT201101 20110101 20141231 2.0000; P1 1 2.0000");

  // A row naming a customer, warehouse, branch, cost centre, product or type
  // the company lacks refuses its document.
  struct Caso {
    const char* que;
    Lumbrasca fila;
    const char* razon;
  };
  // Sets the number 9 before the change, so all the refused documents can be looked for by one
  // number.
  const auto con = [](auto cambio) {
    Lumbrasca l;
    l.numero = "9";
    cambio(l);
    return l;
  };
  // Each code here is absent from SetUp's masters, and the rest of the row is good, so the reason
  // told can come only from the changed field.
  const Caso casos[] = {
      {"tercero", con([](Lumbrasca& l) { l.contraparte = 555.0; }), "El tercero 555 no existe"},
      {"bodega de la cabeza", con([](Lumbrasca& l) {
         // Class B turns the counterpart into the header's warehouse, which is checked apart from
         // the warehouse of the lines.
         l.clase = "B";
         l.contraparte = 8.0;
       }),
       "La bodega 8 no existe"},
      {"bodega de las líneas", con([](Lumbrasca& l) { l.bodega = 9.0; }), "La bodega 9 no existe"},
      {"sucursal", con([](Lumbrasca& l) { l.suc = "ZZ"; }), "La sucursal ZZ no existe"},
      {"centro de costo", con([](Lumbrasca& l) { l.cen = "NOHAY"; }),
       "El centro de costo NOHAY no existe"},
      {"producto", con([](Lumbrasca& l) { l.producto = "NADA"; }), "El producto NADA no existe"},
      {"tipo", con([](Lumbrasca& l) { l.tipo = "QQ"; }), "El tipo de comprobante QQ no existe"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Goes in row 2, before the refused one, with the same number 8 on each turn.
    Lumbrasca buena;
    buena.numero = "8";
    const auto m = importar(importarFacturacionLumbrasca, {buena.celdas(), c.fila.celdas()});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("Fila 3: " + std::string(c.razon)), std::string::npos) << m[0];
    EXPECT_EQ(m[0].find("Fila 2"), std::string::npos) << m[0];
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_num = '9'"), 0);
  }
  // Each turn writes document 8 again, so the seven cases leave seven of them.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_num = '8'"),
            static_cast<long long>(std::size(casos)))
      << "written by every run: nothing looks for an earlier document";
}

// A row of Quorvantis' invoices and delivery notes workbook.
struct FacturaQuov {
  // The defaults are a good credit invoice of 30 days to a third party. CLASE goes to column 33,
  // the place that kFacturas gives it, well away from the other header cells.
  std::string tipo = "CJ", numero = "15", fecha = "2016/10/08", vence = "2016/11/07", clase = "N";
  CeldaLibro dias = 30.0, bodega = 1.0, contraparte = 900123456.0;
  std::string suc = "S1", cen = "C1", estado = "", producto = "P1";
  // The unit cost comes in a cell of its own here and is stored as read, where the quotations'
  // workbook has it worked out from the total.
  CeldaLibro cantidad = 2.0, cosuni = 4.5, total = 9.0;
  // The columns follow kFacturas for the header and lineaFactura for the line. The serial cells,
  // 36 to 42, are filled for any product, though lineaFactura reads them only for one that carries
  // the serial mark.
  std::vector<CeldaLibro> celdas() const {
    return fila({{1, tipo},
                 {2, numero},
                 {5, fecha},
                 {6, vence},
                 {7, dias},
                 {8, bodega},
                 {9, contraparte},
                 {10, 42.0},
                 {11, std::string("Z1")},
                 {12, suc},
                 {13, cen},
                 {14, std::string("CIRUGIA")},
                 {15, 1001.0},
                 {17, 2002.0},
                 {18, 3003.0},
                 {19, std::string("HC-1")},
                 {20, estado},
                 {21, producto},
                 {22, cantidad},
                 {23, cosuni},
                 {24, total},
                 {27, std::string("PROTESIS")},
                 {28, 1234.5678},
                 {29, 2469.0},
                 {32, 1.5},
                 {33, clase},
                 {36, std::string("SER'1")},
                 {37, std::string("MARCA")},
                 {38, std::string("MOT")},
                 {39, std::string("CHA")},
                 {40, std::string("AZUL")},
                 {41, 2015.0},
                 {42, 2016.0}});
  }
};

TEST_F(ImportarVentasTest, QuorvantisInvoicesKeepTheirPatientPaymentSerialsAndSigns) {
  // Rows a and b share CJ 15 and make one invoice with two lines; c and d differ in type or number
  // and are documents of their own.
  FacturaQuov a;
  FacturaQuov b = a;
  b.producto = "SERIE";
  // Cut to two decimals toward zero and not rounded: stored as -2.56, its sign kept.
  b.cantidad = -2.567;
  b.cosuni = 1.0;
  b.total = -10.0;
  b.fecha = "2017/01/01";  // a further row: its header columns are not read
  FacturaQuov c = a;
  // The class is read by its first character, so "Nit" counts as N. The term of 2020 days makes
  // the document's own date the due date.
  c.tipo = "REMIS";
  c.clase = "Nit";
  c.dias = 2020.0;
  // Moves the document to 2017, so its header and payment row must be looked for in that year's
  // tables. Its counterpart is warehouse 2, its term of 0 days is cash, and its state N voids it.
  FacturaQuov d = a;
  d.numero = "16";
  d.fecha = "2017-01-03";
  d.clase = "B";
  d.contraparte = 2.0;
  d.dias = 0.0;
  d.estado = "N";
  const auto m =
      importar(importarFacturasQuorvantis, {a.celdas(), b.celdas(), c.celdas(), d.celdas()});
  EXPECT_TRUE(m.empty()) << m[0];
  // The last bar with nothing after it is cab_leg_tip, stored blank because this layout has no
  // cell for it.
  EXPECT_EQ(cabeza(2016, "CJ", "15",
                   "cab_nit, cab_bod1, cab_ven, cab_zon, cab_suc, cab_cen, cab_comenta, "
                   "cab_estado, DATE_FORMAT(cab_ctrl_ven, '%Y%m%d'), cab_ctrl_doc, cab_ctrl_num, "
                   "cab_leg_tip"),
            "900123456|0|42|Z1|S1|C1|CIRUGIA|Activo|20161107|CJ|15|");
  EXPECT_EQ(cabeza(2016, "REMIS", "15", "cab_nit, DATE_FORMAT(cab_ctrl_ven, '%Y%m%d')"),
            "900123456|20161008");
  EXPECT_EQ(cabeza(2017, "CJ", "16", "cab_nit, cab_bod1, cab_estado"), "0|2|Anulado");
  // The price 1234.5678 is cut to 1234.56. The serial mark is 0 for P1 and 1 for SERIE, and the
  // negative total stays negative, as this layout turns no sign.
  EXPECT_EQ(lineas(2016, "CJ", "15",
                   "d.det_cod, d.det_cantidad, d.det_cosuni, d.det_total, d.det_ser, "
                   "v.ven_valuni, v.ven_total, v.ven_desc_val, v.ven_concepto"),
            "P1 2.0000 4.5000 9.00 0 1234.5600 2469.00 1.50 PROTESIS; "
            "SERIE -2.5600 1.0000 -10.00 1 1234.5600 2469.00 1.50 PROTESIS");
  // One row in the whole table though all four rows carried serial cells. The quote inside the
  // serial is stored as part of the value.
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, "
                  "ser_anof, ser_anom) FROM movinv_ser_2016"),
            "SER'1 MARCA MOT CHA AZUL 2015 2016");
  // One patient row a document, taken from its first row: CJ 15 has two lines and a single patient
  // row. The document d has its own in the 2017 table and so is not listed.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', c.cab_tip, q.cab_ano, q.quov_eps, "
                  "q.quov_doctor, q.quov_paciente, q.quov_historia, q.quov_tdoc, q.quov_ndoc, "
                  "DATE_FORMAT(q.quov_fdoc, '%Y%m%d')) ORDER BY c.cab_id SEPARATOR '; ') FROM "
                  "movinv_quorvantis_2016 q JOIN movinv_cab_2016 c ON c.cab_id = q.cab_id"),
            "CJ 2016 2002 3003 1001 HC-1 CJ 15 20161008; "
            "REMIS 2016 2002 3003 1001 HC-1 REMIS 15 20161008");
  // Only "CJ" has its payment row.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', c.cab_tip, f.fpg_fpago, f.fpg_puc, "
                  "f.fpg_dias)) FROM movinv_fpg_2016 f JOIN movinv_cab_2016 c ON c.cab_id = "
                  "f.cab_id"),
            "CJ Crédito 13050501 30");
  // Cash goes to another account than credit does, and cabezaFactura chooses it by whether the
  // term is 0 days.
  EXPECT_EQ(valor("SELECT CONCAT_WS(' ', f.fpg_fpago, f.fpg_puc, f.fpg_dias) FROM "
                  "movinv_fpg_2017 f"),
            "Contado 11050501 0");
}

TEST_F(ImportarVentasTest, QuorvantisRefusesUnknownMasters) {
  struct Caso {
    const char* que;
    FacturaQuov fila;
    const char* razon;
  };
  // The same number 9 for all, so one query after each turn can tell that nothing of the refused
  // document is left.
  const auto con = [](auto cambio) {
    FacturaQuov f;
    f.numero = "9";
    cambio(f);
    return f;
  };
  const Caso casos[] = {
      {"tercero", con([](FacturaQuov& f) { f.contraparte = 555.0; }), "El tercero 555 no existe"},
      {"bodega de la contraparte", con([](FacturaQuov& f) {
         // As class B the counterpart is looked up as a warehouse; the next case gives the same
         // message from the warehouse of the lines.
         f.clase = "B";
         f.contraparte = 77.0;
       }),
       "La bodega 77 no existe"},
      {"bodega de las líneas", con([](FacturaQuov& f) { f.bodega = 77.0; }),
       "La bodega 77 no existe"},
      {"sucursal", con([](FacturaQuov& f) { f.suc = "ZZ"; }), "La sucursal ZZ no existe"},
      {"centro", con([](FacturaQuov& f) { f.cen = "NOHAY"; }),
       "El centro de costo NOHAY no existe"},
      {"producto", con([](FacturaQuov& f) { f.producto = "NADA"; }), "El producto NADA no existe"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    FacturaQuov buena;
    buena.numero = "8";
    const auto m = importar(importarFacturasQuorvantis, {buena.celdas(), c.fila.celdas()});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("Fila 3: " + std::string(c.razon)), std::string::npos) << m[0];
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_num = '9'"), 0);
    // The patient row is put together while the header is read, so a product refused later in that
    // row must leave no trace of it either.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_quorvantis_2016 WHERE quov_ndoc = '9'"), 0);
  }
}

// A row of Quorvantis' quotations and orders workbook.
struct CotizacionQuov {
  // By default the counterpart is warehouse 2, as CLASE is B. The state's column, 21, is left
  // blank, so the documents are not voided.
  std::string tipo = "COTIZ", clase = "B", numero = "15", fecha = "2016/10/08",
              vence = "2016/11/07";
  CeldaLibro dias = 30.0, contraparte = 2.0;
  std::string producto = "P1";
  // TOTAL is the line's cost, from which lineaCotizacion works out the unit cost: 100 over 3 units
  // gives 33.33.
  CeldaLibro cantidad = 3.0, total = 100.0;
  // The columns follow kCotizaciones and lineaCotizacion. The class stands in column 2 and pushes
  // the number and the cells after it to the right, so a row of the invoices' layout cannot be
  // used here.
  std::vector<CeldaLibro> celdas() const {
    return fila({{1, tipo},
                 {2, clase},
                 {3, numero},
                 {6, fecha},
                 {7, vence},
                 {8, dias},
                 {9, 1.0},
                 {10, contraparte},
                 {11, 42.0},
                 {12, std::string("Z1")},
                 {13, std::string("S1")},
                 {14, std::string("C1")},
                 {15, std::string("PEDIDO")},
                 {16, 1001.0},
                 {18, 2002.0},
                 {19, 3003.0},
                 {20, std::string("HC-1")},
                 {22, producto},
                 {23, cantidad},
                 {25, total},
                 {28, std::string("GUANTES")},
                 {29, 4.5},
                 {30, 13.5}});
  }
};

// Quorvantis' workbooks bring no lot: a lot product's line goes in with its
// lot mark and no lot row, in the invoices' layout and the quotations' alike.
TEST_F(ImportarVentasTest, QuorvantisALotProductsLineIsWrittenWithoutItsLot) {
  FacturaQuov factura;
  factura.numero = "9";
  factura.producto = "LOTE";
  CotizacionQuov cotizacion;
  cotizacion.producto = "LOTE";
  // The import is a plain function pointer, so one loop can run both layouts.
  struct Caso {
    const char* que;
    void (*importacion)(forms::Form&);
    std::vector<CeldaLibro> fila;
    const char* tipo;
    const char* numero;
  };
  const Caso casos[] = {
      {"invoice", importarFacturasQuorvantis, factura.celdas(), "CJ", "9"},
      {"quotation", importarCotizacionesQuorvantis, cotizacion.celdas(), "COTIZ", "15"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto m = importar(c.importacion, {c.fila});
    EXPECT_TRUE(m.empty()) << m[0];
    // det_lot is the product's lot mark copied to the line, 1 here.
    EXPECT_EQ(lineas(2016, c.tipo, c.numero, "d.det_cod, d.det_lot"), "LOTE 1");
    // Row 1 is the header, 2 the data and 3 the blank one. The label is hidden again by now, but
    // its caption still holds the last row shown.
    EXPECT_EQ(menu_->label("LblReg").caption(), "000003")
        << "the blank row that ends the data shown";
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_lot_2016"), 0);
}

TEST_F(ImportarVentasTest, QuorvantisQuotationsReadTheCounterpartFromColumnJ) {
  // Rows a and b are one quotation with two lines; c and d are documents of their own, since type
  // or number changes.
  CotizacionQuov a;
  CotizacionQuov b = a;
  // With a quantity of 0 lineaCotizacion skips the division and leaves the total at 0, so the 50
  // is not stored.
  b.cantidad = 0.0;
  b.total = 50.0;
  CotizacionQuov c = a;
  // A dispatch leaves the warehouse: its unit cost is worked out first, 10 / 2 = 5.00, and then
  // quantity and total are turned to -2 and -10.00.
  c.tipo = "DESPA";
  c.clase = "N";
  c.contraparte = 900123456.0;
  c.cantidad = 2.0;
  c.total = 10.0;
  CotizacionQuov d = a;
  d.tipo = "REMIS";
  d.numero = "16";
  d.dias = 2020.0;
  // The quotient -100 / 4 is -25, and the unit cost is stored without its sign as 25.00, while the
  // total keeps -100.00.
  d.total = -100.0;
  d.cantidad = 4.0;
  const auto m =
      importar(importarCotizacionesQuorvantis, {a.celdas(), b.celdas(), c.celdas(), d.celdas()});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(cabeza(2016, "COTIZ", "15",
                   "cab_bod1, cab_nit, cab_ven, cab_zon, cab_suc, cab_cen, cab_comenta"),
            "2|0|42|Z1|S1|C1|PEDIDO");
  EXPECT_EQ(cabeza(2016, "DESPA", "15", "cab_bod1, cab_nit"), "0|900123456");
  // The sale price and total come from columns 29 and 30 and are stored even on the line whose
  // quantity is 0.
  EXPECT_EQ(lineas(2016, "COTIZ", "15",
                   "d.det_cantidad, d.det_cosuni, d.det_total, d.det_bod, v.ven_valuni, "
                   "v.ven_total, v.ven_concepto"),
            "3.0000 33.3300 100.00 1 4.5000 13.50 GUANTES; 0.0000 0.0000 0.00 1 4.5000 13.50 "
            "GUANTES");
  EXPECT_EQ(lineas(2016, "DESPA", "15", "d.det_cantidad, d.det_cosuni, d.det_total"),
            "-2.0000 5.0000 -10.00");
  EXPECT_EQ(lineas(2016, "REMIS", "16", "d.det_cantidad, d.det_cosuni, d.det_total"),
            "4.0000 25.0000 -100.00");
  // The dispatch is not listed, as cabezaCotizacion adds this row for COTIZ and REMIS alone. The
  // 2020 term gives 0 days, cash, and the document's own date as the due date.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', c.cab_tip, m.ccm_fpago, m.ccm_entrega, "
                  "m.ccm_dias, DATE_FORMAT(m.ccm_vence, '%Y%m%d')) ORDER BY c.cab_id SEPARATOR "
                  "'; ') FROM movinv_ccm_2016 m JOIN movinv_cab_2016 c ON c.cab_id = m.cab_id"),
            "COTIZ Crédito Inmediata 30 20161107; REMIS Contado Inmediata 0 20161008");
  // Four rows in the workbook, three documents, one patient row each.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_quorvantis_2016"), 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_rel_facturas"), 0) << "none is an invoice";

  // A second run writes again, and a key that comes back after another is a
  // document of its own; an earlier run's header is not carried over.
  CotizacionQuov e = a;
  e.numero = "17";
  // A blank class is neither N nor B, so this header should have no counterpart at all.
  e.clase = "";
  // The key of the first row comes back after 17, so this run adds two quotations 15 to the one
  // already there, and three patient rows to the three before.
  const auto m2 = importar(importarCotizacionesQuorvantis, {a.celdas(), e.celdas(), a.celdas()});
  EXPECT_TRUE(m2.empty()) << m2[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_tip = 'COTIZ' AND cab_num = "
                   "'15'"),
            3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_quorvantis_2016"), 6);
  // Had the values of the quotation read just before stayed, cab_bod1 would be its warehouse, 2.
  EXPECT_EQ(cabeza(2016, "COTIZ", "17", "cab_bod1, cab_nit"), "0|0");
}

// The unit cost is the line's total over its quantity with the cents past
// the second cut: 100000.00 / 100000.01 is 0.9999999..., so 0.99, where a
// rounding at the sixth decimal first would give 1.00.
TEST_F(ImportarVentasTest, TheUnitCostIsTheQuotientCutToCents) {
  Lumbrasca l;
  // The row's quantity is turned as an invoice's, but the unit cost has no sign: 0.9900 and not
  // -0.9900.
  l.cantidad = 100000.01;
  l.costo = 100000.0;
  const auto m = importar(importarFacturacionLumbrasca, {l.celdas()});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(lineas(2016, l.tipo, l.numero, "d.det_cosuni"), "0.9900");
  // The same numbers through the other import, where lineaCotizacion divides with divTruncate to 2
  // decimals.
  CotizacionQuov q;
  q.cantidad = 100000.01;
  q.total = 100000.0;
  const auto m2 = importar(importarCotizacionesQuorvantis, {q.celdas()});
  EXPECT_TRUE(m2.empty()) << m2[0];
  EXPECT_EQ(lineas(2016, q.tipo, q.numero, "d.det_cosuni"), "0.9900");
}

// A blank due date is stored blank; only a term of 2020 days makes the
// document date the due date.
TEST_F(ImportarVentasTest, QuorvantisABlankDueDateStaysBlank) {
  FacturaQuov factura;
  factura.vence = "";
  FacturaQuov factura2020 = factura;
  // Still has the blank due date it was copied with: cabeza looks at the 2020 days first and then
  // does not read the due date's cell.
  factura2020.numero = "16";
  factura2020.dias = 2020.0;
  CotizacionQuov cotizacion;
  cotizacion.vence = "";
  CotizacionQuov cotizacion2020 = cotizacion;
  cotizacion2020.numero = "16";
  cotizacion2020.dias = 2020.0;
  struct Caso {
    const char* que;
    void (*importa)(forms::Form&);
    std::vector<CeldaLibro> fila;
    // In both expected values "-" stands for a row whose date is NULL, while "(ninguno)" in CCM
    // means that the document has no such row, as the invoice type CJ has none.
    const char *tipo, *numero, *vence, *ccm;  // ccm: ccm_vence
  };
  const Caso casos[] = {
      {"factura", importarFacturasQuorvantis, factura.celdas(), "CJ", "15", "-", "(ninguno)"},
      {"factura 2020", importarFacturasQuorvantis, factura2020.celdas(), "CJ", "16", "20161008",
       "(ninguno)"},
      {"cotización", importarCotizacionesQuorvantis, cotizacion.celdas(), "COTIZ", "15", "-", "-"},
      {"cotización 2020", importarCotizacionesQuorvantis, cotizacion2020.celdas(), "COTIZ", "16",
       "20161008", "20161008"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto m = importar(c.importa, {c.fila});
    EXPECT_TRUE(m.empty()) << m[0];
    // IFNULL is needed because CONCAT_WS drops a NULL, and a blank due date would read the same as
    // an empty text.
    EXPECT_EQ(cabeza(2016, c.tipo, c.numero, "IFNULL(DATE_FORMAT(cab_ctrl_ven, '%Y%m%d'), '-')"),
              c.vence);
    EXPECT_EQ(valor("SELECT IFNULL(DATE_FORMAT(m.ccm_vence, '%Y%m%d'), '-') FROM movinv_ccm_2016 "
                    "m JOIN movinv_cab_2016 c ON c.cab_id = m.cab_id WHERE c.cab_tip = '" +
                    std::string(c.tipo) + "' AND c.cab_num = '" + c.numero + "'"),
              c.ccm);
  }
}

// A document whose number cell is blank is written with a blank number;
// a write the server fails is told under the step or column the layout set
// last: the header under its last column, a line under the product's last
// value read, the serial row under the line id's step.
TEST_F(ImportarVentasTest, QuorvantisTakeABlankNumberAndNameTheStepOfAFailedWrite) {
  // A blank number is taken as it is because cabeza sets numeroEnBlanco on each document it
  // starts.
  FacturaQuov facturaSinNumero;
  facturaSinNumero.numero = "";
  CotizacionQuov cotizacionSinNumero;
  cotizacionSinNumero.numero = "";
  FacturaQuov conSerie;
  conSerie.producto = "SERIE";
  struct Caso {
    const char* que;
    void (*importa)(forms::Form&);
    std::vector<CeldaLibro> fila;
    const char* tabla;  // nullptr: nothing fails
    // With a table to fail it is the step that the message must begin with; without one it is the
    // type of the header that must be written.
    const char* paso;   // or the header written, with its type
  };
  // The steps are the names that cabeza puts in doc.pasos before the save: one for the header, one
  // for the lines and one for the serials. Both layouts share cabeza and so tell the same names.
  const Caso casos[] = {
      {"factura sin número", importarFacturasQuorvantis, facturaSinNumero.celdas(), nullptr, "CJ"},
      {"cotización sin número", importarCotizacionesQuorvantis, cotizacionSinNumero.celdas(),
       nullptr, "COTIZ"},
      {"factura, cabeza", importarFacturasQuorvantis, FacturaQuov().celdas(), "movinv_cab_2016",
       "modif_fecha"},
      {"factura, línea", importarFacturasQuorvantis, FacturaQuov().celdas(), "movinv_det_2016",
       "por"},
      {"factura, serie", importarFacturasQuorvantis, conSerie.celdas(), "movinv_ser_2016",
       "TRAE-PROXIMO-ID DETA"},
      {"cotización, cabeza", importarCotizacionesQuorvantis, CotizacionQuov().celdas(),
       "movinv_cab_2016", "modif_fecha"},
      {"cotización, línea", importarCotizacionesQuorvantis, CotizacionQuov().celdas(),
       "movinv_det_2016", "por"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // Cleared on each turn, the headers last, because the checks read the whole header table and
    // expect one row or none.
    for (const char* t :
         {"movinv_ser_2016", "movinv_ven_2016", "movinv_det_2016", "movinv_quorvantis_2016",
          "movinv_fpg_2016", "movinv_ccm_2016", "movinv_cab_2016"})
      root().execute(std::string("DELETE FROM ") + t);
    // Signals before the insert, so the chosen table takes no row at all while the others work as
    // usual.
    if (c.tabla)
      root().execute(std::string("CREATE TRIGGER importar_falla BEFORE INSERT ON ") + c.tabla +
                     " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    const auto m = importar(c.importa, {c.fila});
    // Dropped before any check, since an ASSERT that fails leaves the case at once, and TearDown
    // drops another trigger, not this one.
    if (c.tabla) root().execute("DROP TRIGGER importar_falla");
    if (!c.tabla) {
      EXPECT_TRUE(m.empty()) << m[0];
      EXPECT_EQ(valor("SELECT CONCAT(cab_tip, '[', cab_num, ']') FROM movinv_cab_2016"),
                std::string(c.paso) + "[]");
      continue;
    }
    ASSERT_EQ(m.size(), 1u);
    std::string paso = c.paso;
    // "por" gets 17 blanks after it, while "TRAE-PROXIMO-ID DETA" has just 20 characters and is
    // left as it is.
    paso.resize(20, ' ');  // the step at its 20 characters
    EXPECT_EQ(m[0].rfind("Se generó error en el Método " + paso + "-  Error", 0), 0u) << m[0];
    // Holds also when it was the line or the serial that failed: the header written before it is
    // undone with the document.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016"), 0);
  }
}

// A date that does not exist is not the import's to check: the writer
// refuses it, told by the database report, which ends the run; the
// document before it stays.
TEST_F(ImportarVentasTest, ADateThatDoesNotExistIsTheWritersRefusal) {
  FacturaQuov fecha;
  fecha.numero = "9";
  // Month 13 and day 45: digits in the right positions, so the reading accepts them and the date
  // gets as far as the save.
  fecha.fecha = "2016/13/45";
  FacturaQuov vence;
  vence.numero = "9";
  // 2016 is a leap year, but its February ends on the 29th, so the 30th is no date.
  vence.vence = "2016/02/30";
  CotizacionQuov cotizacion;
  cotizacion.numero = "9";
  cotizacion.fecha = "2016/02/30";
  FacturaQuov buena;
  buena.numero = "8";
  CotizacionQuov cotizacionBuena;
  cotizacionBuena.numero = "8";
  Lumbrasca lumbrascaBuena;
  lumbrascaBuena.numero = "8";
  // Builds the whole workbook, the good document first, with the given dates on document 9. The
  // two parameters hide the rows of the same names declared above.
  const auto lumbrasca = [&](const std::string& fecha, const std::string& vence) {
    Lumbrasca l;
    l.numero = "9";
    l.fecha = fecha;
    l.vence = vence;
    return FilasLibro{lumbrascaBuena.celdas(), l.celdas()};
  };
  // Each workbook is a good document 8 followed by a document 9 with a bad date, so one
  // expectation after the loop's run serves them all.
  const struct {
    const char* que;
    void (*importa)(forms::Form&);
    FilasLibro filas;
  } casos[] = {
      {"fecha", importarFacturasQuorvantis, {buena.celdas(), fecha.celdas()}},
      {"vence", importarFacturasQuorvantis, {buena.celdas(), vence.celdas()}},
      {"cotización",
       importarCotizacionesQuorvantis,
       {cotizacionBuena.celdas(), cotizacion.celdas()}},
      {"Lumbrasca, día primero", importarFacturacionLumbrasca, lumbrasca("01/04/2016", "")},
      {"Lumbrasca, 30 de febrero", importarFacturacionLumbrasca,
       lumbrasca("2016/02/30", "2016/05/01")},
      {"Lumbrasca, vence 30 de febrero", importarFacturacionLumbrasca,
       lumbrasca("2016/04/01", "2016/02/30")},
      {"Lumbrasca, vence día primero", importarFacturacionLumbrasca,
       lumbrasca("2016/04/01", "01/05/2016")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // The good document has the same number in all the cases and must be seen to come from this
    // turn's run.
    for (const char* t : {"movinv_ven_2016", "movinv_det_2016", "movinv_quorvantis_2016",
                          "movinv_fpg_2016", "movinv_ccm_2016", "movinv_cab_2016"})
      root().execute(std::string("DELETE FROM ") + t);
    const auto m = importar(c.importa, c.filas);
    ASSERT_EQ(m.size(), 1u);
    // Only the start is compared: the step named after it depends on the import and on which date
    // is wrong.
    EXPECT_EQ(m[0].rfind("Se generó error en el Método ", 0), 0u) << m[0];
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num) FROM movinv_cab_2016"), "8");
  }
}

// A locked month is the document writer's refusal, as for every save: the
// document is listed, the others are written.
TEST_F(ImportarVentasTest, ALockedMonthRefusesItsDocumentAndTheOthersAreWritten) {
  // Sets the mark of May for 2016; the columns of the other months are not named, and June and
  // October stay open.
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_may) VALUES (1, 2016, 1)");
  // Keeps the default number 15, while the October one has the default date and number 16, so the
  // two are separate documents.
  CotizacionQuov mayo;
  mayo.fecha = "2016/05/02";
  CotizacionQuov octubre;
  octubre.numero = "16";
  struct Caso {
    const char* que;
    void (*importa)(forms::Form&);
    FilasLibro filas;
    const char *bloqueado, *abierto;
  };
  const Caso casos[] = {
      {"Ombrevia",
       importarFacturacionOmbrevia,
       {filaOmbrevia("AB", "500", "2016/05/02", "P1", 1.0, 1.0, 8.0),
        filaOmbrevia("AB", "501", "2016/06/01", "P1", 1.0, 1.0, 8.0)},
       "500",
       "501"},
      {"Quorvantis", importarCotizacionesQuorvantis, {mayo.celdas(), octubre.celdas()}, "15", "16"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // The locked document comes first in both workbooks, so finding the second one written shows
    // that the refusal did not stop the run.
    const auto m = importar(c.importa, c.filas);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("Fila 2: "), std::string::npos) << m[0];
    // The stem alone, so the check does not hang on the ending of the word.
    EXPECT_NE(m[0].find("bloquead"), std::string::npos) << m[0];
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_num = '" +
                     std::string(c.bloqueado) + "'"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2016 WHERE cab_num = '" +
                     std::string(c.abierto) + "'"),
              1);
  }
}

// The cells of the row by column (1 is A) changed.
std::vector<CeldaLibro> cambiar(std::vector<CeldaLibro> v, const std::map<int, CeldaLibro>& c) {
  // Works on its own copy of the row, and each column must lie within the row's length, as nothing
  // is added: column 30 is the last that fits a row of 30 cells.
  for (const auto& [col, valor] : c) v[static_cast<std::size_t>(col - 1)] = valor;
  return v;
}

// A negative value in a field kept without sign (prices, sale totals, days,
// warehouses, customer, seller, patient) is taken as its magnitude; the
// signed quantity keeps its sign.
TEST_F(ImportarVentasTest, ANegativeUnsignedCellIsTakenWithoutItsSign) {
  Lumbrasca lumbrasca;
  lumbrasca.numero = "41";
  // Each case has its own number, from 40 to 45, because the documents of all of them stay in the
  // tables.
  Lumbrasca lumbrascaBodega = lumbrasca;
  lumbrascaBodega.numero = "42";
  FacturaQuov factura;
  factura.numero = "43";
  CotizacionQuov cotizacion;
  cotizacion.numero = "44";
  struct Caso {
    const char* que;
    void (*importa)(forms::Form&);
    std::vector<CeldaLibro> fila;
    const char *tipo, *numero;
    // COLUMNAS is SQL for cabeza, whose query gives the header table no alias. The subqueries for
    // payment and patient therefore name movinv_cab_2016.cab_id in full.
    const char *columnas, *cabeza;
    // These go to lineas, so they use its aliases d and v.
    const char *columnasLinea, *linea;
  };
  // In the first case -10.505 becomes 10.50, and 2 units make 21.00. In the second, 300000000000 x
  // 10.01 is 3003000000000, of 13 digits; the last 12 are 003000000000, stored as 3000000000.00.
  const Caso casos[] = {
      {"Ombrevia: warehouse and price", importarFacturacionOmbrevia,
       filaOmbrevia("AB", "40", "2016/03/15", "P1", -1.0, 2.0, -10.505), "AB", "40", "cab_estado",
       "Activo", "d.det_bod, d.det_cantidad, v.ven_valuni, v.ven_total", "1 -2.0000 10.5000 21.00"},
      // The sale total keeps its last 12 integer digits.
      {"Ombrevia: a total wider than its field", importarFacturacionOmbrevia,
       filaOmbrevia("AB", "45", "2016/03/15", "P1", 1.0, std::string("300000000000"),
                    std::string("10.01")),
       "AB", "45", "cab_estado", "Activo", "d.det_cantidad, v.ven_valuni, v.ven_total",
       "-300000000000.0000 10.0100 3000000000.00"},
      {"Lumbrasca: days, warehouse, customer, seller, price and total",
       importarFacturacionLumbrasca,
       cambiar(lumbrasca.celdas(),
               {{8, -30.0}, {9, -1.0}, {10, -900123456.0}, {11, -42.0}, {29, -12.5}, {30, -20.0}}),
       "FACTU", "41",
       "cab_nit, cab_ven, (SELECT CONCAT_WS(' ', fpg_fpago, fpg_dias) FROM movinv_fpg_2016 f "
       "WHERE f.cab_id = movinv_cab_2016.cab_id)",
       "900123456|42|Crédito 30", "d.det_bod, d.det_cantidad, v.ven_valuni, v.ven_total",
       "1 -4.0000 12.5000 20.00"},
      {"Lumbrasca: the header's warehouse", importarFacturacionLumbrasca,
       cambiar(lumbrascaBodega.celdas(), {{2, std::string("B")}, {10, -2.0}}), "FACTU", "42",
       "cab_bod1, cab_nit", "2|0", "d.det_bod", "1"},
      {"Quorvantis invoice: days, warehouse, customer, seller, patient, cost, price, total and "
       "discount",
       importarFacturasQuorvantis,
       cambiar(factura.celdas(), {{7, -30.0},
                                  {8, -1.0},
                                  {9, -900123456.0},
                                  {10, -42.0},
                                  {15, -1001.0},
                                  {23, -4.5},
                                  {28, -1234.5678},
                                  {29, -2469.0},
                                  {32, -1.5}}),
       "CJ", "43",
       "cab_nit, cab_ven, (SELECT CONCAT_WS(' ', fpg_fpago, fpg_dias) FROM movinv_fpg_2016 f "
       "WHERE f.cab_id = movinv_cab_2016.cab_id), (SELECT quov_paciente FROM "
       "movinv_quorvantis_2016 q WHERE q.cab_id = movinv_cab_2016.cab_id)",
       "900123456|42|Crédito 30|1001",
       "d.det_bod, d.det_cantidad, d.det_cosuni, v.ven_valuni, v.ven_total, v.ven_desc_val",
       "1 2.0000 4.5000 1234.5600 2469.00 1.50"},
      {"Quorvantis quotation: days, warehouses, seller, price and total",
       importarCotizacionesQuorvantis,
       cambiar(cotizacion.celdas(),
               {{8, -30.0}, {9, -1.0}, {10, -2.0}, {11, -42.0}, {29, -4.5}, {30, -13.5}}),
       "COTIZ", "44",
       "cab_bod1, cab_ven, (SELECT CONCAT_WS(' ', ccm_fpago, ccm_dias) FROM movinv_ccm_2016 m "
       "WHERE m.cab_id = movinv_cab_2016.cab_id)",
       "2|42|Crédito 30", "d.det_bod, d.det_cantidad, v.ven_valuni, v.ven_total",
       "1 3.0000 4.5000 13.50"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto m = importar(c.importa, {c.fila});
    // An empty list also shows that the masters were looked up without the sign: there is no
    // warehouse -1, and the row would have been refused.
    EXPECT_TRUE(m.empty()) << m[0];
    EXPECT_EQ(cabeza(2016, c.tipo, c.numero, c.columnas), c.cabeza);
    EXPECT_EQ(lineas(2016, c.tipo, c.numero, c.columnasLinea), c.linea);
  }
}

// Needs none of the fixture's masters, as each import stops at its cancelled dialog; it proves
// that the four item names are bound to imports.
TEST(ImportarVentasMenu, TheSalesItemsBehindTheirHiddenSubmenusRunTheirImports) {
  forms::headless::Headless h;
  // The submenus are hidden, so alcanzable is false for items under them, and the helper runs the
  // import bound to the item's name instead of a click.
  abrirImportaciones(h, {"MnuOmbrevia", "MnuLumbrasca", "MnuQuov"},
                     {"Mnufac", "MnuFact", "MnuMovFac", "MnuMovCot"});
  ASSERT_EQ(h.dialogs.size(), 4u) << "each asked for its workbook and was cancelled";
  for (const auto& d : h.dialogs)
    EXPECT_EQ(d.title, "Archivos para Importación Excel a Teskal Inventarios");
  // A cancelled dialog is not an error, and the import ends without a word.
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::erp
