#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "classes/printkit/impven_comun.h"
#include "classes/printkit/impven_test_support.h"
#include "platform/data/fixed_server_day.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// A production order of 2024 (two adjacent lines of sliced bread, whose two
// components are listed under one product record, then a product without
// components) and a production delivery of two lines with the raw-material
// exit voucher its header points to.
class ImpProd : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf, com_comimp) "
        "VALUES (1, 'OP', 'ORDEN DE PRODUCCION', 'COMINVODP.KWX', ''), "
        "(1, 'EP', 'ENTREGA DE PRODUCCION', 'OTRA.KWX', 'COMINVEDP.KWX'), "
        "(1, 'SM', 'SALIDA DE MATERIAS', '', '')");
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_presentacion, art_peso, "
        "art_horno_tiempoh, art_horno_tiempoenfr, art_horno_temp1, art_horno_temp2, "
        "art_horno_tempf) VALUES (1, 'PT1', 'PAN TAJADO', 'BOLSA', 0.5, 35, 20, 180, 160, 90), "
        "(1, 'H1', 'HARINA DE TRIGO', 'KILO', 0, 0, 0, 0, 0, 0), "
        "(1, 'L1', 'LEVADURA', 'KILO', 0, 0, 0, 0, 0, 0)");
    c.execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
        "VALUES (1, 'PT1', 0, 'L1', 0.01), (1, 'PT1', 0, 'H1', 0.25)");
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_estado, cab_comenta, cab_ctrl_ven, cab_bod2) VALUES "
        "(90, 1, 'OP', '7', '2024-03-05', 79555111, 'Fabrica', 'Pedido de navidad', "
        "'2024-03-10', 0), "
        "(95, 1, 'EP', '12', '2024-03-06', 0, 'Activo', 'Entrega del turno 1', NULL, 96), "
        "(96, 1, 'SM', '13', '2024-03-06', 0, 'Activo', '', NULL, 0)");
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_comenta, det_com_leg, det_num_leg) VALUES "
        "(901, 90, 'PT1', 1, 100, 0, 0, 'Tajado grueso', '', ''), "
        "(902, 90, 'PT1', 1, 50, 0, 0, '', '', ''), "
        "(903, 90, 'P100', 1, 2, 0, 0, '', '', ''), "
        "(951, 95, 'PT1', 1, 150, 1200, 180000, '', 'OP', '7'), "
        "(952, 95, 'PT1', 2, -10, 500, -5000, '', '', ''), "
        "(961, 96, 'H1', 1, -37.5, 2000, -75000, '', '', ''), "
        "(962, 96, 'L1', 1, -1.5, 2000, -3000, '', '', '')");
    c.execute(
        "INSERT INTO movinv_odp_2024 (cab_id, det_id, odp_suc, odp_nom, odp_ped) VALUES "
        "(90, 901, '01', 'ANA', 'PD-9')");
    c.execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecven) VALUES "
        "(95, 951, 'L-0306', '2024-03-20'), (96, 961, 'H-55', '2024-09-30')");
  }

  std::vector<std::string> imprimir(const char* metodo, const char* tipo, const char* numero,
                                    const char* fec = "20240305") {
    Text<200> conexion(connectionText());
    Digits<9> emp;
    emp = 1;
    Text<5> tip(tipo);
    Text<18> num(numero);
    Digits<8> fecha;
    fecha = fec;
    LINKAGE_LOGO_EMPRESA_T logo;
    logo.ruta = "/srv/logos/andina.jpg";
    Digits<11> id;
    obj->invoke(metodo, {conexion, emp, tip, num, fecha, logo, id, kwd});
    // Named by the clock: the date and time digits, no counter.
    if (!kwd.isBlank()) {
      EXPECT_TRUE(
          std::regex_match(fs::path(kwd.trimmed()).stem().string(), std::regex("[0-9]{16}")))
          << kwd.trimmed();
    }
    return lineas(fs::path(kwd.trimmed()));
  }

  // A line without its blank tail.
  static std::string sinCola(const std::string& l) {
    return l.substr(0, l.find_last_not_of(' ') + 1);
  }

  Text<256> kwd;
};

