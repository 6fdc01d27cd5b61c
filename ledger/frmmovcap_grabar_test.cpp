// Saving a capture of the voucher form into the year's tables, on the real
// database: new, changed and copied vouchers, the refusals, a failure half-way,
// two users numbering one type, and the printout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "common/comprobante/comprobante_contable.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "ledger/frmmovcap.h"
#include "platform/data/connection.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"
#include "tests/support/test_database.h"
#include "tests/support/totales_dia.h"

namespace teskal::ledger {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

// One work line: account, debit, credit, the stored line it stands for, and
// which details it carries.
struct Linea {
  // The amounts are text, as "1000.00", so they reach the DECIMAL columns and the expected strings
  // without passing through a floating-point value.
  const char* cuenta;
  const char* debito;
  const char* credito;
  // Goes to tmp_id_ldet, and from there to column 21 of the form's grid. 0 marks a line with no
  // stored counterpart.
  std::uint32_t ldet = 0;
  // These only set the flags of the work row. captura fills the detail columns for each line
  // whatever they say, so a detail that turns up in the year's tables got there by its flag.
  bool doc = false, bas = false, bco = false;
  const char* concepto = "";
};

class FrmmovcapGrabarTest : public teskal::testing::DatabaseTest {
 protected:
  // preparar stands apart from the opening of the connection because the tests that loop over
  // cases call it again before each one.
  void SetUp() override {
    c.open(connectionText());
    preparar();
  }
  // Puts the tables and the session records back to one known state: no vouchers, no captures, no
  // locks, CD's counter at 57. It does not touch h.messages, so a loop that counts boxes relies on
  // its own clear or on the one in retomar.
  void preparar() {
    // A trigger left standing would make the inserts of an unrelated case fail, so it goes before
    // anything else.
    c.execute("DROP TRIGGER IF EXISTS tr_falla_base");
    for (const char* t : {"tmp_cabeza", "mae_comprobantes", "movctb_bloqueo", "empresas"})
      c.execute(std::string("DELETE FROM ") + t);
    // The procedure comes before the deletes because they name the tables it makes. It runs again
    // at each call of preparar, so it has to accept a year that already has its tables.
    for (int ano : {2024, 2025}) {
      c.execute("CALL sp_crear_tablas_anio(?)", {ano});
      for (const char* t : {"cab", "det", "doc", "bas", "bco"})
        c.execute("DELETE FROM movctb_" + std::string(t) + "_" + std::to_string(ano));
    }
    // The legal name differs from the session's company name set below. The print test looks for
    // "ANDINA S.A.S.", which only this row can supply.
    c.execute(
        "INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 901458732, 8, "
        "'FERRETERÍA ANDINA S.A.S.')");
    // The two ways of numbering: NC has com_controla 0 and takes the number typed, CD has 1 and
    // draws on com_prox, so its first voucher is 57 and leaves 58. The template name COMCTB is
    // looked for in the printed file.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox, com_plantilla) VALUES (1, 'NC', 'Nota contable', 1, 0, 1, 'COMCTB'), "
        "(1, 'CD', 'Diario', 1, 1, 57, 'COMCTB')");
    // The accounts the captures post to, movement accounts of each year's chart.
    for (int ano : {2024, 2025})
      for (const char* cuenta : {"110505", "111005", "236540"})
        c.execute(
            "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (1, ?, "
            "RPAD(?, 20, '0'), 'Cuenta')",
            {ano, cuenta});
    // The form connects through this text; c remains the test's own session.
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Ferretería Andina";
    // Must be the same user that captura writes in tmp_usuario, since the form is to offer this
    // user the capture left unsaved.
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    // Set again here because the repeated-number test changes it to DMA half-way through its
    // cases.
    linkageFormatoFec().orden = "AMD";
    // With mode N and id 0, esCambio is true only when the capture taken up carries the id of a
    // stored voucher. The tests of resumed changes depend on that.
    linkageFrmmovcap().modo = "N";
    linkageFrmmovcap().id = 0;
    linkageFrmmovcap().fecha = "20240327";
    entorno.poner("TESKAL_TEMP_ROOT", temp.path().string());
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
  }
  // A test that stops at a failed ASSERT never reaches its own DROP, so the trigger is removed
  // here as well.
  void TearDown() override { c.execute("DROP TRIGGER IF EXISTS tr_falla_base"); }

