// The customers' own workbook imports on the real database, from an ordinary
// user's account, with workbooks written in each customer's layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "erp/erp_forms.h"
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_test_fixture.h"
#include "erp/menu/mnuctb.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/session_test.h"

namespace teskal::erp {
namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::FilasLibro;

// The seed made here is what the expected strings below count on: company 1 with two warehouses
// and four products, company 2 with one product, and the stock tables of 2012 and 2018 empty. The
// tests then run an import against it and compare the stored rows and the messages shown. Adding
// or renaming a seeded code can turn a refused row into an accepted one, or the reverse.
class ImportarClientesTest : public erp::ImportarFixture {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday({2030, 6, 20});
    tablasDelAnio(2012);
    tablasDelAnio(2018);
    // The year tables must exist before this loop, since a DELETE on a missing table fails.
    // Several tests count the lines of a year with no company in the condition, so rows left from
    // an earlier test would change their totals.
    for (const char* t : {"movinv_cab_2012", "movinv_det_2012", "movinv_cab_2018",
                          "movinv_det_2018", "movinv_ser_2018", "mae_bodegas"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_comprobantes WHERE empresa IN (1, 2)");
    // SINV is the voucher type Ombrevia's opening stock is written under, and EE the one
    // Pentaloria's uses.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_inv, "
        "com_inv_tip_doc) VALUES (1, 'SINV', 'Saldo inicial', 0, 1, 'Entrada'), (1, 'EE', "
        "'Entradas', 0, "
        "1, 'Entrada')");
    // Warehouse 2 is needed by the test of the lost digits, where 10002 comes down to 2 and must
    // then be found. The warehouses 7, 9 and 2345 used elsewhere have to stay absent, because the
    // tests expect them to be refused.
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL'), (1, 2, "
        "'SUR')");
    root().execute("DELETE FROM mae_productos WHERE empresa IN (1, 2)");
    // YA is there to collide with an imported code. OTRA belongs to company 2 alone, so that
    // company 1 can still add the same code as its own. SAL and VAC are the products of Ombrevia's
    // stock rows.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'YA', 'YA "
        "ESTABA'), (2, 'OTRA', 'DE OTRA EMPRESA'), (1, 'SAL', 'SAL MINERALIZADA'), (1, 'VAC', "
        "'VACUNA')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_serie) VALUES (1, "
        "'MOTO', 'MOTOCICLETA', 1)");
    entrar("cli");
  }
  // A trigger lives in the schema and outlasts the connection that made it, so one left behind
  // would make inserts fail in later tests. IF EXISTS is needed because only one test creates each
  // of them.
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS mae_productos_falla");
    root().execute("DROP TRIGGER IF EXISTS movinv_det_2012_falla");
    ImportarFixture::TearDown();
  }
};

// A row of Ombrevia's products workbook.
std::vector<CeldaLibro> filaProducto(CeldaLibro grupo, const std::string& codigo,
                                     const std::string& linea, const std::string& nombre = "N",
                                     const std::string& presentacion = "KG",
                                     const std::string& subgrupo = "S1") {
  // The texts "x" fill the columns no test looks at: 2, 7, 8 and 9. The code sits in column 3 and
  // the line in column 10. The group is a cell and not a string, so that a test can also give it
  // as a number.
  return {grupo,    std::string("x"), codigo,           nombre,           presentacion,
          subgrupo, std::string("x"), std::string("x"), std::string("x"), linea};
}

