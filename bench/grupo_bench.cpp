// The cluster against one server, from the voucher writer's save:
// - sales-invoice vouchers saved by 16 connections at once, on one server
//   (BM_UnServidor) and spread over the three nodes (BM_TresNodos): the ratio
//   of the medians, and the reruns each took (conflicts between nodes);
// - node 2 stopped and started again by the driver while 16 connections save
//   (the rejoin's time), then at once 16 connections saving 11,200 invoices
//   with no fault (BM_TresNodosTrasReunion): the saves refused as busy
//   (conflicts or lock waits given up, "El servidor está ocupado"; aim at
//   most one in 10,000), the others refused, and the longest time no save
//   completed (aim at most 3 s);
// - a heavy report (the year's monthly recount by account) on the report node
//   while 8 connections save on the other two (BM_InformeConVentas), against
//   the same report alone (BM_InformeSolo).
//   TESKAL_DB_PORT=<port> ./teskal db start && TESKAL_CLUSTER_PORT=<base> ./teskal cluster start
//   TESKAL_CLUSTER_PORT=<base> ./build/ci/bin/grupo_bench
// It creates and drops "teskal_bench_grupo" on both.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;

constexpr const char* kBase = "teskal_bench_grupo";
constexpr int kConexiones = 16;
constexpr int kPorConexion = 20;  // saves per connection and repetition
constexpr int kAno = 2033;

int basePuerto() {
  const char* p = std::getenv("TESKAL_CLUSTER_PORT");
  return p ? std::atoi(p) : 33161;
}
std::string socketNodo(int n) {
  const char* var = std::getenv("TESKAL_VAR");
  std::string ruta = var ? var : TESKAL_SOURCE_DIR "/var";
  ruta += "/cluster/node";
  ruta += std::to_string(n);
  ruta += "/mysql.sock";
  return ruta;
}
std::string clave;

// Node n first, then the others.
std::string textoNodo(int n) {
  data::ConnectionText c;
  for (int i = 0; i < 3; ++i) {
    if (i) c.server += ',';
    c.server += "127.0.0.1:";
    c.server += std::to_string(basePuerto() + 2 * ((n - 1 + i) % 3));
  }
  c.user = "bench_grupo";
  c.password = clave;
  c.database = kBase;
  return data::formatConnectionText(c);
}

common::Comprobante factura(int k, int i) {
  common::Comprobante c;
  c.empresa = 1;
  c.numerar = true;
  c.tipo = "FV";
  c.origen = "ven";
  c.fecha = kAno * 10000 + (1 + (k + i) % 12) * 100 + 1 + i % 28;
  c.usuario = "bench";
  const long long v = 100 + k;
  for (auto [cuenta, d, cr] : {std::tuple{"130505", v + 19, 0LL}, std::tuple{"413501", 0LL, v},
                               std::tuple{"240801", 0LL, 19LL}}) {
    common::LineaComprobante l;
    l.cuenta = cuenta;
    l.debito = Decimal(d);
    l.credito = Decimal(cr);
    c.lineas.push_back(l);
  }
  return c;
}

void prepararBase(const schema::Target& t) {
  bench::borrarBase(t);
  bench::migrar(t, {.year = kAno});
  data::ConnectionText c;
  c.socket = t.socket;
  c.user = t.user;
  c.database = kBase;
  data::Connection conn;
  conn.open(c);
  bench::cuentasDeMovimiento(conn, 1, kAno, {"130505", "240801", "413501"});
  conn.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
      "com_prox) VALUES (1, 'FV', 'Factura', 1, 1, 1)");
}

