// The system on a three-node Galera cluster (./teskal cluster on loopback,
// started here in a folder of its own): twelve connections, four per node,
// saving vouchers through the voucher writer at once; the same with one node
// killed outright half-way and started again; the locks of a register and of
// a re-costing run, which must hold across nodes as on one server.
//
// Each case checks on every node: every save reported done is there, each
// type numbered without gap or repeat, every voucher balanced and whole, the
// monthly totals equal to a recount, and every table the same on the three
// (CHECKSUM TABLE).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/comprobante_contable.h"
#include "common/lease.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "platform/os/paths.h"

namespace {

using namespace teskal;
namespace fs = std::filesystem;

constexpr const char* kGalera = "/usr/lib/galera/libgalera_smm.so";
constexpr const char* kBase = "teskal_grupo";
constexpr int kNodos = 3;
constexpr int kPorNodo = 4;
// Saves per connection: 12 x 105 = 1,260 vouchers a case.
constexpr int kGrabaciones = 105;
// Saves the unit of work may give up after its reruns (conflicts between
// nodes on the same counter) while at least 1,200 are saved.
constexpr int kRendidas = 12;
// No load runs longer than this, whatever happens to the nodes.
constexpr auto kTope = std::chrono::seconds(60);

std::string textoAleatorio() {
  std::random_device r;
  std::string out;
  while (out.size() < 20) out += "abcdefghijkmnpqrstuvwxyz23456789"[r() % 32];
  return out;
}

common::LineaComprobante linea(const char* cuenta, int debito, int credito) {
  common::LineaComprobante l;
  l.cuenta = cuenta;
  l.debito = Decimal(static_cast<long long>(debito));
  l.credito = Decimal(static_cast<long long>(credito));
  return l;
}

// Connection k's save i: invoices, receipts, payments and notes over the
// twelve months, the shared accounts posted in different orders.
common::Comprobante comprobante(int k, int i) {
  common::Comprobante c;
  c.empresa = 1;
  c.numerar = true;
  c.fecha = 20330000 + (1 + (k + i) % 12) * 100 + 1 + i % 28;
  c.usuario = "g" + std::to_string(k);
  const int v = 100 + k * 10 + i % 7;
  switch ((k + i) % 4) {
    case 0:
      c.origen = "ven";
      c.tipo = "FV";
      c.lineas = {linea("130505", v + 19, 0), linea("413501", 0, v), linea("240801", 0, 19)};
      break;
    case 1:
      c.tipo = "RC";
      c.lineas = {linea("111005", v, 0), linea("130505", 0, v)};
      break;
    case 2:
      c.tipo = "CE";
      c.lineas = {linea("220505", v, 0), linea("236540", 0, 3), linea("111005", 0, v - 3)};
      break;
    default:
      c.tipo = "NC";
      c.lineas = {linea("413501", v, 0), linea("130505", 0, v)};
  }
  return c;
}

// Whether every port a cluster on `base` listens on (those of its parity,
// base to base + 26) is free on 127.0.0.1.
bool bloqueLibre(int base) {
  for (int p = base; p <= base + 26; p += 2) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // As the servers bind: a closed connection still waiting does not count.
    const int si = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &si, sizeof si);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(p));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool libre = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    if (!libre) return false;
  }
  return true;
}

