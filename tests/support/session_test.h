#pragma once
// Test fixture for forms that work in a session: a fresh database
// (DatabaseTest), the headless toolkit, blank session records pointing at the
// database, and users with their rows and database accounts. Database accounts belong to
// the whole server, so their names carry the process id. The accounts of
// createUser are kept from one test to the next and dropped with the suite:
// making an account grants every table and routine, which costs far more than
// bringing a kept one to the next test's user (its password and kind); any
// other account is dropped after its test. The first administrator's account
// "admin" is shared by every database and is only touched while holding
// kAdminLock.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "platform/os/process.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/routines.h"
#include "tests/support/test_database.h"

namespace teskal::testing {

inline constexpr const char* kAdminLock = "teskal-pruebas-cuenta-admin";

// LINKAGE-USUARIO as an accepted login leaves it, without a database account.
inline void usuarioAceptado(const std::string& id, const std::string& nombre,
                            const std::string& tipo) {
  auto& u = teskal::linkageUsuario();
  u.aceptado = "S";
  u.usuario = id;
  u.nombre = nombre;
  u.tipo = tipo;
}

class SessionTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("teskal-sesion-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // Settings and shared temp folders of this test only.
    for (const char* var : {"TESKAL_CONFIG_DIR", "XDG_CONFIG_HOME", "TeskalERP"})
      setenv(var, folder_.c_str(), 1);
    setenv("TESKAL_TEMP_ROOT", (folder_ / "perfil").c_str(), 1);
    // The shared temp folders, as choosing a company makes them: a test may
    // name files there before it chooses one, or without choosing.
    carpetasCompartidas();
    unsetenv("TESKAL_CLAVE_ADMIN_INICIAL");

    conexionAdo().clear();
    conexionImg().clear();
    linkageUsuario().clear();
    linkageBd().clear();
    linkageDefaultInv().clear();
    linkageEmpresa().clear();
    linkageOtrosEmpresa().clear();
    linkageLogoEmpresa().clear();
    linkageVer().clear();
    linkageConexion().clear();
    lkClave().clear();
    conexionOtros().clear();
    conexionAdo().texto = connectionText();
    conexionImg().texto = imageBankText();
    linkageBd().basedatos = db().name();

    root_.open(connectionText());
    for (const char* t : {"usu_permisos", "usuarios", "mae_sucursales", "empresas"})
      root_.execute(std::string("DELETE FROM ") + t);
    bank_.open(imageBankText());
    bank_.execute("DELETE FROM bco_img");
  }

  static void TearDownTestSuite() {
    if (!kept_.empty()) {
      data::Connection root(connectionText());
      for (const auto& id : kept_) root.execute("DROP USER IF EXISTS ?@'%'", {id});
      kept_.clear();
    }
    anios_.clear();
    DatabaseTest::TearDownTestSuite();
  }

