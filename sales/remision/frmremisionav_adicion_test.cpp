// The travel delivery note's line entry headless against the real database,
// on an ordinary user's session: lines added with their principal, serials,
// lots and ticket, each check with its focus, the stock and the sale below
// cost, a failure that leaves nothing, and the totals of sp_av_totremision.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremisionav.h"
#include "sales/viaje/frmtiquetea.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kFaltanLinea = "Faltan datos para completar la operación";
// A fault found on this side (error 2000) told with the whole error record:
// kind, code and status as their bytes (a blank where a byte shows nothing),
// the status in nine digits with its sign on the last, status text and
// description at 256 characters.
const std::string kErrorNoCliente =
    "-  Error No. 1 \u00D0  @ 14746725yHY000" + std::string(251, ' ') +
    "Falló la comunicación con el servidor de base de datos" + std::string(202, ' ');

class AdicionViajesTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_linea");
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"mae_comprobantes", "mae_productos", "mae_productos_rp", "mae_terceros", "tervinculo",
          "mae_bodegas", "mae_iva", "tmp_cabeza", "tmp_detalle_inv", "tmp_detalle_ser",
          "tmp_detalle_lot", "tmp_sel_ser", "tmp_sel_lot", "movinv_det_2024", "movinv_cab_2024",
          "tmp_tkt_cab", "mae_sucursales", "mae_zonas"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "zaraveva";
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla, "
        "com_fac_desc, com_fac_costo) VALUES (1, 'RV', 'Remisión de viajes', 1, 0, 1, 0)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES (1, 'EI', "
        "'Entrada', 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_inc_iva, "
        "art_controlex, art_serie, art_lote, art_costo, art_pre_vta1, art_tipoprod, "
        "art_ing_ter, art_formulario) VALUES "
        "(1, 'HTL', 'Noche de hotel', '01', 1, 0, 0, 0, 0, 119000, 'SE', 1, ''), "
        "(1, 'TKT', 'Tiquete aéreo', '', 0, 0, 0, 0, 0, 0, 'SE', 0, 'TiqueteA'), "
        "(1, 'PS', 'Maleta', '01', 0, 1, 1, 0, 80, 5000, 'PT', 0, ''), "
        "(1, 'PL', 'Kit de viaje', '01', 0, 1, 0, 1, 5, 2000, 'PT', 0, '')");
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '01', 19)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, ter_descontinuado) VALUES "
        "(800100200, 'Viajes Andinos', 0), (900111222, 'Hotel Playa', 0), "
        "(900333444, 'Aerolínea del Sur', 0), (71000, 'Vendedora Ruiz', 0)");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, bodega, zona, centro, vendedor, lp) "
        "VALUES (1, '01', 'Principal', 3, 'Z1', 'C1', 71000, 0)");
    root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'Zona norte')");
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (900111222, 25), "
        "(900333444, 25)");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes) VALUES "
        "(1, 3, 'Norte', 1, 1)");
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, 1, 'EI', '1', '2024-02-01', 'Activo')");
    for (const char* p : {"PS", "PL"})
      root().execute(
          "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
          "det_total, det_inv) VALUES (1, ?, 3, 10, 4000, 40000, 1)",
          {std::string(p)});
    signIn(uniqueId("rva"), "U");
    const std::string u = linkageUsuario().usuario.trimmed();
    grant(u, "emp", "1", "");
    grant(u, "com", "RV", "", "RV");
    grant(u, "bod", "3", "", "3");
    grant(u, "op", "53", "");
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20240229u;
    for (const char* n : {"FRMENTREGA", "FRMLEGALIZAZELQUOR", "FrmAutoriza", "FrmTiqueteA",
                          "FrmVCostoVenta", "FRMSSERIES", "FRMSLOTES"})
      h.standIn("", n);
  }

  std::shared_ptr<FRMREMISIONAV> abrir() {
    auto f = h.open<FRMREMISIONAV>();
    hl::chooseIndex(*f, "CboCom", 0);
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", "800100200");
    hl::press(*f, vk::kReturn);
    for (const auto& [caja, valor] :
         {std::pair{"txtSuc", "01"}, {"txtVen", "71000"}, {"Txtzon", "Z1"}, {"TxtNum", "100"}})
      hl::type(*f, caja, valor);
    hl::focus(*f, "TxtConcepto");
    return f;
  }
  // A line typed as the user does: the product checked, its quantity, the
  // warehouse of a stock product checked, the price as the list gave it.
  static void teclear(FRMREMISIONAV& f, const char* cod, const char* cantidad,
                      const char* bodega = "3") {
    hl::focus(f, "TxtCod");
    hl::type(f, "TxtCod", cod);
    hl::press(f, vk::kReturn);
    hl::type(f, "TxtCantidad", cantidad);
    if (!bodega) return;
    hl::type(f, "TxtBod", bodega);
    hl::press(f, vk::kReturn);
  }
  // The discount boxes shown: the note keeps them hidden, and their
  // procedures run only while a box is shown.
  static void mostrarDescuento(FRMREMISIONAV& f) {
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) hl::setup::visible(f.text(n), true);
  }
  void series(bool acepta) {
    h.script("FRMSSERIES", [this, acepta](Form&) {
      for (const char* s : {"S-1", "S-2"})
        root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                       {lkSerie().seleccion.trimmed(), std::string(s)});
      if (acepta) lkSerie().aceptado = "S";
    });
  }
  long long contar(const std::string& sql, std::vector<data::Value> p = {}) {
    data::Recordset rs;
    rs.open(root(), sql, p);
    return rs.field(std::size_t{0}).decimal().toInt64();
  }
  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) {
      std::string s;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) s += (i ? "|" : "") + rs.field(i).str();
      r.push_back(s);
    }
    return r;
  }
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }
  std::string foco(const Form& f) const { return f.focused() ? f.focused()->name() : ""; }
};

