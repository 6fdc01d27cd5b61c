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
#include "platform/os/os_test_support.h"
#include "platform/os/paths.h"
#include "reporting/inventario/inventario.h"
#include "reporting/panel_informes.h"
#include "reporting/registro_reportes.h"
#include "reporting/ventas/ventas.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/session_test.h"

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
    ::teskal::testing::carpetasCompartidas();
    programa_ = base_ / "kwx";
    std::ofstream(programa_) << "#!/bin/sh\n"
                                "out=\"$(dirname \"$0\")/llamada.txt\"\n"
                                "printf '[%s]' \"$@\" > \"$out.tmp\"\n"
                                "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa_.c_str(), 0700);
    ::teskal::testing::programaReportes(programa_.c_str());
    panel_ = std::make_shared<PanelPrueba>();
  }
  void TearDown() override {
    unsetenv("TESKAL_PROGRAM_FILES");
    // The stand-in may still be writing its call there.
    os::endStartedPrograms(os::testing::kStartedProgramsGrace);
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

// A report that names no method leaves METODO-ERROR with the label the last
// step set, in this run or an earlier one; one that names it sets it.
// The name is taken once, before the panel is read: a blank one (the counter
// could not give one) ends the run with its message, and no second name is
// asked, though by then the counter could give one.
TEST_F(InformeSinPrograma, ANameTakenBlankBeforeThePanelEndsTheRunAndIsNotAskedAgain) {
  const fs::path contador = os::sharedTempFolder() / "CTRLTEMP.TMP";
  fs::create_directories(contador);  // a folder in its place: the counter cannot be read
  bool corrio = false;
  nombreAntesDelPanel([&](PanelInformes& p) {
    fs::remove(contador);
    corrio = true;
    EXPECT_FALSE(ejecutarInforme(p, Informe("REPORTE PRUEBA", "PRUEBA"), [](ArchivoInforme& a) {
      a.escribir(RegistroInforme().agregar("|DETALLE|"));
      return std::size_t{1};
    }));
  })(*panel_);
  EXPECT_TRUE(corrio);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No se pudo crear el archivo del informe");
  EXPECT_EQ(h.messages[0].style, forms::mb::kCritical);
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(contador));  // made again by a second call only
  EXPECT_FALSE(fs::exists(base_ / "llamada.txt"));
}

TEST_F(InformeSinPrograma, ARunNamingNoMethodKeepsTheLastLabel) {
  const auto metodoEnLaCorrida = [&](const char* metodo) {
    std::string visto;
    ejecutarInforme(*panel_, Informe(metodo, "PRUEBA"), [&](ArchivoInforme&) -> std::size_t {
      visto = camposInformes().metodoError.trimmed();
      throw data::DbError::client(1064, "falla");
    });
    return visto;
  };
  camposInformes().metodoError = "NoveNext";
  EXPECT_EQ(metodoEnLaCorrida(""), "NoveNext");
  EXPECT_EQ(metodoEnLaCorrida("REPORTE PRUEBA"), "REPORTE PRUEBA");
  EXPECT_EQ(metodoEnLaCorrida(""), "REPORTE PRUEBA");
  EXPECT_EQ(panel_->fallos.size(), 3u);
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
// before a failure is told.
// The reports do not look at the start: a report program that does not
// start is passed over, unless the report tells it.
TEST_F(InformeSinPrograma, AReportProgramThatDoesNotStartIsToldOnlyWhereTheReportTellsIt) {
  ::teskal::testing::programaReportes((base_ / "no-existe" / "kwx").c_str());
  for (const bool avisa : {false, true}) {
    SCOPED_TRACE(avisa ? "told" : "passed over");
    h.messages.clear();
    Informe informe("REPORTE PRUEBA", "PRUEBA");
    informe.avisaSiNoInicia = avisa;
    EXPECT_FALSE(ejecutarInforme(*panel_, informe, [](ArchivoInforme& a) {
      a.escribir(RegistroInforme().agregar("|DETALLE|"));
      return std::size_t{1};
    }));
    ASSERT_EQ(h.messages.size(), avisa ? 1u : 0u);
    if (avisa) {
      EXPECT_EQ(h.messages[0].text.rfind("No se pudo iniciar el programa de reportes ", 0), 0u);
    }
  }
}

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
  EXPECT_TRUE(archivos().empty());
  EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
}

