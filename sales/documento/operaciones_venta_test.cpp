// The kernel's operations of the sales saves, called from an ordinary sales
// user's own session as the saves call them: what a document takes of a
// delivery note's line stays within the line, whatever the caller sends, and
// a refusal leaves every row as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

class OperacionesVentaTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"movinv_leg", "movinv_cab_2024", "movinv_det_2024", "movinv_lot_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    // A delivery note of five units, two of them of a lot, another company's note,
    // and the invoice that takes from them; the types of their classes.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_fac) VALUES "
        "(1, 'RM', 'Remisión', 1, 0), (2, 'RM', 'Remisión', 1, 0), (1, 'FV', 'Factura', 0, 1) "
        "ON DUPLICATE KEY UPDATE com_rem = VALUES(com_rem), com_fac = VALUES(com_fac)");
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
        "cab_nit, cab_estado) VALUES (10, 1, 'RM', '7', '2024-03-01', '10:00:00', 1, 'Activo'), "
        "(11, 2, 'RM', '8', '2024-03-01', '10:00:00', 1, 'Activo'), "
        "(20, 1, 'FV', '30', '2024-03-02', '10:00:00', 1, 'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total) VALUES (100, 10, 'P1', 3, -5, 10, -50), (110, 11, 'P1', 3, -5, 10, -50)");
    root().execute(
        "INSERT INTO movinv_lot_2024 (lot_id, cab_id, det_id, lot_lote, lot_cantidad) VALUES "
        "(500, 10, 100, 'L-1', 2)");
    const std::string id = uniqueId("ops");
    signIn(id, "U");
    grant(id, "op", "54", "");
    sesion_.open(conexionAdo().texto.trimmed());
  }
  void TearDown() override {
    sesion_.close();
    SessionTest::TearDown();
  }

  // What the note's line (its quantity, what was taken of it, its cost and
  // the document that took it), its lot and the record of takings hold.
  std::string estado() {
    data::Recordset rs(
        root(),
        "SELECT CONCAT_WS('|', d.det_cantidad, d.det_cantidad_leg, d.det_total, "
        "d.det_com_leg, d.det_num_leg, IFNULL(d.det_fec_leg, ''), l.lot_leg, c.cab_estado, "
        "(SELECT COUNT(*) FROM movinv_leg)) "
        "FROM movinv_det_2024 d JOIN movinv_lot_2024 l ON l.det_id = d.det_id JOIN "
        "movinv_cab_2024 c ON c.cab_id = d.cab_id WHERE d.det_id = 100");
    return rs[0].str();
  }
  std::string legalizar(const std::string& lineas, const char* cierre = "grupo") {
    try {
      sesion_.execute(
          "CALL sp_kernel_legalizar(1, 2024, 20, 'FV', '30', '2024-03-02', 'Factura', "
          "?, '[{\"ano\": 2024, \"cab\": 10}]', ?)",
          {lineas, std::string(cierre)});
    } catch (const data::DbError& e) {
      return e.description();
    }
    return "";
  }

  data::Connection sesion_;
};

TEST_F(OperacionesVentaTest, LoQueSeLegalizaNoPasaDeLaLinea) {
  const std::string antes = estado();
  EXPECT_EQ(antes, "-5.0000|0.0000|-50.00||||0.0000|Activo|0");
  const struct Caso {
    const char* nombre;
    std::string lineas;
  } rechazos[] = {
      {"más que la línea",
       "[{\"ano\": 2024, \"cab\": 10, \"det\": 100, \"lot\": 0, \"cantidad\": 6}]"},
      {"dos tomas que juntas pasan",
       "[{\"ano\": 2024, \"cab\": 10, \"det\": 100, \"lot\": 0, \"cantidad\": 3}, "
       "{\"ano\": 2024, \"cab\": 10, \"det\": 100, \"lot\": 0, \"cantidad\": 3}]"},
      {"más que el lote",
       "[{\"ano\": 2024, \"cab\": 10, \"det\": 100, \"lot\": 500, \"cantidad\": 3}]"},
      {"la línea de otra empresa",
       "[{\"ano\": 2024, \"cab\": 11, \"det\": 110, \"lot\": 0, \"cantidad\": 1}]"},
      {"una línea que no es de su documento",
       "[{\"ano\": 2024, \"cab\": 11, \"det\": 100, \"lot\": 0, \"cantidad\": 1}]"},
  };
  for (const Caso& c : rechazos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(legalizar(c.lineas), "El documento a legalizar ya fue facturado");
    EXPECT_EQ(estado(), antes);
  }
  // Taken in two invoices' worth, unsigned on the issue line and its lot,
  // the invoice named on the line: the note is closed once nothing is left.
  EXPECT_EQ(
      legalizar("[{\"ano\": 2024, \"cab\": 10, \"det\": 100, \"lot\": 500, \"cantidad\": 2}]"), "");
  EXPECT_EQ(estado(), "-5.0000|2.0000|-50.00|FV|30|2024-03-02|2.0000|Activo|1");
  EXPECT_EQ(legalizar("[{\"ano\": 2024, \"cab\": 10, \"det\": 100, \"lot\": 0, \"cantidad\": 3}]"),
            "");
  EXPECT_EQ(estado(), "-5.0000|5.0000|-50.00|FV|30|2024-03-02|2.0000|Factura|2");
}

