#pragma once
// A fresh, migrated database per test suite on one of the private servers
// that ./teskal test starts (TESKAL_TEST_SOCKET / TESKAL_TEST_PORT list them;
// a suite always gets the same one, port() and socket() are its). Tests reach it
// as the installing account (TESKAL_TEST_USER): through the socket by who they
// are, over TCP with TESKAL_TEST_PASSWORD. Root is not theirs to use.
#include <gtest/gtest.h>

#include <string>

namespace teskal::testing {

class TestDatabase {
 public:
  // A fresh, migrated database: one the driver migrated ahead for the server
  // (t_reserva_<n>), else one created and migrated here, named after the
  // suite (plus the pid).
  explicit TestDatabase(const std::string& suite);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const std::string& name() const { return name_; }
  // Connection text in the system's ODBC keyword style, as CONEXION-ADO holds
  // it: the installing account over TCP.
  std::string connectionText() const;
  // The image bank's own database beside it (<name>_img; DatabaseTest names
  // it to the program in TESKAL_BANCO_IMAGENES), and its text as CONEXION-IMG
  // holds it.
  std::string imageBank() const { return name_ + "_img"; }
  std::string imageBankText() const;
  static unsigned port();
  static std::string socket();
  static std::string user();
  static std::string password();
  // Done with a database a test made of its own: the keeper drops it, or,
  // without one, it is dropped here. A drop the server refuses (a file it does
  // not know left in the folder) is no failure of the test; the database goes
  // with the run's folder.
  static void handBack(const std::string& database);

 private:
  std::string name_;
};

// Base fixture: one database for the whole suite, shared by its tests.
class DatabaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static TestDatabase& db();
  static std::string connectionText() { return db().connectionText(); }
  static std::string imageBankText() { return db().imageBankText(); }

 private:
  static TestDatabase* db_;
};

}  // namespace teskal::testing
