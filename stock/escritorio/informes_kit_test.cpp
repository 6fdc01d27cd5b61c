// The kit composition and barcode label routines, called by name as the
// desk calls them, from an ordinary user's session: their data files record
// by record, a year without tables and the failures they report.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/session/session_records.h"
#include "platform/objects/object.h"
#include "platform/records/records.h"
#include "stock/escritorio/archivo_informe.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

namespace fs = std::filesystem;
using records::Digits;
using records::Text;

const std::string S = "¬";

// `s` right-aligned in `n` characters (s holds no multi-byte character).
std::string der(const std::string& s, std::size_t n) { return std::string(n - s.size(), ' ') + s; }
// `s` blank-filled to `n` characters.
std::string izq(const std::string& s, std::size_t n) {
  std::size_t chars = 0;
  for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
  return s + std::string(n - chars, ' ');
}

// The file's records as text: Windows-1252 read back, each 800 characters
// long, given without its blank tail.
std::vector<std::string> registros(const std::string& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::vector<std::string> r;
  for (std::string linea; std::getline(in, linea);) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    EXPECT_EQ(linea.size(), 800u) << linea;
    std::string utf8;
    for (unsigned char c : linea) {
      if (c < 0x80) {
        utf8 += static_cast<char>(c);
      } else {  // the Latin-1 half of Windows-1252: ¬, accented letters
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    r.push_back(utf8.substr(0, utf8.find_last_not_of(' ') + 1));
  }
  return r;
}

class InformesKitTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The user's temp root with a blank in its path.
    setenv("TESKAL_TEMP_ROOT", (folder() / "perfil de ana").c_str(), 1);
    ::teskal::testing::carpetasCompartidas();
    // The user's TEMP, where the data files go, with a blank in its path too.
    if (const char* t = std::getenv("TMPDIR")) tmpdir_ = t;
    fs::create_directories(temp());
    setenv("TMPDIR", temp().c_str(), 1);
    tablasDelAnio(2025);
    for (const char* t :
         {"movinv_cab_2025", "movinv_det_2025", "movinv_kit", "mae_productos", "mae_productos_mp"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, fax, "
        "departamento, municipio) VALUES (1, 900123456, '7', '31', 'Droguería Andina S.A.S.', "
        "'Calle 10 # 4-21', '6015550101', '6015550102', '11', '001')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod, art_barras, "
        "art_pre_vta1, art_sub) VALUES "
        "(1, 'KT1', 'Botiquín de obra', 'KT', '', 0, ''), "
        "(1, 'C1', 'Gasa estéril', 'PT', '', 0, ''), (1, 'C2', 'Esparadrapo', 'PT', '', 0, ''), "
        "(1, 'C3', 'Tijera', 'PT', '', 0, ''), (1, 'C9', 'Ajeno al kit', 'PT', '', 0, ''), "
        "(1, 'A', 'Guante de nitrilo talla M caja por cien unidades, sin polvo, azul "
        "oscuro', 'PT', '7701234567890', 1234.5, 'SG1'), "
        "(1, 'B', 'Cinta', 'PT', '', -5, 'SG2'), (1, 'C', 'Tornillo', 'PT', 'T-1', 150, '')");
    // C3 is asked 0 times: its required quantity is blank on its line too.
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
        "(1, 'KT1', 'C1', 10), (1, 'KT1', 'C2', 1), (1, 'KT1', 'C3', 0)");
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) "
        "VALUES (1, 'OTRO', 'C9', 1)");
    root().execute(
        "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, "
        "cantidad) VALUES (1, 'KT1', 'A-1', 1, 'C1', 'L1', '2026-01-10', 1000.5), "
        "(1, 'KT1', 'A-1', 2, 'C1', 'L2', '2026-03-01', 2), "
        "(1, 'KT1', 'A-1', 1, 'C2', 'X', '9999-12-31', 1), "
        "(1, 'KT1', 'A-1', 1, 'C3', 'Z', '9999-12-31', 3), "
        "(1, 'KT1', 'A-1', 1, 'C9', 'Q', '9999-12-31', 1), "
        "(1, 'KT1', 'A-2', 1, 'C1', 'L1', '2026-01-10', 4)");
    // Voucher 7: A 3 units, B 1, C half a unit, A none, an issue of B, and a
    // product the master does not have.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (7, 1, 'EN', '7', '2025-03-18', 'Activo'), (8, 1, 'EN', '8', '2025-03-18', "
        "'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
        "(1, 7, 'A', 1, 3), (2, 7, 'B', 1, 1), (3, 7, 'C', 1, 0.5), (4, 7, 'A', 1, 0), "
        "(5, 7, 'B', 1, -1), (6, 7, 'NOESTA', 1, 1)");
    linkageEmpresa().codigo = 1u;
    signIn(uniqueId("ana"), "U");
  }

  void TearDown() override {
    tmpdir_ ? setenv("TMPDIR", tmpdir_->c_str(), 1) : unsetenv("TMPDIR");
    SessionTest::TearDown();
  }
  fs::path temp() { return folder() / "temp de ana"; }

  std::string kit(const char* codigo, const char* numero) {
    auto o = objects::create("STOCKDESK.IMPINVKIT");
    EXPECT_TRUE(o && o->hasMethod("IMPINVKIT"));
    Text<20> c(codigo), n(numero);
    Text<256> ruta;
    o->invoke("IMPINVKIT", {conexionAdo().texto, linkageEmpresa().codigo, c, n, ruta});
    return ruta.trimmed();
  }
  std::string etiquetas(const char* fecha, long long id) {
    auto o = objects::create("STOCKDESK.IMPPRODBAR");
    EXPECT_TRUE(o && o->hasMethod("IMPPRODBAR"));
    Text<4> f(std::string(fecha).substr(0, 4));
    Digits<11> cab;
    cab = static_cast<std::uint64_t>(id);
    Text<256> ruta, plantilla("MAEBAR01.KWX");
    o->invoke("IMPPRODBAR",
              {conexionAdo().texto, linkageEmpresa().codigo, f, cab, ruta, plantilla});
    return ruta.trimmed();
  }
  std::optional<std::string> tmpdir_;
};

