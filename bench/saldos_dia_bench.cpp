// The ledger's balances at a day inside a month on the generated year of
// bench/libro_generado.h, cut on the 2nd, the 15th and the 30th of June:
//   - sp_saldos_cuentas from January 1 to the day, and from the day to the
//     year's end, against one plain statement summing the year's lines by
//     account up to the end, opening and period split by the start;
//   - sp_saldo_anterior_cuenta of a class of accounts (a ninth of the lines)
//     at the day, the period to the month's end, against one plain sum of its
//     lines before the day and of its opening vouchers in the period.
// Each pair's repetitions run in random turns; the ratios are of the medians,
// and each routine's figures are checked against its baseline's first.
//
//   TESKAL_DB_PORT=<port> ./teskal bench saldos_dia_bench
// It creates and drops the database "teskal_bench_saldos_dia".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/libro_generado.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_saldos_dia";
constexpr const char* kClase = "1";  // the accounts of sp_saldo_anterior_cuenta

// A raw connection that takes a call and the read of its answer in one go.
MYSQL* conectar() {
  MYSQL* m = bench::rawConnect(kDatabase);
  mysql_set_server_option(m, MYSQL_OPTION_MULTI_STATEMENTS_ON);
  return m;
}

MYSQL* conexion() {
  static MYSQL* m = conectar();
  return m;
}

// Every answer of `sql` read raw into cells at each repetition.
void repetir(benchmark::State& state, const std::string& sql) {
  MYSQL* m = conectar();
  for (auto _ : state) benchmark::DoNotOptimize(bench::rawAnswers(m, sql));
  mysql_close(m);
}

const int kDias[] = {2, 15, 30};

std::string dia(int d) {
  char t[16];
  std::snprintf(t, sizeof t, "2026-06-%02d", d);
  return t;
}

struct Trabajo {
  const char* nombre;
  const char* que;  // as the target line names it, with the day
  std::string (*rutina)(int);
  std::string (*base)(int);
};

std::string corte(int d) {
  return "CALL sp_saldos_cuentas(1, '2026-01-01', '" + dia(d) + "', '0', '99999999', 's')";
}
std::string desde(int d) {
  return "CALL sp_saldos_cuentas(1, '" + dia(d) + "', '2026-12-31', '0', '99999999', 's')";
}
// The year's lines summed by account up to `fin`, the opening before `ini`.
std::string sumasLineas(const std::string& ini, const std::string& fin) {
  const std::string antes = "(m.com_ctb_mov = 'S' OR c.mov_fec < '" + ini + "')";
  const std::string periodo = "(m.com_ctb_mov <> 'S' AND c.mov_fec >= '" + ini + "')";
  return "SELECT d.lmov_cta, SUM(IF(" + antes + ", d.lmov_debito, 0)), SUM(IF(" + antes +
         ", d.lmov_credito, 0)), SUM(IF(" + periodo + ", d.lmov_debito, 0)), SUM(IF(" + periodo +
         ", d.lmov_credito, 0)) FROM movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = c.id "
         "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
         "WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND c.mov_fec BETWEEN '2026-01-01' "
         "AND '" +
         fin + "' AND d.lmov_cta BETWEEN '0' AND '99999999' GROUP BY d.lmov_cta ORDER BY 1";
}
std::string corteBase(int d) { return sumasLineas("2026-01-01", dia(d)); }
std::string desdeBase(int d) { return sumasLineas(dia(d), "2026-12-31"); }
std::string anterior(int d) {
  return "CALL sp_saldo_anterior_cuenta(1, '" + dia(d) + "', '2026-06-30', '" + kClase +
         "', '', @saldo); SELECT @saldo";
}
std::string anteriorBase(int d) {
  return "SELECT IFNULL(SUM(d.lmov_debito - d.lmov_credito), 0) FROM movctb_det_2026 d JOIN "
         "movctb_cab_2026 c ON c.id = d.mov_id LEFT JOIN mae_comprobantes m ON m.empresa = "
         "c.empresa AND m.com_cod = c.mov_tipo WHERE d.lmov_cta LIKE '" +
         std::string(kClase) +
         "%' AND c.empresa = 1 AND c.mov_estado = 'Activo' AND (c.mov_fec < '" + dia(d) +
         "' OR (m.com_ctb_mov = 'S' AND c.mov_fec BETWEEN '" + dia(d) + "' AND '2026-06-30'))";
}

const Trabajo kTrabajos[] = {
    {"Corte", "los saldos de las cuentas del 1 de enero al %d de junio", corte, corteBase},
    {"Desde", "los saldos de las cuentas del %d de junio al 31 de diciembre", desde, desdeBase},
    {"Anterior", "el saldo anterior al %d de junio de una clase de cuentas", anterior,
     anteriorBase},
};

// The routine's figures as its baseline gives them: the accounts' sums, or
// the balance.
void comprobar(const Trabajo& t, int d) {
  auto rutina = bench::rawAnswers(conexion(), t.rutina(d));
  if (std::string(t.nombre) != "Anterior")
    for (auto& fila : rutina) fila.erase(fila.begin() + 1, fila.begin() + 3);
  if (rutina != bench::rawAnswers(conexion(), t.base(d)))
    throw std::runtime_error(std::string(t.nombre) + " al " + dia(d) + " no da lo de las líneas");
}

void setUp() {
  bench::generarLibro(kDatabase, conexion);
  // An opening voucher in the cut month, so the opening's rule is read there too.
  bench::rawExecute(conexion(),
                    "UPDATE movctb_cab_2026 SET mov_tipo = 'AP' WHERE mov_fec = '2026-06-20' "
                    "AND mov_estado = 'Activo' LIMIT 1");
  for (const Trabajo& t : kTrabajos)
    for (int d : kDias) comprobar(t, d);
}

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("saldos_dia_bench", setUp)) return 1;
  for (const Trabajo& t : kTrabajos)
    for (int d : kDias) {
      const std::string sufijo = std::string(t.nombre) + "/" + std::to_string(d);
      for (auto* bm :
           {benchmark::RegisterBenchmark(("Rutina/" + sufijo).c_str(),
                                         [&t, d](benchmark::State& s) { repetir(s, t.rutina(d)); }),
            benchmark::RegisterBenchmark(("Lineas/" + sufijo).c_str(),
                                         [&t, d](benchmark::State& s) { repetir(s, t.base(d)); })})
        bm->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Trabajo& t : kTrabajos)
    for (int d : kDias) {
      const std::string sufijo = std::string(t.nombre) + "/" + std::to_string(d);
      const std::string rutina = "Rutina/" + sufijo, base = "Lineas/" + sufijo;
      if (const double r = reporter.ratio(rutina, base)) {
        char que[160];
        std::snprintf(que, sizeof que, t.que, d);
        bench::informarSinObjetivo(
            "saldos_dia_bench", que,
            "the kept totals' figure against the lines' (the year's balances: 0.15x in "
            "auxiliares_bench)",
            r, reporter.medians.at(rutina).first, reporter.medians.at(base).first,
            "one plain statement over the lines (real time)");
      }
    }
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
