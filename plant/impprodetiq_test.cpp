// The production labels' data file, record by record: the template by the
// document's legalising type, one label per unit of each lot two to a line,
// the storage text and the ingredients' fixed cuts, the file's name, folder
// and code page, and a year without tables.
#include "plant/impprodetiq.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "plant/plant_fixture.h"
#include "platform/records/fields.h"
#include "tests/support/report_program_test.h"

namespace teskal::plant {
namespace {

namespace fs = std::filesystem;
using records::Digits;
using records::Text;

constexpr const char* kSep = "\xAC";  // "¬" in Windows-1252

std::string pad(const std::string& s, std::size_t n) {
  std::string t = s.substr(0, n);
  t.resize(n, ' ');
  return t;
}

// One label's fields as the file holds them (ASCII texts only).
struct Label {
  std::string cod, nombre, lote, fecprod, fecven, comLeg, numLeg, peso = "0", barra, texto;
  std::string ingredientes;
};

std::string lineaDetalle(const Label& i, const Label& d) {
  std::string s = std::string(kSep) + "detalle" + kSep;
  auto campo = [&](const std::string& v) { s += v + kSep; };
  for (const Label* e : {&i, &d}) {
    campo(pad(e->cod, 20));
    campo(pad(e->nombre, 50));
    campo(pad(e->lote, 30));
    campo(pad(e->fecprod, 10));
    campo(pad(e->fecven, 10));
    campo(pad(e->comLeg, 5));
    campo(pad(e->numLeg, 18));
  }
  campo(pad(i.peso, 10));
  campo(pad(d.peso, 10));
  campo(pad(i.barra, 40));
  campo(pad(d.barra, 40));
  campo(i.texto);
  campo(d.texto);
  for (const Label* e : {&i, &d})
    for (int k = 0; k < 3; ++k)
      campo(pad(e->ingredientes.size() > std::size_t(80 * k) ? e->ingredientes.substr(80 * k, 80)
                                                             : std::string(),
                80));
  return s;
}

class EtiquetasTest : public testing::PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    impresion.emplace();
    root().execute("DROP TABLE IF EXISTS prueba_etiquetas");
  }
  void TearDown() override {
    restoreRoutines({"sp_reporte_etiquetas_pf2"});
    root().execute("DROP TABLE IF EXISTS prueba_etiquetas");
    PlantTest::TearDown();
  }

  // Production entry 50 of 2025 with its lines' lots (code, lot, quantity).
  void entrada(const char* legaliza,
               std::vector<std::tuple<const char*, const char*, const char*>> lotes) {
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_leg_tip) "
        "VALUES (50, 1, 'EP', '1', '2025-03-18', ?)",
        {legaliza});
    for (const auto& [cod, lote, cantidad] : lotes) {
      root().execute(
          "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_com_leg, "
          "det_num_leg) VALUES (50, ?, 0, 1, 'PF', '77')",
          {cod});
      const long long det = static_cast<long long>(root().lastIdentity());
      root().execute(
          "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_cantidad, lot_fecprod, "
          "lot_fecven) VALUES (50, ?, ?, ?, '2025-03-18', '2025-04-17')",
          {det, lote, cantidad});
    }
  }

  struct Archivo {
    EtiquetasResultado resultado;
    fs::path ruta;
    std::vector<std::string> lineas;
  };
  Archivo etiquetas(const char* plantilla = "", unsigned long long ano = 2025,
                    unsigned long long cab = 50) {
    Archivo a;
    Digits<4> anio;
    anio = ano;
    Digits<11> id;
    id = cab;
    Text<256> ruta;
    a.resultado = IMPPRODETIQ(conexionAdo().texto, linkageEmpresa().codigo, anio, id, ruta,
                              Text<256>(plantilla));
    a.ruta = ruta.trimmed();
    std::ifstream in(a.ruta, std::ios::binary);
    std::string l;
    while (std::getline(in, l)) {
      EXPECT_FALSE(l.empty() || l.back() != '\r') << "CR LF";
      if (!l.empty()) l.pop_back();
      a.lineas.push_back(l);
    }
    return a;
  }

  Label pan(const char* lote) {
    Label e;
    e.cod = "PAN-01";
    e.nombre = "Pan tajado integral";
    e.lote = lote;
    e.fecprod = "2025/03/18";
    e.fecven = "2025/04/17";
    e.comLeg = "PF";
    e.numLeg = "77";
    e.peso = "0.5";
    e.barra = "7701234000011";
    e.texto = "Mantener a temperatura ambiente";
    e.ingredientes = "Harina, agua, sal";
    return e;
  }

  std::optional<teskal::testing::ImpresionesDePrueba> impresion;
};

