// The credits form opened by name as the main menu opens it, driven headless
// by an ordinary user on the small credits company: the list and the
// selection, new and edit through the loan form, refinancing and policies,
// annul and delete with the credit's voucher, and the letters.
#include "loans/frmcred.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "loans/credit_records.h"
#include "loans/creditos_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/cp1252.h"
#include "platform/records/utf8.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"

namespace teskal::loans {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

// The same text as the form's kTituloProcesos, written out again here so that a changed box title
// fails these tests. The question, the refusals and the success messages carry it; database
// failures come under "Teskal - Valida Base de Datos" instead.
constexpr const char* kProcesos = "Teskal - Valida Procesos";

// Steps shared by the list, action and letter tests. Grid row 0 is the heading and the list runs
// by credit number, so with the seeded data rows 1, 2 and 3 are credits 7, 8 and 9; the row
// numbers in the tests below depend on that order.
class FrmCredTest : public CreditosTest {
 protected:
  // Tests replace these two procedures with CREATE OR REPLACE, which outlasts the test, so they
  // are put back while the base fixture is still up. A test that replaces another procedure must
  // add its name here.
  void TearDown() override {
    restoreRoutines({"sp_reporte_cred_carta1", "sp_reporte_cred_carta2"});
    CreditosTest::TearDown();
  }

  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
  // return. A failed open is therefore recorded but the caller still goes on with the form it
  // gets.
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMCRED", "LOANDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // Reads the displayed text of each cell, so the thousands separators and the translated state
  // are checked, not just the stored values.
  static std::vector<std::string> fila(const Form& f, int r) {
    std::vector<std::string> celdas;
    const auto& g = f.grid("TABMOV");
    for (int c = 0; c < g.cols(); ++c) celdas.push_back(g.displayText(r, c));
    return celdas;
  }
  // The caption without its leading blanks: "   3" gives "3". A caption of blanks alone finds no
  // position, and starting at t.size() then yields an empty string, where substr with npos would
  // throw.
  static std::string registros(const Form& f) {
    std::string t = f.label("TxtRegistros").caption();
    return t.substr(t.find_first_not_of(' ') == std::string::npos ? t.size()
                                                                  : t.find_first_not_of(' '));
  }
  static void seleccionar(Form& f, int r) { hl::clickCell(f, "TABMOV", r, 1); }
};

TEST_F(FrmCredTest, ListsTheCompanysCreditsByNumberWithEveryColumn) {
  // The policy's name as the policies form stores it, blank-filled.
  root().execute("UPDATE cred_pol_cab SET pol_nom = RPAD(pol_nom, 256, ' ') WHERE pol_id = 1");
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->caption(), "Créditos");
  EXPECT_FALSE(f->has("KeepAlive")) << "the form has no timer";
  const auto& g = f->grid("TABMOV");
  // Four rows are the heading and three credits; the record count below leaves the heading out and
  // says 3.
  ASSERT_EQ(g.rows(), 4);
  const std::vector<std::string> titulos = {
      "Num.",   "Estado",     "Deudor", "Valor del Crédito", "Fecha",
      "Cuotas", "Accionista", "Ctb Id", "Nit deudor"};
  const int anchos[] = {1000, 1500, 4000, 1800, 1200, 1200, 4000, 1000, 2000};
  for (int c = 0; c < 9; ++c) {
    EXPECT_EQ(g.textMatrix(0, c), titulos[c]);
    EXPECT_EQ(g.colWidth(c), anchos[c]);
    EXPECT_EQ(g.colAlignment(c), Align::Center);
  }
  EXPECT_EQ(fila(*f, 1), (std::vector<std::string>{"7", "Activo", "GÓMEZ RESTREPO MARÍA FERNANDA",
                                                   "1,234,567", "2024/03/15", "3",
                                                   "ACCIONISTAS FUNDADORES", "501", "52413987"}));
  // A debtor who is not a third party, no policy, a letter the list does not know.
  EXPECT_EQ(fila(*f, 2),
            (std::vector<std::string>{"8", "", "", "800,000", "2024/05/02", "2", "", "0", "0"}));
  // Credit 9 has the earliest date of the three, 2024/02/10, and still comes last: the list is
  // ordered by number, not by date.
  EXPECT_EQ(fila(*f, 3), (std::vector<std::string>{"9", "Anulado", "PÉREZ CASTRO JUAN CARLOS",
                                                   "500,000", "2024/02/10", "2",
                                                   "ACCIONISTAS FUNDADORES", "502", "80234561"}));
  EXPECT_EQ(registros(*f), "3");
  EXPECT_EQ(f->text("TxtId").text(), "");
  // The box stays open to typing, and that matters: both the loan form and the letters take their
  // credit from what it holds, as later tests check.
  EXPECT_FALSE(f->text("TxtId").readOnly());
  EXPECT_TRUE(h.messages.empty());

  // The other company has none.
  hl::closeBox(*f);
  // The company is changed between closing one form and opening the next, so the second form
  // starts under company 2 and must show a heading with no rows.
  linkageEmpresa().codigo = 2;
  auto otra = abrir();
  EXPECT_EQ(otra->grid("TABMOV").rows(), 1);
  EXPECT_EQ(registros(*otra), "0");
  EXPECT_EQ(otra->text("TxtId").text(), "");
}

