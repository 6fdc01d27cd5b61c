// The sale screen's lines: product entry, the accounting grid, discounts,
// removals, totals and the commands, on a register with products and stock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/headless/setup.h"
#include "pos/mnupos.h"
#include "pos/pos_test_support.h"

using namespace teskal;
using forms::headless::click;
using forms::headless::clickCell;
using forms::headless::press;
using forms::headless::type;
namespace setup = forms::headless::setup;
using pos::MNUPOS;
namespace vk = forms::vk;

namespace {

class SaleScreenLinesTest : public pos::testing::PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    {
      data::Recordset rs(root(), "SELECT YEAR(CURDATE()) AS anio");
      anio_ = std::to_string(rs["anio"].int64());
    }
    tablasDelAnio(std::stoll(anio_));
    for (const std::string t : {"mae_productos", "mae_iva", "mae_prod_fam", "mae_prod_bar",
                                "mae_comprobantes", "mae_puc"})
      root().execute("DELETE FROM " + t + " WHERE empresa = 7");
    root().execute("DELETE FROM movinv_det_" + anio_);
    root().execute("DELETE FROM movinv_cab_" + anio_);
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (7, '19', 19, '240801'), "
        "(7, '05', 5, '240802')");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdes, puc_inv, "
        "puc_cos, puc_ant_renta, puc_ant_iva, puc_ant_ica, puc_ret_renta, puc_ret_iva, "
        "puc_ret_ica) VALUES (7, 'F1', 'VIVERES', '413505', '417505', '143505', '613505', "
        "'135515', '135517', '135518', '236540', '236740', '236840')");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_por, puc_base) VALUES "
        "(7, ?, RPAD('236540', 20, '0'), 'RETEFUENTE', 2.5, 1000), "
        "(7, ?, RPAD('236740', 20, '0'), 'RETEIVA', 15, 0), "
        "(7, ?, RPAD('236840', 20, '0'), 'RETEICA', 0.966, 0)",
        {std::stoll(anio_), std::stoll(anio_), std::stoll(anio_)});
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, "
        "art_controlex, art_iva, art_inc_iva, art_costo, art_pre_vta1, art_pre_vta2) VALUES "
        "(7, 'P001', 'ARROZ 500 G', '7701234000011', 'F1', 1, '19', 0, 800, 1000, 900), "
        "(7, 'P002', 'GASEOSA 1.5 L', '', 'F1', 1, '19', 1, 2000, 3570, 0), "
        "(7, 'S001', 'EMPAQUE REGALO', '', 'F1', 0, '', 0, 300, 500, 0), "
        "(7, 'Q119', 'CON IVA', '', 'F1', 0, '19', 1, 0, 119, 0), "
        "(7, 'Q100', 'SIN IVA INCLUIDO', '', 'F1', 0, '19', 0, 0, 100, 0), "
        "(7, 'Q000', 'SIN PRECIO', '', 'F1', 0, '19', 0, 0, 0, 0)");
    root().execute(
        "INSERT INTO mae_prod_bar (empresa, bar_cod, bar_bar) VALUES (7, 'P002', 'G15')");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, "
        "com_inv_tip_doc) VALUES (7, 'EI', 'ENTRADAS', 1, 0, 'Entrada'), "
        "(7, 'FP', 'FACTURA POS', 0, 1, '')");
    root().execute("INSERT INTO movinv_cab_" + anio_ +
                   " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES (1, 7, 'EI', "
                   "CURDATE(), 'Activo')");
    // At the register's warehouse 3: ten of P001 at 500 each, twenty of P002.
    root().execute("INSERT INTO movinv_det_" + anio_ +
                   " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
                   "(1, 'P001', 3, 10, 500, 5000), (1, 'P002', 3, 20, 2000, 40000)");
    escribir(registro());
    cajero(uniqueId("ana"), "A");
    f_ = std::make_shared<MNUPOS>();
    h.show(f_);
    ASSERT_TRUE(f_->isOpen()) << mensaje();
    h.messages.clear();
  }

  MNUPOS& f() { return *f_; }
  std::string mensaje() const { return h.messages.empty() ? "" : h.messages.back().text; }
  void escanear(const std::string& codigo) {
    type(f(), "TxtProducto", codigo);
    press(f(), vk::kReturn);
  }
  void cantidad(const std::string& c) {
    // Typed over the quantity shown, as the cashier does.
    click(f(), "CMD-CANTIDAD");
    forms::headless::typeKeys(f(), c);
    press(f(), vk::kReturn);
  }
  void descuento(int fila, const std::string& d) {
    clickCell(f(), "TABMOV", fila, 1);
    click(f(), "CMD-DESCUENTO");
    type(f(), "TxtDesc", d);
    press(f(), vk::kReturn);
  }
  long long contar(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs[0].int64();
  }
  // The work rows of the register's sale, one text per line.
  std::vector<std::string> filasTmp() {
    std::vector<std::string> r;
    data::Recordset rs(root(),
                       "SELECT d.tmp_id_det, d.tmp_cod, d.tmp_cantidad, d.tmp_cosuni, d.tmp_total, "
                       "d.tmp_valoru, d.tmp_valort, d.tmp_pordesc, d.tmp_valdesc FROM "
                       "tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = d.tmp_id WHERE "
                       "c.tmp_conc = 'CAJA01' ORDER BY d.tmp_id_det");
    for (; !rs.eof(); rs.moveNext())
      r.push_back(
          rs["tmp_id_det"].str() + " " + rs["tmp_cod"].str() + " " +
          rs["tmp_cantidad"].decimal().toString() + " " + rs["tmp_cosuni"].decimal().toString() +
          " " + rs["tmp_total"].decimal().toString() + " " + rs["tmp_valoru"].decimal().toString() +
          " " + rs["tmp_valort"].decimal().toString() + " " + rs["tmp_pordesc"].str() + " " +
          rs["tmp_valdesc"].decimal().toString());
    return r;
  }
  // What the screen shows of the sale: both grids and the totals.
  std::string pantalla() {
    std::string s;
    for (const char* g : {"TABMOV", "VsFlexContab"}) {
      auto& grid = f().grid(g);
      for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) s += grid.textMatrix(r, c) + "|";
        s += "\n";
      }
    }
    for (const char* t :
         {"TXTSUBTOT", "TXTTOTDESC", "TXTTOTIVA", "TXTSUBTOTNETO", "TxtTOTAL", "TxtTmpId"})
      s += f().text(t).text() + " ";
    return s;
  }
  std::string tipos() {
    std::string s;
    auto& g = f().grid("VsFlexContab");
    for (int r = 1; r < g.rows(); ++r) s += g.textMatrix(r, 1) + " ";
    return s;
  }

  std::string anio_;
  std::shared_ptr<MNUPOS> f_;
};

