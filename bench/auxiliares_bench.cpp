// The ledger's reading side on the generated year of bench/libro_generado.h
// (about 600 accounts, 5,000 third parties, 1M lines in 360,000 vouchers;
// TESKAL_BENCH_LINEAS scales it), each beside its raw baseline:
//   - sp_saldos_cuentas for the year against the covering-index GROUP BY over
//     the lines (goal: about 0.15x);
//   - the rows of sp_reporte_auxter for the year (the lines and each account
//     and third party's opening and closing rows) against one raw SELECT of
//     the same rows (goal: 1.2x);
//   - one third party's year through the reports form's "Auxiliar por
//     Tercero", its data file written and the report program started,
//     against the raw statement of the same rows written by hand as the same
//     bytes and the same program started (goal: 1.2x);
//   - a 3-line voucher saved with the totals triggers against the same insert
//     without them (goal: at most 0.3 ms more per voucher), from the client
//     and looped in the server.
//
//   ./teskal db start && ./build/ci/bin/auxiliares_bench
// It creates and drops the database "teskal_bench_auxiliares".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "bench/libro_generado.h"
#include "platform/data/schema.h"
#include "platform/os/process.h"
#include "platform/records/decimal.h"
#include "reporting/contabilidad/auxiliares.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_auxiliares";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void ejecutar(const std::string& sql) { bench::rawExecute(conexion(), sql); }

std::size_t leer(const std::string& sql) { return bench::rawReadFirst(conexion(), sql); }

void triggers(bool con) { bench::triggersTotales(conexion(), con); }

void generar() { bench::generarLibro(kDatabase, conexion); }

void BM_SaldosCuentas(benchmark::State& s) {
  for (auto _ : s)
    leer("CALL sp_saldos_cuentas(1, '2026/01/01', '2026/12/31', '0', '99999999', 's')");
}

void BM_SaldosRaw(benchmark::State& s) {
  for (auto _ : s)
    leer(
        "SELECT d.lmov_cta, SUM(d.lmov_debito), SUM(d.lmov_credito) FROM movctb_det_2026 d "
        "JOIN movctb_cab_2026 c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_estado = "
        "'Activo' AND d.lmov_cta BETWEEN '0' AND '99999999' GROUP BY d.lmov_cta");
}

void BM_AuxiliarTercero(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas =
        leer("CALL sp_reporte_auxter(1, '2026/01/01', '2026/12/31', '0', '99999999', ' ', 's')");
  s.counters["filas"] = static_cast<double>(filas);
}

