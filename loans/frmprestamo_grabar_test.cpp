// The loan form's schedule, save and posting, driven headless by an ordinary
// user on the small credits company: the refusals before the call and before
// the save, a new credit with its voucher, a stored one saved again leaving
// one voucher, the missing accounts, a locked month and failures that leave
// nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "loans/frmprestamo.h"
#include "loans/prestamo_fixture.h"
#include "loans/rutina_sustituta_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::loans {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmPrestamoGrabarTest : public PrestamoTest {
 protected:
  void SetUp() override {
    PrestamoTest::SetUp();
    root().execute("DELETE FROM tervinculo WHERE tvinc_terid = 1144556677");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 1144556677");
    // The receivable and advance accounts, in the chart of the year the form
    // opens in and of the credits' year, with the motorcycles' income account.
    for (const char* ano : {"2024", "YEAR(CURDATE())"})
      root().execute(std::string("INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, "
                                 "puc_ma, puc_tipo_cxc, puc_tipo_antc, puc_tipo_fpago) "
                                 "SELECT 1, ") +
                     ano +
                     ", RPAD(c, 20, '0'), n, 'Aux', x, a, 1 FROM (SELECT '13059501' c, "
                     "'CARTERA CREDITOS' n, 1 x, 0 a UNION ALL SELECT '28050501', "
                     "'ANTICIPOS SOCIOS', 0, 1 UNION ALL SELECT '41559501', 'INTERESES', 0, 0) t");
  }
  std::shared_ptr<Form> abrir(const std::string& modo, const std::string& codigo = "") {
    auto& enviar = variablesAEnviar();
    enviar.modo = modo;
    enviar.codigo = codigo;
    enviar.ano = 0;
    auto r = h.open("FRMPRESTAMO", "LOANDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static std::string codigo(int numero) {
    std::string n = std::to_string(numero);
    return std::string(9, ' ') + std::string(11 - n.size(), '0') + n;
  }
  // A new credit of 10,000,000 in 12 at 24% from 15 March 2024 to a new
  // debtor, a MOTOCICLETA financed by ALFA INVERSIONES (or by no investor
  // chosen), calculated.
  std::shared_ptr<Form> nuevoCalculado(bool inversionista = true) {
    auto f = abrir("N");
    hl::choose(*f, "CBO-ESTADO", "Activo");
    hl::type(*f, "TXT-NIT", "1144556677");
    hl::type(*f, "TXT-1AP", "ZAPATA");
    hl::type(*f, "TXT-1N", "LUISA");
    hl::type(*f, "TXT-EMAIL", "lzapata@correo.co");
    hl::selectTab(*f, "FrmTab", 2);
    hl::chooseIndex(*f, "CBO-TIPOGAR", 1);
    if (inversionista) hl::chooseIndex(*f, "CBO-INVER", 1);
    hl::type(*f, "TXT-LINEA", "NMAX 155");
    hl::type(*f, "TXT-TOTAL", "10000000");
    hl::type(*f, "TXT-CUOTAS", "12");
    hl::type(*f, "TXT-TASA", "24");
    hl::pickDate(*f, "TXT-FECDES", "2024/03/15");
    h.messages.clear();
    hl::click(*f, "CMD-CALC");
    EXPECT_TRUE(h.messages.empty());
    return f;
  }
  std::string voucheres() {
    return valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_tipo = 'CRED'");
  }
};

TEST_F(FrmPrestamoGrabarTest, TheScheduleIsAskedWithoutChecksAndShownAsTheRoutineGivesIt) {
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", 2);
  // Nothing is refused first; the fields carry no sign, so a rate of -1 is
  // sent as 1.000.
  struct Caso {
    long long total;
    const char* cuotas;
    const char* tasa;
    int filas;
  };
  const Caso casos[] = {{0, "12", "24", 1}, {1000000, "0", "24", 1}, {1000000, "12", "-1", 13}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.total) + " " + c.cuotas + " " + c.tasa);
    hl::type(*f, "TXT-TOTAL", std::to_string(c.total));
    hl::type(*f, "TXT-CUOTAS", c.cuotas);
    hl::type(*f, "TXT-TASA", c.tasa);
    h.messages.clear();
    hl::click(*f, "CMD-CALC");
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(f->grid("TABCUOTAS").rows(), c.filas);
  }
  // The call carries the rate cut, never rounded.
  hl::type(*f, "TXT-TOTAL", "10000000");
  hl::type(*f, "TXT-CUOTAS", "12");
  hl::type(*f, "TXT-TASA", "24");
  hl::pickDate(*f, "TXT-FECDES", "2024/03/15");
  h.messages.clear();
  hl::click(*f, "CMD-CALC");
  EXPECT_TRUE(h.messages.empty());
  const auto& g = f->grid("TABCUOTAS");
  ASSERT_EQ(g.rows(), 13);
  EXPECT_EQ(g.value(1, 1), Decimal(934525));
  EXPECT_EQ(g.textMatrix(1, 2), "2024/04/15");
  EXPECT_EQ(g.value(12, 1), Decimal(934527));
  EXPECT_EQ(g.value(12, 6), Decimal(0));
  EXPECT_EQ(g.value(12, 8), Decimal(1214302));
  // A second click replaces the schedule.
  hl::type(*f, "TXT-CUOTAS", "3");
  hl::click(*f, "CMD-CALC");
  EXPECT_EQ(g.rows(), 4);
}