// The cluster of the suite, in a folder of its own, stopped at the end.
class Grupo {
 public:
  bool iniciar(std::string& error) {
    const std::string raiz = os::getEnv("TESKAL_DB_ROOT");
    if (raiz.empty()) {
      error = "TESKAL_DB_ROOT no está definido (las pruebas se corren con ./teskal test)";
      return false;
    }
    driver_ = (fs::path(raiz).parent_path() / "teskal").string();
    const std::string shm = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string plantilla = shm + "/teskal-grupo.XXXXXX";
    if (!mkdtemp(plantilla.data())) {
      error = "no se pudo crear la carpeta del grupo";
      return false;
    }
    carpeta_ = plantilla;
    // The nodes may run as the server's own account, which must pass through.
    chmod(carpeta_.c_str(), 0711);
    const std::string puerto = os::getEnv("TESKAL_TEST_CLUSTER_PORT");
    const int base = puerto.empty() ? 34101 : std::stoi(puerto);
    // A port the machine handed to an outgoing connection (the range may
    // overlap the system's): the next block is tried.
    for (int intento = 0; intento < 3; ++intento) {
      puerto_ = base + 30 * intento;
      if (!bloqueLibre(puerto_)) continue;
      if (driver("start")) return true;
      if (bitacora().find("Address already in use") == std::string::npos) break;
      driver("stop");
      std::error_code ec;
      fs::remove_all(carpeta_ + "/cluster", ec);
      std::ofstream(carpeta_ + "/driver.log", std::ios::app) << "-- otros puertos\n";
    }
    error = "no arrancó el grupo de servidores:\n" + bitacora();
    return false;
  }

  void detener() {
    if (carpeta_.empty()) return;
    driver("stop");
    std::error_code ec;
    fs::remove_all(carpeta_, ec);
    carpeta_.clear();
  }

  // Runs ./teskal cluster ACTION on this cluster; its output goes to the log.
  bool driver(const std::string& accion) {
    const std::string orden = "TESKAL_VAR='" + carpeta_ +
                              "' TESKAL_CLUSTER_PORT=" + std::to_string(puerto_) +
                              " TESKAL_CLUSTER_FLUSH=0 TESKAL_CLUSTER_GCACHE=128M '" + driver_ +
                              "' cluster " + accion + " >>'" + carpeta_ + "/driver.log' 2>&1";
    return std::system(orden.c_str()) == 0;
  }

