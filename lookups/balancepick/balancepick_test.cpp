// BALANCEPICK of BALANCEPICK.DLL on an ordinary user's session: the open
// documents of the cut-off year, the row chosen into the signed output record,
// and its failures.
#include "lookups/balancepick/balancepick.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/session/version_programa.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/saldos_fixture.h"

namespace teskal::saldos::testing {
namespace {

namespace hl = forms::headless;
using Filas = std::vector<std::vector<std::string>>;

// Runs the single-choice balance form headless against a real database and checks both ends of it:
// the rows it lists and the output record it leaves. Tests store vouchers and open captures first,
// then call abrir(), since the form reads its input record and the tables while it opens. filas()
// turns the grid into text for whole-table comparison, and elegir() chooses a row, which writes
// balancepickSalida() and closes the form. Input and output records are shared by all openings
// within a test, so a test that chooses more than once clears the output or compares the fields
// the new choice wrote.
class BalancepickTest : public SaldosTest {
 protected:
  void TearDown() override {
    // An override replaces the base teardown, so the base one has to be called by hand, here after
    // the routine is restored.
    restoreRoutines({"sp_saldos_documentos"});
    SaldosTest::TearDown();
  }

  std::shared_ptr<forms::Form> abrir() {
    // A failed open is recorded with its message but does not end the test: the fatal assertions
    // need a function that returns void.
    auto r = h.open("BALANCEPICK", "BALANCEPICK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // Type, number, issue, due, branch, centre, project, balance, days, nature.
  static Filas filas(const forms::Form& f) {
    const forms::Grid& g = f.grid("TABDOC");
    Filas out;
    for (int r = 1; r < g.rows(); ++r) {
      out.emplace_back();
      // Column 9 is skipped, so no test that compares through filas() says anything about it.
      // Cells are read as held, not as displayed: 1234.56 without grouping.
      for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) out.back().push_back(g.textMatrix(r, c));
    }
    return out;
  }

  // The key goes to whatever has the focus and acts on the current row, so the click has to come
  // first.
  static void elegir(forms::Form& f, int fila) {
    hl::clickCell(f, "TABDOC", fila, 0);
    hl::keyUp(f, forms::vk::kReturn);
  }
};

TEST_F(BalancepickTest, ListsEachOpenDocumentOfTheCutOffYearOnceAfterTheAdvanceRow) {
  documentos();
  // Saved and unsaved lines equal in every column still add up.
  comprobante("2025-03-10", {{"130505", "100", "0", "FV", "107", "2025-03-10", "2025-03-25"}});
  // This line repeats the saved one: 100 and 100 must give 200. Joining saved and captured lines
  // in a way that drops duplicates would show 100.
  captura("otro", "2025-03-10", {{"130505", "100", "0", "FV", "107", {}, "2025-03-25"}});
  auto f = abrir();
  EXPECT_EQ(f->caption(), std::string(common::kVersionPrograma) +
                              "- Saldo de cuentas por documento de control - Demo S.A.S.");
  EXPECT_EQ(f->label("LblCuenta").caption(), "Cuenta : 130505");
  EXPECT_EQ(f->label("LblTercero").caption(), "Tercero :            900,100");
  const Filas esperadas = {
      {"ANTIC", "ANTICIPO", "", "", "", "", "", "", "", ""},
      // no document row: the voucher dates, 70 less 30
      {"", "", "2025/01/16", "2025/02/21", "", "", "", "40", "38", "Deb"},
      // 1000 less 400 paid; another third party's 999 does not count
      {"FV", "100", "2025/01/16", "2025/02/15", "", "", "", "600", "44", "Deb"},
      {"FV", "101", "2025/03/01", "2025/03/16", "", "", "", "1234.56", "15", "Deb"},
      // 300 saved, 200 more in another user's open capture; FV 102 is settled there
      {"FV", "103", "2025/03/30", "2025/03/30", "", "", "", "500", "1", "Deb"},
      // dated after the cut-off, within the year: due next year
      {"FV", "105", "2025/12/10", "2026/01/10", "", "", "", "250", "-285", "Deb"},
      // two branches, one row, due on the latest date
      {"FV", "106", "2025/02/10", "2025/03/21", "01", "", "", "150", "10", "Deb"},
      {"FV", "107", "2025/03/10", "2025/03/25", "", "", "", "200", "6", "Deb"},
      {"NC", "201", "2025/03/20", "2025/04/15", "", "", "", "-1234.56", "-15", "Deb"},
  };
  // The days count from the due date to the cut-off, 2025-03-31: FV 100, due on 15 February, is 13
  // + 31 = 44 days late. Documents not yet due come out negative.
  EXPECT_EQ(filas(*f), esperadas);
  EXPECT_TRUE(h.messages.empty());
}

// A stored voucher that an open capture is changing counts once, as the
// capture now has it: its saved lines give way to the capture's.
TEST_F(BalancepickTest, AVoucherAnOpenCaptureIsChangingCountsOnceAsTheCaptureHasIt) {
  // The id returned here is what ties the capture below to this voucher. Without it both would
  // count, 500 + 450 = 950, instead of 450.
  const auto cambiado =
      comprobante("2025-03-12", {{"130505", "500", "0", "FV", "108", "2025-03-12", "2025-03-27"}});
  captura("otro", "2025-03-12", {{"130505", "450", "0", "FV", "108", {}, "2025-03-27"}}, cambiado);
  // A capture changing a voucher of another year leaves this year's alone.
  const auto otro =
      comprobante("2025-03-13", {{"130505", "70", "0", "FV", "109", "2025-03-13", "2025-03-28"}});
  // The capture header carries the same voucher id but the year 2024, and has no lines. If
  // captures were matched by id without the year, FV 109 would lose its saved 70 and vanish from
  // the list.
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha, tmp_usuario, "
      "tmp_mov_id, tmp_mov_ano) VALUES (1, 'RC', '2024-05-05', 'otro', ?, 2024)",
      {otro});
  auto f = abrir();
  const Filas esperadas = {
      {"ANTIC", "ANTICIPO", "", "", "", "", "", "", "", ""},
      {"FV", "108", "2025/03/12", "2025/03/27", "", "", "", "450", "4", "Deb"},
      {"FV", "109", "2025/03/13", "2025/03/28", "", "", "", "70", "3", "Deb"},
  };
  EXPECT_EQ(filas(*f), esperadas);
}

TEST_F(BalancepickTest, TheChosenRowGoesSignedIntoTheOutputRecordAndClosesTheForm) {
  documentos();
  // Nature, type, number (20), balance, branch, centre, project, days.
  const auto salida = [](const char* inicio, const char* saldo, const char* dias) {
    // The start holds nature (1), type (5) and the number, so its length less 6 is the number's
    // length. "DFV   101" has 9 characters, 3 of them number, and gets 17 blanks to fill the 20.
    // The 20 blanks after the balance are branch, centre and project together.
    return std::string(inicio) + std::string(20 - (std::string(inicio).size() - 6), ' ') + saldo +
           std::string(20, ' ') + dias;
  };
  // The last character of an amount holds both its last digit and the sign: "@" plus the digit
  // when positive, "P" plus the digit when negative. 1234.56 is 123456 cents and ends in F,
  // -1234.56 ends in V, -15 days in U, and zero in "@". The row numbers count the header as 0 and
  // the advance as 1, so FV 101 is row 4.
  const struct {
    const char* caso;
    int fila;
    std::string salida;
  } casos[] = {
      {"1234.56, 15 days overdue", 4, salida("DFV   101", "000000000012345F", "00001E")},
      {"-1234.56, due in 15 days", 8, salida("DNC   201", "000000000012345V", "00001U")},
      {"the advance row", 1, salida(" ANTIC", "000000000000000@", "00000@")},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Emptied each round, so that a choice that wrote nothing could not pass on the row chosen
    // before.
    balancepickSalida().clear();
    auto f = abrir();
    elegir(*f, k.fila);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(balancepickSalida().str(), k.salida);
    // The form arrives as a forms::Form, and Eleccion is a separate base of the same object, so
    // only a dynamic cast gets across. The shared pointer keeps the form alive after it has
    // closed.
    EXPECT_TRUE(dynamic_cast<const lookups::Eleccion&>(*f).elegido());
  }

  // A marker no document uses: if any step below wrote a choice, the type would no longer read XX.
  balancepickSalida().tipo = "XX";
  auto f = abrir();
  // The decorative text box takes typing and chooses nothing.
  hl::type(*f, "Text1", "abc");
  EXPECT_TRUE(f->isOpen());
  hl::dblClickCell(*f, "TABDOC", 0, 0);
  EXPECT_TRUE(f->isOpen()) << "the header row chooses nothing";
  hl::closeBox(*f);
  EXPECT_EQ(balancepickSalida().tipo.trimmed(), "XX") << "closed without a choice";
  EXPECT_FALSE(dynamic_cast<const lookups::Eleccion&>(*f).elegido());
}

TEST_F(BalancepickTest, BranchesSplitNothingAndPropertyUnitsReplaceProjects) {
  balancepickEntrada().cuenta = "130510";
  // The two FV 300 lines differ only in branch and have to come out as one row of 160 with the
  // branch blank.
  comprobante("2025-02-01",
              {{"130510", "100", "0", "FV", "300", "2025-02-01", "2025-03-01", "01"},
               {"130510", "60", "0", "FV", "300", "2025-02-01", "2025-03-01", "02"},
               {"130510", "90", "0", "ANTIC", "7", "2025-02-01", "2025-03-01"},
               {"130510", "75", "0", "FV", "12345678901234567890", "2025-02-01", "2025-03-01"}});
  root().execute(
      "CREATE TABLE proph_det_2025 (lmov_id INT UNSIGNED NOT NULL, "
      "phdet_cod VARCHAR(10) NOT NULL)");
  // Copies the ids of lines already stored, so it must come after the voucher is written. Each
  // line gets the same unit, which the list then shows in the project column.
  root().execute("INSERT INTO proph_det_2025 SELECT lmov_id, 'APTO-301' FROM movctb_det_2025");
  root().execute("CALL SP_DERECHOS_SESION()");
  linkageEmpresa().tipo = "PropiedadH";
  auto f = abrir();
  const Filas esperadas = {
      {"ANTIC", "ANTICIPO", "", "", "", "", "", "", "", ""},
      {"ANTIC", "7", "2025/02/01", "2025/03/01", "", "", "APTO-301", "90", "30", "Deb"},
      {"FV", "123456789012345678", "2025/02/01", "2025/03/01", "", "", "APTO-301", "75", "30",
       "Deb"},
      {"FV", "300", "2025/02/01", "2025/03/01", "", "", "APTO-301", "160", "30", "Deb"},
  };
  // Numbers sort as text, so the long one, already cut to 18 characters, comes before 300.
  EXPECT_EQ(filas(*f), esperadas);
  elegir(*f, 3);
  EXPECT_EQ(balancepickSalida().numero.str(), "123456789012345678  ") << "cut to 18";
  EXPECT_EQ(balancepickSalida().proyecto.trimmed(), "APTO-301");

  f = abrir();
  elegir(*f, 2);
  // Row 2 is a real document, ANTIC 7 with a balance of 90, yet the type alone decides: what goes
  // out is the plain advance, with neither its number nor its amount.
  EXPECT_EQ(balancepickSalida().tipo.str(), "ANTIC");
  EXPECT_TRUE(balancepickSalida().numero.isBlank()) << "a document of type ANTIC is the advance";
  EXPECT_TRUE(balancepickSalida().saldo.value().isZero());
}

TEST_F(BalancepickTest, OnACreditAccountTheBalanceIsCreditLessDebit) {
  balancepickEntrada().cuenta = "280505";
  // AN 7 gives 500 - 200 = 300, with the earliest issue date and the latest due date of its two
  // lines. AN 8 has only a debit, so its balance is -90.
  comprobante("2025-02-01", {{"280505", "0", "500", "AN", "7", "2025-02-01", "2025-02-01"},
                             {"280505", "200", "0", "AN", "7", "2025-03-01", "2025-03-01"},
                             {"280505", "90", "0", "AN", "8", "2025-03-01", "2025-03-01"}});
  // An open capture's line on an account the chart does not know: credit less debit too.
  captura("otro", "2025-03-15", {{"289999", "0", "40", "AN", "9", {}, "2025-03-15"}});
  auto f = abrir();
  const Filas esperadas = {
      {"ANTIC", "ANTICIPO", "", "", "", "", "", "", "", ""},
      {"AN", "7", "2025/02/01", "2025/03/01", "", "", "", "300", "30", "Cre"},
      {"AN", "8", "2025/03/01", "2025/03/01", "", "", "", "-90", "30", "Cre"},
  };
  EXPECT_EQ(filas(*f), esperadas);
  elegir(*f, 2);
  EXPECT_EQ(balancepickSalida().naturaleza.str(), "C");
  EXPECT_EQ(balancepickSalida().saldo.str(), "000000000003000@");

  balancepickEntrada().cuenta = "289999";
  f = abrir();
  // The nature is blank because the chart lacks the account. The captured line has no issue date,
  // and the row shows the capture's own, 2025/03/15.
  EXPECT_EQ(filas(*f),
            (Filas{{"ANTIC", "ANTICIPO", "", "", "", "", "", "", "", ""},
                   {"AN", "9", "2025/03/15", "2025/03/15", "", "", "", "40", "16", ""}}));
}

// A credit instalment is due, like any document, on the latest due date of
// its lines, not on the instalment's own date.
TEST_F(BalancepickTest, ACreditInstalmentIsDueOnItsLinesLatestDate) {
  auto& r = root();
  r.execute(
      "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor) VALUES (41, 1, ?), "
      "(42, 2, ?)",
      {kCliente, kCliente});
  // The instalment dates differ from the 2025-03-31 due date of the voucher lines below, so a list
  // that used them would show other days than 0. Instalment 3 has a zero date, and credit 42
  // belongs to company 2.
  r.execute(
      "INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_valcta, cred_feccta) VALUES "
      "(41, 1, 100, '2025/01/31'), (41, 2, 100, '2025/02/28'), (41, 3, 100, '0000/00/00'), "
      "(42, 1, 100, '2025/03/01')");
  comprobante("2025-01-10", {{"130505", "100", "0", "CR", "41-1", "2025-01-10", "2025-03-31"},
                             {"130505", "100", "0", "CR", "41-2", "2025-01-10", "2025-03-31"},
                             {"130505", "100", "0", "CR", "41-3", "2025-01-10", "2025-03-31"},
                             {"130505", "100", "0", "CR", "42-1", "2025-01-10", "2025-03-31"}});
  // The payment carries an earlier due date, 2025-02-28. It lowers the balance to 60 but must not
  // move the due date, as the latest one wins.
  comprobante("2025-02-28", {{"130505", "0", "40", "CR", "41-2", "2025-02-28", "2025-02-28"}});
  auto f = abrir();
  const Filas esperadas = {
      {"ANTIC", "ANTICIPO", "", "", "", "", "", "", "", ""},
      {"CR", "41-1", "2025/01/10", "2025/03/31", "", "", "", "100", "0", "Deb"},
      {"CR", "41-2", "2025/01/10", "2025/03/31", "", "", "", "60", "0", "Deb"},
      {"CR", "41-3", "2025/01/10", "2025/03/31", "", "", "", "100", "0", "Deb"},
      {"CR", "42-1", "2025/01/10", "2025/03/31", "", "", "", "100", "0", "Deb"},
  };
  EXPECT_EQ(filas(*f), esperadas);
  // A connection of its own with the session's string, so the function runs with the session
  // user's rights and not with root's.
  data::Connection sesion(conexionAdo().texto.trimmed());
  data::Recordset rs(sesion,
                     "SELECT Teskalfvencuota(1, 'CR', '41-2') AS a, Teskalfvencuota(1, 'CR', "
                     "'41-9') AS b, Teskalfvencuota(1, 'FV', '100') AS c, "
                     "Teskalfvencuota(2, 'CR', '41-1') AS d");
  EXPECT_EQ(rs["a"].str(), "2025-02-28");
  // Null in three cases: an instalment the credit does not have, a type other than CR, and credit
  // 41 asked for under company 2 when it belongs to company 1.
  for (const char* c : {"b", "c", "d"}) EXPECT_TRUE(rs[c].isNull()) << c;
}

// The document number, branch, centre and project show in the grid's number
// format when they read as numbers, and go out as the cells hold them.
TEST_F(BalancepickTest, CodesThatReadAsNumbersShowGroupedAndGoOutAsHeld) {
  comprobante("2025-01-10", {{"130505", "100", "0", "FV", "12345", "2025-01-10", "2025-03-31"},
                             {"130505", "100", "0", "FV", "A-7", "2025-01-10", "2025-03-31"}});
  auto f = abrir();
  const forms::Grid& g = f->grid("TABDOC");
  // Header, advance and two documents. Fatal, because rows 2 and 3 are read next.
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.displayText(2, 1), "12,345");
  EXPECT_EQ(g.displayText(3, 1), "A-7");
  elegir(*f, 2);
  EXPECT_EQ(balancepickSalida().numero.trimmed(), "12345");
}

TEST_F(BalancepickTest, AFailedListingLeavesTheAdvanceRowToChoose) {
  const struct {
    const char* caso;
    const char* fecha;
    const char* mensaje;
  } casos[] = {
      {"a year without tables", "19990331", "Año Sin Tablas de Movimiento"},
      {"an impossible date", "20251340", "Fecha de corte no válida"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Both cases share one harness, so the messages of the first would spoil the count of the
    // second.
    h.messages.clear();
    balancepickSalida().clear();
    balancepickEntrada().fecha = k.fecha;
    auto f = abrir();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(k.mensaje), std::string::npos) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[0].style, forms::mb::kCritical);
    ASSERT_TRUE(f->isOpen());
    // Header and advance row only: the failure leaves no half-filled list behind, and the row that
    // remains can still be chosen.
    EXPECT_EQ(f->grid("TABDOC").rows(), 2);
    elegir(*f, 1);
    EXPECT_EQ(balancepickSalida().tipo.str(), "ANTIC");
  }
}

}  // namespace
}  // namespace teskal::saldos::testing
