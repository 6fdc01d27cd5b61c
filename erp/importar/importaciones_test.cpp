// The main menu's imports on the real database, from an ordinary user's own
// account: workbooks written by the test, legacy files under testdata/ (code
// page 850) or written by the test.
#include "erp/importar/importaciones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/importar/importar_marco.h"
#include "erp/importar/importar_test_fixture.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/connection_text.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/session_test.h"

namespace teskal::erp {
namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::FilasLibro;

// Root of the stored test files. copiarAntiguos takes its antiguos subfolder whole, so a file
// added there reaches the fixed folder of each test that calls it.
const std::string kDatosImportacion = ERP_TESTDATA;

// Gives each test the same small set of master rows and emptied movement tables, so that a test
// can assert plain totals such as two headers. Rows are prepared and checked through root(), while
// the imports are run on menu_ and their dialogs, messages and pointer changes are collected in h.
// A test queues a workbook in h.files, or writes a legacy file under antigua_, before it calls the
// import.
class ImportacionesTest : public erp::ImportarFixture {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The year is part of the movement tables' names. The fixed day, the tables made here, the
    // accounts' puc_ano and the dates in the test rows therefore have to agree on 2030, and moving
    // one means moving the others.
    forms::fixToday({2030, 6, 20});
    tablasDelAnio(2030);
    for (const char* t :
         {"movctb_cab_2030", "movctb_det_2030", "movctb_bloqueo", "movinv_cab_2030",
          "movinv_det_2030", "movinv_lot_2030", "movinv_ser_2030", "mae_prod_fam", "mae_prod_gru",
          "mae_prod_sub", "mae_productos", "mae_bodegas", "mae_centros"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_comprobantes WHERE empresa IN (1, 2)");
    root().execute("DELETE FROM mae_puc WHERE puc_ano = 2030");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900111222, 800555666, 12345678)");
    // CC is an accounting type, EI and SI are inventory ones. Company 2 has CC as well, so the
    // refusal test's row for company 2 does not lack its type and is refused for its company.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_inv, "
        "com_inv_tip_doc) VALUES (1, 'CC', 'Contable', 1, 0, ''), (1, 'EI', 'Entradas', 0, 1, "
        "'Entrada'), (1, 'SI', 'Salidas', 0, 1, 'Salida'), (2, 'CC', 'Contable', 1, 0, '')");
    // Codes are stored filled with zeros to 20 characters, while the workbooks write them short:
    // 110505 is 11050500000000000000 here. Each account carries one trait a test relies on: 130505
    // asks for a document, 236540 for a base, 111005 is a bank, and 11 is not an auxiliary account
    // and so takes no postings.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_doc, puc_bp, "
        "puc_tipo_banco) VALUES (1, 2030, RPAD('110505', 20, '0'), 'CAJA', 'Aux', 0, 0, 0), "
        "(1, 2030, RPAD('130505', 20, '0'), 'CLIENTES', 'Aux', 1, 0, 0), "
        "(1, 2030, RPAD('236540', 20, '0'), 'RETENCION', 'Aux', 0, 1, 0), "
        "(1, 2030, RPAD('111005', 20, '0'), 'BANCOS', 'Aux', 0, 0, 1), "
        "(1, 2030, RPAD('11', 20, '0'), 'DISPONIBLE', 'May', 0, 0, 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900111222, 'CLIENTE S.A.S.')");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL')");
    root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'ADM', 'ADMON')");
    // One product of each kind: TORN gives a bare line, LECHE a line with a lot, and MOTO a line
    // with a serial. A test picks the tables it wants written by picking the product.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_lote, art_serie) VALUES "
        "(1, 'TORN', 'TORNILLO', 0, 0), (1, 'LECHE', 'LECHE', 1, 0), (1, 'MOTO', 'MOTO', 0, 1)");
    entrar("imp");
    // Drive C of this run: the older system's files lie in its fixed folder.
    setenv("TESKAL_UNIDAD_C", (carpeta_ / "c").c_str(), 1);
    // These folders have to spell the same path as kCarpetaAntigua, with drive C standing at
    // carpeta_/c. leerArchivo builds its path from that constant, so a file written elsewhere
    // would be reported as missing.
    antigua_ = carpeta_ / "c" / "KORMADEX" / "TRAMVEX" / "DATAS";
    std::filesystem::create_directories(antigua_);
  }
  void TearDown() override {
    // The variable belongs to the process, not to the test, so it would otherwise still point at
    // this test's folder when the next one runs.
    unsetenv("TESKAL_UNIDAD_C");
    // The trigger is dropped here and not at the end of its test, because a failed ASSERT leaves
    // the test body early. IF EXISTS lets the same line run after the tests that made no trigger.
    root().execute("DROP TRIGGER IF EXISTS movctb_det_2030_falla");
    ImportarFixture::TearDown();
  }
  // The test data's older files put in the fixed folder.
  void copiarAntiguos() {
    // Overwriting matters to a test that has already put a file of the same name there, or that
    // copies twice: copy_file reports an existing target as an error otherwise, and this form of
    // it throws.
    for (const auto& e : std::filesystem::directory_iterator(kDatosImportacion + "/antiguos"))
      std::filesystem::copy_file(e.path(), antigua_ / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::path antigua_;

  // The import run on the workbook; the messages it showed.
  std::vector<std::string> contable(const FilasLibro& filas) {
    return importar(importarMovimientoContable, filas);
  }
};

// A row of the accounting layout.
std::vector<CeldaLibro> filaContable(const std::string& tipo, const std::string& numero,
                                     const std::string& fecha, const std::string& cuenta,
                                     double debito, double credito, double empresa = 1,
                                     double tercero = 900111222) {
  // The order is the sheet's column order, counted from 0 here and from 1 in the sheet. Tests
  // change a cell by its index: 4 is the account, 5 the third party, 9 the concept, 10 the debit,
  // 11 the credit. Further cells are added by lengthening the row: 12 to 15 the control document,
  // 16 and 17 the base and its percentage, 18 and 19 the bank's type and number, 20 the annulled
  // mark.
  return {empresa,
          tipo,
          numero,
          fecha,
          cuenta,
          tercero,
          std::string("ADM"),
          std::string(),
          std::string(),
          std::string("Pago"),
          debito,
          credito};
}

TEST_F(ImportacionesTest, CancellingTheDialogTouchesNothing) {
  // No file is queued in h.files, which the dialog answers as a cancel. The label that counts rows
  // must still be hidden, since no row was read.
  importarMovimientoContable(*menu_);
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Archivos para Importación Excel a TeskalERP Contabilidad");
  EXPECT_EQ(h.dialogs[0].filter, "Archivos Excel|*.xl*");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(menu_->label("LblReg").visible());
}

TEST_F(ImportacionesTest, TheNextDialogStartsFromTheLastWorkbookChosen) {
  const std::string ruta = libro({});
  h.files.push_back(ruta);
  importarMovimientoContable(*menu_);
  // The second import has no file queued and is cancelled, but its dialog has already been
  // recorded. Its folder is the path chosen in the first import, file name included, so the two
  // imports share what they remember.
  importarMovimientoInventario(*menu_);
  EXPECT_EQ(h.dialogs.back().folder, ruta);
  EXPECT_EQ(h.dialogs.back().title, "Archivos para Importación Excel a Teskal Inventarios");
}

TEST_F(ImportacionesTest, AnUnreadableWorkbookIsToldAndAnEmptyOneWritesNothing) {
  const std::string malo = (carpeta_ / "malo.xlsx").string();
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before the import opens the file. The name ends as a workbook's does, which leaves the
  // contents as the reason for the failure.
  std::ofstream(malo) << "no es un libro";
  h.files.push_back(malo);
  h.pointers.clear();
  importarMovimientoContable(*menu_);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("No se pudo leer el libro"), std::string::npos);
  EXPECT_EQ(h.pointers, (std::vector<int>{forms::pointer::kHourglass, forms::pointer::kDefault}))
      << "the workbook is read under the hourglass";

  EXPECT_TRUE(contable({}).empty()) << "an empty workbook ends in silence";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030"), 0);
}

