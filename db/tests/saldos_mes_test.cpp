// The stock by product, warehouse and month kept by the movement triggers,
// and its rebuild: always what a plain sum over the lines gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

class SaldosMes : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Sql(db().name()).rows("CALL sp_crear_tablas_anio(2031)");
  }
  void SetUp() override {
    for (const char* t : {"movinv_det_2031", "movinv_cab_2031", "movinv_salmes_2031"})
      sql.rows(std::string("DELETE FROM ") + t);
  }
  std::string cabeza(int empresa, const std::string& tipo, const std::string& fecha,
                     const std::string& estado = "Activo") {
    sql.rows("INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_fec, cab_estado) VALUES (" +
             std::to_string(empresa) + ", " + sql.quote(tipo) + ", " + sql.quote(fecha) + ", " +
             sql.quote(estado) + ")");
    return sql.value("SELECT LAST_INSERT_ID()");
  }
  std::string linea(const std::string& cab, const std::string& cod, int bod,
                    const std::string& cantidad) {
    sql.rows("INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad) VALUES (" + cab +
             ", " + sql.quote(cod) + ", " + std::to_string(bod) + ", " + cantidad + ")");
    return sql.value("SELECT LAST_INSERT_ID()");
  }
  // The kept stock, rows that still count lines, as text.
  Rows kept() {
    return sql.rows(
        "SELECT empresa, det_cod, det_bod, periodo, cab_tip, cantidad, lineas FROM "
        "movinv_salmes_2031 WHERE lineas > 0 ORDER BY 1, 2, 3, 4, 5");
  }
  // The same summed over the lines here, the states every stock reading counts.
  Rows summed() {
    return sql.rows(
        "SELECT c.empresa, d.det_cod, d.det_bod, EXTRACT(YEAR_MONTH FROM c.cab_fec), c.cab_tip, "
        "CAST(SUM(d.det_cantidad) AS DECIMAL(20,4)), COUNT(*) FROM movinv_cab_2031 c JOIN "
        "movinv_det_2031 d ON d.cab_id = c.cab_id WHERE c.cab_estado IN ('Activo', 'Retorno', "
        "'Factura') AND d.det_de_remision = 0 GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5");
  }
  // A month of documents around the days the stock is read at: lines of the
  // same month and of later months dated after each, and lines that never
  // count (a cancelled document, a type that moves no stock, a delivery
  // note's goods on its invoice).
  void unMesDeDocumentos() {
    sql.rows(
        "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, "
        "com_ctb) "
        "VALUES (1, 'EA', 'Entrada', 1, 0, 0), (1, 'FV', 'Factura', 0, 1, 0), "
        "(1, 'CC', 'Contable', 0, 0, 1)");
    sql.rows(
        "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
        "(1, 'R-1', 'Rodillo'), (1, 'R-2', 'Rodamiento'), (1, 'R-3', 'Resorte')");
    const struct {
      const char* fecha;
      const char* tipo;
      const char* estado;
      std::vector<std::tuple<const char*, int, const char*>> lineas;
    } documentos[] = {
        {"2031-01-20", "EA", "Activo", {{"R-1", 1, "10"}, {"R-1", 2, "6"}, {"R-2", 1, "4"}}},
        {"2031-02-01", "FV", "Activo", {{"R-1", 1, "-1"}, {"R-2", 1, "-4"}}},
        {"2031-02-02", "EA", "Activo", {{"R-1", 2, "2.5"}, {"R-3", 3, "7"}}},
        {"2031-02-03", "FV", "Activo", {{"R-1", 1, "-3"}, {"R-3", 3, "-7"}}},
        {"2031-02-14", "EA", "Retorno", {{"R-2", 2, "1"}}},
        {"2031-02-15", "FV", "Activo", {{"R-1", 2, "-8.5"}}},
        {"2031-02-16", "EA", "Activo", {{"R-1", 1, "20"}, {"R-2", 1, "5"}}},
        {"2031-02-20", "EA", "Anulado", {{"R-1", 1, "100"}}},
        {"2031-02-27", "CC", "Activo", {{"R-2", 1, "100"}}},
        {"2031-02-28", "FV", "Activo", {{"R-1", 1, "-6"}, {"R-3", 3, "2"}}},
        {"2031-03-01", "EA", "Activo", {{"R-1", 1, "50"}, {"R-2", 2, "9"}}},
    };
    for (const auto& d : documentos) {
      const std::string cab = cabeza(1, d.tipo, d.fecha, d.estado);
      for (const auto& [cod, bod, cantidad] : d.lineas) linea(cab, cod, bod, cantidad);
    }
    // An invoice's line of goods a delivery note took out counts nothing.
    const std::string deNota = linea(cabeza(1, "FV", "2031-02-10"), "R-1", 1, "-2");
    sql.rows("UPDATE movinv_det_2031 SET det_de_remision = 1 WHERE det_id = " + deNota);
    // Another company's entries of the same codes, before the month, in it
    // before and after the days read: none of them is the first's stock.
    sql.rows(
        "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, "
        "com_ctb) VALUES (2, 'EA', 'Entrada', 1, 0, 0)");
    linea(cabeza(2, "EA", "2031-01-10"), "R-1", 1, "40");
    linea(cabeza(2, "EA", "2031-02-10"), "R-1", 1, "7");
    linea(cabeza(2, "EA", "2031-02-20"), "R-2", 2, "3");
  }
  Sql sql{db().name()};
};

