// The product master on a fresh database, opened by name as the masters
// browser opens it and driven headless as its user would.
#include "masters/productos/frmmaepro.h"

#include <fstream>

#include "common/forms/item_fijo.h"
#include "common/text/text_routines.h"
#include "masters/productos/frmmaepro_fixture.h"

namespace teskal::masters::testing {
namespace {

using namespace forms;

// Adds to ProductosTest the gestures and readings that several tests repeat. The static helpers
// take the form as an argument, so a test with several forms open can drive any of them.
// componentes reads mae_productos_mp instead of a grid, so it tells what a save wrote and not what
// the form shows.
class FrmmaeproTest : public ProductosTest {
 protected:
  void SetUp() override {
    ProductosTest::SetUp();
    h.standIn("SEEKFORM", "SEEKFORM");
  }

  // Types a code and leaves the box, as the user does.
  static void codigo(Form& f, const std::string& c) {
    // The move to TXT-NOM is part of the gesture: the tests that look a code up expect the
    // product, or the empty new one, to be on show as soon as this helper returns.
    hl::type(f, "TXT-COD", c);
    hl::focus(f, "TXT-NOM");
  }
  static void insertar(Form& f, const char* grilla) {
    // The key goes to the control that has the focus, so the grid is focused first. Each call asks
    // for one more row; row 0 is the heading, so three calls on an empty grid give rows 1 to 3.
    hl::focus(f, grilla);
    hl::keyUp(f, vk::kInsert);
  }
  static std::string elegido(const Form& f, const char* lista) {
    // A negative index means that nothing is chosen. The text "(nada)" keeps that case apart from
    // a chosen blank item, which CboIva has as its last one.
    const auto& c = f.combo(lista);
    return c.listIndex() < 0 ? "(nada)" : c.list(c.listIndex());
  }
  static std::string inicio(const std::string& item) {
    // Cuts a padded list item at its first pair of blanks, so "IVA CINCO" followed by padding and
    // its code gives "IVA CINCO", the single blank inside the name surviving. An item without two
    // blanks together comes back whole, since find then returns npos.
    auto s = item.substr(0, item.find("  "));
    return s;
  }
  std::string componentes(const std::string& codigo) {
    // One text for all the components: columns joined by "|", each row closed by ";", ordered by
    // state and then by component code, so that one comparison checks values, order and number of
    // rows. A product without components gives an empty string.
    std::string r;
    for (const auto& f : filas("SELECT mp_estp, mp_codigo_mp, mp_cantidad, mp_valor FROM "
                               "mae_productos_mp WHERE empresa = 1 AND mp_codigo = ? ORDER BY 1, 2",
                               {codigo}))
      r += f + ";";
    return r;
  }
};

TEST_F(FrmmaeproTest, OpensForANewProductWithTheCompanysLists) {
  auto f = abrir("N");
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->caption(), "Maestro de Productos");
  EXPECT_EQ(f->combo("CboFam").listCount(), 2);
  // A family the name in 1-100 and its code at 102; a tariff the name in 1-50
  // and its code at 52; the codes kept with the items too.
  EXPECT_EQ(f->combo("CboFam").list(0), common::relleno("ALIMENTOS", 101) + "F1");
  EXPECT_EQ(f->combo("CboFam").code(0), "F1");
  EXPECT_EQ(f->combo("CboIva").listCount(), 3);  // the blank item last
  // The blank choice is an item of 512 spaces and not an empty string, so it has to be compared at
  // its full width.
  EXPECT_EQ(f->combo("CboIva").list(2), std::string(512, ' '));
  EXPECT_EQ(f->combo("CboIva").list(0), common::relleno("IVA GENERAL", 51) + "19");
  EXPECT_EQ(f->combo("CboIva").code(0), "19");
  EXPECT_EQ(f->combo("CboIco").listCount(), 2);
  EXPECT_EQ(f->label("CmStatic8").caption(), "Precios de Venta por Rango de Cantidad");
  EXPECT_EQ(f->combo("CboTipoDes").listCount(), 12);
  // The description in 1-100, the id in 102-103 of the item's text.
  const std::string descuento = f->combo("CboTipoDes").list(5);
  // The part starts at position 101, counted from one: the blank before the id and then its two
  // digits. Item 5 therefore gives " 05", and the test of the product types expects 5 in
  // art_id_des for this same item.
  EXPECT_EQ(common::parteItem(descuento, 101, 3), " 05") << descuento;
  // Each choice is "#", the code, ";" and the name, with "|" between choices. The code is the part
  // the grid's cell keeps, as the later tests read "B1" and "T2" back from column 0.
  EXPECT_EQ(f->grid("tabtributo").colComboList(0), "#B1;BOLSAS|#T2;TASA DOS");
  EXPECT_EQ(f->combo("Cbo-FORMALOTE").listCount(), 3);
  EXPECT_EQ(f->combo("cboForma").list(1), "TiqueteA");
  // These three boxes start with values of their own. The test that saves a new product leaves
  // them alone and expects 17.00, this text and 1 in the stored row, so a change to a default
  // shows up there too.
  EXPECT_EQ(f->text("TXT-TOPE-DESC").text(), "17.00");
  EXPECT_EQ(f->text("TXT-TXTTEMP").text(), "Mantener a temperatura ambiente");
  EXPECT_EQ(f->text("TXT-COLREP").text(), "1");
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  EXPECT_FALSE(f->option("OptDes").visible());
  // The area handed back is 87 characters long, with the result flag at 83 and the list row at 84
  // to 87. All blanks means that opening the form has not yet handed anything over.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  EXPECT_TRUE(h.messages.empty());
}

// What the pointer over a tab or a control tells a person.
TEST_F(FrmmaeproTest, TabsAndSideTablesCarryTheirHints) {
  auto f = abrir("N");
  ASSERT_TRUE(f && f->isOpen());
  const auto& tabs = f->tabs("TAB-PRO");
  ASSERT_EQ(tabs.tabCount(), 6);
  EXPECT_EQ(tabs.tabToolTip(0), "Datos generales del producto");
  EXPECT_EQ(tabs.tabToolTip(1), "Datos y parámetros para el control de inventarios");
  EXPECT_EQ(tabs.tabToolTip(5), "Datos Sistema Web");
  // The list mixes a check box, a combo and two grids, so the loop reads each one through the
  // common Control type, which is enough for its hint.
  const std::pair<const char*, const char*> controles[] = {
      {"ChkPaq", "Marque si la referencia puede ser agrupada"},
      {"CboTipoDes", "Seleccione el tipo de descuento a reportar en documentos electrónicos"},
      {"VSFLP", "De los rangos de precios por cantidad vendida. <Ins> crea nuevo rango"},
      {"VSFPAQ", "Inserte conceptos de referencia presionando la tecla <Ins> o <Insert>"}};
  for (const auto& [control, pista] : controles)
    EXPECT_EQ(f->get<forms::Control>(control).toolTip(), pista) << control;
}

TEST_F(FrmmaeproTest, TheTravelAgencyKindShowsItsControls) {
  // The kind is compared whole and by case: a capital first letter or one letter more at the end
  // hides the controls just as an unrelated kind does.
  struct Caso {
    const char* tipo;
    bool visibles;
  } casos[] = {{"zaraveva", true}, {"Zaraveva", false}, {"zaravevas", false}, {"General", false}};
  for (const Caso& c : casos) {
    // The kind is set before the form opens, and a new form is opened for each case, because
    // visibility is checked on the form as it comes up.
    linkageEmpresa().tipo = c.tipo;
    auto f = abrir("N");
    for (const char* n : {"OptDes", "cboForma", "VSFPAQ", "LBL-FORMA1"})
      EXPECT_EQ(f->get<Control>(n).visible(), c.visibles) << c.tipo << " " << n;
    // This box does not depend on the kind of company, so it is expected in sight in all four
    // cases.
    EXPECT_TRUE(f->check("chkingter").visible());
    f->close();
  }
}

// The other taxes' list reaches the grid cut at 8192 characters, an accented
// letter counting as one.
TEST_F(FrmmaeproTest, TheOtherTaxesListIsCutAtItsLength) {
  // The taxes already there would add to the list and shift the place where it is cut, so the
  // company starts with none.
  root().execute("DELETE FROM mae_tributos WHERE empresa = 1");
  std::string completa;
  // The codes C100 to C199 have equal width, so sorting by code gives the order in which they are
  // built. An entry takes 105 characters, 6 for "#C100;" and 99 for the name, which makes 10599
  // with the 99 separators. The cut at 8192 falls inside the name of C177.
  for (int i = 100; i < 200; ++i) {
    const std::string codigo = "C" + std::to_string(i);
    std::string nombre = "TRIBUTO Ñ";
    for (int k = 0; k < 90; ++k) nombre += "á";
    root().execute("INSERT INTO mae_tributos (empresa, codigo, nombre) VALUES (1, ?, ?)",
                   {codigo, nombre});
    completa += (completa.empty() ? "#" : "|#") + codigo + ";" + nombre;
  }
  auto f = abrir("N");
  // The expected text is cut as code points and encoded again. In UTF-8 each name has 91 letters
  // of two bytes, so counting bytes would end the list far earlier and might split a letter. The
  // assertion on the size makes sure that there is something to cut.
  std::u32string esperada = records::decodeUtf8(completa);
  ASSERT_GT(esperada.size(), 8192u);
  esperada.resize(8192);
  EXPECT_EQ(f->grid("tabtributo").colComboList(0), records::encodeUtf8(esperada));
}

TEST_F(FrmmaeproTest, AListThatFailsIsReportedAndTheOpeningGoesOn) {
  // Makes sure that the company has another tax to offer, so the empty list checked below means
  // that it was not loaded and not that there was nothing to load.
  root().execute(
      "INSERT IGNORE INTO mae_tributos (empresa, codigo, nombre) VALUES (1, '01', 'BOLSAS')");
  // Only the form's user loses the right, and only on mae_iva. The connection still opens and the
  // other lists can still be read, so a single query of the opening fails.
  root().execute("REVOKE SELECT ON " + db().name() + ".mae_iva FROM ?@'%'", {usuario_});
  auto f = abrir("N");
  ASSERT_TRUE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // rfind with position 0 matches only at the start of the text, so this checks the prefix and
  // leaves the server's own wording after it free.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método abre registro iva", 0), 0u);
  EXPECT_EQ(f->combo("CboIva").listCount(), 0);
  // The other taxes' list goes with the VAT list.
  EXPECT_EQ(f->grid("tabtributo").colComboList(0), "");
  EXPECT_EQ(f->combo("CboIco").listCount(), 2);
  EXPECT_EQ(f->combo("CboTipoDes").listCount(), 12);
}

TEST_F(FrmmaeproTest, WithoutItsConnectionTheFormSaysSoAndCloses) {
  // The connection text is changed before the form is opened, so the form's own connection is the
  // one refused. abrir still returns the form, already closed, which lets the test ask for its
  // state.
  conexionAdo().texto = userConnectionText(usuario_, "otra clave");
  auto f = abrir("N");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
}

TEST_F(FrmmaeproTest, SavesANewProductWithEverySideTable) {
  // This kind of company is the one for which VSFPAQ is in sight, and the test types grouped
  // products into that grid.
  linkageEmpresa().tipo = "zaraveva";
  // Both products carry art_av_paq 1, the mark of ChkPaq, whose hint says that the product can be
  // grouped; they are the ones typed into VSFPAQ further down.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_av_paq) VALUES "
      "(1, 'BOLSA', 'BOLSA REGALO', 1), (1, 'MOÑO', 'MOÑO ROJO', 1)");
  const auto foto = folder() / "foto uno.png";
  std::ofstream(foto, std::ios::binary) << "PNGDATOS";
  auto f = abrir("N");
  codigo(*f, "P-100");
  hl::type(*f, "TXT-NOM", "CAFÉ ESPECIAL DE ORIGEN X 500 G");
  hl::type(*f, "TXT-CODB", "7701234500011");
  hl::chooseIndex(*f, "CboFam", 1);
  hl::chooseIndex(*f, "CboGru", 0);
  hl::chooseIndex(*f, "CboSub", 0);
  hl::type(*f, "TXT-PRESENTACION", "BOLSA 500 G");
  hl::click(*f, "ChkTransporte");
  hl::click(*f, "OptPT");
  hl::selectTab(*f, "TAB-PRO", 1);
  hl::click(*f, "ChkInv");
  hl::type(*f, "TXT-CAN-MIN", "10");
  hl::type(*f, "TXT-CAN-MAX", "250.5");
  // The third decimal is there to be lost: numero truncates to two, so 8500.759 is stored as
  // 8500.75, where rounding would give 8500.76.
  hl::type(*f, "TXT-COSTO", "8500.759");
  hl::click(*f, "ChkSerie");
  hl::click(*f, "ChkLote");
  EXPECT_TRUE(f->combo("Cbo-FORMALOTE").visible());
  hl::choose(*f, "Cbo-FORMALOTE", "H");
  hl::click(*f, "Chkcostof");
  hl::type(*f, "TXT-COSTOF", "7000");
  hl::selectTab(*f, "TAB-PRO", 2);
  hl::click(*f, "ChkMedidas");
  hl::type(*f, "TXT-anchomin", "1.5");
  for (int i = 1; i <= 6; ++i)
    hl::type(*f, "TXT-PRECIO" + std::to_string(i), std::to_string(1000 * i) + ".25");
  hl::chooseIndex(*f, "CboIva", 0);
  hl::click(*f, "ChkIncIva");
  hl::chooseIndex(*f, "CboIco", 0);
  hl::click(*f, "chkYO");
  // Three rows are added and only rows 1 and 3 get a code. tablasProducto skips the blank one, so
  // two taxes are stored: T2 with its mark on, as 1, and B1 untouched, as 0.
  for (int i = 0; i < 3; ++i) insertar(*f, "tabtributo");
  hl::editCell(*f, "tabtributo", 1, 0, "T2");
  hl::toggleCell(*f, "tabtributo", 1, 1);
  hl::editCell(*f, "tabtributo", 3, 0, "B1");
  // Row 1 is given no starting quantity and is stored with 1. Row 2 has no final quantity and is
  // stored with 0, since tablasProducto keeps every range row. Prices are cut to two decimals and
  // lose their sign: 1234.567 gives 1234.56 and -900 gives 900.00.
  insertar(*f, "VSFLP");
  hl::editCell(*f, "VSFLP", 1, 1, "10");
  hl::editCell(*f, "VSFLP", 1, 2, "1234.567");
  insertar(*f, "VSFLP");
  hl::editCell(*f, "VSFLP", 2, 0, "11");
  hl::editCell(*f, "VSFLP", 2, 2, "-900");
  // Row 2 stays blank and is not stored, but paq_row is the row's place in the grid, so the stored
  // numbers are 1 and 3 and not 1 and 2.
  for (int i = 0; i < 3; ++i) insertar(*f, "VSFPAQ");
  hl::editCell(*f, "VSFPAQ", 1, 0, "MOÑO");
  hl::editCell(*f, "VSFPAQ", 3, 0, "BOLSA");
  hl::selectTab(*f, "TAB-PRO", 5);
  hl::click(*f, "chkWHab");
  hl::type(*f, "txtWDescr", "Café de montaña  ");
  // The menu acts on the current row. With row 2 chosen the image goes to the second slot, and the
  // stored row must show it in web_img2 with zeros around it.
  hl::clickCell(*f, "TABIMG", 2, 1);
  // The file and the menu choice are queued before the right click, because the menu and the file
  // dialog run inside that event and take their answers from these queues.
  h.files.push_back(foto.string());
  h.popupChoices.push_back("mnuImg");
  hl::mouseUp(*f, "TABIMG", mouse::kRight);
  EXPECT_EQ(f->grid("TABIMG").textMatrix(2, 1), "foto uno.png");
  ASSERT_FALSE(h.dialogs.empty());
  EXPECT_EQ(h.dialogs.back().filter,
            "Archivos Imagen JPG|*.jpg|Archivos Imagen PNG|*.png|Archivos Imagen BMP|*.BMP");
  EXPECT_EQ(h.dialogs.back().filterIndex, 2);

  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando");
  ResultadoRegistro r(variablesExternas(), ResultadoRegistro::Forma::Maestro);
  EXPECT_EQ(r.resultado(), "S");
  EXPECT_EQ(r.fila(), "0000");
  // The code is handed back padded to 20 characters: "P-100" and 15 blanks.
  EXPECT_EQ(r.codigo(), "P-100               ");
  // substr counts bytes, and the accented letter takes two, so 22 bytes hold the 21 letters and
  // blanks of "CAFÉ ESPECIAL DE ORIG".
  EXPECT_EQ(r.texto().substr(0, 22), "CAFÉ ESPECIAL DE ORIG");

