// The refinancing form called by name as the credits list calls it, driven
// headless by an ordinary user: the call texts, the opening with the
// credit's documents, the payment and count checks, the closing instalment's
// adjustment, and the save with its voucher, its refusals, failures that
// leave nothing, a locked month and two users on one credit.
#include "loans/frmrefinancia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text/text_routines.h"
#include "loans/refinancia_fixture.h"
#include "loans/rutina_sustituta_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::loans {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kMensajeAbono =
    "El valor del abono debe ser mayor a 0 y no debe ser mayor al saldo de Capital";
constexpr const char* kExito = "El registro se ha guardado y contabilizado con éxito";

std::string blancos(int n) { return std::string(n, ' '); }

TEST(LlamadaCuotas, TheCallTextsKeepTheirWidthsCharacterByCharacter) {
  struct Caso {
    const char* valor;
    long long cuotas;
    const char* tasa;
    const char* fecha;
    std::string esperado;
  };
  const std::string p = "CALL sp_calcula_cuotascredito(";
  const Caso casos[] = {
      {"10000000.00", 12, "2.5", "2024/03/15",
       p + blancos(6) + "10000000.00," + blancos(3) + "12," + blancos(2) + "2.500,'2024/03/15')"},
      {"1500000.50", 12, "18.5", "2021/11/05",
       p + blancos(7) + "1500000.50," + blancos(3) + "12," + blancos(1) + "18.500,'2021/11/05')"},
      {"-1234.50", 1, "5", "2021/10/22",
       p + blancos(9) + "-1234.50," + blancos(4) + "1," + blancos(2) + "5.000,'2021/10/22')"},
      {"0", 9999, "18.1234", "2021/10/22",
       p + blancos(13) + "0.00," + blancos(1) + "9999," + blancos(1) + "18.123,'2021/10/22')"},
      // Cents beyond two are cut, not rounded.
      {"100.009", 6, "0", "2024/01/31",
       p + blancos(11) + "100.00," + blancos(4) + "6," + blancos(2) + "0.000,'2024/01/31')"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    const std::string t = FRMREFINANCIA::llamadaCuotas(Decimal::fromString(c.valor), c.cuotas,
                                                       Decimal::fromString(c.tasa), c.fecha);
    EXPECT_EQ(t, c.esperado);
    EXPECT_EQ(t.size(), 75u);
  }
}

class FrmRefinanciaTest : public RefinanciaTest {
 protected:
  std::string balance(const std::string& ctb) {
    return valor(
        "SELECT CONCAT(SUM(lmov_debito), '=', SUM(lmov_credito), ':', COUNT(*)) FROM "
        "movctb_det_" +
        y() + " WHERE mov_id = " + ctb);
  }
  std::string cabeceras() {
    return valor(
        "SELECT IFNULL(GROUP_CONCAT(CONCAT_WS('|', id_cred, credr_estado, credr_valcred, "
        "credr_fecha, credr_cuotas, credr_tasa) ORDER BY id1 SEPARATOR ' '), '') "
        "FROM cred_creditos_cabr");
  }
  std::string comprobantesRef() {
    return valor("SELECT COUNT(*) FROM movctb_cab_" + y() + " WHERE mov_tipo = 'CREDR'");
  }
};

TEST_F(FrmRefinanciaTest, TheOpeningListsTheCreditsOpenDocumentsWithTheirTotals) {
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(f->caption().rfind("SW-2017.2.4- Refinanciación de Créditos - MOTOS DEL VALLE", 0), 0u)
      << f->caption();
  const auto& g = f->grid("TABDOC");
  ASSERT_EQ(g.rows(), 4);
  const char* numeros[] = {"7-1", "7-2", "7-3"};
  const char* saldos[] = {"423887.00", "323886.70", "-50.00"};
  const char* capitales[] = {"405369.00", "323886.70", "-50.00"};
  const char* intereses[] = {"18518.00", "0.00", "0.00"};
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(g.textMatrix(r, 0), "CR");
    EXPECT_EQ(g.textMatrix(r, 1), numeros[r - 1]);
    EXPECT_EQ(g.textMatrix(r, 3), y() + "/01/01");
    EXPECT_EQ(g.value(r, 7).toString(2), saldos[r - 1]);
    EXPECT_EQ(g.value(r, 9).toString(0), "0");
    EXPECT_EQ(g.value(r, 11).toString(2), capitales[r - 1]);
    EXPECT_EQ(g.value(r, 12).toString(2), intereses[r - 1]);
  }
  EXPECT_EQ(f->text("TxtTotal").value().toString(2), "729205.70");
  EXPECT_EQ(f->text("TxtTotint").value().toString(2), "18518.00");
  EXPECT_EQ(f->text("TxtBalance").value().toString(2), "-729205.70");
  EXPECT_EQ(f->text("TxtTasa").value().toString(3), "1.500");
  EXPECT_EQ(f->text("TxtCuotas").value().toInt64(), 1);
  EXPECT_EQ(f->text("txtNumid").value().toInt64(), 7);
  EXPECT_EQ(f->text("TxtFecha").text(), "2021/10/22");  // its design text, left as it is
  EXPECT_EQ(f->label("LblTercero").caption(),
            "Deudor : " + blancos(8) + "52,413,987 GÓMEZ RESTREPO MARÍA FERNANDA");
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 1);
  for (int c = 0; c < 10; ++c)
    EXPECT_EQ(f->grid("TABCUOTAS").colAlignment(c), c <= 1   ? forms::Align::Center
                                                    : c == 2 ? forms::Align::Right
                                                             : forms::Align::General)
        << c;
  // No cell of the documents can be edited, "Sel" neither.
  EXPECT_ANY_THROW(hl::editCell(*f, "TABDOC", 1, 7, "1"));
  EXPECT_ANY_THROW(hl::toggleCell(*f, "TABDOC", 1, 9));
  EXPECT_EQ(g.value(1, 7).toString(2), "423887.00");
}

