// The sample document on a fresh database, opened by name and driven headless
// by an ordinary user on their own database account: the browser's types, a
// capture saved (numbered, written and posted), a save that fails half-way,
// void, delete and the printout.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/plan_prueba.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"

namespace teskal::samples {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

// Runs the form as an ordinary user against tables refilled for each test. The form is driven
// through its controls, while the checks read the database over the separate root connection.
class FrmDocMuestrasTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // A trigger left by a test that stopped early would make the inserts of the next one fail, so
    // it is dropped before anything else is prepared.
    sinFallas();
    tablasDelAnio(2024);
    // These are the accounts the captures below post to: 110505 and 413595 for the sale, 240801
    // for the line that unbalances it.
    teskal::testing::cuentasDeMovimiento(root(), 1, 2024, {"110505", "413595", "240801"});
    // Several checks count or sum whole tables without a WHERE, so rows left by another test would
    // break them.
    for (const char* t : {"doc_muestras", "tmp_doc_muestras", "movctb_det_2024", "movctb_cab_2024",
                          "movctb_bloqueo", "mae_comprobantes", "empresas"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 901458732, 8, "
        "'FERRETERÍA ANDINA S.A.S.')");
    // NC numbers itself; CD is not granted to the user; VT posts nothing.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox, com_plantilla) VALUES (1, 'NC', 'NOTA CONTABLE', 1, 1, 41, 'COMCTB'), "
        "(1, 'CD', 'DIARIO', 1, 1, 7, 'COMCTB'), (1, 'VT', 'VENTAS', 0, 1, 1, '')");
    // The company has to match the rows inserted above, which all belong to empresa 1.
    linkageEmpresa().codigo = 1;
    createUser(usuario_, "Ana Documentos", "U", 0, "", "Clave.2024");
    grant(usuario_, "emp", "", "");  // may enter the company: its documents take numbers
    grant(usuario_, "com", "", "", "NC");
    grant(usuario_, "com", "", "", "VT");
    // The form opens its own connection from this text, so it works with the user's grants and not
    // with those of root.
    conexionAdo().texto = userConnectionText(usuario_, "Clave.2024");
    linkageUsuario().usuario = usuario_;
    linkageUsuario().tipo = "U";
  }
  // The trigger goes first, while the fixture's connection is still there to drop it.
  void TearDown() override {
    sinFallas();
    SessionTest::TearDown();
  }

  // IF EXISTS lets this run when no trigger was made, which is the case in most tests.
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

  // Gives back a null form when the opening fails, since EXPECT does not stop the test; callers
  // that go on to use it rely on the opening having worked. The year is typed so that the tests do
  // not depend on the one the form starts with.
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMDOCMUESTRAS", "SAMPLEDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    if (r.form) hl::type(*r.form, "TXT-ANO", "2024");
    return r.form;
  }

  // A capture of a cash sale: cash against income.
  static void capturar(Form& f, const char* fecha = "20240327") {
    // The date and concept belong to the document and are typed once; the loop then adds one line
    // per account. Debit and credit are both 1500.00, so the capture balances as it stands.
    hl::type(f, "TXT-FECHA", fecha);
    hl::type(f, "TXT-CONCEPTO", "Venta de contado");
    for (const auto& [cuenta, debito, credito] :
         {std::tuple{"110505", "1500.00", ""}, {"413595", "", "1500.00"}}) {
      // All three boxes are typed on each pass, the empty one too, so the debit of the first line
      // cannot carry over into the second.
      hl::type(f, "TXT-CUENTA", cuenta);
      hl::type(f, "TXT-DEBITO", debito);
      hl::type(f, "TXT-CREDITO", credito);
      hl::click(f, "CMD-AGREGAR");
    }
  }

  // Reads the first column of the first row. A query without rows gives a text no column holds
  // here, so a missing row fails the comparison with a readable message instead of raising an
  // error.
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }

  // A fresh name for each test keeps its account and grants apart from those of the others.
  const std::string usuario_ = uniqueId("docmues");
};

