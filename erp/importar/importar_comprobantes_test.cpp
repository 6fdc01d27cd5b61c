// The customers' accounting workbooks (Ombrevia's and Quorvantis' vouchers,
// Tavrelline's opening balances) on the real database, from an ordinary
// user's own account, with workbooks written in each customer's layout.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "common/comprobante/comprobante_contable.h"
#include "erp/erp_forms.h"
#include "erp/importar/importaciones.h"
#include "erp/importar/importar_test_fixture.h"
#include "platform/data/transaction.h"
#include "platform/forms/fixed_today.h"

namespace teskal::erp {
namespace {

using teskal::testing::CeldaLibro;
using teskal::testing::FilasLibro;
using Fila = std::vector<CeldaLibro>;

// Runs whole workbook imports against the ledger and checks what they leave in the tables and
// which messages they show. SetUp seeds one company's types, chart, third party, cost centre,
// branch and project; a test then builds rows with the layout functions below, passes them to
// ombrevia(), quorvantis() or tavrelline(), and reads the result back through comprobantes(),
// valor() and contar(). Tests depend on that seed: an account's marks decide which detail rows
// appear, and codes such as XX, ZZ or 999999 count as unknown because SetUp does not insert them.
class ImportarComprobantesTest : public ImportarFixture {
 protected:
  // The order matters: the session comes up first, then the year's tables, then the deletes, then
  // the inserts. Rows are removed before they are seeded so that what an earlier test or run left
  // can neither collide with the new rows nor change a count. The call names SessionTest::SetUp
  // directly, so a setup step added to ImportarFixture would not be reached from here.
  void SetUp() override {
    SessionTest::SetUp();
    // Pins today's date inside 2030, the year most rows are dated in, so the results do not hang
    // on the day the tests run.
    forms::fixToday({2030, 6, 20});
    // Two years are prepared because a workbook may hold vouchers of both, each going to the
    // tables of its own year. tablasDelAnio comes before the deletes, which name tables by their
    // year suffix and would fail on a table that does not exist.
    for (int ano : {2030, 2031}) {
      tablasDelAnio(ano);
      for (const char* t :
           {"movctb_cab_", "movctb_det_", "movctb_doc_", "movctb_bas_", "movctb_bco_"})
        root().execute("DELETE FROM " + std::string(t) + std::to_string(ano));
    }
    // A period lock inserted by one test must not reach the next, where it would refuse vouchers
    // dated in the locked months.
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("DELETE FROM mae_comprobantes WHERE empresa IN (1, 2)");
    root().execute("DELETE FROM mae_puc WHERE puc_ano IN (2030, 2031)");
    root().execute("DELETE FROM mae_centros WHERE empresa = 1");
    // Narrower than the deletes around it: other branches of company 1 are left standing, so a
    // test that needs an unknown branch has to name a code no other data uses, as ZZ does.
    root().execute("DELETE FROM mae_sucursales WHERE empresa = 1 AND cod = 'S1'");
    root().execute("DELETE FROM mae_proyectos WHERE empresa = 1");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900111222)");
    // CE serves the customers' voucher layouts and the general one, SI the opening balances.
    // Company 2 holds a CE of its own, so a query on the type's counter has to filter by company
    // as well as by code.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_inv, "
        "com_inv_tip_doc) VALUES (1, 'CE', 'Egresos', 1, 0, ''), (1, 'SI', 'Saldo inicial', 1, "
        "0, ''), (2, 'CE', 'Egresos', 1, 0, '')");
    // The same six accounts for each year, one bound year per row. Keys are filled with zeros to
    // 20 characters, so 110505 is stored as 11050500000000000000. Three accounts carry one mark
    // each: 130505 a control document, 236540 a withholding base, 111005 a bank row. 1105005 has
    // an empty puc_desc, and 11 is a 'May' row rather than an 'Aux' one; both exist for the tests
    // about padding and about accounts that take no lines.
    for (int ano : {2030, 2031})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_doc, "
          "puc_bp, puc_tipo_banco) VALUES "
          "(1, ?, RPAD('110505', 20, '0'), RPAD('1122', 20, '0'), 'CAJA', 'Aux', 0, 0, 0), "
          "(1, ?, RPAD('130505', 20, '0'), RPAD('1122', 20, '0'), 'CLIENTES', 'Aux', 1, 0, 0), "
          "(1, ?, RPAD('236540', 20, '0'), RPAD('1122', 20, '0'), 'RETENCION', 'Aux', 0, 1, 0), "
          "(1, ?, RPAD('111005', 20, '0'), RPAD('1122', 20, '0'), 'BANCOS', 'Aux', 0, 0, 1), "
          "(1, ?, RPAD('1105005', 20, '0'), '', 'CAJA MENOR', 'Aux', 0, 0, 0), "
          "(1, ?, RPAD('11', 20, '0'), RPAD('11', 20, '0'), 'DISPONIBLE', 'May', 0, 0, 0)",
          {ano, ano, ano, ano, ano, ano});
    // The one third party the rows name. Tests write it with a fraction or a minus sign, as
    // 900111222.9 or -900111222, and still expect this number to be found.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900111222, 'CLIENTE S.A.S.')");
    root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'ADM', 'ADMON')");
    root().execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, 'S1', 'CENTRO')");
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'OBRA')");
    entrar("ctb");
  }
  // A trigger outlives the test that created it. One test leaves its drop to this place, and
  // another may stop at an assertion before its own drop runs; IF EXISTS keeps this harmless for
  // the tests that create none.
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS movctb_det_2030_falla");
    ImportarFixture::TearDown();
  }

  // Like its two siblings, returns the messages the run showed. An empty vector is the sign of a
  // run with nothing refused and no failure, which is why tests check m.empty() before looking at
  // the tables.
  std::vector<std::string> ombrevia(const FilasLibro& f) {
    return importar(importarComprobantesOmbrevia, f);
  }
  std::vector<std::string> quorvantis(const FilasLibro& f) {
    return importar(importarComprobantesQuorvantis, f);
  }
  std::vector<std::string> tavrelline(const FilasLibro& f) {
    return importar(importarSaldoInicialContableTavrelline, f);
  }

  // The vouchers of the year as "type number: lines" in their order.
  std::string comprobantes(int ano = 2030) {
    // The year goes into the table names as text, since a table name cannot be a bound parameter.
    const std::string a = std::to_string(ano);
    // The LEFT JOIN with COUNT over the line's id keeps a header without lines in the list,
    // counted as 0: "SI 7: 0". COUNT(*) would give 1 there. Ordering by header id gives the order
    // of writing, so a repeated number shows up twice, in its place, instead of being merged.
    data::Recordset rs(root(),
                       "SELECT c.mov_tipo, c.mov_num, COUNT(d.lmov_id) AS n FROM movctb_cab_" + a +
                           " c LEFT JOIN movctb_det_" + a +
                           " d ON d.mov_id = c.id GROUP BY c.id ORDER BY c.id");
    std::string r;
    for (; !rs.eof(); rs.moveNext())
      r += (r.empty() ? "" : ", ") + rs["mov_tipo"].str() + " " + rs["mov_num"].str() + ": " +
           rs["n"].str();
    return r;
  }
};

// The one message the run showed holds the text.
bool contiene(const std::vector<std::string>& m, const std::string& texto) {
  // Exactly one message is required, so a run that shows the right text followed by a second
  // message does not pass.
  return m.size() == 1 && m[0].find(texto) != std::string::npos;
}
// Joins the messages one to a line for the text of a failed assertion; no result depends on it.
std::string unido(const std::vector<std::string>& m) {
  std::string r;
  for (const auto& t : m) r += t + "\n";
  return r;
}

// A row of Ombrevia's layout: 1 type, 2 number, 3 date, 4 account, 5 third
// party, 6 branch, 7 cost centre, 8 concept, 9 debit, 10 credit, 11-13 the
// control document's type, number and due date.
Fila ombre(const std::string& numero, const std::string& fecha, const std::string& cuenta,
           double debito, double credito, CeldaLibro tercero = 900111222.0,
           const std::string& tipo = "CE") {
  // A cell's index is its column less one: tests that patch a row use 3 for the account, 7 for the
  // concept, 8 and 9 for debit and credit and 12 for the due date. The control document is filled
  // in on every row, whatever the account, so a test can tell that the chart's mark and not the
  // cells decides whether it is kept.
  return {tipo,
          numero,
          fecha,
          cuenta,
          tercero,
          std::string("S1"),
          std::string("ADM"),
          std::string("Pago proveedor"),
          debito,
          credito,
          std::string("FC"),
          std::string("F-77"),
          std::string("2030/07/15")};
}

