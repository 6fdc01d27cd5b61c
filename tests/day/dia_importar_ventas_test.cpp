// A day of historic sales imports from the main menu: the customers'
// submenus stay hidden, so "Lumbrasca" > "Facturación" on the demo company and
// "Quorvantis" > "Movimiento Facturas/Remis" on the sterilisation centre
// (company 13) are run by their items' names, as the menu binds them, with workbooks
// laid out as db/demo/importar/facturacion_lumbrasca.xlsx and
// facturas_quorvantis.xlsx, dated the demo's day; each imported invoice is
// then found in the sales browser. SQL only reads the results.
#include <filesystem>

#include "platform/forms/grid.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/libro_xlsx.h"

namespace teskal::dia {
namespace {

using teskal::testing::CeldaLibro;

// Both tests take the same path: write a workbook with libro(), queue its path in h.files, run the
// import by its menu name, then compare the stored rows and the browser's row with the cells
// written.
class DiaImportarVentasTest : public DiaTest {
 protected:
  // A null company goes through the plain ingresar(); any other text is handed to ingresarEn() as
  // the company to enter.
  std::shared_ptr<MNUCTB> entrar(const char* empresa) {
    return empresa ? ingresarEn(empresa) : ingresar();
  }
  // The path depends only on the name and the year, so two calls with the same name share one
  // file. Each path is kept for TearDown and for a test that imports the same workbook again.
  std::string libro(const std::string& nombre, const testing::FilasLibro& filas) {
    const std::string ruta =
        (std::filesystem::temp_directory_path() / ("dia-" + nombre + "-" + anio() + ".xlsx"))
            .string();
    testing::escribirXlsx(ruta, filas);
    libros_.push_back(ruta);
    return ruta;
  }
  // The workbooks go before the base fixture is torn down. Removing a path that no longer exists
  // returns false instead of throwing, so a path listed twice does no harm.
  void TearDown() override {
    for (const auto& l : libros_) std::filesystem::remove(l);
    DiaTest::TearDown();
  }
  // The invoices' browser on the demo's day: the row of type and number.
  static std::string enElNavegador(MNUCTB& menu, const std::string& tipo,
                                   const std::string& numero) {
    // A browser that does not open gives a text of its own, so the caller's comparison fails with
    // a readable value instead of using a null form.
    auto ven = escritorioEn(menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
    if (!ven) return "(sin navegador)";
    const auto& g = ven->grid("tabven");
    std::string r = "(no está)";
    // The type must match exactly but the number only has to be contained in its cell, so "L-3001"
    // would also match "L-30010". There is no break: with several matches the last row wins.
    for (int f = 1; f < g.rows(); ++f)
      if (g.textMatrix(f, 1) == tipo && g.textMatrix(f, 2).find(numero) != std::string::npos)
        r = g.textMatrix(f, 8) + " " + g.value(f, 9).toString(2);
    ven->close();
    return r;
  }
  // In order of writing, so back() is the workbook written last.
  std::vector<std::string> libros_;
};

TEST_F(DiaImportarVentasTest, FacturacionLumbrascaEnLaEmpresaDemo) {
  auto menu = entrar(nullptr);
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  EXPECT_FALSE(menu->menu("MnuLumbrasca").visible());
  EXPECT_FALSE(menu->menu("MnuVetTavrelline").visible());
  // One text serves both date cells of each row.
  const std::string hoy = Date::today().text();
  // The invoice type's own sign: the workbook brings the sale as it leaves.
  auto fila = [&](const char* producto, double cantidad, double costo, double precio,
                  double total) {
    // Position is what places a value, so the blank cells have to stay. Only the product,
    // quantity, cost, price and total vary; every other cell repeats from row to row.
    return std::vector<CeldaLibro>{std::string("FV"),
                                   std::string("N"),
                                   std::string("L-3001"),
                                   std::string(),
                                   std::string(),
                                   hoy,
                                   hoy,
                                   0.0,
                                   1.0,
                                   900321457.0,
                                   80234561.0,
                                   std::string("NORTE"),
                                   std::string("BOGOT"),
                                   std::string("20"),
                                   std::string("CONTRATO 12 MARZO"),
                                   std::string(),
                                   std::string(),
                                   std::string(),
                                   std::string(),
                                   std::string("CTO-12"),
                                   std::string(),
                                   std::string(producto),
                                   cantidad,
                                   std::string(),
                                   costo,
                                   std::string(),
                                   std::string(),
                                   std::string("PAPEL DEL MES"),
                                   precio,
                                   total};
  };
  // Both rows carry number L-3001 and become one invoice of two lines. The heading takes row 1, so
  // the first sale is row 2.
  h.files.push_back(libro("lumbrasca", {{std::string("Tipo")},
                                        fila("PA-001", -2, -24000, 15000, 30000),
                                        fila("AS-001", -1, -8500, 12900, 12900)}));
  // Messages are compared from this mark on. The first run must add none, which is why the same
  // mark still isolates the second run's messages.
  const std::size_t antes = h.messages.size();
  MNUCTB::importacion("MnuFact")(*menu);
  EXPECT_EQ(mensajes(antes), "") << "a clean run is silent";
  const std::string y = anio();
  // Two lines under one header, with quantities -2 and -1 adding up to -3.0000: the workbook's
  // sign is stored as it came.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', c.cab_nit, c.cab_contrato_lumbrasca, c.cab_estado, "
                  "COUNT(d.det_id), SUM(d.det_cantidad)) FROM movinv_cab_" +
                  y + " c JOIN movinv_det_" + y +
                  " d ON d.cab_id = c.cab_id WHERE c.empresa = 1 AND c.cab_tip = 'FV' AND "
                  "c.cab_num = 'L-3001' GROUP BY c.cab_id"),
            "900321457|CTO-12|Activo|2|-3.0000");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + y +
                  " WHERE mov_tipo = 'FV' AND mov_num = "
                  "'L-3001'"),
            "0")
      << "historic: no voucher";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_rel_facturas WHERE empresa = 1 AND tfac = 'FV' AND "
                  "nfac = 'L-3001'"),
            "0")
      << "historic: no registry row";
  // The line totals added: 30000 + 12900 = 42900.
  EXPECT_EQ(enElNavegador(*menu, "FV", "L-3001"), "Activo 42900.00");

  // The same workbook again: FV is the demo's electronic invoice, whose
  // numbers the authority takes once, so the second run's invoice is listed
  // and not written.
  h.files.push_back(libros_.back());
  MNUCTB::importacion("MnuFact")(*menu);
  // The refusal is a single entry at row 2, although the invoice fills two rows. Its date is read
  // back from the stored header.
  EXPECT_EQ(mensajes(antes),
            "[Revise estas filas:\nFila 2: El Tipo y Número de comprobante ya existe en el año de "
            "proceso con fecha " +
                valor("SELECT DATE_FORMAT(cab_fec, '%Y/%m/%d') FROM movinv_cab_" + y +
                      " WHERE empresa = 1 AND cab_tip = 'FV' AND cab_num = 'L-3001'") +
                "\n] ");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + y +
                  " WHERE empresa = 1 AND cab_tip = 'FV' AND cab_num = 'L-3001'"),
            "1");
}

