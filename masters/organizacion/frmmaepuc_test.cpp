// The chart-of-accounts form on a fresh database, driven headless: new
// accounts checked level by level, stored accounts shown and saved back under
// their own key, the panels' rules and a failed save.
#include "masters/organizacion/frmmaepuc.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/records/fields.h"
#include "tests/support/comprobante_prueba.h"
#include "tests/support/session_test.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;
using forms::mb::kCritical;

// Each test starts from seven accounts: five of company 1 in 2025, one of 2024 and one of company
// 2. A test that counts rows depends on that number.
class FrmmaepucTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // A trigger left behind by an interrupted run would make the writes of a later test fail.
    sinFallas();
    for (const char* t : {"mae_puc", "ref_exoformato", "ref_exoconcepto", "ref_exovalores"})
      root().execute(std::string("DELETE FROM ") + t);
    // Company and year are the first two parts of the key the form reads and writes, and they come
    // from the session records.
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo_ctb = "PCGA";
    linkagePucAno().ano = 2025;
    variablesAEnviar().clear();
    variablesExternas().clear();
    // The first levels of a chart, and another company's and year's accounts.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_gru, "
        "puc_ma) VALUES "
        "(1, 2025, '10000000000000000000', '10000000000000000000', 'ACTIVO', 'Deb', 'Bal', 'May'),"
        "(1, 2025, '11000000000000000000', '11000000000000000000', 'DISPONIBLE', 'Deb', 'Bal', "
        "'May'),"
        "(1, 2025, '11050000000000000000', '11200000000000000000', 'CAJA', 'Deb', 'Bal', 'May'),"
        "(1, 2025, '41000000000000000000', '11000000000000000000', 'OPERACIONALES', 'Cre', "
        "'GyP', 'May'),"
        "(1, 2025, '41350000000000000000', '11200000000000000000', 'COMERCIO', 'Cre', 'GyP', "
        "'Aux'),"
        "(1, 2024, '12000000000000000000', '11000000000000000000', 'OTRO AÑO', 'Deb', 'Bal', "
        "'May'),"
        "(2, 2025, '13000000000000000000', '11000000000000000000', 'OTRA', 'Deb', 'Bal', 'May')");
  }
  // The trigger goes before the base class tears down its own part.
  void TearDown() override {
    sinFallas();
    SessionTest::TearDown();
  }

  // cuando is the trigger event, such as UPDATE. The SIGNAL fires on the write itself, so the
  // form's SELECT still succeeds and only the write step fails.
  void fallar(const char* cuando) {
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE ") + cuando +
                   " ON mae_puc FOR EACH ROW "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  }
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

  // The year handed over is 7, yet the accounts used are those of 2025: display and save take the
  // year from linkagePucAno, not from this record.
  std::shared_ptr<FRMMAEPUC> abrir(const std::string& modo = "N", const std::string& codigo = "") {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = 7;
    return h.open<FRMMAEPUC>();
  }

  // The new code typed and the box left; false when the check kept the focus.
  static bool teclear(forms::Form& f, const std::string& codigo) {
    hl::type(f, "TXT-COD", codigo);
    // A refused code gets the focus back while the box is being left, so the move to TXT-NOM does
    // not hold and the headless call throws logic_error.
    try {
      hl::focus(f, "TXT-NOM");
    } catch (const std::logic_error&) {
      return false;
    }
    return true;
  }

  // col is placed in the SELECT as it stands, so it may be an expression such as CONCAT_WS over
  // several columns. A missing row gives "(ninguna fila)", which can't be mistaken for an empty
  // column.
  std::string columna(const std::string& col, const std::string& cod, int ano = 2025) {
    data::Recordset rs(root(),
                       "SELECT " + col +
                           " FROM mae_puc WHERE empresa = 1 AND puc_ano = ? AND "
                           "puc_cod = ?",
                       {ano, cod});
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // Counts every company and year, so a row inserted under a wrong key shows up wherever it lands.
  long long filas() {
    data::Recordset rs(root(), "SELECT COUNT(*) FROM mae_puc");
    return rs[0].int64();
  }
};