// The same rows by one statement: the lines of the period and, per account
// and third party (from its first line), the opening and closing rows with
// their balances; `condicion` narrows the lines.
std::string auxiliarTerceroRaw(const std::string& condicion) {
  return "WITH l AS (SELECT IF(k.com_ctb_mov = 'S' OR c.mov_fec < '2026-01-01', 9, 1) AS parte, "
         "d.lmov_cta AS cta, d.lmov_ter AS ter, c.mov_fec, c.mov_tipo, c.mov_num, d.lmov_id, "
         "d.lmov_suc AS suc, d.lmov_cen AS cen, d.lmov_proy AS proy, d.lmov_concepto AS concepto, "
         "d.lmov_debito AS deb, d.lmov_credito AS cre, IF(p.puc_nat = 'Cre', d.lmov_credito - "
         "d.lmov_debito, d.lmov_debito - d.lmov_credito) AS efecto, p.puc_nom, "
         "IFNULL(LEFT(TRIM(CONCAT(o.ldoc_tipdoc, ' ', o.ldoc_num)), 20), '') AS adic1, "
         "IFNULL(LEFT(TRIM(CONCAT(q.lbco_tipo, ' ', q.lbco_num)), 20), '') AS adic2 "
         "FROM movctb_cab_2026 c LEFT JOIN mae_comprobantes k ON k.empresa = 1 AND k.com_cod = "
         "c.mov_tipo JOIN movctb_det_2026 d ON d.mov_id = c.id LEFT JOIN mae_puc p ON "
         "p.empresa = 1 AND p.puc_ano = 2026 AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
         "LEFT JOIN movctb_doc_2026 o ON o.mov_id = d.mov_id AND o.lmov_id = d.lmov_id "
         "LEFT JOIN movctb_bco_2026 q ON q.mov_id = d.mov_id AND q.lmov_id = d.lmov_id "
         "WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND c.mov_fec BETWEEN '2026-01-01' "
         "AND '2026-12-31' AND d.lmov_cta BETWEEN '0' AND '99999999'" +
         condicion +
         "), "
         "w AS (SELECT l.*, ROW_NUMBER() OVER g AS n, SUM(IF(parte = 9, efecto, 0)) OVER g AS ant, "
         "SUM(efecto) OVER g AS fin, SUM(parte = 1) OVER g AS lineas FROM l "
         "WINDOW g AS (PARTITION BY cta, ter)) "
         "SELECT w.cta, IFNULL(w.puc_nom, ''), IF(p.k = 1, w.suc, ''), IF(p.k = 1, w.cen, ''), "
         "IF(p.k = 1, w.proy, ''), IF(p.k = 1, w.mov_tipo, ''), IF(p.k = 1, w.mov_num, ''), "
         "IF(p.k = 1, DATE_FORMAT(w.mov_fec, '%Y/%m/%d'), ''), w.ter, IFNULL(t.TER_NOMBRE, ''), "
         "ELT(p.k + 1, 'Saldo Anterior', w.concepto, 'Saldo Final'), IF(p.k = 1, w.deb, 0), "
         "IF(p.k = 1, w.cre, 0), ELT(p.k + 1, w.ant, w.efecto, w.fin), IF(p.k = 1, w.adic1, ''), "
         "IF(p.k = 1, w.adic2, '') "
         "FROM w JOIN (SELECT 0 AS k UNION ALL SELECT 1 UNION ALL SELECT 2) p "
         "ON (p.k = 1 AND w.parte = 1) OR (p.k <> 1 AND w.n = 1 AND (w.lineas > 0 OR w.ant <> 0)) "
         "LEFT JOIN mae_terceros t ON t.TER_NIT = w.ter "
         "ORDER BY w.cta, w.ter, p.k, IF(p.k = 1, w.mov_fec, NULL), IF(p.k = 1, w.mov_tipo, ''), "
         "IF(p.k = 1, w.mov_num, ''), IF(p.k = 1, w.lmov_id, 0)";
}

void BM_AuxiliarTerceroRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s) filas = leer(auxiliarTerceroRaw(""));
  s.counters["filas"] = static_cast<double>(filas);
}

// One third party's year (1 line in 5,000) as a person asks for it: the
// reports form's "Auxiliar por Tercero" with the party's id in TxtTer, its
// data file written, against the raw statement of the same rows.
constexpr const char* kTercero = "800002500";

bench::SesionReportes& sesion() {
  static bench::SesionReportes s(
      kDatabase, std::filesystem::temp_directory_path() / ("tkaux-" + std::to_string(getpid())));
  return s;
}

// The data file's records of the last run (the template line not counted).
std::size_t registrosDelArchivo() {
  std::size_t n = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(sesion().carpeta / "temp"))
    if (e.path().extension() == ".KWD") {
      std::ifstream in(e.path());
      for (std::string l; std::getline(in, l);) ++n;
      --n;
    }
  return n;
}

void BM_AuxiliarUnTercero(benchmark::State& s) {
  bench::SesionReportes& x = sesion();
  x.elegir("Auxiliar por Tercero");
  x.f->text("TxtTer").setText(kTercero);
  std::size_t registros = 0;
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    registros = registrosDelArchivo();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
  s.counters["registros"] = static_cast<double>(registros);
}

