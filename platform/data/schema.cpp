#include "platform/data/schema.h"

#include <mysql.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/data/client_library.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/refused_value.h"
#include "platform/os/legal_time.h"

namespace teskal::schema {
namespace {

namespace fs = std::filesystem;

bool validName(const std::string& name) {
  return !name.empty() && name.size() <= 64 &&
         std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

class Session {
 public:
  explicit Session(const Target& t, bool withDatabase) {
    data::startClientLibrary();
    db_ = mysql_init(nullptr);
    if (!db_) throw std::runtime_error("sin memoria para la conexión");
    unsigned timeout = 10;
    mysql_options(db_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(db_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // The migration's CURDATE() and NOW() in Colombian legal time, as the sessions'.
    static const std::string zona = std::string("SET time_zone = '") + ::os::kZonaLegalSql + "'";
    mysql_options(db_, MYSQL_INIT_COMMAND, zona.c_str());
    // The sessions' strict mode, which the routines and triggers made here
    // keep as their own.
    static const std::string modo = std::string("SET SESSION sql_mode = '") + data::kSqlMode + "'";
    mysql_options(db_, MYSQL_INIT_COMMAND, modo.c_str());
    const char* sock = t.socket.empty() ? nullptr : t.socket.c_str();
    // A cluster's nodes ("a,b:3307"): the first that answers runs the whole
    // migration, so every structure change goes out from one node.
    data::ConnectionText lista;
    lista.server = t.socket.empty() ? t.host : "";
    lista.port = t.port;
    std::string msg;
    for (const data::Node& n : lista.nodes()) {
      const char* host = t.socket.empty() ? n.server.c_str() : "localhost";
      if (mysql_real_connect(db_, host, t.user.c_str(), t.password.c_str(),
                             withDatabase ? t.database.c_str() : nullptr, n.port, sock,
                             CLIENT_MULTI_STATEMENTS)) {
        server_ = t.socket.empty() ? n.server + ":" + std::to_string(n.port) : t.socket;
        return;
      }
      msg += (msg.empty() ? "" : "; ") + std::string(mysql_error(db_));
    }
    mysql_close(db_);
    throw std::runtime_error("no se pudo conectar al servidor: " + msg);
  }
  ~Session() { mysql_close(db_); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs a batch of statements (a whole file), draining every result. A
  // failure names the statement by its place in the batch, counted by the
  // answer that ends each one (a CALL's SELECTs answer with result sets
  // before it): the server runs the whole text and answers for each in turn.
  void run(const std::string& sql, const std::string& what) {
    int statement = 1;
    if (mysql_real_query(db_, sql.data(), sql.size()) != 0) fail(what, statement);
    do {
      if (MYSQL_RES* r = mysql_store_result(db_))
        mysql_free_result(r);
      else if (mysql_field_count(db_) != 0)
        fail(what, statement);
      else
        ++statement;
      int next = mysql_next_result(db_);
      if (next > 0) fail(what, statement);
      if (next < 0) break;
    } while (true);
  }

  std::vector<std::string> column(const std::string& sql) {
    std::vector<std::string> out;
    if (mysql_real_query(db_, sql.data(), sql.size()) != 0) fail(sql, 1);
    MYSQL_RES* r = mysql_store_result(db_);
    if (!r) fail(sql, 1);
    while (MYSQL_ROW row = mysql_fetch_row(r)) out.emplace_back(row[0] ? row[0] : "");
    mysql_free_result(r);
    return out;
  }

  std::string quote(const std::string& v) {
    std::string out(v.size() * 2 + 1, '\0');
    out.resize(mysql_real_escape_string(db_, out.data(), v.data(), v.size()));
    return "'" + out + "'";
  }

 private:
  // What failed, the server's message and number, and which server: a test
  // run has several.
  [[noreturn]] void fail(const std::string& what, int statement) {
    throw std::runtime_error(what + ", sentencia " + std::to_string(statement) + ": " +
                             mysql_error(db_) + " (" + std::to_string(mysql_errno(db_)) +
                             ", servidor " + server_ + ")");
  }
  MYSQL* db_;
  std::string server_;
};

std::vector<fs::path> sqlFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".sql") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// "0007_nombre.sql": its number in four digits (so names sort in number
// order), "_", a name.
bool validMigrationName(const std::string& name) {
  static const std::regex form("[0-9]{4}_.+\\.sql");
  return std::regex_match(name, form);
}

// A migration as sys_migraciones records it: its path under db/migrations.
struct Migration {
  fs::path file;
  std::string name;  // "0007_x.sql" (the system's own) or "ventas/0001_x.sql" (a module's)
  bool core;
};

// Every migration in the order it applies: the system's own, flat in
// db/migrations, then each module's folder db/migrations/<module>/ in the
// order of db/migrations/modulos.txt. Checked whole before anything runs.
std::vector<Migration> migrationsOf(const fs::path& dir) {
  std::vector<Migration> out;
  auto add = [&](const fs::path& file, const std::string& folder) {
    const std::string name = file.filename().string();
    if (!validMigrationName(name))
      throw std::runtime_error("nombre de migración inválido: " + (dir / folder / name).string());
    out.push_back({file, folder.empty() ? name : folder + "/" + name, folder.empty()});
  };
  for (const auto& file : sqlFiles(dir)) add(file, "");

  std::vector<std::string> modules;
  std::ifstream list(dir / "modulos.txt");
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    if (!validName(line) || std::find(modules.begin(), modules.end(), line) != modules.end())
      throw std::runtime_error("modulos.txt: carpeta inválida o repetida: " + line);
    modules.push_back(line);
  }
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_directory() &&
          std::find(modules.begin(), modules.end(), e.path().filename().string()) == modules.end())
        throw std::runtime_error("carpeta de migraciones que modulos.txt no ordena: " +
                                 e.path().string());
  for (const auto& module : modules)
    for (const auto& file : sqlFiles(dir / module)) add(file, module);
  return out;
}

// The migrations not applied yet, applied; answers how many. Only a
// company's chain keeps the version rows of mae_ver.
int applyMigrations(Session& db, const fs::path& dir, bool versions = true) {
  const std::vector<Migration> migrations = migrationsOf(dir);
  db.run(
      "CREATE TABLE IF NOT EXISTS sys_migraciones (nombre VARCHAR(200) PRIMARY KEY, "
      "aplicada DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP)",
      "sys_migraciones");
  auto applied = db.column("SELECT nombre FROM sys_migraciones");
  int count = 0;
  for (const auto& m : migrations) {
    if (std::find(applied.begin(), applied.end(), m.name) != applied.end()) continue;
    ++count;
    db.run(readFile(m.file), m.name);
    db.run("INSERT INTO sys_migraciones (nombre) VALUES (" + db.quote(m.name) + ")", m.name);
    // The version row the main menu reads: db = migration number, package =
    // same. Only the system's own migrations make the database's version.
    if (!m.core || !versions) continue;
    const std::string number = m.name.substr(0, 4);
    db.run("INSERT INTO mae_ver (db, paq_install, fecha) VALUES (" + db.quote(number) + ", " +
               std::to_string(std::stoul(number)) + ", CURDATE())",
           m.name);
  }
  return count;
}

// Session accounts get their rights on tables the migrations made: the
// routine knows which (db/routines/sp_derechos_sesion.sql).
void grantSessionRights(Session& db) { db.run("CALL SP_DERECHOS_SESION()", "SP_DERECHOS_SESION"); }

// The demo company is written once, into a database with no documents: a
// start-up never writes into what its users saved. sys_migraciones keeps the
// mark ("demo") whether it was loaded or declined.
void loadDemo(Session& db, const fs::path& dir) {
  const auto marks = db.column("SELECT nombre FROM sys_migraciones WHERE nombre = 'demo'");
  if (!marks.empty()) return;
  const auto tables = db.column(
      "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() AND "
      "table_name REGEXP '^mov(ctb|inv)_cab_[0-9]{4}$'");
  bool documents = false;
  for (const auto& t : tables)
    if (!db.column("SELECT 1 FROM `" + t + "` LIMIT 1").empty()) documents = true;
  if (!documents) {
    // The demo's files (its signing certificate) are named from its folder.
    db.run("SET @demo_carpeta = " + db.quote(fs::absolute(dir).lexically_normal().string()),
           "demo");
    for (const auto& file : sqlFiles(dir)) db.run(readFile(file), file.filename().string());
  }
  db.run("INSERT INTO sys_migraciones (nombre) VALUES ('demo')", "demo");
}

// The nodes of the cluster the session's server belongs to ("" on a single
// server). A node cut off from the group refuses the migration.
std::string clusterSize(Session& db) {
  const auto listo = db.column(data::kNodeReady);
  if (!listo.empty() && listo[0] != "1")
    throw std::runtime_error("el nodo del grupo de servidores no está listo: no se migra");
  const auto tam = db.column(
      "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
      "WHERE VARIABLE_NAME = 'WSREP_CLUSTER_SIZE'");
  return tam.empty() ? "" : tam[0];
}

}  // namespace

std::string imageBankName() {
  const char* nombre = std::getenv("TESKAL_BANCO_IMAGENES");
  return nombre && *nombre ? nombre : "teskal_imagebank";
}

void migrate(const Target& target, const fs::path& dbRoot, const Options& options) {
  if (!validName(target.database)) throw std::runtime_error("nombre de base de datos inválido");
  const std::string dayClock = options.day.empty() ? "" : data::serverClockAt(options.day);
  {
    Session server(target, false);
    server.run("CREATE DATABASE IF NOT EXISTS `" + target.database +
                   "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci",
               "crear base de datos");
  }
  // The image bank first, its own database and chain (db/imagebank): the
  // company's migrations move their pictures into it.
  const std::string bank = options.imageBank.empty() ? imageBankName() : options.imageBank;
  if (!validName(bank)) throw std::runtime_error("nombre del banco de imágenes inválido");
  {
    Target bankTarget = target;
    bankTarget.database = bank;
    {
      Session server(bankTarget, false);
      server.run("CREATE DATABASE IF NOT EXISTS `" + bank +
                     "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci",
                 "crear banco de imágenes");
    }
    Session bankDb(bankTarget, true);
    if (!dayClock.empty()) bankDb.run(dayClock, "día de la migración");
    applyMigrations(bankDb, dbRoot / "imagebank", false);
  }
  Session db(target, true);
  db.run("SET @banco_imagenes = " + db.quote(bank), "banco de imágenes");
  // On a cluster the structure changes go to every node in the same order;
  // a node that left or joined meanwhile is told, to be checked before use.
  const std::string nodosAntes = clusterSize(db);
  if (!dayClock.empty()) db.run(dayClock, "día de la migración");
  // Routines first, so a migration may call them (sp_alterar_tablas_anio).
  for (const auto& file : sqlFiles(dbRoot / "routines"))
    db.run(readFile(file), file.filename().string());
  const int applied = applyMigrations(db, dbRoot / "migrations");
  // Views after the tables they read, made again each time so they follow the
  // tables; in name order, so a view built on another takes a later name.
  for (const auto& file : sqlFiles(dbRoot / "views"))
    db.run(readFile(file), file.filename().string());
  int year = options.year;
  if (year == 0) year = options.day.empty() ? ::os::hoyLegal() / 10000 : std::stoi(options.day);
  db.run("CALL sp_crear_tablas_anio(" + std::to_string(year) + ")", "sp_crear_tablas_anio");
  if (options.demo) loadDemo(db, dbRoot / "demo");
  // Every table with a company column refuses a company the session's user
  // lacks: after the migrations that made or changed tables and triggers, and
  // after the demo, which the installation writes. A start that migrated
  // nothing leaves them as they were (the year's tables get theirs as they
  // are made).
  if (applied > 0) db.run("CALL sp_crear_triggers_empresa()", "sp_crear_triggers_empresa");
  // Where the company's routines find the pictures (once the chain made the table).
  if (!db.column("SELECT 1 FROM information_schema.tables WHERE table_schema = DATABASE() "
                 "AND table_name = 'sys_banco_imagenes'")
           .empty())
    db.run("REPLACE INTO sys_banco_imagenes (id, nombre) VALUES (1, @banco_imagenes)",
           "banco de imágenes");
  grantSessionRights(db);
  const std::string nodosDespues = clusterSize(db);
  if (nodosAntes != nodosDespues)
    throw std::runtime_error("el grupo de servidores tenía " + nodosAntes +
                             " nodos al empezar la migración y " + nodosDespues +
                             " al terminar: revise que todos tengan la misma estructura");
}

void dropDatabase(const Target& target) {
  if (!validName(target.database)) throw std::runtime_error("nombre de base de datos inválido");
  Session server(target, false);
  server.run("DROP DATABASE IF EXISTS `" + target.database + "`", "borrar base de datos");
}

}  // namespace teskal::schema