TEST_F(ImportacionesTest, TwoVouchersAreWrittenAndABlankEndCellStopsTheData) {
  // The fifth row is blank and ends the data, so voucher 3 below it is not read: two headers and
  // four lines remain. Voucher 3 has a debit and no credit, so reading it would also bring a
  // refusal, and the silence checked next speaks for the same rule.
  const auto m = contable({filaContable("CC", "1", "2030/06/01", "110505", 100.5, 0),
                           filaContable("CC", "1", "2030/06/01", "130505", 0, 100.5),
                           filaContable("CC", "2", "2030-06-02", "110505", 12.349, 0),
                           filaContable("CC", "2", "2030-06-02", "236540", 0, 12.349),
                           filaContable("", "", "", "", 0, 0),
                           filaContable("CC", "3", "2030/06/03", "110505", 1, 0)});
  EXPECT_TRUE(m.empty()) << "a clean run is silent";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030"), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2030"), 4);
  EXPECT_EQ(valor("SELECT lmov_debito FROM movctb_det_2030 d JOIN movctb_cab_2030 c ON "
                  "c.id = d.mov_id WHERE c.mov_num = '2' AND lmov_debito > 0"),
            "12.34")
      << "decimals beyond the field's are cut, not rounded";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_2030"), 1) << "the account asks a document";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_bas_2030"), 1) << "the account asks a base";
  // The tables were prepared through root(), so finding usuario_ here shows that the voucher was
  // written for the session's user.
  EXPECT_EQ(valor("SELECT crea_usuario FROM movctb_cab_2030 LIMIT 1"), usuario_);
}

// Each line keeps its row as its order; a number of more than twelve
// characters starts a voucher on every row; a bank line without its number
// keeps 0; each read of columns 6 to 20 is traced on standard output.
TEST_F(ImportacionesTest, TheKeyKeepsTwelveCharactersAndEveryReadIsTraced) {
  // One character more than the key holds. Each of its two rows carries a debit and a credit of 5,
  // so each balances alone and can stand as a voucher. With voucher 1 that makes three headers.
  const std::string trece(13, '4');
  ::testing::internal::CaptureStdout();
  const auto m = contable({filaContable("CC", "1", "2030/06/01", "110505", 100, 0),
                           filaContable("CC", "1", "2030/06/01", "111005", 0, 100),
                           filaContable("CC", trece, "2030/06/01", "110505", 5, 5),
                           filaContable("CC", trece, "2030/06/01", "110505", 5, 5)});
  const std::string salida = ::testing::internal::GetCapturedStdout();
  // The text after << is evaluated when the expectation fails and not otherwise, so m[0] is not
  // asked of an empty list.
  EXPECT_TRUE(m.empty()) << m[0];
  // The first row of data is row 2 of the sheet, so the four lines keep orders 2 to 5. The order
  // runs on across vouchers and does not start again at each header.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(c.mov_num, ':', d.lmov_orden) ORDER BY d.lmov_id) "
                  "FROM movctb_det_2030 d JOIN movctb_cab_2030 c ON c.id = d.mov_id"),
            "1:2,1:3," + trece + ":4," + trece + ":5");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030"), 3);
  // Account 111005 is the bank one, and its row ends at the credit, with no cell for a bank type
  // or number.
  EXPECT_EQ(valor("SELECT lbco_num FROM movctb_bco_2030"), "0");
  EXPECT_NE(salida.find("Fila 000000000002 Columna 6 - ?\nFila 000000000002 Columna 6 - Ok\n"
                        "Fila 000000000002 Columna 7 - ?\n"),
            std::string::npos)
      << salida;
  EXPECT_NE(salida.find("Fila 000000000005 Columna 20 - ?\nFila 000000000005 Columna 20 - Ok\n"),
            std::string::npos)
      << salida;
  // Counts how often "Fila " appears, once for each traced line, starting each search one
  // character past the last find. Four rows, columns 6 to 20, and the two marks ? and Ok give 4 x
  // 15 x 2 = 120.
  std::size_t lineas = 0;
  for (std::size_t p = salida.find("Fila "); p != std::string::npos;
       p = salida.find("Fila ", p + 1))
    ++lineas;
  EXPECT_EQ(lineas, 4u * 15u * 2u) << "two lines for each of the fifteen columns of each row";
}

// The control document of an account that asks for one: its type, number,
// due date and issue date from columns 13 to 16.
TEST_F(ImportacionesTest, TheControlDocumentKeepsItsDueAndIssueDates) {
  auto cliente = filaContable("CC", "1", "2030/06/01", "130505", 0, 80);
  // The row built so far has 12 cells, so the four added ones land in columns 13 to 16. If
  // filaContable returned a longer row, they would land further right and be read as something
  // else.
  cliente.insert(cliente.end(), {std::string("FC"), std::string("F-9"), std::string("2030/07/01"),
                                 std::string("2030/05/20")});
  const auto m = contable({filaContable("CC", "1", "2030/06/01", "110505", 80, 0), cliente});
  EXPECT_TRUE(m.empty()) << m.front();
  // The join goes through lmov_id, which shows that the document hangs from its line and not from
  // the voucher's header.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', o.ldoc_tipdoc, o.ldoc_num, o.ldoc_vence, o.ldoc_fecemi) "
                  "FROM movctb_doc_2030 o JOIN movctb_det_2030 d ON d.lmov_id = o.lmov_id"),
            "FC|F-9|2030-07-01|2030-05-20");
}

// The date is the digits at positions 1-4, 6-7 and 9-10 of the cell, whatever
// stands between them; one that makes no real date is the server's failure,
// told by the database report.
TEST_F(ImportacionesTest, TheDateIsTheDigitsAtTheirPositionsWhateverSeparatesThem) {
  struct Caso {
    const char* escrita;
    const char* guardada;  // nullptr: the server's failure
  };
  // In 2030/6/1 positions 6 and 7 hold "6/" and positions 9 and 10 lie past the end, so no date
  // comes out. 2030/02/30 has its digits in place but names a day that does not exist. The time in
  // the third case starts after position 10 and is not looked at.
  const Caso casos[] = {
      {"2030.06.01", "2030-06-01"},
      {"2030 06 01", "2030-06-01"},
      {"2030-06-01 10:30", "2030-06-01"},
      {"2030/02/30", nullptr},
      {"2030/6/1", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escrita);
    // Each case writes voucher CC 1 again and the import does not look for an earlier one, so
    // without this the date query and the count of 0 would meet the headers of the cases before.
    root().execute("DELETE FROM movctb_cab_2030");
    const auto m = contable({filaContable("CC", "1", c.escrita, "110505", 5, 0),
                             filaContable("CC", "1", c.escrita, "130505", 0, 5)});
    if (c.guardada) {
      EXPECT_TRUE(m.empty()) << m[0];
      EXPECT_EQ(valor("SELECT mov_fec FROM movctb_cab_2030"), c.guardada);
    } else {
      ASSERT_EQ(m.size(), 1u);
      // rfind with start 0 tests whether the message begins with the text. The step named is the
      // header's, since the date is stored there.
      EXPECT_EQ(m[0].rfind("Se generó error en el Método ESCRIBIR-CABEZA", 0), 0u) << m[0];
      EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030"), 0);
    }
  }
}

