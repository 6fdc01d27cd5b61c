// A day at the demo company's service station, driven through the forms
// headless as a person drives them: the administrator opens "Administración
// de Estaciones de Servicio" from the main menu, queries the provider's
// sales (the stand-in client on the demo's answers), imports them and lists
// the imported sales, then imports the station's products and links one to
// a product of the system with F7; then the electronic sales too, corrects
// the customer of the consumer's sale, makes two sales invoices and one a
// delivery note, and finds them in the sales browser; the invoices, of the
// demo's electronic type, are left pending, and "Facturación Electrónica"
// signs and sends them. SQL only reads the results.
#include <fstream>
#include <utility>

#include "common/records/lookup_records.h"
#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"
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
  hl::clickCell(*eds, "TABMOV", 1, 1);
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
  hl::clickCell(*eds, "TABMOV", 1, 1);
  h.popupChoices = {"mnuProductos"};
  hl::mouseUp(*eds, "TABMOV", mouse::kRight);
  hl::clickNode(*eds, "tvMenu", "IMP-PRO");
  ASSERT_EQ(g.rows(), 5) << mensajes();
  const std::string codigo = "EDS-ACPM";
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<teskal::testing::Busqueda>(true); });
  h.script("SEEKFORM", [&](Form& s) {
    seekformSalida().codigo = codigo;
    seekformSalida().nombre = "PRODUCTO";
    s.close();
  });
  hl::clickCell(*eds, "TABMOV", 1, 1);
  hl::focus(*eds, "TABMOV");
  hl::keyUp(*eds, vk::kF7);
  EXPECT_EQ(valor("SELECT edsp_teskalcod FROM eds_products WHERE empresa = 1 AND edsp_ref = ?",
                  {g.textMatrix(1, 0)}),
            codigo);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_sales_cab WHERE empresa = 1"), "3");
  EXPECT_EQ(valor("SELECT client_id FROM eds_config WHERE empresa = 1"), "demo-andina-eds");
  EXPECT_EQ(mensajes(), "");

  // The electronic sales of the day imported too.
  hl::clickNode(*eds, "tvMenu", "SIA-FES");
  hl::click(*eds, "CMD-EJECUTA");
  ASSERT_EQ(g.rows(), 2) << mensajes();
  hl::clickCell(*eds, "TABMOV", 1, 1);
  h.popupChoices = {"mnuImpor"};
  hl::mouseUp(*eds, "TABMOV", mouse::kRight);

  // The consumer's sale (row 2) takes the customer who asked for it.
  hl::clickNode(*eds, "tvMenu", "IMP-SAL");
  hl::click(*eds, "CMD-EJECUTA");
  ASSERT_EQ(g.rows(), 5) << mensajes();
  ASSERT_EQ(g.value(2, 0).toInt64(), 50002);
  h.script("FRMPIDENIT", [](Form& d) {
    hl::type(d, "TXTNIT", "900321457");
    hl::closeBox(d);
  });
  const auto convertir = [&](std::initializer_list<int> filas, const char* item) {
    // Rows a person chooses: the first clicked, the others with Ctrl.
    bool primera = true;
    for (const int r : filas)
      hl::clickCell(*eds, "TABMOV", r, 0, std::exchange(primera, false) ? 0 : forms::shift::kCtrl);
    h.answers.push_back(mb::kYes);
    h.popupChoices = {item};
    hl::mouseUp(*eds, "TABMOV", mouse::kRight);
  };
  convertir({2}, "mnuCambiaTer");
  EXPECT_EQ(valor("SELECT customer_document FROM eds_sales_cab WHERE empresa = 1 AND id = 50002"),
            "900321457");

  // Two invoices (the first sale and the electronic one) and a delivery note.
  ASSERT_EQ(g.value(4, 0).toInt64(), 60001);
  std::size_t antes = h.messages.size();
  convertir({1, 4}, "mnuContab");
  // The question alone: a run that converts every sale says nothing.
  EXPECT_EQ(mensajes(antes), "[Está seguro de ejecutar el proceso] ");
  antes = h.messages.size();
  convertir({2}, "mnuRem");
  EXPECT_EQ(mensajes(antes), "[Está seguro de ejecutar el proceso] ");
  for (const int r : {1, 2, 4}) EXPECT_EQ(g.value(r, 13).toInt64(), 1) << r;
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(id, ' ', teskal_clase, ' ', teskal_tipo) ORDER BY "
                  "id) FROM eds_sales_cab WHERE empresa = 1 AND teskalid > 0"),
            "50001 FAC FV,50002 REM RM,60001 FAC FV");
  // The demo's FV is electronic: its record written, nothing signed or sent.
  const auto firmaYAutoridad = [&] {
    return filas(
        "SELECT CONCAT_WS('|', s.id, f.fe_firma_ok, f.fe_dian_ok) FROM eds_sales_cab s JOIN "
        "movinv_cab_fe f ON f.empresa = s.empresa AND f.cab_id = s.teskalid WHERE s.empresa = 1 "
        "AND s.teskal_clase = 'FAC' ORDER BY s.id");
  };
  EXPECT_EQ(firmaYAutoridad(), (std::vector<std::string>{"50001|0|0", "60001|0|0"})) << mensajes();
  const std::vector<std::string> numeros = filas(
      "SELECT teskal_numero FROM eds_sales_cab WHERE empresa = 1 AND teskal_clase = 'FAC' "
      "ORDER BY id");
  eds->close();

  // The sales browser lists them as any other invoice and delivery note.
  const auto listado = [&](const char* clase, const char* tipo) {
    auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", clase);
    EXPECT_TRUE(ven) << mensajes();
    int n = 0;
    if (!ven) return n;
    const auto& t = ven->grid("tabven");
    for (int r = 1; r < t.rows(); ++r)
      if (valor("SELECT COUNT(*) FROM eds_sales_cab WHERE empresa = 1 AND teskalid = ? AND "
                "teskal_tipo = ?",
                {t.value(r, 10).toInt64(), tipo}) == "1")
        ++n;
    ven->close();
    return n;
  };
  EXPECT_EQ(listado("AMCBFAC", "FV"), 2) << mensajes();
  EXPECT_EQ(listado("AMCBREM", "RM"), 1) << mensajes();

  // The pending invoices signed, sent and accepted from the electronic
  // documents' desk.
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe) << mensajes();
  elegir(*fe, "cboCom", "FV");
  fechasDelMes(*fe);
  const Grid& t = fe->grid("TABMOV");
  for (const std::string& numero : numeros) {
    SCOPED_TRACE(numero);
    int fila = -1;
    for (int i = 1; i < t.rows(); ++i)
      if (t.textMatrix(i, 2) == numero) fila = i;
    ASSERT_GT(fila, 0) << mensajes();
    hl::clickCell(*fe, "TABMOV", fila, 2);
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuXmlFirmaDian");
    EXPECT_EQ(mensajes().rfind("[Respuesta DIAN : true", 0), 0u) << mensajes();
  }
  EXPECT_EQ(firmaYAutoridad(), (std::vector<std::string>{"50001|1|1", "60001|1|1"})) << mensajes();
  fe->close();
}

}  // namespace
}  // namespace teskal::dia