// The stored key of "1 1 05 05".
constexpr const char* k110505 = "11050500000000000000";

TEST_F(FrmmaepucTest, OpensWithTheReferenceListsAndTheNiifAccountForALocalStandardCompany) {
  struct Caso {
    const char* norma;
    bool niif;
  };
  // Of the three values tried only PCGA shows the NIIF account; a blank standard behaves like
  // NIIF.
  for (const Caso c : {Caso{"PCGA", true}, Caso{"NIIF", false}, Caso{"", false}}) {
    linkageEmpresa().tipo_ctb = c.norma;
    auto f = abrir();
    ASSERT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TxtPucNalNIIF").visible(), c.niif) << c.norma;
    EXPECT_EQ(f->label("LblCtaNIIF").visible(), c.niif) << c.norma;
    hl::closeBox(*f);
  }
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Cuentas Contables");
  const auto& imp = f->combo("CboImpuesto");
  // SetUp does not empty the table of tax kinds, so this count rests on the rows the test database
  // comes with.
  ASSERT_EQ(imp.listCount(), 23);
  // The name in 1-50, the id from 100; the id kept with the item too.
  EXPECT_EQ(imp.item(1), "Impuesto sobre la Ventas" + std::string(75, ' ') + "01");
  // item() counts from 1 and code() from 0, so both checks look at the same first entry. Its name
  // has 24 characters, and 75 blanks after it put the id at position 100.
  EXPECT_EQ(imp.code(0), "01");
  // Lines of the chart's year, two digits, their description from position 5.
  const auto& f300 = f->combo("Cbo300");
  ASSERT_GT(f300.listCount(), 60);
  EXPECT_EQ(f300.item(1).substr(0, 4), "27  ");
  // sub() takes a position counted from 1 and a length; the description is exactly 30 characters
  // long.
  EXPECT_EQ(records::Text<512>(f300.item(1)).sub(5, 30), "Por operaciones gravadas al 5%");
  EXPECT_GT(f->combo("Cbo350").listCount(), 100);
  EXPECT_FALSE(f->combo("Cbo300").visible());
  // SetUp emptied ref_exoconcepto, so there is nothing to list.
  EXPECT_EQ(f->combo("CboExoConcepto").listCount(), 0);
  hl::closeBox(*f);

  linkagePucAno().ano = 1999;  // a year without return lines
  f = abrir();
  EXPECT_EQ(f->combo("Cbo300").listCount(), 0);
  EXPECT_EQ(f->combo("Cbo350").listCount(), 0);
}

TEST_F(FrmmaepucTest, ANewCodeIsCheckedAgainstTheYearsChartAndProposesTheLevelAbove) {
  struct Caso {
    const char* tecleado;
    const char* mensaje;  // empty: accepted
  };
  // The blank code is refused by validarCodigo itself. The others have more than one character and
  // reach VALPUC: 1 9 has no account in the chart, 1 1 05 is already there, 4 1 35 is an auxiliary
  // account and so can't have accounts below it, and the last one has a group of six digits.
  for (const Caso c : {
           Caso{"", "** El código debe ser diferente de espacios **"},
           Caso{"1 1 0X", "** Código no es numérico **"},
           Caso{"1 9 05", "** No Existe el Nivel Anterior **"},
           Caso{"1 1 05", "** Ya Existe el Registro **"},
           Caso{"4 1 35 05", "** Nivel Anterior Debe ser Cuenta Mayor. No Admite SubCuentas **"},
           Caso{"1 1 123456", "** Máximo de Dígitos en Nivel **"},
       }) {
    h.messages.clear();
    // A new form for each case, so that no nature, group or text carries over from the code
    // refused before.
    auto f = abrir();
    EXPECT_FALSE(teclear(*f, c.tecleado));
    ASSERT_EQ(h.messages.size(), 1u) << c.tecleado;
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Registro");
    EXPECT_EQ(h.messages[0].style, kCritical);
    // Compares addresses: the focused control must be the code box itself.
    EXPECT_EQ(f->focused(), &f->text("TXT-COD")) << c.tecleado;
    hl::closeBox(*f);
  }

  h.messages.clear();
  auto f = abrir();
  // The leading blanks are dropped from the box. The level above, 1 1 05, is a debit balance-sheet
  // account, and its nature and group become the proposal.
  teclear(*f, "  1 1 05 05");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("TXT-COD").text(), "1 1 05 05");
  EXPECT_TRUE(f->option("OptDeb").value());
  EXPECT_TRUE(f->option("OptBal").value());
  // CmStatic4 belongs to the section controls, which a balance-sheet account does not use.
  EXPECT_FALSE(f->label("CmStatic4").enabled());
  hl::closeBox(*f);

  f = abrir();
  // Here the level above is 4 1, a credit income-statement account, so the section buttons become
  // available too.
  teclear(*f, "4 1 40");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->option("OptCre").value());
  EXPECT_TRUE(f->option("OptGyP").value());
  EXPECT_TRUE(f->option("OptRbru").enabled());
  hl::closeBox(*f);

  // The blank code is told on leaving the box only: the save stores it as
  // twenty zeros.
  h.messages.clear();
  f = abrir();
  EXPECT_FALSE(teclear(*f, ""));
  hl::type(*f, "TXT-NOM", "SIN CODIGO");
  hl::click(*f, "AMCButton1");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(columna("puc_nom", std::string(20, '0')), "SIN CODIGO");
}