// After each line the discount boxes are open and opaque for a type that
// allows discounts, shut and transparent for one that does not.
TEST_F(AdicionViajesTest, AfterALineTheDiscountBoxesFollowTheType) {
  for (int descuento : {1, 0}) {
    SCOPED_TRACE(descuento);
    root().execute("UPDATE mae_comprobantes SET com_fac_desc = ? WHERE com_cod = 'RV'",
                   {descuento});
    auto f = abrir();
    teclear(*f, "HTL", "1", nullptr);
    hl::click(*f, "CMDADD");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) {
      SCOPED_TRACE(n);
      EXPECT_EQ(f->text(n).enabled(), descuento == 1);
      EXPECT_EQ(f->text(n).transparent(), descuento == 0);
      EXPECT_FALSE(f->text(n).visible());
    }
    hl::closeBox(*f);
  }
}

TEST_F(AdicionViajesTest, LinesAreAddedWithTheirPrincipalSerialsAndTotals) {
  auto f = abrir();
  // A hotel night sold for its principal, VAT included in the price.
  teclear(*f, "HTL", "2", nullptr);
  hl::chooseIndex(*f, "cbomandante", 1);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_NE(f->tmpId(), 0);
  EXPECT_FALSE(f->combo("CboCom").enabled());
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_EQ(foco(*f), "TxtCod");
  EXPECT_EQ(f->text("TxtCod").text(), "");
  // A service is delivered from no warehouse of its own.
  EXPECT_FALSE(f->text("TxtBod").enabled());
  // A serial line, its picker accepted; its warehouse stays for the next line.
  series(true);
  teclear(*f, "PS", "2");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  EXPECT_EQ(f->text("TxtBod").text(), "3");
  // The service keeps warehouse 0, its box being off: not the branch's.
  EXPECT_EQ(filas("SELECT tmp_cod, tmp_cantidad, tmp_valort, tmp_baseimp, tmp_nit_mandante, "
                  "tmp_bod, tmp_cosuni FROM tmp_detalle_inv ORDER BY tmp_id_det"),
            (std::vector<std::string>{"HTL|2.0000|238000.00|200000.0000|900111222|0|0.0000",
                                      "PS|2.0000|10000.00|10000.0000|0|3|4000.0000"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_sel_ser"), 0);
  const Grid& g = f->grid("TABMOV");
  EXPECT_EQ(g.textMatrix(1, 1), "HTL");
  // The principal in both its columns, the first showing its name; a line
  // of no principal leaves them blank; "id tkt" is zero for a line without
  // a ticket.
  EXPECT_EQ(g.textMatrix(1, 26), "900111222");
  EXPECT_EQ(g.displayText(1, 26), "Hotel Playa");
  EXPECT_EQ(g.textMatrix(1, 27), "900111222");
  for (int c : {26, 27}) EXPECT_EQ(g.textMatrix(2, c), "") << c;
  for (int fila : {1, 2}) EXPECT_EQ(g.textMatrix(fila, 29), "0") << fila;
  // The totals: values without included taxes, VAT on the bases.
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "210000.00");
  EXPECT_EQ(f->text("TXTTOTIVA").value().toString(2), "39900.00");
  EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), "249900.00");
  // A serial picker closed: nothing of the line.
  series(false);
  teclear(*f, "PS", "1");
  hl::click(*f, "CMDADD");
  EXPECT_EQ(ultimo(), "No se ingresaron Series. Repita el proceso.");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
  EXPECT_EQ(f->text("TxtCod").text(), "PS");
}

