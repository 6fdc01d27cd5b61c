// The credit instalments' viewer on a real database, opened by name as the
// cash receipt opens it and driven headless on an ordinary user's account.
#include "lookups/duesview/frmcuotas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/version_programa.h"
#include "lookups/duesview/frmcuotas_fixture.h"
#include "platform/data/recordset.h"
#include "tests/support/routines.h"

namespace teskal::duesview {
namespace {

using namespace forms;
namespace hl = forms::headless;
using testing::CuotasTest;

Decimal num(const char* s) { return Decimal::fromString(s); }

class FrmCuotasTest : public CuotasTest {
 protected:
  static Decimal celda(const Form& f, int fila, int c) { return f.grid("TABDOC").value(fila, c); }
  static Decimal caja(const Form& f, const char* nombre) { return f.text(nombre).value(); }
  static void marcar(Form& f, int fila) {
    ASSERT_TRUE(hl::toggleCell(f, "TABDOC", fila, col::kSel));
  }
  static void teclear(Form& f, const char* monto) {
    hl::focus(f, "TxtTotal");
    hl::type(f, "TxtTotal", monto);
    hl::press(f, vk::kReturn);
  }
  static std::vector<bool> marcas(const Form& f) {
    std::vector<bool> m;
    for (int r = 1; r < f.grid("TABDOC").rows(); ++r)
      m.push_back(celda(f, r, col::kSel) == Decimal(1));
    return m;
  }
};

// Each instalment with a balance, saved and unsaved lines together, voided
// vouchers and other debtors' documents left out; capital and current
// interest as the credit gives them, and the first late-interest rate kept.
TEST_F(FrmCuotasTest, ListsTheInstalmentsThatStillOweWithTheirCapitalAndInterest) {
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->caption().rfind(std::string(common::kVersionPrograma) +
                                   "- Saldo de cuentas por documento de control - "
                                   "Comercial Andina",
                               0),
            0u)
      << f->caption();
  EXPECT_EQ(f->label("LblCuenta").caption(), "Cuenta : 130510");
  EXPECT_EQ(f->label("LblTercero").caption(), "Tercero :        800,100,200");
  // The form's only captions are its own: none beside the computed boxes.
  EXPECT_FALSE(f->has("lblTotal2") || f->has("lblDife"));
  const auto& g = f->grid("TABDOC");
  for (const auto& [c, formato] : std::vector<std::pair<int, std::string>>{
           {0, "#"}, {1, "#,###"}, {4, "#,###"}, {5, "#,###"}, {6, "#,###"}})
    EXPECT_EQ(g.colFormat(c), formato) << c;
  ASSERT_EQ(g.rows(), 4);
  const struct {
    const char *numero, *emision, *vence, *saldo, *capital, *corriente;
    int dias;
  } esperadas[] = {
      {"12-1", "2024/01/01", "2024/01/15", "1020000", "1000000", "20000", 55},
      // 1,040,000 caused, 100,000 paid in the capture not saved yet.
      {"12-2", "2024/03/05", "2024/02/15", "940000", "940000", "0", 24},
      {"12-3", "2024/01/01", "2024/03/15", "1030000", "1000000", "30000", -5},
  };
  for (int r = 1; r <= 3; ++r) {
    const auto& e = esperadas[r - 1];
    SCOPED_TRACE(e.numero);
    EXPECT_EQ(g.textMatrix(r, col::kTipo), "CR");
    EXPECT_EQ(g.textMatrix(r, col::kNumero), e.numero);
    EXPECT_EQ(forms::formatCell(g.textMatrix(r, col::kFecha), "Short Date"), e.emision);
    EXPECT_EQ(forms::formatCell(g.textMatrix(r, col::kVence), "Short Date"), e.vence);
    EXPECT_EQ(g.textMatrix(r, col::kSuc), "01");
    EXPECT_EQ(g.textMatrix(r, col::kCen), "") << "the account keeps no cost centres";
    EXPECT_EQ(g.textMatrix(r, col::kNat), "Deb");
    EXPECT_EQ(celda(*f, r, col::kSaldo), num(e.saldo));
    EXPECT_EQ(celda(*f, r, col::kDias), Decimal(e.dias));
    EXPECT_EQ(celda(*f, r, col::kCapital), num(e.capital));
    EXPECT_EQ(celda(*f, r, col::kCorriente), num(e.corriente));
    EXPECT_EQ(celda(*f, r, col::kSel), Decimal());
  }
  EXPECT_EQ(caja(*f, "TxtTasa"), num("2.5"));
}

// An unsaved line that gives the very row a saved one gives is a second
// amount, not the same one.
TEST_F(FrmCuotasTest, AnUnsavedGroupEqualToASavedOneStillAdds) {
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_comp, tmp_fecha, tmp_usuario) VALUES "
      "(501, 1, 'CG', '2024-01-01', 'otra')");
  root().execute(
      "INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_nit, tmp_suc, tmp_debito, tmp_si_ldoc, "
      "tmp_doc_tipdoc, tmp_doc_num) VALUES (501, '130510', ?, '01', 1030000, 1, 'CR', '12-3')",
      {kCliente});
  auto f = abrir();
  ASSERT_EQ(f->grid("TABDOC").rows(), 4);
  EXPECT_EQ(f->grid("TABDOC").textMatrix(3, col::kNumero), "12-3");
  EXPECT_EQ(celda(*f, 3, col::kSaldo), num("2060000"));
}

