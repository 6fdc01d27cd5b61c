// The readings of the kept monthly totals over a generated year with every
// kind of voucher write: the report builder's sums by account
// (sp_rep_sumas_cuentas) for every kind of range (whole months, a start or an
// end inside a month, on either side of its middle, a range within one
// month, the period alone) equal those of a plain reading of every line, and
// the general auxiliary's rows (its openings from the totals) equal those it
// gives with the totals table set aside.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

class SumasCuentas : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Sql s(db().name());
    s.rows("CALL sp_crear_tablas_anio(2031)");
    for (const char* t : {"movctb_det_2031", "movctb_cab_2031", "movctb_totmes_2031",
                          "movctb_totdia_2031", "mae_comprobantes", "mae_puc", "rep_cuentas"})
      s.rows(std::string("DELETE FROM ") + t);
    // Opening, ordinary and closing types; 'XX' is missing: dated in the
    // period it counts nowhere (unless every type counts), before the start
    // as opening.
    s.rows(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
        "(1, 'SI', 'Saldos iniciales', 1, 'S'), (1, 'CE', 'Egreso', 1, 'M'), "
        "(1, 'RC', 'Recibo', 1, 'M'), (1, 'CI', 'Cierre', 1, 'C')");
    // Every account of the lines but 613505, whose lines count nowhere.
    s.rows(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat) "
        "SELECT 1, 2031, RPAD(c, 20, '0'), c, 'Deb' FROM (SELECT '110505' AS c UNION ALL "
        "SELECT '110510' UNION ALL SELECT '130505' UNION ALL SELECT '143505' UNION ALL "
        "SELECT '220505' UNION ALL SELECT '236540' UNION ALL SELECT '310505' UNION ALL "
        "SELECT '360505' UNION ALL SELECT '413505' UNION ALL SELECT '413510' UNION ALL "
        "SELECT '510506') x");
    // 600 vouchers of two companies over the year, two to four lines each on
    // twelve accounts, one in thirteen voided.
    s.rows(
        "INSERT INTO movctb_cab_2031 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
        "SELECT i, 1 + (i % 11 = 0), ELT(1 + i % 7, 'CE', 'RC', 'SI', 'CE', 'XX', 'CI', 'RC'), i, "
        "MAKEDATE(2031, 1) + INTERVAL (i * 364 DIV 600) DAY, "
        "IF(i % 13 = 0, 'Anulado', 'Activo') FROM n");
    s.rows(
        "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, "
        "lmov_credito) "
        "WITH RECURSIVE m AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM m WHERE i < 600), "
        "n AS (SELECT m.i + 600 * k.j AS i FROM m, (SELECT 0 AS j UNION ALL SELECT 1 UNION ALL "
        "SELECT 2) k) "
        "SELECT 1 + (i * 7) % 600, ELT(1 + (i * 5) % 12, '110505', '110510', '130505', '143505', "
        "'220505', '236540', '310505', '360505', '413505', '413510', '510506', '613505'), "
        "800000000 + i % 9, 'Movimiento', IF(i % 2, (i % 97) * 10 + 0.25, 0), "
        "IF(i % 2, 0, (i % 89) * 10 + 0.5) FROM n");
    // Every kind of change after the save, each through the tables' triggers.
    for (const char* paso : {
             "UPDATE movctb_det_2031 SET lmov_debito = lmov_debito + 3 WHERE lmov_id % 17 = 0",
             "UPDATE movctb_det_2031 SET lmov_cta = '110510' WHERE lmov_id % 23 = 1",
             "UPDATE movctb_det_2031 SET mov_id = 1 + (mov_id + 40) % 600 WHERE lmov_id % 29 = 2",
             "UPDATE movctb_cab_2031 SET mov_fec = mov_fec + INTERVAL 20 DAY "
             "WHERE id % 19 = 3 AND mov_fec < '2031-12-01'",
             "UPDATE movctb_cab_2031 SET mov_estado = 'Anulado' WHERE id % 31 = 4",
             "UPDATE movctb_cab_2031 SET mov_estado = 'Activo' WHERE id % 26 = 0",
             "UPDATE movctb_cab_2031 SET mov_tipo = 'CI' WHERE id % 37 = 5",
             "UPDATE movctb_cab_2031 SET empresa = 2 WHERE id % 41 = 6",
             "DELETE FROM movctb_det_2031 WHERE lmov_id % 43 = 7",
             "DELETE FROM movctb_det_2031 WHERE mov_id % 47 = 8",
             "DELETE FROM movctb_cab_2031 WHERE id % 47 = 8",
         })
      s.rows(paso);
  }

  // The routine's rows for one range, as text.
  Rows rutina(int corrida, const std::string& selini, const std::string& ini,
              const std::string& fin, const std::string& ctaIni, const std::string& ctaFin,
              bool sinCierre, bool todoTipo) {
    const std::string c = std::to_string(corrida);
    sql.rows("CALL sp_rep_sumas_cuentas(" + c + ", 1, " + sql.quote(selini) + ", " +
             sql.quote(ini) + ", " + sql.quote(fin) + ", " + sql.quote(ctaIni) + ", " +
             sql.quote(ctaFin) + ", " + (sinCierre ? "TRUE" : "FALSE") +
             ", NULL, NULL, NULL, NULL, FALSE, " + (todoTipo ? "TRUE" : "FALSE") + ")");
    Rows r = sql.rows(
        "SELECT cuenta, ant_debito, ant_credito, debito, credito, filtradas FROM rep_cuentas "
        "WHERE corrida = " +
        c + " ORDER BY cuenta");
    sql.rows("DELETE FROM rep_cuentas WHERE corrida = " + c);
    return r;
  }

  // The same sums by a plain reading of the lines, the rules written out.
  Rows lineas(const std::string& selini, const std::string& ini, const std::string& fin,
              const std::string& ctaIni, const std::string& ctaFin, bool sinCierre, bool todoTipo) {
    const std::string ant =
        "(IFNULL(m.com_ctb_mov = 'S', FALSE) OR c.mov_fec < " + sql.quote(ini) + ")";
    const std::string per =
        "(NOT " + ant + " AND " +
        (todoTipo ? std::string("TRUE") : "IFNULL(m.com_ctb_mov IN ('M', 'C'), FALSE)") + ")";
    const std::string f = sinCierre ? "IFNULL(m.com_ctb_mov <> 'C', FALSE)" : std::string("TRUE");
    const auto suma = [&](const std::string& cuando, const char* columna) {
      return "CAST(SUM(IF(" + f + " AND " + cuando + ", d." + columna + ", 0)) AS DECIMAL(20,2))";
    };
    return sql.rows("SELECT d.lmov_cta, " + suma(ant, "lmov_debito") + ", " +
                    suma(ant, "lmov_credito") + ", " + suma(per, "lmov_debito") + ", " +
                    suma(per, "lmov_credito") + ", SUM(IF(" + f +
                    ", 1, 0)) FROM movctb_cab_2031 c JOIN movctb_det_2031 d ON d.mov_id = c.id "
                    "JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = 2031 "
                    "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
                    "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = "
                    "c.mov_tipo WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND c.mov_fec "
                    "BETWEEN " +
                    sql.quote(selini) + " AND " + sql.quote(fin) + " AND d.lmov_cta BETWEEN " +
                    sql.quote(ctaIni) + " AND " + sql.quote(ctaFin) +
                    " GROUP BY d.lmov_cta ORDER BY d.lmov_cta");
  }

  Sql sql{db().name()};
};

