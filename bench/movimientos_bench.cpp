// The movement reports on a generated year shaped like a chart of accounts
// (classes, groups, accounts and 600 posting subaccounts; 5,000 third parties;
// 1M lines in 360,000 vouchers; TESKAL_BENCH_LINEAS scales it), each beside
// its raw baseline:
//   - the balance by levels of a year against the covering-index aggregate
//     over the lines (goal: 0.05 s);
//   - the general ledger's movement lines of every posting account, one
//     routine call per account, against the plain statement over the whole
//     range run through Connector/C (goal: 1.2x);
//   - the error check's statement over the year through the data layer,
//     every column read, against the raw statement (goal: 1.2x);
//   - a whole "Auxiliar General 1" run with its data file (reported);
//   - the auxiliary by third party's data file against a raw buffered write
//     of the same bytes (goal: 1.5x).
//
//   ./teskal db start && ./build/ci/bin/movimientos_bench
// It creates and drops the database "teskal_bench_movimientos".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "bench/lineas_auxgen_sql.h"
#include "common/report/report_data_file.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/year.h"
#include "reporting/balance_niveles.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/movimientos.h"

namespace {

using namespace teskal;
namespace fs = std::filesystem;

constexpr const char* kDatabase = "teskal_bench_movimientos";

long lineas() { return bench::benchLines(); }

// Connects on the first call and then hands out the same handle, so a result must be read to its
// end and freed before the next statement. main closes it.
MYSQL* crudo() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

// The data layer's own connection, apart from crudo(). Its first use is in generar, after the
// migration; the session setting and the temporary table made there exist on this connection
// alone.
data::Connection& conexion() {
  static data::Connection c(bench::connectionText(kDatabase));
  return c;
}

std::size_t leer(const std::string& sql) { return bench::rawReadFirst(crudo(), sql); }

// The process id keeps two runs at once out of each other's files. This only names the folder;
// main removes it with all it holds.
const fs::path& carpeta() {
  static const fs::path p = fs::temp_directory_path() / ("tkbench-" + std::to_string(getpid()));
  return p;
}

// Fills the tables in dependency order: accounts come from aux_cuentas, lines point at voucher ids
// by number, and the document and base rows are read back from the lines. With n = 1,000,000 there
// are 360,000 vouchers.
void generar() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t, {false, 2026});
  const long n = lineas();
  const long vouchers = n * 36 / 100;
  data::Connection& c = conexion();
  // The recursive series below add one row per iteration, up to n for the lines, so this limit has
  // to stay above the number of lines.
  c.execute("SET SESSION max_recursive_iterations = 100000000");
  // The generated vouchers use CE and RC alone, both with com_ctb_mov 'M', so the ledger
  // statement's filter on 'M' and 'C' lets all of them through.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
      "(1, 'AP', 'Apertura', 1, 'S'), (1, 'CE', 'Egreso', 1, 'M'), (1, 'RC', 'Recibo', 1, 'M'), "
      "(1, 'CI', 'Cierre', 1, 'C')");
  // 600 posting subaccounts: class, group, account and subaccount out of i.
  c.execute(
      "CREATE TEMPORARY TABLE aux_cuentas (i INT PRIMARY KEY, cod VARCHAR(20)) "
      "WITH RECURSIVE n AS (SELECT 0 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
      "SELECT i, CONCAT(1 + i % 9, 1 + (i DIV 9) % 5, LPAD(5 + (i DIV 45) % 4, 2, '0'), "
      "LPAD(5 + 5 * (i DIV 180), 2, '0')) AS cod FROM n");
  // For i = 100 the pieces are 2, 2, 07 and 05: code 220705, padded with zeros to 20 places. The
  // mixed divisors 9, 45 and 180 give each i below 600 its own code. The digits of '1122' add up
  // to the code's six places.
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
      "puc_doc, puc_bp, puc_tipo_banco) SELECT 1, 2026, RPAD(cod, 20, '0'), RPAD('1122', 20, "
      "'0'), CONCAT('Subcuenta ', cod), 'Aux', IF(LEFT(cod, 1) IN ('2', '3', '4'), 'Cre', 'Deb'), "
      "i % 7 = 0, i % 11 = 0, i % 13 = 0 FROM aux_cuentas");
  // The upper levels are prefixes of the same codes: 9 of one digit, 45 of two and 180 of four,
  // DISTINCT folding the 600 rows. The second parameter is how many digits of '1122' to keep, so
  // that they add up to the prefix length: 1, 1+1, 1+1+2.
  for (int largo : {1, 2, 4})
    c.execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
        "puc_nat) SELECT DISTINCT 1, 2026, RPAD(LEFT(cod, ?), 20, '0'), RPAD(LEFT('1122', ?), 20, "
        "'0'), CONCAT('Mayor ', LEFT(cod, ?)), 'May', IF(LEFT(cod, 1) IN ('2', '3', '4'), 'Cre', "
        "'Deb') FROM aux_cuentas",
        {largo,
         largo == 1   ? 1
         : largo == 2 ? 2
                      : 3,
         largo});
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
      "SELECT 800000000 + i, CONCAT('Tercero ', i) FROM n");
  // Dividing by vouchers + 1 keeps the last voucher inside the year: 360,000 * 365 DIV 360,001 is
  // 364 days after 1 January, which is 31 December. Every 97th voucher is annulled, though its
  // lines keep their amounts in the detail table.
  c.execute(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(vouchers) +
      ") SELECT i, 1, ELT(1 + i % 3, 'CE', 'RC', 'CE'), i, "
      "MAKEDATE(2026, 1) + INTERVAL (i * 365 DIV " +
      std::to_string(vouchers + 1) + ") DAY, IF(i % 97 = 0, 'Anulado', 'Activo') FROM n");
  c.execute(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_cen, lmov_proy, "
      "lmov_concepto, lmov_debito, lmov_credito) "
      "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
      std::to_string(n) + ") SELECT 1 + (i - 1) % " + std::to_string(vouchers) +
      ", IF(i % 5000 = 0, '999999', (SELECT cod FROM aux_cuentas a WHERE a.i = (n.i * 7) % 600)), "
      "800000001 + (i * 13) % 5000, ELT(1 + i % 3, '10', '20', '30'), IF(i % 5 = 0, 'P1', ''), "
      "'Movimiento', IF(i % 2, (i % 1000) * 10, 0), IF(i % 2, 0, (i % 1000) * 10) FROM n");
  // Only some lines get a document or a base, so the ledger's LEFT JOINs meet both found and
  // absent rows. Both inserts need the lmov_id values of the lines already stored.
  c.execute(
      "INSERT INTO movctb_doc_2026 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) SELECT mov_id, "
      "lmov_id, 'FC', lmov_id FROM movctb_det_2026 WHERE lmov_id % 4 = 0");
  c.execute(
      "INSERT INTO movctb_bas_2026 (mov_id, lmov_id, lbas_base, lbas_por) SELECT mov_id, lmov_id, "
      "1000, 2.5 FROM movctb_det_2026 WHERE lmov_id % 6 = 0");
  // Statistics are refreshed after the bulk load, so the optimizer plans both sides of each
  // comparison from the filled tables.
  c.execute("ANALYZE TABLE movctb_det_2026, movctb_cab_2026");
  c.execute("CALL sp_rehacer_totmes(1, 2026)");
}

