// The ledger's monthly account totals and its totals by day kept by
// triggers, their rebuild, the account balances read from them, and the rows
// of the ledger auxiliaries.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

class TotalesMes : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Sql(db().name()).rows("CALL sp_crear_tablas_anio(2031)");
  }
  void SetUp() override {
    for (const char* t :
         {"movctb_det_2031", "movctb_cab_2031", "movctb_totmes_2031", "movctb_totdia_2031",
          "movctb_doc_2031", "movctb_bas_2031", "movctb_bco_2031", "mae_puc", "mae_comprobantes",
          "mae_proyectos", "mae_centros"})
      sql.rows(std::string("DELETE FROM ") + t);
    sql.rows("DELETE FROM mae_terceros WHERE TER_NIT IN (5, 7, 99999999999999)");
  }
  std::string cabeza(int empresa, const std::string& tipo, const std::string& num,
                     const std::string& fecha, const std::string& estado = "Activo") {
    sql.rows(
        "INSERT INTO movctb_cab_2031 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES (" +
        std::to_string(empresa) + ", " + sql.quote(tipo) + ", " + sql.quote(num) + ", " +
        sql.quote(fecha) + ", " + sql.quote(estado) + ")");
    return sql.value("SELECT LAST_INSERT_ID()");
  }
  std::string linea(const std::string& mov, const std::string& cta, const std::string& deb,
                    const std::string& cre, const std::string& ter = "0",
                    const std::string& proy = "", const std::string& cen = "",
                    const std::string& concepto = "") {
    sql.rows(
        "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_ter, lmov_proy, lmov_cen, "
        "lmov_concepto, lmov_debito, lmov_credito) VALUES (" +
        mov + ", " + sql.quote(cta) + ", " + ter + ", " + sql.quote(proy) + ", " + sql.quote(cen) +
        ", " + sql.quote(concepto) + ", " + deb + ", " + cre + ")");
    return sql.value("SELECT LAST_INSERT_ID()");
  }
  // The kept totals, rows that still count lines, as text.
  Rows kept() {
    return sql.rows(
        "SELECT empresa, cuenta, mes, mov_tipo, debito, credito, lineas FROM movctb_totmes_2031 "
        "WHERE lineas > 0 ORDER BY empresa, cuenta, mes, mov_tipo");
  }
  // The same totals summed over the lines here.
  Rows summed() {
    return sql.rows(
        "SELECT c.empresa, d.lmov_cta, MONTH(c.mov_fec), c.mov_tipo, SUM(d.lmov_debito), "
        "SUM(d.lmov_credito), COUNT(*) FROM movctb_cab_2031 c JOIN movctb_det_2031 d ON "
        "d.mov_id = c.id WHERE c.mov_estado = 'Activo' GROUP BY c.empresa, d.lmov_cta, "
        "MONTH(c.mov_fec), c.mov_tipo ORDER BY 1, 2, 3, 4");
  }
  // The totals by day kept, and summed over the lines here.
  Rows keptDia() {
    return sql.rows(
        "SELECT empresa, cuenta, fecha, mov_tipo, debito, credito, lineas FROM movctb_totdia_2031 "
        "WHERE lineas > 0 ORDER BY empresa, cuenta, fecha, mov_tipo");
  }
  Rows summedDia() {
    return sql.rows(
        "SELECT c.empresa, d.lmov_cta, c.mov_fec, c.mov_tipo, SUM(d.lmov_debito), "
        "SUM(d.lmov_credito), COUNT(*) FROM movctb_cab_2031 c JOIN movctb_det_2031 d ON "
        "d.mov_id = c.id WHERE c.mov_estado = 'Activo' GROUP BY c.empresa, d.lmov_cta, "
        "c.mov_fec, c.mov_tipo ORDER BY 1, 2, 3, 4");
  }
  // Both kept totals equal to the lines.
  void cuadran(const std::string& paso) {
    EXPECT_EQ(kept(), summed()) << paso;
    EXPECT_EQ(keptDia(), summedDia()) << paso;
  }
  // Every write of lines and headers, the totals compared with the lines after
  // each.
  void cadaEscritura() {
    const std::string a = cabeza(1, "CE", "1", "2031-02-10");
    const std::string b = cabeza(1, "CE", "2", "2031-02-20");
    const std::string anulado = cabeza(1, "CE", "3", "2031-03-01", "Anulado");
    const std::string l1 = linea(a, "1105", "100.50", "0");
    linea(a, "2205", "0", "100.50");
    const std::string l3 = linea(b, "1105", "40", "0");
    linea(b, "5105", "0", "40");
    linea(anulado, "1105", "999", "0");
    cuadran("");
    EXPECT_EQ(kept().size(), 3u);  // the annulled voucher counts nowhere
    EXPECT_EQ(keptDia().size(), 4u);

    const char* pasos[] = {
        "UPDATE movctb_det_2031 SET lmov_debito = 70 WHERE lmov_id = @l1",
        "UPDATE movctb_det_2031 SET lmov_cta = '1110' WHERE lmov_id = @l3",
        "UPDATE movctb_det_2031 SET mov_id = @b WHERE lmov_id = @l1",
        "UPDATE movctb_det_2031 SET lmov_concepto = 'sin efecto' WHERE lmov_id = @l1",
        "UPDATE movctb_cab_2031 SET mov_fec = '2031-02-28' WHERE id = @a",
        "UPDATE movctb_cab_2031 SET mov_fec = '2031-02-20' WHERE id = @a",
        "UPDATE movctb_cab_2031 SET mov_fec = '2031-05-02' WHERE id = @a",
        "UPDATE movctb_cab_2031 SET mov_tipo = 'RC' WHERE id = @b",
        "UPDATE movctb_cab_2031 SET empresa = 2 WHERE id = @a",
        "UPDATE movctb_cab_2031 SET mov_estado = 'Anulado' WHERE id = @b",
        "UPDATE movctb_cab_2031 SET mov_estado = 'Activo' WHERE id = @anulado",
        "UPDATE movctb_cab_2031 SET mov_estado = 'Activo' WHERE id = @b",
        "DELETE FROM movctb_det_2031 WHERE lmov_id = @l3",
        "DELETE FROM movctb_cab_2031 WHERE id = @anulado",
        "DELETE FROM movctb_det_2031 WHERE mov_id = @anulado",
    };
    sql.rows("SET @a = " + a + ", @b = " + b + ", @anulado = " + anulado + ", @l1 = " + l1 +
             ", @l3 = " + l3);
    for (const char* paso : pasos) {
      sql.rows(paso);
      cuadran(paso);
    }
    // A transaction rolled back leaves the totals as they were.
    const Rows antes = kept();
    const Rows antesDia = keptDia();
    sql.rows("START TRANSACTION");
    linea(b, "1105", "5000", "0");
    sql.rows("ROLLBACK");
    EXPECT_EQ(kept(), antes);
    EXPECT_EQ(keptDia(), antesDia);
  }
  // A line counts from when it is written under its header, so a line that
  // names no header is refused, on insert and when moved; a header that does
  // not count still takes lines.
  void sinCabeza() {
    const std::string a = cabeza(1, "CE", "1", "2031-04-10");
    const std::string anulado = cabeza(1, "CE", "2", "2031-04-11", "Anulado");
    const std::string l = linea(a, "1105", "10", "0");
    linea(anulado, "1105", "5", "0");
    const Rows antes = kept();
    const Rows antesDia = keptDia();
    const std::string falta = std::to_string(std::stoll(anulado) + 1000);
    for (const std::string& s :
         {"INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_debito) VALUES (" + falta +
              ", '1105', 7)",
          "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_debito) VALUES (" + a +
              ", '1105', " + "1), (" + falta + ", '1105', 7)",
          "UPDATE movctb_det_2031 SET mov_id = " + falta + " WHERE lmov_id = " + l}) {
      EXPECT_EQ(sql.run(s), 1644u) << s;
      EXPECT_NE(sql.error().find("No existe el comprobante de la línea"), std::string::npos) << s;
      EXPECT_EQ(kept(), antes) << s;
      EXPECT_EQ(keptDia(), antesDia) << s;
    }
    EXPECT_EQ(sql.value("SELECT COUNT(*) FROM movctb_det_2031"), "2");
    // Moved to the annulled voucher, the line leaves the totals.
    sql.rows("UPDATE movctb_det_2031 SET mov_id = " + anulado + " WHERE lmov_id = " + l);
    cuadran("");
    EXPECT_TRUE(kept().empty());
    EXPECT_TRUE(keptDia().empty());
  }
  // The lines' triggers that keep the totals, by name.
  std::string disparadoresDeTotales() {
    return sql.value(
        "SELECT GROUP_CONCAT(trigger_name ORDER BY trigger_name) FROM "
        "information_schema.triggers WHERE event_object_schema = DATABASE() AND "
        "event_object_table = 'movctb_det_2031' AND action_statement LIKE "
        "'%movctb\\\\_totmes\\\\_%'");
  }
  Sql sql{db().name()};
};