TEST_F(SaldosMes, EveryWriteOfLinesAndHeadersKeepsTheStockEqualToTheLines) {
  const std::string a = cabeza(1, "EA", "2031-02-10");
  const std::string b = cabeza(1, "FV", "2031-02-20");
  const std::string anulado = cabeza(1, "EA", "2031-03-01", "Anulado");
  const std::string remision = cabeza(1, "RM", "2031-03-05");
  const std::string l1 = linea(a, "P-1", 1, "10.5");
  linea(a, "P-1", 2, "4");
  const std::string l3 = linea(b, "P-1", 1, "-3");
  linea(b, "P-2", 1, "-1");
  linea(anulado, "P-1", 1, "999");
  linea(remision, "P-1", 1, "-2");
  ASSERT_EQ(kept(), summed());
  ASSERT_EQ(kept().size(), 5u);  // the voided document counts nowhere

  const char* pasos[] = {
      "UPDATE movinv_det_2031 SET det_cantidad = 7 WHERE det_id = @l1",
      "UPDATE movinv_det_2031 SET det_bod = 3 WHERE det_id = @l3",
      "UPDATE movinv_det_2031 SET det_cod = 'P-3' WHERE det_id = @l3",
      "UPDATE movinv_det_2031 SET cab_id = @b WHERE det_id = @l1",
      "UPDATE movinv_det_2031 SET det_cosuni = 55 WHERE det_id = @l1",
      // An invoice's line of goods a delivery note took out, and back.
      "UPDATE movinv_det_2031 SET det_de_remision = 1 WHERE det_id = @l3",
      "UPDATE movinv_det_2031 SET det_de_remision = 0 WHERE det_id = @l3",
      "UPDATE movinv_cab_2031 SET cab_fec = '2031-02-28' WHERE cab_id = @a",
      "UPDATE movinv_cab_2031 SET cab_fec = '2031-05-02' WHERE cab_id = @a",
      "UPDATE movinv_cab_2031 SET cab_tip = 'DV' WHERE cab_id = @b",
      "UPDATE movinv_cab_2031 SET empresa = 2 WHERE cab_id = @a",
      // A delivery note taken into an invoice, then returned.
      "UPDATE movinv_cab_2031 SET cab_estado = 'Factura' WHERE cab_id = @remision",
      "UPDATE movinv_cab_2031 SET cab_estado = 'Retorno' WHERE cab_id = @remision",
      "UPDATE movinv_cab_2031 SET cab_estado = 'Activo' WHERE cab_id = @remision",
      "UPDATE movinv_cab_2031 SET cab_estado = 'Anulado' WHERE cab_id = @b",
      "UPDATE movinv_cab_2031 SET cab_estado = 'Activo' WHERE cab_id = @anulado",
      "UPDATE movinv_cab_2031 SET cab_estado = 'Activo' WHERE cab_id = @b",
      "DELETE FROM movinv_det_2031 WHERE det_id = @l3",
      "DELETE FROM movinv_cab_2031 WHERE cab_id = @anulado",
      "DELETE FROM movinv_det_2031 WHERE cab_id = @anulado",
      "DELETE FROM movinv_det_2031 WHERE cab_id = @remision",
      "DELETE FROM movinv_cab_2031 WHERE cab_id = @remision",
  };
  sql.rows("SET @a = " + a + ", @b = " + b + ", @anulado = " + anulado +
           ", @remision = " + remision + ", @l1 = " + l1 + ", @l3 = " + l3);
  for (const char* paso : pasos) {
    sql.rows(paso);
    EXPECT_EQ(kept(), summed()) << paso;
  }
  // A transaction rolled back leaves the stock as it was.
  const Rows antes = kept();
  sql.rows("START TRANSACTION");
  linea(b, "P-1", 1, "5000");
  sql.rows("ROLLBACK");
  EXPECT_EQ(kept(), antes);
  // A line whose document does not exist counts nowhere, as in every reading.
  linea("999999", "P-1", 1, "77");
  EXPECT_EQ(kept(), antes);
}