// A company that keeps property units shows a line's unit in "Proy", from the
// year's unit table where there is one and from the unsaved capture's line.
TEST_F(FrmCuotasTest, APropertyCompanyShowsTheUnitInTheProjectColumn) {
  root().execute("UPDATE tmp_detalle SET tmp_proy = 'T2-202' WHERE tmp_id = 500");
  linkageEmpresa().tipo = "PropiedadH";
  auto f = abrir();
  EXPECT_EQ(f->grid("TABDOC").textMatrix(1, col::kProy), "") << "no unit table for 2024";
  EXPECT_EQ(f->grid("TABDOC").textMatrix(2, col::kProy), "T2-202");
  hl::closeBox(*f);

  root().execute(
      "CREATE TABLE proph_det_2024 (lmov_id INT UNSIGNED NOT NULL, phdet_cod VARCHAR(10) NOT "
      "NULL)");
  root().execute(
      "INSERT INTO proph_det_2024 SELECT d.lmov_id, 'T1-101' FROM movctb_det_2024 d "
      "JOIN movctb_doc_2024 o ON o.lmov_id = d.lmov_id WHERE o.ldoc_num = '12-1'");
  root().execute("CALL SP_DERECHOS_SESION()");
  auto g = abrir();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g->grid("TABDOC").textMatrix(1, col::kProy), "T1-101");
  marcar(*g, 1);
  hl::closeBox(*g);
  EXPECT_EQ(valor("SELECT tmp_proy FROM tmp_rdc_creditos WHERE tmp_usuario = ?", {usuario_}),
            "T1-10")
      << "cut to five characters";
  linkageEmpresa().tipo = "";
  auto o = abrir();
  EXPECT_EQ(o->grid("TABDOC").textMatrix(1, col::kProy), "") << "the account keeps no projects";
  root().execute("DROP TABLE proph_det_2024");
}

// Without a connection the form says so and shows nothing; closing it then
// writes nothing and leaves the caller's "N".
TEST_F(FrmCuotasTest, WithoutAConnectionItSaysSoAndClosesWritingNothing) {
  conexionAdo().texto = userConnectionText(usuario_, "otra-clave");
  auto f = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(f->grid("TABDOC").rows(), 1);
  EXPECT_EQ(f->label("LblCuenta").caption(), "Cuenta  ");
  hl::closeBox(*f);
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(duesviewSalida().aceptado.str(), "N");
}