TEST_F(FrmRefinanciaTest, WithoutACreditOrWithoutTheYearsTablesTheFormListsNothing) {
  // Credit 0 is looked for as any other: it has no documents.
  frmrefinanciaLinkageEntrada().clear();
  auto r = h.open("FRMREFINANCIA", "LOANDESK.DLL");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_TRUE(r.form && r.form->isOpen());
  EXPECT_EQ(r.form->grid("TABDOC").rows(), 1);
  r.form->close();

  // A credit without documents: the headings only and the totals at 0.
  h.messages.clear();
  auto f = abrir(9, 80234561);
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->grid("TABDOC").rows(), 1);
  EXPECT_TRUE(f->text("TxtTotal").value().isZero());
  abonar(*f, "1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kMensajeAbono);
  // No schedule comes of it, so the save refuses as for no payment; a
  // credit without documents has nothing further to be refused for.
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe dar un abono a capital para procesar refinanciación");
  EXPECT_EQ(comprobantesRef(), "0");
  f->close();

  h.messages.clear();
  root().execute("DROP TABLE movctb_doc_" + y());
  // A year without its tables lists nothing and says nothing; the totals
  // keep their design texts.
  auto g = abrir();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(g->grid("TABDOC").rows(), 1);
  EXPECT_TRUE(g->text("TxtCuotas").value().isZero());
  root().execute("CALL sp_crear_tablas_anio(" + y() + ")");

  // A connection that cannot be opened is told; the form stays open with
  // nothing listed.
  h.messages.clear();
  const std::string conexion = conexionAdo().texto.trimmed();
  conexionAdo().texto = "Server=127.0.0.1;Port=1;Database=nada;Uid=nadie;Pwd=x;";
  auto sin = abrir();
  conexionAdo().texto = conexion;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método ", 0), 0u) << h.messages[0].text;
  ASSERT_TRUE(sin && sin->isOpen());
  EXPECT_EQ(sin->grid("TABDOC").rows(), 1);
  EXPECT_EQ(sin->text("txtNumid").text(), "");
}