// Exercises continua() with Ombrevia's settings, a number key of 12 characters and a date key
// written year/month/day. A row joins the voucher before it when type, number and date text all
// match the key; otherwise it starts another, even if its cells equal those of the row above.
TEST_F(ImportarComprobantesTest, OmbreviaVouchersAreGroupedByTypeNumberAndDate) {
  struct Caso {
    const char* nombre;
    FilasLibro filas;
    const char* esperado;
  };
  // Thirteen characters, one past Ombrevia's key. Dropping the first leaves twelve, the longest
  // number that can still continue a voucher, so the two cases stand on either side of the limit.
  const std::string trece(13, '7');
  // Where each row is meant to become a voucher of its own, it carries 5 in debit and 5 in credit,
  // because a one-line voucher must balance by itself to be written. With dashes, the key of the
  // voucher just read is "2030/03/15" while the next row says "2030-03-15", so they never match.
  // In the last case the blank type stands on row 4, and voucher 3 on row 5 is not reached.
  const Caso casos[] = {
      {"three rows of one key are one voucher",
       {ombre("1", "2030/03/15", "110505", 60, 0), ombre("1", "2030/03/15", "110505", 40, 0),
        ombre("1", "2030/03/15", "130505", 0, 100)},
       "CE 1: 3"},
      {"a date written with dashes starts a voucher on every row",
       {ombre("1", "2030-03-15", "110505", 5, 5), ombre("1", "2030-03-15", "130505", 5, 5)},
       "CE 1: 1, CE 1: 1"},
      {"a number of thirteen characters starts a voucher on every row",
       {ombre(trece, "2030/03/15", "110505", 5, 5), ombre(trece, "2030/03/15", "130505", 5, 5)},
       "CE 7777777777777: 1, CE 7777777777777: 1"},
      {"a number of twelve characters groups as any other",
       {ombre(trece.substr(1), "2030/03/15", "110505", 5, 0),
        ombre(trece.substr(1), "2030/03/15", "130505", 0, 5)},
       "CE 777777777777: 2"},
      {"a blank type ends the data",
       {ombre("1", "2030/03/15", "110505", 5, 0), ombre("1", "2030/03/15", "130505", 0, 5),
        ombre("2", "2030/03/15", "110505", 5, 0, 900111222.0, ""),
        ombre("3", "2030/03/15", "110505", 5, 0)},
       "CE 1: 2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Clears the headers before each case, not after, so the rows of the last case remain for the
    // check that follows the loop.
    root().execute("DELETE FROM movctb_cab_2030");
    const auto m = ombrevia(c.filas);
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_EQ(comprobantes(), c.esperado);
  }
  // Reads the single header the last case left: company, origin, date and the user who ran the
  // import. The date text "2030/03/15" has become the stored date 2030-03-15.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', empresa, mov_origen, mov_fec, crea_usuario) FROM "
                  "movctb_cab_2030"),
            "1|conta|2030-03-15|" + usuario_);
}

// Four lines of one voucher, one for each kind of mark in the chart. The amounts balance only
// after being cut to two decimals: the debit 1500.555 becomes 1500.55, against 500.55 + 500 + 500
// in credits. Rounding it to 1500.56 would leave the voucher out of balance and nothing would be
// written.
TEST_F(ImportarComprobantesTest, OmbreviaLinesTakeTheirColumnsAndTheChartsDocumentMark) {
  auto caja = ombre("1", "2030/03/15", "1105 05", 1500.555, 0, 900111222.9);
  auto retencion = ombre("1", "2030/03/15", "236540", 0, 500);
  auto banco = ombre("1", "2030/03/15", "111005", 0, 500);
  const auto m = ombrevia({caja, ombre("1", "2030/03/15", "130505", 0, 500.55), retencion, banco});
  ASSERT_TRUE(m.empty()) << unido(m);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lmov_cta, lmov_ter, lmov_suc, lmov_cen, "
                  "RTRIM(lmov_concepto), CHAR_LENGTH(lmov_concepto), lmov_debito) FROM "
                  "movctb_det_2030 WHERE lmov_debito > 0"),
            "1105005|900111222|S1|ADM|Pago proveedor|100|1500.55")
      << "a blank of the account is a zero, decimals and the third party's fraction cut, the "
         "concept at its whole width";
  // Ombrevia's layout leaves docEmision at 0, so leerLineaContable takes the voucher's date, 15
  // March, as the issue date; the due date comes from column 13.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ldoc_tipdoc, ldoc_num, ldoc_vence, ldoc_fecemi) FROM "
                  "movctb_doc_2030"),
            "FC|F-77|2030-07-15|2030-03-15")
      << "only the account that asks for it, issued on the voucher's date";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_2030"), 1);
  // Rows on 236540 and 111005 were in the workbook and the chart marks both accounts, but the
  // layout's base and bancoTipo columns are 0, so neither kind of detail is built.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_bas_2030"), 0) << "the layout carries no base";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_bco_2030"), 0) << "nor a bank document";
}

// Amounts typed as text: thousands points and a decimal comma the Colombian
// way; an amount that is no number is 0, the voucher written all the same.
TEST_F(ImportarComprobantesTest, OmbreviaTypedAmountsAreReadTheColombianWay) {
  // Voucher 1 balances only if each text is read as intended: 7.000 is seven thousand, and
  // 6.999,50 plus 0,5 makes the same 7000.00. Reading the point as a decimal mark would give a
  // debit of 7.00 and the voucher would be refused.
  auto debito = ombre("1", "2030/03/15", "110505", 0, 0);
  debito[8] = std::string("7.000");
  auto credito = ombre("1", "2030/03/15", "130505", 0, 0);
  credito[9] = std::string("6.999,50");
  auto resto = ombre("1", "2030/03/15", "130505", 0, 0);
  resto[9] = std::string("0,5");
  // In 1,500.00 the comma comes before the point, which is no number in this notation, so the line
  // goes in as 0.00. Voucher 2 still balances through its other two rows, 15 against 15; had the
  // text counted as 1500, it would not.
  auto mixto = ombre("2", "2030/03/15", "110505", 0, 0);
  mixto[8] = std::string("1,500.00");
  const auto m = ombrevia({debito, credito, resto, mixto, ombre("2", "2030/03/15", "110505", 15, 0),
                           ombre("2", "2030/03/15", "130505", 0, 15)});
  EXPECT_TRUE(m.empty()) << unido(m);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_debito, '/', lmov_credito) ORDER BY lmov_id) "
                  "FROM movctb_det_2030"),
            "7000.00/0.00,0.00/6999.50,0.00/0.50,0.00/0.00,15.00/0.00,0.00/15.00");
}

// Three spellings of two accounts: 110505 bare, the same filled with zeros to 20 digits, and
// 130505 filled to ten. Lines must be stored under the one short form, or the balance of a single
// account would be split among several codes. The debits 60 and 40 meet the credit of 100.
TEST_F(ImportarComprobantesTest, AnAccountIsWrittenAsTheChartShowsItHoweverTheWorkbookPadsIt) {
  const auto m = ombrevia({ombre("1", "2030/03/15", "110505", 60, 0),
                           ombre("1", "2030/03/15", "11050500000000000000", 40, 0),
                           ombre("1", "2030/03/15", "1305050000", 0, 100)});
  ASSERT_TRUE(m.empty()) << unido(m);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_cta, ':', lmov_debito + lmov_credito) ORDER BY "
                  "lmov_orden) FROM movctb_det_2030"),
            "110505:60.00,110505:40.00,130505:100.00")
      << "one account for the balances, as the voucher forms write it";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_2030"), 1) << "the chart's marks still apply";
}

// Imports three lines, puts their accounts back in the padded form, runs the migration script and
// checks both the lines and the monthly totals. The second line is on 1105005, the account seeded
// with an empty puc_desc, so its padded code 11050050000000000000 is expected to stay while the
// other two are shortened.
TEST_F(ImportarComprobantesTest, TheMigrationWritesLinesStoredPaddedAsTheChartShowsThem) {
  const auto m = ombrevia({ombre("1", "2030/03/15", "110505", 60, 0),
                           ombre("1", "2030/03/15", "1105 05", 40, 0),
                           ombre("1", "2030/03/15", "130505", 0, 100)});
  ASSERT_TRUE(m.empty()) << unido(m);
  // What the import wrote before: the chart's padded key on every line.
  root().execute("UPDATE movctb_det_2030 SET lmov_cta = RPAD(lmov_cta, 20, '0')");
  // The script is read from the source tree through a path fixed at compile time. A stream that
  // failed to open would give an empty text, so the assertion after the read stops the test there
  // instead of letting the later checks fail for no visible reason.
  std::ifstream archivo(TESKAL_MIGRACIONES "/ledger/0090_cuentas_como_el_plan.sql");
  std::stringstream texto;
  texto << archivo.rdbuf();
  ASSERT_FALSE(texto.str().empty());
  // The whole script goes to the server in one call, as a single text that may hold several
  // statements.
  root().execute(texto.str());
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(lmov_cta ORDER BY lmov_orden) FROM movctb_det_2030"),
            "110505,11050050000000000000,130505")
      << "an account whose chart row has no level descriptor is left as it stands";
  // Both sides are built as the same "account:balance" list in account order, one from the monthly
  // totals and one from the lines. HAVING SUM(lineas) > 0 leaves out totals whose line count has
  // gone down to zero, such as those of a code the lines no longer use; they would have no partner
  // on the other side.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(c, ':', s) ORDER BY c) FROM (SELECT cuenta AS c, "
                  "SUM(debito - credito) AS s FROM movctb_totmes_2030 GROUP BY cuenta HAVING "
                  "SUM(lineas) > 0) x"),
            valor("SELECT GROUP_CONCAT(CONCAT(c, ':', s) ORDER BY c) FROM (SELECT lmov_cta AS c, "
                  "SUM(lmov_debito - lmov_credito) AS s FROM movctb_det_2030 GROUP BY lmov_cta) x"))
      << "the monthly totals follow the lines";
}