// The routine's rows as the grid holds them: the two balances keep their
// sign, every other amount and the instalment number are shown without it.
TEST_F(FrmPrestamoGrabarTest, OnlyTheBalancesOfTheRoutinesRowsKeepTheirSign) {
  RutinaSustituta calculo{root(), usuario_, "sp_calcula_cuotascredito", kCabeceraCalculaCuotas};
  calculo.sustituir(
      "SELECT -1 AS tmp_num, -100 AS tmp_cuota, '2024/04/15' AS tmp_fec, -5 AS tmp_si, "
      "-6 AS tmp_cap, -7 AS tmp_int, -8 AS tmp_sf, -9 AS tmp_acumcap, -10 AS "
      "tmp_acumint, -11 AS tmp_acumval");
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", 2);
  hl::type(*f, "TXT-TOTAL", "1000");
  hl::type(*f, "TXT-CUOTAS", "1");
  hl::click(*f, "CMD-CALC");
  const auto& g = f->grid("TABCUOTAS");
  ASSERT_EQ(g.rows(), 2);
  std::string fila;
  for (int c = 0; c < 10; ++c)
    fila += (c == 2 ? g.textMatrix(1, c) : g.value(1, c).toString(0)) + " ";
  EXPECT_EQ(fila, "1 100 2024/04/15 -5 6 7 -8 9 10 11 ");
}

// The accounts' lookup: a failure the server answers is told under the
// column's name and the lookup goes on with the other account; the opening
// goes on and the form stays open.
TEST_F(FrmPrestamoGrabarTest, AnAccountLookupThatFailsIsToldAndTheOtherIsStillLookedUp) {
  RutinaSustituta cuenta{
      root(), usuario_, "teskalmskcod2",
      "CREATE OR REPLACE FUNCTION teskalmskcod2(p_cod VARCHAR(20), p_desc VARCHAR(20)) RETURNS "
      "VARCHAR(20) DETERMINISTIC SQL SECURITY INVOKER "};
  cuenta.sustituir(
      "BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; "
      "RETURN p_cod; END");
  auto f = abrir("N");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método cuenta_cxc", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método cuenta_antic", 0), 0u)
      << h.messages[1].text;
  EXPECT_NE(h.messages[0].text.find("-  Error Id. "), std::string::npos);
  EXPECT_TRUE(f->isOpen());
}

// Of several receivable or advance accounts the chart offers, the first by
// its key is the one posted, not the lowest code.
TEST_F(FrmPrestamoGrabarTest, TheAccountsAreTheFirstTheChartHoldsByItsKey) {
  const char* kOtras = "('13050501', '28050101')";
  for (const char* ano : {"2024", "YEAR(CURDATE())"})
    root().execute(std::string("INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, "
                               "puc_tipo_cxc, puc_tipo_antc, puc_tipo_fpago) SELECT 1, ") +
                   ano +
                   ", RPAD(c, 20, '0'), 'OTRA', 'Aux', x, a, 1 FROM (SELECT '13050501' c, 1 x, "
                   "0 a UNION ALL SELECT '28050101', 0, 1) t");
  auto f = nuevoCalculado();
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  root().execute(std::string("DELETE FROM mae_puc WHERE empresa = 1 AND LEFT(puc_cod, 8) IN ") +
                 kOtras);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(DISTINCT lmov_cta ORDER BY lmov_cta) FROM movctb_det_2024 "
                  "WHERE mov_id = (SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = (SELECT "
                  "MAX(id1) FROM cred_creditos_cab WHERE cred_deudor = 1144556677))"),
            "13059501,28050501,41559501");
}