  // CONCAT_WS leaves NULL columns out, so a column stored as NULL would shorten the text and fail
  // the comparison. The 0 after PT is art_id_des, which columnasProducto fills only for the kind
  // DS.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', art_nombre, art_barras, art_fam, art_gru, art_sub, "
                  "art_presentacion, art_transporte, art_tipoprod, art_id_des, art_controlex, "
                  "art_serie, art_lote, art_lote_tipo, art_can_min, art_can_max, art_costo, "
                  "art_si_costofijo, art_val_costofijo, art_sobremedidas, art_minimo_ancho, "
                  "art_iva, art_inc_iva, art_ico, art_ico_yo, art_tope_desc, art_text_etiqtemp, "
                  "art_av_col, art_habilita_web) FROM mae_productos WHERE art_codigo = 'P-100'"),
            "CAFÉ ESPECIAL DE ORIGEN X 500 G|7701234500011|F2|G1|S1|BOLSA 500 G|1|PT|0|1|1|1|H|"
            "10.00|250.50|8500.75|1|7000.00|1|1.50|19|1|8|1|17.00|"
            "Mantener a temperatura ambiente|1|1");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', art_pre_vta1, art_pre_vta6) FROM mae_productos WHERE "
                  "art_codigo = 'P-100'"),
            "1000.25|6000.25");
  EXPECT_EQ(filas("SELECT trib_codt, trib_inc FROM mae_productos_trib WHERE trib_codigo = "
                  "'P-100' ORDER BY 1"),
            (std::vector<std::string>{"B1|0", "T2|1"}));
  EXPECT_EQ(
      filas("SELECT rp_row, rp_ini, rp_fin, rp_pv FROM mae_productos_rp WHERE rp_codigo = "
            "'P-100' ORDER BY rp_row"),
      (std::vector<std::string>{"1|1|10|1234.56", "2|11|0|900.00"}));  // the price's magnitude
  EXPECT_EQ(filas("SELECT paq_paq, paq_row FROM mae_productos_paq WHERE paq_cod = 'P-100' "
                  "ORDER BY paq_row"),
            (std::vector<std::string>{"MOÑO|1", "BOLSA|3"}));
  const std::string img = enBanco("SELECT id FROM bco_img WHERE img_nom = 'foto uno.png'");
  EXPECT_EQ(enBanco("SELECT img_datos FROM bco_img WHERE id = ?", {img}), "PNGDATOS");
  // The two blanks typed after the description are gone, as tablasProducto trims the end. web_img2
  // holds the id that guardarImagenes put into the grid just before escribirWeb read the slots.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', web_descripcion, web_img1, web_img2, web_img3) FROM "
                  "mae_productos_web WHERE web_codigo = 'P-100'"),
            "Café de montaña|0|" + img + "|0");
}

