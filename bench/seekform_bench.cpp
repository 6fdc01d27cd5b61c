// The product search of SEEKFORM against plain Connector/C: 100,000 products
// with a year of movements, a "contains" search (F7) run through the form,
// opened by name from its library, into the grid model, beside the same call
// of sp_seekform_productos2023 read with the raw client calls. Two figures
// each: the first screen of rows (25) and the whole fill, in wall time; the
// client's own CPU time shows the form's share apart from the server's. Prints
// the ratios.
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

#include "bench/bench_server.h"
#include "common/lookup_records.h"
#include "common/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;
using Clock = std::chrono::steady_clock;

constexpr int kProductos = 100'000;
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
  schema::dropDatabase(t);
  schema::migrate(t, std::string(TESKAL_SOURCE_DIR) + "/db");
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
  schema::dropDatabase(t);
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
  void gridCellChanged(forms::Grid& g, int row, int col) override {
    if (!vista && row == kPantalla && col == g.cols() - 1) {
      vista = true;
      lista = Clock::now();
    }
  }
  void gridLayoutChanged(forms::Grid&) override {}
};

void BM_Formulario(benchmark::State& state, const char* texto) {
  forms::headless::Headless h;
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  seekformEntrada().tipo = "ART";
  lkTextoCadena().clear();
  auto r = h.open("SEEKFORM", "SEEKFORM.dll");
  if (!r || !r.form->isOpen()) throw std::runtime_error(r.message);
  forms::Form& f = *r.form;
  forms::headless::click(f, "chkSaldos");  // every product, with or without stock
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
  if (!mysql_real_connect(m, "localhost", bench::socketUser().c_str(), "", kDatabase, 0,
                          socketPath().c_str(), CLIENT_MULTI_RESULTS))
    throw std::runtime_error(mysql_error(m));
  return m;
}

std::string llamada(MYSQL* m, const char* texto) {
  const std::string t = texto;
  std::string esc(t.size() * 2 + 1, '\0');
  esc.resize(mysql_real_escape_string(m, esc.data(), t.data(), t.size()));
  return "CALL sp_seekform_productos2023(1, '" + hoy + "', 'ART', 'N', 'C', '" + esc + "', 0)";
}

void drain(MYSQL* m) {
  while (mysql_next_result(m) == 0)
    if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
}

void BM_Raw(benchmark::State& state, const char* texto) {
  MYSQL* m = rawConnect();
  const std::string sql = llamada(m, texto);
  double primera = 0;
  long long filas = 0;
  for (auto _ : state) {
    const auto inicio = Clock::now();
    if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
    MYSQL_RES* r = mysql_use_result(m);
    std::vector<std::vector<std::string>> celdas;
    filas = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      unsigned long* len = mysql_fetch_lengths(r);
      auto& fila = celdas.emplace_back();
      for (unsigned i = 0; i < 8; ++i)
        fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
      if (++filas == kPantalla)
        primera += std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
    }
    mysql_free_result(r);
    drain(m);
    benchmark::DoNotOptimize(celdas);
  }
  mysql_close(m);
  state.counters["primera_pantalla_ms"] = primera / static_cast<double>(state.iterations());
  state.counters["filas"] = static_cast<double>(filas);
}

double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Ratios of the fastest repetitions, printed after the table.
class Ratios : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.aggregate_name != "min") continue;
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
          "%-10s primera pantalla %.2fx (objetivo 1.2x), llenado completo %.2fx "
          "(objetivo 1.5x)\n",
          b.nombre, f.primera / r.primera, f.total / r.total);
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
  benchmark::Initialize(&argc, argv);
  setUpDatabase();
  for (const Busqueda& b : kBusquedas) {
    for (auto* bm :
         {benchmark::RegisterBenchmark((std::string("Formulario/") + b.nombre).c_str(),
                                       BM_Formulario, b.texto),
          benchmark::RegisterBenchmark((std::string("Raw/") + b.nombre).c_str(), BM_Raw, b.texto)})
      bm->Unit(benchmark::kMillisecond)
          ->Iterations(1)
          ->Repetitions(5)
          ->ComputeStatistics("min", fastest);
  }
  Ratios reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  tearDownDatabase();
  benchmark::Shutdown();
  return 0;
}