TEST_F(ImportarComprobantesTest, OmbreviaRefusesAVoucherTheChecksOrTheWriterRefuse) {
  // The lock stands for 2030 and reaches 31 May but not 1 June, so the good voucher, dated 1 June,
  // passes while the last case is refused.
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_may) VALUES (1, 2030, 1)");
  struct Caso {
    Fila malo;
    const char* razon;
  };
  // The first two accounts are refused while the row is read, one being absent from the chart and
  // the other not 'Aux'. The third case reaches the writer with 7 in debit against 5 in credit,
  // and the fourth with a date in the locked period. The number 9 keeps these vouchers apart from
  // the good voucher 1.
  const Caso casos[] = {
      {ombre("9", "2030/06/01", "999999", 5, 0), "La cuenta 999999 no existe en el plan"},
      {ombre("9", "2030/06/01", "11", 5, 0), "no es auxiliar"},
      {ombre("9", "2030/06/01", "110505", 7, 0), "sumas iguales"},
      {ombre("9", "2030/05/31", "110505", 5, 0), "El período 2030/05 está bloqueado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.razon);
    root().execute("DELETE FROM movctb_cab_2030");
    // The counterpart copies the bad row's type, number and date so that it continues the same
    // voucher, and credits 5 to 130505. Apart from the case with a debit of 7 the voucher
    // balances, leaving the stated reason as the one that refuses it.
    auto contra = c.malo;
    contra[3] = std::string("130505");
    contra[8] = 0.0;
    contra[9] = 5.0;
    const auto m = ombrevia({ombre("1", "2030/06/01", "110505", 5, 0),
                             ombre("1", "2030/06/01", "130505", 0, 5), c.malo, contra});
    ASSERT_EQ(m.size(), 1u);
    // The good voucher fills rows 2 and 3, so the bad row is row 4. The same number serves both
    // ways of refusing: a row refused while reading is listed under its own row, and one refused
    // by the writer under the first row of its voucher, which here is also 4.
    EXPECT_NE(m[0].find("Fila 4: "), std::string::npos) << unido(m);
    EXPECT_NE(m[0].find(c.razon), std::string::npos) << unido(m);
    EXPECT_EQ(comprobantes(), "CE 1: 2") << "the good voucher stays";
  }
}

// A row of the general layout ("Movimiento Contable"): 1 company, 2 type, 3
// number, 4 date, 5 account, 6 third party, 7 cost centre, 8 branch, 9
// project, 10 concept, 11 debit, 12 credit, 13-16 the control document's
// type, number, due and issue dates (the due date left blank).
Fila general(const std::string& cuenta, double debito, double credito,
             CeldaLibro tercero = 900111222.0, const std::string& centro = "ADM",
             const std::string& sucursal = "S1", const std::string& proyecto = "P1",
             const std::string& tipo = "CE") {
  // Positions differ from Ombrevia's because the company comes first: 2 is the number, 3 the date,
  // 4 the account and 14 the due date. The last two cells, due and issue date, are blank. Number
  // and date are fixed, so rows built with one type form one voucher unless a test patches them.
  return {1.0,
          tipo,
          std::string("8"),
          std::string("2030/06/01"),
          cuenta,
          tercero,
          centro,
          sucursal,
          proyecto,
          std::string("Pago"),
          debito,
          credito,
          std::string("FC"),
          std::string("F-1"),
          std::string(),
          std::string()};
}

// A date the workbook gives that names no year or no day is not the import's
// to check: the server refuses it, told by the database report under the
// header's step (the voucher's date) or the control document's (its due date),
// and the run ends there; the voucher before it stays.
TEST_F(ImportarComprobantesTest, ADateThatMakesNoDayIsTheServersFailureAndEndsTheRun) {
  // Voucher CE <numero>: a cash debit and a customer's credit, whose account
  // keeps a control document due on `vence`.
  const auto generalDe = [](const std::string& numero, const std::string& fecha,
                            const std::string& vence) {
    // Both rows take the number and date, which hold them together as one voucher.
    Fila debito = general("110505", 5, 0), credito = general("130505", 0, 5);
    for (Fila* f : {&debito, &credito}) {
      (*f)[2] = numero;
      (*f)[3] = fecha;
    }
    // Set on the credit row alone, since 130505 is the account of the pair whose mark makes the
    // import keep a control document.
    credito[14] = vence;
    return FilasLibro{debito, credito};
  };
  const auto ombreviaDe = [](const std::string& numero, const std::string& fecha,
                             const std::string& vence) {
    Fila credito = ombre(numero, fecha, "130505", 0, 5);
    credito[12] = vence;
    return FilasLibro{ombre(numero, fecha, "110505", 5, 0), credito};
  };
  // One table drives two imports. The unary plus turns each lambda, which captures nothing, into a
  // plain function pointer, so builders of different closure types fit the same member. The step
  // expected depends on which date is bad: a voucher's date is reported at the header, a due date
  // at the control document.
  const struct {
    const char* que;
    void (*importa)(forms::Form&);
    FilasLibro (*voucher)(const std::string&, const std::string&, const std::string&);
    const char *fecha, *vence, *paso;
  } casos[] = {
      {"general, día primero", importarMovimientoContable, +generalDe, "01/06/2030", "2030/07/15",
       "ESCRIBIR-CABEZA"},
      {"general, 30 de febrero", importarMovimientoContable, +generalDe, "2030/02/30", "2030/07/15",
       "ESCRIBIR-CABEZA"},
      {"general, vencimiento", importarMovimientoContable, +generalDe, "2030/06/01", "2030/02/30",
       "ALMACENAR-DOCUMENTO-"},
      {"general, vencimiento día primero", importarMovimientoContable, +generalDe, "2030/06/01",
       "15/07/2030", "ALMACENAR-DOCUMENTO-"},
      {"Ombrevia, día primero", importarComprobantesOmbrevia, +ombreviaDe, "01/06/2030",
       "2030/07/15", "ESCRIBIR-CABEZA"},
      {"Ombrevia, mes 13", importarComprobantesOmbrevia, +ombreviaDe, "2030/13/01", "2030/07/15",
       "ESCRIBIR-CABEZA"},
      {"Ombrevia, vencimiento", importarComprobantesOmbrevia, +ombreviaDe, "2030/06/01",
       "2030/02/30", "ALMACENAR-DOCUMENTO-"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
      root().execute(std::string("DELETE FROM ") + t);
    // Three vouchers: 1 is good, 9 carries the bad date, 10 is good again. Voucher 1 must survive
    // because it was written before 9 was reached; 10 must be absent because a failure of the
    // database ends the run, unlike a refused row, after which reading goes on.
    FilasLibro filas = c.voucher("1", "2030/06/01", "2030/07/15");
    for (const auto& f : c.voucher("9", c.fecha, c.vence)) filas.push_back(f);
    for (const auto& f : c.voucher("10", "2030/06/01", "2030/07/15")) filas.push_back(f);
    const auto m = importar(c.importa, filas);
    ASSERT_EQ(m.size(), 1u) << unido(m);
    // The report shows the step in a field of 20 characters: ESCRIBIR-CABEZA, with 15, gets five
    // blanks, while ALMACENAR-DOCUMENTO- fills it exactly. The rfind at position 0 then checks
    // that the message starts with this text.
    std::string paso = c.paso;
    paso.resize(20, ' ');
    EXPECT_EQ(m[0].rfind("Se generó error en el Método " + paso + "-  Error", 0), 0u) << m[0];
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(comprobantes(), "CE 1: 2") << "the voucher before stays, the run ended";
  }
}

// The general and Ombrevia's layouts refuse a row naming a voucher type,
// third party, cost centre, branch or project the company lacks, and the
// closing list names each; with the company's own masters the voucher is
// written, its blank due date stays blank, and a number past the type's next
// one leaves its counter where it was.
TEST_F(ImportarComprobantesTest, AVoucherNamingWhatTheCompanyLacksIsRefusedAndNoneMovesTheCounter) {
  // Index 12 is the due date in Ombrevia's layout. The general rows need no such step, as their
  // due date is blank from the start.
  auto sinVence = [](Fila f) {
    f[12] = std::string();
    return f;
  };
  // Ombrevia's rows of voucher CE 8, naming third party, branch, centre, type.
  auto ombre8 = [&](const std::string& cuenta, double debito, double credito,
                    CeldaLibro tercero = 900111222.0, const std::string& sucursal = "S1",
                    const std::string& centro = "ADM", const std::string& tipo = "CE") {
    Fila f = sinVence(ombre("8", "2030/06/01", cuenta, debito, credito, tercero, tipo));
    f[5] = sucursal;
    f[6] = centro;
    return f;
  };
  struct Caso {
    const char* nombre;
    void (*importacion)(forms::Form&);
    FilasLibro ajenas;     // one row for each master the company lacks
    const char* rechazos;  // the closing list's lines for them
    FilasLibro propias;
    const char* linea;  // third party|branch|centre|project of the debit line
  };
  // The bad rows are read one after another because a RechazoFila is caught row by row, so a
  // single run lists every missing master. The row of type XX does not match the type before it
  // and starts a voucher of its own; its refusal still arrives in the same closing message. In
  // each set of good rows 8 stands against 8.
  const Caso casos[] = {
      {"general",
       importarMovimientoContable,
       {general("110505", 8, 0, 55.0), general("130505", 0, 2, 900111222.0, "NOHAY"),
        general("130505", 0, 2, 900111222.0, "ADM", "ZZ"),
        general("130505", 0, 2, 900111222.0, "ADM", "S1", "P9"),
        general("130505", 0, 2, 900111222.0, "ADM", "S1", "P1", "XX")},
       "Fila 2: El tercero 55 no existe|Fila 3: El centro de costo NOHAY no existe|"
       "Fila 4: La sucursal ZZ no existe|Fila 5: El proyecto P9 no existe|"
       "Fila 6: El tipo de comprobante XX no existe",
       {general("110505", 8, 0), general("130505", 0, 8)},
       "900111222|S1|ADM|P1"},
      {"Ombrevia",
       importarComprobantesOmbrevia,
       {ombre8("110505", 8, 0, 55.0), ombre8("130505", 0, 2, 900111222.0, "ZZ"),
        ombre8("130505", 0, 2, 900111222.0, "S1", "NOHAY"),
        ombre8("130505", 0, 4, 900111222.0, "S1", "ADM", "XX")},
       "Fila 2: El tercero 55 no existe|Fila 3: La sucursal ZZ no existe|"
       "Fila 4: El centro de costo NOHAY no existe|"
       "Fila 5: El tipo de comprobante XX no existe",
       {ombre8("110505", 8, 0), ombre8("130505", 0, 8)},
       "900111222|S1|ADM|     "},  // no project column: five blanks
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
      root().execute(std::string("DELETE FROM ") + t);
    // Puts the type under number control with 5 as the next number, here and in sys_numeracion
    // below. Voucher 8 is not that next number, so after the import both counters must still read
    // 5.
    root().execute(
        "UPDATE mae_comprobantes SET com_controla = 1, com_prox = 5 WHERE empresa = 1 AND "
        "com_cod = 'CE'");
    root().execute("UPDATE sys_numeracion SET prox = 5 WHERE empresa = 1 AND com_cod = 'CE'");
    auto m = importar(c.importacion, c.ajenas);
    ASSERT_EQ(m.size(), 1u) << unido(m);
    // The expected reasons are kept in one string and split at the bars. Each piece is looked for
    // on its own, so neither the order of the list nor the text around each reason matters.
    std::stringstream rechazos(c.rechazos);
    for (std::string r; std::getline(rechazos, r, '|');)
      EXPECT_NE(m[0].find(r), std::string::npos) << r << "\n" << unido(m);
    EXPECT_EQ(comprobantes(), "") << "no row naming what the company lacks is written";

    // The same voucher number again, now with masters the company has, so the only difference from
    // the refused run is the codes on the rows.
    m = importar(c.importacion, c.propias);
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_EQ(comprobantes(), "CE 8: 2");
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', lmov_ter, lmov_suc, lmov_cen, lmov_proy) FROM "
                    "movctb_det_2030 WHERE lmov_debito > 0"),
              c.linea);
    // CONCAT gives NULL as soon as one argument is NULL, so the missing date is turned into an
    // empty text first; the brackets make that empty text visible in the comparison. The join
    // yields one row, because of the two accounts only 130505 keeps a document.
    EXPECT_EQ(valor("SELECT CONCAT('[', IFNULL(o.ldoc_vence, ''), ']') FROM movctb_doc_2030 o "
                    "JOIN movctb_det_2030 d ON d.lmov_id = o.lmov_id"),
              "[]")
        << "a blank due date is no date";
    EXPECT_EQ(valor("SELECT CONCAT(c.com_prox, '/', n.prox) FROM mae_comprobantes c JOIN "
                    "sys_numeracion n ON n.empresa = c.empresa AND n.com_cod = c.com_cod WHERE "
                    "c.empresa = 1 AND c.com_cod = 'CE'"),
              "5/5");
  }
}