TEST_F(FrmmaeproTest, ShowsAStoredProductAndSavesItsChangesWithTheListRow) {
  // Some values are chosen to show what the form does with them: a presentation of 33 characters
  // must come back whole, a weight with five decimals is shown with four, and a fixed cost of 55
  // with its flag at 0 must leave TXT-COSTOF disabled.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, art_iva, "
      "art_ico, art_controlex, art_lote, art_lote_tipo, art_costo, art_pre_vta3, art_tipoprod, "
      "art_presentacion, art_sobremedidas, art_venta_minimo, art_peso, art_habilita_web, "
      "art_si_costofijo, art_val_costofijo) VALUES (1, 'A1', 'ARROZ', '770999', 'F2', '5', '8', 1, "
      "1, 'V', 3200, 4500.5, 'MP', ?, 1, 15000, 1.23456, 1, 0, 55)",
      {std::string(30, 'p') + "FIN"});
  // The ranges go in with row 2 first, and so do the grouped products with row 3 before row 1. The
  // grids are expected in row order, so they cannot simply follow the order of insertion.
  root().execute(
      "INSERT INTO mae_productos_rp VALUES (1, 'A1', 2, 11, 20, 90), (1, 'A1', 1, 1, 10, 100)");
  root().execute("INSERT INTO mae_productos_trib VALUES (1, 'A1', 'B1', 1)");
  root().execute(
      "INSERT INTO mae_productos_paq (empresa, paq_cod, paq_paq, paq_row) VALUES "
      "(1, 'A1', 'P3', 3), (1, 'A1', 'P1', 1)");
  bank().execute("INSERT INTO bco_img (img_nom, img_datos) VALUES ('arroz.jpg', 'x')");
  const std::string img = std::to_string(bank().lastIdentity());
  root().execute("INSERT INTO mae_productos_web VALUES (1, 'A1', 'Arroz blanco', ?, 0, 0, 0, 0)",
                 {img});
  // The third argument is the row of the calling list. The form only carries it: a save over a
  // stored product hands the same "0007" back, where a new product hands back "0000".
  auto f = abrir("E", "A1", "0007");
  ASSERT_TRUE(f->isOpen());
  EXPECT_TRUE(f->text("TXT-COD").readOnly());
  // Locked and coloured like its label, not like a box open for typing.
  EXPECT_NE(f->text("TXT-COD").backColor(), forms::kDefaultColor);
  EXPECT_EQ(f->text("TXT-COD").backColor(), f->label("LBL-COD").backColor());
  EXPECT_NE(f->text("TXT-COD").backColor(), f->text("TXT-NOM").backColor());
  EXPECT_EQ(f->text("TXT-NOM").text(), "ARROZ");
  EXPECT_EQ(inicio(elegido(*f, "CboFam")), "BEBIDAS");
  EXPECT_EQ(inicio(elegido(*f, "CboIva")), "IVA CINCO");
  EXPECT_EQ(inicio(elegido(*f, "CboIco")), "INC OCHO");
  EXPECT_EQ(elegido(*f, "Cbo-FORMALOTE"), "V");
  EXPECT_TRUE(f->combo("Cbo-FORMALOTE").visible());
  EXPECT_EQ(f->text("TXT-COSTO").value(), Decimal(3200));
  EXPECT_EQ(f->text("TXT-PRECIO3").value(), Decimal::fromString("4500.5"));
  EXPECT_EQ(f->text("TXT-PESO").value(), Decimal::fromString("1.2345"));
  EXPECT_EQ(f->text("TXT-VTA-MIN").value(), Decimal(15000));
  EXPECT_EQ(f->text("TXT-PRESENTACION").text(), std::string(30, 'p') + "FIN");
  EXPECT_TRUE(f->option("OptMP").value());
  EXPECT_FALSE(f->text("TXT-COSTOF").enabled());
  EXPECT_EQ(f->text("TXT-COSTOF").backColor(), f->backColor()) << "the tab's colour behind it";
  EXPECT_EQ(celdas(f->grid("VSFLP")), (std::vector<std::string>{"1|10|100", "11|20|90"}));
  EXPECT_EQ(celdas(f->grid("tabtributo")), (std::vector<std::string>{"B1|1"}));
  EXPECT_EQ(celdas(f->grid("VSFPAQ")), (std::vector<std::string>{"P1", "P3"}));
  EXPECT_EQ(f->text("txtWDescr").text(), "Arroz blanco");
  EXPECT_EQ(f->grid("TABIMG").textMatrix(1, 0), img);
  EXPECT_EQ(f->grid("TABIMG").textMatrix(1, 1), "arroz.jpg");

  // A purchase changes the cost meanwhile: the save writes the cost the form holds.
  root().execute("UPDATE mae_productos SET art_costo = 3300 WHERE art_codigo = 'A1'");
  hl::type(*f, "TXT-NOM", "ARROZ BLANCO");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  ResultadoRegistro r(variablesExternas(), ResultadoRegistro::Forma::Maestro);
  EXPECT_EQ(r.resultado(), "E");
  EXPECT_EQ(r.fila(), "0007");
  EXPECT_EQ(columna("CONCAT_WS('|', art_nombre, art_costo, art_presentacion, art_tipoprod, "
                    "art_venta_minimo, art_peso, art_lote_tipo)",
                    "A1"),
            "ARROZ BLANCO|3200.00|" + std::string(30, 'p') + "FIN|MP|15000.00|1.234500|V");
  // The image on show already has its id in column 0, and guardarImagenes skips such rows, so
  // saving again adds no second copy to the bank.
  EXPECT_EQ(enBanco("SELECT COUNT(*) FROM bco_img"), "1");
  EXPECT_EQ(valor("SELECT web_img1 FROM mae_productos_web WHERE web_codigo = 'A1'"), img);
  // The gap in the stored numbers closes. P1 and P3 were stored as 1 and 3, the grid showed them
  // in its rows 1 and 2, and the save numbers them by grid row.
  EXPECT_EQ(filas("SELECT paq_paq, paq_row FROM mae_productos_paq WHERE paq_cod = 'A1' ORDER BY 2"),
            (std::vector<std::string>{"P1|1", "P3|2"}));
}

