#include "common/genxml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/routines.h"
#include "tests/support/test_database.h"

namespace {

using teskal::common::GENXML;

// The procedures GENXML calls, each a stand-in that notes its call.
const std::vector<std::pair<std::string, std::string>> kProcedimientos = {
    {"sp_fe_genxml", "a INT, b INT, c VARCHAR(5)"},
    {"sp_fe_genxmlnc", "a INT, b INT"},
    {"sp_fe_genxmlnd", "a INT, b INT"},
    {"sp_fe_genxmlnom", "a INT, b INT, c BIGINT, d INT"},
    {"sp_fe_genxmlnomaj", "a INT, b INT, c BIGINT"}};

class GENXMLTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    // This static method hides the base one, so the base set-up runs only because it is called
    // here.
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    c.execute("CREATE TABLE llamadas_xml (id INT AUTO_INCREMENT PRIMARY KEY, texto VARCHAR(200))");
  }
  // Each test starts from the stand-ins and leaves the schema's procedures
  // (those it has; the others are not there).
  void SetUp() override {
    teskal::data::Connection c(connectionText());
    for (const auto& [nombre, params] : kProcedimientos) {
      // Builds the body from the parameter list. For "a INT, b INT" it gives CONCAT_WS(' ',
      // 'sp_fe_genxmlnc', a, b), which notes a call with 2024 and 7 as "sp_fe_genxmlnc 2024 7".
      std::string valores = "CONCAT_WS(' ', '" + nombre + "'";
      for (char p : std::string("abcd"))
        if (params.find(std::string(1, p) + " ") != std::string::npos)
          valores += std::string(", ") + p;
      c.execute("CREATE OR REPLACE PROCEDURE " + nombre + "(" + params +
                ") INSERT INTO llamadas_xml (texto) VALUES (" + valores + "))");
    }
  }
  void TearDown() override {
    teskal::data::Connection c(connectionText());
    for (const auto& [nombre, params] : kProcedimientos)
      if (nombre != "sp_fe_genxml") c.execute("DROP PROCEDURE IF EXISTS " + nombre);
    teskal::testing::restoreRoutines(c, {"sp_fe_genxml"});
    c.execute("DELETE FROM llamadas_xml");
  }

  // Empties the table after reading, so each case of a loop sees its own calls and not those of
  // the case before.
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
  // N and M share one procedure and so the same line, while X must answer empty and call nothing.
  const std::vector<Caso> casos = {
      {"F", {"sp_fe_genxml 2024 7 01"}},
      {"C", {"sp_fe_genxmlnc 2024 7"}},
      {"D", {"sp_fe_genxmlnd 2024 7"}},
      {"N", {"sp_fe_genxmlnom 5 7 900123 3"}},
      {"M", {"sp_fe_genxmlnom 5 7 900123 3"}},
      {"J", {"sp_fe_genxmlnomaj 5 7 900123"}},
      {"X", {}},
  };
  for (const Caso& c : casos) {
    // The date is longer than a year on purpose: 2024 is what should reach the procedures that
    // take one.
    EXPECT_EQ(GENXML(5, c.clase, connectionText(), "20240131", 7, 900123, 3), "") << c.clase;
    EXPECT_EQ(llamadas(), c.llamadas) << c.clase;
  }
}

TEST_F(GENXMLTest, FailuresComeBackAsTheMessageAndSendNothing) {
  const std::string inicio =
      "Se generó error en el Método " + std::string(20, ' ') + "-  Error Id. ";
  // The letter in "20x4" fails the digit check, so the whole message is known and compared in
  // full.
  const std::string sinAno = GENXML(1, "F", connectionText(), "20x4", 7, 0, 0);
  EXPECT_EQ(sinAno, inicio + "Año inválido del documento electrónico");
  std::string malConexion = connectionText();
  malConexion.replace(malConexion.find("DATABASE="), 9, "DATABASE=no_existe_");
  // Only the opening is compared, because the rest is the database's own wording.
  EXPECT_EQ(GENXML(1, "F", malConexion, "2024", 7, 0, 0).rfind(inicio, 0), 0u);
  // Neither the bad year nor the bad connection may have reached a procedure.
  EXPECT_TRUE(llamadas().empty());

  teskal::data::Connection c(connectionText());
  c.execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_genxmlnd(a INT, b INT) SIGNAL SQLSTATE '45000' SET "
      "MESSAGE_TEXT = 'Documento sin lineas'");
  EXPECT_EQ(GENXML(1, "D", connectionText(), "2024", 7, 0, 0), inicio + "Documento sin lineas");
}

}  // namespace
