// Lots, serials and kits on the demo company, driven through the forms
// headless as a person drives them: a purchase of gloves by lot and a
// pressure washer by serial through the receipt captures, then a new
// first-aid kit filled from the gloves' and the alcohol's lots in the kit
// form. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaLotesTest : public DiaTest {
 protected:
  // Insert on a stock row of the kit form, answering the quantity prompt.
  void adicionar(Form& kit, int filaSaldo, const char* cantidad) {
    h.script("FRMPIDECANTIDAD", [cantidad](Form& p) {
      hl::type(p, "TxtCantidad", cantidad);
      hl::focus(p, "TxtCantidad");
      hl::keyUp(p, vk::kEnd);
    });
    hl::clickCell(kit, "TABKIT3", filaSaldo, 1);
    hl::focus(kit, "TABKIT3");
    hl::keyUp(kit, vk::kInsert);
  }
  static int fila(const Form& f, const char* tabla, int col, const std::string& texto) {
    const Grid& g = f.grid(tabla);
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, col) == texto) return r;
    ADD_FAILURE() << texto << " not in " << tabla;
    return 0;
  }
};

TEST_F(DiaLotesTest, APurchaseByLotAndSerialAndAKitFilledFromItsLots) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  auto desk = inventario(*menu, "AMCBCOM");
  ASSERT_TRUE(desk) << mensajes();

  // The gloves come in two lots; the washers with their serials.
  h.script("FRMELOTES", [](Form& f) {
    EXPECT_EQ(f.label("TxtCodProd").caption(), "LS-001");
    const char* lotes[][4] = {{"GN-2503", "20260105", "20280105", "30"},
                              {"GN-2504", "20260110", "20280110", "10"}};
    while (f.grid("VsFlexLote").rows() <= 2) hl::click(f, "CMDADD");
    for (int i = 0; i < 2; ++i)
      for (int c = 0; c < 4; ++c) ASSERT_TRUE(hl::editCell(f, "VsFlexLote", i + 1, c, lotes[i][c]));
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen());
  });
  h.script("FRMESERIES", [](Form& f) {
    EXPECT_EQ(f.grid("VsFlexSerie").rows(), 3);
    ASSERT_TRUE(hl::editCell(f, "VsFlexSerie", 1, 0, "HL18-000201"));
    ASSERT_TRUE(hl::editCell(f, "VsFlexSerie", 2, 0, "HL18-000202"));
    ASSERT_TRUE(hl::editCell(f, "VsFlexSerie", 1, 1, "HIDROTEC"));
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen());
  });
  h.script("FRMCOMPRA", [&](Form& f) {
    elegir(f, "CboCom", "CM");
    entrar(f, "TxtIDProvee", "900321457");
    hl::focus(f, "TxtConcepto");
    hl::type(f, "TxtConcepto", "Dotación de guantes e hidrolavadoras");
    lineaDeInventario(f, "LS-001", "40", "17500");
    lineaDeInventario(f, "LS-003", "2", "880000");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();
    hl::chooseIndex(f, "CboPuc", 0);
    entrar(f, "TxtElaboro", "admin");
    h.answers.push_back(mb::kNo);  // no printout
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0) << mensajes();
  const std::string compra = "SELECT c.cab_id FROM movinv_cab_" + y + " c WHERE c.cab_tip = 'CM'";
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(lot_lote, ':', CAST(lot_cantidad AS SIGNED), ':', "
                  "lot_fecven) ORDER BY lot_lote) FROM movinv_lot_" +
                  y + " WHERE cab_id IN (" + compra + ")"),
            "GN-2503:30:2028-01-05,GN-2504:10:2028-01-10")
      << mensajes();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(ser_serie, ':', ser_marca) ORDER BY ser_serie) FROM "
                  "movinv_ser_" +
                  y + " WHERE cab_id IN (" + compra + ")"),
            "HL18-000201:HIDROTEC,HL18-000202:");

  // The kit view is the Quorvantis kind's: the session is that kind's here,
  // with the desk opened again.
  hl::closeBox(*desk);
  linkageEmpresa().tipo = "Quorvantis";
  desk = inventario(*menu, "AMCBKIT");
  ASSERT_TRUE(desk) << mensajes();
  EXPECT_EQ(desk->grid("tabinv").rows(), 2) << "kit K-001 of the demo";
  h.messages.clear();
  h.script("FRMKIT", [&](Form& f) {
    elegir(f, "CboKit", "KIT DE PRIMEROS AUXILIOS");
    elegir(f, "CboBod", "BODEGA PRINCIPAL");
    hl::focus(f, "TABKIT0");
    hl::keyUp(f, vk::kInsert);
    const int nuevo = f.grid("TABKIT0").rows() - 1;
    ASSERT_TRUE(hl::editCell(f, "TABKIT0", nuevo, 0, "K-002"));
    // Gloves: two from the lot just bought; the kit then has them all.
    hl::clickCell(f, "TABKIT1", fila(f, "TABKIT1", 0, "LS-001"), 0);
    adicionar(f, fila(f, "TABKIT3", 1, "GN-2503"), "2");
    EXPECT_EQ(f.grid("TABKIT1").displayText(1, 3), "2.00");
    hl::clickCell(f, "TABKIT3", fila(f, "TABKIT3", 1, "GN-2504"), 1);
    hl::keyUp(f, vk::kInsert);
    EXPECT_EQ(mensajes(), "[El Kit ya está completo en el producto seleccionado] ");
    h.messages.clear();
    // Alcohol: one from the lot the demo kit takes from too.
    hl::clickCell(f, "TABKIT1", fila(f, "TABKIT1", 0, "LS-002"), 0);
    const int aa = fila(f, "TABKIT3", 1, "AA-0077");
    EXPECT_EQ(f.grid("TABKIT3").displayText(aa, 4), "23.00");
    adicionar(f, aa, "1");
    EXPECT_EQ(f.grid("TABKIT3").displayText(aa, 4), "22.00");
    hl::closeBox(f);
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0) << mensajes();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(prod, ':', lote, ':', CAST(cantidad AS "
                  "SIGNED)) ORDER BY prod) FROM movinv_kit WHERE numkit = 'K-002'"),
            "LS-001:GN-2503:2,LS-002:AA-0077:1");
  EXPECT_EQ(mensajes(), "");
}

}  // namespace
}  // namespace teskal::dia
