#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// Purchases of 2024: one with a lot, a serial, a line of 10^12 and a product
// gone from the master, posted by its own voucher (and another module's
// voucher on the same origin id); one of the "zelquor" company; one annulled
// without a voucher; one whose supplier is not in the master.
class ImpInvCompra : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf) VALUES "
        "(1, 'CM', 'COMPRA', 'COMINVCOMPRA.KWX'), (2, 'CM', 'COMPRA', 'COMINVCOMPRA.KWX')");
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
        "cab_nit, cab_estado, cab_comenta, cab_ctrl_doc, cab_ctrl_num) VALUES "
        "(60, 1, 'CM', '44', '2024-04-10', '10:11:12', 900777888, 'Activo', 'Compra de mayo', "
        "'FC', '9911'), "
        "(61, 2, 'CM', '1', '2024-04-11', NULL, 900777888, 'Activo', '', '', ''), "
        "(62, 1, 'CM', '45', '2024-04-12', NULL, 900777888, 'Anulado', '', '', ''), "
        "(63, 1, 'CM', '46', '2024-04-12', NULL, 123, 'Activo', '', '', '')");
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_poriva) VALUES "
        "(603, 60, 'Z99', 1, 1, 10, 10, 0), (601, 60, 'P100', 1, -3, 1000, -3000, 19), "
        "(602, 60, 'P200', 1, 2.5678, 1000000000000, 2567800000000, 5), "
        "(611, 61, 'S1', 1, 3, 5, 15, 0), (621, 62, 'P100', 1, 1, 7, 7, 0), "
        "(631, 63, 'P100', 1, 1, 7, 7, 0)");
    c.execute(
        "INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie, ser_marca) VALUES "
        "(60, 602, 'M-1', 'AKT'), (61, 611, 'A1', ''), (61, 611, 'b2', ''), "
        "(61, 611, 'C''3', '')");
    c.execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecven) VALUES "
        "(60, 601, 'L1', '2025-01-31')");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_origen, mov_origen_id, mov_tipo, "
        "mov_num, mov_fec) VALUES (70, 1, 'cpr', 60, 'CM', '44', '2024-04-10'), "
        "(71, 1, 'ven', 60, 'FV', '44', '2024-04-10')");
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, "
        "lmov_credito) VALUES (70, 'ST', '143505', 3000, 0), (70, 'ST', '143510', 10, 0), "
        "(70, 'IV', '240810', 570, 0), (70, 'RF', '236540', 0, 75), "
        "(70, 'RR', '236575', 0, 20), (70, 'CO', '613505', 5, 0), "
        "(70, 'CXP', '220505', 0, 3485), (71, 'ST', '413501', 0, 999999)");
  }

  std::vector<std::string> imprimir(int empresa, long long cab) {
    Text<200> conexion(connectionText());
    Digits<9> emp;
    emp = empresa;
    Text<5> tip("CM");
    Text<18> num("cualquiera");
    Digits<8> fecha;
    fecha = "20240410";
    LINKAGE_LOGO_EMPRESA_T logo;
    logo.ruta = "/srv/logos/no-se-usa.jpg";
    Digits<11> id;
    id = cab;
    obj->invoke("IMPINVCOMPRA", {conexion, emp, tip, num, fecha, logo, id, kwd});
    return registros(fs::path(kwd.trimmed()));
  }

  Text<256> kwd;
};