TEST_F(ImportarClientesTest, OmbreviaProductsDeriveTheirFamilyAndVat) {
  struct Caso {
    const char* codigo;
    CeldaLibro grupo;
    const char* linea;
    const char* familia;
    const char* iva;
    int incluido;
  };
  // Family and tax are decided apart. The family is VETERINARIA only when the line is exactly that
  // word in capitals: P2 (small letters) and P3 (a longer text) fall to AGRICOLA. The tax comes
  // from the group alone: "3" gives 10, while 2, 5 and 8 give 16, both with the tax included; "1",
  // "30", "3.0" and an empty cell give "E " without it. P4 shows a number cell 8.0 read as "8",
  // though the text "3.0" in P7 is not read as 3.
  const Caso casos[] = {
      {"P1", std::string("3"), "VETERINARIA", "VETERINARIA", "10", 1},
      {"P2", std::string("2"), "veterinaria", "AGRICOLA", "16", 1},
      {"P3", std::string("5"), "VETERINARIA MAYOR", "AGRICOLA", "16", 1},
      {"P4", 8.0, "", "AGRICOLA", "16", 1},
      {"P5", std::string("30"), "AGRICOLA", "AGRICOLA", "E ", 0},
      {"P6", std::string("1"), "VETERINARIA", "VETERINARIA", "E ", 0},
      {"P7", std::string("3.0"), "X", "AGRICOLA", "E ", 0},
      {"P8", std::string(), "X", "AGRICOLA", "E ", 0},
  };
  FilasLibro filas;
  for (const Caso& c : casos) filas.push_back(filaProducto(c.grupo, c.codigo, c.linea));
  EXPECT_TRUE(importar(importarProductosOmbrevia, filas).empty());
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a Teskal Productos");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    const std::string donde =
        std::string(" FROM mae_productos WHERE empresa = 1 AND art_codigo = '") + c.codigo + "'";
    std::string familia = c.familia;
    familia.resize(20, ' ');  // the family's whole field
    EXPECT_EQ(valor("SELECT CONCAT('[', art_fam, ']')" + donde), "[" + familia + "]");
    EXPECT_EQ(valor("SELECT CONCAT('[', art_iva, ']')" + donde), std::string("[") + c.iva + "]");
    EXPECT_EQ(valor("SELECT art_inc_iva" + donde), std::to_string(c.incluido));
  }
  // The fixed starting values, whatever the row held.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_productos WHERE empresa = 1 AND art_codigo LIKE 'P%' "
                   "AND art_controlex = 1 AND art_lote = 0 AND art_can_min = 5 AND art_can_max = "
                   "10 AND art_costo = 0 AND art_pre_vta1 = 0 AND art_pre_vta2 = 0 AND "
                   "art_pre_vta3 = 0 AND art_sub = 'S1' AND art_presentacion = 'KG'"),
            8);
  // Codes, group and subgroup keep their whole fields, trailing blanks
  // included.
  EXPECT_EQ(valor("SELECT CONCAT('[', art_codigo, '][', art_gru, '][', art_sub, ']') FROM "
                  "mae_productos WHERE empresa = 1 AND art_codigo = 'P1'"),
            "[P1" + std::string(18, ' ') + "][3" + std::string(19, ' ') + "][S1" +
                std::string(18, ' ') + "]");
}

// A code the company already has is not added again, and the row is told
// (the database refuses it and the failure is reported).
TEST_F(ImportarClientesTest, OmbreviaProductTextsAreCutToTheirWidths) {
  // Each text is longer than its column, so a value passed on uncut would differ from what is
  // expected: the name goes from 120 characters to 100, the code from 25 to 20. The group is "3"
  // and 22 letters, 23 characters in all, and keeps the "3" with the first 19 letters. The row is
  // looked up by the cut code.
  const std::string largo(120, 'N');
  const std::string veinticinco(25, 'C');
  EXPECT_TRUE(
      importar(importarProductosOmbrevia,
               {filaProducto(std::string("3") + std::string(22, 'G'), veinticinco, "VETERINARIA",
                             largo, std::string(22, 'K'), std::string(22, 'S'))})
          .empty());
  const std::string donde =
      " FROM mae_productos WHERE empresa = 1 AND art_codigo = '" + std::string(20, 'C') + "'";
  EXPECT_EQ(valor("SELECT art_nombre" + donde), std::string(100, 'N'));
  EXPECT_EQ(valor("SELECT art_gru" + donde), "3" + std::string(19, 'G'));
  EXPECT_EQ(valor("SELECT art_presentacion" + donde), std::string(20, 'K'));
  EXPECT_EQ(valor("SELECT art_sub" + donde), std::string(20, 'S'));
  // Column 1 is more than the single digit: no tax class.
  EXPECT_EQ(valor("SELECT CONCAT('[', art_iva, ']')" + donde), "[E ]");
  // A shorter name or presentation keeps its whole field, blank-filled.
  EXPECT_TRUE(importar(importarProductosOmbrevia,
                       {filaProducto(std::string("3"), "CORTO", "X", "VACUNA", "KG")})
                  .empty());
  // CHAR_LENGTH counts trailing blanks, so 100 and 20 prove that the fill was stored. RTRIM then
  // leaves the name itself to compare.
  EXPECT_EQ(valor("SELECT CONCAT(CHAR_LENGTH(art_nombre), '/', CHAR_LENGTH(art_presentacion), "
                  "'/', RTRIM(art_nombre)) FROM mae_productos WHERE empresa = 1 AND art_codigo = "
                  "'CORTO'"),
            "100/20/VACUNA");
}