TEST_F(SaleScreenLinesTest, AScannedBarcodeBecomesTheSalesFirstLine) {
  // The sale's voucher type is the one its entry shows, whatever the last
  // recorded document's was.
  f().tipoFactura() = "XX";
  escanear("7701234000011");
  ASSERT_TRUE(h.messages.empty()) << mensaje();
  EXPECT_EQ(f().tipoFactura().trimmed(), "FP");
  auto& mov = f().grid("TABMOV");
  ASSERT_EQ(mov.rows(), 2);
  EXPECT_EQ(mov.textMatrix(1, 0), "1");
  EXPECT_EQ(records::Text<20>(mov.textMatrix(1, 1)).trimmed(), "P001")
      << "the master's code, not the barcode";
  EXPECT_EQ(mov.value(1, 5), Decimal(1));
  EXPECT_EQ(mov.value(1, 6), Decimal(3));
  EXPECT_EQ(mov.value(1, 7), Decimal(1000));
  EXPECT_EQ(mov.value(1, 9), Decimal(19));
  EXPECT_EQ(mov.value(1, 10), Decimal(1000));
  EXPECT_EQ(mov.textMatrix(1, 13), "ARROZ 500 G");
  EXPECT_EQ(mov.value(1, 16), Decimal(500)) << "the balance's unit cost";
  EXPECT_EQ(mov.value(1, 17), Decimal(500));
  EXPECT_EQ(f().text("TxtRow").text(), "1");
  EXPECT_EQ(f().text("TxtProducto").text(), "");
  EXPECT_EQ(f().text("TxtNomProducto").text(), "ARROZ 500 G");
  EXPECT_EQ(f().text("TxtCantidad").text(), "1");

  // One header with its token, one line; the header's id on the screen.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_conc = 'CAJA01' AND tmp_modulo = "
                   "'pos' AND tmp_empresa = 7 AND LENGTH(tmp_token) = 32 AND tmp_comp = 'FP' AND "
                   "tmp_nit = 222222222222 AND tmp_zon = 'Z1' AND tmp_suc = 'S01' AND "
                   "tmp_conc = 'CAJA01' AND tmp_fecha = CURDATE()"),
            1);
  const long long id = contar("SELECT tmp_id FROM tmp_cabeza WHERE tmp_conc = 'CAJA01'");
  EXPECT_EQ(f().text("TxtTmpId").text(), std::to_string(id));
  EXPECT_EQ(f().venta().tmpId, id);
  const auto filas = filasTmp();
  ASSERT_EQ(filas.size(), 1u);
  EXPECT_EQ(mov.textMatrix(1, 14) + " P001 1 500 500 1000 1000 0 0", filas[0]);

  // The accounting lines and the totals.
  EXPECT_EQ(tipos(), "ST DS IN CS IV RF RV RC ");
  EXPECT_EQ(f().text("TXTSUBTOT").value(), Decimal(1000));
  EXPECT_EQ(f().text("TXTTOTIVA").value(), Decimal(190));
  EXPECT_EQ(f().text("TxtTOTAL").value(), Decimal(1190));
  EXPECT_EQ(f().text("TXTPOLEDIS").value(), Decimal(1190));

  // The same product again: a second line and work row under the same header.
  escanear("P001");
  EXPECT_EQ(mov.rows(), 3);
  EXPECT_EQ(filasTmp().size(), 2u);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_conc = 'CAJA01'"), 1);
  EXPECT_EQ(f().grid("VsFlexContab").rows(), 9) << "merged into the same rows";
  EXPECT_EQ(f().text("TxtTOTAL").value(), Decimal(2380));
}

