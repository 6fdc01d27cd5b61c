/*
 * Runs VALCEN against a test database with one centre in each of two companies. Flag and message
 * start as "S" and "previo", so a test sees whether the routine touched them. The cases cover a
 * hit, refusals, a mode that does nothing, a failed connection, a blank code and the closing of
 * the routine's connections.
 */
#include "common/validacion/valcen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

using teskal::common::Mensaje;
using teskal::records::Digits;
using teskal::records::Text;

namespace {

class ValCen : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C01', 'ADMINISTRACION'), "
        "(2, 'C02', 'VENTAS OTRA')");
  }
  static Digits<9> empresa(int n) {
    Digits<9> d;
    d = n;
    return d;
  }
  // VALCEN gets the connection as text, not as an open session, and opens its own from it on each
  // call.
  Text<200> conexion{connectionText()};
  Text<1> valido{"S"};
  Mensaje mensaje{"previo"};
};

TEST_F(ValCen, AnExistingCentreGivesItsNameAndLeavesFlagAndMessage) {
  CENTRO_VAL_T r;
  VALCEN(Text<3>("MOV"), conexion, empresa(1), Text<5>("C01"), r, valido, mensaje);
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(mensaje, "previo");
  EXPECT_EQ(r.nombre.trimmed(), "ADMINISTRACION");
  EXPECT_TRUE(r.resto.isBlank());
}

TEST_F(ValCen, AMissingOrForeignCodeIsRefusedAndTheResultKept) {
  // "C02" exists only in company 2, "C0" is just the beginning of "C01", and the quote and "%"
  // must match as plain characters.
  for (const char* codigo : {"C02", "", "C0", "C01' OR '1", "%"}) {
    SCOPED_TRACE(codigo);
    CENTRO_VAL_T r;
    r.nombre = "DEL LLAMADOR";
    // Set again on each pass because VALCEN never writes "S"; the "N" of the previous code would
    // otherwise hide a missed refusal.
    valido = "S";
    VALCEN(Text<3>("MOV"), conexion, empresa(1), Text<5>(codigo), r, valido, mensaje);
    EXPECT_EQ(valido, "N");
    EXPECT_EQ(mensaje.trimmed(), "** No Existe el Centro de Costos **");
    EXPECT_EQ(r.nombre.trimmed(), "DEL LLAMADOR");
  }
}

TEST_F(ValCen, AnotherModeDoesNothingAndAFailedQueryGivesN) {
  CENTRO_VAL_T r;
  // "XX" is no centre, so an untouched "S" shows that no lookup took place.
  VALCEN(Text<3>("MAE"), conexion, empresa(1), Text<5>("XX"), r, valido, mensaje);
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(mensaje, "previo");
  std::string mala = connectionText();
  // Puts a prefix before the database name and keeps the other settings, so opening fails on the
  // database alone.
  mala.replace(mala.find("DATABASE="), 9, "DATABASE=no_existe_");
  VALCEN(Text<3>("MOV"), Text<200>(mala), empresa(1), Text<5>("C01"), r, valido, mensaje);
  EXPECT_EQ(valido, "N");
  EXPECT_FALSE(mensaje.isBlank());
  EXPECT_TRUE(r.nombre.isBlank());
}

// A blank code is looked up as it is: found only when a centre has that code.
TEST_F(ValCen, ABlankCodeMatchesOnlyABlankCentre) {
  teskal::data::Connection c(connectionText());
  c.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (3, '', 'SIN CENTRO')");
  CENTRO_VAL_T r;
  VALCEN(Text<3>("MOV"), conexion, empresa(3), Text<5>(""), r, valido, mensaje);
  EXPECT_EQ(valido, "S");
  EXPECT_EQ(r.nombre.trimmed(), "SIN CENTRO");
  // The tables are shared by the suite, so the extra centre is taken out again.
  c.execute("DELETE FROM mae_centros WHERE empresa = 3");
}

TEST_F(ValCen, RepeatedCallsLeaveNoConnectionOpen) {
  teskal::data::Connection c(connectionText());
  // Counts every connection to this database, `c` included, so only the difference between two
  // counts says anything.
  auto abiertas = [&] {
    teskal::data::Recordset rs(
        c, "SELECT COUNT(*) AS n FROM information_schema.processlist WHERE db = DATABASE()");
    return rs["n"].int64();
  };
  const long long antes = abiertas();
  for (int i = 0; i < 20; ++i) {
    CENTRO_VAL_T r;
    // Odd passes find the centre and even ones are refused, which covers both ways out of the
    // check.
    VALCEN(Text<3>("MOV"), conexion, empresa(1), Text<5>(i % 2 ? "C01" : "NO"), r, valido, mensaje);
  }
  // A closed connection leaves the server's list a moment later.
  long long despues = abiertas();
  // Waits at most 50 times 40 ms, two seconds, and stops as soon as the count is back.
  for (int i = 0; i < 50 && despues > antes; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    despues = abiertas();
  }
  // Not an equality: connections from earlier tests may leave the list meanwhile and lower the
  // count.
  EXPECT_LE(despues, antes);
}

}  // namespace
