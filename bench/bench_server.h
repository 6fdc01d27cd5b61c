#pragma once
// Where the benchmarks find a server: a test server of `./teskal test`
// (TESKAL_TEST_SOCKET) or the private one under var/db. The private server
// lets its owning system user in through the socket only, as itself.
#include <mysql.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/data/schema.h"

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

// A raw Connector/C connection, for the baselines.
inline MYSQL* rawConnect(const std::string& database) {
  MYSQL* m = mysql_init(nullptr);
  mysql_options(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  if (!mysql_real_connect(m, "localhost", socketUser().c_str(), "", database.c_str(), 0,
                          socketPath().c_str(), 0))
    throw std::runtime_error(mysql_error(m));
  return m;
}

}  // namespace teskal::bench
