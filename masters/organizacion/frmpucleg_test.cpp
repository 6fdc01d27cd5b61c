// The standard chart and the copy of a year's chart, driven headless on a
// fresh database.
#include "masters/organizacion/frmpucleg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/organizacion/frmcoppuc.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;

// Each test starts from a chart with one row, account 1 of company 1 in 2025. Its name, nature,
// group and puc_ter are set by hand, so a later read shows which columns a save touched.
class PucEstandarTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    limpiar();
    // The session records have to be filled before a test opens the form: the company's tipo_ctb
    // picks the standard chart and the year is the one whose accounts are created.
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo_ctb = "PCGA";
    linkagePucAno().ano = 2025;
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_gru, "
        "puc_ma, puc_ter) VALUES "
        "(1, 2025, '10000000000000000000', '10000000000000000000', 'MI ACTIVO', 'Cre', 'Otr', "
        "'May', 1)");
  }
  void TearDown() override {
    limpiar();
    SessionTest::TearDown();
  }
  void limpiar() {
    // A trigger belongs to the database and outlives the test that made it. Left in place it would
    // make later inserts of accounts under 1110 fail.
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    root().execute("DELETE FROM mae_puc");
    // Deletes just the 1199 accounts that a test adds. The other standard accounts have to stay,
    // because the tests count them.
    root().execute("DELETE FROM ref_puc_niif WHERE puc_cod LIKE '1199%'");
  }

  // The list index of an account of the standard chart.
  static int indice(const forms::Form& f, const std::string& cod) {
    // Compares the whole 20-character code without its padding, so "1" finds account 1 and not
    // 110505. The result counts from 0, and is -1 for an account the list lacks.
    const auto& l = f.list("LstPuc");
    for (int i = 0; i < l.listCount(); ++i)
      if (records::Text<20>(l.list(i)).trimmed() == cod) return i;
    return -1;
  }
  std::string cuenta(const std::string& cod) {
    // The year's chart stores codes filled with zeros to 20 places, so "4135" is looked up as
    // 41350000000000000000. CONCAT_WS drops a NULL together with its separator but keeps an empty
    // text, so the "||" in the expected rows stands for an empty puc_grugyp.
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', puc_nom, puc_desc, puc_nat, puc_ma, puc_gru, "
                       "puc_grugyp, puc_ter, puc_ctbnal) FROM mae_puc WHERE empresa = 1 AND "
                       "puc_ano = 2025 AND puc_cod = RPAD(?, 20, '0')",
                       {cod});
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  long long filas() {
    // Counts the rows of all companies and years, so a row written under a wrong key would show
    // too.
    data::Recordset rs(root(), "SELECT COUNT(*) FROM mae_puc");
    return rs[0].int64();
  }
};

TEST_F(PucEstandarTest, CreatesTheMarkedAccountsAndOnlyRenamesThoseTheYearHas) {
  auto f = h.open<FRMPUCLEG>();
  EXPECT_EQ(f->caption(), "PUC Estándar");
  EXPECT_EQ(f->label("lblano").caption(), "2025");
  EXPECT_EQ(f->frame("CmGroup1").caption(), " Plan Unico de Cuentas para Comerciantes ");
  const auto& lista = f->list("LstPuc");
  ASSERT_EQ(lista.listCount(), 2503);
  // The code fills positions 1-20, so position 21 holds the first letter of the name, the A of
  // "Activo".
  EXPECT_EQ(records::Text<206>(lista.list(0)).sub(1, 21), "1                   A");
  // The list shows each account's whole record, its eight fields run together.
  const std::string caja = lista.list(indice(*f, "110505"));
  EXPECT_EQ(caja.size(), 206u);
  EXPECT_EQ(records::Text<206>(caja).sub(1, 34), "110505              Caja general  ");
  // The name takes 21-170, which leaves puc_desc at 171-190, four fields of three characters at
  // 191-202 (the last one blank here) and puc_ter as four digits at 203-206: 20 + 150 + 20 + 12 +
  // 4 = 206.
  EXPECT_EQ(records::Text<206>(caja).sub(171, 36), "1122                DebAuxBal   0000");
  // Account 1 is already in the year and the other two are not, so the save adds two rows to the
  // one seeded and leaves three.
  for (const char* cod : {"1", "110505", "4135"}) hl::mark(*f, "LstPuc", indice(*f, cod), true);
  hl::click(*f, "CMD-CREAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(filas(), 3);
  // The name alone changed, from MI ACTIVO to Activo. Cre, Otr and the 1 of puc_ter are still the
  // seeded values.
  EXPECT_EQ(cuenta("1"), "Activo|10000000000000000000|Cre|May|Otr||1|0");
  // A new account takes the standard fields, with puc_desc 1122 filled with zeros to 20 places
  // like the code. The closing 1 is puc_ctbnal, which is not among the eight fields of the list.
  EXPECT_EQ(cuenta("110505"), "Caja general|11220000000000000000|Deb|Aux|Bal||0|1");
  EXPECT_EQ(cuenta("4135"),
            "Comercio al por mayor y al por menor|11200000000000000000|Cre|May|GyP||0|1");
}

TEST_F(PucEstandarTest, ANiifCompanyTakesTheNiifChartWhoseNamesMayCarryApostrophes) {
  root().execute(
      "INSERT INTO ref_puc_niif VALUES ('119905', 'Depósitos d''Alembert', '1122', 'Deb', 'Aux', "
      "'Bal', '', 1)");
  // Set before the form opens, since the list is read at opening. The 2504 items are the NIIF
  // chart's own 2503 and the account inserted above.
  linkageEmpresa().tipo_ctb = "NIIF";
  auto f = h.open<FRMPUCLEG>();
  ASSERT_EQ(f->list("LstPuc").listCount(), 2504);
  hl::mark(*f, "LstPuc", indice(*f, "119905"), true);
  hl::click(*f, "CMD-CREAR");
  EXPECT_FALSE(f->isOpen());
  // The doubled apostrophe in the SQL above is one character in the table, and it has to reach
  // mae_puc as that one character.
  EXPECT_EQ(cuenta("119905"), "Depósitos d'Alembert|11220000000000000000|Deb|Aux|Bal||1|1");
}

TEST_F(PucEstandarTest, AFailedAccountLeavesNoPartialChart) {
  // Refuses one of the three accounts marked below. The database accepts 1105 and 1120 by
  // themselves, so their absence afterwards comes from the unit of work being undone.
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_puc FOR EACH ROW "
      "IF NEW.puc_cod LIKE '1110%' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de "
      "prueba'; END IF");
  auto f = h.open<FRMPUCLEG>();
  for (const char* cod : {"1105", "1110", "1120"}) hl::mark(*f, "LstPuc", indice(*f, cod), true);
  hl::click(*f, "CMD-CREAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  // The one row left is the seeded account 1.
  EXPECT_EQ(filas(), 1);
  hl::closeBox(*f);
  f = h.open<FRMPUCLEG>();
  // The trigger still stands, but with no account marked there is no insert to set it off.
  hl::click(*f, "CMD-CREAR");  // nothing marked: nothing sent
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas(), 1);
}

