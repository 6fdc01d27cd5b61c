// The refinancings view called by name as the loan form calls it, driven
// headless by an ordinary user on the small credits company: the groups of a
// credit refinanced twice, a credit never refinanced, the failures.
#include "loans/frmverrefin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "loans/credit_records.h"
#include "loans/politicas_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::loans {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmVerRefinTest : public PoliticasTest {
 protected:
  std::shared_ptr<Form> abrir(long long credito) {
    linkageEmpresa().nombre = "MOTOS DEL VALLE S.A.S.";
    frmverrefinLinkageEntrada().credito = credito;
    auto r = h.open("FRMVERREFIN", "LOANDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The grid's rows as shown, cells joined by "|", trailing empty cells dropped.
  static std::vector<std::string> filas(const Form& f) {
    std::vector<std::string> t;
    const auto& g = f.grid("TABCUOTAS");
    for (int r = 1; r < g.rows(); ++r) {
      std::string s;
      for (int c = 0; c < g.cols(); ++c) s += (c ? "|" : "") + g.displayText(r, c);
      s.erase(s.find_last_not_of('|') + 1);
      t.push_back(s);
    }
    return t;
  }
};

TEST_F(FrmVerRefinTest, EachRefinancingIsAGroupWithItsInstalmentsInOrder) {
  // The second refinancing's rows are stored before the first's: still one group each.
  auto f = abrir(7);
  ASSERT_TRUE(f);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->caption().rfind("SW-2017.2.4- Crédito Refinanciado - MOTOS DEL VALLE S.A.S.", 0), 0u)
      << f->caption();
  EXPECT_EQ(f->text("txtNumid").value().toInt64(), 7);
  // The id is an ordinary box: it takes typing, and the view reads nothing from it.
  hl::type(*f, "txtNumid", "12");
  EXPECT_EQ(f->text("txtNumid").value().toInt64(), 12);
  const auto& g = f->grid("TABCUOTAS");
  const std::vector<std::string> titulos = {
      "Cuota",     "Valor Cuota",     "Fecha Recaudo",     "Saldo Anterior", "Abono a Capital",
      "Intereses", "Saldo PostCuota", "Capital Acumulado", "Intereses Acum", "Acumulado Pagos"};
  const int anchos[] = {495, 1695, 1275, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
  for (int c = 0; c < 10; ++c) {
    EXPECT_EQ(g.textMatrix(0, c), titulos[c]);
    EXPECT_EQ(g.colWidth(c), anchos[c]);
    EXPECT_EQ(g.colFormat(c), c == 0 ? "#" : "#,###");
  }
  // Company 2's refinancing of its own number 7 is not shown.
  EXPECT_EQ(filas(*f),
            (std::vector<std::string>{
                "==>|829,199|2024/04/20|3|Refinancia",
                "",
                "1|284,856|2024/05/20|829,198|272,398|12,458|556,799|272,398|12,458|284,856",
                "2|284,856|2024/06/20|556,799|276,491|8,365|280,308|548,889|20,823|569,713",
                "3|284,519|2024/07/20|280,308|280,308|4,211||829,198|25,034|854,233",
                "",
                "==>|417,748|2024/05/20|4|Activo",
                "",
                "1|106,321|2024/06/20|417,748|100,045|6,276|317,703|100,045|6,276|106,321",
                "2|106,321|2024/07/20|317,703|101,548|4,773|216,154|201,593|11,050|212,643",
                "3|106,321|2024/08/20|216,154|103,074|3,247|113,080|304,668|14,297|318,965",
                "4|106,321|2024/09/20|104,759|104,759|1,562||417,748|7,536|425,284",
            }));
  // The amount refinanced keeps its cents; the instalments' are cut.
  EXPECT_EQ(g.value(1, 1), Decimal::fromString("829198.55"));
  EXPECT_EQ(g.value(3, 1), Decimal(284856));
  EXPECT_EQ(g.value(7, 1), Decimal::fromString("417748.4"));
  // It writes nothing.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_creditos_cabr"), "3");
}

TEST_F(FrmVerRefinTest, ACreditNeverRefinancedShowsOnlyTheHeadings) {
  auto f = abrir(9);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 1);
  EXPECT_EQ(f->text("txtNumid").value().toInt64(), 9);
  EXPECT_NE(f->caption().find("- Crédito Refinanciado - "), std::string::npos);
  EXPECT_TRUE(h.messages.empty());
}

