#include "platform/data/schema.h"

#include <mysql.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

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
    db_ = mysql_init(nullptr);
    if (!db_) throw std::runtime_error("sin memoria para la conexión");
    unsigned timeout = 10;
    mysql_options(db_, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(db_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    const char* sock = t.socket.empty() ? nullptr : t.socket.c_str();
    const char* host = t.socket.empty() ? t.host.c_str() : "localhost";
    if (!mysql_real_connect(db_, host, t.user.c_str(), t.password.c_str(),
                            withDatabase ? t.database.c_str() : nullptr, t.port, sock,
                            CLIENT_MULTI_STATEMENTS)) {
      std::string msg = mysql_error(db_);
      mysql_close(db_);
      throw std::runtime_error("no se pudo conectar al servidor: " + msg);
    }
  }
  ~Session() { mysql_close(db_); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs a batch of statements (a whole file), draining every result.
  void run(const std::string& sql, const std::string& what) {
    if (mysql_real_query(db_, sql.data(), sql.size()) != 0) fail(what);
    do {
      if (MYSQL_RES* r = mysql_store_result(db_))
        mysql_free_result(r);
      else if (mysql_field_count(db_) != 0)
        fail(what);
      int next = mysql_next_result(db_);
      if (next > 0) fail(what);
      if (next < 0) break;
    } while (true);
  }

  std::vector<std::string> column(const std::string& sql) {
    std::vector<std::string> out;
    if (mysql_real_query(db_, sql.data(), sql.size()) != 0) fail(sql);
    MYSQL_RES* r = mysql_store_result(db_);
    if (!r) fail(sql);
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
  [[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + mysql_error(db_));
  }
  MYSQL* db_;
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

// Session accounts get their rights on tables the migrations made: the
// routine knows which (db/routines/sp_derechos_sesion.sql).
void grantSessionRights(Session& db) { db.run("CALL SP_DERECHOS_SESION()", "SP_DERECHOS_SESION"); }

}  // namespace

void migrate(const Target& target, const fs::path& dbRoot, const Options& options) {
  if (!validName(target.database)) throw std::runtime_error("nombre de base de datos inválido");
  {
    Session server(target, false);
    server.run("CREATE DATABASE IF NOT EXISTS `" + target.database +
                   "` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci",
               "crear base de datos");
  }
  Session db(target, true);
  db.run(
      "CREATE TABLE IF NOT EXISTS sys_migraciones (nombre VARCHAR(200) PRIMARY KEY, "
      "aplicada DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP)",
      "sys_migraciones");
  auto applied = db.column("SELECT nombre FROM sys_migraciones");
  std::string last;
  for (const auto& file : sqlFiles(dbRoot / "migrations")) {
    const std::string name = file.filename().string();
    last = name;
    if (std::find(applied.begin(), applied.end(), name) != applied.end()) continue;
    db.run(readFile(file), name);
    db.run("INSERT INTO sys_migraciones (nombre) VALUES (" + db.quote(name) + ")", name);
    // The version row the main menu reads: db = migration number, package = same.
    const std::string number = name.substr(0, name.find('_'));
    db.run("INSERT INTO mae_ver (db, paq_install, fecha) VALUES (" + db.quote(number) + ", " +
               std::to_string(std::stoul(number)) + ", CURDATE())",
           name);
  }
  for (const auto& file : sqlFiles(dbRoot / "routines"))
    db.run(readFile(file), file.filename().string());
  int year = options.year;
  if (year == 0) {
    auto now = std::chrono::system_clock::now();
    year = static_cast<int>(
        std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now)).year());
  }
  db.run("CALL sp_crear_tablas_anio(" + std::to_string(year) + ")", "sp_crear_tablas_anio");
  if (options.demo)
    for (const auto& file : sqlFiles(dbRoot / "demo"))
      db.run(readFile(file), file.filename().string());
  grantSessionRights(db);
}

void dropDatabase(const Target& target) {
  if (!validName(target.database)) throw std::runtime_error("nombre de base de datos inválido");
  Session server(target, false);
  server.run("DROP DATABASE IF EXISTS `" + target.database + "`", "borrar base de datos");
}

}  // namespace teskal::schema