// A failure passed over (short code 1 always, the report's own on demand) is
// untold and the run goes on to its end: what was written is shown, a run
// with no record yet ends as an empty one. Any other failure is told.
TEST_F(InformeSinPrograma, AFailurePassedOverIsUntoldAndTheRunGoesOn) {
  const struct {
    const char* caso;
    data::DbError error;
    bool escribe, propio, sinRegistros, programa, contado;
  } casos[] = {
      {"short code 1 after a row",
       {"45", 1, "45000", data::kStatusFailed, "aviso"},
       true,
       false,
       false,
       true,
       false},
      {"short code 1 before any row",
       {"45", 65537, "45000", data::kStatusFailed, "aviso"},
       false,
       false,
       false,
       false,
       false},
      {"short code 1 with no rows test",
       {"45", 1, "45000", data::kStatusFailed, "aviso"},
       false,
       false,
       true,
       true,
       false},
      {"the report's own",
       {"45", 1644, "45000", data::kStatusFailed, "general"},
       true,
       true,
       false,
       true,
       false},
      {"the report's own refused by it",
       {"42", 1146, "42S02", data::kStatusTableMissing, "tabla"},
       true,
       true,
       false,
       false,
       true},
      {"a client failure of number 1", data::DbError::client(1, "cliente"), true, false, false,
       false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    panel_->fallos.clear();
    h.messages.clear();
    fs::remove(base_ / "llamada.txt");
    Informe informe("REPORTE AVISO", "PRUEBA");
    informe.programaSinRegistros = c.sinRegistros;
    if (c.propio)
      informe.pasaPorAlto = [](const data::DbError& e) {
        return e.status() == data::kStatusFailed;
      };
    const bool inicio = ejecutarInforme(*panel_, informe, [&](ArchivoInforme& a) -> std::size_t {
      if (c.escribe) a.escribir(RegistroInforme().agregar("|detalle|"));
      throw c.error;
    });
    EXPECT_EQ(inicio, c.programa);
    EXPECT_EQ(panel_->fallos.size(), c.contado ? 1u : 0u);
    if (c.programa) {
      EXPECT_FALSE(llamada().empty());
    }
    const bool vacio = !c.escribe && !c.contado && !c.sinRegistros;
    ASSERT_EQ(h.messages.size(), vacio ? 1u : 0u);
    if (vacio) {
      EXPECT_EQ(h.messages[0].text, kSinRegistros);
    }
    EXPECT_EQ(archivos().size(), c.programa && c.escribe ? 1u : 0u);
    for (const fs::path& p : archivos()) {
      EXPECT_NE(leer(p).find("|detalle|"), std::string::npos);
      fs::remove(p);
    }
    if (!h.pointers.empty()) {
      EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);
    }
  }
}

// A failure passed over at a move lets the walk go on: a failed fetch leaves
// the rows at their end, so the walk ends there and what the report writes
// after it (its totals) is written; one not passed over ends the run, told.
// Each library's own walk moves the same way.
class InformeConServidor : public teskal::testing::SessionTest {};