TEST_F(ImportacionesTest, ARowFailingACheckRefusesItsVoucherAndTheOthersAreWritten) {
  struct Caso {
    std::vector<CeldaLibro> malo;
    const char* razon;
  };
  // Each case breaks one rule and keeps the rest valid. In the last one the debit is 0 while the
  // row that follows has a credit of 5, so the sums 0 and 5 differ.
  const Caso casos[] = {
      {filaContable("CC", "9", "2030/06/01", "999999", 5, 0), "no existe en el plan de cuentas"},
      {filaContable("CC", "9", "2030/06/01", "11", 5, 0), "no es auxiliar"},
      {filaContable("CC", "9", "2030/06/01", "110505", 5, 0, 2), "otra empresa"},
      {filaContable("CC", "9", "2030/06/01", "110505", 5, 0, 1, 55), "El tercero 55 no existe"},
      {filaContable("XX", "9", "2030/06/01", "110505", 5, 0),
       "El tipo de comprobante XX no existe"},
      {filaContable("CC", "9", "2030/06/01", "110505", 0, 0), "sumas iguales"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.razon);
    root().execute("DELETE FROM movctb_cab_2030");
    // The second row copies the bad one, so it falls in the same voucher, and then takes a valid
    // account and a credit of 5. That balances the debit of 5 of the first five cases and leaves
    // the broken rule as the one thing to refuse.
    auto segunda = c.malo;
    segunda[4] = std::string("130505");
    segunda[10] = 0.0;
    segunda[11] = 5.0;
    const auto m =
        contable({filaContable("CC", "1", "2030/06/01", "110505", 5, 0),
                  filaContable("CC", "1", "2030/06/01", "130505", 0, 5), c.malo, segunda});
    ASSERT_EQ(m.size(), 1u);
    // The good voucher fills sheet rows 2 and 3, so the bad row is row 4. The message must name it
    // there, and not the row after it.
    EXPECT_NE(m[0].find("Fila 4: "), std::string::npos) << m[0];
    EXPECT_NE(m[0].find(c.razon), std::string::npos) << m[0];
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030"), 1) << "the good voucher stays";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030 WHERE mov_num = '9'"), 0);
  }
}

// The number cells are kept without sign: a negative one is taken as its
// magnitude, cut like any other, and the voucher is written.
TEST_F(ImportacionesTest, ANegativeCellIsTakenAsItsMagnitude) {
  // The minus signs sit on the company, the third party and the debit at once. The debit of
  // 1500.555 and the credit of 1500.55 agree after the cut to two decimals, when both are 1500.55,
  // and the voucher is accepted as balanced.
  auto caja = filaContable("CC", "1", "2030/06/01", "110505", -1500.555, 0, -1, -900111222);
  auto retencion = filaContable("CC", "1", "2030/06/01", "236540", 0, -1500.55);
  // filaContable stops at the credit, so the row is lengthened to 18 cells to reach the base and
  // the percentage at 16 and 17. The base is cut to two decimals, 1000.50, while the percentage
  // keeps three, 2.500.
  retencion.resize(18, std::string());
  retencion[16] = -1000.509;
  retencion[17] = -2.5;
  // The query on this table has no filter, so a row left in it could be read in place of the one
  // written here.
  root().execute("DELETE FROM movctb_bas_2030");
  const auto m = contable({caja, retencion});
  ASSERT_TRUE(m.empty()) << m.front();
  struct Caso {
    const char* que;
    const char* consulta;
    const char* esperado;
  };
  const Caso casos[] = {
      {"la empresa", "SELECT empresa FROM movctb_cab_2030", "1"},
      {"el débito y el tercero",
       "SELECT CONCAT_WS('|', lmov_debito, lmov_ter) FROM movctb_det_2030 WHERE lmov_debito > 0",
       "1500.55|900111222"},
      {"el crédito", "SELECT lmov_credito FROM movctb_det_2030 WHERE lmov_credito > 0", "1500.55"},
      {"la base y el porcentaje", "SELECT CONCAT_WS('|', lbas_base, lbas_por) FROM movctb_bas_2030",
       "1000.50|2.500"},
  };
  for (const Caso& c : casos) EXPECT_EQ(valor(c.consulta), c.esperado) << c.que;
}

TEST_F(ImportacionesTest, ALongTextIsCutToItsFieldAndAnAnnulledMarkVoidsTheVoucher) {
  auto a = filaContable("CC", "1", "2030/06/01", "110505", 7, 0);
  // 130 characters against a field of 100: the text is cut and the run goes on. The inventory
  // import differs on a document number that is too long, which stops its run.
  a[9] = std::string(130, 'x');
  // Index 20 is the annulled mark, so the row needs 21 cells. The mark stands on the first row of
  // the voucher and not on the second, and the header still ends as Anulado.
  a.resize(21, std::string());
  a[20] = std::string("N");
  contable({a, filaContable("CC", "1", "2030/06/01", "130505", 0, 7)});
  EXPECT_EQ(valor("SELECT LENGTH(lmov_concepto) FROM movctb_det_2030 WHERE lmov_debito = 7"),
            "100");
  EXPECT_EQ(valor("SELECT mov_estado FROM movctb_cab_2030"), "Anulado");
}

TEST_F(ImportacionesTest, ALockedMonthRefusesItsVoucherAndASecondRunWritesAgain) {
  // blq_may = 1 locks May. Voucher 2 is dated 31 May and is refused at sheet row 4, while voucher
  // 1, dated the next day, goes in.
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_may) VALUES (1, 2030, 1)");
  const FilasLibro filas{filaContable("CC", "1", "2030/06/01", "110505", 5, 0),
                         filaContable("CC", "1", "2030/06/01", "130505", 0, 5),
                         filaContable("CC", "2", "2030/05/31", "110505", 5, 0),
                         filaContable("CC", "2", "2030/05/31", "130505", 0, 5)};
  auto m = contable(filas);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Fila 4: "), std::string::npos) << m[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030"), 1);

  // Nothing looks for an earlier voucher: CC 1 is written again, the locked
  // month still refused.
  m = contable(filas);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].find("ya existe"), std::string::npos) << m[0];
  EXPECT_NE(m[0].find("Fila 4: "), std::string::npos) << m[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030 WHERE mov_tipo = 'CC' AND mov_num = '1'"),
            2);
  // Two runs of voucher 1 with two lines each. The locked voucher leaves no lines behind in either
  // run.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2030"), 4);
}

TEST_F(ImportacionesTest, AFailureAfterALineStopsTheRunLeavingThatVoucherOut) {
  // The trigger fails just for the concept Falla and after the insert, so the first line of
  // voucher 2 and its header are already written when its second line fails. That is what puts the
  // rollback to the test.
  root().execute(
      "CREATE TRIGGER movctb_det_2030_falla AFTER INSERT ON movctb_det_2030 FOR EACH ROW "
      "BEGIN IF NEW.lmov_concepto = 'Falla' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF; END");
  auto falla = filaContable("CC", "2", "2030/06/02", "130505", 0, 5);
  falla[9] = std::string("Falla");
  const auto m = contable({filaContable("CC", "1", "2030/06/01", "110505", 5, 0),
                           filaContable("CC", "1", "2030/06/01", "130505", 0, 5),
                           filaContable("CC", "2", "2030/06/02", "110505", 5, 0), falla,
                           filaContable("CC", "3", "2030/06/03", "110505", 5, 0),
                           filaContable("CC", "3", "2030/06/03", "130505", 0, 5)});
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Se generó error en el Método"), std::string::npos) << m[0];
  // This title belongs to the report of a database failure. It tells a run that stopped from one
  // that went to the end and listed its refused rows.
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  // Voucher 3 is balanced and valid, but it comes after the failure and is not tried. A count of 2
  // here would mean that the run had gone on.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2030"), 1) << "the earlier voucher stays";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2030"), 2) << "the failed one rolled back";
}

// A row of the inventory layout.
std::vector<CeldaLibro> filaInventario(const std::string& tipo, const std::string& numero,
                                       const std::string& producto, double cantidad, double cosuni,
                                       double total, const std::string& lote = {},
                                       const std::string& serie = {}) {
  // Counted from 0: 2 is the date, 3 the warehouse, 5 to 7 the quantity, unit cost and total, 8 to
  // 10 the lot with its two dates, 11 the serial, 12 to 17 what describes it, ending in its two
  // years. The lot's dates and the serial's description are filled in for each product, and no
  // test expects them of a TORN line.
  return {tipo,
          numero,
          std::string("2030/06/10"),
          1.0,
          producto,
          cantidad,
          cosuni,
          total,
          lote,
          std::string("2030/06/01"),
          std::string("2030/12/31"),
          serie,
          std::string("YAMAHA"),
          std::string("M1"),
          std::string("C1"),
          std::string("ROJO"),
          2030.0,
          2031.0};
}