TEST_F(ImportarClientesTest, OmbreviaProductsEndAtTheFirstRowWithoutACode) {
  // The line column holds a marker on every row, the ones past the end too.
  EXPECT_TRUE(
      importar(importarProductosOmbrevia, {filaProducto(std::string("3"), "A1", "VETERINARIA"),
                                           filaProducto(std::string("3"), "", "VETERINARIA"),
                                           filaProducto(std::string("2"), "A3", "AGRICOLA")})
          .empty());
  // A1 is the one row counted. A3 has a good code but stands after the row with none, so it is
  // never reached: a blank code ends the sheet and is not a gap to jump over.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_productos WHERE empresa = 1 AND art_codigo LIKE 'A%'"),
            1);
}

// Nothing is looked up first: a code the company has is the key's refusal,
// told by the database report, which ends the run; the stored row and the
// rows before it stay.
TEST_F(ImportarClientesTest, AnOmbreviaProductAlreadyStoredIsTheDatabasesRefusalAndEndsTheRun) {
  // The order of the rows matters. OTRA comes before the refused code and must stay, YA is the
  // refusal, and DESPUES comes after it and must not be stored. The three together show that each
  // product is kept on its own and that the run ends at the first failure.
  const auto m = importar(importarProductosOmbrevia,
                          {filaProducto(std::string("3"), "OTRA", "VETERINARIA"),
                           filaProducto(std::string("3"), "YA", "VETERINARIA", "NUEVO NOMBRE"),
                           filaProducto(std::string("3"), "DESPUES", "VETERINARIA")});
  // This is an ASSERT because the lines below read m[0] and the last message, which do not exist
  // when nothing was told.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_NE(m[0].find("Se generó error en el Método PROCESAR-IMFORMACION"), std::string::npos)
      << m[0];
  EXPECT_EQ(valor("SELECT art_nombre FROM mae_productos WHERE empresa = 1 AND art_codigo = 'YA'"),
            "YA ESTABA");
  // Another company's code is the session company's new product.
  EXPECT_EQ(
      valor("SELECT RTRIM(art_fam) FROM mae_productos WHERE empresa = 1 AND art_codigo = 'OTRA'"),
      "VETERINARIA");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_productos WHERE art_codigo = 'DESPUES'"), 0);
  // Company 2 keeps its single seeded row, so the new OTRA was added under company 1 and did not
  // touch the other company's product.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_productos WHERE empresa = 2"), 1);
}

TEST_F(ImportarClientesTest, AFailureStopsTheOmbreviaProductsKeepingTheEarlierOnes) {
  // The trigger refuses one code only, so B1 and B3 would both be stored if the run reached them.
  // That B3 is absent from the result is therefore due to the stop and not to the trigger. Unlike
  // the refused YA, this failure has nothing to do with the key, yet it is reported in the same
  // way.
  root().execute(
      "CREATE TRIGGER mae_productos_falla BEFORE INSERT ON mae_productos FOR EACH ROW "
      "BEGIN IF NEW.art_codigo = 'FALLA' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF; END");
  const auto m =
      importar(importarProductosOmbrevia, {filaProducto(std::string("3"), "B1", "VETERINARIA"),
                                           filaProducto(std::string("3"), "FALLA", "VETERINARIA"),
                                           filaProducto(std::string("3"), "B3", "VETERINARIA")});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("PROCESAR-IMFORMACION"), std::string::npos) << m[0];
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(RTRIM(art_codigo)) FROM mae_productos WHERE empresa = 1 AND "
                  "art_codigo LIKE 'B%' OR art_codigo = 'FALLA'"),
            "B1");
}

