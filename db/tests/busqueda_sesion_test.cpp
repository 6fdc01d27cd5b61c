// The search form's stock routines and the totals' triggers from an ordinary
// user's session account: the stock of the listed codes, a search by a text
// holding "%", and a voucher whose lines keep the totals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

// Pairs a root connection, which prepares and reads back the data, with an ordinary account that
// each test logs in as to call the routines.
class BusquedaSesion : public teskal::dbtest::SessionAccountsTest {
 protected:
  // The tables of 2034 must exist before a test inserts into them, and the account needs its user
  // and its access to company 1 before a session opens.
  void SetUp() override {
    root.rows("CALL sp_crear_tablas_anio(2034)");
    usuario(cuenta, "U", "clave-b");
    acceso(cuenta, 1);
  }
  // A server account lives outside the test's database, so it is dropped by name; IF EXISTS lets
  // this pass when SetUp stopped before creating it.
  void TearDown() override {
    root.run("DROP USER IF EXISTS " + root.quote(cuenta) + "@'%'");
    root.run("DELETE FROM usuarios");
    root.run("DELETE FROM usu_permisos");
  }
  // The process id keeps runs that share one server from using, or dropping, each other's account.
  const std::string cuenta = std::string("b").append(std::to_string(getpid()));
  Sql root{db().name()};
};

