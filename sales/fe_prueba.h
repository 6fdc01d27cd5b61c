#pragma once
// What the tests of the electronic sales documents set up alike: the
// company's NIT and the peer connection on the test server, and the signer
// and sender stand-ins beside the program.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/session_records.h"
#include "tests/support/test_database.h"

namespace teskal::sales::testing {

// The company's NIT as the documents carry it and the peer connection
// (conexionOtros) on the test server's database `base`.
inline void conexionFeDePrueba(const std::string& base) {
  linkageOtrosEmpresa().nit = "  12,900,123,456";
  auto& o = conexionOtros();
  const auto poner = [](VALOR_CONEXION_T& v, const std::string& t) {
    v.valor = t;
    v.largo = t.size();
  };
  using teskal::testing::TestDatabase;
  poner(o.servidor, "127.0.0.1");
  poner(o.puerto, std::to_string(TestDatabase::port()));
  poner(o.basedatos, base);
  poner(o.usuario, TestDatabase::user());
  poner(o.clave, TestDatabase::password());
}

// The script `guion` as XSIGNER and TAXWIRE in `carpeta`, where the settings
// look by default: their runs logged in corridas.log, every answer valid.
inline void programasFeFalsos(const std::filesystem::path& carpeta, const char* guion) {
  for (const char* p : {"XSIGNER", "TAXWIRE"}) {
    std::ofstream(carpeta / p) << guion;
    ::chmod((carpeta / p).c_str(), 0700);
  }
  ::setenv("FALSO_LOG", (carpeta / "corridas.log").c_str(), 1);
  ::setenv("FALSO_VALIDO", "true", 1);
  ::unsetenv("TESKAL_PROGRAMA_XSIGNER");
  ::unsetenv("TESKAL_PROGRAMA_TAXWIRE");
}

}  // namespace teskal::sales::testing