// The credit value as a whole number of its last 14 digits, without sign.
TEST_F(FrmCredTest, TheValueShowsItsLast14DigitsWithoutSign) {
  for (const auto& [guardado, mostrado] : {std::pair{"-800000", "800,000"},
                                           {"123456789012345678", "56,789,012,345,678"},
                                           {"0", "0"}}) {
    // The 18-digit case loses its first four digits, 1234, and keeps 56789012345678. The minus of
    // -800000 is dropped, and zero still shows as "0" and not as a blank cell.
    SCOPED_TRACE(guardado);
    root().execute("UPDATE cred_creditos_cab SET cred_valcred = ? WHERE id1 = 8",
                   {std::string(guardado)});
    auto f = abrir();
    EXPECT_EQ(fila(*f, 2)[3], mostrado);
    hl::closeBox(*f);
  }
}

// A server warning (code word 1) while the list is read shows nothing; a
// missing table says so on the message line, which the next list leaves as
// it is.
TEST_F(FrmCredTest, TheListPassesAWarningOverAndLeavesTheMessageLine) {
  // Undoes the renames from a destructor so that they are undone even when a check ends the test
  // early. The view goes first because it occupies the name the table must get back, and IF EXISTS
  // lets each step pass when the test has already done it.
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() {
      c.execute("DROP VIEW IF EXISTS cred_pol_cab");
      c.execute("RENAME TABLE IF EXISTS cred_pol_cab_prueba TO cred_pol_cab");
      c.execute("RENAME TABLE IF EXISTS cred_creditos_cab_prueba TO cred_creditos_cab");
      c.execute("DROP FUNCTION IF EXISTS prueba_aviso");
    }
  } restaurar{root()};
  auto f = abrir();
  // The function raises error number 1 for each row it is called on. Behind a view with the policy
  // table's name, that makes the signal arise while the list is being read, with no change to the
  // form's own query.
  root().execute(
      "CREATE FUNCTION prueba_aviso(n INT) RETURNS INT DETERMINISTIC BEGIN "
      "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; RETURN n; END");
  // The real table has to give up its name before a view can be created under it; both are set
  // right again before the next part, which hides a different table.
  root().execute("RENAME TABLE cred_pol_cab TO cred_pol_cab_prueba");
  root().execute(
      "CREATE VIEW cred_pol_cab AS SELECT prueba_aviso(pol_id) AS pol_id, pol_nom "
      "FROM cred_pol_cab_prueba");
  // Calls the list directly, so the result does not depend on the form being activated. The cast
  // is unchecked and holds because abrir() opens FRMCRED by name.
  static_cast<FRMCRED&>(*f).MOSTRAR_CREDITOS();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->label("txtMensaje").caption(), "");
  root().execute("DROP VIEW cred_pol_cab");
  root().execute("RENAME TABLE cred_pol_cab_prueba TO cred_pol_cab");

  root().execute("RENAME TABLE cred_creditos_cab TO cred_creditos_cab_prueba");
  static_cast<FRMCRED&>(*f).MOSTRAR_CREDITOS();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  root().execute("RENAME TABLE cred_creditos_cab_prueba TO cred_creditos_cab");
  // With the table back the list fills again, heading and three credits, yet the message line
  // keeps the earlier text: a good list does not clear it.
  static_cast<FRMCRED&>(*f).MOSTRAR_CREDITOS();
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
}

TEST_F(FrmCredTest, SelectingARowFillsTheNumberAndTheRefinancingRecord) {
  auto f = abrir();
  // The record is shared between forms and may hold something from before, so it is cleared and
  // copied first. Comparing with the copy shows that a click on the heading writes nothing into
  // it.
  frmrefinanciaLinkageEntrada().clear();
  const std::string antes = frmrefinanciaLinkageEntrada().str();
  hl::clickCell(*f, "TABMOV", 0, 2);  // the heading row
  EXPECT_EQ(f->text("TxtId").text(), "");
  EXPECT_EQ(frmrefinanciaLinkageEntrada().str(), antes);

  seleccionar(*f, 3);
  EXPECT_EQ(f->text("TxtId").text(), "9");
  const auto& r = frmrefinanciaLinkageEntrada();
  // The record is 16 digits of identity number, 100 characters of name and 11 digits of credit.
  // 80234561 gets eight zeros in front, the 24-character name gets 76 blanks behind, and 9 gets
  // ten zeros. The É counts as one character though it takes two bytes in UTF-8.
  EXPECT_EQ(r.str(), "0000000080234561" + std::string("PÉREZ CASTRO JUAN CARLOS") +
                         std::string(100 - 24, ' ') + "00000000009");
  seleccionar(*f, 2);  // the debtor unknown: zeros
  EXPECT_EQ(r.nit.str(), "0000000000000000");
  EXPECT_EQ(r.nombre.trimmed(), "");
  EXPECT_EQ(r.credito.str(), "00000000008");

  // A new list clears the number but keeps the record.
  static_cast<FRMCRED&>(*f).MOSTRAR_CREDITOS();
  EXPECT_EQ(f->text("TxtId").text(), "");
  EXPECT_EQ(r.credito.str(), "00000000008");
}