// The accounts' lookup: every failure, a chart that is not there too, is
// told under "OpenRS" while its query opens, and the opening goes on with the
// next account (the listing, which reads the chart too, then ends quietly on
// a missing one); the listing, which reads the receivable flag too, names
// the column the lookup read last.
TEST_F(FrmRefinanciaTest, AFailedAccountLookupIsNamedByTheTextSetLast) {
  const struct {
    const char* caso;
    const char* fuera;  // the statement that takes the table or column away
    const char* vuelta;
    std::vector<std::string> metodos;
  } casos[] = {
      {"sin plan de cuentas",
       "RENAME TABLE mae_puc TO mae_puc_fuera",
       "RENAME TABLE mae_puc_fuera TO mae_puc",
       {"OpenRS", "OpenRS"}},
      {"falla la cuenta por cobrar",
       "ALTER TABLE mae_puc RENAME COLUMN puc_tipo_cxc TO puc_tipo_cxc_fuera",
       "ALTER TABLE mae_puc RENAME COLUMN puc_tipo_cxc_fuera TO puc_tipo_cxc",
       {"OpenRS", "cuenta_inter"}},
      {"falla la cuenta de intereses",
       "ALTER TABLE mae_puc RENAME COLUMN puc_tipo_interesd TO puc_tipo_interesd_fuera",
       "ALTER TABLE mae_puc RENAME COLUMN puc_tipo_interesd_fuera TO puc_tipo_interesd",
       {"OpenRS"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    h.messages.clear();
    root().execute(c.fuera);
    struct Volver {
      data::Connection& con;
      const char* sql;
      ~Volver() { con.execute(sql); }
    } volver{root(), c.vuelta};
    auto f = abrir();
    ASSERT_TRUE(f && f->isOpen());
    std::vector<std::string> metodos;
    for (const auto& m : h.messages) {
      EXPECT_EQ(m.title, "Teskal - Valida Base de Datos");
      const std::string inicio = "Se generó error en el Método ";
      ASSERT_EQ(m.text.rfind(inicio, 0), 0u) << m.text;
      metodos.push_back(common::sinBlancosFinales(m.text.substr(inicio.size(), 20)));
    }
    EXPECT_EQ(metodos, c.metodos);
    EXPECT_EQ(f->text("txtNumid").value().toInt64(), 7);
    f->close();
  }
}

// Only the payment is checked; the count is sent by its last four digits
// (10012 as 12), 0 giving no instalment.
// The routine of each document, stood in for: it gives as capital the
// balance it received, interest on "7-0" and "7-1", and fails on "7-3". The
// rows listed before the failure stay, the totals keep what they showed, and
// the message names the column the accounts' lookup left; a balance of 14
// integer digits reaches the routine as its 13 low-order ones. The count of
// instalments is the two documents listed with interest: "Calcular cuotas"
// sends it.
TEST_F(FrmRefinanciaTest, AFailingDocumentStopsTheListingWithTheRowsBeforeItShown) {
  voucher(ano_, 904, y() + "-01-01", {{"7-0", "12345678901234.50", "0"}});
  RutinaSustituta consulta{
      root(), usuario_, "sp_consulta_cuotascredito",
      "CREATE OR REPLACE PROCEDURE sp_consulta_cuotascredito(p_empresa INT UNSIGNED, p_numero "
      "VARCHAR(20), p_tercero BIGINT UNSIGNED, p_saldo DECIMAL(18,2)) READS SQL DATA SQL "
      "SECURITY INVOKER "};
  consulta.sustituir(
      "BEGIN IF p_numero = '7-3' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END IF; SELECT p_saldo AS reg_capital, "
      "IF(p_numero IN ('7-0', '7-1'), 1, 0) AS reg_intereses, 0 AS reg_tasamora, "
      "0 AS reg_tasa, 0 AS reg_id; END");
  RutinaSustituta calculo{root(), usuario_, "sp_calcula_cuotascredito", kCabeceraCalculaCuotas};
  calculo.sustituir(
      "SELECT p_cuotas AS tmp_num, 0 AS tmp_cuota, '2024/02/15' AS tmp_fec, 0 AS tmp_si, "
      "0 AS tmp_cap, 0 AS tmp_int, 0 AS tmp_sf, 0 AS tmp_acumcap, 0 AS tmp_acumint, "
      "0 AS tmp_acumval");
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método cuenta_inter", 0), 0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
  const auto& g = f->grid("TABDOC");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 1), "7-0");
  EXPECT_EQ(g.value(1, 7).toString(2), "12345678901234.50");
  EXPECT_EQ(g.value(1, 11).toString(2), "2345678901234.50");
  EXPECT_EQ(g.textMatrix(3, 1), "7-2");
  EXPECT_EQ(g.value(3, 11).toString(2), "323886.70");
  // The totals as the design left them.
  EXPECT_TRUE(f->text("TxtCuotas").value().isZero());
  EXPECT_TRUE(f->text("TxtTotal").value().isZero());
  h.messages.clear();
  hl::click(*f, "CMD-CALC");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_EQ(f->grid("TABCUOTAS").rows(), 2);
  EXPECT_EQ(f->grid("TABCUOTAS").value(1, 0), Decimal(2));
}