TEST_F(FrmmaepucTest, SavesANewAuxiliaryAccountWithItsBankTaxAndReturnSettings) {
  auto f = abrir();
  teclear(*f, "1 1 05 05");
  // The apostrophe shows that the name travels as a bound value and not inside the SQL text.
  hl::type(*f, "TXT-NOM", "CAJA GENERAL D'ORO");
  hl::click(*f, "OptAux");
  EXPECT_EQ(f->height(), 650);
  // Comes before the cheque number and the receipts box, which can only be used while "Banco" is
  // ticked.
  hl::click(*f, "Chk-Tipo-Banco");
  hl::type(*f, "TxtProxCheq", "1234");
  hl::click(*f, "Chk-Tipo-Bancorec");
  hl::click(*f, "Chk-Tipo-Imp");
  // Index 5 counts from 0, so this is the sixth kind.
  hl::chooseIndex(*f, "CboImpuesto", 5);  // 06, "Retención sobre Renta"
  hl::type(*f, "TxtPorRf", "-12.5678");
  hl::type(*f, "TxtTopeRF", "1500000");
  hl::click(*f, "Chk-info-Ter");
  // Fourteen digits, the full width kNumeros gives puc_nit, so nothing is cut from the front.
  hl::type(*f, "TxtNitCierre", "90012345678901");
  hl::setup::listIndex(f->combo("Cbo300"), 1);  // hidden: filled and saved all the same
  hl::click(*f, "AMCButton1");
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(h.messages.empty());
  // Groups of 1, 1, 2 and 2 characters, then zeros.
  EXPECT_EQ(columna("puc_desc", k110505), "11220000000000000000");
  EXPECT_EQ(columna("puc_nom", k110505), "CAJA GENERAL D'ORO");
  // CONCAT_WS skips NULL but keeps empty text, so the two bars together show that the section was
  // stored as an empty string.
  EXPECT_EQ(columna("CONCAT_WS('|', puc_nat, puc_gru, puc_grugyp, puc_ma)", k110505),
            "Deb|Bal||Aux");
  // The percentage typed as -12.5678 loses its sign, and its fourth decimal is cut; rounding would
  // have given 12.568.
  EXPECT_EQ(columna("CONCAT_WS('|', puc_tipo_banco, puc_tipo_bancorec, puc_proxcheque, "
                    "puc_tipo_impuesto, puc_tipoimp, puc_por, puc_base, puc_ter, puc_nit)",
                    k110505),
            "1|1|1234|1|06|12.567|1500000.00|1|90012345678901");
  EXPECT_EQ(columna("CONCAT_WS('|', puc_300, puc_350, puc_exovalor, puc_exotipoacum, "
                    "puc_exoformato, puc_ctbnal, puc_nom_niif)",
                    k110505),
            "28|0|0|T||0|");
  // The account form hands nothing back: the browser does not refresh.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
}

