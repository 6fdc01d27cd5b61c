// The issue pickers of lots and serials on the real year tables, run from an
// ordinary user's session: what they list, their checks, and the rows they
// leave under their key (and only there).
#include "stock/lotes_series/frmslotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/registry.h"
#include "stock/captura_stock_fixture.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kClave = "tmp_ana_lot_2025031810203040";

class SalidaLotesTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    tablasDelAnio(2025);
    tablasDelAnio(2024);
    for (const char* t :
         {"movinv_cab_2025", "movinv_det_2025", "movinv_lot_2025", "movinv_ser_2025",
          "movinv_cab_2024", "movinv_det_2024", "movinv_ser_2024", "movinv_lot_2024", "tmp_sel_lot",
          "tmp_sel_ser", "tmp_detalle_lot", "mae_comprobantes"})
      root().execute(std::string("DELETE FROM ") + t);
    // Entries and issues of stock; a delivery note, an invoice and an order.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_rem, com_fac, "
        "com_pedc) VALUES (1, 'EN', 'Entrada', 1, 0, 0, 0), (1, 'SA', 'Salida', 1, 0, 0, 0), "
        "(2, 'EN', 'Entrada', 1, 0, 0, 0), (1, 'RM', 'Remisión', 0, 1, 0, 0), "
        "(1, 'FV', 'Factura', 0, 0, 1, 0), (1, 'PD', 'Pedido', 0, 0, 0, 1)");
    // Vouchers: 1 and 2 active of company 1, 3 voided, 4 of company 2.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, 1, 'EN', '1', '2025-01-10', 'Activo'), (2, 1, 'SA', '2', '2025-02-10', "
        "'Activo'), (3, 1, 'EN', '3', '2025-02-11', 'Anulado'), (4, 2, 'EN', '4', '2025-02-12', "
        "'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
        "(1, 1, 'PL', 1, 15), (2, 3, 'PL', 1, 100), (3, 4, 'PL', 1, 50), (4, 1, 'PL', 2, 7), "
        "(5, 1, 'PL', 1, 4), (6, 2, 'PL', 1, -1)");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (1, 1, 'L1', '2025-01-10', '2026-01-10', 10), "
        "(1, 1, 'L2', '2025-02-01', '2025-12-31', 5), (3, 2, 'L1', '2025-01-10', '2026-01-10', "
        "100), (4, 3, 'L9', '2025-01-01', '2026-01-01', 50), (1, 4, 'L8', '2025-01-01', "
        "'2026-01-01', 7), (1, 5, 'L2', '2025-03-01', '2026-03-01', 4), "
        "(2, 6, 'L2', '2025-03-01', '2026-03-01', 1)");
    lineaDeCapturaSiete(root());
    // The other call's pick, which no dialog here may touch.
    root().execute(
        "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES ('otra', 'X', 1)");
    root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES ('otra', 'X')");
    linkageEmpresa().codigo = 1u;
    forms::fixToday({2025, 6, 10});
    signIn(uniqueId("ana"), "U");
    enLineaSiete(lkLote(), "PL", "Producto por lotes", 10u, kClave);
    lkLote().bodega = 1u;
    lkAnoCom().ano = 2025u;
  }

  std::vector<std::string> filas(const Form& f, int desde = 0) {
    const Grid& g = f.grid("VsFlexLote");
    std::vector<std::string> r;
    for (int i = 1; i < g.rows(); ++i) {
      std::string s;
      for (int c = desde; c < g.cols(); ++c) s += (c > desde ? " " : "") + g.displayText(i, c);
      r.push_back(s);
    }
    return r;
  }
  std::vector<std::string> elegidos(const std::string& tabla, const std::string& clave) {
    return textos(root(),
                  tabla == "tmp_sel_lot"
                      ? "SELECT CONCAT_WS(' ', tmp_lote, IFNULL(tmp_fecprod, '-'), "
                        "IFNULL(tmp_fecven, '-'), tmp_cantidad) FROM tmp_sel_lot "
                        "WHERE tmp_sel = ? ORDER BY tmp_id"
                      : "SELECT CONCAT_WS(' ', tmp_serie, tmp_marca, tmp_motor, tmp_chasis, "
                        "tmp_color, tmp_anof, tmp_anom) FROM tmp_sel_ser WHERE "
                        "tmp_sel = ? ORDER BY tmp_id",
                  {clave});
  }
};

