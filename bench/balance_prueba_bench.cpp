// "Balance de Prueba" of the generated year of bench/libro_generado.h (1M
// lines; TESKAL_BENCH_LINEAS for another size), its chart given the levels
// 1, 1, 2, 2 and headings above its accounts, run from the reports form as a
// person runs it (the data file written, the report program's stand-in
// started), against one plain statement that reads what the program reads
// (the kept monthly totals of the whole months, the kept totals by day of a
// month the dates cut; opening and period apart) rolled up by levels in the
// client:
//   - the whole year (whole months: the totals only);
//   - February 14 to November 16 (both cut months near their middle, the
//     most days the program reads for a range of this year).
// Goals: 2x the year, 1.2x the range (medians, random turns). Beside it, the
// same sums by a scan of every line (goals 0.01x for the year at 10M lines
// and 0.1x below, 0.1x the range); both baselines must give the same
// balances, or the bench fails. With TESKAL_BENCH_PARES=1, ledger and hledger
// over the same postings beside them, their time and peak memory.
//
//   TESKAL_DB_PORT=<port> ./teskal bench balance_prueba_bench
// It creates and drops the database "teskal_bench_balance_prueba"; with
// TESKAL_BENCH_REUSAR=1 it goes on on the year a run left and keeps it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <mysql.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "bench/libro_generado.h"
#include "platform/data/schema.h"
#include "platform/records/decimal.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_balance_prueba";

MYSQL* crudo() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void generar() {
  if (bench::anioYaGenerado(crudo, "empresas WHERE rsocial = 'Comercial Andina'")) return;
  bench::generarLibro(kDatabase, crudo);
  MYSQL* m = crudo();
  bench::planDeEstados(m);
  bench::rawExecute(m,
                    "INSERT INTO empresas (cod, rsocial, tipo_ctb) VALUES "
                    "(1, 'Comercial Andina', 'PCGA')");
}

bench::SesionReportes& sesion() {
  static bench::SesionReportes s(
      kDatabase, std::filesystem::temp_directory_path() / ("tkbal-" + std::to_string(getpid())));
  return s;
}

void porFormulario(benchmark::State& s, const char* desde, const char* hasta) {
  sesion().elegir("Balance de Prueba");
  sesion().f->datePicker("DTPicker1").setValue(desde);
  sesion().f->datePicker("DTPicker2").setValue(hasta);
  for (auto _ : s) {
    sesion().generarSinFallos();
    s.PauseTiming();
    sesion().limpiarArchivos();
    s.ResumeTiming();
  }
}

void BM_Balance(benchmark::State& s) { porFormulario(s, "2026/01/01", "2026/12/31"); }
void BM_BalanceCorte(benchmark::State& s) { porFormulario(s, "2026/02/14", "2026/11/16"); }

struct Sumas {
  Decimal ad, ac, d, c;
};

// The chart: padded code to (structure, nature).
std::map<std::string, std::pair<std::string, std::string>> plan() {
  std::map<std::string, std::pair<std::string, std::string>> p;
  for (const auto& f : bench::rawCells(crudo(),
                                       "SELECT puc_cod, puc_desc, puc_nat FROM mae_puc "
                                       "WHERE puc_ano = 2026 AND empresa = 1"))
    p[f[0]] = {f[1], f[2]};
  return p;
}

std::string relleno(std::string c) {
  c.resize(20, '0');
  return c;
}

// The opening and period sums by account `sql` answers (cuenta, opening
// debit and credit, period debit and credit), each account added into its
// levels by the chart's structure, every level's balance by its nature; the
// balances by level code.
std::map<std::string, Decimal> porNiveles(const std::string& sql) {
  const auto p = plan();
  bench::rawQuery(crudo(), sql);
  MYSQL_RES* r = mysql_use_result(crudo());
  std::map<std::string, Sumas> niveles;
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    const std::string cuenta = row[0];
    const Sumas x{Decimal::fromString(row[1]), Decimal::fromString(row[2]),
                  Decimal::fromString(row[3]), Decimal::fromString(row[4])};
    const auto i = p.find(relleno(cuenta));
    const std::string mascara = i == p.end() ? "" : i->second.first;
    std::size_t largo = 0;
    const auto sumar = [&](std::size_t n) {
      Sumas& t = niveles[cuenta.substr(0, n)];
      t.ad += x.ad, t.ac += x.ac, t.d += x.d, t.c += x.c;
    };
    for (const char d : mascara) {
      if (d < '1' || d > '9' || largo + static_cast<std::size_t>(d - '0') > cuenta.size()) break;
      largo += static_cast<std::size_t>(d - '0');
      sumar(largo);
    }
    if (largo != cuenta.size()) sumar(cuenta.size());
  }
  mysql_free_result(r);
  std::map<std::string, Decimal> saldos;
  for (const auto& [codigo, x] : niveles) {
    const auto i = p.find(relleno(codigo));
    const bool credito = i != p.end() && i->second.second == "Cre";
    const Decimal anterior = credito ? x.ac - x.ad : x.ad - x.ac;
    saldos[codigo] = credito ? anterior + x.c - x.d : anterior + x.d - x.c;
  }
  return saldos;
}