// The withholding certificate finds the account by the kind's code the form
// keeps: an income-tax withholding account saved here is in its income section.
TEST_F(FrmmaepucTest, AWithholdingAccountSavedHereIsInTheWithholdingCertificate) {
  // The check of "2 3 65 40" needs 2 3 65 in the chart as a major account; the fixture has no
  // accounts under 2.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_gru, "
      "puc_ma) VALUES "
      "(1, 2025, '20000000000000000000', '10000000000000000000', 'PASIVO', 'Cre', 'Bal', 'May'),"
      "(1, 2025, '23000000000000000000', '11000000000000000000', 'CUENTAS POR PAGAR', 'Cre', "
      "'Bal', 'May'),"
      "(1, 2025, '23650000000000000000', '11200000000000000000', 'RETENCION EN LA FUENTE', "
      "'Cre', 'Bal', 'May')");
  auto f = abrir();
  ASSERT_TRUE(teclear(*f, "2 3 65 40"));
  hl::type(*f, "TXT-NOM", "COMPRAS");
  hl::click(*f, "OptAux");
  hl::click(*f, "Chk-Tipo-Imp");
  hl::chooseIndex(*f, "CboImpuesto", 5);  // 06, "Retención sobre Renta"
  hl::click(*f, "AMCButton1");
  ASSERT_FALSE(f->isOpen());
  ASSERT_TRUE(h.messages.empty());

  root().execute("CALL sp_crear_tablas_anio(2025)");
  teskal::testing::comprobantePrueba(root(), 1, "CC", "2025-03-05", "Activo",
                                     {{"110505", "0", "2500"}, {"236540", "0", "2500"}});
  root().execute(
      "INSERT INTO rep_corridas (usuario, codigo, inicio) VALUES ('ADMIN', "
      "'SP-TRIRF', NOW())");
  // Read before anything else is inserted on this connection. The id ties the report rows to this
  // run, and the query below filters by it.
  const std::uint64_t corrida = root().lastIdentity();
  root().execute(
      "CALL sp_rep_trirf(?, 1, '2025-01-01', '2025-12-31', '', REPEAT('9', 20), "
      "FALSE, NULL, NULL, NULL, NULL)",
      {corrida});
  data::Recordset rs(root(),
                     "SELECT CONCAT_WS('|', temp_tlin, temp_tipoimp, temp_sf) FROM rep_trirf "
                     "WHERE corrida = ? AND temp_cod = '236540' ORDER BY temp_tlin",
                     {corrida});
  // The account is expected on two lines of the report, with the same kind and amount. The ORDER
  // BY makes the comparison independent of the order in which the rows were written. This local
  // list hides the fixture's filas().
  std::vector<std::string> filas;
  for (; !rs.eof(); rs.moveNext()) filas.push_back(rs[0].str());
  EXPECT_EQ(filas, (std::vector<std::string>{"1C|RR|2500.00", "6C|RR|2500.00"}));
}

// Saving checks nothing: a new account whose code the year's chart already
// has changes that row, whether the code box refused it or not.
TEST_F(FrmmaepucTest, SavingANewAccountWhoseCodeExistsChangesThatRow) {
  // A single character is neither blank nor longer than one, so validarCodigo accepts it without
  // calling VALPUC. That is why an existing first-level code brings no message here.
  auto f = abrir();
  teclear(*f, "1");
  EXPECT_TRUE(h.messages.empty());
  hl::type(*f, "TXT-NOM", "OTRO NOMBRE");
  hl::click(*f, "AMCButton1");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(columna("puc_nom", "10000000000000000000"), "OTRO NOMBRE");

  f = abrir();
  EXPECT_FALSE(teclear(*f, "1 1 05"));
  hl::type(*f, "TXT-NOM", "CAJA NUEVA");
  // Taken after the refusal of the code, so the comparison below covers the save alone.
  const std::size_t antes = h.messages.size();
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(columna("puc_nom", "11050000000000000000"), "CAJA NUEVA");

  h.messages.clear();
  f = abrir();
  // A first-level code has no level above to propose from, and none is looked up. The row is new
  // and gets the mask 1 followed by zeros.
  teclear(*f, "8");
  hl::type(*f, "TXT-NOM", "CUENTAS DE ORDEN DEUDORAS");
  hl::click(*f, "OptMay");
  hl::click(*f, "AMCButton1");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(columna("CONCAT_WS('|', puc_desc, puc_nom, puc_ma)", "80000000000000000000"),
            "10000000000000000000|CUENTAS DE ORDEN DEUDORAS|May");
}