// Of the four documents only number 3 fits. Each of the others differs in one thing, the year, the
// type or the company, so a filter left out of the query would show up as an extra row.
TEST_F(FrmDocMuestrasTest, TheBrowserOffersTheGrantedPostingTypesAndListsTheirDocuments) {
  root().execute(
      "INSERT INTO doc_muestras (empresa, ano, tipo, numero, fecha, concepto) VALUES "
      "(1, 2024, 'NC', '3', 20240210, 'Ajuste'), (1, 2023, 'NC', '9', 20231201, 'Otro año'), "
      "(1, 2024, 'CD', '4', 20240211, 'Otro tipo'), (2, 2024, 'NC', '5', 20240212, 'Otra')");
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  const auto& tipos = f->combo("CBO-TIPO");
  // NC alone passes both conditions: CD is not granted, and VT is granted but has com_ctb 0.
  ASSERT_EQ(tipos.listCount(), 1);
  EXPECT_EQ(tipos.list(0), "NC - NOTA CONTABLE");
  hl::click(*f, "CMD-LISTAR");
  const auto& lista = f->grid("GRD-DOCUMENTOS");
  // The heading counts as a row, so one document makes two.
  ASSERT_EQ(lista.rows(), 2);
  EXPECT_EQ(lista.textMatrix(1, 0), "3");
  EXPECT_EQ(lista.textMatrix(1, 2), "Ajuste");
}

// Follows one capture through everything the save writes: the counter, the document, its lines,
// the voucher and its lines. The expected number comes from com_prox, which the setup leaves at
// 41.
TEST_F(FrmDocMuestrasTest, ASaveNumbersTheDocumentAndPostsItsBalancedVoucher) {
  auto f = abrir();
  capturar(*f);
  // The heading and the two lines of the sale.
  ASSERT_EQ(f->grid("GRD-LINEAS").rows(), 3);
  hl::click(*f, "CMD-GRABAR");
  // The streamed text is evaluated only when the assertion fails, so front() is never called on an
  // empty list.
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(f->text("TXT-NUMERO").text(), "41");
  // The counter holds the next number to give, so after 41 is taken it reads 42.
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NC'"), "42");
  // The id is looked up by number because the checks below tie the lines and the voucher to it.
  const std::string id = valor("SELECT id FROM doc_muestras WHERE numero = '41'");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', tipo, ano, fecha, concepto, crea_usuario) "
                  "FROM doc_muestras WHERE id = " +
                  id),
            "NC|2024|20240327|Venta de contado|" + usuario_);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM doc_muestras_lin WHERE doc_id = " + id), "2");
  // The voucher: its document's origin and id, its number, balanced lines.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', c.mov_origen, c.mov_origen_id, c.mov_tipo, c.mov_num, "
                  "c.mov_estado) FROM movctb_cab_2024 c JOIN doc_muestras d "
                  "ON d.comprobante = c.id"),
            "mue|" + id + "|NC|41|Activo");
  // The sums run over the whole table, which holds this one voucher because the setup emptied it.
  EXPECT_EQ(valor("SELECT CONCAT(SUM(lmov_debito), '|', SUM(lmov_credito)) FROM movctb_det_2024"),
            "1500.00|1500.00");
  // The work rows went with the save; the document is listed.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_doc_muestras_lin"), "0");
  // CMD-LISTAR was not clicked in this test: the save itself refreshes the list, here the heading
  // and the new document.
  EXPECT_EQ(f->grid("GRD-DOCUMENTOS").rows(), 2);
  // The work rows of the header are checked after the close, by which time the capture must have
  // left nothing behind.
  f->close();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_doc_muestras"), "0");
}