using Sesion = bench::SesionReportes;

// One session serves all the benches that go through the reports form. main closes its form at the
// end, and that call builds the session if no bench has, so the database must still exist then.
Sesion& sesion() {
  static Sesion s(kDatabase, carpeta());
  return s;
}

erp::reports::PeriodoInforme anio() { return {"2026", "2026/01/01", "2026/12/31"}; }

// Asks for the same balance as BM_BalanceNiveles and drops the rows marked 'May', the mark generar
// gives to classes, groups and accounts.
std::vector<erp::reports::FilaBalance> cuentasAuxiliares() {
  std::vector<erp::reports::FilaBalance> r;
  for (auto& fila : erp::reports::balancePorNiveles(conexion(), 1, "2026/01/01", "2026/12/31", "1",
                                                    "99999999999999999999", true))
    if (fila.mayor != "May") r.push_back(fila);
  return r;
}

// Judged in main by its time in milliseconds; the raw aggregate beside it is only for reference.
void BM_BalanceNiveles(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s)
    filas = erp::reports::balancePorNiveles(conexion(), 1, "2026/01/01", "2026/12/31", "1",
                                            "99999999999999999999", true)
                .size();
  s.counters["filas"] = static_cast<double>(filas);
}

// Groups by the line's own account and adds up no higher levels. It needs no date condition,
// because generar dates every voucher within 2026.
void BM_BalanceRaw(benchmark::State& s) {
  for (auto _ : s)
    leer(
        "SELECT d.lmov_cta, SUM(d.lmov_debito), SUM(d.lmov_credito) FROM movctb_det_2026 d "
        "JOIN movctb_cab_2026 c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_estado = "
        "'Activo' AND d.lmov_cta BETWEEN '1' AND '99999999999999999999' GROUP BY d.lmov_cta");
}