TEST_F(ImpInvCompra, PurchaseWithItsOwnVouchersTotals) {
  const std::vector<std::string> r = imprimir(1, 60);
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVCOMPRA.KWX");
  EXPECT_EQ(r[1].rfind("EMPRESA|00000000001|COMERCIALIZADORA ANDINA S.A.S.|901,458,732|8|", 0), 0u);
  EXPECT_EQ(r[2], "COMPROBA|CM|COMPRA|44|2024/04/10|101112|");
  EXPECT_EQ(r[3], "CLIENTE|900,777,888|1|DISTRIBUCIONES DEL PRINCIPAL|||");
  // Lines by their id, unsigned; the quantity keeps two decimals; a value
  // wider than its picture keeps its lowest digits (12 of the unit cost, 11
  // of the line total); a line whose product left the master is not there.
  const std::vector<std::string> cuerpo(r.begin() + 4, r.begin() + 8);
  EXPECT_EQ(cuerpo, (std::vector<std::string>{
                        "DETALLE1|P100|CAFE MOLIDO 500 G|3.00|19.00|0001|1,000.00|3,000.00",
                        "LOTE|L1|2025/01/31",
                        "DETALLE1|P200|MOTOCICLETA 125|2.56|5.00|0001|0.00|67,800,000,000.00",
                        "SERIE|M-1|AKT||||0|0"}));
  // ST, DS, IV, RF, RV, RC, CXP from the purchase's own voucher; the account
  // of the last grouped row by its key (the second "ST" account, though the
  // payable was written after it); "RR" last.
  EXPECT_EQ(r[8].rfind("TOTAL|3010.00|0.00|570.00|75.00|0.00|0.00|3485.00|TRES MIL "
                       "CUATROCIENTOS OCHENTA Y CINCO PESOS",
                       0),
            0u)
      << r[8];
  EXPECT_EQ(r[8].substr(r[8].find("|FC|")), "|FC|9911|143510|Compra de mayo|20.00");
  EXPECT_EQ(r[9].rfind("PIEDEPAG|", 0), 0u);
}

// The purchase's totals show grouped in thousands, as its lines do, and the
// amount in words wraps at the print's size instead of shrinking to a line
// too small to read.
TEST_F(ImpInvCompra, TheTotalsShowGroupedInThousandsAndTheWordsAtTheirSize) {
  imprimir(1, 60);
  const std::vector<std::string> textos = dibujados(fs::path(kwd.trimmed()));
  for (const char* v : {"3,010.00", "3,485.00", "3,000.00"})
    EXPECT_NE(std::find(textos.begin(), textos.end(), v), textos.end()) << v;
  for (const char* v : {"3010.00", "3485.00"})
    EXPECT_EQ(std::find(textos.begin(), textos.end(), v), textos.end()) << v;
  const std::vector<report::TextItem> p = piezas(fs::path(kwd.trimmed()));
  const auto son = std::find_if(
      p.begin(), p.end(), [](const report::TextItem& t) { return t.text.rfind("Son: ", 0) == 0; });
  ASSERT_NE(son, p.end());
  EXPECT_EQ(son->text, "Son: TRES MIL CUATROCIENTOS OCHENTA Y CINCO PESOS M/Cte.");
  EXPECT_FALSE(son->fit);
}

TEST_F(ImpInvCompra, ZelquorSerialsAndAnAnnulledPurchase) {
  std::vector<std::string> r = imprimir(2, 61);
  EXPECT_TRUE(de(r, "SERIE").empty());
  EXPECT_EQ(de(r, "LSERIES"), (std::vector<std::string>{"LSERIES|A1/b2/C'3"}));

  // Without a voucher: zero totals, the words of zero, no account; annulled,
  // it prints like any other (the state's slot blank).
  r = imprimir(1, 62);
  EXPECT_EQ(r[2], "COMPROBA|CM|COMPRA|45|2024/04/12|000000|");
  EXPECT_EQ(de(r, "TOTAL")[0].rfind("TOTAL|0.00|0.00|0.00|0.00|0.00|0.00|0.00|PESO", 0), 0u);
  const std::string total = de(r, "TOTAL")[0];
  EXPECT_EQ(total.substr(total.size() - 8), "||||0.00");
}

// A purchase not there, and one whose supplier the master lacks, give the
// template, company and footer only.
TEST_F(ImpInvCompra, PurchaseNotFoundGivesTheShortFile) {
  for (long long cab : {999, 63}) {
    const std::vector<std::string> r = imprimir(1, cab);
    ASSERT_EQ(r.size(), 3u) << cab;
    EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVCOMPRA.KWX");
    EXPECT_EQ(r[2].rfind("PIEDEPAG|", 0), 0u);
  }
}

}  // namespace
}  // namespace teskal::printkit::testing