// The schedule's row is added once its ten fields are read: a routine's row
// missing a column adds nothing.
TEST_F(FrmPrestamoGrabarTest, AScheduleRowThatCannotBeReadWhollyIsNotAdded) {
  RutinaSustituta calculo{root(), usuario_, "sp_calcula_cuotascredito", kCabeceraCalculaCuotas};
  calculo.sustituir(
      "SELECT 1 AS tmp_num, 100 AS tmp_cuota, '2024/04/15' AS tmp_fec, 5 AS tmp_si, "
      "6 AS tmp_cap, 7 AS tmp_int, 8 AS tmp_sf, 9 AS tmp_acumcap, 10 AS tmp_acumint");
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", 2);
  hl::type(*f, "TXT-TOTAL", "1000");
  hl::type(*f, "TXT-CUOTAS", "1");
  h.messages.clear();
  hl::click(*f, "CMD-CALC");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método tmp_acumval", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 1);

  // A whole row: the instalment number keeps its last six digits, an amount
  // its last fourteen.
  calculo.sustituir(
      "SELECT 1234567 AS tmp_num, 123456789012345678 AS tmp_cuota, '2024/04/15' AS "
      "tmp_fec, 5 AS tmp_si, 6 AS tmp_cap, 7 AS tmp_int, 8 AS tmp_sf, 9 AS tmp_acumcap, "
      "10 AS tmp_acumint, 11 AS tmp_acumval");
  h.messages.clear();
  hl::click(*f, "CMD-CALC");
  EXPECT_TRUE(h.messages.empty());
  ASSERT_EQ(f->grid("TABCUOTAS").rows(), 2);
  EXPECT_EQ(f->grid("TABCUOTAS").value(1, 0), Decimal(234567));
  EXPECT_EQ(f->grid("TABCUOTAS").value(1, 1), Decimal(56789012345678));
  EXPECT_EQ(f->grid("TABCUOTAS").textMatrix(1, 2), "2024/04/15");

  // A table the routine reads that is not there ends the click with no
  // message.
  calculo.sustituir("SELECT * FROM cred_creditos_det");
  root().execute("RENAME TABLE cred_creditos_det TO cred_creditos_det_fuera");
  struct VolverDet {
    data::Connection& c;
    ~VolverDet() { c.execute("RENAME TABLE cred_creditos_det_fuera TO cred_creditos_det"); }
  } volverDet{root()};
  h.messages.clear();
  hl::click(*f, "CMD-CALC");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 1);
}

// The collection date is read as a text of ten characters: a longer one
// reaches its cell cut, a shorter one as it comes.
TEST_F(FrmPrestamoGrabarTest, TheCollectionDateReachesItsCellAsTenCharacters) {
  RutinaSustituta calculo{root(), usuario_, "sp_calcula_cuotascredito", kCabeceraCalculaCuotas};
  struct Caso {
    const char* devuelta;  // tmp_fec as the routine gives it
    const char* celda;
  };
  const Caso casos[] = {
      {"'2024/04/15 08:30:00'", "2024/04/15"},
      {"'2024/4/5'", "2024/4/5"},
  };
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", 2);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.devuelta);
    calculo.sustituir(std::string("SELECT 1 AS tmp_num, 100 AS tmp_cuota, ") + c.devuelta +
                      " AS tmp_fec, 5 AS tmp_si, 6 AS tmp_cap, 7 AS tmp_int, 8 AS tmp_sf, 9 AS "
                      "tmp_acumcap, 10 AS tmp_acumint, 11 AS tmp_acumval");
    h.messages.clear();
    hl::click(*f, "CMD-CALC");
    EXPECT_TRUE(h.messages.empty());
    ASSERT_EQ(f->grid("TABCUOTAS").rows(), 2);
    EXPECT_EQ(f->grid("TABCUOTAS").textMatrix(1, 2), c.celda);
  }
}

// A stored credit removed meanwhile by another session is written again under
// its number by the save.
TEST_F(FrmPrestamoGrabarTest, AStoredCreditGoneMeanwhileIsWrittenAgainUnderItsNumber) {
  auto f = abrir("E", codigo(12));
  ASSERT_TRUE(f && f->isOpen());
  hl::selectTab(*f, "FrmTab", 2);
  hl::chooseIndex(*f, "CBO-TIPOGAR", 1);
  root().execute("DELETE FROM cred_creditos_cab WHERE id1 = 12");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', COUNT(*), MAX(cred_valcred), MAX(cred_ctbid) > 0) FROM "
                  "cred_creditos_cab WHERE empresa = 1 AND id1 = 12"),
            "1|7400000|1");
}