TEST_F(ImportarClientesTest, TheDemosOmbreviaProductsWorkbookImports) {
  // The workbook is handed straight to the file dialog's queue and the import is called directly,
  // because the rows come from a file on disk and are not built by the test. The expected list
  // follows that file, so a change to the demo's products has to be repeated below.
  h.files.push_back(std::string(ERP_TESTDATA) + "/../../db/demo/importar/productos_ombrevia.xlsx");
  importarProductosOmbrevia(*menu_);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT(RTRIM(art_codigo), ' ', RTRIM(art_fam), ' ', art_iva) "
            "ORDER BY "
            "art_codigo SEPARATOR '; ') FROM mae_productos WHERE empresa = 1 AND art_codigo "
            "LIKE 'OMB-%'"),
      "OMB-AGR-001 AGRICOLA 16; OMB-AGR-002 AGRICOLA E ; OMB-VET-001 VETERINARIA 10; "
      "OMB-VET-002 VETERINARIA 16");
}

// A row of Ombrevia's opening stock workbook.
std::vector<CeldaLibro> filaSaldo(const std::string& codigo, CeldaLibro bodega, CeldaLibro cantidad,
                                  CeldaLibro total) {
  // The code, warehouse, quantity and total are columns 1, 2, 3 and 5; column 4 is filler. No unit
  // cost is given, as the import works it out from the total and the quantity.
  return {codigo, bodega, cantidad, std::string("x"), total};
}

TEST_F(ImportarClientesTest, OmbreviaOpeningStockIsOneVoucherOf2012WithItsUnitCostsCut) {
  // Three of the seven rows become lines. Unit costs are cut at two decimals and not rounded: 100
  // / 3 gives 33.33 and 2 / 3 gives 0.66, where rounding would give 0.67. Warehouse 1.9 is read as
  // 1. The quantities 0 and 0.004 give no line. The row without a code ends the sheet, so NADA is
  // never looked up; if it were, the list of refused rows would make m not empty.
  const auto m = importar(importarSaldoInicialOmbrevia,
                          {filaSaldo("SAL", 1.0, 4.0, 10.0), filaSaldo("VAC", 2.0, 3.0, 100.0),
                           filaSaldo("SAL", 1.9, 3.0, 2.0), filaSaldo("VAC", 1.0, 0.0, 5.0),
                           filaSaldo("VAC", 1.0, 0.004, 1.0), filaSaldo("", 1.0, 1.0, 1.0),
                           filaSaldo("NADA", 1.0, 1.0, 1.0)});
  // The text after << is evaluated only when the check fails, that is, when m holds at least one
  // message, so m[0] is not read from an empty list.
  EXPECT_TRUE(m.empty()) << m[0];
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a Teskal Inventarios");
  // The voucher's number and date are fixed and do not come from the workbook or from the day set
  // in SetUp. The comment is 34 characters long and the 66 blanks fill it to 100.
  EXPECT_EQ(valor("SELECT CONCAT(cab_tip, '|', cab_num, '|', DATE_FORMAT(cab_fec, '%Y%m%d'), '|', "
                  "cab_comenta) FROM movinv_cab_2012 WHERE empresa = 1"),
            "SINV|1|20120101|" + std::string("SALDO INICIAL EN INVENTARIO FISICO").append(66, ' '));
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(det_cod, ' ', det_bod, ' ', det_cantidad, ' ', "
                  "det_cosuni, ' ', det_total) ORDER BY det_id SEPARATOR '; ') FROM "
                  "movinv_det_2012"),
            "SAL 1 4.0000 2.5000 10.00; VAC 2 3.0000 33.3300 100.00; SAL 1 3.0000 0.6600 2.00");
}

