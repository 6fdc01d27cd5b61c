// The report core (common/report/informe_comun.h) on a panel of its own, without any program's
// forms: a procedure registered by name, a report run into its data file and the report program
// started on it, and the runs that end early.
#include "common/report/informe_comun.h"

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
using common::ArchivoInforme;
using common::Informe;
using common::kSinRegistros;
using common::RegistroInforme;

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