void setUp() {
  prepararBase(bench::target(kBase));
  schema::Target nodo = bench::target(kBase);
  nodo.socket = socketNodo(1);
  prepararBase(nodo);
  std::random_device r;
  for (int i = 0; i < 20; ++i) clave += "abcdefghijkmnpqrstuvwxyz23456789"[r() % 32];
  data::ConnectionText c;
  c.socket = nodo.socket;
  c.user = nodo.user;
  data::Connection conn;
  conn.open(c);
  conn.execute("CREATE USER IF NOT EXISTS 'bench_grupo'@'127.0.0.1' IDENTIFIED BY ?", {clave});
  conn.execute("ALTER USER 'bench_grupo'@'127.0.0.1' IDENTIFIED BY ?", {clave});
  conn.execute("GRANT ALL PRIVILEGES ON *.* TO 'bench_grupo'@'127.0.0.1'");
}

// `n` connections each saving kPorConexion invoices; the reruns they took.
int guardar(std::vector<std::unique_ptr<data::Connection>>& conexiones, int desde) {
  std::atomic<int> repeticiones{0};
  std::vector<std::thread> hilos;
  for (std::size_t k = 0; k < conexiones.size(); ++k)
    hilos.emplace_back([&, k] {
      data::Connection& conn = *conexiones[k];
      for (int i = 0; i < kPorConexion; ++i) {
        const common::Comprobante c = factura(static_cast<int>(k), desde + i);
        int intentos = 0;
        try {
          data::runUnitOfWork(conn, [&](data::Transaction& tx) {
            ++intentos;
            common::grabarComprobante(tx, c);
          });
        } catch (const std::exception&) {
        }
        repeticiones += intentos - 1;
      }
    });
  for (auto& h : hilos) h.join();
  return repeticiones;
}

void medirGuardar(benchmark::State& state, bool grupo) {
  std::vector<std::unique_ptr<data::Connection>> conexiones;
  for (int k = 0; k < kConexiones; ++k) {
    auto c = std::make_unique<data::Connection>();
    c->open(grupo ? textoNodo(k % 3 + 1) : bench::connectionText(kBase));
    conexiones.push_back(std::move(c));
  }
  int desde = 0, repeticiones = 0;
  for (auto _ : state) {
    const auto inicio = std::chrono::steady_clock::now();
    repeticiones += guardar(conexiones, desde);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    desde += kPorConexion;
  }
  state.counters["facturas_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kConexiones * kPorConexion,
                         benchmark::Counter::kIsRate);
  state.counters["repeticiones"] =
      static_cast<double>(repeticiones) / static_cast<double>(state.iterations());
}

void BM_UnServidor(benchmark::State& state) { medirGuardar(state, false); }

// The driver on the bench's cluster (TESKAL_VAR, TESKAL_CLUSTER_PORT as the
// bench was given them); the node it starts is the cluster's, not a process
// the bench run leaves behind.
bool grupo(const std::string& orden) {
  return std::system(
             (std::string("env -u TESKAL_TEST_RUN '" TESKAL_SOURCE_DIR "/teskal' cluster ") +
              orden + " >/dev/null 2>&1")
                 .c_str()) == 0;
}

struct Carga {
  std::atomic<int> hechas{0}, ocupado{0}, otras{0}, repeticiones{0};
  std::atomic<int> porEspera{0};  // of the busy ones, a lock wait given up
  double pausaMayor = 0;          // seconds without a completed save
};