// Nothing looks for an earlier voucher: a key that comes back after another
// is a voucher of its own, and a second run writes every voucher again.
TEST_F(ImportarComprobantesTest, OmbreviaASecondRunOrAKeyComingBackWritesAgain) {
  // continua() compares a row with the last voucher read and with no earlier one. Rows 2 and 3
  // make voucher 1, rows 4 and 5 voucher 2, and row 6 brings back number 1 after 2, so it starts a
  // third voucher. The writer accepts the number again because numeroRepetido is set; after the
  // second run there are six.
  const FilasLibro filas{
      ombre("1", "2030/06/01", "110505", 5, 0), ombre("1", "2030/06/01", "130505", 0, 5),
      ombre("2", "2030/06/01", "110505", 8, 0), ombre("2", "2030/06/01", "130505", 0, 8),
      ombre("1", "2030/06/01", "110505", 3, 0), ombre("1", "2030/06/01", "130505", 0, 3)};
  EXPECT_TRUE(ombrevia(filas).empty());
  EXPECT_EQ(comprobantes(), "CE 1: 2, CE 2: 2, CE 1: 2");
  EXPECT_TRUE(ombrevia(filas).empty());
  EXPECT_EQ(comprobantes(), "CE 1: 2, CE 2: 2, CE 1: 2, CE 1: 2, CE 2: 2, CE 1: 2");
}

TEST_F(ImportarComprobantesTest, OmbreviaAFailureAfterAHeaderLeavesThatVoucherOut) {
  // Fires after the insert and only for one concept, so the header and the first line of voucher 2
  // are already in the tables when its second line fails. The import stores the concept filled
  // with blanks to 100 characters; the equality with 'Falla' relies on a comparison that ignores
  // trailing blanks.
  root().execute(
      "CREATE TRIGGER movctb_det_2030_falla AFTER INSERT ON movctb_det_2030 FOR EACH ROW "
      "BEGIN IF NEW.lmov_concepto = 'Falla' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF; END");
  auto falla = ombre("2", "2030/06/02", "130505", 0, 5);
  falla[7] = std::string("Falla");
  const auto m = ombrevia(
      {ombre("1", "2030/06/01", "110505", 5, 0), ombre("1", "2030/06/01", "130505", 0, 5),
       ombre("2", "2030/06/02", "110505", 5, 0), falla, ombre("3", "2030/06/03", "110505", 5, 0),
       ombre("3", "2030/06/03", "130505", 0, 5)});
  ASSERT_EQ(m.size(), 1u);
  // The line's own insert failed, not one of its detail rows, so the report carries the layout's
  // pasoDetalle.
  EXPECT_NE(m[0].find("Se generó error en el Método puc_tipo_banco"), std::string::npos)
      << unido(m);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  // Voucher 2 has lost its header and its first line along with the failed one, as a voucher is
  // written in one unit. Voucher 3 is sound, but the run had ended before it.
  EXPECT_EQ(comprobantes(), "CE 1: 2") << "the earlier voucher stays, the run stopped";
}

// A row of Quorvantis' layout, A to S: type, number, date, account, third
// party, cost centre, branch, control document (type, number, issue, due),
// withholding base and rate, bank document (type, number), concept, debit,
// credit, state.
Fila quorva(const std::string& numero, const std::string& fecha, const std::string& cuenta,
            double debito, double credito, const std::string& estado = {}) {
  // Cost centre comes before branch, and issue date before due date, both the reverse of the
  // matching columns elsewhere in these layouts. Base, rate and bank document are filled in on
  // every row, whatever the account, so the chart's marks decide what is kept. Useful positions
  // for patches: 4 third party, 9 and 10 the dates, 11 base, 12 rate, 14 bank number.
  return {std::string("CE"),
          numero,
          fecha,
          cuenta,
          900111222.0,
          std::string("ADM"),
          std::string("S1"),
          std::string("FC"),
          std::string("F-9"),
          std::string("2030/02/01"),
          std::string("2030/04/01"),
          1000.0,
          19.5,
          std::string("CH"),
          345.9,
          std::string("Pago de la factura"),
          debito,
          credito,
          estado};
}

// A run a failure of the database ended: Ombrevia's puts the pointer and
// LblReg back; Quorvantis' leaves the hourglass up and the label shown until
// a later import sets them again.
TEST_F(ImportarComprobantesTest, AFailureLeavesThePointerAndLabelAsEachLayoutSays) {
  // Each case runs twice: a failing import, after which the two layouts differ, then a good one,
  // after which they agree. The difference comes from TrasFalla::Deja, which Quorvantis' entry
  // point passes to its Marco and Ombrevia's does not. The second run shows that what was left
  // behind does not outlast the next import.
  struct Caso {
    const char* layout;
    FilasLibro falla, bien;
    bool deja;  // Quorvantis' layout, which leaves them
  } casos[] = {
      {"Ombrevia",
       {ombre("1", "2030/06/01", "110505", 5, 0), ombre("1", "2030/06/01", "130505", 0, 5)},
       {ombre("2", "2030/06/01", "110505", 5, 0), ombre("2", "2030/06/01", "130505", 0, 5)},
       false},
      {"Quorvantis",
       {quorva("1", "2030/06/01", "110505", 5, 0), quorva("1", "2030/06/01", "130505", 0, 5)},
       {quorva("2", "2030/06/01", "110505", 5, 0), quorva("2", "2030/06/01", "130505", 0, 5)},
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.layout);
    // Fails on any line whatever its concept, so the good run below can only work once the trigger
    // is dropped.
    root().execute(
        "CREATE TRIGGER movctb_det_2030_falla AFTER INSERT ON movctb_det_2030 FOR EACH ROW "
        "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END");
    auto m = c.deja ? quorvantis(c.falla) : ombrevia(c.falla);
    ASSERT_EQ(m.size(), 1u) << unido(m);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(menu_->label("LblReg").visible(), c.deja);
    EXPECT_EQ(forms::mousePointer(),
              c.deja ? forms::pointer::kHourglass : forms::pointer::kDefault);
    root().execute("DROP TRIGGER movctb_det_2030_falla");
    m = c.deja ? quorvantis(c.bien) : ombrevia(c.bien);
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_FALSE(menu_->label("LblReg").visible());
    EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);
  }
}

// Quorvantis' vouchers move no voucher numbering of their own: only the
// writer moves the counter, for the number it would have given next.
TEST_F(ImportarComprobantesTest, QuorvantisLeavesTheTypesCounterToTheWriter) {
  // With the counter at 5, importing 5 uses up the next number and moves both counters to 6.
  // Numbers 3 and 8 fall to either side of it and leave 5/5, so a high number in a workbook does
  // not make the counter jump.
  struct Caso {
    const char* importado;
    const char* contador;  // com_prox/prox after the import, from 5/5
  } casos[] = {{"3", "5/5"}, {"5", "6/6"}, {"8", "5/5"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.importado);
    root().execute("DELETE FROM movctb_det_2030");
    root().execute("DELETE FROM movctb_cab_2030");
    root().execute(
        "UPDATE mae_comprobantes SET com_controla = 1, com_prox = 5 WHERE empresa = 1 AND "
        "com_cod = 'CE'");
    root().execute("UPDATE sys_numeracion SET prox = 5 WHERE empresa = 1 AND com_cod = 'CE'");
    auto m = quorvantis({quorva(k.importado, "2030/06/01", "110505", 5, 0),
                         quorva(k.importado, "2030/06/01", "130505", 0, 5)});
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_EQ(comprobantes(), std::string("CE ") + k.importado + ": 2");
    EXPECT_EQ(valor("SELECT CONCAT(c.com_prox, '/', n.prox) FROM mae_comprobantes c JOIN "
                    "sys_numeracion n ON n.empresa = c.empresa AND n.com_cod = c.com_cod WHERE "
                    "c.empresa = 1 AND c.com_cod = 'CE'"),
              k.contador);
  }
}