TEST_F(FrmmaepucTest, AShownAccountIsSavedBackUnderItsOwnKey) {
  // The reference rows must be there before the form opens and selects the account's items from
  // its lists.
  root().execute("INSERT INTO ref_exoformato VALUES ('1001', 'Pagos'), ('1007', 'Ingresos')");
  root().execute(
      "INSERT INTO ref_exoconcepto VALUES ('1001', '5002', 'Honorarios'), "
      "('1001', '5004', 'Servicios'), ('1007', '4001', 'Ventas')");
  root().execute(
      "INSERT INTO ref_exovalores VALUES ('1001', 'A', 'Pago o abono'), "
      "('1001', 'B', 'IVA mayor valor')");
  // The row mixes cases on purpose of the checks below: Cajapag is set without Caja, a section is
  // stored on a balance-sheet account, puc_350 names a line its list does not have, and puc_ctbnal
  // is 1.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nom_niif, puc_nat, "
      "puc_gru, puc_grugyp, puc_ma, puc_tipo_banco, puc_tipo_bancorec, puc_tipo_caja, "
      "puc_tipo_cajapag, puc_tipo_impuesto, puc_tipoimp, puc_por, puc_proxcheque, puc_nit, "
      "puc_exoformato, puc_exoconcepto, puc_exovalor, puc_exotipoacum, puc_300, puc_350, "
      "puc_ctbnal, puc_ctbnalniif, puc_cta_saldo) VALUES "
      "(1, 2025, ?, '11220000000000000000', 'CAJA GENERAL', 'CASH', 'Deb', 'Bal', 'Bru', "
      "'Aux', 1, 1, 0, 1, 1, '06', 1.5, 77, 800197268, '1001', '5004', 'B', "
      "'D', 28, 7, 1, '110505', '110510')",
      {k110505});
  auto f = abrir("E", "11 05 05");
  // The code handed over is grouped in another way than the one shown: the search ignores its
  // blanks, and the box shows the groups of the stored mask 1122.
  EXPECT_TRUE(h.messages.empty());
  const auto& cod = f->text("TXT-COD");
  EXPECT_EQ(cod.text(), "1 1 05 05");
  EXPECT_TRUE(cod.readOnly());
  EXPECT_FALSE(cod.tabStop());
  EXPECT_EQ(f->focused(), &f->text("TXT-NOM"));
  EXPECT_EQ(f->text("TXT-NOM").text(), "CAJA GENERAL");
  EXPECT_TRUE(f->option("OptDeb").value());
  EXPECT_TRUE(f->option("OptBal").value());
  EXPECT_TRUE(f->option("OptRbru").value());
  EXPECT_TRUE(f->option("OptAux").value());
  EXPECT_EQ(f->check("Chk-Tipo-Bancorec").value(), 1);
  EXPECT_TRUE(f->check("Chk-Tipo-Bancorec").enabled());
  EXPECT_EQ(f->check("Chk-Tipo-Cajapag").value(), 0);  // "Caja" not ticked: left as opened
  // Three whole places and three decimals, as kNumeros has it for puc_por; the missing whole
  // digits are blanks.
  EXPECT_EQ(f->text("TxtPorRf").displayText(), "  1.500");
  EXPECT_EQ(f->text("TxtProxCheq").value(), Decimal(77));
  EXPECT_TRUE(f->combo("CboImpuesto").text().starts_with("Retención sobre Renta"));
  EXPECT_TRUE(f->combo("CboExoFormato").text().starts_with("1001 Pagos"));
  EXPECT_TRUE(f->combo("CboExoConcepto").text().starts_with("5004 Servicios"));
  // Counted from 0, the second value of format 1001.
  EXPECT_EQ(f->combo("CboExoValor").listIndex(), 1);
  // The value's name at 1-100 and its code at character 200.
  EXPECT_EQ(f->combo("CboExoValor").text(), "IVA mayor valor" + std::string(184, ' ') + "B");
  EXPECT_TRUE(f->combo("Cbo300").text().starts_with("28  "));
  EXPECT_EQ(f->combo("Cbo350").listIndex(), -1);  // form 350 has no line 07 (nor is 107 one)
  EXPECT_TRUE(f->option("OptValDeb").value());
  EXPECT_EQ(f->text("TxtPucNalNIIF").text(), "110505");
  EXPECT_EQ(f->text("TxtCtaSaldo").text(), "110510");

  // salidaCodigo returns at once because the box is read-only. Checked as a new code, 1 1 05 05
  // would be refused as already in the chart.
  hl::focus(*f, "TXT-COD");  // an account shown: leaving the box checks nothing
  hl::focus(*f, "TXT-NOM");
  EXPECT_TRUE(h.messages.empty());
  hl::type(*f, "TXT-NOM", "CAJA PRINCIPAL");
  // The cheque number is not cleared with the tick: 77 is saved again although its box is out of
  // use.
  hl::click(*f, "Chk-Tipo-Banco");  // unticked: receipts go with it
  const long long antes = filas();
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen());
  // The same number of rows means the account was updated in place and not added under another
  // key.
  EXPECT_EQ(filas(), antes);
  // A balance-sheet account keeps no section.
  EXPECT_EQ(columna("CONCAT_WS('|', puc_desc, puc_nom, puc_nom_niif, puc_grugyp, "
                    "puc_tipo_banco, puc_tipo_bancorec, puc_proxcheque, puc_exoformato, "
                    "puc_exoconcepto, puc_exovalor, puc_exotipoacum, puc_300, puc_ctbnal)",
                    k110505),
            "11220000000000000000|CAJA PRINCIPAL|CASH||0|0|77|1001|5004|B|D|28|0");
}

