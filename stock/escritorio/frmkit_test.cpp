// The kit form on the real tables, from an ordinary user's session: its
// lists, the additions to a kit with their checks (two users included) and
// the deletion of a kit line.
#include "stock/escritorio/frmkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kTitulo = "Teskal - Mantenimiento KIT";

class FrmKitTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    tablasDelAnio(2025);
    for (const char* t : {"movinv_cab_2025", "movinv_det_2025", "movinv_lot_2025", "movinv_kit",
                          "mae_productos", "mae_productos_mp", "mae_bodegas", "mae_comprobantes"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("INSERT INTO empresas (cod) VALUES (1), (2)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
        "(1, 'KT1', 'Botiquín de obra', 'KT'), (1, 'KT2', 'Kit sin componentes', 'KT'), "
        "(1, 'C1', 'Gasa estéril', 'PT'), (1, 'C2', 'Esparadrapo', 'PT'), "
        "(2, 'KT9', 'Kit de otra empresa', 'KT')");
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
        "(1, 'KT1', 'C1', 10), (1, 'KT1', 'C2', 1)");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Principal'), "
        "(1, 2, 'Norte'), (2, 1, 'Otra')");
    // EN and SA move stock; XX has none of the four flags.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES "
        "(1, 'EN', 'Entrada', 1), (1, 'SA', 'Salida', 1), (1, 'XX', 'Otro', 0)");
    // 1 an active receipt, 2 an issue, 3 voided, 4 of a type that moves nothing.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, 1, 'EN', '1', '2025-01-10', 'Activo'), (2, 1, 'SA', '2', '2025-02-10', "
        "'Activo'), (3, 1, 'EN', '3', '2025-02-11', 'Anulado'), (4, 1, 'XX', '4', '2025-02-12', "
        "'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_inv) "
        "VALUES (1, 1, 'C1', 1, 14, 1), (2, 1, 'C1', 2, 5, 1), (3, 2, 'C1', 1, -4, 1), "
        "(4, 3, 'C1', 1, 100, 1), (5, 4, 'C1', 1, 100, 1), (6, 1, 'C1', 1, 50, 0), "
        "(7, 1, 'C2', 1, 8, 1)");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (1, 1, 'L1', '2025-01-10', '2026-01-10', 10), "
        "(1, 1, 'L2', '2025-01-10', NULL, 4), (1, 2, 'L1', '2025-01-10', '2026-01-10', 5), "
        "(2, 3, 'L1', '2025-01-10', '2026-01-10', 4), (3, 4, 'L1', '2025-01-10', '2026-01-10', "
        "100), (4, 5, 'L1', '2025-01-10', '2026-01-10', 100), (1, 6, 'L1', '2025-01-10', "
        "'2026-01-10', 50)");
    root().execute(
        "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, "
        "cantidad) VALUES (2, 'KT9', 'Z-1', 1, 'C1', 'L1', '2026-01-10', 5)");
    kits();
    linkageEmpresa().codigo = 1u;
    fixToday({2025, 3, 18});
    signIn(uniqueId("kit"), "U");
  }

  // Kit A-1 holds one C1 of L1 in warehouse 1 and one in warehouse 2; kit
  // A-2 holds two of L1 in warehouse 1 and the one C2 it needs.
  void kits() {
    root().execute("DELETE FROM movinv_kit WHERE empresa = 1");
    root().execute(
        "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, "
        "cantidad) VALUES (1, 'KT1', 'A-1', 1, 'C1', 'L1', '2026-01-10', 1), "
        "(1, 'KT1', 'A-1', 2, 'C1', 'L1', '2026-01-10', 1), "
        "(1, 'KT1', 'A-2', 1, 'C1', 'L1', '2026-01-10', 2), "
        "(1, 'KT1', 'A-2', 1, 'C2', 'X', '9999-12-31', 1)");
  }
  static std::vector<std::string> inicial() {
    return {"A-1|1|C1|L1|2026-01-10|1.0000", "A-1|2|C1|L1|2026-01-10|1.0000",
            "A-2|1|C1|L1|2026-01-10|2.0000", "A-2|1|C2|X|9999-12-31|1.0000"};
  }

  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMKIT", "STOCKDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The kit product, warehouse, kit row and component row chosen.
  void elegir(Form& f, int kit, int bodega, int filaKit, int filaComponente) {
    hl::chooseIndex(f, "CboKit", kit);
    hl::chooseIndex(f, "CboBod", bodega);
    hl::clickCell(f, "TABKIT0", filaKit, 0);
    hl::clickCell(f, "TABKIT1", filaComponente, 0);
  }
  static std::vector<std::string> filas(const Form& f, const char* tabla) {
    const Grid& g = f.grid(tabla);
    std::vector<std::string> r;
    for (int i = 1; i < g.rows(); ++i) {
      std::string s;
      for (int c = 0; c < g.cols(); ++c) s += (c ? "|" : "") + g.displayText(i, c);
      r.push_back(s);
    }
    return r;
  }
  std::vector<std::string> lineas() {
    std::vector<std::string> r;
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', numkit, bod, prod, lote, vence, cantidad) AS "
                       "r FROM movinv_kit WHERE empresa = 1 ORDER BY numkit, bod, prod, lote");
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs["r"].str());
    return r;
  }
  void insertar(Form& f, int filaSaldo, const char* cantidad) {
    if (cantidad)
      h.script("FRMPIDECANTIDAD", [cantidad](Form& p) {
        hl::type(p, "TxtCantidad", cantidad);
        hl::focus(p, "TxtCantidad");
        hl::keyUp(p, vk::kEnd);
      });
    if (filaSaldo > 0) hl::clickCell(f, "TABKIT3", filaSaldo, 1);
    hl::focus(f, "TABKIT3");
    hl::keyUp(f, vk::kInsert);
  }
};

