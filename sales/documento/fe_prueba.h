#pragma once
// What the tests of the electronic sales documents set up alike: the
// company's NIT, and the signer and sender stand-ins beside the program.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/session_records.h"

namespace teskal::sales::testing {

// The company's NIT as the documents carry it. The programs run on the
// session's own connection (CONEXION-ADO), the test server's.
inline void nitFeDePrueba() { linkageOtrosEmpresa().nit = "  12,900,123,456"; }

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