// A row naming a master the company lacks is left out and listed; the voucher
// goes in with the other rows.
// A row without stock gives no line and is read no further; a cell that is
// no number is 0 (a quantity so read is no stock) and nothing is told.
TEST_F(ImportarClientesTest, OmbreviaOpeningStockReadsNoMoreOfARowWithoutStock) {
  // The second row has a warehouse and a total that are no numbers, but its quantity of 0 drops it
  // before either could cause a refusal. In the third, "TRES" is read as 0 and has the same
  // effect. In the fourth only the total is no number, so the line is written with 2 units, and 0
  // / 2 leaves its cost at 0.
  const auto m = importar(importarSaldoInicialOmbrevia,
                          {filaSaldo("VAC", 1.0, 1.0, 1.0),
                           filaSaldo("SAL", std::string("x"), 0.0, std::string("DIEZ")),
                           filaSaldo("SAL", 1.0, std::string("TRES"), 1.0),
                           filaSaldo("SAL", 1.0, 2.0, std::string("DIEZ"))});
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', det_cod, det_cantidad, det_cosuni, "
                  "det_total) ORDER BY det_id SEPARATOR '; ') FROM movinv_det_2012"),
            "VAC 1.0000 1.0000 1.00; SAL 2.0000 0.0000 0.00");
}

// A workbook without a data row still leaves its voucher, a header alone.
TEST_F(ImportarClientesTest, AnOpeningStockWorkbookWithoutRowsLeavesAnEmptyVoucher) {
  struct Caso {
    void (*importacion)(forms::Form&);
    int ano;
  };
  for (const Caso& c :
       {Caso{importarSaldoInicialOmbrevia, 2012}, Caso{importarSaldoInicialPentaloria, 2018}}) {
    SCOPED_TRACE(c.ano);
    // One row serves both imports although their layouts differ, because its first cell is empty
    // and neither takes it as data.
    const auto m = importar(c.importacion, {filaSaldo("", 1.0, 1.0, 1.0)});
    EXPECT_TRUE(m.empty()) << m[0];
    const std::string a = std::to_string(c.ano);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_" + a + " WHERE empresa = 1"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_" + a), 0);
  }
}

TEST_F(ImportarClientesTest, OmbreviaOpeningStockASecondRunWritesASecondVoucher) {
  const FilasLibro filas = {filaSaldo("SAL", 1.0, 4.0, 10.0)};
  EXPECT_TRUE(importar(importarSaldoInicialOmbrevia, filas).empty());
  const auto m = importar(importarSaldoInicialOmbrevia, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  // Both vouchers carry the number 1: the import neither looks for an earlier one nor moves on to
  // the next number, so running the same workbook again doubles the stock it brings in.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2012 WHERE cab_tip = 'SINV' AND cab_num = '1'"),
            2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2012"), 2);
}

TEST_F(ImportarClientesTest, OmbreviaOpeningStockFailureLeavesNothing) {
  // The trigger lets SAL through and fails on VAC, so a header and a good line are at stake when
  // the error comes. Both must be gone afterwards: an opening stock is all or nothing, while the
  // products import keeps the rows before the failure.
  root().execute(
      "CREATE TRIGGER movinv_det_2012_falla AFTER INSERT ON movinv_det_2012 FOR EACH ROW "
      "BEGIN IF NEW.det_cod = 'VAC' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF; END");
  const auto m = importar(importarSaldoInicialOmbrevia,
                          {filaSaldo("SAL", 1.0, 4.0, 10.0), filaSaldo("VAC", 1.0, 1.0, 1.0)});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2012"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2012"), 0);
}