// An order keeps its lines positive, and what is taken of them with that
// sign: the kernel counts what is left as the line less what was taken, so
// an order taken in two goes has nothing left for a third.
TEST_F(OperacionesVentaTest, LoQueSeTomaDeUnPedidoSeDescuentaDeLoQueQueda) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc) VALUES "
      "(1, 'PD', 'Pedido', 1) ON DUPLICATE KEY UPDATE com_pedc = 1");
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
      "cab_nit, cab_estado) VALUES (12, 1, 'PD', '2', '2024-03-01', '10:00:00', 1, 'Activo')");
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) VALUES (120, 12, 'AS', 1, 3, 10, 30)");
  const auto tomar = [&](const char* cantidad) {
    try {
      sesion_.execute(
          "CALL sp_kernel_legalizar(1, 2024, 20, 'FV', '30', '2024-03-02', 'Factura', ?, "
          "'[{\"ano\": 2024, \"cab\": 12}]', 'factura')",
          {std::string("[{\"ano\": 2024, \"cab\": 12, \"det\": 120, \"lot\": 0, "
                       "\"cantidad\": ") +
           cantidad + "}]"});
    } catch (const data::DbError& e) {
      return e.description();
    }
    return std::string();
  };
  const auto linea = [&] {
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', det_cantidad_leg, (SELECT COUNT(*) FROM movinv_leg "
                       "WHERE leg_det_id = 120)) FROM movinv_det_2024 WHERE det_id = 120");
    return rs[0].str();
  };
  const struct {
    const char* cantidad;
    const char* rechazo;
    const char* queda;
  } pasos[] = {{"1", "", "1.0000|1"},
               {"3", "El documento a legalizar ya fue facturado", "1.0000|1"},
               {"2", "", "3.0000|2"},
               {"1", "El documento a legalizar ya fue facturado", "3.0000|2"}};
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.cantidad);
    EXPECT_EQ(tomar(p.cantidad), p.rechazo);
    EXPECT_EQ(linea(), p.queda);
  }
}