TEST_F(FrmmaeproTest, EverySaveWritesTheCostTheFormHolds) {
  // Both products start with inventory control on and a cost of 100, so a stored 0.00 or 125.50
  // can only come from the save under test.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_costo) "
      "VALUES (1, 'A1', 'UNO', 1, 100), (1, 'A2', 'DOS', 1, 100)");
  // Inventory switched off: the box is emptied and the cost stored is 0.
  auto f = abrir("E", "A1");
  hl::selectTab(*f, "TAB-PRO", 1);
  hl::click(*f, "ChkInv");
  EXPECT_EQ(f->text("TXT-COSTO").text(), "");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(columna("CONCAT_WS('|', art_controlex, art_costo)", "A1"), "0|0.00");
  // Typed by the user: written.
  f = abrir("E", "A2");
  hl::selectTab(*f, "TAB-PRO", 1);
  hl::type(*f, "TXT-COSTO", "125.5");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(columna("art_costo", "A2"), "125.50");
}

// The included-in-price flag is a stored digit: shown as stored, so a save
// that does not touch the row writes the same digit back.
TEST_F(FrmmaeproTest, AnOtherTaxsIncludedDigitIsShownAndSavedAsStored) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'A1', 'UNO')");
  // The digit 2 is neither of the values that a plain mark would give. tablasProducto keeps the
  // last digit of the number in the cell, so 2 is written back as 2 and is not reduced to 1.
  root().execute("INSERT INTO mae_productos_trib VALUES (1, 'A1', 'B1', 2), (1, 'A1', 'T2', 0)");
  auto f = abrir("E", "A1");
  EXPECT_EQ(celdas(f->grid("tabtributo")), (std::vector<std::string>{"B1|2", "T2|0"}));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("SELECT trib_codt, trib_inc FROM mae_productos_trib WHERE trib_codigo = 'A1' "
                  "ORDER BY 1"),
            (std::vector<std::string>{"B1|2", "T2|0"}));
}

