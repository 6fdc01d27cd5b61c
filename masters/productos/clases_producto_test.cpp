// The product subgroup, group and family forms on a fresh database, from an
// ordinary user's session, driven headless: new and shown rows, the
// accounting switch, the group's components and the family's parameter rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "masters/productos/frmmaepro_fixture.h"
#include "platform/forms/backend.h"
#include "platform/forms/fixed_width_grid.h"
#include "platform/forms/grid.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;

using forms::mb::kInformation;
namespace vk = forms::vk;
namespace sh = forms::shift;

class ClasesTest : public testing::ProductosTest {
 protected:
  void SetUp() override {
    ProductosTest::SetUp();
    for (const char* t : {"mae_prod_famp1", "mae_prod_grump"})
      root().execute(std::string("DELETE FROM ") + t);
    bank().execute("DELETE FROM bco_cat WHERE cat_nom <> 'Empresa'");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
        "(1, 'MP1', 'HARINA', 'MP'), (1, 'MP2', 'AZUCAR', 'MP')");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS prueba_falla_grump");
    ProductosTest::TearDown();
  }

  std::shared_ptr<forms::Form> forma(const char* nombre, const std::string& modo = "N",
                                     const std::string& codigo = {}, int fila = 0) {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = fila;
    auto r = h.open(nombre, "MASTERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  void salvar(forms::Form& f) { hl::click(f, "CMD-SALVAR"); }
  std::string resultado() { return variablesExternas().str(); }
  static std::string flag(const std::string& r) { return r.substr(82, 1) + r.substr(83, 4); }
  void tecla(forms::Form& f, const char* grid, int key, int shift = 0) {
    hl::focus(f, grid);
    hl::keyUp(f, key, shift);
  }
};

// A new class starts unchecked with its panels off; checking gives enabled
// boxes whose codes are saved; the result names the row added.
TEST_F(ClasesTest, NuevaClaseConCuentasSeGuardaYDevuelveElResultado) {
  for (const char* nombre : {"FRMMAESUB", "FRMMAEGRU", "FRMMAEFAM"}) {
    SCOPED_TRACE(nombre);
    const std::string tabla = std::string(nombre) == "FRMMAESUB"   ? "mae_prod_sub"
                              : std::string(nombre) == "FRMMAEGRU" ? "mae_prod_gru"
                                                                   : "mae_prod_fam";
    auto f = forma(nombre);
    EXPECT_EQ(f->check("ChkCtb").value(), 0);
    EXPECT_FALSE(f->text("TXT-GAS").enabled());
    EXPECT_FALSE(f->label("CmStatic2").enabled());
    hl::type(*f, "TXT-COD", "N9");
    hl::type(*f, "TXT-NOM", std::string(70, 'X'));
    hl::click(*f, "ChkCtb");
    EXPECT_TRUE(f->text("TXT-GAS").enabled());
    EXPECT_EQ(f->text("TXT-GAS").backColor(), f->text("TXT-NOM").backColor());
    hl::type(*f, "TXT-GAS", "61350501");
    hl::type(*f, "TXT-RICA", "236801");
    salvar(*f);
    EXPECT_FALSE(f->isOpen());
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
    const std::string r = resultado();
    EXPECT_EQ(r.substr(0, 60), std::string(60, 'X'));
    EXPECT_EQ(r.substr(61, 20), "N9" + std::string(18, ' '));
    EXPECT_EQ(flag(r), "S0000");
    EXPECT_EQ(valor("SELECT CONCAT(LENGTH(nombre), '|', contab, '|', puc_compra, '|', "
                    "puc_ant_ica) FROM " +
                    tabla + " WHERE empresa = 1 AND cod = 'N9'"),
              "70|1|61350501|236801");
  }
  // The production panel is the group's and the family's alone.
  auto sub = forma("FRMMAESUB");
  EXPECT_FALSE(sub->find("TXT-MP"));
}

// Tab walks the group and the family as each lays its boxes out: the general
// panel, purchase and sales accounts, the save button, then the form's own
// controls; the name box's width and the first account rows are each form's.
TEST_F(ClasesTest, TabulacionYMedidasDeCadaForma) {
  const std::vector<std::string> comun = {
      "TXT-COD",   "TXT-NOM",    "ChkCtb",     "TXT-GAS",    "TXT-DEV-C",
      "TXT-DES-C", "TXT-RFTE-C", "TXT-RIVA-C", "TXT-RICA-C", "TXT-RIVA-C-RS",
      "TXT-ING",   "TXT-DEV",    "TXT-DES",    "TXT-INV",    "TXT-COS",
      "TXT-RFTE",  "TXT-RIVA",   "TXT-RICA",   "TXT-MAN",    "CMD-SALVAR"};
  struct Caso {
    const char* forma;
    std::vector<std::string> propios;
    int anchoNombre, filaGas, filaIng, filaMp;
    const char *compras, *ventas, *produccion;  // left, top, width, height
  };
  for (const Caso& c : {Caso{"FRMMAEGRU",
                             {"TXT-MP", "TXT-PP", "TXT-PT", "VSFGMP"},
                             380,
                             223,
                             369,
                             519,
                             "14,190,567,136",
                             "14,339,567,134",
                             "14,489,567,70"},
                        Caso{"FRMMAEFAM",
                             {"TABTEXT", "Chk-Otros", "TABCHECK", "TABCBOX", "TABFOT1", "TABFOT2",
                              "TXT-MP", "TXT-PP", "TXT-PT"},
                             423,
                             215,
                             343,
                             501,
                             "14,182,567,115",
                             "13,310,567,146",
                             "13,468,567,70"}}) {
    SCOPED_TRACE(c.forma);
    auto f = forma(c.forma);
    hl::click(*f, "ChkCtb");
    hl::focus(*f, "TXT-COD");
    std::vector<std::string> visto{f->focused()->name()};
    for (int i = 0; i < 40; ++i) {
      hl::press(*f, forms::vk::kTab);
      if (f->focused()->name() == "TXT-COD") break;
      visto.push_back(f->focused()->name());
    }
    std::vector<std::string> esperado = comun;
    esperado.insert(esperado.end(), c.propios.begin(), c.propios.end());
    EXPECT_EQ(visto, esperado);
    EXPECT_EQ(f->control("TXT-NOM").rect().width, c.anchoNombre);
    EXPECT_EQ(f->control("TXT-GAS").rect().top, c.filaGas);
    EXPECT_EQ(f->control("TXT-ING").rect().top, c.filaIng);
    EXPECT_EQ(f->control("TXT-RICA").rect().top, c.filaIng + 50);
    EXPECT_EQ(f->control("TXT-MAN").rect().top, c.filaIng + 75);
    EXPECT_EQ(f->control("TXT-MP").rect().top, c.filaMp);
    auto medida = [&](const char* marco) {
      const forms::Rect r = f->control(marco).rect();
      return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) +
             "," + std::to_string(r.height);
    };
    EXPECT_EQ(medida("CmShape2"), c.compras);
    EXPECT_EQ(medida("CmShape3"), c.ventas);
    EXPECT_EQ(medida("CmShape5"), c.produccion);
    if (f->find("CmShape7")) {  // the group's top band
      EXPECT_EQ(f->get<forms::Shape>("CmShape7").borderColor(), 0x000080);
    }
    f->close();
  }
}

