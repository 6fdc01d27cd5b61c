#pragma once
// A stand-in report program for tests of forms that print: a shell script
// that writes down, in the file "llamada" beside it, the data file it was
// started on (through a temporary name, so a reader never sees it half
// written). Point TESKAL_PROGRAMA_KWX at it and read the call with leerLlamada.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/os/os_test_support.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"

namespace teskal::testing {

inline std::filesystem::path programaReportesDePrueba(const std::filesystem::path& dir) {
  const std::filesystem::path programa = dir / "kwx";
  std::ofstream(programa) << "#!/bin/sh\n"
                             "printf '%s' \"$1\" > \"$(dirname \"$0\")/llamada.tmp\"\n"
                             "mv \"$(dirname \"$0\")/llamada.tmp\" \"$(dirname \"$0\")/llamada\"\n";
  ::chmod(programa.c_str(), 0700);
  return programa;
}

// The text of a file the program writes on its own time: waits for it up to
// thirty seconds (a loaded machine starts a program slowly); blank if it
// never comes.
inline std::string esperarArchivo(const std::filesystem::path& p) {
  for (int i = 0; i < 600 && !std::filesystem::exists(p); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// For a test that prints: the data files in a short temp folder of their own
// (the report's file name has a width) and the stand-in as the report
// program, both for the object's life.
class ImpresionesDePrueba {
 public:
  ImpresionesDePrueba() {
    entorno_.poner("TESKAL_TEMP_ROOT", temp_.path().string());
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    entorno_.poner("TESKAL_PROGRAM_FILES", ::teskal::testing::carpetaDeProgramas(
                                               programaReportesDePrueba(temp_.path()).string())
                                               .string());
  }
  const std::filesystem::path& carpeta() const { return temp_.path(); }
  // The data file the program was started on, once it has been.
  std::filesystem::path llamada() const { return esperarArchivo(temp_.path() / "llamada"); }

 private:
  os::testing::TempDir temp_;
  EntornoTemporal entorno_;
};

}  // namespace teskal::testing