TEST_F(TotalesMes, EveryWriteOfLinesAndHeadersKeepsTheTotalsEqualToTheLines) { cadaEscritura(); }

TEST_F(TotalesMes, ALineWithoutItsHeaderIsRefusedAndCountsNowhere) { sinCabeza(); }

// With the audit log, the log's line trigger of each event keeps the totals
// too; without it (the log's line triggers dropped) the totals' own do. Either
// set keeps every write and refuses a line without its header, and making the
// year again leaves one trigger of each event: nothing counted twice.
TEST_F(TotalesMes, TheLinesTotalsAreKeptOnceWithTheLogOrWithout) {
  const std::string conRegistro =
      "movctb_det_2031_aud_ad,movctb_det_2031_aud_ai,movctb_det_2031_aud_au";
  ASSERT_EQ(disparadoresDeTotales(), conRegistro);
  for (const char* e : {"ai", "au", "ad"})
    sql.rows(std::string("DROP TRIGGER movctb_det_2031_aud_") + e);
  sql.rows("CALL sp_crear_triggers_totmes(2031)");
  EXPECT_EQ(disparadoresDeTotales(),
            "movctb_det_2031_totmes_ad,movctb_det_2031_totmes_ai,movctb_det_2031_totmes_au");
  cadaEscritura();
  SetUp();
  sinCabeza();
  SetUp();
  for (const char* paso : {"CALL sp_crear_tablas_anio(2031)", "CALL sp_crear_tablas_anio(2031)",
                           "CALL sp_crear_triggers_totmes(2031)"}) {
    sql.rows(paso);
    EXPECT_EQ(disparadoresDeTotales(), conRegistro) << paso;
  }
  // A change to the lines' template makes their update trigger again, with the
  // totals.
  sql.rows(
      "CALL sp_alterar_tablas_anio('movctb_det_tpl', 'ADD COLUMN IF NOT EXISTS lmov_prueba INT "
      "NOT NULL DEFAULT 0')");
  EXPECT_EQ(disparadoresDeTotales(), conRegistro);
  const std::string a = cabeza(1, "CE", "1", "2031-08-01");
  const std::string l = linea(a, "1105", "25", "0");
  linea(a, "2205", "0", "25");
  sql.rows("UPDATE movctb_det_2031 SET lmov_debito = 30, lmov_prueba = 1 WHERE lmov_id = " + l);
  sql.rows("CALL sp_alterar_tablas_anio('movctb_det_tpl', 'DROP COLUMN IF EXISTS lmov_prueba')");
  cuadran("");
  EXPECT_EQ(sql.value("SELECT SUM(lineas) FROM movctb_totmes_2031"), "2");
}