TEST_F(ImpProd, OrderWithItsComponents) {
  // Blanks before and between the number's characters are left out.
  const std::vector<std::string> l = imprimir("IMPPRODODP", "OP", " 7");
  std::vector<std::string> r;
  for (const auto& x : l) r.push_back(sinCola(x));
  ASSERT_EQ(r.size(), 14u);
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVODP.KWX");
  EXPECT_EQ(r[1].substr(0, 21), "|EMPRESA|00000000001|");
  EXPECT_EQ(r[2], "|ESTADO|fabricado.jpg|");
  EXPECT_EQ(r[3], "|COMPROBA|OP   |" + impven::ancho("ORDEN DE PRODUCCION", 100) + "|" +
                      impven::ancho("7", 20) + "|2024/03/05|Fabrica   |");
  EXPECT_EQ(r[4].substr(0, 32), "|CLIENTE|          79,555,111|0|");
  EXPECT_EQ(r[5], "|CONCEPTOS|" + impven::ancho("Pedido de navidad", 150) + "|2024/03/10|");
  const std::string sinOdp =
      std::string(5, ' ') + "|" + std::string(50, ' ') + "|" + std::string(20, ' ') + "|";
  EXPECT_EQ(r[6], "|DETALLE1|" + impven::ancho("PT1", 20) + "|" + impven::ancho("PAN TAJADO", 80) +
                      "|" + impven::ancho("BOLSA", 20) + "|         100.0000|" +
                      impven::ancho("Tajado grueso", 100) + "|01   |" + impven::ancho("ANA", 50) +
                      "|" + impven::ancho("PD-9", 20) + "|");
  // Both lines' components under the one product record, each line's use of
  // them worked out by the database.
  auto componente = [](const char* cod, const char* nombre, const char* por, const char* uso) {
    return "|DETALLE2|" + impven::ancho(cod, 20) + "|" + impven::ancho(nombre, 80) + "|" +
           impven::ancho("KILO", 20) + "|" + impven::ancho("", 17 - std::string(por).size()) + por +
           "|" + impven::ancho("", 17 - std::string(uso).size()) + uso + "|";
  };
  EXPECT_EQ(r[7], componente("H1", "HARINA DE TRIGO", "0.2500", "25.0000"));
  EXPECT_EQ(r[8], componente("L1", "LEVADURA", "0.0100", "1.0000"));
  EXPECT_EQ(r[9], componente("H1", "HARINA DE TRIGO", "0.2500", "12.5000"));
  EXPECT_EQ(r[10], componente("L1", "LEVADURA", "0.0100", "0.5000"));
  EXPECT_EQ(r[11].substr(0, 31), "|DETALLE1|P100                |");
  EXPECT_NE(r[11].find(sinOdp), std::string::npos);
  // A product without components: one blank component.
  EXPECT_EQ(r[12], "|DETALLE2|" + std::string(20, ' ') + "|" + std::string(80, ' ') + "|" +
                       std::string(20, ' ') + "|           0.0000|           0.0000|");
  EXPECT_EQ(r[13].rfind("|PIEDEPAG|", 0), 0u);
}

// The status record: an annulled or a manufactured order only, compared
// exactly; another state gives no record in its place.
TEST_F(ImpProd, StatusRecordByState) {
  data::Connection c(connectionText());
  struct Caso {
    const char* estado;
    const char* registro;
  };
  for (const Caso& k :
       {Caso{"Anulado", "|ESTADO|anulado.jpg|"}, Caso{"Fabrica", "|ESTADO|fabricado.jpg|"},
        Caso{"ANULADO", nullptr}, Caso{"Fabricado", nullptr}, Caso{"Activo", nullptr}}) {
    SCOPED_TRACE(k.estado);
    c.execute("UPDATE movinv_cab_2024 SET cab_estado = ? WHERE cab_id = 90", {k.estado});
    const std::vector<std::string> r = imprimir("IMPPRODODP", "OP", "7");
    ASSERT_GE(r.size(), 4u);
    // Another state leaves a blank line in the record's place.
    EXPECT_EQ(sinCola(r[2]), k.registro ? k.registro : "");
    EXPECT_EQ(r[3].rfind("|COMPROBA|", 0), 0u);
  }
  c.execute("UPDATE movinv_cab_2024 SET cab_estado = 'Fabrica' WHERE cab_id = 90");
}

// A type without its template names none: nothing is put in its place.
TEST_F(ImpProd, ATypeWithoutTemplateNamesNone) {
  EXPECT_EQ(sinCola(imprimir("IMPPRODODP", "SM", "13")[0]), "TEMPLATE=REPORTES\\");
  EXPECT_EQ(sinCola(imprimir("IMPPRODEDP", "OP", "7")[0]), "TEMPLATE=REPORTES\\");
}