// Quantities, costs and totals as the workbook writes them, signs included;
// a lot-controlled line without its lot keeps a blank lot.
TEST_F(ImportacionesTest, EveryLineKeepsTheWorkbooksFiguresWithItsLotsAndSerials) {
  h.files.push_back(libro({filaInventario("EI", "10", "TORN", 10, 3.5, 35),
                           filaInventario("EI", "10", "LECHE", 4, 2, 8, "L-1"),
                           filaInventario("EI", "10", "MOTO", 1, 900, 900, "", "SER-1")}));
  importarMovimientoInventario(*menu_);
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  // The cost of 99 is far from the 3.5 and 2 of the entries above, so a unit cost worked out from
  // the stock would show at once. A quantity of -1.2345 is cut to -1.23 although its column has
  // four decimals, a total of -7.891 becomes -7.89, and a line with quantity 0 is still written.
  h.files.push_back(libro({filaInventario("SI", "20", "TORN", -4, 99, -7.891),
                           filaInventario("SI", "20", "LECHE", -1.2345, 99, -99, ""),
                           filaInventario("SI", "20", "TORN", 0, 1, 0)}));
  importarMovimientoInventario(*menu_);
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);

  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2030"), 2);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(det_cantidad, '/', det_cosuni, '/', det_total) "
                  "ORDER BY det_id SEPARATOR ' ') FROM movinv_det_2030 d JOIN movinv_cab_2030 c "
                  "USING (cab_id) WHERE c.cab_tip = 'SI'"),
            "-4.0000/99.0000/-7.89 -1.2300/99.0000/-99.00 0.0000/1.0000/0.00")
      << "the workbook's figures, nothing costed";
  // Sorting by quantity puts the output's lot, -1.23, before the entry's 4, so LIMIT 1 picks the
  // line whose lot was left blank.
  EXPECT_EQ(valor("SELECT CONCAT('[', lot_lote, ']/', lot_cantidad) FROM movinv_lot_2030 ORDER BY "
                  "lot_cantidad LIMIT 1"),
            "[]/-1.2300");
  // RTRIM shows the make itself and CHAR_LENGTH its stored width: YAMAHA has 6 characters and is
  // kept with 14 blanks to make 20.
  EXPECT_EQ(valor("SELECT CONCAT(ser_serie, '/', RTRIM(ser_marca), '/', CHAR_LENGTH(ser_marca), "
                  "'/', CHAR_LENGTH(ser_color), '/', ser_anom) FROM movinv_ser_2030"),
            "SER-1/YAMAHA/20/20/2031")
      << "make and colour at their width";
  EXPECT_EQ(valor("SELECT CONCAT(TRIM(TRAILING ' ' FROM cab_comenta), '/', "
                  "CHAR_LENGTH(cab_comenta)) FROM movinv_cab_2030 LIMIT 1"),
            "COMPROBANTE IMPORTADO/100")
      << "the comment at its width";

  // A second run writes its document again; a product, warehouse or type
  // the company lacks refuses its own, the closing list naming each row.
  auto sinBodega = filaInventario("EI", "12", "TORN", 1, 1, 1);
  // Warehouse 1 is the one that SetUp creates, so 7 is unknown to the company.
  sinBodega[3] = 7.0;
  h.files.push_back(libro({filaInventario("EI", "10", "TORN", 1, 1, 1),
                           filaInventario("EI", "11", "NADA", 1, 1, 1, "L-9", "SER-9"), sinBodega,
                           filaInventario("XX", "13", "TORN", 1, 1, 1)}));
  importarMovimientoInventario(*menu_);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.find("ya existe"), std::string::npos) << h.messages[0].text;
  for (const char* fila : {"Fila 3: El producto NADA no existe", "Fila 4: La bodega 7 no existe",
                           "Fila 5: El tipo de comprobante XX no existe"})
    EXPECT_NE(h.messages[0].text.find(fila), std::string::npos) << fila << h.messages[0].text;
  // One header from the first import of this test and one from this run, which shows that the good
  // document goes in although the other three are refused.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2030 WHERE cab_tip = 'EI' AND cab_num = '10'"),
            2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2030 WHERE cab_num IN ('11', '12', '13')"), 0);
  // Adds the two counts, so a serial or a lot left by the refused document 11 would make the
  // result other than 0.
  EXPECT_EQ(contar("SELECT (SELECT COUNT(*) FROM movinv_ser_2030 WHERE ser_serie = 'SER-9') + "
                   "(SELECT COUNT(*) FROM movinv_lot_2030 WHERE lot_lote = 'L-9')"),
            0);
}

// Documents are runs of one type and number, written as they come: a blank
// number is kept, a run coming back is a header of its own, the date is the
// digits at their positions and a lot's dates go as written. LblReg shows
// the rows that give a line, not the blank one that ends the data.
TEST_F(ImportacionesTest, DocumentsAreWrittenAsTheyComeWithTheirNumberAsTyped) {
  // Three runs come out of the four rows: EI blank with two lines, SI 5 with one, then EI blank
  // again with one. The last row does not join the first two although its type and number are the
  // same, because a document closes when the key changes.
  auto primera = filaInventario("EI", "", "TORN", 1, 1, 1);
  primera[2] = std::string("2030.06.10 08:00");
  auto lote = filaInventario("EI", "", "LECHE", 2, 1, 2, "L-7");
  lote[9] = std::string("2030-05-01 07:00");
  // A blank expiry date is stored as NULL, which the query shows as ninguna. The production date
  // above loses its time and keeps its day.
  lote[10] = std::string();
  h.files.push_back(libro({primera, lote, filaInventario("SI", "5", "TORN", -1, 1, -1),
                           filaInventario("EI", "", "TORN", 3, 1, 3)}));
  importarMovimientoInventario(*menu_);
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(cab_tip, '[', cab_num, ']', DATE_FORMAT(cab_fec, "
                  "'%Y%m%d'), ':', (SELECT COUNT(*) FROM movinv_det_2030 d WHERE d.cab_id = "
                  "c.cab_id)) ORDER BY cab_id) FROM movinv_cab_2030 c"),
            "EI[]20300610:2,SI[5]20300610:1,EI[]20300610:1");
  EXPECT_EQ(valor("SELECT CONCAT(lot_lote, ' ', lot_fecprod, ' ', IFNULL(lot_fecven, 'ninguna')) "
                  "FROM movinv_lot_2030"),
            "L-7 2030-05-01 ninguna");
  // The caption is the sheet row reached, in six digits. Four rows of data starting at row 2 end
  // at row 5.
  EXPECT_EQ(menu_->label("LblReg").caption(), "000005");
}