// A line's trigger reads its header locked for reading, as a read of it by
// INSERT ... SELECT locks it: a change of the header waits for the
// transaction writing its lines, and then moves them.
TEST_F(TotalesMes, AHeaderChangeWaitsForTheTransactionWritingItsLines) {
  const std::string a = cabeza(1, "CE", "1", "2031-06-01");
  Sql otra(db().name());
  otra.rows("SET SESSION innodb_lock_wait_timeout = 1");
  sql.rows("START TRANSACTION");
  linea(a, "1105", "10", "0");
  EXPECT_EQ(otra.run("UPDATE movctb_cab_2031 SET mov_estado = 'Anulado' WHERE id = " + a),
            1205u);  // ER_LOCK_WAIT_TIMEOUT
  sql.rows("COMMIT");
  EXPECT_EQ(kept().size(), 1u);
  otra.rows("UPDATE movctb_cab_2031 SET mov_estado = 'Anulado' WHERE id = " + a);
  cuadran("");
  EXPECT_TRUE(kept().empty());
}

TEST_F(TotalesMes, TheRebuildGivesWhatTheTriggersKept) {
  const std::string a = cabeza(1, "CE", "1", "2031-01-31");
  linea(a, "1105", "10", "0");
  linea(a, "2205", "0", "10");
  const std::string b = cabeza(3, "AP", "1", "2031-07-01");
  linea(b, "1105", "1", "2");
  const Rows antes = kept();
  const Rows antesDia = keptDia();
  sql.rows("UPDATE movctb_totmes_2031 SET debito = 0, lineas = 0");
  sql.rows("UPDATE movctb_totdia_2031 SET credito = 0, lineas = 0");
  sql.rows("CALL sp_rehacer_totmes(1, 2031)");
  sql.rows("CALL sp_rehacer_totmes(NULL, 2031)");
  EXPECT_EQ(kept(), antes);
  EXPECT_EQ(keptDia(), antesDia);
  EXPECT_EQ(keptDia(), summedDia());
  EXPECT_EQ(sql.run("CALL sp_rehacer_totmes(1, 1850)"), 1644u);
  EXPECT_EQ(sql.run("CALL sp_rehacer_totmes(1, 2199)"), 1644u);
  EXPECT_NE(sql.error().find("No existen las tablas del año"), std::string::npos);
}

