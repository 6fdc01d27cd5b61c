// The form's totals of a 500-line capture through the tax engine
// (sp_totales_tmpven 'F', the customer withholding) against plain statements
// doing the same: an aggregate of the work rows by tax and rate and the
// customer's withholdings. Target: within 3x of the plain statements
// (first measure, dev build on a loaded shared machine: 7.1 ms against 0.9 ms).
// The engine reads the capture's lines summed by group (tmp_totales_grupo),
// which the lines' triggers keep: what that costs each write of a line is
// measured apart, a line added and removed against the same on a copy of the
// lines' table without triggers. "filas" is the rows the server read per
// iteration (its Handler_read counters), a figure the machine's load does not
// move.
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/totales_tmpven_bench
// It creates and drops the database "teskal_bench_totales".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/schema.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_totales";
constexpr int kLineas = 500;

void run(MYSQL* m, const std::string& sql) { bench::rawExecute(m, sql); }

// The rows the server has read in this session so far.
long long filasLeidas(MYSQL* m) {
  const std::string sql =
      "SELECT SUM(VARIABLE_VALUE) FROM information_schema.SESSION_STATUS "
      "WHERE VARIABLE_NAME LIKE 'HANDLER_READ%'";
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  MYSQL_RES* r = mysql_store_result(m);
  MYSQL_ROW row = mysql_fetch_row(r);
  const long long n = row && row[0] ? std::stoll(row[0]) : 0;
  mysql_free_result(r);
  return n;
}

// Runs `sql` per iteration, counting the rows the server read for it.
void medir(benchmark::State& state, MYSQL* m, const std::vector<std::string>& sql) {
  long long filas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long long antes = filasLeidas(m);
    state.ResumeTiming();
    for (const std::string& s : sql) run(m, s);
    state.PauseTiming();
    filas += filasLeidas(m) - antes;
    state.ResumeTiming();
  }
  state.counters["filas"] =
      benchmark::Counter(static_cast<double>(filas), benchmark::Counter::kAvgIterations);
}

struct Base {
  MYSQL* m = nullptr;
  long long tmpId = 0;
  Base() {
    schema::Target t = bench::target(kDatabase);
    bench::borrarBase(t);
    bench::migrar(t);
    m = bench::rawConnect(kDatabase);
    run(m,
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240805'), "
        "(1, '05', 5, '240810')");
    run(m,
        "INSERT INTO mae_prod_fam (empresa, cod, puc_ingreso, puc_ant_renta, puc_ant_iva) "
        "VALUES (1, 'MER', '413501', '135515', '135517')");
    run(m, "INSERT INTO mae_productos (empresa, art_codigo, art_fam) VALUES (1, 'P1', 'MER')");
    run(m,
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha) VALUES (1, 'FV', "
        "'2025-06-01')");
    tmpId = static_cast<long long>(mysql_insert_id(m));
    for (int i = 0; i < kLineas; ++i) {
      const std::string iva = i % 3 == 0 ? "'05', 5" : "'19', 19";
      run(m,
          "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_valort, "
          "tmp_valdesc, tmp_baseimp, tmp_codiva, tmp_poriva, tmp_inv) VALUES (" +
              std::to_string(tmpId) + ", 'P1', 1, " + std::to_string(1000 + i) + ".37, 10, " +
              std::to_string(990 + i) + ".37, " + iva + ", 1)");
    }
  }
  ~Base() {
    mysql_close(m);
    bench::borrarBase(bench::target(kDatabase));
  }
};

Base& base() {
  static Base b;
  return b;
}

void BM_TotalesMotor(benchmark::State& state) {
  Base& b = base();
  const std::string sql =
      "CALL sp_totales_tmpven(1, 2025, " + std::to_string(b.tmpId) + ", 'V', 'F', 1, 0, 0)";
  medir(state, b.m, {sql});
}
BENCHMARK(BM_TotalesMotor)->Unit(benchmark::kMillisecond);