  // A capture left unsaved by ana, as the line entry leaves it.
  std::string captura(const char* tipo, const char* numero, std::initializer_list<Linea> lineas,
                      std::uint32_t movId = 0, int movAno = 0, const char* fecha = "2024-03-27") {
    // With movId 0 the capture is of a new voucher; with an id and its year it is an interrupted
    // change of that voucher. The module 'conta' is what the stored header must later show in
    // mov_origen.
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
        "tmp_fecha, tmp_mov_id, tmp_mov_ano) VALUES (1, 'conta', 'ana', ?, ?, ?, ?, ?)",
        {tipo, numero, fecha, movId, movAno});
    // Read before the lines go in: their inserts may give the session another last identity.
    const std::string id = std::to_string(c.lastIdentity());
    // The last parameter puts the voucher's own type in tmp_bco_tipo. A bank detail therefore
    // counts as a payment of that same type, the case in which the save gives it the voucher's
    // number.
    for (const Linea& l : lineas)
      c.execute(
          "INSERT INTO tmp_detalle (tmp_id, tmp_id_ldet, tmp_cta, tmp_nit, tmp_comenta, "
          "tmp_debito, tmp_credito, tmp_si_ldoc, tmp_doc_tipdoc, tmp_doc_num, tmp_si_lbas, "
          "tmp_bas_base, tmp_bas_por, tmp_si_lbco, tmp_bco_tipo, tmp_bco_num, tmp_bco_fec) "
          "VALUES (?, ?, ?, 900123, ?, ?, ?, ?, 'FC', 'F-1', ?, 200000, 2.5, ?, ?, '', "
          "'2024-04-01')",
          {id, l.ldet, l.cuenta, l.concepto, l.debito, l.credito, l.doc ? 1 : 0, l.bas ? 1 : 0,
           l.bco ? 1 : 0, tipo});
    return id;
  }
  // The form opened for a new voucher, the user taking up the capture offered.
  std::shared_ptr<Form> retomar() {
    // Queued before the form opens, because the offer to take up a capture is asked while h.open
    // is still running.
    h.answers.push_back(mb::kYes);
    // Row 0 holds the headings, so row 1 is the first capture. preparar clears tmp_cabeza, so it
    // is the one the test has just written.
    h.script("FRMVERTMP", [](Form& v) {
      hl::clickCell(v, "TABMOV", 1, 0);
      hl::click(v, "CMD-ACEPTAR");
    });
    auto r = h.open("FRMMOVCAP", "LEDGERDESK.DLL");
    // EXPECT and not ASSERT: GoogleTest's ASSERT returns from the function without a value, which
    // a function returning a form cannot do.
    EXPECT_TRUE(r) << r.message;
    // Drops the offer's question, so that the tests count from the first box the save shows.
    h.messages.clear();
    return r.form;
  }
  // "-" stands for no row at all, which keeps a missing row apart from a column that is blank. The
  // first column is the one returned.
  std::string valor(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(c, sql, p);
    return rs.eof() ? "-" : rs[0].str();
  }
  // The argument is what follows FROM: a table name, with a WHERE if one is needed.
  long long filas(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    return std::stoll(valor("SELECT COUNT(*) FROM " + sql, p));
  }
  // Saved nothing: no voucher, the counter and the capture as they were, the
  // form open; the button, which saves once per opening, stays off.
  void nadaEscrito(Form& f, const std::string& id, const char* caso, const char* prox = "57") {
    // Only ana's headers are counted, so a voucher put in the year under another user or none does
    // not disturb this check. The line table is expected to be quite empty.
    EXPECT_EQ(filas("movctb_cab_2024 WHERE crea_usuario = 'ana'"), 0) << caso;
    EXPECT_EQ(filas("movctb_det_2024"), 0) << caso;
    // CD's counter is looked at whichever type the case saves: a refused NC voucher must leave it
    // alone too.
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CD'"), prox) << caso;
    // Two because the captures checked here are made of kDebito and kCredito; a caller with
    // another number of lines would fail at this line.
    EXPECT_EQ(filas("tmp_detalle WHERE tmp_id = ?", {id}), 2) << caso;
    EXPECT_TRUE(f.isOpen()) << caso;
    EXPECT_FALSE(f.pictureButton("CMD-SALVAR").enabled()) << caso;
  }

  data::Connection c;
  // Its answers are taken one for each box, in the order queued, and its messages keep the text,
  // title and style of the boxes shown.
  hl::Headless h;
  os::testing::TempDir temp;
  teskal::testing::EntornoTemporal entorno;
};

// The two lines balance at 1000.00 and between them carry the three kinds of detail: the control
// document on the debit, the retention base and the bank data on the credit.
constexpr Linea kDebito{"110505", "1000.00", "0", 0, true, false, false, "Caja"};
constexpr Linea kCredito{"236540", "0", "1000.00", 0, false, true, true, "Retención"};