TEST_F(FrmCredTest, NewAndEditCallTheLoanFormAndTheListFollowsOnReturn) {
  h.standIn("LOANDESK", "FRMPRESTAMO");
  std::vector<std::string> enviados;
  // The loan form saves a new credit on its first call, nothing on its second.
  h.script("FRMPRESTAMO", [&](Form&) {
    enviados.push_back(variablesAEnviar().str());
    root().execute(
        "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_valcred, cred_fecha, "
        "cred_cuotas, cred_estado) VALUES (10, 1, 52413987, 2000000, '2024/06/01', 12, 'A')");
  });
  h.script("FRMPRESTAMO", [&](Form&) { enviados.push_back(variablesAEnviar().str()); });
  auto f = abrir();
  // A credit is selected before New is chosen on purpose: the record sent must still be blank
  // where the number goes, without the 7 of the selected row.
  seleccionar(*f, 1);

  hl::click(*f, "CMD-NUEVO");
  ASSERT_EQ(enviados.size(), 1u);
  // The record sent is 25 characters: the mode, 20 characters for the credit and four zeros. New
  // leaves the 20 blank; Edit fills them with nine blanks and an 11-digit number, so credit 9
  // arrives as 00000000009.
  EXPECT_EQ(enviados[0], "N" + std::string(20, ' ') + "0000");
  EXPECT_TRUE(h.shown.back().modal);
  ASSERT_EQ(f->grid("TABMOV").rows(), 5);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(4, 0), "10");
  EXPECT_EQ(registros(*f), "4");
  // The list read on return has cleared the number, so the selection made before New no longer
  // counts and a row must be clicked again.
  EXPECT_EQ(f->text("TxtId").text(), "");

  // Edit sends the row's number; then the same menu item starts an empty credit again.
  seleccionar(*f, 3);
  hl::dblClickCell(*f, "TABMOV", 3, 0);
  ASSERT_EQ(enviados.size(), 2u);
  EXPECT_EQ(enviados[1], "E" + std::string(9, ' ') + "00000000009" + "0000");
  EXPECT_EQ(f->grid("TABMOV").rows(), 5);
  EXPECT_EQ(f->text("TxtId").text(), "");
  h.script("FRMPRESTAMO", [&](Form&) { enviados.push_back(variablesAEnviar().str()); });
  // The shortcut reaches the same action as the menu item. Comparing with the first record shows
  // that the E and the number 9 of the edit in between left nothing behind.
  hl::press(*f, 'O', shift::kCtrl);  // "&Nuevo Crédito"
  ASSERT_EQ(enviados.size(), 3u);
  EXPECT_EQ(enviados[2], enviados[0]);
  std::vector<std::string> archivo;
  for (const MenuItem* m : f->menu("MNU-ARCHIVO").children()) archivo.push_back(m->caption());
  EXPECT_EQ(archivo, (std::vector<std::string>{"&Nuevo Crédito", "-", "&Salir",
                                               "&Políticas Accionistas", "-"}));
  EXPECT_TRUE(h.messages.empty());

  // A double click with nothing selected since the list was read sends the number 0.
  h.script("FRMPRESTAMO", [&](Form&) { enviados.push_back(variablesAEnviar().str()); });
  // The double click falls on the heading row, which selects nothing, so TxtId is still blank from
  // the last list and is sent as zero. The form opens for the fourth time: New, Edit, New and this
  // one.
  hl::dblClickCell(*f, "TABMOV", 0, 0);
  EXPECT_EQ(h.count("FRMPRESTAMO"), 4);
  ASSERT_EQ(enviados.size(), 4u);
  EXPECT_EQ(enviados[3], "E" + std::string(9, ' ') + "00000000000" + "0000");
  EXPECT_TRUE(h.messages.empty());

  // The number is the one TxtId holds: typed there, or none that is a number.
  for (const auto& [tecleado, enviado] :
       {std::pair{"8", "00000000008"}, {"12.7", "00000000012"}, {"abc", "00000000000"}}) {
    SCOPED_TRACE(tecleado);
    h.script("FRMPRESTAMO", [&](Form&) { enviados.push_back(variablesAEnviar().str()); });
    seleccionar(*f, 1);
    // The typed text replaces the 7 that the click put there. The double click then goes to the
    // heading, which leaves TxtId alone, so what is sent can come from nowhere but the box: 12.7
    // loses its fraction and becomes 12, and abc becomes 0.
    hl::type(*f, "TxtId", tecleado);
    hl::dblClickCell(*f, "TABMOV", 0, 0);
    EXPECT_EQ(enviados.back(), "E" + std::string(9, ' ') + enviado + "0000");
  }
}