TEST_F(FrmmaeproTest, EachProductTypeIsStoredAndShownBack) {
  linkageEmpresa().tipo = "zaraveva";
  // The kit is given discount 3 on purpose and must still store 0, since columnasProducto reads
  // CboTipoDes only for the kind DS. The last case is a discount with no type chosen, which is
  // stored as 0 as well.
  struct Caso {
    const char* opcion;
    const char* tipo;
    int descuento;  // index of CboTipoDes, -1 none chosen
    const char* id;
  } casos[] = {{"OptPT", "PT", -1, "0"},   {"OptMP", "MP", -1, "0"}, {"OptPF", "PF", -1, "0"},
               {"OptPFMP", "FP", -1, "0"}, {"OptKit", "KT", 3, "0"}, {"OptDes", "DS", 5, "5"},
               {"OptDes", "DS", -1, "0"}};
  int n = 0;
  for (const Caso& c : casos) {
    std::string cod = "T";
    cod += std::to_string(++n);
    auto f = abrir("N");
    codigo(*f, cod);
    hl::type(*f, "TXT-NOM", c.tipo);
    hl::click(*f, c.opcion);
    if (c.descuento >= 0) {
      // Chosen while the discount kind shows the list; another kind chosen after it.
      if (!f->combo("CboTipoDes").visible()) hl::click(*f, "OptDes");
      hl::chooseIndex(*f, "CboTipoDes", c.descuento);
      hl::click(*f, c.opcion);
    }
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(columna("CONCAT_WS('|', art_tipoprod, art_id_des)", cod),
              std::string(c.tipo) + "|" + c.id)
        << cod;
    auto g = abrir("E", cod);
    EXPECT_TRUE(g->option(c.opcion).value()) << cod;
    EXPECT_EQ(g->combo("CboTipoDes").visible(), std::string(c.tipo) == "DS") << cod;
    // With id 0 there is no stored type to look for in the list, so the index is compared only
    // where an id was stored.
    if (c.id != std::string("0")) {
      EXPECT_EQ(g->combo("CboTipoDes").listIndex(), c.descuento) << cod;
    }
    g->close();
  }
}

TEST_F(FrmmaeproTest, AKitsComponentsComeFromTheSearchFormAndDropTheirSign) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
      "(1, 'C1', 'TAZA', 'PT'), (1, 'C2', 'PLATO', 'PT'), (1, 'K1', 'JUEGO', 'KT')");
  root().execute("INSERT INTO mae_productos_mp VALUES (1, 'K1', 0, 'C1', 2, 1500)");
  auto f = abrir("E", "K1");
  hl::selectTab(*f, "TAB-PRO", 3);
  // A kit's components have no production state: the grid of states stays hidden and the stored
  // component has state 0.
  EXPECT_FALSE(f->grid("VSFGEP").visible());
  ASSERT_TRUE(f->grid("VSFGMP").visible());
  EXPECT_FALSE(f->label("LblmP").visible()) << "the type shows the grid alone";
  EXPECT_EQ(celdas(f->grid("VSFGMP")), (std::vector<std::string>{"C1|TAZA|2|1500"}));

  // Sets what the search form will answer, so it has to come before the Insert key that opens the
  // search.
  elegir("C2", "PLATO");
  insertar(*f, "VSFGMP");
  EXPECT_EQ(tiposBuscados, (std::vector<std::string>{"KT"}));
  EXPECT_EQ(seekformEntrada().ano.str(), "0000");
  auto& g = f->grid("VSFGMP");
  // Three rows are the heading, the stored C1 and the new C2. The cursor is left on the new row at
  // column 2, the quantity, ready to be typed.
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 2);
  // The code cell must not take a typed value. The check passes if the edit is refused or if the
  // cell keeps its text, and fails only when the edit is accepted and "OTRO" stays in the cell.
  EXPECT_FALSE(hl::editCell(*f, "VSFGMP", 2, 0, "OTRO") && g.textMatrix(2, 0) == "OTRO");
  // escribirTablasProducto copies quantity and value from the work rows as they are, so the sign
  // must be gone before the save. -2.5 ends as 2.5000 and -12.345 as 12.34.
  hl::editCell(*f, "VSFGMP", 2, 2, "-2.5");
  hl::editCell(*f, "VSFGMP", 2, 3, "-12.345");
  // A search closed without a pick adds nothing.
  elegir("", "");
  insertar(*f, "VSFGMP");
  EXPECT_EQ(g.rows(), 3);

  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(componentes("K1"), "0|C1|2.0000|1500.00;0|C2|2.5000|12.34;");
  // Saved as a finished product it keeps no components.
  f = abrir("E", "K1");
  // For the kind PT the save still deletes the stored components but does not copy the work rows,
  // so none are left.
  hl::click(*f, "OptPT");
  EXPECT_FALSE(f->grid("VSFGMP").visible());
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(componentes("K1"), "");
}

TEST_F(FrmmaeproTest, AManufacturedProductsComponentsGoByProductionState) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
      "(1, 'H1', 'HARINA', 'MP'), (1, 'Z1', 'AZUCAR', 'MP')");
  // State 20 is inserted before state 10 and state 30 belongs to family F2. With family F1 chosen
  // the grid must show 10 and 20 in that order and leave 30 out.
  root().execute(
      "INSERT INTO mae_produccion_estados (empresa, estp_cod, estp_nom) VALUES (1, 20, "
      "'HORNEADO'), (1, 10, 'AMASADO'), "
      "(1, 30, 'DE OTRA FAMILIA')");
  root().execute(
      "INSERT INTO mae_produccion_estadosfam VALUES (1, 20, 'F1'), (1, 10, 'F1'), (1, 30, 'F2')");
  auto f = abrir("N");
  codigo(*f, "PAN");
  hl::type(*f, "TXT-NOM", "PAN");
  hl::chooseIndex(*f, "CboFam", 0);
  hl::click(*f, "OptPF");
  hl::selectTab(*f, "TAB-PRO", 3);
  auto& ep = f->grid("VSFGEP");
  // The first row has no name and the state 0, for components that belong to no state. It is the
  // current one when the tab is shown, so H1 is added under state 0.
  EXPECT_EQ(celdas(ep), (std::vector<std::string>{"|0", "AMASADO|10", "HORNEADO|20"}));
  EXPECT_EQ(ep.row(), 1);
  // The first state is current: an Insert right away has a state.
  elegir("H1", "HARINA");
  insertar(*f, "VSFGMP");
  hl::editCell(*f, "VSFGMP", 1, 2, "1.2345");
  hl::clickCell(*f, "VSFGEP", 3, 0);
  // Only the heading is left: choosing a state shows that state's components alone, and H1 is
  // under state 0. Coming back to row 1 must bring H1 again, with its quantity kept as 1.234.
  EXPECT_EQ(f->grid("VSFGMP").rows(), 1);
  elegir("Z1", "AZUCAR");
  insertar(*f, "VSFGMP");
  hl::clickCell(*f, "VSFGEP", 1, 0);
  EXPECT_EQ(celdas(f->grid("VSFGMP")), (std::vector<std::string>{"H1|HARINA|1.234|0"}));
  // Delete removes the current component of the state shown.
  hl::clickCell(*f, "VSFGEP", 3, 0);
  hl::clickCell(*f, "VSFGMP", 1, 0);
  hl::focus(*f, "VSFGMP");
  // Backspace with Shift must leave the row in place; with Ctrl it removes it.
  hl::keyUp(*f, vk::kBack, shift::kShift);
  EXPECT_EQ(f->grid("VSFGMP").rows(), 2);
  hl::keyUp(*f, vk::kBack, shift::kCtrl);
  EXPECT_EQ(f->grid("VSFGMP").rows(), 1);
  elegir("Z1", "AZUCAR");
  insertar(*f, "VSFGMP");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(componentes("PAN"), "0|H1|1.2340|0.00;20|Z1|0.0000|0.00;");
  // One entry for each search: H1, Z1 and Z1 again after its removal. A manufactured product
  // searches with "FPP" where the kit searches with "KT".
  EXPECT_EQ(tiposBuscados, (std::vector<std::string>{"FPP", "FPP", "FPP"}));

  // Shown again, the states are listed and the components wait for a state
  // to be chosen.
  f = abrir("E", "PAN");
  hl::selectTab(*f, "TAB-PRO", 3);
  EXPECT_EQ(celdas(f->grid("VSFGEP")),
            (std::vector<std::string>{"|0", "AMASADO|10", "HORNEADO|20"}));
  EXPECT_EQ(f->grid("VSFGMP").rows(), 1);
  hl::clickCell(*f, "VSFGEP", 3, 0);
  EXPECT_EQ(celdas(f->grid("VSFGMP")), (std::vector<std::string>{"Z1|AZUCAR|0|0"}));
  hl::clickCell(*f, "VSFGEP", 1, 0);
  EXPECT_EQ(celdas(f->grid("VSFGMP")), (std::vector<std::string>{"H1|HARINA|1.234|0"}));
}