// The save is over the credit whose number the box shows: after a load that
// ended on a failure (the schedule could not be read) the credit shown is
// updated, and a number typed into a new credit's box names the credit saved.
TEST_F(FrmPrestamoGrabarTest, TheSaveIsOverTheCreditTheNumberBoxShows) {
  const std::string creditos = "SELECT COUNT(*) FROM cred_creditos_cab WHERE empresa = 1";
  const std::string antes = valor(creditos);
  const std::string deudor = valor("SELECT cred_deudor FROM cred_creditos_cab WHERE id1 = 12");
  std::shared_ptr<Form> cargado;
  {
    root().execute("RENAME TABLE cred_creditos_det TO cred_creditos_det_fuera");
    struct Volver {
      data::Connection& c;
      ~Volver() { c.execute("RENAME TABLE cred_creditos_det_fuera TO cred_creditos_det"); }
    } volver{root()};
    cargado = abrir("E", codigo(12));
    ASSERT_TRUE(cargado && cargado->isOpen());
    ASSERT_EQ(h.messages.size(), 1u);
  }
  // The table is back; the form still shows credit 12 with no schedule.
  auto& f = *cargado;
  hl::selectTab(f, "FrmTab", 2);
  hl::chooseIndex(f, "CBO-TIPOGAR", 1);
  hl::type(f, "TXT-CUOTAS", "6");
  hl::click(f, "CMD-CALC");
  h.messages.clear();
  hl::click(f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(valor(creditos), antes);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cred_cuotas, cred_deudor) FROM cred_creditos_cab "
                  "WHERE empresa = 1 AND id1 = 12"),
            "6|" + deudor);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_det WHERE cred_id = 12"), "6");

  auto n = nuevoCalculado();
  hl::type(*n, "TXT-NUMID", "12");
  h.messages.clear();
  hl::click(*n, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(valor(creditos), antes);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cred_deudor, cred_cuotas) FROM cred_creditos_cab "
                  "WHERE empresa = 1 AND id1 = 12"),
            "1144556677|12");
}

// The save checks the identification and the state only; a line the voucher
// cannot take (an account not found) is the voucher kernel's refusal, told,
// and nothing is stored. The header takes the boxes
// as they stand, whatever the schedule was calculated from.
TEST_F(FrmPrestamoGrabarTest, TheSaveChecksTheStateAndTheKernelRefusesWhatCannotBePosted) {
  const auto creditos = [this] {
    return valor("SELECT COUNT(*) FROM cred_creditos_cab WHERE cred_deudor = 1144556677");
  };
  const auto rehusado = [&](Form& f) {
    h.messages.clear();
    hl::click(f, "CMD-SALVAR1");
    EXPECT_EQ(h.messages.size(), 1u);
    EXPECT_TRUE(f.isOpen());
    return h.messages.empty() ? std::string() : h.messages[0].text;
  };
  auto f = abrir("N");
  hl::type(*f, "TXT-NIT", "1144556677");
  // No state and no family chosen: the state is not looked at, the interest
  // line has no account.
  EXPECT_NE(rehusado(*f), "");
  EXPECT_EQ(creditos(), "0");
  hl::choose(*f, "CBO-ESTADO", "Activo");
  EXPECT_NE(rehusado(*f), "");
  EXPECT_EQ(creditos(), "0");
  // A family without income account.
  f = nuevoCalculado();
  hl::chooseIndex(*f, "CBO-TIPOGAR", 0);  // AUTOMOVIL has no income account
  EXPECT_NE(rehusado(*f), "");
  EXPECT_EQ(creditos(), "0");

  // A rate changed after the calculation is stored as typed, the schedule as shown.
  f = nuevoCalculado();
  hl::type(*f, "TXT-TASA", "24.5");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT(cred_tasa, '|', (SELECT COUNT(*) FROM cred_creditos_det d "
                  "WHERE d.cred_id = c.id1)) FROM cred_creditos_cab c WHERE cred_deudor = "
                  "1144556677"),
            "24.500|12");
  const std::string guardados = creditos();

  // The advance account, then the receivable one, not in the chart.
  root().execute("DELETE FROM mae_puc WHERE puc_cod = RPAD('28050501', 20, '0')");
  f = nuevoCalculado();
  EXPECT_NE(rehusado(*f), "");
  root().execute("DELETE FROM mae_puc WHERE puc_cod = RPAD('13059501', 20, '0')");
  f = nuevoCalculado();
  EXPECT_NE(rehusado(*f), "");
  EXPECT_EQ(creditos(), guardados);
}