TEST_F(FrmCredTest, RefinancingAndPoliciesReachTheirForms) {
  auto f = abrir();
  h.standIn("LOANDESK", "FRMPOLITICA");
  h.standIn("LOANDESK", "FRMREFINANCIA");
  std::string recibido;
  h.script("FRMREFINANCIA", [&](Form&) { recibido = frmrefinanciaLinkageEntrada().credito.str(); });
  seleccionar(*f, 1);
  // The choice is queued before the click because the popup opens and is answered inside the mouse
  // event itself. The refinancing form then finds credit 7 in the shared record that selecting the
  // row filled.
  h.popupChoices = {"mnuRefin"};
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.popups, (std::vector<std::string>{"MenuCreditos"}));
  EXPECT_EQ(recibido, "00000000007");
  hl::menu(*f, "mnuPol");
  EXPECT_EQ(h.count("FRMPOLITICA"), 1);
  EXPECT_TRUE(h.shown.back().modal);
  // The left button shows no menu.
  hl::mouseUp(*f, "TABMOV", mouse::kLeft);
  EXPECT_EQ(h.popups.size(), 1u);
  EXPECT_TRUE(h.messages.empty());
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  // Closed, the form holds no connection (the server drops a closed one a
  // moment after the client).
  std::string abiertas;
  // Up to 100 tries with 20 ms between them, about two seconds, and it stops at the first zero.
  // The count is by the form's own user name, so any connection the form kept open would show.
  for (int i = 0; i < 100; ++i) {
    abiertas = valor("SELECT COUNT(*) FROM information_schema.processlist WHERE user = '" +
                     usuario_ + "'");
    if (abiertas == "0") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(abiertas, "0");
}

TEST_F(FrmCredTest, AConnectionThatWillNotOpenIsSaidAndTheFormCloses) {
  // The connection text is changed before the form opens, as the form connects while opening.
  // Exactly one message is expected, and the last check accepts either no form at all or one that
  // has closed.
  conexionAdo().texto = userConnectionText(usuario_, "otra-clave");
  auto r = h.open("FRMCRED", "LOANDESK.DLL");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_FALSE(r.form && r.form->isOpen());
}