TEST_F(FrmKitTest, ListsKitsComponentsKitLinesAndStockByLot) {
  auto f = abrir();
  ASSERT_EQ(f->combo("CboKit").listCount(), 2);
  EXPECT_EQ(f->combo("CboKit").list(0),
            "Botiquín de obra" + std::string(84, ' ') + " (KT1                 )");
  EXPECT_EQ(f->combo("CboBod").list(1), "Norte" + std::string(95, ' ') + " (0002)");
  // Each list with rows is filled under the hourglass, the pointer back
  // after its last row.
  h.pointers.clear();
  hl::chooseIndex(*f, "CboKit", 0);
  ASSERT_GE(h.pointers.size(), 2u);
  EXPECT_EQ(h.pointers.front(), forms::pointer::kHourglass);
  EXPECT_NE(h.pointers.back(), forms::pointer::kHourglass);
  // A kit with lines in two warehouses is listed once; components without
  // what a kit holds until a kit is chosen.
  EXPECT_EQ(filas(*f, "TABKIT0"), (std::vector<std::string>{"A-1", "A-2"}));
  EXPECT_EQ(filas(*f, "TABKIT1"),
            (std::vector<std::string>{"C1|Gasa estéril|10.00|", "C2|Esparadrapo|1.00|"}));
  hl::chooseIndex(*f, "CboBod", 0);
  EXPECT_EQ(filas(*f, "TABKIT0"), (std::vector<std::string>{"A-1", "A-2"}));
  hl::clickCell(*f, "TABKIT0", 1, 0);
  // "En Kit" adds every warehouse and lot of the one kit.
  EXPECT_EQ(filas(*f, "TABKIT1"),
            (std::vector<std::string>{"C1|Gasa estéril|10.00|2.00", "C2|Esparadrapo|1.00|0.00"}));
  hl::clickCell(*f, "TABKIT1", 1, 0);
  EXPECT_EQ(filas(*f, "TABKIT2"), (std::vector<std::string>{"1|L1|2026/01/10", "1|L1|2026/01/10"}));
  EXPECT_EQ(f->label("CmStatic7").caption(), "Saldos en Bodega para C1                  ");
  // The issue takes its lot out; voided vouchers, lines that move nothing
  // and types without a stock flag count nothing. "Cant en Kits" adds the
  // lot over every kit of the company in the warehouse; a lot without expiry
  // shows 9999/12/31.
  EXPECT_EQ(filas(*f, "TABKIT3"), (std::vector<std::string>{"6.00|L1|2026/01/10|3.00|3.00",
                                                            "4.00|L2|9999/12/31|0.00|4.00"}));
  // A component whose lines carry no lot: one row without lot and nothing to give.
  hl::clickCell(*f, "TABKIT1", 2, 0);
  EXPECT_EQ(filas(*f, "TABKIT2"), std::vector<std::string>{});
  EXPECT_EQ(filas(*f, "TABKIT3"), (std::vector<std::string>{"0.00||9999/12/31|0.00|0.00"}));
  // The cell reached takes the selection's colours; the cell left its row's
  // own, an even row the alternate background.
  const Grid& k1 = f->grid("TABKIT1");
  EXPECT_EQ(k1.cellBackColor(2, 0), 0x2B6CB0);
  EXPECT_EQ(k1.cellForeColor(2, 0), 0xFFFFFF);
  EXPECT_EQ(k1.cellBackColor(1, 0), k1.backColor());
  EXPECT_EQ(k1.cellForeColor(1, 0), k1.foreColor());
  hl::clickCell(*f, "TABKIT1", 1, 0);
  EXPECT_EQ(k1.cellBackColor(2, 0), k1.backColorAlternate());
  EXPECT_EQ(k1.cellBackColor(1, 0), 0x2B6CB0);
  // Another warehouse or kit product empties what was listed for the old one.
  hl::chooseIndex(*f, "CboBod", 1);
  EXPECT_EQ(f->grid("TABKIT2").rows(), 1);
  EXPECT_EQ(f->grid("TABKIT3").rows(), 1);
  hl::chooseIndex(*f, "CboKit", 1);
  EXPECT_EQ(filas(*f, "TABKIT0"), std::vector<std::string>{});
  EXPECT_EQ(filas(*f, "TABKIT1"), std::vector<std::string>{});
  EXPECT_TRUE(h.messages.empty());
}