// A row of Pentaloria's serialised opening stock workbook.
std::vector<CeldaLibro> filaSerie(const std::string& producto, const std::string& serie,
                                  CeldaLibro cosuni = 100.0, CeldaLibro bodega = 1.0) {
  const std::string x("x");
  // The tests rely on these positions: the product is the fourth cell, the warehouse the eighth
  // and the serial the ninth. The last two are the years stored as ser_anof and ser_anom, and one
  // test overwrites the first of them by its index, 13. The cost is given twice, as unit cost and
  // as total, since each row stands for a single unit.
  return {std::string("M"),
          x,
          x,
          producto,
          1.0,
          cosuni,
          cosuni,
          bodega,
          serie,
          std::string("HONDA"),
          std::string("MT1"),
          std::string("CH1"),
          std::string("ROJO"),
          2017.0,
          2018.0};
}

TEST_F(ImportarClientesTest, PentaloriaOpeningStockIsOneVoucherOf2018WithASerialALine) {
  const FilasLibro filas = {filaSerie("MOTO", "S-1"), filaSerie("MOTO", "S-2", 250.5, 2.0)};
  EXPECT_TRUE(importar(importarSaldoInicialPentaloria, filas).empty());
  EXPECT_EQ(valor("SELECT CONCAT(cab_tip, '|', cab_num, '|', DATE_FORMAT(cab_fec, '%Y%m%d'), '|', "
                  "cab_comenta) FROM movinv_cab_2018 WHERE empresa = 1"),
            "EE|SER01-20180521|20180521|" +
                std::string("inventario provisional serializados").append(65, ' '));
  // The join drops a line that has no serial, so finding both rows here proves that each line got
  // its own, tied by det_id. The lengths after the slashes show that brand and colour are stored
  // blank-filled to 20 characters.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ' ', d.det_bod, ' ', d.det_cosuni, ' ', "
                  "d.det_total, ' ', d.det_ser, ' ', s.ser_serie, ' ', RTRIM(s.ser_marca), '/', "
                  "CHAR_LENGTH(s.ser_marca), ' ', s.ser_motor, ' ', s.ser_chasis, ' ', "
                  "RTRIM(s.ser_color), '/', CHAR_LENGTH(s.ser_color), ' ', s.ser_anof, ' ', "
                  "s.ser_anom) ORDER BY d.det_id SEPARATOR '; ') FROM movinv_det_2018 d JOIN "
                  "movinv_ser_2018 s ON s.det_id = d.det_id"),
            "MOTO 1 100.0000 100.00 1 S-1 HONDA/20 MT1 CH1 ROJO/20 2017 2018; MOTO 2 250.5000 "
            "250.50 1 S-2 HONDA/20 MT1 CH1 ROJO/20 2017 2018");
  const auto m = importar(importarSaldoInicialPentaloria, filas);
  EXPECT_TRUE(m.empty()) << m[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2018 WHERE cab_tip = 'EE'"), 2)
      << "a second run writes a second voucher";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2018"), 4);
}

// A failure is told under the step the import had last named. The voucher's
// lines go in one statement, so a failed line is the first row's step; a
// row's master read comes inside the lines' step of Ombrevia.
TEST_F(ImportarClientesTest, AnOpeningStocksFailureIsToldUnderTheStepLastNamed) {
  struct Caso {
    const char* que;
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    const char* falla;  // what makes the server fail
    const char* paso;
  };
  // Each case breaks a different point and names the step that must appear in the report. The last
  // has no trigger: the user loses the right to read the products, so the lookup itself fails, and
  // it is told under the lines' step because it has none of its own.
  const Caso casos[] = {
      {"Pentaloria, línea",
       importarSaldoInicialPentaloria,
       {filaSerie("MOTO", "S-1")},
       "CREATE TRIGGER importar_falla BEFORE INSERT ON movinv_det_2018 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'",
       "ALMACENAR-DETALLE-IN"},
      {"Pentaloria, serial",
       importarSaldoInicialPentaloria,
       {filaSerie("MOTO", "S-1")},
       "CREATE TRIGGER importar_falla BEFORE INSERT ON movinv_ser_2018 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'",
       "ALMACENAR-SERIES"},
      {"Ombrevia, línea",
       importarSaldoInicialOmbrevia,
       {filaSaldo("SAL", 1.0, 4.0, 10.0)},
       "CREATE TRIGGER importar_falla BEFORE INSERT ON movinv_det_2012 FOR EACH ROW SIGNAL "
       "SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'",
       "ALMACENAR-DETALLE-IN"},
      {"Ombrevia, lectura del producto",
       importarSaldoInicialOmbrevia,
       {filaSaldo("SAL", 1.0, 4.0, 10.0)},
       nullptr,
       "ALMACENAR-DETALLE-IN"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    if (c.falla)
      root().execute(c.falla);
    else
      root().execute("REVOKE SELECT ON mae_productos FROM ?@'%'", {usuario_});
    const auto m = importar(c.importacion, c.filas);
    // The trigger or the missing right is undone before anything is checked. ASSERT_EQ leaves the
    // test at once when it fails, and the following tests would then find the products unreadable
    // or the inserts refused.
    if (c.falla)
      root().execute("DROP TRIGGER importar_falla");
    else
      root().execute("GRANT SELECT ON mae_productos TO ?@'%'", {usuario_});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find(std::string("Se generó error en el Método ") + c.paso), std::string::npos)
        << m[0];
    // The two years are added up because a case does not say which one it writes. A total of 0
    // means the header, written before the lines, was undone as well.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2018") +
                  contar("SELECT COUNT(*) FROM movinv_cab_2012"),
              0);
  }
}