// Annul and delete, each case from the same company: the answer to the
// question, the message and exactly what stays in the credit's and the
// ledger's tables (a deleted credit's instalments and guarantee stay).
TEST_F(FrmCredTest, AnnulAndDeleteChangeTheCreditAndItsVoucherTogetherOrNothing) {
  // Each string lists the credits as number:state. Credit 8 carries Z, a letter the list shows as
  // a blank state, and the actions must treat it like the others.
  const std::string intacto_creditos = "7:A,8:Z,9:N";
  const std::string intacto_cuotas = "7:3,8:2,9:2";
  const std::string intacto_comprobantes = "501:Activo:2:1,502:Activo:2:1,503:Activo:2:0";
  // Each pair is an amount and a count of vouchers. The first holds 1234567 for credit 7 and
  // another 100, two vouchers making 1234667; the second holds the 500000 of credit 9.
  const std::string intacto_totales = "1234667.00/2 500000.00/1";
  // Credit 7 annulled with its voucher 501, which leaves the ledger totals.
  const std::string anulado7_creditos = "7:N,8:Z,9:N";
  const std::string anulado7_comprobantes = "501:Anulado:2:1,502:Activo:2:1,503:Activo:2:0";
  // Taking out voucher 501 leaves 1234667 - 1234567 = 100 and one voucher. The other pair must not
  // move.
  const std::string anulado7_totales = "100.00/1 500000.00/1";
  struct Caso {
    const char* nombre;
    const char* item;  // menu item, or "Supr" for the grid's Delete key
    int fila;          // 0: nothing selected
    // Runs after the company is seeded again and before the form opens, so the list and the action
    // both meet the state it leaves. Empty when the seeded data will do.
    std::function<void()> preparar;
    int respuesta;  // to the question; 0 none asked
    // Null with a title set means that the text comes from a database failure and only the title
    // is compared. Null in both means that no message follows the question.
    const char* mensaje;
    const char* titulo;
    std::string creditos, cuotas, garantias, comprobantes, totales;
    // Counts the heading, so 4 is three credits and 3 is what a deletion leaves.
    int filasLista;
  };
  const std::vector<Caso> casos = {
      {"anula un crédito activo",
       "MnuAnular",
       1,
       {},
       mb::kYes,
       "Se ha anulado el crédito seleccionado.",
       kProcesos,
       anulado7_creditos,
       intacto_cuotas,
       "7,9",
       anulado7_comprobantes,
       anulado7_totales,
       4},
      {"la tecla Supr anula",
       "Supr",
       1,
       {},
       mb::kYes,
       "Se ha anulado el crédito seleccionado.",
       kProcesos,
       anulado7_creditos,
       intacto_cuotas,
       "7,9",
       anulado7_comprobantes,
       anulado7_totales,
       4},
      {"anula otra vez uno anulado", "MnuAnular", 1,
       [this] {
         // Sets by hand the states a first annulment leaves in the credit and its voucher. A
         // second annulment is not refused and must end with the same states and totals as the
         // first.
         root().execute("UPDATE cred_creditos_cab SET cred_estado = 'N' WHERE id1 = 7");
         root().execute("UPDATE movctb_cab_2024 SET mov_estado = 'Anulado' WHERE id = 501");
       },
       mb::kYes, "Se ha anulado el crédito seleccionado.", kProcesos, anulado7_creditos,
       intacto_cuotas, "7,9", anulado7_comprobantes, anulado7_totales, 4},
      {"anula uno sin comprobante",
       "MnuAnular",
       2,
       {},
       mb::kYes,
       "Se ha anulado el crédito seleccionado.",
       kProcesos,
       "7:A,8:N,9:N",
       intacto_cuotas,
       "7,9",
       intacto_comprobantes,
       intacto_totales,
       4},
      {"no anula en un mes bloqueado",
       "MnuAnular",
       3,
       {},
       mb::kYes,
       "PERIODO BLOQUEADO. El período 2024/02 está bloqueado",
       kProcesos,
       intacto_creditos,
       intacto_cuotas,
       "7,9",
       intacto_comprobantes,
       intacto_totales,
       4},
      {"anular sin selección",
       "MnuAnular",
       0,
       {},
       mb::kYes,
       "Debe seleccionar un crédito de la lista",
       kProcesos,
       intacto_creditos,
       intacto_cuotas,
       "7,9",
       intacto_comprobantes,
       intacto_totales,
       4},
      {"anular respondiendo No",
       "MnuAnular",
       1,
       {},
       mb::kNo,
       nullptr,
       nullptr,
       intacto_creditos,
       intacto_cuotas,
       "7,9",
       intacto_comprobantes,
       intacto_totales,
       4},
      {"una falla al anular el comprobante", "MnuAnular", 1,
       [this] {
         // The credit's UPDATE runs before its voucher is annulled, so by the time this trigger
         // fails the credit is already marked N inside the unit of work. Finding it at A
         // afterwards shows that the whole change was rolled back.
         root().execute(
             "CREATE TRIGGER prueba_falla BEFORE UPDATE ON movctb_cab_2024 FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
       },
       mb::kYes, nullptr, "Teskal - Valida Base de Datos", intacto_creditos, intacto_cuotas, "7,9",
       intacto_comprobantes, intacto_totales, 4},
      {"borra un crédito con su comprobante",
       "mnuBorrar",
       1,
       {},
       mb::kYes,
       "Se ha borrado el crédito seleccionado.",
       kProcesos,
       "8:Z,9:N",
       intacto_cuotas,
       "7,9",
       "502:Activo:2:1,503:Activo:2:0",
       "100.00/1 500000.00/1",
       3},
      {"borra uno anulado", "mnuBorrar", 3,
       [this] { root().execute("UPDATE movctb_bloqueo SET blq_feb = 0"); }, mb::kYes,
       "Se ha borrado el crédito seleccionado.", kProcesos, "7:A,8:Z", intacto_cuotas, "7,9",
       "501:Activo:2:1,503:Activo:2:0", "1234667.00/2 0.00/0", 3},
      {"borra uno sin comprobante",
       "mnuBorrar",
       2,
       {},
       mb::kYes,
       "Se ha borrado el crédito seleccionado.",
       kProcesos,
       "7:A,9:N",
       intacto_cuotas,
       "7,9",
       intacto_comprobantes,
       intacto_totales,
       3},
      // The voucher's statement fails on a year without tables: told, and
      // the credit stays as it was.
      {"no borra uno cuyo año no tiene tablas", "mnuBorrar", 2,
       [this] {
         // Both values are needed. The year comes from the first four digits of the credit's date,
         // so the voucher is looked for in movctb_cab_2019, which does not exist; with a voucher
         // number of 0 the lookup would return early and the credit would be deleted.
         root().execute(
             "UPDATE cred_creditos_cab SET cred_fecha = '2019/05/02', cred_ctbid = 501 "
             "WHERE id1 = 8");
       },
       mb::kYes, nullptr, "Teskal - Valida Base de Datos", intacto_creditos, intacto_cuotas, "7,9",
       intacto_comprobantes, intacto_totales, 4},
      {"no anula uno cuyo año no tiene tablas", "MnuAnular", 2,
       [this] {
         // The same setting for an annulment: the voucher is looked up before the credit is
         // updated, so the missing table stops the change before anything is written.
         root().execute(
             "UPDATE cred_creditos_cab SET cred_fecha = '2019/05/02', cred_ctbid = 501 "
             "WHERE id1 = 8");
       },
       mb::kYes, nullptr, "Teskal - Valida Base de Datos", intacto_creditos, intacto_cuotas, "7,9",
       intacto_comprobantes, intacto_totales, 4},
      {"no borra en un mes bloqueado",
       "mnuBorrar",
       3,
       {},
       mb::kYes,
       "PERIODO BLOQUEADO. El período 2024/02 está bloqueado",
       kProcesos,
       intacto_creditos,
       intacto_cuotas,
       "7,9",
       intacto_comprobantes,
       intacto_totales,
       4},
      {"borrar sin selección",
       "mnuBorrar",
       0,
       {},
       mb::kYes,
       "Debe seleccionar un crédito de la lista",
       kProcesos,
       intacto_creditos,
       intacto_cuotas,
       "7,9",
       intacto_comprobantes,
       intacto_totales,
       4},
      {"una falla al borrar el comprobante", "mnuBorrar", 1,
       [this] {
         // The counterpart for deletion: the credit's row is deleted first and the voucher's after
         // it, so the trigger fails with the credit already gone inside the unit of work, and the
         // rollback has to bring it back.
         root().execute(
             "CREATE TRIGGER prueba_falla BEFORE DELETE ON movctb_cab_2024 FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
       },
       mb::kYes, nullptr, "Teskal - Valida Base de Datos", intacto_creditos, intacto_cuotas, "7,9",
       intacto_comprobantes, intacto_totales, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A failure case leaves its trigger on the voucher table. It is removed before the seeding, so
    // that neither the seeding nor the next case runs into it.
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    sembrar();
    // The test is needed because calling an empty std::function throws.
    if (c.preparar) c.preparar();
    h.messages.clear();
    auto f = abrir();
    if (c.fila > 0) seleccionar(*f, c.fila);
    // The answer must be waiting before the key or the menu is used, since the question is asked
    // and answered within that event.
    if (c.respuesta) h.answers.push_back(c.respuesta);
    if (std::string(c.item) == "Supr") {
      // The grid takes the focus first so that the key goes to it; 46 is the virtual key code of
      // Delete. This way in must reach the same annulment as the menu item, with the same
      // question.
      hl::focus(*f, "TABMOV");
      hl::keyUp(*f, 46);
    } else {
      h.popupChoices = {c.item};
      hl::mouseUp(*f, "TABMOV", mouse::kRight);
    }
    // No answer left over means that the question was really asked; otherwise the answer would
    // pass on to the next case.
    EXPECT_TRUE(h.answers.empty());
    // Index of the message that tells the outcome: 1 after a question, 0 without one. Requiring
    // exactly one message beyond it also catches a failure reported twice.
    std::size_t siguiente = 0;
    if (c.respuesta) {
      ASSERT_GE(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].style, mb::kYesNo + mb::kQuestion);
      EXPECT_EQ(h.messages[0].text, std::string(c.item) == "mnuBorrar"
                                        ? "Está seguro de Borrar el crédito seleccionado?"
                                        : "Está seguro de Anular el crédito seleccionado?");
      siguiente = 1;
    }
    if (c.titulo) {
      ASSERT_EQ(h.messages.size(), siguiente + 1);
      if (c.mensaje) {
        EXPECT_EQ(h.messages[siguiente].text, c.mensaje);
      }
      EXPECT_EQ(h.messages[siguiente].title, c.titulo);
    } else {
      EXPECT_EQ(h.messages.size(), siguiente);
    }
    EXPECT_EQ(creditos(), c.creditos);
    EXPECT_EQ(cuotas(), c.cuotas);
    EXPECT_EQ(garantias(), c.garantias);
    EXPECT_EQ(comprobantes(), c.comprobantes);
    EXPECT_EQ(totales(), c.totales);
    // rfind with position 0 tests for a prefix. Cases with a preparation are left out because the
    // one that passes the prefix had its voucher annulled by plain SQL beforehand; in the others
    // the user name must be the one ANULAR_CREDITO handed over.
    if (c.comprobantes.rfind("501:Anulado", 0) == 0 && !c.preparar) {
      EXPECT_EQ(valor("SELECT modif_usuario FROM movctb_cab_2024 WHERE id = 501"), usuario_);
    }
    EXPECT_EQ(f->grid("TABMOV").rows(), c.filasLista);
    EXPECT_EQ(registros(*f), std::to_string(c.filasLista - 1));
    // A change that went through reads the list again, which clears the number. A refusal or a
    // failure keeps the list as it was, so the number is not checked there.
    if (c.creditos != intacto_creditos) {
      EXPECT_EQ(f->text("TxtId").text(), "");
    }
    hl::closeBox(*f);
  }
}

// The letters: every data file under the report program's stand-in.
class FrmCredCartasTest : public FrmCredTest {
 protected:
  // After the session's own temp folder is set, so the data files go to the short one.
  void SetUp() override {
    FrmCredTest::SetUp();
    impresiones_.emplace();
  }
  // Read in binary so that the carriage returns survive and can be checked: each line must end in
  // CR LF. The text is then turned from Windows-1252 into UTF-8 to compare with the literals here.
  // A line without its CR fails the check but is still returned.
  static std::vector<std::string> lineas(const fs::path& archivo) {
    std::ifstream in(archivo, std::ios::binary);
    std::vector<std::string> r;
    std::string l;
    while (std::getline(in, l)) {
      EXPECT_TRUE(!l.empty() && l.back() == '\r');
      if (!l.empty() && l.back() == '\r') l.pop_back();
      r.push_back(records::decode1252(l));
    }
    return r;
  }
  // Pads to the 700 characters that IMPRIMIR_CARTA sets as the file's width. The length is counted
  // in decoded characters, since GÓMEZ is five characters but six bytes. The text must not exceed
  // 700 characters: the subtraction is unsigned and would wrap.
  static std::string linea(const std::string& texto) {
    return texto + std::string(700 - records::decodeUtf8(texto).size(), ' ');
  }
  // Directory iteration has no fixed order, so the paths are sorted. The test with two letters
  // relies on the later file also having the later name.
  std::vector<fs::path> archivos() const {
    std::vector<fs::path> r;
    for (const auto& e : fs::recursive_directory_iterator(impresiones_->carpeta()))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
  }
  void imprimir(Form& f, const char* item) {
    h.popupChoices = {item};
    hl::mouseUp(f, "TABMOV", mouse::kRight);
  }

  // Optional so that it can be built in SetUp after the base has set its folder; a plain member
  // would be built together with the fixture, too early.
  std::optional<teskal::testing::ImpresionesDePrueba> impresiones_;
};

TEST_F(FrmCredCartasTest, TheContractAndTheSurrenderWriteTheCreditsLinesUnderTheirTemplates) {
  auto f = abrir();
  seleccionar(*f, 1);
  imprimir(*f, "mnuCarta3");
  const fs::path primera = impresiones_->llamada();
  // Removes the note of the first start, so that the path read at the end of the test can only
  // come from the second.
  fs::remove(impresiones_->carpeta() / "llamada");
  imprimir(*f, "mnuCarta4");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 2u);
  EXPECT_EQ(primera, kwd[0]);
  const std::string ciudad = valor(
      "SELECT mun_nombre FROM ref_municipios WHERE mun_departamento = '76' AND mun_codigo = '001'");
  // The letter writes numbers the other way round from the grid: a point for thousands and a comma
  // for decimals. The instalments add up: 405.369 + 18.518 = 423.887, and 1.234.567 - 405.369
  // leaves 829.198; the last one pays 417.748 + 6.266 = 424.014 and leaves 0.
  const std::vector<std::string> datos = {
      "TEMPLATE=REPORTES\\CREDCARTA3.KWX",
      "|EMPRESA|MOTOS DEL VALLE S.A.S.|901458732|8|CALLE 5 No. 38-25|6025543210|" + ciudad +
          "|creditos@motosdelvalle.co|",
      "|CREDITO|7|2024/03/15|1.234.567|3|1,50|Activo|ACCIONISTAS FUNDADORES|",
      "|DEUDOR|52413987|6|GÓMEZ RESTREPO MARÍA FERNANDA|CALLE 45 No. 20-12|3104567890|" + ciudad +
          "|mfgomez@correo.co|",
      "|CODEUDOR|80234561|6|PÉREZ CASTRO JUAN CARLOS|CRA 7 No. 32-16|3157894561|" + ciudad +
          "|jcperez@correo.co|",
      "|GARANTIA|MOTOCICLETA|YAMAHA|FZ 2.0|S-88120|E3R1E-204551|9FKRG2510P2004551|AZUL|2024|"
      "ABC12F|MOTOS Y REPUESTOS LA 14 S.A.S.|",
      "|CUOTA|1|2024/04/15|423.887|405.369|18.518|829.198|",
      "|CUOTA|2|2024/05/15|423.887|411.450|12.437|417.748|",
      "|CUOTA|3|2024/06/15|424.014|417.748|6.266|0|",
  };
  std::vector<std::string> esperadas;
  for (const auto& d : datos) esperadas.push_back(linea(d));
  const auto carta3 = lineas(kwd[0]);
  auto carta4 = lineas(kwd[1]);
  EXPECT_EQ(carta3, esperadas);
  ASSERT_EQ(carta4.size(), esperadas.size());
  EXPECT_EQ(carta4[0], linea("TEMPLATE=REPORTES\\CREDCARTA4.KWX"));
  // The two letters should differ in the template line alone, so once that line is checked it is
  // replaced by the other letter's and the files are compared whole.
  carta4[0] = esperadas[0];
  EXPECT_EQ(carta4, carta3);
  EXPECT_EQ(impresiones_->llamada(), kwd[1]);
  EXPECT_EQ(f->text("TxtId").text(), "7");
}

TEST_F(FrmCredCartasTest, ALetterTakesTheProceduresArgumentsAndCutsALongLine) {
  root().execute("CREATE TABLE IF NOT EXISTS prueba_llamadas (empresa BIGINT, credito BIGINT)");
  root().execute("DELETE FROM prueba_llamadas");
  // Notes the arguments it receives and returns one line longer than the file allows and one
  // short. It runs with its definer's rights, so the ordinary user needs none on the table of
  // notes.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_cred_carta1(IN p_empresa INT UNSIGNED, "
      "IN p_credito BIGINT UNSIGNED) SQL SECURITY DEFINER BEGIN "
      "INSERT INTO prueba_llamadas VALUES (p_empresa, p_credito); "
      "SELECT CONCAT('|LARGA|', REPEAT('ñ', 750)) AS cred_lin UNION ALL SELECT '|CORTA|'; END");
  // The report program notes every argument it is given.
  const fs::path programa = impresiones_->carpeta() / "kwx-argumentos";
  // The script writes how many arguments it got and their text to a temporary name and then
  // renames it, so the waiting test cannot read a half-written note. The unnamed stream closes at
  // the end of this statement, before the script is made executable and run.
  std::ofstream(programa)
      << "#!/bin/sh\n"
         "printf '%s|%s' \"$#\" \"$*\" > \"$(dirname \"$0\")/argumentos.tmp\"\n"
         "mv \"$(dirname \"$0\")/argumentos.tmp\" \"$(dirname \"$0\")/argumentos\"\n";
  fs::permissions(programa, fs::perms::owner_all);
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TESKAL_PROGRAM_FILES",
                ::teskal::testing::carpetaDeProgramas(programa.string()).string());
  auto f = abrir();
  seleccionar(*f, 3);
  imprimir(*f, "mnuCarta1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(empresa, ',', credito)) FROM prueba_llamadas"),
            "1,9");
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  EXPECT_EQ(lineas(kwd[0]), (std::vector<std::string>{linea("TEMPLATE=REPORTES\\CREDCARTA1.KWX"),
                                                      "|LARGA|" +
                                                          [] {
                                                            std::string s;
                                                            // |LARGA| takes 7 of the 700 characters, which
                                                            // leaves room for 693 of the 750 ñ. The cut goes by
                                                            // characters, so no padding follows, while the short
                                                            // line is filled up to 700.
                                                            for (int i = 0; i < 693; ++i) s += "ñ";
                                                            return s;
                                                          }(),
                                                      linea("|CORTA|")}));
  // One argument holding the whole path: the file name is passed neither split nor with anything
  // added.
  EXPECT_EQ(teskal::testing::esperarArchivo(impresiones_->carpeta() / "argumentos"),
            "1|" + kwd[0].string());
  // One pair, busy and then normal, because IMPRIMIR_CARTA changes the pointer just while it
  // writes the file and not while it calls the procedure.
  EXPECT_EQ(h.pointers, (std::vector<int>{11, 0}));
  // The letter is the one of the credit TxtId holds: a number typed there
  // too, whatever row is selected.
  root().execute("DELETE FROM prueba_llamadas");
  // Row 3, credit 9, is still the selected one, but the letter must follow the box. The notes were
  // emptied first, so the 1,8 belongs to this call alone.
  hl::type(*f, "TxtId", "8");
  imprimir(*f, "mnuCarta1");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(empresa, ',', credito)) FROM prueba_llamadas"),
            "1,8");
  root().execute("DROP TABLE prueba_llamadas");
}