// A failure of the database while a serial row is written names its step.
// A row the server fails to write is told under the step the import had
// last named: the header's, the line's (the product's last column read) or
// the serial's; nothing of the document stays.
TEST_F(ImportacionesTest, AFailedRowIsToldUnderItsStep) {
  struct Caso {
    const char* tabla;
    const char* paso;
  };
  // A MOTO line writes a header, a line and a serial, so one workbook reaches each of the three
  // triggers and the step alone changes. The line's failure carries art_serie because reading the
  // product was the last thing to name a step before the insert.
  for (const Caso& c :
       {Caso{"movinv_cab_2030", "ESCRIBIR-CABEZA"}, Caso{"movinv_det_2030", "art_serie"},
        Caso{"movinv_ser_2030", "ALMACENAR-SERIES"}}) {
    SCOPED_TRACE(c.tabla);
    h.messages.clear();
    root().execute(std::string("CREATE TRIGGER importar_falla BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    h.files.push_back(libro({filaInventario("EI", "40", "MOTO", 1, 900, 900, "", "SER-1")}));
    importarMovimientoInventario(*menu_);
    // Dropped before the ASSERT, which leaves the test when it fails. TearDown does not drop this
    // trigger, so it would go on failing inserts in later tests.
    root().execute("DROP TRIGGER importar_falla");
    ASSERT_EQ(h.messages.size(), 1u);
    // The blank after the step keeps a longer step name that starts the same way from passing.
    EXPECT_NE(h.messages[0].text.find(std::string("Se generó error en el Método ") + c.paso + " "),
              std::string::npos)
        << h.messages[0].text;
    // Holds in the serial's case too, where the header and the line had gone in before the
    // failure, so the document is undone as a whole.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2030"), 0);
  }
}

// Opening the connection sets no step: its failure names the step the main
// menu set last, blank when none was since the program started.
TEST_F(ImportacionesTest, AConnectionThatFailsNamesTheStepSetLast) {
  // Kept so that the working connection can be put back after each round. The altered copy differs
  // in its port, so opening it is what fails.
  const std::string texto = conexionAdo().texto.trimmed();
  auto sinServidor = data::parseConnectionText(texto);
  sinServidor.port = 1;  // nobody listens there
  // The step outlives a single import, so one left by an earlier test would show in the first
  // round, where a blank is expected.
  importar::contextoPaso().clear();
  // The first round runs with no step set. The second makes an import fail at the serial's row
  // first, so that its step is the one left when the connection fails.
  for (const char* ultimo : {"", "ALMACENAR-SERIES"}) {
    SCOPED_TRACE(ultimo);
    if (*ultimo) {
      // An import that failed at a serial's row leaves its step set.
      root().execute(
          "CREATE TRIGGER importar_falla BEFORE INSERT ON movinv_ser_2030 FOR EACH ROW "
          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
      h.files.push_back(libro({filaInventario("EI", "40", "MOTO", 1, 900, 900, "", "SER-1")}));
      importarMovimientoInventario(*menu_);
      root().execute("DROP TRIGGER importar_falla");
    }
    // Drops the message of the import that was made to fail on purpose, so that the count of 1
    // below is the connection's message alone.
    h.messages.clear();
    conexionAdo().texto = data::formatConnectionText(sinServidor);
    h.files.push_back(libro({filaInventario("EI", "41", "TORN", 1, 2, 2)}));
    importarMovimientoInventario(*menu_);
    // Put back before the ASSERT, so that neither the next round nor the clean-up is left with a
    // connection that cannot be opened.
    conexionAdo().texto = texto;
    ASSERT_EQ(h.messages.size(), 1u);
    // The step takes 20 characters in the message, filled with blanks: ALMACENAR-SERIES has 16 and
    // gets 4 more, and the empty step gives 20 blanks.
    EXPECT_EQ(h.messages[0].text.rfind(
                  "Se generó error en el Método " +
                      (std::string(ultimo) + std::string(20, ' ')).substr(0, 20) + "-  Error",
                  0),
              0u)
        << h.messages[0].text;
    // A failure of the client's kind shows its whole error record: kind,
    // code and status as their bytes, the status in nine digits signed on the
    // last, status text, description.
    EXPECT_NE(h.messages[0].text.find("-  Error No. 1 "), std::string::npos) << h.messages[0].text;
    EXPECT_NE(h.messages[0].text.find("  @ 14746725yHY000 "), std::string::npos)
        << h.messages[0].text;
  }
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2030"), 0);
}

// The type's counter row is locked before the header goes in: a failure
// there is the header's.
TEST_F(ImportacionesTest, ACounterThatCannotBeHadIsToldUnderTheHeadersStep) {
  // The setting is the server's and not the test's, so its value is read first and written back
  // after the import. One second keeps the wait for the lock short. A GLOBAL value is taken by
  // sessions opened after it is set, so the import must open its connection later than this.
  const std::string espera = valor("SELECT @@GLOBAL.innodb_lock_wait_timeout");
  root().execute("SET GLOBAL innodb_lock_wait_timeout = 1");
  // A second connection is needed because a session does not wait for its own locks. It takes the
  // type's counter with FOR UPDATE and holds it until the ROLLBACK, which comes after the import
  // has given up waiting.
  data::Connection otra(connectionText());
  otra.execute("START TRANSACTION");
  otra.execute("SELECT * FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'EI' FOR UPDATE");
  h.files.push_back(libro({filaInventario("EI", "41", "TORN", 1, 2, 2)}));
  importarMovimientoInventario(*menu_);
  otra.execute("ROLLBACK");
  // Written back before the ASSERT, so a failure there does not leave the short wait on the
  // server.
  root().execute("SET GLOBAL innodb_lock_wait_timeout = " + espera);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Se generó error en el Método ESCRIBIR-CABEZA "),
            std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2030"), 0);
}

// A text longer than its field is a failure of the database, told with the
// field it was meant for: the run stops there.
TEST_F(ImportacionesTest, ATextLongerThanItsFieldStopsTheRunNamingTheField) {
  // The second number has 19 characters. Document 42 was finished before it and stays, and 43 is
  // valid but comes after the stop, so 42 alone is listed at the end.
  h.files.push_back(libro({filaInventario("EI", "42", "TORN", 1, 2, 2),
                           filaInventario("EI", "1234567890123456789", "TORN", 1, 2, 2),
                           filaInventario("EI", "43", "TORN", 1, 2, 2)}));
  importarMovimientoInventario(*menu_);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  for (const char* parte :
       {"Se generó error en el Método ", "El texto del campo \"Num\" es más largo"})
    EXPECT_NE(h.messages[0].text.find(parte), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cab_num) FROM movinv_cab_2030"), "42");
}

// The unit cost, the warehouse and the serial's years are kept without sign,
// and a value wider than its field keeps its last digits (the line's quantity
// 11 integer digits, its total 13): the line is written.
TEST_F(ImportacionesTest, AnUnsignedCellLosesItsSignAndAWideOneKeepsItsLastDigits) {
  // The sign goes first and then the digits that do not fit. Warehouse -10001 becomes 1, and the
  // cost of -3.5 becomes 3.5. The quantity 300000000010 has 12 digits, of which the last 11 are
  // worth 10, and the total 20000000000035 has 14, of which the last 13 are worth 35.
  auto torn = filaInventario("EI", "30", "TORN", 10, -3.5, 35);
  torn[3] = -10001.0;
  torn[5] = std::string("300000000010");
  torn[7] = std::string("20000000000035");
  auto moto = filaInventario("EI", "30", "MOTO", 1, 900, 900, "", "SER-9");
  // Both years keep their last four digits: -12030 loses its sign and its leading 1 and gives
  // 2030, and 92031 gives 2031.
  moto[16] = -12030.0;
  moto[17] = 92031.0;
  h.files.push_back(libro({torn, moto}));
  importarMovimientoInventario(*menu_);
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(det_bod, '/', det_cantidad, '/', det_cosuni, '/', "
                  "det_total) ORDER BY det_id SEPARATOR ' ') FROM movinv_det_2030"),
            "1/10.0000/3.5000/35.00 1/1.0000/900.0000/900.00");
  EXPECT_EQ(valor("SELECT CONCAT(ser_serie, '/', ser_anof, '/', ser_anom) FROM movinv_ser_2030"),
            "SER-9/2030/2031");
}

// A number cell holding a text that is no number is 0 to every import: the
// row is written with it and nothing is told.
TEST_F(ImportacionesTest, ATextInANumberCellIsZeroAndTheRowIsWritten) {
  // Takes the row by value and returns the changed copy, so calls can be nested to spoil several
  // cells. The row grows, with blank cells, when the column lies past its end, and the max keeps
  // it from being shortened when it does not.
  const auto conTexto = [](std::vector<CeldaLibro> fila, std::size_t columna) {
    fila.resize(std::max(fila.size(), columna + 1), std::string());
    fila[columna] = std::string("no es cifra");
    return fila;
  };
  // A bank line needs 20 cells to reach its type at 18 and its number at 19. The type is filled
  // in, so the row read back shows CH beside the 0 that came from the text.
  auto banco = filaContable("CC", "1", "2030/06/01", "111005", 0, 5);
  banco.resize(20, std::string());
  banco[18] = std::string("CH");
  struct Caso {
    const char* que;
    bool contable;
    FilasLibro filas;
    const char* consulta;
    const char* esperado;
  };
  // Each case keeps its voucher balanced once the text counts as 0, or a refusal would hide the
  // result. In the second, rows 2 and 3 balance with 5 and 5, and the row whose debit and credit
  // are both text adds 0 to each side and is still written as a line.
  const Caso casos[] = {
      {"el tercero",
       true,
       {conTexto(filaContable("CC", "1", "2030/06/01", "110505", 5, 0), 5),
        filaContable("CC", "1", "2030/06/01", "130505", 0, 5)},
       "SELECT lmov_ter FROM movctb_det_2030 WHERE lmov_debito > 0",
       "0"},
      {"el débito y el crédito",
       true,
       {filaContable("CC", "1", "2030/06/01", "110505", 5, 0),
        filaContable("CC", "1", "2030/06/01", "130505", 0, 5),
        conTexto(conTexto(filaContable("CC", "1", "2030/06/01", "110505", 0, 0), 10), 11)},
       "SELECT GROUP_CONCAT(CONCAT(lmov_debito, '/', lmov_credito) ORDER BY lmov_orden) FROM "
       "movctb_det_2030",
       "5.00/0.00,0.00/5.00,0.00/0.00"},
      {"la base y el porcentaje",
       true,
       {filaContable("CC", "1", "2030/06/01", "110505", 5, 0),
        conTexto(conTexto(filaContable("CC", "1", "2030/06/01", "236540", 0, 5), 16), 17)},
       "SELECT CONCAT_WS('|', lbas_base, lbas_por) FROM movctb_bas_2030",
       "0.00|0.000"},
      {"el número del banco",
       true,
       {filaContable("CC", "1", "2030/06/01", "110505", 5, 0), conTexto(banco, 19)},
       "SELECT CONCAT_WS('|', lbco_tipo, lbco_num) FROM movctb_bco_2030",
       "CH|0"},
      {"la cantidad, el costo y el total",
       false,
       {conTexto(conTexto(conTexto(filaInventario("EI", "1", "TORN", 1, 1, 1), 5), 6), 7)},
       "SELECT CONCAT_WS('/', det_cantidad, det_cosuni, det_total) FROM movinv_det_2030",
       "0.0000/0.0000/0.00"},
      {"los años de la serie",
       false,
       {conTexto(conTexto(filaInventario("EI", "1", "MOTO", 1, 9, 9, "", "S-1"), 16), 17)},
       "SELECT CONCAT_WS('/', ser_anof, ser_anom) FROM movinv_ser_2030",
       "0/0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // The queries of the cases read whole tables without a filter, so what the previous case wrote
    // has to go first.
    for (const char* t :
         {"movctb_cab_2030", "movctb_det_2030", "movctb_bas_2030", "movctb_bco_2030",
          "movinv_cab_2030", "movinv_det_2030", "movinv_ser_2030"})
      root().execute(std::string("DELETE FROM ") + t);
    const auto m =
        importar(c.contable ? importarMovimientoContable : importarMovimientoInventario, c.filas);
    EXPECT_TRUE(m.empty()) << (m.empty() ? "" : m[0]);
    EXPECT_EQ(valor(c.consulta), c.esperado);
  }
}

// A record of the product-class files: code, posting mark, inventory account, name.
std::string registroClase(const std::string& cod, char contab, const std::string& inv,
                          const std::string& nombre) {
  // The file's positions count from 1, so index 88 is position 89 for the posting mark, the
  // account starts at 90 and the name at 878. replace writes over as many blanks as the text is
  // long, which keeps the record at 1045 characters.
  std::string r(1045, ' ');
  r.replace(0, cod.size(), cod);
  r[88] = contab;
  r.replace(89, inv.size(), inv);
  r.replace(877, nombre.size(), nombre);
  return r;
}

TEST_F(ImportacionesTest, LegacyClassesAddTheMissingCodesOnlyAndReadAShortLineAsBlanks) {
  root().execute("INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'F1', 'GUARDADA')");
  {
    // The inner block closes the stream, and so writes the file out, before the import reads it.
    std::ofstream f(antigua_ / "FAMILIAS.ASC", std::ios::binary);
    // The five lines take one rule each: F1 is already stored, F2 is complete, F3 has a lower-case
    // mark and a blank account, the fourth line is empty and F4 stops after its code. The literal
    // is split after \xA5 because a hexadecimal escape takes each hexadecimal digit that follows,
    // and the A would become part of it.
    f << registroClase("F1", 'S', "14350101", "OTRO NOMBRE") << "\r\n"
      << registroClase("F2", 'S', "14350101",
                       "FERRETER\xA5"
                       "A")
      << "\r\n"  // Ñ in code page 850
      << registroClase("F3", 's', "", "PINTURAS") << "\r\n"
      << "\r\n"
      << "F4 corto\r\n";
  }
  importarClasesAntiguas(*menu_, ClaseProducto::Familia);
  EXPECT_TRUE(h.messages.empty()) << "no word at the end: " << h.messages.front().text;
  // The short line is its record with the missing positions blank; the empty
  // one holds no record.
  EXPECT_EQ(valor("SELECT CONCAT('[', RTRIM(cod), '|', RTRIM(nombre), '|', contab, ']') FROM "
                  "mae_prod_fam WHERE empresa = 1 AND cod LIKE 'F4%'"),
            "[F4 corto||0]");
  // F1, stored before the run, and F2, F3 and F4 from the file. The empty line adds none.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_prod_fam WHERE empresa = 1"), 4);
  EXPECT_EQ(valor("SELECT nombre FROM mae_prod_fam WHERE cod = 'F1'"), "GUARDADA");
  // The mark S is stored as 1, while the lower-case s of F3 below is stored as 0. Byte 0xA5 has
  // become Ñ.
  EXPECT_EQ(valor("SELECT CONCAT(RTRIM(nombre), '/', contab, '/', puc_inv) FROM mae_prod_fam "
                  "WHERE cod = 'F2'"),
            "FERRETERÑA/1/14350101");
  // Texts keep their whole field, as far as the column holds: the name its
  // first 100 of 150, a blank account its 8 blanks.
  EXPECT_EQ(valor("SELECT CONCAT(contab, '/', CHAR_LENGTH(nombre), '/[', puc_inv, ']') FROM "
                  "mae_prod_fam WHERE cod = 'F3'"),
            "0/100/[        ]");
  EXPECT_EQ(valor("SELECT CONCAT('[', cod, ']') FROM mae_prod_fam WHERE cod = 'F2'"),
            "[F2" + std::string(18, ' ') + "]")
      << "the code with its field's blanks";

  // GRUPOS.ASC was not written, so this import meets a missing file. Its message is the last one
  // shown, since the run before ended in silence.
  importarClasesAntiguas(*menu_, ClaseProducto::Grupo);
  EXPECT_NE(h.messages.back().text.find("GRUPOS.ASC"), std::string::npos)
      << "a missing file is told";
}

TEST_F(ImportacionesTest, LatinOneFilesAreReadWhenTheInstallationSaysSo) {
  std::ofstream(std::filesystem::path(std::getenv("TESKAL_CONFIG_DIR")) / "teskal.conf")
      << "CODIFICACION-ARCHIVOS-ANTIGUOS=LATIN1\n";
  // Byte 0xD1 is Ñ in Latin-1 and Ð in code page 850, so the name would come out wrong if the
  // setting were not read. The line ends without a carriage return, which the reader accepts too.
  std::ofstream(antigua_ / "SUBGRUPOS.ASC", std::ios::binary) << registroClase("S1", 'N', "",
                                                                               "PI\xD1"
                                                                               "ATAS")
                                                              << "\n";  // Ñ in Latin-1
  importarClasesAntiguas(*menu_, ClaseProducto::Subgrupo);
  EXPECT_EQ(valor("SELECT RTRIM(nombre) FROM mae_prod_sub WHERE cod = 'S1'"), "PIÑATAS");
}

TEST_F(ImportacionesTest, LegacyProductsFromTheFixedFolder) {
  // The same code stands in company 2, so the import has to look for existing products within its
  // own company. A search by code alone would take ART-1 as present and leave it out.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (2, "
      "'ART-1', 'DE OTRA EMPRESA')");
  copiarAntiguos();
  importarProductosAntiguos(*menu_);
  EXPECT_TRUE(h.dialogs.empty()) << "the file lies in its fixed folder: nothing is asked";
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  EXPECT_EQ(
      valor("SELECT CONCAT(RTRIM(art_nombre), '/', art_pre_vta1, '/', art_costo, '/', "
            "art_controlex, '/', art_serie, '/', RTRIM(art_fam)) FROM mae_productos WHERE empresa "
            "= 1 AND art_codigo = 'ART-1'"),
      "TORNILLO DE ACERO ÑANDÚ/1.50/1234.56/1/0/FAM1");
  EXPECT_EQ(valor("SELECT CONCAT_WS('/', CHAR_LENGTH(art_nombre), CHAR_LENGTH(art_presentacion), "
                  "CHAR_LENGTH(art_ubicacion), CONCAT('[', art_talla, ']'), CONCAT('[', "
                  "art_color, ']')) FROM mae_productos WHERE empresa = 1 AND art_codigo = 'ART-1'"),
            "100/10/10/[" + std::string(20, ' ') + "]/[" + std::string(20, ' ') + "]")
      << "texts with their whole fields' blanks";
  // The codes too, a blank VAT code as its one blank.
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT_WS('/', CHAR_LENGTH(art_codigo), "
            "CHAR_LENGTH(art_barras), CHAR_LENGTH(art_fam), CHAR_LENGTH(art_gru), "
            "CHAR_LENGTH(art_sub), CONCAT('[', art_iva, ']')) ORDER BY art_codigo "
            "SEPARATOR ' ') FROM mae_productos WHERE empresa = 1 AND art_codigo LIKE 'ART-%'"),
      "20/30/20/20/20/[1] 20/30/20/20/20/[ ]");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_productos WHERE empresa = 1 AND art_codigo = 'ART-2'"),
            1);
}

