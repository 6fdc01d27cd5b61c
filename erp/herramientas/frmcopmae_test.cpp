// The master copy between companies on the real database: every kind from
// another company into the session's, the target's own rows kept, the
// companies the user may not enter neither listed nor reachable by hand,
// voucher types an administrator's, the refusals and the summary row.
#include "erp/herramientas/frmcopmae.h"

#include <gtest/gtest.h>

#include "platform/data/db_error.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

using namespace teskal;
using namespace teskal::erp;
namespace hl = teskal::forms::headless;

namespace {

// The masters that share the columns empresa, cod and nombre, so one INSERT and one query serve
// them all. Accounts, voucher types, products and tax forms have other columns and are seeded and
// checked apart.
constexpr const char* kTablas[] = {"mae_sucursales", "mae_centros",  "mae_proyectos",
                                   "mae_prod_fam",   "mae_prod_gru", "mae_prod_sub",
                                   "mae_iva"};

// Three companies rebuilt before each test: 1 is the session's and receives the copy, 2 is the
// origin, and 3 is one the ordinary user may not enter.
class FrmCopMaeTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    auto& r = root();
    // Detail tables are emptied before the ones their rows point to: mae_trib_cta holds a dtrib_id
    // and mae_trib_det a trib_id. Emptying aud_log lets the tests count its rows from nothing.
    for (const char* t :
         {"mae_trib_cta", "mae_trib_det", "mae_trib_cab", "mae_productos", "mae_prod_sub",
          "mae_prod_gru", "mae_prod_fam", "mae_iva", "mae_proyectos", "mae_centros",
          "mae_sucursales", "mae_comprobantes", "mae_puc", "aud_log"})
      r.execute(std::string("DELETE FROM ") + t);
    r.execute("DELETE FROM empresas WHERE cod IN (1, 2, 3)");
    r.execute(
        "INSERT INTO empresas (cod, clasenit, rsocial) VALUES (1, '31', 'Destino'), "
        "(2, '31', 'Origen'), (3, '31', 'Ajena')");
    // Both origins get the same codes: 01, which the target also has under another name, and 02,
    // which it lacks. One row therefore shows what is kept and the other what is added.
    for (int e : {2, 3}) {
      for (const char* t : kTablas)
        r.execute(std::string("INSERT INTO ") + t +
                      " (empresa, cod, nombre) VALUES (?, '01', ?), (?, '02', 'Nuevo')",
                  {e, "Origen " + std::to_string(e), e});
      r.execute(
          "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (?, 'P1', 'Origen'), "
          "(?, 'P2', 'Nuevo')",
          {e, e});
      r.execute(
          "INSERT INTO mae_comprobantes (empresa, com_cod, com_prox) VALUES (?, 'FV', 40), (?, "
          "'CG', 7)",
          {e, e});
      // Account 9999 belongs to 2024 only, so it would show up in the target if the copy took more
      // than the server's year.
      r.execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (?, 2025, "
          "'1105', 'Caja', 'M'), (?, 2025, '1110', 'Bancos', 'M'), (?, 2024, '9999', 'Viejo', 'M')",
          {e, e, e});
      r.execute(
          "INSERT INTO mae_trib_cab (empresa, trib_formato, trib_version, trib_ano, trib_nombre) "
          "VALUES (?, '300', '1', 2025, 'IVA')",
          {e});
      // The identity is read straight after its own insert, since the next insert replaces it; it
      // links header, line and account range.
      const auto cab = r.lastIdentity();
      r.execute("INSERT INTO mae_trib_det (trib_id, dtrib_renglon) VALUES (?, '27')", {cab});
      const auto det = r.lastIdentity();
      r.execute(
          "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf) VALUES (?, '4135', '4135')",
          {det});
    }
    // The target's own rows, which the copy keeps.
    for (const char* t : kTablas)
      r.execute(std::string("INSERT INTO ") + t +
                " (empresa, cod, nombre) VALUES (1, '01', 'Propio')");
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'P1', 'Propio')");
    // The target's next number is 3 against 40 at the origin, so an overwritten row would be
    // noticed.
    r.execute("INSERT INTO mae_comprobantes (empresa, com_cod, com_prox) VALUES (1, 'FV', 3)");
    r.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (1, 2025, '1105', "
        "'Propia', 'M')");
    data::fixServerDay("2025-06-10");
    // The form takes its target company from this record when it opens, so it must be set before
    // any test opens one.
    linkageEmpresa().codigo = 1;
  }
  void TearDown() override {
    data::fixServerDay("");
    SessionTest::TearDown();
  }
  // An ordinary user entering companies 1 and 2 (not 3), with the tools' right.
  void usuario() {
    usuario_ = uniqueId("copmae");
    signIn(usuario_, "U");
    grant(usuario_, "op", "Y", "");
    enterCompany(usuario_, 2);
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "<none>" : rs.field(std::size_t{0}).str();
  }
  // A click toggles a box, so one already ticked is left alone; clicking it would take it out of
  // the copy.
  void marcar(forms::Form& f, std::initializer_list<const char*> casillas) {
    for (const char* c : casillas)
      if (f.check(c).value() != 1) hl::click(f, c);
  }
  // Queues a Yes unless the click is refused before the question, and returns the last message
  // shown. After a run without errors that is the question itself; an error box would replace it.
  // Leftover answers are dropped so that none reaches a later click.
  std::string aceptar(forms::Form& f, bool preguntar = true) {
    if (preguntar) h.answers.push_back(forms::mb::kYes);
    h.messages.clear();
    hl::click(f, "CMD-ACEPTAR");
    h.answers.clear();
    return h.messages.empty() ? "" : h.messages.back().text;
  }
  std::string usuario_;
};

