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

}  // namespace teskal::testing
