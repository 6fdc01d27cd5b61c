// The stock card: sp_reporte_kardex's rows on year 2023, the report's data
// file from them, and its edge cases through a stand-in procedure.
#include "erp/reports/inventario/inventario_fixture.h"
#include "reporting/inventario/inventario.h"

namespace teskal::erp::reports::testing {
namespace {

class InventarioKardexTest : public InventarioBase {
 protected:
  // The card reads the output order and the exportable mark without offering them.
  void tarjeta(const char* suc, const char* cen, const char* producto = "P1", bool exporta = false,
               bool porCodigo = true) {
    dejarOrden(porCodigo, exporta);
    panel("Auxiliar - Kárdex", "2023/02/01", "2023/12/31");
    forms::headless::chooseIndex(*f, "CboFam", 0);
    if (*suc) elegir("CboSuc", suc);
    if (*cen) elegir("CboCen", cen);
    forms::headless::click(*f, "OptProdCod");
    if (*producto) elegir("CboProd", producto);
  }
  // A stand-in giving the rows of `filas` (a SELECT ... UNION ALL ...).
  void sustituto(const std::string& filas) {
    root().execute("DROP PROCEDURE IF EXISTS sp_prueba_kardex");
    root().execute(
        "CREATE PROCEDURE sp_prueba_kardex(IN e INT, IN a VARCHAR(10), IN b VARCHAR(10), IN c "
        "INT, IN d INT, IN fa VARCHAR(20), IN g VARCHAR(20), IN s VARCHAR(20), IN p VARCHAR(20), "
        "IN t VARCHAR(200), IN o VARCHAR(200)) SELECT * FROM (" +
        filas + ") k");
  }
  static std::string fila(const char* tip, const char* num, const char* cod, const char* can,
                          const char* cu, const char* ct, int bod = 0, std::uint64_t nit = 0) {
    return std::string("SELECT '") + tip + "' AS tmp_tip, '" + num +
           "' AS tmp_num, DATE('2023-02-03') AS tmp_fec, " + std::to_string(bod) +
           " AS tmp_bod, 'Norte' AS tmp_bod_nom, " + std::to_string(nit) +
           " AS tmp_nit, 'Cliente' AS tmp_nit_nom, '' AS tmp_comenta, '" + cod +
           "' AS tmp_cod, 'Producto " + cod + "' AS tmp_cod_nom, 1 AS tmp_cod_bod, " + can +
           " AS tmp_can, " + cu + " AS tmp_cu, " + ct + " AS tmp_ct";
  }
};

TEST_F(InventarioKardexTest, TheProceduresRowsForAProductOverTwoWarehouses) {
  struct Fila {
    const char* tip;
    const char* num;
    const char* fec;
    const char* bod;
    const char* can;
    const char* ct;
  };
  // The opening of both warehouses before February, the period's movements
  // in date order (the cancelled, the quotation and the provisional
  // warehouse's out; the invoiced note counts, its goods left with it), the
  // closing.
  const Fila esperadas[] = {
      {"SALDO", "", "2023-02-01", "1", "120.0000", "1200.00"},
      {"SA", "1", "2023-02-01", "1", "-40.0000", "-400.00"},
      {"EC", "2", "2023-03-05", "1", "10.0000", "120.00"},
      {"SA", "2", "2023-04-01", "1", "-5.0000", "-50.00"},
      {"RM", "1", "2023-11-15", "1", "-4.0000", "-40.00"},
      {"RM", "2", "2023-11-20", "1", "-6.0000", "-60.00"},
      {"RM", "3", "2023-12-01", "1", "-3.0000", "-30.00"},
      {"EC", "4", "2023-12-28", "1", "1.0050", "10.05"},
      {"final", "", "2023-12-31", "1", "73.0050", "750.05"},
  };
  data::Recordset rs(root(), "CALL sp_reporte_kardex(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {kEmpresa, "2023/02/01", "2023/12/31", 1, 3, "", "", "", "p1", " ", "codigo"});
  std::size_t i = 0;
  for (; !rs.eof(); rs.moveNext(), ++i) {
    ASSERT_LT(i, std::size(esperadas));
    const Fila& e = esperadas[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(rs["tmp_tip"].str(), e.tip);
    EXPECT_EQ(rs["tmp_num"].str(), e.num);
    EXPECT_EQ(rs["tmp_fec"].str(), e.fec);
    EXPECT_EQ(rs["tmp_cod_bod"].str(), e.bod);
    EXPECT_EQ(rs["tmp_can"].decimal(), Decimal::fromString(e.can));
    EXPECT_EQ(rs["tmp_ct"].decimal(), Decimal::fromString(e.ct));
    EXPECT_EQ(rs["tmp_cod"].str(), "P1");
  }
  EXPECT_EQ(i, std::size(esperadas));
  // The transfer names the other warehouse; the purchases their supplier.
  data::Recordset t(root(), "CALL sp_reporte_kardex(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {kEmpresa, "2023/04/01", "2023/04/01", 1, 1, "", "", "", "p1", " ", "codigo"});
  t.moveNext();
  EXPECT_EQ(t["tmp_bod"].str(), "3");
  EXPECT_EQ(t["tmp_bod_nom"].str(), "Norte");
  // Only the supplier's documents: the opening and closing count its lines alone.
  data::Recordset p(root(), "CALL sp_reporte_kardex(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                    {kEmpresa, "2023/02/01", "2023/12/31", 1, 3, "", "", "", "p1",
                     " and ( cab_nit = 800)", "codigo"});
  std::vector<std::string> tipos;
  for (; !p.eof(); p.moveNext()) tipos.push_back(p["tmp_tip"].str() + p["tmp_num"].str());
  EXPECT_EQ(tipos, (std::vector<std::string>{"SALDO", "EC2", "EC4", "final"}));
}

TEST_F(InventarioKardexTest, TheStockCardOfOneWarehouseAndOfARange) {
  tarjeta("0001", "");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  h.messages.clear();
  auto l = compararConDorado("invkardex");
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\INVKARDEX.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2023/02/01|2023/12/31|");
  EXPECT_EQ(l[2].substr(0, 22), "|bodega|0001|Central  ");
  EXPECT_EQ(l[3], "|NITEMPRESA|         900,123,456-7|");
  tarjeta("0001", "0003");
  f->generar();
  l = compararConDorado("invkardex_rango");
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[2], "|bodega||CONSOLIDA BODEGAS DE LA 0001 A LA 0003|");
}

TEST_F(InventarioKardexTest, TheLinesSumsAndTotalsOfTheEdgeCases) {
  sustituto(fila("SALDO", "", "A", "3", "0", "10") + " UNION ALL " +
            fila("SA", "7", "A", "-5", "3.33", "-16.65", 3) + " UNION ALL " +
            fila("final", "", "A", "1.005", "0", "-6.65") + " UNION ALL " +
            fila("SALDO", "", "B", "0", "0", "0") + " UNION ALL " +
            fila("EC", "8", "B", "2.005", "12.5", "25.06", 0, 17) + " UNION ALL " +
            fila("final", "", "B", "2.005", "0", "25.06"));
  tarjeta("0001", "", "");
  ASSERT_TRUE(reporteInvKardex(*f, {}, "sp_prueba_kardex"));
  const auto l = compararConDorado("invkardex_casos");
  ASSERT_EQ(l.size(), 13u);
  // The opening: 3 at 10.00 gives 3.33, the running balance starts there.
  EXPECT_EQ(l[5].substr(9, 89), std::string(5, ' ') + "|" + std::string(18, ' ') + "|" +
                                    std::string(10, ' ') + "|" + std::string(16, ' ') +
                                    "|Saldo Anterior" + std::string(16, ' ') + "|A    ");
  EXPECT_EQ(l[5].substr(148, 102),
            "              3.000|              3.33|                10.00|              3.000|"
            "                10.00");
  // A movement takes the other warehouse as counterpart and goes below zero.
  EXPECT_EQ(l[6].substr(45, 48), "               3|Norte" + std::string(25, ' ') + "|");
  EXPECT_EQ(l[6].substr(209, 41), "             -2.000|                -6.65");
  // The closing shows its own figures, whatever the running ones.
  EXPECT_EQ(l[7].substr(0, 9), "|finprod|");
  EXPECT_EQ(l[7].substr(170, 102),
            "              0.000|              6.61|                 0.00|              1.005|"
            "                -6.65");
  EXPECT_EQ(l[8].substr(0, 10), "|producto|");
  // An opening of 0: unit cost 0.00; the third party as counterpart.
  EXPECT_EQ(l[9].substr(168, 18), "              0.00");
  EXPECT_EQ(l[10].substr(45, 17), "              17|");
  // 1.005 + 2.005 closing: the grand quantity 3.00 (3.000 printed).
  const std::string total = "|finrep|Total General del Informe" + std::string(25, ' ') + "|";
  EXPECT_EQ(l[12], total + "              3.000|                18.41|");
}

TEST_F(InventarioKardexTest, ExportableWarehouseThirdPartiesAndFailures) {
  // Ticked: a blank first line, no movement or closing lines, zero totals.
  sustituto(fila("SALDO", "", "A", "3", "0", "10") + " UNION ALL " +
            fila("final", "", "A", "3", "0", "10"));
  tarjeta("0001", "", "", true);
  ASSERT_TRUE(reporteInvKardex(*f, {}, "sp_prueba_kardex"));
  auto l = datos();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "");
  EXPECT_EQ(l[4].substr(0, 10), "|producto|");
  EXPECT_EQ(l[5], "|finrep|Total General del Informe" + std::string(25, ' ') +
                      "|              0.000|                 0.00|");
  // No first warehouse: the message, nothing written.
  tarjeta("", "");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar una bodega para el informe");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Datos Completos");
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  // A failure mid-run: a quantity that is not a number on the second row.
  sustituto(fila("SALDO", "", "A", "3", "0", "10") + " UNION ALL " +
            fila("SA", "7", "A", "'x'", "3.33", "-16.65"));
  tarjeta("0001", "", "");
  EXPECT_FALSE(reporteInvKardex(*f, {}, "sp_prueba_kardex"));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método tmp_can", 0), 0u)
      << h.messages[0].text;
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  // No row: the message.
  tarjeta("0001", "", "P5");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
}

// The product code and the ordering text reach the procedure at their
// whole widths, in lower case: the stand-in names its product after them.
TEST_F(InventarioKardexTest, TheProductAndTheOrderGoAtTheirWholeWidths) {
  const std::string saldo = fila("SALDO", "", "A", "3", "0", "10");
  const std::string nombre = "'Producto A' AS tmp_cod_nom";
  ASSERT_NE(saldo.find(nombre), std::string::npos);
  sustituto(std::string(saldo).replace(saldo.find(nombre), nombre.size(),
                                       "CONCAT(CHAR_LENGTH(p), '[', p, ']', o) AS tmp_cod_nom"));
  struct Caso {
    bool porCodigo;
    const char* orden;
  };
  const Caso casos[] = {{true, " order by det_cod, art_nombre, cab_fec, det_id "},
                        {false, " order by art_nombre, det_cod, cab_fec, det_id "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.orden);
    tarjeta("0001", "", "P1", false, c.porCodigo);
    ASSERT_TRUE(reporteInvKardex(*f, {}, "sp_prueba_kardex"));
    const auto l = datos();
    ASSERT_GE(l.size(), 5u);
    const std::string esperado = "20[p1" + std::string(18, ' ') + "]" + c.orden;
    EXPECT_EQ(l[4], "|producto|A" + std::string(19, ' ') + "|" + esperado +
                        std::string(100 - esperado.size(), ' ') + "|");
  }
}

TEST_F(InventarioKardexTest, TheThirdPartiesFilter) {
  struct Caso {
    const char* txtTer;
    const char* filtro;
  };
  const Caso casos[] = {
      {"", " "},
      {"5,17", " AND ( cab_nit = 5 OR cab_nit =  17)"},
      {" 5 ,, 17 ", " AND ( cab_nit = 5 OR cab_nit =  17)"},
      {"1,2,3,4,5,6,7,8,9,10,11",
       " AND ( cab_nit = 1 OR cab_nit =  2 OR cab_nit =  3 OR "
       "cab_nit =  4 OR cab_nit =  5 OR cab_nit =  6 OR cab_nit =  7 "
       "OR cab_nit =  8 OR cab_nit =  9 OR cab_nit =  10)"},
      {"5, 1 OR 1=1", ""},
      {"12345678901234567890123", " AND ( cab_nit = 12345678901234567890)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.txtTer);
    EXPECT_EQ(filtroTercerosKardex(c.txtTer), c.filtro);
  }
  tarjeta("0001", "");
  forms::headless::type(*f, "TxtTer", "800, 9a");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Datos Completos");
  EXPECT_TRUE(archivos().empty());
}

// Cost over quantity as the card's opening and closing lines print it: the
// exact quotient cut to cents, without its sign.
TEST(InventarioCostoUnitario, TheExactQuotientCutToCents) {
  struct Caso {
    const char* costo;
    const char* cantidad;
    const char* unitario;
  };
  const Caso casos[] = {
      {"10.00", "1000.001", "0.00"},  // 0.0099999...: rounding first would give 0.01
      {"10.00", "999.999", "0.01"},
      {"10.00", "3", "3.33"},
      {"20.00", "3", "6.66"},
      {"-6.65", "1.005", "6.61"},
      {"6.65", "-1.005", "6.61"},
      {"0.02", "2", "0.01"},
      {"1234567.89", "0.001", "1234567890.00"},
      {"5.00", "0", "0.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.costo) + " / " + c.cantidad);
    EXPECT_EQ(
        reporting::costoUnitario(Decimal::fromString(c.costo), Decimal::fromString(c.cantidad)),
        Decimal::fromString(c.unitario));
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