TEST_F(SumasCuentas, EveryKindOfRangeGivesThePlainSumsOfTheLines) {
  // The kept totals, by month and by day, equal a recount after every write
  // above.
  EXPECT_EQ(sql.rows("SELECT empresa, cuenta, mes, mov_tipo, debito, credito, lineas FROM "
                     "movctb_totmes_2031 WHERE lineas > 0 ORDER BY 1, 2, 3, 4"),
            sql.rows("SELECT c.empresa, d.lmov_cta, MONTH(c.mov_fec), c.mov_tipo, "
                     "SUM(d.lmov_debito), SUM(d.lmov_credito), COUNT(*) FROM movctb_cab_2031 c "
                     "JOIN movctb_det_2031 d ON d.mov_id = c.id WHERE c.mov_estado = 'Activo' "
                     "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"));
  EXPECT_EQ(sql.rows("SELECT empresa, cuenta, fecha, mov_tipo, debito, credito, lineas FROM "
                     "movctb_totdia_2031 WHERE lineas > 0 ORDER BY 1, 2, 3, 4"),
            sql.rows("SELECT c.empresa, d.lmov_cta, c.mov_fec, c.mov_tipo, "
                     "SUM(d.lmov_debito), SUM(d.lmov_credito), COUNT(*) FROM movctb_cab_2031 c "
                     "JOIN movctb_det_2031 d ON d.mov_id = c.id WHERE c.mov_estado = 'Activo' "
                     "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"));
  const struct {
    const char* selini;
    const char* ini;
    const char* fin;
    bool sinCierre;
    const char* ctaIni = "1";
    const char* ctaFin = "99999999999999999999";
    bool todoTipo = false;
  } casos[] = {
      {"2031-01-01", "2031-01-01", "2031-12-31", false},
      {"2031-01-01", "2031-06-01", "2031-09-30", true},
      // The start's month split early (its days before read) or late (its
      // days from the start read); the end early (its days read) or late
      // (the days after it read).
      {"2031-01-01", "2031-02-03", "2031-11-28", false},
      {"2031-01-01", "2031-02-25", "2031-11-05", false},
      {"2031-01-01", "2031-02-25", "2031-11-28", true},
      {"2031-01-01", "2031-03-04", "2031-03-29", false},
      {"2031-01-01", "2031-04-15", "2031-04-30", false},
      {"2031-01-01", "2031-05-01", "2031-05-27", true},
      {"2031-01-01", "2031-12-30", "2031-12-31", false},
      // The period alone, starting inside a month.
      {"2031-03-26", "2031-03-26", "2031-12-31", false},
      {"2031-03-03", "2031-03-03", "2031-08-29", true},
      {"2031-07-09", "2031-07-09", "2031-07-20", false},
      // The accounts' bounds.
      {"2031-01-01", "2031-02-25", "2031-11-28", false, "13", "4135"},
      // Every type in the period, as the balance sheet reads it.
      {"2031-01-01", "2031-01-01", "2031-12-31", false, "1", "99999999999999999999", true},
      {"2031-01-01", "2031-02-25", "2031-11-28", false, "1", "99999999999999999999", true},
  };
  int corrida = 9000;
  for (const auto& c : casos) {
    const Rows esperadas =
        lineas(c.selini, c.ini, c.fin, c.ctaIni, c.ctaFin, c.sinCierre, c.todoTipo);
    EXPECT_FALSE(esperadas.empty()) << c.ini << " " << c.fin;
    EXPECT_EQ(
        rutina(++corrida, c.selini, c.ini, c.fin, c.ctaIni, c.ctaFin, c.sinCierre, c.todoTipo),
        esperadas)
        << c.selini << " " << c.ini << " " << c.fin << (c.sinCierre ? " sin cierre" : "");
  }
}