TEST_F(DiaImportarVentasTest, FacturasQuorvantisEnLaCentralDeEsterilizacion) {
  auto menu = entrar("13");
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string hoy = Date::today().text();
  auto fila = [&](const char* numero, const char* producto, const char* serie) {
    // Cells are set by zero-based index over 42 blank ones; an index not assigned below stays an
    // empty text.
    std::vector<CeldaLibro> r(42, std::string());
    r[0] = std::string("CJ");
    r[1] = std::string(numero);
    r[4] = hoy;
    r[5] = hoy;
    r[6] = 0.0;
    r[7] = 1.0;
    r[8] = 900321457.0;
    r[9] = 80234561.0;
    r[11] = std::string("BOGOT");
    r[13] = std::string("CIRUGÍA DE RODILLA");
    r[14] = 1020304050.0;
    r[16] = 860013570.0;
    r[17] = 79456123.0;
    r[18] = std::string("HC-2291");
    r[20] = std::string(producto);
    r[21] = -1.0;
    r[22] = 890000.0;
    r[23] = -890000.0;
    r[26] = std::string("EQUIPO EN COMODATO");
    r[27] = 1290000.0;
    r[28] = 1290000.0;
    r[32] = std::string("N");
    r[35] = std::string(serie);
    return r;
  };
  // Two numbers make two invoices. The second passes an empty serial.
  h.files.push_back(libro(
      "quorvantis",
      {{std::string("Tipo")}, fila("7001", "LS-003", "HL-7001"), fila("7002", "LS-001", "")}));
  const std::size_t antes = h.messages.size();
  MNUCTB::importacion("MnuMovFac")(*menu);
  // The workbook brings no lot: the lot product's line goes in all the same.
  EXPECT_EQ(mensajes(antes), "");
  const std::string y = anio();
  // The inner joins need a row in the patient, serial and payment tables alike; if one were
  // missing, nothing would come back and the comparison would fail. "Contado" is in no cell of the
  // workbook.
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', q.quov_paciente, q.quov_historia, s.ser_serie, "
            "f.fpg_fpago) FROM movinv_cab_" +
            y + " c JOIN movinv_quorvantis_" + y + " q ON q.cab_id = c.cab_id JOIN movinv_ser_" +
            y + " s ON s.cab_id = c.cab_id JOIN movinv_fpg_" + y +
            " f ON f.cab_id = c.cab_id WHERE c.empresa = 13 AND c.cab_tip = 'CJ' AND "
            "c.cab_num = '7001'"),
      "1020304050|HC-2291|HL-7001|Contado");
  // Invoice 7002 has no serial, so it is checked by its header alone.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_cab_" + y +
                  " WHERE empresa = 13 AND cab_num = "
                  "'7002'"),
            "1");
  EXPECT_EQ(enElNavegador(*menu, "CJ", "7001"), "Activo 1290000.00");
}

}  // namespace
}  // namespace teskal::dia