TEST_F(FrmmaepucTest, AnAccountWhoseShownCodeIsCutKeepsItsStoredKeyAndMask) {
  // Eight levels: shown as 21 characters, cut to 20 in the code box.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma) VALUES "
      "(1, 2025, '11050501020304050000', '11222222000000000000', 'PROFUNDA', 'Aux')");
  auto f = abrir("E", "11050501020304050000");
  EXPECT_EQ(f->text("TXT-COD").text(), "1 1 05 05 01 02 03 0");
  // Only the name is changed, so the cut text in the code box is what could lead the save to a
  // wrong key.
  hl::type(*f, "TXT-NOM", "PROFUNDA CAMBIADA");
  hl::click(*f, "AMCButton1");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(columna("CONCAT_WS('|', puc_desc, puc_nom)", "11050501020304050000"),
            "11222222000000000000|PROFUNDA CAMBIADA");
  // Seven accounts of the fixture and this one: no second row was made from the cut code.
  EXPECT_EQ(filas(), 8);
}

TEST_F(FrmmaepucTest, AnAccountNotFoundLeavesTheFormForANewOne) {
  // Looked up as 9999 and sixteen zeros, which is not in the chart. An empty result is no error,
  // so nothing is told and the code box stays open for typing.
  auto f = abrir("E", "9999");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  EXPECT_EQ(f->text("TXT-COD").text(), "");
}