// The sums of the year's lines from `desde` to `hasta` (opening: before
// `desde`, or of an opening type) by account, read from the lines of the
// vouchers dated in `dias` (a WHERE on c.mov_fec).
std::string sumasDeLineas(const std::string& desde, const std::string& hasta,
                          const std::string& dias) {
  const std::string antes = "IFNULL(m.com_ctb_mov, 'M') = 'S' OR c.mov_fec < '" + desde + "'";
  return "SELECT d.lmov_cta AS cuenta, SUM(IF(" + antes + ", d.lmov_debito, 0)) AS ad, SUM(IF(" +
         antes + ", d.lmov_credito, 0)) AS ac, SUM(IF(" + antes +
         ", 0, d.lmov_debito)) AS d, SUM(IF(" + antes +
         ", 0, d.lmov_credito)) AS k FROM movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = "
         "c.id "
         "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
         "WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND c.mov_fec <= '" +
         hasta + "' AND (" + dias +
         ") AND d.lmov_cta BETWEEN '1' AND '99999999999999999999' GROUP BY d.lmov_cta";
}

// The scan: every line of the year to `hasta`.
std::string escaneo(const std::string& desde, const std::string& hasta) {
  return sumasDeLineas(desde, hasta, "c.mov_fec >= '2026-01-01'");
}

// The same sums from the kept totals by day of the days in `dias` (a WHERE on
// t.fecha).
std::string sumasDeDias(const std::string& desde, const std::string& hasta,
                        const std::string& dias) {
  const std::string antes = "IFNULL(m.com_ctb_mov, 'M') = 'S' OR t.fecha < '" + desde + "'";
  return "SELECT t.cuenta AS cuenta, SUM(IF(" + antes + ", t.debito, 0)) AS ad, SUM(IF(" + antes +
         ", t.credito, 0)) AS ac, SUM(IF(" + antes + ", 0, t.debito)) AS d, SUM(IF(" + antes +
         ", 0, t.credito)) AS k FROM movctb_totdia_2026 t LEFT JOIN mae_comprobantes m ON "
         "m.empresa = t.empresa AND m.com_cod = t.mov_tipo WHERE t.empresa = 1 AND t.lineas > 0 "
         "AND t.fecha <= '" +
         hasta + "' AND (" + dias +
         ") AND t.cuenta BETWEEN '1' AND '99999999999999999999' GROUP BY t.cuenta";
}

// The structure the program reads, by one plain statement: the kept monthly
// totals of the months wholly before `desde` (opening) or wholly within the
// period, and the kept totals by day of the months cut by `desde` or `hasta`.
std::string porTotales(const std::string& desde, const std::string& hasta) {
  std::string antes, dentro, cortados;
  for (int mes = 1; mes <= 12; ++mes) {
    char primero[11], ultimo[11];
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::snprintf(primero, sizeof primero, "2026-%02d-01", mes);
    std::snprintf(ultimo, sizeof ultimo, "2026-%02d-%02d", mes, kDias[mes - 1]);
    if (primero > hasta) break;
    if (ultimo <= hasta && ultimo < desde)
      (antes += antes.empty() ? "" : ", ") += std::to_string(mes);
    else if (ultimo <= hasta && primero >= desde)
      (dentro += dentro.empty() ? "" : ", ") += std::to_string(mes);
    else
      (cortados += cortados.empty() ? "" : " OR ") += std::string("t.fecha BETWEEN '") + primero +
                                                      "' AND '" +
                                                      std::min<std::string>(ultimo, hasta) + "'";
  }
  const std::string inicial = "IFNULL(m.com_ctb_mov, 'M') = 'S' OR t.mes IN (" +
                              (antes.empty() ? std::string("0") : antes) + ")";
  const std::string meses = (antes.empty() ? "" : antes + (dentro.empty() ? "" : ", ")) + dentro;
  std::string sql =
      "SELECT t.cuenta AS cuenta, SUM(IF(" + inicial + ", t.debito, 0)) AS ad, SUM(IF(" + inicial +
      ", t.credito, 0)) AS ac, SUM(IF(" + inicial + ", 0, t.debito)) AS d, SUM(IF(" + inicial +
      ", 0, t.credito)) AS k FROM movctb_totmes_2026 t LEFT JOIN mae_comprobantes m ON "
      "m.empresa = t.empresa AND m.com_cod = t.mov_tipo WHERE t.empresa = 1 AND "
      "t.mes IN (" +
      (meses.empty() ? std::string("0") : meses) +
      ") AND t.lineas > 0 AND t.cuenta BETWEEN '1' AND '99999999999999999999' "
      "GROUP BY t.cuenta";
  if (cortados.empty()) return sql;
  return "SELECT cuenta, SUM(ad), SUM(ac), SUM(d), SUM(k) FROM (" + sql + " UNION ALL " +
         sumasDeDias(desde, hasta, cortados) + ") x GROUP BY cuenta";
}