// Rows stored by the earlier versions, which kept what was taken with the
// line's sign and named the invoice in det_leg_tip/det_leg_num/det_leg_fec:
// the migration makes the quantities unsigned (lines, lots, the record of
// takings) and moves the invoice onto the line's own marks where they are
// empty or name an earlier document; a later mark (a consignment purchase)
// stays. Run again it changes nothing.
TEST_F(OperacionesVentaTest, LoGuardadoAntesSeLeeSinSigno) {
  root().execute(
      "ALTER TABLE movinv_det_2024 ADD COLUMN det_leg_tip VARCHAR(5) NOT NULL DEFAULT '', "
      "ADD COLUMN det_leg_num VARCHAR(20) NOT NULL DEFAULT '', ADD COLUMN det_leg_fec DATE NULL");
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
      "det_cantidad_leg, det_com_leg, det_num_leg, det_fec_leg, det_leg_tip, det_leg_num, "
      "det_leg_fec) VALUES "
      "(101, 10, 'P1', 3, -4, -4, 'ER', '120', '2024-03-01', 'FV', '31', '2024-03-05'), "
      "(102, 10, 'P1', 3, -2, -1, 'CC', '500', '2024-03-10', 'FV', '32', '2024-03-05'), "
      "(103, 10, 'P1', 3, 3, 2, '', '', NULL, 'FV', '33', '2024-03-06')");
  root().execute(
      "UPDATE movinv_det_2024 SET det_cantidad_leg = -3, det_leg_tip = 'FV', det_leg_num = '30', "
      "det_leg_fec = '2024-03-02' WHERE det_id = 100");
  root().execute("UPDATE movinv_lot_2024 SET lot_leg = -2 WHERE lot_id = 500");
  root().execute(
      "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, leg_det_id, "
      "leg_lot_id, leg_cantidad) VALUES (1, 2024, 20, 2024, 10, 100, 500, -2), "
      "(1, 2024, 20, 2024, 10, 100, 0, -1)");
  std::ifstream in(std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "migrations" / "sales" /
                   "0268_legalizada_sin_signo.sql");
  std::stringstream texto;
  texto << in.rdbuf();
  const std::string migracion = texto.str();
  // The conversion of the years and of the record of takings, without the
  // last step that drops the old columns.
  const std::size_t desde = migracion.find("BEGIN NOT ATOMIC");
  const std::size_t hasta = migracion.find("\nEND;", desde);
  const std::size_t registro = migracion.find("UPDATE movinv_leg");
  ASSERT_NE(desde, std::string::npos);
  ASSERT_NE(hasta, std::string::npos);
  ASSERT_NE(registro, std::string::npos);
  const auto leer = [&] {
    std::vector<std::string> v;
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', det_id, det_cantidad_leg, det_com_leg, det_num_leg, "
                       "IFNULL(det_fec_leg, '')) FROM movinv_det_2024 ORDER BY det_id");
    for (; !rs.eof(); rs.moveNext()) v.push_back(rs[0].str());
    data::Recordset lot(root(), "SELECT lot_leg FROM movinv_lot_2024 WHERE lot_id = 500");
    v.push_back(lot[0].str());
    data::Recordset leg(root(), "SELECT SUM(leg_cantidad) FROM movinv_leg");
    v.push_back(leg[0].str());
    return v;
  };
  const std::vector<std::string> esperadas{"100|3.0000|FV|30|2024-03-02",
                                           "101|4.0000|FV|31|2024-03-05",
                                           "102|1.0000|CC|500|2024-03-10",
                                           "103|2.0000|FV|33|2024-03-06",
                                           "110|0.0000|||",
                                           "2.0000",
                                           "3.0000"};
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    root().execute(migracion.substr(desde, hasta + 5 - desde));
    root().execute(migracion.substr(registro, migracion.find(';', registro) - registro));
    EXPECT_EQ(leer(), esperadas);
  }
  root().execute(
      "ALTER TABLE movinv_det_2024 DROP COLUMN det_leg_tip, DROP COLUMN det_leg_num, "
      "DROP COLUMN det_leg_fec");
}

// A move brings its line towards zero and never past it; an entry naming no
// line of its product changes nothing and refuses nothing.
TEST_F(OperacionesVentaTest, UnTrasladoNoPasaDeCero) {
  const auto trasladar = [&](const char* det, const char* cod, const char* cantidad) {
    try {
      sesion_.execute("CALL sp_kernel_trasladar_remision(1, 2024, ?)",
                      {std::string("[{\"det\": ") + det + ", \"cod\": \"" + cod +
                       "\", \"cantidad\": " + cantidad + "}]"});
    } catch (const data::DbError& e) {
      return e.description();
    }
    return std::string();
  };
  const struct {
    const char *det, *cod, *cantidad, *falla, *estado;
  } casos[] = {
      {"100", "P1", "2", "", "-3.0000|0.0000|-30.00||||0.0000|Activo|0"},
      {"100", "P1", "4", "La remisión de origen ya no tiene la cantidad trasladada",
       "-3.0000|0.0000|-30.00||||0.0000|Activo|0"},
      {"100", "P9", "1", "", "-3.0000|0.0000|-30.00||||0.0000|Activo|0"},
      {"999999", "P1", "1", "", "-3.0000|0.0000|-30.00||||0.0000|Activo|0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.det) + " " + c.cod + " " + c.cantidad);
    EXPECT_EQ(trasladar(c.det, c.cod, c.cantidad), c.falla);
    EXPECT_EQ(estado(), c.estado);
  }
}

}  // namespace
}  // namespace teskal::sales