TEST_F(FrmCopMaeTest, EveryKindAddsWhatTheTargetLacksAndKeepsItsOwn) {
  const std::string admin = uniqueId("admcop");
  signIn(admin, "A");
  auto f = h.open<FRMCOPMAE>();
  // An administrator is offered both other companies without any access right, and the session's
  // own company is left out. The code is padded to nine digits, so 2 reads 000000002.
  EXPECT_EQ(f->combo("CboOrigen").items(),
            (std::vector<std::string>{"000000002 Origen", "000000003 Ajena"}));
  hl::choose(*f, "CboOrigen", "000000002 Origen");
  marcar(*f, {"Chkpuc", "Chkcom", "Chksuc", "Chkcen", "Chkpry", "ChkDian", "Chkfam", "Chkgru",
              "Chksub", "Chkpro", "Chkiva"});
  EXPECT_EQ(aceptar(*f), "Desea copiar los maestros seleccionados ?");
  EXPECT_FALSE(f->isOpen());
  for (const char* t : kTablas)
    EXPECT_EQ(valor(std::string("SELECT GROUP_CONCAT(cod, ':', nombre ORDER BY cod) FROM ") + t +
                    " WHERE empresa = 1"),
              "01:Propio,02:Nuevo")
        << t;
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(art_codigo, ':', art_nombre ORDER BY art_codigo) FROM "
                  "mae_productos WHERE empresa = 1"),
            "P1:Propio,P2:Nuevo");
  // CG arrives with the origin's next number, 7, while FV keeps the target's 3.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(com_cod, ':', com_prox ORDER BY com_cod) FROM "
                  "mae_comprobantes WHERE empresa = 1"),
            "CG:7,FV:3");
  // The accounts of the server's year only.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(puc_ano, puc_cod, ':', puc_nom ORDER BY puc_ano, puc_cod) "
                  "FROM mae_puc WHERE empresa = 1"),
            "20251105:Propia,20251110:Bancos");
  EXPECT_EQ(
      valor("SELECT CONCAT(c.trib_formato, d.dtrib_renglon, t.ctrib_ctai) FROM mae_trib_cab c "
            "JOIN mae_trib_det d ON d.trib_id = c.trib_id JOIN mae_trib_cta t ON "
            "t.dtrib_id = d.dtrib_id WHERE c.empresa = 1"),
      "300274135");
  // The masters' own triggers log what was added; the form writes no row of its own.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM aud_log WHERE evento = 'HERRAMIENTA'"), "0");
  // Filtering by user leaves out whatever the seeding logged. Only P2 appears, so P1 was not added
  // again.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(codigo) FROM aud_log WHERE tabla = 'mae_productos' AND "
                  "empresa = 1 AND evento = 'Adición' AND usuario = '" +
                  admin + "'"),
            "P2");
  // A second run adds nothing more.
  f = h.open<FRMCOPMAE>();
  hl::choose(*f, "CboOrigen", "000000002 Origen");
  marcar(*f, {"ChkDian", "Chkpro"});
  aceptar(*f);
  // A repeated copy would leave two headers here; the product count likewise stays at P1 and P2.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_trib_cab WHERE empresa = 1"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_productos WHERE empresa = 1"), "2");
}