// The project is the note's, in its header row: the line row names none of
// its own, and neither does the currency.
TEST_F(AdicionViajesTest, TheProjectStaysInTheHeaderRowAndTheLineRowHasNone) {
  root().execute("DELETE FROM mae_proyectos");
  root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'Feria')");
  root().execute("UPDATE mae_comprobantes SET com_proy = 1 WHERE com_cod = 'RV'");
  auto f = abrir();
  ASSERT_TRUE(f->text("TxtProy").enabled());
  hl::focus(*f, "TxtProy");
  hl::type(*f, "TxtProy", "P1");
  teclear(*f, "HTL", "1", nullptr);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_proy FROM tmp_cabeza"), (std::vector<std::string>{"P1"}));
  EXPECT_EQ(filas("SELECT CONCAT(tmp_cod, '|', tmp_dproy, '|', tmp_mon) FROM tmp_detalle_inv"),
            (std::vector<std::string>{"HTL||"}));
}

// A zone box left blank takes the zone of the branch checked, not the zone
// the box was checked with last (a blank zone, refused on leaving the box).
TEST_F(AdicionViajesTest, ABlankZoneTakesTheBranchsZoneAfterAZoneCheck) {
  root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z2', 'Zona sur')");
  auto f = abrir();
  hl::focus(*f, "Txtzon");
  hl::type(*f, "Txtzon", "Z2");
  teclear(*f, "HTL", "1", nullptr);
  ASSERT_TRUE(h.messages.empty()) << ultimo();
  hl::focus(*f, "Txtzon");
  hl::type(*f, "Txtzon", "");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), 1u) << ultimo();
  EXPECT_EQ(h.messages[0].text, "** No Existe la Zona **");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(f->text("Txtzon").text(), "Z1");
  EXPECT_EQ(filas("SELECT tmp_zon FROM tmp_cabeza"), (std::vector<std::string>{"Z1"}));
}

// A rate included in the price divides by 100 and its whole percent: 102 at
// 2.50 % is 100 of base (not 99.51).
TEST_F(AdicionViajesTest, AnIncludedRateDividesByItsWholePercent) {
  root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '02', 2.5)");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_inc_iva, "
      "art_controlex, art_serie, art_lote, art_costo, art_pre_vta1, art_tipoprod, "
      "art_ing_ter, art_formulario) VALUES "
      "(1, 'SEG', 'Seguro de viaje', '02', 1, 0, 0, 0, 0, 102, 'SE', 0, '')");
  auto f = abrir();
  teclear(*f, "SEG", "1", nullptr);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_valort, tmp_baseimp FROM tmp_detalle_inv"),
            (std::vector<std::string>{"102.00|100.0000"}));
}

// The product check totals nothing; adding works the line out from its
// boxes: a quantity typed without Enter still takes its range's price.
TEST_F(AdicionViajesTest, AddingPricesTheLineByItsQuantitysRange) {
  root().execute(
      "INSERT INTO mae_productos_rp (empresa, rp_codigo, rp_row, rp_ini, rp_fin, rp_pv) VALUES "
      "(1, 'HTL', 1, 2, 9, 100000)");
  auto f = abrir();
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "HTL");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtValor").text(), "");
  teclear(*f, "HTL", "2", nullptr);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_valoru, tmp_valort FROM tmp_detalle_inv"),
            std::vector<std::string>{"100000.0000|200000.00"});
}

// The first line writes the capture's header row of the sales module with
// the purchase order and the signatures; the grid row carries the product's
// VAT account and the discount lock.
TEST_F(AdicionViajesTest, TheFirstLineWritesTheHeaderRowAndTheLinesAccount) {
  root().execute("UPDATE mae_iva SET puc_gen = '24080101' WHERE cod = '01'");
  auto f = abrir();
  for (const auto& [caja, valor] : {std::pair{"txtOdc", "OC-77"}, {"TxtElaboro", "Ana Ruiz"}})
    hl::type(*f, caja, valor);
  teclear(*f, "HTL", "1", nullptr);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_modulo, tmp_odc, LENGTH(tmp_odc_fec), tmp_elaboro FROM tmp_cabeza"),
            std::vector<std::string>{"ven|OC-77|10|Ana Ruiz"});
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 17), "24080101");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 21), "");
  EXPECT_EQ(f->grid("TABMOV").value(1, 23).toString(0), "0");
}

