// Accounting voucher tables of a year, the capture work lines, the period
// locks and the procedures the voucher capture reads.
#include <gtest/gtest.h>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

// MySQL's error number for a duplicate key. The tests compare it with what run() returns, which is
// 0 when the statement succeeds.
constexpr unsigned kDuplicado = 1062;

class MovimientosContables : public teskal::testing::DatabaseTest {
 protected:
  // The year's tables are created once for the whole suite and SetUp only empties them, so a test
  // that dropped or altered one would spoil those after it.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Sql(db().name()).rows("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    // Details are deleted before the lines and headers whose ids they carry, so no step leaves
    // rows pointing at a deleted parent.
    for (const char* t :
         {"movctb_bas_2024", "movctb_doc_2024", "movctb_bco_2024", "movctb_det_2024",
          "movctb_cab_2024", "movctb_bloqueo", "tmp_detalle", "tmp_cabeza", "mae_puc"})
      sql.rows(std::string("DELETE FROM ") + t);
  }
  // A stored voucher of company 1 with a control-document line and a plain
  // line; returns the header's id.
  std::string voucher() {
    // mov_estado is left out on purpose: the first test reads it back to check the column's
    // default.
    sql.rows(
        "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec) "
        "VALUES (1, 'CE', '7', '2024-03-27')");
    // LAST_INSERT_ID belongs to the session and changes with the next insert, so the header's id
    // is read now, over the same connection.
    const std::string id = sql.value("SELECT LAST_INSERT_ID()");
    sql.rows(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_orden) "
        "VALUES (" +
        id + ", '2205', 800197268, 1500.25, 1)");
    const std::string linea = sql.value("SELECT LAST_INSERT_ID()");
    sql.rows(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_credito, lmov_orden) "
        "VALUES (" +
        id + ", '1105', 1500.25, 2)");
    // Only the 2205 line gets a document. The 1105 line stays without one, which the listing test
    // relies on.
    sql.rows(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
        "ldoc_fecemi) VALUES (" +
        id + ", " + linea +
        ", 'FC', 'A-1', '2024-04-30', "
        "'2024-03-27')");
    return id;
  }
  // GoogleTest builds a new fixture object for each test, so session state such as the last insert
  // id does not carry over.
  Sql sql{db().name()};
};

TEST_F(MovimientosContables, AYearsTablesKeepOneDetailOfEachKindPerLine) {
  const std::string id = voucher();
  EXPECT_EQ(sql.value("SELECT mov_estado FROM movctb_cab_2024 WHERE id = " + id), "Activo");
  EXPECT_EQ(sql.value("SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_2024"), "0.00");
  // The lowest id is the first line inserted by voucher(), the one that already has its document
  // row.
  const std::string linea = sql.value("SELECT MIN(lmov_id) FROM movctb_det_2024");
  for (const char* t : {"movctb_doc_2024", "movctb_bas_2024", "movctb_bco_2024"}) {
    const std::string fila =
        std::string("INSERT INTO ") + t + " (mov_id, lmov_id) VALUES (" + id + ", " + linea + ")";
    // voucher() already stored this line's document, so for that table even the first insert is a
    // duplicate. The other two accept one row and refuse the second.
    if (std::string(t) != "movctb_doc_2024") {
      EXPECT_EQ(sql.run(fila), 0u) << t;
    }
    EXPECT_EQ(sql.run(fila), kDuplicado) << t;
  }
  // Money keeps its cents; the indexes the number check and the lines use exist.
  EXPECT_EQ(sql.value("SELECT lmov_debito FROM movctb_det_2024 WHERE lmov_id = " + linea),
            "1500.25");
  // information_schema.statistics holds one row per indexed column, so 3 and 1 count the columns
  // of each index, not the indexes.
  for (const char* k : {"ix_movctb_cab_numero", "ix_movctb_det_mov"})
    EXPECT_EQ(sql.value(std::string("SELECT COUNT(*) FROM information_schema.statistics WHERE "
                                    "table_schema = DATABASE() AND index_name = '") +
                        k + "' AND table_name LIKE 'movctb%2024'"),
              k == std::string("ix_movctb_cab_numero") ? "3" : "1")
        << k;
}

TEST_F(MovimientosContables, APeriodIsLockedByItsMonthOrByTheClosedYear) {
  // The flag is a column per month: blq_mar closes only month 3, while blq_cie in the next row
  // closes all of 2023.
  sql.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2024, 1)");
  sql.rows("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_cie) VALUES (1, 2023, 1)");
  struct Caso {
    const char* args;
    const char* sibk;
  } casos[] = {
      {"1, 2024, 3", "1"},  // the month's flag
      {"1, 2024, 4", "0"},  // another month
      {"1, 2023, 7", "1"},  // the closed year, any month
      {"1, 2022, 3", "0"},  // no row: open
      {"2, 2024, 3", "0"},  // another company
  };
  for (const Caso& c : casos)
    EXPECT_EQ(sql.value(std::string("SELECT teskalfbloqueo(") + c.args + ") AS sibk"), c.sibk)
        << c.args;
}