TEST_F(FrmRefinanciaTest, ThePaymentIsCheckedBeforeTheScheduleAndTheCountIsNot) {
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  struct Caso {
    const char* abono;
    const char* cuotas;
    const char* mensaje;  // none: accepted
    int filas;            // of TABCUOTAS, the heading included
  };
  const Caso casos[] = {
      {"0", "12", kMensajeAbono, 1},      {"729205.71", "12", kMensajeAbono, 1},
      {"729205.70", "12", nullptr, 1},  // nothing left to refinance: no instalments
      {"100000", "0", nullptr, 1},        {"100000", "12", nullptr, 13},
      {"100000", "10012", nullptr, 13},   {"100000", "12000", nullptr, 2001},
      {"100000", "9999", nullptr, 10000},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.abono) + " " + c.cuotas);
    h.messages.clear();
    abonar(*f, c.abono, c.cuotas);
    if (c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida valor del Abono");
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_EQ(f->text("TxtTotal1").value(),
                Decimal::fromString("729205.70") - Decimal::fromString(c.abono));
    }
    EXPECT_EQ(f->grid("TABCUOTAS").rows(), c.filas);
  }
  // "Calcular cuotas" takes the count of the last accepted payment, not the
  // box's, and a second click gives the same grid.
  abonar(*f, "100000", "12");
  hl::type(*f, "TxtCuotas", "6");
  h.messages.clear();
  hl::click(*f, "CMD-CALC");
  hl::click(*f, "CMD-CALC");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 13);
}

// The payment's validation comes each time its box is left, changed or not;
// Enter validates it in place, and leaving it unchanged after Enter is that
// same validation.
TEST_F(FrmRefinanciaTest, ThePaymentIsValidatedEachTimeItsBoxIsLeft) {
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  h.messages.clear();
  for (int vez = 1; vez <= 2; ++vez) {  // "$0.00" as it opened, left twice
    hl::focus(*f, "TxtAbono");
    hl::focus(*f, "TxtCuotas");
    ASSERT_EQ(h.messages.size(), static_cast<std::size_t>(vez));
    EXPECT_EQ(h.messages.back().text, kMensajeAbono);
  }
  hl::type(*f, "TxtCuotas", "12");
  hl::type(*f, "TxtAbono", "100000");
  hl::focus(*f, "TxtTasa");
  EXPECT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(f->text("TxtTotal1").value(), Decimal::fromString("629205.70"));
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 13);
  h.messages.clear();
  hl::type(*f, "TxtAbono", "0");
  hl::press(*f, forms::vk::kReturn);
  hl::focus(*f, "TxtTasa");
  EXPECT_EQ(h.messages.size(), 1u);
  hl::focus(*f, "TxtAbono");
  hl::focus(*f, "TxtTasa");
  EXPECT_EQ(h.messages.size(), 2u);
}

// The confirmed payment's run: on the row numbered as the instalments to
// refinance the closing difference goes to TxtBalance and, when positive,
// comes off that instalment's value, whole pesos kept (a difference of 0.30
// lowers it by 1); "Calcular cuotas" adjusts nothing. A credit document of 1
// peso the instalment routine does not know ("7-9") raises the difference
// from -0.70 to 0.30. A count whose row never comes back (10012 is sent as
// 12) leaves TxtBalance and every row as they were.
TEST_F(FrmRefinanciaTest, TheClosingInstalmentTakesAPositiveClosingDifference) {
  struct Caso {
    const char* abono;
    const char* cuotas;
    bool abonoDe1;        // the "7-9" credit of 1 peso listed
    const char* balance;  // blank: the one the listing showed
    int rebaja;           // taken off the value of row 12
  };
  const Caso casos[] = {
      {"100000", "12", false, "-0.70", 0},
      {"100000", "12", true, "0.30", 1},
      {"100000", "10012", true, "", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.abono) + " " + c.cuotas);
    if (c.abonoDe1 && valor("SELECT COUNT(*) FROM movctb_cab_" + y() + " WHERE id = 906") == "0")
      voucher(ano_, 906, y() + "-01-01", {{"7-9", "0", "1"}});
    auto f = abrir();
    const Decimal listado = f->text("TxtBalance").value();
    abonar(*f, c.abono, c.cuotas);
    ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
    const auto& g = f->grid("TABCUOTAS");
    ASSERT_EQ(g.rows(), 13);
    EXPECT_EQ(f->text("TxtBalance").value(), *c.balance ? Decimal::fromString(c.balance) : listado);
    const Decimal cierre = g.value(12, 1);
    const Decimal capital = g.value(12, 4);
    const Decimal otra = g.value(11, 1);
    // The same schedule unadjusted: the count is the accepted one, 12 or 10012.
    hl::click(*f, "CMD-CALC");
    EXPECT_EQ(g.value(12, 1) - cierre, Decimal(c.rebaja));
    EXPECT_EQ(g.value(12, 4), capital);
    EXPECT_EQ(g.value(11, 1), otra);
    f->close();
  }
}

