// Which test server a suite lands on: the slot ctest gave a suite that holds the
// shared account admin, else its place among its executable's suites, else a
// hash of its name; its socket and its port always name the same server.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/esquema_base.h"
#include "tests/support/test_database.h"

namespace {

using teskal::testing::EntornoTemporal;
using teskal::testing::TestDatabase;

TEST(TestServers, TheSlotThenThePlaceThenTheNameChoose) {
  struct Caso {
    const char* sockets;
    const char* ports;
    const char* slot;     // CTEST_RESOURCE_GROUP_0_CUENTA_ADMIN; nullptr: none
    const char* ordinal;  // TESKAL_TEST_ORDINAL; nullptr: none
    const char* socket;   // the server chosen; nullptr: any, as long as the port agrees
    unsigned port;
  };
  const Caso casos[] = {
      {"/a /b /c", "101 102 103", "id:2,slots:1", "4", "/c", 103},  // the slot wins
      {"/a /b /c", "101 102 103", "id:0,slots:1", nullptr, "/a", 101},
      {"/a /b /c", "101 102 103", nullptr, "4", "/b", 102},  // in turn: 4 of 3 servers
      {"/a /b /c", "101 102 103", nullptr, "9", "/a", 101},
      {"/a /b /c", "101 102 103", "", "", nullptr, 0},  // by hand: the name's hash
      {"/a /b /c", "101 102 103", nullptr, nullptr, nullptr, 0},
      {"/a", "101", "id:2,slots:1", "4", "/a", 101},  // one server: always it
  };
  for (const auto& c : casos) {
    EntornoTemporal entorno;
    entorno.poner("TESKAL_TEST_SOCKET", c.sockets);
    entorno.poner("TESKAL_TEST_PORT", c.ports);
    if (c.slot)
      entorno.poner("CTEST_RESOURCE_GROUP_0_CUENTA_ADMIN", c.slot);
    else
      entorno.quitar("CTEST_RESOURCE_GROUP_0_CUENTA_ADMIN");
    if (c.ordinal)
      entorno.poner("TESKAL_TEST_ORDINAL", c.ordinal);
    else
      entorno.quitar("TESKAL_TEST_ORDINAL");
    const std::string socket = TestDatabase::socket();
    const unsigned port = TestDatabase::port();
    const std::string caso = std::string(c.sockets) + " slot=" + (c.slot ? c.slot : "-") +
                             " ordinal=" + (c.ordinal ? c.ordinal : "-");
    if (c.socket) {
      EXPECT_EQ(socket, c.socket) << caso;
      EXPECT_EQ(port, c.port) << caso;
    } else {
      // The same server by both, and the same at every call.
      EXPECT_EQ(port, 101u + (socket[1] - 'a')) << caso;
      EXPECT_EQ(TestDatabase::socket(), socket) << caso;
    }
  }
}

// Under ./teskal test a suite's database is one the driver's keeper migrated
// ahead, the same in all the above as one migrated here, whether it is the
// one the keeper migrated first or one loaded from that one's dump (two taken
// at once: at most one of them is the first); the keeper drops them once the
// suite hands them back.
TEST(TestServers, TheKeepersDatabaseIsMigratedAsOneMadeHere) {
  namespace fs = std::filesystem;
  const fs::path reserva = fs::path(TestDatabase::socket()).parent_path() / "reserva";
  ASSERT_TRUE(fs::is_directory(reserva)) << "sin el guardián de ./teskal test";
  teskal::data::Connection c("SOCKET=" + TestDatabase::socket() + ";UID=" + TestDatabase::user() +
                             ";PWD=;");
  teskal::schema::Target aqui;
  aqui.socket = TestDatabase::socket();
  aqui.user = TestDatabase::user();
  aqui.database = "t_migrada_aqui_" + std::to_string(::getpid());
  teskal::schema::dropDatabase(aqui);
  teskal::schema::migrate(aqui, std::getenv("TESKAL_DB_ROOT"));
  std::vector<std::string> nombres;
  {
    TestDatabase una("reservada");
    TestDatabase otra("reservada");
    const auto esperado = teskal::testing::esquemaDe(c, aqui.database);
    EXPECT_GT(esperado.size(), 1000u);
    for (const TestDatabase* reservada : {&una, &otra}) {
      nombres.push_back(reservada->name());
      EXPECT_TRUE(reservada->name().starts_with("t_reserva_")) << reservada->name();
      EXPECT_EQ(teskal::testing::esquemaDe(c, reservada->name()), esperado) << reservada->name();
    }
  }
  TestDatabase::handBack(aqui.database);
  for (const auto& nombre : nombres) {
    bool borrada = false;
    for (int i = 0; i < 1200 && !borrada; ++i) {
      teskal::data::Recordset r(c,
                                "SELECT COUNT(*) FROM information_schema.schemata "
                                "WHERE schema_name = ?",
                                {nombre});
      borrada = r.field(0).str() == "0";
      if (!borrada) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(borrada) << nombre << " sigue en el servidor";
  }
}

}  // namespace
