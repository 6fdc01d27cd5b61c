#pragma once

// The demo company for the inventory walks: migrated into the test database,
// with the session on it as its administrator.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <string>

#include "common/session/session_records.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/test_database.h"

namespace teskal::testing {

// ana, an administrator, in company 1 on the database `conexion` names.
inline void sesionAdministradora(const std::string& conexion) {
  conexionAdo().clear();
  conexionAdo().texto = conexion;
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";
}

class EscritorioDemo : public DatabaseTest {
  DemoDayScope diaDemo_;

 protected:
  void sesionDemo() {
    unsetenv("TeskalERP");  // the pictures beside the test program
    teskal::testing::migrarDemo(db().name());
    sesionAdministradora(connectionText());
  }
};

}  // namespace teskal::testing
