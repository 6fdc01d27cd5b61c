// The capture's lines kept summed per capture, product and warehouse
// (tmp_existencias_captura) for the stock check: every write of the lines
// leaves the rows as summing the lines again gives them, from the migrator's
// account and from a user's session alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Sql;

// Writes capture lines through SQL and, after a write or a short run of writes, compares the sums
// kept in tmp_existencias_captura with a fresh GROUP BY over tmp_detalle_inv. One test writes from
// the fixture's own connection, the other from an ordinary user's session while the fixture's
// connection does the comparing. The comparison and the final counts read the whole tables, not
// one capture. A test therefore has to delete its captures before it ends, or the next count of
// zero fails.
class ExistenciasCaptura : public teskal::dbtest::SessionAccountsTest {
 protected:
  // This static hides the base class's one, so the base set-up is called by hand, and first,
  // before db() is asked for a name. Company 1 is inserted once for the suite because the captures
  // name it.
  static void SetUpTestSuite() {
    SessionAccountsTest::SetUpTestSuite();
    Sql sql(db().name());
    sql.rows("INSERT INTO empresas (cod, rsocial) VALUES (1, 'Existencias SAS')");
  }

  long long cabeza(Sql& s) {
    s.rows(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha) VALUES (1, 'FV', "
        "'2025-03-10')");
    // LAST_INSERT_ID() belongs to the connection, so it is asked through the same Sql that
    // inserted the header.
    return std::stoll(s.value("SELECT LAST_INSERT_ID()"));
  }

  // A line: code, warehouse, quantity, cost, discount (NULL allowed).
  static std::string linea(long long id, const std::string& valores) {
    // The values are spliced in as raw SQL, so a text code brings its own quotes and NULL stays a
    // bare word.
    return "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_total, "
           "tmp_valdesc) VALUES (" +
           std::to_string(id) + ", " + valores + ")";
  }

  // Keeps the first column of each row, which is why the queries below fold a whole row into one
  // text.
  static std::vector<std::string> filas(Sql& s, const std::string& sql) {
    std::vector<std::string> out;
    for (const auto& r : s.rows(sql)) out.push_back(r[0]);
    return out;
  }

  // The kept rows, and the lines summed again the same way, must agree.
  void comoSumadasDeNuevo(const std::string& paso) {
    // The two lists are compared position by position, so both queries order by the same three
    // keys.
    const auto llevadas = filas(sql,
                                "SELECT CONCAT_WS(' ', tmp_id, tmp_cod, tmp_bod, lineas, cantidad, "
                                "total, descuento) FROM tmp_existencias_captura "
                                "ORDER BY tmp_id, tmp_cod, tmp_bod");
    // Each quantity is cut to two decimals before it is summed, and a NULL discount counts as 0.
    // The casts fix the decimals so that the text can match the kept columns.
    const auto sumadas = filas(
        sql,
        "SELECT CONCAT_WS(' ', tmp_id, tmp_cod, tmp_bod, COUNT(*), "
        "CAST(SUM(TRUNCATE(tmp_cantidad, 2)) AS DECIMAL(30,2)), "
        "CAST(SUM(tmp_total) AS DECIMAL(30,2)), "
        "CAST(SUM(ABS(IFNULL(tmp_valdesc, 0))) AS DECIMAL(30,2))) "
        "FROM tmp_detalle_inv GROUP BY tmp_id, tmp_cod, tmp_bod ORDER BY tmp_id, tmp_cod, tmp_bod");
    EXPECT_EQ(llevadas, sumadas) << paso;
  }

  Sql sql{db().name()};
};

