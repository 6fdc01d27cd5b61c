// The sample master on a fresh database, opened by name from its library and
// driven headless as its user would.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::samples {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Opens the form by name, drives it through its controls and checks the tables over the root
// connection. Each test starts without samples and without counter rows.
class FrmMuestrasTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sinFallas();
    root().execute("DELETE FROM mae_muestras");
    // With no counter row left, a company's first save has to create it and gives code 1.
    root().execute("DELETE FROM mae_muestras_num");
    linkageEmpresa().codigo = 1;
    // The form works on the user's own database account, as in a session.
    createUser(usuario_, "Ana Muestras", "U", 0, "", "Clave.2024");
    // Both companies are the user's: each numbers its own.
    enterCompany(usuario_, 1);
    enterCompany(usuario_, 2);
    // Set before the form opens, because the form reads it while opening; one test replaces it
    // afterwards with a text that cannot connect.
    conexionAdo().texto = userConnectionText(usuario_, "Clave.2024");
    linkageUsuario().usuario = usuario_;
  }
  // Runs even after a failed ASSERT, so the trigger does not outlive its test.
  void TearDown() override {
    sinFallas();
    SessionTest::TearDown();
  }

  // A failure the server raises on every write of that kind to mae_muestras.
  void fallar(const char* cuando) {
    // Raised BEFORE the write, the error keeps the row from being written at all. The trigger has
    // one fixed name, so sinFallas must run before another can be made.
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE ") + cuando +
                   " ON mae_muestras FOR EACH ROW "
                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  }
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

  // The pointer keeps the form object alive after it closes, which lets tests look at its state
  // from then on.
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMMUESTRAS", "SAMPLEDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // A null tipo leaves the combo alone, which after CMD-NUEVO means that nothing is chosen.
  static void llenar(Form& f, const std::string& nombre, const char* tipo,
                     const std::string& valor) {
    hl::type(f, "TXT-NOMBRE", nombre);
    if (tipo) hl::choose(f, "CBO-TIPO", tipo);
    hl::type(f, "TXT-VALOR", valor);
  }

  std::string valor(const std::string& sql, std::initializer_list<data::Value> params = {}) {
    data::Recordset rs(root(), sql, params);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // Counts the rows of all companies together.
  long long filas() { return std::stoll(valor("SELECT COUNT(*) FROM mae_muestras")); }
  // Gives "(ninguna fila)" until the company's first save has made its counter row.
  std::string proximo(int empresa = 1) {
    return valor("SELECT prox FROM mae_muestras_num WHERE empresa = ?", {empresa});
  }

  const std::string usuario_ = uniqueId("muestras");
};

