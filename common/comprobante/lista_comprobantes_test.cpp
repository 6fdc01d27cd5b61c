/*
 * Runs the condition built by condicionPeriodo against six vouchers of 2031 and compares the
 * numbers that come back. The year's tables are created once for the suite, the header table is
 * refilled before each test, and numeros turns one period into one comparable string.
 */
#include "common/comprobante/lista_comprobantes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

namespace {

// The period a browser's calendar picks, as bounds on the voucher date of a
// year's tables: a day, or its whole month, December's end included.
class CondicionPeriodoTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    teskal::data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2031)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DELETE FROM movctb_cab_2031");
    root().execute(
        "INSERT INTO movctb_cab_2031 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
        "(1, 'NC', '1', '2031-01-01', 'Activo'), (1, 'NC', '2', '2031-02-28', 'Activo'), "
        "(1, 'NC', '3', '2031-03-01', 'Activo'), (1, 'NC', '4', '2031-11-30', 'Activo'), "
        "(1, 'NC', '5', '2031-12-01', 'Activo'), (1, 'NC', '6', '2031-12-31', 'Activo')");
  }

  // An aggregate without GROUP BY gives one row even when nothing matches, so rs[0] is read
  // without an eof check; the NULL of an empty month is expected as "".
  std::string numeros(int anio, int mes, int dia) {
    std::string sql = "SELECT GROUP_CONCAT(mov_num ORDER BY mov_num) FROM movctb_cab_2031 WHERE ";
    std::vector<teskal::data::Value> valores;
    teskal::common::condicionPeriodo(sql, valores, "mov_fec", anio, mes, dia);
    teskal::data::Recordset rs;
    rs.open(root(), sql, valores);
    return rs[0].str();
  }
};

TEST_F(CondicionPeriodoTest, ADayOrItsWholeMonth) {
  const struct {
    // With dia 0, {12, 0} needs an upper bound in 2032 to include the 31st.
    int mes, dia;
    const char* esperados;
  } casos[] = {
      {12, 0, "5,6"}, {12, 31, "6"}, {12, 1, "5"}, {11, 0, "4"}, {2, 0, "2"},
      {1, 0, "1"},    {1, 1, "1"},   {3, 0, "3"},  {6, 0, ""},   {2, 27, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.mes) + "/" + std::to_string(c.dia));
    EXPECT_EQ(numeros(2031, c.mes, c.dia), c.esperados);
  }
}

}  // namespace