TEST_F(FrmPrestamoGrabarTest, ANewCreditIsSavedWithItsPartiesAndOneBalancedVoucher) {
  auto f = nuevoCalculado();
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_FALSE(f->isOpen());
  const std::string id =
      valor("SELECT MAX(id1) FROM cred_creditos_cab WHERE cred_deudor = 1144556677");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cred_estado, cred_valcred, cred_cuotas, cred_tasa, "
                  "cred_fecha, cred_accionista) FROM cred_creditos_cab WHERE id1 = " +
                  id),
            "A|10000000|12|24.000|2024/03/15|2");
  // A new party is stored with its check digit and the name the lists show.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', TER_1APELLIDO, TER_1NOMBRE, TER_EMAIL, TER_DV, "
                  "TER_NOMBRE) FROM mae_terceros WHERE TER_NIT = 1144556677"),
            "ZAPATA|LUISA|lzapata@correo.co|6|ZAPATA LUISA");
  EXPECT_EQ(
      valor("SELECT COUNT(*) FROM tervinculo WHERE tvinc_terid = 1144556677 AND tvinc_vincid = 22"),
      "1");
  EXPECT_EQ(valor("SELECT CONCAT(COUNT(*), ':', SUM(cred_cap), ':', SUM(cred_int)) "
                  "FROM cred_creditos_det WHERE cred_id = " +
                  id),
            "12:10000000.00:1214302.00");
  EXPECT_EQ(valor("SELECT gar_linea FROM cred_creditos_gar WHERE cred_id = " + id), "NMAX 155");
  const std::string ctb = valor("SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = " + id);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_tipo, mov_num, mov_fec, mov_origen, mov_origen_id) "
                  "FROM movctb_cab_2024 WHERE id = " +
                  ctb),
            "CRED|" + id + "|2024-03-15|cred|0");
  // 12 instalments to the receivable, the capital to the advances, the interest to the family's
  // income.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_cta, ':', COUNT_D, ':', D, ':', C) ORDER BY "
                  "lmov_cta) FROM "
                  "(SELECT lmov_cta, COUNT(*) COUNT_D, SUM(lmov_debito) D, SUM(lmov_credito) C "
                  "FROM movctb_det_2024 WHERE mov_id = " +
                  ctb + " GROUP BY lmov_cta) t"),
            "13059501:12:11214302.00:0.00,28050501:1:0.00:10000000.00,41559501:1:0.00:1214302.00");
  // The whole capital in one line to the investor policy (its id as the third party).
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_ter, ':', lmov_credito) ORDER BY lmov_orden) "
                  "FROM movctb_det_2024 WHERE mov_id = " +
                  ctb + " AND lmov_cta = '28050501'"),
            "2:10000000.00");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(ldoc_num ORDER BY ldoc_num) FROM movctb_doc_2024 "
                  "WHERE mov_id = " +
                  ctb + " AND ldoc_vence = '2025-03-15'"),
            id + "-012," + id + "-012")
      << "the last instalment's and the capital line";
}

// The capital's line names the investor chosen; with none, its third party
// is 0, whatever the advance account asks.
TEST_F(FrmPrestamoGrabarTest, TheCapitalLineOfAnAccountThatAsksForAThirdPartyNamesTheInvestor) {
  const auto creditos = [this] {
    return valor("SELECT COUNT(*) FROM cred_creditos_cab WHERE cred_deudor = 1144556677");
  };
  struct Caso {
    const char* nombre;
    int pideTercero;  // puc_ter of the advance account
    bool inversionista;
    const char* mensaje;
    const char* terceroCapital;  // the capital line's third party
  };
  for (const Caso& c : {
           Caso{"sin inversionista, la cuenta pide tercero", 1, false,
                "El registro se ha guardado y contabilizado con éxito", "0"},
           Caso{"con inversionista", 1, true,
                "El registro se ha guardado y contabilizado con éxito", "2"},
           Caso{"sin inversionista, la cuenta no pide tercero", 0, false,
                "El registro se ha guardado y contabilizado con éxito", "0"},
       }) {
    SCOPED_TRACE(c.nombre);
    root().execute("UPDATE mae_puc SET puc_ter = ? WHERE puc_cod = RPAD('28050501', 20, '0')",
                   {c.pideTercero});
    const std::string antes = creditos();
    auto f = nuevoCalculado(c.inversionista);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(creditos(), std::to_string(std::stoi(antes) + 1));
    const std::string ctb = valor(
        "SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = (SELECT MAX(id1) FROM "
        "cred_creditos_cab WHERE cred_deudor = 1144556677)");
    EXPECT_EQ(valor("SELECT lmov_ter FROM movctb_det_2024 WHERE mov_id = " + ctb +
                    " AND lmov_cta = '28050501'"),
              c.terceroCapital);
  }
}

