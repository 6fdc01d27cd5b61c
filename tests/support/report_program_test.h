#pragma once
// A stand-in report program for tests of forms that print: a shell script
// that writes down, in the file "llamada" beside it, the data file it was
// started on, and in "argumentos" every argument it was given, one a line
// (each through a temporary name, so a reader never sees it half written;
// "argumentos" comes first). Point TESKAL_PROGRAMA_KWX at it and read the
// call with leerLlamada.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/os_test_support.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"

namespace teskal::testing {

inline std::filesystem::path programaReportesDePrueba(const std::filesystem::path& dir) {
  const std::filesystem::path programa = dir / "kwx";
  std::ofstream(programa)
      << "#!/bin/sh\n"
         "d=\"$(dirname \"$0\")\"\n"
         ": > \"$d/argumentos.tmp\"\n"
         "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$d/argumentos.tmp\"; done\n"
         "mv \"$d/argumentos.tmp\" \"$d/argumentos\"\n"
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
  // Every argument of that start, in order (the path first when it had one).
  std::vector<std::string> argumentos() const {
    esperarArchivo(temp_.path() / "llamada");
    std::vector<std::string> a;
    std::ifstream in(temp_.path() / "argumentos");
    for (std::string linea; std::getline(in, linea);) a.push_back(linea);
    return a;
  }
  // Whether the program was started, after waiting a while for it.
  bool iniciado() const {
    for (int i = 0; i < 20 && !std::filesystem::exists(temp_.path() / "llamada"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return std::filesystem::exists(temp_.path() / "llamada");
  }

 private:
  os::testing::TempDir temp_;
  EntornoTemporal entorno_;
};

}  // namespace teskal::testing
