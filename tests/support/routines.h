#pragma once
// Routines a test replaced with stand-ins, put back as the schema defines
// them (db/routines): the tests of a suite share one database. Call it from
// TearDown, so a test that stops half-way leaves them restored too; a routine
// the test dropped is made again.
//
//   void TearDown() override { restoreRoutines(root(), {"sp_keepalive"}); ... }
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>

#include "platform/data/connection.h"

namespace teskal::testing {

inline void restoreRoutines(data::Connection& c, std::initializer_list<const char*> names) {
  const char* dbRoot = std::getenv("TESKAL_DB_ROOT");
  ASSERT_TRUE(dbRoot);
  for (const char* name : names) {
    std::ifstream in(std::filesystem::path(dbRoot) / "routines" / (std::string(name) + ".sql"));
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    // A file may hold a family of routines: one statement each.
    const std::string sql = text.str();
    const std::string start = "\nCREATE OR REPLACE ";
    for (std::size_t from = 0; from < sql.size();) {
      std::size_t to = sql.find(start, from + 1);
      if (to == std::string::npos) to = sql.size();
      std::string one = sql.substr(from, to - from);
      one.erase(one.find_last_not_of(" \n;") + 1);
      if (one.find("CREATE") != std::string::npos) c.execute(one);
      from = to;
    }
  }
}

// The keep-alive routine made to fail while this lives, the schema's own put
// back when it goes, however the test ends:
//
//   KeepAliveQueFalla keepAlive{root()};
//   keepAlive.fallar("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'caido'");
class KeepAliveQueFalla {
 public:
  explicit KeepAliveQueFalla(data::Connection& c) : c_(c) {}
  KeepAliveQueFalla(const KeepAliveQueFalla&) = delete;
  KeepAliveQueFalla& operator=(const KeepAliveQueFalla&) = delete;
  ~KeepAliveQueFalla() { restoreRoutines(c_, {"sp_keepalive"}); }
  // From now on each call of the routine runs BODY (a SIGNAL, a missing table).
  void fallar(const std::string& cuerpo) {
    c_.execute("CREATE OR REPLACE PROCEDURE sp_keepalive() SQL SECURITY DEFINER BEGIN " + cuerpo +
               "; END");
  }

 private:
  data::Connection& c_;
};

// A migration run again, statement by statement as the migrator runs its
// file (lines of "--" left out, a statement ending at a line's ";"); `path`
// under db/migrations ("payroll/0004_derechos_nomina.sql").
inline void runMigration(data::Connection& c, const std::string& path) {
  const char* dbRoot = std::getenv("TESKAL_DB_ROOT");
  ASSERT_TRUE(dbRoot);
  std::ifstream in(std::filesystem::path(dbRoot) / "migrations" / path);
  ASSERT_TRUE(in) << path;
  std::string sentencia;
  for (std::string linea; std::getline(in, linea);) {
    if (linea.starts_with("--")) continue;
    sentencia += linea + "\n";
    if (!linea.empty() && linea.back() == ';') {
      c.execute(sentencia);
      sentencia.clear();
    }
  }
}

}  // namespace teskal::testing