TEST_F(EtiquetasTest, TheTemplateFollowsTheLegalisingTypeUnlessOneIsGiven) {
  struct Caso {
    const char* legaliza;
    const char* plantilla;
    unsigned long long cab;
    const char* linea;
  };
  const Caso casos[] = {{"pf2", "", 50, "TEMPLATE=REPORTES\\PRODETIQUETAS3.KWX"},
                        {"PF2", "", 50, "TEMPLATE=REPORTES\\PRODETIQUETAS.KWX"},
                        {"", "", 50, "TEMPLATE=REPORTES\\PRODETIQUETAS.KWX"},
                        {"pf2", "", 51, "TEMPLATE=REPORTES\\PRODETIQUETAS.KWX"},
                        {"pf2", "MIAS.KWX", 50, "TEMPLATE=REPORTES\\MIAS.KWX"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.legaliza) + "/" + c.plantilla + "/" + std::to_string(c.cab));
    root().execute("DELETE FROM movinv_cab_2025");
    entrada(c.legaliza, {});
    const Archivo a = etiquetas(c.plantilla, 2025, c.cab);
    ASSERT_TRUE(a.resultado) << a.resultado.mensaje;
    // No lots: the template line alone.
    EXPECT_EQ(a.lineas, std::vector<std::string>{c.linea});
    EXPECT_EQ(a.ruta.parent_path().filename(), "teskalkwx");
    EXPECT_EQ(a.ruta.extension(), ".KWD");
    // Named by the clock: date, time and hundredths.
    const std::string nombre = a.ruta.stem().string();
    EXPECT_EQ(nombre.size(), 16u) << nombre;
    EXPECT_EQ(nombre.find_first_not_of("0123456789"), std::string::npos) << nombre;
  }
}

TEST_F(EtiquetasTest, OneLabelPerUnitTwoToALine) {
  // A 3, B 2: A beside A, A beside B, B alone. A lot of 0, of -1 and the
  // fraction of 1.9 (one label) beside them.
  entrada("", {{"PAN-01", "A", "3"},
               {"PAN-01", "Z", "0"},
               {"PAN-01", "N", "-1"},
               {"PAN-01", "B", "2"},
               {"TOR-02", "F", "1.9"}});
  // Rows of a line's details and photographs are no lots.
  root().execute(
      "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_cantidad, lot_famp1_id) "
      "SELECT 50, MIN(det_id), 'DET', 5, 1 FROM movinv_det_2025");
  const Archivo a = etiquetas();
  ASSERT_TRUE(a.resultado) << a.resultado.mensaje;
  Label torta;
  torta.cod = "TOR-02";
  torta.nombre = "Torta de chocolate";
  torta.lote = "F";
  torta.fecprod = "2025/03/18";
  torta.fecven = "2025/04/17";
  torta.comLeg = "PF";
  torta.numLeg = "77";
  torta.peso = "1.25";
  torta.barra = "7701234000028";
  torta.texto =
      "Refrigerar 2 a 8 \xB0"
      "C";
  const std::vector<std::string> esperadas = {
      "TEMPLATE=REPORTES\\PRODETIQUETAS.KWX", lineaDetalle(pan("A"), pan("A")),
      lineaDetalle(pan("A"), pan("B")), lineaDetalle(pan("B"), torta)};
  ASSERT_EQ(a.lineas.size(), esperadas.size());
  for (std::size_t i = 0; i < esperadas.size(); ++i) EXPECT_EQ(a.lineas[i], esperadas[i]) << i;
}