// A closing difference above the closing instalment's value leaves that
// value with what is left, whole pesos, without its sign: the routine's two
// rows collect 1,000,100 of the 729,205.70 owed, so with a payment of 100,000
// the difference is 370,894.30 and the instalment of 100 becomes 370,794.
TEST_F(FrmRefinanciaTest, AClosingDifferenceAboveTheInstalmentLeavesItWithoutSign) {
  RutinaSustituta calculo{root(), usuario_, "sp_calcula_cuotascredito", kCabeceraCalculaCuotas};
  calculo.sustituir(
      "SELECT 1 AS tmp_num, 1000000 AS tmp_cuota, '2024/02/15' AS tmp_fec, 1000100 AS "
      "tmp_si, 1000000 AS tmp_cap, 0 AS tmp_int, 100 AS tmp_sf, 1000000 AS tmp_acumcap, "
      "0 AS tmp_acumint, 1000000 AS tmp_acumval UNION ALL SELECT 2, 100, '2024/03/15', "
      "100, 100, 0, 0, 1000100, 0, 1000100");
  auto f = abrir();
  h.messages.clear();
  abonar(*f, "100000", "2");
  ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto& g = f->grid("TABCUOTAS");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(f->text("TxtBalance").value().toString(2), "370894.30");
  EXPECT_EQ(g.value(2, 1), Decimal(370794));
  EXPECT_EQ(g.value(1, 1), Decimal(1000000));
  EXPECT_EQ(g.value(2, 4), Decimal(100));
}

// The schedule's columns are read in the grid's order: of two columns the
// routine does not return, the failure names the first of them in that order.
TEST_F(FrmRefinanciaTest, TheScheduleIsReadInGridOrder) {
  RutinaSustituta calculo{root(), usuario_, "sp_calcula_cuotascredito", kCabeceraCalculaCuotas};
  // No date and no balance before the instalment.
  calculo.sustituir(
      "SELECT 1 AS tmp_num, 100 AS tmp_cuota, 6 AS tmp_cap, 7 AS tmp_int, 8 AS tmp_sf, "
      "9 AS tmp_acumcap, 10 AS tmp_acumint, 11 AS tmp_acumval");
  auto f = abrir();
  h.messages.clear();
  abonar(*f, "100000", "12");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método tmp_fec", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 1);
}

// The schedule is in whole pesos: the cents of the amount refinanced stay in
// the control figure, and a voucher they would leave unbalanced is refused,
// nothing stored.
TEST_F(FrmRefinanciaTest, TheScheduleIsInWholePesosAndTheCentsStayInTheControlFigure) {
  struct Caso {
    const char* abono;
    const char* diferencia;
    const char* refinanciado;  // credr_valcred, with the amount's cents
    bool grabado;
  };
  const Caso casos[] = {{"100000", "-0.70", "629205.70", false},
                        {"100000.70", "0.00", "629205.00", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.abono);
    auto f = abrir();
    abonar(*f, c.abono, "12");
    ASSERT_TRUE(h.messages.empty()) << h.messages[0].text;
    const auto& g = f->grid("TABCUOTAS");
    ASSERT_EQ(g.rows(), 13);
    EXPECT_EQ(f->text("TxtBalance").value().toString(2), c.diferencia);
    Decimal capital;
    for (int r = 1; r < g.rows(); ++r) {
      for (int k = 1; k < 10; ++k)
        if (k != 2) {
          EXPECT_EQ(g.value(r, k), g.value(r, k).truncate(0)) << r << "," << k;
        }
      capital += g.value(r, 4);
    }
    EXPECT_EQ(capital.toString(2), "629205.00");
    EXPECT_TRUE(g.value(12, 6).isZero());
    EXPECT_EQ(g.value(12, 7).toString(2), "629205.00");
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[0].text, "Está seguro de generar la nueva financiación ?");
    EXPECT_EQ(h.messages[1].text, c.grabado
                                      ? kExito
                                      : "El comprobante debe tener sumas iguales en Débitos y "
                                        "Créditos");
    h.messages.clear();
    if (!c.grabado) {
      EXPECT_TRUE(f->isOpen());
      EXPECT_EQ(comprobantesRef(), "0");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_detr"), "0");
      EXPECT_EQ(cabeceras(), "7|Activo|800000.00|2024/05/15|4|1.500");
      f->close();
      continue;
    }
    EXPECT_FALSE(f->isOpen());
    const std::string ctb = valor("SELECT MAX(credr_ctbid) FROM cred_creditos_cabr");
    const std::string b = balance(ctb);
    EXPECT_EQ(b.substr(0, b.find('=')), b.substr(b.find('=') + 1, b.find(':') - b.find('=') - 1))
        << b;
    EXPECT_EQ(valor("SELECT SUM(cred_cap) FROM cred_creditos_detr"), "629205.00");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_detr WHERE cred_valcta <> "
                    "TRUNCATE(cred_valcta, 0) OR cred_int <> TRUNCATE(cred_int, 0)"),
              "0");
    EXPECT_EQ(valor("SELECT credr_valcred FROM cred_creditos_cabr WHERE credr_ctbid = " + ctb),
              c.refinanciado);
  }
}