// The full path of a save: header, lines, the three kinds of detail, the work rows removed and the
// daily totals. The other tests check only what differs from this.
TEST_F(FrmmovcapGrabarTest, ANewVoucherIsStoredWithItsDetailsAndTheFormCloses) {
  const std::string id = captura("NC", "55", {kDebito, kCredito});
  auto f = retomar();
  // The heading row and the two lines. The save counts its lines as rows() - 1, so a grid with 1
  // row is an empty one.
  EXPECT_EQ(f->grid("TABMOVCTB").rows(), 3);
  // No to the printing: the form then closes without starting the report program.
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "Desea Ver/Imprimir el Comprobante ?");
  EXPECT_EQ(h.messages[0].title, "Teskal - Impresión de Documentos");
  EXPECT_EQ(h.messages[0].style, mb::kYesNo + mb::kQuestion);
  EXPECT_FALSE(f->isOpen());

  data::Recordset cab(c,
                      "SELECT id, empresa, mov_origen, mov_tipo, mov_num, mov_estado, "
                      "DATE_FORMAT(mov_fec, '%Y/%m/%d') AS fec, crea_usuario, modif_usuario, "
                      "crea_fecha, modif_fecha, DATE(crea_fecha) = CURDATE() AS hoy "
                      "FROM movctb_cab_2024");
  ASSERT_FALSE(cab.eof());
  EXPECT_EQ(cab["mov_origen"].str(), "conta");
  EXPECT_EQ(cab["mov_tipo"].str(), "NC");
  EXPECT_EQ(cab["mov_num"].str(), "55");
  EXPECT_EQ(cab["fec"].str(), "2024/03/27");
  EXPECT_EQ(cab["mov_estado"].str(), "Activo");
  EXPECT_EQ(cab["crea_usuario"].str(), "ana");
  EXPECT_EQ(cab["hoy"].str(), "1") << "the stamp is the server's day, not a fixed one";
  const std::string movId = cab["id"].str();

  // Read by position, so the order matters: the debit was the first line of the capture and must
  // come back as lmov_orden 1.
  data::Recordset det(c,
                      "SELECT lmov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito, lmov_orden, "
                      "lmov_concepto, modif_fecha FROM movctb_det_2024 WHERE mov_id = ? "
                      "ORDER BY lmov_orden",
                      {movId});
  ASSERT_FALSE(det.eof());
  EXPECT_EQ(det["lmov_cta"].str(), "110505");
  EXPECT_EQ(det["lmov_orden"].str(), "1");
  EXPECT_EQ(det["lmov_debito"].str(), "1000.00");
  EXPECT_EQ(det["lmov_ter"].str(), "900123");
  EXPECT_EQ(det["modif_fecha"].str(), cab["modif_fecha"].str()) << "one stamp for the save";
  // The line ids are given by the database, so they are kept here to find each line's details
  // below.
  const std::string debito = det["lmov_id"].str();
  det.moveNext();
  EXPECT_EQ(det["lmov_orden"].str(), "2");
  EXPECT_EQ(det["lmov_credito"].str(), "1000.00");
  const std::string credito = det["lmov_id"].str();

  // The detail falls back on the header's date, 2024-03-27, for the due date, and has the same day
  // as its issue date.
  EXPECT_EQ(valor("SELECT CONCAT(ldoc_tipdoc, ' ', ldoc_num, ' ', ldoc_vence, ' ', ldoc_fecemi) "
                  "FROM movctb_doc_2024 WHERE lmov_id = ?",
                  {debito}),
            "FC F-1 2024-03-27 2024-03-27")
      << "no due date: the voucher's";
  EXPECT_EQ(filas("movctb_doc_2024"), 1) << "only the line that carries one";
  // The work row's 200000 and 2.5 come back with the scale of their columns, two decimals for the
  // base and three for the rate.
  EXPECT_EQ(valor("SELECT CONCAT(lbas_base, ' ', lbas_por) FROM movctb_bas_2024 WHERE lmov_id = ?",
                  {credito}),
            "200000.00 2.500");
  EXPECT_EQ(valor("SELECT CONCAT(lbco_tipo, ' ', lbco_num, ' ', lbco_fec) FROM movctb_bco_2024 "
                  "WHERE lmov_id = ?",
                  {credito}),
            "NC 55 2024-04-01")
      << "a payment of the voucher's own type takes its number";
  // The work rows leave in the same save that stores the voucher. Were they to stay, the form
  // would offer at its next opening a capture already stored.
  EXPECT_EQ(filas("tmp_cabeza WHERE tmp_id = ?", {id}), 0);
  EXPECT_EQ(filas("tmp_detalle WHERE tmp_id = ?", {id}), 0);
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2024")), "0")
      << "the totals by day follow the save";
}

// A counter of 0 gives a blank number and leaves 1.
// A self-numbered type takes its counter's number (a counter of 0 a blank
// one, moving it to 1); a type numbered by hand keeps a number left blank.
TEST_F(FrmmovcapGrabarTest, TheNumberIsTheCountersOrTheOneTypedBlankIncluded) {
  // By case: CD at 57 stores 57 and moves to 58; CD at 0 stores a blank number and moves to 1; NC
  // stores the blank it was given and its counter stays at 1.
  const struct {
    const char* tipo;
    const char* prox;  // the type's counter before
    const char* numero;
    const char* despues;
  } casos[] = {{"CD", "57", "57", "58"}, {"CD", "0", "", "1"}, {"NC", "1", "", "1"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.tipo) + " " + k.prox);
    preparar();
    h.messages.clear();
    // After preparar, which puts the counters back to 57 and 1, and before the form opens.
    c.execute("UPDATE mae_comprobantes SET com_prox = ? WHERE com_cod = ?", {k.prox, k.tipo});
    captura(k.tipo, "", {kDebito, kCredito});
    auto f = retomar();
    // The capture taken up chose its type again, numbering switch and all.
    EXPECT_EQ(f->check("ChkNumAuto").value(), std::string(k.tipo) == "CD" ? 1 : 0);
    h.answers.push_back(mb::kNo);
    // Each case opens its own form, so here the menu item and the button would save alike.
    hl::menu(*f, "MNU-SALVAR");
    EXPECT_EQ(valor("SELECT CONCAT(mov_tipo, '[', mov_num, ']') FROM movctb_cab_2024"),
              std::string(k.tipo) + "[" + k.numero + "]");
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = ?", {k.tipo}),
              k.despues);
    // The form is closed by now, but f still holds it, so the number that guardado wrote in the
    // box can be read.
    EXPECT_EQ(f->text("TxtNum").text(), k.numero);
    // A blank number typed for NC is looked for in the year like any other; preparar left the year
    // empty, so it is not found and no question comes.
    ASSERT_EQ(h.messages.size(), 1u) << "no refusal, no duplicate question";
    EXPECT_EQ(h.messages[0].text, "Desea Ver/Imprimir el Comprobante ?");
  }
}

// The answer to the save's commit lost (the connection gone after the
// COMMIT went out): the form finds the voucher by its token on a new
// connection, says it was stored, and goes on as after any save.
TEST_F(FrmmovcapGrabarTest, ALostCommitAnswerIsFoundByTheSaveToken) {
  // A self-numbered type, so that a second save of the same capture would show: it would store 58
  // and leave the counter at 59.
  const std::string id = captura("CD", "", {kDebito, kCredito});
  auto f = retomar();
  // The notice that the voucher was stored takes an answer as well. Without this one it would use
  // up the No meant for the print question.
  h.answers.push_back(mb::kOk);
  h.answers.push_back(mb::kNo);
  // Armed only after the capture has been taken up, so that the commit it strikes is the save's
  // and not one made while the form opened.
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text,
            "Se perdió la conexión al confirmar la grabación, pero quedó guardado: CD 57.");
  EXPECT_EQ(h.messages[1].text, "Desea Ver/Imprimir el Comprobante ?");
  EXPECT_FALSE(f->isOpen());
  // CONCAT gives the number and a 1 when the token is there. The search made after the lost answer
  // depends on that token being stored with the header.
  EXPECT_EQ(valor("SELECT CONCAT(mov_num, ' ', mov_token IS NOT NULL) FROM movctb_cab_2024"),
            "57 1");
  // One header, and below it the counter at 58: the work was done once and found, not done again.
  EXPECT_EQ(filas("movctb_cab_2024"), 1);
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CD'"), "58");
  EXPECT_EQ(filas("tmp_detalle WHERE tmp_id = ?", {id}), 0);
}

