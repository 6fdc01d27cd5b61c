#pragma once
// The demo database as `./teskal run` makes it at each start: the migrator
// program with --demo, run on the test server on the demo's day
// (tests/support/demo_day.h) instead of today.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/process.h"
#include "tests/support/demo_day.h"
#include "tests/support/test_database.h"

namespace teskal::testing {

inline void crearDemo(const std::string& base) {
  const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  const char* raiz = std::getenv("TESKAL_DB_ROOT");
  ASSERT_TRUE(raiz);
  const auto r = os::runProcess((bin / "teskal-migrate").string(),
                                {"--socket", TestDatabase::socket(), "--user", TestDatabase::user(),
                                 "--database", base, "--root", raiz, "--demo", "--dia", kDemoDay},
                                std::chrono::seconds(120), {}, true);
  std::string salida;
  for (const auto& l : r.outputLines) salida += l + "\n";
  ASSERT_TRUE(r.exited && r.exitCode == 0) << salida;
}

}  // namespace teskal::testing