TEST_F(FrmRefinanciaTest, ASavedRefinancingStoresItsScheduleAndPostsOneVoucher) {
  auto f = abrir();
  abonar(*f, "100000.70", "12");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, kExito);
  // The documents are the credit's own: no earlier refinancing gives way.
  EXPECT_EQ(cabeceras(),
            "7|Activo|800000.00|2024/05/15|4|1.500 7|Activo|629205.00|" + y() + "/01/15|12|1.500");
  const std::string id = valor("SELECT MAX(id1) FROM cred_creditos_cabr");
  const std::string ctb = valor("SELECT credr_ctbid FROM cred_creditos_cabr WHERE id1 = " + id);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_tipo, mov_num, mov_fec, mov_estado, mov_origen, "
                  "mov_origen_id, mov_ter_id, mov_concepto) FROM movctb_cab_" +
                  y() + " WHERE id = " + ctb),
            "CREDR|7|" + y() + "-01-15|Activo|cred|" + id + "|52413987|CAUSA CREDITO REFINANCIADO");
  // Three reversals, the payment, the unearned interest, twelve instalments
  // and the schedule's interest.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_" + y() + " WHERE mov_id = " + ctb), "18");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS('|', lmov_cta, lmov_debito, lmov_credito, "
                  "lmov_concepto) ORDER BY lmov_orden SEPARATOR ' / ') FROM movctb_det_" +
                  y() + " WHERE mov_id = " + ctb + " AND lmov_orden <= 5"),
            "13050501|0.00|423887.00|REVERSA CUOTA REFINANCIADA / "
            "13050501|0.00|323886.70|REVERSA CUOTA REFINANCIADA / "
            "13050501|50.00|0.00|REVERSA CUOTA REFINANCIADA / "
            "13050501|100000.70|0.00|ABONO A CAPITAL EN REFINANCIACION / "
            "27050501|18518.00|0.00|REVERSA INTERES NO CAUSADOS REFINANCIACION");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', d.lmov_concepto, o.ldoc_tipdoc, o.ldoc_num) FROM "
                  "movctb_det_" +
                  y() + " d JOIN movctb_doc_" + y() +
                  " o ON o.lmov_id = d.lmov_id WHERE d.mov_id = " + ctb + " AND d.lmov_orden = 12"),
            "CUOTA 007 DEL PRESTAMO 7          REFINANCIADO|CREDR|7-REF-007");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_" + y() + " WHERE mov_id = " + ctb +
                  " AND lmov_ter <> 52413987"),
            "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_detr WHERE credr_id = " + id), "12");

  // Opened again, the credit's documents are the payment and the new instalments.
  h.messages.clear();
  auto g = abrir();
  ASSERT_TRUE(g && g->isOpen());
  const auto& t = g->grid("TABDOC");
  ASSERT_EQ(t.rows(), 14);
  EXPECT_EQ(t.textMatrix(1, 1), "7");
  EXPECT_EQ(t.value(1, 7).toString(2), "100000.70");
  EXPECT_EQ(t.textMatrix(2, 1), "7-REF-001");
  EXPECT_EQ(t.textMatrix(13, 1), "7-REF-012");
  // The refinanced instalments split by the refinancing's schedule: what is
  // owed of capital is the amount refinanced again.
  EXPECT_EQ(t.value(2, 11).toString(2),
            valor("SELECT cred_cap FROM cred_creditos_detr WHERE credr_id = " + id +
                  " AND cred_cuota = 1"));
  EXPECT_EQ(g->text("TxtTotal").value().toString(2), "629205.00");
  EXPECT_EQ(g->text("TxtCuotas").value().toInt64(), 12);
}

// The part of a document's number before its "-" is compared with the
// credit's id as a number: leading zeros name the same credit.
TEST_F(FrmRefinanciaTest, ADocumentNumberWithLeadingZerosIsTheCredits) {
  voucher(ano_, 906, y() + "-01-01", {{"007-9", "1000", "0"}, {"70-1", "500", "0"}});
  auto f = abrir();
  const auto& g = f->grid("TABDOC");
  ASSERT_EQ(g.rows(), 5);
  EXPECT_EQ(g.textMatrix(1, 1), "007-9");
  EXPECT_EQ(g.value(1, 7).toString(2), "1000.00");
  EXPECT_EQ(g.textMatrix(2, 1), "7-1");
}