TEST_F(InformesKitTest, TheKitsCompositionLotByLotWithWhatIsPending) {
  const std::string ruta = kit("KT1", "A-1");
  EXPECT_EQ(fs::path(ruta).parent_path(), temp());
  EXPECT_EQ(fs::path(ruta).extension(), ".KWD");
  const std::string kitRec =
      S + "KIT" + S + izq("KT1", 20) + S + izq("Botiquín de obra", 100) + S + izq("A-1", 20) + S;
  auto detalle = [](const char* nombre, const char* prod, const char* nom, const char* lote,
                    const char* vence, const char* cant, const char* bod, const char* req,
                    const char* pend) {
    return S + nombre + S + izq(prod, 20) + S + izq(nom, 100) + S + izq(lote, 30) + S + vence + S +
           der(cant, 14) + S + bod + S + der(req, 18) + S + der(pend, 18) + S;
  };
  const std::vector<std::string> esperado = {
      "TEMPLATE=REPORTES\\COMINVKIT.kwx",
      S + "EMPRESA" + S + "00000000001" + S + izq("Droguería Andina S.A.S.", 150) + S +
          der("900,123,456", 15) + S + "7" + S + izq("Calle 10 # 4-21", 50) + S +
          izq("6015550101", 20) + S + izq("6015550102", 20) + S + izq("BOGOTÁ, D.C.", 20) + S,
      kitRec,
      // Two lots of C1: what it asks on the first, pending falling by each lot;
      // the expiry as the database gives it.
      detalle("detallei", "C1", "Gasa estéril", "L1", "2026-01-10", "1,000.50", "0001", "10.00",
              "-990.50"),
      detalle("detallep", "C1", "Gasa estéril", "L2", "2026-03-01", "2.00", "0002", "", "-992.50"),
      // Filled exactly; asked nothing; the kit line of a product outside the
      // bill of materials does not appear.
      detalle("detallei", "C2", "Esparadrapo", "X", "9999-12-31", "1.00", "0001", "1.00", "0.00"),
      detalle("detallep", "C3", "Tijera", "Z", "9999-12-31", "3.00", "0001", "", "-3.00"),
      S + "final" + S + S,
  };
  EXPECT_EQ(registros(ruta), esperado);

  // A kit number without lines: the headers and the closing record; a call
  // a hundredth later its own file.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::string vacio = kit("KT1", "NO-HAY");
  EXPECT_NE(vacio, ruta);
  const auto r = registros(vacio);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[3], S + "final" + S + S);
}

