#pragma once
// The masters' pictures on the demo company: the demo migrated into the test
// database on the demo's day, the session on company 1 as its user "ana".
#include <gtest/gtest.h>
#include <stdlib.h>

#include "common/session/session_records.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/test_database.h"

namespace teskal::masters::testing {

class MaestrosDemo : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    unsetenv("TeskalERP");  // the pictures beside the test program
    teskal::testing::migrarDemo(db().name());
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageUsuario().clear();
    linkageUsuario().usuario = "ana";
  }
};

}  // namespace teskal::masters::testing