void porBase(benchmark::State& s, const std::string& sql) {
  for (auto _ : s) {
    const auto saldos = porNiveles(sql);
    benchmark::DoNotOptimize(saldos);
    s.counters["filas"] = static_cast<double>(saldos.size());
  }
}

constexpr const char* kDesde = "2026-02-14";
constexpr const char* kHasta = "2026-11-16";

void BM_BalanceRaw(benchmark::State& s) { porBase(s, escaneo("2026-01-01", "2026-12-31")); }
void BM_BalanceCorteRaw(benchmark::State& s) { porBase(s, escaneo(kDesde, kHasta)); }
void BM_BalanceTotalesRaw(benchmark::State& s) {
  porBase(s, porTotales("2026-01-01", "2026-12-31"));
}
void BM_BalanceCorteTotalesRaw(benchmark::State& s) { porBase(s, porTotales(kDesde, kHasta)); }

// Both baselines give the same balances: the totals are the lines summed.
bool mismasCifras() {
  for (const auto& [desde, hasta] :
       {std::pair{"2026-01-01", "2026-12-31"}, std::pair{kDesde, kHasta}})
    if (porNiveles(escaneo(desde, hasta)) != porNiveles(porTotales(desde, hasta))) {
      std::fprintf(stderr,
                   "balance_prueba_bench: los totales y las líneas no dan lo mismo (%s a %s)\n",
                   desde, hasta);
      return false;
    }
  return true;
}

// The peers a user would pick, on the same postings: the year's lines of
// active vouchers written as a plain-text journal, one transaction a voucher,
// each line an unbalanced virtual posting (the generated vouchers do not
// balance: every line kept, none added) on its account named by its levels
// (1:10:1000:100012), the debit positive. Only with TESKAL_BENCH_PARES=1
// (./teskal bench --pares installs ledger and hledger).
std::filesystem::path diario() {
  return std::filesystem::temp_directory_path() /
         ("tkdiario-" + std::to_string(getpid()) + ".journal");
}

void exportarDiario() {
  std::ofstream f(diario());
  bench::rawQuery(crudo(),
                  "SELECT c.id, DATE_FORMAT(c.mov_fec, '%Y/%m/%d'), c.mov_tipo, c.mov_num, "
                  "d.lmov_cta, d.lmov_debito - d.lmov_credito FROM movctb_cab_2026 c "
                  "JOIN movctb_det_2026 d ON d.mov_id = c.id WHERE c.empresa = 1 AND "
                  "c.mov_estado = 'Activo' ORDER BY c.id, d.lmov_id");
  MYSQL_RES* r = mysql_use_result(crudo());
  std::string anterior;
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    if (anterior != row[0]) {
      anterior = row[0];
      f << '\n' << row[1] << ' ' << row[2] << ' ' << row[3] << '\n';
    }
    const std::string c = row[4];
    f << "    (" << c.substr(0, 1) << ':' << c.substr(0, 2) << ':' << c.substr(0, 4) << ':' << c
      << ")  " << row[5] << '\n';
  }
  mysql_free_result(r);
}

// The memory the machine has free, in kB.
long memoriaLibre() {
  std::ifstream m("/proc/meminfo");
  std::string linea;
  long kb = 0;
  while (std::getline(m, linea))
    if (std::sscanf(linea.c_str(), "MemAvailable: %ld", &kb) == 1) break;
  return kb;
}

// The memory a peer took at most on a journal of 1M lines (hledger 1.25 and
// ledger 3.3 measured here): a run that would not fit in the memory the
// machine has free is left out, and said.
bool cabe(const std::string& programa) {
  const double bytes = programa == "hledger" ? 3300 : 1100;  // a line's
  const double necesita = bytes * static_cast<double>(bench::benchLines()) / 1024;
  const long libre = memoriaLibre();
  if (necesita < static_cast<double>(libre)) return true;
  std::printf("%s no corre: necesitaría unos %.0f MB y hay %ld MB libres\n", programa.c_str(),
              necesita / 1024, libre / 1024);
  return false;
}

