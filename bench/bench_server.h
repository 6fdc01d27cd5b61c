#pragma once
// Where the benchmarks find a server: a test server of `./teskal test`
// (TESKAL_TEST_SOCKET) or the private one under var/db. The private server
// lets its owning system user in through the socket only, as itself.
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/os/legal_time.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/plan_prueba.h"
#include "tests/support/programa_reportes.h"

namespace teskal::bench {

// The first test server when ./teskal test lists several.
inline std::string socketPath() {
  const char* s = std::getenv("TESKAL_TEST_SOCKET");
  const std::string first = s ? std::string(s).substr(0, std::string(s).find(' ')) : "";
  return !first.empty() ? first : std::string(TESKAL_SOURCE_DIR) + "/var/db/mysql.sock";
}

inline std::string socketUser() {
  const passwd* pw = getpwuid(getuid());
  return pw ? pw->pw_name : "root";
}

// A connection text for `database` through the socket.
inline std::string connectionText(const std::string& database) {
  return "DRIVER={MariaDB ODBC 3.1 Driver};SOCKET=" + socketPath() + ";DATABASE=" + database +
         ";UID=" + socketUser() + ";PWD=;";
}

inline schema::Target target(const std::string& database) {
  schema::Target t;
  t.socket = socketPath();
  t.user = socketUser();
  t.database = database;
  return t;
}

// The database of `t` dropped. Now and then the server leaves a trigger's
// backup behind (a table's ".TRG-", from a trigger made again, as
// ./teskal test meets on its servers) and then cannot drop the database's
// folder: such files are taken out of the folder of the server, which runs
// on this machine as this user, and the drop asked again.
inline void borrarBase(const schema::Target& t) {
  try {
    schema::dropDatabase(t);
    return;
  } catch (const std::exception&) {
    if (t.socket.empty()) throw;
  }
  MYSQL* m = mysql_init(nullptr);
  std::string datos;
  if (mysql_real_connect(m, "localhost", t.user.c_str(), t.password.c_str(), nullptr, 0,
                         t.socket.c_str(), 0) &&
      mysql_query(m, "SELECT @@datadir") == 0)
    if (MYSQL_RES* r = mysql_store_result(m)) {
      if (MYSQL_ROW fila = mysql_fetch_row(r); fila && fila[0]) datos = fila[0];
      mysql_free_result(r);
    }
  mysql_close(m);
  std::error_code error;
  if (!datos.empty())
    for (const auto& f :
         std::filesystem::directory_iterator(std::filesystem::path(datos) / t.database, error))
      if (f.path().extension() == ".TRG-") std::filesystem::remove(f.path(), error);
  schema::dropDatabase(t);
}

// Whether the database of `t` is there already (a run going on on a year it
// generated before).
inline bool existe(const schema::Target& t) {
  MYSQL* m = mysql_init(nullptr);
  const bool conecta = mysql_real_connect(m, "localhost", t.user.c_str(), t.password.c_str(),
                                          t.database.c_str(), 0, t.socket.c_str(), 0) != nullptr;
  mysql_close(m);
  return conecta;
}

// The database of `t` brought up to date. ./teskal bench migrates one database
// at its start and writes it out whole (TESKAL_BENCH_PLANTILLA, its year in
// the file beside it with ".anio"), as ./teskal test prepares its servers:
// the server makes the tables, triggers and routines from that text several
// times faster than the migrations make them. A database of another year
// than the dump's is migrated again on it for that year's tables; one with
// the demo or a day of its own, one on another server and a run without the
// dump are migrated.
// A name as the digits of a hexadecimal literal, which needs no quotes.
inline std::string hex(const std::string& texto) {
  static const char* kDigitos = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : texto) {
    out += kDigitos[c >> 4];
    out += kDigitos[c & 15];
  }
  return out;
}