// The search's list of products with stock adds up each warehouse from a
// product's kept rows in their key's order, however the session buffers its
// joins (a buffered join of the voucher types hands them over by type).
TEST_F(SaldosMes, TheSearchAddsUpEachWarehouseWhateverTheJoinBuffer) {
  sql.rows(
      "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac) VALUES "
      "(1, 'EA', 'Entrada', 1, 0), (1, 'FV', 'Factura', 0, 1)");
  sql.rows(
      "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
      "(1, 'P-1', 'Perno'), (1, 'P-2', 'Pasador')");
  const std::string a = cabeza(1, "EA", "2031-02-10");
  const std::string b = cabeza(1, "FV", "2031-02-20");
  const std::string c = cabeza(1, "EA", "2031-03-03");
  linea(a, "P-1", 1, "10");
  linea(a, "P-1", 2, "4");
  linea(b, "P-1", 1, "-3");
  linea(c, "P-1", 2, "1.5");
  linea(c, "P-1", 1, "2");
  linea(a, "P-2", 2, "5");
  linea(b, "P-2", 2, "-5");
  const Rows esperadas{{"P-1", "Perno", "", "", "", "0.00", "14.5000", "1: 9.00 | 2: 5.50"},
                       {"P-2", "Pasador", "", "", "", "0.00", "0.0000", ""}};
  for (const char* nivel : {"2", "8"}) {
    sql.rows(std::string("SET SESSION join_cache_level = ") + nivel);
    sql.rows("SET SESSION optimizer_switch = 'mrr=on,mrr_sort_keys=on,join_cache_bka=on'");
    EXPECT_EQ(sql.rows("CALL sp_seekform_productos2023(1, '2031/12/31', 'ART', 'C', 'I', 'P-', 0)"),
              esperadas)
        << nivel;
  }
  sql.rows("SET SESSION join_cache_level = DEFAULT, optimizer_switch = DEFAULT");
}

// The search's stock at a day early, in the middle and at the end of a month,
// with lines of the same month and of later months dated after it, and lines
// that never count (a cancelled document, a type that moves no stock, a
// delivery note's goods on its invoice): each product's total and its text by
// warehouse are what a plain count of the lines up to the day gives. The days
// fall on either side of the month's middle (its lines up to the day read, or
// those after it taken off) and of its ends, one early in a month whose only
// lines come after it.
TEST_F(SaldosMes, TheSearchAtADayOfTheMonthEqualsACountOfTheLinesUpToIt) {
  unMesDeDocumentos();
  for (const char* dia : {"2031-01-02", "2031-01-31", "2031-02-01", "2031-02-02", "2031-02-14",
                          "2031-02-15", "2031-02-16", "2031-02-27", "2031-02-28", "2031-03-01"}) {
    SCOPED_TRACE(dia);
    const std::string contadas =
        "SELECT p.art_codigo, CAST(IFNULL(SUM(s.saldo), 0) AS DECIMAL(42,4)), "
        "IFNULL(GROUP_CONCAT(IF(s.saldo <> 0, CONCAT(s.det_bod, ': ', FORMAT(s.saldo, 2)), NULL) "
        "ORDER BY s.det_bod SEPARATOR ' | '), '') FROM mae_productos p LEFT JOIN "
        "(SELECT d.det_cod, d.det_bod, SUM(d.det_cantidad) AS saldo FROM movinv_cab_2031 c JOIN "
        "movinv_det_2031 d ON d.cab_id = c.cab_id JOIN mae_comprobantes k ON k.empresa = "
        "c.empresa AND k.com_cod = c.cab_tip WHERE c.empresa = 1 AND c.cab_fec <= " +
        sql.quote(dia) +
        " AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 AND "
        "(k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1) GROUP BY 1, 2) s ON "
        "s.det_cod = p.art_codigo WHERE p.empresa = 1 AND p.art_codigo LIKE 'R-%' GROUP BY 1 "
        "ORDER BY 1";
    const Rows esperadas = sql.rows(contadas);
    ASSERT_EQ(esperadas.size(), 3u);
    std::string fecha = dia;
    std::replace(fecha.begin(), fecha.end(), '-', '/');
    Rows buscadas;
    for (const auto& r : sql.rows("CALL sp_seekform_productos2023(1, " + sql.quote(fecha) +
                                  ", 'ART', 'C', 'I', 'R-', 0)"))
      buscadas.push_back({r[0], r[6], r[7]});
    EXPECT_EQ(buscadas, esperadas);
  }
  // The figures themselves, so that the count above is not wrong the same way:
  // warehouse 2 back at nothing is left out of the text.
  const Rows r1 =
      sql.rows("CALL sp_seekform_productos2023(1, '2031/02/15', 'ART', 'C', 'I', 'R-1', 0)");
  ASSERT_EQ(r1.size(), 1u);
  EXPECT_EQ(r1[0][6], "6.0000");
  EXPECT_EQ(r1[0][7], "1: 6.00");
}

