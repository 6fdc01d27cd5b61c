#pragma once
// The point of sale's test fixture: a session database with a company, a
// register and its masters, the terminal's record file in a working folder
// of the test's own, and the login account the file names.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "common/records/pos_records.h"
#include "common/session/conexion_settings.h"
#include "platform/data/connection_text.h"
#include "platform/os/files.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "pos/conexion_pos.h"
#include "pos/pos_forms.h"
#include "tests/support/session_test.h"

namespace teskal::pos::testing {

// The terminal's record as an installer writes it: a connection text's
// server, port, database and account, and a register.
inline TeskalCONEX001POS_T registroPos(const std::string& conexion, const std::string& caja) {
  const auto c = data::parseConnectionText(conexion);
  TeskalCONEX001POS_T r;
  r.llave = "1";
  common::codificarCampo(r.driver, "{MariaDB ODBC 3.1 Driver}");
  common::codificarCampo(r.servidor, c.server);
  common::codificarCampo(r.puerto, std::to_string(c.port));
  common::codificarCampo(r.basedatos, c.database);
  common::codificarCampo(r.usuario, c.user);
  common::codificarCampo(r.clave, c.password);
  common::codificarCampo(r.caja, caja);
  return r;
}

inline void escribirRegistroPos(const std::filesystem::path& archivo,
                                const TeskalCONEX001POS_T& r) {
  auto bytes = os::encodeRecord(r);
  ASSERT_TRUE(bytes);
  std::string imagen;
  ASSERT_TRUE(os::KeyedFile(archivo, pos::kFormatoConexionPos).image({*bytes}, imagen).ok());
  std::error_code ec;
  ASSERT_TRUE(os::writeFile(archivo, imagen, ec)) << ec.message();
}

class PosTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    registerPosForms();
    antes_ = std::filesystem::current_path();
    std::filesystem::current_path(folder());
    linkageCaja().clear();
    lkCopia().clear();
    root().execute("DELETE FROM mae_cajapos");
    root().execute("DELETE FROM tmp_cabeza");
    root().execute(
        "INSERT INTO empresas (cod, clasenit, rsocial, tipo) VALUES (7, '31', 'DEMO SAS', "
        "'comercio')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (222222222222, 'CLIENTES "
        "VARIOS') ON DUPLICATE KEY UPDATE TER_NOMBRE = VALUES(TER_NOMBRE)");
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre, sucursal, centro) VALUES (7, 'Z1', "
        "'Centro', 'S01', 'C01') ON DUPLICATE KEY UPDATE sucursal = 'S01', centro = 'C01'");
    root().execute(
        "INSERT INTO mae_cajapos (id, empresa, caja_descripcion, caja_fac, caja_ter, caja_zon, "
        "caja_bod, caja_cta_efectivo, caja_com_abrecaja) VALUES ('CAJA01', 7, 'Caja uno', 'FP', "
        "222222222222, 'Z1', 3, '110505', '')");
    // The register's warehouse, which its sales' lines name.
    root().execute("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (7, 3, 'Caja')");
  }
  void TearDown() override {
    std::filesystem::current_path(antes_);
    SessionTest::TearDown();
  }

  // The record as an installer writes it, on the login account and a register.
  TeskalCONEX001POS_T registro(const std::string& caja = "CAJA01") {
    return registroPos(loginConnectionText(), caja);
  }
  std::filesystem::path archivo() const { return folder() / kArchivoConexionPos; }
  void escribir(const TeskalCONEX001POS_T& r) { escribirRegistroPos(archivo(), r); }

  // A user of usuarios with its own database account, and the login that
  // FRMPWD will be given when the sale screen calls it. An ordinary user
  // holds the point of sale's right, which opens the register's tables, in
  // the register's company too, as a cashier of that company has it.
  void cajero(const std::string& id, const std::string& tipo, long long nit = 0) {
    createUser(id, "Cajero " + id, tipo, nit, "", "Clave.2024");
    if (tipo == "U") cajeroDeLaCaja(id);
    login(id);
  }
  // The point of sale's right in company 1 and in the register's company,
  // with the access to it, as the user form's save gives them.
  void cajeroDeLaCaja(const std::string& id) {
    root().execute(
        "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) "
        "VALUES (7, ?, 'emp', '', '', ''), (7, ?, 'op', 'P', '', '')",
        {id, id});
    grant(id, "op", "P", "");
  }
  void login(const std::string& id) {
    h.script("FRMPWD", [id](forms::Form& f) {
      forms::headless::type(f, "TXT-USUARIO", id);
      forms::headless::type(f, "TXT-CLAVE", "Clave.2024");
      forms::headless::click(f, "cmd-Aceptar");
    });
  }

 private:
  std::filesystem::path antes_;
};

}  // namespace teskal::pos::testing