TEST_F(SalidaLotesTest, ListsTheLotsWithBalanceOfEachBuild) {
  struct Caso {
    std::string forma, libreria;
    std::vector<std::string> lotes;  // lot, dates, balance, quantity
  } casos[] = {
      // Per lot: voided vouchers, other companies and warehouses do not count.
      {"FRMSLOTES",
       "STOCKDESK.DLL",
       {"L1 20250110 20260110 10.0000 0.0000", "L2 20250201 20251231 8.0000 0.0000"}},
      // Per lot and dates.
      {"FRMSLOTESQUOV",
       "STOCKDESK.DLL",
       {"L1 20250110 20260110 10.0000 0.0000", "L2 20250201 20251231 5.0000 0.0000",
        "L2 20250301 20260301 3.0000 0.0000"}},
      // The sales documents' build, found under SALESDESK: earliest expiry first.
      {"FRMSLOTES",
       "SALESDESK.DLL",
       {"L2 20250201 20251231 5.0000 0.0000", "L1 20250110 20260110 10.0000 0.0000",
        "L2 20250301 20260301 3.0000 0.0000"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma + " " + c.libreria);
    h.messages.clear();
    lkLote().aceptado = "N";
    auto r = h.open(c.forma, c.libreria);
    ASSERT_TRUE(r) << r.message;
    const auto lotes = filas(*r.form);
    EXPECT_EQ(lotes, c.lotes);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Debe ingresar 000000000010 unidades del producto en Lotes de producción");
    // The product and quantity in text boxes.
    EXPECT_EQ(r.form->text("TxtCodProd").text(), "PL");
    EXPECT_EQ(r.form->text("TxtCantidad").text(), "             10.000");
    // The date box shows today and takes no part in the listing.
    EXPECT_EQ(r.form->datePicker("TxtFecha").value(), "2025/06/10");
    hl::closeBox(*r.form);
  }
}

TEST_F(SalidaLotesTest, ChecksBalanceAndTotalBeforeWritingTheKeysRows) {
  struct Caso {
    const char* que;
    std::vector<std::string> cantidades;  // rows L1, L2
    std::string mensaje;                  // "" when accepted
    std::vector<std::string> quedan;      // quantities left in the grid
  } casos[] = {
      {"add up", {"6", "4"}, "", {}},
      {"short",
       {"6", "3"},
       "La cantidad en Lotes debe ser igual a la cantidad total del producto",
       {"6.0000", "3.0000"}},
      {"over a balance",
       {"11", "-1"},
       "La cantidad del lote L1                            , debe ser menor o igual al saldo "
       "disponible: Fila    1",
       {"0.0000", "-1.0000"}},
      {"two over",
       {"11", "9"},
       "La cantidad del lote L2                            , debe ser menor o igual al saldo "
       "disponible: Fila    2",
       {"0.0000", "0.0000"}},
      {"blank counts 0",
       {"", "8"},
       "La cantidad en Lotes debe ser igual a la cantidad total del producto",
       {"0.0000", "8.0000"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    lkLote().aceptado = "N";
    auto r = h.open("FRMSLOTES", "STOCKDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    h.messages.clear();
    Grid& g = r.form->grid("VsFlexLote");
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", i + 1, 4, c.cantidades[i]));
    hl::click(*r.form, "CMD-SALVAR");
    if (c.mensaje.empty()) {
      EXPECT_TRUE(h.messages.empty());
      EXPECT_FALSE(r.form->isOpen());
      EXPECT_EQ(lkLote().aceptado.str(), "S");
      EXPECT_EQ(elegidos("tmp_sel_lot", kClave),
                (std::vector<std::string>{"L1 2025-01-10 2026-01-10 6.0000",
                                          "L2 2025-02-01 2025-12-31 4.0000"}));
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Captura de Lotes de Producción");
      EXPECT_TRUE(r.form->isOpen());
      EXPECT_EQ(lkLote().aceptado.str(), "N");
      EXPECT_EQ(g.value(1, 4).toString(4) + " " + g.value(2, 4).toString(4),
                c.quedan[0] + " " + c.quedan[1]);
      EXPECT_TRUE(elegidos("tmp_sel_lot", kClave).empty());
      hl::closeBox(*r.form);
    }
    EXPECT_EQ(elegidos("tmp_sel_lot", "otra"), (std::vector<std::string>{"X - - 1.0000"}));
    root().execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?", {std::string(kClave)});
  }
}

// An issue line of 10.5 units: its exact quantity beside LK-LOTE's whole
// units is what the lots add up to, the whole units alone fall short.
TEST_F(SalidaLotesTest, AFractionalLineTakesLotsOfItsWholeQuantity) {
  lkLoteCantidad().cantidad = Decimal::fromString("10.5");
  lkLote().aceptado = "N";
  auto r = h.open("FRMSLOTES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  h.messages.clear();
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 1, 4, "10"));
  hl::click(*r.form, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "La cantidad en Lotes debe ser igual a la cantidad total del producto");
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 2, 4, "0.5"));
  hl::click(*r.form, "CMD-SALVAR");
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(lkLote().aceptado.str(), "S");
  EXPECT_EQ(elegidos("tmp_sel_lot", kClave),
            (std::vector<std::string>{"L1 2025-01-10 2026-01-10 10.0000",
                                      "L2 2025-02-01 2025-12-31 0.5000"}));
  lkLoteCantidad().cantidad.clear();
}

TEST_F(SalidaLotesTest, ALineChangedShowsItsLotsAndAClosedPickerLeavesNoRows) {
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_cantidad) VALUES "
      "(7, 3, 'L2', 4), (7, 3, 'VIEJO', 2), (7, 4, 'L1', 9)");
  // A row left under the key by an earlier call that never finished.
  root().execute("INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote) VALUES (?, 'RESTO')",
                 {std::string(kClave)});
  auto r = h.open("FRMSLOTES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(filas(*r.form, 3), (std::vector<std::string>{"10.0000 0.0000", "8.0000 4.0000"}));
  EXPECT_TRUE(elegidos("tmp_sel_lot", kClave).empty()) << "opening starts the key afresh";
  hl::closeBox(*r.form);
  EXPECT_EQ(lkLote().aceptado.str(), "N");
  EXPECT_TRUE(elegidos("tmp_sel_lot", kClave).empty());
}