// The header row is dated by the three date boxes as they stand when the
// first line is checked: a day typed in a whole month's list, and a month
// the browser's boxes show after the day box was last left.
TEST_F(AdicionViajesTest, TheHeaderRowTakesTheDateTheBoxesShowAtTheLine) {
  struct Caso {
    unsigned lista;
    const char *mes, *dia, *fecha;
  };
  for (const Caso& c : {Caso{20240200u, nullptr, "15", "2024-02-15"},
                        Caso{20240229u, "03", nullptr, "2024-03-29"}}) {
    SCOPED_TRACE(c.fecha);
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM tmp_detalle_inv");
    linkageFrmmovven().fecha = c.lista;
    auto f = abrir();
    if (c.dia) {
      hl::focus(*f, "TXTDIA");
      hl::type(*f, "TXTDIA", c.dia);
    }
    if (c.mes) hl::setup::text(f->text("TXTMES"), c.mes);
    teclear(*f, "HTL", "1", nullptr);
    hl::click(*f, "CMDADD");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    EXPECT_EQ(filas("SELECT tmp_fecha FROM tmp_cabeza"), std::vector<std::string>{c.fecha});
    hl::closeBox(*f);
  }
}

// The line's discount is worked out again from its percentage, which keeps
// four decimals: a value typed is turned into its percentage first, so
// 123,456.78 of 1,000,000.00 (12.3456 %) is written as 123,456.00. The
// taxable base is the line's value, signed, or, when the price includes a
// tax, value less discount without it; the totals take the discount off
// once.
TEST_F(AdicionViajesTest, TheDiscountIsWorkedOutFromItsPercentage) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_controlex, "
      "art_pre_vta1, art_tipoprod, art_formulario) VALUES "
      "(1, 'TUR', 'Paquete turístico', '', 0, 1000000, 'SE', '')");
  // Within the products' ceiling: no administrator asked.
  root().execute("UPDATE mae_productos SET art_tope_desc = 50 WHERE art_codigo IN ('TUR', 'HTL')");
  const struct {
    const char *producto, *caja, *tecleado, *fila;
    const char* totales;  // subtotal|discount|VAT|total
    const char* cantidad = "1";
  } casos[] = {
      {"TUR", "TxtValDesc", "123456.78", "1000000.00|123456.00|1000000.0000",
       "1000000.00|123456.00|0.00|876544.00"},
      {"TUR", "TxtPorDesc", "1.2345", "1000000.00|12345.00|1000000.0000",
       "1000000.00|12345.00|0.00|987655.00"},
      {"TUR", "TxtPorDesc", "1.2345", "-1000000.00|12345.00|-1000000.0000",
       "1000000.00|12345.00|0.00|987655.00", "-1"},
      {"HTL", "TxtValDesc", "11900", "119000.00|11900.00|90000.0000",
       "100000.00|10000.00|17100.00|107100.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.caja) + " " + c.tecleado);
    root().execute("DELETE FROM tmp_detalle_inv");
    auto f = abrir();
    hl::focus(*f, "TxtCod");
    hl::type(*f, "TxtCod", c.producto);
    hl::press(*f, vk::kReturn);
    hl::focus(*f, "TxtCantidad");
    hl::type(*f, "TxtCantidad", c.cantidad);
    hl::press(*f, vk::kReturn);
    mostrarDescuento(*f);
    hl::focus(*f, c.caja);
    hl::type(*f, c.caja, c.tecleado);
    hl::press(*f, vk::kReturn);
    hl::click(*f, "CMDADD");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    EXPECT_EQ(filas("SELECT tmp_valort, tmp_valdesc, tmp_baseimp FROM tmp_detalle_inv"),
              std::vector<std::string>{c.fila});
    std::string totales;
    for (const char* caja : {"TXTSUBTOT", "TXTTOTDESC", "TXTTOTIVA", "TxtTOTAL"})
      totales += (totales.empty() ? "" : "|") + f->text(caja).value().toString(2);
    EXPECT_EQ(totales, c.totales);
    hl::closeBox(*f);
  }
}