// The three refusals come from two places. The unbalanced capture is stopped by the form on its
// own total labels; the locked month and the closed year pass those checks and are refused by the
// writer, whose reason the form shows under the same title.
TEST_F(FrmmovcapGrabarTest, RefusedSavesWriteNothingAndLeaveTheSaveUsable) {
  const struct {
    const char* caso;
    const char* tipo;    // CD numbers itself, NC takes the number typed
    const char* numero;  // typed
    const char* sql;     // what the save is refused for
    const char* mensaje;
    const char* prox;  // the counter, untouched
  } casos[] = {
      {"unbalanced", "NC", "55",
       "UPDATE tmp_detalle SET tmp_credito = 999.99 WHERE tmp_credito > 0",
       "El comprobante debe tener sumas iguales en Débitos y Créditos", "57"},
      {"locked month", "NC", "55",
       "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)",
       "El período 2024/03 está bloqueado", "57"},
      {"closed year", "CD", "",
       "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_cie) VALUES (1, 2024, 1)",
       "El año 2024 está cerrado", "57"},
  };
  for (const auto& k : casos) {
    // Empties movctb_bloqueo too, so the lock of one case does not refuse the next.
    preparar();
    const std::string id = captura(k.tipo, k.numero, {kDebito, kCredito});
    // Run before the form opens, so the form loads the changed rows: in the first case 1000.00
    // against 999.99, a difference of 0.01 on the label, is enough to stop the save.
    c.execute(k.sql);
    auto f = retomar();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u) << k.caso;
    EXPECT_EQ(h.messages[0].text, k.mensaje) << k.caso;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comprobante") << k.caso;
    EXPECT_EQ(h.messages[0].style, mb::kCritical) << k.caso;
    nadaEscrito(*f, id, k.caso, k.prox);
    f->close();  // the lines go without the question of the close box
  }
}

// The form compares the totals it has on screen; the writer compares the rows it is about to
// store. This test makes the two disagree, so only the second check can refuse.
TEST_F(FrmmovcapGrabarTest, TheBalanceIsCheckedOnTheRowsWrittenAndTheSaveCanBeTriedAgain) {
  const std::string id = captura("NC", "55", {kDebito, kCredito});
  auto f = retomar();
  // The totals were balanced when shown; the work row changed since.
  c.execute("UPDATE tmp_detalle SET tmp_credito = 999.99 WHERE tmp_id = ? AND tmp_credito > 0",
            {id});
  // The labels still show no difference, so the form's check lets the save through to the writer.
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El comprobante debe tener sumas iguales en Débitos y Créditos");
  nadaEscrito(*f, id, "unbalanced rows");

  c.execute("UPDATE tmp_detalle SET tmp_credito = 1000 WHERE tmp_id = ? AND tmp_credito > 0", {id});
  h.answers.push_back(mb::kNo);
  // By the menu, as the button has had its one click. The form still holds the token of the
  // refused try: it looks for it first, finds no voucher stored with it, and goes on to save.
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("movctb_cab_2024"), 1);
  EXPECT_EQ(filas("movctb_det_2024"), 2);
}

TEST_F(FrmmovcapGrabarTest, AnEmptyGridIsRefusedBeforeAnythingElse) {
  // No capture exists, so the form opens with none to take up and retomar is not used.
  auto r = h.open("FRMMOVCAP", "LEDGERDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto f = r.form;
  // A type is chosen so that the empty grid is what stops the save. With no lines the totals are
  // equal, so the balance check alone would let it pass.
  hl::chooseIndex(*f, "CboCom", 1);
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "La grilla debe contener al menos un registro");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Registro");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(filas("movctb_cab_2024"), 0);
}

// A number the year holds, typed or given by the type's counter, is the
// user's call: No stores nothing and takes no number, Yes stores the voucher
// again with it.
TEST_F(FrmmovcapGrabarTest, ANumberAlreadyStoredIsTheUsersCallTypedOrGiven) {
  // The two cases ask at different moments: for NC the form finds the typed 55 before it calls the
  // writer; for CD the writer finds that the counter's 57 is taken, and the form asks and runs the
  // save again.
  const struct {
    const char* tipo;
    const char* numero;  // typed
    const char* usado;   // the number the year holds
    const char* prox;    // the counter after the save
  } casos[] = {{"NC", "55", "55", "1"}, {"CD", "", "57", "58"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tipo);
    preparar();
    h.messages.clear();
    c.execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) VALUES "
        "(1, ?, ?, '2024-03-05')",
        {k.tipo, k.usado});
    // A header that carries the counter's number moves it on: set back, as
    // the voucher-type form may, so the counter gives a stored number.
    c.execute("UPDATE mae_comprobantes SET com_prox = 57 WHERE com_cod = 'CD'");
    // Day first, to show that the date in the question does not follow this setting: 2024/03/05 is
    // expected all the same.
    linkageFormatoFec().orden = "DMA";
    const std::string id = captura(k.tipo, k.numero, {kDebito, kCredito});
    auto f = retomar();
    h.answers.push_back(mb::kNo);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "El Tipo y Número de comprobante ya existe en el año de proceso con fecha "
              "2024/03/05. Desea grabar de todas formas ?");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comprobante");
    EXPECT_EQ(h.messages[0].style, mb::kYesNo + mb::kQuestion);
    EXPECT_EQ(filas("movctb_cab_2024"), 1) << "No stores nothing";
    // In CD's case the counter had already been read when the question came; No must leave it at
    // 57.
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CD'"), "57");
    EXPECT_TRUE(f->isOpen());
    EXPECT_FALSE(f->pictureButton("CMD-SALVAR").enabled());

    // Yes stores the repeated number, No declines the printing, in the order the two boxes come.
    h.answers.push_back(mb::kYes);
    h.answers.push_back(mb::kNo);
    hl::menu(*f, "MNU-SALVAR");
    EXPECT_FALSE(f->isOpen());
    // The year's tables accept two headers of one type and number; the id is what tells them
    // apart.
    EXPECT_EQ(filas("movctb_cab_2024 WHERE mov_tipo = ? AND mov_num = ?", {k.tipo, k.usado}), 2);
    // A repeated 57 still counts as given, so CD moves to 58. Saving NC leaves CD's counter where
    // it was.
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CD'"),
              std::string(k.tipo) == "CD" ? "58" : "57");
    EXPECT_EQ(filas("tmp_cabeza WHERE tmp_id = ?", {id}), 0);
  }
}