// A schedule of no rows posts as it stands: the header, the capital and the
// interest lines at 0, no control document.
TEST_F(FrmPrestamoGrabarTest, ACreditWithoutScheduleIsSavedWithItsVoucherAtZero) {
  auto f = abrir("N");
  hl::choose(*f, "CBO-ESTADO", "Activo");
  hl::type(*f, "TXT-NIT", "1144556677");
  hl::type(*f, "TXT-1AP", "ZAPATA");
  hl::selectTab(*f, "FrmTab", 2);
  hl::chooseIndex(*f, "CBO-TIPOGAR", 1);
  hl::chooseIndex(*f, "CBO-INVER", 1);
  hl::pickDate(*f, "TXT-FECDES", "2024/03/15");
  ASSERT_EQ(f->grid("TABCUOTAS").rows(), 1);
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  ASSERT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_FALSE(f->isOpen());
  const std::string id =
      valor("SELECT MAX(id1) FROM cred_creditos_cab WHERE cred_deudor = 1144556677");
  const std::string ctb = valor("SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = " + id);
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', mov_num, mov_origen) FROM movctb_cab_2024 WHERE id = " + ctb),
      id + "|cred");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(':', lmov_orden, lmov_cta, lmov_debito, "
                  "lmov_credito) ORDER BY lmov_orden) FROM movctb_det_2024 WHERE mov_id = " +
                  ctb),
            "1:28050501:0.00:0.00,2:41559501:0.00:0.00");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_doc_2024 WHERE mov_id = " + ctb), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_det WHERE cred_id = " + id), "0");
}

// A new borrower's birth date as the save stores it: the box's design date
// when nothing is typed, the date typed, none for a box emptied.
TEST_F(FrmPrestamoGrabarTest, TheBorrowersBirthDateIsStoredAsTheBoxShowsIt) {
  struct Caso {
    const char* escrito;  // nullptr: the box as it opens
    const char* mostrado;
    const char* guardado;
  };
  for (const Caso& c :
       {Caso{nullptr, "2021/10/22", "2021/10/22"}, Caso{"19900520", "1990/05/20", "1990/05/20"},
        Caso{"", "          ", "0000-00-00"}}) {
    SCOPED_TRACE(c.mostrado);
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 1144556677");
    auto f = nuevoCalculado();
    hl::selectTab(*f, "FrmTab", 0);
    if (c.escrito) hl::type(*f, "TXT-FECNAC", c.escrito);
    EXPECT_EQ(f->text("TXT-FECNAC").displayText(), c.mostrado);
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
    EXPECT_EQ(valor("SELECT IF(ter_fecnac = '0000-00-00', '0000-00-00', DATE_FORMAT(ter_fecnac, "
                    "'%Y/%m/%d')) FROM mae_terceros WHERE TER_NIT = 1144556677"),
              c.guardado);
  }
}

// A credit without interest still carries its interest line, at 0.
// A stored late-payment rate below zero shows with its sign and is saved
// again without it.
TEST_F(FrmPrestamoGrabarTest, TheLatePaymentRateIsSavedWithoutItsSign) {
  auto f = nuevoCalculado();
  hl::click(*f, "CMD-SALVAR1");
  const std::string id =
      valor("SELECT MAX(id1) FROM cred_creditos_cab WHERE cred_deudor = 1144556677");
  root().execute("UPDATE cred_creditos_cab SET cred_mora = -2.5 WHERE id1 = " + id);
  f = abrir("E", codigo(std::stoi(id)));
  ASSERT_TRUE(f && f->isOpen());
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(
      valor("SELECT CONCAT(cred_tasa, '|', cred_mora) FROM cred_creditos_cab WHERE id1 = " + id),
      "24.000|2.500");
}

TEST_F(FrmPrestamoGrabarTest, ACreditWithoutInterestKeepsItsInterestLineAtZero) {
  auto f = nuevoCalculado();
  hl::type(*f, "TXT-TASA", "0");
  hl::click(*f, "CMD-CALC");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  const std::string id =
      valor("SELECT MAX(id1) FROM cred_creditos_cab WHERE cred_deudor = 1144556677");
  EXPECT_EQ(valor("SELECT CONCAT(d.lmov_debito, '|', d.lmov_credito) FROM movctb_det_2024 d JOIN "
                  "movctb_cab_2024 c ON c.id = d.mov_id WHERE c.mov_tipo = 'CRED' AND c.mov_num "
                  "= '" +
                  id + "' AND d.lmov_concepto LIKE 'INTERESES DEL CREDITO%'"),
            "0.00|0.00");
}

