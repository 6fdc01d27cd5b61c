#include "tests/support/test_database.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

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

schema::Target target(const std::string& database) {
  schema::Target t;
  t.socket = TestDatabase::socket();
  t.port = TestDatabase::port();
  t.user = TestDatabase::user();
  t.database = database;
  return t;
}

}  // namespace

unsigned TestDatabase::port() { return static_cast<unsigned>(std::stoul(env("TESKAL_TEST_PORT"))); }
std::string TestDatabase::socket() { return env("TESKAL_TEST_SOCKET"); }
std::string TestDatabase::user() { return env("TESKAL_TEST_USER"); }
std::string TestDatabase::password() { return env("TESKAL_TEST_PASSWORD"); }

TestDatabase::TestDatabase(const std::string& suite) {
  std::string n = "t_";
  for (char c : suite) n += std::isalnum(static_cast<unsigned char>(c)) ? std::tolower(c) : '_';
  n = n.substr(0, 50) + "_" + std::to_string(getpid());
  name_ = n;
  schema::dropDatabase(target(name_));
  schema::migrate(target(name_), env("TESKAL_DB_ROOT"));
}

TestDatabase::~TestDatabase() {
  try {
    schema::dropDatabase(target(name_));
  } catch (...) {
  }
}

std::string TestDatabase::connectionText() const {
  return "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=127.0.0.1;PORT=" + std::to_string(port()) +
         ";DATABASE=" + name_ + ";UID=" + user() + ";PWD=" + password() + ";OPTION=3;";
}

TestDatabase* DatabaseTest::db_ = nullptr;

void DatabaseTest::SetUpTestSuite() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_suite();
  db_ = new TestDatabase(info ? info->name() : "suite");
}

void DatabaseTest::TearDownTestSuite() {
  delete db_;
  db_ = nullptr;
}

TestDatabase& DatabaseTest::db() { return *db_; }

}  // namespace teskal::testing