// A year made before the totals by day (no table, its triggers keeping the
// months alone) gets them from the migration: the table, the triggers made
// again with the days' statements (one of each event still), its totals
// from the lines it has; the writes after it keep them.
TEST_F(TotalesMes, TheMigrationGivesAnOlderYearItsTotalsByDay) {
  const std::string a = cabeza(1, "CE", "1", "2031-03-09");
  linea(a, "1105", "10", "0");
  linea(a, "2205", "0", "10");
  const std::string sinDias =
      "SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = DATABASE() "
      "AND action_statement LIKE '%movctb\\_totmes\\_%' AND event_object_table IN "
      "('movctb_cab_2031', 'movctb_det_2031')";
  const Rows disparadores = sql.rows(sinDias);
  for (const auto& t : disparadores) sql.rows("DROP TRIGGER " + t[0]);
  sql.rows("DROP TABLE movctb_totdia_2031");
  sql.rows("DROP TABLE movctb_totdia_tpl");
  sql.rows("CALL sp_crear_tablas_anio(2031)");
  const std::string b = cabeza(1, "RC", "1", "2031-03-20");
  linea(b, "1105", "7", "0");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = "
                      "DATABASE() AND action_statement LIKE '%movctb\\_totdia\\_2031%'"),
            "0");
  EXPECT_EQ(kept(), summed());

  std::ifstream in(std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "migrations" / "ledger" /
                   "0202_totales_dia.sql");
  std::stringstream texto;
  texto << in.rdbuf();
  const std::string migracion = texto.str();
  const std::size_t bloque = migracion.find("BEGIN NOT ATOMIC");
  const std::string tabla = migracion.substr(0, migracion.rfind(';', bloque));
  std::string resto = migracion.substr(bloque);
  resto.erase(resto.find_last_not_of(" \n;") + 1);
  sql.rows(tabla);
  sql.rows(resto);
  cuadran("");
  EXPECT_EQ(keptDia().size(), 3u);
  EXPECT_EQ(disparadoresDeTotales(),
            "movctb_det_2031_aud_ad,movctb_det_2031_aud_ai,movctb_det_2031_aud_au");
  sql.rows("UPDATE movctb_cab_2031 SET mov_fec = '2031-03-10' WHERE id = " + a);
  linea(b, "2205", "0", "7");
  cuadran("");
  EXPECT_EQ(keptDia().size(), 4u);
}

// Opening and period by a plain reading of the lines, the rules written out.
std::map<std::string, std::vector<double>> plainBalances(Sql& sql, const std::string& ini,
                                                         const std::string& fin,
                                                         const std::string& ctaIni,
                                                         const std::string& ctaFin, bool cierre) {
  const Rows& rows = sql.rows(
      "SELECT d.lmov_cta, c.mov_fec < " + sql.quote(ini) +
      ", IFNULL(t.com_ctb_mov, ''), d.lmov_debito, d.lmov_credito FROM movctb_cab_2031 c "
      "JOIN movctb_det_2031 d ON d.mov_id = c.id LEFT JOIN mae_comprobantes t ON t.empresa = "
      "c.empresa AND t.com_cod = c.mov_tipo WHERE c.empresa = 1 AND c.mov_estado = 'Activo' "
      "AND c.mov_fec <= " +
      sql.quote(fin) + " AND d.lmov_cta BETWEEN " + sql.quote(ctaIni) + " AND " +
      sql.quote(ctaFin));
  std::map<std::string, std::vector<double>> out;
  for (const auto& r : rows) {
    auto& v = out[r[0]];
    v.resize(4);
    if (r[2] == "C" && !cierre) continue;
    const bool opening = r[2] == "S" || r[1] == "1";
    // A type without its row has no kind: only its lines before the start count.
    if (!opening && r[2].empty()) continue;
    v[opening ? 0 : 2] += std::stod(r[3]);
    v[opening ? 1 : 3] += std::stod(r[4]);
  }
  return out;
}