TEST_F(SaleScreenLinesTest, AProductWithoutAccountsIsSoldAndTold) {
  root().execute("INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (7, 'F0', 'SIN CUENTAS')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_costo, art_pre_vta1) VALUES (7, 'N001', 'SIN CUENTAS', 'F0', 0, 50, 100)");
  // Each warning shows as the line is merged: the line is in its grid, the
  // sale not yet totalled again.
  const std::string totalAntes = "2 " + f().text("TxtTOTAL").text();
  std::vector<std::string> alAvisar;
  h.onMessage = [&](const forms::headless::Message&) {
    alAvisar.push_back(std::to_string(f().grid("TABMOV").rows()) + " " +
                       f().text("TxtTOTAL").text());
  };
  escanear("N001");
  h.onMessage = nullptr;
  EXPECT_EQ(alAvisar, std::vector<std::string>(3, totalAntes)) << "before the totals";
  EXPECT_EQ(f().text("TxtTOTAL").value(), Decimal(100));
  EXPECT_EQ(f().grid("TABMOV").rows(), 2);
  std::vector<std::string> avisos;
  for (const auto& m : h.messages) {
    EXPECT_EQ(m.title, "Teskal - Valida cuentas contables del producto");
    EXPECT_EQ(m.style, forms::mb::kInformation);
    avisos.push_back(m.text.substr(0, m.text.find('.')));
  }
  EXPECT_EQ(avisos, (std::vector<std::string>{"Este producto no tiene cuenta de Ventas",
                                              "Este producto no tiene cuenta de Inventarios",
                                              "Este producto no tiene cuenta de Costos"}))
      << "the discount's row carries nothing yet";
  h.messages.clear();
  escanear("N001");
  EXPECT_TRUE(h.messages.empty()) << "merged into the blank rows: told once";
}

TEST_F(SaleScreenLinesTest, RefusedEntriesLeaveTheSaleAsItWas) {
  escanear("P001");
  h.messages.clear();
  const std::string antes = pantalla();
  const auto filas = filasTmp();
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    const char* codigo;
    std::string mensaje;
    const char* titulo;
  } casos[] = {
      {"unknown", [] {}, "NOEXISTE", "** No Existe el código de producto dado **",
       "Teskal - Valida Campo Registro"},
      {"no customer", [this] { type(f(), "txtidcliente", "0"); }, "P001",
       "Faltan datos para completar la operación",
       "Teskal - Valida Captura de Registros en Inventario"},
      // The zone comes from the register's settings.
      {"no zone", [this] { setup::text(f().text("txtzon"), ""); }, "P001",
       "Faltan datos para completar la operación",
       "Teskal - Valida Captura de Registros en Inventario"},
      {"no warehouse", [this] { type(f(), "txtbod", "0"); }, "P001",
       "Faltan datos para completar la operación",
       "Teskal - Valida Captura de Registros en Inventario"},
      {"quantity 0", [this] { cantidad("0"); }, "P001", "Faltan datos para completar la operación",
       "Teskal - Valida Captura de Registros en Inventario"},
      {"one more than the stock", [this] { cantidad("10"); }, "P001",
       "Cantidad Insuficiente. Saldo actual = " + std::string(17, ' ') + "9.00",
       "Teskal - Valida Captura de Registros en Inventario"},
  };
  for (const auto& c : casos) {
    h.messages.clear();
    c.preparar();
    escanear(c.codigo);
    ASSERT_EQ(h.messages.size(), 1u) << c.nombre;
    EXPECT_EQ(h.messages[0].text, c.mensaje) << c.nombre;
    EXPECT_EQ(h.messages[0].title, c.titulo) << c.nombre;
    EXPECT_EQ(pantalla(), antes) << c.nombre;
    EXPECT_EQ(filasTmp(), filas) << c.nombre;
    EXPECT_EQ(f().text("TxtNomProducto").text(), "ARROZ 500 G") << c.nombre;
    type(f(), "txtidcliente", "222222222222");
    setup::text(f().text("txtzon"), "Z1");
    type(f(), "txtbod", "3");
    cantidad("1");
  }
  EXPECT_EQ(f().text("TxtProducto").text(), "P001");

  // The stock left exactly: nine more pass (the first line took one).
  h.messages.clear();
  cantidad("9");
  escanear("P001");
  EXPECT_TRUE(h.messages.empty()) << mensaje();
  EXPECT_EQ(filasTmp().size(), 2u);

  // No balance left, so none is obtained: even a quantity below it is refused.
  h.messages.clear();
  cantidad("-1");
  escanear("P001");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Cantidad Insuficiente. Saldo actual = " + std::string(17, ' ') + "0.00");
  EXPECT_EQ(filasTmp().size(), 2u);
}

TEST_F(SaleScreenLinesTest, QuantityCostAndProductsWithoutStockControl) {
  cantidad("1.2345");
  escanear("P001");
  auto& mov = f().grid("TABMOV");
  EXPECT_EQ(mov.value(1, 5), Decimal::fromString("1.234"));
  EXPECT_EQ(mov.value(1, 10), Decimal::fromString("1234"));
  EXPECT_EQ(mov.value(1, 17), Decimal::fromString("617")) << "500 x 1.234";
  EXPECT_EQ(f().text("TxtPoleCanti").value(), Decimal::fromString("1.234"));

  // Not stock controlled: no balance asked (none is kept), the product's cost.
  cantidad("2.5");
  escanear("S001");
  ASSERT_TRUE(h.messages.empty()) << mensaje();
  EXPECT_EQ(mov.value(2, 16), Decimal(300));
  EXPECT_EQ(mov.value(2, 17), Decimal(750));
  EXPECT_EQ(filasTmp()[1].substr(filasTmp()[1].find(' ') + 1), "S001 2.5 300 750 500 1250 0 0");
}