TEST_F(FrmmaeproTest, TwoFormsOnOneProductKeepTheirOwnComponents) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
      "(1, 'C1', 'TAZA', 'PT'), (1, 'C2', 'PLATO', 'PT'), (1, 'K1', 'JUEGO', 'KT')");
  root().execute("INSERT INTO mae_productos_mp VALUES (1, 'K1', 0, 'C1', 2, 0)");
  // Both forms open on the same stored product before either changes it, each with work rows under
  // its own idTrabajo, which is the key by which the save picks the rows to copy.
  auto a = abrir("E", "K1");
  auto b = abrir("E", "K1");
  hl::selectTab(*a, "TAB-PRO", 3);
  elegir("C2", "PLATO");
  insertar(*a, "VSFGMP");
  EXPECT_EQ(a->grid("VSFGMP").rows(), 3);
  EXPECT_EQ(b->grid("VSFGMP").rows(), 2);
  // The second form saves what it shows; the first one's addition is its own.
  hl::click(*b, "CMD-SALVAR");
  EXPECT_EQ(componentes("K1"), "0|C1|2.0000|0.00;");
  const auto idA = std::static_pointer_cast<FRMMAEPRO>(a)->idTrabajo();
  // Saving the second form must not touch the rows of the first, which still holds C1 and its
  // added C2.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_promp WHERE tmp_id = ?", {idA}), "2");
  // The save replaces all the stored components with those of its own form, so the later save
  // decides: C2 now appears beside C1.
  hl::click(*a, "CMD-SALVAR");
  EXPECT_EQ(componentes("K1"), "0|C1|2.0000|0.00;0|C2|0.0000|0.00;");
  // Closed forms leave no work rows.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_promp"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_promp_forma"), "0");
}

TEST_F(FrmmaeproTest, AFailureHalfWayLeavesNothingWrittenAndTheFormAsTyped) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'A1', 'UNO')");
  root().execute("INSERT INTO mae_productos_trib VALUES (1, 'A1', 'B1', 0)");
  // mae_productos_rp is the last side table the save writes. By the time it fails, the product row
  // and the other taxes have been written inside the transaction, so finding the old name and only
  // B1 afterwards proves the rollback.
  fallar("mae_productos_rp");
  auto f = abrir("E", "A1");
  hl::type(*f, "TXT-NOM", "CAMBIADO");
  hl::selectTab(*f, "TAB-PRO", 2);
  insertar(*f, "tabtributo");
  hl::editCell(*f, "tabtributo", 2, 0, "T2");
  // The price range gives the save a row to write to the table set to fail.
  insertar(*f, "VSFLP");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Graba Producto"), std::string::npos);
  EXPECT_EQ(columna("art_nombre", "A1"), "UNO");
  EXPECT_EQ(filas("SELECT trib_codt FROM mae_productos_trib"), (std::vector<std::string>{"B1"}));
  EXPECT_EQ(f->text("TXT-NOM").text(), "CAMBIADO");
  // The save fills only the form's own copy before writing. The shared area is assigned after the
  // transaction has ended well, so here it is still blank.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  // Once the server lets it, the same form saves.
  sinFallas();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(columna("art_nombre", "A1"), "CAMBIADO");

  // Leaving after a failed write hands over the flag with no name or code.
  fallar("mae_productos_rp");
  f = abrir("E", "A1", "0012");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(f->isOpen());
  hl::menu(*f, "MNU-SALIR");
  // The failed save had put "E" at position 83 and the list row at 84 in the form's copy, and
  // leaving hands that copy over. The 82 blanks before them show that neither name nor code was
  // set.
  EXPECT_EQ(variablesExternas().str(), std::string(82, ' ') + "E0012");
}

