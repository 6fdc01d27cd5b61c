// The system on a three-node Galera cluster (./teskal cluster on loopback,
// started here in a folder of its own): twelve connections, four per node,
// saving at once invoices, accounting vouchers, delivery notes and
// point-of-sale sales through the program's own saves; the same with one node
// killed outright half-way and started again; the locks of a register and of
// a re-costing run, which must hold across nodes as on one server.
//
// An electronic invoice is signed and accepted through the node list, the
// outside programs launched as the invoice's save launches them.
//
// Each load checks on every node: every save reported done is there, each
// type numbered without gap or repeat, every voucher balanced and whole, the
// monthly totals equal to a recount, the stock equal to the movements saved,
// and every table the same on the three (CHECKSUM TABLE).
#include "tests/cluster/grupo.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/captura_venta.h"
#include "common/comprobante/comprobante_contable.h"
#include "common/fe/proceso.h"
#include "common/fe/programas.h"
#include "common/session/keep_alive.h"
#include "common/session/lease.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/transaction.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/paths.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "platform/outside/taxwire/factura_prueba.h"
#include "pos/mnupos_grabar.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/remision_grabar.h"
#include "stock/recosteo/recosteo.h"

namespace {

using namespace teskal;
namespace fs = std::filesystem;

using grupo::Grupo;
using grupo::kGalera;
using grupo::kNodos;

constexpr const char* kBase = "teskal_grupo";
constexpr int kPorNodo = 4;
// Saves per connection: 12 x 105 = 1,260 documents a case, a quarter of
// each kind.
constexpr int kGrabaciones = 105;
// Saves the unit of work may give up after its reruns (conflicts between
// nodes on the same counter) while at least 1,200 are saved.
constexpr int kRendidas = 12;
// No load runs longer than this, whatever happens to the nodes.
constexpr auto kTope = std::chrono::seconds(60);
// Lines of each invoice, delivery note and sale: 2 units of P1 from
// warehouse 1 at 100 plus 19 % VAT, cost 50 each.
constexpr int kLineas = 2;

// What connection k's save i is, in turns so that every node saves every kind.
enum class Clase { factura, comprobante, remision, venta };
constexpr const char* kClases[] = {"facturas", "comprobantes", "remisiones", "ventas"};
Clase clase(int k, int i) { return static_cast<Clase>((k + i) % 4); }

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

// The date of connection k's save i in 2033, over the twelve months.
int fecha(int k, int i) { return 20330000 + (1 + (k + i) % 12) * 100 + 1 + i % 28; }

// Connection k's save i: invoices, receipts, payments and notes over the
// twelve months, the shared accounts posted in different orders.
common::Comprobante comprobante(int k, int i) {
  common::Comprobante c;
  c.empresa = 1;
  c.numerar = true;
  c.fecha = fecha(k, i);
  c.usuario = "g" + std::to_string(k);
  const int v = 100 + k * 10 + i % 7;
  switch ((k + i / 4) % 4) {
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

// A point-of-sale sale of the capture `tmpId` as the screen hands it over:
// paid in cash, with its sale, VAT, stock and cost lines.
pos::grabar::Venta venta(long long tmpId, int dia) {
  pos::grabar::Venta v;
  v.empresa = 1;
  v.caja = "CAJA01";
  v.usuario = "grupo";
  v.fecha = dia;
  v.tmpId = static_cast<std::uint64_t>(tmpId);
  pos::grabar::Pago p;
  p.forma = "Contado";
  p.cuenta = p.descr = "110505";
  p.tipo = "Efectivo";
  p.valor = Decimal(kLineas * 238);
  v.pagos.push_back(p);
  const auto asiento = [&](const char* cuenta, const char* tipo, int debito, int credito) {
    common::LineaComprobante l;
    l.cuenta = cuenta;
    l.tipoLinea = tipo;
    l.debito = Decimal(debito);
    l.credito = Decimal(credito);
    if (std::string(tipo) == "IV")
      l.base = common::BaseRetencion{Decimal(kLineas * 200), Decimal(19)};
    v.lineas.push_back(l);
  };
  asiento("110505", "CXC", kLineas * 238, 0);
  asiento("413505", "ST", 0, kLineas * 200);
  asiento("240805", "IV", 0, kLineas * 38);
  asiento("143505", "IN", 0, kLineas * 100);
  asiento("613505", "CS", kLineas * 100, 0);
  return v;
}

// The capture a save of `modulo` starts from, laid down as one unit of work: a
// node that refuses it (its copy of the capture's table unreadable) hands it
// to the next, as it does the saves.
long long capturar(data::Connection& conn, const char* modulo, const char* tipo, int dia) {
  long long tmpId = 0;
  data::runUnitOfWork(conn, [&](data::Transaction&) {
    tmpId = bench::capturaVenta(conn, modulo, tipo, dia, kLineas);
    if (std::string_view(modulo) == "pos")
      conn.execute("UPDATE tmp_cabeza SET tmp_conc = 'CAJA01' WHERE tmp_id = ?", {tmpId});
  });
  return tmpId;
}

// Connection k's save i through the program's own save of its kind, as one
// unit of work; its (type, number). `intentos` counts the runs of the
// units this test sees run (the voucher's and the sale's).
std::pair<std::string, std::string> grabar(data::Connection& conn, int k, int i, int& intentos) {
  const int dia = fecha(k, i);
  std::string contexto;
  switch (clase(k, i)) {
    case Clase::factura: {
      sales::grabar::Factura f;
      f.empresa = 1;
      f.tmpId = capturar(conn, "ven", "FA", dia);
      f.tipo = "FA";
      f.numerar = true;
      f.fecha = dia;
      f.odcFec = common::textoFecha(dia);  // the form always gives the order's date
      f.nit = 900123;
      f.usuario = "g" + std::to_string(k);
      sales::grabar::Pago p;
      p.forma = "Contado";
      p.cuenta = "110505";
      p.tipo = "Efectivo";
      p.valor = Decimal(kLineas * 238);
      p.vence = dia;
      f.pagos.push_back(p);
      f.lineas = bench::lineasCapturadas(conn, f.tmpId);
      f.asiento = sales::grabar::asientoFactura(conn, f);
      ++intentos;
      return {"FA", sales::grabar::escribirFactura(conn, f, contexto).numero};
    }
    case Clase::remision: {
      sales::grabar::Remision r;
      r.empresa = 1;
      r.tmpId = capturar(conn, "rem", "RM", dia);
      r.tipo = "RM";
      r.numerar = true;
      r.fecha = dia;
      r.nit = 900123;
      r.usuario = "g" + std::to_string(k);
      r.lineas = bench::lineasCapturadas(conn, r.tmpId);
      r.origenes.assign(r.lineas.size(), 0);
      ++intentos;
      return {"RM", sales::grabar::escribirRemision(conn, r, contexto).numero};
    }
    case Clase::venta: {
      const long long tmpId = capturar(conn, "pos", "FP", dia);
      std::string token, paso;
      const auto g = pos::grabar::escribirVenta(conn, venta(tmpId, dia), token, paso,
                                                [&](const std::string& p) {
                                                  if (p == "periodo") ++intentos;
                                                });
      return {"FP", g.numero};
    }
    case Clase::comprobante:
      break;
  }
  const common::Comprobante c = comprobante(k, i);
  std::string numero;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    ++intentos;
    const common::ComprobanteGrabado g = common::grabarComprobante(tx, c);
    if (c.origen == "ven")
      conn.execute("UPDATE movctb_cab_2033 SET mov_origen_id = ? WHERE id = ?",
                   {k * 1000 + i, g.id});
    numero = g.numero;
  });
  return {c.tipo, numero};
}

// A form keeping a connection of its own alive, a lost one opened again
// without a word.
struct FormaViva : forms::Form {
  data::Connection conexion;
  common::KeepAlive keepAlive{*this, "KeepAlive", conexion, common::reopeningLostSilently()};
  FormaViva() : Form("FORMAVIVA") {}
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
      // What the invoice, the delivery note and the sale need, as their benches.
      c.execute(
          "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_rem, "
          "com_controla, com_prox) VALUES (1, 'FA', 'Factura', 1, 0, 1, 1), (1, 'RM', "
          "'Remision', 0, 1, 1, 1), (1, 'FP', 'Factura POS', 1, 0, 1, 1)");
      // The register the sales are made at, of the sale's type.
      c.execute(
          "INSERT INTO mae_cajapos (id, empresa, caja_fac, caja_ter, caja_zon, caja_bod) VALUES "
          "('CAJA01', 1, 'FP', 900123, 'Z1', 1)");
      // The warehouse the lines take their goods from: a stock line names one
      // of the company's.
      c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL')");
      c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
      c.execute(
          "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_inv, puc_cos, "
          "puc_vdes) VALUES (1, 'F1', 'GENERAL', '413501', '143501', '613501', '417501')");
      c.execute(
          "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
          "art_iva) VALUES (1, 'P1', 'TORNILLO', 'F1', 1, '19')");
      for (const char* cta : {"110505", "111005", "130505", "143501", "143505", "220505", "236540",
                              "240801", "240805", "413501", "413505", "417501", "613501", "613505"})
        c.execute(
            "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (1, 2033, "
            "RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
            {cta});
    } catch (const std::exception& e) {
      falla_ = std::string("no se preparó la base del grupo: ") + e.what();
    }
  }

  static void TearDownTestSuite() {
    const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
    if (grupo_) grupo_->detener(!falla_.empty() || (suite && suite->Failed()));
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

  // A connection of node n's list that is on node n (a loaded node may be
  // passed over for a moment): the one a test kills that node under.
  static void abrirEnNodo(data::Connection& c, int n) {
    const std::string nombre = "node" + std::to_string(n);
    for (int intento = 0; intento < 20; ++intento) {
      c.open(textoNodo(n));
      data::Recordset rs(c, "SELECT @@wsrep_node_name");
      if (rs[0].str() == nombre) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    FAIL() << "no connection opened on " << nombre;
  }

  struct Resultado {
    std::set<std::pair<std::string, std::string>> grabados;  // (type, number) reported done
    int fallidas = 0;                                        // reported as not saved
    int repeticiones = 0;  // units run again (of the vouchers and sales)
    std::map<std::string, int> grabadosPor, fallidasPor;  // per kind
    // The failures per node, error number and the start of the message.
    std::map<std::string, int> fallasEn;
    // Saves that moved their connection to another node though it was not
    // lost (a node that could not read a table's triggers).
    int traspasos = 0;
    // Refused because a node could not read a table's triggers (the limit
    // docs/cluster.md gives): told to the user, nothing stored.
    int porDisparadores = 0;
    // Tables a node closed for its unreadable triggers, the work run there
    // again (the nodes' FLUSH count; a node restarted meanwhile counts anew).
    long cerradas = 0;
    std::vector<std::string> errores;
    // Every failure's text, as the person saving would be shown it.
    std::set<std::string> mensajes;
    // The longest time no save of the load completed, in seconds.
    double pausaMayor = 0;
  };

  // No text a person was shown holds the cluster's own English: busy rows, a
  // node out of service, a commit the group could not take, a lost node. The
  // refusals for a table's unreadable triggers are the limit docs/cluster.md
  // gives and keep the server's words.
  static void sinInglesDelServidor(const Resultado& r) {
    for (const std::string& m : r.mensajes) {
      if (m.find("has an error in its body") != std::string::npos) continue;
      for (const char* ingles : grupo::kInglesDelServidor)
        EXPECT_EQ(m.find(ingles), std::string::npos) << m;
    }
  }

  // A status value of node n read through its socket; blank when it does
  // not answer.
  static std::string estadoNodo(int n, const std::string& variable) {
    try {
      data::Connection c(grupo_->textoSocket(n));
      data::Recordset rs(c, "SHOW GLOBAL STATUS LIKE '" + variable + "'");
      return rs.eof() ? std::string() : rs[1].str();
    } catch (const data::DbError&) {
      return {};
    }
  }

  // Until node n's `variable` is `valor`, at most `segundos`; whether it came.
  static bool esperarEstado(int n, const std::string& variable, const std::string& valor,
                            int segundos) {
    const auto tope = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    while (estadoNodo(n, variable) != valor) {
      if (std::chrono::steady_clock::now() > tope) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return true;
  }

  static long flushes() {
    long n = 0;
    for (int nodo = 1; nodo <= kNodos; ++nodo) try {
        data::Connection c(grupo_->textoSocket(nodo));
        n += std::stol(fila(c, "SHOW GLOBAL STATUS LIKE 'Com_flush'")[1]);
      } catch (const std::exception&) {
      }
    return n;
  }

  // Twelve connections saving at once; `durante` runs beside them.
  static Resultado cargar(const std::function<void(std::atomic<int>&)>& durante = {}) {
    Resultado r;
    const long flushesAntes = flushes();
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
          r.mensajes.insert(e.what());
          return;
        }
        for (int i = 0; i < kGrabaciones && std::chrono::steady_clock::now() < tope; ++i) {
          const std::string tipo = kClases[static_cast<int>(clase(k, i))];
          int intentos = 0;
          const std::string orden = conn.openedWith()->server;
          try {
            const auto g = grabar(conn, k, i, intentos);
            std::lock_guard l(m);
            if (conn.openedWith()->server != orden) ++r.traspasos;
            r.grabados.insert(g);
            ++r.grabadosPor[tipo];
            r.repeticiones += std::max(intentos - 1, 0);
          } catch (const std::exception& e) {
            std::string donde = "un nodo caído";
            if (conn.isOpen()) {
              try {
                donde = fila(conn, "SELECT @@wsrep_node_name")[0];
              } catch (const data::DbError&) {
              }
            }
            const auto* d = dynamic_cast<const data::DbError*>(&e);
            donde += ", error " + std::to_string(d ? d->number() : 0) + ": " +
                     std::string(e.what()).substr(0, 80);
            std::lock_guard l(m);
            ++r.fallidas;
            ++r.fallidasPor[tipo];
            if (d && d->number() == 1064 &&
                std::string(e.what()).find("has an error in its body") != std::string::npos)
              ++r.porDisparadores;
            ++r.fallasEn[donde];
            r.repeticiones += std::max(intentos - 1, 0);
            r.mensajes.insert(e.what());
            if (r.errores.size() < 5) r.errores.push_back(tipo + ": " + e.what());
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
    // A load that stops moving for 15 s leaves what the nodes were doing.
    std::atomic<bool> fin{false};
    std::thread vigia([&] {
      int antes = -1;
      auto quieto = std::chrono::steady_clock::now();
      auto ultima = quieto;  // the last time a save completed
      while (!fin) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto ahora = std::chrono::steady_clock::now();
        if (hechas != antes) {
          if (antes >= 0)
            r.pausaMayor =
                std::max(r.pausaMayor, std::chrono::duration<double>(ahora - ultima).count());
          antes = hechas;
          quieto = ultima = ahora;
        } else if (ahora - quieto > std::chrono::seconds(15)) {
          grupo_->volcarEstado("la carga no avanzó en 15 s, con " + std::to_string(antes) +
                               " grabaciones");
          quieto = ahora;
        }
      }
    });
    if (durante) durante(hechas);
    for (auto& h : hilos) h.join();
    fin = true;
    vigia.join();
    r.cerradas = std::max(flushes() - flushesAntes, 0L);
    return r;
  }

  // The figures of a load, per kind of document.
  static void informar(const char* caso, const Resultado& r) {
    std::printf(
        "%s: %zu grabados, %d no grabados, %d repeticiones por conflicto, %d pasadas a otro "
        "nodo, %ld tablas cerradas por disparadores ilegibles, %.1f s la mayor pausa sin "
        "grabaciones\n",
        caso, r.grabados.size(), r.fallidas, r.repeticiones, r.traspasos, r.cerradas, r.pausaMayor);
    for (const char* k : kClases) {
      const auto n = [&](const std::map<std::string, int>& m) {
        const auto it = m.find(k);
        return it == m.end() ? 0 : it->second;
      };
      std::printf("  %s: %d grabadas, %d no grabadas\n", k, n(r.grabadosPor), n(r.fallidasPor));
    }
    for (const auto& [donde, n] : r.fallasEn) std::printf("  %d en %s\n", n, donde.c_str());
    for (const auto& e : r.errores) std::printf("  %s\n", e.substr(0, 300).c_str());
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
    std::size_t total = 0;
    for (int n = 1; n <= kNodos; ++n) {
      SCOPED_TRACE("nodo " + std::to_string(n));
      data::Connection c(grupo_->textoSocket(n, kBase));
      c.execute("SET SESSION wsrep_sync_wait = 1");
      std::set<std::pair<std::string, std::string>> guardados;
      {
        data::Recordset rs(c, "SELECT mov_tipo, mov_num FROM movctb_cab_2033");
        for (; !rs.eof(); rs.moveNext()) guardados.emplace(rs[0].str(), rs[1].str());
      }
      // Every reported save but the delivery notes has its voucher.
      for (const auto& g : r.grabados) {
        if (g.first != "RM") {
          EXPECT_TRUE(guardados.count(g)) << g.first << " " << g.second << " reported saved";
        }
      }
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
      EXPECT_EQ(fila(c,
                     "SELECT empresa, det_cod, det_bod, periodo, cab_tip, cantidad, lineas FROM "
                     "movinv_salmes_2033 WHERE lineas > 0 ORDER BY 1, 2, 3, 4, 5"),
                fila(c,
                     "SELECT c.empresa, d.det_cod, d.det_bod, EXTRACT(YEAR_MONTH FROM c.cab_fec), "
                     "c.cab_tip, CAST(SUM(d.det_cantidad) AS DECIMAL(20,4)), COUNT(*) FROM "
                     "movinv_cab_2033 c JOIN movinv_det_2033 d ON d.cab_id = c.cab_id WHERE "
                     "c.cab_estado IN ('Activo', 'Retorno') GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, "
                     "3, 4, 5"))
          << "stock by month equal to a recount";
      // The invoices, delivery notes and sales: each reported one there and
      // whole, each type numbered without gap or repeat, the stock of the
      // product equal to what the documents moved.
      std::set<std::pair<std::string, std::string>> documentos;
      {
        data::Recordset rs(c, "SELECT cab_tip, cab_num FROM movinv_cab_2033");
        for (; !rs.eof(); rs.moveNext()) documentos.emplace(rs[0].str(), rs[1].str());
      }
      std::size_t reportados = 0;
      for (const auto& g : r.grabados)
        if (g.first == "FA" || g.first == "RM" || g.first == "FP") {
          ++reportados;
          EXPECT_TRUE(documentos.count(g)) << g.first << " " << g.second << " reported saved";
        }
      // A save whose COMMIT's answer was lost was settled by its token:
      // told saved, or not saved and not there.
      EXPECT_EQ(documentos.size(), documentos_ + reportados)
          << "no document saved but those reported";
      {
        data::Recordset rs(c,
                           "SELECT cab_tip, COUNT(*), COUNT(DISTINCT cab_num), "
                           "MIN(CAST(cab_num AS UNSIGNED)), MAX(CAST(cab_num AS UNSIGNED)), "
                           "(SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND "
                           "com_cod = cab_tip) FROM movinv_cab_2033 GROUP BY cab_tip");
        for (; !rs.eof(); rs.moveNext()) {
          const std::string tipo = rs[0].str();
          EXPECT_EQ(rs[2].str(), rs[1].str()) << tipo << ": no number twice";
          EXPECT_EQ(rs[3].str(), "1") << tipo;
          EXPECT_EQ(rs[4].str(), rs[1].str()) << tipo << ": no gap";
          EXPECT_EQ(rs[5].int64(), rs[4].int64() + 1) << tipo << ": the counter after the last";
        }
      }
      EXPECT_EQ(fila(c,
                     "SELECT COUNT(*) FROM movinv_cab_2033 c WHERE (SELECT COUNT(*) FROM "
                     "movinv_det_2033 d WHERE d.cab_id = c.cab_id) <> " +
                         std::to_string(kLineas)),
                std::vector<std::string>{"0"})
          << "every document whole";
      EXPECT_EQ(fila(c,
                     "SELECT COUNT(*) FROM movinv_cab_2033 c WHERE c.cab_tip <> 'RM' AND NOT "
                     "EXISTS (SELECT 1 FROM movctb_cab_2033 m WHERE m.mov_tipo = c.cab_tip AND "
                     "m.mov_num = c.cab_num)"),
                std::vector<std::string>{"0"})
          << "every invoice and sale with its voucher";
      EXPECT_EQ(fila(c,
                     "SELECT det_cod, det_bod, CAST(SUM(det_cantidad) AS SIGNED) FROM "
                     "movinv_det_2033 GROUP BY 1, 2"),
                (std::vector<std::string>{
                    "P1", "1", std::to_string(-2 * kLineas * static_cast<int>(documentos.size()))}))
          << "the stock equal to the movements of the documents saved";
      EXPECT_EQ(fila(c,
                     "SELECT tmp_cod, tmp_bod, tmp_id, lineas, cantidad FROM "
                     "tmp_existencias_captura ORDER BY 1, 2, 3"),
                fila(c,
                     "SELECT tmp_cod, tmp_bod, tmp_id, COUNT(*), SUM(TRUNCATE(tmp_cantidad, 2)) "
                     "FROM tmp_detalle_inv GROUP BY 1, 2, 3 ORDER BY 1, 2, 3"))
          << "the stock kept of the captures left equal to their lines";
      total = documentos.size();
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
    documentos_ = total;
  }

  static Grupo* grupo_;
  // The invoices, delivery notes and sales saved by the cases before.
  static std::size_t documentos_;
  static std::string falla_;
  static std::string clave_;
};

Grupo* GrupoTest::grupo_ = nullptr;
std::size_t GrupoTest::documentos_ = 0;
std::string GrupoTest::falla_;
std::string GrupoTest::clave_;

// The first load, on nodes that have just joined, closes a year table's
// copies on one node after another meanwhile, as the unit of work does for a
// node that could not read its triggers: no save is refused for it (no year
// told without tables), and no save waits long for it (at most the closing's
// second, while the node applies nothing more).
TEST_F(GrupoTest, TwelveConnectionsOnThreeNodesLoseNothingAndNumberWithoutGaps) {
  int cierres = 0, cierresNegados = 0;
  const Resultado r = cargar([&](std::atomic<int>& hechas) {
    const auto tope = std::chrono::steady_clock::now() + kTope;
    for (int nodo = 1;
         hechas < kNodos * kPorNodo * kGrabaciones && std::chrono::steady_clock::now() < tope;
         nodo = nodo % kNodos + 1) {
      std::this_thread::sleep_for(std::chrono::seconds(2));
      try {
        data::Connection c(grupo_->textoSocket(nodo, kBase));
        c.execute("CALL SP_REABRIR_TABLA('movctb_cab_2033_aud_ai')");
        ++cierres;
      } catch (const data::DbError&) {
        ++cierresNegados;  // the table in use longer than the closing waits
      }
    }
  });
  EXPECT_LE(r.fallidas, kRendidas) << "conflicts between nodes are run again, not shown: "
                                   << (r.errores.empty() ? "" : r.errores[0]);
  EXPECT_EQ(r.grabados.size() + static_cast<std::size_t>(r.fallidas),
            static_cast<std::size_t>(kNodos * kPorNodo * kGrabaciones));
  informar("grupo", r);
  std::printf("tabla del año cerrada %d veces en un nodo bajo la carga, %d no cerrada a tiempo\n",
              cierres, cierresNegados);
  EXPECT_GT(cierres + cierresNegados, 0);
  for (const std::string& m : r.mensajes)
    EXPECT_EQ(m.find("Año Sin Tablas de Movimiento"), std::string::npos) << m;
  // The bench holds the 3 s aim; here a busy machine adds pauses of its own,
  // and the stalls this guards against were of 5 and 10 s.
  EXPECT_LE(r.pausaMayor, 4.0) << "a stall with no fault (the nodes' logs are kept)";
  sinInglesDelServidor(r);
  comprobar(r);
}

// A table closed on a node (the unreadable triggers' work-round) waits for the
// transactions using it there, and meanwhile that node applies nothing the
// others write to the table: its commits behind, and the reads that wait for
// the group, stand still. The closing waits a second at most, then is
// refused: the node goes on.
TEST_F(GrupoTest, ATableClosedOnANodeHoldsItBackASecondAtMost) {
  data::Connection uno(grupo_->textoSocket(1, kBase)), cierre(grupo_->textoSocket(1, kBase)),
      lector(grupo_->textoSocket(1, kBase)), dos(grupo_->textoSocket(2, kBase));
  uno.execute("CREATE TABLE cierre_prueba (id INT PRIMARY KEY, v INT NOT NULL)");
  uno.execute(
      "CREATE TRIGGER cierre_prueba_bu BEFORE UPDATE ON cierre_prueba FOR EACH ROW SET NEW.v = "
      "NEW.v");
  uno.execute("INSERT INTO cierre_prueba VALUES (1, 0)");
  lector.execute("SET SESSION wsrep_sync_wait = 1");
  ASSERT_EQ(fila(lector, "SELECT v FROM cierre_prueba"), std::vector<std::string>{"0"});
  double espera = 0;
  unsigned negado = 0;
  {
    data::Transaction tx(uno);
    fila(uno, "SELECT COUNT(*) FROM cierre_prueba");  // in use on node 1 until the end
    std::thread t([&] {
      try {
        cierre.execute("CALL SP_REABRIR_TABLA('cierre_prueba_bu')");
      } catch (const data::DbError& e) {
        negado = e.number();
      }
    });
    for (int i = 0;
         i < 100 && fila(lector,
                         "SELECT COUNT(*) FROM information_schema.processlist WHERE "
                         "info LIKE 'FLUSH LOCAL TABLES%'") == std::vector<std::string>{"0"};
         ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto inicio = std::chrono::steady_clock::now();
    dos.execute("UPDATE cierre_prueba SET v = 1 WHERE id = 1");
    // Another table: only the wait for the node's applier holds this read.
    fila(lector, "SELECT COUNT(*) FROM mae_comprobantes");
    espera = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    t.join();
  }
  std::printf("nodo 1 detenido %.2f s por el cierre de una tabla en uso\n", espera);
  EXPECT_EQ(negado, data::kErrorLockWaitTimeout) << "the table was in use all along";
  EXPECT_LT(espera, 1.8) << "the closing's wait held the node back";
  EXPECT_EQ(fila(lector, "SELECT v FROM cierre_prueba"), std::vector<std::string>{"1"});
  uno.execute("DROP TABLE cierre_prueba");
}

// Node 2 is killed by a save of its own, just before that save's COMMIT goes
// out: its token, looked up on the next node once the group dropped node 2,
// is not there, so the person is told it was not saved, and it is on no
// node. The saves of the load whose COMMIT was under way are settled alike:
// none is told "not known", and no document is saved but those reported.
TEST_F(GrupoTest, ANodeKilledUnderLoadLosesNoConfirmedSaveAndRejoinsEqual) {
  constexpr int kCortada = 99999;  // the mark of the save that kills the node
  std::string cortada;
  const Resultado r = cargar([&](std::atomic<int>& hechas) {
    const auto tope = std::chrono::steady_clock::now() + kTope;
    while (hechas < kNodos * kPorNodo * kGrabaciones / 3 && std::chrono::steady_clock::now() < tope)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
      data::Connection dos;
      ASSERT_NO_FATAL_FAILURE(abrirEnNodo(dos, 2));
      const common::Comprobante c = comprobante(98, 1);
      data::beforeNextCommit([] { grupo_->matar(2); });
      try {
        data::runUnitOfWork(dos, [&](data::Transaction& tx) {
          const auto g = common::grabarComprobante(tx, c);
          dos.execute("UPDATE movctb_cab_2033 SET mov_origen_id = ? WHERE id = ?",
                      {kCortada, g.id});
        });
        cortada = "reported saved";
      } catch (const data::DbError& e) {
        cortada = e.what();
      }
    }
    while (hechas < kNodos * kPorNodo * kGrabaciones * 2 / 3 &&
           std::chrono::steady_clock::now() < tope)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Recovered from its own logs and caught up while the others still save.
    const auto inicio = std::chrono::steady_clock::now();
    const int antes = hechas;
    EXPECT_TRUE(grupo_->driver("start 2")) << grupo_->bitacora();
    std::printf("nodo 2 arrancado en %.1f s, %d grabaciones mientras tanto\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(),
                hechas - antes);
  });
  informar("grupo con un nodo caído", r);
  sinInglesDelServidor(r);
  // The kill lands before the COMMIT goes out (told not saved, on no node)
  // or, on a loaded machine, just after it was made (saved, on every node):
  // either way the person is told what the nodes hold.
  const bool guardada = cortada == "reported saved";
  EXPECT_TRUE(guardada || cortada == data::kLostCommitNotSaved) << cortada;
  EXPECT_EQ(r.mensajes.count(data::kLostCommitUnknown), 0u) << "every lost commit settled";
  // Only the saves on the killed node whose COMMIT was under way may fail
  // (besides the conflicts), and those a node refused while it could not read
  // a table's triggers, the limit docs/cluster.md gives; no confirmed save is
  // lost either way (comprobar).
  std::printf("%d refusadas por disparadores ilegibles\n", r.porDisparadores);
  EXPECT_LE(r.fallidas - r.porDisparadores, kPorNodo + kRendidas)
      << (r.errores.empty() ? "" : r.errores[0]);
  data::Connection dos(grupo_->textoSocket(2));
  data::Recordset estado(dos, "SHOW STATUS LIKE 'wsrep_local_state_comment'");
  EXPECT_EQ(estado[1].str(), "Synced");
  data::Recordset tam(dos, "SHOW STATUS LIKE 'wsrep_cluster_size'");
  EXPECT_EQ(tam[1].str(), "3");
  comprobar(r);
  for (int n = 1; n <= kNodos; ++n) {
    data::Connection k(grupo_->textoSocket(n, kBase));
    k.execute("SET SESSION wsrep_sync_wait = 1");
    EXPECT_EQ(fila(k, "SELECT COUNT(*) FROM movctb_cab_2033 WHERE mov_origen_id = " +
                          std::to_string(kCortada)),
              std::vector<std::string>{guardada ? "1" : "0"})
        << "nodo " << n << ": " << cortada;
  }
}

// Two re-costing runs of the company through the program's own run, started
// on different nodes: the one on node 1 takes the company's lock and is held
// at its first write by a row this test keeps locked there; the one on node 3
// is told at once. Once the first ends, a run on node 3 goes through.
TEST_F(GrupoTest, TwoReCostingRunsOnDifferentNodesOneGoesOnTheOtherIsTold) {
  stock::Recosteo r;
  r.empresa = 1;
  r.desde = {2033, 1, 1};
  r.hasta = {2033, 12, 31};
  r.usuario = "grupo";
  data::Connection freno, uno, tres;
  freno.open(textoNodo(1));
  uno.open(textoNodo(1));
  tres.open(textoNodo(3));
  std::optional<data::Transaction> tx(std::in_place, freno);
  freno.execute(
      "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo) VALUES (1, 'P1', 1, "
      "203312)");
  std::atomic<bool> terminado{false};
  std::string error;
  stock::ResultadoRecosteo hecho;
  std::thread primero([&] {
    try {
      hecho = stock::recostear(uno, r);
    } catch (const std::exception& e) {
      error = e.what();
    }
    terminado = true;
  });
  // Until the first run, lock in hand, waits for the row.
  bool esperando = false;
  for (int i = 0; i < 400 && !esperando && !terminado; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    esperando = fila(freno,
                     "SELECT COUNT(*) FROM information_schema.processlist WHERE info LIKE "
                     "'DELETE FROM inv_costo_saldo%'") != std::vector<std::string>{"0"};
  }
  EXPECT_TRUE(esperando) << "the first run reached its writes: " << error;
  try {
    stock::recostear(tres, r);
    ADD_FAILURE() << "a second run of the company went on on another node";
  } catch (const stock::RecosteoError& e) {
    EXPECT_STREQ(e.what(), "Otro proceso de recosteo de esta empresa está en ejecución");
  }
  tx.reset();
  primero.join();
  EXPECT_EQ(error, "");
  EXPECT_EQ(hecho.productos, 1);
  EXPECT_NO_THROW(stock::recostear(tres, r)) << "the lock given back";
}

// Two registers, started on different nodes: one takes the lock, the other
// is told, as on one server; given back, the other takes it.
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

// The image bank's own database is made by the migration on every node: a
// picture stored through one node is read through another, in the bank the
// company database names.
TEST_F(GrupoTest, TheImageBankIsMadeOnEveryNode) {
  data::Connection uno(textoNodo(1));
  data::Recordset nombre(uno, "SELECT nombre FROM sys_banco_imagenes WHERE id = 1");
  ASSERT_FALSE(nombre.eof());
  const std::string banco = "`" + nombre[0].str() + "`";
  data::Connection dos(textoNodo(2));
  dos.execute("INSERT INTO " + banco + ".bco_img (img_nom, img_datos) VALUES ('grupo.png', 'x')");
  const auto id = static_cast<long long>(dos.lastIdentity());
  data::Connection tres(textoNodo(3));
  data::Recordset leida(tres, "SELECT img_nom FROM " + banco + ".bco_img WHERE id = ?", {id});
  ASSERT_FALSE(leida.eof());
  EXPECT_EQ(leida[0].str(), "grupo.png");
  tres.execute("DELETE FROM " + banco + ".bco_img WHERE id = ?", {id});
}

// A planned stop of node 2 under load (`./teskal cluster stop 2`): the node
// is taken out of service first, the saves under way there run again on the
// next node, no save is refused for it, and the node started again rejoins
// with the same rows.
TEST_F(GrupoTest, APlannedStopUnderLoadRefusesNoSave) {
  const Resultado r = cargar([](std::atomic<int>& hechas) {
    const auto tope = std::chrono::steady_clock::now() + kTope;
    while (hechas < kNodos * kPorNodo * kGrabaciones / 3 && std::chrono::steady_clock::now() < tope)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto inicio = std::chrono::steady_clock::now();
    EXPECT_TRUE(grupo_->driver("stop 2")) << grupo_->bitacora();
    std::printf("nodo 2 detenido en %.1f s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
    while (hechas < kNodos * kPorNodo * kGrabaciones * 2 / 3 &&
           std::chrono::steady_clock::now() < tope)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(grupo_->driver("start 2")) << grupo_->bitacora();
  });
  informar("grupo con una parada planeada", r);
  sinInglesDelServidor(r);
  // Only the conflicts the reruns gave up on and the limit of the unreadable
  // triggers; none on the node stopped.
  EXPECT_LE(r.fallidas - r.porDisparadores, kRendidas) << (r.errores.empty() ? "" : r.errores[0]);
  for (const auto& [donde, n] : r.fallasEn) {
    EXPECT_EQ(donde.find("error 1047"), std::string::npos) << n << " en " << donde;
    EXPECT_EQ(donde.find("error 2013"), std::string::npos) << n << " en " << donde;
  }
  EXPECT_EQ(estadoNodo(2, "wsrep_local_state_comment"), "Synced");
  EXPECT_EQ(estadoNodo(2, "wsrep_cluster_size"), "3");
  comprobar(r);
}

// Forms that keep a connection of their own on node 2. Stopped as planned,
// the node closes it: the form's next action is served by a live node with
// nothing told, and so is an idle form's after the node is killed; a form
// whose statement was under way when the node died is told that statement's
// failure once, and its next action works, on a live node, without waiting
// for its keep-alive.
TEST_F(GrupoTest, AFormsOwnConnectionMovesToALiveNodeWhenItsNodeStopsOrDies) {
  conexionAdo().texto = textoNodo(2);
  forms::headless::Headless h;
  const auto nodo = [](data::Connection& c) {
    data::Recordset rs(c, "SELECT @@wsrep_node_name");
    return rs[0].str();
  };
  auto quieta = h.open<FormaViva>();
  auto ocupada = h.open<FormaViva>();
  ASSERT_NO_FATAL_FAILURE(abrirEnNodo(quieta->conexion, 2));
  quieta->keepAlive.start(2000);

  const auto parada = std::chrono::steady_clock::now();
  ASSERT_TRUE(grupo_->driver("stop 2")) << grupo_->bitacora();
  std::printf("nodo 2 detenido en %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - parada).count());
  EXPECT_NE(nodo(quieta->conexion), "node2");
  forms::headless::tick(*quieta, "KeepAlive");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_TRUE(grupo_->driver("start 2")) << grupo_->bitacora();

  ASSERT_NO_FATAL_FAILURE(abrirEnNodo(quieta->conexion, 2));
  ASSERT_NO_FATAL_FAILURE(abrirEnNodo(ocupada->conexion, 2));
  const std::uint64_t id = ocupada->conexion.threadId();
  std::optional<data::DbError> falla;
  std::thread consulta([&] {
    try {
      ocupada->conexion.execute("SELECT SLEEP(60)");
    } catch (const data::DbError& e) {
      falla = e;
    }
  });
  {
    data::Connection dos(grupo_->textoSocket(2));
    for (int i = 0; i < 400; ++i) {
      data::Recordset rs(dos, "SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?",
                         {id});
      if (rs[0].int64() > 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  }
  grupo_->matar(2);
  consulta.join();
  ASSERT_TRUE(falla.has_value()) << "the statement under way failed";
  EXPECT_TRUE(falla->isClientKind()) << falla->number() << " " << falla->description();
  EXPECT_EQ(data::errorMessage("MOSTRAR-CBOCOM", *falla).rfind("Se generó error en el Método", 0),
            0u);
  EXPECT_TRUE(ocupada->conexion.isOpen()) << "open again on a live node";
  const auto muerte = std::chrono::steady_clock::now();
  EXPECT_NE(nodo(ocupada->conexion), "node2");
  EXPECT_NE(nodo(quieta->conexion), "node2") << "the idle form's next action, nothing told";
  std::printf("formas en otro nodo %.1f s después de la muerte del suyo\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - muerte).count());
  forms::headless::tick(*quieta, "KeepAlive");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_TRUE(grupo_->driver("start 2")) << grupo_->bitacora();
  EXPECT_EQ(estadoNodo(2, "wsrep_local_state_comment"), "Synced");
}

// An electronic invoice stored on the cluster, handed to XSIGNER and TAXWIRE
// as the invoice's save hands it (the session's connection text, a node list
// whose first entry refuses connections): signed, accepted by the authority's
// stand-in, and its record the same on every node.
// The environment variables of a moved test clock, taken away while it lives.
class RelojReal {
 public:
  RelojReal() {
    for (const char* v : {"LD_PRELOAD", "FAKETIME"})
      if (const char* x = std::getenv(v)) {
        guardadas_.emplace_back(v, x);
        ::unsetenv(v);
      }
  }
  ~RelojReal() {
    for (const auto& [v, x] : guardadas_) ::setenv(v.c_str(), x.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::string>> guardadas_;
};

TEST_F(GrupoTest, AnElectronicInvoiceIsSignedAndAcceptedThroughTheNodeList) {
  namespace prueba = taxwire::prueba;
  // The cluster's nodes keep the machine's own clock under a moved test clock
  // (./teskal's REAL_CLOCK); the certificate, the signer and the authority's
  // stand-in are started on it too, as on a real cluster every clock agrees.
  const RelojReal reloj;
  const fs::path carpeta =
      fs::temp_directory_path() / ("teskal-grupo-fe-" + std::to_string(::getpid()));
  fs::create_directories(carpeta);
  ::setenv("TESKAL_TEMP_ROOT", carpeta.c_str(), 1);
  const auto certs = prueba::hacerCertificados(carpeta, "firma", prueba::kNitEmpresa, "clave-p12");
  ASSERT_FALSE(certs.p12.empty());
  ::setenv("TESKAL_TAXWIRE_CA", certs.autoridad.c_str(), 1);
  // A port bound but not listening: a connection to it is refused at once.
  const int cerrado = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof a;
  ASSERT_EQ(::bind(cerrado, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::getsockname(cerrado, reinterpret_cast<sockaddr*>(&a), &largo), 0);
  const std::string muerto = "127.0.0.1:" + std::to_string(ntohs(a.sin_port));

  data::Connection dos;
  dos.open(textoNodo(2));
  prueba::empresaDePrueba(dos);
  dos.execute(
      "UPDATE fe_config SET fe_cert_ruta = ?, fe_cert_pwdpri = 'clave-p12' WHERE empresa = ?",
      {certs.p12.string(), prueba::kEmpresa});
  const auto cab = prueba::facturaDePrueba(dos, "990000501",
                                           {{"P1", "2", "1000", "0", "19", "19", "", "0", ""},
                                            {"S1", "1", "500", "0", "", "0", "", "0", ""}});
  const auto id = prueba::registroDePrueba(dos, cab);

  data::ConnectionText sesion = data::parseConnectionText(textoNodo(3));
  sesion.server = muerto + "," + sesion.server;
  teskal::conexionAdo().texto = data::formatConnectionText(sesion);
  const auto java = common::fe::conexionJava();
  EXPECT_EQ(java.direccion, "jdbc:mysql://" + muerto +
                                ",127.0.0.1:" + std::to_string(grupo_->puerto(3)) +
                                ",127.0.0.1:" + std::to_string(grupo_->puerto(1)) +
                                ",127.0.0.1:" + std::to_string(grupo_->puerto(2)) + "/" + kBase);
  EXPECT_EQ(common::fe::correrPaso(common::fe::Programa::Xsigner, prueba::kEmpresa, id, "Firmar",
                                   {""}, 0),
            common::fe::Corrida::Hecha);
  EXPECT_EQ(
      common::fe::correrPaso(common::fe::Programa::Taxwire, prueba::kEmpresa, id, "valida", {}, 0),
      common::fe::Corrida::Hecha);
  const auto juicio = common::fe::evaluar(dos, id);
  EXPECT_EQ(juicio.estado, common::fe::Estado::Aceptado)
      << (juicio.respuesta ? juicio.respuesta->mensaje + " " + juicio.respuesta->regla : "");
  for (int n = 1; n <= kNodos; ++n) {
    data::Connection c(grupo_->textoSocket(n, kBase));
    c.execute("SET SESSION wsrep_sync_wait = 1");
    EXPECT_EQ(
        fila(c, "SELECT fe_firma_ok, LENGTH(fe_xml_firmado) > 0 FROM movinv_cab_fe WHERE id = " +
                    std::to_string(id)),
        (std::vector<std::string>{"1", "1"}))
        << "nodo " << n << ": signed";
    data::Recordset rs(c, "CALL sp_fe_soapresponse(?)", {id});
    ASSERT_FALSE(rs.eof()) << "nodo " << n;
    EXPECT_EQ(rs["IsValid"].str(), "true") << "nodo " << n;
  }
  ::close(cerrado);
  teskal::conexionAdo().texto = "";
  ::unsetenv("TESKAL_TEMP_ROOT");
  ::unsetenv("TESKAL_TAXWIRE_CA");
  std::error_code ec;
  fs::remove_all(carpeta, ec);
}

// Node 2 killed, then node 3: node 1 is left without a majority and refuses
// work. `./teskal cluster start` alone brings the group back (the stopped
// nodes started, the one that got furthest first) and says so; every node
// ends Synced in a group of three, holding the voucher saved on node 3
// between the two deaths. Runs last: it kills two nodes.
TEST_F(GrupoTest, TwoNodesKilledAreBroughtBackByClusterStartAlone) {
  // Node 2 dies once it has made a save's COMMIT, before the answer is read:
  // the save's token, looked up on the next node, says it was made.
  std::string antes;
  {
    data::Connection dos;
    ASSERT_NO_FATAL_FAILURE(abrirEnNodo(dos, 2));
    const common::Comprobante c = comprobante(97, 1);
    data::loseNextCommitAnswer([] { grupo_->matar(2); });
    EXPECT_EQ(
        data::runUnitOfWork(
            dos, [&](data::Transaction& tx) { antes = common::grabarComprobante(tx, c).numero; }),
        data::Committed::afterLostAnswer);
  }
  ASSERT_TRUE(esperarEstado(1, "wsrep_cluster_size", "2", 60)) << "the group dropped node 2";
  std::string numero;
  {
    data::Connection tres;
    tres.open(textoNodo(3));
    const common::Comprobante c = comprobante(99, 1);
    data::runUnitOfWork(
        tres, [&](data::Transaction& tx) { numero = common::grabarComprobante(tx, c).numero; });
  }
  // Two forms keeping a connection of their own, on node 1, the one left.
  conexionAdo().texto = textoNodo(1);
  forms::headless::Headless h;
  auto una = h.open<FormaViva>();
  auto otra = h.open<FormaViva>();
  for (auto* f : {una.get(), otra.get()}) {
    f->keepAlive.start(2000);
    forms::headless::tick(*f, "KeepAlive");
    ASSERT_TRUE(f->conexion.isOpen());
  }
  grupo_->matar(3);
  ASSERT_TRUE(esperarEstado(1, "wsrep_cluster_status", "non-Primary", 60))
      << estadoNodo(1, "wsrep_cluster_status");
  // Node 1 answers but takes no work: what is told says the group lost its
  // majority and what brings it back, once for both forms, in the standard
  // message; a connection opened says the same, not that no server answers.
  for (int i = 0; i < 3; ++i)
    for (auto* f : {una.get(), otra.get()}) forms::headless::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método KeepAlive", 0), 0u);
  EXPECT_NE(h.messages[0].text.find(std::string("-  Error Id. ") + data::kGroupWithoutMajority),
            std::string::npos)
      << h.messages[0].text;
  try {
    data::Connection c(textoNodo(2));
    ADD_FAILURE() << "opened on a group without majority";
  } catch (const data::DbError& e) {
    EXPECT_EQ(e.description().rfind(data::kGroupWithoutMajority, 0), 0u) << e.description();
  }
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_TRUE(grupo_->driver("start")) << grupo_->bitacora();
  std::printf("grupo rehecho en %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
  // It says what it did: the stopped nodes started, node 3, the furthest,
  // first; or, node 3 having got further than node 1 (a last commit node 1
  // never received), the group started anew from node 3.
  const std::string bitacora = grupo_->bitacora();
  EXPECT_TRUE(bitacora.find("se arrancaron los nodos detenidos (3, 2") != std::string::npos ||
              bitacora.find("el grupo se arrancó de nuevo desde el nodo 3") != std::string::npos)
      << bitacora;
  // The group back, the forms' next ticks go through with nothing more told.
  for (auto* f : {una.get(), otra.get()}) {
    forms::headless::tick(*f, "KeepAlive");
    EXPECT_TRUE(f->conexion.isOpen());
  }
  EXPECT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  const common::Comprobante c = comprobante(99, 1);
  for (int n = 1; n <= kNodos; ++n) {
    SCOPED_TRACE("nodo " + std::to_string(n));
    EXPECT_EQ(estadoNodo(n, "wsrep_local_state_comment"), "Synced");
    EXPECT_EQ(estadoNodo(n, "wsrep_cluster_size"), "3");
    EXPECT_EQ(estadoNodo(n, "wsrep_cluster_status"), "Primary");
    data::Connection k(grupo_->textoSocket(n, kBase));
    k.execute("SET SESSION wsrep_sync_wait = 1");
    EXPECT_EQ(fila(k, "SELECT COUNT(*) FROM movctb_cab_2033 WHERE mov_tipo = '" + c.tipo +
                          "' AND mov_num = '" + numero + "'"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(fila(k, "SELECT COUNT(*) FROM movctb_cab_2033 WHERE mov_tipo = '" +
                          comprobante(97, 1).tipo + "' AND mov_num = '" + antes + "'"),
              std::vector<std::string>{"1"})
        << "the save whose answer was lost";
  }
}

}  // namespace