// `programa` balance by account over the journal, its answer thrown away;
// its peak memory (the child's own, by wait4) as a counter. ledger runs
// capped below the memory free, so that a journal too big for it fails it
// instead of taking the machine's memory from the servers; hledger's
// runtime reserves its address space up front and runs only where it fits.
void BM_Par(benchmark::State& s, const std::string& programa) {
  for (auto _ : s) {
    const long tope = memoriaLibre() / 10 * 9;
    const std::string archivo = diario().string();  // named by this process's id
    const pid_t pid = fork();
    if (pid == 0) {
      const int nulo = open("/dev/null", O_WRONLY);
      dup2(nulo, 1);
      if (programa == "ledger") {
        const rlimit r{static_cast<rlim_t>(tope) * 1024, static_cast<rlim_t>(tope) * 1024};
        setrlimit(RLIMIT_AS, &r);
      }
      execlp(programa.c_str(), programa.c_str(), "-f", archivo.c_str(), "balance",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    int estado = 0;
    rusage uso{};
    if (pid < 0 || wait4(pid, &estado, 0, &uso) != pid || !WIFEXITED(estado) ||
        WEXITSTATUS(estado) != 0) {
      s.SkipWithError(
          (programa + " falló o no cupo en " + std::to_string(tope / 1024) + " MB").c_str());
      break;
    }
    s.counters["memoria_mb"] = static_cast<double>(uso.ru_maxrss) / 1024;
  }
}

bool pares() {
  const char* p = std::getenv("TESKAL_BENCH_PARES");
  return p && std::string(p) == "1";
}

BENCHMARK(BM_Balance)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceCorte)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceCorteRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceTotalesRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceCorteTotalesRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv,
                    {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5"});
  if (!bench::preparar("balance_prueba_bench", generar) || !mismasCifras()) return 1;
  std::vector<std::string> corren;
  if (pares()) {
    exportarDiario();
    for (const char* programa : {"ledger", "hledger"})
      if (cabe(programa)) {
        corren.push_back(programa);
        benchmark::RegisterBenchmark((std::string("BM_") + programa).c_str(), BM_Par,
                                     std::string(programa))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Its targets are given for the size it runs at.
  bench::tamanoDelObjetivo() = bench::benchLines();
  const std::string lineas = bench::lineas(bench::benchLines());
  const char* totales =
      "one plain statement reading the kept monthly totals, and the kept totals by day of the "
      "months the dates cut, rolled up by levels in the client (real time)";
  const char* escaneo =
      "one plain statement summing every line by account, rolled up by levels in the client "
      "(real time)";
  const std::string anio = "el balance de prueba del año (" + lineas + ", meses enteros)";
  const std::string corte =
      "el balance de prueba del 14 de febrero al 16 de noviembre (" + lineas + ")";
  for (const auto& [medido, base, que, contra, objetivo] :
       {std::tuple{"BM_Balance", "BM_BalanceTotalesRaw", anio, totales, 2.0},
        std::tuple{"BM_BalanceCorte", "BM_BalanceCorteTotalesRaw", corte, totales, 1.2},
        std::tuple{"BM_Balance", "BM_BalanceRaw", anio, escaneo,
                   bench::benchLines() >= 10000000 ? 0.01 : 0.1},
        std::tuple{"BM_BalanceCorte", "BM_BalanceCorteRaw", corte, escaneo, 0.1}})
    if (const double r = reporter.ratio(medido, base))
      bench::informarObjetivo("balance_prueba_bench", que, r, reporter.medians.at(medido).first,
                              reporter.medians.at(base).first, contra, objetivo);
  // The peers beside the program: their time against the program's and the
  // raw statement's, and the memory they took.
  for (const auto& programa : corren)
    if (const double r = reporter.ratio("BM_Balance", "BM_" + programa))
      std::printf("par | %s | %s | %.0f ms, %.0f MB | el programa %.3fx, el crudo %.2fx\n",
                  programa.c_str(), lineas.c_str(), reporter.medians.at("BM_" + programa).first,
                  reporter.counter("BM_" + programa, "memoria_mb"), r,
                  reporter.ratio("BM_BalanceRaw", "BM_" + programa));
  std::filesystem::remove(diario());
  benchmark::Shutdown();
  sesion().f->close();
  std::filesystem::remove_all(sesion().carpeta);
  // A year of 10M lines takes a quarter of an hour to make: kept for the
  // next run when it was asked to go on on one.
  if (!std::getenv("TESKAL_BENCH_REUSAR")) schema::dropDatabase(bench::target(kDatabase));
  mysql_close(crudo());
  return reporter.failed ? 1 : 0;
}