TEST_F(ImportacionesTest, LegacyProductsReadEveryDigitFieldCharacterByItsLowFourBits) {
  struct Caso {
    const char* que;
    std::string linea;
    const char* esperado;  // prices 1 and 2, cost, minimum, maximum, minimum sale
  };
  // A product line up to its cost field: code, prices at 22 and 34, the
  // minimum and maximum at 223 and 235, the cost at 247.
  const auto linea = [](const std::string& cod, const std::string& precio,
                        const std::string& costo) {
    // Indexes are one less than the file's positions: 21 is position 22 and 246 is position 247.
    // The cost has 16 characters, so 246 + 16 gives the length of 262. The fields left blank are
    // expected as 0.00.
    std::string r(262, ' ');
    r.replace(0, cod.size(), cod);
    r.replace(21, precio.size(), precio);
    r.replace(246, costo.size(), costo);
    return r;
  };
  // The values have two decimals. In P2 the blank between 1 and 5 counts as 0, so the price is
  // 105, or 1.05, and the cost 1050, or 10.50. In P3 A is 0x41 and counts 1, X is 0x58 and counts
  // 8, which gives 1.51 and 81.50. P4 ends after 9 of the price's 12 characters, and the three
  // missing ones are read as zeros: 1000, or 10.00.
  const Caso casos[] = {
      {"digits", linea("P1", "000000000150", "0000000000000150"), "1.50/0.00/1.50/0.00/0.00/0.00"},
      {"a blank is 0", linea("P2", "         1 5", "            1 50"),
       "1.05/0.00/10.50/0.00/0.00/0.00"},
      {"a letter by its low four bits", linea("P3", "00000000015A", "000000000000X150"),
       "1.51/0.00/81.50/0.00/0.00/0.00"},
      {"a line ending inside its prices", "P4" + std::string(19, ' ') + "000000001",
       "10.00/0.00/0.00/0.00/0.00/0.00"},
  };
  {
    std::ofstream f(antigua_ / "ARTICULO.ASC", std::ios::binary);
    for (const Caso& c : casos) f << c.linea << "\r\n";
  }
  importarProductosAntiguos(*menu_);
  EXPECT_TRUE(h.messages.empty()) << "no word at the end: " << h.messages.front().text;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // The code is taken from the first two characters of the line, so a case's code has to be
    // exactly two characters long.
    EXPECT_EQ(valor("SELECT CONCAT_WS('/', art_pre_vta1, art_pre_vta2, art_costo, art_can_min, "
                    "art_can_max, art_venta_minimo) FROM mae_productos WHERE empresa = 1 AND "
                    "art_codigo = '" +
                    c.linea.substr(0, 2) + "'"),
              c.esperado);
  }
}

