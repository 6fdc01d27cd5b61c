#pragma once
// A small Connector/C session for the schema tests: runs statements and returns
// their rows as text, or the server's error number.
#include <gtest/gtest.h>
#include <mysql.h>

#include <string>
#include <vector>

#include "common/session/native_password.h"
#include "platform/os/legal_time.h"
#include "tests/support/test_database.h"

namespace teskal::dbtest {

using Rows = std::vector<std::vector<std::string>>;

// The server's error number of SIGNAL: the procedures' refusals.
inline constexpr unsigned kSignal = 1644;

class Sql {
 public:
  // The installing account over the test server's socket.
  explicit Sql(const std::string& database)
      : Sql(database, testing::TestDatabase::user(), "", false) {}
  // Any account; tcp = true goes over loopback TCP, as the sessions do.
  Sql(const std::string& database, const std::string& user, const std::string& password, bool tcp) {
    m_ = mysql_init(nullptr);
    mysql_options(m_, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // CURDATE() and NOW() in Colombian legal time, as the program's sessions
    // and the migrator's: the demo's dates are those, whatever the server's zone.
    static const std::string zona = std::string("SET time_zone = '") + ::os::kZonaLegalSql + "'";
    mysql_options(m_, MYSQL_INIT_COMMAND, zona.c_str());
    const std::string sock = testing::TestDatabase::socket();
    connected_ = mysql_real_connect(m_, tcp ? "127.0.0.1" : "localhost", user.c_str(),
                                    password.c_str(), database.empty() ? nullptr : database.c_str(),
                                    testing::TestDatabase::port(), tcp ? nullptr : sock.c_str(),
                                    CLIENT_MULTI_RESULTS) != nullptr;
  }
  ~Sql() { mysql_close(m_); }
  Sql(const Sql&) = delete;
  Sql& operator=(const Sql&) = delete;

  bool connected() const { return connected_; }

  // Runs a statement; returns 0 or the server's error number. The rows of the
  // first result (if any) are kept for rows(), with their column names.
  unsigned run(const std::string& sql) {
    rows_.clear();
    names_.clear();
    if (mysql_real_query(m_, sql.data(), sql.size()) != 0) return mysql_errno(m_);
    bool first = true;
    int next = 0;
    do {
      if (MYSQL_RES* r = mysql_store_result(m_)) {
        if (first) {
          for (unsigned i = 0; i < mysql_num_fields(r); ++i)
            names_.emplace_back(mysql_fetch_fields(r)[i].name);
          while (MYSQL_ROW row = mysql_fetch_row(r)) {
            std::vector<std::string> v;
            for (unsigned i = 0; i < mysql_num_fields(r); ++i) v.emplace_back(row[i] ? row[i] : "");
            rows_.push_back(std::move(v));
          }
          first = false;
        }
        mysql_free_result(r);
      }
      next = mysql_next_result(m_);
    } while (next == 0);
    return next > 0 ? mysql_errno(m_) : 0;
  }

  // Runs a statement that must succeed and returns its rows.
  const Rows& rows(const std::string& sql) {
    EXPECT_EQ(run(sql), 0u) << sql << ": " << mysql_error(m_);
    return rows_;
  }
  // The single value of a one-row, one-column answer.
  std::string value(const std::string& sql) {
    const Rows& r = rows(sql);
    return r.empty() || r[0].empty() ? std::string() : r[0][0];
  }
  const std::vector<std::string>& columns() const { return names_; }
  std::string error() const { return mysql_error(m_); }
  unsigned errorNumber() const { return mysql_errno(m_); }

  std::string quote(const std::string& v) {
    std::string out(v.size() * 2 + 1, '\0');
    out.resize(mysql_real_escape_string(m_, out.data(), v.data(), v.size()));
    return "'" + out + "'";
  }

 private:
  MYSQL* m_;
  bool connected_ = false;
  Rows rows_;
  std::vector<std::string> names_;
};

// A fixture whose tests use users' own session accounts, as the program does.
class SessionAccountsTest : public testing::DatabaseTest {
 protected:
  // A user's row (kind `tipo`, its stored password the stand-in
  // "hash-de-<clave>") and its session account, made by the installation.
  void usuario(const std::string& id, const std::string& tipo, const std::string& clave) {
    Sql root(db().name());
    root.rows("INSERT INTO usuarios (id, nombre, clave, tipo) VALUES (" + root.quote(id) +
              ", 'Prueba', 'hash-de-" + clave + "', " + root.quote(tipo) + ")");
    ASSERT_EQ(root.run("CALL SP_MANTENER_USUARIO('N', " + root.quote(id) + ", " +
                       root.quote(common::accountPasswordHash(clave)) + ", '', '')"),
              0u)
        << root.error();
  }
  // The user's access to a company (its 'emp' row of usu_permisos), as the
  // user form's save of any right in that company gives it: the company's
  // rows are written only by its users.
  void acceso(const std::string& id, long long empresa) {
    Sql root(db().name());
    root.rows("INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo) VALUES (" +
              std::to_string(empresa) + ", " + root.quote(id) + ", 'emp')");
  }
  // Whether the account opens a session over TCP with this password.
  bool conecta(const std::string& id, const std::string& clave) {
    return Sql(db().name(), id, clave, true).connected();
  }
  // The server's answer to the account's connection: 0 when it opened.
  unsigned connectError(const std::string& id, const std::string& clave) {
    Sql s(db().name(), id, clave, true);
    return s.connected() ? 0u : s.errorNumber();
  }
};

}  // namespace teskal::dbtest