inline void migrar(const schema::Target& t, const schema::Options& opciones = {}) {
  const std::string raiz = std::string(TESKAL_SOURCE_DIR) + "/db";
  // Each database its image bank beside it, as the test databases.
  schema::Options o = opciones;
  if (o.imageBank.empty()) o.imageBank = t.database + "_img";
  const char* plantilla = std::getenv("TESKAL_BENCH_PLANTILLA");
  std::ifstream anioDe(plantilla ? std::string(plantilla) + ".anio" : std::string());
  int anio = 0;
  const bool nombreLlano =
      !t.database.empty() &&
      t.database.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
  if (!plantilla || !(anioDe >> anio) || o.demo || !o.day.empty() || t.socket.empty() ||
      !nombreLlano || existe(t)) {
    schema::migrate(t, raiz, o);
    return;
  }
  const std::string cliente = "mariadb --no-defaults --default-character-set=utf8mb4 --socket='" +
                              t.socket + "' -u'" + t.user + "' ";
  const std::string orden = cliente + "-e 'CREATE DATABASE `" + t.database +
                            "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci' && " + cliente +
                            "--comments " + t.database + " < '" + plantilla + "' && " + cliente +
                            "-e 'DROP DATABASE IF EXISTS `" + o.imageBank + "`; CREATE DATABASE `" +
                            o.imageBank + "`; UPDATE `" + t.database +
                            "`.sys_banco_imagenes SET nombre = 0x" + hex(o.imageBank) + "' && " +
                            cliente + o.imageBank + " < '" + plantilla + ".banco'";
  if (std::system(orden.c_str()) != 0)
    throw std::runtime_error("no se pudo cargar " + std::string(plantilla) + " en " + t.database);
  // The year's tables, in legal time as the migrations take it.
  const std::time_t ahora = std::time(nullptr) - 5 * 3600;
  std::tm dia{};
  gmtime_r(&ahora, &dia);
  if ((o.year ? o.year : dia.tm_year + 1900) != anio) schema::migrate(t, raiz, o);
}

// `database` dropped and made again: the schema migrated, with the movement
// tables of `year`.
inline void baseNueva(const std::string& database, int year) {
  const schema::Target t = target(database);
  borrarBase(t);
  borrarBase(target(database + "_img"));
  migrar(t, {.year = year});
}

// Movement accounts of a company's chart of a year, for the vouchers a bench
// posts (the voucher writer refuses an account its year's chart lacks).
using teskal::testing::cuentasDeMovimiento;

// The benchmark's database laid down by `setUp`; a failure is told as
// `programa`'s, with the server tried, and answers false.
template <class F>
bool preparar(const char* programa, F&& setUp) {
  try {
    setUp();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: no se pudo preparar la base de datos (%s): %s\n", programa,
                 socketPath().c_str(), e.what());
    return false;
  }
}

// The raw side's session in the program's legal time: a baseline that writes
// dated rows puts them in the same day, and so in the same year's tables, as
// the program does, whatever the server's zone.
inline void rawLegalTime(MYSQL* m) {
  static const std::string zona = std::string("SET time_zone = '") + ::os::kZonaLegalSql + "'";
  mysql_options(m, MYSQL_INIT_COMMAND, zona.c_str());
}

// A raw Connector/C connection, for the baselines.
inline MYSQL* rawConnect(const std::string& database) {
  MYSQL* m = mysql_init(nullptr);
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  rawLegalTime(m);
  if (!mysql_real_connect(m, "localhost", socketUser().c_str(), "", database.c_str(), 0,
                          socketPath().c_str(), 0))
    throw std::runtime_error(mysql_error(m));
  return m;
}

// Sends a statement on a raw connection, its answer left for the caller.
inline void rawQuery(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
}

// Runs a statement (or a batch) on a raw connection, every answer drained.
inline void rawExecute(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0)
    throw std::runtime_error(sql.substr(0, 80) + ": " + mysql_error(m));
  int next = 0;
  do {
    if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
    next = mysql_next_result(m);
  } while (next == 0);
  if (next > 0) throw std::runtime_error(mysql_error(m));
}

// Reads every value of every row of the first answer on a raw connection, the
// other answers drained; the number of rows.
inline std::size_t rawReadFirst(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  std::size_t n = 0;
  bool primera = true;
  do {
    if (MYSQL_RES* r = mysql_use_result(m)) {
      const unsigned columnas = mysql_num_fields(r);
      while (MYSQL_ROW row = mysql_fetch_row(r))
        if (primera) {
          for (unsigned i = 0; i < columnas; ++i) benchmark::DoNotOptimize(row[i]);
          ++n;
        }
      mysql_free_result(r);
      primera = false;
    }
  } while (mysql_next_result(m) == 0);
  return n;
}

