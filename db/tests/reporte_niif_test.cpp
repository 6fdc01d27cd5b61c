// The NIIF reports' routines from an ordinary user's session: they may call
// them (invoker's rights, on the list of the sessions' routines), they read
// the PCGA company and its NIIF twin by the mapping and write nothing, and an
// account text is only a value.
#include <gtest/gtest.h>
#include <unistd.h>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

// Runs the NIIF report routines as an ordinary user over two linked companies seeded by root: 41
// keeps the PCGA books and 42, whose emp_pcga is 41, the NIIF ones. Root posts to 41 in 2030 and
// 2031 and an opening entry to 42, then usuario() sets up the account that the second session logs
// in with. Each report is compared whole, rows in order, so a change in the seeded amounts or
// accounts shifts several expectations at once. TearDown removes the account and empties usuarios.
class ReporteNiif : public teskal::dbtest::SessionAccountsTest {
 protected:
  // The process id keeps the name distinct between runs on one server, where accounts are shared
  // by all databases.
  std::string cuenta() const { return "n" + std::to_string(getpid()); }
  // Dropping the account needs its own statement, because it lives outside the test database.
  void TearDown() override {
    Sql root(db().name());
    root.run("DROP USER IF EXISTS " + root.quote(cuenta()) + "@'%'");
    root.run("DELETE FROM usuarios");
  }
};

TEST_F(ReporteNiif, AnOrdinaryUserReadsBothBooksThroughTheMapping) {
  Sql root(db().name());
  // Both years' tables must exist before their rows. The chart's codes are padded with zeros to 20
  // characters, while the voucher lines carry them short, as '110510'. The UPDATE names no year,
  // so it maps 110510 to 110505 in the 2030 chart as well as in 2031's. Each voucher line follows
  // its header at once, since LAST_INSERT_ID() gives only the latest id.
  for (const char* sql : {
           "CALL sp_crear_tablas_anio(2031)",
           "CALL sp_crear_tablas_anio(2030)",
           "INSERT INTO empresas (cod, rsocial, tipo_ctb, emp_pcga) VALUES (41, 'Pcga', 'PCGA', "
           "0), "
           "(42, 'Niif', 'NIIF', 41)",
           "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
           "puc_gru) VALUES "
           "(41, 2031, RPAD('1', 20, '0'), '1122', 'ACTIVO', 'Deb', 'May', 'Bal'), "
           "(41, 2031, RPAD('11', 20, '0'), '1122', 'DISPONIBLE', 'Deb', 'May', 'Bal'), "
           "(41, 2031, RPAD('1105', 20, '0'), '1122', 'CAJA', 'Deb', 'May', 'Bal'), "
           "(41, 2031, RPAD('110510', 20, '0'), '1122', 'CAJA MENOR', 'Deb', 'Aux', 'Bal'), "
           "(41, 2030, RPAD('110510', 20, '0'), '1122', 'CAJA MENOR', 'Deb', 'Aux', 'Bal'), "
           "(42, 2031, RPAD('1', 20, '0'), '1122', 'ACTIVO', 'Deb', 'May', 'Bal'), "
           "(42, 2031, RPAD('11', 20, '0'), '1122', 'DISPONIBLE', 'Deb', 'May', 'Bal'), "
           "(42, 2031, RPAD('1105', 20, '0'), '1122', 'CAJA', 'Deb', 'May', 'Bal'), "
           "(42, 2031, RPAD('110505', 20, '0'), '1122', 'CAJA GENERAL', 'Deb', 'Aux', 'Bal')",
           "UPDATE mae_puc SET puc_ctbnalniif = '110505' WHERE empresa = 41 "
           "AND puc_cod = RPAD('110510', 20, '0')",
           "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
           "(41, 'CC', 'Mov', 1, 'M'), (42, 'SI', 'Apertura', 1, 'S')",
           "INSERT INTO movctb_cab_2030 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
           "(41, 'CC', '1', '2030-05-01', 'Activo')",
           "INSERT INTO movctb_det_2030 (mov_id, lmov_cta, lmov_debito) VALUES (LAST_INSERT_ID(), "
           "'110510', 70)",
           "INSERT INTO movctb_cab_2031 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
           "(41, 'CC', '1', '2031-02-01', 'Activo')",
           "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_debito) VALUES (LAST_INSERT_ID(), "
           "'110510', 30)",
           "INSERT INTO movctb_cab_2031 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES "
           "(42, 'SI', '1', '2031-01-01', 'Activo')",
           "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_debito) VALUES (LAST_INSERT_ID(), "
           "'110505', 100)",
       })
    ASSERT_EQ(root.run(sql), 0u) << root.error() << "\n" << sql;
  // The account must exist before the session below can log in with the same name and password.
  usuario(cuenta(), "U", "clave-n");
  Sql s(db().name(), cuenta(), "clave-n", true);
  ASSERT_TRUE(s.connected());
  // Company 41 posted to 110510, yet its 30 of February 2031 appears under 110505, the NIIF
  // account it is mapped to. The third column is the depth of the code: 1, 11, 1105 and 110505 are
  // levels 1 to 4. With a single detail account, each level above repeats its figures, and 100 -
  // 30 = 70 holds on every row.
  EXPECT_EQ(s.rows("CALL sp_reporte_niif_balprucomp(41, 2031, '1', '9', '2031/03/31', '', '', '')"),
            (Rows{{"1", "ACTIVO", "1", "100.00", "30.00", "70.00", "Bal"},
                  {"11", "DISPONIBLE", "2", "100.00", "30.00", "70.00", "Bal"},
                  {"1105", "CAJA", "3", "100.00", "30.00", "70.00", "Bal"},
                  {"110505", "CAJA GENERAL", "4", "100.00", "30.00", "70.00", "Bal"}}))
      << s.error();
  // The 70 is what company 41 posted in 2030, brought over through the mapping, and the 100 is the
  // debit of 42's own opening entry; 70 + 100 - 0 = 170. The 30 posted in 2031 has no part in it.
  EXPECT_EQ(s.rows("CALL sp_reporte_niif_esfa(42, 2031, '1', '9')"),
            (Rows{{"1", "ACTIVO", "1", "70.00", "100.00", "0.00", "170.00"},
                  {"11", "DISPONIBLE", "2", "70.00", "100.00", "0.00", "170.00"},
                  {"1105", "CAJA", "3", "70.00", "100.00", "0.00", "170.00"},
                  {"110505", "CAJA GENERAL", "4", "70.00", "100.00", "0.00", "170.00"}}))
      << s.error();
  // Each NIIF account stands beside its PCGA one. The first three pair up under equal codes
  // without any mapping set, and 110505 meets 110510 through puc_ctbnalniif.
  EXPECT_EQ(s.rows("CALL sp_reporte_niif_pucrecl(41, 42, 2031)"),
            (Rows{{"1", "ACTIVO", "Deb", "May", "1", "ACTIVO"},
                  {"11", "DISPONIBLE", "Deb", "May", "11", "DISPONIBLE"},
                  {"1105", "CAJA", "Deb", "May", "1105", "CAJA"},
                  {"110505", "CAJA GENERAL", "Deb", "Aux", "110510", "CAJA MENOR"}}))
      << s.error();
  // An account text is a value of the range, never part of a statement.
  EXPECT_TRUE(s.rows("CALL sp_reporte_niif_esfa(42, 2031, '1'' OR ''1''=''1', '1')").empty())
      << s.error();
  // The user's row is still there after all the calls; TearDown deletes it only later.
  EXPECT_EQ(root.rows("SELECT COUNT(*) FROM usuarios"), (Rows{{"1"}}));
}

}  // namespace
