// What an ordinary user's session may do with the point of sale's tables
// and routines, on its own database account.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "common/session/lease.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/routines.h"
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
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_conc, tmp_token) VALUES (1, 'pos', "
      "'CAJA01', 'abc')");
  sesion.execute(
      "DELETE FROM tmp_cabeza WHERE tmp_empresa = 1 AND tmp_modulo = 'pos' AND "
      "tmp_conc = 'CAJA01'");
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

// The right came after the register: whoever held one of its options (the
// copy command's) keeps working there, in that company; administrators need
// no row and the other users get none.
TEST_F(PosRightsTest, TheRegistersCashiersGainTheRightWhenItCame) {
  struct Usuario {
    const char* id;
    const char* tipo;
    std::vector<std::pair<int, std::string>> opciones;  // company, "op_id_1|op_id_2|op_com"
  };
  const Usuario usuarios[] = {
      {"cajera1", "U", {{7, "cp|1|POS"}}},
      {"cajera2", "U", {{1, "cp|1|POS"}, {1, "cp|2|POS"}, {7, "5||"}}},
      {"gerente", "A", {{7, "cp|1|POS"}}},
      {"contador", "U", {{7, "2||"}, {7, "cp|1|"}}},
  };
  for (const auto& u : usuarios) {
    createUser(u.id, u.id, u.tipo, 0, "", "Clave.2024", false);
    for (const auto& [empresa, opcion] : u.opciones) {
      const auto a = opcion.find('|'), b = opcion.find('|', a + 1);
      root().execute(
          "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES (?, "
          "?, 'op', ?, ?, ?)",
          {empresa, u.id, opcion.substr(0, a), opcion.substr(a + 1, b - a - 1),
           opcion.substr(b + 1)});
    }
  }
  for (int vez = 0; vez < 2; ++vez) {  // run again, it adds nothing
    teskal::testing::runMigration(root(), "pos/0004_derecho_pos.sql");
    data::Recordset rs(root(),
                       "SELECT GROUP_CONCAT(CONCAT(empresa, ':', id) ORDER BY id, empresa) AS p "
                       "FROM usu_permisos WHERE op_tipo = 'op' AND op_id_1 = 'P' AND op_id_2 = '' "
                       "AND op_com = ''");
    EXPECT_EQ(rs["p"].str(), "7:cajera1,1:cajera2");
  }
  data::Recordset opcion(root(), "SELECT op_nombre FROM ref_opciones WHERE op_id_1 = 'P'");
  EXPECT_EQ(opcion["op_nombre"].str(), "Punto de Venta");
}

}  // namespace