// Ombrevia's and Quorvantis' workbooks: row 2 is always taken, the end is
// looked for on the row after each one taken, and each line keeps its row
// as its order.
TEST_F(ImportarComprobantesTest, TheEndIsSoughtAfterEachRowAndEachLineKeepsItsRow) {
  struct Caso {
    const char* nombre;
    void (*importacion)(forms::Form&);
    FilasLibro filas;
    const char* ordenes;
    // The caption of LblReg after the run, the last row shown to the user in six digits. In
    // Ombrevia's case it is 5 and not 6: the blank row 6 is seen by looking ahead from row 5 and
    // never becomes the current row.
    const char* ultimaFila;
    const char* mensaje;  // the start of the one message shown, or none
  };
  // Five blanks and an x. The type read at five characters is empty, but the end of the data is
  // judged on 20 characters, where the x still counts, so the row is taken. Its other cells are
  // missing.
  const Fila blancoDeCinco{std::string("     x")};
  const Caso casos[] = {
      {"Ombrevia: rows 2 to 5, row 6 blank",
       importarComprobantesOmbrevia,
       {ombre("1", "2030/03/15", "110505", 5, 0), ombre("1", "2030/03/15", "130505", 0, 5),
        ombre("2", "2030/03/15", "110505", 4, 0), ombre("2", "2030/03/15", "130505", 0, 4),
        Fila{std::string()}, ombre("3", "2030/03/15", "110505", 5, 0)},
       "2,3,4,5",
       "000005",
       nullptr},
      {"Quorvantis: a type cell blank only in its first five characters is no end",
       importarComprobantesQuorvantis,
       {quorva("101", "2030/03/05", "110505", 2, 0), quorva("101", "2030/03/05", "110505", 3, 0),
        quorva("101", "2030/03/05", "130505", 0, 5), quorva("102", "2030/03/05", "110505", 4, 0),
        quorva("102", "2030/03/05", "130505", 0, 4), blancoDeCinco},
       "2,3,4,5,6",
       "000007",
       // Text after five blanks: a row of its own, whose blank date names no
       // year; the database report ends the run.
       "Se generó error en el Método ESCRIBIR-CABEZA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movctb_cab_2030");
    root().execute("DELETE FROM movctb_det_2030");
    const auto m = importar(c.importacion, c.filas);
    // The order stored is the workbook's row and does not start again with each voucher: the
    // second one goes on with 4 and 5. Sorting by id shows the lines in the order they were
    // written.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(lmov_orden ORDER BY lmov_id) FROM movctb_det_2030"),
              c.ordenes);
    EXPECT_EQ(menu_->label("LblReg").caption(), c.ultimaFila);
    if (c.mensaje) {
      ASSERT_EQ(m.size(), 1u) << unido(m);
      EXPECT_EQ(m[0].rfind(c.mensaje, 0), 0u) << m[0];
    } else
      EXPECT_TRUE(m.empty()) << unido(m);
  }
  // A row 2 with a blank type is taken as a row: nothing ends the data
  // before row 3.
  root().execute("DELETE FROM movctb_cab_2030");
  // Row 2 has no type, so its line is refused as a row instead of ending the data. Row 3 differs
  // in type and starts another voucher. Each row has 5 on both sides, which lets row 3 be written
  // as a voucher of one line.
  const auto m = ombrevia({ombre("1", "2030/03/15", "110505", 5, 5, 900111222.0, ""),
                           ombre("1", "2030/03/15", "110505", 5, 5)});
  EXPECT_TRUE(contiene(m, "Fila 2:")) << unido(m);
  EXPECT_EQ(comprobantes(), "CE 1: 1");
}

// Quorvantis' layout does not set numeroClave, so the default of 18 characters holds and a number
// of fifteen takes part whole in the grouping. Under Ombrevia's key of 12 the same rows would each
// have started a voucher.
TEST_F(ImportarComprobantesTest, QuorvantisVouchersAreGroupedByTheirWholeKey) {
  struct Caso {
    const char* nombre;
    FilasLibro filas;
    const char* esperado;
  };
  // Fifteen characters. The number ending in 124 shares the first fourteen, so two vouchers come
  // out only if the comparison goes as far as the last character.
  const std::string quince = "ABCDEFGHIJKL123";
  const Caso casos[] = {
      {"three rows of 101 then two of 102",
       {quorva("101", "2030/03/05", "110505", 2, 0), quorva("101", "2030/03/05", "110505", 3, 0),
        quorva("101", "2030/03/05", "130505", 0, 5), quorva("102", "2030/03/05", "110505", 4, 0),
        quorva("102", "2030/03/05", "130505", 0, 4)},
       "CE 101: 3, CE 102: 2"},
      {"a number of fifteen characters repeated is one voucher",
       {quorva(quince, "2030/03/05", "110505", 2, 0), quorva(quince, "2030/03/05", "110505", 3, 0),
        quorva(quince, "2030/03/05", "130505", 0, 5)},
       "CE ABCDEFGHIJKL123: 3"},
      {"numbers differing after the twelfth character are two vouchers",
       {quorva(quince, "2030/03/05", "110505", 2, 0), quorva(quince, "2030/03/05", "130505", 0, 2),
        quorva("ABCDEFGHIJKL124", "2030/03/05", "110505", 2, 0),
        quorva("ABCDEFGHIJKL124", "2030/03/05", "130505", 0, 2)},
       "CE ABCDEFGHIJKL123: 2, CE ABCDEFGHIJKL124: 2"},
      {"a blank type ends the data",
       {quorva("7", "2030/03/05", "110505", 2, 0), quorva("7", "2030/03/05", "130505", 0, 2),
        Fila{std::string()}, quorva("8", "2030/03/05", "110505", 2, 0)},
       "CE 7: 2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movctb_cab_2030");
    const auto m = quorvantis(c.filas);
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_EQ(comprobantes(), c.esperado);
  }
}

TEST_F(ImportarComprobantesTest, QuorvantisKeepsTheDocumentBaseAndBankTheChartAsksFor) {
  // One line for each mark. The credits are cut to 40.75 and 59.25, which add up to the debit of
  // 100. Rounded, they would be 40.76 and 59.26, or 100.02, and the voucher would not balance.
  const auto m = quorvantis({quorva("101", "2030/03/05", "130505", 100, 0),
                             quorva("101", "2030/03/05", "236540", 0, 40.759),
                             quorva("101", "2030/03/05", "111005", 0, 59.259)});
  ASSERT_TRUE(m.empty()) << unido(m);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lmov_cta, lmov_ter, lmov_cen, lmov_suc, "
                  "RTRIM(lmov_concepto)) FROM movctb_det_2030 WHERE lmov_debito = 100"),
            "130505|900111222|ADM|S1|Pago de la factura");
  EXPECT_EQ(valor("SELECT lmov_credito FROM movctb_det_2030 WHERE lmov_credito > 59"), "59.25");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) FROM "
                  "movctb_doc_2030"),
            "FC|F-9|2030-02-01|2030-04-01")
      << "columns H, I, J and K";
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lbas_base, lbas_por) FROM movctb_bas_2030"),
            "1000.00|19.500");
  // The bank number cell holds 345.9; it is read without decimals and stored as the text 345. Date
  // and beneficiary have no column in the layout: leerLineaContable fills them from the voucher's
  // date and the concept.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lbco_tipo, lbco_num, lbco_fec, RTRIM(lbco_beneficiario)) "
                  "FROM movctb_bco_2030"),
            "CH|345|2030-03-05|Pago de la factura")
      << "the voucher's date and the line's concept";
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_2030"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_bas_2030"), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_bco_2030"), 1);

  // A later run carries nothing of this one: its plain account gets no document.
  const auto otra = quorvantis(
      {quorva("102", "2030/03/06", "110505", 5, 0), quorva("102", "2030/03/06", "110505", 0, 5)});
  ASSERT_TRUE(otra.empty()) << unido(otra);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_2030"), 1);
}

TEST_F(ImportarComprobantesTest, QuorvantisStateNVoidsTheVoucherAndNothingElseDoes) {
  // The cell must be exactly a capital N: a small n and the word NO, which begins with one, leave
  // the voucher active.
  const std::pair<const char*, const char*> casos[] = {
      {"N", "Anulado"}, {"n", "Activo"}, {"NO", "Activo"}, {"S", "Activo"}, {"", "Activo"}};
  int numero = 0;
  for (const auto& [estado, esperado] : casos) {
    SCOPED_TRACE(estado);
    // A number of its own for each case keeps the five vouchers apart in the same table, so
    // nothing has to be deleted between them and the queries can find each by its number.
    const std::string n = std::to_string(++numero);
    // The state goes on the first row alone, since it is read when a row starts a voucher; the
    // second row leaves the cell blank and does not undo it.
    const auto m = quorvantis(
        {quorva(n, "2030/03/05", "110505", 5, 0, estado), quorva(n, "2030/03/05", "110505", 0, 5)});
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_EQ(valor("SELECT mov_estado FROM movctb_cab_2030 WHERE mov_num = '" + n + "'"),
              esperado);
    // Voiding comes after the voucher is written, within the same transaction, so both lines are
    // expected to be there whatever the state.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2030 d JOIN movctb_cab_2030 c ON c.id = "
                     "d.mov_id WHERE c.mov_num = '" +
                     n + "'"),
              2)
        << "a voided voucher keeps its lines";
  }
}

