#pragma once
// The demo register for the point of sale's pictures: the demo migrated into
// the test database, its administrator with the database account the login
// checks, the login account, and a folder of the test's own as the working
// and settings folder, where each test writes the terminal's record file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "platform/data/connection.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/test_database.h"

namespace teskal::pos::testing {

class CajaDemo : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  // `carpeta` under the temporary folder; the administrator `prefijoId`<pid>
  // named `nombre` with the password `clave`; the login account
  // `prefijoIngreso`<pid>.
  void prepararCaja(const char* carpeta, const char* prefijoId, const char* nombre,
                    const char* clave, const char* prefijoIngreso) {
    folder_ = std::filesystem::temp_directory_path() / (carpeta + ("-" + std::to_string(getpid())));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    setenv("TESKAL_CONFIG_DIR", folder_.c_str(), 1);
    unsetenv("TeskalERP");  // the pictures beside the test program
    antes_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);

    teskal::testing::migrarDemo(db().name());

    id_ = prefijoId + std::to_string(getpid());
    login_ = prefijoIngreso + std::to_string(getpid());
    root_.open(connectionText());
    root_.execute("INSERT INTO usuarios (id, nombre, clave, tipo) VALUES (?, ?, ?, 'A')",
                  {id_, nombre, common::hashPassword(clave)});
    root_.execute("CALL SP_MANTENER_USUARIO('N', ?, ?, ?, '')",
                  {id_, common::accountPasswordHash(clave), db().name()});
    root_.execute("CREATE USER IF NOT EXISTS ?@'%' IDENTIFIED VIA ed25519 USING ?",
                  {login_, common::accountPasswordHash("ingreso")});
    root_.execute("CALL SP_CUENTA_INGRESO(?)", {login_});
  }
  void TearDown() override {
    std::filesystem::current_path(antes_);
    root_.execute("DROP USER IF EXISTS ?@'%'", {id_});
    root_.execute("DROP USER IF EXISTS ?@'%'", {login_});
    root_.close();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_, antes_;
  std::string id_, login_;
  data::Connection root_;
};

}  // namespace teskal::pos::testing