// Company 1 has codes 2 and 7 and company 2 has code 1, so a list that ignored the company would
// have one more row and start at 1.
TEST_F(FrmMuestrasTest, ListsTheCompanysRowsAndShowsThePickedOne) {
  root().execute(
      "INSERT INTO mae_muestras (empresa, cod, nombre, tipo, valor, activo) VALUES "
      "(1, 2, 'Tornillo', 'Producto', 1500.50, 1), (1, 7, 'Asesoría', 'Servicio', 0, 0), "
      "(2, 1, 'De otra empresa', 'Producto', 3, 1)");
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  const auto& lista = f->grid("GRD-MUESTRAS");
  // The heading and the two rows of company 1.
  ASSERT_EQ(lista.rows(), 3);
  EXPECT_EQ(lista.textMatrix(1, 0), "2");
  EXPECT_EQ(lista.textMatrix(2, 1), "Asesoría");
  EXPECT_EQ(f->text("TXT-COD").text(), "");
  EXPECT_EQ(f->check("CHK-ACTIVO").value(), 1) << "a new row starts active";

  // Grid row 2 is code 7, as the list is ordered by code.
  hl::clickCell(*f, "GRD-MUESTRAS", 2, 1);
  EXPECT_EQ(f->text("TXT-COD").text(), "7");
  EXPECT_EQ(f->text("TXT-NOMBRE").text(), "Asesoría");
  EXPECT_EQ(f->combo("CBO-TIPO").text(), "Servicio");
  // Compared as a number, so the way a zero is displayed does not matter.
  EXPECT_EQ(f->text("TXT-VALOR").value(), Decimal());
  EXPECT_EQ(f->check("CHK-ACTIVO").value(), 0);
  hl::clickCell(*f, "GRD-MUESTRAS", 1, 0);
  EXPECT_EQ(f->text("TXT-NOMBRE").text(), "Tornillo");
  EXPECT_EQ(f->combo("CBO-TIPO").text(), "Producto");
  // The stored 1500.50 is shown without its last zero.
  EXPECT_EQ(f->text("TXT-VALOR").text(), "1500.5");
  EXPECT_EQ(f->check("CHK-ACTIVO").value(), 1);

  // The keep-alive runs on the form's connection and stops with the form.
  EXPECT_TRUE(f->timer("Timer1").enabled());
  // Fires one tick by hand instead of waiting a minute. The empty message list at the end shows
  // that it went by without a word.
  hl::tick(*f, "Timer1");
  hl::click(*f, "CMD-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_FALSE(f->timer("Timer1").enabled());
  EXPECT_TRUE(h.messages.empty());
}

// The wrong password makes the connection fail during the opening. The form must report it once,
// close itself and never start its timer.
TEST_F(FrmMuestrasTest, WithoutItsConnectionTheFormSaysSoAndCloses) {
  conexionAdo().texto = userConnectionText(usuario_, "equivocada");
  auto f = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the text and leaves the server's details open.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Conecta al Servidor", 0), 0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
  EXPECT_FALSE(f->timer("Timer1").enabled());
}

// Goes through an insert, an update and a second insert, following the counter at each step: 2,
// still 2, then 3.
TEST_F(FrmMuestrasTest, SavesANewRowWithTheCountersNumberThenItsChanges) {
  auto f = abrir();
  // The comma and the ñ are deliberate test data: the value must be stored as 1500.50 and the name
  // must come back unchanged.
  llenar(*f, "Tuerca ñandú", "Producto", "1,500.50");
  hl::click(*f, "CMD-GRABAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("TXT-COD").text(), "1");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', nombre, tipo, valor, activo, crea_usuario) FROM "
                  "mae_muestras WHERE empresa = 1 AND cod = 1"),
            "Tuerca ñandú|Producto|1500.50|1|" + usuario_);
  EXPECT_EQ(proximo(), "2");
  ASSERT_EQ(f->grid("GRD-MUESTRAS").rows(), 2);

  // The row shown is changed, not copied.
  hl::type(*f, "TXT-NOMBRE", "Tuerca grande");
  // The box was ticked for the new row, so one click clears it and 0 is saved.
  hl::click(*f, "CHK-ACTIVO");
  hl::click(*f, "CMD-GRABAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(filas(), 1);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', nombre, activo, modif_usuario) FROM mae_muestras"),
            "Tuerca grande|0|" + usuario_);
  // An update takes no number.
  EXPECT_EQ(proximo(), "2");
  EXPECT_EQ(f->grid("GRD-MUESTRAS").textMatrix(1, 1), "Tuerca grande");

  // A new one takes the next number; the name keeps the column's 60 characters.
  hl::click(*f, "CMD-NUEVO");
  EXPECT_EQ(f->text("TXT-NOMBRE").text(), "");
  // Types 70 characters, of which 60 fit, and leaves the value blank, which is accepted.
  llenar(*f, std::string(70, 'a'), "Servicio", "");
  hl::click(*f, "CMD-GRABAR");
  EXPECT_EQ(f->text("TXT-COD").text(), "2");
  EXPECT_EQ(valor("SELECT CHAR_LENGTH(nombre) FROM mae_muestras WHERE cod = 2"), "60");

  // Each company numbers its own.
  linkageEmpresa().codigo = 2;
  // The first form stays open on company 1; the new one reads company 2 as it opens.
  auto otra = abrir();
  EXPECT_EQ(otra->grid("GRD-MUESTRAS").rows(), 1);
  llenar(*otra, "Clavo", "Producto", "2");
  hl::click(*otra, "CMD-GRABAR");
  // Code 1 already exists in company 1, but the company is part of the key.
  EXPECT_EQ(otra->text("TXT-COD").text(), "1");
  EXPECT_EQ(proximo(2), "2");
  // The saves of one company leave the other's counter alone.
  EXPECT_EQ(proximo(1), "3");
}

