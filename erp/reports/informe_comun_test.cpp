// The common run of a report: the data file as the report program reads it,
// the program's arguments, and the ways a run ends early.
#include "common/report/informe_comun.h"

#include "erp/reports/informe_fixture.h"
#include "platform/data/recordset.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports::testing {
namespace {

namespace fs = std::filesystem;
using common::ArchivoInforme;
using common::Informe;
using common::kSinRegistros;
using common::RegistroInforme;

// Tests ejecutarInforme() with small writers in the place of a real report. A writer fills the
// data file and answers its number of rows; the run then starts the report program on the file or
// ends with one message. The good run is held against a golden copy, and the others check the
// message, the pointer and what is left behind after no rows, a failed statement or a file name
// that does not fit.
class InformeComunTest : public InformeTest {
 protected:
  void SetUp() override {
    InformeTest::SetUp();
    simularPrograma("tkr");
    f = abrir();
  }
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
  // The figure has seven integer digits and the mask room for six, so the golden copy also fixes
  // what an overflow gives.
  a.escribir(RegistroInforme()
                 .poner(1, "|DETALLE|")
                 .poner(10, "Año ñandú", 12)
                 .agregar("|")
                 .poner(40, records::formatMask(Decimal::fromString("1234567.5"), "ZZZ,ZZ9.99"))
                 .agregar("|"));
  // 800 characters from column 10 run past the line's 700; the golden copy fixes what becomes of
  // such a record.
  a.escribir(RegistroInforme().poner(1, "|LARGO|").poner(10, std::string(800, 'x')));
  // The detail records only, without the header; a writer that answers 0 ends the run as one
  // without rows.
  return 2;
}

TEST_F(InformeComunTest, WritesTheGoldenDataFileAndStartsTheProgramOnIt) {
  EXPECT_TRUE(ejecutarInforme(*f, informe("REPORTE PRUEBA"), escribirPrueba));
  compararConDorado(fs::path(REPORTS_DIR) / "golden" / "informe_prueba.kwd");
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
         // The failure arises inside the writer; the 1 after it would otherwise count as a run
         // with a row.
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
    // Compared only up to the length of `mensaje`, which leaves room for further text after the
    // method's name.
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
  // The next test gets a short root again, since SetUp() calls simularPrograma(), which sets the
  // variable anew.
  EXPECT_FALSE(ejecutarInforme(*f, informe("REPORTE PRUEBA"), escribirPrueba));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No se pudo crear el archivo del informe");
  EXPECT_EQ(h.messages[0].title, "Teskal - Generación de Informes");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_EQ(forms::mousePointer(), 0);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
