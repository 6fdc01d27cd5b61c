#pragma once
// The loan forms in their Qt windows on the demo company, drawn offscreen:
// its own database with the demo, the session of the administrator "ana" in
// company 1, the demo day, the program's folder for the buttons' pictures.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "common/session/session_records.h"
#include "platform/qt/application.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/test_database.h"

namespace teskal::loans::testing {

class CreditosDemoScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    teskal::testing::migrarDemo(db().name());
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageUsuario().clear();
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    qt::application();
    setenv("TeskalERP", std::filesystem::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }

  teskal::testing::DemoDayScope diaDemo_;
};

}  // namespace teskal::loans::testing