  std::string bitacora() const {
    std::ifstream in(carpeta_ + "/driver.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::string socket(int n) const {
    return carpeta_ + "/cluster/node" + std::to_string(n) + "/mysql.sock";
  }
  unsigned puerto(int n) const { return static_cast<unsigned>(puerto_ + 2 * (n - 1)); }

  // The node's process, killed outright.
  void matar(int n) {
    std::ifstream in(carpeta_ + "/cluster/node" + std::to_string(n) + "/mariadbd.pid");
    pid_t pid = 0;
    in >> pid;
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
  }

  // The installing account through node n's socket.
  std::string textoSocket(int n, const std::string& base = "") const {
    data::ConnectionText c;
    c.socket = socket(n);
    c.user = os::getEnv("TESKAL_TEST_USER");
    c.database = base;
    return data::formatConnectionText(c);
  }

 private:
  std::string driver_;
  std::string carpeta_;
  int puerto_ = 0;
};

class GrupoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists(kGalera)) return;
    grupo_ = new Grupo;
    std::string error;
    if (!grupo_->iniciar(error)) {
      falla_ = error;
      return;
    }
    try {
      schema::Target t;
      t.socket = grupo_->socket(1);
      t.user = os::getEnv("TESKAL_TEST_USER");
      t.database = kBase;
      schema::Options o;
      o.year = 2033;
      schema::migrate(t, os::getEnv("TESKAL_DB_ROOT"), o);
      clave_ = textoAleatorio();
      data::Connection c(grupo_->textoSocket(1, kBase));
      // Accounts and grants replicate like the rest.
      c.execute("CREATE USER IF NOT EXISTS 'grupo'@'127.0.0.1' IDENTIFIED BY ?", {clave_});
      // As the installation: the numbering procedure lets it number any company.
      c.execute("GRANT ALL PRIVILEGES ON *.* TO 'grupo'@'127.0.0.1'");
      c.execute(
          "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
          "com_prox) VALUES (1, 'FV', 'Factura', 1, 1, 1), (1, 'RC', 'Recibo', 1, 1, 1), "
          "(1, 'CE', 'Egreso', 1, 1, 1), (1, 'NC', 'Nota', 1, 1, 1)");
    } catch (const std::exception& e) {
      falla_ = std::string("no se preparó la base del grupo: ") + e.what();
    }
  }

  static void TearDownTestSuite() {
    if (grupo_) grupo_->detener();
    delete grupo_;
    grupo_ = nullptr;
  }

  void SetUp() override {
    if (!fs::exists(kGalera))
      GTEST_SKIP() << "falta la biblioteca de replicación " << kGalera
                   << " (paquete galera-4): no se prueba el grupo de servidores";
    ASSERT_EQ(falla_, "");
  }

  // Node n first, then the others: where a connection of node n goes when n dies.
  static std::string textoNodo(int n) {
    data::ConnectionText c;
    for (int i = 0; i < kNodos; ++i) {
      const int nodo = (n - 1 + i) % kNodos + 1;
      c.server += (i ? "," : "") + std::string("127.0.0.1:") + std::to_string(grupo_->puerto(nodo));
    }
    c.user = "grupo";
    c.password = clave_;
    c.database = kBase;
    return data::formatConnectionText(c);
  }

  struct Resultado {
    std::set<std::pair<std::string, std::string>> grabados;  // (type, number) reported done
    int fallidas = 0;                                        // reported as not saved
    // Of them, refused by the server for a trigger it could not read: under
    // conflicts between nodes this server's version now and then fails to
    // read a table's triggers, and keeps failing on that copy of the table.
    int disparadores = 0;
    int repeticiones = 0;  // units run again
    std::vector<std::string> errores;
  };

  // Twelve connections saving at once; `durante` runs beside them.
  static Resultado cargar(const std::function<void(std::atomic<int>&)>& durante = {}) {
    Resultado r;
    std::mutex m;
    std::atomic<int> hechas{0};
    const auto tope = std::chrono::steady_clock::now() + kTope;
    std::vector<std::thread> hilos;
    for (int k = 0; k < kNodos * kPorNodo; ++k)
      hilos.emplace_back([&, k] {
        const int nodo = k % kNodos + 1;
        data::Connection conn;
        try {
          conn.open(textoNodo(nodo));
        } catch (const data::DbError& e) {
          std::lock_guard l(m);
          r.errores.push_back(e.what());
          return;
        }
        for (int i = 0; i < kGrabaciones && std::chrono::steady_clock::now() < tope; ++i) {
          const common::Comprobante c = comprobante(k, i);
          int intentos = 0;
          std::string numero;
          try {
            data::runUnitOfWork(conn, [&](data::Transaction& tx) {
              ++intentos;
              const common::ComprobanteGrabado g = common::grabarComprobante(tx, c);
              if (c.origen == "ven")
                conn.execute("UPDATE movctb_cab_2033 SET mov_origen_id = ? WHERE id = ?",
                             {k * 1000 + i, g.id});
              numero = g.numero;
            });
            std::lock_guard l(m);
            r.grabados.emplace(c.tipo, numero);
            r.repeticiones += intentos - 1;
          } catch (const std::exception& e) {
            std::lock_guard l(m);
            ++r.fallidas;
            if (std::string(e.what()).find("has an error in its body") != std::string::npos)
              ++r.disparadores;
            r.repeticiones += intentos - 1;
            if (r.errores.size() < 5) r.errores.push_back(e.what());
            // A node gone for good: the next save opens on the next one.
            if (!conn.isOpen()) {
              try {
                conn.reopen();
              } catch (const data::DbError&) {
              }
            }
          }
          ++hechas;
        }
      });
    if (durante) durante(hechas);
    for (auto& h : hilos) h.join();
    return r;
  }

  static std::vector<std::string> fila(data::Connection& c, const std::string& sql) {
    data::Recordset rs(c, sql);
    std::vector<std::string> out;
    for (; !rs.eof(); rs.moveNext())
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) out.push_back(rs.field(i).str());
    return out;
  }

  // What every node must show after a load: each reported save, numbers
  // without gap or repeat, balanced whole vouchers, totals equal to a recount,
  // the same tables on the three.
  static void comprobar(const Resultado& r) {
    EXPECT_GE(r.grabados.size() + static_cast<std::size_t>(r.fallidas),
              static_cast<std::size_t>(kNodos * kPorNodo * kGrabaciones) * 9 / 10)
        << "the load ran its saves";
    std::map<std::string, std::string> sumas;
    for (int n = 1; n <= kNodos; ++n) {
      SCOPED_TRACE("nodo " + std::to_string(n));
      data::Connection c(grupo_->textoSocket(n, kBase));
      c.execute("SET SESSION wsrep_sync_wait = 1");
      std::set<std::pair<std::string, std::string>> guardados;
      {
        data::Recordset rs(c, "SELECT mov_tipo, mov_num FROM movctb_cab_2033");
        for (; !rs.eof(); rs.moveNext()) guardados.emplace(rs[0].str(), rs[1].str());
      }
      for (const auto& g : r.grabados)
        EXPECT_TRUE(guardados.count(g)) << g.first << " " << g.second << " reported saved";
      {
        data::Recordset rs(c,
                           "SELECT mov_tipo, COUNT(*), COUNT(DISTINCT mov_num), "
                           "MIN(CAST(mov_num AS UNSIGNED)), MAX(CAST(mov_num AS UNSIGNED)), "
                           "(SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND "
                           "com_cod = mov_tipo) FROM movctb_cab_2033 GROUP BY mov_tipo");
        for (; !rs.eof(); rs.moveNext()) {
          const std::string tipo = rs[0].str();
          EXPECT_EQ(rs[2].str(), rs[1].str()) << tipo << ": no number twice";
          EXPECT_EQ(rs[3].str(), "1") << tipo;
          EXPECT_EQ(rs[4].str(), rs[1].str()) << tipo << ": no gap";
          EXPECT_EQ(rs[5].int64(), rs[4].int64() + 1) << tipo << ": the counter after the last";
        }
      }
      EXPECT_EQ(fila(c,
                     "SELECT COUNT(*) FROM movctb_cab_2033 c WHERE NOT EXISTS (SELECT 1 FROM "
                     "movctb_det_2033 d WHERE d.mov_id = c.id) OR (SELECT SUM(lmov_debito) - "
                     "SUM(lmov_credito) FROM movctb_det_2033 d WHERE d.mov_id = c.id) <> 0"),
                std::vector<std::string>{"0"})
          << "every voucher whole and balanced";
      EXPECT_EQ(fila(c,
                     "SELECT COUNT(*) FROM movctb_det_2033 d WHERE NOT EXISTS (SELECT 1 FROM "
                     "movctb_cab_2033 c WHERE c.id = d.mov_id)"),
                std::vector<std::string>{"0"})
          << "no line without its voucher";
      const auto recuento = fila(
          c,
          "SELECT c.empresa, d.lmov_cta, MONTH(c.mov_fec), c.mov_tipo, SUM(d.lmov_debito), "
          "SUM(d.lmov_credito), COUNT(*) FROM movctb_cab_2033 c JOIN movctb_det_2033 d ON "
          "d.mov_id = c.id WHERE c.mov_estado = 'Activo' GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
      EXPECT_EQ(fila(c,
                     "SELECT empresa, cuenta, mes, mov_tipo, debito, credito, lineas FROM "
                     "movctb_totmes_2033 WHERE lineas > 0 ORDER BY empresa, cuenta, mes, "
                     "mov_tipo"),
                recuento)
          << "monthly totals equal to a recount";
      std::vector<std::string> tablas;
      {
        data::Recordset rs(c,
                           "SELECT table_name FROM information_schema.tables WHERE table_schema "
                           "= DATABASE() AND table_type = 'BASE TABLE' ORDER BY table_name");
        for (; !rs.eof(); rs.moveNext()) tablas.push_back(rs[0].str());
      }
      for (const auto& t : tablas) {
        data::Recordset rs(c, "CHECKSUM TABLE `" + t + "`");
        const std::string suma = rs[1].str();
        auto [it, nueva] = sumas.emplace(t, suma);
        if (!nueva) {
          EXPECT_EQ(suma, it->second) << t << " differs from node 1's";
        }
      }
    }
  }

  static Grupo* grupo_;
  static std::string falla_;
  static std::string clave_;
};