TEST_F(InformeConServidor, AMoveThatFailsPassedOverEndsTheWalkAndWhatFollowsIsWritten) {
  const fs::path base = fs::path("/tmp") / ("tkm-" + std::to_string(getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  setenv("TESKAL_TEMP_ROOT", (base / "t").c_str(), 1);
  std::ofstream(base / "kwx") << "#!/bin/sh\nexit 0\n";
  ::chmod((base / "kwx").c_str(), 0700);
  ::teskal::testing::programaReportes((base / "kwx").c_str());
  forms::headless::Headless h;
  // The second row fails as the server sends it, with the number asked for.
  root().execute(
      "CREATE OR REPLACE FUNCTION fila_que_falla(n INT, numero INT) RETURNS INT BEGIN "
      "IF n = 2 THEN SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = numero, MESSAGE_TEXT = 'aviso'; "
      "END IF; RETURN n; END");
  using Paso = void (*)(data::Recordset&);
  const Paso comun = [](data::Recordset& rs) { common::filaSiguiente(rs); };
  const Paso inventario = [](data::Recordset& rs) { siguienteFila(rs); };
  const struct {
    const char* caso;
    int numero;
    bool propio;  // the report passes it over itself
    bool dejaArchivo;
    Paso paso;  // null: the sales reports' reading
    bool pasa;
  } casos[] = {
      {"code 1", 1, false, false, comun, true},
      {"code 1, the inventory reports' move", 1, false, false, inventario, true},
      {"code 1, the sales reports' reading", 1, false, false, nullptr, true},
      {"the report's own", 1644, true, false, comun, true},
      {"not passed over", 1644, false, false, comun, false},
      {"not passed over, the inventory reports' move", 1644, false, false, inventario, false},
      {"not passed over, the sales reports' reading", 1644, false, false, nullptr, false},
      {"not passed over, its file left", 1644, false, true, comun, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    fs::remove_all(base / "t");
    ::teskal::testing::carpetasCompartidas();
    Informe informe("PRUEBA", "PRUEBA");
    informe.dejaArchivoSiFalla = c.dejaArchivo;
    if (c.propio) informe.pasaPorAlto = [](const data::DbError& e) { return !e.isClientKind(); };
    const std::string consulta =
        "SELECT fila_que_falla(n, " + std::to_string(c.numero) +
        ") AS v FROM (SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) t";
    std::vector<std::string> fallos;
    const bool inicio = common::ejecutarInforme(
        informe,
        [&](ArchivoInforme& a) -> std::size_t {
          const auto fila = [&a](const data::Recordset& rs) {
            a.escribir(RegistroInforme().agregar("|fila|").agregar(rs["v"].str()).agregar("|"));
          };
          std::size_t filas = 0;
          if (c.paso) {
            data::Recordset rs;
            rs.openForwardOnly(root(), consulta, {});
            for (; !rs.eof(); c.paso(rs), ++filas) fila(rs);
          } else {
            LecturaVentas rs(false);
            rs.abrir(root(), consulta, {});
            for (; !rs.fin(); rs.siguiente(), ++filas) fila(rs.filas());
          }
          a.escribir(RegistroInforme().agregar("|total|"));
          return filas;
        },
        [&](const data::DbError& e) { fallos.push_back(e.description()); });
    EXPECT_EQ(inicio, c.pasa);
    EXPECT_EQ(fallos.size(), c.pasa ? 0u : 1u);
    std::vector<fs::path> kwd;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(base / "t", ec))
      if (e.path().extension() == ".KWD") kwd.push_back(e.path());
    ASSERT_EQ(kwd.size(), c.pasa || c.dejaArchivo ? 1u : 0u);
    if (!kwd.empty()) {
      const std::string texto = leer(kwd[0]);
      EXPECT_NE(texto.find("|fila|1|"), std::string::npos);
      EXPECT_EQ(texto.find("|fila|3|"), std::string::npos);
      // Written after the walk when the run goes on; a failed run ends there.
      EXPECT_EQ(texto.find("|total|") != std::string::npos, c.pasa);
    }
  }
  root().execute("DROP FUNCTION fila_que_falla");
  unsetenv("TESKAL_PROGRAM_FILES");
  fs::remove_all(base);
}

// The options a report sets: the hourglass from the start, and the file left
// where it is when the run wrote no rows or failed.
TEST_F(InformeSinPrograma, AReportMayShowTheHourglassFirstAndKeepItsFile) {
  Informe informe("REPORTE FISCAL", "PRUEBA");
  informe.reloj = common::Informe::Reloj::desdeElInicio;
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
