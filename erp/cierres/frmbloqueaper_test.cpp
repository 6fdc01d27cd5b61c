#include "erp/cierres/frmbloqueaper.h"

#include <gtest/gtest.h>

#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "erp/erp_forms.h"
#include "platform/data/unit_of_work.h"
#include "tests/support/plan_prueba.h"
#include "tests/support/session_test.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::focus;
using forms::headless::type;

namespace {

constexpr const char* kMeses[] = {"ChkEne", "ChkFeb", "ChkMar", "ChkAbr", "ChkMay",
                                  "ChkJun", "ChkJul", "ChkAgo", "ChkSep", "ChkOct",
                                  "ChkNov", "ChkDic", "ChkCie"};

class BloqueoPeriodos : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    teskal::testing::cuentasDeMovimiento(c, 1, 2024, {"110505", "413505"});
  }
  void SetUp() override {
    SessionTest::SetUp();
    erp::registerErpForms();
    for (const char* t :
         {"movctb_det_2024", "movctb_cab_2024", "movctb_bloqueo", "mae_comprobantes"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox) VALUES (1, 'CC', 'CONTABLE', 1, 1, 1)");
    linkageEmpresa().codigo = 1;
  }
  // Opens the form and shows the year's flags, as leaving the box does.
  std::shared_ptr<erp::FRMBLOQUEAPER> abrir(const std::string& ano) {
    auto f = h.open<erp::FRMBLOQUEAPER>();
    type(*f, "TxtAno", ano);
    focus(*f, "CMD-ACEPTAR");
    return f;
  }
  std::string marcas(int ano) {
    data::Recordset rs(root(),
                       "SELECT CONCAT(blq_ene, blq_feb, blq_mar, blq_abr, blq_may, blq_jun, "
                       "blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, blq_dic, blq_cie) AS m "
                       "FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = ?",
                       {ano});
    return rs.eof() ? std::string() : rs["m"].str();
  }
  std::string mostradas(forms::Form& f) {
    std::string m;
    for (const char* c : kMeses) m += f.check(c).value() == 1 ? '1' : '0';
    return m;
  }
};

TEST_F(BloqueoPeriodos, AnAdministratorSavesTheYearsFlags) {
  signIn(uniqueId("admbloq"), "A");
  auto f = abrir("2024");
  EXPECT_EQ(mostradas(*f), "0000000000000");
  click(*f, "ChkMar");
  h.answers.push_back(forms::mb::kYes);
  click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "Desea guardar los cambios ?");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(marcas(2024), "0010000000000");
  // The stored flags come back; every one is written again on the next save.
  f = abrir("2024");
  EXPECT_EQ(mostradas(*f), "0010000000000");
  click(*f, "ChkDic");
  click(*f, "ChkCie");
  h.answers.push_back(forms::mb::kYes);
  click(*f, "CMD-ACEPTAR");
  EXPECT_EQ(marcas(2024), "0010000000011");
  // Answering No or leaving the year empty closes the form without a change.
  f = abrir("2024");
  click(*f, "ChkMar");  // unmarked
  h.answers.push_back(forms::mb::kNo);
  click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(marcas(2024), "0010000000011");
  // The audit log has the change, under the session's account.
  data::Recordset rs(root(),
                     "SELECT COUNT(*) AS n FROM aud_log WHERE tabla = 'movctb_bloqueo' AND "
                     "usuario = ?",
                     {linkageUsuario().usuario.trimmed()});
  EXPECT_EQ(rs["n"].int64(), 2);
}

// The year is the box's number without sign, its last four digits, with no
// range of its own; a text that is no number is year 0. Each is shown and
// saved as any other year.
TEST_F(BloqueoPeriodos, TheYearIsTheLastFourDigitsOfTheBoxWithNoRange) {
  signIn(uniqueId("admbloq"), "A");
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_feb) VALUES (1, 2024, 1)");
  struct Caso {
    const char* texto;
    int ano;
    const char* vistas;  // the flags shown once the box is left
  };
  for (const Caso& c : {Caso{"24", 24, "0000000000000"}, Caso{"-12024", 2024, "0100000000000"},
                        Caso{"dos mil", 0, "0000000000000"}}) {
    SCOPED_TRACE(c.texto);
    auto f = abrir(c.texto);
    EXPECT_EQ(mostradas(*f), c.vistas);
    click(*f, "ChkCie");
    h.messages.clear();
    h.answers.push_back(forms::mb::kYes);
    click(*f, "CMD-ACEPTAR");
    ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
    EXPECT_EQ(h.messages[0].text, "Desea guardar los cambios ?");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(marcas(c.ano), std::string(c.vistas).substr(0, 12) + "1");
  }
}

// The form is the tools' (the menu's option "Y"): a user holding it keeps
// the flags as an administrator does; one without it has the save refused
// by the server, told under the column the display read last, nothing
// written, the form closed as after a save; nor may he write the table.
TEST_F(BloqueoPeriodos, TheToolsRightLocksAndAUserWithoutItIsRefused) {
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_feb) VALUES (1, 2024, 1)");
  signIn(uniqueId("usubloq"), "U");
  grant(linkageUsuario().usuario.trimmed(), "emp", "1", "");
  auto f = abrir("2024");
  EXPECT_EQ(mostradas(*f), "0100000000000");
  for (const char* c : kMeses) EXPECT_TRUE(f->check(c).enabled()) << c;
  click(*f, "ChkMar");
  h.messages.clear();
  h.answers.push_back(forms::mb::kYes);
  click(*f, "CMD-ACEPTAR");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método blq_cie", 0), 0u)
      << h.messages[1].text;
  EXPECT_NE(h.messages[1].text.find("Su usuario no tiene permiso para bloquear o desbloquear"),
            std::string::npos)
      << h.messages[1].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(marcas(2024), "0100000000000");
  data::Connection propia(conexionAdo().str());
  EXPECT_THROW(propia.execute("UPDATE movctb_bloqueo SET blq_feb = 0"), data::DbError);
  EXPECT_EQ(marcas(2024), "0100000000000");

  grant(linkageUsuario().usuario.trimmed(), "op", "Y", "");
  f = abrir("2024");
  click(*f, "ChkMar");
  h.messages.clear();
  h.answers.push_back(forms::mb::kYes);
  click(*f, "CMD-ACEPTAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(marcas(2024), "0110000000000");
}

TEST_F(BloqueoPeriodos, TheWriterThenRefusesAVoucherInTheLockedMonth) {
  signIn(uniqueId("admbloq"), "A");
  auto f = abrir("2024");
  click(*f, "ChkMar");
  h.answers.push_back(forms::mb::kYes);
  click(*f, "CMD-ACEPTAR");
  ASSERT_EQ(marcas(2024), "0010000000000");
  common::Comprobante k;
  k.empresa = 1;
  k.tipo = "CC";
  k.numerar = true;
  k.fecha = 20240315;
  k.usuario = "ana";
  common::LineaComprobante d, c;
  d.cuenta = "110505";
  d.debito = Decimal(100);
  c.cuenta = "413505";
  c.credito = Decimal(100);
  k.lineas = {d, c};
  data::Connection conn(conexionAdo().str());
  try {
    data::runUnitOfWork(conn, [&](data::Transaction& tx) { common::grabarComprobante(tx, k); });
    ADD_FAILURE() << "a voucher was saved in a locked month";
  } catch (const common::PeriodoCerrado& e) {
    EXPECT_STREQ(e.what(), "El período 2024/03 está bloqueado");
  }
  k.fecha = 20240415;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) { common::grabarComprobante(tx, k); });
}

}  // namespace