// Only the balances before and after an instalment are received signed;
// every other amount is shown as its size.
TEST_F(FrmVerRefinTest, OnlyTheTwoBalancesKeepTheirSign) {
  root().execute(
      "INSERT INTO cred_creditos_cabr (id1, empresa, id_cred, credr_estado, credr_valcred, "
      "credr_fecha, credr_cuotas, credr_tasa) VALUES (24, 1, 9, 'Activo', 1000, '2024/07/20', 1, "
      "1)");
  root().execute(
      "INSERT INTO cred_creditos_detr (credr_id, cred_cuota, cred_valcta, cred_feccta, cred_sa, "
      "cred_cap, cred_int, cred_sf, cred_acucap, cred_acuint, cred_acupag) VALUES (24, 1, -1100, "
      "'2024/08/20', -1000, -1050, -50, -2050, -1050, -50, -1100)");
  auto f = abrir(9);
  ASSERT_TRUE(f);
  EXPECT_TRUE(h.messages.empty());
  ASSERT_EQ(filas(*f).size(), 3u);
  EXPECT_EQ(filas(*f)[2], "1|1,100|2024/08/20|-1,000|1,050|50|-2,050|1,050|50|1,100");
}

TEST_F(FrmVerRefinTest, EachFailureTakesItsCourseAndTheViewStaysOpen) {
  // The fill's query fails three ways: a table that is not there ends it
  // without a message, a server warning (code 1) shows nothing and goes on,
  // any other failure is told and ends it; the view stays open with its
  // headings and the credit's number.
  enum class Falla { SinTabla, Aviso, Otra };
  for (const Falla falla : {Falla::SinTabla, Falla::Aviso, Falla::Otra}) {
    SCOPED_TRACE(static_cast<int>(falla));
    root().execute("RENAME TABLE cred_creditos_detr TO cred_creditos_detr_fuera");
    struct Volver {
      data::Connection& c;
      ~Volver() {
        c.execute("DROP VIEW IF EXISTS cred_creditos_detr");
        c.execute("DROP FUNCTION IF EXISTS f_falla_vista");
        c.execute("RENAME TABLE cred_creditos_detr_fuera TO cred_creditos_detr");
      }
    } volver{root()};
    if (falla != Falla::SinTabla) {
      root().execute(
          std::string("CREATE FUNCTION f_falla_vista() RETURNS INT NOT DETERMINISTIC BEGIN "
                      "SIGNAL SQLSTATE '45000' SET ") +
          (falla == Falla::Aviso ? "MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'"
                                 : "MESSAGE_TEXT = 'falla de prueba'") +
          "; RETURN 1; END");
      root().execute(
          "CREATE SQL SECURITY DEFINER VIEW cred_creditos_detr AS SELECT * FROM "
          "cred_creditos_detr_fuera WHERE f_falla_vista() = 1");
    }
    h.messages.clear();
    auto f = abrir(7);
    ASSERT_TRUE(f && f->isOpen());
    if (falla == Falla::Otra) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    EXPECT_EQ(f->grid("TABCUOTAS").rows(), 1);
    EXPECT_EQ(f->text("txtNumid").value().toInt64(), 7);
    f->close();
  }

  // Without a connection the credit's number is not shown either.
  h.messages.clear();
  conexionAdo().texto = userConnectionText(usuario_, "otra-clave");
  auto g = abrir(7);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
  EXPECT_EQ(h.messages[0].style, mb::kCritical);
  ASSERT_TRUE(g && g->isOpen());
  EXPECT_EQ(g->grid("TABCUOTAS").rows(), 1);
  EXPECT_EQ(g->text("txtNumid").text(), "");
  g->close();
}

}  // namespace
}  // namespace teskal::loans