// The three procedures run for an ordinary user on their own account: the
// same lines for each letter, nothing for another company's credit.
TEST_F(FrmCredCartasTest, TheLetterProceduresRunForAnOrdinaryUser) {
  data::Connection usuario(conexionAdo().texto.trimmed());
  std::vector<std::vector<std::string>> cartas;
  for (const char* p :
       {"sp_reporte_cred_carta1", "sp_reporte_cred_carta2", "sp_reporte_cred_carta3"}) {
    SCOPED_TRACE(p);
    // Company, credit and expected lines. Credit 9 gives six: company, credit, debtor, guarantee
    // and two instalments. Asking for it as company 2, or for a number that does not exist, gives
    // an empty result and no error.
    for (const auto& [empresa, credito, filas] : {std::tuple{1, 9, 6}, {2, 9, 0}, {1, 99, 0}}) {
      data::Recordset rs(usuario, std::string("CALL ") + p + "(?, ?)", {empresa, credito});
      std::vector<std::string> lineas;
      for (; !rs.eof(); rs.moveNext()) lineas.push_back(rs["cred_lin"].str());
      EXPECT_EQ(lineas.size(), static_cast<std::size_t>(filas)) << empresa << " " << credito;
      if (filas) cartas.push_back(lineas);
    }
  }
  ASSERT_EQ(cartas.size(), 3u);
  // The three procedures return identical lines; what tells the letters apart is the template that
  // the form puts in front.
  EXPECT_EQ(cartas[0], cartas[1]);
  EXPECT_EQ(cartas[0], cartas[2]);
  // Credit 9: its debtor and no co-debtor, the guarantee, two instalments.
  EXPECT_EQ(cartas[0][2].substr(0, 18), "|DEUDOR|80234561|6");
  EXPECT_EQ(cartas[0][4], "|CUOTA|1|2024/03/10|254.525|245.475|9.000|254.525|");
}