// Each case lets the capture through the form's own checks on date and lines and stops the save
// later. Afterwards neither document nor voucher may exist, the counter must still read 41 and the
// typed lines must still be in the grid.
TEST_F(FrmDocMuestrasTest, AFailedSaveLeavesNothingWrittenAndTheCaptureAsTyped) {
  const struct {
    const char* caso;
    // Three meanings share this field: a text is the trigger's timing and table, null means no
    // trigger, and an empty string marks the unbalanced capture.
    const char* falla;    // a trigger raising an error, or none
    const char* fecha;    // of a year without tables, or none
    const char* mensaje;  // the start of what the user is told
  } casos[] = {
      {"the voucher's lines fail", "BEFORE INSERT ON movctb_det_2024", nullptr,
       "Se generó error en el Método"},
      {"the month is locked", nullptr, nullptr, "El período 2024/03 está bloqueado"},
      {"a year without tables", nullptr, "19900327", "Año Sin Tablas de Movimiento"},
      {"the voucher does not balance", "", nullptr,
       "El comprobante debe tener sumas iguales en Débitos y Créditos"},
  };
  for (const auto& k : casos) {
    sinFallas();
    h.messages.clear();
    root().execute("DELETE FROM movctb_bloqueo");
    // True for the last case alone: its falla is not null, but its first character is the
    // terminator.
    const bool descuadre = k.falla && !*k.falla;
    // The first case creates the trigger. The second has neither falla nor fecha and falls to the
    // lock row. The third has a date and the fourth an empty falla, so for them nothing is changed
    // in the database.
    if (k.falla && *k.falla)
      root().execute(std::string("CREATE TRIGGER prueba_falla ") + k.falla +
                     " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
    else if (!k.fecha && !descuadre)
      root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)");
    auto f = abrir();
    // The date must be of the year in this box. With 1990 in it, 19900327 passes that check and
    // the save gets as far as looking for the year's tables.
    if (k.fecha) hl::type(*f, "TXT-ANO", std::string(k.fecha, 4));
    capturar(*f, k.fecha ? k.fecha : "20240327");
    if (descuadre) {
      // Adds a third line with a credit only; the debit box was last typed empty. Debits stay at
      // 1500.00 while credits reach 1785.00.
      hl::type(*f, "TXT-CUENTA", "240801");
      hl::type(*f, "TXT-CREDITO", "285.00");
      hl::click(*f, "CMD-AGREGAR");
    }
    hl::click(*f, "CMD-GRABAR");
    ASSERT_EQ(h.messages.size(), 1u) << k.caso;
    // Compares only as many characters as the expected text has, because the database message goes
    // on with details of the error.
    EXPECT_EQ(h.messages[0].text.substr(0, std::string(k.mensaje).size()), k.mensaje)
        << k.caso << ": " << h.messages[0].text;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM doc_muestras"), "0") << k.caso;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024"), "0") << k.caso;
    // The number is taken in the same unit of work as the document, so undoing the one gives back
    // the other.
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NC'"), "41") << k.caso;
    EXPECT_EQ(f->text("TXT-NUMERO").text(), "") << k.caso;
    // The heading plus two lines, or three in the unbalanced case.
    EXPECT_EQ(f->grid("GRD-LINEAS").rows(), descuadre ? 4 : 3) << k.caso;
    // These two cases fail because of what was typed, so removing the trigger or the lock would
    // not let them save.
    if (k.fecha || descuadre) {
      f->close();
      continue;
    }
    // Mended, the same capture saves.
    sinFallas();
    root().execute("DELETE FROM movctb_bloqueo");
    h.messages.clear();
    hl::click(*f, "CMD-GRABAR");
    EXPECT_TRUE(h.messages.empty()) << k.caso;
    // Again 41: the failed attempt used up no number.
    EXPECT_EQ(f->text("TXT-NUMERO").text(), "41") << k.caso;
    f->close();
    // The second save succeeded, and the next case starts by assuming empty tables and a counter
    // at 41.
    for (const char* t : {"doc_muestras", "movctb_det_2024", "movctb_cab_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("UPDATE mae_comprobantes SET com_prox = 41 WHERE com_cod = 'NC'");
  }
}

