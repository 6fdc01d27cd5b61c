// The product search of SEEKFORM against plain Connector/C: 100,000 products
// (TESKAL_BENCH_PRODUCTOS) with a year of movements, a "contains" search (F7)
// run through the form, opened by name from its library, into the grid model,
// beside the plain client doing the same work: the products whose name holds
// the text, in name order, each with its stock, by one plain LIKE joined to
// every product's stock kept by month. The form's first screen of rows with
// their stock and its whole fill, in wall time. Prints the ratios of the
// medians. Both paths: "products with stock only", ticked as the form opens
// (the LIKE keeping those with stock), and cleared (every match).
//
// Run it against a private server (see data_bench.cpp), in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/seekform_bench
// It creates and drops the database "teskal_seekform_bench".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;
using Clock = std::chrono::steady_clock;

int productos() {
  const char* n = std::getenv("TESKAL_BENCH_PRODUCTOS");
  return n && *n ? std::atoi(n) : 100'000;
}
const int kProductos = productos();
constexpr int kPantalla = 25;  // rows a search window shows at once
constexpr const char* kDatabase = "teskal_seekform_bench";

struct Busqueda {
  const char* nombre;
  const char* texto;
};
// About a tenth of the products, and every one of them.
const Busqueda kBusquedas[] = {{"tornillo", "tornillo"}, {"todos", "de"}};

using bench::socketPath;

std::string connectionText() { return bench::connectionText(kDatabase); }

std::string hoy;

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  data::Recordset d(c,
                    "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d') AS hoy, YEAR(CURDATE()) AS y, "
                    "DAYOFYEAR(CURDATE()) AS dias");
  hoy = d["hoy"].str();
  const std::string y = d["y"].str();
  const std::string dias = d["dias"].str();
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) SELECT 1, seq, "
      "CONCAT('Bodega ', seq), 1 FROM seq_1_to_6");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac) VALUES "
      "(1, 'EA', 'Entrada de almacén', 1, 0), (1, 'FV', 'Factura de venta', 0, 1)");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod, art_fam, "
      "art_gru, art_sub, art_pre_vta1) SELECT 1, CONCAT('P', LPAD(seq, 7, '0')), "
      "CONCAT(ELT(1 + seq % 10, 'Tornillo', 'Tuerca', 'Arandela', 'Clavo', 'Broca', 'Lija', "
      "'Pintura', 'Cable', 'Tubo', 'Codo'), ' de prueba ', seq), 'PT', CONCAT('F', seq % 20), "
      "CONCAT('G', seq % 50), CONCAT('S', seq % 100), 100 + seq % 9000 FROM seq_1_to_" +
      std::to_string(kProductos));
  // A year of documents up to today: 200 a day, receipts and invoices.
  c.execute("INSERT INTO movinv_cab_" + y +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado) SELECT 1, IF(seq % 3 = 0, 'FV', "
            "'EA'), seq, MAKEDATE(" +
            y + ", 1 + seq % " + dias + "), 'Activo' FROM seq_1_to_" +
            std::to_string(200 * std::stoi(dias)));
  // Four lines a product, over the warehouses.
  c.execute("INSERT INTO movinv_det_" + y +
            " (cab_id, det_cod, det_bod, det_cantidad) SELECT c.cab_id, CONCAT('P', LPAD(1 + "
            "(s.seq * 7919) % " +
            std::to_string(kProductos) +
            ", 7, '0')), 1 + s.seq % 6, IF(c.cab_tip = 'FV', -1, 3) FROM seq_1_to_" +
            std::to_string(4 * kProductos) + " s JOIN movinv_cab_" + y +
            " c ON c.cab_id = 1 + s.seq % " + std::to_string(200 * std::stoi(dias)));
}

void tearDownDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
}

// --- through the form ----------------------------------------------------------

// Notes when the grid has a screen of rows filled.
class Pantalla : public forms::FormObserver {
 public:
  Clock::time_point lista;
  bool vista = false;
  void changed(forms::Control*, forms::Property) override {}
  void gridRowsInserted(forms::Grid&, int, int) override {}
  void gridRowsRemoved(forms::Grid&, int, int) override {}
  void gridReset(forms::Grid&) override {}
  void gridCellChanged(forms::Grid&, int row, int col) override {
    if (!vista && row == kPantalla && col == 6) {  // its stock
      vista = true;
      lista = Clock::now();
    }
  }
  void gridLayoutChanged(forms::Grid&) override {}
};

