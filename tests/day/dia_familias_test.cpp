// A day in the product classes and the price tools on the demo company,
// driven through the forms headless as a person drives them: from the masters
// browser the administrator adds a family with an order field, a group with
// a component, a subgroup and a warehouse, then prices the cleaning family by
// margin and updates two products from a workbook. SQL only reads the results.
#include "common/records/lookup_records.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/libro_xlsx.h"

namespace teskal::dia {
namespace {

class DiaFamiliasTest : public DiaTest {
 protected:
  // "Maestros", the category's button, New (or a double click on a row), the
  // form played by `pasos`; the save's message.
  std::string ficha(MNUCTB& menu, const char* boton, const char* forma,
                    std::function<void(Form&)> pasos, int fila = 0) {
    hl::menu(menu, "MNU-MAESTRO");
    auto mae = abierto("FRMMAE");
    EXPECT_TRUE(mae);
    if (!mae) return {};
    h.script(forma, std::move(pasos));
    const std::size_t antes = h.messages.size();
    hl::click(*mae, boton);
    if (fila > 0)
      hl::dblClickCell(*mae, "TAB-MAE", fila, 0);
    else
      hl::click(*mae, "AMCButton6");
    const std::string r = mensajes(antes);
    mae->close();
    return r;
  }
};

TEST_F(DiaFamiliasTest, FamiliasGruposBodegasYPrecios) {
  auto menu = ingresar();
  ASSERT_TRUE(menu);
  const std::string guardado = "[El registro se ha guardado con éxito] ";

  EXPECT_EQ(ficha(*menu, "AMCButton14", "FRMMAEFAM",
                  [](Form& f) {
                    hl::type(f, "TXT-COD", "DOTA");
                    hl::type(f, "TXT-NOM", "DOTACIÓN INDUSTRIAL");
                    hl::click(f, "ChkCtb");
                    hl::type(f, "TXT-GAS", "143505");
                    hl::type(f, "TXT-ING", "413595");
                    hl::click(f, "Chk-Otros");
                    hl::focus(f, "TABTEXT");
                    hl::keyUp(f, vk::kInsert);
                    hl::editCell(f, "TABTEXT", 1, 1, "Nombre a bordar");
                    hl::click(f, "CMD-SALVAR");
                  }),
            guardado);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', contab, habilita_otros, puc_compra, puc_ingreso) FROM "
                  "mae_prod_fam WHERE empresa = 1 AND cod = 'DOTA'"),
            "1|1|143505|413595");
  EXPECT_EQ(valor("SELECT CONCAT(titulo, '|', lineas) FROM mae_prod_famp1 WHERE empresa = 1 AND "
                  "fam = 'DOTA' AND tipo = 'T'"),
            "Nombre a bordar|1");

  const std::string insumo =
      valor("SELECT art_codigo FROM mae_productos WHERE empresa = 1 ORDER BY art_codigo LIMIT 1");
  h.script("SEEKFORM", [insumo](Form&) {
    seekformSalida().codigo = insumo;
    seekformSalida().nombre = "INSUMO";
  });
  EXPECT_EQ(ficha(*menu, "AMCButton15", "FRMMAEGRU",
                  [](Form& f) {
                    hl::type(f, "TXT-COD", "UNIF");
                    hl::type(f, "TXT-NOM", "UNIFORMES");
                    hl::focus(f, "VSFGMP");
                    hl::keyUp(f, vk::kInsert);
                    hl::editCell(f, "VSFGMP", 1, 3, "2.5");
                    hl::click(f, "CMD-SALVAR");
                  }),
            guardado);
  EXPECT_EQ(valor("SELECT CONCAT(mp_codigo_mp, '|', mp_cantidad) FROM mae_prod_grump WHERE "
                  "empresa = 1 AND mp_codigo = 'UNIF'"),
            insumo + "|2.500");