// A delivery note takes its lots out whether it is invoiced in part (the
// invoice's line of it takes nothing more) or in full ('Factura'): the
// stock offered to kits is the stock the query shows.
TEST_F(FrmKitTest, WhatADeliveryNoteTookOutIsNotOfferedAgain) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_fac) VALUES "
      "(1, 'RM', 'Remisión', 1, 0), (1, 'FV', 'Factura', 0, 1)");
  root().execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (5, 1, 'RM', '5', '2025-02-13', 'Activo'), (6, 1, 'FV', '6', '2025-02-14', "
      "'Activo'), (7, 1, 'RM', '7', '2025-02-15', 'Factura')");
  root().execute(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_inv, "
      "det_de_remision) VALUES (8, 5, 'C1', 1, -2, 1, 0), (9, 6, 'C1', 1, -1, 1, 1), "
      "(10, 7, 'C1', 1, -2, 1, 0)");
  root().execute(
      "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
      "lot_cantidad) VALUES (5, 8, 'L1', '2025-01-10', '2026-01-10', 2), (6, 9, 'L1', "
      "'2025-01-10', '2026-01-10', 1), (7, 10, 'L1', '2025-01-10', '2026-01-10', 2)");
  auto f = abrir();
  elegir(*f, 0, 0, 1, 1);
  EXPECT_EQ(filas(*f, "TABKIT3"), (std::vector<std::string>{"2.00|L1|2026/01/10|3.00|-1.00",
                                                            "4.00|L2|9999/12/31|0.00|4.00"}));
}

TEST_F(FrmKitTest, AComponentsFullLengthNameWithAccentsIsListedWhole) {
  // 100 characters, the column's width, and more bytes than that.
  std::string nombre = "Esparadrapo hipoalergénico de tela, rollo de 5 cm por 4,5 m, en caja ";
  for (int i = 0; i < 100; ++i) nombre += "ñ";
  nombre = common::primeros(nombre, 100);
  ASSERT_GT(nombre.size(), 120u);
  root().execute("UPDATE mae_productos SET art_nombre = ? WHERE art_codigo = 'C2'", {nombre});
  auto f = abrir();
  hl::chooseIndex(*f, "CboKit", 0);
  EXPECT_EQ(f->grid("TABKIT1").textMatrix(2, 1), nombre);
  hl::clickCell(*f, "TABKIT0", 1, 0);
  EXPECT_EQ(f->grid("TABKIT1").textMatrix(2, 1), nombre);
}