TEST_F(SalidaLotesTest, QuorvantisComparesMagnitudesAndKeepsEachDateGroup) {
  auto r = h.open("FRMSLOTESQUOV", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  // -5 counts 5: 13 against a line of 10.
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 1, 4, "-5"));
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 2, 4, "5"));
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 3, 4, "3"));
  h.messages.clear();
  hl::click(*r.form, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "La cantidad en Lotes debe ser igual a la cantidad total del producto");
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 1, 4, "-2"));
  hl::click(*r.form, "CMD-SALVAR");
  EXPECT_EQ(lkLote().aceptado.str(), "S");
  EXPECT_EQ(elegidos("tmp_sel_lot", kClave),
            (std::vector<std::string>{"L1 2025-01-10 2026-01-10 2.0000",
                                      "L2 2025-02-01 2025-12-31 5.0000",
                                      "L2 2025-03-01 2026-03-01 3.0000"}));
}

// The lot and dates picker asks no order: its groups come as the server
// groups them, by lot, production date and expiry date; a lot made later
// that expires sooner comes after the one made first.
TEST_F(SalidaLotesTest, QuorvantisListsItsGroupsByLotThenTheirDates) {
  root().execute(
      "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
      "lot_cantidad) VALUES (1, 1, 'L1', '2025-02-15', '2025-11-30', 3)");
  auto r = h.open("FRMSLOTESQUOV", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(filas(*r.form, 0),
            (std::vector<std::string>{
                "L1 20250110 20260110 10.0000 0.0000", "L1 20250215 20251130 3.0000 0.0000",
                "L2 20250201 20251231 5.0000 0.0000", "L2 20250301 20260301 3.0000 0.0000"}));
}

TEST_F(SalidaLotesTest, ANegativeBalanceIsListedAndRefusesAZero) {
  root().execute(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
      "(7, 2, 'PL', 1, -3)");
  root().execute(
      "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
      "lot_cantidad) VALUES (2, 7, 'L3', '2025-01-01', '2025-06-30', 3)");
  auto r = h.open("FRMSLOTES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  ASSERT_EQ(r.form->grid("VsFlexLote").rows(), 4);
  EXPECT_EQ(r.form->grid("VsFlexLote").displayText(3, 3), "-3.0000");
  ASSERT_TRUE(hl::editCell(*r.form, "VsFlexLote", 1, 4, "10"));
  h.messages.clear();
  hl::click(*r.form, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Fila    3"), std::string::npos);
}

TEST_F(SalidaLotesTest, AProductWithoutLotsInTheYearListsNone) {
  lkAnoCom().ano = 2024u;
  auto r = h.open("FRMSLOTES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->grid("VsFlexLote").rows(), 2) << "the title and one empty row";
  hl::click(*r.form, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text,
            "La cantidad en Lotes debe ser igual a la cantidad total del producto");
}

// --- the serial picker

// What a delivery note took out stays out whether the note is invoiced in
// full ('Factura'), in part or returned, and the invoice's lines of it do not
// take it out again; an order moves no stock: the pickers count the lots
// and serials as the stock query counts them.
TEST_F(SalidaLotesTest, ThePickersCountTheStockAsTheStockQueryDoes) {
  root().execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (10, 1, 'EN', '10', '2025-01-10', 'Activo'), (11, 1, 'RM', '11', '2025-01-11', "
      "'Factura'), (12, 1, 'FV', '12', '2025-01-12', 'Activo'), (13, 1, 'RM', '13', "
      "'2025-01-13', 'Activo'), (14, 1, 'FV', '14', '2025-01-14', 'Activo'), (15, 1, 'RM', "
      "'15', '2025-01-15', 'Retorno'), (16, 1, 'EN', '16', '2025-01-16', 'Activo'), (17, 1, "
      "'PD', '17', '2025-01-17', 'Activo')");
  // (document, quantity, from a delivery note): in 10; the note 11 invoiced
  // in full by 12; the note 13 invoiced in part by 14; the note 15 returned
  // by 16; the order 17.
  const struct {
    int cab;
    int cantidad;
    int deRemision;
  } lineas[] = {{10, 10, 0}, {11, -3, 0}, {12, -3, 1}, {13, -2, 0},
                {14, -1, 1}, {15, -1, 0}, {16, 1, 0},  {17, 4, 0}};
  int det = 100;
  for (const auto& l : lineas) {
    ++det;
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_de_remision) VALUES (?, ?, 'PR', 1, ?, ?)",
        {det, l.cab, l.cantidad, l.deRemision});
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (?, ?, 'R1', '2025-01-10', '2026-01-10', ?)",
        {l.cab, det, std::abs(l.cantidad)});
  }
  // Serials, one unit a line: Z1 out by a note invoiced in full, Z2 by a
  // note invoiced in part, both carried again by the invoice's lines; Z3 out
  // by an invoiced note whose invoice carries no serial; Z4 returned; Z5
  // only on an order.
  const struct {
    const char* serie;
    std::vector<std::pair<int, int>> lineas;  // (document, quantity)
  } series[] = {{"Z1", {{10, 1}, {11, -1}, {12, -1}}},
                {"Z2", {{10, 1}, {13, -1}, {14, -1}}},
                {"Z3", {{10, 1}, {11, -1}}},
                {"Z4", {{10, 1}, {15, -1}, {16, 1}}},
                {"Z5", {{17, 1}}}};
  for (const auto& s : series)
    for (const auto& [cab, cantidad] : s.lineas) {
      ++det;
      root().execute(
          "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
          "det_de_remision) VALUES (?, ?, 'PZ', 1, ?, ?)",
          {det, cab, cantidad, cab == 12 || cab == 14 ? 1 : 0});
      root().execute("INSERT INTO movinv_ser_2025 (cab_id, det_id, ser_serie) VALUES (?, ?, ?)",
                     {cab, det, std::string(s.serie)});
    }

  enLineaSiete(lkLote(), "PR", "Producto por lotes", 5u, kClave);
  lkLote().bodega = 1u;
  for (const char* libreria : {"STOCKDESK.DLL", "SALESDESK.DLL"}) {
    SCOPED_TRACE(libreria);
    lkLote().aceptado = "N";
    auto r = h.open("FRMSLOTES", libreria);
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(filas(*r.form), (std::vector<std::string>{"R1 20250110 20260110 5.0000 0.0000"}));
    hl::closeBox(*r.form);
  }

  enLineaSiete(lkSerie(), "PZ", "Moto", 1u, kClave);
  lkSerie().bodega = 1u;
  auto r = h.open("FRMSSERIES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  const Grid& g = r.form->grid("VsFlexSerie");
  std::vector<std::string> enExistencia;
  for (int i = 1; i < g.rows(); ++i) enExistencia.push_back(g.textMatrix(i, 0));
  EXPECT_EQ(enExistencia, (std::vector<std::string>{"Z4"}));
  hl::closeBox(*r.form);
}

class SalidaSeriesTest : public SalidaLotesTest {
 protected:
  void SetUp() override {
    SalidaLotesTest::SetUp();
    // S1 in twice, out once; S2 in and out; S5 in and a zero line; S6 another
    // product's; S7 and S8 in; S9 only in a voided voucher; S3 in last year.
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
        "(20, 1, 'PS', 1, 5), (21, 1, 'PS', 1, 1), (22, 2, 'PS', 1, -1), (23, 2, 'PS', 1, 0), "
        "(24, 1, 'OTRO', 1, 1), (25, 3, 'PS', 1, 1), (26, 1, 'PS', 2, 1)");
    root().execute(
        "INSERT INTO movinv_ser_2025 (cab_id, det_id, ser_serie, ser_marca, ser_motor, "
        "ser_chasis, ser_color, ser_anof, ser_anom) VALUES "
        "(1, 20, 'S1', 'Marca', 'M1', 'C1', 'Rojo', 2024, 2025), (1, 21, 'S1', 'Marca', 'M1', "
        "'C1', 'Rojo', 2024, 2025), (2, 22, 'S1', '', '', '', '', 0, 0), (1, 20, 'S2', '', '', "
        "'', '', 0, 0), (2, 22, 'S2', '', '', '', '', 0, 0), (1, 20, 'S5', '', '', '', '', 0, 0), "
        "(2, 23, 'S5', '', '', '', '', 0, 0), (1, 24, 'S6', '', '', '', '', 0, 0), "
        "(1, 20, 'S7', 'Otra', '', '', '', 0, 0), (1, 20, 'S8', '', '', '', 'Azul', 0, 2026), "
        "(3, 25, 'S9', '', '', '', '', 0, 0), (1, 26, 'S4', '', '', '', '', 0, 0)");
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, 1, 'EN', '1', '2024-01-10', 'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
        "(1, 1, 'PS', 1, 1)");
    root().execute("INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie) VALUES (1, 1, 'S3')");
    enLineaSiete(lkSerie(), "PS", "Moto", 2u, kClave);
    lkSerie().bodega = 1u;
  }
};