TEST_F(TotalesMes, AccountBalancesEqualAPlainSumOverTheLines) {
  sql.rows(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb_mov) VALUES "
      "(1, 'AP', 'Apertura', 'S'), (1, 'CE', 'Egreso', 'M'), (1, 'CI', 'Cierre', 'C'), "
      "(2, 'CE', 'Otra', 'C')");
  sql.rows(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat) VALUES "
      "(1, 2031, RPAD('2205', 20, '0'), 'Proveedores', 'Cre')");
  struct Voucher {
    const char* tipo;
    const char* fecha;
    const char* estado;
  };
  const Voucher vouchers[] = {
      {"AP", "2031-01-01", "Activo"},  {"CE", "2031-01-15", "Activo"},
      {"CE", "2031-02-01", "Activo"},  {"CE", "2031-02-14", "Activo"},
      {"AP", "2031-02-20", "Activo"},  {"XX", "2031-02-28", "Activo"},
      {"CE", "2031-03-10", "Anulado"}, {"CE", "2031-03-31", "Activo"},
      {"CI", "2031-12-31", "Activo"},  {"CE", "2031-06-30", "Activo"},
  };
  int n = 0;
  for (const auto& v : vouchers) {
    const std::string id = cabeza(1, v.tipo, std::to_string(++n), v.fecha, v.estado);
    linea(id, "1105", std::to_string(n * 10), "0");
    linea(id, "2205", "0", std::to_string(n * 7));
    linea(id, "5105", std::to_string(n), std::to_string(n * 3));
  }
  linea(cabeza(1, "CI", "99", "2031-04-04"), "1305", "0", "0");  // kind C only
  linea(cabeza(2, "CE", "1", "2031-02-02"), "1105", "5", "0");   // another company

  struct Period {
    const char* ini;
    const char* fin;
  };
  const Period periodos[] = {
      {"2031/01/01", "2031/12/31"}, {"2031/02/01", "2031/03/31"}, {"2031/02/14", "2031/03/31"},
      {"2031/02/01", "2031/02/20"}, {"2031/02/14", "2031/02/20"}, {"2031/01/16", "2032/06/30"},
      {"2031/03/01", "2031/02/10"},
  };
  for (const auto& p : periodos)
    for (const bool cierre : {true, false}) {
      const auto esperado = plainBalances(sql, p.ini, p.fin, "1105", "2999", cierre);
      const Rows& got = sql.rows(std::string("CALL sp_saldos_cuentas(1, '") + p.ini + "', '" +
                                 p.fin + "', '1105', '2999', '" + (cierre ? "s" : "n") + "')");
      ASSERT_EQ(got.size(), esperado.size()) << p.ini << " " << p.fin << " " << cierre;
      for (const auto& r : got) {
        const auto& e = esperado.at(r[0]);
        for (int i = 0; i < 4; ++i)
          EXPECT_DOUBLE_EQ(std::stod(r[3 + i]), e[i])
              << r[0] << " " << p.ini << " " << p.fin << " " << cierre << " column " << i;
      }
    }
  // Name and nature from the year's chart; an account missing from it: blank, "Deb".
  const Rows& r = sql.rows("CALL sp_saldos_cuentas(1, '2031/01/01', '2031/12/31', '1', '3', 'n')");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0][0], "1105");
  EXPECT_EQ(r[0][1], "");
  EXPECT_EQ(r[0][2], "Deb");
  EXPECT_EQ(r[1][0], "1305");  // its only line is of kind C: shown, with zeros
  EXPECT_EQ(r[1][5], "0.00");
  EXPECT_EQ(r[2][1], "Proveedores");
  EXPECT_EQ(r[2][2], "Cre");
  // A year without tables is refused, never an empty balance.
  EXPECT_NE(sql.run("CALL sp_saldos_cuentas(1, '2199/01/01', '2199/12/31', '1', '9', 's')"), 0u);
  EXPECT_EQ(sql.error(), "Año Sin Tablas de Movimiento");
}

// A cut month's lines on many of its days, around the days a balance is cut
// at: one on the day itself, opening, closing, unknown and annulled vouchers
// inside the month, the next months' lines, another company's.
class SaldosAlDia : public TotalesMes {
 protected:
  void SetUp() override {
    TotalesMes::SetUp();
    sql.rows(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb_mov) VALUES "
        "(1, 'AP', 'Apertura', 'S'), (1, 'CE', 'Egreso', 'M'), (1, 'CI', 'Cierre', 'C')");
    struct Voucher {
      int empresa;
      const char* tipo;
      const char* fecha;
      const char* estado;
    };
    const Voucher vouchers[] = {
        {1, "AP", "2031-01-01", "Activo"}, {1, "CE", "2031-02-10", "Activo"},
        {1, "CE", "2031-03-01", "Activo"}, {1, "CE", "2031-03-02", "Activo"},
        {1, "AP", "2031-03-02", "Activo"}, {1, "CE", "2031-03-14", "Activo"},
        {1, "CE", "2031-03-15", "Activo"}, {1, "CE", "2031-03-15", "Activo"},
        {1, "XX", "2031-03-15", "Activo"}, {1, "CE", "2031-03-15", "Anulado"},
        {1, "CE", "2031-03-16", "Activo"}, {1, "CI", "2031-03-20", "Activo"},
        {1, "AP", "2031-03-29", "Activo"}, {1, "CE", "2031-03-30", "Activo"},
        {1, "CE", "2031-03-31", "Activo"}, {1, "CE", "2031-04-01", "Activo"},
        {1, "AP", "2031-04-05", "Activo"}, {1, "CE", "2031-04-30", "Activo"},
        {1, "AP", "2031-06-15", "Activo"}, {1, "CE", "2031-12-31", "Activo"},
        {2, "CE", "2031-03-15", "Activo"},
    };
    int n = 0;
    for (const auto& v : vouchers) {
      ++n;
      const std::string id = cabeza(v.empresa, v.tipo, std::to_string(n), v.fecha, v.estado);
      linea(id, "1105", std::to_string(n * 10), "0");
      linea(id, "110510", std::to_string(n), std::to_string(n * 2));
      linea(id, "2205", "0", std::to_string(n * 11));
    }
    linea(cabeza(1, "CI", "99", "2031-03-16"), "1305", "0", "0");  // kind C only
    linea(cabeza(1, "CE", "98", "2031-04-02"), "1405", "3", "0");  // after the cut month only
  }
  // The balance before the start of the accounts under 1105, the lines summed here.
  std::string plainAnterior(const std::string& ini, const std::string& fin) {
    return sql.value(
        "SELECT IFNULL(SUM(d.lmov_debito - d.lmov_credito), 0) FROM movctb_cab_2031 c JOIN "
        "movctb_det_2031 d ON d.mov_id = c.id LEFT JOIN mae_comprobantes t ON t.empresa = "
        "c.empresa AND t.com_cod = c.mov_tipo WHERE c.empresa = 1 AND c.mov_estado = 'Activo' "
        "AND d.lmov_cta LIKE '1105%' AND (c.mov_fec < " +
        sql.quote(ini) + " OR (t.com_ctb_mov = 'S' AND c.mov_fec BETWEEN " + sql.quote(ini) +
        " AND " + sql.quote(fin) + "))");
  }
};

