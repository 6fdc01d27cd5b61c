// The passenger check by name, on an ordinary user's own connection: found,
// missing, odd ids, long stored names, the caller's rest of the record and a
// connection that cannot be opened; and the passengers' audit rows.
#include "sales/viaje/valpasajero.h"

#include <gtest/gtest.h>

#include <string>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

// Refills the passenger table with three known rows and calls the routine through the object
// registry, so the tests cross the same argument unpacking as a caller by name.
class ValpasajeroTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DELETE FROM av_mae_pasajeros");
    // The doubled quotes are SQL escapes: the stored id is O'Neil-7. LARGO gets 100 letters of
    // surname, the full width of pas_ap, to show that nothing is cut.
    root().execute(
        "INSERT INTO av_mae_pasajeros (id, pas_ap, pas_no) VALUES ('79111222', 'Pérez Gómez', "
        "'Ana María'), ('O''Neil-7', 'O''Neil', 'Sean'), ('LARGO', ?, 'Luis')",
        {std::string(100, 'R')});
    signIn(uniqueId("pasajes"), "U");
    grant(linkageUsuario().usuario.trimmed(), "op", "54", "");
    // Has to come before llamar, whose objects::create finds the class by this registration.
    registrarValpasajero();
  }
  struct Respuesta {
    PASAJERO_VAL_T registro;
    std::string valido, mensaje;
  };
  // Called by name, as any caller does, with a rest of the record of its own.
  Respuesta llamar(const char* modo, const std::string& id,
                   const std::string& conexion = conexionAdo().texto.str()) {
    records::Text<3> m(modo);
    records::Text<200> c(conexion);
    records::Text<20> i(id);
    Respuesta r;
    r.registro.clear();
    // Marks set beforehand: reading back "previo", "S" or "sin cambios" shows that the routine did
    // not write there.
    r.registro.id = "previo";
    r.registro.resto = "resto del llamador";
    records::Text<1> valido("S");
    common::Mensaje mensaje("sin cambios");
    auto obj = objects::create("SALESDESK.VALPASAJERO");
    EXPECT_TRUE(obj) << objects::lastObjectError();
    obj->invoke("VALPASAJERO", {m, c, i, r.registro, valido, mensaje});
    r.valido = valido.str();
    r.mensaje = mensaje.trimmed();
    return r;
  }
};

TEST_F(ValpasajeroTest, LooksThePassengerUpByItsIdAlone) {
  // Each row holds a mode and an id, then the expected flag, message and record. The trailing
  // blanks of the first id must be trimmed before the lookup. The id with OR in it must match no
  // row, since it is bound as a value and not joined to the SQL. "ACT", "ver" and blanks all
  // differ from "VER", so the marks come back.
  struct Caso {
    const char* modo;
    std::string id;
    const char* valido;
    const char* mensaje;
    std::string idDevuelto, apellidos, nombres;
  } casos[] = {
      {"VER", "79111222   ", "S", "sin cambios", "79111222", "Pérez Gómez", "Ana María"},
      {"VER", "O'Neil-7", "S", "sin cambios", "O'Neil-7", "O'Neil", "Sean"},
      {"VER", "LARGO", "S", "sin cambios", "LARGO", std::string(100, 'R'), "Luis"},
      {"VER", "80999", "N", "** No Existe el registro **", "previo", "", ""},
      {"VER", "x' OR '1'='1", "N", "** No Existe el registro **", "previo", "", ""},
      {"ACT", "79111222", "S", "sin cambios", "previo", "", ""},
      {"ver", "79111222", "S", "sin cambios", "previo", "", ""},
      {"   ", "79111222", "S", "sin cambios", "previo", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.modo) + " " + c.id);
    const Respuesta r = llamar(c.modo, c.id);
    EXPECT_EQ(r.valido, c.valido);
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_EQ(r.registro.id.trimmed(), c.idDevuelto);
    EXPECT_EQ(r.registro.pas_ap.trimmed(), c.apellidos);
    EXPECT_EQ(r.registro.pas_no.trimmed(), c.nombres);
    EXPECT_EQ(r.registro.resto.trimmed(), "resto del llamador");
  }
}

TEST_F(ValpasajeroTest, AConnectionThatCannotOpenIsAnswered) {
  const Respuesta r =
      llamar("VER", "79111222", "DRIVER=x;SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x");
  EXPECT_EQ(r.valido, "N");
  // The wording comes from the database layer, so the test asks only for some text other than the
  // mark.
  EXPECT_FALSE(r.mensaje.empty());
  EXPECT_NE(r.mensaje, "sin cambios");
  EXPECT_EQ(r.registro.id.trimmed(), "previo");
}

// A passenger's names are people's data: every change leaves its audit row.
TEST_F(ValpasajeroTest, ChangesToPassengersAreAudited) {
  // Uses the signed-in user's connection text and not root(), because the audit rows are expected
  // to carry that user's name.
  data::Connection usuario(conexionAdo().texto.trimmed());
  usuario.execute(
      "INSERT INTO av_mae_pasajeros (id, pas_ap, pas_no) VALUES ('1020', 'Ruiz', 'Eva')");
  usuario.execute("UPDATE av_mae_pasajeros SET pas_no = 'Eva Lucía' WHERE id = '1020'");
  usuario.execute("DELETE FROM av_mae_pasajeros WHERE id = '1020'");
  data::Recordset rs(root(),
                     "SELECT evento, usuario FROM aud_log WHERE tabla = 'av_mae_pasajeros' AND "
                     "codigo = '1020' ORDER BY id");
  // Joined in id order, so one comparison checks how many events there are, their kinds and their
  // sequence.
  std::string eventos;
  for (; !rs.eof(); rs.moveNext()) {
    eventos += rs["evento"].str() + ";";
    EXPECT_EQ(rs["usuario"].str(), linkageUsuario().usuario.trimmed());
  }
  EXPECT_EQ(eventos, "Adición;Modificación;Eliminación;");
}

}  // namespace
}  // namespace teskal::sales