TEST_F(FrmmaepucTest, TheLevelAndTheBankCashAndTaxBoxesEnableWhatTheyAllow) {
  auto f = abrir();
  // The height on opening, which choosing OptMay must bring back after OptAux.
  const int alto = f->height();
  hl::click(*f, "OptAux");
  hl::click(*f, "Chk-Tipo-Banco");
  // Typed while the box is enabled; the later checks show that disabling it does not erase the
  // text.
  hl::type(*f, "TxtPlantilla", "EGRESO1");
  hl::click(*f, "Chk-Tipo-Bancorec");
  hl::click(*f, "OptMay");
  EXPECT_EQ(f->height(), alto);
  // The list takes controls from both groups that INHABILITAR_AUXILIAR disables: those of every
  // auxiliary account and those that follow "Banco" and "Impuesto".
  for (const char* n : {"Chk-Tipo-Caja", "Chk-info-Ter", "TxtNitCierre", "Cbo300", "TxtCtaSaldo",
                        "TxtPlantilla", "CboImpuesto", "TxtPorRf"})
    EXPECT_FALSE(f->get<forms::Control>(n).enabled()) << n;
  EXPECT_EQ(f->text("TxtPlantilla").text(), "EGRESO1");
  hl::click(*f, "OptAux");
  // HABILITAR_AUXILIAR brings back only the first group; the bank boxes wait for their own tick.
  EXPECT_TRUE(f->check("Chk-Tipo-Caja").enabled());
  EXPECT_FALSE(f->text("TxtPlantilla").enabled());  // until "Banco" is clicked again
  hl::click(*f, "Chk-Tipo-Banco");                  // unticked
  EXPECT_EQ(f->check("Chk-Tipo-Bancorec").value(), 0);
  EXPECT_FALSE(f->check("Chk-Tipo-Bancorec").enabled());
  hl::click(*f, "Chk-Tipo-Banco");
  EXPECT_TRUE(f->text("TxtPlantilla").enabled());
  EXPECT_EQ(f->text("TxtPlantilla").text(), "EGRESO1");
  // Ticking "Banco" again allows the receipts box but does not restore its tick, unlike the
  // template text, which was kept.
  EXPECT_EQ(f->check("Chk-Tipo-Bancorec").value(), 0);

  // "Caja" rules its payment box in the same way: unticking it clears and disables the dependent
  // one.
  hl::click(*f, "Chk-Tipo-Caja");
  hl::click(*f, "Chk-Tipo-Cajapag");
  hl::click(*f, "Chk-Tipo-Caja");
  EXPECT_EQ(f->check("Chk-Tipo-Cajapag").value(), 0);
  EXPECT_FALSE(f->check("Chk-Tipo-Cajapag").enabled());

  // The tax panel is disabled with its percentage kept, as the bank panel keeps its template.
  hl::click(*f, "Chk-Tipo-Imp");
  hl::type(*f, "TxtPorRf", "3.5");
  hl::click(*f, "Chk-Tipo-Imp");
  EXPECT_FALSE(f->text("TxtPorRf").enabled());
  EXPECT_EQ(f->text("TxtPorRf").text(), "3.5");
  EXPECT_NE(f->shape("CmShape6").borderColor(), f->shape("CmShape1").borderColor());
  // Out of use, a panel is cross-hatched with a dashed frame; in use, solid.
  for (const char* caja : {"Chk-Tipo-Imp", "Chk-Tipo-Banco"}) {
    SCOPED_TRACE(caja);
    const char* panel = std::string_view(caja) == "Chk-Tipo-Imp" ? "CmShape6" : "CmShape4";
    // Each pass ends with a click, so the two passes see the panel both in use and out of use, and
    // the box ends as it began.
    for (int vez = 0; vez < 2; ++vez) {
      const bool on = f->check(caja).value() == 1;
      EXPECT_EQ(f->shape(panel).hatched(), !on);
      EXPECT_EQ(f->shape(panel).dashed(), !on);
      const char* campo = std::string_view(caja) == "Chk-Tipo-Imp" ? "TxtPorRf" : "TxtPlantilla";
      EXPECT_EQ(f->text(campo).transparent(), !on);
      hl::click(*f, caja);
    }
  }

  // Leaving the income-statement group disables the section buttons but leaves the chosen one
  // selected. SALVAR_REGISTRO therefore drops the section by group and does not rely on the
  // buttons.
  hl::click(*f, "OptGyP");
  hl::click(*f, "OptROp");
  hl::click(*f, "OptBal");
  EXPECT_FALSE(f->option("OptROp").enabled());
  EXPECT_TRUE(f->option("OptROp").value());
}

