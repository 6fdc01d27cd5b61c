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

// Each product's rows together: the opening (0 when no line comes before the
// first date), the period's lines in date order, the closing; a product with
// only earlier lines shows its opening and closing alone. By name the
// products follow their names.
TEST_F(ReporteKardex, EachProductsOpeningMovementsAndClosing) {
  Sql root(db().name());
  ASSERT_EQ(root.run("CALL sp_crear_tablas_anio(2032)"), 0u) << root.error();
  ASSERT_EQ(root.run("INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES "
                     "(5, 'EK', 'Entrada', 1)"),
            0u)
      << root.error();
  ASSERT_EQ(root.run("INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex) "
                     "VALUES (5, 'A1', 'Zapato', 1), (5, 'B1', 'Bolso', 1), (5, 'C1', 'Media', 1)"),
            0u)
      << root.error();
  // Document, date, state, then its lines: product, warehouse, quantity.
  struct Linea {
    const char* num;
    const char* fec;
    const char* estado;
    const char* cod;
    int bod;
    int can;
  };
  for (const Linea& l : {Linea{"1", "2032-01-10", "Activo", "A1", 1, 5},
                         Linea{"2", "2032-01-20", "Activo", "A1", 2, 1},
                         Linea{"3", "2032-02-05", "Activo", "B1", 1, 2},
                         Linea{"4", "2032-02-03", "Activo", "B1", 1, 4},
                         Linea{"5", "2032-02-04", "Anulado", "B1", 1, 9},
                         Linea{"6", "2032-01-15", "Activo", "C1", 1, 3},
                         Linea{"7", "2032-03-01", "Activo", "C1", 3, 7},
                         Linea{"8", "2032-02-10", "Activo", "C1", 2, -1}}) {
    ASSERT_EQ(root.run(std::string("INSERT INTO movinv_cab_2032 (empresa, cab_tip, cab_num, "
                                   "cab_fec, cab_estado) VALUES (5, 'EK', '") +
                       l.num + "', '" + l.fec + "', '" + l.estado + "')"),
              0u)
        << root.error();
    ASSERT_EQ(root.run("INSERT INTO movinv_det_2032 (cab_id, det_cod, det_bod, det_cantidad, "
                       "det_cosuni, det_total) VALUES (LAST_INSERT_ID(), '" +
                       std::string(l.cod) + "', " + std::to_string(l.bod) + ", " +
                       std::to_string(l.can) + ", 2, " + std::to_string(2 * l.can) + ")"),
              0u)
        << root.error();
  }
  const auto tarjeta = [&](const char* orden) {
    Rows filas;
    for (const auto& f :
         root.rows(std::string("CALL sp_reporte_kardex(5, '2032/02/01', '2032/02/28', 1, 2, '', "
                               "'', '', '', ' ', '") +
                   orden + "')"))
      filas.push_back({f[0], f[1], f[8], f[11], f[13]});  // type, number, product, qty, value
    return filas;
  };
  const Rows a = {{"SALDO", "", "A1", "6.0000", "12.00"}, {"final", "", "A1", "6.0000", "12.00"}};
  const Rows b = {{"SALDO", "", "B1", "0.0000", "0.00"},
                  {"EK", "4", "B1", "4.0000", "8.00"},
                  {"EK", "3", "B1", "2.0000", "4.00"},
                  {"final", "", "B1", "6.0000", "12.00"}};
  const Rows c = {{"SALDO", "", "C1", "3.0000", "6.00"},
                  {"EK", "8", "C1", "-1.0000", "-2.00"},
                  {"final", "", "C1", "2.0000", "4.00"}};
  const auto juntas = [](std::initializer_list<const Rows*> partes) {
    Rows r;
    for (const Rows* p : partes) r.insert(r.end(), p->begin(), p->end());
    return r;
  };
  // The program's ordering texts, blank-padded to 200 as it sends them.
  const std::string porCodigo = " order by det_cod, art_nombre, cab_fec, det_id ";
  const std::string porNombre = " order by art_nombre, det_cod, cab_fec, det_id ";
  EXPECT_EQ(tarjeta((porCodigo + std::string(200 - porCodigo.size(), ' ')).c_str()),
            juntas({&a, &b, &c}))
      << root.error();
  EXPECT_EQ(tarjeta((porNombre + std::string(200 - porNombre.size(), ' ')).c_str()),
            juntas({&b, &c, &a}))
      << root.error();
  // Any other text orders by code: it is never run.
  EXPECT_EQ(tarjeta("nombre; drop table usuarios"), juntas({&a, &b, &c})) << root.error();
}

}  // namespace