// The refinancing the last listed document belongs to (its reg_id) gives way
// to the new one; the interest lines go to the deferred-interest account of
// the opening, at 0 as well; the payment's document is of type "CRED ".
TEST_F(FrmRefinanciaTest, TheLastDocumentsRefinancingGivesWayAndTheInterestLinesAreAlwaysThere) {
  const std::string anterior = valor("SELECT MAX(id1) FROM cred_creditos_cabr");
  root().execute(
      "INSERT INTO cred_creditos_detr (credr_id, cred_cuota, cred_valcta, cred_feccta, cred_cap) "
      "VALUES (?, 1, 1000, '2024/06/15', 1000)",
      {anterior});
  // The earlier refinancing's voucher is of type CREDR and the credit's number.
  voucher(ano_, 905, y() + "-01-01", {{"7-REF-001", "1000", "0"}});
  root().execute("UPDATE movctb_cab_" + y() +
                 " SET mov_tipo = 'CREDR', mov_num = '7' WHERE id = 905");
  // Another credit's refinancing is not touched.
  root().execute(
      "INSERT INTO cred_creditos_cabr (empresa, id_cred, credr_valcred, credr_fecha, "
      "credr_cuotas, credr_tasa) VALUES (1, 70, 5000, '2024/05/15', 1, 1.5)");
  auto f = abrir();
  ASSERT_EQ(f->grid("TABDOC").rows(), 5);
  EXPECT_EQ(f->grid("TABDOC").textMatrix(4, 1), "7-REF-001");
  hl::type(*f, "TxtTasa", "0");
  // A base date typed without its zeros is the header's and the voucher's.
  abonar(*f, "100000.70", "12", y() + "/1/5");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, kExito);
  const std::string nueva = valor("SELECT MAX(id1) FROM cred_creditos_cabr");
  // A second voucher CREDR 7 of the year.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', c.credr_fecha, m.mov_tipo, m.mov_num, m.mov_fec) "
                  "FROM cred_creditos_cabr c JOIN movctb_cab_" +
                  y() + " m ON m.id = c.credr_ctbid WHERE c.id1 = " + nueva),
            y() + "/01/05|CREDR|7|" + y() + "-01-05");
  EXPECT_EQ(comprobantesRef(), "2");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(id1 = " + nueva +
                  ", ':', id_cred, ':', "
                  "credr_estado) ORDER BY id1) FROM cred_creditos_cabr"),
            "0:7:Refinancia,0:70:Activo,1:7:Activo");
  const std::string ctb = valor("SELECT credr_ctbid FROM cred_creditos_cabr WHERE id1 = " + nueva);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS('|', lmov_cta, lmov_debito, lmov_credito, "
                  "lmov_concepto) ORDER BY lmov_orden SEPARATOR ' / ') FROM movctb_det_" +
                  y() + " WHERE mov_id = " + ctb + " AND lmov_cta NOT LIKE '1305%'"),
            "27050501|18518.00|0.00|REVERSA INTERES NO CAUSADOS REFINANCIACION / "
            "27050501|0.00|0.00|INTERESES DEL CREDITO 7          REFINANCIADO");
  EXPECT_EQ(valor("SELECT CONCAT(o.ldoc_tipdoc, '|', o.ldoc_num) FROM movctb_det_" + y() +
                  " d JOIN movctb_doc_" + y() + " o ON o.lmov_id = d.lmov_id WHERE d.mov_id = " +
                  ctb + " AND d.lmov_concepto = 'ABONO A CAPITAL EN REFINANCIACION'"),
            "CRED |7");
}

TEST_F(FrmRefinanciaTest, TheSaveRefusesWhatCannotBePostedAndNoKeepsTheForm) {
  auto f = abrir();
  // No payment given, so no schedule yet (a payment typed makes one as its box is left).
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe dar un abono a capital para procesar refinanciación");
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida proceso de Refinanciación");

  // A payment over the balance, left in its box: its check as the box is
  // left; the save posts it against the schedule of the payment before, a
  // voucher the kernel refuses, and nothing is stored.
  abonar(*f, "100000.70", "12");
  h.messages.clear();
  hl::type(*f, "TxtAbono", "900000");
  h.answers.push_back(mb::kOk);  // the payment's check as the box is left
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 3u);
  EXPECT_EQ(h.messages[0].text, kMensajeAbono);
  EXPECT_EQ(h.messages[2].text, "El comprobante debe tener sumas iguales en Débitos y Créditos");
  EXPECT_EQ(comprobantesRef(), "0");

  // The answer No.
  abonar(*f, "100000.70", "12");
  h.messages.clear();
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR1");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 13);
  EXPECT_EQ(cabeceras(), "7|Activo|800000.00|2024/05/15|4|1.500");

  // An account the opening did not find: its lines go without account and
  // the kernel refuses the voucher.
  for (const char* cuenta : {"27050501", "13050501"}) {
    SCOPED_TRACE(cuenta);
    root().execute("UPDATE mae_puc SET puc_ma = 'May' WHERE puc_cod = RPAD(?, 20, '0')",
                   {std::string(cuenta)});
    h.messages.clear();
    auto g = abrir();
    abonar(*g, "100000.70", "12");
    h.answers.push_back(mb::kYes);
    hl::click(*g, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 2u) << h.messages.back().text;
    EXPECT_NE(h.messages[1].text.find("no tiene cuenta"), std::string::npos) << h.messages[1].text;
    EXPECT_TRUE(g->isOpen());
    g->close();
  }
  EXPECT_EQ(comprobantesRef(), "0");
}