// Times more than reading: each pass also writes the lines of all the accounts to one new data
// file. The session and the account list are made before the loop, outside the measured time.
void BM_LineasAuxGen(benchmark::State& s) {
  sesion();
  const auto cuentas = cuentasAuxiliares();
  std::size_t filas = 0;
  for (auto _ : s) {
    fs::remove(carpeta() / "lineas.KWD");
    common::ArchivoInforme a;
    std::string error;
    if (!a.crear(carpeta() / "lineas.KWD", {.ancho = 700, .sinBlancosFinales = true}, error))
      throw std::runtime_error(error);
    filas = 0;
    // Each account's lines are read and written before the next account is asked for, so the file
    // follows the order of the balance's rows.
    for (const auto& cuenta : cuentas)
      filas += erp::reports::lineasAuxGen(
          a, erp::reports::leerLineasAuxGen(conexion(), anio(), cuenta.codigo, true), cuenta);
    a.terminar(error);
  }
  s.counters["filas"] = static_cast<double>(filas);
  s.counters["cuentas"] = static_cast<double>(cuentas.size());
}

// A statement's answers folded into one hash as they stream, their rows
// counted: the routine's answer and the baseline's are compared without
// holding a year's lines in memory.
std::pair<std::size_t, std::size_t> huella(const std::string& sql) {
  // Sends the statement by length and streams its rows, which occupies the connection until the
  // last one is fetched.
  MYSQL* m = crudo();
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  std::size_t h = 0, filas = 0;
  // A CALL answers with its result sets and then a closing status without columns, for which
  // mysql_use_result gives null. The loop has to go through that status too, or the next statement
  // on this connection would be out of sync.
  do {
    if (MYSQL_RES* r = mysql_use_result(m)) {
      const unsigned columnas = mysql_num_fields(r);
      while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* len = mysql_fetch_lengths(r);
        // Multiplying before mixing in each value makes the hash depend on the order of columns
        // and rows, so a different sort shows up as well. NULL is hashed as the two characters \N,
        // which keeps it apart from an empty string.
        for (unsigned i = 0; i < columnas; ++i)
          h = h * 1000003 ^ std::hash<std::string_view>{}(row[i] ? std::string_view(row[i], len[i])
                                                                 : std::string_view("\\N"));
        ++filas;
      }
      mysql_free_result(r);
    }
  } while (mysql_next_result(m) == 0);
  return {h, filas};
}