// `soloConExistencias`: as the form opens, "products with stock only" ticked
// (a company with warehouses); else cleared, every product.
void BM_Formulario(benchmark::State& state, const char* texto, bool soloConExistencias) {
  forms::headless::Headless h;
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  seekformEntrada().tipo = "ART";
  lkTextoCadena().clear();
  auto r = h.open("SEEKFORM", "SEEKFORM.dll");
  if (!r || !r.form->isOpen()) throw std::runtime_error(r.message);
  forms::Form& f = *r.form;
  if (f.check("chkSaldos").value() != 1) throw std::runtime_error("chkSaldos no abrió marcado");
  if (!soloConExistencias) forms::headless::click(f, "chkSaldos");
  forms::headless::type(f, "TxtCod", texto);
  forms::headless::focus(f, "TxtCod");
  Pantalla pantalla;
  f.setObserver(&pantalla);
  double primera = 0;
  int filas = 0;
  for (auto _ : state) {
    pantalla.vista = false;
    const auto inicio = Clock::now();
    forms::headless::keyUp(f, forms::vk::kF7);
    filas = f.grid("TABMOV").rows() - 1;
    primera += std::chrono::duration<double, std::milli>(pantalla.lista - inicio).count();
  }
  f.setObserver(nullptr);
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  state.counters["primera_pantalla_ms"] = primera / static_cast<double>(state.iterations());
  state.counters["filas"] = filas;
  forms::headless::closeBox(f);
}

// --- raw Connector/C -------------------------------------------------------------

MYSQL* rawConnect() {
  MYSQL* m = mysql_init(nullptr);
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  bench::rawLegalTime(m);
  if (!mysql_real_connect(m, "localhost", bench::socketUser().c_str(), "", kDatabase, 0,
                          socketPath().c_str(), CLIENT_MULTI_RESULTS))
    throw std::runtime_error(mysql_error(m));
  return m;
}

std::string escapar(MYSQL* m, const std::string& t) {
  std::string esc(t.size() * 2 + 1, '\0');
  esc.resize(mysql_real_escape_string(m, esc.data(), t.data(), t.size()));
  return esc;
}

// The rows of a query as strings.
std::vector<std::vector<std::string>> leer(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  MYSQL_RES* r = mysql_store_result(m);
  std::vector<std::vector<std::string>> filas;
  const unsigned n = mysql_num_fields(r);
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    unsigned long* len = mysql_fetch_lengths(r);
    auto& fila = filas.emplace_back();
    for (unsigned i = 0; i < n; ++i)
      fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
  }
  mysql_free_result(r);
  return filas;
}

// The products whose name holds the text joined to the stock of every product
// from the stock kept by month (the year's months up to today's: no document
// is dated after today), grouped along its key, in one plain statement, in
// name order: every match with its stock, as the search lists them with the
// box cleared, or with `soloConExistencias` those with stock only.
std::string conSaldo(MYSQL* m, const char* texto, bool soloConExistencias) {
  const std::string y = hoy.substr(0, 4);
  return "SELECT p.art_codigo, p.art_nombre, p.art_fam, p.art_gru, p.art_sub, p.art_pre_vta1, "
         "IFNULL(s.saldo, 0), IFNULL(s.salbod, '') FROM mae_productos p LEFT JOIN (SELECT "
         "det_cod, SUM(saldo) AS saldo, LEFT(GROUP_CONCAT(det_bod, ': ', FORMAT(saldo, 2) ORDER BY "
         "det_bod SEPARATOR ' | '), 512) AS salbod FROM (SELECT t.det_cod, t.det_bod, "
         "SUM(t.cantidad) AS saldo FROM movinv_salmes_" +
         y +
         " t JOIN mae_comprobantes k ON k.empresa = t.empresa AND k.com_cod = t.cab_tip WHERE "
         "t.empresa = 1 AND t.periodo <= " +
         y + hoy.substr(5, 2) +
         " AND (k.com_inv = 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1) GROUP BY "
         "t.det_cod, t.det_bod HAVING saldo <> 0) x GROUP BY det_cod) s ON s.det_cod = "
         "p.art_codigo WHERE p.empresa = 1 AND p.art_nombre LIKE '%" +
         escapar(m, texto) + "%'" + (soloConExistencias ? " AND s.saldo > 0" : "") +
         " ORDER BY p.art_nombre, p.art_codigo";
}