// The start and the end on several days of a month, each side of the day
// the shorter: the balances equal a plain sum over the lines.
TEST_F(SaldosAlDia, AccountBalancesAtADayOfTheMonthEqualAPlainSumOverTheLines) {
  struct Period {
    const char* ini;
    const char* fin;
  };
  const Period periodos[] = {
      {"2031-03-02", "2031-12-31"}, {"2031-03-15", "2031-12-31"}, {"2031-03-16", "2031-12-31"},
      {"2031-03-30", "2031-12-31"}, {"2031-03-31", "2031-12-31"}, {"2031-01-01", "2031-03-02"},
      {"2031-01-01", "2031-03-15"}, {"2031-01-01", "2031-03-16"}, {"2031-01-01", "2031-03-30"},
      {"2031-03-02", "2031-03-15"}, {"2031-03-15", "2031-03-16"}, {"2031-03-02", "2031-03-30"},
      {"2031-03-15", "2031-03-15"}, {"2031-03-16", "2031-04-15"}, {"2031-03-30", "2031-04-01"},
      {"2031-03-31", "2031-03-02"}, {"2031-03-15", "2032-01-20"},
  };
  for (const auto& p : periodos)
    for (const bool cierre : {true, false}) {
      SCOPED_TRACE(std::string(p.ini) + " " + p.fin + (cierre ? " s" : " n"));
      const auto esperado = plainBalances(sql, p.ini, p.fin, "1105", "2999", cierre);
      const Rows& got = sql.rows(std::string("CALL sp_saldos_cuentas(1, '") + p.ini + "', '" +
                                 p.fin + "', '1105', '2999', '" + (cierre ? "s" : "n") + "')");
      std::map<std::string, std::vector<double>> leido;
      for (const auto& r : got)
        leido[r[0]] = {std::stod(r[3]), std::stod(r[4]), std::stod(r[5]), std::stod(r[6])};
      EXPECT_EQ(leido, esperado);
    }
}

// The balance before a start on several days of a month, the period ending
// in the same month, the next, later or in the next year: a plain sum of the
// lines before the start and of the opening vouchers in the period.
TEST_F(SaldosAlDia, TheBalanceBeforeADayOfTheMonthEqualsAPlainSumOverTheLines) {
  for (const char* ini : {"2031-01-01", "2031-03-01", "2031-03-02", "2031-03-15", "2031-03-16",
                          "2031-03-30", "2031-03-31", "2031-04-05"})
    for (const char* fin : {"2031-03-02", "2031-03-15", "2031-03-29", "2031-03-31", "2031-04-05",
                            "2031-04-30", "2031-06-14", "2031-12-31", "2032-01-31"}) {
      SCOPED_TRACE(std::string(ini) + " " + fin);
      sql.rows(std::string("CALL sp_saldo_anterior_cuenta(1, '") + ini + "', '" + fin +
               "', '1105', '', @saldo)");
      EXPECT_EQ(sql.value("SELECT @saldo"), plainAnterior(ini, fin));
    }
}