// The year is searched for the box's first 20 characters while the voucher
// keeps 18: a longer number is not found among the stored ones, no question
// comes, and the writer refuses to store its first 18 a second time.
TEST_F(FrmmovcapGrabarTest, ANumberLongerThanEighteenIsSearchedByItsFirstTwenty) {
  // The stored number runs from A to R, 18 characters. The typed one adds S and T: the search for
  // all 20 finds nothing, yet cut to 18 it is the stored one.
  c.execute(
      "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) VALUES "
      "(1, 'NC', 'ABCDEFGHIJKLMNOPQR', '2024-03-05')");
  captura("NC", "ABCDEFGHIJKLMNOPQRST", {kDebito, kCredito});
  auto f = retomar();
  // Makes sure the box kept the 20 characters. Had it cut them to 18, the search would have found
  // the number and the save would ask instead of refusing.
  ASSERT_EQ(f->text("TxtNum").text(), "ABCDEFGHIJKLMNOPQRST");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2024/03/05");
  // A refusal and not a question: since the form's search found nothing, the user was never asked
  // to accept a repeated number and the writer is not told of any such choice.
  EXPECT_EQ(h.messages[0].style, mb::kCritical);
  EXPECT_EQ(filas("movctb_cab_2024"), 1);
  EXPECT_TRUE(f->isOpen());
}

// The capture checks only that debits equal credits: lines of no value, or
// of the negative values a stored voucher may carry, are stored as they are,
// and so is a voucher whose type box was left blank.
TEST_F(FrmmovcapGrabarTest, LinesOfNoValueOrNegativeAndNoTypeAreStoredAsTheyStand) {
  const struct {
    const char* caso;
    Linea debito, credito;
    // The lines in their order, parted by commas: "-50.00/0.00,0.00/-50.00" is a debit of -50.00
    // and then a credit of -50.00, whose totals are equal.
    const char* guardadas;  // debit/credit of each stored line
    const char* tipo = "NC";
  } casos[] = {
      {"no value", {"110505", "0", "0"}, {"236540", "0", "0"}, "0.00/0.00,0.00/0.00"},
      {"negative", {"110505", "-50.00", "0"}, {"236540", "0", "-50.00"}, "-50.00/0.00,0.00/-50.00"},
      {"no type", kDebito, kCredito, "1000.00/0.00,0.00/1000.00", ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    preparar();
    h.messages.clear();
    captura(k.tipo, "55", {k.debito, k.credito});
    auto f = retomar();
    h.answers.push_back(mb::kNo);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].text, "Desea Ver/Imprimir el Comprobante ?");
    EXPECT_FALSE(f->isOpen());
    // Ordered inside GROUP_CONCAT, which otherwise promises no order for the lines it joins.
    EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lmov_debito, '/', lmov_credito) ORDER BY "
                    "lmov_orden) FROM movctb_det_2024"),
              k.guardadas);
    EXPECT_EQ(valor("SELECT CONCAT('[', mov_tipo, '] ', mov_num) FROM movctb_cab_2024"),
              std::string("[") + k.tipo + "] 55");
  }
}

// Each window makes its own token, so the second does not recognise the first one's voucher as a
// try of its own. What stops it is that the work rows it would store are gone.
TEST_F(FrmmovcapGrabarTest, ACaptureTakenUpInTwoWindowsIsStoredOnce) {
  captura("NC", "55", {kDebito, kCredito});
  auto primera = retomar();
  // Opened before the first window saves, while the capture can still be offered. After that save
  // there would be nothing to take up.
  auto segunda = retomar();
  h.answers.push_back(mb::kNo);
  hl::click(*primera, "CMD-SALVAR");
  EXPECT_FALSE(primera->isOpen());
  h.messages.clear();
  h.answers.push_back(mb::kYes);  // its number is now stored: store it again
  hl::click(*segunda, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u);
  // Message 0 is the question about number 55, now in the year. The Yes lets the save reach the
  // writer, which refuses it.
  EXPECT_EQ(h.messages[1].text, "El comprobante de esta captura ya fue grabado o retirado");
  EXPECT_TRUE(segunda->isOpen());
  EXPECT_EQ(filas("movctb_cab_2024"), 1);
  EXPECT_EQ(filas("movctb_det_2024"), 2);
}

// A stored voucher of three lines, each with one kind of detail.
struct Guardado {
  std::uint32_t id;
  // In the order of the accounts 110505, 236540 and 111005: the lines with the control document,
  // the retention base and the bank data.
  std::uint32_t lineas[3];
};

