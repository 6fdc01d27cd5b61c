// The one-page product master on a fresh database, opened by name.
#include "masters/productos/frmmaepro_fixture.h"
#include "platform/forms/headless/setup.h"

namespace teskal::masters::testing {
namespace {

using namespace forms;

// Adds two plain products and one kit made of them to the rows of ProductosTest, and opens
// FRMMAEPRO1 where the base helper opens FRMMAEPRO. K1 carries a cost, stock control, a family and
// a VAT code, so a test can tell a value kept by the save from one that was lost.
class Frmmaepro1Test : public ProductosTest {
 protected:
  void SetUp() override {
    ProductosTest::SetUp();
    h.standIn("SEEKFORM", "SEEKFORM");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_tipoprod, "
        "art_costo, art_controlex, art_fam, art_iva) VALUES "
        "(1, 'C1', 'TAZA', '', 'PT', 0, 0, '', ''), (1, 'C2', 'PLATO', '', 'PT', 0, 0, '', ''), "
        "(1, 'K1', 'JUEGO', '77123', 'KT', 900, 1, 'F2', '5')");
    // K1 takes 2 of C1 and 1.5 of C2, both in state 0; the fractional quantity lets a test see
    // decimals lost on the way.
    root().execute(
        "INSERT INTO mae_productos_mp VALUES (1, 'K1', 0, 'C1', 2, 0), (1, 'K1', 0, 'C2', 1.5, 0)");
  }
  // Hides the base class's abrir. The 12 sent in ano stands for the caller's list row, which comes
  // back as "0012" after a save.
  std::shared_ptr<Form> abrir(const std::string& modo, const std::string& codigo = {}) {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = 12;
    auto r = h.open("FRMMAEPRO1", "MASTERDESK.DLL");
    // A function that returns a value cannot use ASSERT_TRUE, so a failed opening is only recorded
    // here and the callers assert isOpen themselves.
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // Reads the stored rows, not the grid: the table gives "C2|1.5000" where the grid shows
  // "C2|PLATO|1.5".
  std::vector<std::string> componentes(const std::string& codigo) {
    return filas(
        "SELECT mp_codigo_mp, mp_cantidad FROM mae_productos_mp WHERE mp_codigo = ? "
        "ORDER BY 1",
        {codigo});
  }
};

TEST_F(Frmmaepro1Test, AShownKitKeepsItsComponentsWhenSavedAgain) {
  auto f = abrir("E", "K1");
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->caption(), "Maestro de Productos");
  EXPECT_TRUE(f->text("TXT-COD").readOnly());
  EXPECT_TRUE(f->option("OptKit").value());
  ASSERT_TRUE(f->grid("VSFGMP").visible());
  EXPECT_EQ(celdas(f->grid("VSFGMP")), (std::vector<std::string>{"C1|TAZA|2", "C2|PLATO|1.5"}));
  // A purchase changes the cost meanwhile; the save writes the cost the form holds.
  root().execute("UPDATE mae_productos SET art_costo = 950 WHERE art_codigo = 'K1'");
  // Only the name is edited, so the family, the VAT code and the components checked below must
  // come through the save from what the form loaded.
  hl::type(*f, "TXT-NOM", "JUEGO DE TE");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(componentes("K1"), (std::vector<std::string>{"C1|2.0000", "C2|1.5000"}));
  EXPECT_EQ(columna("CONCAT_WS('|', art_nombre, art_costo, art_fam, art_iva)", "K1"),
            "JUEGO DE TE|900.00|F2|5");
  // A shown product that is saved again reports "E", together with the row number the caller sent.
  ResultadoRegistro r(variablesExternas(), ResultadoRegistro::Forma::Maestro);
  EXPECT_EQ(r.resultado(), "E");
  EXPECT_EQ(r.fila(), "0012");
}

TEST_F(Frmmaepro1Test, AStoredNegativeQuantityIsShownWithoutItsSign) {
  // Written by another program; the grid reads the quantity unsigned.
  root().execute("UPDATE mae_productos_mp SET mp_cantidad = -1.5 WHERE mp_codigo_mp = 'C2'");
  // The stored -1.5 must appear as 1.5, while the quantity of C1, which was never negative, stays
  // 2.
  auto f = abrir("E", "K1");
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(celdas(f->grid("VSFGMP")), (std::vector<std::string>{"C1|TAZA|2", "C2|PLATO|1.5"}));
}

TEST_F(Frmmaepro1Test, TheEmptyFramesAndTheComponentAreaCarryTheirCaptionsOnce) {
  // A new product has the type without components, so the component frame is hidden although its
  // label already has its caption. Labels 5 to 7 go with shapes 4 to 6, which is why the pairs are
  // listed one by one.
  auto f = abrir("N");
  // Each panel is a frame shape with its caption label.
  for (const auto& [forma, rotulo, titulo] :
       {std::tuple{"CmShape1", "CmStatic1", "Información General"},
        {"CmShape2", "CmStatic2", "Parámetros Inventario"},
        {"CmShape3", "CmStatic3", "Parámetros Ventas"},
        {"CmShape4", "CmStatic5", "Unificación"},
        {"CmShape5", "CmStatic6", "Aplicación"},
        {"CmShape6", "CmStatic7", "Fotografía"}}) {
    EXPECT_TRUE(f->get<Shape>(forma).visible()) << forma;
    EXPECT_EQ(f->label(rotulo).caption(), titulo);
  }
  EXPECT_FALSE(f->get<Shape>("Shpmp").visible());
  EXPECT_EQ(f->label("LblMp").caption(), "Materias Primas Componentes");
  // The menu's items have no shortcut.
  for (const char* m : {"MNU-SALVAR", "MNU-SALIR"}) EXPECT_EQ(f->menu(m).shortcutKey(), 0) << m;
}

// F2 proposes on a shown product too: its code box is locked to typing only.
TEST_F(Frmmaepro1Test, F2ProposesOnAShownProductToo) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, '77', 'SIETE')");
  // Of the codes present only 77 is a number, the others being C1, C2 and K1, so the proposal
  // expected is 77 + 1 = 78.
  auto f = abrir("E", "K1");
  ASSERT_TRUE(f->text("TXT-COD").readOnly());
  hl::focus(*f, "TXT-COD");
  hl::keyUp(*f, vk::kF2);
  EXPECT_EQ(f->text("TXT-COD").text(), "78");
}