// A year without tables fails at its voucher's first write: the database
// report tells it and the run stops there, the vouchers before it kept.
TEST_F(ImportarComprobantesTest, QuorvantisVouchersGoToTheirOwnYearAndAMissingYearStopsTheRun) {
  // A chart for a year far from any clock the tests run on, which has no tables.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_doc, "
      "puc_bp, puc_tipo_banco) SELECT empresa, 2088, puc_cod, puc_desc, puc_nom, puc_ma, "
      "puc_doc, puc_bp, puc_tipo_banco FROM mae_puc WHERE empresa = 1 AND puc_ano = 2031");
  // The chart copied to 2088 lets voucher 3 pass the reading of its accounts, so the failure comes
  // from writing into a year without tables. Vouchers 2 and 4 show that the year follows each
  // voucher's date and not row 2's. Voucher 5 belongs to a good year, yet it comes after the
  // failure and must be missing.
  const auto m = quorvantis(
      {quorva("1", "2030/12/31", "110505", 5, 0), quorva("1", "2030/12/31", "130505", 0, 5),
       quorva("2", "2031/01/02", "110505", 7, 0), quorva("2", "2031/01/02", "130505", 0, 7),
       quorva("4", "2031/01/03", "110505", 7, 0), quorva("4", "2031/01/03", "130505", 0, 7),
       quorva("3", "2088/01/02", "110505", 7, 0), quorva("3", "2088/01/02", "130505", 0, 7),
       quorva("5", "2031/01/04", "110505", 7, 0), quorva("5", "2031/01/04", "130505", 0, 7)});
  // SetUp clears the chart of 2030 and 2031 only, so these rows are removed here, ahead of the
  // assertions, one of which could end the test early.
  root().execute("DELETE FROM mae_puc WHERE puc_ano = 2088");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_NE(m[0].find("Se generó error en el Método "), std::string::npos) << unido(m);
  EXPECT_NE(m[0].find("Año Sin Tablas de Movimiento"), std::string::npos) << unido(m);
  EXPECT_EQ(m[0].find("Revise estas filas"), std::string::npos) << unido(m);
  EXPECT_EQ(comprobantes(2030), "CE 1: 2");
  EXPECT_EQ(comprobantes(2031), "CE 2: 2, CE 4: 2") << "not the year of row 2, nor after the stop";
  // Vouchers 2 and 4 each have one line on 130505, hence two control documents in the table of
  // 2031.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_2031"), 2) << "the year's own control table";
}

// Each voucher is written once its rows are read: a failure while reading a
// later voucher's chart is told and keeps the vouchers written before it.
TEST_F(ImportarComprobantesTest, AFailureWhileReadingKeepsTheVouchersBeforeIt) {
  // Voucher CE <numero> of <fecha>: a cash debit and a customer's credit.
  const auto generalDe = [](const std::string& numero, const std::string& fecha, double valor) {
    Fila debito = general("110505", valor, 0), credito = general("130505", 0, valor);
    for (Fila* f : {&debito, &credito}) {
      (*f)[2] = numero;
      (*f)[3] = fecha;
    }
    return FilasLibro{debito, credito};
  };
  const auto ombreviaDe = [](const std::string& numero, const std::string& fecha, double valor) {
    return FilasLibro{ombre(numero, fecha, "110505", valor, 0),
                      ombre(numero, fecha, "130505", 0, valor)};
  };
  const auto quorvantisDe = [](const std::string& numero, const std::string& fecha, double valor) {
    return FilasLibro{quorva(numero, fecha, "110505", valor, 0),
                      quorva(numero, fecha, "130505", 0, valor)};
  };
  // The three layouts go through the same steps; the plus signs turn the lambdas, which capture
  // nothing, into function pointers of one type.
  const struct {
    const char* que;
    void (*importa)(forms::Form&);
    FilasLibro (*voucher)(const std::string&, const std::string&, double);
  } casos[] = {
      {"general", importarMovimientoContable, +generalDe},
      {"Ombrevia", importarComprobantesOmbrevia, +ombreviaDe},
      {"Quorvantis", importarComprobantesQuorvantis, +quorvantisDe},
  };
  // A function that does nothing but raise an error. It is called from the view below, which makes
  // reading some rows of the chart fail while others are read normally.
  root().execute(
      "CREATE OR REPLACE FUNCTION prueba_senal() RETURNS INT NO SQL BEGIN SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'plan caido'; RETURN 0; END");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    for (int ano : {2030, 2031})
      for (const char* t : {"movctb_doc_", "movctb_det_", "movctb_cab_"})
        root().execute(std::string("DELETE FROM ") + t + std::to_string(ano));
    // Voucher 1 is of 2030 and voucher 2 of 2031. Row 4 does not continue voucher 1, so voucher 1
    // is written at that point, before any account of row 4 is looked up in the chart of 2031.
    FilasLibro filas = c.voucher("1", "2030/12/31", 5);
    for (const auto& f : c.voucher("2", "2031/01/02", 7)) filas.push_back(f);
    root().execute("RENAME TABLE mae_puc TO mae_puc_fuera");
    // A view takes the place of the chart table under the same name. Rows of other years meet the
    // first condition; a row of 2031 needs the second, which calls the function and raises the
    // error. The import sees a database failure in the middle of its reading.
    root().execute(
        "CREATE VIEW mae_puc AS SELECT * FROM mae_puc_fuera WHERE puc_ano <> 2031 OR "
        "prueba_senal() = 0");
    const auto m = importar(c.importa, filas);
    // The real table is put back before anything is asserted. ASSERT_EQ leaves the test at once,
    // and a view left under this name would break the cases and tests that follow.
    root().execute("DROP VIEW mae_puc");
    root().execute("RENAME TABLE mae_puc_fuera TO mae_puc");
    ASSERT_EQ(m.size(), 1u) << unido(m);
    EXPECT_NE(m[0].find("Se generó error en el Método SACAR-PARAMETROS-PUC"), std::string::npos)
        << unido(m);
    // This is what writing during the reading gives: had the whole workbook been read first, the
    // failure at voucher 2 would have left 2030 empty too.
    EXPECT_EQ(comprobantes(2030), "CE 1: 2");
    EXPECT_EQ(comprobantes(2031), "");
  }
  root().execute("DROP FUNCTION prueba_senal");
}

// A row of Tavrelline's opening balances: A order, B-D the voucher's type,
// number and date (row 2 only), E account, F third party, G branch, H cost
// centre, I project, J concept, K debit, L credit, M-P the control
// document's type, number, issue and due dates.
Fila saldo(double orden, const std::string& cuenta, double debito, double credito,
           const std::string& tipo = "SI", const std::string& numero = "1",
           const std::string& fecha = "2030/01/01") {
  // Type, number and date are on every row by default although row 2's are the ones that count, so
  // a test can put different ones on a later row and see them ignored. Positions used in patches:
  // 5 third party, 8 project, 14 issue date, 15 due date. The third party's fraction, .6, would
  // change the number if it were rounded.
  return {orden,
          tipo,
          numero,
          fecha,
          cuenta,
          900111222.6,
          std::string("S1"),
          std::string("ADM"),
          std::string("P1"),
          std::string("Saldo inicial"),
          debito,
          credito,
          std::string("FV"),
          std::string("A-1"),
          std::string("2029/12/01"),
          std::string("2030/02/28")};
}

TEST_F(ImportarComprobantesTest, TavrellineOpeningBalancesAreOneVoucherFromRowTwo) {
  // Row 3 names another type, number and date. In the voucher layouts that would start a second
  // voucher; here it must not.
  auto segunda = saldo(1, "110505", 0, 10.129, "CE", "77", "2030/05/05");
  // After cutting, the credits 10.12 and 140.38 make the debit of 150.50. Row 5 has a blank
  // account and ends the data, so the 99 on row 6 is not read; taken in, it would put the voucher
  // out of balance.
  const auto m =
      tavrelline({saldo(30.9, "130505", 150.5, 0), segunda, saldo(1234567890, "236540", 0, 140.381),
                  saldo(4, "", 0, 0), saldo(5, "110505", 99, 0)});
  ASSERT_TRUE(m.empty()) << unido(m);
  EXPECT_EQ(comprobantes(), "SI 1: 3") << "rows 3 on name no voucher; a blank account ends";
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_fec, mov_origen, crea_usuario) FROM movctb_cab_2030"),
            "2030-01-01|conta|" + usuario_);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_orden, ':', LEFT(lmov_cta, 6), ':', "
                  "lmov_debito, ':', lmov_credito) ORDER BY lmov_id) FROM movctb_det_2030"),
            "30:130505:150.50:0.00,1:110505:0.00:10.12,1234567890:236540:0.00:140.38")
      << "in the sheet's order, numbered by column A's ten digits, cut, not rounded";
  // No order is given with LIMIT 1 and none is needed: the three lines share these values, so
  // whichever row comes back will do.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', lmov_ter, lmov_suc, lmov_cen, lmov_proy, "
                  "RTRIM(lmov_concepto)) "
                  "FROM movctb_det_2030 LIMIT 1"),
            "900111222|S1|ADM|P1|Saldo inicial");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', ldoc_tipdoc, ldoc_num, ldoc_fecemi, ldoc_vence) FROM "
                  "movctb_doc_2030"),
            "FV|A-1|2029-12-01|2030-02-28");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_doc_2030"), 1);

  const auto otra = tavrelline({saldo(1, "130505", 150.5, 0), saldo(2, "110505", 0, 150.5)});
  EXPECT_TRUE(otra.empty()) << unido(otra);
  EXPECT_EQ(comprobantes(), "SI 1: 3, SI 1: 2") << "a second run writes a second voucher";
}