TEST_F(AdicionViajesTest, ALineChosenInTheGridShowsItsProductAndWarehouse) {
  auto f = abrir();
  teclear(*f, "HTL", "1", nullptr);
  hl::click(*f, "CMDADD");
  series(true);
  teclear(*f, "PS", "2");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  const struct {
    int fila;
    const char *producto, *bodega;
  } casos[] = {{1, "Noche de hotel", ""}, {2, "Maleta", "Norte"}};  // a service: no warehouse
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fila);
    hl::clickCell(*f, "TABMOV", c.fila, 1);
    EXPECT_EQ(f->label("LblRow").caption(), std::to_string(c.fila));
    EXPECT_EQ(f->label("LblNomArt").caption(), c.producto);
    EXPECT_EQ(f->label("LblNomBod").caption(), c.bodega);
  }
  // A line added now is linked to the line the label shows.
  const std::string elegida = f->grid("TABMOV").textMatrix(2, 16);
  ASSERT_NE(elegida, "");
  teclear(*f, "HTL", "1", nullptr);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 4) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_id_ldet FROM tmp_detalle_inv WHERE tmp_cod = 'HTL' "
                  "ORDER BY tmp_id_ldet DESC LIMIT 1"),
            std::vector<std::string>{elegida});
  // The serial picker is handed that same line id.
  unsigned long long idPicker = 0;
  h.script("FRMSSERIES", [this, &idPicker](Form&) {
    idPicker = lkSerie().idDet.value();
    for (const char* s : {"S-3", "S-4"})
      root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                     {lkSerie().seleccion.trimmed(), std::string(s)});
    lkSerie().aceptado = "S";
  });
  teclear(*f, "PS", "2");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 5) << ultimo();
  EXPECT_EQ(std::to_string(idPicker), elegida);
  // A product gone from the master is told in the name box, not refused.
  root().execute("DELETE FROM mae_productos WHERE art_codigo = 'HTL'");
  h.messages.clear();
  hl::clickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->label("LblNomArt").caption(), "** No Existe Producto **");
  EXPECT_TRUE(h.messages.empty()) << ultimo();
}

TEST_F(AdicionViajesTest, ALongConceptWithAccentsStartsTheCapture) {
  auto f = abrir();
  // 499 letters and an accented one across the work row's 500 characters.
  const std::string concepto = std::string(499, 'a') + "ñandú";
  hl::type(*f, "TxtConcepto", concepto);
  teclear(*f, "HTL", "1", nullptr);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_conc FROM tmp_cabeza"),
            std::vector<std::string>{std::string(499, 'a') + "ñ"});
}

// The line's comment keeps its first 1 500 characters: accented letters, two
// bytes each, lose none of them.
TEST_F(AdicionViajesTest, ALongAccentedCommentKeepsItsFirst1500Characters) {
  auto f = abrir();
  std::string comentario;
  for (int i = 0; i < 750; ++i) comentario += "ñ";
  teclear(*f, "HTL", "1", nullptr);
  hl::focus(*f, "TxtConc");
  hl::type(*f, "TxtConc", comentario + std::string(850, 'a'));
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_comenta FROM tmp_detalle_inv"),
            std::vector<std::string>{comentario + std::string(750, 'a')});
}

TEST_F(AdicionViajesTest, AStockLineOnTheWarehouseKeptTakesTheStockCost) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_inc_iva, "
      "art_controlex, art_serie, art_lote, art_costo, art_pre_vta1, art_tipoprod, art_ing_ter, "
      "art_formulario) VALUES (1, 'GT', 'Guía turística', '01', 0, 1, 0, 0, 0, 6000, 'PT', 0, "
      "'')");
  root().execute(
      "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total, det_inv) VALUES (1, 'GT', 3, 10, 2500, 25000, 1)");
  auto f = abrir();
  teclear(*f, "GT", "1");  // the warehouse typed: its check shows the cost
  hl::click(*f, "CMDADD");
  teclear(*f, "GT", "3", nullptr);  // the warehouse kept from the line before
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_bod, tmp_cosuni, tmp_total FROM tmp_detalle_inv ORDER BY "
                  "tmp_id_det"),
            (std::vector<std::string>{"3|2500.0000|2500.00", "3|2500.0000|7500.00"}));
}