TEST_F(FrmRefinanciaTest, ALockedMonthOrAFailureLeavesNothingAndARetrySavesOnce) {
  root().execute("UPDATE movctb_bloqueo SET blq_ene = 1 WHERE empresa = 1 AND blq_ano = ?", {ano_});
  auto f = abrir();
  abonar(*f, "100000.70", "12");
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "El período " + y() + "/01 está bloqueado");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(cabeceras(), "7|Activo|800000.00|2024/05/15|4|1.500");
  root().execute("UPDATE movctb_bloqueo SET blq_ene = 0 WHERE empresa = 1 AND blq_ano = ?", {ano_});

  // A failure after the header, after the instalments and in the voucher.
  const std::string tablas[] = {"cred_creditos_detr", "movctb_cab_" + y(), "movctb_doc_" + y()};
  for (const std::string& t : tablas) {
    SCOPED_TRACE(t);
    root().execute("CREATE TRIGGER prueba_falla BEFORE INSERT ON " + t +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMD-SALVAR1");
    EXPECT_EQ(h.messages.size(), 2u);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cabeceras(), "7|Activo|800000.00|2024/05/15|4|1.500");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_detr"), "0");
    EXPECT_EQ(comprobantesRef(), "0");
    root().execute("DROP TRIGGER prueba_falla");
  }
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 13);
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, kExito);
  EXPECT_EQ(comprobantesRef(), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_cabr"), "2");
}

// Two users open one credit and calculate; the second saves on documents
// the first already reversed and is refused, so the old instalments are
// reversed once. The first's base date may be after the day the listing
// reads up to, in this year or the next: its documents are not listed, and
// the refusal is still the form's, not the taken voucher number's (nor, in
// the next year's tables, none at all).
TEST_F(FrmRefinanciaTest, TwoSessionsRefinancingOneCreditPostOnce) {
  tablasDelAnio(ano_ + 1);
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {usuario_});
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano) VALUES (1, ?)", {ano_ + 1});
  root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = ?", {ano_ + 1});
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_nat, puc_tipo_cxc, "
      "puc_tipo_fpago, puc_tipo_interesd) SELECT empresa, ?, puc_cod, puc_nom, puc_ma, puc_nat, "
      "puc_tipo_cxc, puc_tipo_fpago, puc_tipo_interesd FROM mae_puc WHERE empresa = 1 AND "
      "puc_ano = ?",
      {ano_ + 1, ano_});
  const std::string siguiente = std::to_string(ano_ + 1);
  const std::string casos[] = {y() + "/01/15", y() + "/04/10", siguiente + "/01/15"};
  for (const std::string& fecha : casos) {
    SCOPED_TRACE(fecha);
    documentosDelCredito({ano_ + 1});
    h.messages.clear();
    auto a = abrir();
    auto b = abrir();
    ASSERT_TRUE(a && a->isOpen() && b && b->isOpen());
    abonar(*a, "100000.70", "12", fecha);
    abonar(*b, "200000.70", "6");
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    hl::click(*a, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text, kExito);
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    hl::click(*b, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text,
              "Los documentos del crédito cambiaron; abra de nuevo la refinanciación");
    EXPECT_TRUE(b->isOpen());
    EXPECT_EQ(valor("SELECT (SELECT COUNT(*) FROM movctb_cab_" + y() +
                    " WHERE mov_tipo = 'CREDR') + (SELECT COUNT(*) FROM movctb_cab_" + siguiente +
                    " WHERE mov_tipo = 'CREDR')"),
              "1");
    // The first session's and the earlier one (the documents are the credit's
    // own, which name no refinancing to give way).
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_cabr WHERE credr_estado = 'Activo'"), "2");
    b->close();
  }
}

}  // namespace
}  // namespace teskal::loans
