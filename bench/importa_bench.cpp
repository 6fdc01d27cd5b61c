// The inventory import form FRMIMPOR on a 10,000-row workbook: read into the
// grid, each product checked, costed, and saved to tmpinvimport, against a
// raw baseline that reads the same workbook with the same reader, checks
// every code with one query and writes the rows in one batched insert
// (target: within 2x). Prints the ratio of the medians at the end.
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/release/bin/importa_bench
// or the run command's: ./teskal db start && ./build/release/bin/importa_bench
// It creates and drops the database "teskal_bench_importa".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/hoja_calculo.h"
#include "common/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "stock/frmimpor.h"
#include "tests/support/libro_xlsx.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kFilas = 10'000;
constexpr const char* kDatabase = "teskal_bench_importa";

std::string libro() {
  return (std::filesystem::temp_directory_path() / "teskal_bench_importa.xlsx").string();
}

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  schema::dropDatabase(t);
  schema::migrate(t, std::string(TESKAL_SOURCE_DIR) + "/db");
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_lote) SELECT 1, "
      "CONCAT('P', LPAD(seq, 6, '0')), CONCAT('PRODUCTO ', seq), '19', seq % 2 FROM seq_1_to_" +
      std::to_string(kFilas));
  teskal::testing::FilasLibro filas{{std::string("N"), std::string("Código"), std::string("Nombre"),
                                     std::string("Cantidad"), std::string("Lote"),
                                     std::string("Vence"), std::string("Costo")}};
  for (int i = 1; i <= kFilas; ++i) {
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "P%06d", i);
    filas.push_back({std::string(""), std::string(codigo),
                     std::string("PRODUCTO ").append(std::to_string(i)), 1.0 + i % 7,
                     std::string("L").append(std::to_string(i % 50)), std::string("2027/01/31"),
                     2.5 + i % 11});
  }
  teskal::testing::escribirXlsx(libro(), filas);
}

void BM_ImportaRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    common::HojaCalculo hoja;
    if (!hoja.abrir(libro())) {
      state.SkipWithError("no se leyó el libro");
      return;
    }
    std::set<std::string> conocidos;
    std::string codigos;
    for (int r = 2; !hoja.texto(r, 2).empty(); ++r) {
      codigos += codigos.empty() ? "'" : ",'";
      codigos += hoja.texto(r, 2);
      codigos += '\'';
    }
    MYSQL_RES* res = nullptr;
    if (mysql_query(m, ("SELECT art_codigo, art_lote FROM mae_productos WHERE empresa = 1 AND "
                        "art_codigo IN (" +
                        codigos + ")")
                           .c_str()) == 0 &&
        (res = mysql_store_result(m)))
      while (MYSQL_ROW row = mysql_fetch_row(res)) conocidos.insert(row[0]);
    if (res) mysql_free_result(res);
    std::string sql =
        "INSERT INTO tmpinvimport (usuario, empresa, tmp_cod, tmp_silot, tmp_siser, tmp_codiva, "
        "tmp_can, tmp_bod, tmp_lote, tmp_vence, tmp_tasa, tmp_vru_ext, tmp_vru, tmp_vrt) VALUES ";
    for (int r = 2; !hoja.texto(r, 2).empty(); ++r) {
      const std::string cod = hoja.texto(r, 2);
      if (!conocidos.count(cod)) continue;
      const double can = hoja.numero(r, 4), costo = hoja.numero(r, 7);
      char fila[256];
      std::snprintf(fila, sizeof fila,
                    "%s('bench', 1, '%s', 0, 0, '19', %.4f, 1, '%s', '%s', 1, "
                    "%.4f, %.4f, %.2f)",
                    r == 2 ? "" : ",", cod.c_str(), can, hoja.texto(r, 5).c_str(),
                    hoja.texto(r, 6).c_str(), costo, costo, can * costo);
      sql += fila;
    }
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m, "DELETE FROM tmpinvimport WHERE usuario = 'bench'");
    bench::rawExecute(m, sql);
    bench::rawExecute(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_ImportaEnLaForma(benchmark::State& state) {
  for (auto _ : state) {
    hl::Headless h;
    auto f = h.open<stock::FRMIMPOR>();
    h.files.push_back(libro());
    hl::click(*f, "CMD-EXCEL");
    if (f->grid("TABMOV").rows() != kFilas + 2) {
      state.SkipWithError("el libro no se leyó entero");
      return;
    }
    hl::click(*f, "CMD-SALVAR");
    if (f->isOpen()) {
      state.SkipWithError("las filas no se guardaron");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

BENCHMARK(BM_ImportaRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ImportaEnLaForma)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv);
  try {
    setUpDatabase();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "importa_bench: no se pudo preparar la base de datos (%s): %s\n",
                 bench::socketPath().c_str(), e.what());
    return 1;
  }
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("%-20s %.2fx raw (real time; target 2x)\n", "BM_ImportaEnLaForma",
              reporter.ratio("BM_ImportaEnLaForma", "BM_ImportaRaw"));
  std::filesystem::remove(libro());
  schema::Target target = bench::target(kDatabase);
  schema::dropDatabase(target);
  return 0;
}