// Stored through the writer and not the form, by another user, luis. The tests can then tell who
// created a row from who changed it.
Guardado guardar(data::Connection& c) {
  common::Comprobante k;
  k.empresa = 1;
  k.tipo = "NC";
  k.numero = "40";
  k.fecha = 20240310;
  k.usuario = "luis";
  common::LineaComprobante a, b, d;
  a.cuenta = "110505";
  a.debito = Decimal::fromString("300.00");
  a.documento = common::DocumentoControl{"FC", "F-9", 0};
  b.cuenta = "236540";
  // 100.00 here and 200.00 at the bank line balance the debit of 300.00.
  b.credito = Decimal::fromString("100.00");
  b.base = common::BaseRetencion{Decimal::fromString("4000"), Decimal::fromString("2.5")};
  d.cuenta = "111005";
  d.credito = Decimal::fromString("200.00");
  // Type CE, not the voucher's NC, with a number of its own, 77. The test of the resumed change
  // sees it replaced.
  d.banco = common::DatosBanco{"CE", "77", 0, ""};
  k.lineas = {a, b, d};
  common::ComprobanteGrabado g;
  data::runUnitOfWork(c, [&](data::Transaction& tx) { g = common::grabarComprobante(tx, k); });
  // The ids are taken by position, so lineas[1] is the retention line because b is second in
  // k.lineas.
  return {g.id, {g.lineas[0], g.lineas[1], g.lineas[2]}};
}

// The form is opened in mode N; what makes this a change is the voucher id and year the capture
// carries. The lines balance again at 300.00 against 250.00 and 50.00.
TEST_F(FrmmovcapGrabarTest, AnInterruptedChangeIsResumedAndRewritesTheStoredVoucher) {
  const Guardado v = guardar(c);
  // Line 1 loses its control document, line 2 was removed, line 3 changes
  // its amount, and a new line balances it.
  captura("NC", "40",
          {{"110505", "300.00", "0", v.lineas[0], false, false, false, "Caja sin documento"},
           {"111005", "0", "250.00", v.lineas[2], false, false, true, "Banco"},
           {"236540", "0", "50.00", 0, false, false, false, "Nueva"}},
          v.id, 2024, "2024-03-10");
  auto f = retomar();
  // Resumed as it was opened for the change: the day locked, year and month typable.
  EXPECT_FALSE(f->text("TXTANO").readOnly());
  EXPECT_FALSE(f->text("TXTMES").readOnly());
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  // Column 21 keeps the id of the stored line, which is how the save knows a line to rewrite from
  // a line to add.
  EXPECT_EQ(f->grid("TABMOVCTB").textMatrix(1, 21), std::to_string(v.lineas[0]));
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << "no duplicate question for a change: " << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());

  EXPECT_EQ(filas("movctb_cab_2024"), 1) << "the same voucher, not a new one";
  // The creator stays luis and only the modifier becomes ana, so the header was rewritten in place
  // and not deleted and stored anew.
  EXPECT_EQ(valor("SELECT CONCAT(mov_num, ' ', crea_usuario, ' ', modif_usuario) FROM "
                  "movctb_cab_2024 WHERE id = ?",
                  {v.id}),
            "40 luis ana");
  data::Recordset det(c,
                      "SELECT lmov_id, lmov_credito, lmov_orden, crea_usuario FROM "
                      "movctb_det_2024 WHERE mov_id = ? ORDER BY lmov_orden",
                      {v.id});
  std::vector<std::string> lineas;
  // Each entry is the line's id, its credit and its creator. An id kept together with luis shows a
  // stored line rewritten.
  for (; !det.eof(); det.moveNext())
    lineas.push_back(det["lmov_id"].str() + " " + det["lmov_credito"].str() + " " +
                     det["crea_usuario"].str());
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[0], std::to_string(v.lineas[0]) + " 0.00 luis");
  EXPECT_EQ(lineas[1], std::to_string(v.lineas[2]) + " 250.00 luis");
  // The new line's id cannot be known beforehand, so the comparison starts at the first space,
  // after it.
  EXPECT_EQ(lineas[2].substr(lineas[2].find(' ')), " 50.00 ana");
  EXPECT_EQ(filas("movctb_det_2024 WHERE lmov_id = ?", {v.lineas[1]}), 0);
  EXPECT_EQ(filas("movctb_bas_2024"), 0) << "the removed line's base went with it";
  EXPECT_EQ(filas("movctb_doc_2024"), 0) << "a cleared flag removes the detail";
  // The capture gives this line a payment of type NC in place of CE 77. Being of the voucher's own
  // type, it takes the voucher's number, 40.
  EXPECT_EQ(valor("SELECT lbco_num FROM movctb_bco_2024 WHERE lmov_id = ?", {v.lineas[2]}), "40");
  EXPECT_EQ(valor(teskal::testing::totalesDiaDescuadrados("2024")), "0")
      << "the totals by day follow the change";
}