// The general ledger's lines read by the plain statement through Connector/C,
// checked first against the routine the program calls.
void BM_LineasAuxGenRaw(benchmark::State& s) {
  // Runs before the timed loop and compares both hash and row count. One call covers the whole
  // account range here. A column added to the routine must be added to kLineasAuxGen in the same
  // position, or this throws.
  if (huella(bench::kLineasAuxGen) != huella("CALL sp_reporte_ctbauxgen_lineas(1, '2026/01/01', "
                                             "'2026/12/31', '1', '99999999999999999999', 's')"))
    throw std::runtime_error("la línea base no lee las líneas del auxiliar general");
  std::size_t filas = 0;
  for (auto _ : s) filas = leer(bench::kLineasAuxGen);
  s.counters["filas"] = static_cast<double>(filas);
}

// Reads the columns by name through the recordset, each as text, so that the work is comparable
// with the raw side reading every column.
void BM_Errores(benchmark::State& s) {
  const std::string sql = data::substituteYear(erp::reports::sentenciaErrores(), "2026");
  const char* columnas[] = {"mov_tipo",   "mov_num",   "mov_fec",     "lmov_id",
                            "lmov_cta",   "puc_nom",   "puc_ma",      "lmov_ter",
                            "ter_nombre", "lmov_suc",  "suc_nombre",  "lmov_cen",
                            "cen_nombre", "lmov_proy", "proy_nombre", "diferencia"};
  std::size_t filas = 0;
  for (auto _ : s) {
    data::Recordset rs;
    // The six values follow the order of the statement's placeholders, company and date range
    // twice over; BM_ErroresRaw lists the same values in the same order.
    rs.openForwardOnly(conexion(), sql,
                       {1, "2026/01/01", "2026/12/31", 1, "2026/01/01", "2026/12/31"});
    filas = 0;
    for (; !rs.eof(); rs.moveNext(), ++filas)
      for (const char* c : columnas) benchmark::DoNotOptimize(rs[c].str());
  }
  s.counters["filas"] = static_cast<double>(filas);
}

void BM_ErroresRaw(benchmark::State& s) {
  std::string sql = data::substituteYear(erp::reports::sentenciaErrores(), "2026");
  // Each pass fills the first placeholder left, which works because no value contains a question
  // mark. The dates carry their own quotes. With fewer than six placeholders, find gives npos and
  // replace throws.
  for (const char* v : {"1", "'2026/01/01'", "'2026/12/31'", "1", "'2026/01/01'", "'2026/12/31'"})
    sql.replace(sql.find('?'), 1, v);
  std::size_t filas = 0;
  for (auto _ : s) filas = leer(sql);
  s.counters["filas"] = static_cast<double>(filas);
}

