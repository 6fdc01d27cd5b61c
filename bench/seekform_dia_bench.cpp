// The product search with the stock at a day of the month
// (sp_seekform_productos2023, "contains", stock shown) against the plain LIKE
// over the names joined to the stock kept by month: 100,000 products
// (TESKAL_BENCH_PRODUCTOS), six warehouses, and a year whose 40,000 stock
// documents with 400,000 lines fall on every day of it, searched at a day
// early in June, in its middle and at its end (the 2nd, the 15th and the
// 30th), so that the month has lines dated after the day. The routine before
// its month's kept stock took only its fewer days' lines
// (bench/seekform_dia_anterior.sql, installed under another name in this
// database only) runs beside it, so before and after are of one run; both are
// checked to give the same rows first. The repetitions run in random turns;
// the ratios are of the medians.
//
//   TESKAL_DB_PORT=<port> ./teskal bench seekform_dia_bench
// It creates and drops the database "teskal_seekform_dia_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"

namespace {

using namespace teskal;

int productos() {
  const char* n = std::getenv("TESKAL_BENCH_PRODUCTOS");
  return n && *n ? std::atoi(n) : 100'000;
}
const int kProductos = productos();
constexpr int kDocumentos = 40'000;
constexpr int kLineas = 400'000;
constexpr const char* kDatabase = "teskal_seekform_dia_bench";
constexpr int kAnio = 2031;

struct Dia {
  const char* nombre;
  int dia;  // the day of June searched on
};
const Dia kDias[] = {{"dia2", 2}, {"dia15", 15}, {"dia30", 30}};

struct Texto {
  const char* nombre;
  const char* texto;
};
// Every product, and a tenth of them.
const Texto kTextos[] = {{"de", "de"}, {"Bisagra", "Bisagra"}};

std::string fecha(const Dia& d) {
  char t[16];
  std::snprintf(t, sizeof t, "%d/06/%02d", kAnio, d.dia);
  return t;
}

void setUp() {
  bench::baseNueva(kDatabase, kAnio);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) SELECT 1, seq, "
      "CONCAT('Bodega ', seq), 1 FROM seq_1_to_6");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac) VALUES "
      "(1, 'EA', 'Entrada de almacén', 1, 0), (1, 'FV', 'Factura de venta', 0, 1)");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod, art_fam, "
      "art_gru, art_sub, art_pre_vta1) SELECT 1, CONCAT('P', LPAD(seq, 7, '0')), "
      "CONCAT(ELT(1 + seq % 10, 'Bisagra', 'Tuerca', 'Arandela', 'Clavo', 'Broca', 'Lija', "
      "'Pintura', 'Cable', 'Tubo', 'Codo'), ' de prueba ', seq), 'PT', CONCAT('F', seq % 20), "
      "CONCAT('G', seq % 50), CONCAT('S', seq % 100), 100 + seq % 9000 FROM seq_1_to_" +
      std::to_string(kProductos));
  const std::string y = std::to_string(kAnio);
  c.execute("CALL sp_crear_tablas_anio(" + y + ")");
  // Receipts and invoices over every day of the year, ten lines each, kept by
  // month by the triggers as every save keeps them.
  c.execute("INSERT INTO movinv_cab_" + y +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado) SELECT 1, IF(seq % 3 = 0, 'FV', "
            "'EA'), seq, MAKEDATE(" +
            y + ", 1 + seq % 365), 'Activo' FROM seq_1_to_" + std::to_string(kDocumentos));
  c.execute("INSERT INTO movinv_det_" + y +
            " (cab_id, det_cod, det_bod, det_cantidad) SELECT c.cab_id, CONCAT('P', LPAD(1 + "
            "(s.seq * 7919) % " +
            std::to_string(kProductos) +
            ", 7, '0')), 1 + s.seq % 6, IF(c.cab_tip = 'FV', -1, 3) FROM seq_1_to_" +
            std::to_string(kLineas) + " s JOIN movinv_cab_" + y + " c ON c.cab_id = 1 + s.seq % " +
            std::to_string(kDocumentos));
  std::ifstream in(TESKAL_SOURCE_DIR "/bench/seekform_dia_anterior.sql");
  std::stringstream texto;
  texto << in.rdbuf();
  std::string anterior = texto.str();
  anterior.erase(anterior.find_last_not_of(" \n;") + 1);
  if (anterior.find("sp_seekform_productos2023_anterior(") == std::string::npos)
    throw std::runtime_error("no se leyó bench/seekform_dia_anterior.sql");
  c.execute(anterior);
}

// The search's call, of the routine as it is or as it was before.
std::string llamada(const char* rutina, const Dia& d, const char* texto) {
  return std::string("CALL ") + rutina + "(1, '" + fecha(d) + "', 'ART', 'N', 'C', '" + texto +
         "', 0)";
}
constexpr const char* kRutina = "sp_seekform_productos2023";
constexpr const char* kAnterior = "sp_seekform_productos2023_anterior";

// Before and after give the same rows, byte for byte.
void comprobar() {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (const Dia& d : kDias)
    for (const Texto& t : kTextos)
      if (bench::rawAnswers(m, llamada(kRutina, d, t.texto)) !=
          bench::rawAnswers(m, llamada(kAnterior, d, t.texto)))
        throw std::runtime_error(std::string("la búsqueda de '") + t.texto + "' al " + fecha(d) +
                                 " no da lo de la rutina anterior");
  mysql_close(m);
}