// A change deletes the stored lines taken out of its grid and no other: a
// line another session added to the voucher meanwhile stays.
TEST_F(FrmmovcapGrabarTest, AChangeDeletesOnlyTheLinesTakenOutOfItsGrid) {
  const Guardado v = guardar(c);
  // Lines of no value, so the voucher stays balanced at 300.00 whichever of them comes or goes.
  // They are put straight into the table, past the form.
  const auto lineaCero = [&](int orden) {
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_debito, lmov_orden) VALUES (?, "
        "'110505', 0, ?)",
        {v.id, orden});
    return static_cast<std::int64_t>(c.lastIdentity());
  };
  const std::int64_t quitada = lineaCero(4);
  // A mode other than N and C opens a stored voucher for change, the one named by the id. No
  // capture is involved, so the form is opened directly.
  linkageFrmmovcap().modo = "M";
  linkageFrmmovcap().id = v.id;
  linkageFrmmovcap().fecha = "20240310";
  auto r = h.open("FRMMOVCAP", "LEDGERDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto f = r.form;
  const Grid& g = f->grid("TABMOVCTB");
  // The heading, the three lines of guardar and the one of no value just added.
  ASSERT_EQ(g.rows(), 5);
  ASSERT_EQ(g.value(4, 21).toInt64(), quitada);
  // CMDRET works on the line chosen in the grid, so the row is clicked first.
  hl::clickCell(*f, "TABMOVCTB", 4, 1);
  hl::click(*f, "CMDRET");
  // Inserted once the form has loaded its lines: the grid does not have it, and it is not in the
  // list of removed ones. A save that deleted whatever its grid lacks would take it away.
  const std::int64_t ajena = lineaCero(5);
  // Clears what opening the form and removing the line may have shown, so that the count below is
  // the save's alone.
  h.messages.clear();
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("movctb_det_2024 WHERE lmov_id = ?", {quitada}), 0);
  EXPECT_EQ(filas("movctb_det_2024 WHERE lmov_id = ?", {ajena}), 1);
  // Three from guardar and the other session's one; the removed line is the only one missing.
  EXPECT_EQ(filas("movctb_det_2024 WHERE mov_id = ?", {v.id}), 4);
}

TEST_F(FrmmovcapGrabarTest, AChangeWhoseVoucherIsGoneResumesAsANewVoucher) {
  const Guardado v = guardar(c);
  const std::string id = captura(
      "NC", "41", {{"110505", "300.00", "0", v.lineas[0]}, {"236540", "0", "300.00", v.lineas[1]}},
      v.id, 2024, "2024-03-10");
  // The voucher disappears after the capture was left and before it is taken up, which is when the
  // form has to notice.
  c.execute("DELETE FROM movctb_det_2024");
  c.execute("DELETE FROM movctb_cab_2024");
  auto f = retomar();
  // The form forgets the stored ids in its grid and, as the next two checks show, in the work rows
  // and the capture's header. Otherwise the save would try to rewrite lines that no longer exist.
  EXPECT_EQ(f->grid("TABMOVCTB").textMatrix(1, 21), "0");
  EXPECT_EQ(filas("tmp_detalle WHERE tmp_id = ? AND tmp_id_ldet <> 0", {id}), 0);
  EXPECT_EQ(valor("SELECT tmp_mov_id FROM tmp_cabeza WHERE tmp_id = ?", {id}), "0");
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(filas("movctb_cab_2024 WHERE mov_num = '41'"), 1);
  EXPECT_EQ(filas("movctb_det_2024"), 2);
}

TEST_F(FrmmovcapGrabarTest, ACopyStoresANewVoucherAndLeavesTheOriginal) {
  const Guardado v = guardar(c);
  // The lines carry the ids of the original's lines but the capture names no voucher. The ids
  // alone must not turn the copy into a change.
  captura("NC", "42",
          {{"110505", "300.00", "0", v.lineas[0], true},
           {"236540", "0", "100.00", v.lineas[1], false, true},
           {"111005", "0", "200.00", v.lineas[2]}});
  auto f = retomar();
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("movctb_cab_2024"), 2);
  EXPECT_EQ(filas("movctb_det_2024 WHERE mov_id = ?", {v.id}), 3) << "the original as it was";
  EXPECT_EQ(filas("movctb_bco_2024 WHERE mov_id = ?", {v.id}), 1);
  const std::string copia = valor("SELECT id FROM movctb_cab_2024 WHERE mov_num = '42'");
  EXPECT_EQ(filas("movctb_det_2024 WHERE mov_id = ?", {copia}), 3);
  // Looks for the original's ids under the copy. The check on the original's three lines would not
  // show by itself that the copy got ids of its own.
  EXPECT_EQ(filas("movctb_det_2024 WHERE mov_id = ? AND lmov_id IN (?, ?, ?)",
                  {copia, v.lineas[0], v.lineas[1], v.lineas[2]}),
            0)
      << "new lines, not the stored ones moved";
  EXPECT_EQ(filas("movctb_doc_2024 WHERE mov_id = ?", {copia}), 1);
}

// The header is the first failure point; the retention base comes when the header, the lines and
// the number are already written, so there it is the rollback that is put to the test.
TEST_F(FrmmovcapGrabarTest, AFailureHalfWayLeavesNothingWrittenAndNamesItsStep) {
  const struct {
    const char* tabla;  // where the write fails
    const char* paso;   // the step the report names
  } casos[] = {{"movctb_cab_2024", "ACTUALIZAR-CABECERA-"},
               {"movctb_bas_2024", "ACTUALIZAR-DETALLE-C"}};
  for (const auto& k : casos) {
    preparar();
    h.messages.clear();
    // SQLSTATE 45000 is MySQL's state for an error raised by the user's own code: the insert fails
    // as a database error, not as a refusal with a message of the writer.
    c.execute(std::string("CREATE TRIGGER tr_falla_base BEFORE INSERT ON ") + k.tabla +
              " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    const std::string id = captura("CD", "", {kDebito, kCredito});
    auto f = retomar();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u) << k.tabla;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos") << k.tabla;
    // rfind from position 0 compares only the beginning, so the text must start with the step's
    // name and whatever follows it is free.
    EXPECT_EQ(h.messages[0].text.rfind(std::string("Se generó error en el Método ") + k.paso, 0),
              0u)
        << k.tabla << ": " << h.messages[0].text;
    nadaEscrito(*f, id, k.tabla);
    EXPECT_EQ(f->text("TxtNum").text(), "") << "no number taken";

    c.execute("DROP TRIGGER tr_falla_base");
    h.answers.push_back(mb::kNo);
    // The same form, through the menu. With the trigger gone the capture is still whole and can be
    // stored.
    hl::menu(*f, "MNU-SALVAR");
    EXPECT_FALSE(f->isOpen()) << k.tabla;
    // 57 again: the first try's move of the counter was undone with the rest, so no gap is left.
    EXPECT_EQ(valor("SELECT mov_num FROM movctb_cab_2024"), "57") << "the number not lost";
  }
}