TEST_F(FrmPrestamoGrabarTest, AStoredCreditSavedAgainKeepsOneVoucherAndNoOrphanRows) {
  auto f = nuevoCalculado();
  hl::click(*f, "CMD-SALVAR1");
  const std::string id =
      valor("SELECT MAX(id1) FROM cred_creditos_cab WHERE cred_deudor = 1144556677");
  const std::string primero = valor("SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = " + id);
  // A stored state the list does not show is kept by the save.
  root().execute("UPDATE cred_creditos_cab SET cred_estado = 'X' WHERE id1 = " + id);
  f = abrir("E", codigo(std::stoi(id)));
  ASSERT_TRUE(f && f->isOpen());
  hl::selectTab(*f, "FrmTab", 2);
  hl::type(*f, "TXT-CUOTAS", "24");
  hl::click(*f, "CMD-CALC");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  const std::string segundo = valor("SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = " + id);
  EXPECT_NE(segundo, primero);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_tipo = 'CRED' AND mov_num = '" +
                  id + "'"),
            "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 WHERE mov_id = " + primero), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_doc_2024 WHERE mov_id = " + primero), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 WHERE mov_id = " + segundo), "26");
  EXPECT_EQ(valor("SELECT cred_estado FROM cred_creditos_cab WHERE id1 = " + id), "X");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_det WHERE cred_id = " + id), "24");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_gar WHERE cred_id = " + id), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_cab WHERE cred_deudor = 1144556677"), "1");
}

TEST_F(FrmPrestamoGrabarTest, ALockedMonthOrAFailureLeavesNothingAndARetrySavesOnce) {
  root().execute("UPDATE movctb_bloqueo SET blq_mar = 1 WHERE empresa = 1 AND blq_ano = 2024");
  auto f = nuevoCalculado();
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El período 2024/03 está bloqueado");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_cab WHERE cred_deudor = 1144556677"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 1144556677"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tervinculo WHERE tvinc_terid = 1144556677"), "0");
  EXPECT_EQ(voucheres(), "0");
  root().execute("UPDATE movctb_bloqueo SET blq_mar = 0 WHERE empresa = 1 AND blq_ano = 2024");

  // A failure after the header, after the instalments and in the voucher,
  // told under the step it happened in: the voucher's header under the
  // header's, its lines and their control documents under the lines'.
  struct Falla {
    const char* tabla;
    const char* metodo;
  };
  const Falla fallas[] = {{"cred_creditos_gar", "Almacena Garantías"},
                          {"movctb_cab_2024", "ACTUALIZAR-CABECERA-"},
                          {"movctb_det_2024", "CONTABILIZAR-CUOTAS"},
                          {"movctb_doc_2024", "CONTABILIZAR-CUOTAS"}};
  for (const Falla& c : fallas) {
    SCOPED_TRACE(c.tabla);
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(std::string("Se generó error en el Método ") + c.metodo, 0),
              0u)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_cab WHERE cred_deudor = 1144556677"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_det d LEFT JOIN cred_creditos_cab c "
                    "ON c.id1 = d.cred_id WHERE c.id1 IS NULL"),
              "0");
    EXPECT_EQ(voucheres(), "0");
    root().execute("DROP TRIGGER prueba_falla");
  }
  // The hourglass stands while the success is told, and is back before the
  // form closes.
  h.messages.clear();
  std::vector<int> punteros;
  h.onMessage = [&](const auto&) { punteros.push_back(forms::mousePointer()); };
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(punteros, std::vector<int>{forms::pointer::kHourglass});
  EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_cab WHERE cred_deudor = 1144556677"), "1");
  EXPECT_EQ(voucheres(), "1");
}

TEST_F(FrmPrestamoGrabarTest, AStoredCreditWithCoDebtorsUpdatesItsPartiesAndLinks) {
  auto f = abrir("E", codigo(12));
  ASSERT_TRUE(f && f->isOpen());
  hl::selectTab(*f, "FrmTab", 2);
  hl::chooseIndex(*f, "CBO-TIPOGAR", 1);  // MOTOCICLETA, with its income account
  hl::selectTab(*f, "FrmTab", 0);
  hl::type(*f, "TXT-EMAIL", "");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");  // the stored schedule stands for its stored inputs
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', cred_estado, cred_codeudor1, cred_codeudor2, "
                  "cred_codeudor3, cred_valcred, cred_tasa) FROM cred_creditos_cab WHERE id1 = 12"),
            "B|80234561|0|1020304050|7400000|1.755");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(tvinc_terid ORDER BY tvinc_terid) FROM tervinculo "
                  "WHERE tvinc_vincid = 23"),
            "80234561,1020304050");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tervinculo WHERE tvinc_terid = 52413987 AND "
                  "tvinc_vincid = 22"),
            "1");
  EXPECT_EQ(valor("SELECT TER_CLASE_NIT FROM mae_terceros WHERE TER_NIT = 1020304050"), "13");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_gar WHERE cred_id = 12"), "1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cred_cuota ORDER BY cred_cuota) FROM cred_creditos_det "
                  "WHERE cred_id = 12"),
            "1,2,3");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 d JOIN cred_creditos_cab c "
                  "ON c.cred_ctbid = d.mov_id WHERE c.id1 = 12"),
            "5");  // three instalments, the capital and the interest
}