// A company or kit product that is not there fails its read like any other
// read: the common text, and the caller is given the file with what was
// written before it.
TEST_F(InformesKitTest, AKitOrCompanyThatIsNotThereFailsItsReadAndKeepsTheFile) {
  struct Caso {
    const char* que;
    unsigned empresa;
    const char* kit;
    std::size_t registros;
  } casos[] = {{"no kit product", 1, "NOESTA", 2}, {"no company", 99, "KT1", 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    auto o = objects::create("STOCKDESK.IMPINVKIT");
    Text<20> k(c.kit), n("A-1");
    Text<256> ruta;
    Digits<9> empresa;
    empresa = c.empresa;
    try {
      o->invoke("IMPINVKIT", {conexionAdo().texto, empresa, k, n, ruta});
      ADD_FAILURE() << "no error";
    } catch (const objects::ObjectError& e) {
      // No column was being read: the method part is blank.
      const std::string texto = e.what();
      EXPECT_EQ(texto.rfind("Se generó error en el Método " + std::string(20, ' ') + "-  Error", 0),
                0u)
          << texto;
      EXPECT_EQ(texto.find("No existe"), std::string::npos) << texto;
    }
    ASSERT_FALSE(ruta.trimmed().empty());
    EXPECT_EQ(registros(ruta.trimmed()).size(), c.registros);
  }
}

// The data file is named by the machine's clock, and made under the path the
// caller is given, cut at its 256 characters.
TEST_F(InformesKitTest, TheDataFileIsNamedByTheMachinesClockUnderTheGivenPath) {
  const char* tz = std::getenv("TZ");
  const std::optional<std::string> antes = tz ? std::optional<std::string>(tz) : std::nullopt;
  setenv("TZ", "UTC0", 1);
  ::tzset();
  {
    // 2025-03-18 15:04:05.67 UTC; Colombian legal time would be 10:04.
    const std::chrono::system_clock::time_point t =
        std::chrono::system_clock::from_time_t(1742310245) + std::chrono::milliseconds(670);
    ArchivoInforme a(t);
    EXPECT_EQ(fs::path(a.ruta()).filename(), "2025031815040567.KWD");
    a.terminar();
    // A file of that name is replaced; a link of that name is replaced too,
    // never written through.
    const fs::path otro = temp() / "ajeno.txt";
    std::ofstream(otro) << "ajeno";
    for (bool enlace : {false, true}) {
      if (enlace) {
        fs::remove(a.ruta());
        fs::create_symlink(otro, a.ruta());
      }
      ArchivoInforme b(t);
      EXPECT_EQ(b.ruta(), a.ruta()) << enlace;
      b.terminar();
      EXPECT_FALSE(fs::is_symlink(b.ruta())) << enlace;
      EXPECT_EQ(registros(b.ruta()).size(), 0u) << enlace;
    }
    std::ifstream in(otro);
    std::string ajeno;
    std::getline(in, ajeno);
    EXPECT_EQ(ajeno, "ajeno");
  }
  antes ? setenv("TZ", antes->c_str(), 1) : unsetenv("TZ");
  ::tzset();

  const std::string carpeta = temp().string() + "/";
  const fs::path larga =
      carpeta + std::string(245 - carpeta.size(), 'x');  // a path of 245 characters
  fs::create_directories(larga);
  setenv("TMPDIR", larga.c_str(), 1);
  const std::string ruta = kit("KT1", "A-1");
  EXPECT_EQ(ruta.size(), 256u);
  EXPECT_TRUE(fs::exists(ruta)) << "the caller's path names the file";
}

TEST_F(InformesKitTest, AMissingTableEndsTheKitReportWithoutAMessage) {
  root().execute("RENAME TABLE mae_productos_mp TO mae_productos_mp_fuera");
  struct Volver {
    data::Connection& c;
    ~Volver() { c.execute("RENAME TABLE mae_productos_mp_fuera TO mae_productos_mp"); }
  } volver{root()};
  std::string ruta;
  EXPECT_NO_THROW(ruta = kit("KT1", "A-1"));
  // The records written before the detail query are the report.
  const auto r = registros(ruta);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2].rfind(S + "KIT" + S + "KT1", 0), 0u);
}