TEST_F(BusquedaSesion, AnOrdinaryUserReadsStockAndKeepsTheTotals) {
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES "
      "(1, 'EA', 'Entrada', 1)");
  // The names are picked for the wildcard search below: one holds "100%" literally, the other only
  // "1000".
  root.rows(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
      "(1, 'A-1', 'Pintura 100% acrílica'), (1, 'A-2', 'Pintura 1000')");
  root.rows("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Bodega')");
  root.rows(
      "INSERT INTO movinv_cab_2034 (empresa, cab_tip, cab_fec, cab_estado) VALUES "
      "(1, 'EA', '2034-03-01', 'Activo')");
  // LAST_INSERT_ID() keeps the header's id through the whole statement, so the three lines hang
  // from one document. Warehouse 2 goes in before 1 to show that the listing sorts them.
  root.rows(
      "INSERT INTO movinv_det_2034 (cab_id, det_cod, det_bod, det_cantidad) VALUES "
      "(LAST_INSERT_ID(), 'A-1', 2, 1234.5), (LAST_INSERT_ID(), 'A-1', 1, 2), "
      "(LAST_INSERT_ID(), 'A-2', 1, 3)");

  Sql s(db().name(), cuenta, "clave-b", true);
  ASSERT_TRUE(s.connected()) << s.error();
  // A-1 adds 1234.5 and 2 to 1236.5. The unknown "NADA" gives no row, and "a-2" finds A-2 but
  // comes back spelled as it was asked for.
  EXPECT_EQ(s.rows("CALL sp_seekform_saldos(1, '2034/12/31', '[\"A-1\", \"NADA\", \"a-2\"]')"),
            (Rows{{"A-1", "1236.5000", "1: 2.00 | 2: 1,234.50"}, {"a-2", "3.0000", "1: 3.00"}}));
  // The only entry is of 1 March, so a cut at the end of February finds no stock.
  EXPECT_TRUE(s.rows("CALL sp_seekform_saldos(1, '2034/02/28', '[\"A-1\"]')").empty());
  // A year with no movements loaded here answers with an empty result, not an error.
  EXPECT_TRUE(s.rows("CALL sp_seekform_saldos(1, '1999/12/31', '[\"A-1\"]')").empty());
  // The code list is empty, so month 13 alone causes the refusal; 1644 is the server's code for an
  // error raised by SIGNAL.
  EXPECT_EQ(s.run("CALL sp_seekform_saldos(1, '2034/13/01', '[]')"), 1644u);
  // A "%" typed is a wildcard: "100%" holds 100, in "100% acrílica" and in "1000".
  EXPECT_EQ(s.rows("CALL sp_seekform_productos2023(1, '2034/12/31', 'ART', 'N', 'C', '100%', 1)"),
            (Rows{{"A-1", "Pintura 100% acrílica", "", "", "", "0.00", "1236.5000",
                   "1: 2.00 | 2: 1,234.50"},
                  {"A-2", "Pintura 1000", "", "", "", "0.00", "3.0000", "1: 3.00"}}));
  // The user's own stock document, saved through its kernel's routine as a
  // user of the stock desk saves it, keeps the stock by month, which the
  // search reads.
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, " +
            root.quote(cuenta) + ", 'op', '43')");
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  // The line takes 3 units of A-2 out of warehouse 1, exactly what the March entry put there.
  ASSERT_EQ(
      s.run(R"(CALL sp_kernel_grabar_documento('{"empresa":1,"tipo":"EA","numero":"1",)"
            R"("numerar":0,"libre":1,"fecha":"2034-04-02","nit":0,"comenta":"","ctrl_tipo":"",)"
            R"("ctrl_numero":"","ctrl_vence":null,"suc":"","cen":"","proy":"","elaboro":"",)"
            R"("reviso":"","aprobo":"","usuario":"b","cabeza":{},"lineas":[{"cod":"A-2","bod":1,)"
            R"("cantidad":"-3","cosuni":"0","total":"0","codiva":"","poriva":"0","comenta":"",)"
            R"("inv":1,"ser":0,"lot":0,"c":{}}],"series":[],"lotes":[],"laterales":[]}', @c))"),
      0u)
      << s.error();
  // Root reads through another connection, so the document must be committed before the totals are
  // compared.
  ASSERT_EQ(s.run("COMMIT"), 0u);
  // April gets its own row of -3 beside March's 3 instead of being netted into it. The March rows
  // come from root's plain inserts, so the totals do not depend on the saving routine.
  EXPECT_EQ(root.rows("SELECT det_cod, det_bod, periodo, cantidad, lineas FROM movinv_salmes_2034 "
                      "ORDER BY det_cod, det_bod, periodo"),
            (Rows{{"A-1", "1", "203403", "2.0000", "1"},
                  {"A-1", "2", "203403", "1234.5000", "1"},
                  {"A-2", "1", "203403", "3.0000", "1"},
                  {"A-2", "1", "203404", "-3.0000", "1"}}));
  // A-2 now stands at 3 - 3 = 0: the product is still listed, but its warehouse text is empty.
  EXPECT_EQ(
      s.rows("CALL sp_seekform_productos2023(1, '2034/12/31', 'ART', 'N', 'I', 'Pintura', 0)"),
      (Rows{{"A-1", "Pintura 100% acrílica", "", "", "", "0.00", "1236.5000",
             "1: 2.00 | 2: 1,234.50"},
            {"A-2", "Pintura 1000", "", "", "", "0.00", "0.0000", ""}}));

  // The user's voucher, saved by the voucher kernel's routine (sessions only
  // read the books), keeps the monthly totals; its own statement is refused.
  root.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
      "(1, 2034, RPAD('1105', 20, '0'), 'CAJA', 'Aux'), "
      "(1, 2034, RPAD('2205', 20, '0'), 'PROVEEDORES', 'Aux')");
  root.rows("INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (1, " +
            root.quote(cuenta) + ", 'com', 'CE')");
  std::string lineas;
  // Both lines share the same neutral fields and differ in account and amounts: 10 debited to 1105
  // and 10 credited to 2205, so the voucher balances.
  for (const char* l : {R"("cuenta": "1105", "debito": "10", "credito": "0")",
                        R"("cuenta": "2205", "debito": "0", "credito": "10")"})
    lineas += std::string(lineas.empty() ? "" : ", ") + R"({"id": 0, "tercero": 0, )" +
              R"("sucursal": "", "centro": "", "proyecto": "", "concepto": "", "tiplin": "", )" +
              R"("fpago": 0, "doc": null, "bas": null, "bco": null, )" + l + "}";
  ASSERT_EQ(s.run("START TRANSACTION"), 0u);
  // The JSON travels as one SQL string, so root.quote has to escape it whole, after the lines are
  // joined in.
  ASSERT_EQ(s.run("CALL sp_kernel_grabar_comprobante(" +
                  root.quote(R"({"empresa": 1, "origen": "conta", "origen_id": 0, "tipo": "CE", )"
                             R"("numero": "1", "numerar": 0, "fecha": "2034-05-05", "id": 0, )"
                             R"("usuario": "b", "tercero": 0, "concepto": "", "elaboro": "", )"
                             R"("reviso": "", "aprobo": "", "token": null, "quitadas": [], )"
                             R"("lineas": [)" +
                             lineas + "]}") +
                  ")"),
            0u)
      << s.error();
  ASSERT_EQ(s.run("COMMIT"), 0u);
  // 1142 is the server's denial of a command on a table. The privilege is checked before the row,
  // so it does not matter whether voucher 999999 exists.
  EXPECT_EQ(s.run("INSERT INTO movctb_det_2034 (mov_id, lmov_cta, lmov_debito) VALUES (999999, "
                  "'1105', 1)"),
            1142u);
  // The voucher of 5 May gives each account one row in month 5, with the posted code unpadded
  // although the chart stores it filled to 20 digits.
  EXPECT_EQ(root.rows("SELECT cuenta, mes, debito, credito, lineas FROM movctb_totmes_2034 ORDER "
                      "BY cuenta"),
            (Rows{{"1105", "5", "10.00", "0.00", "1"}, {"2205", "5", "0.00", "10.00", "1"}}));
  // The daily totals agree with the monthly ones, and 1105 stays at 10.00, not 11.00: the refused
  // insert left nothing behind.
  EXPECT_EQ(root.rows("SELECT cuenta, fecha, debito, credito, lineas FROM movctb_totdia_2034 "
                      "ORDER BY cuenta"),
            (Rows{{"1105", "2034-05-05", "10.00", "0.00", "1"},
                  {"2205", "2034-05-05", "0.00", "10.00", "1"}}));
}