TEST_F(SumasCuentas, TheGeneralAuxiliaryGivesTheRowsOfItsLines) {
  const char* rangos[][4] = {
      {"2031/01/01", "2031/12/31", "1", "s"},
      {"2031/03/01", "2031/12/31", "1", "s"},
      {"2031/02/25", "2031/11/05", "1", "n"},
      {"2031/07/09", "2031/07/20", "2", "s"},
      {"2031/12/15", "2031/12/31", "4", "n"},
      {"2031/06/10", "2031/05/20", "1", "s"},  // ending before its start
  };
  const auto correr = [&] {
    std::vector<Rows> filas;
    for (const auto& r : rangos)
      filas.push_back(sql.rows(std::string("CALL sp_reporte_auxgen(1, '") + r[0] + "', '" + r[1] +
                               "', '" + r[2] + "', '99999999999999999999', '" + r[3] + "')"));
    return filas;
  };
  const auto conTotales = correr();
  sql.rows("RENAME TABLE movctb_totmes_2031 TO movctb_totmes_2031_aparte");
  const auto deLineas = correr();
  sql.rows("RENAME TABLE movctb_totmes_2031_aparte TO movctb_totmes_2031");
  for (std::size_t i = 0; i < std::size(rangos); ++i) {
    EXPECT_EQ(conTotales[i], deLineas[i]) << rangos[i][0] << " " << rangos[i][1];
    EXPECT_FALSE(conTotales[i].empty()) << rangos[i][0];
  }
}

}  // namespace