  void TearDown() override {
    forms::fixToday({});
    for (const auto& id : accounts_) root_.execute("DROP USER IF EXISTS ?@'%'", {id});
    if (adminLocked_) {
      root_.execute("DROP USER IF EXISTS 'admin'@'%'");
      root_.execute("DO RELEASE_LOCK(?)", {kAdminLock});
    }
    root_.close();
    bank_.close();
    // A program the case started and let go (the report program) may still
    // be writing in the folder.
    os::endStartedPrograms(os::testing::kStartedProgramsGrace);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  data::Connection& root() { return root_; }
  // The image bank's database, as the installing account.
  data::Connection& bank() { return bank_; }

  // Puts routines a test replaced with stand-ins back (tests/support/routines.h);
  // from TearDown, before SessionTest::TearDown.
  void restoreRoutines(std::initializer_list<const char*> names) {
    teskal::testing::restoreRoutines(root_, names);
  }
  const std::filesystem::path& folder() const { return folder_; }

  // The year's tables (sp_crear_tablas_anio), made once in the suite's
  // database for all its cases: the call checks every table and trigger of
  // the year again and costs some 0.2 s of the server's even when all are
  // there. A case that drops or renames one of them puts it back itself.
  void tablasDelAnio(long long anio) {
    if (anios_.insert(anio).second) root_.execute("CALL sp_crear_tablas_anio(?)", {anio});
  }

  // A user id no other test process uses at the same time.
  static std::string uniqueId(const std::string& base) { return base + std::to_string(getpid()); }

  // The row of usuarios (its password as an Argon2id hash) and, unless told
  // otherwise, the database account with the same password.
  void createUser(const std::string& id, const std::string& nombre, const std::string& tipo,
                  long long nit, const std::string& suc, const std::string& clave,
                  bool account = true) {
    root_.execute(
        "INSERT INTO usuarios (id, nombre, clave, tipo, nit, suc) VALUES (?, ?, ?, ?, ?, ?)",
        {id, nombre, common::hashPassword(clave), tipo, nit, suc});
    const auto kept = std::find(kept_.begin(), kept_.end(), id);
    if (!account) {
      if (kept != kept_.end()) {
        root_.execute("DROP USER IF EXISTS ?@'%'", {id});
        kept_.erase(kept);
      }
      return;
    }
    if (kept == kept_.end()) kept_.push_back(id);
    root_.execute("CALL SP_MANTENER_USUARIO('N', ?, ?, ?, '')",
                  {id, common::accountPasswordHash(clave), db().name()});
  }

  // The session's user: a user of that kind and branch on its own database
  // account, which CONEXION-ADO then names, as after the login. The login
  // lets a user into a company it has access to: company 1, the one the
  // tests work in, is given to it (enterCompany for another).
  void signIn(const std::string& id, const std::string& tipo, const std::string& suc = "") {
    createUser(id, "Usuario " + id, tipo, 0, suc, "Clave.2024");
    enterCompany(id, 1);
    conexionAdo().texto = userConnectionText(id, "Clave.2024");
    linkageUsuario().usuario = id;
    linkageUsuario().tipo = tipo;
  }

  // The user's access to a company (its 'emp' row of usu_permisos), as the
  // user form's save of any right in that company gives it.
  void enterCompany(const std::string& id, long long empresa) {
    root_.execute(
        "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) "
        "VALUES (?, ?, 'emp', '', '', '')",
        {empresa, id});
  }

  // A right of company 1 given to the user (usu_permisos): the option kind
  // and its items, and for a voucher type's right ('com') the type, with the
  // access to the company the user form's save gives with it. An option's
  // right opens its module's tables to the user's account at once, as the
  // user form's save does.
  void grant(const std::string& id, const std::string& tipo, const std::string& op,
             const std::string& item, const std::string& com = "") {
    root_.execute(
        "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) "
        "VALUES (1, ?, ?, ?, ?, ?)",
        {id, tipo, op, item, com});
    enterCompany(id, 1);
    if (tipo == "op") root_.execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  }

  // An account this test will drop, created by the code under test.
  void forgetAccountAfter(const std::string& id) { accounts_.push_back(id); }

  // CONEXION-ADO as the main menu builds it after the login: the user's own account.
  std::string userConnectionText(const std::string& id, const std::string& clave) const {
    auto text = data::parseConnectionText(connectionText());
    text.user = id;
    text.password = clave;
    return data::formatConnectionText(text);
  }

  // CONEXION-ADO as the settings file gives it: the database's login account
  // (SP_CUENTA_INGRESO), made for this test and dropped after it.
  std::string loginConnectionText() {
    const std::string cuenta = "Ingreso" + std::to_string(getpid());
    const std::string clave = "ingreso-" + std::to_string(getpid());
    if (std::find(accounts_.begin(), accounts_.end(), cuenta) == accounts_.end()) {
      accounts_.push_back(cuenta);
      root_.execute("CREATE USER IF NOT EXISTS ?@'%' IDENTIFIED VIA ed25519 USING ?",
                    {cuenta, common::accountPasswordHash(clave)});
      root_.execute("CALL SP_CUENTA_INGRESO(?)", {cuenta});
    }
    return userConnectionText(cuenta, clave);
  }

  // CONEXION-OTROS as the session start leaves it: the account of the
  // settings file, here this test's login account (loginConnectionText).
  void loginAccountInSession() {
    const auto texto = data::parseConnectionText(loginConnectionText());
    auto poner = [](VALOR_CONEXION_T& v, const std::string& valor) {
      v.valor = valor;
      v.largo = valor.size();
    };
    poner(conexionOtros().usuario, texto.user);
    poner(conexionOtros().clave, texto.password);
  }

  // The password of the user's account as the program sets it: derived from
  // the typed one with the salt of the user's hash (common/session/native_password.h).
  std::string accountPassword(const std::string& id, const std::string& clave) {
    data::Recordset rs(root_, "SELECT clave FROM usuarios WHERE id = ?", {id});
    return rs.eof() ? std::string() : common::sessionPassword(clave, common::hashSalt(rs[0].str()));
  }

  // Whether the account opens a connection with this password.
  bool canConnect(const std::string& id, const std::string& clave) const {
    try {
      data::Connection c(userConnectionText(id, clave));
      return true;
    } catch (const data::DbError&) {
      return false;
    }
  }

  // Waits for the account "admin" to be free and keeps it for this test.
  void lockAdmin() {
    data::Recordset rs(root_, "SELECT GET_LOCK(?, 300) AS l", {kAdminLock});
    ASSERT_EQ(rs["l"].int64(), 1);
    adminLocked_ = true;
    root_.execute("DROP USER IF EXISTS 'admin'@'%'");
  }

  forms::headless::Headless h;

 private:
  data::Connection root_;
  data::Connection bank_;
  std::filesystem::path folder_;
  std::vector<std::string> accounts_;
  inline static std::vector<std::string> kept_;
  inline static std::set<long long> anios_;
  bool adminLocked_ = false;
};

}  // namespace teskal::testing
