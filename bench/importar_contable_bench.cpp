// The main menu's accounting workbook import ("Importar Datos" >
// "Movimiento Contable") on 20,000 rows, 1,000 vouchers of twenty lines:
// read, every row checked against the chart and the masters, and each
// voucher written by the voucher writer in its own transaction, against a
// raw baseline that reads the same workbook with the same reader, looks each
// account up once and writes each voucher's header and lines by one
// multi-row statement in one transaction per voucher, with the same number,
// period and balance checks (target: within 2x). Prints the ratio of the
// medians at the end.
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/importar_contable_bench
// or the run command's: ./teskal db start && ./build/ci/bin/importar_contable_bench
// It creates and drops the database "teskal_bench_importar_contable".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "erp/importar/importaciones.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"

namespace {

using namespace teskal;

// Keep this a multiple of kPorComprobante: 20,000 / 20 gives the 1,000 headers importados expects.
// With a remainder the raw loop would read past the last row, and the expected header count would
// be one short.
constexpr int kFilas = 20'000;
constexpr int kPorComprobante = 20;
// The SQL below spells out 2030 in table names and dates, so changing this constant alone would
// leave the statements on another year's tables.
constexpr int kAnio = 2030;
constexpr const char* kDatabase = "teskal_bench_importar_contable";

std::string libro() {
  return (std::filesystem::temp_directory_path() / "teskal_bench_importar_contable.xlsx").string();
}

void setUpDatabase() {
  bench::baseNueva(kDatabase, kAnio);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb) VALUES (1, 'CC', "
      "'Contable', 1)");
  bench::cuentasDeMovimiento(c, 1, kAnio, {"110505", "413595"});
  c.execute("INSERT IGNORE INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900111222, 'CLIENTE')");
  // The heading takes row 1 of the sheet, which is why the raw reader starts its loops at row 2.
  teskal::testing::FilasLibro filas{{std::string("Empresa")}};
  // Even rows debit 110505 and odd rows credit 413595, 100 each, so a voucher of twenty lines
  // carries 1,000 on both sides. Rows 0 to 19 get number 1 and row 20 opens number 2; an odd
  // kPorComprobante would leave the vouchers unbalanced.
  for (int i = 0; i < kFilas; ++i) {
    const bool debito = i % 2 == 0;
    filas.push_back({1.0, std::string("CC"), std::to_string(1 + i / kPorComprobante),
                     std::string("2030/05/20"), std::string(debito ? "110505" : "413595"),
                     900111222.0, std::string(), std::string(), std::string(),
                     std::string("Venta de contado"), debito ? 100.0 : 0.0, debito ? 0.0 : 100.0});
  }
  teskal::testing::escribirXlsx(libro(), filas);
}

// Both sides leave the same: 1,000 vouchers of twenty lines, balanced.
bool importados(benchmark::State& state) {
  // The check and the clean-up stay out of the measured time.
  state.PauseTiming();
  data::Connection c(bench::connectionText(kDatabase));
  data::Recordset rs(c,
                     "SELECT (SELECT COUNT(*) FROM movctb_cab_2030) = ? AND (SELECT COUNT(*) FROM "
                     "movctb_det_2030) = ? AND (SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM "
                     "movctb_det_2030) = 0",
                     {kFilas / kPorComprobante, kFilas});
  // The three conditions come back as one value, 1 when all hold. With no lines the SUMs are NULL,
  // but the failed count already makes the AND 0.
  const bool bien = rs.field(std::size_t{0}).int64() == 1;
  // The tables are emptied even after a failed check, because the next repetition imports the same
  // voucher numbers and counts from zero.
  for (const char* t : {"movctb_cab_2030", "movctb_det_2030"})
    c.execute(std::string("DELETE FROM ") + t);
  state.ResumeTiming();
  // The error is set after ResumeTiming because the library does not accept a resume on a state
  // already marked as skipped.
  if (!bien) state.SkipWithError("lo importado no es lo del libro");
  return bien;
}

// Escaping can double each byte and adds a terminator, so 2n + 3 leaves room for the opening quote
// too. For CC the buffer is 7 bytes, n is 2, the resize keeps the quote and two letters, and the
// closing quote is added last.
std::string literal(MYSQL* m, const std::string& texto) {
  std::string out(texto.size() * 2 + 3, '\0');
  out[0] = '\'';
  const unsigned long n = mysql_real_escape_string(m, out.data() + 1, texto.data(), texto.size());
  out.resize(n + 1);
  return out + '\'';
}

