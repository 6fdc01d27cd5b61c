#include "common/fe/genxml.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/os/secret_box.h"
#include "tests/support/routines.h"
#include "tests/support/test_database.h"

namespace {

using teskal::common::GENXML;

// The procedures GENXML calls, each a stand-in that notes its call (p the
// software PIN).
const std::vector<std::pair<std::string, std::string>> kProcedimientos = {
    {"sp_fe_genxml", "a INT, b INT, c VARCHAR(5), p VARCHAR(512)"},
    {"sp_fe_genxmlnc", "a INT, b INT, p VARCHAR(512)"},
    {"sp_fe_genxmlnd", "a INT, b INT, p VARCHAR(512)"},
    {"sp_fe_genxmlnom", "a INT, b INT, c BIGINT, d INT, p VARCHAR(512)"},
    {"sp_fe_genxmlnomaj", "a INT, b INT, c BIGINT, p VARCHAR(512)"},
    {"sp_fe_genxmlds", "a INT, b INT, c INT, k CHAR(2), m CHAR(1), d INT, p VARCHAR(512)"}};

// The installation's key the PINs are sealed under, this test's own.
constexpr const char* kClave = "Y2xhdmUtZGUtbG9zLXBpbmVzLWRlbC1zb2Z0d2FyZS0=";

class GENXMLTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    c.execute("CREATE TABLE llamadas_xml (id INT AUTO_INCREMENT PRIMARY KEY, texto VARCHAR(200))");
  }
  static void TearDownTestSuite() {
    unsetenv("TESKAL_CLAVE_SECRETOS");
    DatabaseTest::TearDownTestSuite();
  }
  // Each test starts from the stand-ins and leaves the schema's procedures
  // (those it has; the others are not there).
  void SetUp() override {
    setenv("TESKAL_CLAVE_SECRETOS", kClave, 1);
    teskal::data::Connection c(connectionText());
    // Company 5's PIN, sealed as the settings form stores it.
    c.execute("DELETE FROM fe_config WHERE empresa = 5");
    c.execute("INSERT INTO fe_config (empresa, fe_sw_pin) VALUES (5, ?)",
              {teskal::os::sealSecret("pin-fe")});
    for (const auto& [nombre, params] : kProcedimientos) {
      std::string valores = "CONCAT_WS(' ', '" + nombre + "'";
      for (char p : std::string("abcdp"))
        if (params.find(std::string(1, p) + " ") != std::string::npos)
          valores += std::string(", ") + p;
      c.execute("CREATE OR REPLACE PROCEDURE " + nombre + "(" + params +
                ") INSERT INTO llamadas_xml (texto) VALUES (" + valores + "))");
    }
  }
  void TearDown() override {
    teskal::data::Connection c(connectionText());
    for (const auto& [nombre, params] : kProcedimientos)
      if (nombre != "sp_fe_genxml" && nombre != "sp_fe_genxmlds")
        c.execute("DROP PROCEDURE IF EXISTS " + nombre);
    teskal::testing::restoreRoutines(c, {"sp_fe_genxml", "sp_fe_genxmlds"});
    c.execute("DELETE FROM llamadas_xml");
    c.execute("DELETE FROM fe_config WHERE empresa = 5");
  }

  std::vector<std::string> llamadas() {
    teskal::data::Connection c(connectionText());
    std::vector<std::string> t;
    for (teskal::data::Recordset rs(c, "SELECT texto FROM llamadas_xml ORDER BY id"); !rs.eof();
         rs.moveNext())
      t.push_back(rs[0].str());
    c.execute("DELETE FROM llamadas_xml");
    return t;
  }
};