// The product is read in the year of today's date, the server's as the
// keep-alive last read it, not the working date's: with the server past New
// Year the product's withholding rates come from the new year's chart (none
// here), and back in the working year from its own.
TEST_F(SaleScreenLinesTest, TheProductIsReadInTheYearOfTheServersDate) {
  const std::shared_ptr<void> restaurar(nullptr, [this](void*) {
    restoreRoutines({"sp_keepalive_pos"});
    root().execute("CALL SP_DERECHOS_SESION()");
  });
  const struct {
    long long anio;
    unsigned long long retencion;  // puc_por_rrta, 2+2
  } casos[] = {{std::stoll(anio_) + 1, 0}, {std::stoll(anio_), 250}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.anio);
    const std::string a = std::to_string(c.anio);
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_keepalive_pos() SQL SECURITY INVOKER SELECT 1 "
        "AS activa, '" +
        a + "-01-01 00:00:05' AS ahora, '" + a + "/01/01' AS fecha_hoy, 'x' AS msk_hoy");
    root().execute("CALL SP_DERECHOS_SESION()");
    forms::headless::tick(f(), "TIMER2");
    escanear("P001");
    h.messages.clear();  // a rate the chart lacks may be told; the line is added
    ASSERT_FALSE(f().venta().lineas.empty());
    EXPECT_EQ(f().venta().lineas.back().producto.puc_por_rrta.value(), c.retencion);
  }
}

// The lines' and the payments' grids as the screen lays them: width,
// alignment and format of each column, the title rows centred, the payment
// form's choice list.
TEST_F(SaleScreenLinesTest, TheGridsColumnsAsTheScreenLaysThem) {
  using forms::Align;
  constexpr Align L = Align::Left, C = Align::Center, R = Align::Right, G = Align::General;
  struct Col {
    const char* grid;
    int col;
    int width;
    Align align;
    const char* format;
  } cols[] = {
      {"TABMOV", 0, 495, R, ""},           {"TABMOV", 1, 1800, L, ""},
      {"TABMOV", 2, 210, C, ""},           {"TABMOV", 3, 210, C, ""},
      {"TABMOV", 4, 210, C, ""},           {"TABMOV", 5, 1200, R, "#,##0.000"},
      {"TABMOV", 6, 495, G, "0000"},       {"TABMOV", 7, 1395, R, "Currency"},
      {"TABMOV", 8, 405, L, ""},           {"TABMOV", 9, 600, R, "#,###.##"},
      {"TABMOV", 10, 1605, R, "Currency"}, {"TABMOV", 11, 495, G, ""},
      {"TABMOV", 12, 1095, G, ""},         {"TABMOV", 13, 4005, L, ""},
      {"TABMOV", 14, 960, G, ""},          {"TABMOV", 18, 960, G, ""},
      {"VSFPago", 0, 1155, L, ""},         {"VSFPago", 1, 1365, L, ""},
      {"VSFPago", 2, 1410, L, ""},         {"VSFPago", 3, 1485, R, "Currency"},
      {"VSFPago", 4, 1290, L, ""},
  };
  for (const auto& c : cols) {
    SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.col));
    const auto& g = f().grid(c.grid);
    EXPECT_EQ(g.colWidth(c.col), c.width);
    EXPECT_EQ(g.colAlignment(c.col), c.align);
    EXPECT_EQ(g.colFormat(c.col), c.format);
    EXPECT_EQ(g.cellAlignment(0, c.col), C) << "the title centred";
  }
  EXPECT_EQ(f().grid("VSFPago").colComboList(0), "Contado|Crédito");
}

TEST_F(SaleScreenLinesTest, ThePriceListAndTheProductSearch) {
  // The price list is the caption of the screen's label, "1" as laid out;
  // no procedure changes it and nobody types it.
  EXPECT_EQ(f().label("LblLpNum").caption(), "1");
  f().label("LblLpNum").setCaption("2");
  escanear("P001");
  EXPECT_EQ(f().grid("TABMOV").value(1, 7), Decimal(900));
  f().label("LblLpNum").setCaption("7");
  escanear("P001");
  EXPECT_EQ(f().grid("TABMOV").value(2, 7), Decimal(1000)) << "no such list: the first";
  f().label("LblLpNum").setCaption("1");

  // A search closed without a pick leaves the boxes and the sale alone.
  h.standIn("SEEKFORM.dll", "SEEKFORM");
  type(f(), "txtidcliente", "5");
  setup::text(f().text("TxtCliente"), "ANTES");  // the name an earlier search showed
  click(f(), "CMD-CLIENTE");
  click(f(), "CMD-PRODUCTO");
  EXPECT_EQ(f().text("txtidcliente").text(), "5");
  EXPECT_EQ(f().text("TxtCliente").text(), "ANTES");
  EXPECT_EQ(f().grid("TABMOV").rows(), 3);
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "ART");
  EXPECT_EQ(seekformEntrada().ano.str(), anio_);

  // A pick of a product adds its line; one of a customer fills the boxes.
  h.script("SEEKFORM", [](forms::Form& s) {
    seekformSalida().tipo = "ART";
    seekformSalida().codigo = "G15";
    seekformSalida().nombre = "GASEOSA";
    s.close();
  });
  click(f(), "CMD-PRODUCTO");
  EXPECT_EQ(records::Text<20>(f().grid("TABMOV").textMatrix(3, 1)).trimmed(), "P002");
  h.script("SEEKFORM", [](forms::Form& s) {
    seekformSalida().tipo = "TER";
    seekformSalida().nit = 900123456u;
    seekformSalida().nombre = "TIENDA LA 14";
    s.close();
  });
  click(f(), "CMD-CLIENTE");
  EXPECT_EQ(f().text("txtidcliente").text(), "900123456");
  EXPECT_EQ(f().text("TxtCliente").text(), "TIENDA LA 14");
}