// The report's data file of that year once, as bytes: what the raw side
// must write.
const std::string& archivoDelInforme() {
  static const std::string bytes = [] {
    bench::SesionReportes& x = sesion();
    x.elegir("Auxiliar por Tercero");
    x.f->text("TxtTer").setText(kTercero);
    x.generarSinFallos();
    std::string b;
    for (const auto& e : std::filesystem::recursive_directory_iterator(x.carpeta / "temp"))
      if (e.path().extension() == ".KWD") {
        std::ifstream in(e.path(), std::ios::binary);
        b.assign(std::istreambuf_iterator<char>(in), {});
      }
    x.limpiarArchivos();
    return b;
  }();
  return bytes;
}

// A text cut or blank-filled to n bytes (the data here is ASCII) and its '|'.
void campo(std::string& linea, const char* valor, std::size_t n) {
  const std::size_t largo = std::min(std::strlen(valor), n);
  linea.append(valor, largo).append(n - largo, ' ').push_back('|');
}

// The line as the file holds it: its first 700 characters, blank-filled to
// 700 as a run's file pads them, CR LF.
void escribirLinea(std::FILE* out, std::string& linea) {
  linea.resize(700, ' ');
  linea += "\r\n";
  std::fwrite(linea.data(), 1, linea.size(), out);
}

// The same rows read raw and the same bytes written by hand: the header
// records as the report wrote them, then per account and third party its
// title, and per row its line with the amounts, the running balance and the
// group's totals in the report's pictures; then the report program (its
// stand-in) started on the file, as the report does.
void BM_AuxiliarUnTerceroRaw(benchmark::State& s) {
  const std::string& esperado = archivoDelInforme();
  const std::string cabecera = esperado.substr(0, esperado.find("|titter|"));
  const std::string sql = auxiliarTerceroRaw(std::string(" AND d.lmov_ter = ") + kTercero);
  const std::filesystem::path ruta = sesion().carpeta / "auxter_raw.KWD";
  const std::filesystem::path programa = sesion().carpeta / "KWX" / "kwx";
  std::size_t filas = 0;
  for (auto _ : s) {
    std::FILE* out = std::fopen(ruta.c_str(), "wb");
    std::fwrite(cabecera.data(), 1, cabecera.size(), out);
    bench::rawQuery(conexion(), sql);
    MYSQL_RES* r = mysql_use_result(conexion());
    std::string cuenta, tercero, linea;
    Decimal saldo, debitos, creditos;
    filas = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      ++filas;
      char nit[32];
      std::snprintf(nit, sizeof nit, "%018llu", std::strtoull(row[8], nullptr, 10));
      if (cuenta != row[0] || tercero != nit) {
        cuenta = row[0];
        tercero = nit;
        linea = "|titter|";
        campo(linea, row[0], 20);
        campo(linea, row[1], 100);
        campo(linea, nit, 18);
        campo(linea, row[9], 100);
        escribirLinea(out, linea);
        saldo = debitos = creditos = Decimal();
      }
      const Decimal debito = Decimal::fromString(row[11]), credito = Decimal::fromString(row[12]);
      debitos += debito;
      creditos += credito;
      const std::string_view concepto = row[10];
      const bool final = concepto == "Saldo Final";
      if (!final) saldo += Decimal::fromString(row[13]);
      linea = concepto == "Saldo Anterior" ? "|detalsa|" : final ? "|detalsf|" : "|detalle|";
      for (const auto& [columna, n] : {std::pair{5, 5}, {6, 20}, {7, 10}, {2, 5}, {3, 5}, {10, 35}})
        campo(linea, row[columna], static_cast<std::size_t>(n));
      campo(linea, erp::reports::montoMostrado(final ? debitos : debito).c_str(), 23);
      campo(linea, erp::reports::montoMostrado(final ? creditos : credito).c_str(), 23);
      campo(linea,
            erp::reports::saldoMostrado(final ? Decimal::fromString(row[13]) : saldo).c_str(), 22);
      for (const auto& [columna, n] : {std::pair{4, 5}, {14, 20}, {15, 20}})
        campo(linea, row[columna], static_cast<std::size_t>(n));
      escribirLinea(out, linea);
    }
    mysql_free_result(r);
    std::fclose(out);
    teskal::os::startProcess(programa, {ruta.string()});
  }
  std::ifstream in(ruta, std::ios::binary);
  if (std::string(std::istreambuf_iterator<char>(in), {}) != esperado)
    s.SkipWithError("the raw side's file differs from the report's");
  s.counters["filas"] = static_cast<double>(filas);
}

