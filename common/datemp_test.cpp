/*
 * Runs DATEMP against a real table with two companies and compares the profile it fills, character
 * by character. The suite creates the table and rows once; the helpers pass the same profile
 * member on every call within a test, so a second call shows whether anything of the first company
 * survives.
 */
#include "common/datemp.h"

#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "tests/support/test_database.h"

using teskal::records::Digits;
using teskal::records::Text;

namespace {

class DATEMPTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    c.execute(
        "CREATE TABLE IF NOT EXISTS empresas (cod INT UNSIGNED NOT NULL PRIMARY KEY, "
        "nit BIGINT UNSIGNED NOT NULL DEFAULT 0, dv TINYINT UNSIGNED NOT NULL DEFAULT 0, "
        "reg_iva CHAR(1) NOT NULL DEFAULT '', agente_ret SMALLINT UNSIGNED NOT NULL DEFAULT 0, "
        "granc SMALLINT UNSIGNED NOT NULL DEFAULT 0, autoret SMALLINT UNSIGNED NOT NULL DEFAULT 0, "
        "resp_ica SMALLINT UNSIGNED NOT NULL DEFAULT 0)");
    c.execute(
        "INSERT INTO empresas (cod, nit, dv, reg_iva, agente_ret, granc, autoret, resp_ica) "
        "VALUES (1, 800197268, 4, 'C', 1, 1, 0, 1), (2, 12345678901234567890, 9, 'S', 0, 0, 1, 0)");
  }

  PERFIL_EMPRESA_T datemp(unsigned company, const std::string& text) {
    Text<200> conexion(text);
    Digits<9> empresa;
    empresa = company;
    DATEMP(conexion, empresa, perfil);
    return perfil;
  }
  PERFIL_EMPRESA_T datemp(unsigned company) { return datemp(company, connectionText()); }

  PERFIL_EMPRESA_T perfil;
};

TEST_F(DATEMPTest, FillsTheProfileFromTheCompanyRow) {
  // The tax id takes 18 characters, then come the check digit 4, the regime "C" and the flags 1,
  // 1, 0, 1. For company 2 the id stops at its 18th digit, 8, and the 9 after it is the check
  // digit.
  EXPECT_EQ(datemp(1).sub(1, 24), "800197268         4C1101");
  // A tax id longer than its field is cut at 18.
  EXPECT_EQ(datemp(2).sub(1, 24), "1234567890123456789S0010");
  EXPECT_TRUE(perfil.resto.isBlank());
}

TEST_F(DATEMPTest, AMissingCompanyLeavesNoOtherCompanysProfile) {
  // Fills the profile first, so blanks afterwards prove it was cleared.
  datemp(1);
  EXPECT_EQ(datemp(3).str(), std::string(500, ' '));
}

TEST_F(DATEMPTest, AFailedConnectionGivesTheBlankProfile) {
  datemp(1);
  std::string wrong = connectionText();
  // Puts a prefix before the database name, so the connection text stays well formed but names no
  // existing database.
  wrong.replace(wrong.find("DATABASE="), 9, "DATABASE=no_existe_");
  EXPECT_EQ(datemp(1, wrong).str(), std::string(500, ' '));
}

}  // namespace
