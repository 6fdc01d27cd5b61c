#include "tests/support/test_database.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/data/schema.h"

namespace teskal::testing {
namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v)
    throw std::runtime_error(std::string(name) +
                             " no está definida: ejecute las pruebas con ./teskal test");
  return v;
}

std::vector<std::string> words(const char* name) {
  std::istringstream in(env(name));
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// ./teskal test starts one or more servers, listed in the same order in
// TESKAL_TEST_SOCKET and TESKAL_TEST_PORT. A suite always lands on the same
// one, so its database, its connection texts and any server it asks for
// agree. A suite that holds the server's shared account admin for its cases
// runs on the server ctest gave it (a slot of the resource cuenta_admin, two
// per server: "id:2,slots:1"), beside at most one other such suite; other
// suites under ctest take the servers in turn within their executable (their
// entries' TESKAL_TEST_ORDINAL). Run by hand, a hash of the suite's name chooses.
size_t serverIndex(size_t servers) {
  const auto* suite = ::testing::UnitTest::GetInstance()->current_test_suite();
  if (!suite || servers < 2) return 0;
  if (const char* slot = std::getenv("CTEST_RESOURCE_GROUP_0_CUENTA_ADMIN");
      slot && std::string_view(slot).starts_with("id:"))
    return std::stoull(slot + 3) % servers;
  if (const char* ordinal = std::getenv("TESKAL_TEST_ORDINAL"); ordinal && *ordinal)
    return std::stoull(ordinal) % servers;
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (const char* c = suite->name(); *c; ++c) h = (h ^ static_cast<unsigned char>(*c)) * 16777619u;
  return h % servers;
}

std::string ofThisSuite(const char* name) {
  const auto all = words(name);
  const size_t servers = words("TESKAL_TEST_SOCKET").size();
  if (all.size() != servers)
    throw std::runtime_error(std::string(name) + " no da un valor por servidor de pruebas");
  return all[serverIndex(servers)];
}

schema::Target target(const std::string& database) {
  schema::Target t;
  t.socket = TestDatabase::socket();
  t.port = TestDatabase::port();
  t.user = TestDatabase::user();
  t.database = database;
  return t;
}

// The databases ./teskal test keeps migrated ahead on each server (the
// driver's keeper, one per server): a suite takes one instead of migrating its
// own, which took about a third of the suites' time, and leaves it to the
// keeper to drop. A database is ready once its name is in reserva/listas
// beside the server's socket; removing that file takes it, so two suites never
// take the same. Without the folder (run by hand, or the keeper stopped after
// a migration failed) a suite migrates and drops its own, as the keeper would.
std::filesystem::path reserva() {
  return std::filesystem::path(TestDatabase::socket()).parent_path() / "reserva";
}

// One of the keeper's databases; while none is ready, the one it is migrating
// is waited for: a second migration on the same server would only slow both.
std::optional<std::string> tomarReservada() {
  const auto listas = reserva() / "listas";
  const auto hasta = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  std::error_code ec;
  while (std::filesystem::is_directory(listas, ec) && std::chrono::steady_clock::now() < hasta) {
    for (const auto& e : std::filesystem::directory_iterator(listas, ec)) {
      const std::string nombre = e.path().filename().string();
      if (std::filesystem::remove(e.path(), ec)) return nombre;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

// Whether the keeper takes the database to drop it.
bool desecharEnReserva(const std::string& nombre) {
  std::error_code ec;
  if (!std::filesystem::is_directory(reserva() / "desechar", ec)) return false;
  std::ofstream(reserva() / "desechar" / nombre).flush();
  return std::filesystem::exists(reserva() / "desechar" / nombre, ec);
}

}  // namespace

unsigned TestDatabase::port() {
  return static_cast<unsigned>(std::stoul(ofThisSuite("TESKAL_TEST_PORT")));
}
std::string TestDatabase::socket() { return ofThisSuite("TESKAL_TEST_SOCKET"); }
std::string TestDatabase::user() { return env("TESKAL_TEST_USER"); }
std::string TestDatabase::password() { return env("TESKAL_TEST_PASSWORD"); }

TestDatabase::TestDatabase(const std::string& suite) {
  if (auto reservada = tomarReservada()) {
    name_ = *reservada;
    return;
  }
  std::string n = "t_";
  for (char c : suite) n += std::isalnum(static_cast<unsigned char>(c)) ? std::tolower(c) : '_';
  n = n.substr(0, 50) + "_" + std::to_string(getpid());
  name_ = n;
  schema::dropDatabase(target(imageBank()));
  schema::dropDatabase(target(name_));
  schema::Options o;
  o.imageBank = imageBank();
  schema::migrate(target(name_), env("TESKAL_DB_ROOT"), o);
}

void TestDatabase::handBack(const std::string& database) {
  if (desecharEnReserva(database)) return;
  try {
    schema::dropDatabase(target(database));
  } catch (...) {
  }
}

TestDatabase::~TestDatabase() {
  try {
    if (!desecharEnReserva(name_)) {
      schema::dropDatabase(target(name_));
      schema::dropDatabase(target(imageBank()));
    }
  } catch (...) {
  }
}

std::string TestDatabase::connectionText() const {
  return "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=" + std::to_string(port()) +
         ";DATABASE=" + name_ + ";UID=" + user() + ";PWD=" + password() + ";OPTION=3;";
}

std::string TestDatabase::imageBankText() const {
  return "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=" + std::to_string(port()) +
         ";DATABASE=" + imageBank() + ";UID=" + user() + ";PWD=" + password() + ";OPTION=3;";
}

TestDatabase* DatabaseTest::db_ = nullptr;

void DatabaseTest::SetUpTestSuite() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_suite();
  db_ = new TestDatabase(info ? info->name() : "suite");
  // The program's image bank, and that of the migrations the suite runs itself.
  setenv("TESKAL_BANCO_IMAGENES", db_->imageBank().c_str(), 1);
}

void DatabaseTest::TearDownTestSuite() {
  delete db_;
  db_ = nullptr;
}

TestDatabase& DatabaseTest::db() { return *db_; }

}  // namespace teskal::testing