void BM_ImportarContableRaw(benchmark::State& state) {
  // The connection is opened before the loop and so is not timed, while opening the workbook is,
  // since the import has to read it too.
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    common::HojaCalculo hoja;
    if (!hoja.abrir(libro())) {
      state.SkipWithError("no se leyó el libro");
      return;
    }
    // The masters, once each.
    std::set<std::string> cuentas;
    // The set reduces the 20,000 account cells to two codes, so each account costs one query.
    // Reading stops at the first row whose second column is empty.
    for (int r = 2; !hoja.texto(r, 2).empty(); ++r) cuentas.insert(hoja.texto(r, 5));
    // Accounts are looked up filled with zeros to 20 characters, so 110505 becomes
    // 11050500000000000000; the lines below are written with the same padding.
    for (const std::string& c : cuentas)
      bench::rawReadFirst(m,
                          "SELECT puc_ma, puc_doc, puc_bp, puc_tipo_banco FROM mae_puc WHERE "
                          "empresa = 1 AND puc_ano = 2030 AND puc_cod = RPAD(" +
                              literal(m, c) + ", 20, '0')");
    bench::rawReadFirst(m, "SELECT 1 FROM mae_terceros WHERE TER_NIT = 900111222");
    bench::rawReadFirst(m, "SELECT 1 FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'CC'");
    // Each step is one voucher: rows 2 to 21, then 22 to 41. This relies on a voucher's lines
    // being contiguous and exactly twenty.
    for (int r = 2; !hoja.texto(r, 2).empty(); r += kPorComprobante) {
      const std::string numero = literal(m, hoja.texto(r, 3));
      bench::rawExecute(m, "START TRANSACTION");
      bench::rawReadFirst(m,
                          "SELECT mov_fec FROM movctb_cab_2030 WHERE empresa = 1 AND mov_tipo = "
                          "'CC' AND mov_num = " +
                              numero);
      // The shared lock lasts until COMMIT, so a matched period row cannot be changed while the
      // voucher is being written.
      bench::rawReadFirst(m,
                          "SELECT * FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = 2030 LOCK "
                          "IN SHARE MODE");
      bench::rawExecute(m,
                        "INSERT INTO movctb_cab_2030 (empresa, mov_origen, mov_tipo, mov_num, "
                        "mov_fec, crea_fecha, crea_usuario) VALUES (1, 'conta', 'CC', " +
                            numero + ", '2030-05-20', NOW(), 'bench')");
      // The id must be taken before the next statement on this connection, as it ties the lines to
      // their header.
      const unsigned long long mov = mysql_insert_id(m);
      std::string lineas =
          "INSERT INTO movctb_det_2030 (mov_id, lmov_cta, lmov_ter, lmov_cen, lmov_suc, "
          "lmov_proy, lmov_concepto, lmov_debito, lmov_credito, lmov_orden, crea_fecha, "
          "crea_usuario) VALUES ";
      for (int k = 0; k < kPorComprobante; ++k)
        lineas += std::string(k ? ",(" : "(") + std::to_string(mov) + ", RPAD(" +
                  literal(m, hoja.texto(r + k, 5)) + ", 20, '0'), 900111222, '', '', '', " +
                  literal(m, hoja.texto(r + k, 10)) + ", " + hoja.texto(r + k, 11) + ", " +
                  hoja.texto(r + k, 12) + ", " + std::to_string(k + 1) + ", NOW(), 'bench')";
      bench::rawExecute(m, lineas);
      // The balance is summed inside the transaction, after the lines are in and before COMMIT.
      bench::rawReadFirst(m,
                          "SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_2030 WHERE "
                          "mov_id = " +
                              std::to_string(mov));
      bench::rawExecute(m, "COMMIT");
    }
    // Leaving with break still reaches mysql_close.
    if (!importados(state)) break;
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_ImportarContableEnElMenu(benchmark::State& state) {
  for (auto _ : state) {
    forms::headless::Headless h;
    auto menu = std::make_shared<MNUCTB>();
    menu->on(forms::Event::Opened, [] {});
    h.show(menu);
    // The import receives only the form, so the workbook's path has to be queued here before the
    // call.
    h.files.push_back(libro());
    erp::importarMovimientoContable(*menu);
    // A message of any kind counts as a failure, and the first one becomes the benchmark's error
    // text.
    if (!h.messages.empty()) {
      state.SkipWithError(h.messages.front().text.c_str());
      return;
    }
    if (!importados(state)) return;
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

// One iteration is one whole import, checked and wiped by importados; the five repetitions supply
// the times for the median.
BENCHMARK(BM_ImportarContableRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ImportarContableEnElMenu)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // Interleaving mixes the repetitions of both benchmarks, so a slow spell of the machine does not
  // fall on one side only.
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("importar_contable_bench", setUpDatabase)) return 1;
  // Today is set to the date the workbook's rows carry.
  forms::fixToday({kAnio, 5, 20});
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageEmpresa().elegida = "S";
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A ratio of zero skips the report, and with it the at() lookups, which throw when a benchmark
  // left no median.
  if (const double r = reporter.ratio("BM_ImportarContableEnElMenu", "BM_ImportarContableRaw"))
    bench::informarObjetivo(
        "importar_contable_bench", "un libro contable de 20.000 filas importado desde el menú", r,
        reporter.medians.at("BM_ImportarContableEnElMenu").first,
        reporter.medians.at("BM_ImportarContableRaw").first,
        "the same checks and rows by plain statements, one transaction a voucher (real time)", 2);
  std::filesystem::remove(libro());
  bench::borrarBase(bench::target(kDatabase));
  return reporter.failed ? 1 : 0;
}