TEST_F(GENXMLTest, EachKindCallsItsProcedureWithTheArgumentsItReads) {
  struct Caso {
    const char* clase;
    std::vector<std::string> llamadas;
  };
  const std::vector<Caso> casos = {
      {"F", {"sp_fe_genxml 2024 7 01 pin-fe"}},
      {"C", {"sp_fe_genxmlnc 2024 7 pin-fe"}},
      {"D", {"sp_fe_genxmlnd 2024 7 pin-fe"}},
      // The payroll's documents are hashed with the same PIN.
      {"N", {"sp_fe_genxmlnom 5 7 900123 3 pin-fe"}},
      {"M", {"sp_fe_genxmlnom 5 7 900123 3 pin-fe"}},
      {"J", {"sp_fe_genxmlnomaj 5 7 900123 pin-fe"}},
      // The support document is its payable's save's to build.
      {"S", {}},
      {"X", {}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(GENXML(5, c.clase, connectionText(), "20240131", 7, 900123, 3), "") << c.clase;
    EXPECT_EQ(llamadas(), c.llamadas) << c.clase;
  }
  // A PIN stored before the settings sealed it is taken as it stands; a
  // company without settings has none.
  teskal::data::Connection c(connectionText());
  c.execute("UPDATE fe_config SET fe_sw_pin = '12345' WHERE empresa = 5");
  EXPECT_EQ(GENXML(5, "F", connectionText(), "2024", 7, 0, 0), "");
  EXPECT_EQ(llamadas(), std::vector<std::string>{"sp_fe_genxml 2024 7 01 12345"});
  EXPECT_EQ(GENXML(6, "C", connectionText(), "2024", 7, 0, 0), "");
  EXPECT_EQ(llamadas(), std::vector<std::string>{"sp_fe_genxmlnc 2024 7 "});
}

// The PIN reaches the server as a value bound on its own: the statements'
// texts, which the process list shows (and the general log, here on), never
// carry it, and the procedures still get it.
TEST_F(GENXMLTest, ThePinTravelsBoundNeverInAStatementsText) {
  const std::string pid = std::to_string(getpid());
  const std::string fe = "pin-fe-" + pid;
  teskal::data::Connection c(connectionText());
  c.execute("UPDATE fe_config SET fe_sw_pin = ? WHERE empresa = 5", {teskal::os::sealSecret(fe)});
  c.execute("SET GLOBAL log_output = 'TABLE'");
  c.execute("SET GLOBAL general_log = 1");
  const std::string nota = GENXML(5, "C", connectionText(), "2024", 7, 0, 0);
  const std::string nomina = GENXML(5, "N", connectionText(), "", 7, 900123, 3);
  c.execute("SET GLOBAL general_log = 0");
  EXPECT_EQ(nota, "");
  EXPECT_EQ(nomina, "");
  EXPECT_EQ(llamadas(), (std::vector<std::string>{"sp_fe_genxmlnc 2024 7 " + fe,
                                                  "sp_fe_genxmlnom 5 7 900123 3 " + fe}));
  const auto filas = [&](const std::string& where, std::initializer_list<teskal::data::Value> v) {
    teskal::data::Recordset rs(c, "SELECT COUNT(*) FROM mysql.general_log WHERE " + where, v);
    return rs[0].int64();
  };
  EXPECT_GE(filas("argument LIKE 'CALL sp_fe_genxmlnc(%'", {}), 1) << "the log was on";
  EXPECT_EQ(filas("command_type IN ('Query', 'Prepare') AND INSTR(argument, ?) > 0", {fe}), 0);
}

TEST_F(GENXMLTest, FailuresComeBackAsTheMessageAndSendNothing) {
  const std::string inicio =
      "Se generó error en el Método " + std::string(20, ' ') + "-  Error Id. ";
  const std::string sinAno = GENXML(1, "F", connectionText(), "20x4", 7, 0, 0);
  EXPECT_EQ(sinAno, inicio + "Año inválido del documento electrónico");
  std::string malConexion = connectionText();
  malConexion.replace(malConexion.find("DATABASE="), 9, "DATABASE=no_existe_");
  // A kind that builds nothing opens the connection all the same.
  for (const char* clase : {"F", "X"})
    EXPECT_EQ(GENXML(1, clase, malConexion, "2024", 7, 0, 0).rfind(inicio, 0), 0u) << clase;
  // No server answering: told by its number, as a failure before the server
  // answered is.
  std::string sinServidor = connectionText();
  const auto puerto = sinServidor.find("PORT=") + 5;
  sinServidor.replace(puerto, sinServidor.find(';', puerto) - puerto, "1");
  EXPECT_EQ(GENXML(1, "F", sinServidor, "2024", 7, 0, 0)
                .rfind("Se generó error en el Método " + std::string(20, ' ') + "-  Error No. ", 0),
            0u);
  EXPECT_TRUE(llamadas().empty());

  teskal::data::Connection c(connectionText());
  c.execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_genxmlnd(a INT, b INT, p VARCHAR(512)) SIGNAL SQLSTATE "
      "'45000' SET "
      "MESSAGE_TEXT = 'Documento sin lineas'");
  EXPECT_EQ(GENXML(1, "D", connectionText(), "2024", 7, 0, 0), inicio + "Documento sin lineas");
  // A server warning of short code 1 and a table that is not there are
  // passed over unsaid; a number whose low bytes are not 1 is told.
  struct Caso {
    const char* senal;
    bool dicho;
  };
  for (const Caso& caso : std::vector<Caso>{
           {"SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", false},
           {"SET MYSQL_ERRNO = 1146, MESSAGE_TEXT = 'no existe movinv_cab_2024'", false},
           {"SET MYSQL_ERRNO = 1644, MESSAGE_TEXT = 'otra falla'", true}}) {
    c.execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_genxmlnd(a INT, b INT, p VARCHAR(512)) SIGNAL SQLSTATE "
        "'45000' " +
        std::string(caso.senal));
    const std::string falla = GENXML(1, "D", connectionText(), "2024", 7, 0, 0);
    EXPECT_EQ(!falla.empty(), caso.dicho) << caso.senal << ": " << falla;
  }

  // A PIN sealed under another installation's key does not open: said, and
  // nothing is built, a payroll document as any other.
  setenv("TESKAL_CLAVE_SECRETOS", "b3RyYS1pbnN0YWxhY2lvbi1vdHJhLWNsYXZlLTMyLWI=", 1);
  EXPECT_EQ(GENXML(5, "N", connectionText(), "", 7, 900123, 0),
            inicio +
                "El PIN del software de facturación electrónica no se pudo abrir en este equipo: "
                "digítelo de nuevo en la configuración de facturación electrónica");
  EXPECT_TRUE(llamadas().empty());
}

}  // namespace