// A product kept in many warehouses shows every one of them, in the order of
// their codes, whatever list limit the server has.
TEST_F(BusquedaSesion, TheStockOfEveryWarehouseIsListedWhole) {
  root.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES "
      "(1, 'EM', 'Entrada de mallas', 1)");
  root.rows(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'M-1', 'Malla')");
  root.rows(
      "INSERT INTO movinv_cab_2034 (empresa, cab_tip, cab_fec, cab_estado) VALUES "
      "(1, 'EM', '2034-03-01', 'Activo')");
  std::string lineas, esperado;
  // Lines go in from warehouse 60 down to 1, so an ascending list can only come from the routine's
  // own ordering.
  for (int bodega = 60; bodega >= 1; --bodega) {
    lineas += std::string(lineas.empty() ? "" : ", ") + "(LAST_INSERT_ID(), 'M-1', " +
              std::to_string(bodega) + ", 1234.5)";
  }
  for (int bodega = 1; bodega <= 60; ++bodega)
    esperado += std::string(esperado.empty() ? "" : " | ") + std::to_string(bodega) + ": 1,234.50";
  // Guards the test itself: the 60 entries make 888 characters, and a short expected text could
  // match even if long lists were cut.
  ASSERT_GT(esperado.size(), 512u);
  root.rows("INSERT INTO movinv_det_2034 (cab_id, det_cod, det_bod, det_cantidad) VALUES " +
            lineas);
  Sql s(db().name(), cuenta, "clave-b", true);
  ASSERT_TRUE(s.connected()) << s.error();
  // A session's own lower limit takes nothing off either.
  s.run("SET SESSION group_concat_max_len = 64");
  // 60 warehouses of 1234.5 make 74070. Under the limit of 64 set above, a cut list would end
  // inside the fifth warehouse.
  EXPECT_EQ(s.rows("CALL sp_seekform_saldos(1, '2034/12/31', '[\"M-1\"]')"),
            (Rows{{"M-1", "74070.0000", esperado}}));
}

}  // namespace
