// The invoicing reports on routines that answer chosen rows: the payment
// form groups and their quirks (adjacency, the sentinel form), the profit
// totals and margins, and the vouchers with their packed lines in both
// layouts; a credit note's negative figures count as their magnitudes.
#include <algorithm>

#include "common/text/text_routines.h"
#include "erp/reports/ventas/ventas_facturacion_fixture.h"
#include "reporting/tesoreria/tesoreria.h"

namespace teskal::erp::reports::testing {
namespace {

class FacturacionTest : public FacturacionBase {
 protected:
  void TearDown() override {
    restoreRoutines(
        {"sp_reporte_ven_resumenfpago", "sp_reporte_venutilcom", "sp_reporte_vendetalle"});
    FacturacionBase::TearDown();
  }
  // A routine of the given arguments that answers `filas` (SELECTs joined by UNION ALL).
  void rutina(const char* nombre, const char* argumentos, const std::vector<std::string>& filas) {
    std::string sql =
        std::string("CREATE OR REPLACE PROCEDURE ") + nombre + "(" + argumentos + ") ";
    for (std::size_t i = 0; i < filas.size(); ++i)
      sql += (i ? " UNION ALL SELECT " : "SELECT ") + filas[i];
    root().execute(sql);
  }
  static std::string unir(const std::vector<std::string>& l) {
    std::string r;
    for (const std::string& x : l) r += x + "\n";
    return r;
  }
  static std::string fin(const std::string& s) { return common::sinBlancosFinales(s); }
  // The fields of a record between its bars, the section's name first.
  static std::vector<std::string> partes(const std::string& linea) {
    std::vector<std::string> r;
    std::size_t desde = 1;
    for (std::size_t bar = linea.find('|', desde); bar != std::string::npos;
         desde = bar + 1, bar = linea.find('|', desde))
      r.push_back(linea.substr(desde, bar - desde));
    return r;
  }
  static std::string der(std::size_t ancho, const std::string& v) {
    return std::string(ancho - v.size(), ' ') + v;
  }
};

const char* const kArgsFpago =
    "e INT UNSIGNED, a VARCHAR(10), b VARCHAR(10), t VARCHAR(5), c TEXT, v BIGINT UNSIGNED, "
    "z VARCHAR(5)";

// One row of the payment-form routine; `signo` "-" makes its discounts,
// taxes and withholdings negative, as the routine gives a credit note's.
std::string filaFpago(const char* tip, const char* num, int hora, std::uint64_t nit,
                      const char* subtotal, const char* fpago, const char* valor,
                      const std::string& signo = "") {
  return std::string("'") + tip + "' AS cab_tip, '" + num +
         "' AS cab_num, '2024/03/05' AS cab_fec, " + "'2024/03/20' AS fpg_fecchq, " +
         std::to_string(hora) + " AS cab_hor, " + std::to_string(nit) +
         " AS cab_nit, 'Cliente Uno' AS ter_nombre, " + subtotal + " AS subtotal, " + signo +
         "10 AS descuento, " + signo + "0.50 AS descuento2, " + signo + "19 AS iva, " + signo +
         "8 AS inc, 0 AS icui, " + signo + "1 AS rf, " + signo + "2 AS rv, " + signo + "3 AS rc, " +
         subtotal + " AS cxc, '" + fpago + "' AS fpg_fpago, " + valor +
         " AS fpg_valor, '110505' AS fpg_puc, 'Caja general' AS puc_nom, 'PG-1' AS ter_pagare";
}

TEST_F(FacturacionTest, PaymentFormGroupsVouchersByAdjacencyAndCreditNotesAddTheirMagnitudes) {
  rutina("sp_reporte_ven_resumenfpago", kArgsFpago,
         {filaFpago("FV", "1", 1500, kCliente1, "1000.60", "EFECTIVO", "500.60"),
          filaFpago("FV", "1", 1500, kCliente1, "1000.60", "EFECTIVO", "200.00"),
          // The same voucher opens the next group: its heading, then a payment line.
          filaFpago("FV", "1", 1500, kCliente1, "1000.60", "TARJETA", "300.00"),
          filaFpago("FV", "2", 90533, 0, "400.60", "TARJETA", "400.60"),
          filaFpago("NC", "1", 120000, kCliente1, "-100.00", "TARJETA", "-100.00", "-"),
          // Not adjacent: counted again.
          filaFpago("FV", "1", 1500, kCliente1, "1000.60", "TARJETA", "1.00")});
  panel("Resumen de Facturación por Forma de Pago");
  generar();
  const auto l = compararConDorado("venfacres.kwd");
  ASSERT_EQ(l.size(), 14u) << unir(l);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACRES.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/03/01|2024/03/31|");
  EXPECT_EQ(l[3], "|titfpago|FORMA DE PAGO --> EFECTIVO  |");
  const std::string detalle =
      "|detalle|FV   |1                 |2024/03/05|  :15|         800,100,200|Cliente Uno      "
      "   |         $1,000|            $10|            $19|             $8|             $0|    "
      "         $6|         $1,000|EFECTIVO  |           $500|110505              |Caja general";
  EXPECT_EQ(l[4].substr(0, detalle.size()), detalle);
  EXPECT_EQ(fin(l[4].substr(304)), "PG-1                |2024/03/20|");
  EXPECT_EQ(l[5], "|fpago|EFECTIVO  |           $200|");
  // The group counts the voucher's amounts once and its first payment value.
  EXPECT_EQ(l[6].substr(0, 26), "|totalfpg|         $1,000|");
  EXPECT_EQ(l[6].substr(122), "           $500|");
  EXPECT_EQ(l[7], "|titfpago|FORMA DE PAGO --> TARJETA   |");
  EXPECT_EQ(l[8], "|fpago|TARJETA   |           $300|");
  // 09:05:33 and an id of 0; the credit note prints without its sign.
  EXPECT_EQ(l[9].substr(45, 27), " 9:05|                    |");
  EXPECT_EQ(l[10].substr(9, 6), "NC   |");
  EXPECT_EQ(l[10].substr(93, 16), "           $100|");
  EXPECT_EQ(l[11].substr(0, 33), "|detalle|FV   |1                 ");
  // The note's discount and its conditional discount as magnitudes: 10.50.
  EXPECT_EQ(l[10].substr(109, 16), "            $10|");
  // 400.60 + 100 + 1000.60: cents added before they are cut, the note's
  // magnitude with them; three discounts of 10.50.
  EXPECT_EQ(l[12].substr(0, 42), "|totalfpg|         $1,501|            $31|");
  EXPECT_EQ(l[13].substr(0, 39), "|total|         $2,501|            $42|");
  // Payments: 500.60 + 200 + 300 + 400.60 + 100 + 1 (every row).
  EXPECT_EQ(l[13].substr(119), "         $1,502|");
}

TEST_F(FacturacionTest, ASentinelFirstPaymentFormOpensNoGroup) {
  rutina("sp_reporte_ven_resumenfpago", kArgsFpago,
         {filaFpago("FV", "1", 0, kCliente1, "10", "ZXZXZXZXZX", "10"),
          filaFpago("FV", "2", 0, kCliente1, "10", "EFECTIVO", "10")});
  panel("Resumen de Facturación por Forma de Pago");
  const auto l = correr();
  ASSERT_EQ(l.size(), 9u) << unir(l);
  EXPECT_EQ(l[3].substr(0, 33), "|detalle|FV   |1                 ");
  EXPECT_EQ(l[3].substr(45, 6), "  :00|");
  EXPECT_EQ(l[4].rfind("|totalfpg|", 0), 0u);
  EXPECT_EQ(l[5], "|titfpago|FORMA DE PAGO --> EFECTIVO  |");
  EXPECT_EQ(l[8].substr(0, 23), "|total|            $20|");
}

const char* const kArgsUtil =
    "e INT UNSIGNED, a VARCHAR(10), b VARCHAR(10), v BIGINT UNSIGNED, z VARCHAR(5), t "
    "VARCHAR(5), c TEXT";

std::string filaUtil(const char* num, std::uint64_t nitVen, const char* valor, const char* desc,
                     const char* costo, const char* utilidad, const char* margen) {
  return std::string("'FV' AS tmp_com, '") + num + "' AS tmp_num, '2024/03/05' AS tmp_fec, " +
         std::to_string(kCliente1) + " AS tmp_nit_cli, 'Cliente Uno' AS tmp_nom_cli, " +
         std::to_string(nitVen) + " AS tmp_nit_ven, 'Vendedor Uno' AS tmp_nom_ven, " + valor +
         " AS tmp_valor, " + desc + " AS tmp_descuento, " + costo + " AS tmp_costo, " + utilidad +
         " AS tmp_utilidad, " + margen + " AS tmp_margen";
}

TEST_F(FacturacionTest, ProfitTotalsAndTheirMarginComeFromTheTotals) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> filas;
    std::string total;
  };
  const Caso casos[] = {
      {"30.00",
       {filaUtil("1", kVendedor, "300", "50", "100", "1", "99.99"),
        filaUtil("2", 0, "200", "0", "200", "-1234.56", "-3.2")},
       "|total|            500|             50|            300|            150|  30.00|"},
      {"-33.33",
       {filaUtil("1", kVendedor, "300", "0", "400", "0", "25.5")},
       "|total|            300|              0|            400|           -100| -33.33|"},
      // The quotient 49.9999995... is cut, not rounded to 50.
      {"49.99",
       {filaUtil("1", kVendedor, "1000000.01", "0", "500000.01", "0", "0")},
       "|total|      1,000,000|              0|        500,000|        500,000|  49.99|"},
      // A credit note's negative value, discount and cost count as their
      // magnitudes: 201.50, 0 and 100; 101.50 over 201.50.
      {"50.37",
       {filaUtil("1", kVendedor, "100.75", "0", "50", "50", "0"),
        filaUtil("2", kVendedor, "-100.75", "0", "-50", "-50", "0")},
       "|total|            201|              0|            100|            101|  50.37|"},
      // No value: no margin to show.
      {"0.00",
       {filaUtil("1", kVendedor, "0", "0", "0", "0", "0")},
       "|total|              0|              0|              0|              0|   0.00|"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    rutina("sp_reporte_venutilcom", kArgsUtil, c.filas);
    panel("Utilidad en Venta por Comprobante");
    const auto l = correr();
    ASSERT_EQ(l.size(), 3u + c.filas.size());
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACUTILCOM.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|2024/03/01|2024/03/31|");
    EXPECT_EQ(fin(l.back()), c.total);
  }
  // The lines: ids of 8 and 0 digits, a negative profit and a margin of -3.20.
  rutina("sp_reporte_venutilcom", kArgsUtil,
         {filaUtil("1", kVendedor, "1234567.89", "0.75", "0", "-1234.56", "-3.2"),
          filaUtil("2", 0, "1", "0", "0", "-0.5", "25.5")});
  panel("Utilidad en Venta por Comprobante");
  generar();
  const auto l = compararConDorado("venfacutilcom.kwd");
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[2].substr(45),
            "         800,100,200|Cliente Uno         |        71000111|Vendedor Uno        |"
            "      1,234,567|              0|              0|         -1,234|  -3.20|");
  EXPECT_EQ(l[3].substr(87, 17), "                |");
  EXPECT_EQ(l[3].substr(173), "              0|  25.50|");
}