// The fixture of the auxiliaries: two accounts by two keys, an opening
// voucher, movements, a closing voucher, an annulled one and a kind 'S'
// voucher inside the period.
class Auxiliares : public TotalesMes {
 protected:
  void SetUp() override {
    TotalesMes::SetUp();
    sql.rows(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb_mov) VALUES "
        "(1, 'AP', 'Apertura', 'S'), (1, 'CE', 'Egreso', 'M'), (1, 'CI', 'Cierre', 'C')");
    sql.rows(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_bp) VALUES "
        "(1, 2031, RPAD('1105', 20, '0'), 'Caja', 'Deb', 0), "
        "(1, 2031, RPAD('2205', 20, '0'), 'Proveedores', 'Cre', 1)");
    sql.rows(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (5, 'Ana'), (7, 'Beto'), "
        "(99999999999999, 'Largo')");
    sql.rows("INSERT INTO mae_proyectos (empresa, cod, nombre, nit) VALUES (1, 'P1', 'Obra', 7)");
    sql.rows("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C1', 'Ventas')");
    const std::string ap = cabeza(1, "AP", "1", "2031-01-01");
    linea(ap, "1105", "1000", "0", "5", "P1", "C1", "apertura");
    linea(ap, "2205", "0", "1000", "5", "P1", "C1", "apertura");
    const std::string m1 = cabeza(1, "CE", "1", "2031-01-20");  // before the period
    linea(m1, "1105", "0", "100", "7", "P1", "C1", "antes");
    linea(m1, "2205", "100", "0", "7", "", "", "antes");
    const std::string m2 = cabeza(1, "CE", "2", "2031-02-10");
    linea(m2, "1105", "0", "300", "7", "P1", "C1", "pago");
    const std::string l = linea(m2, "2205", "300", "0", "99999999999999", "p2", "", "pago");
    sql.rows("INSERT INTO movctb_bas_2031 VALUES (" + m2 + ", " + l + ", 2000, 15)");
    sql.rows("INSERT INTO movctb_doc_2031 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (" + m2 +
             ", " + l + ", 'FC', '88')");
    const std::string s = cabeza(1, "AP", "2", "2031-02-15");  // kind S inside the period
    linea(s, "1105", "25", "0", "5", "P1", "C1", "ajuste");
    const std::string an = cabeza(1, "CE", "3", "2031-02-16", "Anulado");
    linea(an, "1105", "777", "0", "5", "P1", "C1", "anulado");
    const std::string ci = cabeza(1, "CI", "1", "2031-12-31");
    linea(ci, "2205", "50", "0", "5", "P1", "C1", "cierre");
  }
  // The rows' columns by name.
  std::vector<std::map<std::string, std::string>> call(const std::string& call) {
    const Rows& rows = sql.rows(call);
    std::vector<std::map<std::string, std::string>> out;
    for (const auto& r : rows) {
      std::map<std::string, std::string> m;
      for (size_t i = 0; i < r.size(); ++i) m[sql.columns()[i]] = r[i];
      out.push_back(m);
    }
    return out;
  }
  static std::string line(const std::map<std::string, std::string>& r, const char* key) {
    return r.at("tmp_cta") + "|" + r.at(key) + "|" + r.at("tmp_tipo") + r.at("tmp_num") + "|" +
           r.at("tmp_concepto") + "|" + r.at("tmp_deb") + "|" + r.at("tmp_cre") + "|" +
           r.at("tmp_sal");
  }
};

TEST_F(Auxiliares, ByThirdPartyGroupsOpeningLinesAndClosingInOrder) {
  const auto rows =
      call("CALL sp_reporte_auxter(1, '2031/02/01', '2031/12/31', '1', '3', ' ', 's')");
  std::vector<std::string> got;
  for (const auto& r : rows) got.push_back(line(r, "tmp_nit"));
  const std::vector<std::string> esperado = {
      "1105|5||Saldo Anterior|0.00|0.00|1025.00",
      "1105|5||Saldo Final|0.00|0.00|1025.00",
      "1105|7||Saldo Anterior|0.00|0.00|-100.00",
      "1105|7|CE2|pago|0.00|300.00|-300.00",
      "1105|7||Saldo Final|0.00|0.00|-400.00",
      "2205|5||Saldo Anterior|0.00|0.00|1000.00",
      "2205|5|CI1|cierre|50.00|0.00|-50.00",
      "2205|5||Saldo Final|0.00|0.00|950.00",
      "2205|7||Saldo Anterior|0.00|0.00|-100.00",
      "2205|7||Saldo Final|0.00|0.00|-100.00",
      "2205|99999999999999||Saldo Anterior|0.00|0.00|0.00",
      "2205|99999999999999|CE2|pago|300.00|0.00|-300.00",
      "2205|99999999999999||Saldo Final|0.00|0.00|-300.00",
  };
  EXPECT_EQ(got, esperado);
  EXPECT_EQ(rows[0].at("tmp_nom_nit"), "Ana");
  EXPECT_EQ(rows[0].at("tmp_nom_cta"), "Caja");
  EXPECT_EQ(rows[11].at("tmp_adic1"), "FC 88");
  EXPECT_EQ(rows[11].at("tmp_fec"), "2031/02/10");
  // Without the closing voucher, the third party condition read as data.
  const auto sin = call(
      "CALL sp_reporte_auxter(1, '2031/02/01', '2031/12/31', '2205', '2205', "
      "' and ( lmov_ter = 5 or lmov_ter = 0099999999999999)', 'n')");
  got.clear();
  for (const auto& r : sin) got.push_back(line(r, "tmp_nit"));
  EXPECT_EQ(got, (std::vector<std::string>{
                     "2205|5||Saldo Anterior|0.00|0.00|1000.00",
                     "2205|5||Saldo Final|0.00|0.00|1000.00",
                     "2205|99999999999999||Saldo Anterior|0.00|0.00|0.00",
                     "2205|99999999999999|CE2|pago|300.00|0.00|-300.00",
                     "2205|99999999999999||Saldo Final|0.00|0.00|-300.00",
                 }));
  // A condition whose ids fit no line, or that names none, selects nothing.
  for (const char* cond : {" and ( lmov_ter = 123456789012345678901)", "'; drop table x; --"})
    EXPECT_TRUE(call(std::string("CALL sp_reporte_auxter(1, '2031/02/01', '2031/12/31', '1', "
                                 "'3', ") +
                     sql.quote(cond) + ", 's')")
                    .empty())
        << cond;
}