void BM_Busqueda(benchmark::State& state, const Dia* d, const char* texto) {
  bench::rawRepeat(state, kDatabase, llamada(kRutina, *d, texto));
}
void BM_Anterior(benchmark::State& state, const Dia* d, const char* texto) {
  bench::rawRepeat(state, kDatabase, llamada(kAnterior, *d, texto));
}

// A quantity as the server's FORMAT(x, 2) writes it: "1,234.50".
std::string formato(double x) {
  char t[48];
  std::snprintf(t, sizeof t, "%.2f", x < 0 ? -x : x);
  const std::string cifras = t;
  const std::size_t enteros = cifras.find('.');
  std::string s = x < 0 ? "-" : "";
  for (std::size_t i = 0; i < enteros; ++i) {
    if (i > 0 && (enteros - i) % 3 == 0) s += ',';
    s += cifras[i];
  }
  return s + cifras.substr(enteros);
}

// The plain path: the products whose name holds the text, in name order,
// joined to their stock kept by month up to the day's month by one plain
// statement, each product's total and its text by warehouse (the warehouses
// whose stock is not zero) added up by the client as the rows come.
void BM_Like(benchmark::State& state, const Dia*, const char* texto) {
  const std::string y = std::to_string(kAnio);
  const std::string sql =
      "SELECT p.art_codigo, p.art_nombre, p.art_fam, p.art_gru, p.art_sub, p.art_pre_vta1, "
      "t.det_bod, t.cantidad FROM mae_productos p LEFT JOIN (movinv_salmes_" +
      y +
      " t JOIN mae_comprobantes k ON k.empresa = t.empresa AND k.com_cod = t.cab_tip AND "
      "(k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)) ON t.empresa = "
      "p.empresa AND t.det_cod = p.art_codigo AND t.periodo <= " +
      y + "06 WHERE p.empresa = 1 AND p.art_nombre LIKE '%" + texto +
      "%' ORDER BY p.art_nombre, p.art_codigo, t.det_bod";
  MYSQL* m = bench::rawConnect(kDatabase);
  long long filas = 0;
  for (auto _ : state) {
    bench::rawQuery(m, sql);
    MYSQL_RES* r = mysql_use_result(m);
    std::vector<std::vector<std::string>> celdas;
    std::string codigo, bodega, salbod;
    double saldo = 0, enBodega = 0;
    const auto cerrarBodega = [&] {
      if (!bodega.empty() && enBodega != 0)
        salbod += (salbod.empty() ? "" : " | ") + bodega + ": " + formato(enBodega);
    };
    const auto cerrarProducto = [&] {
      if (codigo.empty()) return;
      cerrarBodega();
      auto& fila = celdas.back();
      fila.push_back(formato(saldo));
      fila.push_back(salbod.substr(0, 512));
    };
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      if (codigo != row[0]) {
        cerrarProducto();
        codigo = row[0];
        celdas.push_back({row[0], row[1], row[2], row[3], row[4], row[5]});
        bodega.clear();
        salbod.clear();
        saldo = enBodega = 0;
      }
      if (!row[6]) continue;
      if (bodega != row[6]) {
        cerrarBodega();
        bodega = row[6];
        enBodega = 0;
      }
      const double q = std::strtod(row[7], nullptr);
      enBodega += q;
      saldo += q;
    }
    cerrarProducto();
    mysql_free_result(r);
    filas = static_cast<long long>(celdas.size());
    benchmark::DoNotOptimize(celdas);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("seekform_dia_bench", [] {
        setUp();
        comprobar();
      }))
    return 1;
  for (const Dia& d : kDias)
    for (const Texto& t : kTextos) {
      const std::string sufijo = std::string(d.nombre) + "/" + t.nombre;
      for (auto* bm :
           {benchmark::RegisterBenchmark(("Busqueda/" + sufijo).c_str(), BM_Busqueda, &d, t.texto),
            benchmark::RegisterBenchmark(("Anterior/" + sufijo).c_str(), BM_Anterior, &d, t.texto),
            benchmark::RegisterBenchmark(("Like/" + sufijo).c_str(), BM_Like, &d, t.texto)})
        bm->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
    }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Dia& d : kDias)
    for (const Texto& t : kTextos) {
      const std::string sufijo = std::string(d.nombre) + "/" + t.nombre;
      const std::string busqueda = "Busqueda/" + sufijo, anterior = "Anterior/" + sufijo,
                        like = "Like/" + sufijo;
      const char* contra =
          "a plain LIKE over the names joined to the stock kept by month, summed and written by "
          "warehouse by the client (real time)";
      char que[160];
      std::snprintf(que, sizeof que,
                    "'%s' con su saldo al %d de junio, 40.000 documentos de 400.000 líneas "
                    "en todo el año",
                    t.texto, d.dia);
      if (const double r = reporter.ratio(busqueda, like))
        bench::informarObjetivo("seekform_dia_bench", que, r, reporter.medians.at(busqueda).first,
                                reporter.medians.at(like).first, contra, 1.5);
      if (const double r = reporter.ratio(anterior, like))
        bench::informarSinObjetivo(
            "seekform_dia_bench", std::string(que) + ", la rutina anterior",
            "the routine before its month's kept stock took only its fewer days' lines, beside "
            "it in the same run",
            r, reporter.medians.at(anterior).first, reporter.medians.at(like).first, contra);
    }
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
