// A day of imports on the demo company, driven from the main menu as a
// person drives it: "Herramientas" > "Importar Datos" > "Movimiento
// Contable" with a workbook laid out as db/demo/importar/movimiento_contable.xlsx
// (written here for the demo's year), then "Familiias" and "Productos" from
// the demo's folder of the older system's files, run by their hidden items'
// names as the menu binds them. SQL only reads the results.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/day/dia_fixture.h"
#include "tests/support/libro_xlsx.h"

namespace teskal::dia {
namespace {

using teskal::testing::CeldaLibro;

class DiaImportarTest : public DiaTest {};

TEST_F(DiaImportarTest, MovimientoContableYArchivosAntiguos) {
  auto menu = ingresar();
  ASSERT_TRUE(menu);
  // The older system's imports stay hidden: they run by their items' names.
  EXPECT_FALSE(menu->menu("MnuProd").visible());
  EXPECT_FALSE(menu->menu("MnuImpTer").visible());

  const std::string ano = anio();
  auto fila = [&](const char* num, const char* cuenta, double tercero, double deb, double cre) {
    return std::vector<CeldaLibro>{1.0,
                                   std::string("CG"),
                                   std::string(num),
                                   ano + "/03/15",
                                   std::string(cuenta),
                                   tercero,
                                   std::string("10"),
                                   std::string(),
                                   std::string(),
                                   std::string("Recaudo cartera"),
                                   deb,
                                   cre,
                                   std::string("FV"),
                                   std::string("1001"),
                                   ano + "/04/15"};
  };
  const std::string libro =
      (std::filesystem::temp_directory_path() / ("dia-importar-" + anio() + ".xlsx")).string();
  teskal::testing::escribirXlsx(libro, {{std::string("Empresa")},
                                        fila("9001", "110505", 0, 1500000, 0),
                                        fila("9001", "130505", 900321457, 0, 1500000)});
  h.files.push_back(libro);
  const std::size_t antes = h.messages.size();
  hl::menu(*menu, "MnuImporCtb");
  EXPECT_EQ(mensajes(antes), "") << "a clean run is silent";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_" + ano + " d JOIN movctb_cab_" + ano +
                  " c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_tipo = 'CG' AND "
                  "c.mov_num = '9001'"),
            "2");
  EXPECT_EQ(valor("SELECT ldoc_num FROM movctb_doc_" + ano + " o JOIN movctb_cab_" + ano +
                  " c ON c.id = o.mov_id WHERE c.mov_num = '9001'"),
            "1001");
  h.files.push_back(libro);
  hl::menu(*menu, "MnuImporCtb");
  EXPECT_EQ(mensajes(antes), "") << "a second run writes the voucher again";
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + ano +
                  " WHERE empresa = 1 AND mov_tipo = 'CG' AND mov_num = '9001'"),
            "2");
  std::filesystem::remove(libro);

  // The demo's older files in the fixed folder of drive C, as ./teskal run
  // puts them.
  const std::filesystem::path unidad =
      std::filesystem::temp_directory_path() / ("dia-unidad-c-" + std::to_string(::getpid()));
  const std::filesystem::path datos = unidad / "KORMADEX" / "TRAMVEX" / "DATAS";
  std::filesystem::create_directories(datos);
  for (const char* archivo : {"FAMILIAS.ASC", "ARTICULO.ASC"})
    std::filesystem::copy_file(
        std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "demo/importar/antiguos" / archivo,
        datos / archivo, std::filesystem::copy_options::overwrite_existing);
  setenv("TESKAL_UNIDAD_C", unidad.c_str(), 1);
  MNUCTB::importacion("MnuFam")(*menu);
  MNUCTB::importacion("MnuProd")(*menu);
  unsetenv("TESKAL_UNIDAD_C");
  std::filesystem::remove_all(unidad);
  EXPECT_EQ(
      valor("SELECT CONCAT(RTRIM(nombre), '|', contab) FROM mae_prod_fam WHERE empresa = 1 AND cod "
            "= 'HOGAR'"),
      "ARTÍCULOS DEL HOGAR|1");
  EXPECT_EQ(valor("SELECT CONCAT(RTRIM(art_nombre), '|', art_pre_vta1, '|', art_costo) FROM "
                  "mae_productos WHERE empresa = 1 AND art_codigo = 'ANT-002'"),
            "PAÑO MULTIUSO X 3|3900.00|2100.00");
}

}  // namespace
}  // namespace teskal::dia