void BM_Raw(benchmark::State& state, const char* texto) {
  MYSQL* m = rawConnect();
  const std::string sql = conSaldo(m, texto, false);
  double primera = 0;
  long long filas = 0;
  for (auto _ : state) {
    const auto inicio = Clock::now();
    auto celdas = leer(m, sql);
    primera += std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
    filas = static_cast<long long>(celdas.size());
    benchmark::DoNotOptimize(celdas);
  }
  mysql_close(m);
  state.counters["primera_pantalla_ms"] = primera / static_cast<double>(state.iterations());
  state.counters["filas"] = static_cast<double>(filas);
}

// The default path by hand: the same, those with stock kept.
void BM_RawConExistencias(benchmark::State& state, const char* texto) {
  MYSQL* m = rawConnect();
  const std::string sql = conSaldo(m, texto, true);
  long long filas = 0;
  for (auto _ : state) {
    auto celdas = leer(m, sql);
    filas = static_cast<long long>(celdas.size());
    benchmark::DoNotOptimize(celdas);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

// Figures of the medians of the repetitions, printed after the table.
class Ratios : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.aggregate_name != "median") continue;
      Cifra& c = cifras_[r.run_name.function_name];
      c.total = r.GetAdjustedRealTime();
      c.cpu = r.GetAdjustedCPUTime();
      if (auto it = r.counters.find("primera_pantalla_ms"); it != r.counters.end())
        c.primera = it->second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const Busqueda& b : kBusquedas) {
      const Cifra& f = cifras_[std::string("Formulario/") + b.nombre];
      const Cifra& r = cifras_[std::string("Raw/") + b.nombre];
      if (r.total <= 0 || r.primera <= 0) continue;
      std::printf(
          "%-10s primera pantalla %.1f ms (objetivo 100 ms), llenado completo %.2fx "
          "(objetivo 1.2x)\n",
          b.nombre, f.primera, f.total / r.total);
      // The default path, "products with stock only".
      const Cifra& fs = cifras_[std::string("FormularioConExistencias/") + b.nombre];
      const Cifra& rs = cifras_[std::string("RawConExistencias/") + b.nombre];
      if (fs.total > 0 && rs.total > 0) {
        std::printf(
            "%-10s con existencias: primera pantalla %.1f ms, completa %.2fx, %.2fx "
            "de todas las coincidencias por el cliente\n",
            b.nombre, fs.primera, fs.total / rs.total, fs.total / r.total);
        bench::informarObjetivo(
            "seekform_bench", std::string("'") + b.nombre + "' solo con existencias, completa",
            fs.total / rs.total, fs.total, rs.total,
            "plain LIKE joined to every product's stock kept by month (real time)", 1.5);
        bench::informarObjetivo(
            "seekform_bench",
            std::string("'") + b.nombre + "' solo con existencias, primera pantalla",
            fs.primera / 100, fs.primera, 100, "the 100 ms budget", 1);
      }
      // The form opens with "products with stock only" ticked; this is the
      // search with it cleared.
      bench::informarObjetivo(
          "seekform_bench", std::string("'") + b.nombre + "' sin solo con existencias, completa",
          f.total / r.total, f.total, r.total,
          "plain LIKE joined to every product's stock kept by month (real time)", 1.2);
    }
  }

 private:
  struct Cifra {
    double total = 0;
    double cpu = 0;
    double primera = 0;
  };
  std::map<std::string, Cifra> cifras_;
};

}  // namespace

int main(int argc, char** argv) {
  // The sides' repetitions in random turns, so a change in the load falls on both.
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  setUpDatabase();
  for (const Busqueda& b : kBusquedas) {
    for (auto* bm :
         {benchmark::RegisterBenchmark((std::string("Formulario/") + b.nombre).c_str(),
                                       BM_Formulario, b.texto, false),
          benchmark::RegisterBenchmark((std::string("Raw/") + b.nombre).c_str(), BM_Raw, b.texto),
          benchmark::RegisterBenchmark(
              (std::string("FormularioConExistencias/") + b.nombre).c_str(), BM_Formulario, b.texto,
              true),
          benchmark::RegisterBenchmark((std::string("RawConExistencias/") + b.nombre).c_str(),
                                       BM_RawConExistencias, b.texto)})
      bm->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
  }
  Ratios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  tearDownDatabase();
  benchmark::Shutdown();
  return 0;
}