TEST_F(MovimientosContables, UnsavedCapturesAreCountedAndListedPerUserAndModule) {
  // Stores a capture header, with one line if conLinea is set, and returns the header's tmp_id. It
  // must read that id before inserting the line, which may replace the session's last insert id.
  const auto captura = [&](const char* usuario, const char* modulo, const char* fecha,
                           bool conLinea) {
    sql.rows(std::string("INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, "
                         "tmp_numero, tmp_fecha) VALUES (1, '") +
             modulo + "', '" + usuario + "', 'CE', '', '" + fecha + "')");
    const std::string id = sql.value("SELECT LAST_INSERT_ID()");
    if (conLinea)
      sql.rows("INSERT INTO tmp_detalle (tmp_id, tmp_cta, tmp_debito) VALUES (" + id +
               ", '1105', 10)");
    return id;
  };
  const std::string a = captura("ana", "conta", "2024/03/27", true);
  const std::string b = captura("ana", "conta", "2024/04/01", true);
  captura("ana", "conta", "2024/04/02", false);  // no line yet: nothing to resume
  captura("ana", "cpr", "2024/04/02", true);
  captura("luis", "conta", "2024/04/02", true);
  // Of the five captures only a and b count: the others lack a line, belong to module cpr or
  // belong to luis. Mode 'A' returns the count and mode 'B' the rows.
  EXPECT_EQ(sql.value("CALL sp_consulta_tmpabierto(000000001,rtrim('ana                 '),"
                      "'conta','A',0)"),
            "2");
  const Rows lista = sql.rows(
      "CALL sp_consulta_tmpabierto(000000001,rtrim('ana                 '),'conta','B',0)");
  // An ASSERT, because the next checks index the rows and would read past the end of a shorter
  // list.
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0], (std::vector<std::string>{a, "CE", "", "2024-03-27"}));
  EXPECT_EQ(lista[1][0], b);
  EXPECT_EQ(sql.columns(),
            (std::vector<std::string>{"tmp_id", "tmp_comp", "tmp_numero", "tmp_fecha"}));
  // The view reads the lines with their header; deleting the header takes its lines.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM vctb_tmpmov WHERE tmp_id = " + a), "1");
  sql.rows("DELETE FROM tmp_cabeza WHERE tmp_id = " + a);
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = " + a), "0");
}

TEST_F(MovimientosContables, AStoredVoucherIsListedLineByLineWithItsAccountsFlags) {
  // The chart holds the code padded with zeros to 20 digits while the voucher line holds 2205, so
  // the flags appear only if the procedure matches the two forms.
  sql.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_ter, puc_doc) "
      "VALUES (1, 2024, '22050000000000000000', 1, 1)");
  const std::string id = voucher();
  // The id is padded with zeros to 11 digits, so 7 is sent as 00000000007, which MySQL reads as
  // the number 7. An id longer than 11 digits would make the subtraction wrap around.
  const Rows filas =
      sql.rows("call sp_lista_regmov (2024," + std::string(11 - id.size(), '0') + id + ");");
  ASSERT_EQ(filas.size(), 2u);
  // Finds a cell by column name in the result of the last query, so no other statement may run on
  // sql between the listing and these checks.
  const auto col = [&](std::size_t fila, const std::string& nombre) {
    for (std::size_t i = 0; i < sql.columns().size(); ++i)
      if (sql.columns()[i] == nombre) return filas[fila][i];
    // ASSERT macros cannot be used in a lambda that returns a value, so an unknown column is
    // recorded as a failure and yields an empty string.
    ADD_FAILURE() << nombre;
    return std::string();
  };
  EXPECT_EQ(col(0, "mov_fec"), "2024/03/27");
  EXPECT_EQ(col(1, "mov_tipo"), "CE");
  EXPECT_EQ(col(0, "lmov_cta"), "2205");
  EXPECT_EQ(col(0, "puc_ter"), "1");
  EXPECT_EQ(col(0, "puc_doc"), "1");
  EXPECT_EQ(col(1, "puc_ter"), "0");  // an account missing from the chart: no flags
  EXPECT_EQ(col(0, "ldoc_num"), "A-1");
  EXPECT_EQ(col(0, "ldoc_vence"), "2024/04/30");
  // With no document of its own, the line shows the voucher's date as its due date.
  EXPECT_EQ(col(1, "ldoc_vence"), "2024/03/27");
  EXPECT_EQ(col(1, "lmov_credito"), "1500.25");
  // An unknown voucher gives an empty list without an error, whereas a two-digit year makes the
  // call itself fail.
  EXPECT_TRUE(sql.rows("call sp_lista_regmov (2024,999999999);").empty());
  EXPECT_NE(sql.run("call sp_lista_regmov (24,1);"), 0u);
}

}  // namespace
