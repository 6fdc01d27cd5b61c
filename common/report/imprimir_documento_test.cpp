#include "common/report/imprimir_documento.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/data/db_error.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"

namespace teskal::common {
namespace {

namespace fs = std::filesystem;

enum class Resultado { archivo, nada, errorBase, otroError };
Resultado gResultado = Resultado::archivo;
std::string gArchivo;

// The print class as far as these tests need it: one print method that
// writes its data file's path into its argument, or fails.
class ImpresionDePrueba : public objects::Object {
 public:
  ImpresionDePrueba() {
    method("IMPDOC", 1, [](const objects::Args& a) {
      auto& ruta = a[0].get<records::Text<256>>();
      switch (gResultado) {
        case Resultado::archivo:
          ruta = gArchivo;
          break;
        case Resultado::nada:
          break;
        case Resultado::errorBase:
          throw data::DbError::client(2013, "Se perdió la conexión");
        case Resultado::otroError:
          throw std::runtime_error("falta la plantilla");
      }
      return 0LL;
    });
  }
};

class ImprimirDocumento : public ::testing::Test {
 protected:
  void SetUp() override {
    objects::registerClass<ImpresionDePrueba>("PRINTKIT.CLSIMPDOC");
    entorno.poner("TESKAL_PROGRAM_FILES",
                  ::teskal::testing::carpetaDeProgramas(
                      teskal::testing::programaReportesDePrueba(temp.path()).string())
                      .string());
    gArchivo = (temp.path() / "R0001.KWD").string();
    gResultado = Resultado::archivo;
  }

  bool imprimir(const TextosImpresion& textos) {
    records::Text<256> ruta;
    return imprimirDocumento("IMPDOC", {ruta}, ruta, textos);
  }

  forms::headless::Headless h;
  os::testing::TempDir temp;
  teskal::testing::EntornoTemporal entorno;
};

TEST_F(ImprimirDocumento, StartsTheReportProgramOnTheFileTheMethodWrote) {
  EXPECT_TRUE(imprimir({"Título", "No se pudo imprimir: "}));
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(teskal::testing::esperarArchivo(temp.path() / "llamada"), gArchivo);
}

// Each failure is told in the caller's words where it gives them, else in
// the product's, never under the print kit's names (its library, class or
// method); a database failure keeps the server's message. The report
// program is not started.
TEST_F(ImprimirDocumento, AFailureIsToldInTheCallersWords) {
  const TextosImpresion propios{.titulo = "Teskal - Impresión de Documentos",
                                .fallo = "La compra quedó guardada; no se pudo imprimir: ",
                                .sinClase = "No se pudo crear la clase de impresión",
                                .sinArchivo = "No se generó el archivo"};
  const TextosImpresion minimos{.titulo = "Teskal - Comprobantes", .fallo = "No se pudo: "};
  const struct {
    const char* caso;
    Resultado resultado;
    bool sinClase;  // the class cannot be created
    TextosImpresion textos;
    const char* texto;   // what the user is told, in full or its start; blank: nothing
    const char* titulo;  // its title
  } casos[] = {
      {"no class, own words", Resultado::archivo, true, propios,
       "No se pudo crear la clase de impresión", "Teskal - Impresión de Documentos"},
      {"no class, no words", Resultado::archivo, true, minimos,
       "No está instalado el componente de impresión de documentos", "Teskal - Comprobantes"},
      {"database error", Resultado::errorBase, false, propios,
       "Se generó error en el Método Imprime Documento   -  Error No. 2013 Se perdió la conexión",
       "Teskal - Valida Base de Datos"},
      {"other error", Resultado::otroError, false, propios,
       "La compra quedó guardada; no se pudo imprimir: falta la plantilla",
       "Teskal - Impresión de Documentos"},
      {"no file, own words", Resultado::nada, false, propios, "No se generó el archivo",
       "Teskal - Impresión de Documentos"},
      {"no file, quietly", Resultado::nada, false, minimos, "", ""},
  };
  for (const auto& k : casos) {
    h.messages.clear();
    gResultado = k.resultado;
    if (k.sinClase)
      objects::registerClass("PRINTKIT.CLSIMPDOC", []() -> std::unique_ptr<objects::Object> {
        throw std::runtime_error("sin licencia");
      });
    EXPECT_FALSE(imprimir(k.textos)) << k.caso;
    if (*k.texto == '\0') {
      EXPECT_TRUE(h.messages.empty()) << k.caso << ": " << h.messages.front().text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u) << k.caso;
      EXPECT_EQ(h.messages[0].text.rfind(k.texto, 0), 0u) << k.caso << ": " << h.messages[0].text;
      EXPECT_EQ(h.messages[0].title, k.titulo) << k.caso;
      EXPECT_EQ(h.messages[0].style, 16) << k.caso;
      for (const char* interno : {"PRINTKIT", "CLSIMPDOC", "IMPDOC", "licencia"})
        EXPECT_EQ(h.messages[0].text.find(interno), std::string::npos)
            << k.caso << ": " << h.messages[0].text;
    }
    objects::registerClass<ImpresionDePrueba>("PRINTKIT.CLSIMPDOC");
  }
  EXPECT_FALSE(fs::exists(temp.path() / "llamada.tmp"));
  EXPECT_FALSE(fs::exists(temp.path() / "llamada"));
}

// A print that gave no data file starts the report program all the same
// where the caller asks it: the program called with no file, nothing told.
TEST_F(ImprimirDocumento, NoDataFileStartsTheProgramWhereTheCallerAsks) {
  gResultado = Resultado::nada;
  EXPECT_TRUE(imprimir({.titulo = "Teskal - Impresión de Documentos",
                        .fallo = {},
                        .sinClase = {},
                        .sinArchivo = {},
                        .programaSinArchivo = true}));
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(teskal::testing::esperarArchivo(temp.path() / "llamada"), "");
}

// A caller without words for other errors leaves them to its own handling.
TEST_F(ImprimirDocumento, WithoutWordsForOtherErrorsTheyReachTheCaller) {
  gResultado = Resultado::otroError;
  EXPECT_THROW(imprimir({"Teskal - Impresión de Documentos", {}}), std::runtime_error);
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::common
