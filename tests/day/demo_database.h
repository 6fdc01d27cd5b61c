#pragma once
// The demo database as `./teskal run` makes it at each start: the migrator
// program with --demo, run on the test server on the demo's day
// (tests/support/demo_day.h) instead of today.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/os/process.h"
#include "tests/support/demo_day.h"
#include "tests/support/test_database.h"

namespace teskal::testing {

// A program of the test run, which must end well. A failure tells the whole
// command (its server's socket among the arguments: a run has several
// servers), how it ended and its output.
inline void correrDemo(const std::string& programa, const std::vector<std::string>& args,
                       bool buscar = false) {
  os::ProcessOptions opciones;
  opciones.searchPath = buscar;
  const auto r = os::runProcess(programa, args, std::chrono::seconds(120), opciones, true);
  if (r.exited && r.exitCode == 0) return;
  std::string orden = programa, salida;
  for (const auto& a : args) orden += " " + a;
  for (const auto& l : r.outputLines) salida += l + "\n";
  const std::string fin = !r.started   ? "no arrancó (error " + std::to_string(r.error) + ")"
                          : r.timedOut ? "no terminó en 120 s"
                          : r.exited   ? "salió con " + std::to_string(r.exitCode)
                                       : "terminó por la señal " + std::to_string(r.signal);
  FAIL() << orden << "\n" << fin << ":\n" << salida;
}

// A database that does not exist yet gets the demo under ./teskal test from
// the first demo built on its server in this run: writing the demo takes its
// migrator several seconds, loading its dump (reserva/demo.sql beside the
// keeper's databases) a fraction. The first case to get here builds it and
// dumps it at once, before its day changes anything; the others wait for it
// (a file lock) instead of building their own beside it, and load it, the
// routines with their comments (the client drops them otherwise). The dump
// holds what a start of the migrator would make again on it on the demo's day
// (the routines, the views, the year's tables; the new database has no
// session accounts to give rights to), so it is not run on a loaded one; on a
// demo that was there already it runs, as at every start.
inline void crearDemo(const std::string& base) {
  namespace fs = std::filesystem;
  const auto bin = fs::read_symlink("/proc/self/exe").parent_path();
  const char* raiz = std::getenv("TESKAL_DB_ROOT");
  ASSERT_TRUE(raiz);
  const std::string socket = TestDatabase::socket();
  const std::vector<std::string> cliente = {"--no-defaults", "--socket=" + socket,
                                            "-u" + TestDatabase::user(),
                                            "--default-character-set=utf8mb4"};
  // Its image bank beside it, as each test database's (<base>_img).
  const std::string banco = base + "_img";
  const std::vector<std::string> migrar = {"--socket",   socket,  "--user", TestDatabase::user(),
                                           "--database", base,    "--root", raiz,
                                           "--demo",     "--dia", kDemoDay, "--banco",
                                           banco};
  const fs::path reserva = fs::path(socket).parent_path() / "reserva";
  const fs::path volcado = reserva / "demo.sql";
  data::Connection servidor("SOCKET=" + socket + ";UID=" + TestDatabase::user() + ";PWD=;");
  const bool nueva =
      data::Recordset(servidor,
                      "SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = ?",
                      {base})
          .field(0)
          .str() == "0";
  std::error_code ec;
  if (nueva && fs::is_directory(reserva, ec)) {
    // Held until it is known whether the demo was dumped, and it is if not.
    struct Candado {
      int fd;
      ~Candado() {
        if (fd >= 0) ::close(fd);
      }
    } candado{::open((reserva / "demo.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600)};
    ASSERT_GE(candado.fd, 0) << reserva;
    ASSERT_EQ(::flock(candado.fd, LOCK_EX), 0) << reserva;
    if (!fs::exists(volcado, ec)) {
      ASSERT_NO_FATAL_FAILURE(correrDemo((bin / "teskal-migrate").string(), migrar));
      std::vector<std::string> volcar = cliente;
      volcar.insert(volcar.end(), {"--single-transaction", "--routines", "--triggers",
                                   "--skip-comments", "--skip-add-locks", "--skip-disable-keys",
                                   "--skip-add-drop-table", "--complete-insert", "--hex-blob",
                                   "--result-file=" + volcado.string() + ".volcado", base});
      ASSERT_NO_FATAL_FAILURE(correrDemo("mariadb-dump", volcar, true));
      // Without the session settings it repeats around every object, as the
      // keepers' dump (tools/dump_settings.awk).
      os::ProcessOptions opciones;
      opciones.searchPath = true;
      const auto filtrado = os::runProcess(
          "awk",
          {"-f", (fs::path(raiz).parent_path() / "tools" / "dump_settings.awk").string(),
           volcado.string() + ".volcado"},
          std::chrono::seconds(120), opciones, true);
      ASSERT_TRUE(filtrado.exited && filtrado.exitCode == 0) << "awk sobre " << volcado;
      {
        std::ofstream salida(volcado.string() + ".nuevo", std::ios::binary);
        for (const auto& l : filtrado.outputLines) salida << l << '\n';
        ASSERT_TRUE(salida.flush()) << volcado;
      }
      fs::remove(volcado.string() + ".volcado", ec);
      // The bank's pictures, before the company's dump is named ready.
      std::vector<std::string> volcarBanco = cliente;
      volcarBanco.insert(volcarBanco.end(),
                         {"--single-transaction", "--skip-comments", "--skip-add-locks",
                          "--skip-add-drop-table", "--complete-insert", "--hex-blob",
                          "--result-file=" + volcado.string() + ".banco", banco});
      ASSERT_NO_FATAL_FAILURE(correrDemo("mariadb-dump", volcarBanco, true));
      fs::rename(volcado.string() + ".nuevo", volcado, ec);
      return;
    }
    ::close(candado.fd);
    candado.fd = -1;
    servidor.execute("CREATE DATABASE `" + base +
                     "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
    std::vector<std::string> cargar = cliente;
    cargar.insert(cargar.end(), {"--comments", base, "-e", "source " + volcado.string()});
    ASSERT_NO_FATAL_FAILURE(correrDemo("mariadb", cargar, true));
    servidor.execute("DROP DATABASE IF EXISTS `" + banco + "`");
    servidor.execute("CREATE DATABASE `" + banco +
                     "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
    std::vector<std::string> cargarBanco = cliente;
    cargarBanco.insert(cargarBanco.end(), {banco, "-e", "source " + volcado.string() + ".banco"});
    ASSERT_NO_FATAL_FAILURE(correrDemo("mariadb", cargarBanco, true));
    servidor.execute("UPDATE `" + base + "`.sys_banco_imagenes SET nombre = ?", {banco});
    return;
  }
  ASSERT_NO_FATAL_FAILURE(correrDemo((bin / "teskal-migrate").string(), migrar));
}

}  // namespace teskal::testing