TEST_F(SaldosMes, TheRebuildGivesWhatTheTriggersKept) {
  const std::string a = cabeza(1, "EA", "2031-01-31");
  linea(a, "P-1", 1, "10");
  linea(a, "P-1", 2, "2");
  const std::string b = cabeza(3, "EA", "2031-07-01", "Retorno");
  linea(b, "P-1", 1, "1");
  const Rows antes = kept();
  ASSERT_EQ(antes.size(), 3u);
  sql.rows("UPDATE movinv_salmes_2031 SET cantidad = 0, lineas = 0");
  sql.rows("CALL sp_rehacer_salmes(1, 2031)");
  sql.rows("CALL sp_rehacer_salmes(NULL, 2031)");
  EXPECT_EQ(kept(), antes);
  EXPECT_EQ(sql.run("CALL sp_rehacer_salmes(1, 1850)"), 1644u);
  EXPECT_EQ(sql.run("CALL sp_rehacer_salmes(1, 2199)"), 1644u);
  EXPECT_NE(sql.error().find("No existen las tablas del año"), std::string::npos);
}

// The migration that made delivery notes count whole, run again over stored
// documents: the invoice's line of the product and warehouse of the note's
// line it legalised is marked, its other line is not, and the stock by month
// is rebuilt without it.
TEST_F(SaldosMes, TheMigrationMarksTheStoredInvoicesOfDeliveryNotes) {
  sql.rows("DELETE FROM mae_comprobantes WHERE empresa = 1 AND com_cod IN ('RM', 'FV')");
  sql.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_rem) VALUES "
      "(1, 'RM', 'Remision', 0, 1), (1, 'FV', 'Factura', 1, 0)");
  const std::string nota = cabeza(1, "RM", "2031-03-01", "Factura");
  const std::string deNota = linea(nota, "P-1", 1, "-4");
  const std::string factura = cabeza(1, "FV", "2031-03-02");
  const std::string tomada = linea(factura, "P-1", 1, "-3");
  const std::string propia = linea(factura, "P-9", 1, "-1");
  sql.rows("DELETE FROM movinv_leg");
  sql.rows(
      "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, leg_det_id, "
      "leg_cantidad) VALUES (1, 2031, " +
      factura + ", 2031, " + nota + ", " + deNota + ", -3)");
  std::ifstream in(std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "migrations" / "stock" /
                   "0160_remisiones_facturadas.sql");
  std::stringstream texto;
  texto << in.rdbuf();
  const std::string migracion = texto.str();
  const std::size_t desde = migracion.find("BEGIN NOT ATOMIC");
  const std::size_t hasta = migracion.rfind("END;");
  ASSERT_NE(desde, std::string::npos);
  ASSERT_NE(hasta, std::string::npos);
  ASSERT_EQ(sql.run(migracion.substr(desde, hasta + 3 - desde)), 0u) << sql.error();
  EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(det_de_remision ORDER BY det_id) FROM movinv_det_2031 "
                      "WHERE det_id IN (" +
                      deNota + ", " + tomada + ", " + propia + ")"),
            "0,1,0");
  EXPECT_EQ(kept(), summed());
  EXPECT_EQ(sql.value("SELECT SUM(cantidad) FROM movinv_salmes_2031 WHERE det_cod = 'P-1'"),
            "-4.0000");
  sql.rows("DELETE FROM movinv_leg");
}

