#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// Inventory vouchers of 2024 whose types name the counterpart each way: an
// issue to a third party with its delivery, serials, a lot and its own
// accounting entry (and another module's voucher on the same origin id); a
// transfer from a warehouse, annulled, without entry; a receipt with a huge
// line; an issue of the "zelquor" company.
class ImpInvOtro : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf, "
        "com_inv_tip_inf) VALUES (1, 'SA', 'SALIDA DE ALMACEN', 'COMINVSAL.KWX', 'Nit'), "
        "(1, 'TR', 'TRASLADO', 'COMINVTRA.KWX', 'Bodega'), (1, 'EN', 'ENTRADA', "
        "'COMINV.KWX', ''), (2, 'SA', 'SALIDA', 'COMINV.KWX', 'Nit')");
    c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'NORTE')");
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
        "cab_nit, cab_bod1, cab_estado, cab_comenta, cab_odc, cab_suc, cab_ctrl_doc, "
        "cab_ctrl_num) VALUES "
        "(80, 1, 'SA', '15', '2024-05-02', '07:08:09', 830125447, 0, 'Activo', 'Para obra', "
        "'OC-9', '01', 'OT', '4455'), "
        "(81, 1, 'TR', '3', '2024-05-03', NULL, 830125447, 3, 'Anulado', '', '', '', '', ''), "
        "(82, 1, 'EN', '7', '2024-05-04', NULL, 830125447, 3, 'Activo', '', '', '', '', ''), "
        "(83, 2, 'SA', '1', '2024-05-05', NULL, 900777888, 0, 'Activo', '', '', '', '', '')");
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_poriva, det_desc_por, det_desc_val, det_comenta) VALUES "
        "(802, 80, 'Z99', 1, 0.005, 1000, 5, 0, 0, 0, ''), "
        "(801, 80, 'P100', 1, -3.5678, 1000, -3567.8, 19, 2.5, 100.55, 'Entrega parcial'), "
        "(811, 81, 'P100', 3, -2, 10, -20, 0, 0, 0, ''), "
        "(821, 82, 'P300', 1, 1, 1000000000000, 1000000000000, 0, 0, 0, ''), "
        "(831, 83, 'S1', 1, 2, 5, 10, 0, 0, 0, '')");
    c.execute(
        "INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie, ser_marca) VALUES "
        "(80, 801, 'M-1', 'AKT'), (80, 801, 'M-2', ''), (83, 831, 'A-1', ''), "
        "(83, 831, 'B-2', '')");
    c.execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecven) VALUES "
        "(80, 801, 'L-24', '2025-01-31')");
    c.execute(
        "INSERT INTO movinv_ent_2024 (cab_id, ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, "
        "ena_fec, ena_com) VALUES (80, 'TRANSPORTES RAPIDO', 'Luis Mora', 'Cra 1 # 2-3', "
        "'3001234567', 'BOGOTA', '2024-05-03', CONCAT(REPEAT('a', 50), 'segunda mitad'))");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_origen, mov_origen_id, mov_tipo, "
        "mov_num, mov_fec) VALUES (90, 1, 'inv', 80, 'SA', '15', '2024-05-02'), "
        "(91, 1, 'ven', 80, 'FV', '15', '2024-05-02')");
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, "
        "lmov_credito) VALUES (90, 'ST', '143505', 5000, 0), (90, 'ST', '143505', 0, 1000), "
        "(90, 'CO', '613505', 9, 0), (91, 'ST', '413501', 999999, 0)");
  }

  std::vector<std::string> imprimir(int empresa, const char* tipo, long long cab) {
    Text<200> conexion(connectionText());
    Digits<9> emp;
    emp = empresa;
    Text<5> tip(tipo);
    Text<18> num("no se usa");
    Digits<8> fecha;
    fecha = "20240502";
    LINKAGE_LOGO_EMPRESA_T logo;
    Digits<11> id;
    id = cab;
    obj->invoke("IMPINVOTRO", {conexion, emp, tip, num, fecha, logo, id, kwd});
    return registros(fs::path(kwd.trimmed()));
  }

  Text<256> kwd;
};

TEST_F(ImpInvOtro, IssueToAThirdPartyWithItsOwnEntry) {
  const std::vector<std::string> r = imprimir(1, "SA", 80);
  std::vector<std::string> secciones;
  for (const auto& x : r) secciones.push_back(x.substr(0, x.find('|')));
  EXPECT_EQ(secciones, (std::vector<std::string>{
                           "TEMPLATE=REPORTES\\COMINVSAL.KWX", "EMPRESA", "COMPROBA", "CLIENTE",
                           "ENTREGA", "DETALLE1", "DETALLE2", "SERIE", "SERIE", "LOTE", "DETALLE1",
                           "DETALLE2", "TOTUNIDADES", "TOTAL", "TOTALREM", "PIEDEPAG"}));
  EXPECT_EQ(r[1].rfind("EMPRESA|00000000001|COMERCIALIZADORA ANDINA S.A.S.|901,458,732|8|", 0), 0u);
  EXPECT_NE(r[1].find("|ventas@andina.co"), std::string::npos);
  EXPECT_EQ(r[2], "COMPROBA|SA|SALIDA DE ALMACEN|15|2024/05/02|070809|");
  EXPECT_EQ(r[3], "CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|01||");
  EXPECT_EQ(r[4], "ENTREGA|TRANSPORTES RAPIDO|Luis Mora|Cra 1 # 2-3|3001234567|BOGOTA|2024/05/03|" +
                      std::string(50, 'a') + "|segunda mitad|OC-9");
  // Lines by their id; quantity and total unsigned, two decimals kept.
  EXPECT_EQ(r[5], "DETALLE1|P100|CAFE MOLIDO 500 G|3.56|19.00|0001|1,000.00|3,567.80|2.50|100.55");
  EXPECT_EQ(r[6], "DETALLE2|Entrega parcial");
  EXPECT_EQ(r[7], "SERIE|M-1|AKT||||0|0");
  EXPECT_EQ(r[9], "LOTE|L-24|2025/01/31");
  // A product gone from the master still prints, with a blank name.
  EXPECT_EQ(r[10], "DETALLE1|Z99||0.00|0.00|0001|1,000.00|5.00|0.00|0.00");
  EXPECT_EQ(r[11], "DETALLE2|");
  EXPECT_EQ(r[12], "TOTUNIDADES|3.56");
  // T1 from the voucher's own 'ST' lines, every other total zero in both
  // records.
  EXPECT_EQ(r[13].rfind("TOTAL|4000.00|0.00|0.00|0.00|0.00|0.00|CUATRO MIL PESOS", 0), 0u);
  EXPECT_NE(r[13].find("|OT|4455||Para obra"), std::string::npos);
  EXPECT_EQ(r[14].rfind("TOTALREM|0.00|0.00|0.00|PESO M/Cte.", 0), 0u);
  EXPECT_EQ(r[15].rfind("PIEDEPAG|", 0), 0u);
}