// What the save writes of the boxes: each text its column's first
// characters without its trailing blanks (leading ones stay), the stored
// party's other columns as they were, and the instalments' documents
// numbered by their row, whatever the stored instalment numbers.
TEST_F(FrmPrestamoGrabarTest, TheSaveWritesTheTextsToTheirWidthsAndNumbersTheDocumentsByRow) {
  root().execute(
      "UPDATE mae_terceros SET TER_NOMBRE = 'NOMBRE GUARDADO', TER_DV = 7 "
      "WHERE TER_NIT = 52413987");
  root().execute(
      "UPDATE cred_creditos_det SET cred_cuota = 5 WHERE cred_id = 12 AND "
      "cred_cuota = 3");
  auto f = abrir("E", codigo(12));
  ASSERT_TRUE(f && f->isOpen());
  hl::type(*f, "TXT-DIR", "  CALLE " + std::string(52, 'x') + "   ");
  hl::selectTab(*f, "FrmTab", 2);
  hl::chooseIndex(*f, "CBO-TIPOGAR", 1);  // MOTOCICLETA, with its income account
  hl::type(*f, "TXT-LINEA", " SPARK GT LINEA LARGA 2024");
  hl::type(*f, "TXT-PLACA", "ABC123-XYZ99");
  hl::type(*f, "TXT-COLOR", "ROJO   ");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', TER_DIR, TER_NOMBRE, TER_DV) FROM mae_terceros "
                  "WHERE TER_NIT = 52413987"),
            "  CALLE " + std::string(42, 'x') + "|NOMBRE GUARDADO|7");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', gar_linea, gar_placa, gar_color) FROM "
                  "cred_creditos_gar WHERE cred_id = 12"),
            " SPARK GT LINEA LARG|ABC123-XYZ|ROJO");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cred_cuota ORDER BY cred_cuota) FROM cred_creditos_det "
                  "WHERE cred_id = 12"),
            "1,2,5");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(DISTINCT o.ldoc_num ORDER BY o.ldoc_num) FROM "
                  "movctb_doc_2024 o JOIN cred_creditos_cab c ON c.cred_ctbid = o.mov_id "
                  "WHERE c.id1 = 12"),
            "12-001,12-002,12-003");
}

// Two users open one stored credit; each changes its term and saves, the
// second on what it read before the first saved. The second save replaces
// the voucher the first one posted (read under the credit's lock, not as the
// form loaded it): one voucher, the second schedule, no orphan rows.
TEST_F(FrmPrestamoGrabarTest, TwoSessionsSavingOneCreditLeaveOneVoucherAndTheLastSchedule) {
  auto a = abrir("E", codigo(12));
  auto b = abrir("E", codigo(12));
  ASSERT_TRUE(a && a->isOpen() && b && b->isOpen());
  for (auto* f : {a.get(), b.get()}) {
    hl::selectTab(*f, "FrmTab", 2);
    hl::chooseIndex(*f, "CBO-TIPOGAR", 1);
    hl::type(*f, "TXT-CUOTAS", f == a.get() ? "6" : "4");
    hl::click(*f, "CMD-CALC");
  }
  for (auto* f : {a.get(), b.get()}) {
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El registro se ha guardado y contabilizado con éxito");
  }
  const std::string ctb = valor("SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = 12");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_tipo = 'CRED' AND "
                  "mov_num = '12'"),
            "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024 WHERE mov_tipo = 'CRED' AND id = " + ctb),
            "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024 d LEFT JOIN movctb_cab_2024 c "
                  "ON c.id = d.mov_id WHERE c.id IS NULL"),
            "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_det WHERE cred_id = 12"), "4");
  EXPECT_EQ(valor("SELECT cred_cuotas FROM cred_creditos_cab WHERE id1 = 12"), "4");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_gar WHERE cred_id = 12"), "1");
}

}  // namespace
}  // namespace teskal::loans