TEST_F(InformesKitTest, LabelsOnePerUnitTwoToARecord) {
  const std::string ruta = etiquetas("2025/03/18", 7);
  auto etiqueta = [](const char* cod, const char* barras, const std::string& nombre,
                     const char* precio, const char* sub) {
    const std::string n = izq(nombre.substr(0, 60), 60);
    return izq(cod, 20) + S + izq(barras, 30) + S + n.substr(0, 30) + S + n.substr(30, 30) + S +
           der(precio, 13) + S + izq(sub, 20) + S;
  };
  const std::string a = etiqueta(
      "A", "7701234567890",
      "Guante de nitrilo talla M caja por cien unidades, sin polvo, azul oscuro", "1234.50", "SG1");
  // No barcode: the product's code; the price's sign is not printed.
  const std::string b = etiqueta("B", "B", "Cinta", "5.00", "SG2");
  const std::string noesta = etiqueta("NOESTA", "NOESTA", "", "0.00", "");
  const std::string blanco = izq("", 20) + S + izq("", 30) + S + izq("", 30) + S + izq("", 30) + S +
                             izq("", 13) + S + izq("", 20) + S;
  auto linea = [](const std::string& i, const std::string& d) { return S + "detalle" + S + i + d; };
  // A line's labels run on into the next, one per whole unit: half a unit,
  // an issue line and a line of nothing take none.
  const std::vector<std::string> esperado = {
      "TEMPLATE=REPORTES\\MAEBAR01.KWX",
      linea(a, a),
      linea(a, b),
      linea(noesta, blanco).substr(0, linea(noesta, blanco).find_last_not_of(' ') + 1),
  };
  EXPECT_EQ(registros(ruta), esperado);
}

// The labels' file is the caller's as soon as it is made: a failure of the
// line query leaves it naming the template record, and the message names no
// column, none being read.
TEST_F(InformesKitTest, AFailedLabelQueryKeepsItsFileAndNamesNoColumn) {
  root().execute("ALTER TABLE mae_productos RENAME COLUMN art_sub TO art_sub_fuera");
  auto o = objects::create("STOCKDESK.IMPPRODBAR");
  Text<4> ano("2025");
  Digits<11> cab;
  cab = 7u;
  Text<256> ruta, plantilla("MAEBAR01.KWX");
  std::string texto;
  try {
    o->invoke("IMPPRODBAR",
              {conexionAdo().texto, linkageEmpresa().codigo, ano, cab, ruta, plantilla});
  } catch (const objects::ObjectError& e) {
    texto = e.what();
  }
  root().execute("ALTER TABLE mae_productos RENAME COLUMN art_sub_fuera TO art_sub");
  EXPECT_EQ(texto.rfind("Se generó error en el Método " + std::string(20, ' ') + "-  Error", 0), 0u)
      << texto;
  ASSERT_FALSE(ruta.trimmed().empty());
  EXPECT_EQ(registros(ruta.trimmed()), std::vector<std::string>{"TEMPLATE=REPORTES\\MAEBAR01.KWX"});
}

TEST_F(InformesKitTest, LabelsOfAYearWithoutTablesOrOfNoVoucherAreTheTemplateOnly) {
  for (auto [fecha, id] : {std::pair{"2019/01/01", 7LL}, std::pair{"2025/03/18", 8LL}}) {
    SCOPED_TRACE(fecha);
    EXPECT_EQ(registros(etiquetas(fecha, id)),
              std::vector<std::string>{"TEMPLATE=REPORTES\\MAEBAR01.KWX"});
  }
}

}  // namespace
}  // namespace teskal::stock