TEST_F(Auxiliares, ByProjectCostCentreAndAccount) {
  // One project, given lower case as the reports form sends it.
  auto rows = call(
      "CALL sp_reporte_auxproy(1, '2031/02/01', '2031/02/28', '1105', '1105', 'p1', 'n', ' ')");
  // The kind 'S' voucher of the period goes to the opening.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(line(rows[0], "tmp_proy"), "1105|P1||Saldo Anterior|0.00|0.00|925.00");
  EXPECT_EQ(line(rows[1], "tmp_proy"), "1105|P1|CE2|pago|0.00|300.00|-300.00");
  EXPECT_EQ(line(rows[2], "tmp_proy"), "1105|P1||Saldo Final|0.00|0.00|625.00");
  EXPECT_EQ(rows[0].at("tmp_nom_proy"), "Obra");
  EXPECT_EQ(rows[0].at("tmp_nit_proy"), "7");
  EXPECT_EQ(rows[0].at("tmp_nitnom_proy"), "Beto");
  EXPECT_EQ(rows[1].at("tmp_nom_nit"), "Beto");
  // Every project: the project of the long id's line is a group of its own.
  rows = call(
      "CALL sp_reporte_auxproy(1, '2031/02/01', '2031/02/28', '2205', '2205', '     ', 'n', "
      "' and ( lmov_ter = 99999999999999)')");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].at("tmp_proy"), "p2");

  rows = call("CALL sp_reporte_auxcen(1, '2031/02/01', '2031/02/28', '1', '3', '', 'n', '')");
  std::vector<std::string> got;
  for (const auto& r : rows) got.push_back(line(r, "tmp_cen"));
  EXPECT_EQ(got, (std::vector<std::string>{
                     "1105|C1||Saldo Anterior|0.00|0.00|925.00",
                     "1105|C1|CE2|pago|0.00|300.00|-300.00",
                     "1105|C1||Saldo Final|0.00|0.00|625.00",
                     "2205|||Saldo Anterior|0.00|0.00|-100.00",
                     "2205||CE2|pago|300.00|0.00|-300.00",
                     "2205|||Saldo Final|0.00|0.00|-400.00",
                     "2205|C1||Saldo Anterior|0.00|0.00|1000.00",
                     "2205|C1||Saldo Final|0.00|0.00|1000.00",
                 }));
  EXPECT_EQ(rows[0].at("tmp_nom_cen"), "Ventas");

  rows = call("CALL sp_reporte_auxgen(1, '2031/02/01', '2031/12/31', '2205', '2205', 's')");
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(line(rows[1], "tmp_nit"), "2205|99999999999999|CE2|pago|300.00|0.00|-300.00");
  EXPECT_EQ(rows[1].at("tmp_base"), "2000.00");
  EXPECT_EQ(rows[1].at("tmp_por"), "15.000");
  EXPECT_EQ(rows[1].at("tmp_bp"), "1");
  EXPECT_EQ(rows[1].at("tmp_nat"), "Cre");
  EXPECT_EQ(rows[3].at("tmp_sal"), "550.00");
  // Nothing in range: no rows.
  EXPECT_TRUE(call("CALL sp_reporte_auxgen(1, '2031/02/01', '2031/12/31', '8', '9', 's')").empty());
}

}  // namespace
