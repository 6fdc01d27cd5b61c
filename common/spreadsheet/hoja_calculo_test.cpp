// The spreadsheet reader on small workbooks the test writes: texts, numbers,
// dates and empty cells by row and column, and files it cannot read.
#include "common/spreadsheet/hoja_calculo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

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

// How a typed amount becomes a number in every import: thousands points and
// a decimal comma the Colombian way, a lone point with other than three
// digits after it a decimal point, anything else refused with its cell.
TEST(HojaCalculoTest, UnImporteTecleadoSeLeeALaColombianaOSeRechazaConSuCelda) {
  struct Caso {
    std::string tecleado;
    std::optional<std::string> cifra;
  };
  const Caso casos[] = {
      {"320.000", "320000"},      {"1.500", "1500"},          {"1.500.000", "1500000"},
      {"2500,50", "2500.50"},     {"1.500,25", "1500.25"},    {" 7.000 ", "7000"},
      {"-1.500", "-1500"},        {"2500", "2500"},           {"2500.5", "2500.5"},
      {"2500.50", "2500.50"},     {"3.1416", "3.1416"},       {"0,5", "0.5"},
      {"1,500.00", std::nullopt}, {"1234.500", std::nullopt},  // three digits after the point, a
                                                               // first group of four
      {"1.50.000", std::nullopt}, {"1.500.00", std::nullopt}, {"2500,", std::nullopt},
      {".5", std::nullopt},       {"nan", std::nullopt},      {"inf", std::nullopt},
      {"12a", std::nullopt},      {"1e3", std::nullopt},      {"-", std::nullopt},
      {"$1.500", std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    EXPECT_EQ(cifraDeTexto(c.tecleado), c.cifra);
  }

  os::testing::TempDir dir;
  const std::string ruta = (dir / "facturas.xlsx").string();
  teskal::testing::escribirXlsx(ruta, {{std::string("320.000"), std::string("1.500"), 2500.5,
                                        std::string(""), std::string("nan")}});
  HojaCalculo hoja;
  ASSERT_TRUE(hoja.abrir(ruta)) << hoja.error();
  EXPECT_EQ(hoja.cifraValidada(1, 1), "320000");
  EXPECT_DOUBLE_EQ(hoja.numero(1, 2), 1500);
  EXPECT_EQ(hoja.cifraValidada(1, 3), "2500.5");
  EXPECT_EQ(hoja.cifraValidada(1, 4), "0");
  EXPECT_EQ(hoja.cifraValidada(1, 9), "0");
  EXPECT_DOUBLE_EQ(hoja.numero(1, 5), 0);
  try {
    hoja.cifraValidada(1, 5);
    ADD_FAILURE() << "nan read as a number";
  } catch (const CeldaNoNumerica& e) {
    EXPECT_STREQ(e.what(), "El valor \"nan\" de la fila 1, columna E, no es un número");
  }
  EXPECT_EQ(letraColumna(28), "AB");
}

}  // namespace
}  // namespace teskal::common