// A row naming a product or warehouse the company lacks is left out, the
// closing list naming it; the other rows go in.
TEST_F(ImportarClientesTest, AnOpeningStockLeavesOutARowNamingAProductOrWarehouseTheCompanyLacks) {
  struct Caso {
    const char* que;
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    const char* tabla;
    const char* rechazos;  // the closing list's lines, '|' between them
    const char* lineas;    // code/warehouse of each line written
  };
  // The rows are numbered as in the sheet, where the headings are row 1, so the first data row is
  // Fila 2. Warehouse 12345 keeps its last four digits and is reported as 2345, the value looked
  // up and not the one typed.
  const Caso casos[] = {
      {"Ombrevia",
       importarSaldoInicialOmbrevia,
       {filaSaldo("VAC", 1.0, 1.0, 1.0), filaSaldo("NADA", 1.0, 1.0, 1.0),
        filaSaldo("SAL", 7.0, 1.0, 1.0), filaSaldo("SAL", 12345.0, 1.0, 1.0)},
       "2012",
       "Fila 3: El producto NADA no existe|Fila 4: La bodega 7 no existe|"
       "Fila 5: La bodega 2345 no existe",
       "VAC/1"},
      {"Pentaloria",
       importarSaldoInicialPentaloria,
       {filaSerie("MOTO", "S-1"), filaSerie("NADA", "S-2"), filaSerie("MOTO", "S-3", 1.0, 9.0)},
       "2018",
       "Fila 3: El producto NADA no existe|Fila 4: La bodega 9 no existe",
       "MOTO/1"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto m = importar(c.importacion, c.filas);
    ASSERT_EQ(m.size(), 1u);
    std::stringstream rechazos(c.rechazos);
    for (std::string r; std::getline(rechazos, r, '|');)
      EXPECT_NE(m[0].find(r), std::string::npos) << r << "\n" << m[0];
    // The accepted row must not appear in the list. The colon and blank keep the search from
    // matching a longer row number such as 20.
    EXPECT_EQ(m[0].find("Fila 2: "), std::string::npos) << m[0];
    EXPECT_NE(m[0].find("(la fila no se grabó)"), std::string::npos) << m[0];
    const std::string a = c.tabla;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_" + a), 1);
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(det_cod, '/', det_bod) ORDER BY det_id SEPARATOR "
                    "' ') FROM movinv_det_" +
                    a),
              c.lineas);
  }
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(s.ser_serie ORDER BY s.det_id) FROM movinv_det_2018 d JOIN "
                  "movinv_ser_2018 s ON s.det_id = d.det_id"),
            "S-1")
      << "a refused row leaves no serial";
}