TEST_F(Frmmaepro1Test, StockControlSwitchedOffStoresACostOfZero) {
  auto f = abrir("E", "K1");
  ASSERT_EQ(f->text("TXT-COSTO").value(), Decimal(900));
  // K1 is stored with stock control on, so this click turns it off. That empties the cost box, and
  // the save then writes 0 over the 900 in the table.
  hl::click(*f, "ChkInv");
  EXPECT_EQ(f->text("TXT-COSTO").text(), "");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(columna("CONCAT_WS('|', art_controlex, art_costo)", "K1"), "0|0.00");
}

TEST_F(Frmmaepro1Test, AShownProductsLongTextsShowTheirFirstTwentyCharacters) {
  root().execute(
      "UPDATE mae_productos SET art_presentacion = 'CAJA DE DOCE UNIDADES GRANDES', "
      "art_talla = 'UNICA', art_color = 'AZUL CLARO CON BORDES DORADOS', "
      "art_ubicacion = 'BODEGA PRINCIPAL ESTANTE 4' WHERE art_codigo = 'K1'");
  auto f = abrir("E", "K1");
  // The stored text has 29 characters and the box shows the first 20, ending inside the word
  // UNIDADES; a short text such as UNICA is left whole.
  EXPECT_EQ(f->text("TXT-PRESENTACION").text(), "CAJA DE DOCE UNIDADE");
  EXPECT_EQ(f->text("TXT-TALLA").text(), "UNICA");
  EXPECT_EQ(f->text("TXT-COLOR").text(), "AZUL CLARO CON BORDE");
  EXPECT_EQ(f->text("TXT-UBICACION").text(), "BODEGA PRINCIPAL EST");
}

TEST_F(Frmmaepro1Test, ComponentsFromTheSearchDropTheirSignAndBlankRowsAreNone) {
  auto f = abrir("N");
  hl::type(*f, "TXT-COD", "K2");
  // Moving the focus away ends the entry of the code. K2 is not stored, so the box stays open for
  // typing and the product counts as new.
  hl::focus(*f, "TXT-NOM");
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  hl::type(*f, "TXT-NOM", "OTRO JUEGO");
  hl::click(*f, "OptPF");
  // The pick has to be scripted before the Insert key, because the key opens the search at once.
  elegir("C1", "TAZA");
  hl::focus(*f, "VSFGMP");
  hl::keyUp(*f, vk::kInsert);
  // This form asks the search for "PF", where FRMMAEPRO passes "FPP" for its manufactured types.
  EXPECT_EQ(tiposBuscados, (std::vector<std::string>{"PF"}));
  auto& g = f->grid("VSFGMP");
  ASSERT_EQ(g.rows(), 2);
  // The new row leaves the cursor in the quantity column, ready for typing.
  EXPECT_EQ(g.col(), 2);
  // The name column may refuse the edit or ignore it; either passes as long as the X does not stay
  // in the cell.
  EXPECT_FALSE(hl::editCell(*f, "VSFGMP", 1, 1, "X") && g.textMatrix(1, 1) == "X");
  // Four decimals, as the grid gives the value.
  hl::editCell(*f, "VSFGMP", 1, 2, "-2.34567");
  hl::setup::rows(g, 3);  // a row left blank
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  // -2.34567 loses its sign and is rounded to 2.3457; cutting it would give 2.3456. The blank
  // third row must not become a component.
  EXPECT_EQ(componentes("K2"), (std::vector<std::string>{"C1|2.3457"}));
  EXPECT_EQ(columna("art_tipoprod", "K2"), "PF");
  // A product stored for the first time reports "S", not the "E" of a shown one.
  EXPECT_EQ(ResultadoRegistro(variablesExternas(), ResultadoRegistro::Forma::Maestro).resultado(),
            "S");
}

TEST_F(Frmmaepro1Test, ABlankCodeIsNotLookedUpAndAFailureLeavesNothingWritten) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras) VALUES "
      "(1, 'SB', 'SIN BARRAS', '')");
  // The product just added has a blank barcode, so a lookup by a blank code could match it. The
  // name box staying empty shows that no lookup took place.
  auto f = abrir("N");
  hl::type(*f, "TXT-COD", "   ");
  hl::focus(*f, "TXT-NOM");
  EXPECT_EQ(f->text("TXT-NOM").text(), "");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan Datos para completar la operación");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  // Leaving without a save hands over a record with no result in it: 83 blanks followed by four
  // zeros.
  EXPECT_EQ(variablesExternas().str(), std::string(83, ' ') + "0000");

  // From here the server refuses inserts into the component table alone, so the save fails on the
  // components and not on the product row. The old name and both components found afterwards show
  // that the transaction took back the whole save.
  fallar("mae_productos_mp");
  f = abrir("E", "K1");
  hl::type(*f, "TXT-NOM", "CAMBIADO");
  hl::click(*f, "CMD-SALVAR");
  // The form stays open after the failure, so what the user typed is not lost.
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(columna("art_nombre", "K1"), "JUEGO");
  EXPECT_EQ(componentes("K1").size(), 2u);
}

}  // namespace
}  // namespace teskal::masters::testing
