// The product list of the reports form (CboProd) filled from a tenth of
// TESKAL_BENCH_LINEAS of products (100,000 at a million), in code order and in name order, against
// reading the same rows with the raw client calls into the same entries (code or name in its
// column, " - ", the other). Prints the ratios of the medians (target 1.3x).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_cboprod
// It creates and drops the database "teskal_cboprod_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "erp/reports/frmreportes.h"
#include "erp/reports/listas_panel.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;

const long kProductos = teskal::bench::benchLines() / 10;
constexpr const char* kDatabase = "teskal_cboprod_bench";

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod, art_fam) "
      "SELECT 1, CONCAT('P', LPAD(seq, 7, '0')), CONCAT(ELT(1 + seq % 10, 'Tornillo', 'Tuerca', "
      "'Arandela', 'Clavo', 'Broca', 'Lija', 'Pintura', 'Cable', 'Tubo', 'Codo'), ' de prueba ', "
      "seq), 'PT', CONCAT('F', seq % 20) FROM seq_1_to_" +
      std::to_string(kProductos));
}

void BM_Formulario(benchmark::State& state, bool porCodigo) {
  forms::headless::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().tipo = "A";
  auto f = h.open<erp::reports::FrmReportes>();
  f->option(porCodigo ? "OptProdCod" : "OptProdNom").setValue(true);
  for (auto _ : state) erp::reports::cargarProductos(*f);
  state.counters["filas"] = f->combo("CboProd").listCount() - 1;
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  f->close();
}

// The entry as the list shows it: the first value in a column of `ancho`
// characters (blank-filled), " - ", the second; trailing blanks cut.
std::string entrada(std::string_view primero, std::size_t ancho, std::string_view segundo,
                    std::size_t ancho2) {
  auto cortar = [](std::string& out, std::string_view v, std::size_t largo) {
    std::size_t n = 0, i = 0;
    for (; i < v.size(); ++i)
      if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && n++ == largo) break;
    out.append(v.data(), i);
    return std::min(n, largo);
  };
  std::string out;
  out.reserve(ancho + 3 + ancho2);
  out.append(ancho - cortar(out, primero, ancho), ' ');
  out += " - ";
  cortar(out, segundo, ancho2);
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

void BM_Raw(benchmark::State& state, bool porCodigo) {
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string sql =
      std::string("select art_codigo, art_nombre from mae_productos where empresa = 1 order by ") +
      (porCodigo ? "art_codigo" : "art_nombre, art_codigo");
  std::size_t filas = 0;
  for (auto _ : state) {
    if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
    MYSQL_RES* r = mysql_use_result(m);
    std::vector<std::string> entradas{""};
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      unsigned long* len = mysql_fetch_lengths(r);
      const std::string_view cod(row[0], len[0]), nom(row[1], len[1]);
      entradas.push_back(porCodigo ? entrada(cod, 20, nom, 100) : entrada(nom, 100, cod, 20));
    }
    mysql_free_result(r);
    filas = entradas.size() - 1;
    benchmark::DoNotOptimize(entradas);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

}  // namespace

int main(int argc, char** argv) {
  // The four sides' repetitions in random turns: one after the other, a
  // change in the machine's load fell on one side (4.77x, about 1.05x in turns).
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  setUpDatabase();
  for (auto [orden, porCodigo] : {std::pair{"codigo", true}, std::pair{"nombre", false}})
    for (auto* bm :
         {benchmark::RegisterBenchmark((std::string("Formulario/") + orden).c_str(), BM_Formulario,
                                       porCodigo),
          benchmark::RegisterBenchmark((std::string("Raw/") + orden).c_str(), BM_Raw, porCodigo)})
      bm->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* orden : {"codigo", "nombre"})
    if (const double r =
            reporter.ratio(std::string("Formulario/") + orden, std::string("Raw/") + orden)) {
      std::printf("CboProd por %s: %.2fx (objetivo 1.3x)\n", orden, r);
      bench::informarObjetivo("bench_cboprod", std::string("la lista de productos por ") + orden, r,
                              reporter.medians.at(std::string("Formulario/") + orden).first,
                              reporter.medians.at(std::string("Raw/") + orden).first,
                              "the same entries built by a plain client (real time)", 1.3);
    }
  benchmark::Shutdown();
  bench::borrarBase(bench::target(kDatabase));
  return 0;
}