TEST_F(AdicionViajesTest, EachCheckStopsTheLineWithItsFocus) {
  const struct {
    const char* nombre;
    void (*preparar)(FRMREMISIONAV&);
    std::string mensaje;
    const char* foco;
    bool preguntaTercero = false;  // leaving customer 0 asks to create it: No
  } casos[] = {
      {"no customer", [](FRMREMISIONAV& f) { hl::type(f, "TxtIDCliente", "0"); }, kFaltanLinea,
       "TxtIDCliente", true},
      {"no branch", [](FRMREMISIONAV& f) { hl::type(f, "txtSuc", ""); }, kFaltanLinea, "txtSuc"},
      {"no seller", [](FRMREMISIONAV& f) { hl::type(f, "txtVen", "0"); }, kFaltanLinea, "txtVen"},
      {"no product", [](FRMREMISIONAV& f) { hl::type(f, "TxtCod", ""); }, kFaltanLinea, "TxtCod"},
      {"no quantity", [](FRMREMISIONAV& f) { hl::type(f, "TxtCantidad", "0"); }, kFaltanLinea,
       "TxtCantidad"},
      {"no warehouse", [](FRMREMISIONAV& f) { hl::type(f, "TxtBod", ""); }, kFaltanLinea, "TxtBod"},
      {"short stock", [](FRMREMISIONAV& f) { hl::type(f, "TxtCantidad", "11"); },
       "Cantidad Insuficiente. Saldo actual = " + std::string(16, ' ') + "10.00", "TxtCantidad"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = abrir();
    teclear(*f, "PL", "2");
    h.messages.clear();
    c.preparar(*f);
    if (c.preguntaTercero) h.answers.push_back(mb::kNo);
    hl::click(*f, "CMDADD");
    EXPECT_EQ(ultimo(), c.mensaje);
    EXPECT_EQ(foco(*f), c.foco);
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    hl::closeBox(*f);
  }
}

// A price at or below the stock's cost asks the administrator: refused, the
// line stops; authorised, it is added. A work order's line passes the stock.
TEST_F(AdicionViajesTest, ASaleBelowCostAsksAndAWorkOrderPassesTheStock) {
  root().execute("UPDATE mae_comprobantes SET com_fac_costo = 1");
  for (const char* respuesta : {"N", "S"}) {
    SCOPED_TRACE(respuesta);
    h.messages.clear();
    auto f = abrir();
    h.script("FrmVCostoVenta", [respuesta](Form&) {
      EXPECT_EQ(datosValidaCostoVenta().costo.value(), 400000u);
      EXPECT_EQ(datosValidaCostoVenta().precio.value(), 300000u);
      datosValidaCostoVenta().respuesta = respuesta;
    });
    if (*respuesta == 'S')
      h.script("FRMSLOTES", [this](Form&) {
        root().execute(
            "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, 'L1', 1)",
            {lkLote().seleccion.trimmed()});
        lkLote().aceptado = "S";
      });
    teclear(*f, "PL", "1");
    hl::type(*f, "TxtValUni", "3000");
    hl::press(*f, vk::kReturn);
    hl::click(*f, "CMDADD");
    if (*respuesta == 'N') {
      EXPECT_EQ(ultimo(), "Operación NO autorizada" + std::string(15 + 16, ' ') + "10.00");
      EXPECT_EQ(foco(*f), "TxtCantidad");
      EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    } else {
      EXPECT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
      EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot"), 1);
    }
    hl::closeBox(*f);
  }
  // Lines of a work order: no picker, the stock raised by the quantity.
  auto f = abrir();
  hl::click(*f, "CMDZELQUOR");
  teclear(*f, "PS", "12");
  hl::type(*f, "TxtValUni", "9000");
  hl::press(*f, vk::kReturn);
  hl::click(*f, "CMDADD");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
}

// The net price the cost is compared with is the line's value less the
// discount its box shows: 2.43 % of 4,100.00 is 99.63, shown as 100, so the
// net price is 4,000.00, the stock's cost, and the sale asks.
TEST_F(AdicionViajesTest, TheNetPriceComparedWithTheCostIsTheBoxesValueLessTheirDiscount) {
  root().execute("UPDATE mae_comprobantes SET com_fac_costo = 1");
  root().execute("UPDATE mae_productos SET art_tope_desc = 50 WHERE art_codigo = 'PL'");
  auto f = abrir();
  bool preguntado = false;
  h.script("FrmVCostoVenta", [&preguntado](Form&) {
    preguntado = true;
    EXPECT_EQ(datosValidaCostoVenta().costo.value(), 400000u);
    EXPECT_EQ(datosValidaCostoVenta().precio.value(), 400000u);
    datosValidaCostoVenta().respuesta = "N";
  });
  teclear(*f, "PL", "1");
  hl::type(*f, "TxtValUni", "4100");
  hl::press(*f, vk::kReturn);
  mostrarDescuento(*f);
  hl::focus(*f, "TxtPorDesc");
  hl::type(*f, "TxtPorDesc", "2.43");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(f->text("TxtValDesc").value().toString(2), "100.00");
  hl::click(*f, "CMDADD");
  EXPECT_TRUE(preguntado);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  hl::closeBox(*f);
}

// A ticket product: the dialog's saved ticket becomes the line, its total
// the price and its provider the principal; closed unsaved, the line stays
// open.
TEST_F(AdicionViajesTest, ATicketSavedInItsDialogIsAddedAsTheLine) {
  auto f = abrir();
  h.script("FrmTiqueteA", [](Form&) {});
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "TKT");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->text("TxtCod").text(), "TKT");
  root().execute(
      "INSERT INTO tmp_tkt_cab (tmp_tkt_prov, tmp_tkt_total) VALUES (900333444, 850000)");
  const long long tkt = contar("SELECT MAX(tmp_tkt_id) FROM tmp_tkt_cab");
  h.script("FrmTiqueteA", [tkt](Form&) {
    EXPECT_EQ(linkageAvForma().producto.trimmed(), "TKT");
    linkageAvTkt().idTiquete = static_cast<unsigned long long>(tkt);
    linkageAvTkt().nitProveedor = 900333444u;
    linkageAvTkt().total = 85000000u;
    linkageAvTkt().grabado = "S";
  });
  hl::focus(*f, "TxtCod");
  hl::type(*f, "TxtCod", "");
  hl::type(*f, "TxtCod", "TKT");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  EXPECT_EQ(filas("SELECT tmp_cod, tmp_valoru, tmp_valort, tmp_nit_mandante, tmp_id_tiquete "
                  "FROM tmp_detalle_inv"),
            std::vector<std::string>{"TKT|850000.0000|850000.00|900333444|" + std::to_string(tkt)});
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 29), std::to_string(tkt));
  EXPECT_EQ(f->grid("TABMOV").displayText(1, 26), "Aerolínea del Sur");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 27), "900333444");
  // The ticket stays in its record after the line; the next product's check
  // is what starts it afresh.
  EXPECT_EQ(linkageAvTkt().grabado.str(), "S");
  EXPECT_EQ(linkageAvTkt().idTiquete.value(), static_cast<unsigned long long>(tkt));
  // A refused code leaves it too, and the dialog's record gets the code as
  // typed on every check.
  hl::type(*f, "TxtCod", "NOEXISTE");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
  EXPECT_EQ(linkageAvTkt().grabado.str(), "S");
  EXPECT_EQ(linkageAvTkt().idTiquete.value(), static_cast<unsigned long long>(tkt));
  EXPECT_EQ(linkageAvForma().producto.trimmed(), "NOEXISTE");
  hl::type(*f, "TxtCod", "HTL");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(linkageAvTkt().grabado.str(), "N");
  EXPECT_EQ(linkageAvTkt().idTiquete.value(), 0u);
}