// On the shipped layout of other inventory vouchers the total shows grouped
// in thousands, as the lines do.
TEST_F(ImpInvOtro, TheTotalShowsGroupedInThousands) {
  data::Connection c(connectionText());
  c.execute(
      "UPDATE mae_comprobantes SET com_plantillaf = 'COMINVOTRO.KWX' WHERE empresa = 1 "
      "AND com_cod = 'SA'");
  imprimir(1, "SA", 80);
  c.execute(
      "UPDATE mae_comprobantes SET com_plantillaf = 'COMINVSAL.KWX' WHERE empresa = 1 "
      "AND com_cod = 'SA'");
  const std::vector<std::string> textos = dibujados(fs::path(kwd.trimmed()));
  EXPECT_NE(std::find(textos.begin(), textos.end(), "4,000.00"), textos.end());
  EXPECT_EQ(std::find(textos.begin(), textos.end(), "4000.00"), textos.end());
}

TEST_F(ImpInvOtro, CounterpartAndTotalsByVoucherType) {
  // A transfer names its origin warehouse; annulled, it prints like any
  // other (the state field blank) and without an entry the totals come from
  // the lines: T1 their total, T2 the discount's VAT, T5 the discount, T6
  // (their sum) only in the remission's record.
  data::Connection c(connectionText());
  c.execute("UPDATE movinv_det_2024 SET det_desc_val = 10, det_poriva = 19 WHERE det_id = 811");
  std::vector<std::string> r = imprimir(1, "TR", 81);
  c.execute("UPDATE movinv_det_2024 SET det_desc_val = 0, det_poriva = 0 WHERE det_id = 811");
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVTRA.KWX");
  EXPECT_EQ(r[2], "COMPROBA|TR|TRASLADO|3|2024/05/03|000000|");
  EXPECT_EQ(r[3], "CLIENTE|3|NORTE|||");
  EXPECT_EQ(de(r, "TOTAL")[0].rfind("TOTAL|20.00|1.90|0.00|0.00|10.00|0.00|VEINTE PESOS", 0), 0u);
  EXPECT_EQ(de(r, "TOTALREM")[0].rfind("TOTALREM|10.00|1.90|11.90|ONCE", 0), 0u)
      << de(r, "TOTALREM")[0];

  // A type that names no counterpart: id 0, no name. A line of 10^12 keeps
  // the 12 low integer digits its pictures hold, 0.00; the total, of 14
  // digits, shows it whole.
  r = imprimir(1, "EN", 82);
  EXPECT_EQ(r[3], "CLIENTE|0||||");
  EXPECT_EQ(de(r, "DETALLE1")[0],
            "DETALLE1|P300|SERVICIO TECNICO|1.00|0.00|0001|0.00|0.00|0.00|0.00");
  EXPECT_EQ(de(r, "TOTAL")[0].rfind("TOTAL|1000000000000.00|", 0), 0u);

  // "Nit" stored in another case names the third party all the same.
  c.execute("UPDATE mae_comprobantes SET com_inv_tip_inf = 'NIT' WHERE empresa = 2");
  r = imprimir(2, "SA", 83);
  c.execute("UPDATE mae_comprobantes SET com_inv_tip_inf = 'Nit' WHERE empresa = 2");
  EXPECT_EQ(r[3].rfind("CLIENTE|900,777,888|DISTRIBUCIONES DEL PRINCIPAL|", 0), 0u) << r[3];
}

TEST_F(ImpInvOtro, ZelquorSerialsPrintAsOneWrappedList) {
  const std::vector<std::string> r = imprimir(2, "SA", 83);
  EXPECT_TRUE(de(r, "SERIE").empty());
  EXPECT_EQ(de(r, "LSERIES"), (std::vector<std::string>{"LSERIES|A-1/B-2"}));
}

TEST_F(ImpInvOtro, VoucherNotFoundAndFailures) {
  // Not in the year's tables: template, company, footer.
  std::vector<std::string> r = imprimir(1, "SA", 999);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMINVSAL.KWX");
  EXPECT_EQ(r[2].rfind("PIEDEPAG|", 0), 0u);
  const std::size_t antes = archivos();
  // A voucher type the company lacks is a failure: no file, blank path.
  kwd = "resto";
  EXPECT_THROW(imprimir(1, "XX", 80), objects::ObjectError);
  EXPECT_TRUE(kwd.isBlank());
  EXPECT_EQ(archivos(), antes);
}

}  // namespace
}  // namespace teskal::printkit::testing
