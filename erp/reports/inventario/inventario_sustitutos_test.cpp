// The movement reports on rows their routines never give: routines replaced
// in the suite's own database by stand-ins, for the groups that follow the
// rows (A, B, A), figures past their widths and a failure half way.
#include "erp/reports/inventario/inventario_movimientos_fixture.h"
#include "platform/forms/headless/headless.h"
#include "reporting/inventario/inventario.h"

namespace teskal::erp::reports::testing {
namespace {

class InventarioSustitutosTest : public InventarioMovimientosBase {
 protected:
  void sustituir(const char* rutina, const char* argumentos, const std::string& filas) {
    root().execute(std::string("CREATE OR REPLACE PROCEDURE ") + rutina + "(" + argumentos +
                   ") SELECT * FROM (" + filas + ") k");
  }
};

TEST_F(InventarioSustitutosTest, TotalsByTypeFollowTheRowsAndFiguresKeepTheirWidths) {
  const char* argumentos =
      "IN e INT UNSIGNED, IN a VARCHAR(10), IN b VARCHAR(10), IN c INT, IN d INT, IN t VARCHAR(5)";
  const auto fila = [](const char* tip, const char* cantidad, const char* costo) {
    return std::string("SELECT '") + tip + "' AS cab_tip, 'Tipo " + tip +
           "' AS com_nom, 'P1' AS det_cod, 'Uno' AS art_nombre, '' AS art_presentacion, " +
           cantidad + " AS cantidad, " + costo + " AS costot, 7 AS det_bod, 0 AS art_controlex";
  };
  sustituir("sp_reporte_invxacumprod", argumentos,
            fila("A", "-1.5", "0") + " UNION ALL " + fila("B", "123456789012.34", "-1234.5") +
                " UNION ALL " + fila("A", "0", "2.5"));
  panel("Totales de Movimiento por Comprobante", "2023/01/01", "2023/12/31");
  f->generar();
  const auto l = datos();
  ASSERT_EQ(l.size(), 12u);
  std::vector<std::string> secciones;
  for (const auto& x : l) secciones.push_back(x.substr(0, x.find('|', 1) + 1));
  EXPECT_EQ(std::vector<std::string>(secciones.begin() + 3, secciones.end()),
            (std::vector<std::string>{"|comprobante|", "|detalle|", "|totcomprobante|",
                                      "|comprobante|", "|detalle|", "|totcomprobante|",
                                      "|comprobante|", "|detalle|", "|totcomprobante|"}));
  // -1.5 and a zero cost; twelve integer digits keep their last eleven; the
  // totals signed, 0.00 for zero; warehouse 7 as 0007, not controlled.
  EXPECT_EQ(l[4].substr(87), derecha("-1.500", 19) + "|" + derecha("0.000", 19) + "|0007|No|");
  EXPECT_EQ(l[5], "|totcomprobante|A    |" + derecha("0.00", 18) + "|");
  EXPECT_EQ(l[7].substr(87, 40),
            derecha("23,456,789,012.340", 19) + "|" + derecha("-1,234.500", 19) + "|");
  EXPECT_EQ(l[8], "|totcomprobante|B    |" + derecha("-1,234.50", 18) + "|");
  EXPECT_EQ(l[11], "|totcomprobante|A    |" + derecha("2.50", 18) + "|");
}

TEST_F(InventarioSustitutosTest, TheListingsPiecesPastTheirWidths) {
  sustituir("sp_reporte_invdetalle",
            "IN e INT UNSIGNED, IN a VARCHAR(10), IN b VARCHAR(10), IN s VARCHAR(5), IN t "
            "VARCHAR(5), IN r VARCHAR(500)",
            "SELECT 'cab' AS tmp_tip, 'EC' AS tmp_com, '1' AS tmp_num, DATE('2023-01-10') AS "
            "tmp_fec, '1234567890123456789012345|Nombre||||||Activo|-99999999999999999' AS tmp_reg "
            "UNION ALL SELECT 'det', 'EC', '1', DATE('2023-01-10'), "
            "'P1|Uno|12345678901234567|7|2.5|x|-40'");
  panel("Comprobantes de Movimiento en Inventario", "2023/01/01", "2023/12/31");
  f->generar();
  const auto l = datos();
  ASSERT_EQ(l.size(), 5u);
  // The pieces cut to their widths, then the last 14 digits of each number,
  // without sign or point.
  EXPECT_EQ(l[2].substr(44, 21), "  78,901,234,567,890|");
  EXPECT_EQ(l[3].substr(81), "45678901234567|0007|            25|             0|            40|");
  EXPECT_EQ(l[4], "|total|99999999999999|");
}

TEST_F(InventarioSustitutosTest, SerialsInStockFollowTheRows) {
  const auto fila = [](const char* producto, const char* serie, const char* cantidad) {
    return std::string("SELECT '") + producto + "' AS det_cod, 'Producto " + producto +
           "' AS art_nombre, 7 AS det_bod, " + cantidad + " AS cantidad, '" + serie +
           "' AS ser_serie, 'M' AS ser_marca, '' AS ser_motor, '' AS ser_chasis, '' AS "
           "ser_color, 2020 AS ser_anof, 21 AS ser_anom";
  };
  sustituir("sp_reporte_saldo_series",
            "IN e INT UNSIGNED, IN c VARCHAR(10), IN f VARCHAR(20), IN g VARCHAR(20), IN s "
            "VARCHAR(20), IN p VARCHAR(20), IN o VARCHAR(1)",
            fila("A", "S1", "1") + " UNION ALL " + fila("B", "S2", "-0.000") + " UNION ALL " +
                fila("A", "S3", "1"));
  panel("Series disponibles en Inventario", "2023/12/31");
  marcar(*f, "ChkExporta", false);
  f->generar();
  const auto l = datos();
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(con(l, "|producto|").size(), 3u);
  EXPECT_EQ(con(l, "|final|"), (std::vector<std::string>{"|final|A                   |",
                                                         "|final|B                   |",
                                                         "|final|A                   |"}));
  // A negative zero shows no sign; the model year in four digits.
  EXPECT_EQ(l[6].substr(14, 20), derecha("0.000", 19) + "|");
  EXPECT_EQ(l[6].substr(l[6].size() - 5), "0021|");
}

// The serial reports write the voucher date as their routine gives it, in
// whatever form: a date with dashes, or day first, is neither reordered nor
// rewritten.
TEST_F(InventarioSustitutosTest, TheSerialReportsWriteTheVoucherDateAsTheRoutineGivesIt) {
  for (const char* fecha : {"2023-02-10", "10/02/2023"}) {
    SCOPED_TRACE(fecha);
    sustituir("sp_reporte_mov_series",
              "IN e INT UNSIGNED, IN a VARCHAR(10), IN b VARCHAR(10), IN t VARCHAR(5), IN n "
              "VARCHAR(20), IN f VARCHAR(20), IN g VARCHAR(20), IN s VARCHAR(20), IN p "
              "VARCHAR(20), IN o VARCHAR(1)",
              std::string("SELECT 'M1' AS det_cod, 'Moto' AS art_nombre, 'EC' AS cab_tip, '5' AS "
                          "cab_num, '") +
                  fecha +
                  "' AS cab_fec, 800 AS cab_nit, 'Proveedor' AS ter_nombre, 1 AS det_bod, 1 AS "
                  "cantidad, 'S1' AS ser_serie, '' AS ser_marca, '' AS ser_motor, '' AS "
                  "ser_chasis, '' AS ser_color, 2022 AS ser_anof, 2023 AS ser_anom");
    sustituir("sp_consulta_serie", "IN e INT UNSIGNED, IN a INT, IN s VARCHAR(50)",
              std::string("SELECT 'M1' AS tmp_cod, 'Moto' AS tmp_nom, '' AS tmp_marca, '' AS "
                          "tmp_motor, '' AS tmp_chasis, '' AS tmp_color, 2022 AS tmp_anof, 2023 "
                          "AS tmp_anom, 'EC' AS tmp_ctip, '5' AS tmp_cnum, '") +
                  fecha + "' AS tmp_cfec");
    const std::string escrita = std::string(fecha) + "|";
    for (const bool exporta : {false, true}) {
      panel("Series en Comprobantes", "2023/01/01", "2023/12/31");
      marcar(*f, "ChkExporta", exporta);
      f->generar();
      const auto l = datos();
      ASSERT_GE(l.size(), 3u);
      // The heading's date after its code, name, type and number; the
      // exported line's after its type and number.
      EXPECT_EQ(l[2].substr(exporta ? 36 : 99, 11), escrita) << l[2];
    }
    clic(*f, "Auxiliar de una Serie");
    forms::headless::type(*f, "TxtNumIni", "S1");
    f->generar();
    const auto l = datos();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2].substr(188), escrita);
  }
}

// A routine whose second row holds a quantity that is not a number: the run
// stops there, naming the column, and leaves no file and starts nothing.
TEST_F(InventarioSustitutosTest, AFailureHalfWayLeavesNoFile) {
  sustituir("sp_reporte_invxacumprod",
            "IN e INT UNSIGNED, IN a VARCHAR(10), IN b VARCHAR(10), IN c INT, IN d INT, IN t "
            "VARCHAR(5)",
            "SELECT 'EC' AS cab_tip, 'Entrada' AS com_nom, 'P1' AS det_cod, 'Uno' AS art_nombre, "
            "'' AS art_presentacion, '1' AS cantidad, 1 AS costot, 1 AS det_bod, 1 AS "
            "art_controlex UNION ALL SELECT 'EC', 'Entrada', 'P2', 'Dos', '', 'x', 1, 1, 1");
  panel("Totales de Movimiento por Comprobante", "2023/01/01", "2023/12/31");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método cantidad", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
}

}  // namespace
}  // namespace teskal::erp::reports::testing
