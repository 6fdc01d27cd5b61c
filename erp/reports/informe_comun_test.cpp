// The common run of a report: the data file as the report program reads it,
// the program's arguments, and the ways a run ends early.
#include "reporting/informe_comun.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "erp/reports/frmreportes_fixture.h"
#include "platform/data/recordset.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports::testing {
namespace {

namespace fs = std::filesystem;

class InformeComunTest : public ReportesTest {
 protected:
  void SetUp() override {
    ReportesTest::SetUp();
    // A report folder short enough for the 72 characters of a file name.
    temporal_ = fs::path("/tmp") / ("tkr-" + std::to_string(getpid()));
    fs::remove_all(temporal_);
    setenv("TESKAL_TEMP_ROOT", temporal_.c_str(), 1);
    unsetenv("TESKAL_PROGRAMA_KWX");
    programa_ = folder() / "kwx";
    std::ofstream(programa_)
        << "#!/bin/sh\n"
           "out=\"$(dirname \"$0\")/llamada.txt\"\n"
           "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.tmp\"; done\n"
           "mv \"$out.tmp\" \"$out\"\n";
    ::chmod(programa_.c_str(), 0700);
    std::ofstream(folder() / "teskal.conf") << "PROGRAMA-KWX=" << programa_.string() << "\n";
    f = abrir();
  }

  std::string llamada() const {
    const fs::path p = folder() / "llamada.txt";
    for (int i = 0; i < 100 && !fs::exists(p); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return leer(p);
  }

  void TearDown() override {
    fs::remove_all(temporal_);
    ReportesTest::TearDown();
  }

  // The data files left in the report folder.
  std::vector<fs::path> archivos() const {
    std::vector<fs::path> r;
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(temporal_, ec))
      if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }

  fs::path programa_;
  fs::path temporal_;
  std::shared_ptr<FrmReportes> f;
};

Informe informe(const char* metodo) { return Informe(metodo, "MAEPRU"); }

// A small report of the company: its header and two detail records.
std::size_t escribirPrueba(ArchivoInforme& a) {
  const auto& d = datosEmpresaInforme();
  a.escribir(RegistroInforme()
                 .agregar("|EMPRESA|")
                 .agregar(d.nombre.trimmed())
                 .agregar("|")
                 .agregar(d.nitEditado.str())
                 .agregar("-")
                 .agregar(d.dv.str())
                 .agregar("|"));
  a.escribir(RegistroInforme()
                 .poner(1, "|DETALLE|")
                 .poner(10, "Año ñandú", 12)
                 .agregar("|")
                 .poner(40, records::formatMask(Decimal::fromString("1234567.5"), "ZZZ,ZZ9.99"))
                 .agregar("|"));
  a.escribir(RegistroInforme().poner(1, "|LARGO|").poner(10, std::string(800, 'x')));
  return 2;
}

TEST_F(InformeComunTest, WritesTheGoldenDataFileAndStartsTheProgramOnIt) {
  EXPECT_TRUE(ejecutarInforme(*f, informe("REPORTE PRUEBA"), escribirPrueba));
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  const fs::path golden = fs::path(REPORTS_DIR) / "golden" / "informe_prueba.kwd";
  // TESKAL_GOLDEN_WRITE=1 writes the file anew after a deliberate change.
  if (getenv("TESKAL_GOLDEN_WRITE"))
    fs::copy_file(kwd[0], golden, fs::copy_options::overwrite_existing);
  EXPECT_EQ(leer(kwd[0]), leer(golden));
  std::string argumento = "[";
  argumento.append(kwd[0].string()).append("]\n");
  EXPECT_EQ(llamada(), argumento);
  EXPECT_EQ(camposInformes().metodoError.trimmed(), "REPORTE PRUEBA");
  EXPECT_EQ(h.pointers.front(), forms::pointer::kHourglass);
  EXPECT_EQ(forms::mousePointer(), 0);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(InformeComunTest, RunsThatEndEarlyTellWhyAndStartNothing) {
  struct Caso {
    const char* nombre;
    std::function<std::size_t(ArchivoInforme&)> escribir;
    const char* mensaje;
    int estilo;
  };
  const Caso casos[] = {
      {"sin filas", [](ArchivoInforme&) { return std::size_t{0}; }, kSinRegistros, 64},
      {"consulta fallida",
       [this](ArchivoInforme&) {
         data::Recordset rs(f->conexion(), "select * from tabla_que_no_existe");
         return std::size_t{1};
       },
       "Se generó error en el Método REPORTE FALLA", 16},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    EXPECT_FALSE(ejecutarInforme(*f, informe("REPORTE FALLA"), c.escribir));
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.substr(0, std::string(c.mensaje).size()), c.mensaje);
    EXPECT_EQ(h.messages[0].style, c.estilo);
    EXPECT_TRUE(archivos().empty());
    EXPECT_EQ(forms::mousePointer(), 0);
  }
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
}

TEST_F(InformeComunTest, ABlankFileNameEndsTheRun) {
  // A report folder whose path does not fit the name field.
  setenv("TESKAL_TEMP_ROOT", (folder() / std::string(250, 'p')).c_str(), 1);
  EXPECT_FALSE(ejecutarInforme(*f, informe("REPORTE PRUEBA"), escribirPrueba));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No se pudo crear el archivo del informe");
  EXPECT_EQ(h.messages[0].title, "Teskal - Generación de Informes");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_EQ(forms::mousePointer(), 0);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