// Each case must give one message, put the focus on the control to correct and keep the typed
// text. The database is checked once, after all of them.
TEST_F(FrmMuestrasTest, BadInputIsNamedInSpanishAndLosesNothing) {
  struct Caso {
    const char* nombre;
    const char* tipo;
    const char* valor;
    const char* mensaje;
    const char* foco;
  } casos[] = {
      {"", "Producto", "10", "Debe digitar el nombre", "TXT-NOMBRE"},
      {"   ", "Producto", "10", "Debe digitar el nombre", "TXT-NOMBRE"},
      {"Tuerca", nullptr, "10", "Debe seleccionar el tipo", "CBO-TIPO"},
      {"Tuerca", "Servicio", "-5", "El valor no puede ser negativo", "TXT-VALOR"},
  };
  auto f = abrir();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensaje + std::string(" / ") + c.valor);
    // Starts each case from a blank record, so that the case with a null tipo does not inherit the
    // choice made in the one before.
    hl::click(*f, "CMD-NUEVO");
    llenar(*f, c.nombre, c.tipo, c.valor);
    // Cleared after the typing, so that what is counted below comes from the save alone.
    h.messages.clear();
    hl::click(*f, "CMD-GRABAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Entrada");
    EXPECT_EQ(h.messages[0].style, mb::kCritical);
    ASSERT_NE(f->focused(), nullptr);
    EXPECT_EQ(f->focused()->name(), c.foco);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TXT-NOMBRE").text(), c.nombre);
    EXPECT_EQ(f->combo("CBO-TIPO").text(), c.tipo ? c.tipo : "");
    EXPECT_EQ(f->text("TXT-VALOR").text(), c.valor);
  }
  // A value that is no number is refused by its box as the user leaves it,
  // before the save is asked: the text stays, and so does the focus.
  hl::click(*f, "CMD-NUEVO");
  llenar(*f, "Tuerca", "Servicio", "12x");
  h.messages.clear();
  // The box refuses to let go of the focus, so the button cannot be clicked, and the headless
  // driver reports that by throwing.
  EXPECT_THROW(hl::click(*f, "CMD-GRABAR"), std::logic_error);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("\"12x\" no es un número válido"), std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(f->focused(), &f->control("TXT-VALOR"));
  EXPECT_EQ(f->text("TXT-VALOR").text(), "12x");
  EXPECT_EQ(filas(), 0);
  // The checks come before the statement that creates the counter row, so even that row is
  // missing.
  EXPECT_EQ(proximo(), "(ninguna fila)") << "nothing was written, not even the counter";
}

// Three saves in turn: one the server rejects, the same one repeated without the trigger, and one
// on a row that has been deleted meanwhile.
TEST_F(FrmMuestrasTest, AFailedSaveLeavesTheFormAndTheDatabaseAsTheyWere) {
  auto f = abrir();
  llenar(*f, "Primera", "Producto", "1");
  hl::click(*f, "CMD-GRABAR");
  // Code 1 is taken, so the failing save below would get 2.
  ASSERT_EQ(proximo(), "2");

  fallar("INSERT");
  hl::click(*f, "CMD-NUEVO");
  llenar(*f, "Arandela", "Servicio", "3.25");
  hl::click(*f, "CMD-GRABAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Graba Registro", 0), 0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-COD").text(), "") << "the number taken was given back";
  EXPECT_EQ(f->text("TXT-NOMBRE").text(), "Arandela");
  EXPECT_EQ(f->combo("CBO-TIPO").text(), "Servicio");
  EXPECT_EQ(f->text("TXT-VALOR").text(), "3.25");
  EXPECT_EQ(filas(), 1);
  // The save had moved the counter to 3 before its insert failed; the rollback put it back to 2.
  EXPECT_EQ(proximo(), "2");

  // Saved as typed once the fault is gone, with the number the failure gave back.
  sinFallas();
  hl::click(*f, "CMD-GRABAR");
  EXPECT_EQ(f->text("TXT-COD").text(), "2");
  EXPECT_EQ(valor("SELECT nombre FROM mae_muestras WHERE cod = 2"), "Arandela");

  // A row another session deleted is not reported saved: the form says so and
  // keeps what was typed, to be saved as a new one.
  h.messages.clear();
  // Grid row 1 is code 1, the row called Primera.
  hl::clickCell(*f, "GRD-MUESTRAS", 1, 0);
  hl::type(*f, "TXT-NOMBRE", "Cambiada");
  // Deleted over the root connection while the form still shows it, so the form learns of it only
  // when it saves.
  root().execute("DELETE FROM mae_muestras WHERE cod = 1");
  hl::click(*f, "CMD-GRABAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No existe la muestra 1");
  EXPECT_EQ(f->text("TXT-NOMBRE").text(), "Cambiada");
  EXPECT_EQ(f->text("TXT-COD").text(), "");
  // Arandela is the one row left: the update found nothing to change and inserted nothing.
  EXPECT_EQ(filas(), 1);
  hl::click(*f, "CMD-GRABAR");
  // The old code 1 is not used again. The record is new now and takes the counter's next number,
  // 3.
  EXPECT_EQ(f->text("TXT-COD").text(), "3");
  EXPECT_EQ(valor("SELECT nombre FROM mae_muestras WHERE cod = 3"), "Cambiada");
}