// A shown class: contab 1 shows its codes enabled; contab 0 shows them cleared,
// and the save stores what the boxes show.
TEST_F(ClasesTest, ClaseMostradaGuardaLasCuentasQueMuestra) {
  struct Caso {
    int contab;
    std::vector<const char*> clics;  // on ChkCtb before saving
    std::string guardado;            // contab|puc_compra after the save
  };
  const Caso casos[] = {
      {1, {}, "1|1435"},
      {0, {}, "0|"},                    // shown off: saved blank
      {1, {"ChkCtb"}, "0|"},            // unchecked here: blanked
      {0, {"ChkCtb", "ChkCtb"}, "0|"},  // checked and unchecked again
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.guardado);
    root().execute("DELETE FROM mae_prod_sub");
    root().execute(
        "INSERT INTO mae_prod_sub (empresa, cod, nombre, contab, puc_compra) VALUES "
        "(1, 'S1', 'SUB UNO', ?, '1435')",
        {std::int64_t(c.contab)});
    auto f = forma("FRMMAESUB", "E", "S1", 17);
    EXPECT_TRUE(f->text("TXT-COD").readOnly());
    EXPECT_EQ(f->text("TXT-GAS").text(), c.contab == 1 ? "1435" : "");
    EXPECT_EQ(f->text("TXT-GAS").enabled(), c.contab == 1);
    for (const char* clic : c.clics) hl::click(*f, clic);
    salvar(*f);
    EXPECT_EQ(flag(resultado()), "E0017");
    EXPECT_EQ(valor("SELECT CONCAT(contab, '|', puc_compra) FROM mae_prod_sub WHERE cod = 'S1'"),
              c.guardado);
  }
}