Grupo* GrupoTest::grupo_ = nullptr;
std::string GrupoTest::falla_;
std::string GrupoTest::clave_;

TEST_F(GrupoTest, TwelveConnectionsOnThreeNodesLoseNothingAndNumberWithoutGaps) {
  const Resultado r = cargar();
  EXPECT_LE(r.fallidas - r.disparadores, kRendidas)
      << "conflicts between nodes are run again, not shown: "
      << (r.errores.empty() ? "" : r.errores[0]);
  EXPECT_EQ(r.grabados.size() + static_cast<std::size_t>(r.fallidas),
            static_cast<std::size_t>(kNodos * kPorNodo * kGrabaciones));
  std::printf(
      "grupo: %zu comprobantes, %d no grabados (%d por disparadores que el servidor no leyó), "
      "%d repeticiones por conflicto\n",
      r.grabados.size(), r.fallidas, r.disparadores, r.repeticiones);
  comprobar(r);
}

TEST_F(GrupoTest, ANodeKilledUnderLoadLosesNoConfirmedSaveAndRejoinsEqual) {
  const Resultado r = cargar([](std::atomic<int>& hechas) {
    const auto tope = std::chrono::steady_clock::now() + kTope;
    while (hechas < kNodos * kPorNodo * kGrabaciones / 3 && std::chrono::steady_clock::now() < tope)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    grupo_->matar(2);
    while (hechas < kNodos * kPorNodo * kGrabaciones * 2 / 3 &&
           std::chrono::steady_clock::now() < tope)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Recovered from its own logs and caught up while the others still save.
    EXPECT_TRUE(grupo_->driver("start 2")) << grupo_->bitacora();
  });
  std::printf(
      "grupo con un nodo caído: %zu confirmados, %d no confirmados (%d por disparadores), %d "
      "repeticiones\n",
      r.grabados.size(), r.fallidas, r.disparadores, r.repeticiones);
  // Only the saves on the killed node whose COMMIT was under way may fail
  // (besides the conflicts and the server's unread triggers).
  EXPECT_LE(r.fallidas - r.disparadores, kPorNodo + kRendidas)
      << (r.errores.empty() ? "" : r.errores[0]);
  data::Connection dos(grupo_->textoSocket(2));
  data::Recordset estado(dos, "SHOW STATUS LIKE 'wsrep_local_state_comment'");
  EXPECT_EQ(estado[1].str(), "Synced");
  data::Recordset tam(dos, "SHOW STATUS LIKE 'wsrep_cluster_size'");
  EXPECT_EQ(tam[1].str(), "3");
  comprobar(r);
}

// Two registers, two re-costing runs, started on different nodes: one takes
// the lock, the other is told, as on one server; given back, the other takes it.
TEST_F(GrupoTest, LocksHoldAcrossNodes) {
  for (const std::string nombre : {"pos|CAJA01", "recosteo|1"}) {
    SCOPED_TRACE(nombre);
    data::Connection uno, tres;
    uno.open(textoNodo(1));
    tres.open(textoNodo(3));
    common::Lease primero(nombre), segundo(nombre);
    ASSERT_TRUE(primero.take(uno));
    EXPECT_FALSE(segundo.take(tres));
    primero.release();
    EXPECT_TRUE(segundo.take(tres, 5));
  }
}

}  // namespace
