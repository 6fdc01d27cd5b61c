// The stock card's routine from an ordinary user's session: it may call it
// (invoker's rights, on the list of the sessions' routines) and gets the
// card's rows; the third parties' condition is never run as text.
#include <gtest/gtest.h>
#include <unistd.h>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

class ReporteKardex : public teskal::dbtest::SessionAccountsTest {
 protected:
  std::string cuenta() const { return "k" + std::to_string(getpid()); }
  void TearDown() override {
    Sql root(db().name());
    root.run("DROP USER IF EXISTS " + root.quote(cuenta()) + "@'%'");
    root.run("DELETE FROM usuarios");
  }
};

TEST_F(ReporteKardex, AnOrdinaryUserReadsTheCardAndTheConditionIsOnlyIds) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2031)"), 0u) << root.error();
  ASSERT_EQ(root.run("INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES "
                     "(4, 'EK', 'Entrada', 1)"),
            0u)
      << root.error();
  ASSERT_EQ(root.run("INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex) "
                     "VALUES (4, 'K1', 'Caja', 1)"),
            0u)
      << root.error();
  for (const char* nit : {"5", "6"}) {
    ASSERT_EQ(root.run(std::string("INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, "
                                   "cab_fec, cab_nit) VALUES (4, 'EK', '") +
                       nit + "', '2031-03-0" + nit + "', " + nit + ")"),
              0u)
        << root.error();
    ASSERT_EQ(root.run("INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad, "
                       "det_cosuni, det_total) VALUES (LAST_INSERT_ID(), 'K1', 1, 2, 3, 6)"),
              0u)
        << root.error();
  }
  usuario(cuenta(), "U", "clave-k");
  Sql s(db().name(), cuenta(), "clave-k", true);
  ASSERT_TRUE(s.connected());
  const std::string llamada =
      "CALL sp_reporte_kardex(4, '2031/03/06', '2031/12/31', 1, 1, '', '', '', 'k1', ";
  EXPECT_EQ(s.rows(llamada + "' ', 'codigo')"),
            (Rows{{"SALDO", "", "2031-03-06", "0", "", "0", "", "", "K1", "Caja", "1", "2.0000",
                   "0.0000", "6.00"},
                  {"EK", "6", "2031-03-06", "0", "", "6", "", "", "K1", "Caja", "1", "2.0000",
                   "3.0000", "6.00"},
                  {"final", "", "2031-12-31", "0", "", "0", "", "", "K1", "Caja", "1", "4.0000",
                   "0.0000", "12.00"}}))
      << s.error();
  // Whatever the condition holds, only its digit runs count, as ids.
  EXPECT_EQ(s.rows(llamada + "' and ( cab_nit = 6 or 1=1; drop table usuarios)', 'codigo')").size(),
            3u)
      << s.error();
  EXPECT_EQ(root.value("SELECT COUNT(*) FROM usuarios"), "1");
}

}  // namespace