TEST_F(FrmCuotasTest, AYearWithoutTablesShowsNothingAndSaysNothing) {
  duesviewEntrada().fecha = 19900310;
  auto f = abrir();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->grid("TABDOC").rows(), 1);
  EXPECT_EQ(f->label("LblCuenta").caption().rfind("Cuenta : ", 0), 0u);  // the opening goes on
  EXPECT_TRUE(f->isOpen());
}

// A failure of the detail call after the first instalment ends the listing
// with that row: a server warning and a missing table (any, not only the
// year's) say nothing, another failure is told; the rate box keeps its
// opening value in every case.
TEST_F(FrmCuotasTest, AFailedListingEndsWithTheRowsSoFarAndLeavesTheRate) {
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_consulta_cuotascredito"}); }
  } restaurar{root()};
  struct Caso {
    const char* senal;
    bool mostrado;
  };
  for (const Caso& c :
       {Caso{"SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", false},
        Caso{"SQLSTATE '42S02' SET MYSQL_ERRNO = 1146, MESSAGE_TEXT = 'falta'", false},
        Caso{"SQLSTATE '45000' SET MYSQL_ERRNO = 1644, MESSAGE_TEXT = 'falla'", true}}) {
    SCOPED_TRACE(c.senal);
    // The first call of each opening answers with a rate; the next one fails.
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_consulta_cuotascredito(p_empresa INT UNSIGNED, "
        "p_numero VARCHAR(20), p_tercero BIGINT UNSIGNED, p_saldo DECIMAL(18,2)) READS SQL DATA "
        "SQL SECURITY INVOKER BEGIN SET @llamadas = IFNULL(@llamadas, 0) + 1; "
        "IF @llamadas > 1 THEN SIGNAL " +
        std::string(c.senal) +
        "; END IF; SELECT 0 AS reg_capital, p_saldo AS reg_intereses, 2.5 AS reg_tasamora; END");
    h.messages.clear();
    auto f = abrir();
    ASSERT_EQ(h.messages.size(), c.mostrado ? 1u : 0u);
    if (c.mostrado) {
      EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Consulta Cuota", 0), 0u)
          << h.messages[0].text;
    }
    EXPECT_EQ(f->grid("TABDOC").rows(), 2);
    EXPECT_EQ(caja(*f, "TxtTasa"), Decimal());
    EXPECT_EQ(f->label("LblCuenta").caption(), "Cuenta : 130510");  // the opening goes on
    hl::closeBox(*f);
  }
}

// The first rate that is not zero stays, and a new opening starts again.
TEST_F(FrmCuotasTest, TheKeptRateIsTheFirstNonZeroAndStartsAgainAtEveryOpening) {
  root().execute("UPDATE cred_creditos_cab SET cred_mora = 0 WHERE id1 = 12");
  root().execute("UPDATE cred_creditos_det SET cred_id = 13 WHERE cred_id = 12 AND cred_cuota = 3");
  root().execute("UPDATE cred_creditos_cab SET cred_deudor = ? WHERE id1 = 13", {kCliente});
  root().execute("UPDATE movctb_doc_2024 SET ldoc_num = '13-3' WHERE ldoc_num = '12-3'");
  auto f = abrir();
  ASSERT_EQ(f->grid("TABDOC").rows(), 4);
  EXPECT_EQ(caja(*f, "TxtTasa"), num("3")) << "0, 0 and then 3.0";
  hl::closeBox(*f);
  root().execute("UPDATE cred_creditos_cab SET cred_mora = 0");
  auto g = abrir();
  EXPECT_EQ(caja(*g, "TxtTasa"), Decimal());
}