TEST_F(SaleScreenLinesTest, DiscountsAsValueOrPercentage) {
  escanear("P002");  // 3,570.00 with VAT at 19 %: 3,000.00 without it
  escanear("P001");  // 1,000.00
  const std::string sinDescuento = pantalla();
  struct Caso {
    const char *tecleado, *porc, *valor;
  } casos[] = {
      {"10%", "10", "357"},  // 10 % x 1.190 x 3,000.00 = 357.00
      {"12", "0.4", "12"},   // 12 / 3,000.00 = 0.4 %
      {"12.345", "0.411", "12.34"},
      {"-5", "0.166", "5"},
      {"1050%", "50", "1785"},  // the thousands are lost: 50 % x 1.19 x 3000
      {"0%", "0", "0"},
  };
  auto& mov = f().grid("TABMOV");
  for (const auto& c : casos) {
    descuento(1, c.tecleado);
    ASSERT_TRUE(h.messages.empty()) << c.tecleado << ": " << mensaje();
    EXPECT_EQ(mov.value(1, 11), Decimal::fromString(c.porc)) << c.tecleado;
    EXPECT_EQ(mov.value(1, 12), Decimal::fromString(c.valor)) << c.tecleado;
    EXPECT_EQ(filasTmp()[0].substr(filasTmp()[0].rfind(' ') + 1), c.valor) << c.tecleado;
    EXPECT_TRUE(f().text("TxtDesc").readOnly()) << c.tecleado;
    EXPECT_EQ(f().text("TxtRow").text(), "") << c.tecleado;
  }
  EXPECT_EQ(pantalla(), sinDescuento) << "0 % takes every discount before it off exactly";
  // 10 % again: DS carries it, the bases move by it; the totals follow.
  descuento(1, "10%");
  auto& ctb = f().grid("VsFlexContab");
  EXPECT_EQ(ctb.value(2, 5), Decimal::fromString("300")) << "357 without VAT";
  EXPECT_EQ(ctb.value(5, 2), Decimal::fromString("3700"));
  EXPECT_EQ(f().text("TXTTOTDESC").value(), Decimal(300));
  EXPECT_EQ(f().text("TxtTOTAL").value(), Decimal(4000 - 300 + 703));

  // A discount needs a selected line; a text that is no number changes nothing.
  click(f(), "CMD-DESCUENTO");
  EXPECT_EQ(mensaje(), "Debe seleccionar un producto ya ingresado para aplicar descuento");
  EXPECT_TRUE(f().text("TxtDesc").readOnly());
  h.messages.clear();
  const std::string antes = pantalla();
  descuento(2, "diez");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(pantalla(), antes);
  // The percentage's sign is taken out of the box as it is read.
  h.messages.clear();
  descuento(2, "diez%");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(f().text("TxtDesc").text(), "diez ");
  EXPECT_EQ(pantalla(), antes);
}

TEST_F(SaleScreenLinesTest, TheDiscountOfALineByItsAmountWithoutVat) {
  struct Caso {
    const char *producto, *tecleado, *porc, *valor;
  } casos[] = {
      {"Q119", "10%", "10", "12"},  // 119.00 with VAT in is 100.00: 11.90 goes up to 12
      {"Q119", "12", "12", "12"},
      {"Q100", "10%", "10", "12"},  // the percentage takes the VAT: 100 x 1.190
      {"Q100", "5%", "5", "6"},
      {"Q100", "12.345", "12.34", "12.34"},
      {"Q000", "0", "0", "0"},  // no percentage of a line of amount zero
  };
  for (const auto& c : casos) {
    click(f(), "CMD-NUEVO");
    escanear(c.producto);
    descuento(1, c.tecleado);
    const std::string caso = std::string(c.producto) + " " + c.tecleado;
    ASSERT_TRUE(h.messages.empty()) << caso << ": " << mensaje();
    EXPECT_EQ(f().grid("TABMOV").value(1, 11), Decimal::fromString(c.porc)) << caso;
    EXPECT_EQ(f().grid("TABMOV").value(1, 12), Decimal::fromString(c.valor)) << caso;
    EXPECT_EQ(f().text("TxtDesc").text(), "") << caso;
  }
}