// The opening stocks' number cells are all without sign: a negative one is
// taken as its magnitude, and a value wider than its field keeps its last
// digits (the warehouse 10002 is 2, the year 12017 is 2017).
TEST_F(ImportarClientesTest, OpeningStockCellsLoseTheirSignAndKeepTheirLastDigits) {
  // The warehouse -10002 loses its sign and keeps 0002, which is the seeded warehouse 2; without
  // that match the row would be refused. The cost stays at 250.5 with only the sign removed.
  std::vector<CeldaLibro> serie = filaSerie("MOTO", "S-1", -250.5, -10002.0);
  serie[13] = -12017.0;
  struct Caso {
    const char* que;
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    const char* consulta;
    const char* esperado;
  };
  const Caso casos[] = {
      {"Pentaloria",
       importarSaldoInicialPentaloria,
       {serie},
       "SELECT CONCAT_WS(' ', d.det_bod, d.det_cantidad, d.det_cosuni, d.det_total, s.ser_anof, "
       "s.ser_anom) FROM movinv_det_2018 d JOIN movinv_ser_2018 s ON s.det_id = d.det_id",
       "2 1.0000 250.5000 250.50 2017 2018"},
      // The computed unit cost keeps its last 14 integer digits.
      {"Ombrevia",
       importarSaldoInicialOmbrevia,
       {filaSaldo("SAL", -10002.0, -2.0, -50.0),
        filaSaldo("VAC", 1.0, std::string("0.01"), std::string("99999999999999"))},
       "SELECT GROUP_CONCAT(CONCAT_WS(' ', det_bod, det_cantidad, det_cosuni, det_total) ORDER BY "
       "det_id SEPARATOR '; ') FROM movinv_det_2012",
       "2 2.0000 25.0000 50.00; 1 0.0100 99999999999900.0000 99999999999999.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto m = importar(c.importacion, c.filas);
    EXPECT_TRUE(m.empty()) << m[0];
    EXPECT_EQ(valor(c.consulta), c.esperado);
  }
}

}  // namespace
}  // namespace teskal::erp

namespace teskal::erp {
namespace {

// A year whose tables are missing fails at the header, told by the database
// report under its step, not in the list of refused rows; nothing is written.
TEST_F(ImportarClientesTest, AnOpeningStockWithoutItsYearsTablesIsToldByTheDatabaseReport) {
  struct Caso {
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    int ano;
  };
  const Caso casos[] = {
      {importarSaldoInicialOmbrevia, {filaSaldo("SAL", 1.0, 4.0, 10.0)}, 2012},
      {importarSaldoInicialPentaloria, {filaSerie("MOTO", "S-1")}, 2018},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ano);
    const std::string ano = std::to_string(c.ano);
    // Only the header table is dropped. The lines' table stays, so that the count at the end can
    // show nothing was written to it.
    root().execute("DROP TABLE movinv_cab_" + ano);
    const auto m = importar(c.importacion, c.filas);
    // The table is put back before the checks, since a failed ASSERT_EQ would end the test and
    // leave the year without its headers for the tests that follow.
    root().execute("CALL sp_crear_tablas_anio(?)", {c.ano});
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_NE(m[0].find("Se generó error en el Método ESCRIBIR-CABEZA"), std::string::npos) << m[0];
    EXPECT_EQ(m[0].find("Revise estas filas"), std::string::npos) << m[0];
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_" + ano), 0);
  }
}

// No workbook is queued here, so each file dialog comes back cancelled and the import has to end
// quietly, without a message. The dialogs' titles tell which import each menu item started.
TEST(ImportarClientesMenu, TheCustomerItemsBehindTheirHiddenSubmenusRunTheirImports) {
  forms::headless::Headless h;
  abrirImportaciones(h, {"MnuOmbrevia", "MnuPL"}, {"Mnuprod", "MnuSInv", "MnuPLSInv"});
  ASSERT_EQ(h.dialogs.size(), 3u) << "each asked for its workbook and was cancelled";
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a Teskal Productos");
  EXPECT_EQ(h.dialogs[2].title, "Archivos para Importación Excel a Teskal Inventarios");
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::erp