TEST_F(FrmmaeproTest, TheCodeBoxFindsByCodeFirstThenByBarcodeABlankOneToo) {
  // "222" is the barcode of one product and the code of another, so the answer tells which search
  // goes first. Two products have a blank barcode; a blank box must find "222", the first of them
  // by code.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras) VALUES "
      "(1, '111', 'POR BARRAS', '222'), (1, '222', 'POR CODIGO', ''), "
      "(1, 'B0', 'SIN BARRAS', '')");
  struct Caso {
    const char* tecleado;
    const char* codigo;  // shown afterwards
    bool bloqueado;
  } casos[] = {{"222", "222", true},
               {"111", "111", true},
               {"", "222", true},
               {"   ", "222", true},
               {"NO-EXISTE", "NO-EXISTE", false}};
  // Each case gets a new form, since a product once found locks the code box and would keep the
  // next code from being typed.
  for (const Caso& c : casos) {
    auto f = abrir("N");
    codigo(*f, c.tecleado);
    EXPECT_EQ(f->text("TXT-COD").text(), c.codigo) << c.tecleado;
    EXPECT_EQ(f->text("TXT-COD").readOnly(), c.bloqueado) << c.tecleado;
    f->close();
  }
  auto f = abrir("N");
  root().execute("UPDATE mae_productos SET art_barras = 'X9' WHERE art_codigo = '111'");
  codigo(*f, "X9");
  EXPECT_EQ(f->text("TXT-COD").text(), "111");
  EXPECT_EQ(f->text("TXT-NOM").text(), "POR BARRAS");
  // Edit mode for a code that is gone: an empty new product, whose side
  // tables are those of the empty code box, not the price ranges the gone
  // code left behind.
  root().execute("INSERT INTO mae_productos_rp VALUES (1, 'BORRADO', 1, 1, 10, 100)");
  auto g = abrir("E", "BORRADO");
  EXPECT_TRUE(g->isOpen());
  EXPECT_EQ(g->text("TXT-COD").text(), "");
  EXPECT_FALSE(g->text("TXT-COD").readOnly());
  // One row is the heading alone. After the code is typed and left, the count of 2 adds the range
  // still stored under it.
  EXPECT_EQ(g->grid("VSFLP").rows(), 1);
  // Typed and left, the gone code is a new product that shows what its code holds.
  codigo(*g, "BORRADO");
  EXPECT_FALSE(g->text("TXT-COD").readOnly());
  EXPECT_EQ(g->grid("VSFLP").rows(), 2);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmmaeproTest, F2ProposesTheNextNumberAndTakesItAgainWhenStoredMeanwhile) {
  // The next number comes from the largest numeric code of the company: 1234 gives 1235. "99" is
  // smaller as a number though larger as text, "ABC" counts as 0, and 5000 belongs to company 2.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, '1234', 'A'), "
      "(1, 'ABC', 'B'), (1, '99', 'C'), (2, '5000', 'OTRA')");
  auto f = abrir("N");
  hl::focus(*f, "TXT-COD");
  hl::keyUp(*f, vk::kF2);
  EXPECT_EQ(f->text("TXT-COD").text(), "1235");
  hl::focus(*f, "TXT-NOM");
  hl::type(*f, "TXT-NOM", "MÍO");
  // Stores the proposed code between the proposal and the save. SALVAR_REGISTRO then finds 1235
  // taken and, as no stored product is on show and the code is still the proposed one, takes the
  // maximum again and adds one, which gives 1236.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, '1235', 'DE OTRO')");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  // The notice of the changed code comes first and the usual message of success second, both after
  // the product is stored.
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text,
            "El código 1235 fue tomado por otro usuario; el producto se guarda con el código 1236");
  EXPECT_EQ(columna("art_nombre", "1235"), "DE OTRO");
  EXPECT_EQ(columna("art_nombre", "1236"), "MÍO");
  EXPECT_EQ(ResultadoRegistro(variablesExternas(), ResultadoRegistro::Forma::Maestro).codigo(),
            "1236                ");
}

// F2 proposes whatever the box's state: a product shown takes the proposal
// too, and its save then adds the product under the proposed code.
TEST_F(FrmmaeproTest, F2ProposesOnAShownProductToo) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, '41', 'CUARENTA')");
  auto f = abrir("E", "41");
  ASSERT_TRUE(f->text("TXT-COD").readOnly());
  hl::focus(*f, "TXT-COD");
  hl::keyUp(*f, vk::kF2);
  EXPECT_EQ(f->text("TXT-COD").text(), "42");
  hl::click(*f, "CMD-SALVAR");
  // The save looks for 42, finds no such product and inserts one, so 41 keeps its row and the new
  // one carries the same name.
  EXPECT_EQ(columna("art_nombre", "41"), "CUARENTA");
  EXPECT_EQ(columna("art_nombre", "42"), "CUARENTA");
}

// Switching the inventory off clears the serial and lot boxes and leaves the
// batch format as the lot box had it.
TEST_F(FrmmaeproTest, InventoryOffLeavesTheBatchFormatInSight) {
  auto f = abrir("N");
  hl::selectTab(*f, "TAB-PRO", 1);
  // Inventory goes on first and the lot box after it; the second click on ChkInv below is the one
  // that switches inventory off.
  hl::click(*f, "ChkInv");
  hl::click(*f, "ChkLote");
  ASSERT_TRUE(f->combo("Cbo-FORMALOTE").visible());
  hl::click(*f, "ChkInv");
  EXPECT_EQ(f->check("ChkLote").value(), 0);
  EXPECT_TRUE(f->combo("Cbo-FORMALOTE").visible());
  EXPECT_TRUE(f->label("LBL-FORMALOTE").visible());
}

TEST_F(FrmmaeproTest, ABlankCodeIsRefusedAndExitHandsBackNoFlag) {
  auto f = abrir("N");
  hl::type(*f, "TXT-NOM", "SIN CODIGO");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(f->isOpen());
  // The blank code is refused before the transaction begins, so there is one message, no product
  // is stored and the focus is back on the code box.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Faltan Datos para completar la operación");
  EXPECT_EQ(h.messages[0].style, mb::kCritical);
  EXPECT_TRUE(f->text("TXT-COD").hasFocus());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_productos"), "0");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  // The form's copy as the save reset it: blanks, no flag, "0000".
  EXPECT_EQ(variablesExternas().str(), std::string(83, ' ') + "0000");
}

// Both product forms save from a picture button with its hint, and keep no
// timer of their own; the grouped products' column is 3495 twips wide.
TEST_F(FrmmaeproTest, TheProductFormsSaveFromAPictureButtonAndKeepNoTimer) {
  auto f = abrir("N");
  auto r = h.open("FRMMAEPRO1", "MASTERDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  for (const forms::Form* g : {f.get(), r.form.get()}) {
    EXPECT_EQ(g->control("CMD-SALVAR").kind(), forms::Kind::PictureButton) << g->name();
    EXPECT_EQ(g->control("CMD-SALVAR").toolTip(), "Actualizar Tablas") << g->name();
    EXPECT_FALSE(g->has("Timer1")) << g->name();
  }
  EXPECT_EQ(f->grid("VSFPAQ").colWidth(0), 3495);
}

// The web row is read only for a product whose web flag is on: with it off
// the description and images stay as they were, the web row notwithstanding.
TEST_F(FrmmaeproTest, AProductsWebDataIsShownOnlyWithItsWebFlagOn) {
  bank().execute("INSERT INTO bco_img (img_nom, img_datos) VALUES ('caja.png', 'x')");
  const std::string img = std::to_string(bank().lastIdentity());
  // The image id cell of an untouched new form, taken from the form itself, so the case with the
  // flag off is compared with whatever an empty row shows.
  const std::string sinId = abrir("N")->grid("TABIMG").textMatrix(1, 0);
  // Both products get the same web row and the same image, so the flag is the only difference
  // between the two passes.
  for (const int web : {0, 1}) {
    SCOPED_TRACE(web);
    const std::string cod = "W" + std::to_string(web);
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_habilita_web) VALUES "
        "(1, ?, 'WEB', ?)",
        {cod, web});
    root().execute("INSERT INTO mae_productos_web VALUES (1, ?, 'Caja roja', ?, 0, 0, 0, 0)",
                   {cod, img});
    auto f = abrir("E", cod);
    EXPECT_EQ(f->check("chkWHab").value(), web);
    EXPECT_EQ(f->text("txtWDescr").text(), web ? "Caja roja" : "");
    EXPECT_EQ(f->grid("TABIMG").textMatrix(1, 0), web ? img : sinId);
    EXPECT_EQ(f->grid("TABIMG").textMatrix(1, 1), web ? "caja.png" : "");
    f->close();
  }
}