TEST_F(ImpProd, DeliveryWithItsProductsAndMaterials) {
  const std::vector<std::string> l = imprimir("IMPPRODEDP", "EP", "1 2");
  std::vector<std::string> r;
  for (const auto& x : l) r.push_back(sinCola(x));
  ASSERT_EQ(r.size(), 14u);
  // The type's own delivery template.
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVEDP.KWX");
  EXPECT_EQ(r[1], "|LOGOEMP|/srv/logos/andina.jpg|");
  EXPECT_EQ(r[2].rfind("|EMPRESA|", 0), 0u);
  // An active delivery: a blank line where the status record would be.
  EXPECT_EQ(r[3], "");
  EXPECT_EQ(r[4], "|COMPROBA|EP   |" + impven::ancho("ENTREGA DE PRODUCCION", 100) + "|" +
                      impven::ancho("12", 20) + "|2024/03/06|Activo    |");
  EXPECT_EQ(r[5], "|CONCEPTOS|" + impven::ancho("Entrega del turno 1", 150) + "|");
  EXPECT_EQ(r[6], "|DETALLE1|" + impven::ancho("PT1", 20) + "|" + impven::ancho("PAN TAJADO", 80) +
                      "|" + impven::ancho("BOLSA", 20) +
                      "|         150.0000|          1,200.00|        180,000.00|" +
                      impven::ancho("L-0306", 30) +
                      "|2024/03/20|              0.5000|0035|0020|"
                      "0180|0160|0090|0001|OP    " +
                      impven::ancho("7", 20) + "|");
  // Signs dropped; a line without lot prints it blank.
  EXPECT_EQ(r[7].substr(133, 56), "          10.0000|            500.00|          5,000.00|");
  EXPECT_NE(r[7].find("|" + std::string(30, ' ') + "|" + std::string(10, ' ') + "|"),
            std::string::npos);
  EXPECT_EQ(r[8], "|TOTALDET1|        185,000.00|");
  EXPECT_EQ(r[9], "|TITMP|SM   |" + impven::ancho("13", 20) + "|2024/03/06|");
  EXPECT_EQ(r[10].substr(0, 31), "|DETALLE2|H1                  |");
  EXPECT_EQ(r[10].substr(r[10].size() - 47), impven::ancho("H-55", 30) + "|2024/09/30|0001|");
  EXPECT_EQ(r[12], "|TOTALMP|         78,000.00|");
  EXPECT_EQ(r[13].rfind("|PIEDEPAG|", 0), 0u);

  // Not there: no product records, and the materials of header 0 are none.
  const std::vector<std::string> corto = imprimir("IMPPRODEDP", "EP", "999");
  ASSERT_EQ(corto.size(), 4u);
  EXPECT_EQ(corto[3].rfind("|PIEDEPAG|", 0), 0u);
}

// The file is named by the server's clock, whatever the machine's says: the
// server's day at noon, then the hundredths. The count sheet is named alike.
TEST_F(ImpProd, TheDataFileIsNamedByTheServersClock) {
  data::fixServerDay("2024-03-05");
  struct Vuelta {
    ~Vuelta() { data::fixServerDay(""); }
  } vuelta;
  for (const char* metodo : {"IMPPRODODP", "IMPPRODEDP", "IMPFISICO"}) {
    SCOPED_TRACE(metodo);
    if (std::string(metodo) == "IMPFISICO") {
      Text<200> conexion(connectionText());
      Digits<9> emp;
      emp = 1;
      Digits<11> id;
      id = 999;
      Text<1> opcion("1");
      obj->invoke(metodo, {conexion, emp, id, opcion, kwd});
    } else {
      imprimir(metodo, "OP", "7");
    }
    // The server's clock runs on from noon: a loaded machine may pass a
    // second or two before the name is taken.
    EXPECT_EQ(fs::path(kwd.trimmed()).stem().string().substr(0, 12), "202403051200");
  }
}

// A year without tables fails the order before its file is made, and the
// delivery's first procedure after its logo and company are written: either
// way no file is left and the path is blank.
TEST_F(ImpProd, AFailureLeavesNoFileAndABlankPath) {
  for (const char* metodo : {"IMPPRODODP", "IMPPRODEDP"}) {
    SCOPED_TRACE(metodo);
    kwd = "previo";
    EXPECT_THROW(imprimir(metodo, "EP", "12", "20300305"), objects::ObjectError);
    EXPECT_TRUE(kwd.isBlank());
    std::error_code ec;
    if (!fs::is_directory(carpeta(), ec)) continue;
    for (const auto& e : fs::directory_iterator(carpeta())) {
      EXPECT_NE(e.path().extension(), ".KWD") << e.path();
    }
  }
}

}  // namespace
}  // namespace teskal::printkit::testing