// A code already stored, typed in a new form, changes that row; a blank code
// is saved as a blank code; "&Salir" hands back nothing.
TEST_F(ClasesTest, CodigoRepetidoEnBlancoYSalir) {
  auto f = forma("FRMMAEGRU", "N", {}, 5);
  hl::type(*f, "TXT-COD", "G1");
  hl::type(*f, "TXT-NOM", "GRUPO CAMBIADO");
  salvar(*f);
  EXPECT_EQ(flag(resultado()), "E0005");
  EXPECT_EQ(valor("SELECT nombre FROM mae_prod_gru WHERE empresa = 1 AND cod = 'G1'"),
            "GRUPO CAMBIADO");

  f = forma("FRMMAESUB");
  hl::type(*f, "TXT-NOM", "SIN CODIGO");
  salvar(*f);
  EXPECT_EQ(valor("SELECT nombre FROM mae_prod_sub WHERE empresa = 1 AND cod = ''"), "SIN CODIGO");

  f = forma("FRMMAEFAM", "E", "F1");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(resultado(), std::string(87, ' '));
}

// Components: Insert picks through the search form; a product already listed
// is listed again, both rows sharing its work row; edits keep 3 and 2
// decimals cut and without sign, the delete keys remove; components added
// before the code are saved under it. The code column is fixed and the
// columns keep their widths.
TEST_F(ClasesTest, ComponentesDelGrupo) {
  auto f = forma("FRMMAEGRU");
  auto& g = f->grid("VSFGMP");
  EXPECT_EQ(g.fixedRows(), 1);
  EXPECT_EQ(g.fixedCols(), 1);
  EXPECT_NE(dynamic_cast<const forms::FixedWidthGrid*>(&g), nullptr);  // widths not dragged
  elegir("MP1", "HARINA");
  tecla(*f, "VSFGMP", vk::kInsert);
  EXPECT_EQ(tiposBuscados.back(), "FPP");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(celdas(g)[0], "MP1|HARINA|0|0|0|0|0|0");
  EXPECT_EQ(g.col(), 2);
  elegir("", "");  // closed without a choice
  tecla(*f, "VSFGMP", vk::kInsert);
  EXPECT_EQ(g.rows(), 2);
  const auto mensajes = h.messages.size();
  elegir("MP1", "HARINA");
  tecla(*f, "VSFGMP", vk::kInsert);
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(h.messages.size(), mensajes);
  EXPECT_EQ(celdas(g)[1], "MP1|HARINA|0|0|0|0|0|0");
  EXPECT_EQ(g.row(), 2);
  EXPECT_EQ(g.col(), 2);
  EXPECT_ANY_THROW(hl::editCell(*f, "VSFGMP", 2, 0, "MP2"));  // the fixed code
  EXPECT_FALSE(hl::editCell(*f, "VSFGMP", 2, 1, "OTRO NOMBRE"));
  EXPECT_TRUE(hl::editCell(*f, "VSFGMP", 2, 3, "1.2345"));
  EXPECT_TRUE(hl::editCell(*f, "VSFGMP", 2, 4, "-5"));
  EXPECT_TRUE(hl::editCell(*f, "VSFGMP", 2, 2, "7.567"));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_promp WHERE tmp_codmp = 'MP1'"), "1");
  elegir("MP2", "AZUCAR");
  tecla(*f, "VSFGMP", vk::kInsert);
  elegir("MP9", "SIN MAESTRO");
  tecla(*f, "VSFGMP", vk::kInsert);
  ASSERT_EQ(g.rows(), 5);
  hl::clickCell(*f, "VSFGMP", 4, 1);
  tecla(*f, "VSFGMP", vk::kBack);  // plain Backspace: nothing
  tecla(*f, "VSFGMP", vk::kBack, sh::kCtrl | sh::kShift);
  EXPECT_EQ(g.rows(), 5);
  tecla(*f, "VSFGMP", vk::kBack, sh::kAlt);
  EXPECT_EQ(g.rows(), 4);
  hl::clickCell(*f, "VSFGMP", 3, 1);
  tecla(*f, "VSFGMP", vk::kBack, sh::kCtrl);
  EXPECT_EQ(g.rows(), 3);
  elegir("MP2", "AZUCAR");
  tecla(*f, "VSFGMP", vk::kInsert);
  // The code typed last: the components go under it.
  hl::type(*f, "TXT-COD", "G7");
  hl::type(*f, "TXT-NOM", "PANES");
  salvar(*f);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("SELECT mp_codigo_mp, mp_cantidad, mp_cantidadp1, mp_valor FROM mae_prod_grump "
                  "WHERE empresa = 1 AND mp_codigo = 'G7' ORDER BY mp_codigo_mp"),
            (std::vector<std::string>{"MP1|1.234|5.000|7.56", "MP2|0.000|0.000|0.00"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_promp"), "0");

  // Shown again: the stored list; a delete and a save leave the group without it.
  f = forma("FRMMAEGRU", "E", "G7");
  auto& g2 = f->grid("VSFGMP");
  ASSERT_EQ(g2.rows(), 3);
  EXPECT_EQ(celdas(g2)[0], "MP1|HARINA|7.56|1.234|5|0|0|0");
  hl::clickCell(*f, "VSFGMP", 1, 1);
  tecla(*f, "VSFGMP", vk::kDelete);
  hl::clickCell(*f, "VSFGMP", 1, 1);
  tecla(*f, "VSFGMP", vk::kDelete);
  salvar(*f);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_prod_grump WHERE mp_codigo = 'G7'"), "0");

  // A code sent with no group row: the code box stays blank, and so do the
  // components, whatever rows the sent code has.
  root().execute(
      "INSERT INTO mae_prod_grump (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
      "(1, 'G8', 'MP1', 2), (1, '', 'MP2', 3)");
  f = forma("FRMMAEGRU", "E", "G8");
  EXPECT_EQ(f->text("TXT-COD").text(), "");
  EXPECT_EQ(celdas(f->grid("VSFGMP")), (std::vector<std::string>{"MP2|AZUCAR|0|3|0|0|0|0"}));
}

// Two forms on one group keep their work apart; a failure half-way through a
// save writes nothing and leaves the form open as typed.
TEST_F(ClasesTest, DosFormasSobreUnGrupoYFallaAMitad) {
  root().execute(
      "INSERT INTO mae_prod_grump (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
      "(1, 'G1', 'MP1', 2)");
  auto a = forma("FRMMAEGRU", "E", "G1");
  auto b = forma("FRMMAEGRU", "E", "G1");
  hl::clickCell(*a, "VSFGMP", 1, 1);
  tecla(*a, "VSFGMP", vk::kDelete);
  EXPECT_EQ(a->grid("VSFGMP").rows(), 1);
  EXPECT_EQ(b->grid("VSFGMP").rows(), 2);
  hl::closeBox(*a);

  root().execute(
      "CREATE TRIGGER prueba_falla_grump BEFORE INSERT ON mae_prod_grump FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  hl::type(*b, "TXT-NOM", "NOMBRE NUEVO");
  salvar(*b);
  EXPECT_TRUE(b->isOpen());
  EXPECT_EQ(b->text("TXT-NOM").text(), "NOMBRE NUEVO");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(resultado(), std::string(87, ' '));
  EXPECT_EQ(valor("SELECT nombre FROM mae_prod_gru WHERE cod = 'G1'"), "GRUPO UNO");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_prod_grump WHERE mp_codigo = 'G1'"), "1");
}

// The family's parameter rows: shown only while the family asks for them;
// each grid's Insert, the delete of a stored and of a new row, "Lín" kept to
// its lowest two digits, and the save of every kind.
TEST_F(ClasesTest, ParametrosDeLaFamilia) {
  root().execute(
      "INSERT INTO mae_prod_famp1 (id, empresa, fam, tipo, titulo, habilita, lineas, obligar) "
      "VALUES (42, 1, 'F1', 'T', 'COLOR', 1, 2, 1), (43, 1, 'F1', 'T', 'TALLA', 0, 1, 0), "
      "(44, 2, 'F1', 'T', 'DE OTRA', 1, 1, 0)");
  root().execute("UPDATE mae_prod_fam SET habilita_otros = 0 WHERE cod = 'F1'");
  auto f = forma("FRMMAEFAM", "E", "F1");
  // Shown with habilita_otros 0: the grids disabled and empty, and checking
  // the box lists none of the stored rows.
  EXPECT_FALSE(f->grid("TABTEXT").enabled());
  EXPECT_EQ(f->grid("TABTEXT").rows(), 1);
  hl::click(*f, "Chk-Otros");
  EXPECT_TRUE(f->grid("TABTEXT").enabled());
  EXPECT_EQ(f->grid("TABTEXT").rows(), 1);
  hl::closeBox(*f);

  root().execute("UPDATE mae_prod_fam SET habilita_otros = 1 WHERE cod = 'F1'");
  f = forma("FRMMAEFAM", "E", "F1");
  auto& t = f->grid("TABTEXT");
  EXPECT_TRUE(t.enabled());
  ASSERT_EQ(celdas(t), (std::vector<std::string>{"42|COLOR|1|2|1", "43|TALLA|0|1|0"}));
  tecla(*f, "TABTEXT", vk::kInsert);
  EXPECT_EQ(celdas(t).back(), "|||1|");
  EXPECT_EQ(t.row(), 3);
  tecla(*f, "TABCHECK", vk::kInsert);
  EXPECT_EQ(celdas(f->grid("TABCHECK"))[0], "||1|0");
  tecla(*f, "TABCBOX", vk::kInsert);
  EXPECT_EQ(f->grid("TABCBOX").textMatrix(1, 3), "");
  EXPECT_ANY_THROW(hl::editCell(*f, "TABCBOX", 1, 0, "7"));  // "ID" is fixed
  EXPECT_TRUE(hl::editCell(*f, "TABCBOX", 1, 1, "ACABADO"));
  EXPECT_TRUE(hl::editCell(*f, "TABCBOX", 1, 3, "MATE,BRILLANTE  "));
  EXPECT_TRUE(hl::toggleCell(*f, "TABCBOX", 1, 5));
  // Deletes: the stored 43 at once; the new row only from the grid.
  hl::clickCell(*f, "TABTEXT", 2, 1);
  tecla(*f, "TABTEXT", vk::kDelete);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_prod_famp1 WHERE id = 43"), "0");
  EXPECT_EQ(t.rows(), 3);
  tecla(*f, "TABTEXT", vk::kInsert);
  tecla(*f, "TABTEXT", vk::kDelete);
  EXPECT_EQ(t.rows(), 3);
  // A "Lín" of 120 is saved as its lowest two digits, without a question.
  EXPECT_TRUE(hl::editCell(*f, "TABTEXT", 2, 3, "120"));
  EXPECT_TRUE(hl::editCell(*f, "TABTEXT", 1, 1, "COLOR BASE"));
  const auto mensajes = h.messages.size();
  salvar(*f);
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), mensajes + 1);
  EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
  EXPECT_EQ(filas("SELECT tipo, titulo, habilita, lineas, obligar, opciones, filtrar FROM "
                  "mae_prod_famp1 WHERE empresa = 1 AND fam = 'F1' AND tipo IN ('T','K','C') "
                  "ORDER BY tipo, id"),
            (std::vector<std::string>{"C|ACABADO|0|1|0|MATE,BRILLANTE|1", "K||1|0|0||0",
                                      "T|COLOR BASE|1|2|1||0", "T||0|20|0||0"}));
  EXPECT_EQ(valor("SELECT habilita_otros FROM mae_prod_fam WHERE cod = 'F1'"), "1");
  EXPECT_EQ(valor("SELECT titulo FROM mae_prod_famp1 WHERE id = 44"), "DE OTRA");
}

// Image categories: every category of the image bank, with the family's mark
// (the lowest id of several), saved as rows of kind "1" and "2".
TEST_F(ClasesTest, CategoriasDeImagenesDeLaFamilia) {
  bank().execute("INSERT INTO bco_cat (cat_nom) VALUES ('Modelos'), ('Telas')");
  root().execute(
      "INSERT INTO mae_prod_famp1 (id, empresa, fam, tipo, titulo, habilita) VALUES "
      "(70, 1, 'F1', '1', 'Telas', 1), (71, 1, 'F1', '1', 'Telas', 0), "
      "(72, 1, 'F2', '1', 'Modelos', 1)");
  root().execute("UPDATE mae_prod_fam SET habilita_otros = 1 WHERE cod = 'F1'");
  auto f = forma("FRMMAEFAM", "E", "F1");
  auto cats = celdas(f->grid("TABFOT1"));
  std::sort(cats.begin(), cats.end());
  EXPECT_EQ(cats, (std::vector<std::string>{"70|Telas|1", "|Empresa|0", "|Modelos|0"}));
  EXPECT_EQ(f->grid("TABFOT2").rows(), 4);
  EXPECT_FALSE(hl::editCell(*f, "TABFOT1", 1, 1, "OTRO"));
  auto& g2 = f->grid("TABFOT2");
  for (int r = 1; r < g2.rows(); ++r) {
    if (g2.textMatrix(r, 1) == "Modelos") {
      EXPECT_TRUE(hl::toggleCell(*f, "TABFOT2", r, 2));
    }
  }
  salvar(*f);
  EXPECT_EQ(filas("SELECT tipo, titulo, habilita FROM mae_prod_famp1 WHERE empresa = 1 AND "
                  "fam = 'F1' ORDER BY tipo, titulo, id"),
            (std::vector<std::string>{"1|Empresa|0", "1|Modelos|0", "1|Telas|1", "1|Telas|0",
                                      "2|Empresa|0", "2|Modelos|1", "2|Telas|0"}));
}

// A category name of 50 characters shows whole, accented letters and all.
TEST_F(ClasesTest, UnaCategoriaDeCincuentaLetrasConTildesSeMuestraEntera) {
  std::string nombre = "Diseño ";
  for (int i = 0; i < 43; ++i) nombre += "ñ";
  bank().execute("INSERT INTO bco_cat (cat_nom) VALUES ('" + nombre + "')");
  root().execute("UPDATE mae_prod_fam SET habilita_otros = 1 WHERE cod = 'F1'");
  auto f = forma("FRMMAEFAM", "E", "F1");
  const auto cats = celdas(f->grid("TABFOT1"));
  EXPECT_NE(std::find(cats.begin(), cats.end(), "|" + nombre + "|0"), cats.end());
}

// A field's title of 50 characters shows whole, accented letters and all: a
// save of what is shown keeps it.
TEST_F(ClasesTest, UnTituloDeCincuentaLetrasConTildesSeMuestraEntero) {
  std::string titulo = "Tamaño ";
  for (int i = 0; i < 43; ++i) titulo += "ñ";
  root().execute(
      "INSERT INTO mae_prod_famp1 (id, empresa, fam, tipo, titulo, habilita, lineas, obligar) "
      "VALUES (45, 1, 'F1', 'T', ?, 1, 1, 0)",
      {titulo});
  root().execute("UPDATE mae_prod_fam SET habilita_otros = 1 WHERE cod = 'F1'");
  auto f = forma("FRMMAEFAM", "E", "F1");
  EXPECT_EQ(f->grid("TABTEXT").textMatrix(1, 1), titulo);
  salvar(*f);
  EXPECT_EQ(valor("SELECT titulo FROM mae_prod_famp1 WHERE id = 45"), titulo);
}

}  // namespace
}  // namespace teskal::masters