// Brings about a real deadlock between two connections. The form's unit of work must be run again
// from the start without the user noticing.
TEST_F(FrmMuestrasTest, ASaveGivenUpInADeadlockIsRunAgainWhole) {
  auto f = abrir();
  llenar(*f, "Primera", "Producto", "1");
  hl::click(*f, "CMD-GRABAR");
  ASSERT_EQ(proximo(), "2");

  // Another session holds the code the form will take, and has written much
  // (so the server gives up the form's save, the lighter one) ...
  data::Connection otra(connectionText());
  otra.execute("START TRANSACTION");
  // These 200 rows under company 99 make this transaction the heavier one and touch none of the
  // form's keys.
  otra.execute(
      "INSERT INTO mae_muestras (empresa, cod, nombre) SELECT 99, seq, 'peso' FROM seq_1_to_200");
  // The counter reads 2, so (1, 2) is the key the form's next insert needs. It stays locked until
  // this transaction ends.
  otra.execute("INSERT INTO mae_muestras (empresa, cod, nombre) VALUES (1, 2, 'otra')");
  // ... then, once the form's insert waits for it, asks for the counter the
  // form holds, and gives everything up.
  std::string falloOtra;
  // A second thread is needed because the click below blocks the main one while the form's insert
  // waits.
  std::thread hilo([&] {
    try {
      // Watches over a connection of its own, leaving the open transaction of otra undisturbed.
      data::Connection vigia(connectionText());
      bool espera = false;
      // Waits up to 250 times 20 ms, about five seconds, so a form that never blocks cannot hang
      // the test.
      for (int i = 0; i < 250 && !espera; ++i) {
        // The pattern has a comma after nombre, which the form's longer column list matches and
        // the inserts of otra do not.
        data::Recordset rs(vigia,
                           "SELECT COUNT(*) FROM information_schema.processlist WHERE id <> ? "
                           "AND info LIKE 'INSERT INTO mae_muestras (empresa, cod, nombre, %'",
                           {otra.threadId()});
        espera = rs[0].int64() > 0;
        if (!espera) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      if (!espera) falloOtra = "the form's insert never waited";
      // Closes the circle: the form holds the counter and waits for the key, while otra holds the
      // key and now waits for the counter.
      data::Recordset contador(otra,
                               "SELECT prox FROM mae_muestras_num WHERE empresa = 1 FOR UPDATE");
      // Frees (1, 2), so the repeated insert finds the key unused.
      otra.execute("ROLLBACK");
    } catch (const data::DbError& e) {
      // An exception that left the thread would end the whole program, so its text is kept and
      // checked after the join.
      falloOtra = e.description();
    }
  });
  hl::click(*f, "CMD-NUEVO");
  llenar(*f, "Segunda", "Servicio", "2");
  hl::click(*f, "CMD-GRABAR");
  // The join comes before falloOtra is read, as the other thread writes it.
  hilo.join();
  EXPECT_EQ(falloOtra, "");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // The number is still 2: the first run's step of the counter was undone, and the second run took
  // the same one.
  EXPECT_EQ(f->text("TXT-COD").text(), "2");
  EXPECT_EQ(valor("SELECT nombre FROM mae_muestras WHERE empresa = 1 AND cod = 2"), "Segunda");
  EXPECT_EQ(proximo(), "3");
  // Primera and Segunda.
  EXPECT_EQ(filas(), 2) << "the other session's rows are gone";
}

// Tries the delete with nothing picked, answered No, failing at the server and finally working.
// The messages add up along the way, since questions are recorded as well as notices.
TEST_F(FrmMuestrasTest, DeleteAsksFirstAndTheRowLeavesTheListOnlyWhenDeleted) {
  root().execute(
      "INSERT INTO mae_muestras (empresa, cod, nombre, tipo) VALUES "
      "(1, 1, 'Uno', 'Producto'), (1, 2, 'Dos', 'Producto')");
  auto f = abrir();
  hl::click(*f, "CMD-BORRAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar una muestra");

  hl::clickCell(*f, "GRD-MUESTRAS", 1, 0);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-BORRAR");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "¿Desea borrar la muestra 1?");
  EXPECT_EQ(h.messages[1].style, mb::kYesNo + mb::kQuestion + mb::kDefaultButton2);
  EXPECT_EQ(filas(), 2);

  fallar("DELETE");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-BORRAR");
  // Two more than before: the question answered Yes and the server's error.
  ASSERT_EQ(h.messages.size(), 4u);
  EXPECT_EQ(h.messages[3].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(filas(), 2);
  // The failed delete leaves the heading and both rows in the list, and the picked one still
  // shown.
  EXPECT_EQ(f->grid("GRD-MUESTRAS").rows(), 3);
  EXPECT_EQ(f->text("TXT-COD").text(), "1");

  sinFallas();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-BORRAR");
  // One more question and no error.
  EXPECT_EQ(h.messages.size(), 5u);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(cod) FROM mae_muestras"), "2");
  ASSERT_EQ(f->grid("GRD-MUESTRAS").rows(), 2);
  EXPECT_EQ(f->grid("GRD-MUESTRAS").textMatrix(1, 1), "Dos");
  EXPECT_EQ(f->text("TXT-COD").text(), "");
  EXPECT_EQ(f->text("TXT-NOMBRE").text(), "");
}

}  // namespace
}  // namespace teskal::samples