// The image ids are all shown before their names are looked up: a failing
// image bank leaves the ids of every row, zeros included.
TEST_F(FrmmaeproTest, AFailingImageBankLeavesEveryWebIdShown) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_habilita_web) VALUES "
      "(1, 'W2', 'CON WEB', 1)");
  // The ids 7 and 9 leave zeros between and after them, so the check covers filled and empty slots
  // on both sides of the first look-up.
  root().execute("INSERT INTO mae_productos_web VALUES (1, 'W2', 'Caja', 7, 0, 0, 9, 0)");
  bank().execute("RENAME TABLE bco_img TO bco_img_fuera");
  // Gives the table its name back when the test ends, also when an ASSERT leaves it early. It is
  // declared before the form, so it is destroyed after it and the bank stays out of reach for as
  // long as the form lives.
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() { c.execute("RENAME TABLE bco_img_fuera TO bco_img"); }
  } devuelve{bank()};
  auto f = abrir("E", "W2");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  const auto& g = f->grid("TABIMG");
  const char* ids[] = {"7", "0", "0", "9", "0"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(g.textMatrix(i, 0), ids[i - 1]) << i;
  EXPECT_EQ(g.textMatrix(1, 1), "");
}

TEST_F(FrmmaeproTest, AnImageThatCannotBeStoredEndsTheSaveWithTheFormOpen) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_habilita_web) VALUES "
      "(1, 'W1', 'WEB', 1)");
  auto f = abrir("E", "W1");
  hl::selectTab(*f, "TAB-PRO", 5);
  hl::clickCell(*f, "TABIMG", 1, 1);
  // The path is accepted when chosen and only read at the save, so the missing file shows up
  // there, as the message about an image that could not be read.
  h.files.push_back((folder() / "no-existe.png").string());
  h.popupChoices.push_back("mnuImg");
  hl::mouseUp(*f, "TABIMG", mouse::kRight);
  hl::type(*f, "TXT-NOM", "NO SE GUARDA");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Guarda Imagen"), std::string::npos) << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("No se pudo leer el archivo de imagen"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  // The product row had already been updated when the image failed, so the old name shows that the
  // transaction was undone. The missing web row and the empty bank show that nothing else stayed
  // either.
  EXPECT_EQ(columna("art_nombre", "W1"), "WEB");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_productos_web WHERE web_codigo = 'W1'"), "0");
  EXPECT_EQ(enBanco("SELECT COUNT(*) FROM bco_img"), "0");
}

// The images are stored after the product row and its side tables: a save
// that fails there stores none, and the save made again stores each once.
TEST_F(FrmmaeproTest, AnImageIsStoredOnlyOnceTheProductAndItsSideTablesAreWritten) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_habilita_web) VALUES "
      "(1, 'W3', 'WEB', 1)");
  const auto foto = folder() / "caja.png";
  std::ofstream(foto, std::ios::binary) << "PNGCAJA";
  auto f = abrir("E", "W3");
  hl::selectTab(*f, "TAB-PRO", 5);
  hl::clickCell(*f, "TABIMG", 1, 1);
  h.files.push_back(foto.string());
  h.popupChoices.push_back("mnuImg");
  hl::mouseUp(*f, "TABIMG", mouse::kRight);
  hl::type(*f, "TXT-NOM", "WEB NUEVO");
  {
    // Without this table the save fails in escribirTablasProducto, before it reaches
    // guardarImagenes. That is why the bank must still be empty afterwards.
    root().execute("RENAME TABLE mae_productos_rp TO mae_productos_rp_fuera");
    // The inner block ends right after the failed save, and this destructor then restores the
    // table, so the second save finds it in place.
    struct Devuelve {
      data::Connection& c;
      ~Devuelve() { c.execute("RENAME TABLE mae_productos_rp_fuera TO mae_productos_rp"); }
    } devuelve{root()};
    hl::click(*f, "CMD-SALVAR");
  }
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Graba Producto"), std::string::npos) << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(enBanco("SELECT COUNT(*) FROM bco_img"), "0");
  EXPECT_EQ(columna("art_nombre", "W3"), "WEB");

  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  // The failed save left the image row with no id, so this save stores the file, once, and the web
  // row points to it.
  EXPECT_EQ(enBanco("SELECT COUNT(*) FROM bco_img"), "1");
  EXPECT_EQ(valor("SELECT web_img1 FROM mae_productos_web WHERE web_codigo = 'W3'"),
            enBanco("SELECT id FROM bco_img WHERE img_nom = 'caja.png'"));
  EXPECT_EQ(columna("art_nombre", "W3"), "WEB NUEVO");
}

TEST_F(FrmmaeproTest, TheMastersBrowserOpensTheProductFormsByName) {
  // The user's kind is changed both in the table and in the session record, so the two agree when
  // the browser is opened.
  root().execute("UPDATE usuarios SET tipo = 'A' WHERE id = ?", {usuario_});
  linkageUsuario().tipo = "A";
  auto r = h.open("FRMMAE", "MASTERDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& b = *r.form;
  hl::click(b, "AMCButton17");
  // The script is registered before the menu is clicked, because the product form opens inside
  // that click and the script then plays the user in it.
  h.script("FRMMAEPRO", [](Form& f) {
    hl::type(f, "TXT-COD", "NUEVO1");
    hl::focus(f, "TXT-NOM");
    hl::type(f, "TXT-NOM", "PRODUCTO NUEVO");
    hl::click(f, "CMD-SALVAR");
  });
  hl::menu(b, "MNU-NUEVO");
  EXPECT_EQ(h.count("FRMMAEPRO"), 1);
  EXPECT_EQ(columna("art_nombre", "NUEVO1"), "PRODUCTO NUEVO");
  const auto& lista = b.grid("TAB-MAE");
  bool listado = false;
  // Starts at 1 to pass over the heading and looks through every row, so the test does not depend
  // on where the new product is listed.
  for (int i = 1; i < lista.rows(); ++i) listado |= lista.textMatrix(i, 0) == "NUEVO1";
  EXPECT_TRUE(listado);
  // Two rows are the heading and one product. An expectation inside a script is not checked if the
  // form never opens, so the count after the menu click confirms that it did.
  h.script("FRMMAEBARRAS", [](Form& f) { EXPECT_EQ(f.grid("TabBarras").rows(), 2); });
  hl::menu(b, "MnuBarras");
  EXPECT_EQ(h.count("FRMMAEBARRAS"), 1);
}

}  // namespace
}  // namespace teskal::masters::testing