TEST_F(ExistenciasCaptura, RowsFollowEveryWriteOfTheLines) {
  const long long id = cabeza(sql);
  // A second capture with the same product and warehouse: sums that ignored tmp_id would mix its 7
  // units into the first one's.
  const long long otra = cabeza(sql);
  const std::string i = std::to_string(id);
  const std::string o = std::to_string(otra);
  sql.rows(linea(id, "'A', 1, 2, 20, NULL"));
  sql.rows(linea(id, "'A', 1, 1.2399, 12.40, -1.5"));  // cut to 1.23; the discount's magnitude
  sql.rows(linea(id, "'A', 2, 5, 50, 5"));
  sql.rows(linea(id, "'B', 1, 3, 30, 0"));
  sql.rows(linea(otra, "'A', 1, 7, 70, 0"));
  comoSumadasDeNuevo("las líneas capturadas");
  // Two lines: 2 + 1.23 units, 20 + 12.40 cost, and 0 + 1.50 discount.
  EXPECT_EQ(sql.value("SELECT CONCAT_WS(' ', lineas, cantidad, total, descuento) FROM "
                      "tmp_existencias_captura WHERE tmp_id = " +
                      i + " AND tmp_cod = 'A' AND tmp_bod = 1"),
            "2 3.23 32.40 1.50");

  struct Paso {
    const char* nombre;
    std::string sql;
  };
  // The steps build on one another, so their order matters. Capture i ends its moves with 'A'
  // lines of 4 and 1.2399, which are copied to the other capture before they are deleted from i.
  const std::vector<Paso> pasos = {
      {"otra cantidad",
       "UPDATE tmp_detalle_inv SET tmp_cantidad = 4 WHERE tmp_id = " + i + " AND tmp_cantidad = 2"},
      {"un descuento quitado", "UPDATE tmp_detalle_inv SET tmp_valdesc = NULL WHERE tmp_id = " + i +
                                   " AND tmp_valdesc = -1.5"},
      {"otro costo", "UPDATE tmp_detalle_inv SET tmp_total = 33 WHERE tmp_cod = 'B'"},
      {"otra bodega", "UPDATE tmp_detalle_inv SET tmp_bod = 1 WHERE tmp_bod = 2"},
      {"otro producto", "UPDATE tmp_detalle_inv SET tmp_cod = 'C' WHERE tmp_cod = 'B'"},
      {"la línea pasa a otra captura",
       "UPDATE tmp_detalle_inv SET tmp_id = " + o + " WHERE tmp_id = " + i + " AND tmp_cod = 'C'"},
      {"un comentario no mueve nada", "UPDATE tmp_detalle_inv SET tmp_comenta = 'nota'"},
      {"una línea quitada",
       "DELETE FROM tmp_detalle_inv WHERE tmp_id = " + i + " AND tmp_cantidad = 5"},
      {"las líneas de una captura copiadas a otra",
       "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_total, "
       "tmp_valdesc) SELECT " +
           o +
           ", tmp_cod, tmp_bod, tmp_cantidad, tmp_total, tmp_valdesc FROM tmp_detalle_inv "
           "WHERE tmp_id = " +
           i},
      {"las líneas de un producto quitadas",
       "DELETE FROM tmp_detalle_inv WHERE tmp_cod = 'A' "
       "AND tmp_id = " +
           i},
  };
  for (const Paso& p : pasos) {
    sql.rows(p.sql);
    comoSumadasDeNuevo(p.nombre);
  }
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_existencias_captura WHERE tmp_id = " + i), "0")
      << "a row without lines goes";
  // Only the header is deleted here. The other capture still has four lines, 'A' with 7, 4 and
  // 1.2399 and 'C' with 3, so a count of zero shows that the header's delete reaches the kept
  // rows.
  sql.rows("DELETE FROM tmp_cabeza WHERE tmp_id = " + o);
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_existencias_captura"), "0")
      << "the purge of a capture takes its rows";
}

// An ordinary user's session writes the lines; the rows move through the
// triggers and the session reads them, as the stock check does.
TEST_F(ExistenciasCaptura, AUsersSessionKeepsTheRows) {
  usuario("existencias_u", "U", "clave-u");
  Sql sesion(db().name(), "existencias_u", "clave-u", true);
  ASSERT_TRUE(sesion.connected()) << sesion.error();
  const long long id = cabeza(sesion);
  const std::string i = std::to_string(id);
  sesion.rows(linea(id, "'S', 1, 2, 20, 0"));
  sesion.rows(linea(id, "'S', 1, 3, 30, 1"));
  sesion.rows("UPDATE tmp_detalle_inv SET tmp_cantidad = 4 WHERE tmp_id = " + i +
              " AND tmp_cantidad = 3");
  sesion.rows("DELETE FROM tmp_detalle_inv WHERE tmp_id = " + i + " AND tmp_cantidad = 2");
  // Compares from the fixture's connection, so the session's writes have to be visible outside it.
  comoSumadasDeNuevo("la sesión");
  // The line of 3 became 4 and the line of 2 went, which leaves one line with its cost of 30 and
  // discount of 1.
  EXPECT_EQ(sesion.value("SELECT CONCAT_WS(' ', lineas, cantidad, total, descuento) FROM "
                         "tmp_existencias_captura WHERE tmp_id = " +
                         i),
            "1 4.00 30.00 1.00");
  sesion.rows("DELETE FROM tmp_cabeza WHERE tmp_id = " + i);
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_existencias_captura"), "0");
  // An account belongs to the server and not to the test database, so it is dropped by hand.
  sql.run("DROP USER IF EXISTS 'existencias_u'@'%'");
}

}  // namespace
