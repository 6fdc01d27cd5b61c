// The two price tools against raw baselines doing the same work, sized by the
// run (a tenth of TESKAL_BENCH_LINEAS of products, the workbook of half of
// them: 100,000 and 50,000 at a million):
// - the workbook through FRMPRECIOSEXCEL (read, mapped, every row to
//   sp_proceso_preciosxls in one transaction) beside the same calls sent raw
//   by the client library in one transaction (target: within 2x);
// - the margin update over the products through FRMPRECIOSMARGEN beside
//   one raw UPDATE with the same rule (target: within 1.5x).
// Prints the ratios of the medians at the end.
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/precios_bench
// or the run command's: ./teskal db start && ./build/ci/bin/precios_bench
// It creates and drops the database "teskal_bench_precios".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "masters/precios/frmpreciosexcel.h"
#include "masters/precios/frmpreciosmargen.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

const int kProductos = static_cast<int>(teskal::bench::benchLines() / 10);
const int kFilasLibro = kProductos / 2;
constexpr const char* kDatabase = "teskal_bench_precios";

std::string libro() {
  return (std::filesystem::temp_directory_path() / "teskal_bench_precios.xlsx").string();
}

// The code of row i of the workbook: one in ten is unknown, found by its barcode.
std::string codigo(int i) {
  char b[16];
  std::snprintf(b, sizeof b, i % 10 ? "P%06d" : "XP%06d", i);
  return b;
}

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("INSERT INTO mae_iva (empresa, cod, nombre, por) VALUES (1, '19', 'IVA', 19)");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_iva, "
      "art_inc_iva, art_costo) SELECT 1, CONCAT('P', LPAD(seq, 6, '0')), CONCAT('PRODUCTO ', "
      "seq), CONCAT('77', LPAD(seq, 8, '0')), IF(seq % 2, 'F1', 'F2'), '19', seq % 3 = 0, "
      "100 + seq % 997 FROM seq_1_to_" +
      std::to_string(kProductos));
  // Codes, names and two prices; one row in ten found by its barcode only.
  teskal::testing::FilasLibro filas{{std::string("Código"), std::string("Nombre"),
                                     std::string("Barras"), std::string("Precio 1"),
                                     std::string("Precio 2")}};
  for (int i = 1; i <= kFilasLibro; ++i) {
    char barras[16];
    std::snprintf(barras, sizeof barras, "77%08d", i);
    filas.push_back({codigo(i), "NOMBRE NUEVO " + std::to_string(i), std::string(barras),
                     1000.0 + i % 500, 900.5 + i % 300});
  }
  teskal::testing::escribirXlsx(libro(), filas);
}

// Row i of the workbook by the form's routine.
std::string llamada(int i) {
  char b[256];
  std::snprintf(b, sizeof b,
                "CALL sp_proceso_preciosxls(1, '%s', '77%08d', 'NOMBRE NUEVO %d', %d.00, %.2f, 0, "
                "0, 0, 0, '', ' ', '', ' ')",
                codigo(i).c_str(), i, i, 1000 + i % 500, 900.5 + i % 300);
  return b;
}

// Row i of the workbook as one plain statement: the product found by its
// code, else its main barcode, else an extra one, and its name and the two
// prices of the row written.
std::string plana(int i) {
  char b[1024];
  std::snprintf(b, sizeof b,
                "UPDATE mae_productos SET art_nombre = 'NOMBRE NUEVO %d', art_pre_vta1 = %d.00, "
                "art_pre_vta2 = %.2f WHERE empresa = 1 AND art_codigo = COALESCE((SELECT "
                "art_codigo FROM mae_productos WHERE empresa = 1 AND art_codigo = '%s' LIMIT 1), "
                "(SELECT art_codigo FROM mae_productos WHERE empresa = 1 AND art_barras = "
                "'77%08d' LIMIT 1), (SELECT b.bar_cod FROM mae_prod_bar b JOIN mae_productos a ON "
                "a.empresa = b.empresa AND a.art_codigo = b.bar_cod WHERE b.empresa = 1 AND "
                "b.bar_bar = '77%08d' LIMIT 1))",
                i, 1000 + i % 500, 900.5 + i % 300, codigo(i).c_str(), i, i);
  return b;
}