const char* const kArgsDetalle =
    "e INT UNSIGNED, a VARCHAR(10), b VARCHAR(10), v BIGINT UNSIGNED, s VARCHAR(5), z "
    "VARCHAR(5), t VARCHAR(5), c TEXT, x VARCHAR(1)";

std::string filaDetalle(const char* tip, const char* num, const std::string& reg,
                        const char* com = "FV") {
  return std::string("'") + tip + "' AS tmp_tip, '" + com + "' AS tmp_com, '" + num +
         "' AS tmp_num, '2024/03/05' AS tmp_fec, CONVERT('" + reg + "' USING utf8mb4) AS tmp_reg";
}
std::string cabDetalle(const char* estado, const char* monto) {
  return std::string("12345678¬Cliente Uno con un nombre de mas de treinta¬01¬C1¬P1¬Z1¬Nota¬") +
         estado + "¬" + monto + "¬71000111¬Vendedor Uno";
}

TEST_F(FacturacionTest, VouchersWithProductLinesOnlyActiveHeadersReachThePrintableGrandTotal) {
  rutina("sp_reporte_vendetalle", kArgsDetalle,
         {filaDetalle("cab", "1", cabDetalle("Activo", "1234567.89")),
          filaDetalle("det", "1", "P1¬TUBO 1|2¬1500¬1¬5¬0¬0¬190.40¬1500.5¬1500¬0¬1690"),
          // Fewer pieces: the rest as the line before left them.
          filaDetalle("CAB", "1", "P2¬Codo"), filaDetalle("cab", "2", cabDetalle("ACTIVO", "10")),
          filaDetalle("cab", "3", cabDetalle(" activo", "20")),
          filaDetalle("cab", "4", cabDetalle("Anulado", "30")),
          // A credit note: its amount printed and added without its sign.
          filaDetalle("cab", "5", cabDetalle("Activo", "-34.50"))});
  panel("Comprobantes de ventas con detalle de productos");
  generar();
  const auto l = compararConDorado("venfacdetven.kwd");
  ASSERT_EQ(l.size(), 15u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACDETVEN.KWX");
  EXPECT_EQ(fin(l[2]),
            "|cabeza|FV   |1                   |2024/03/05|          12,345,678|Cliente Uno con "
            "un nombre de m|01   |C1   |P1   |Z1   |Activo    |Nota                          |"
            "71000111            |Vendedor Uno                                      |");
  using V = std::vector<std::string>;
  // Pieces 3 and 9 amounts, the warehouse its 4 digits, 5 and 6 in the
  // count form, 7, 8, 10, 11 and 12 whole numbers in the amount form (their
  // cents zero), 10 before 9; the bar of the name a slash.
  EXPECT_EQ(partes(l[3]),
            (V{"detalle", enAncho("P1", 20), enAncho("TUBO 1/2", 50), der(17, "1500.00"), "0001",
               der(14, "5"), der(14, "0"), der(17, "0.00"), der(17, "190.00"), der(17, "1500.00"),
               der(17, "1500.50"), der(17, "0.00"), der(17, "1690.00")}));
  auto corto = partes(l[3]);
  corto[1] = enAncho("P2", 20);
  corto[2] = enAncho("Codo", 50);
  EXPECT_EQ(partes(l[4]), corto);
  EXPECT_EQ(fin(l[5]), "|total|       1234567.89|");
  EXPECT_EQ(fin(l[7]), "|total|            10.00|");
  EXPECT_EQ(fin(l[13]), "|total|            34.50|");
  // Only "Activo" as it stands, the note's magnitude added: 1234567.89 +
  // 34.50; five vouchers counted.
  EXPECT_EQ(fin(l[14]), "|totalgen|       1234602|             5|");

  // The next run's first row, a line of one piece without a heading: the
  // line's whole numbers start at zero, its name, amounts and warehouse are
  // the last run's, and its voucher closes with the last run's total text.
  rutina("sp_reporte_vendetalle", kArgsDetalle, {filaDetalle("det", "9", "P9")});
  panel("Comprobantes de ventas con detalle de productos");
  const auto s = correr();
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(partes(s[2]),
            (V{"detalle", enAncho("P9", 20), enAncho("Codo", 50), der(17, "1500.00"), "0001",
               der(14, "0"), der(14, "0"), der(17, "0.00"), der(17, "0.00"), der(17, "0.00"),
               der(17, "1500.50"), der(17, "0.00"), der(17, "0.00")}));
  EXPECT_EQ(fin(s[3]), "|total|            34.50|");
  EXPECT_EQ(fin(s[4]), "|totalgen|             0|             0|");
}

// The previous voucher starts blank: lines of a blank type and number before
// any heading belong to one voucher, closed once when the first heading
// comes; in the exportable layout each row stores its own key.
TEST_F(FacturacionTest, VouchersWithProductLinesOfABlankKeyBeforeAnyHeadingAreOneVoucher) {
  struct Caso {
    bool exporta;
    std::vector<std::string> secciones;
  };
  const Caso casos[] = {
      {false, {"detalle", "detalle", "total", "cabeza", "detalle", "total", "totalgen"}},
      {true, {"cabeza", "cabeza", "total", "cabeza", "cabeza", "total", "totalgen"}},
  };
  const std::string linea = "P1¬TUBO¬1500¬1¬5¬0¬0¬190¬1500¬1500¬0¬1690";
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.exporta ? "exportable" : "printable");
    rutina("sp_reporte_vendetalle", kArgsDetalle,
           {filaDetalle("det", "", linea, ""), filaDetalle("det", "", linea, ""),
            filaDetalle("cab", "1", cabDetalle("Activo", "10")), filaDetalle("det", "1", linea)});
    panel("Comprobantes de ventas con detalle de productos");
    marcar(*f, "ChkExporta", c.exporta);
    const auto l = correr();
    ASSERT_EQ(l.size(), c.secciones.size() + 2);
    std::vector<std::string> secciones;
    for (std::size_t i = 2; i < l.size(); ++i) secciones.push_back(partes(l[i]).front());
    EXPECT_EQ(secciones, c.secciones);
  }
}

