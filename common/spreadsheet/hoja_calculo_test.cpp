// The spreadsheet reader on small workbooks the test writes: texts, numbers,
// dates and empty cells by row and column, and files it cannot read.
#include "common/spreadsheet/hoja_calculo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/os/os_test_support.h"
#include "tests/support/libro_xlsx.h"

namespace teskal::common {
namespace {

using teskal::testing::Fecha;

// One small sheet saved both ways: written here as .xlsx, and as .xls by
// testdata/hoja_xls.py (the committed testdata/hoja.xls); the same cells.
TEST(HojaCalculoTest, LeeTextosNumerosFechasYCeldasVaciasDeXlsYXlsx) {
  os::testing::TempDir dir;
  const std::string ruta = (dir / "precios.xlsx").string();
  const char* db = std::getenv("TESKAL_DB_ROOT");
  ASSERT_TRUE(db) << "TESKAL_DB_ROOT (./teskal test sets it)";
  const std::string xls =
      (std::filesystem::path(db).parent_path() / "common" / "spreadsheet" / "testdata" / "hoja.xls")
          .string();
  teskal::testing::escribirXlsx(
      ruta, {{std::string("Código"), std::string("Nombre"), std::string(""), std::string("Fecha")},
             {std::string("A-1"), std::string("Café & <té>"), 1500.456, Fecha{46000}},
             {1001.0, std::string(""), -3.5, Fecha{60}},
             {std::string(""), std::string("sin código")}});
  struct Caso {
    int fila, col;
    std::string texto;
    double numero;
  };
  const Caso casos[] = {
      {1, 1, "Código", 0},
      {1, 3, "", 0},  // an empty title
      {2, 2, "Café & <té>", 0},
      {2, 3, "1500.456", 1500.456},
      {2, 4, "2025-12-09", 0},
      {3, 1, "1001", 1001},  // a code typed as a number
      {3, 3, "-3.5", -3.5},
      {3, 4, "1900-02-29", 0},
      {4, 1, "", 0},
      {4, 2, "sin código", 0},
      {9, 9, "", 0},
      {0, 1, "", 0},  // outside the sheet
  };
  for (const std::string& archivo : {ruta, xls}) {
    SCOPED_TRACE(archivo);
    HojaCalculo hoja;
    ASSERT_TRUE(hoja.abrir(archivo)) << hoja.error();
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
      EXPECT_EQ(hoja.texto(c.fila, c.col), c.texto);
      EXPECT_DOUBLE_EQ(hoja.numero(c.fila, c.col), c.numero);
    }
    EXPECT_EQ(hoja.ultimaFila(), 4);
    hoja.cerrar();
    EXPECT_FALSE(hoja.abierta());
    EXPECT_EQ(hoja.texto(1, 1), "");
  }
}

TEST(HojaCalculoTest, UnArchivoQueNoEsLibroSeRechazaConSuMotivo) {
  os::testing::TempDir dir;
  const std::string texto = (dir / "precios.xls").string();
  std::ofstream(texto) << "codigo;precio\n";
  const std::string zip = (dir / "otro.xlsx").string();
  std::ofstream(zip, std::ios::binary) << "PK\3\4 roto";
  struct Caso {
    std::string ruta, error;
  };
  for (const Caso& c : {Caso{(dir / "no-existe.xlsx").string(), "No se puede leer el archivo"},
                        Caso{texto, "El archivo no es un libro de Excel válido"},
                        Caso{zip, "El archivo no es un libro de Excel válido"},
                        Caso{"", "No se puede leer el archivo"}}) {
    SCOPED_TRACE(c.ruta);
    HojaCalculo hoja;
    EXPECT_FALSE(hoja.abrir(c.ruta));
    EXPECT_EQ(hoja.error(), c.error);
    EXPECT_FALSE(hoja.abierta());
  }
}

}  // namespace
}  // namespace teskal::common
