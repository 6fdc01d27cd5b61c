#pragma once
// The ledger benchmarks' generated year 2026 of company 1: about 600 accounts
// (1 + i % 9 followed by i in five digits), 5,000 third parties and
// bench::benchLines() lines (a million unless TESKAL_BENCH_LINEAS says) in
// 36 vouchers per 100 lines spread over the year, one in 97 voided; lines on
// three cost centres, one in five on project P1. Loaded in bulk without the
// log's rows and the lines' indexes, the indexes built and the monthly totals
// rebuilt once at the end (10M lines in minutes).
#include <mysql.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"

namespace teskal::bench {

// The year's monthly totals triggers taken away, or made again. The lines'
// log triggers keep the totals too: they are made again without them (the log
// kept), or with them.
inline void triggersTotales(MYSQL* m, bool con) {
  for (const char* t :
       {"movctb_det_2026_totmes_ai", "movctb_det_2026_totmes_au", "movctb_det_2026_totmes_ad",
        "movctb_cab_2026_totmes_ai", "movctb_cab_2026_totmes_au", "movctb_cab_2026_totmes_ad",
        "movctb_det_2026_aud_ai", "movctb_det_2026_aud_au", "movctb_det_2026_aud_ad"})
    rawExecute(m, std::string("DROP TRIGGER IF EXISTS ") + t);
  rawExecute(m, con ? "CALL sp_crear_tablas_anio(2026)" : "CALL sp_crear_triggers_auditoria(2026)");
}

// The non-unique indexes of `tabla` dropped, answered as the ALTER TABLE
// that makes them again: a load into a table without them and one sorted
// build of each afterwards wrote the 10M lines in a fraction of the time the
// indexes took kept line by line (most of it reads and writes of their pages
// at random, in a buffer pool far smaller than the table).
inline std::string quitarIndices(MYSQL* m, const std::string& tabla) {
  std::string quitar, poner;
  for (const auto& f :
       rawCells(m,
                "SELECT index_name, GROUP_CONCAT(CONCAT('`', column_name, '`', "
                "IFNULL(CONCAT('(', sub_part, ')'), '')) ORDER BY seq_in_index) "
                "FROM information_schema.statistics WHERE table_schema = DATABASE() "
                "AND table_name = '" +
                    tabla + "' AND non_unique = 1 GROUP BY index_name")) {
    (quitar += quitar.empty() ? "" : ", ") += "DROP INDEX `" + f[0] + "`";
    (poner += poner.empty() ? "" : ", ") += "ADD INDEX `" + f[0] + "` (" + f[1] + ")";
  }
  if (!quitar.empty()) rawExecute(m, "ALTER TABLE " + tabla + " " + quitar);
  return poner.empty() ? "" : "ALTER TABLE " + tabla + " " + poner;
}

// `sql` run over the numbers 1 to `hasta` as `i` (MariaDB's sequence
// tables), a million at a time, each part its own transaction: the undo of
// one statement of 10M rows outgrew the log and was slower than the parts.
inline void porPartes(MYSQL* m, long hasta, const std::string& insert, const std::string& select) {
  constexpr long parte = 1'000'000;
  for (long desde = 1; desde <= hasta; desde += parte)
    rawExecute(m, insert + " SELECT " + select + " FROM (SELECT seq AS i FROM seq_" +
                      std::to_string(desde) + "_to_" +
                      std::to_string(std::min(hasta, desde + parte - 1)) + ") n");
}

// `database` dropped and made again with the generated year; `conexion` gives
// the raw connection to it once it exists.
inline void generarLibro(const std::string& database, MYSQL* (*conexion)()) {
  baseNueva(database, 2026);
  MYSQL* m = conexion();
  triggersTotales(m, false);  // loaded in bulk, then the totals rebuilt once
  const long n = benchLines();
  const long vouchers = n * 36 / 100;
  rawExecute(m, "SET SESSION max_recursive_iterations = 100000000");
  rawExecute(
      m,
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
      "(1, 'AP', 'Apertura', 1, 'S'), (1, 'CE', 'Egreso', 1, 'M'), (1, 'RC', 'Recibo', 1, 'M'), "
      "(1, 'CI', 'Cierre', 1, 'C')");
  rawExecute(
      m,
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
      "SELECT 1, 2026, RPAD(CONCAT(1 + i % 9, LPAD(i, 5, '0')), 20, '0'), CONCAT('Cuenta ', i), "
      "IF(i % 9 IN (1, 2, 3), 'Cre', 'Deb') FROM n");
  rawExecute(m,
             "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) "
             "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
             "SELECT 800000000 + i, CONCAT('Tercero ', i) FROM n");
  // The year's lines come without the log's rows: no person wrote them, and
  // the log of 10M lines doubled the load and the disk it took.
  for (const auto& t :
       rawCells(m,
                "SELECT trigger_name FROM information_schema.triggers "
                "WHERE trigger_schema = DATABASE() AND event_object_table IN "
                "('movctb_cab_2026', 'movctb_det_2026') AND trigger_name LIKE '%aud%'"))
    rawExecute(m, "DROP TRIGGER " + t[0]);
  const std::string cabezas = quitarIndices(m, "movctb_cab_2026");
  const std::string lineas = quitarIndices(m, "movctb_det_2026");
  porPartes(
      m, vouchers,
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado)",
      "i, 1, ELT(1 + i % 3, 'CE', 'RC', 'CE'), i, MAKEDATE(2026, 1) + INTERVAL (i * 365 DIV " +
          std::to_string(vouchers + 1) + ") DAY, IF(i % 97 = 0, 'Anulado', 'Activo')");
  porPartes(m, n,
            "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_cen, lmov_proy, "
            "lmov_concepto, lmov_debito, lmov_credito)",
            "1 + (i - 1) % " + std::to_string(vouchers) +
                ", CONCAT(1 + (i * 7) % 600 % 9, LPAD((i * 7) % 600, 5, '0')), 800000001 + (i * "
                "13) % 5000, ELT(1 + i % 3, '10', '20', '30'), IF(i % 5 = 0, 'P1', ''), "
                "'Movimiento', IF(i % 2, (i % 1000) * 10, 0), IF(i % 2, 0, (i % 1000) * 10)");
  if (!cabezas.empty()) rawExecute(m, cabezas);
  if (!lineas.empty()) rawExecute(m, lineas);
  rawExecute(m, "ANALYZE TABLE movctb_det_2026, movctb_cab_2026");
  rawExecute(m, "CALL sp_rehacer_totmes(1, 2026)");
  // The rebuilt totals against the generator's own arithmetic: every line of
  // an active voucher counted once, by month, with its amounts.
  const auto totales = rawCells(m,
                                "SELECT mes, SUM(debito), SUM(credito), SUM(lineas) FROM "
                                "movctb_totmes_2026 WHERE empresa = 1 GROUP BY mes ORDER BY mes");
  const auto recuento = rawCells(
      m,
      "SELECT MONTH(c.mov_fec), SUM(d.lmov_debito), SUM(d.lmov_credito), COUNT(*) FROM "
      "movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = c.id WHERE c.empresa = 1 AND "
      "c.mov_estado = 'Activo' GROUP BY 1 ORDER BY 1");
  if (totales != recuento)
    throw std::runtime_error("los totales del mes rehechos no cuadran con las líneas");
  triggersTotales(m, true);  // the log's triggers made again with the totals'
}

// The generated chart made a statements' chart: every account of movement
// in its group (balance up to class 3, results after), and the levels of 1,
// 2 and 4 digits above them as majors. `extra` adds to the accounts' update
// (", puc_ter = ..." and the like).
inline void planDeEstados(MYSQL* m, const std::string& extra = {}) {
  rawExecute(m,
             "UPDATE mae_puc SET puc_desc = '1122', puc_ma = 'Aux', puc_gru = "
             "IF(LEFT(puc_cod, 1) < '4', 'Bal', 'GyP')" +
                 extra);
  for (const int largo : {1, 2, 4})
    rawExecute(m,
               "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
               "puc_nat, puc_gru) SELECT 1, 2026, RPAD(LEFT(puc_cod, " +
                   std::to_string(largo) + "), 20, '0'), '1122', CONCAT('Mayor ', LEFT(puc_cod, " +
                   std::to_string(largo) +
                   ")), 'May', MIN(puc_nat), MIN(puc_gru) FROM mae_puc GROUP BY 3");
}

}  // namespace teskal::bench