// D2 and the control document's dates are their texts as the database takes
// them, year first: any separator, a month or day of one digit, or eight
// digits. A document date that names no day fails the document's write.
TEST_F(ImportarComprobantesTest, TavrellineDatesAreTheirTextsAsTheDatabaseTakesThem) {
  // The last member does double duty: with a bar in it, it is the three dates expected in the
  // tables; without one, it is the step under which the failure must be reported.
  const struct {
    const char* d2;
    const char* emision;
    const char* vence;
    const char* escrito;  // the header's date, then the document's, or the report
  } casos[] = {
      {"2030.01.01", "2029.12.01", "2030x02x28", "2030-01-01|2029-12-01|2030-02-28"},
      {"2030/1/5", "2029/12/1", "2030-2-28", "2030-01-05|2029-12-01|2030-02-28"},
      {"20301231", "20291201", "2030/02/5", "2030-12-31|2029-12-01|2030-02-05"},
      {"2030/01/01", "05/01/2030", "2030/02/28", "ALMACENAR-DOCUMENTO-"},
      {"2030/01/01", "2029/12/01", "2030/02/30", "ALMACENAR-DOCUMENTO-"},
      {"2030/1/32", "2029/12/01", "2030/02/28", "ESCRIBIR-CABEZA"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.d2 + std::string(" ") + c.emision + " " + c.vence);
    root().execute("DELETE FROM movctb_cab_2030");
    root().execute("DELETE FROM movctb_doc_2030");
    // Debit 150.5 against credits of 10 and 140.5, so the dates are the one thing that can stop
    // the voucher.
    FilasLibro filas = {saldo(1, "130505", 150.5, 0, "SI", "1", c.d2), saldo(2, "110505", 0, 10),
                        saldo(3, "236540", 0, 140.5)};
    // The dates go on all three rows, but just the line on 130505 keeps a document, so one pair of
    // dates reaches the table.
    for (auto& f : filas) {
      f[14] = std::string(c.emision);
      f[15] = std::string(c.vence);
    }
    const auto m = tavrelline(filas);
    if (std::string_view(c.escrito).find('|') == std::string_view::npos) {
      ASSERT_EQ(m.size(), 1u) << unido(m);
      EXPECT_NE(m[0].find(std::string("Se generó error en el Método ") + c.escrito),
                std::string::npos)
          << m[0];
      // Holds for a bad document date as well: the header that had gone in before the document
      // failed is undone with it.
      EXPECT_EQ(comprobantes(), "") << "nothing is written";
      continue;
    }
    ASSERT_TRUE(m.empty()) << unido(m);
    // The inner query folds the document's dates into one text, so the header and its document are
    // compared with the expected string in one go.
    EXPECT_EQ(
        valor("SELECT CONCAT_WS('|', mov_fec, (SELECT GROUP_CONCAT(DISTINCT CONCAT(ldoc_fecemi, "
              "'|', ldoc_vence)) FROM movctb_doc_2030)) FROM movctb_cab_2030"),
        c.escrito);
  }
}

TEST_F(ImportarComprobantesTest, TavrellineRefusesTheWholeVoucherForABadRowOrNoBalance) {
  struct Caso {
    FilasLibro filas;
    const char* razon;
  };
  auto proyecto = saldo(2, "110505", 0, 5);
  proyecto[8] = std::string("P9");
  // In the first case a difference of one cent is enough, and it is told at row 2, where the
  // voucher begins. The other cases balance at 5 against 5, which leaves the named row as the
  // reason. 2147483648 is one more than a signed 32-bit integer can hold; it fits column A's ten
  // digits but not the order field.
  const Caso casos[] = {
      {{saldo(1, "130505", 5, 0), saldo(2, "110505", 0, 4.99)},
       "Fila 2: El saldo inicial no cuadra: débitos 5.00, créditos 4.99"},
      {{saldo(1, "130505", 5, 0), saldo(2, "999999", 0, 5)}, "Fila 3: La cuenta 999999 no existe"},
      {{saldo(1, "130505", 5, 0), proyecto}, "Fila 3: El proyecto P9 no existe"},
      {{saldo(1, "130505", 5, 0, "XX"), saldo(2, "110505", 0, 5)},
       "Fila 2: El tipo de comprobante XX no existe"},
      {{saldo(1, "130505", 5, 0), saldo(2147483648, "110505", 0, 5)},
       "Fila 3: El orden 2147483648 no cabe en el campo Orden"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.razon);
    // Nothing is deleted between cases, since a refused voucher leaves no rows behind; one that
    // got through would show up in the check below and in the cases after it.
    const auto m = tavrelline(c.filas);
    EXPECT_TRUE(contiene(m, c.razon)) << unido(m);
    EXPECT_EQ(comprobantes(), "") << "nothing is written";
  }
  // An empty workbook names no voucher type or year: told, nothing written.
  EXPECT_FALSE(tavrelline({}).empty());
  EXPECT_EQ(comprobantes(), "");
}

// The header is written before any line is read: a D2 naming no year, or a
// year without its tables, fails there and the database report tells it.
TEST_F(ImportarComprobantesTest, TavrellineReportsAHeaderDateWithoutItsYearsTables) {
  for (const char* d2 : {"2088/01/01", "05/01/2020", ""}) {
    SCOPED_TRACE(d2);
    const auto m = tavrelline({saldo(1, "130505", 5, 0, "SI", "1", d2), saldo(2, "110505", 0, 5)});
    ASSERT_EQ(m.size(), 1u) << unido(m);
    EXPECT_NE(m[0].find("Se generó error en el Método ESCRIBIR-CABEZA"), std::string::npos) << m[0];
    EXPECT_EQ(m[0].find("Revise estas filas"), std::string::npos) << m[0];
    EXPECT_EQ(comprobantes(), "") << "nothing is written";
  }
}

