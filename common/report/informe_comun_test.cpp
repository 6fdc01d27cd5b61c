// The report core's records and data file, without any panel: a record's
// layout and code page, and a data file kept only when closed whole.
#include "common/report/informe_comun.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/os/paths.h"

namespace teskal::common {
namespace {

namespace fs = std::filesystem;

// A record's layout: placed values overwrite, appended ones follow the last,
// a given length cuts or fills, nothing goes past the area, and the line is
// the first 700 characters without trailing blanks.
TEST(RegistroInforme, PlacesCutsAndWritesItsFirst700Characters) {
  EXPECT_EQ(RegistroInforme().linea(), "");
  EXPECT_EQ(RegistroInforme().poner(5, "AB").agregar("CD").linea(), "    ABCD");
  EXPECT_EQ(RegistroInforme().poner(1, "ABCDEF").poner(3, "x").agregar("y").linea(), "ABxyEF");
  EXPECT_EQ(
      RegistroInforme().poner(1, "Añoñ", 2).agregar("|").poner(6, "é", 3).agregar("|").linea(),
      "Añ|  é  |");
  EXPECT_EQ(RegistroInforme().poner(3, "", 4).agregar("z").linea(), "      z");
  EXPECT_EQ(RegistroInforme().poner(0, "no").poner(901, "no").agregar("sí").linea(), "sí");
  EXPECT_EQ(RegistroInforme().poner(1, "a   ").linea(), "a");
  // Past 700 characters nothing is written; past 900 nothing is kept.
  EXPECT_EQ(RegistroInforme().poner(699, "abcd").linea(), std::string(698, ' ') + "ab");
  EXPECT_EQ(RegistroInforme().poner(899, "abcd").agregar("e").poner(1, "x").linea(), "x");
  RegistroInforme largo;
  largo.poner(898, "abcdef").poner(1, "1");
  largo.agregar("2");
  EXPECT_EQ(largo.linea(), "12");
  EXPECT_EQ(RegistroInforme().poner(900, "abc").agregar("Z").poner(1, "q").linea(), "q");
}

// The record holds the data file's code page: a character it has not is
// written as '?', a character for a character, so the columns stay in place;
// a length given to an appended value cuts or fills it.
TEST(RegistroInforme, KeepsTheDataFilesCodePage) {
  EXPECT_EQ(RegistroInforme().agregar("a\u20ACb\u2713").agregar("|").linea(), "a\u20ACb?|");
  EXPECT_EQ(RegistroInforme().agregar("\u2713\u2713x", 2).agregar("|").escrito(), "??|");
  EXPECT_EQ(RegistroInforme().agregar("\xC3\xB1", 3).agregar("|").escrito(), "\xF1  |");
  EXPECT_EQ(RegistroInforme().agregar("abcdef", 3).agregar("|", 2).agregar("z").escrito(),
            "abc| z");
}

// A record written whole keeps what passed its 700th character, up to the
// area's 900, in the data file too (the long export lines).
TEST(ArchivoInforme, ARecordWrittenWholeGoesPastTheFilesWidth) {
  RegistroInforme r;
  r.poner(1, "|detalle|").poner(830, "fin|");
  EXPECT_EQ(r.escrito().size(), 9u);
  EXPECT_EQ(r.escritoEntero().size(), 833u);
  const fs::path ruta = fs::path("/tmp") / ("tkl-" + std::to_string(getpid()) + ".KWD");
  fs::remove(ruta);
  {
    ArchivoInforme a;
    std::string error;
    ASSERT_TRUE(a.crear(ruta, {.ancho = 700, .sinBlancosFinales = true}, error)) << error;
    a.escribir(r);
    a.escribirEntero(r);
    ASSERT_TRUE(a.terminar(error)) << error;
  }
  std::ifstream in(ruta, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "|detalle|\r\n|detalle|" + std::string(820, ' ') + "fin|\r\n");
  fs::remove(ruta);
}

// A data file closed whole stays, with its template line first; one the
// run left open (a failure thrown half way) is gone, and so is one that
// could not be created over an existing file.
TEST(ArchivoInforme, StaysOnlyWhenClosedWhole) {
  const fs::path carpeta = fs::path("/tmp") / ("tki-" + std::to_string(getpid()));
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  const fs::path entero = carpeta / "entero.KWD";
  {
    ArchivoInforme a;
    std::string error;
    ASSERT_TRUE(a.crear(entero, {.ancho = 700, .sinBlancosFinales = true}, error)) << error;
    a.plantilla("PRUEBA");
    a.escribir(RegistroInforme().agregar("|DETALLE|").poner(12, "Año", 5).agregar("|"));
    ASSERT_TRUE(a.terminar(error)) << error;
  }
  std::ifstream in(entero, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "TEMPLATE=REPORTES\\PRUEBA.KWX\r\n|DETALLE|  A\xF1o  |\r\n");

  const fs::path medio = carpeta / "medio.KWD";
  try {
    ArchivoInforme a;
    std::string error;
    ASSERT_TRUE(a.crear(medio, {.ancho = 700}, error)) << error;
    a.linea("|DETALLE|");
    throw std::runtime_error("falla a mitad");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(fs::exists(medio));

  ArchivoInforme otro;
  std::string error;
  EXPECT_FALSE(otro.crear(entero, {.ancho = 700}, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::exists(entero)) << "a file already there is not the run's to remove";
  fs::remove_all(carpeta);
}

// A clock-named data file is named in Colombian legal time whatever the
// machine's zone, in the shared folder, and a name already taken moves on to
// the next hundredth.
TEST(ArchivoInforme, ByTheClockInLegalTimeAndPastATakenName) {
  const fs::path raiz = fs::path("/tmp") / ("tkr-" + std::to_string(getpid()));
  fs::remove_all(raiz);
  setenv("TESKAL_TEMP_ROOT", raiz.c_str(), 1);
  // 2026-03-05 17:00:00.12 UTC is 12:00:00.12 in Colombia.
  const std::chrono::system_clock::time_point ahora =
      std::chrono::system_clock::from_time_t(1772730000) + std::chrono::milliseconds(120);
  {
    ArchivoInforme a;
    a.crearPorReloj({.ancho = 800, .separador = U'¬'}, ahora);
    EXPECT_EQ(a.ruta(), os::sharedTempFolder("teskalkwx") / "2026030512000012.KWD");
    ArchivoInforme b;
    b.crearPorReloj({.ancho = 800, .separador = U'¬'}, ahora);
    EXPECT_EQ(b.ruta().filename(), "2026030512000013.KWD");
    std::string error;
    EXPECT_TRUE(b.terminar(error)) << error;
  }
  EXPECT_FALSE(fs::exists(os::sharedTempFolder("teskalkwx") / "2026030512000012.KWD"));
  EXPECT_TRUE(fs::exists(os::sharedTempFolder("teskalkwx") / "2026030512000013.KWD"));
  unsetenv("TESKAL_TEMP_ROOT");
  fs::remove_all(raiz);
}

}  // namespace
}  // namespace teskal::common
