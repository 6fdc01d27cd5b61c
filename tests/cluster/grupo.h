// The three-node Galera cluster a suite of tests/cluster starts for itself:
// `./teskal cluster` run on a folder of its own (/dev/shm/teskal-grupo.*) and
// on ports from TESKAL_TEST_CLUSTER_PORT, stopped and removed at the end, its
// logs kept beside the suite after a failure.
#pragma once
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/recordset.h"
#include "platform/os/paths.h"

namespace teskal::grupo {

namespace fs = std::filesystem;

inline constexpr const char* kGalera = "/usr/lib/galera/libgalera_smm.so";
inline constexpr int kNodos = 3;

// The cluster's own English, which no text shown to a person may hold: busy
// rows, a node out of service, a commit the group could not take, a lost node.
inline constexpr const char* kInglesDelServidor[] = {
    "Deadlock",          "Lock wait",      "WSREP",           "wsrep",     "streaming replication",
    "Primary Component", "try restarting", "Lost connection", "gone away", "Can't connect",
    "interrupted"};

// Whether every port a cluster on `base` listens on (those of its parity,
// base to base + 26) is free on 127.0.0.1.
inline bool bloqueLibre(int base) {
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

  // Stops the nodes and removes their folder; after a failure their logs
  // (the driver's, each node's error log, settings and replication state)
  // are kept first beside the suite, and where is printed.
  void detener(bool conservar) {
    if (carpeta_.empty()) return;
    driver("stop");
    std::error_code ec;
    if (conservar) {
      const fs::path destino =
          fs::current_path() / "registros-grupo" / fs::path(carpeta_).filename();
      fs::create_directories(destino, ec);
      for (const char* f : {"driver.log", "estado.log"})
        fs::copy_file(fs::path(carpeta_) / f, destino / f, ec);
      for (int n = 1; n <= kNodos; ++n) {
        const fs::path nodo = fs::path(carpeta_) / "cluster" / ("node" + std::to_string(n));
        const fs::path a = destino / nodo.filename();
        fs::create_directories(a, ec);
        for (const char* f : {"error.log", "recover.log", "node.cnf", "data/grastate.dat"})
          fs::copy_file(nodo / f, a / fs::path(f).filename(), ec);
      }
      std::printf("los registros de los nodos quedaron en %s\n", destino.c_str());
    }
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
  // The folder the nodes and the driver's log live in (the driver's TESKAL_VAR).
  const std::string& carpeta() const { return carpeta_; }

  // What every node that answers is doing (its sessions and InnoDB's locks),
  // appended to the log kept after a failure: for a load that stops moving.
  void volcarEstado(const std::string& porque) {
    std::ofstream out(carpeta_ + "/estado.log", std::ios::app);
    out << "== " << porque << "\n";
    for (int n = 1; n <= kNodos; ++n) {
      try {
        data::ConnectionText t;
        t.socket = socket(n);
        t.user = os::getEnv("TESKAL_TEST_USER");
        t.options.emplace_back("READ_TIMEOUT", "5");
        data::Connection c(data::formatConnectionText(t));
        for (const char* sql : {"SHOW FULL PROCESSLIST", "SHOW ENGINE INNODB STATUS",
                                "SHOW GLOBAL STATUS LIKE 'wsrep_%'"}) {
          out << "-- nodo " << n << ": " << sql << "\n";
          data::Recordset rs(c, sql);
          for (; !rs.eof(); rs.moveNext()) {
            for (std::size_t i = 0; i < rs.fieldCount(); ++i) out << rs.field(i).str() << " | ";
            out << "\n";
          }
        }
      } catch (const std::exception& e) {
        out << "-- nodo " << n << ": " << e.what() << "\n";
      }
    }
  }

  // The node's process, killed outright; returns once it is gone (a zombie
  // runs nothing more), so that nothing sent after reaches it.
  void matar(int n) {
    std::ifstream in(carpeta_ + "/cluster/node" + std::to_string(n) + "/mariadbd.pid");
    pid_t pid = 0;
    in >> pid;
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    for (int i = 0; i < 500; ++i) {
      std::ifstream f(stat);
      std::string linea;
      if (!std::getline(f, linea)) return;
      const auto cierre = linea.rfind(')');
      if (cierre != std::string::npos && linea.compare(cierre, 3, ") Z") == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "node " << n << " still runs after SIGKILL";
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

}  // namespace teskal::grupo
