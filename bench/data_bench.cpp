// Data-access layer against plain Connector/C, each beside the same work done
// with the raw client calls:
//   - reading 100,000 rows through a Recordset;
//   - streaming a year of movement lines (TESKAL_BENCH_LINEAS rows, a million
//     unless told) through a
//     forward-only Recordset, with the memory it grows by (it must stay flat;
//     a stored Recordset of the same rows is measured beside it);
//   - inserting 10,000 rows through addNew/set/update (row by row) and with one
//     multi-row insert (Connection::insertRows), beside raw row-by-row and raw
//     multi-row statements.
// Prints the ratios at the end.
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/dev/bin/data_bench
// or the run command's (./teskal db start: var/db/mysql.sock, port 33061):
//   ./teskal db start && ./build/dev/bin/data_bench
// (use a Release build: TESKAL_PRESET=ci ./teskal build, then build/ci/bin/data_bench).
// It creates and drops the database "teskal_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/records/decimal.h"

namespace {

using namespace teskal::data;

constexpr int kReadRows = 100'000;
// Read at startup because the size can be set from outside. The same value sizes bench_year and is
// the row count the streaming loops check, so a short read is noticed.
const int kYearRows = static_cast<int>(teskal::bench::benchLines());
constexpr int kInsertRows = 10'000;
constexpr const char* kDatabase = "teskal_bench";
// The raw loops read these columns by position, from cod at 1 to cant at 5, so reordering the list
// breaks them while the Recordset loops, which go by name, still work. The year's query has the
// same columns but no ORDER BY, as nothing depends on its order.
constexpr const char* kReadSql =
    "SELECT id, cod, nom, valor, fecha, cant FROM bench_rows ORDER BY id";
constexpr const char* kYearSql = "SELECT id, cod, nom, valor, fecha, cant FROM bench_year";

using teskal::bench::socketPath;
using teskal::bench::socketUser;

std::string connectionText() { return teskal::bench::connectionText(kDatabase); }

MYSQL* rawConnect() { return teskal::bench::rawConnect(kDatabase); }

// The length is passed explicitly, so the text may hold any bytes. A failure is thrown with the
// server's message.
void rawQuery(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
}

void setUpDatabase() {
  // No database is named because it may not exist yet; USE selects it once it has been created.
  Connection c("SOCKET=" + socketPath() + ";UID=" + socketUser() + ";PWD=;");
  c.execute(std::string("DROP DATABASE IF EXISTS ") + kDatabase);
  c.execute(std::string("CREATE DATABASE ") + kDatabase + " CHARACTER SET utf8mb4");
  c.execute(std::string("USE ") + kDatabase);
  // The three tables share this shape. Only nom, valor and fecha can be NULL among the columns
  // read, which is why the raw loops test those three and not cod or cant.
  const char* columns =
      " (id INT AUTO_INCREMENT PRIMARY KEY, cod VARCHAR(20) NOT NULL, nom VARCHAR(100) NULL, "
      "valor DECIMAL(16,2) NULL, fecha DATE NULL, cant INT NOT NULL DEFAULT 0, "
      "estado CHAR(1) NOT NULL DEFAULT 'A')";
  c.execute(std::string("CREATE TABLE bench_rows") + columns);
  c.execute(std::string("CREATE TABLE bench_insert") + columns);
  // seq_1_to_N is a table of MariaDB's sequence engine, which yields the numbers without a loop.
  // Row 100 becomes P100, 125.00, 2026-04-11 and 100.
  c.execute(
      "INSERT INTO bench_rows (cod, nom, valor, fecha, cant) SELECT CONCAT('P', seq), "
      "CONCAT('Producto número ', seq), seq * 1.25, DATE_ADD('2026-01-01', INTERVAL seq % 365 "
      "DAY), "
      "seq % 1000 FROM seq_1_to_" +
      std::to_string(kReadRows));
  c.execute(std::string("CREATE TABLE bench_year") + columns);
  // The factor 0.75 keeps the amounts exact in two decimals: row 3 has 2.25. Dates wrap after 365
  // days, so they stay within 2026.
  c.execute(
      "INSERT INTO bench_year (cod, nom, valor, fecha, cant) SELECT CONCAT('M', seq), "
      "CONCAT('Movimiento de inventario ', seq), seq * 0.75, "
      "DATE_ADD('2026-01-01', INTERVAL seq % 365 DAY), seq % 1000 FROM seq_1_to_" +
      std::to_string(kYearRows));
}

// Resident memory of the process now, in bytes.
double residentBytes() {
  // The first two fields of statm are the total and resident sizes in pages, so the second is
  // scaled by the page size. If the file cannot be read both stay at zero, and the growth comes
  // out as zero.
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The most the resident memory grew above where a read started.
class MemoryWatch {
 public:
  // The starting point is taken on construction, so the watch has to be created before the query
  // whose buffers it should count.
  MemoryWatch() : start_(residentBytes()) {}
  void sample(int row) {
    // Reading statm opens a file, so it is done once per 65,536 rows to keep it out of the timing:
    // 15 times in a million rows.
    if (row % 65536 == 0) peak_ = std::max(peak_, residentBytes() - start_);
  }
  double growthMb() {
    // One last sample covers reads shorter than the interval and growth since the last one. The
    // peak starts at zero, so memory given back never shows as negative growth.
    peak_ = std::max(peak_, residentBytes() - start_);
    return peak_ / (1024.0 * 1024.0);
  }

 private:
  double start_;
  double peak_ = 0;
};

// --- reading -----------------------------------------------------------------

void BM_ReadRaw(benchmark::State& state) {
  MYSQL* m = rawConnect();
  for (auto _ : state) {
    rawQuery(m, kReadSql);
    // The whole result is copied to the client before the first row is handled, so the loop below
    // no longer waits on the server.
    MYSQL_RES* r = mysql_store_result(m);
    std::int64_t sum = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      // The lengths belong to the row just fetched, so they must be asked for again after each
      // fetch.
      unsigned long* len = mysql_fetch_lengths(r);
      // The bytes are copied into a string as the Recordset loop does with str(), so both sides
      // pay for the same copies.
      std::string cod(row[1], len[1]);
      std::string nom = row[2] ? std::string(row[2], len[2]) : std::string();
      // NULL, or text that does not parse, becomes zero.
      teskal::Decimal valor =
          row[3] ? teskal::Decimal::parse(std::string_view(row[3], len[3])).value_or(0) : 0;
      std::string fecha = row[4] ? std::string(row[4], len[4]) : std::string();
      std::int64_t cant = 0;
      std::from_chars(row[5], row[5] + len[5], cant);
      // Adding the sizes makes the sum depend on the three strings, so the compiler cannot drop
      // building them.
      sum += cant + static_cast<std::int64_t>(cod.size() + nom.size() + fecha.size());
      benchmark::DoNotOptimize(valor);
    }
    mysql_free_result(r);
    benchmark::DoNotOptimize(sum);
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kReadRows);
}

void BM_ReadRecordset(benchmark::State& state) {
  Connection conn(connectionText());
  for (auto _ : state) {
    // Built inside the loop, so each iteration runs the query and reads it from the first row;
    // only the connection is left out of the timing.
    Recordset rs(conn, kReadSql);
    std::int64_t sum = 0;
    while (!rs.eof()) {
      std::string cod = rs["cod"].str();
      std::string nom = rs["nom"].str();
      teskal::Decimal valor = rs["valor"].decimal();
      std::string fecha = rs["fecha"].str();
      std::int64_t cant = rs["cant"].int64();
      sum += cant + static_cast<std::int64_t>(cod.size() + nom.size() + fecha.size());
      benchmark::DoNotOptimize(valor);
      rs.moveNext();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kReadRows);
}

// --- streaming a year ----------------------------------------------------------

void BM_StreamRaw(benchmark::State& state) {
  MYSQL* m = rawConnect();
  double growth = 0;
  for (auto _ : state) {
    MemoryWatch watch;
    rawQuery(m, kYearSql);
    // Rows arrive from the server as they are fetched, so client memory does not grow with the
    // result. Until they are read to the end and the result is freed, the connection can take no
    // other query.
    MYSQL_RES* r = mysql_use_result(m);
    std::int64_t sum = 0;
    int n = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      unsigned long* len = mysql_fetch_lengths(r);
      std::string cod(row[1], len[1]);
      std::string nom = row[2] ? std::string(row[2], len[2]) : std::string();
      teskal::Decimal valor =
          row[3] ? teskal::Decimal::parse(std::string_view(row[3], len[3])).value_or(0) : 0;
      std::string fecha = row[4] ? std::string(row[4], len[4]) : std::string();
      std::int64_t cant = 0;
      std::from_chars(row[5], row[5] + len[5], cant);
      sum += cant + static_cast<std::int64_t>(cod.size() + nom.size() + fecha.size());
      benchmark::DoNotOptimize(valor);
      watch.sample(++n);
    }
    // When streaming, a fetch returns null both at the end and on an error midway, so the count is
    // what tells a full read from a broken one.
    if (n != kYearRows) state.SkipWithError("filas de menos");
    mysql_free_result(r);
    benchmark::DoNotOptimize(sum);
    growth = std::max(growth, watch.growthMb());
  }
  mysql_close(m);
  state.counters["crece_MB"] = growth;
  state.SetItemsProcessed(state.iterations() * kYearRows);
}

// The same loop over a Recordset, forward-only (streaming) or stored.
void readYear(benchmark::State& state, bool forwardOnly) {
  Connection conn(connectionText());
  double growth = 0;
  for (auto _ : state) {
    MemoryWatch watch;
    // Opened empty so that the mode can be chosen at run time; the loop after it is the same for
    // both.
    Recordset rs;
    if (forwardOnly)
      rs.openForwardOnly(conn, kYearSql);
    else
      rs.open(conn, kYearSql);
    std::int64_t sum = 0;
    int n = 0;
    while (!rs.eof()) {
      std::string cod = rs["cod"].str();
      std::string nom = rs["nom"].str();
      teskal::Decimal valor = rs["valor"].decimal();
      std::string fecha = rs["fecha"].str();
      std::int64_t cant = rs["cant"].int64();
      sum += cant + static_cast<std::int64_t>(cod.size() + nom.size() + fecha.size());
      benchmark::DoNotOptimize(valor);
      watch.sample(++n);
      rs.moveNext();
    }
    if (n != kYearRows) state.SkipWithError("filas de menos");
    benchmark::DoNotOptimize(sum);
    // The Recordset is still alive here, so the rows it holds in stored mode are part of this
    // measure.
    growth = std::max(growth, watch.growthMb());
  }
  state.counters["crece_MB"] = growth;
  state.SetItemsProcessed(state.iterations() * kYearRows);
}

void BM_StreamRecordset(benchmark::State& state) { readYear(state, true); }
void BM_StoredRecordsetYear(benchmark::State& state) { readYear(state, false); }

// --- inserting ---------------------------------------------------------------

std::string codeOf(int i) {
  std::string s = "N";
  s += std::to_string(i);
  return s;
}

// The quotes give the escaping real work, and the accented letters make the byte length exceed the
// character count.
std::string nameOf(int i) {
  std::string s = "Artículo 'nuevo' número ";
  s += std::to_string(i);
  return s;
}

void BM_InsertRaw(benchmark::State& state) {
  MYSQL* m = rawConnect();
  for (auto _ : state) {
    // Emptying the table is not part of the measure. TRUNCATE commits implicitly, so it has to
    // come before the transaction starts.
    state.PauseTiming();
    rawQuery(m, "TRUNCATE TABLE bench_insert");
    state.ResumeTiming();
    // One transaction for the 10,000 rows avoids paying a commit per row, and matches the
    // Transaction in BM_InsertAddNew.
    rawQuery(m, "START TRANSACTION");
    for (int i = 0; i < kInsertRows; ++i) {
      const std::string cod = codeOf(i);
      const std::string nom = nameOf(i);
      // Escaping can double each byte and adds a terminator, hence twice the size plus one. The
      // buffer is then cut to the length returned.
      std::string escCod(cod.size() * 2 + 1, '\0'), escNom(nom.size() * 2 + 1, '\0');
      escCod.resize(mysql_real_escape_string(m, escCod.data(), cod.data(), cod.size()));
      escNom.resize(mysql_real_escape_string(m, escNom.data(), nom.data(), nom.size()));
      // The integer is the amount in hundredths: row 3 gives 375, that is 3.75. The other insert
      // benchmarks build the same amounts.
      const teskal::Decimal valor = teskal::Decimal::fromScaled(i * 125, 2);
      rawQuery(m, "INSERT INTO bench_insert (cod, nom, valor, fecha, cant) VALUES ('" + escCod +
                      "','" + escNom + "'," + valor.toString() + ",'2026-03-05'," +
                      std::to_string(i % 1000) + ")");
    }
    rawQuery(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kInsertRows);
}

void BM_InsertAddNew(benchmark::State& state) {
  Connection conn(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    conn.execute("TRUNCATE TABLE bench_insert");
    state.ResumeTiming();
    Transaction tx(conn);
    // The condition is never true, so the query brings the columns for addNew to fill without
    // reading rows.
    Recordset rs(conn, "SELECT * FROM bench_insert WHERE 1=0");
    for (int i = 0; i < kInsertRows; ++i) {
      rs.addNew();
      rs.set("cod", codeOf(i));
      rs.set("nom", nameOf(i));
      rs.set("valor", teskal::Decimal::fromScaled(i * 125, 2));
      rs.set("fecha", Value::date("2026-03-05"));
      rs.set("cant", i % 1000);
      // Each update sends its own row, which makes this the counterpart of the row-by-row raw
      // insert.
      rs.update();
    }
    // The commit falls inside the timed section, as it does on the raw side.
    tx.commit();
  }
  state.SetItemsProcessed(state.iterations() * kInsertRows);
}

std::string escaped(MYSQL* m, const std::string& text) {
  std::string out(text.size() * 2 + 1, '\0');
  out.resize(mysql_real_escape_string(m, out.data(), text.data(), text.size()));
  return out;
}

void BM_InsertRawMultiRow(benchmark::State& state) {
  MYSQL* m = rawConnect();
  for (auto _ : state) {
    state.PauseTiming();
    rawQuery(m, "TRUNCATE TABLE bench_insert");
    state.ResumeTiming();
    std::string sql = "INSERT INTO bench_insert (cod, nom, valor, fecha, cant) VALUES ";
    // Reserving about 100 bytes per row, a million in total, avoids reallocations while the text
    // grows. The finished statement must fit the server's packet limit, so raising kInsertRows may
    // also need a larger limit there.
    sql.reserve(kInsertRows * 100);
    for (int i = 0; i < kInsertRows; ++i) {
      if (i > 0) sql += ',';
      sql += "('" + escaped(m, codeOf(i)) + "','" + escaped(m, nameOf(i)) + "'," +
             teskal::Decimal::fromScaled(i * 125, 2).toString() + ",'2026-03-05'," +
             std::to_string(i % 1000) + ")";
    }
    // A single statement commits by itself, so no explicit transaction is needed.
    rawQuery(m, sql);
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kInsertRows);
}

// As a batch loop uses it: one vector of values, filled again for each batch.
void BM_InsertRows(benchmark::State& state) {
  Connection conn(connectionText());
  std::vector<Value> values;
  // Five values per row make 50,000. The vector lives outside the loop, and clear keeps its
  // capacity, so later iterations do not allocate it again.
  values.reserve(kInsertRows * 5);
  for (auto _ : state) {
    state.PauseTiming();
    conn.execute("TRUNCATE TABLE bench_insert");
    state.ResumeTiming();
    // The same date on every row, as the raw statement has it.
    const Value fecha = Value::date("2026-03-05");
    values.clear();
    for (int i = 0; i < kInsertRows; ++i) {
      // The list is flat, row after row, so the five values must be added in the order of the
      // columns named in insertRows; swapping two would put them in the wrong columns.
      values.emplace_back(codeOf(i));
      values.emplace_back(nameOf(i));
      values.emplace_back(teskal::Decimal::fromScaled(i * 125, 2));
      values.push_back(fecha);
      values.emplace_back(i % 1000);
    }
    conn.insertRows("bench_insert", {"cod", "nom", "valor", "fecha", "cant"}, values);
  }
  state.SetItemsProcessed(state.iterations() * kInsertRows);
}

// Each repetition gives one timing averaged over its iterations, and the medians are taken across
// repetitions. The slower year reads and row-by-row inserts run fewer iterations.
BENCHMARK(BM_ReadRaw)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_ReadRecordset)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);
BENCHMARK(BM_StreamRaw)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_StreamRecordset)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_StoredRecordsetYear)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_InsertRawMultiRow)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_InsertRows)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
BENCHMARK(BM_InsertAddNew)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // Interleaving mixes the repetitions of the different benchmarks, so a slow spell of the machine
  // does not fall on one side of a pair only.
  teskal::bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!teskal::bench::preparar("data_bench", setUpDatabase)) return 1;
  teskal::bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The data layer's own costs: the docs set them no target; the ratios are
  // read beside the raw client's.
  const auto& t = reporter.medians;
  // The data layer's benchmark comes first and the raw one second, so a ratio above 1 is the
  // layer's extra time. A zero ratio skips the pair before its medians are looked up.
  for (const auto& [ours, raw, que, contra] :
       {std::tuple{"BM_ReadRecordset", "BM_ReadRaw", "100.000 filas leídas por un Recordset",
                   "the raw client calls (real time)"},
        std::tuple{"BM_StreamRecordset", "BM_StreamRaw",
                   "las líneas de un año por un Recordset de solo avance",
                   "the raw client calls, streamed (real time)"},
        std::tuple{"BM_InsertAddNew", "BM_InsertRaw", "10.000 filas insertadas por addNew",
                   "raw row-by-row inserts (real time)"},
        std::tuple{"BM_InsertRows", "BM_InsertRawMultiRow",
                   "10.000 filas insertadas por insertRows", "a raw multi-row insert (real time)"}})
    if (const double r = reporter.ratio(ours, raw))
      teskal::bench::informarSinObjetivo("data_bench", que, "the data layer's cost, reported", r,
                                         t.at(ours).first, t.at(raw).first, contra);
  // The stored read has no ratio above and is reported here for its memory, beside the two
  // streamed ones. A benchmark that has no median is passed over.
  for (const char* name : {"BM_StreamRaw", "BM_StreamRecordset", "BM_StoredRecordsetYear"})
    if (t.count(name))
      std::printf("%-24s memoria: crece %.1f MB leyendo %d filas\n", name,
                  reporter.counter(name, "crece_MB"), kYearRows);
  // Each benchmark's own connection has ended by now, so a short-lived one that names no database
  // does the drop.
  Connection("SOCKET=" + socketPath() + ";UID=" + socketUser() + ";PWD=;")
      .execute(std::string("DROP DATABASE IF EXISTS ") + kDatabase);
  benchmark::Shutdown();
  // A failure recorded by the reporter becomes the exit code, so a script can tell that the
  // figures are incomplete.
  return reporter.failed ? 1 : 0;
}