TEST_F(EtiquetasTest, StorageTextAndIngredientsKeepTheirWidths) {
  // The procedure stood in by one that answers the rows of a table.
  root().execute(
      "CREATE TABLE prueba_etiquetas (n INT, det_cod VARCHAR(20), art_nombre VARCHAR(100), "
      "art_peso VARCHAR(10), cod_barra VARCHAR(40), lot_lote VARCHAR(30), lot_cantidad "
      "DECIMAL(16,4), lot_fecprod VARCHAR(10), lot_fecven VARCHAR(10), det_com_leg VARCHAR(5), "
      "det_num_leg VARCHAR(18), art_text_etiqtemp VARCHAR(100), ltext INT, ingredientes "
      "VARCHAR(512))");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_etiquetas_pf2(IN e INT, IN a INT, IN c INT) "
      "SELECT * FROM prueba_etiquetas ORDER BY n");
  const std::string ingredientes(300, 'i');
  const std::string texto = "Conservar en lugar fresco y seco";
  root().execute(
      "INSERT INTO prueba_etiquetas VALUES "
      "(1, 'P1', 'Uno', '2', '', 'L1', 1, '', '', '', '', ?, 12, ?), "
      "(2, 'P2', 'Dos', '3', '', 'L2', 1, '', '', '', '', ?, 150, ?)",
      {texto, ingredientes, texto, std::string(50, 'j')});
  entrada("", {});
  const Archivo a = etiquetas();
  ASSERT_TRUE(a.resultado) << a.resultado.mensaje;
  Label uno, dos;
  uno.cod = "P1";
  uno.nombre = "Uno";
  uno.lote = "L1";
  uno.peso = "2";
  uno.texto = texto.substr(0, 12);
  uno.ingredientes = ingredientes.substr(0, 240);
  dos.cod = "P2";
  dos.nombre = "Dos";
  dos.lote = "L2";
  dos.peso = "3";
  dos.texto = pad(texto, 100);  // a length above the text's width reads its 100
  dos.ingredientes = std::string(50, 'j');
  ASSERT_EQ(a.lineas.size(), 2u);
  EXPECT_EQ(a.lineas[1], lineaDetalle(uno, dos));
}

TEST_F(EtiquetasTest, AYearWithoutTablesWritesNoFile) {
  const Archivo a = etiquetas("", 2019, 1);
  EXPECT_EQ(a.resultado.estado, EtiquetasResultado::Estado::SinTablas);
  EXPECT_EQ(a.ruta, fs::path());
  const fs::path carpeta = impresion->carpeta() / "teskalkwx";
  EXPECT_TRUE(!fs::exists(carpeta) || fs::is_empty(carpeta));
}

// A server warning (code word 1) from the labels' procedure is passed over
// and the routine ends as usual; any other failure is told under the name of
// the column read last. Either way the file keeps what was written (here its
// template line) and its path comes back, for the caller to print from.
TEST_F(EtiquetasTest, AWarningOfTheProcedureIsPassedOverAndAFailureTold) {
  entrada("pf2", {{"PAN-01", "A", "1"}});
  struct Caso {
    const char* cuerpo;
    bool completo;
    const char* mensaje;
    const char* forma;  // how the failure follows the name
  };
  const Caso casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", true, "", ""},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'", false,
       "Se generó error en el Método cab_leg_tip         -  Error Id. ", "falla de prueba"},
      // A row without the label's columns: the data-access layer's own
      // failure, told with its number.
      {"SELECT 1 AS nada", false, "Se generó error en el Método ", "-  Error No. "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuerpo);
    root().execute(
        std::string("CREATE OR REPLACE PROCEDURE sp_reporte_etiquetas_pf2(IN p_empresa INT, IN "
                    "p_ano INT, IN p_cab BIGINT) BEGIN ") +
        c.cuerpo + "; END");
    const Archivo a = etiquetas();
    EXPECT_EQ(static_cast<bool>(a.resultado), c.completo) << a.resultado.mensaje;
    EXPECT_EQ(a.resultado.mensaje.substr(0, std::string(c.mensaje).size()), c.mensaje);
    EXPECT_NE(a.resultado.mensaje.find(c.forma), std::string::npos) << a.resultado.mensaje;
    EXPECT_EQ(a.ruta.parent_path().filename(), "teskalkwx");
    EXPECT_EQ(a.lineas, std::vector<std::string>{"TEMPLATE=REPORTES\\PRODETIQUETAS3.KWX"});
  }
}

TEST_F(EtiquetasTest, AnOrdinaryUserReadsTheLabelsOfTheirCompanyOnly) {
  usuarioOrdinario();
  entrada("pf2", {{"PAN-01", "A", "1"}});
  Archivo a = etiquetas();
  ASSERT_TRUE(a.resultado) << a.resultado.mensaje;
  ASSERT_EQ(a.lineas.size(), 2u);
  EXPECT_EQ(a.lineas[1], lineaDetalle(pan("A"), Label{}));
  // Another company's document gives no labels.
  linkageEmpresa().codigo = 2;
  a = etiquetas();
  ASSERT_TRUE(a.resultado) << a.resultado.mensaje;
  EXPECT_EQ(a.lineas.size(), 1u);
}

}  // namespace
}  // namespace teskal::plant
