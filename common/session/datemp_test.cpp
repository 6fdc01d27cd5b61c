/*
 * Runs DATEMP against a test database with two companies, inserted once for the whole suite. The
 * datemp helpers pass the fixture's own record on every call, so within a test it carries over
 * from one call to the next.
 */
#include "common/session/datemp.h"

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
        "INSERT INTO empresas (cod, nit, dv, reg_iva, agente_ret, granc, autoret, resp_ica) "
        "VALUES (901, 800197268, 4, 'C', 1, 1, 0, 1), (902, 12345678901234567890, 9, 'S', 0, 0, 1, "
        "0)");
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
  // Nine digits padded to 18, then six one-character fields: 24 in all.
  EXPECT_EQ(datemp(901).sub(1, 24), "800197268         4C1101");
  // A tax id longer than its field is cut at 18.
  EXPECT_EQ(datemp(902).sub(1, 24), "1234567890123456789S0010");
  EXPECT_TRUE(perfil.resto.isBlank());
}

// A missing company and a read that fails both leave the record the caller
// reuses as the last company's call filled it.
TEST_F(DATEMPTest, AMissingCompanyOrAFailedReadLeavesTheRecordAsItWas) {
  std::string wrong = connectionText();
  // Puts "no_existe_" before the database name; the text must contain "DATABASE=" spelled this
  // way, or replace throws.
  wrong.replace(wrong.find("DATABASE="), 9, "DATABASE=no_existe_");
  const struct {
    const char* caso;
    unsigned empresa;
    std::string conexion;
  } casos[] = {{"missing company", 903, connectionText()}, {"failed connection", 902, wrong}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Refilled from 901 on each pass. Company 902 does exist, so a read that succeeded by mistake
    // would change the record and be noticed.
    const std::string antes = datemp(901).str();
    EXPECT_EQ(datemp(c.empresa, c.conexion).str(), antes);
    EXPECT_EQ(perfil.sub(1, 24), "800197268         4C1101");
  }
}

}  // namespace
