// The report core on a panel of its own, without any program's forms: a
// procedure registered by name, a report run into its data file and the
// report program started on it, and the runs that end early.
#include "reporting/informe_comun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/forms/headless/headless.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"

namespace teskal::reporting {
namespace {

namespace fs = std::filesystem;

class PanelPrueba : public PanelInformes {
 public:
  PanelPrueba() : PanelInformes("PANELPRUEBA") {}
  data::Connection& conexion() override { return conexion_; }
  void reportarFallo(const data::DbError& e) override { fallos.push_back(e.description()); }
  std::vector<std::string> fallos;

 private:
  data::Connection conexion_;
};

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class InformeSinPrograma : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder short enough for the 72 characters of a data file's name.
    base_ = fs::path("/tmp") / ("tkc-" + std::to_string(getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_);
    setenv("TESKAL_TEMP_ROOT", (base_ / "t").c_str(), 1);
    programa_ = base_ / "kwx";
    std::ofstream(programa_) << "#!/bin/sh\n"
                                "out=\"$(dirname \"$0\")/llamada.txt\"\n"
                                "printf '[%s]' \"$@\" > \"$out.tmp\"\n"
                                "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa_.c_str(), 0700);
    setenv("TESKAL_PROGRAMA_KWX", programa_.c_str(), 1);
    panel_ = std::make_shared<PanelPrueba>();
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAMA_KWX");
    fs::remove_all(base_);
  }

  std::vector<fs::path> archivos() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(base_ / "t", ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
  std::string llamada() const {
    const fs::path p = base_ / "llamada.txt";
    for (int i = 0; i < 600 && !fs::exists(p); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return leer(p);
  }

  forms::headless::Headless h;
  fs::path base_, programa_;
  std::shared_ptr<PanelPrueba> panel_;
};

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

TEST_F(InformeSinPrograma, ARegisteredProcedureRunsItsReportIntoTheDataFile) {
  registrarReporte("REPORTE-PRUEBA", [](PanelInformes& p) {
    ejecutarInforme(p, Informe("REPORTE PRUEBA", "PRUEBA"), [](ArchivoInforme& a) {
      a.escribir(RegistroInforme().agregar("|DETALLE|").poner(12, "Año", 5).agregar("|"));
      return std::size_t{1};
    });
  });
  const ProcedimientoReporte* procedimiento = reporteRegistrado("REPORTE-PRUEBA");
  ASSERT_NE(procedimiento, nullptr);
  (*procedimiento)(*panel_);
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  // The template line first; Windows-1252 and CR LF, trailing blanks cut.
  EXPECT_EQ(leer(kwd[0]), "TEMPLATE=REPORTES\\PRUEBA.KWX\r\n|DETALLE|  A\xF1o  |\r\n");
  std::string argumento("[");
  argumento.append(kwd[0].string()).append("]");
  EXPECT_EQ(llamada(), argumento);
  EXPECT_EQ(camposInformes().metodoError.trimmed(), "REPORTE PRUEBA");
  EXPECT_TRUE(h.messages.empty());
  olvidarReporte("REPORTE-PRUEBA");
  EXPECT_EQ(reporteRegistrado("REPORTE-PRUEBA"), nullptr);
}

TEST_F(InformeSinPrograma, ARunWithoutRecordsOrWithAFailureLeavesNoFile) {
  EXPECT_FALSE(ejecutarInforme(*panel_, Informe("REPORTE VACIO", "PRUEBA"),
                               [](ArchivoInforme&) { return std::size_t{0}; }));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kSinRegistros);
  EXPECT_TRUE(panel_->fallos.empty());
  EXPECT_FALSE(ejecutarInforme(*panel_, Informe("REPORTE FALLA", "PRUEBA"),
                               [](ArchivoInforme&) -> std::size_t {
                                 throw data::DbError::client(1146, "no existe la tabla");
                               }));
  EXPECT_EQ(panel_->fallos, std::vector<std::string>{"no existe la tabla"});
  EXPECT_EQ(h.messages.size(), 1u) << "the panel tells the failure its own way";
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(base_ / "llamada.txt"));
}

}  // namespace
}  // namespace teskal::reporting