class CopiaPucTest : public PucEstandarTest {
 protected:
  void SetUp() override {
    // The base fixture empties mae_puc and seeds account 1, so it has to run before the rows below
    // go in. Then 2025 holds two accounts and 2026 holds 110505 alone, with another name and
    // puc_ter.
    PucEstandarTest::SetUp();
    linkageAnoPuc().ano = 2025;
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_ter) "
        "VALUES (1, 2025, '11050500000000000000', '11220000000000000000', 'CAJA GENERAL', 'Aux', "
        "1), (1, 2026, '11050500000000000000', '11220000000000000000', 'CAJA 2026', 'Aux', 0)");
  }
  std::string enAno(int ano) {
    // Six digits of the code are enough to tell these accounts apart. GROUP_CONCAT without GROUP
    // BY gives one row even when no account matches, a NULL that the tests read as an empty text.
    data::Recordset rs(root(),
                       "SELECT GROUP_CONCAT(CONCAT(LEFT(puc_cod, 6), ':', puc_nom, ':', puc_ter) "
                       "ORDER BY puc_cod) FROM mae_puc WHERE empresa = 1 AND puc_ano = ?",
                       {ano});
    return rs[0].str();
  }
};

TEST_F(CopiaPucTest, CopiesTheChartAndThenItsParametersToTheYearTyped) {
  linkageCopiaPuc().modo = "cpc";
  auto f = h.open<FRMCOPPUC>();
  EXPECT_EQ(f->caption(), "Copia cuentas a otro año");
  EXPECT_EQ(f->label("LABEL7").caption(), "Año del nuevo PUC");
  hl::type(*f, "TXT-ANO", "2026");
  // The answer is queued before the click because the question is asked while the click runs.
  h.answers.push_back(forms::mb::kNo);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "Desea copiar el PUC del año en edición al año dado ?");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida proceso");
  EXPECT_EQ(h.messages.back().style, forms::mb::kYesNo + forms::mb::kQuestion);
  EXPECT_TRUE(f->isOpen());
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  // The copy added the missing account 1 and left 110505 as 2026 had it, name and puc_ter
  // included.
  EXPECT_EQ(enAno(2026), "100000:MI ACTIVO:1,110505:CAJA 2026:0");

  linkageCopiaPuc().modo = "cpp";
  // This part works on the 2026 chart the first copy left, so the two halves cannot change places.
  f = h.open<FRMCOPPUC>();
  EXPECT_EQ(f->caption(), "Copia parámetros de cuentas");
  EXPECT_EQ(f->label("LABEL7").caption(), "Año del puc que recibe");
  hl::type(*f, "TXT-ANO", "2026");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text,
            "Desea copiar parámetros del PUC actual al PUC en el año dado ?");
  // Copying the parameters turns the puc_ter of 110505 from 0 to 1, the value of 2025, and keeps
  // the name CAJA 2026.
  EXPECT_EQ(enAno(2026), "100000:MI ACTIVO:1,110505:CAJA 2026:1");
}

TEST_F(CopiaPucTest, ARefusedYearIsToldAndTheFormCloses) {
  linkageCopiaPuc().modo = "cpc";
  auto f = h.open<FRMCOPPUC>();
  hl::type(*f, "TXT-ANO", "25");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "CMD-ACEPTAR");
  ASSERT_EQ(h.messages.size(), 2u);
  // Message 0 is the question answered with yes, and message 1 is the refusal of the year 25,
  // which lies below 1900.
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[1].text.find("El año debe estar entre 1900 y 9999"), std::string::npos);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(enAno(25), "");
}

}  // namespace
}  // namespace teskal::masters