TEST_F(ImportacionesTest, LegacyThirdPartiesKeepTheFilesCheckDigitAndGetTheirCityCodes) {
  // This number is in the file too. The stored name must outlive the run, as the last check of the
  // test confirms.
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800555666, 'GUARDADO')");
  copiarAntiguos();
  h.pointers.clear();
  importarTercerosAntiguos(*menu_);
  // A city not in the table (Macondo) gives blank codes and no message.
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(h.pointers.empty()) << "the pointer is left as it is";
  // The check digit as the file gives it.
  EXPECT_EQ(valor("SELECT CONCAT(TER_DV, '/', RTRIM(TER_RSOCIAL), '/', TER_CLASE_NIT, '/', "
                  "TER_DEPTO, TER_MUNI, '/', TER_GRANCONTRIBUYENTE) FROM mae_terceros WHERE "
                  "TER_NIT = 900111223"),
            "0/COMPAÑÍA ANDINA S.A./31/11001/1");
  // For this person the whole name goes into the first surname's column, where the company above
  // has it in TER_RSOCIAL. The codes of the unknown city are blanks of their full width, two and
  // three.
  EXPECT_EQ(valor("SELECT CONCAT(RTRIM(TER_1APELLIDO), '/', TER_CLASE_NIT, '/[', TER_DEPTO, "
                  "'][', TER_MUNI, ']') FROM mae_terceros WHERE TER_NIT = 12345678"),
            "PEREZ JUAN/13/[  ][   ]");
  // The name, address, phone, e-mail and zone keep their whole fields,
  // trailing blanks included, blank ones too.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS('/', CHAR_LENGTH(CONCAT(TER_RSOCIAL, "
                  "TER_1APELLIDO)), CHAR_LENGTH(TER_DIR), CHAR_LENGTH(TER_TEL), "
                  "CHAR_LENGTH(TER_EMAIL), CHAR_LENGTH(TER_ZON), CONCAT('[', TER_ZON, ']')) ORDER "
                  "BY TER_NIT) FROM mae_terceros WHERE TER_NIT IN (900111223, 12345678)"),
            "50/30/20/50/4/[    ],50/30/20/50/4/[Z1  ]");
  // GROUP BY folds equal names into one row, so one empty pair of brackets speaks for both third
  // parties.
  EXPECT_EQ(valor("SELECT CONCAT('[', TER_NOMBRE, ']') FROM mae_terceros WHERE TER_NIT IN "
                  "(900111223, 12345678) GROUP BY TER_NOMBRE"),
            "[]")
      << "the file's name goes to its own column, not the display name";
  EXPECT_EQ(valor("SELECT TER_NOMBRE FROM mae_terceros WHERE TER_NIT = 800555666"), "GUARDADO");
}