TEST_F(SalidaSeriesTest, ListsTheSerialsInStockAndWantsAsManyTicksAsUnits) {
  root().execute(
      "INSERT INTO movinv_ser_2025 (cab_id, det_id, ser_serie, ser_marca, ser_motor, ser_chasis, "
      "ser_color, ser_anof, ser_anom) VALUES (1, 21, 'S7', '', 'M7', 'CH7', 'Gris', 2020, 2021)");
  auto r = h.open("FRMSSERIES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe ingresar 000000000002 series en la cuadrícula");
  EXPECT_EQ(r.form->icon(), "ICO-INV");
  EXPECT_EQ(r.form->label("TxtFecha").caption(), "2025/06/10");
  for (const char* marco : {"CmShape2", "CmShape3", "CmShape4"})
    EXPECT_EQ(r.form->control(marco).kind(), Kind::Shape) << marco;
  const Grid& g = r.form->grid("VsFlexSerie");
  std::vector<std::string> series;
  for (int i = 1; i < g.rows(); ++i) series.push_back(g.textMatrix(i, 0));
  EXPECT_EQ(series, (std::vector<std::string>{"S1", "S7", "S8"}));
  // A serial's vehicle data are those of one of its rows: S7's first, not
  // each column's greatest over its two.
  std::vector<std::string> s7;
  for (int c = 1; c <= 6; ++c) s7.push_back(g.textMatrix(2, c));
  EXPECT_EQ(s7, (std::vector<std::string>{"Otra", "", "", "", "0", "0"}));
  // The titles centred over the listed rows, the serial's column left, the
  // tick's centred.
  for (int c = 0; c < g.cols(); ++c) EXPECT_EQ(g.cellAlignment(0, c), Align::Center) << c;
  EXPECT_NE(g.cellAlignment(1, 0), Align::Center);
  EXPECT_EQ(g.colAlignment(7), Align::Center);
  struct Caso {
    std::vector<int> marcas;
    bool aceptado;
  } casos[] = {{{1}, false}, {{1, 2, 3}, false}, {{1, 3}, true}};
  for (const auto& c : casos) {
    for (int i = 1; i < g.rows(); ++i) {
      const bool quiere = std::find(c.marcas.begin(), c.marcas.end(), i) != c.marcas.end();
      if ((g.textMatrix(i, 7) == "1") != quiere) {
        ASSERT_TRUE(hl::toggleCell(*r.form, "VsFlexSerie", i, 7));
      }
    }
    h.messages.clear();
    hl::click(*r.form, "CMD-SALVAR");
    if (!c.aceptado) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "La cantidad de series seleccionadas debe ser =    2");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Captura de Series");
      EXPECT_TRUE(elegidos("tmp_sel_ser", kClave).empty());
    }
  }
  EXPECT_EQ(lkSerie().aceptado.str(), "S");
  EXPECT_EQ(elegidos("tmp_sel_ser", kClave),
            (std::vector<std::string>{"S1 Marca M1 C1 Rojo 2024 2025", "S8    Azul 0 2026"}));
  EXPECT_EQ(elegidos("tmp_sel_ser", "otra"), (std::vector<std::string>{"X     0 0"}));
}