// Covers the refusals that come before any write. Cases with a null cuenta are refused by the
// save; the others are refused when their last line is added.
TEST_F(FrmDocMuestrasTest, BadInputIsToldAndNothingIsWritten) {
  const struct {
    const char* caso;
    const char* fecha;
    int lineas;          // of the cash sale's two, typed before the save
    // Null means that no extra line is typed, while an empty string is a line typed with its
    // account left blank.
    const char* cuenta;  // a line typed and added last, with its values
    const char* debito;
    const char* credito;
    const char* mensaje;
  } casos[] = {
      {"no date", "", 2, nullptr, "", "", "La fecha (aaaammdd) debe ser del año 2024"},
      {"not a day", "20240230", 2, nullptr, "", "", "La fecha (aaaammdd) debe ser del año 2024"},
      {"another year", "20250105", 2, nullptr, "", "", "La fecha (aaaammdd) debe ser del año 2024"},
      {"one line", "20240327", 1, nullptr, "", "", "El documento lleva al menos dos líneas"},
      {"a line without account", "20240327", 2, "", "5.00", "", "Debe digitar la cuenta"},
      {"a line with debit and credit", "20240327", 2, "110505", "5.00", "5.00",
       "La línea lleva un débito o un crédito"},
      {"a line without values", "20240327", 2, "110505", "", "",
       "La línea lleva un débito o un crédito"},
  };
  for (const auto& k : casos) {
    h.messages.clear();
    auto f = abrir();
    hl::type(*f, "TXT-FECHA", k.fecha);
    for (const auto& [cuenta, debito, credito] :
         {std::tuple{"110505", "1500.00", ""}, {"413595", "", "1500.00"}}) {
      // Stops once the wanted lines are in. With lineas 1 the grid has 1 row at first and a line
      // is added; it then has 2, which is more than 1, and the loop ends. With lineas 2 both
      // passes run.
      if (f->grid("GRD-LINEAS").rows() > k.lineas) break;
      hl::type(*f, "TXT-CUENTA", cuenta);
      hl::type(*f, "TXT-DEBITO", debito);
      hl::type(*f, "TXT-CREDITO", credito);
      hl::click(*f, "CMD-AGREGAR");
    }
    if (k.cuenta) {
      hl::type(*f, "TXT-CUENTA", k.cuenta);
      hl::type(*f, "TXT-DEBITO", k.debito);
      hl::type(*f, "TXT-CREDITO", k.credito);
      hl::click(*f, "CMD-AGREGAR");
    } else {
      hl::click(*f, "CMD-GRABAR");
    }
    ASSERT_EQ(h.messages.size(), 1u) << k.caso;
    EXPECT_EQ(h.messages[0].text, k.mensaje) << k.caso;
    // The heading and the accepted lines: a refused line is not added, and a refused save removes
    // none.
    EXPECT_EQ(f->grid("GRD-LINEAS").rows(), k.lineas + 1) << k.caso;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM doc_muestras"), "0") << k.caso;
    EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'NC'"), "41") << k.caso;
    f->close();
  }
}

// Uses one saved document throughout. The voucher has to follow it at both steps: voided with it
// first, then deleted with it.
TEST_F(FrmDocMuestrasTest, VoidMarksDocumentAndVoucherAndDeleteRemovesBoth) {
  auto f = abrir();
  capturar(*f);
  hl::click(*f, "CMD-GRABAR");
  ASSERT_TRUE(h.messages.empty());
  // Answers are queued before the click because the question is asked while the click runs.
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(valor("SELECT estado FROM doc_muestras"), "Activo");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', estado, modif_usuario) FROM doc_muestras"),
            "Anulado|" + usuario_);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', mov_estado, modif_usuario) FROM movctb_cab_2024"),
            "Anulado|" + usuario_);
  // The list is refreshed by the void itself; column 3 holds the state.
  EXPECT_EQ(f->grid("GRD-DOCUMENTOS").textMatrix(1, 3), "Anulado");
  // Questions are recorded as messages too, so the two already asked would spoil the count below.
  h.messages.clear();
  // No answer is queued here: a voided document is refused with a notice and no question.
  hl::click(*f, "CMD-ANULAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El documento ya está anulado");

  // Being voided does not keep a document from being deleted.
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM doc_muestras"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM doc_muestras_lin"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_2024"), "0");
  EXPECT_EQ(f->grid("GRD-DOCUMENTOS").rows(), 1);
  // With its document gone the form goes back to a blank one.
  EXPECT_EQ(f->text("TXT-NUMERO").text(), "");
}

// First asks for a print with nothing shown, which must be refused, and then prints a document
// straight after saving it.
TEST_F(FrmDocMuestrasTest, PrintWritesTheVoucherToADataFileForTheReportProgram) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = abrir();
  hl::click(*f, "CMD-IMPRIMIR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar un documento");
  h.messages.clear();
  capturar(*f);
  hl::click(*f, "CMD-GRABAR");
  // Nothing was picked from the list: the document just saved stays the one shown, and so the one
  // printed.
  hl::click(*f, "CMD-IMPRIMIR");
  ASSERT_TRUE(h.messages.empty()) << h.messages.front().text;
  const fs::path archivo = impresion.llamada();
  ASSERT_TRUE(fs::exists(archivo)) << archivo;
  const std::string datos = teskal::testing::esperarArchivo(archivo);
  // COMCTB is the com_plantilla the setup gives to type NC.
  EXPECT_NE(datos.find("COMCTB"), std::string::npos);
  // Looks for the part of the company name without accents, so the check does not depend on how
  // the data file encodes the Í of FERRETERÍA.
  EXPECT_NE(datos.find("ANDINA S.A.S."), std::string::npos);
  EXPECT_NE(datos.find("Venta de contado"), std::string::npos);
}

}  // namespace
}  // namespace teskal::samples