// Each connection saving `porConexion` invoices from `desde` (none once
// `seguir` says no); the watcher keeps the longest pause.
void cargar(std::vector<std::unique_ptr<data::Connection>>& conexiones, int desde, int porConexion,
            Carga& carga, const std::function<bool()>& seguir) {
  std::atomic<bool> fin{false};
  std::thread vigia([&] {
    int antes = carga.hechas;
    auto ultima = std::chrono::steady_clock::now();
    while (!fin) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      const auto ahora = std::chrono::steady_clock::now();
      if (carga.hechas == antes) continue;
      carga.pausaMayor =
          std::max(carga.pausaMayor, std::chrono::duration<double>(ahora - ultima).count());
      antes = carga.hechas;
      ultima = ahora;
    }
  });
  std::vector<std::thread> hilos;
  for (std::size_t k = 0; k < conexiones.size(); ++k)
    hilos.emplace_back([&, k] {
      data::Connection& conn = *conexiones[k];
      for (int i = 0; i < porConexion && seguir(); ++i) {
        const common::Comprobante c = factura(static_cast<int>(k), desde + i);
        int intentos = 0;
        try {
          data::runUnitOfWork(conn, [&](data::Transaction& tx) {
            ++intentos;
            common::grabarComprobante(tx, c);
          });
        } catch (const data::DbError& e) {
          const bool rendida = !e.isClientKind() && (e.number() == data::kErrorDeadlock ||
                                                     e.number() == data::kErrorLockWaitTimeout);
          ++(rendida ? carga.ocupado : carga.otras);
          if (rendida && e.number() == data::kErrorLockWaitTimeout) ++carga.porEspera;
          if (!conn.isOpen()) try {
              conn.reopen();
            } catch (const data::DbError&) {
            }
        }
        carga.repeticiones += intentos - 1;
        ++carga.hechas;
      }
    });
  for (auto& h : hilos) h.join();
  fin = true;
  vigia.join();
}

void BM_TresNodosTrasReunion(benchmark::State& state) {
  constexpr int kCarga = 700;  // saves per connection: 11,200 in all
  std::vector<std::unique_ptr<data::Connection>> conexiones;
  for (int k = 0; k < kConexiones; ++k) {
    auto c = std::make_unique<data::Connection>();
    c->open(textoNodo(k % 3 + 1));
    conexiones.push_back(std::move(c));
  }
  int desde = 200000;
  for (auto _ : state) {
    // The rejoin, under a load of its own.
    Carga antes;
    std::atomic<bool> reunido{false};
    double reunion = 0;
    std::thread nodo([&] {
      grupo("stop 2");
      const auto inicio = std::chrono::steady_clock::now();
      if (!grupo("start 2")) state.SkipWithError("el nodo 2 no volvió al grupo");
      reunion = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
      reunido = true;
    });
    cargar(conexiones, desde, 1000000, antes, [&] { return !reunido; });
    nodo.join();
    desde += 1000000;
    // The rejoin moved connections to other nodes (a node out of service, a
    // donor): the writers open again as at the start, a third first on each
    // node, as the next sessions would.
    std::map<std::string, int> porNodo;
    for (int k = 0; k < kConexiones; ++k) {
      conexiones[k]->open(textoNodo(k % 3 + 1));
      data::Recordset rs(*conexiones[k], "SELECT @@wsrep_node_name");
      ++porNodo[rs[0].str()];
    }
    std::string nodos;
    for (const auto& [nombre, n] : porNodo) nodos += " " + nombre + " " + std::to_string(n);
    Carga carga;
    const auto inicio = std::chrono::steady_clock::now();
    cargar(conexiones, desde, kCarga, carga, [] { return true; });
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    desde += kCarga;
    std::printf(
        "nodo 2 reunido en %.1f s con %d grabaciones a la vez (%d ocupado, %d otras fallas); "
        "luego, conexiones en%s, %d grabaciones: %d repeticiones por conflicto, %d \"El "
        "servidor está ocupado\" (%.1f en 10.000; %d de ellas por esperas de bloqueo), %d otras "
        "fallas, %.2f s la mayor pausa sin grabaciones\n",
        reunion, antes.hechas.load(), antes.ocupado.load(), antes.otras.load(), nodos.c_str(),
        carga.hechas.load(), carga.repeticiones.load(), carga.ocupado.load(),
        10000.0 * carga.ocupado / carga.hechas, carga.porEspera.load(), carga.otras.load(),
        carga.pausaMayor);
    std::fflush(stdout);
    state.counters["reunion_s"] = reunion;
    state.counters["ocupado_por_10000"] = 10000.0 * carga.ocupado / carga.hechas;
    state.counters["pausa_mayor_s"] = carga.pausaMayor;
  }
}
void BM_TresNodos(benchmark::State& state) { medirGuardar(state, true); }