// A discount is not limited: up to the line's amount the sale comes to zero,
// and one that equals or passes it is taken as typed.
TEST_F(SaleScreenLinesTest, ADiscountIsNotLimitedByTheLine) {
  struct Caso {
    const char *producto, *tecleado, *porc, *valor, *total;  // total: nullptr not looked at
  } casos[] = {
      {"Q100", "150%", "150", "179", nullptr},  // 150 x 1.190 off a line of 100.00
      {"Q100", "100%", "100", "119", nullptr},  // the VAT is in: 119 off 100.00
      {"Q119", "119.01", "119.01", "119.01", nullptr},
      {"Q000", "5", "0", "5", nullptr},
      {"Q100", "100", "100", "100", "0"},
      {"Q119", "100%", "100", "119", "0"},
      {"Q119", "119", "119", "119", "0"},
  };
  for (const auto& c : casos) {
    click(f(), "CMD-NUEVO");
    escanear(c.producto);
    h.messages.clear();
    descuento(1, c.tecleado);
    const std::string caso = std::string(c.producto) + " " + c.tecleado;
    EXPECT_TRUE(h.messages.empty()) << caso << ": " << mensaje();
    EXPECT_EQ(f().grid("TABMOV").value(1, 11), Decimal::fromString(c.porc)) << caso;
    EXPECT_EQ(f().grid("TABMOV").value(1, 12), Decimal::fromString(c.valor)) << caso;
    const std::string fila = filasTmp().back();  // the sale's line, the newest row
    EXPECT_EQ(fila.substr(fila.rfind(' ') + 1), c.valor) << caso;
    if (c.total) {
      EXPECT_EQ(f().text("TxtTOTAL").value(), Decimal::fromString(c.total)) << caso;
    }
  }
}

// A stock line leaves at its balance's unit cost (TRAESALDO), not at the
// cost in force: an issue stored without its cost (as an invoice could)
// leaves 6 worth 5000 (833.33 each), while the cost in force is still 500.
TEST_F(SaleScreenLinesTest, AStockLineLeavesAtItsBalancesUnitCost) {
  root().execute("INSERT INTO movinv_det_" + anio_ +
                 " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
                 "(1, 'P001', 3, -4, 0, 0)");
  escanear("P001");
  ASSERT_TRUE(h.messages.empty()) << mensaje();
  EXPECT_EQ(f().grid("TABMOV").value(1, 16), Decimal::fromString("833.33"));
  EXPECT_EQ(f().grid("TABMOV").value(1, 17), Decimal::fromString("833.33"));
}

// Lines with VAT in their price (one of them discounted) and one without:
// the sale's stored lines carry the base without VAT that the screen's VAT
// row and the voucher take, and the VAT worked out on it.
TEST_F(SaleScreenLinesTest, TheStoredLinesCarryTheBaseWithoutVatTheScreenShows) {
  escanear("P002");  // 3570 with VAT in: 3000
  escanear("Q119");  // 119 with VAT in: 100, less 12 with VAT in (10.08)
  descuento(2, "12");
  escanear("P001");  // 1000 without VAT
  ASSERT_TRUE(h.messages.empty()) << mensaje();
  const auto& contable = f().grid("VsFlexContab");
  int iva = 0;
  while (iva + 1 < contable.rows() && contable.textMatrix(iva + 1, 1) != "IV") ++iva;
  ASSERT_LT(iva + 1, contable.rows());
  EXPECT_EQ(contable.value(iva + 1, 2), Decimal::fromString("4089.92"));
  EXPECT_EQ(f().text("TXTTOTIVA").value(), Decimal(777));

  std::string fecha;
  {
    data::Recordset rs(root(), "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d') AS f");
    fecha = rs["f"].str();
  }
  {
    // Inside its caller's transaction, as the till calls it.
    data::Transaction tx(root());
    root().execute("CALL sp_graba_pos(7, ?, ?, ?, 'ana', '900')",
                   {std::stoll(anio_), fecha, std::stoll(f().text("TxtTmpId").text())});
    tx.commit();
  }
  std::vector<std::string> lineas;
  data::Recordset rs(root(), "SELECT v.ven_cod, v.ven_baseimp, v.ven_iva_val FROM movinv_ven_" +
                                 anio_ + " v JOIN movinv_cab_" + anio_ +
                                 " c ON c.cab_id = v.cab_id WHERE c.cab_num = '900' ORDER BY "
                                 "v.det_id");
  for (; !rs.eof(); rs.moveNext())
    lineas.push_back(rs["ven_cod"].str() + " " + rs["ven_baseimp"].decimal().toString(2) + " " +
                     rs["ven_iva_val"].decimal().toString(2));
  EXPECT_EQ(lineas, (std::vector<std::string>{"P002 3000.00 570.00", "Q119 89.92 17.08",
                                              "P001 1000.00 190.00"}));
}

