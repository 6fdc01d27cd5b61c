// The inventory import form FRMIMPOR on a 10,000-row workbook: read into the
// grid, each product checked, costed, and saved to tmpinvimport, against a
// raw baseline that reads the same workbook with the same reader, checks
// every code with one query (found, not discontinued, its lot and serial
// flags and VAT code) and writes the same rows in one batched insert
// (target: within 2x). Prints the ratio of the medians at the end.
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/importa_bench
// or the run command's: ./teskal db start && ./build/ci/bin/importa_bench
// It creates and drops the database "teskal_bench_importa".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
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
  bench::borrarBase(t);
  bench::migrar(t);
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

// The saved rows as both sides must leave them: every line, the lot flag of
// every second product, the VAT code of all.
bool filasGuardadas(benchmark::State& state) {
  state.PauseTiming();
  data::Connection c(bench::connectionText(kDatabase));
  data::Recordset rs(c,
                     "SELECT COUNT(*) = ? AND SUM(tmp_silot) = ? AND SUM(tmp_codiva = '19') = ? "
                     "FROM tmpinvimport WHERE usuario = 'bench'",
                     {kFilas, kFilas / 2, kFilas});
  const bool bien = rs.field(std::size_t{0}).int64() == 1;
  state.ResumeTiming();
  if (!bien) state.SkipWithError("las filas guardadas no son las del libro");
  return bien;
}

// A text as a quoted SQL literal on that connection.
std::string literal(MYSQL* m, const std::string& texto) {
  std::string out(texto.size() * 2 + 3, '\0');
  out[0] = '\'';
  const unsigned long n = mysql_real_escape_string(m, out.data() + 1, texto.data(), texto.size());
  out.resize(n + 1);
  return out + '\'';
}

// What the check gives a line: lot and serial flags and VAT code.
struct Producto {
  int lote = 0, serie = 0;
  std::string iva;
};

void BM_ImportaRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    common::HojaCalculo hoja;
    if (!hoja.abrir(libro())) {
      state.SkipWithError("no se leyó el libro");
      return;
    }
    // Every code in one query: found and not discontinued, the flags the
    // import keeps; a refused code's line goes in without them, as the form's.
    std::string codigos;
    for (int r = 2; !hoja.texto(r, 2).empty(); ++r) {
      if (r > 2) codigos += ',';
      codigos += literal(m, hoja.texto(r, 2));
    }
    std::unordered_map<std::string, Producto> conocidos;
    MYSQL_RES* res = nullptr;
    if (mysql_query(m, ("SELECT art_codigo, art_nombre, art_lote, art_serie, art_iva, "
                        "art_descontinuado FROM mae_productos WHERE empresa = 1 AND "
                        "art_codigo IN (" +
                        codigos + ")")
                           .c_str()) == 0 &&
        (res = mysql_store_result(m)))
      while (MYSQL_ROW row = mysql_fetch_row(res))
        if (std::string(row[5]) != "1")
          conocidos[row[0]] = {std::atoi(row[2]), std::atoi(row[3]), row[4]};
    if (res) mysql_free_result(res);
    std::string sql =
        "INSERT INTO tmpinvimport (usuario, empresa, tmp_cod, tmp_silot, tmp_siser, tmp_codiva, "
        "tmp_can, tmp_bod, tmp_lote, tmp_vence, tmp_tasa, tmp_vru_ext, tmp_vru, tmp_vrt) VALUES ";
    for (int r = 2; !hoja.texto(r, 2).empty(); ++r) {
      const std::string cod = hoja.texto(r, 2);
      const auto p = conocidos.find(cod);
      const Producto producto = p == conocidos.end() ? Producto{} : p->second;
      const double can = hoja.numero(r, 4), costo = hoja.numero(r, 7);
      char banderas[32], cantidad[48], costos[96];
      std::snprintf(banderas, sizeof banderas, "%d, %d, ", producto.lote, producto.serie);
      std::snprintf(cantidad, sizeof cantidad, ", %.4f, 1, ", can);
      std::snprintf(costos, sizeof costos, ", 1, %.4f, %.4f, %.2f)", costo, costo, can * costo);
      sql += r == 2 ? "(" : ",(";
      sql += "'bench', 1, " + literal(m, cod) + ", " + banderas + literal(m, producto.iva) +
             cantidad + literal(m, hoja.texto(r, 5)) + ", " + literal(m, hoja.texto(r, 6)) + costos;
    }
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m, "DELETE FROM tmpinvimport WHERE usuario = 'bench'");
    bench::rawExecute(m, sql);
    bench::rawExecute(m, "COMMIT");
    if (!filasGuardadas(state)) break;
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
    if (!filasGuardadas(state)) return;
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

BENCHMARK(BM_ImportaRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ImportaEnLaForma)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("importa_bench", setUpDatabase)) return 1;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double r = reporter.ratio("BM_ImportaEnLaForma", "BM_ImportaRaw"))
    bench::informarObjetivo("importa_bench", "un libro de 10.000 filas importado por FRMIMPOR", r,
                            reporter.medians.at("BM_ImportaEnLaForma").first,
                            reporter.medians.at("BM_ImportaRaw").first,
                            "the same reader, one query of every code's flags and one batched "
                            "insert of the same rows (real time)",
                            2);
  std::filesystem::remove(libro());
  schema::Target target = bench::target(kDatabase);
  bench::borrarBase(target);
  return reporter.failed ? 1 : 0;
}