// Closing the note takes its capture's header row alone: the line's work
// row stays. An invoice's capture, of the same module, still takes its
// lines with its header.
TEST_F(AdicionViajesTest, ClosingTakesTheCapturesHeaderAloneAnInvoiceItsLinesToo) {
  auto f = abrir();
  teclear(*f, "HTL", "1", nullptr);
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  const long long tmp = f->tmpId();
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_id = ?", {tmp}), 0);
  EXPECT_EQ(filas("SELECT tmp_cod FROM tmp_detalle_inv WHERE tmp_id = " + std::to_string(tmp)),
            std::vector<std::string>{"HTL"});

  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES (1, 'FV', "
      "'Factura', 1)");
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_comp) VALUES (1, 'ven', 'FV')");
  const long long factura = root().lastIdentity();
  root().execute("INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod) VALUES (?, 'HTL')", {factura});
  root().execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {factura});
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = ?", {factura}), 0);
}

// A line that cannot be written leaves no work row, no header row and no
// grid row; the boxes stay as typed. The failure is named by the name the
// note set last (the keep-alive's step).
TEST_F(AdicionViajesTest, AFailureWritingTheLineLeavesNothing) {
  // A warning of code 1 is passed over and a missing table ends quietly;
  // any other failure is told, a fault found on this side with the whole
  // error record. None stores or shows the line.
  struct Caso {
    const char* cuerpo;
    bool dicho;
    std::string texto = {};  // the whole message, where it matters
  };
  const Caso kCasos[] = {
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'", true},
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", false},
      {"SET @x = (SELECT COUNT(*) FROM tabla_que_no_existe)", false},
      {"SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'", true,
       "Se generó error en el Método KeepAlive           " + kErrorNoCliente},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.cuerpo);
    auto f = abrir();
    hl::tick(*f, "KeepAlive");
    h.messages.clear();
    teclear(*f, "HTL", "1", nullptr);
    root().execute(
        std::string(
            "CREATE TRIGGER tr_falla_linea BEFORE INSERT ON tmp_detalle_inv FOR EACH ROW ") +
        c.cuerpo);
    hl::click(*f, "CMDADD");
    root().execute("DROP TRIGGER tr_falla_linea");
    ASSERT_EQ(h.messages.size(), c.dicho ? 1u : 0u) << ultimo();
    if (c.dicho) {
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
      EXPECT_EQ(ultimo().rfind("Se generó error en el Método KeepAlive   ", 0), 0u) << ultimo();
      if (!c.texto.empty()) {
        EXPECT_EQ(ultimo(), c.texto);
      }
    }
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
    EXPECT_EQ(f->tmpId(), 0);
    EXPECT_EQ(f->text("TxtCod").text(), "HTL");
    EXPECT_TRUE(f->combo("CboCom").enabled());
    hl::closeBox(*f);
  }
}