TEST_F(SalidaSeriesTest, NoUnitsAcceptsNoTickAndAClosedPickerLeavesNoRows) {
  lkSerie().cantidad = 0u;
  auto r = h.open("FRMSSERIES", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->grid("VsFlexSerie").colWidth(0), 2325);
  hl::click(*r.form, "CMD-SALVAR");
  EXPECT_EQ(lkSerie().aceptado.str(), "S");
  EXPECT_TRUE(elegidos("tmp_sel_ser", kClave).empty());

  lkSerie().cantidad = 1u;
  lkSerie().aceptado = "N";
  root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, 'RESTO')",
                 {std::string(kClave)});
  auto s = h.open("FRMSSERIES", "SALESDESK.DLL");
  ASSERT_TRUE(s) << s.message;
  // The sales library's build: the same form, its serial column wider.
  EXPECT_EQ(s.form->name(), "FRMSSERIES");
  EXPECT_EQ(s.form->grid("VsFlexSerie").colWidth(0), 2580);
  const int anchos[] = {1500, 1500, 1500, 1500, 795, 795, 540};
  for (int c = 1; c < 8; ++c) EXPECT_EQ(s.form->grid("VsFlexSerie").colWidth(c), anchos[c - 1]);
  ASSERT_TRUE(hl::toggleCell(*s.form, "VsFlexSerie", 2, 7));
  hl::closeBox(*s.form);
  EXPECT_EQ(lkSerie().aceptado.str(), "N");
  EXPECT_TRUE(elegidos("tmp_sel_ser", kClave).empty());
}

}  // namespace
}  // namespace teskal::stock