TEST(InteresMoraCuotas, CutsEveryStepButTheLastWhichRoundsHalfUp) {
  const struct {
    const char *capital, *tasa;
    long long dias;
    long long interes;
  } casos[] = {
      {"1000000", "2.5", 30, 2083},   // r = 2,083.33320
      {"1000000", "2.5", 31, 2153},   // r = 2,152.77764
      {"720360", "2.5", 20, 1001},    // 1,000.50 goes up
      {"720360", "2.5", 10, 500},     // 500.25 goes down
      {"1000000", "1.95", 30, 1583},  // 1.95 % counts as 0.019
      {"-1000000", "-2.5", 30, 2083},
      {"1000000", "2.5", 1000030, 2083},  // the last six digits of the days
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.capital) + " " + c.tasa + " " + std::to_string(c.dias));
    EXPECT_EQ(interesMora(num(c.capital), num(c.tasa), c.dias), Decimal(c.interes));
  }
}

// Marking pays the whole balance and the late interest of an overdue
// instalment; unmarking clears both; only the mark and the two amounts can
// be edited, and a hand edit of a marked row counts at once.
TEST_F(FrmCuotasTest, MarkingFillsTheAmountAndTheLateInterestAndTotals) {
  auto f = abrir();
  marcar(*f, 1);
  EXPECT_EQ(celda(*f, 1, col::kAPagar), num("1020000"));
  EXPECT_EQ(celda(*f, 1, col::kMora), num("3819")) << "1,000,000 at 2.5 % for 55 days";
  marcar(*f, 2);
  EXPECT_EQ(celda(*f, 2, col::kMora), num("1567")) << "940,000 for 24 days";
  marcar(*f, 3);
  EXPECT_EQ(celda(*f, 3, col::kMora), Decimal()) << "not yet due";
  EXPECT_EQ(caja(*f, "TxtTotal"), num("2995386"));
  EXPECT_EQ(caja(*f, "TxtTotal2"), num("2995386"));
  // The computed boxes are plain text boxes.
  for (const char* c : {"TxtTotal2", "TxtDife"})
    EXPECT_TRUE(f->text(c).enabled() && !f->text(c).readOnly()) << c;

  marcar(*f, 2);
  EXPECT_EQ(celda(*f, 2, col::kAPagar), Decimal());
  EXPECT_EQ(celda(*f, 2, col::kMora), Decimal());
  EXPECT_EQ(caja(*f, "TxtTotal"), num("2053819"));

  EXPECT_TRUE(hl::editCell(*f, "TABDOC", 1, col::kAPagar, "500000"));
  EXPECT_EQ(caja(*f, "TxtTotal"), num("1533819"));
  EXPECT_TRUE(hl::editCell(*f, "TABDOC", 2, col::kMora, "999")) << "an unmarked row's edit";
  EXPECT_EQ(caja(*f, "TxtTotal"), num("1533819")) << "counts in no total";
  for (int c : {col::kTipo, col::kNumero, col::kSaldo, col::kDias, col::kCapital}) {
    SCOPED_TRACE(c);
    EXPECT_FALSE(hl::editCell(*f, "TABDOC", 1, c, "1"));
  }

  // A rate changed applies to rows marked afterwards.
  hl::type(*f, "TxtTasa", "-3.6");
  marcar(*f, 2);
  EXPECT_EQ(celda(*f, 2, col::kMora), num("2256")) << "940,000 at 3.6 % for 24 days";
  EXPECT_EQ(celda(*f, 1, col::kMora), num("3819"));
}