TEST_F(SaleScreenLinesTest, RemovingALineTakesOutExactlyItsShare) {
  escanear("P001");
  const std::string unaLinea = pantalla();
  const auto filaUna = filasTmp();
  escanear("P002");
  descuento(2, "5%");
  escanear("S001");
  // Meanwhile the masters change: the removal still uses the line's own record.
  root().execute("UPDATE mae_prod_fam SET puc_ingreso = '419999' WHERE empresa = 7");
  clickCell(f(), "TABMOV", 3, 1);
  click(f(), "CMD-BORRAR");
  clickCell(f(), "TABMOV", 2, 1);
  click(f(), "CMD-BORRAR");
  EXPECT_EQ(filasTmp(), filaUna) << "exactly the two lines' work rows went";
  // What the others appended stays, at zero: the service's VAT withheld at 0 %.
  std::string conFilaCero = unaLinea;
  conFilaCero.insert(conFilaCero.rfind('\n') + 1,
                     records::Text<20>("135517").str() + "|RV|0|1000|0|0|0|1|0|\n");
  EXPECT_EQ(pantalla(), conFilaCero);

  // The last line out: the rows stay at zero; the header stays for the sale.
  clickCell(f(), "TABMOV", 1, 1);
  click(f(), "CMD-BORRAR");
  EXPECT_EQ(f().grid("TABMOV").rows(), 1);
  EXPECT_EQ(f().grid("VsFlexContab").rows(), 10);
  EXPECT_EQ(f().text("TxtTOTAL").value(), Decimal(0));
  EXPECT_TRUE(filasTmp().empty());
  EXPECT_EQ(f().grid("TABMOV").row(), 0);

  // The title row, or no line at all: nothing.
  click(f(), "CMD-BORRAR");
  EXPECT_TRUE(h.messages.empty()) << mensaje();
}

// A removed line's place closes up; the lines below keep the numbers they show.
TEST_F(SaleScreenLinesTest, TheLinesBelowARemovedOneKeepTheirNumbers) {
  escanear("P001");
  escanear("P002");
  escanear("S001");
  clickCell(f(), "TABMOV", 2, 1);
  click(f(), "CMD-BORRAR");
  ASSERT_EQ(f().grid("TABMOV").rows(), 3);
  EXPECT_EQ(f().grid("TABMOV").value(1, 0), Decimal(1));
  EXPECT_EQ(f().grid("TABMOV").value(2, 0), Decimal(3));
}

TEST_F(SaleScreenLinesTest, AFailureAtAnyStatementLeavesScreenAndWorkRowsAsTheyWere) {
  // A first line fails in its header, then in its line; a later line, its
  // discount and its removal each fail in their statement. A work row's
  // insert is told under the last column it sets.
  struct Caso {
    const char* nombre;
    int lineasAntes;
    const char* disparador;
    std::function<void()> accion;
    const char* paso = nullptr;  // the step the message names
    const char* cuerpo = "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'";
    const char* mensaje = "falla de prueba";
  } casos[] = {
      {"header", 0, "BEFORE INSERT ON tmp_cabeza", [this] { escanear("P001"); }, "tmp_ven"},
      {"first line", 0, "BEFORE INSERT ON tmp_detalle_inv", [this] { escanear("P001"); },
       "tmp_lot"},
      {"later line", 1, "BEFORE INSERT ON tmp_detalle_inv", [this] { escanear("P001"); },
       "tmp_lot"},
      // Told under the column that refuses its value.
      {"a value its column refuses", 1, "BEFORE INSERT ON tmp_detalle_inv",
       [this] { escanear("P001"); }, "tmp_cod", "SET NEW.tmp_cod = REPEAT('x', 1000)", nullptr},
      {"discount", 1, "BEFORE UPDATE ON tmp_detalle_inv", [this] { descuento(1, "10%"); }},
      {"removal", 1, "BEFORE DELETE ON tmp_detalle_inv",
       [this] {
         clickCell(f(), "TABMOV", 1, 1);
         click(f(), "CMD-BORRAR");
       }},
  };
  for (const auto& c : casos) {
    click(f(), "CMD-NUEVO");
    for (int i = 0; i < c.lineasAntes; ++i) escanear("P002");
    const std::string antes = pantalla();
    const auto filas = filasTmp();
    const long long cabezas = contar("SELECT COUNT(*) FROM tmp_cabeza");
    root().execute(std::string("CREATE TRIGGER tg_falla ") + c.disparador + " FOR EACH ROW " +
                   c.cuerpo);
    h.messages.clear();
    c.accion();
    root().execute("DROP TRIGGER tg_falla");
    ASSERT_EQ(h.messages.size(), 1u) << c.nombre;
    if (c.mensaje) {
      EXPECT_NE(h.messages[0].text.find(c.mensaje), std::string::npos) << c.nombre;
    }
    if (c.paso) {
      EXPECT_NE(h.messages[0].text.find(std::string("Método ") + c.paso + " "), std::string::npos)
          << c.nombre << ": " << h.messages[0].text;
    }
    EXPECT_EQ(pantalla(), antes) << c.nombre;
    EXPECT_EQ(filasTmp(), filas) << c.nombre;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), cabezas) << c.nombre;
    EXPECT_TRUE(f().isOpen()) << c.nombre;
  }

  // A missing work table ends the entry untold, nothing added.
  {
    click(f(), "CMD-NUEVO");
    escanear("P002");
    const std::string antes = pantalla();
    h.messages.clear();
    root().execute("RENAME TABLE tmp_detalle_inv TO tmp_detalle_inv_fuera");
    escanear("P001");
    root().execute("RENAME TABLE tmp_detalle_inv_fuera TO tmp_detalle_inv");
    EXPECT_TRUE(h.messages.empty()) << mensaje();
    EXPECT_EQ(pantalla(), antes);
    EXPECT_TRUE(f().isOpen());
  }

  // A line whose work row vanished: told, and its discount not given.
  click(f(), "CMD-NUEVO");
  escanear("P001");
  root().execute("DELETE FROM tmp_detalle_inv");
  const std::string antes = pantalla();
  h.messages.clear();
  descuento(1, "10%");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(pantalla(), antes);
}

