#pragma once
// What the tests of DBLINK share: the settings folders of a session pointed
// at a folder of the test, the program's forms registered, no default
// overridden, and files read as bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/session/conexion_settings.h"
#include "dblink/campos_conexion.h"
#include "dblink/dblink_forms.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/connection_test_support.h"

namespace teskal::dblink {

class DblinkTest : public ::testing::Test {
 protected:
  DblinkTest() {
    registerDblinkForms();
    carpetas_.entorno.quitar("TESKAL_DBLINK_USUARIO");
    carpetas_.entorno.quitar("TESKAL_DBLINK_CLAVE");
  }

  static std::string bytes(const std::filesystem::path& archivo) {
    std::ifstream in(archivo, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The bytes of a settings file holding these records, as the codec writes it.
  std::string archivoCon(const std::vector<common::TeskalCONEXV2_T>& registros) {
    std::string error;
    const auto ruta = dir_.ruta / "esperado.teskal";
    EXPECT_TRUE(common::escribirRegistros(ruta, registros, error)) << error;
    return bytes(ruta);
  }
  std::string archivoV1Con(const common::TeskalCONEX_T& registro) {
    std::string error;
    const auto ruta = dir_.ruta / "esperado001";
    EXPECT_TRUE(common::escribirRegistroV1(ruta, registro, error)) << error;
    return bytes(ruta);
  }

  testing::CarpetaTemporal dir_;
  testing::CarpetasDeSesion carpetas_{dir_.ruta};
  forms::headless::Headless h;
};

}  // namespace teskal::dblink