TEST_F(ImportacionesTest, LegacyAccountsGoToTheYearOfTheMenusDate) {
  forms::headless::setup::text(menu_->text("TxtFecha"), "2030/04/02");  // the menu's hidden date
  copiarAntiguos();
  importarCuentasAntiguas(*menu_);
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  // This account comes from SetUp. The file's record for it must not change it, so the name is
  // still CAJA and the group is blank.
  EXPECT_EQ(valor("SELECT CONCAT(puc_nom, '/', puc_nat, '/', puc_gru, '/', puc_ma, '/', puc_doc) "
                  "FROM mae_puc WHERE empresa = 1 AND puc_ano = 2030 AND puc_cod = "
                  "'11050500000000000000'"),
            "CAJA/Deb//Aux/0")
      << "the account already in the chart is kept";
  // The name has 19 characters and is stored with 31 blanks, which makes its field 50 wide.
  EXPECT_EQ(valor("SELECT CONCAT(puc_nom, '/', puc_nat, '/', puc_ma, '/', puc_doc) FROM mae_puc "
                  "WHERE empresa = 1 AND puc_ano = 2030 AND puc_cod = '41350500000000000000'"),
            "VENTAS AL POR MAYOR" + std::string(31, ' ') + "/Cre/Aux/1")
      << "the name's whole field";
  EXPECT_EQ(valor("SELECT CONCAT(puc_gru, '/', puc_grugyp) FROM mae_puc WHERE empresa = 1 AND "
                  "puc_ano = 2030 AND puc_cod = '41350500000000000000'"),
            "GyP/Bru");
}

// The menu's date box is read as a number: a date as the box shows it is the
// number of its digits; the last eight digits of the whole part, zeros in
// front, are the date year first, and its first four the year.
TEST_F(ImportacionesTest, TheChartsYearIsTheMenusDateReadAsANumber) {
  struct Caso {
    const char* caja;
    int ano;  // -1: nothing written
  };
  // 2030 has four digits and is filled to 00002030, whose first four give year 0. 920300402 has
  // nine, and its last eight are 20300402. The decimals and the sign are dropped. The last two
  // texts give no number, so nothing is written.
  const Caso casos[] = {
      {"2030/04/02", 2030},  {"20300402", 2030},  {"2030", 0},       {"920300402", 2030},
      {"20300402.75", 2030}, {"-20300402", 2030}, {"sin fecha", -1}, {"", -1}};
  copiarAntiguos();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caja);
    // Clears the accounts made by SetUp for 2030 as well as those of the previous case, so that a
    // year found afterwards can have come from this run alone.
    root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano IN (0, 2030)");
    forms::headless::setup::text(menu_->text("TxtFecha"), c.caja);
    importarCuentasAntiguas(*menu_);
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    // GROUP_CONCAT gives NULL when no row matches, and IFNULL turns that into the word nada, which
    // the expected value can be compared with.
    EXPECT_EQ(valor("SELECT IFNULL(GROUP_CONCAT(DISTINCT puc_ano), 'nada') FROM mae_puc WHERE "
                    "empresa = 1 AND puc_ano IN (0, 2030)"),
              c.ano < 0 ? "nada" : std::to_string(c.ano));
  }
}

TEST_F(ImportacionesTest, AnEmptyChartFileDoesNotReadTheMenusDate) {
  forms::headless::setup::text(menu_->text("TxtFecha"), "sin fecha");
  // Opening the stream creates the file with nothing in it. It exists, so it is not reported as
  // missing, and with no records the import ends before it needs a date.
  std::ofstream(antigua_ / "CUENTAS.ASC", std::ios::binary);
  importarCuentasAntiguas(*menu_);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // With a record the date is needed, and nothing is written without it.
  std::ofstream(antigua_ / "CUENTAS.ASC", std::ios::binary) << std::string(171, ' ') << "\r\n";
  // Taken after the second file is written. Its one line holds 171 blanks and is therefore a
  // record, since the reader skips a line only when it has no characters.
  const long long antes = contar("SELECT COUNT(*) FROM mae_puc");
  importarCuentasAntiguas(*menu_);
  EXPECT_TRUE(h.messages.empty()) << "the import stops without a message";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_puc"), antes);
}

// Only the third parties count their records in LblReg; the classes, the
// products and the accounts leave it as it was, and none sets the pointer.
TEST_F(ImportacionesTest, OnlyTheLegacyThirdPartiesTouchTheRecordCount) {
  forms::headless::setup::text(menu_->text("TxtFecha"), "2030/05/01");
  // A line of 1045 blanks counts as a record, so the classes import has something to work on and
  // could have changed the label. The products file is left empty.
  std::ofstream(antigua_ / "FAMILIAS.ASC", std::ios::binary) << std::string(1045, ' ') << "\r\n";
  std::ofstream(antigua_ / "ARTICULO.ASC", std::ios::binary);
  std::ofstream(antigua_ / "CUENTAS.ASC", std::ios::binary) << std::string(171, ' ') << "\r\n";
  auto& etiqueta = menu_->label("LblReg");
  etiqueta.setCaption("sin tocar");
  // The plus sign turns each lambda into a plain function pointer. Without it each would have a
  // type of its own, and the list in the for could not be formed.
  for (auto importacion :
       {+[](forms::Form& m) { importarClasesAntiguas(m, ClaseProducto::Familia); },
        +[](forms::Form& m) { importarProductosAntiguos(m); },
        +[](forms::Form& m) { importarCuentasAntiguas(m); }}) {
    // Cleared in each round, so a pointer change is charged to the import that made it.
    h.pointers.clear();
    importacion(*menu_);
    EXPECT_EQ(etiqueta.caption(), "sin tocar");
    EXPECT_FALSE(etiqueta.visible());
    EXPECT_TRUE(h.pointers.empty()) << "the pointer is left as it is";
  }
}

// The third parties set their count as LblReg's caption and nothing more:
// the label keeps the visibility the menu gave it and is not repainted; a
// file with no record leaves its caption too.
TEST_F(ImportacionesTest, TheLegacyThirdPartiesOnlySetTheCountAsTheCaption) {
  auto& etiqueta = menu_->label("LblReg");
  int repintadas = 0;
  // Counts the immediate repaints over both rounds. The check after the loop expects none, so the
  // label may change its text without the form being redrawn.
  h.onDrawNow = [&](forms::Form&) { ++repintadas; };
  // Both states are tried because a label that starts hidden cannot show whether the import hides
  // it, nor one that starts visible whether the import shows it.
  for (bool visible : {false, true}) {
    SCOPED_TRACE(visible);
    std::ofstream(antigua_ / "TERCEROS.ASC", std::ios::binary);
    forms::headless::setup::visible(etiqueta, visible);
    etiqueta.setCaption("sin tocar");
    importarTercerosAntiguos(*menu_);
    EXPECT_EQ(etiqueta.caption(), "sin tocar") << "an empty file";
    EXPECT_EQ(etiqueta.visible(), visible);
    // The first round stores these third parties, so they are removed for the second one to start
    // from the same state. The count of three records is put in six digits.
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900111223, 12345678, 800555666)");
    copiarAntiguos();
    importarTercerosAntiguos(*menu_);
    EXPECT_EQ(etiqueta.caption(), "000003");
    EXPECT_EQ(etiqueta.visible(), visible);
  }
  EXPECT_EQ(repintadas, 0);
}

TEST(ImportacionesMenu, TheImportItemsRunTheirImportsAndTheLegacyOnesStayHidden) {
  forms::headless::Headless h;
  // The two items are given by name to abrirImportaciones and no workbook is queued, so each
  // import asks for its file and is cancelled. The order of the names is the order of the dialogs,
  // which makes the inventory one h.dialogs[1].
  auto f = abrirImportaciones(h, {}, {"MnuImporCtb", "MnuImpInv"});
  ASSERT_EQ(h.dialogs.size(), 2u) << "each asked for its workbook and was cancelled";
  EXPECT_EQ(h.dialogs[1].title, "Archivos para Importación Excel a Teskal Inventarios");
  EXPECT_TRUE(h.messages.empty());
  for (const char* item : {"MnuImpPuc", "MnuImpTer", "MnuProd", "MnuFam", "MnuGru", "MnuSub"})
    EXPECT_FALSE(f->menu(item).visible()) << item;
}

}  // namespace
}  // namespace teskal::erp
