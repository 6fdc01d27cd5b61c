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
  void reportarFallo(const data::DbError& e) override {
    fallos.push_back(e.description());
    punteros.push_back(forms::mousePointer());
  }
  std::vector<std::string> fallos;
  std::vector<int> punteros;  // the mouse pointer as each failure was told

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
  // The template line first; Windows-1252 and CR LF, every line 700 characters.
  const auto linea = [](std::string s) { return s.append(700 - s.size(), ' ') + "\r\n"; };
  EXPECT_EQ(leer(kwd[0]), linea("TEMPLATE=REPORTES\\PRUEBA.KWX") + linea("|DETALLE|  A\xF1o  |"));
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

// The hourglass and the data file come with the first record: a run without
// one makes no file and never touches the pointer; the pointer is back
// before a failure is told; a failure of short code 1 is passed over.
TEST_F(InformeSinPrograma, TheFileAndTheHourglassComeWithTheFirstRecord) {
  std::vector<int> vistos;
  EXPECT_TRUE(ejecutarInforme(*panel_, Informe("REPORTE FILAS", "PRUEBA"), [&](ArchivoInforme& a) {
    vistos.push_back(forms::mousePointer());
    EXPECT_FALSE(a.creado());
    a.escribir(RegistroInforme().agregar("|detalle|"));
    vistos.push_back(forms::mousePointer());
    return std::size_t{1};
  }));
  EXPECT_EQ(vistos, (std::vector<int>{forms::pointer::kDefault, forms::pointer::kHourglass}));
  EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
  ASSERT_EQ(archivos().size(), 1u);
  EXPECT_FALSE(llamada().empty());  // the report program has read its call
  fs::remove(archivos()[0]);
  fs::remove(base_ / "llamada.txt");

  h.pointers.clear();
  EXPECT_FALSE(ejecutarInforme(*panel_, Informe("REPORTE VACIO", "PRUEBA"),
                               [](ArchivoInforme&) { return std::size_t{0}; }));
  EXPECT_TRUE(h.pointers.empty());
  EXPECT_TRUE(archivos().empty());

  const auto falla = [](unsigned numero) {
    return [numero](ArchivoInforme& a) -> std::size_t {
      a.escribir(RegistroInforme().agregar("|detalle|"));
      throw data::DbError("42", numero, "42S02", data::kStatusTableMissing, "falla");
    };
  };
  EXPECT_FALSE(ejecutarInforme(*panel_, Informe("REPORTE FALLA", "PRUEBA"), falla(1146)));
  EXPECT_EQ(panel_->punteros, std::vector<int>{forms::pointer::kDefault});
  EXPECT_FALSE(ejecutarInforme(*panel_, Informe("REPORTE AVISO", "PRUEBA"), falla(1)));
  EXPECT_EQ(panel_->fallos.size(), 1u) << "short code 1 is not told";
  EXPECT_TRUE(archivos().empty());
  EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
}

// The options a report sets: the hourglass from the start, and the file left
// where it is when the run wrote no rows or failed.
TEST_F(InformeSinPrograma, AReportMayShowTheHourglassFirstAndKeepItsFile) {
  Informe informe("REPORTE FISCAL", "PRUEBA");
  informe.relojDesdeElInicio = true;
  informe.conservarArchivo = true;
  int antes = -1;
  EXPECT_FALSE(ejecutarInforme(*panel_, informe, [&](ArchivoInforme& a) {
    antes = forms::mousePointer();
    a.escribir(RegistroInforme().agregar("|rango|"));
    return std::size_t{0};
  }));
  EXPECT_EQ(antes, forms::pointer::kHourglass);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kSinRegistros);
  ASSERT_EQ(archivos().size(), 1u);
  EXPECT_NE(leer(archivos()[0]).find("|rango|"), std::string::npos);
  fs::remove(archivos()[0]);

  EXPECT_FALSE(ejecutarInforme(*panel_, informe, [](ArchivoInforme& a) -> std::size_t {
    a.escribir(RegistroInforme().agregar("|rango|"));
    throw data::DbError("42", 1064, "42000", data::kStatusCommandError, "sintaxis");
  }));
  EXPECT_EQ(panel_->fallos, std::vector<std::string>{"sintaxis"});
  ASSERT_EQ(archivos().size(), 1u) << "the failed run's file stays with what it holds";
  EXPECT_NE(leer(archivos()[0]).find("|rango|"), std::string::npos);
  EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
  EXPECT_FALSE(fs::exists(base_ / "llamada.txt"));
}

}  // namespace
}  // namespace teskal::reporting
