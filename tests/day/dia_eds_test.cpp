// A day at the demo company's service station, driven through the forms
// headless as a person drives them: the administrator opens "Administración
// de Estaciones de Servicio" from the main menu, queries the provider's
// sales (the stand-in client on the demo's answers), imports them and lists
// the imported sales, then imports the station's products and links one to
// a product of the system with F7. SQL only reads the results.
#include <fstream>

#include "common/lookup_records.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/consulta_test.h"

namespace teskal::dia {
namespace {

class DiaEdsTest : public DiaTest {};

TEST_F(DiaEdsTest, TheServiceStationOfTheDemoCompany) {
  std::ofstream(folder() / "teskal.conf", std::ios::app)
      << "PROGRAMA-PUMPLINK=" << PUMPLINK_PROGRAM << " --respuestas " << EDS_RESPUESTAS << "\n";
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-EDS");
  auto eds = abierto("FRMEDS");
  ASSERT_TRUE(eds) << mensajes();
  auto& g = eds->grid("TABMOV");

  // The day's sales asked of the provider and imported.
  hl::clickNode(*eds, "tvMenu", "SIA-SAL");
  hl::click(*eds, "CMD-EJECUTA");
  ASSERT_EQ(g.rows(), 2) << mensajes();
  EXPECT_EQ(g.textMatrix(1, 1), "2026-06-17");
  EXPECT_EQ(g.textMatrix(1, 3), "Consulta exitosa: 3 registros");
  g.setRow(1);
  h.popupChoices = {"mnuImpor"};
  hl::mouseUp(*eds, "TABMOV", mouse::kRight);
  EXPECT_EQ(g.value(1, 4).toInt64(), 1) << mensajes();

  hl::clickNode(*eds, "tvMenu", "IMP-SAL");
  hl::click(*eds, "CMD-EJECUTA");
  ASSERT_EQ(g.rows(), 4) << mensajes();
  EXPECT_EQ(g.textMatrix(1, 10), "DISTRIBUIDORA EL PORVENIR S.A.S.");
  EXPECT_EQ(g.displayText(1, 4), "152,000.00");

  // The station's products, and the first linked to a product of the demo.
  hl::clickNode(*eds, "tvMenu", "SIA-PRO");
  hl::click(*eds, "CMD-EJECUTA");
  g.setRow(1);
  h.popupChoices = {"mnuProductos"};
  hl::mouseUp(*eds, "TABMOV", mouse::kRight);
  hl::clickNode(*eds, "tvMenu", "IMP-PRO");
  ASSERT_EQ(g.rows(), 5) << mensajes();
  const std::string codigo = valor("SELECT MIN(art_codigo) FROM mae_productos WHERE empresa = 1");
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<teskal::testing::Busqueda>(true); });
  h.script("SEEKFORM", [&](Form& s) {
    seekformSalida().codigo = codigo;
    seekformSalida().nombre = "PRODUCTO";
    s.close();
  });
  g.setRow(1);
  hl::focus(*eds, "TABMOV");
  hl::keyUp(*eds, vk::kF7);
  EXPECT_EQ(valor("SELECT edsp_teskalcod FROM eds_products WHERE empresa = 1 AND edsp_ref = ?",
                  {g.textMatrix(1, 0)}),
            codigo);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_sales_cab WHERE empresa = 1"), "3");
  EXPECT_EQ(valor("SELECT client_id FROM eds_config WHERE empresa = 1"), "demo-andina-eds");
  EXPECT_EQ(mensajes(), "");
  eds->close();
}

}  // namespace
}  // namespace teskal::dia
