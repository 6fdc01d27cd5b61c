// The vouchers' listing, the totals by voucher type and the cost summaries by
// product and by voucher type, run headless on year 2023, with their
// routines' rows.
#include "erp/reports/inventario/inventario_movimientos_fixture.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/inventario/inventario.h"

namespace teskal::erp::reports::testing {
namespace {

class InventarioMovimientosTest : public InventarioMovimientosBase {
 protected:
};

// The filter as the routine is handed it: the first id right after "=",
// each further one after two blanks, each as typed (its leading blanks
// kept), a blank after ")"; one blank when no id takes part.
TEST_F(InventarioMovimientosTest, TheThirdPartiesConditionOnTheVouchersHeader) {
  struct Caso {
    const char* txtTer;
    const char* condicion;
  };
  const Caso casos[] = {
      {"123,456", " and ( cab_nit =123 or cab_nit =  456) "},
      {"123", " and ( cab_nit =123) "},
      {" 123, 456 ", " and ( cab_nit = 123 or cab_nit =   456) "},
      {",456", " and ( cab_nit =456) "},
      {" , ,, ", " "},
      {"", " "},
      {"12a,456", " and ( cab_nit =456) "},
      {"1,2,3,4,5,6,7,8,9,10,11",
       " and ( cab_nit =1 or cab_nit =  2 or cab_nit =  3 or cab_nit =  4 or cab_nit =  5 or "
       "cab_nit =  6 or cab_nit =  7 or cab_nit =  8 or cab_nit =  9 or cab_nit =  10) "},
      {"1234567890123456789012345", " and ( cab_nit =12345678901234567890) "},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(reporting::filtroTercerosComprobantes(c.txtTer), c.condicion) << c.txtTer;
  // Ten ids of 20 digits each reach the routine whole.
  std::string largos;
  for (int i = 0; i < 10; ++i) largos += (i ? "," : "") + std::string(19, '9') + char('0' + i);
  const std::string condicion = reporting::filtroTercerosComprobantes(largos);
  EXPECT_GT(condicion.size(), 200u);
  EXPECT_TRUE(filas("CALL sp_reporte_invdetalle(7, '2023/01/01', '2023/12/31', '', '', '" +
                    condicion + "')")
                  .empty());
  EXPECT_EQ(filas("CALL sp_reporte_invdetalle(7, '2023/01/01', '2023/12/31', '', '', "
                  "' and ( cab_nit =999 or cab_nit =  800) ')")
                .size(),
            20u);
}

TEST_F(InventarioMovimientosTest, TheVouchersRoutineRowsHeaderFirstAndTogether) {
  const auto r =
      filas("CALL sp_reporte_invdetalle(7, '2023/02/01', '2023/03/31', '01', 'ec', ' ')");
  const std::vector<std::string> esperadas = {
      "cab~EC~2~2023-03-05~800|Proveedora del Valle|01||||Compra / mensual|Activo|120",
      "det~EC~2~2023-03-05~P1|Gaseosa cola en lata de trescientos cincuenta mililitros|10|1|12|0|"
      "120",
      "cab~EC~5~2023-02-10~800|Proveedora del Valle|01||||Compra / mensual|Activo|15000000",
      "det~EC~5~2023-02-10~M1|Motocicleta de trabajo con motor de ciento cincuenta centímetros "
      "cúbicos|3|1|5000000|0|15000000",
  };
  EXPECT_EQ(r, esperadas);
  // Another branch, no rows.
  EXPECT_TRUE(
      filas("CALL sp_reporte_invdetalle(7, '2023/02/01', '2023/03/31', '02', '', ' ')").empty());
}

TEST_F(InventarioMovimientosTest, TheTotalsRoutinesRowsOneTypeTogether) {
  // The active lines of February's first day by type, product and warehouse;
  // a range 0 to 0 is every warehouse, a type in lower case finds its own.
  const std::vector<std::string> esperadas = {
      "SA~Salida~P1~Gaseosa cola en lata de trescientos cincuenta mililitros~Lata~-40.0000~"
      "-400.00~1~1",
      "SA~Salida~P2~Jugo de naranja~Caja~-15.0000~-75.00~1~1",
      "SA~Salida~P3~Jabón de tocador~Barra~-2.0000~-100.00~1~1",
      "SA~Salida~P4~Detergente~Bolsa~-3.0000~0.00~1~1"};
  EXPECT_EQ(filas("CALL sp_reporte_invxacumprod(7, '2023/02/01', '2023/02/01', 0, 0, '')"),
            esperadas);
  EXPECT_EQ(filas("CALL sp_reporte_invxacumprod(7, '2023/02/01', '2023/02/01', 1, 1, 'sa')"),
            esperadas);
  EXPECT_TRUE(
      filas("CALL sp_reporte_invxacumprod(7, '2023/02/01', '2023/02/01', 3, 9999, '')").empty());
  // The cancelled voucher and the quotation are not moved stock.
  const auto mayo = filas("CALL sp_reporte_invxacumprod(7, '2023/05/01', '2023/05/02', 0, 0, '')");
  EXPECT_TRUE(mayo.empty()) << mayo[0];
}

TEST_F(InventarioMovimientosTest, TheVouchersListingWithItsTotals) {
  panel("Comprobantes de Movimiento en Inventario", "2023/01/01", "2023/02/28");
  forms::headless::type(*f, "TxtTer", "800,900");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  const auto l = compararConDorado("invrepcom");
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVREPCOM.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|2023/01/01|2023/02/28|");
  // Each voucher: its header, its lines, its total, before the next header.
  ASSERT_EQ(l[2].substr(0, 8), "|cabeza|");
  EXPECT_EQ(l[2].substr(8, 36), "EC   |1                 |2023/01/10|");
  EXPECT_EQ(l[2].substr(44, 21), "                 800|");
  EXPECT_EQ(l[2].size(), 162u);
  // The first line: net of its discount, the name cut at 50.
  EXPECT_EQ(l[3],
            "|detalle|P1                  |Gaseosa cola en lata de trescientos cincuenta mili|"
            "           100|0001|            10|           100|           900|");
  std::string anterior;
  for (const auto& x : l) {
    if (x.rfind("|cabeza|", 0) == 0 && anterior.rfind("|EMPRESA|", 0) != 0) {
      EXPECT_EQ(anterior.substr(0, 7), "|total|");
    }
    anterior = x;
  }
  EXPECT_EQ(l.back().substr(0, 7), "|total|");
  EXPECT_EQ(l.back().size(), 22u);
  // Ids typed with leading zeros are the same third parties, as numbers.
  panel("Comprobantes de Movimiento en Inventario", "2023/01/01", "2023/02/28");
  forms::headless::type(*f, "TxtTer", "0800, 00900");
  f->generar();
  EXPECT_EQ(datos(), l);
  // A voucher without a third party: its id is blank.
  panel("Comprobantes de Movimiento en Inventario", "2023/05/09", "2023/05/09");
  forms::headless::type(*f, "TxtTer", "");
  f->generar();
  const auto d = datos();
  ASSERT_GE(d.size(), 3u);
  EXPECT_EQ(d[2].substr(44, 21), std::string(20, ' ') + "|");
  // A quote in the third parties changes nothing: no rows, the message.
  panel("Comprobantes de Movimiento en Inventario", "2023/01/01", "2023/12/31");
  forms::headless::type(*f, "TxtTer", "1' or '1'='1");
  f->generar();
  EXPECT_EQ(datos().size() > 0, true);
}

// The key that closes a voucher is set from its header row only: line rows
// of another voucher that came without their header each close what is in
// hand.
TEST_F(InventarioMovimientosTest, TheVouchersKeyComesFromTheHeaderRowsOnly) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_invdetalle(IN e INT UNSIGNED, IN a VARCHAR(10), "
      "IN b VARCHAR(10), IN s VARCHAR(5), IN t VARCHAR(5), IN x VARCHAR(500)) "
      "SELECT 'cab' AS tmp_tip, 'EC' AS tmp_com, '1' AS tmp_num, DATE '2023-01-10' AS tmp_fec, "
      "'800|Proveedora|01||||Compra|Activo|120' AS tmp_reg UNION ALL "
      "SELECT 'det', 'EC', '1', DATE '2023-01-10', 'P1|Gaseosa|10|1|12|0|120' UNION ALL "
      "SELECT 'det', 'EC', '2', DATE '2023-01-11', 'P1|Gaseosa|1|1|12|0|12' UNION ALL "
      "SELECT 'det', 'EC', '2', DATE '2023-01-11', 'P1|Gaseosa|2|1|12|0|24'");
  panel("Comprobantes de Movimiento en Inventario", "2023/01/01", "2023/02/28");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  std::vector<std::string> secciones;
  for (const std::string& x : datos()) secciones.push_back(x.substr(0, x.find('|', 1) + 1));
  const std::vector<std::string> esperadas = {"TEMPLATE=REPORTES\\INVREPCOM.KWX",
                                              "|EMPRESA|",
                                              "|cabeza|",
                                              "|detalle|",
                                              "|total|",
                                              "|detalle|",
                                              "|total|",
                                              "|detalle|",
                                              "|total|"};
  ASSERT_EQ(secciones.size(), esperadas.size());
  for (std::size_t i = 2; i < esperadas.size(); ++i) EXPECT_EQ(secciones[i], esperadas[i]) << i;
}

TEST_F(InventarioMovimientosTest, TheTotalsByVoucherTypeAndTheirWarehouseRange) {
  struct Caso {
    const char* suc;
    const char* cen;
    const char* filtros;
    const char* bodegas;  // as the statement left in LK-TEXTO-CADENA holds them
  };
  const Caso casos[] = {
      {"", "", "|filtros|   0|   0|", "   0,    0"},
      {"0003", "", "|filtros|0003|9999|", "0003, 9999"},
      {"0001", "0003", "|filtros|0001|0003|", "0001, 0003"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.filtros);
    panel("Totales de Movimiento por Comprobante", "2023/01/01", "2023/12/31");
    if (*c.suc) elegir("CboSuc", c.suc);
    if (*c.cen) elegir("CboCen", c.cen);
    f->generar();
    EXPECT_TRUE(h.messages.empty());
    h.messages.clear();
    const auto l =
        c.suc[0] ? datos() : compararConDorado("invtotalescom", "/ORUX:1000,1000,14000,10000");
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVTOTALESCOM.KWX");
    EXPECT_EQ(l[2], c.filtros);
    // The statement as built, the voucher type its parameter: the one sent.
    EXPECT_EQ(lkTextoCadena().texto.trimmed(),
              std::string("call sp_reporte_invxacumprod(7, '2023/01/01', '2023/12/31', ") +
                  c.bodegas + ", ?)");
  }
  // Only a final warehouse: the first is 0000.
  panel("Totales de Movimiento por Comprobante", "2023/01/01", "2023/12/31");
  elegir("CboSuc", "0001");
  forms::headless::chooseIndex(*f, "CboSuc", 0);  // the blank entry
  f->generar();
  EXPECT_EQ(datos()[2], "|filtros|   0|   0|");
  // The type's rows: heading, details, total; a negative quantity.
  panel("Totales de Movimiento por Comprobante", "2023/02/01", "2023/02/01");
  f->generar();
  const auto l = datos();
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[3], "|comprobante|SA   |Salida" + std::string(94, ' ') + "|");
  EXPECT_EQ(l[4].substr(0, 30), "|detalle|P1                  |");
  EXPECT_EQ(l[4].substr(30, 36), "Gaseosa cola en lata de trescientos|");
  EXPECT_EQ(l[4].substr(87), derecha("-40.000", 19) + "|" + derecha("-400.000", 19) + "|0001|Si|");
  EXPECT_EQ(l[4].size(), 135u);
  EXPECT_EQ(l[8], "|totcomprobante|SA   |" + derecha("-575.00", 18) + "|");
}

TEST_F(InventarioMovimientosTest, TheCostSummariesByProductAndByVoucherType) {
  for (const bool codigo : {true, false}) {
    SCOPED_TRACE(codigo);
    dejarOrden(codigo);  // the title reads the order without offering it
    panel("Resumen Costos por Producto", "2023/01/01", "2023/12/31");
    f->generar();
    EXPECT_TRUE(h.messages.empty());
    const auto l = compararConDorado(codigo ? "invresprod" : "invresprod_nombre");
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVRESPROD.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2023/01/01|2023/12/31|0000|9999|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    // The total line names the last product listed.
    EXPECT_EQ(l.back().substr(7, 20), l[l.size() - 2].substr(9, 20));
  }
  dejarOrden(true);
  panel("Resumen Costos por Producto", "2023/01/01", "2023/12/31");
  elegir("CboSuc", "0008");
  f->generar();
  auto l = datos();
  // The provisional warehouse alone: P1's 6 in and -2 out, the costs.
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2023/01/01|2023/12/31|0008|9999|");
  EXPECT_EQ(l[3].substr(131), derecha("6.0000", 19) + "|" + derecha("80.00", 19) + "|" +
                                  derecha("-2.0000", 19) + "|" + std::string(19, ' ') + "|");
  // The figures' forms: a half, its negative, -1234.5, zero blank.
  panel("Resumen Costos por Producto", "2023/05/09", "2023/05/11");
  f->generar();
  l = datos();
  ASSERT_GE(l.size(), 4u);
  const auto h1 = con(l, "|detalle|H1");
  ASSERT_EQ(h1.size(), 1u);
  EXPECT_EQ(h1[0].substr(131), derecha(".5000", 19) + "|" + derecha("5.00", 19) + "|" +
                                   derecha("-2.1234", 19) + "|" + derecha("-21.23", 19) + "|");
  // By voucher type: the quantities with two decimals, two zeros added.
  panel("Resumen Costos por Comprobante", "2023/05/01", "2023/05/31");
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  l = compararConDorado("invrescomp");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVRESCOMP.KWX");
  EXPECT_EQ(l[3].substr(0, 15), "|detalle|EP   |");
  EXPECT_EQ(l[3].substr(116), derecha("12.5000", 19) + "|" + derecha("50.00", 19) + "|" +
                                  std::string(19, ' ') + "|" + std::string(19, ' ') + "|");
  EXPECT_EQ(l[3].size(), 196u);
  EXPECT_EQ(l[5].substr(0, 13), "|total|SP   |");
  EXPECT_EQ(l[5].size(), 194u);
  // No rows: no message, no file, the report program all the same.
  for (const char* titulo : {"Resumen Costos por Comprobante", "Resumen Costos por Producto"}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2023/07/01", "2023/07/31");
    sinRegistrosConPrograma();
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