// The plain statements leave the products as the routine leaves them (the
// workbook's first 2,000 rows, each side rolled back), or the bench measures
// nothing.
void mismosProductos() {
  MYSQL* m = bench::rawConnect(kDatabase);
  const auto productos = [&](bool planas) {
    bench::rawExecute(m, "START TRANSACTION");
    for (int i = 1; i <= 2000; ++i)
      if (planas)
        bench::rawExecute(m, plana(i));
      else
        bench::rawExecute(m, llamada(i));
    const auto filas = bench::rawCells(
        m,
        "SELECT COUNT(*), SUM(CRC32(CONCAT_WS('|', art_codigo, art_nombre, art_pre_vta1, "
        "art_pre_vta2, art_pre_vta3, art_pre_vta4, art_pre_vta5, art_pre_vta6))) FROM "
        "mae_productos WHERE empresa = 1");
    bench::rawExecute(m, "ROLLBACK");
    return filas;
  };
  const bool iguales = productos(false) == productos(true);
  mysql_close(m);
  if (!iguales) throw std::runtime_error("la línea base no deja los productos de la rutina");
}

void BM_LibroRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  // The same cells, as the raw client would take them from a reader.
  std::vector<std::string> sentencias;
  for (int i = 1; i <= kFilasLibro; ++i) sentencias.push_back(plana(i));
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    for (const std::string& sql : sentencias) bench::rawExecute(m, sql);
    bench::rawExecute(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kFilasLibro);
}

void BM_LibroEnLaForma(benchmark::State& state) {
  for (auto _ : state) {
    // The workbook chosen in the F7 dialog (the form reads no typed path) and
    // its columns mapped, with the timer paused: the update is what is timed.
    state.PauseTiming();
    hl::Headless h;
    auto f = h.open<masters::FRMPRECIOSEXCEL>();
    h.files.push_back(libro());
    hl::focus(*f, "TXT-ARCHIVO");
    hl::keyUp(*f, forms::vk::kF7);
    int col = 0;
    for (const char* c : {"TXT-COD", "TXT-NOM", "TXT-BARRAS", "TXT-PRE1", "TXT-PRE2"})
      hl::type(*f, c, std::to_string(++col));
    state.ResumeTiming();
    hl::click(*f, "CMD-ACEPTAR");
    if (f->isOpen()) {
      state.SkipWithError(h.messages.empty() ? "el libro no se actualizó"
                                             : h.messages.back().text.c_str());
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFilasLibro);
}

// Margins 10 and 20, turn about, so that every run changes every price.
int vuelta = 0;

void BM_MargenRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    const std::string margen = ++vuelta % 2 ? "10" : "20";
    bench::rawExecute(
        m,
        "UPDATE mae_productos a LEFT JOIN mae_iva i ON i.empresa = a.empresa AND i.cod = "
        "a.art_iva SET a.art_pre_vta1 = ROUND(a.art_costo * (100 + " +
            margen +
            ") / 100 * IF(a.art_inc_iva = 1, (100 + IFNULL(i.por, 0)) / 100, 1), 2) "
            "WHERE a.empresa = 1 AND a.art_costo > 0");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kProductos);
}

void BM_MargenEnLaForma(benchmark::State& state) {
  for (auto _ : state) {
    hl::Headless h;
    auto f = h.open<masters::FRMPRECIOSMARGEN>();
    hl::type(*f, "TXT-PRECIO1", ++vuelta % 2 ? "10" : "20");
    hl::click(*f, "CMD-ACEPTAR");
    if (f->isOpen()) {
      state.SkipWithError("los precios no se actualizaron");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kProductos);
}

BENCHMARK(BM_LibroRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_LibroEnLaForma)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_MargenRaw)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);
BENCHMARK(BM_MargenEnLaForma)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("precios_bench", [] {
        setUpDatabase();
        mismosProductos();
      }))
    return 1;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The sizes as the target lines name them ("50.000", "1M").
  const auto cifra = [](long n) {
    const std::string s = bench::lineas(n, n);
    return s.substr(0, s.size() - std::string(" líneas").size());
  };
  if (const double r = reporter.ratio("BM_LibroEnLaForma", "BM_LibroRaw"))
    bench::informarObjetivo(
        "precios_bench", "un libro de precios de " + cifra(kFilasLibro) + " filas", r,
        reporter.medians.at("BM_LibroEnLaForma").first, reporter.medians.at("BM_LibroRaw").first,
        "one plain UPDATE a row, one transaction (real time)", 2);
  if (const double r = reporter.ratio("BM_MargenEnLaForma", "BM_MargenRaw"))
    bench::informarObjetivo("precios_bench", "el margen sobre " + cifra(kProductos) + " productos",
                            r, reporter.medians.at("BM_MargenEnLaForma").first,
                            reporter.medians.at("BM_MargenRaw").first,
                            "one raw UPDATE with the same rule (real time)", 1.5);
  std::filesystem::remove(libro());
  schema::Target target = bench::target(kDatabase);
  bench::borrarBase(target);
  return 0;
}
