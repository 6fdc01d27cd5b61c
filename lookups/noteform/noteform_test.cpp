// The events dialog on a real database, opened by name as the search form
// opens it, on an ordinary user's own account.
#include "lookups/noteform/noteform.h"

#include <gtest/gtest.h>

#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::noteform {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Gives each test a user with a login of its own in company 7, an empty event table and a filled
// event record. The form connects as that user, while the checks read through the root connection,
// so what is tested includes the user's right to insert.
class NoteformTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DELETE FROM Teskal_eventos");
    // A trigger left behind by an interrupted run would make each insert fail, so it is dropped
    // before as well as after a test.
    root().execute("DROP TRIGGER IF EXISTS tg_prueba_falla");
    createUser(usuario_, "Vendedora", "U", 0, "", "Clave.2024");
    enterCompany(usuario_, 7);
    conexionAdo().texto = userConnectionText(usuario_, "Clave.2024");
    linkageUsuario().usuario = usuario_;
    linkageEmpresa().codigo = 7;
    auto& e = linkageEventos();
    e.clear();
    e.tipo = "Buscar";
    e.tabla = "Productos";
    // The apostrophe shows that the code travels as a parameter; pasted into the statement, it
    // would end the SQL string early.
    e.codigo = "TORN-O'NEIL";
    e.evento = "Producto solicitado sin existencias o insuficiente";
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tg_prueba_falla");
    SessionTest::TearDown();
  }
  std::shared_ptr<Form> abrir() {
    auto r = h.open("NOTEFORM", "NOTEFORM.dll");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  struct Fila {
    std::string tipo, tabla, codigo, evento, usuario;
    long long empresa = 0;
  };
  std::vector<Fila> filas() {
    std::vector<Fila> r;
    data::Recordset rs(root(),
                       "SELECT tipo, empresa, tabla, codigo, evento, usuario, fecha "
                       "FROM Teskal_eventos ORDER BY id");
    for (; !rs.eof(); rs.moveNext()) {
      // The form's insert does not name fecha, so the database itself has to fill it.
      EXPECT_FALSE(rs["fecha"].isNull());
      // The values follow the order of Fila's fields, with empresa last, and not the order of the
      // query's columns.
      r.push_back({rs["tipo"].str(), rs["tabla"].str(), rs["codigo"].str(), rs["evento"].str(),
                   rs["usuario"].str(), rs["empresa"].int64()});
    }
    return r;
  }
  const std::string usuario_ = uniqueId("eventos");
};

// Closes the form twice, once with the comment untouched and once with it emptied, and expects a
// row from each. The boxes must show the padded fields, but the stored values must have lost the
// padding.
TEST_F(NoteformTest, ShowsTheEventAndRecordsItAsItStandsOnEveryClosing) {
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->caption(), "Eventos TeskalERP");
  // Each box holds its field whole, the padding blanks too.
  const auto& e = linkageEventos();
  const struct {
    const char* caja;
    std::string campo;
    std::size_t ancho;
    bool soloLectura;
  } cajas[] = {{"txttipo", e.tipo.str(), 20, true},
               {"txttabla", e.tabla.str(), 50, true},
               {"txtcodigo", e.codigo.str(), 20, true},
               {"txtevento", e.evento.str(), 255, false}};
  for (const auto& c : cajas) {
    SCOPED_TRACE(c.caja);
    EXPECT_EQ(f->text(c.caja).text(), c.campo);
    // size() counts bytes; it equals the field's width here because the texts are plain ASCII.
    EXPECT_EQ(f->text(c.caja).text().size(), c.ancho);
    EXPECT_EQ(f->text(c.caja).readOnly(), c.soloLectura);
  }
  EXPECT_EQ(f->text("txtevento").text().substr(0, 8), "Producto");
  // The opening moves no focus: the first box in the tab order has it.
  EXPECT_EQ(f->focused(), &f->control("txttipo"));
  hl::closeBox(*f);
  // A second call, the comment emptied: still a row.
  auto g = abrir();
  hl::type(*g, "txtevento", "");
  hl::closeBox(*g);
  // The text after << is evaluated only when the check fails, and then messages[0] does exist.
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto r = filas();
  // An ASSERT, so that r[0] and r[1] are not read when a row is missing.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].tipo, "Buscar");
  EXPECT_EQ(r[0].tabla, "Productos");
  EXPECT_EQ(r[0].codigo, "TORN-O'NEIL");
  EXPECT_EQ(r[0].evento, "Producto solicitado sin existencias o insuficiente");
  EXPECT_EQ(r[0].usuario, usuario_);
  EXPECT_EQ(r[0].empresa, 7);
  EXPECT_EQ(r[1].evento, "");
}

// Apostrophes, line breaks and leading blanks are stored as typed; trailing
// blanks go, and a comment is cut to 8,192 characters before they are cut.
TEST_F(NoteformTest, TheCommentIsStoredAsTypedCutTo8192Characters) {
  // The "ñ" is character 8191 and the first blank 8192. The cut drops two blanks and "bcd", then
  // the remaining blank goes as a trailing one, which leaves 8191 characters. Trimming before the
  // cut would have kept that blank.
  const std::string largo = std::string(8190, 'a') + "ñ" + "   bcd";
  const struct {
    const char* caso;
    std::string escrito, guardado;
  } casos[] = {
      {"apostrophes", "  Pidió 'tornillos' d'acero\n\tsin stock   ",
       "  Pidió 'tornillos' d'acero\n\tsin stock"},
      {"injection", "x'); DROP TABLE Teskal_eventos; -- ", "x'); DROP TABLE Teskal_eventos; --"},
      {"long", largo, std::string(8190, 'a') + "ñ"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case starts from an empty table, so the single row read back is its own.
    root().execute("DELETE FROM Teskal_eventos");
    auto f = abrir();
    hl::type(*f, "txtevento", c.escrito);
    hl::closeBox(*f);
    const auto r = filas();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].evento, c.guardado);
  }
  // With no blanks to trim, the limit shows by itself: 9000 letters leave 8192.
  EXPECT_EQ(comentario(std::string(9000, 'z')).size(), 8192u);
}

// A trigger that refuses each insert plays the part of a database failure. Exactly one message is
// expected, so the opening must have raised none, and the form has to close all the same.
TEST_F(NoteformTest, AFailedInsertIsToldWithTheStandardMessage) {
  root().execute(
      "CREATE TRIGGER tg_prueba_falla BEFORE INSERT ON Teskal_eventos FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto f = abrir();
  hl::closeBox(*f);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  EXPECT_FALSE(f->isOpen());
}

}  // namespace
}  // namespace teskal::noteform