  EXPECT_EQ(ficha(*menu, "AMCButton16", "FRMMAESUB",
                  [](Form& f) {
                    hl::type(f, "TXT-COD", "REG");
                    hl::type(f, "TXT-NOM", "REGIONAL");
                    hl::click(f, "CMD-SALVAR");
                  }),
            guardado);
  EXPECT_EQ(valor("SELECT nombre FROM mae_prod_sub WHERE empresa = 1 AND cod = 'REG'"), "REGIONAL");

  EXPECT_EQ(ficha(*menu, "AMCButton12", "FRMMAEBOD",
                  [](Form& f) {
                    hl::type(f, "TXT-COD", "40");
                    hl::type(f, "TXT-NOM", "MATERIAS PRIMAS");
                    hl::click(f, "ChkMP");
                    hl::click(f, "CMD-SALVAR");
                  }),
            guardado);
  EXPECT_EQ(valor("SELECT CONCAT(controlinv, bodMP) FROM mae_bodegas WHERE empresa = 1 AND "
                  "cod = 40"),
            "11");
  // A shown warehouse, opened from its row of the list.
  EXPECT_EQ(ficha(
                *menu, "AMCButton12", "FRMMAEBOD",
                [](Form& f) {
                  EXPECT_TRUE(f.text("TXT-COD").readOnly());
                  hl::click(f, "CMD-SALVAR");
                },
                1),
            guardado);

  // The tools menu: the cleaning family priced at 30 % over its cost.
  const std::string producto = valor(
      "SELECT art_codigo FROM mae_productos WHERE empresa = 1 AND art_fam = 'ASEO' AND "
      "art_costo > 0 AND art_inc_iva = 0 ORDER BY art_codigo LIMIT 1");
  ASSERT_NE(producto, "<ninguno>");
  const std::string esperado = valor(
      "SELECT ROUND(art_costo * 1.3, 2) FROM mae_productos WHERE empresa = 1 AND "
      "art_codigo = ?",
      {producto});
  hl::menu(*menu, "MNU-MAESTRO");
  auto mae = abierto("FRMMAE");
  ASSERT_TRUE(mae);
  h.script("FRMPRECIOSMARGEN", [](Form& f) {
    elegir(f, "CboFam", "ASEO");
    hl::type(f, "TXT-PRECIO1", "30");
    hl::click(f, "CMD-ACEPTAR");
  });
  std::size_t antes = h.messages.size();
  // The prices' tools show with the products' list.
  hl::click(*mae, "AMCButton17");
  hl::menu(*mae, "MnuMargen");
  EXPECT_EQ(mensajes(antes), "[El proceso se ha ejecutado con éxito] ");
  EXPECT_EQ(valor("SELECT art_pre_vta1 FROM mae_productos WHERE empresa = 1 AND art_codigo = ?",
                  {producto}),
            esperado);

  // And from a workbook chosen with F7: a new price 2 for that product; an
  // unknown code changes nothing.
  const std::string ruta = (perfil_ / "precios.xlsx").string();
  fs::create_directories(perfil_);
  teskal::testing::escribirXlsx(ruta, {{std::string("Código"), std::string("Precio 2")},
                                       {producto, 12345.678},
                                       {std::string("NO-EXISTE"), 1.0}});
  h.script("FRMPRECIOSEXCEL", [this, ruta](Form& f) {
    h.files.push_back(ruta);
    hl::focus(f, "TXT-ARCHIVO");
    hl::keyUp(f, vk::kF7);
    hl::type(f, "TXT-COD", "1");
    hl::type(f, "TXT-PRE2", "2");
    hl::click(f, "CMD-ACEPTAR");
  });
  antes = h.messages.size();
  hl::menu(*mae, "MnuPreXls");
  EXPECT_EQ(mensajes(antes), "[El proceso se ha ejecutado con éxito] ");
  EXPECT_EQ(valor("SELECT art_pre_vta2 FROM mae_productos WHERE empresa = 1 AND art_codigo = ?",
                  {producto}),
            "12345.67");
  mae->close();
}

}  // namespace
}  // namespace teskal::dia