// Every click closes the form: after a refusal, after No and after a run
// with no kind ticked, nothing copied.
TEST_F(FrmCopMaeTest, EveryClickClosesTheFormAndRefusalsCopyNothing) {
  usuario();
  auto f = h.open<FRMCOPMAE>();
  // Company 3 exists but is not listed, since this user has no access right to it.
  EXPECT_EQ(f->combo("CboOrigen").items(), (std::vector<std::string>{"000000002 Origen"}));
  marcar(*f, {"Chksuc"});
  // No company is chosen, so the refusal comes before the question and no answer is queued.
  EXPECT_EQ(aceptar(*f, false), "Debe seleccionar una empresa desde donde copiar los maestros");
  EXPECT_FALSE(f->isOpen());
  // The list takes no typed code.
  f = h.open<FRMCOPMAE>();
  EXPECT_ANY_THROW(hl::type(*f, "CboOrigen", "000000001 Destino"));
  f->close();
  // No kind ticked: the question, then nothing.
  f = h.open<FRMCOPMAE>();
  hl::choose(*f, "CboOrigen", "000000002 Origen");
  EXPECT_EQ(aceptar(*f), "Desea copiar los maestros seleccionados ?");
  EXPECT_FALSE(f->isOpen());
  // No: nothing copied, the form closes.
  f = h.open<FRMCOPMAE>();
  hl::choose(*f, "CboOrigen", "000000002 Origen");
  marcar(*f, {"Chksuc"});
  // Clicked directly because the helper would queue a Yes.
  h.answers.push_back(forms::mb::kNo);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_FALSE(f->isOpen());
  // Only the target's own branch is there, although Chksuc was ticked both in the refused click
  // and in this one.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_sucursales WHERE empresa = 1"), "1");
}

TEST_F(FrmCopMaeTest, AnOrdinaryUserReachesOnlyItsCompaniesAndNoVoucherTypes) {
  usuario();
  // Voucher types stop the run: the kinds before them stay copied.
  auto f = h.open<FRMCOPMAE>();
  hl::choose(*f, "CboOrigen", "000000002 Origen");
  marcar(*f, {"Chkpuc", "Chkcom", "Chksuc"});
  // The kinds run in the form's order, accounts, voucher types, branches, whatever the order of
  // ticking. The second one fails here.
  EXPECT_NE(aceptar(*f).find("Solo un administrador puede copiar los tipos de comprobante"),
            std::string::npos);
  // Account 1110 joined the target's 1105 before the failure, and its unit stayed committed.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_puc WHERE empresa = 1"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_comprobantes WHERE empresa = 1"), "1");
  // Branches come after the failed kind, so 02 was never copied.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_sucursales WHERE empresa = 1"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM aud_log WHERE evento = 'HERRAMIENTA'"), "0");
  // A company it may not enter, called by hand.
  data::Connection propia(conexionAdo().texto.trimmed());
  // The procedure is called without the form, so its own access check is what refuses. Company 3
  // is tried first as origin and then as target.
  EXPECT_THROW(propia.execute("CALL sp_copia_maestros('suc', 3, 1, 0, 0)"), data::DbError);
  EXPECT_THROW(propia.execute("CALL sp_copia_maestros('pro', 1, 3, 0, 0)"), data::DbError);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_sucursales WHERE empresa = 1"), "1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_productos WHERE empresa = 3"), "2");
  // The same connection may copy between the two companies the user can enter, which shows that
  // the refusals above come from the company and not from the call.
  propia.execute("CALL sp_copia_maestros('suc', 2, 1, 0, 0)");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_sucursales WHERE empresa = 1"), "2");
  // The accounts with the two zeros the form passes: the server's year's.
  root().execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_cod = '1110'");
  // The deleted 1110 returns and 9999 of 2024 stays out.
  propia.execute("CALL sp_copia_maestros('puc', 2, 1, 0, 0)");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(puc_ano, puc_cod ORDER BY puc_ano, puc_cod) FROM mae_puc "
                  "WHERE empresa = 1"),
            "20251105,20251110");
}

}  // namespace