// Every row of a statement's answer on a raw connection as texts, a NULL
// as the empty text, as a grid keeps them.
inline std::vector<std::vector<std::string>> rawCells(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  MYSQL_RES* r = mysql_use_result(m);
  const unsigned columnas = mysql_num_fields(r);
  std::vector<std::vector<std::string>> celdas;
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    unsigned long* len = mysql_fetch_lengths(r);
    auto& fila = celdas.emplace_back();
    for (unsigned i = 0; i < columnas; ++i)
      fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
  }
  mysql_free_result(r);
  return celdas;
}

// Every answer's rows of a statement (a routine's too) read raw into cells,
// one after the other: what a baseline is checked against.
inline std::vector<std::vector<std::string>> rawAnswers(MYSQL* m, const std::string& sql) {
  if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
  std::vector<std::vector<std::string>> celdas;
  do {
    if (MYSQL_RES* r = mysql_use_result(m)) {
      const unsigned columnas = mysql_num_fields(r);
      while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* len = mysql_fetch_lengths(r);
        auto& fila = celdas.emplace_back();
        for (unsigned i = 0; i < columnas; ++i)
          fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
      }
      mysql_free_result(r);
    }
  } while (mysql_next_result(m) == 0);
  return celdas;
}

// Every answer of a statement (a routine's too) read raw into cells, as a
// grid keeps them, on a connection of its own at each repetition; the rows
// counted.
inline void rawRepeat(benchmark::State& state, const std::string& database,
                      const std::string& sql) {
  MYSQL* m = rawConnect(database);
  long long filas = 0;
  for (auto _ : state) {
    if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
    filas = 0;
    do {
      MYSQL_RES* r = mysql_use_result(m);
      if (!r) continue;
      const unsigned columnas = mysql_num_fields(r);
      std::vector<std::vector<std::string>> celdas;
      while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* len = mysql_fetch_lengths(r);
        auto& fila = celdas.emplace_back();
        for (unsigned i = 0; i < columnas; ++i)
          fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
        ++filas;
      }
      mysql_free_result(r);
      benchmark::DoNotOptimize(celdas);
    } while (mysql_next_result(m) == 0);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

// The statements the server has answered so far, every session's: the
// difference over a step, less the one that asks, is the step's statements.
inline long long preguntas(data::Connection& c) {
  data::Recordset rs(c, "SHOW GLOBAL STATUS LIKE 'Questions'");
  return rs[1].int64();
}

// The size of the generated year a bench reads: `guardado` the lines of a
// kept year it went on on (TESKAL_BENCH_REUSAR), counted as it took it up;
// `usado` once the bench asked for it, so that its work grows with it.
struct TamanoDelAnio {
  long guardado = 0;
  bool usado = false;
};
inline TamanoDelAnio& tamanoDelAnio() {
  static TamanoDelAnio t;
  return t;
}

// The ledger lines a bench makes (TESKAL_BENCH_LINEAS, a million unless
// told), or those of the kept year it reads.
inline long benchLines() {
  TamanoDelAnio& t = tamanoDelAnio();
  t.usado = true;
  if (t.guardado) return t.guardado;
  const char* n = std::getenv("TESKAL_BENCH_LINEAS");
  return n && *n ? std::atol(n) : 1'000'000;
}

// How a bench's target line names the lines it read: "1M líneas" of a whole
// year, "100.000 de 1M líneas" of a part, at the size the run generated.
inline std::string lineas(long parte, long total = benchLines()) {
  const auto cuenta = [](long n) {
    if (n % 1'000'000 == 0) return std::to_string(n / 1'000'000) += "M";
    std::string d = std::to_string(n);
    for (long i = static_cast<long>(d.size()) - 3; i > 0; i -= 3) d.insert(d.begin() + i, '.');
    return d;
  };
  std::string s = cuenta(parte);
  if (parte != total) (s += " de ") += cuenta(total);
  return s += " líneas";
}
inline std::string unir(std::initializer_list<std::string> partes) {
  std::string s;
  for (const auto& p : partes) s += p;
  return s;
}

// A generated year a run stopped half way left (its generation takes minutes
// on a loaded machine): with TESKAL_BENCH_REUSAR=1 a run goes on on it when
// `tabla` holds rows. Its size is then the rows of `lineas` it holds, not
// the size asked for now: the target lines name what was read.
// `conexion` is the bench's raw connection to its database, opened at first use.
inline bool anioYaGenerado(MYSQL* (*conexion)(), const std::string& tabla,
                           const std::string& lineas = "movctb_det_2026") {
  if (!std::getenv("TESKAL_BENCH_REUSAR")) return false;
  try {
    if (rawCells(conexion(), "SELECT 1 FROM " + tabla + " LIMIT 1").empty()) return false;
    tamanoDelAnio().guardado =
        std::stol(rawCells(conexion(), "SELECT COUNT(*) FROM " + lineas)[0][0]);
  } catch (const std::exception&) {
    return false;
  }
  std::printf("se sigue sobre el año guardado: %ld líneas en %s\n", tamanoDelAnio().guardado,
              lineas.c_str());
  return true;
}

// The database `database` made anew for a generated year 2026, the triggers
// of the year tables whose names match `tablas` (a REGEXP: audit, stamps,
// totals) dropped for the bulk load; the year procedure makes them again.
inline void anioNuevo(MYSQL* (*conexion)(), const char* database, const std::string& tablas) {
  schema::Target t = target(database);
  borrarBase(t);
  migrar(t, {false, 2026});
  MYSQL* m = conexion();
  for (const auto& fila :
       rawCells(m,
                "SELECT trigger_name FROM information_schema.triggers WHERE trigger_schema = "
                "DATABASE() AND event_object_table REGEXP '" +
                    tablas + "'"))
    rawExecute(m, "DROP TRIGGER IF EXISTS `" + fila[0] + "`");
  rawExecute(m, "SET SESSION max_recursive_iterations = 100000000");
}

// "WITH RECURSIVE n ..." numbering 1 to `n`, for a generator's INSERT ... SELECT.
inline std::string serie(long n) {
  return "WITH RECURSIVE n AS (SELECT 1 AS i UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(n) + ") ";
}