const char* kInforme =
    "SELECT d.lmov_cta, MONTH(c.mov_fec) AS mes, SUM(d.lmov_debito), SUM(d.lmov_credito), "
    "COUNT(*) FROM movctb_cab_2033 c JOIN movctb_det_2033 d ON d.mov_id = c.id WHERE "
    "c.mov_estado = 'Activo' GROUP BY d.lmov_cta, mes ORDER BY d.lmov_cta, mes";

void medirInforme(benchmark::State& state, bool conVentas) {
  data::Connection informe;
  informe.open(data::parseConnectionText(textoNodo(3) + "REPORT_SERVER=127.0.0.1:" +
                                         std::to_string(basePuerto() + 4) + ";")
                   .forReports());
  std::vector<std::unique_ptr<data::Connection>> cajas;
  if (conVentas)
    for (int k = 0; k < 8; ++k) {
      auto c = std::make_unique<data::Connection>();
      c->open(textoNodo(k % 2 + 1));
      cajas.push_back(std::move(c));
    }
  int desde = 100000;
  for (auto _ : state) {
    std::atomic<bool> fin{false};
    std::thread ventas([&] {
      // Bounded: at most 50 rounds, and none once the report is done.
      for (int ronda = 0; conVentas && !fin && ronda < 50; ++ronda, desde += kPorConexion)
        guardar(cajas, desde);
    });
    const auto inicio = std::chrono::steady_clock::now();
    data::Recordset rs(informe, kInforme);
    benchmark::DoNotOptimize(rs.recordCount());
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    fin = true;
    ventas.join();
  }
}

void BM_InformeSolo(benchmark::State& state) { medirInforme(state, false); }
void BM_InformeConVentas(benchmark::State& state) { medirInforme(state, true); }

// The report's year: 30,000 invoices of three lines, written in batches.
void cargarAno() {
  data::ConnectionText c;
  c.socket = socketNodo(1);
  c.user = bench::socketUser();
  c.database = kBase;
  data::Connection conn;
  conn.open(c);
  conn.execute(
      "INSERT INTO movctb_cab_2033 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
      "SELECT 1000000 + seq, 1, 'HIS', seq, '2033-01-01' + INTERVAL seq % 360 DAY, 'Activo' "
      "FROM seq_1_to_30000");
  for (const char* cuenta : {"130505", "413501", "240801"})
    conn.execute(std::string("INSERT INTO movctb_det_2033 (mov_id, lmov_cta, lmov_debito, "
                             "lmov_credito) SELECT 1000000 + seq, '") +
                 cuenta + "', seq % 100, seq % 100 FROM seq_1_to_30000");
}

BENCHMARK(BM_UnServidor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TresNodos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TresNodosTrasReunion)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_InformeSolo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_InformeConVentas)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("grupo_bench", [] {
        setUp();
        cargarAno();
      }))
    return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The cluster's costs are reported, not held to a target.
  const auto& t = reporter.medians;
  if (const double r = reporter.ratio("BM_TresNodos", "BM_UnServidor")) {
    char porque[128];
    std::snprintf(porque, sizeof porque,
                  "the cluster's cost, reported; reruns a round %.1f on three nodes, %.1f on one",
                  reporter.counter("BM_TresNodos", "repeticiones"),
                  reporter.counter("BM_UnServidor", "repeticiones"));
    bench::informarSinObjetivo("grupo_bench", "facturas grabadas por 16 conexiones en tres nodos",
                               porque, r, t.at("BM_TresNodos").first, t.at("BM_UnServidor").first,
                               "the same saves on one server");
  }
  if (const double r = reporter.ratio("BM_InformeConVentas", "BM_InformeSolo"))
    bench::informarSinObjetivo("grupo_bench",
                               "el informe del nodo de informes con ventas en los otros dos",
                               "the cluster's cost, reported", r, t.at("BM_InformeConVentas").first,
                               t.at("BM_InformeSolo").first, "the report alone");
  bench::borrarBase(bench::target(kBase));
  schema::Target nodo = bench::target(kBase);
  nodo.socket = socketNodo(1);
  bench::borrarBase(nodo);
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