TEST_F(SaleScreenLinesTest, TheEntryCommandsAndTheClearing) {
  // Enter on an empty or blank product box does nothing.
  escanear("");
  escanear("   ");
  EXPECT_EQ(f().grid("TABMOV").rows(), 1);
  EXPECT_TRUE(h.messages.empty());
  // The quantity box opens with its button and closes with Enter.
  EXPECT_TRUE(f().text("TxtCantidad").readOnly());
  cantidad("2");
  EXPECT_TRUE(f().text("TxtCantidad").readOnly());
  EXPECT_EQ(f().text("TxtCantidad").text(), "2");
  escanear("P001");
  EXPECT_EQ(f().grid("TABMOV").value(1, 5), Decimal(2));
  // A quantity that is no number is told and stays open to be mended.
  cantidad("2a");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("El valor \"2a\" no es un número válido", 0), 0u) << mensaje();
  EXPECT_FALSE(f().text("TxtCantidad").readOnly());
  EXPECT_TRUE(f().text("TxtCantidad").hasFocus());
  type(f(), "TxtCantidad", "1");
  press(f(), vk::kReturn);
  EXPECT_TRUE(f().text("TxtCantidad").readOnly());
  EXPECT_TRUE(f().text("TxtProducto").hasFocus());
  h.messages.clear();
  // A click on a line shows it.
  setup::text(f().text("TxtNomProducto"), "");  // shown by the form, blanked to see it shown again
  clickCell(f(), "TABMOV", 1, 1);
  EXPECT_EQ(f().text("TxtRow").text(), "1");
  EXPECT_EQ(f().text("TxtNomProducto").text(), "ARROZ 500 G");
  EXPECT_EQ(f().label("LblIdDet").caption(), f().grid("TABMOV").textMatrix(1, 14));
  // Delete in the payment grid recounts the paid total, title row or not.
  // Its rows as the payment buttons add them; the current row the title row,
  // as the grid has it before any click.
  auto& pago = f().grid("VSFPago");
  setup::rows(pago, 3);
  setup::cell(pago, 1, 0, "Contado");
  setup::cell(pago, 1, 3, Decimal(1000));
  setup::cell(pago, 2, 0, "Contado");
  setup::cell(pago, 2, 3, Decimal::fromString("500.559"));
  setup::current(pago, 0, 0);
  forms::headless::focus(f(), "VSFPago");
  forms::headless::keyUp(f(), vk::kDelete);
  EXPECT_EQ(pago.rows(), 3);
  EXPECT_EQ(f().text("TxtTotalRec").value(), Decimal::fromString("1500.55"));
  clickCell(f(), "VSFPago", 1, 0);
  forms::headless::keyUp(f(), vk::kDelete);
  EXPECT_EQ(pago.rows(), 2);
  EXPECT_EQ(f().text("TxtTotalRec").value(), Decimal::fromString("500.55"));

  // The buttons without a procedure do nothing.
  const std::size_t mostrados = h.shown.size();
  const std::string antes = pantalla();
  std::vector<std::string> sinProcedimiento = {"CMD-CHEQUE", "CMD-CREDITO", "CMD-SEPARA",
                                               "CMD-Usuario", "CMD-REPORTES1"};
  for (int i = 1; i <= 12; ++i) sinProcedimiento.push_back("CMD-PROD" + std::to_string(i));
  for (const auto& boton : sinProcedimiento) click(f(), boton);
  EXPECT_EQ(h.shown.size(), mostrados);
  EXPECT_TRUE(h.messages.empty()) << mensaje();
  EXPECT_EQ(pantalla(), antes);

  // The clearing: a new sale with nothing of the last one's lines, and
  // totals of nothing but the net subtotal, which keeps the last sale's
  // until the next totalling.
  const std::string neto = f().text("TXTSUBTOTNETO").text();
  EXPECT_FALSE(f().text("TXTSUBTOTNETO").value().isZero());
  click(f(), "CMD-NUEVO");
  for (const char* t : {"TXTSUBTOT", "TXTTOTDESC", "TXTTOTIVA", "TxtTOTAL"})
    EXPECT_TRUE(f().text(t).value().isZero()) << t << ": " << f().text(t).text();
  EXPECT_EQ(f().text("TXTSUBTOTNETO").text(), neto);
  EXPECT_EQ(f().text("TxtTmpId").text(), "0");
  EXPECT_EQ(f().venta().lineas.size(), 0u);
  EXPECT_EQ(f().grid("VsFlexContab").rows(), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_conc = 'CAJA01'"), 0);
  escanear("P001");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_conc = 'CAJA01'"), 1);
  EXPECT_EQ(f().text("TxtRow").text(), "1");
}

}  // namespace