TEST_F(FacturacionTest, VouchersExportableSumEveryLineWhateverTheState) {
  auto exporta = [](const char* estado, const char* valor) {
    return std::string("0¬Cliente¬01¬C1¬P1¬Z1¬Nota¬") + estado +
           "¬71000111¬P1¬TUBO 1|2¬1500.00¬3¬5¬1¬0¬190¬" + valor +
           "¬1500¬Vendedor Uno¬FV¬1¬2024/03/05¬0¬1690¬999";
  };
  rutina("sp_reporte_vendetalle", kArgsDetalle,
         {filaDetalle("cab", "1", exporta("Activo", "1500")),
          filaDetalle("det", "1", exporta("Activo", "-100.50")),
          filaDetalle("det", "2", exporta("Anulado", "20"))});
  panel("Comprobantes de ventas con detalle de productos");
  marcar(*f, "ChkExporta", true);
  generar();
  const auto l = compararConDorado("venfacdetvenexp.kwd");
  ASSERT_EQ(l.size(), 8u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\VENFACDETVENEXP.KWX");
  EXPECT_EQ(l[2].substr(46, 21), "                    |");
  // The bar kept: the reader takes it as a separator.
  EXPECT_EQ(l[2].substr(236, 9), "TUBO 1|2 ");
  const auto p = partes(l[2]);
  ASSERT_EQ(p.size(), 31u);  // the name's bar splits it in two
  using V = std::vector<std::string>;
  // Pieces 12 to 26, 19 before 18.
  EXPECT_EQ(
      V(p.begin() + 16, p.end()),
      (V{der(17, "1500.00"), "0003", der(14, "5"), der(14, "1"), der(17, "0.00"), der(17, "190.00"),
         der(17, "1500.00"), der(17, "1500.00"), enAncho("Vendedor Uno", 50), "FV   ",
         enAncho("1", 20), "2024/03/05", der(17, "0.00"), der(17, "1690.00"), der(17, "999.00")}));
  // 1500 and the magnitude of -100.50.
  EXPECT_EQ(fin(l[4]), "|total|          1600.50|");
  EXPECT_EQ(fin(l[6]), "|total|            20.00|");
  EXPECT_EQ(fin(l[7]), "|totalgen|          1620|             0|");
}

// An export row that ends early leaves its later pieces with the values the
// row before gave them, in the same run and in the next one; its line value
// among them still counts.
TEST_F(FacturacionTest, VouchersExportableShortRowsKeepTheEarlierPieces) {
  const std::string entera =
      "0¬Cliente¬01¬C1¬P1¬Z1¬Nota¬Activo¬71000111¬P1¬TUBO¬1500.00¬3¬5¬1¬0¬190¬700¬1500"
      "¬Vendedor Uno¬FV¬1¬2024/03/05¬0¬1690¬999";
  using V = std::vector<std::string>;
  // Pieces 12 to 26 of the export line, 19 before 18.
  const V completas{der(17, "1500.00"),
                    "0003",
                    der(14, "5"),
                    der(14, "1"),
                    der(17, "0.00"),
                    der(17, "190.00"),
                    der(17, "1500.00"),
                    der(17, "700.00"),
                    enAncho("Vendedor Uno", 50),
                    "FV   ",
                    enAncho("1", 20),
                    "2024/03/05",
                    der(17, "0.00"),
                    der(17, "1690.00"),
                    der(17, "999.00")};
  auto piezas = [](const std::string& linea) {
    const auto p = partes(linea);
    return p.size() < 16 ? V{} : V(p.begin() + 15, p.end());
  };
  rutina("sp_reporte_vendetalle", kArgsDetalle,
         {filaDetalle("det", "1", entera), filaDetalle("det", "1",
                                                       "0¬Otro¬02¬C2¬P2¬Z2¬¬Activo"
                                                       "¬1¬P2¬CODO¬20")});
  panel("Comprobantes de ventas con detalle de productos");
  marcar(*f, "ChkExporta", true);
  auto l = correr();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(piezas(l[2]).back(), der(17, "999.00"));
  // The short row: item 11 and 12 its own, 13 to 26 the first row's.
  V segunda = completas;
  segunda[0] = der(17, "20.00");
  EXPECT_EQ(l[3].substr(236, 61), enAncho("CODO", 60) + "|");
  EXPECT_EQ(piezas(l[3]).size(), completas.size());
  EXPECT_EQ(piezas(l[3]), segunda);
  // Both line values of 700 in the voucher's sum and the grand total.
  EXPECT_EQ(fin(l[4]).substr(0, 25), "|total|          1400.00|");
  // The next run's row that stops at its second piece keeps the rest from the
  // last row, but for the whole numbers every run starts at zero (14 and 15).
  rutina("sp_reporte_vendetalle", kArgsDetalle, {filaDetalle("det", "7", "0¬Solo")});
  panel("Comprobantes de ventas con detalle de productos");
  marcar(*f, "ChkExporta", true);
  l = correr();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[2].substr(67, 61), enAncho("Solo", 60) + "|");
  EXPECT_EQ(l[2].substr(128, 6), "02   |");
  EXPECT_EQ(l[2].substr(236, 61), enAncho("CODO", 60) + "|");
  V tercera = segunda;
  tercera[2] = tercera[3] = der(14, "0");
  EXPECT_EQ(piezas(l[2]), tercera);
  EXPECT_EQ(fin(l[3]), "|total|           700.00|");
}

