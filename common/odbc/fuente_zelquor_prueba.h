#pragma once
// The work-order system as the sales and stock tests stand it in: a database
// of the test server, read through the MariaDB ODBC driver by an account of
// its own, and the connection record that points at it. For tests only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/session/conexion_settings.h"
#include "platform/data/connection.h"
#include "tests/support/test_database.h"

namespace teskal::common::testing {

// The database `base` made anew, and the account `cuenta` (password `clave`)
// that only reads it.
inline void crearFuenteZelquor(data::Connection& root, const std::string& base,
                               const std::string& cuenta, const std::string& clave) {
  root.execute("DROP DATABASE IF EXISTS `" + base + "`");
  root.execute("CREATE DATABASE `" + base + "`");
  root.execute("DROP USER IF EXISTS ?@'%'", {cuenta});
  root.execute("CREATE USER ?@'%' IDENTIFIED BY ?", {cuenta, clave});
  root.execute("GRANT SELECT ON `" + base + "`.* TO ?@'%'", {cuenta});
}

inline void borrarFuenteZelquor(data::Connection& root, const std::string& base,
                                const std::string& cuenta) {
  root.execute("DROP USER IF EXISTS ?@'%'", {cuenta});
  root.execute("DROP DATABASE IF EXISTS `" + base + "`");
}

// The work orders and their customers, empty.
inline void tablasOrdenesZelquor(data::Connection& root, const std::string& base) {
  root.execute("CREATE TABLE `" + base +
               "`.ORT_OT (ORT_NUMERO VARCHAR(20), ORT_IDCLIENTE INT, ORT_IDESTADO INT)");
  root.execute("CREATE TABLE `" + base +
               "`.CLI_CLIENTE (CLI_IDLCLIENTE INT, CLI_RAZONSOCIAL VARCHAR(80), CLI_NIT "
               "VARCHAR(20))");
}

// The connection record at `archivo`: `base` on the test server as `cuenta`
// with `clave`.
inline void registroFuenteZelquor(const std::filesystem::path& archivo, const std::string& base,
                                  const std::string& cuenta, const std::string& clave) {
  TeskalCONEX_T r;
  r.llave = "1";
  codificarCampo(r.driver, "MariaDB Unicode");
  codificarCampo(r.servidor, "127.0.0.1");
  codificarCampo(r.puerto, std::to_string(teskal::testing::TestDatabase::port()));
  codificarCampo(r.basedatos, base);
  codificarCampo(r.usuario, cuenta);
  codificarCampo(r.clave, clave);
  std::string error;
  ASSERT_TRUE(escribirRegistroV1(archivo, r, error)) << error;
}

}  // namespace teskal::common::testing