// The same totals by plain statements: the bases and taxes by tax and rate,
// and the customer's withholdings (income tax on the family's account at the
// concept's rate from its minimum, VAT withholding on the VAT), with their
// rates and minimum read from the same reference lists.
void BM_AgregadoPlano(benchmark::State& state) {
  Base& b = base();
  const std::string id = std::to_string(b.tmpId);
  const std::string vigente =
      " AND r.vigencia_desde <= '2025-06-01' AND (r.vigencia_hasta IS NULL OR r.vigencia_hasta >= "
      "'2025-06-01')";
  const std::string concepto =
      " FROM ref_retefuente r WHERE r.concepto = 'Compras generales'" + vigente +
      " AND (r.declarante IS NULL OR r.declarante = 1) ORDER BY r.declarante IS NULL, "
      "r.vigencia_desde DESC LIMIT 1";
  const std::string impuestos =
      "SELECT tmp_codiva, tmp_poriva, SUM(tmp_baseimp), ROUND(SUM(tmp_baseimp * tmp_poriva / "
      "100), 2), SUM(tmp_valdesc) FROM tmp_detalle_inv WHERE tmp_id = " +
      id + " GROUP BY tmp_codiva, tmp_poriva";
  const std::string retenciones =
      "SELECT t.tipo, t.cuenta, ROUND(t.base * t.por / 100, 2) FROM ("
      "SELECT 'Renta' AS tipo, f.puc_ant_renta AS cuenta, SUM(d.tmp_baseimp) AS base, "
      "SUM(d.tmp_baseimp) AS tope_base, (SELECT r.tarifa" +
      concepto +
      ") AS por, (SELECT r.base_uvt * (SELECT u.valor FROM ref_uvt u WHERE u.anio = "
      "2025)" +
      concepto +
      ") AS tope FROM tmp_detalle_inv d JOIN mae_productos a ON a.empresa = 1 AND a.art_codigo = "
      "d.tmp_cod JOIN mae_prod_fam f ON f.empresa = 1 AND f.cod = a.art_fam WHERE d.tmp_id = " +
      id +
      " GROUP BY f.puc_ant_renta UNION ALL SELECT 'IVA', f.puc_ant_iva, SUM(d.tmp_baseimp * "
      "d.tmp_poriva / 100), SUM(d.tmp_baseimp), (SELECT r.tarifa FROM ref_reteiva r WHERE "
      "r.codigo = 'RIVA-GEN'" +
      vigente + "), (SELECT r.base_uvt * (SELECT u.valor FROM ref_uvt u WHERE u.anio = 2025)" +
      concepto +
      ") FROM tmp_detalle_inv d JOIN mae_productos a ON a.empresa = 1 AND a.art_codigo = "
      "d.tmp_cod JOIN mae_prod_fam f ON f.empresa = 1 AND f.cod = a.art_fam WHERE d.tmp_id = " +
      id +
      " AND d.tmp_poriva > 0 GROUP BY f.puc_ant_iva) t WHERE t.por > 0 AND t.tope_base >= t.tope";
  medir(state, b.m, {impuestos, retenciones});
}
BENCHMARK(BM_AgregadoPlano)->Unit(benchmark::kMillisecond);

// The groups' upkeep: a line added to the 500 and removed, through the
// triggers, against the same two writes on a copy of the table without them.
void lineaAltaBaja(benchmark::State& state, const std::string& tabla) {
  Base& b = base();
  const std::string id = std::to_string(b.tmpId);
  medir(state, b.m,
        {"INSERT INTO " + tabla +
             " (tmp_id, tmp_cod, tmp_cantidad, tmp_valort, tmp_valdesc, tmp_baseimp, tmp_codiva, "
             "tmp_poriva, tmp_inv) VALUES (" +
             id + ", 'P1', 1, 1500.37, 10, 1490.37, '19', 19, 1)",
         "DELETE FROM " + tabla + " WHERE tmp_id_det = LAST_INSERT_ID()"});
}

void BM_LineaConGrupos(benchmark::State& state) { lineaAltaBaja(state, "tmp_detalle_inv"); }
BENCHMARK(BM_LineaConGrupos)->Unit(benchmark::kMillisecond);

void BM_LineaSinGrupos(benchmark::State& state) {
  Base& b = base();
  run(b.m, "CREATE TABLE IF NOT EXISTS tmp_detalle_inv_sin LIKE tmp_detalle_inv");
  run(b.m, "INSERT INTO tmp_detalle_inv_sin SELECT * FROM tmp_detalle_inv WHERE tmp_id = " +
               std::to_string(b.tmpId) + " AND NOT EXISTS (SELECT 1 FROM tmp_detalle_inv_sin)");
  lineaAltaBaja(state, "tmp_detalle_inv_sin");
}
BENCHMARK(BM_LineaSinGrupos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("totales_tmpven_bench", [] { base(); })) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  if (const double r = reporter.ratio("BM_TotalesMotor", "BM_AgregadoPlano"))
    bench::informarObjetivo("totales_tmpven_bench",
                            "los totales de una captura de 500 líneas (sp_totales_tmpven 'F')", r,
                            t.at("BM_TotalesMotor").first, t.at("BM_AgregadoPlano").first,
                            "a plain aggregate of the work rows and the withholdings", 3);
  if (const double r = reporter.ratio("BM_LineaConGrupos", "BM_LineaSinGrupos"))
    bench::informarSinObjetivo("totales_tmpven_bench", "una línea añadida y quitada con sus grupos",
                               "the groups' upkeep, measured apart", r,
                               t.at("BM_LineaConGrupos").first, t.at("BM_LineaSinGrupos").first,
                               "the same writes on a copy of the table without triggers");
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