TEST_F(FrmKitTest, AdditionsFollowTheirChecksAndAddToTheLotsLine) {
  constexpr const char* kSinSaldo =
      "Debe seleccionar un registro en los saldos para adicionar cantidad y lote al kit";
  struct Caso {
    const char* nombre;
    int filaKit;  // 0: a new row, its number left empty
    int filaComponente, filaSaldo;
    const char* cantidad;             // typed in the prompt; null: the prompt is closed
    const char* mensaje;              // null: none
    std::vector<std::string> lineas;  // what movinv_kit holds afterwards
  } casos[] = {
      {"nothing chosen", 1, 0, 0, nullptr, kSinSaldo, inicial()},
      {"kit complete", 2, 2, 1, nullptr, "El Kit ya está completo en el producto seleccionado",
       inicial()},
      {"component without lots", 1, 2, 1, nullptr,
       "No hay existencias disponibles para pasar al kit", inicial()},
      // A new row whose number was left empty takes its line
      // under the empty number.
      {"new kit without number",
       0,
       1,
       1,
       "1",
       nullptr,
       {"|1|C1|L1|2026-01-10|1.0000", "A-1|1|C1|L1|2026-01-10|1.0000",
        "A-1|2|C1|L1|2026-01-10|1.0000", "A-2|1|C1|L1|2026-01-10|2.0000",
        "A-2|1|C2|X|9999-12-31|1.0000"}},
      {"zero quantity", 1, 1, 2, "0", nullptr, inicial()},
      {"prompt closed", 1, 1, 2, nullptr, nullptr, inicial()},
      // The same lot again in the same warehouse adds to its line, its
      // expiry kept; more than the lot has free is taken as asked.
      {"same lot",
       1,
       1,
       1,
       "5",
       nullptr,
       {"A-1|1|C1|L1|2026-01-10|6.0000", "A-1|2|C1|L1|2026-01-10|1.0000",
        "A-2|1|C1|L1|2026-01-10|2.0000", "A-2|1|C2|X|9999-12-31|1.0000"}},
      // A lot without expiry is kept with 9999/12/31.
      {"another lot",
       1,
       1,
       2,
       "1.5",
       nullptr,
       {"A-1|1|C1|L1|2026-01-10|1.0000", "A-1|1|C1|L2|9999-12-31|1.5000",
        "A-1|2|C1|L1|2026-01-10|1.0000", "A-2|1|C1|L1|2026-01-10|2.0000",
        "A-2|1|C2|X|9999-12-31|1.0000"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    kits();
    h.messages.clear();
    auto f = abrir();
    hl::chooseIndex(*f, "CboKit", 0);
    hl::chooseIndex(*f, "CboBod", 0);
    if (c.filaKit == 0) {
      hl::focus(*f, "TABKIT0");
      hl::keyUp(*f, vk::kInsert);
    } else {
      hl::clickCell(*f, "TABKIT0", c.filaKit, 0);
    }
    if (c.filaComponente > 0) hl::clickCell(*f, "TABKIT1", c.filaComponente, 0);
    const std::size_t mostrados = h.shown.size();
    insertar(*f, c.filaSaldo, c.cantidad);
    if (c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, kTitulo);
      EXPECT_EQ(h.shown.size(), mostrados) << "no quantity asked";
    } else {
      EXPECT_TRUE(h.messages.empty());
      EXPECT_EQ(h.shown.size(), mostrados + 1);
    }
    EXPECT_EQ(lineas(), c.lineas);
    EXPECT_EQ(h.pendingScripts(), 0);
    hl::closeBox(*f);
  }
}

TEST_F(FrmKitTest, AddedLinesAreListedAgainAndAnotherWarehouseMakesItsOwnLine) {
  auto f = abrir();
  elegir(*f, 0, 1, 1, 1);  // warehouse 2: L1 5, all but 1 free
  insertar(*f, 1, "2");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(lineas()[1], "A-1|2|C1|L1|2026-01-10|3.0000");
  // The kit form lists its figures again for the same component.
  EXPECT_EQ(filas(*f, "TABKIT1")[0], "C1|Gasa estéril|10.00|4.00");
  EXPECT_EQ(filas(*f, "TABKIT3"), (std::vector<std::string>{"5.00|L1|2026/01/10|3.00|2.00"}));
  // A new kit number typed into a new row, then a component: its first line.
  hl::focus(*f, "TABKIT0");
  hl::keyUp(*f, vk::kInsert);
  hl::keyUp(*f, vk::kInsert);
  EXPECT_EQ(f->grid("TABKIT0").rows(), 5);
  EXPECT_FALSE(hl::editCell(*f, "TABKIT0", 1, 0, "renombrado")) << "listed kits keep their number";
  hl::editCell(*f, "TABKIT0", 4, 0, "B-7");
  hl::clickCell(*f, "TABKIT1", 1, 0);
  insertar(*f, 1, "1");
  EXPECT_EQ(lineas().back(), "B-7|2|C1|L1|2026-01-10|1.0000");
  // Listed again, the empty row is gone and the new kit is there.
  hl::chooseIndex(*f, "CboBod", 0);
  EXPECT_EQ(filas(*f, "TABKIT0"), (std::vector<std::string>{"A-1", "A-2", "B-7"}));
}

TEST_F(FrmKitTest, TwoUsersCannotBothTakeWhatOneLotHasLeft) {
  // Both list warehouse 1's L2 (4 free) for kit A-1, then each adds it all.
  auto a = abrir();
  elegir(*a, 0, 0, 1, 1);
  signIn(uniqueId("otro"), "U");
  auto b = abrir();
  elegir(*b, 0, 0, 2, 1);
  insertar(*a, 2, "4");
  EXPECT_TRUE(h.messages.empty());
  // The second sees 4 free on screen, but the figures read again are 0.
  EXPECT_EQ(filas(*b, "TABKIT3")[1], "4.00|L2|9999/12/31|0.00|4.00");
  insertar(*b, 2, "1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay existencias disponibles para pasar al kit");
  EXPECT_EQ(filas(*b, "TABKIT3")[1], "4.00|L2|9999/12/31|4.00|0.00");
  EXPECT_EQ(lineas(), (std::vector<std::string>{
                          "A-1|1|C1|L1|2026-01-10|1.0000", "A-1|1|C1|L2|9999-12-31|4.0000",
                          "A-1|2|C1|L1|2026-01-10|1.0000", "A-2|1|C1|L1|2026-01-10|2.0000",
                          "A-2|1|C2|X|9999-12-31|1.0000"}));
}

// The stock is that of the computer's year (the forms' today, here a day of
// the fixture's year), whatever date the desk last handed on.
TEST_F(FrmKitTest, TheStockIsOfTodaysYearWhateverTheDesksDate) {
  linkageFrmmovcap().fecha = 20240318u;
  fixToday({2025, 6, 1});
  auto f = abrir();
  elegir(*f, 0, 0, 1, 1);
  EXPECT_EQ(filas(*f, "TABKIT3"), (std::vector<std::string>{"6.00|L1|2026/01/10|3.00|3.00",
                                                            "4.00|L2|9999/12/31|0.00|4.00"}));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmKitTest, DeletingALineAsksFirstAndMatchesItsWarehouse) {
  auto f = abrir();
  elegir(*f, 0, 0, 1, 1);
  // No: kept.
  hl::clickCell(*f, "TABKIT2", 1, 0);
  h.answers.push_back(mb::kNo);
  hl::focus(*f, "TABKIT2");
  hl::keyUp(*f, vk::kDelete);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de eliminar el registro ?");
  EXPECT_EQ(h.messages[0].title, kTitulo);
  EXPECT_EQ(lineas(), inicial());
  // Yes: the line of the listed warehouse goes, and the figures follow.
  h.answers.push_back(mb::kYes);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(lineas(), (std::vector<std::string>{"A-1|2|C1|L1|2026-01-10|1.0000",
                                                "A-2|1|C1|L1|2026-01-10|2.0000",
                                                "A-2|1|C2|X|9999-12-31|1.0000"}));
  EXPECT_EQ(filas(*f, "TABKIT1")[0], "C1|Gasa estéril|10.00|1.00");
  EXPECT_EQ(filas(*f, "TABKIT3")[0], "6.00|L1|2026/01/10|2.00|4.00");
  // The line left lies in warehouse 2: nothing matches, nothing is said.
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::clickCell(*f, "TABKIT2", 1, 0);
  hl::focus(*f, "TABKIT2");
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(lineas().size(), 3u);
  // Delete elsewhere and Insert in the kit lines do nothing.
  for (const char* t : {"TABKIT0", "TABKIT3"}) {
    hl::focus(*f, t);
    hl::keyUp(*f, vk::kDelete);
  }
  hl::focus(*f, "TABKIT2");
  hl::keyUp(*f, vk::kInsert);
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(lineas().size(), 3u);
}

}  // namespace
}  // namespace teskal::stock
