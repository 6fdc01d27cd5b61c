// What an ordinary user's session may do with the point of sale's tables
// and routines, on its own database account.
#include <gtest/gtest.h>

#include <regex>

#include "common/lease.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

using namespace teskal;

namespace {

class PosRightsTest : public teskal::testing::SessionTest {};

TEST_F(PosRightsTest, AnOrdinaryUsersSessionWorksTheRegister) {
  root().execute("INSERT INTO mae_cajapos (id, empresa, caja_fac) VALUES ('CAJA01', 1, 'FP')");
  signIn(uniqueId("cajero"), "U");
  grant(uniqueId("cajero"), "op", "P", "");
  data::Connection sesion(conexionAdo().texto.trimmed());

  data::Recordset caja(sesion, "SELECT caja_fac FROM mae_cajapos WHERE id = ?", {"CAJA01"});
  ASSERT_FALSE(caja.eof());
  EXPECT_EQ(caja["caja_fac"].str(), "FP");
  sesion.execute(
      "INSERT INTO movpos_base (empresa, caja, base_fecha, base_valor) VALUES (1, 'CAJA01', "
      "'2024-03-15', 50000)");
  EXPECT_THROW(sesion.execute("INSERT INTO movpos_base (empresa, caja, base_fecha, base_valor) "
                              "VALUES (1, 'CAJA01', '2024-03-15', 1)"),
               data::DbError)
      << "one base per register and day";
  sesion.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_caja, tmp_token) VALUES (1, 'pos', "
      "'CAJA01', 'abc')");
  sesion.execute(
      "DELETE FROM tmp_cabeza WHERE tmp_empresa = 1 AND tmp_modulo = 'pos' AND "
      "tmp_caja = 'CAJA01'");
  {
    // The register's lock: taken and given back through its routines only.
    common::Lease bloqueo("pos|prueba");
    EXPECT_TRUE(bloqueo.take(sesion));
    EXPECT_THROW(sesion.execute("DELETE FROM sys_bloqueos"), data::DbError);
    EXPECT_THROW(sesion.execute("UPDATE sys_bloqueos SET renovado = '2000-01-01'"), data::DbError);
  }

  data::Recordset vivo(sesion, "CALL sp_keepalive_pos();");
  ASSERT_FALSE(vivo.eof());
  EXPECT_EQ(vivo["activa"].int64(), 1);
  EXPECT_TRUE(
      std::regex_match(vivo["ahora"].str(), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
      << vivo["ahora"].str();
  EXPECT_TRUE(std::regex_match(vivo["fecha_hoy"].str(), std::regex(R"(\d{4}/\d{2}/\d{2})")));
  EXPECT_EQ(vivo["fecha_hoy"].str().substr(0, 10), vivo["ahora"].str().substr(0, 4) + "/" +
                                                       vivo["ahora"].str().substr(5, 2) + "/" +
                                                       vivo["ahora"].str().substr(8, 2));
  // The day's name in Spanish, within the 30 characters of its box.
  EXPECT_TRUE(std::regex_match(
      vivo["msk_hoy"].str(),
      std::regex(R"((lunes|martes|miércoles|jueves|viernes|sábado|domingo) \d{2}/\d{2}/\d{4} )"
                 R"(\d{2}:\d{2})")))
      << vivo["msk_hoy"].str();

  // The registers are kept by the masters' administration, not by a session's own SQL beyond its
  // rights: no structure changes.
  EXPECT_THROW(sesion.execute("ALTER TABLE mae_cajapos ADD COLUMN x INT"), data::DbError);
}

}  // namespace