// A report program under `carpeta` that does nothing, named by the report
// program's setting, and the data files' folder under `carpeta` with its
// shared folders made, as choosing a company makes them (the program
// folders come from where this program lies, not from the environment:
// pointed there, the real viewer was started at every run and stayed open).
inline void programaDeRelleno(const std::filesystem::path& carpeta) {
  std::filesystem::create_directories(carpeta / "KWX");
  const std::filesystem::path programa = carpeta / "KWX" / "kwx";
  std::ofstream(programa) << "#!/bin/sh\nexit 0\n";
  ::chmod(programa.c_str(), 0700);
  ::teskal::testing::programaReportes(programa.c_str());
  setenv("TESKAL_TEMP_ROOT", carpeta.c_str(), 1);
  ::teskal::testing::carpetasCompartidas();
}

// The baselines' inventory header of a year of 2026, numbered by hand as the
// kernel numbers it: the type's counter read under lock and advanced, then the
// header written dated 2026-03-10 on the warehouse and legalising mark given.
// Its id.
inline long long cabeceraNumerada(data::Connection& c, const char* tipo, int bodega,
                                  const char* legTip) {
  long long n = 0;
  {
    data::Recordset rs(c,
                       "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = ? "
                       "FOR UPDATE",
                       {tipo});
    n = rs[0].int64();
  }
  c.execute("UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND com_cod = ?",
            {tipo});
  c.execute(
      "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_estado, "
      "cab_bod1, cab_leg_tip, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (1, ?, "
      "?, '2026-03-10', CURTIME(), 'Activo', ?, ?, NOW(), 'bench', NOW(), 'bench')",
      {tipo, std::to_string(n), std::to_string(bodega), legTip});
  return static_cast<long long>(c.lastIdentity());
}

}  // namespace teskal::bench