// The totals that cannot be read: a warning of code 1 writes what was read
// (nothing: zeros), a missing table ends quietly and any other failure is
// told, a fault found on this side with the whole error record; both keep
// the boxes as they were.
TEST_F(AdicionViajesTest, AFailedTotalPassesItsWarningAndItsMissingTable) {
  struct Caso {
    const char* cuerpo;
    bool dicho;
    const char* total;
    std::string texto = {};  // the whole message, where it matters
  };
  const Caso kCasos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", false, "0.00"},
      {"SELECT * FROM tabla_que_no_existe", false, nullptr},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'", true, nullptr,
       "Se generó error en el Método KeepAlive           -  Error Id. falla de prueba"},
      {"SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'", true, nullptr,
       "Se generó error en el Método KeepAlive           " + kErrorNoCliente},
  };
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.cuerpo);
    auto f = abrir();
    teclear(*f, "HTL", "1", nullptr);
    hl::click(*f, "CMDADD");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    const std::string antes = f->text("TxtTOTAL").value().toString(2);
    ASSERT_NE(antes, "0.00");
    hl::tick(*f, "KeepAlive");
    h.messages.clear();
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_av_totremision(i BIGINT, a INT) "
                               "SQL SECURITY DEFINER BEGIN ") +
                   c.cuerpo + "; END");
    teclear(*f, "HTL", "1", nullptr);
    hl::click(*f, "CMDADD");
    teskal::testing::restoreRoutines(root(), {"sp_av_totremision"});
    EXPECT_EQ(f->grid("TABMOV").rows(), 3);
    EXPECT_EQ(h.messages.size(), c.dicho ? 1u : 0u) << ultimo();
    // Told under the name the note set last: the keep-alive's step.
    if (c.dicho) {
      EXPECT_EQ(ultimo().rfind("Se generó error en el Método KeepAlive ", 0), 0u) << ultimo();
      if (!c.texto.empty()) {
        EXPECT_EQ(ultimo(), c.texto);
      }
    }
    EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), c.total ? c.total : antes);
    hl::closeBox(*f);
    root().execute("DELETE FROM tmp_detalle_inv");
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM tmp_detalle_inv");
  }
}

// The routine's totals against the engine's figures of the same lines: VAT
// and INC, included and not, discounts and a return line.
TEST_F(AdicionViajesTest, TheNotesTotalsAreTheEnginesFigures) {
  root().execute("INSERT INTO tmp_cabeza (tmp_empresa) VALUES (1)");
  const long long tmp = contar("SELECT MAX(tmp_id) FROM tmp_cabeza");
  // value, discount, base, VAT code/rate/included, INC code/rate/included
  root().execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_valort, tmp_valdesc, tmp_baseimp, "
      "tmp_codiva, tmp_poriva, tmp_inciva, tmp_codico, tmp_porico, tmp_incico) VALUES "
      "(?, 'A', 119.00, 11.90, 90.0000, '01', 19, 1, '', 0, 0), "
      "(?, 'B', 1000.00, 100.00, 1000.0000, '01', 19, 0, '02', 8, 0), "
      "(?, 'C', 127.00, 0, 100.0000, '01', 19, 1, '02', 8, 1), "
      "(?, 'D', 33.33, 0, 33.3300, '01', 5, 0, '', 0, 0), "
      "(?, 'E', -100.00, 0, -100.0000, '01', 19, 0, '', 0, 0)",
      {tmp, tmp, tmp, tmp, tmp});
  // Discounts without included taxes: 10.00 + 100.00; values before them
  // 100 + 1000 + 100 + 33.33 - 100, a line without included taxes its base;
  // VAT 17.10 + 190 + 19 + 1.6665 - 19 (rounded once), INC 80 + 8.
  EXPECT_EQ(filas("CALL sp_av_totremision(" + std::to_string(tmp) + ", 2024)"),
            std::vector<std::string>{"1133.33|110.00|208.77|88.00|1320.10"});
  EXPECT_EQ(filas("CALL sp_av_totremision(999999999, 2024)"),
            std::vector<std::string>{"0.00|0.00|0.00|0.00|0.00"});
  // On an ordinary user's session.
  data::Connection u(conexionAdo().texto.trimmed());
  data::Recordset rs(u, "CALL sp_av_totremision(?, ?)", {tmp, 2024});
  EXPECT_EQ(rs["total"].decimal().toString(2), "1320.10");
}

}  // namespace
}  // namespace teskal::sales