// The report is chosen once, and each pass generates it through the form. Deleting its files is
// left out of the time, and the next pass starts without them.
void BM_ErroresCompleto(benchmark::State& s) {
  Sesion& x = sesion();
  x.elegir("Errores en Comprobantes de Movimiento");
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

void BM_AuxGenCompleto(benchmark::State& s) {
  Sesion& x = sesion();
  // Chosen again here because the session is shared and the benches may run interleaved, so
  // another report can be the current one.
  x.elegir("Auxiliar General 1");
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

// The data file of "Auxiliar por Tercero" for the year, its lines once.
const std::vector<std::string>& lineasAuxTer() {
  // Runs once, on the first call, which both file benches make before their timed loops. The files
  // must be read before limpiarArchivos removes them.
  static const std::vector<std::string> r = [] {
    Sesion& x = sesion();
    x.elegir("Auxiliar por Tercero");
    x.generarSinFallos();
    std::vector<std::string> l;
    for (const auto& e : fs::recursive_directory_iterator(carpeta() / "temp"))
      if (e.path().extension() == ".KWD") {
        std::ifstream in(e.path());
        for (std::string s; std::getline(in, s);) {
          // getline takes off the line feed and this the carriage return, since the raw bench adds
          // both again to each line.
          if (!s.empty() && s.back() == '\r') s.pop_back();
          l.push_back(s);
        }
      }
    x.limpiarArchivos();
    return l;
  }();
  return r;
}

void BM_ArchivoAuxTer(benchmark::State& s) {
  const auto& l = lineasAuxTer();
  for (auto _ : s) {
    fs::remove(carpeta() / "auxter.KWD");
    common::ArchivoDatosReporte archivo;
    std::string error;
    archivo.crear(carpeta() / "auxter.KWD", {.ancho = 700, .sinBlancosFinales = true}, error);
    archivo.plantilla("CTBAUXTER");
    // Starts at 1 because the first line read is left out, the call to plantilla taking its place.
    for (std::size_t i = 1; i < l.size(); ++i) archivo.linea(l[i]);
    archivo.cerrar(error);
  }
  s.counters["lineas"] = static_cast<double>(l.size());
}

// Writes line by line through stdio's buffer, the first line included. The joined string serves
// only to count the bytes and is built outside the timed loop.
void BM_ArchivoAuxTerRaw(benchmark::State& s) {
  const auto& l = lineasAuxTer();
  std::string bytes;
  for (const auto& x : l) bytes += x + "\r\n";
  for (auto _ : s) {
    FILE* out = std::fopen((carpeta() / "auxter_raw.KWD").c_str(), "wb");
    for (const auto& x : l) {
      std::fwrite(x.data(), 1, x.size(), out);
      std::fwrite("\r\n", 1, 2, out);
    }
    std::fclose(out);
  }
  s.counters["bytes"] = static_cast<double>(bytes.size());
}

// main looks the medians up by these function names, so renaming one means changing its string
// there too. The balance pair leaves the number of iterations to the library; the others fix it.
BENCHMARK(BM_BalanceNiveles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BalanceRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineasAuxGen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LineasAuxGenRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Errores)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ErroresRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ErroresCompleto)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AuxGenCompleto)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ArchivoAuxTer)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ArchivoAuxTerRaw)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the form's text measures need no display
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("movimientos_bench", generar)) return 1;
  crudo();  // connected while its database exists, closed at the end
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  // A ratio of zero counts as no measurement and skips the pair, so t.at is reached only when
  // there is something to report.
  for (const auto& [a, b, que, contra, objetivo] :
       {std::tuple{"BM_LineasAuxGen", "BM_LineasAuxGenRaw",
                   "las líneas de movimiento del año de todas las subcuentas",
                   "the plain statement run through Connector/C (real time)", 1.2},
        std::tuple{"BM_Errores", "BM_ErroresRaw", "la revisión de errores del año",
                   "the raw statement, every column read (real time)", 1.2},
        std::tuple{"BM_ArchivoAuxTer", "BM_ArchivoAuxTerRaw",
                   "el archivo de datos del auxiliar por tercero",
                   "a raw buffered write of the same bytes (real time)", 1.5}})
    if (const double r = reporter.ratio(a, b))
      bench::informarObjetivo("movimientos_bench", que, r, t.at(a).first, t.at(b).first, contra,
                              objetivo);
  // The balance by levels has a time for its goal, not a ratio.
  if (const double r = reporter.ratio("BM_BalanceNiveles", "BM_BalanceRaw")) {
    // The median is in milliseconds because the benchmark is registered with that unit, and the
    // comparison with 50 below relies on it.
    const double ms = t.at("BM_BalanceNiveles").first;
    char porque[96];
    std::snprintf(porque, sizeof porque, "its goal is 50 ms, not a ratio: %s (%.3g ms)",
                  ms <= 50 ? "met" : "missed", ms);
    bench::informarSinObjetivo("movimientos_bench", "el balance por niveles del año", porque, r, ms,
                               t.at("BM_BalanceRaw").first,
                               "the covering-index aggregate over the lines (real time)");
  }
  benchmark::Shutdown();
  // The form is closed while its database still exists; then come the drop, the raw connection and
  // the folder.
  sesion().f->close();
  bench::borrarBase(bench::target(kDatabase));
  mysql_close(crudo());
  fs::remove_all(carpeta());
  // Only reporter.failed decides the exit code; the goals reported above are not consulted here.
  return reporter.failed ? 1 : 0;
}