TEST_F(FrmmaepucTest, AFailedSaveIsToldAndKeepsTheFormOpen) {
  // Set for UPDATE only, so the INSERT that prepares the account just below still goes through.
  fallar("UPDATE");
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma) VALUES "
      "(1, 2025, ?, '11220000000000000000', 'CAJA GENERAL', 'Aux')",
      {k110505});
  auto f = abrir("E", "110505");
  hl::type(*f, "TXT-NOM", "NO SE GUARDA");
  hl::click(*f, "AMCButton1");
  // One message, not one for each step: the failure leaves the unit of work and is reported once.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  // The update is told under the last column set.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método puc_cta_saldo", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  // The typed name stays in the form while the row, checked next, still has the old one.
  EXPECT_EQ(f->text("TXT-NOM").text(), "NO SE GUARDA");
  EXPECT_EQ(columna("puc_nom", k110505), "CAJA GENERAL");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  // Blank text, code and flag: nothing was saved.
  EXPECT_EQ(variablesExternas().resultado.str(), " ");
  EXPECT_EQ(variablesExternas().ano.str(), "0000");
  EXPECT_TRUE(variablesExternas().codigo.isBlank());
}

// A failed display names its step: the open of the recordset, or the column
// about to be read; what it showed before stays and the form stays open.
TEST_F(FrmmaepucTest, AFailedDisplayNamesItsStep) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma) VALUES "
      "(1, 2025, ?, '11220000000000000000', 'CAJA GENERAL', 'Aux')",
      {k110505});
  const struct {
    const char* columna;
    const char* paso;
  } casos[] = {{"puc_desc", "Abre RS"}, {"puc_ctbnalniif", "puc_ctbnalniif"}};
  // puc_desc is named in the SELECT itself, so without it the open fails. puc_ctbnalniif comes
  // only through mae_puc.*, so the open succeeds and the failure waits until that column is read.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.columna);
    h.messages.clear();
    root().execute(std::string("ALTER TABLE mae_puc RENAME COLUMN ") + c.columna + " TO otra");
    auto f = abrir("E", "110505");
    // Renamed back before the first assertion, since a failed ASSERT leaves the test and would
    // leave the table altered for those that follow.
    root().execute(std::string("ALTER TABLE mae_puc RENAME COLUMN otra TO ") + c.columna);
    ASSERT_EQ(h.messages.size(), 1u);
    // The step name is padded to 20 characters in the message, so "Abre RS" is followed by 13
    // blanks before the dash.
    EXPECT_TRUE(h.messages[0].text.starts_with("Se generó error en el Método " +
                                               records::Text<20>(c.paso).str() + "-  Error"))
        << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_TRUE(f->isOpen());
    hl::closeBox(*f);
  }
}

TEST_F(FrmmaepucTest, AFailedListIsToldAndTheFormStaysOpen) {
  // Breaks the query of one list only; the name is put back as soon as the form has opened.
  root().execute("ALTER TABLE ref_tipoimp RENAME COLUMN nombre TO nombre_x");
  auto f = abrir();
  root().execute("ALTER TABLE ref_tipoimp RENAME COLUMN nombre_x TO nombre");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  // The failed list stays empty, while the return lines checked next are loaded all the same.
  EXPECT_EQ(f->combo("CboImpuesto").listCount(), 0);
  EXPECT_GT(f->combo("Cbo300").listCount(), 0);
}

TEST_F(FrmmaepucTest, WithoutItsConnectionTheFormSaysSoAndCloses) {
  // Nothing is expected to answer on this port, so the form can't connect while opening. It tells
  // the failure once and is already closed when abrir() returns.
  conexionAdo().texto = "Server=127.0.0.1;Port=1;Database=nada;Uid=nadie";
  auto f = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(f->isOpen());
}

}  // namespace
}  // namespace teskal::masters