// One voucher of three lines in its own transaction.
void guardar(long i) {
  ejecutar("START TRANSACTION");
  ejecutar("INSERT INTO movctb_cab_2026 (empresa, mov_tipo, mov_num, mov_fec) VALUES (1, 'CE', 'B" +
           std::to_string(i) + "', '2026-06-15')");
  ejecutar(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) "
      "VALUES (LAST_INSERT_ID(), '100007', 800000001, 100, 0), (LAST_INSERT_ID(), '200008', "
      "800000002, 0, 60), (LAST_INSERT_ID(), '300009', 0, 0, 40)");
  ejecutar("COMMIT");
}

void BM_GuardarConTotales(benchmark::State& s) {
  long i = 0;
  for (auto _ : s) guardar(++i);
}

void BM_GuardarSinTotales(benchmark::State& s) {
  triggers(false);
  long i = 1'000'000;
  for (auto _ : s) guardar(++i);
  triggers(true);
}

// The server's processor time so far, in milliseconds, when it runs on this
// machine under this user (its /proc entry readable); 0 otherwise.
double cpuServidor() {
  static const std::string stat = [] {
    MYSQL_RES* r = nullptr;
    std::string archivo;
    if (mysql_query(conexion(), "SELECT @@pid_file") == 0 && (r = mysql_store_result(conexion())))
      if (MYSQL_ROW row = mysql_fetch_row(r)) archivo = row[0] ? row[0] : "";
    if (r) mysql_free_result(r);
    std::ifstream f(archivo);
    long pid = 0;
    return f >> pid ? "/proc/" + std::to_string(pid) + "/stat" : std::string();
  }();
  std::ifstream f(stat);
  std::string campo;
  // utime and stime, the 14th and 15th fields, after the name in parentheses.
  if (!std::getline(f, campo, ')')) return 0;
  double ticks = 0;
  for (int i = 3; i <= 15 && f >> campo; ++i)
    if (i >= 14) ticks += std::stod(campo);
  return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The same save looped in the server, so the figure is the server's work and
// not the round trips': an iteration is 500 saves, each committing as the
// client's does; the two sides take turns (the repetitions interleaved), and
// the difference of their medians is the upkeep per voucher, in real time and
// in the server's processor time (which the machine's load moves less).
constexpr int kVecesServidor = 500;

void crearGuardarEnServidor() {
  ejecutar(
      "CREATE OR REPLACE PROCEDURE bench_guardar(IN p_veces INT, IN p_desde INT) "
      "BEGIN DECLARE i INT DEFAULT 0; DECLARE v_id INT; "
      "WHILE i < p_veces DO START TRANSACTION; "
      "INSERT INTO movctb_cab_2026 (empresa, mov_tipo, mov_num, mov_fec) "
      "VALUES (1, 'CE', CONCAT('S', p_desde + i), '2026-06-15'); SET v_id = LAST_INSERT_ID(); "
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito) "
      "VALUES (v_id, '100007', 800000001, 100, 0), (v_id, '200008', 800000002, 0, 60), "
      "(v_id, '300009', 0, 0, 40); COMMIT; SET i = i + 1; END WHILE; END");
}

