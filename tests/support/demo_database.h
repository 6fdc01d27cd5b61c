#pragma once
// The demo company migrated into a test's own database, as the walks and the
// pictures on the demo need it.
#include <cstdlib>
#include <string>

#include "platform/data/schema.h"
#include "tests/support/demo_day.h"
#include "tests/support/test_database.h"

namespace teskal::testing {

// The demo loaded into `baseDatos` of the suite's test server by the
// installing account, built on the demo's day.
inline void migrarDemo(const std::string& baseDatos) {
  schema::Target t;
  t.socket = TestDatabase::socket();
  t.user = TestDatabase::user();
  t.database = baseDatos;
  schema::Options demo;
  demo.demo = true;
  demo.day = kDemoDay;
  schema::migrate(t, std::getenv("TESKAL_DB_ROOT"), demo);
}

}  // namespace teskal::testing