// A credit whose procedure gives no line writes no file and starts the
// report program all the same, on the name it took.
TEST_F(FrmCredCartasTest, ACreditWithoutLinesStartsTheProgramOnAFileNeverWritten) {
  auto f = abrir();
  EXPECT_FALSE(f->control("CmDDE1").visible());
  // The result has its cred_lin column but no rows, so the call succeeds and the reading loop ends
  // at once. That is a different path from a failed call, after which nothing is started.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_cred_carta2(IN p_empresa INT UNSIGNED, "
      "IN p_credito BIGINT UNSIGNED) BEGIN SELECT 'x' AS cred_lin FROM DUAL WHERE FALSE; END");
  seleccionar(*f, 1);
  imprimir(*f, "mnuCarta2");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const fs::path llamada = impresiones_->llamada();
  EXPECT_EQ(llamada.extension(), ".KWD");
  // The name is taken before the procedure is called and the file is created only when there are
  // lines, so the program receives a valid name with nothing behind it.
  EXPECT_FALSE(fs::exists(llamada));
  EXPECT_TRUE(archivos().empty());
}

TEST_F(FrmCredCartasTest, NoSelectionOrAFailurePrintNothingAndStartNothing) {
  auto f = abrir();
  // Nothing selected since the list: TxtId is blank, no credit id the
  // server takes, and the call fails as any failed call.
  imprimir(*f, "mnuCarta2");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // The method named in the message is the step that failed: OpenRS for the call itself, which the
  // form would change to cred_lin once it was reading lines.
  EXPECT_NE(h.messages[0].text.find("OpenRS"), std::string::npos) << h.messages[0].text;

  seleccionar(*f, 1);
  // Now a valid credit is selected and the procedure itself fails, so the same result is reached
  // from the server's side and not from a blank number.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_cred_carta2(IN p_empresa INT UNSIGNED, "
      "IN p_credito BIGINT UNSIGNED) BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'falla de prueba'; END");
  imprimir(*f, "mnuCarta2");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[1].text.find("OpenRS"), std::string::npos) << h.messages[1].text;

  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(impresiones_->carpeta() / "llamada"));
  // The busy pointer is set after the lines have been read, so an empty record of pointers
  // confirms that neither attempt got as far as writing a file.
  EXPECT_TRUE(h.pointers.empty());
}

}  // namespace
}  // namespace teskal::loans