void guardarEnServidor(benchmark::State& s, bool conTotales) {
  static long desde = 0;
  triggers(conTotales);
  const double cpu0 = cpuServidor();
  for (auto _ : s) {
    ejecutar("CALL bench_guardar(" + std::to_string(kVecesServidor) + ", " + std::to_string(desde) +
             ")");
    desde += kVecesServidor;
  }
  const double vales = static_cast<double>(s.iterations()) * kVecesServidor;
  s.counters["cpu_servidor_ms"] = (cpuServidor() - cpu0) / vales;
  triggers(true);
}

void BM_GuardarEnServidorConTotales(benchmark::State& s) { guardarEnServidor(s, true); }
void BM_GuardarEnServidorSinTotales(benchmark::State& s) { guardarEnServidor(s, false); }

BENCHMARK(BM_SaldosCuentas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaldosRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AuxiliarTercero)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AuxiliarTerceroRaw)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AuxiliarUnTercero)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AuxiliarUnTerceroRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GuardarConTotales)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_GuardarSinTotales)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_GuardarEnServidorConTotales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);
BENCHMARK(BM_GuardarEnServidorSinTotales)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the reports form needs no display
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  generar();
  crearGuardarEnServidor();
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [a, b] : {std::pair{"BM_SaldosCuentas", "BM_SaldosRaw"},
                             std::pair{"BM_AuxiliarTercero", "BM_AuxiliarTerceroRaw"},
                             std::pair{"BM_AuxiliarUnTercero", "BM_AuxiliarUnTerceroRaw"}})
    if (const double r = reporter.ratio(a, b))
      std::printf("%-20s %.2fx raw (medians, real time)\n", a, r);
  if (reporter.medians.count("BM_GuardarConTotales") &&
      reporter.medians.count("BM_GuardarSinTotales"))
    std::printf("%-20s %+.3f ms per voucher (medians, real time)\n", "BM_GuardarConTotales",
                (reporter.medians.at("BM_GuardarConTotales").first -
                 reporter.medians.at("BM_GuardarSinTotales").first) /
                    1000);
  if (reporter.medians.count("BM_GuardarEnServidorConTotales") &&
      reporter.medians.count("BM_GuardarEnServidorSinTotales")) {
    const double con = reporter.medians.at("BM_GuardarEnServidorConTotales").first / kVecesServidor,
                 sin = reporter.medians.at("BM_GuardarEnServidorSinTotales").first / kVecesServidor;
    std::printf("%-20s %+.3f ms per voucher in the server (%.3f ms against %.3f ms, medians)\n",
                "guardar en servidor", con - sin, con, sin);
    const double cpuCon = reporter.counter("BM_GuardarEnServidorConTotales", "cpu_servidor_ms"),
                 cpuSin = reporter.counter("BM_GuardarEnServidorSinTotales", "cpu_servidor_ms");
    if (cpuCon > 0)
      std::printf("%-20s %+.3f ms of the server's processor time per voucher (%.3f against %.3f)\n",
                  "guardar en servidor", cpuCon - cpuSin, cpuCon, cpuSin);
  }
  if (const double r = reporter.ratio("BM_AuxiliarUnTercero", "BM_AuxiliarUnTerceroRaw"))
    bench::informarObjetivo("auxiliares_bench", "el auxiliar de un tercero en el año", r,
                            reporter.medians.at("BM_AuxiliarUnTercero").first,
                            reporter.medians.at("BM_AuxiliarUnTerceroRaw").first,
                            "the same rows read raw, the same bytes written and the program "
                            "started (real time)",
                            1.2);
  if (reporter.medians.count("BM_AuxiliarUnTercero"))
    std::printf("%-20s %.0f ms for one third party's year (median, real time)\n",
                "BM_AuxiliarUnTercero", reporter.medians.at("BM_AuxiliarUnTercero").first);
  benchmark::Shutdown();
  ejecutar("DROP PROCEDURE bench_guardar");
  sesion().f->close();
  std::filesystem::remove_all(sesion().carpeta);
  bench::borrarBase(bench::target(kDatabase));
  mysql_close(conexion());
  return reporter.failed ? 1 : 0;
}