// One product's stock by warehouse at a day early, in the middle and at the
// end of a month, and on either side of it, for every warehouse and for one:
// what a plain count of its lines up to the day gives.
TEST_F(SaldosMes, TheStockOfAProductAtADayEqualsACountOfItsLinesUpToIt) {
  unMesDeDocumentos();
  sql.rows("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Principal')");
  for (const char* dia : {"2031-01-31", "2031-02-01", "2031-02-02", "2031-02-15", "2031-02-27",
                          "2031-02-28", "2031-03-01"})
    for (const char* producto : {"R-1", "R-2", "R-3"})
      for (const char* bodega : {"0", "1", "2"}) {
        SCOPED_TRACE(std::string(dia) + " " + producto + " " + bodega);
        const Rows esperadas = sql.rows(
            "SELECT d.det_bod, IFNULL(b.nombre, ''), SUM(d.det_cantidad) FROM movinv_cab_2031 c "
            "JOIN movinv_det_2031 d ON d.cab_id = c.cab_id JOIN mae_comprobantes k ON k.empresa = "
            "c.empresa AND k.com_cod = c.cab_tip LEFT JOIN mae_bodegas b ON b.empresa = 1 AND "
            "b.cod = d.det_bod WHERE c.empresa = 1 AND c.cab_fec <= " +
            sql.quote(dia) + " AND d.det_cod = " + sql.quote(producto) + " AND (" + bodega +
            " = 0 OR d.det_bod = " + bodega +
            ") AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 "
            "AND (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1) GROUP BY 1 "
            "HAVING SUM(d.det_cantidad) <> 0 ORDER BY 1");
        std::string fecha = dia;
        std::replace(fecha.begin(), fecha.end(), '-', '/');
        EXPECT_EQ(sql.rows("CALL sp_consulta_invsaldo(1, " + sql.quote(fecha) + ", " + bodega +
                           ", " + sql.quote(producto) + ")"),
                  esperadas);
      }
  // The figure itself: the 16th's entry not yet in, warehouse 2 back at nothing.
  EXPECT_EQ(sql.rows("CALL sp_consulta_invsaldo(1, '2031/02/15', 0, 'R-1')"),
            (Rows{{"1", "Principal", "6.0000"}}));
}

// The stock of the products the search shows, asked by their codes, at days
// on either side of the middle of a month and of its ends: each product's
// total and its text by warehouse are what a plain count of its lines up to
// the day gives, a product with no stock in any warehouse left out.
TEST_F(SaldosMes, TheStockOfTheShownProductsAtADayEqualsACountOfTheirLinesUpToIt) {
  unMesDeDocumentos();
  for (const char* dia : {"2031-01-31", "2031-02-01", "2031-02-02", "2031-02-14", "2031-02-15",
                          "2031-02-27", "2031-02-28", "2031-03-01", "2031-12-31"}) {
    SCOPED_TRACE(dia);
    const Rows esperadas = sql.rows(
        "SELECT s.det_cod, CAST(SUM(s.saldo) AS DECIMAL(24,4)), GROUP_CONCAT(CONCAT(s.det_bod, "
        "': ', FORMAT(s.saldo, 2)) ORDER BY s.det_bod SEPARATOR ' | ') FROM (SELECT d.det_cod, "
        "d.det_bod, SUM(d.det_cantidad) AS saldo FROM movinv_cab_2031 c JOIN movinv_det_2031 d ON "
        "d.cab_id = c.cab_id JOIN mae_comprobantes k ON k.empresa = c.empresa AND k.com_cod = "
        "c.cab_tip WHERE c.empresa = 1 AND c.cab_fec <= " +
        sql.quote(dia) +
        " AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 AND "
        "(k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1) GROUP BY 1, 2 "
        "HAVING saldo <> 0) s GROUP BY 1 ORDER BY 1");
    std::string fecha = dia;
    std::replace(fecha.begin(), fecha.end(), '-', '/');
    EXPECT_EQ(sql.rows("CALL sp_seekform_saldos(1, " + sql.quote(fecha) +
                       ", '[\"R-1\", \"R-2\", \"R-3\", \"NADA\"]')"),
              esperadas);
  }
  // The figures themselves: R-1's warehouse 2 and R-3 back at nothing, R-2's
  // return in, the other company's entries out.
  EXPECT_EQ(sql.rows("CALL sp_seekform_saldos(1, '2031/02/15', '[\"R-1\", \"R-2\", \"R-3\"]')"),
            (Rows{{"R-1", "6.0000", "1: 6.00"}, {"R-2", "1.0000", "2: 1.00"}}));
}

}  // namespace