// A typed amount is reached by unmarking from the bottom and trimming one
// amount, or by marking whole rows from the top first; an amount above all
// the instalments ends with every row marked and the difference shown.
TEST_F(FrmCuotasTest, ATypedAmountIsSpreadOverTheInstalments) {
  const struct {
    const char* caso;
    bool todasMarcadas;
    const char* tecleado;
    std::vector<bool> marcas;
    const char* aPagar2;
    const char* total;
    const char* total2;
    const char* diferencia;
  } casos[] = {
      {"below", true, "1500000", {true, true, false}, "474614", "1500000", "1500000", "0"},
      {"above", false, "1500000", {true, true, false}, "474614", "1500000", "1500000", "0"},
      {"equal", true, "2995386", {true, true, true}, "940000", "2995386", "2995386", "0"},
      {"beyond", true, "3000000", {true, true, true}, "940000", "3000000", "2995386", "4614"},
      {"beyond from none",
       false,
       "3000000",
       {true, true, true},
       "940000",
       "3000000",
       "2995386",
       "4614"},
      {"zero", true, "0", {false, false, false}, "0", "0", "0", "0"},
      {"below the late interest", false, "1000", {false, false, false}, "0", "0", "0", "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto f = abrir();
    if (c.todasMarcadas)
      for (int r = 1; r <= 3; ++r) marcar(*f, r);
    if (std::string(c.caso) == "below the late interest") marcar(*f, 1);
    teclear(*f, c.tecleado);
    EXPECT_EQ(marcas(*f), c.marcas);
    EXPECT_EQ(celda(*f, 2, col::kAPagar), num(c.aPagar2));
    EXPECT_EQ(caja(*f, "TxtTotal"), num(c.total));
    EXPECT_EQ(caja(*f, "TxtTotal2"), num(c.total2));
    EXPECT_EQ(caja(*f, "TxtDife"), num(c.diferencia));
    // Shown with the amounts' "$" and a place for the sign after them.
    const std::string dife = f->text("TxtDife").displayText();
    EXPECT_EQ(dife.size(), 19u) << dife;
    EXPECT_EQ(dife.substr(dife.find_first_not_of(' ')).front(), '$') << dife;
    hl::closeBox(*f);
  }
}

TEST_F(FrmCuotasTest, TooMuchMarkedShowsANegativeDifferenceBeforeItIsTrimmed) {
  auto f = abrir();
  marcar(*f, 1);
  marcar(*f, 3);
  // Row 3 alone is unmarked: its whole amount fits in the excess.
  teclear(*f, "1023819");
  EXPECT_EQ(marcas(*f), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(celda(*f, 1, col::kAPagar), num("1020000"));
  EXPECT_EQ(caja(*f, "TxtDife"), Decimal());
}

class GrabarCuotasTest : public FrmCuotasTest {
 protected:
  std::vector<std::vector<std::string>> trabajo(const std::string& usuario) {
    std::vector<std::vector<std::string>> r;
    data::Recordset rs(root(),
                       "SELECT tmp_cta, tmp_nit, tmp_tdoc, tmp_ndoc, tmp_suc, tmp_cen, tmp_proy, "
                       "tmp_cuota_val, tmp_cuota_intc, tmp_cuota_intm, tmp_modulo "
                       "FROM tmp_rdc_creditos WHERE tmp_usuario = ? ORDER BY tmp_rdc_id",
                       {usuario});
    for (; !rs.eof(); rs.moveNext()) {
      r.emplace_back();
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) r.back().push_back(rs[i].str());
    }
    return r;
  }
  void anteriores() {
    root().execute(
        "INSERT INTO tmp_rdc_creditos (tmp_cta, tmp_nit, tmp_usuario, tmp_modulo, tmp_ndoc, "
        "tmp_cuota_val) VALUES ('130510', 1, ?, 'rdc', 'viejo', 5), "
        "('130510', ?, 'otra', 'rdc', 'de otra', 7), ('130510', ?, ?, 'cde', 'egreso', 9)",
        {usuario_, kCliente, kCliente, usuario_});
  }
};

// Closing replaces the user's earlier picks of the account and module, of any
// third party, with the rows marked; the current interest is never more than
// the amount paid, and the amounts go without sign.
TEST_F(GrabarCuotasTest, ClosingReplacesTheUsersPicksWithTheMarkedRows) {
  anteriores();
  auto f = abrir();
  marcar(*f, 1);
  marcar(*f, 3);
  ASSERT_TRUE(hl::editCell(*f, "TABDOC", 3, col::kAPagar, "-25000.459"));
  hl::closeBox(*f);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(duesviewSalida().aceptado.str(), "S");
  const std::vector<std::vector<std::string>> esperadas = {
      {"130510", "9", "egreso"},
  };
  auto filas = trabajo(usuario_);
  ASSERT_EQ(filas.size(), 3u);
  EXPECT_EQ(filas[0][3], "egreso") << "another module's rows stay";
  EXPECT_EQ(filas[1], (std::vector<std::string>{"130510", "800100200", "CR", "12-1", "01", "", "",
                                                "1020000.00", "20000.00", "3819.00", "rdc"}));
  EXPECT_EQ(filas[2], (std::vector<std::string>{"130510", "800100200", "CR", "12-3", "01", "", "",
                                                "25000.45", "25000.45", "0.00", "rdc"}));
  EXPECT_EQ(trabajo("otra").size(), 1u);
}

TEST_F(GrabarCuotasTest, ClosingWithNothingMarkedTakesTheEarlierPicksAndLeavesN) {
  anteriores();
  auto f = abrir();
  hl::closeBox(*f);
  EXPECT_EQ(duesviewSalida().aceptado.str(), "N");
  auto filas = trabajo(usuario_);
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(filas[0][3], "egreso");
}

TEST_F(GrabarCuotasTest, AFailedInsertKeepsTheEarlierPicksAndTheCallersN) {
  anteriores();
  auto f = abrir();
  marcar(*f, 1);
  root().execute(
      "CREATE TRIGGER tg_prueba_falla BEFORE INSERT ON tmp_rdc_creditos FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  hl::closeBox(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  EXPECT_EQ(duesviewSalida().aceptado.str(), "N");
  auto filas = trabajo(usuario_);
  ASSERT_EQ(filas.size(), 2u);
  EXPECT_EQ(filas[0][3], "viejo");
  EXPECT_EQ(filas[1][3], "egreso");
}

// The instalment routine from an ordinary user's session: payments count
// against interest first; no row for what is not an instalment of that
// debtor's credits.
TEST_F(FrmCuotasTest, TheInstalmentRoutineSplitsTheBalanceInterestFirst) {
  data::Connection s(conexionAdo().texto.trimmed());
  const struct {
    const char *numero, *saldo;
    long long tercero;
    const char *capital, *intereses;
  } casos[] = {
      {"12-1", "1020000", kCliente, "1000000.00", "20000.00"},
      {"12-1", "400000", kCliente, "400000.00", "0.00"},
      {"12-3", "-5000", kCliente, "-5000.00", "0.00"},
      {"12-1", "1020000", 900300400, nullptr, nullptr},
      {"12", "1020000", kCliente, nullptr, nullptr},
      {"FV-12-1", "1020000", kCliente, nullptr, nullptr},
      {"12-9", "1020000", kCliente, nullptr, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.numero) + " " + c.saldo);
    data::Recordset rs(s, "CALL sp_consulta_cuotascredito(?, ?, ?, ?)",
                       {1, c.numero, c.tercero, num(c.saldo)});
    if (!c.capital) {
      EXPECT_TRUE(rs.eof());
      continue;
    }
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["reg_capital"].str(), c.capital);
    EXPECT_EQ(rs["reg_intereses"].str(), c.intereses);
    EXPECT_EQ(rs["reg_tasamora"].decimal(), num("2.5"));
    EXPECT_EQ(rs["reg_tasa"].decimal(), num("1.8"));
    EXPECT_EQ(rs["reg_id"].int64(), 0);  // no refinancing holds the credit's own instalments
  }
  data::Recordset v(s,
                    "SELECT Teskalfvencuota(1, 'CR', '12-2') AS a, Teskalfvencuota(1, 'CR', "
                    "'FV 77') AS b, Teskalfvencuota(2, 'CR', '12-2') AS c");
  EXPECT_EQ(v["a"].str(), "2024-02-15");
  EXPECT_TRUE(v["b"].isNull());
  EXPECT_TRUE(v["c"].isNull());
}

}  // namespace
}  // namespace teskal::duesview
