// A day of the customers' master imports on the demo company, from the main
// menu: the customers' submenus stay hidden, so "Ombrevia" > "Productos" and
// "Veterinaria Tavrelline" > "Productos" and "Terceros" are run by their
// items' names, as the menu binds them, on the sample workbooks of db/demo/importar,
// then the imported third party opened from "Maestros". SQL only reads the
// results.
#include <cstdlib>
#include <filesystem>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaImportarMaestrosTest : public DiaTest {
 protected:
  // The item's import on a sample workbook of the demo; the messages shown.
  std::string importar(MNUCTB& menu, const char* item, const char* libro) {
    h.files.push_back(std::string(std::getenv("TESKAL_DB_ROOT")) + "/demo/importar/" + libro);
    const std::size_t antes = h.messages.size();
    MNUCTB::importacion(item)(menu);
    return mensajes(antes);
  }
};

TEST_F(DiaImportarMaestrosTest, ProductosYTercerosDeLosClientes) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  for (const char* sub : {"MnuOmbrevia", "MnuVetTavrelline"})
    EXPECT_FALSE(menu->menu(sub).visible()) << sub;
  h.messages.clear();

  EXPECT_EQ(importar(*menu, "Mnuprod", "productos_ombrevia.xlsx"), "") << "a clean run is silent";
  EXPECT_EQ(valor("SELECT CONCAT(RTRIM(art_fam), '|', art_iva) FROM mae_productos WHERE empresa = "
                  "1 AND art_codigo = 'OMB-VET-001'"),
            "VETERINARIA|10");

  EXPECT_EQ(importar(*menu, "MnuTVLProd", "productos_tavrelline.xlsx"), "");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(' ', art_codigo, art_fam, art_sub, art_costo, "
                  "art_iva, art_inc_iva) ORDER BY art_codigo SEPARATOR '; ') FROM mae_productos "
                  "WHERE empresa = 1 AND art_codigo LIKE 'TVL-%'"),
            "TVL-001 ASEO NAL 18500.00 16 1; TVL-002 ASEO IMP 32000.00 10 1; TVL-003 CAFE NAL "
            "41000.50 E 0");

  EXPECT_EQ(importar(*menu, "MnuTVLTer", "terceros_tavrelline.xlsx"), "");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', TER_DV, TER_CLASE_NIT, TER_1APELLIDO, TER_1NOMBRE, "
                  "TER_2APELLIDO, TER_2NOMBRE, TER_REGIMEN, TER_DEPTO, TER_MUNI) FROM mae_terceros "
                  "WHERE TER_NIT = 1018880002"),
            "0|13|ROJAS|PEDRO|SUAREZ|ANTONIO||05|001");
  // The same workbook again sends its first row again: the master's key
  // refuses it and the database report ends the run, adding nothing.
  EXPECT_EQ(importar(*menu, "MnuTVLTer", "terceros_tavrelline.xlsx")
                .rfind("[Se generó error en el Método PROCESAR-IMFORMACION", 0),
            0u);

  // The imported company as its form shows it, from "Maestros", third parties.
  hl::menu(*menu, "MNU-MAESTRO");
  auto mae = abierto("FRMMAE");
  ASSERT_TRUE(mae);
  hl::click(*mae, "AMCButton3");
  // Imported with no link kind: among all of them, "Todos".
  hl::chooseIndex(*mae, "CBO-CAT", 0);
  EXPECT_EQ(mae->combo("CBO-CAT").text(), "Todos");
  // Imported with no display name: found by its id.
  int fila = -1;
  const auto& lista = mae->grid("TAB-MAE");
  for (int i = 1; i < lista.rows() && fila < 0; ++i)
    if (lista.textMatrix(i, 1) == "900880001") fila = i;
  ASSERT_GT(fila, 0);
  bool visto = false;
  h.script("PARTYFORM", [&](Form& f) {
    visto = true;
    EXPECT_EQ(f.text("TXT-NIT").text(), "900880001");
    EXPECT_EQ(f.text("TXT-DV").text(), "7");
    EXPECT_EQ(f.text("TXT-RAZONS").text(), "CLINICA VETERINARIA EL ARCA SAS");
    EXPECT_EQ(f.text("TXT-DIR").text(), "CL 45 # 13-20");
    f.close();
  });
  hl::clickCell(*mae, "TAB-MAE", fila, 0);
  hl::click(*mae, "AMCButton7");
  EXPECT_TRUE(visto);
  mae->close();
}

}  // namespace
}  // namespace teskal::dia