// The other session takes 57 and keeps its transaction open. The form's save has to wait for it
// and then read 58; reading the counter without waiting would give 57 twice.
TEST_F(FrmmovcapGrabarTest, TwoUsersNumberingOneTypeGetDistinctNumbersWithoutGaps) {
  captura("CD", "", {kDebito, kCredito});
  auto f = retomar();

  // Another user's save holds the counter while this one saves.
  std::promise<void> numerado;
  std::string otro;
  std::thread sesion([&] {
    // A connection of its own: on a shared one both saves would be the same session and neither
    // would wait.
    data::Connection b(connectionText());
    common::Comprobante k;
    k.empresa = 1;
    k.tipo = "CD";
    k.numerar = true;
    k.fecha = 20240327;
    k.usuario = "luis";
    common::LineaComprobante d, cr;
    d.cuenta = "110505";
    d.debito = Decimal::fromString("5.00");
    cr.cuenta = "236540";
    cr.credito = Decimal::fromString("5.00");
    k.lineas = {d, cr};
    data::runUnitOfWork(b, [&](data::Transaction& tx) {
      otro = common::grabarComprobante(tx, k).numero;
      // Signalled inside the transaction, when the number is taken but not yet committed. The
      // pause that follows keeps it so while the form starts its save.
      numerado.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
  });
  // Without this wait the form might save first and take 57 itself.
  numerado.get_future().wait();
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  // Joined before otro is read, since the thread writes it.
  sesion.join();
  EXPECT_EQ(otro, "57");
  EXPECT_EQ(f->text("TxtNum").text(), "58");
  EXPECT_EQ(filas("movctb_cab_2024 WHERE mov_tipo = 'CD' AND mov_num IN ('57', '58')"), 2);
  // From 57, two vouchers: 59 shows that neither number was skipped nor given twice.
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CD'"), "59");
}

TEST_F(FrmmovcapGrabarTest, YesPrintsTheStoredVoucherToADataFileForTheReportProgram) {
  // Points the form at a report program made for the test. It has to be set before the save, whose
  // print question leads to it.
  entorno.poner("TESKAL_PROGRAM_FILES",
                ::teskal::testing::carpetaDeProgramas(
                    teskal::testing::programaReportesDePrueba(temp.path()).string())
                    .string());
  captura("NC", "55", {kDebito, kCredito});
  auto f = retomar();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  // Just the print question: a failed print would add a second box.
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  EXPECT_FALSE(f->isOpen());
  // The file is waited for, because the report program is another process and may still be working
  // when the form has closed.
  const fs::path archivo = teskal::testing::esperarArchivo(temp.path() / "llamada");
  ASSERT_TRUE(fs::exists(archivo)) << archivo;
  EXPECT_EQ(archivo.extension(), ".KWD");
  std::ifstream in(archivo);
  std::stringstream s;
  s << in.rdbuf();
  // The template that preparar gave the voucher types.
  EXPECT_NE(s.str().find("COMCTB"), std::string::npos);
  // The company and a line's concept (the file is in the report program's code page).
  EXPECT_NE(s.str().find("ANDINA S.A.S."), std::string::npos);
  // The concept is "Retención"; the search stops before the accented letter, whose bytes in the
  // file differ from those in this source.
  EXPECT_NE(s.str().find("Retenci"), std::string::npos);
}

// The voucher stays stored; the failure is told as the save's last step's
// database failure, and the form stays open.
TEST_F(FrmmovcapGrabarTest, APrintFailureAfterTheSaveIsToldAndLeavesTheFormOpen) {
  const struct {
    const char* caso;
    const char* causa;  // what the report carries after the step
  } casos[] = {{"no report program", "No se pudo iniciar el programa de reportes"},
               {"no company to print", ""}};
  for (const auto& k : casos) {
    preparar();
    // A path under the test's own folder that nobody creates, so there is no program to start.
    entorno.poner("TESKAL_PROGRAM_FILES", ::teskal::testing::carpetaDeProgramas(
                                              (temp.path() / "no_existe" / "kwx").string())
                                              .string());
    // Taken out after preparar has put it in and before the save, which goes through without it;
    // only the printing needs the row.
    if (std::string(k.caso) == "no company to print") c.execute("DELETE FROM empresas");
    captura("NC", "55", {kDebito, kCredito});
    auto f = retomar();
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMD-SALVAR");
    // The print question and then the failure.
    ASSERT_EQ(h.messages.size(), 2u) << k.caso;
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos") << k.caso;
    EXPECT_EQ(h.messages[1].style, mb::kCritical) << k.caso;
    EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método ACTUALIZAR-DETALLE-C", 0), 0u)
        << k.caso << ": " << h.messages[1].text;
    EXPECT_NE(h.messages[1].text.find(k.causa), std::string::npos) << h.messages[1].text;
    EXPECT_TRUE(f->isOpen()) << k.caso;
    EXPECT_EQ(filas("movctb_cab_2024"), 1) << k.caso;
    // The failed print left it open; it is closed so that the next case starts with a form of its
    // own.
    f->close();
  }
}

}  // namespace
}  // namespace teskal::ledger