// The voucher is written as row 2 gives it: a blank E2 leaves its header
// alone, a blank C2 a voucher without a number.
TEST_F(ImportarComprobantesTest, TavrellineWritesTheHeaderWithoutLinesOrNumber) {
  // In the first case the blank account on row 2 ends the data at once: the header is written and
  // row 3 is not read, so the count is 0. In the second the number is empty, which leaves "SI", a
  // blank and then the colon in the text comprobantes() builds.
  const struct {
    FilasLibro filas;
    const char* escrito;
  } casos[] = {
      {{saldo(1, "", 5, 0, "SI", "7"), saldo(2, "110505", 0, 5)}, "SI 7: 0"},
      {{saldo(1, "130505", 5, 0, "SI", ""), saldo(2, "110505", 0, 5)}, "SI : 2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escrito);
    root().execute("DELETE FROM movctb_cab_2030");
    const auto m = tavrelline(c.filas);
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_EQ(comprobantes(), c.escrito);
  }
}

// Every layout's vouchers go as the workbook gives them: a blank number
// stays blank, a voucher without amounts is written, and a control
// document's blank dates stay blank.
TEST_F(ImportarComprobantesTest, TheVouchersGoAsTheWorkbookGivesThem) {
  // The positions are passed in because the layouts place these dates differently: 9 and 10 for
  // Quorvantis, 14 and 15 for Tavrelline.
  auto sinFechas = [](Fila f, std::size_t emision, std::size_t vence) {
    f[emision] = std::string();
    f[vence] = std::string();
    return f;
  };
  auto sinNumero = [](Fila f) {
    f[2] = std::string();
    return f;
  };
  // The cases without amounts hold a single row of 0 and 0 and still expect a voucher with one
  // line. An empty last member means that the document's dates are not looked at in that case.
  const struct {
    const char* que;
    void (*importa)(forms::Form&);
    FilasLibro filas;
    const char* escrito;
    const char* fechas;  // ldoc_fecemi|ldoc_vence
  } casos[] = {
      {"general, sin número",
       importarMovimientoContable,
       {sinNumero(general("110505", 5, 0)), sinNumero(general("110505", 0, 5))},
       "CE : 2",
       ""},
      {"general, sin valores",
       importarMovimientoContable,
       {general("110505", 0, 0)},
       "CE 8: 1",
       ""},
      {"Ombrevia, sin número",
       importarComprobantesOmbrevia,
       {ombre("", "2030/03/05", "110505", 5, 0), ombre("", "2030/03/05", "110505", 0, 5)},
       "CE : 2",
       ""},
      {"Ombrevia, sin valores",
       importarComprobantesOmbrevia,
       {ombre("103", "2030/03/05", "110505", 0, 0)},
       "CE 103: 1",
       ""},
      {"Quorvantis, sin número",
       importarComprobantesQuorvantis,
       {quorva("", "2030/03/05", "110505", 5, 0), quorva("", "2030/03/05", "110505", 0, 5)},
       "CE : 2",
       ""},
      {"Quorvantis, sin valores",
       importarComprobantesQuorvantis,
       {quorva("103", "2030/03/05", "110505", 0, 0)},
       "CE 103: 1",
       ""},
      {"Quorvantis, documento sin fechas",
       importarComprobantesQuorvantis,
       {sinFechas(quorva("104", "2030/03/05", "130505", 5, 0), 9, 10),
        quorva("104", "2030/03/05", "110505", 0, 5)},
       "CE 104: 2",
       "-|-"},
      {"Tavrelline, documento sin fechas",
       importarSaldoInicialContableTavrelline,
       {sinFechas(saldo(1, "130505", 5, 0), 14, 15), saldo(2, "110505", 0, 5)},
       "SI 1: 2",
       "-|-"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    for (const char* t : {"movctb_doc_2030", "movctb_det_2030", "movctb_cab_2030"})
      root().execute(std::string("DELETE FROM ") + t);
    const auto m = importar(c.importa, c.filas);
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_EQ(comprobantes(), c.escrito);
    if (*c.fechas) {
      // CONCAT_WS drops NULL arguments without a trace, so each date gets a dash in its place when
      // it is missing; "-|-" then proves that both are.
      EXPECT_EQ(valor("SELECT CONCAT_WS('|', IFNULL(ldoc_fecemi, '-'), IFNULL(ldoc_vence, '-')) "
                      "FROM movctb_doc_2030"),
                c.fechas);
    }
  }
}

// A voucher the server fails to write is told under the step its layout
// names there: the header's own, the line's under the account's last mark
// taken, and the control document, base and bank rows under their own where
// the layout names them (as the line where it does not); nothing of the
// voucher stays.
TEST_F(ImportarComprobantesTest, EachLayoutNamesTheHeaderOrTheLineThatFailed) {
  // The account 130505 keeps a control document, 236540 a withholding base,
  // 111005 a bank row.
  const FilasLibro general_ = {general("110505", 5, 0), general("130505", 0, 5)};
  // The accounts are chosen for the tables they reach: a trigger on the base or bank table can
  // fire only if some line inserts there, which takes 236540 and 111005.
  const FilasLibro generalBaseBanco = {general("236540", 5, 0), general("111005", 0, 5)};
  const FilasLibro ombrevia_ = {ombre("1", "2030/03/05", "110505", 5, 0),
                                ombre("1", "2030/03/05", "130505", 0, 5)};
  // Both lines are on 110505, which has no marks, so the header and line cases cannot be mixed up
  // with a failure in a detail row. The document case has its own rows with 130505.
  const FilasLibro quorvantis_ = {quorva("101", "2030/03/05", "110505", 5, 0),
                                  quorva("101", "2030/03/05", "110505", 0, 5)};
  const FilasLibro quorvantisDocumento = {quorva("101", "2030/03/05", "130505", 5, 0),
                                          quorva("101", "2030/03/05", "110505", 0, 5)};
  const FilasLibro quorvantisBaseBanco = {quorva("101", "2030/03/05", "236540", 5, 0),
                                          quorva("101", "2030/03/05", "111005", 0, 5)};
  const FilasLibro tavrelline_ = {saldo(1, "130505", 5, 0), saldo(2, "110505", 0, 5)};
  // The rows are held by reference, so the named workbooks above must outlive this table; a
  // temporary should not be put in their place. The table to break and the step expected go
  // together: the same workbook gives a different step according to where the insert fails.
  const struct {
    const char* que;
    void (*importa)(forms::Form&);
    const FilasLibro& filas;
    const char* tabla;
    const char* paso;
  } casos[] = {
      {"general, cabeza", importarMovimientoContable, general_, "movctb_cab_2030",
       "ESCRIBIR-CABEZA"},
      {"general, línea", importarMovimientoContable, general_, "movctb_det_2030", "puc_tipo_banco"},
      {"general, documento", importarMovimientoContable, general_, "movctb_doc_2030",
       "ALMACENAR-DOCUMENTO-"},
      {"general, base", importarMovimientoContable, generalBaseBanco, "movctb_bas_2030",
       "ALMACENAR-BASE-PROCE"},
      {"general, banco", importarMovimientoContable, generalBaseBanco, "movctb_bco_2030",
       "ALMACENAR-BANCO"},
      {"general, línea de base y banco", importarMovimientoContable, generalBaseBanco,
       "movctb_det_2030", "puc_tipo_banco"},
      {"Ombrevia, cabeza", importarComprobantesOmbrevia, ombrevia_, "movctb_cab_2030",
       "ESCRIBIR-CABEZA"},
      {"Ombrevia, línea", importarComprobantesOmbrevia, ombrevia_, "movctb_det_2030",
       "puc_tipo_banco"},
      {"Ombrevia, documento", importarComprobantesOmbrevia, ombrevia_, "movctb_doc_2030",
       "ALMACENAR-DOCUMENTO-"},
      {"Quorvantis, cabeza", importarComprobantesQuorvantis, quorvantis_, "movctb_cab_2030",
       "ESCRIBIR-CABEZA"},
      {"Quorvantis, línea", importarComprobantesQuorvantis, quorvantis_, "movctb_det_2030",
       "puc_tipo_banco"},
      {"Quorvantis, documento", importarComprobantesQuorvantis, quorvantisDocumento,
       "movctb_doc_2030", "ALMACENAR-DOCUMENTO-"},
      {"Quorvantis, base", importarComprobantesQuorvantis, quorvantisBaseBanco, "movctb_bas_2030",
       "ALMACENAR-BASE-PROCE"},
      {"Quorvantis, banco", importarComprobantesQuorvantis, quorvantisBaseBanco, "movctb_bco_2030",
       "ALMACENAR-BANCO"},
      {"Tavrelline, cabeza", importarSaldoInicialContableTavrelline, tavrelline_, "movctb_cab_2030",
       "ESCRIBIR-CABEZA"},
      {"Tavrelline, línea", importarSaldoInicialContableTavrelline, tavrelline_, "movctb_det_2030",
       "puc_doc"},
      {"Tavrelline, documento", importarSaldoInicialContableTavrelline, tavrelline_,
       "movctb_doc_2030", "ALMACENAR-DOCUMENTO-"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    // Rejects the first insert into the chosen table, so whatever was written earlier in the
    // voucher is already there: for a bank failure that includes the header and at least one line.
    // The final check shows that all of it is undone.
    root().execute(std::string("CREATE TRIGGER importar_falla BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    const auto m = importar(c.importa, c.filas);
    // Dropped before the assertions, because TearDown removes a trigger of another name and would
    // leave this one standing, failing the inserts of later tests.
    root().execute("DROP TRIGGER importar_falla");
    ASSERT_EQ(m.size(), 1u) << unido(m);
    std::string paso = c.paso;
    paso.resize(20, ' ');  // the step at its 20 characters
    EXPECT_EQ(m[0].rfind("Se generó error en el Método " + paso + "-  Error", 0), 0u) << m[0];
    EXPECT_EQ(comprobantes(), "");
  }
}

// Every number cell of the three layouts is kept without sign: a negative
// one is taken as its magnitude, cut like any other, and the voucher written.
TEST_F(ImportarComprobantesTest, ANegativeCellOfAnyLayoutIsTakenAsItsMagnitude) {
  // The magnitudes balance once cut: 1500.55 in debit against 1000.50 and 500.05 in credit. The
  // base -1000.509 becomes 1000.50, the rate -2.5 becomes 2.500 and the bank number -345.9 becomes
  // 345, so sign and extra decimals are tested together.
  auto quorCliente = quorva("1", "2030/03/05", "130505", -1500.555, 0);
  quorCliente[4] = -900111222.0;
  auto quorRetencion = quorva("1", "2030/03/05", "236540", 0, -1000.5);
  quorRetencion[11] = -1000.509;
  quorRetencion[12] = -2.5;
  auto quorBanco = quorva("1", "2030/03/05", "111005", 0, -500.05);
  quorBanco[14] = -345.9;
  auto tavTercero = saldo(-2, "110505", 0, -1500.555);
  tavTercero[5] = -900111222.0;
  struct Caso {
    const char* que;
    // A std::function and not a plain pointer, as the lambdas below capture the fixture to call
    // its helpers.
    std::function<std::vector<std::string>(const FilasLibro&)> correr;
    FilasLibro filas;
    const char* consulta;
    const char* esperado;
  };
  const auto omb = [this](const FilasLibro& f) { return ombrevia(f); };
  const auto quo = [this](const FilasLibro& f) { return quorvantis(f); };
  const auto tav = [this](const FilasLibro& f) { return tavrelline(f); };
  const char* lineas =
      "SELECT GROUP_CONCAT(CONCAT_WS(':', LEFT(lmov_cta, 6), lmov_ter, lmov_debito, "
      "lmov_credito) ORDER BY lmov_orden) FROM movctb_det_2030";
  const Caso casos[] = {
      {"Ombrevia: debit, credit and third party",
       omb,
       {ombre("1", "2030/03/15", "110505", -1500.555, 0, -900111222.0),
        ombre("1", "2030/03/15", "130505", 0, -1500.55)},
       lineas,
       "110505:900111222:1500.55:0.00,130505:900111222:0.00:1500.55"},
      {"Quorvantis: debit, credits and third party",
       quo,
       {quorCliente, quorRetencion, quorBanco},
       lineas,
       "130505:900111222:1500.55:0.00,236540:900111222:0.00:1000.50,111005:900111222:0.00:500.05"},
      {"Quorvantis: the base, its rate and the bank number",
       quo,
       {quorCliente, quorRetencion, quorBanco},
       "SELECT CONCAT_WS('|', b.lbas_base, b.lbas_por, k.lbco_num) FROM movctb_bas_2030 b, "
       "movctb_bco_2030 k",
       "1000.50|2.500|345"},
      {"Tavrelline: order, credit and third party",
       tav,
       {saldo(1, "130505", 1500.55, 0), tavTercero},
       lineas,
       "130505:900111222:1500.55:0.00,110505:900111222:0.00:1500.55"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    // All five tables are emptied for each case: the query on base and bank pairs every row of one
    // table with every row of the other, and gives a single line only when each holds one row.
    for (const char* t : {"cab", "det", "doc", "bas", "bco"})
      root().execute(std::string("DELETE FROM movctb_") + t + "_2030");
    const auto m = c.correr(c.filas);
    EXPECT_TRUE(m.empty()) << unido(m);
    EXPECT_EQ(valor(c.consulta), c.esperado);
  }
}

// A plain TEST, so none of the fixture's seeding runs: the three items are followed just as far as
// the file dialog. With it cancelled, elegirLibro returns false and the entry points shown for
// Ombrevia and Quorvantis leave before importing anything.
TEST(ImportarComprobantesMenu, TheAccountingItemsBehindTheirHiddenSubmenusRunTheirImports) {
  forms::headless::Headless h;
  abrirImportaciones(h, {"MnuOmbrevia", "MnuQuov", "MnuVetTavrelline"},
                     {"mnuCtbOmb", "MnuMovCtb", "MnuSICtb"});
  // Three dialogs for three items means that each one reached its import. The empty message list
  // checked last shows that cancelling is silent.
  ASSERT_EQ(h.dialogs.size(), 3u) << "each asked for its workbook and was cancelled";
  for (const auto& d : h.dialogs)
    EXPECT_EQ(d.title, "Archivos para Importación Excel a Teskal Inventarios");
  EXPECT_TRUE(h.messages.empty()) << "none is pending any more";
}

}  // namespace
}  // namespace teskal::erp