// The export row's pieces that are the heading's or the line's fields share
// them: a short row of one layout writes what a row of the other, in an
// earlier run, stored there; the export's own fields stay apart.
TEST_F(FacturacionTest, VouchersHeadingLineAndExportRowsShareTheirCommonPieces) {
  using V = std::vector<std::string>;
  rutina("sp_reporte_vendetalle", kArgsDetalle,
         {filaDetalle("cab", "1",
                      "12345678¬Cliente Uno¬01¬C1¬P1¬Z1¬Nota¬Activo¬10¬71000111¬Vendedor Uno"),
          filaDetalle("det", "1", "P1¬TUBO¬1500¬1¬5¬6¬0¬190¬321¬1500¬0¬1690")});
  panel("Comprobantes de ventas con detalle de productos");
  ASSERT_EQ(correr().size(), 6u);

  // An export row of one piece: heading pieces 2 to 8, 10 and 11 and line
  // pieces 3 and 9 as the printable run left them; 14 and 15 start at zero.
  rutina("sp_reporte_vendetalle", kArgsDetalle, {filaDetalle("det", "2", "0")});
  panel("Comprobantes de ventas con detalle de productos");
  marcar(*f, "ChkExporta", true);
  auto l = correr();
  ASSERT_EQ(l.size(), 5u);
  auto p = partes(l[2]);
  ASSERT_GE(p.size(), 24u);
  EXPECT_EQ(V(p.begin() + 5, p.begin() + 13),
            (V{enAncho("Cliente Uno", 60), "01   ", "C1   ", "P1   ", "Z1   ", "Activo    ",
               enAncho("Nota", 30), enAncho("71000111", 20)}));
  EXPECT_EQ(p[15], der(17, "1500.00"));
  EXPECT_EQ(V(p.begin() + 17, p.begin() + 19), (V{der(14, "0"), der(14, "0")}));
  EXPECT_EQ(p[22], der(17, "321.00"));
  EXPECT_EQ(p[23], enAncho("Vendedor Uno", 50));
  EXPECT_EQ(fin(l[3]), "|total|           321.00|");

  // A whole export row, then a printable run of a one-piece heading and a
  // one-piece line: the export's values, its state among them, so the
  // voucher no longer reaches the grand total; the line's name its own.
  rutina(
      "sp_reporte_vendetalle", kArgsDetalle,
      {filaDetalle("det", "3",
                   "0¬Otro¬02¬C2¬P2¬Z2¬Texto¬Anulado¬V2¬P2¬CODO¬20¬2¬7¬8¬0¬0¬45¬0¬Vendedor Dos")});
  panel("Comprobantes de ventas con detalle de productos");
  marcar(*f, "ChkExporta", true);
  ASSERT_EQ(correr().size(), 5u);
  rutina("sp_reporte_vendetalle", kArgsDetalle,
         {filaDetalle("cab", "4", "7"), filaDetalle("det", "4", "P3")});
  panel("Comprobantes de ventas con detalle de productos");
  marcar(*f, "ChkExporta", false);
  l = correr();
  ASSERT_EQ(l.size(), 6u);
  p = partes(l[2]);
  ASSERT_EQ(p.size(), 14u);
  EXPECT_EQ(V(p.begin() + 5, p.end()),
            (V{enAncho("Otro", 30), "02   ", "C2   ", "P2   ", "Z2   ", "Anulado   ",
               enAncho("Texto", 30), enAncho("V2", 20), enAncho("Vendedor Dos", 50)}));
  p = partes(l[3]);
  ASSERT_EQ(p.size(), 13u);
  EXPECT_EQ(p[2], enAncho("TUBO", 50));
  EXPECT_EQ(p[3], der(17, "20.00"));
  EXPECT_EQ(V(p.begin() + 5, p.begin() + 7), (V{der(14, "0"), der(14, "0")}));
  EXPECT_EQ(p[10], der(17, "45.00"));
  EXPECT_EQ(fin(l[4]), "|total|            10.00|");
  EXPECT_EQ(fin(l[5]), "|totalgen|             0|             1|");
}

TEST_F(FacturacionTest, NoRowsLeaveNoFileAndAFailureMidRunLeavesTheFileBegun) {
  rutina("sp_reporte_venutilcom", kArgsUtil, {"1 AS x FROM DUAL WHERE 0"});
  panel("Utilidad en Venta por Comprobante");
  sinRegistros();
  // A call that fails with the code the frame passes over tells nothing of
  // it: the run goes on to an answer at its end, as with no rows.
  root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_reporte_venutilcom(") + kArgsUtil +
                 ") SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'");
  panel("Utilidad en Venta por Comprobante");
  sinRegistros();
  // A column the routine does not answer, after the heading was written.
  rutina("sp_reporte_venutilcom", kArgsUtil, {"'FV' AS tmp_com"});
  panel("Utilidad en Venta por Comprobante");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método tmp_num", 0), 0u)
      << h.messages[0].text;
  h.messages.clear();
  // The data file begun stays, closed; the report program is not started.
  EXPECT_EQ(archivos().size(), 1u);
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
}

}  // namespace
}  // namespace teskal::erp::reports::testing
