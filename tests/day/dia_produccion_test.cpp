// A day in the manufacturing module on the demo company, driven through the
// forms headless as a person drives them: the administrator opens
// "Producción y Fabricación" from the main menu, captures and saves a
// production order (printed for the report program), prints a demo order
// and the labels of the demo's production entry, annuls one demo order and
// deletes the other. SQL only reads the results.
#include <algorithm>
#include <fstream>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own as each
// module's does: the demo's first login happens once per process.
class DiaProduccionTest : public DiaTest {
 protected:
  // The report data files written so far, in name order.
  std::vector<fs::path> archivos() const {
    std::vector<fs::path> r;
    const fs::path carpeta = perfil_ / "temp" / "teskalkwx";
    if (fs::exists(carpeta))
      for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().extension() == ".KWD") r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
  }
  static std::string primeraLinea(const fs::path& p) {
    std::ifstream in(p);
    std::string l;
    std::getline(in, l);
    return l.substr(0, l.find_last_not_of(" \r") + 1);
  }
  static int fila(const Form& f, const std::string& tipo, const std::string& numero) {
    const auto& g = f.grid("TAB-MOVINV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 0) == tipo &&
          g.textMatrix(i, 1).find_first_not_of(' ') != std::string::npos &&
          g.textMatrix(i, 1).substr(g.textMatrix(i, 1).find_first_not_of(' ')) == numero)
        return i;
    return 0;
  }
};

TEST_F(DiaProduccionTest, OrdersAndLabelsOfTheDemoCompany) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();
  EXPECT_GT(fila(*fab, "OP", "1"), 0) << mensajes();
  EXPECT_EQ(fila(*fab, "EP", "1"), 0);

  // A new order of today: a line of hand soap for the main branch.
  h.script("FRMODP", [&](Form& odp) {
    elegir(odp, "CboCom", "OP");
    EXPECT_EQ(odp.check("ChkNumAuto").value(), 1);
    entrar(odp, "TxtIDCliente", "80234561");
    EXPECT_EQ(odp.label("LblNomProvee").caption(), "PÉREZ CASTRO JUAN CARLOS");
    hl::type(odp, "TxtConcepto", "Pedido de la sede norte");
    entrar(odp, "TxtCod", "FB-001");
    EXPECT_EQ(odp.label("LblNomArt").caption(), "JABÓN LÍQUIDO DE MANOS X 500 ML");
    hl::type(odp, "TxtCantidad", "60");
    hl::chooseIndex(odp, "CboSuc", 0);
    hl::type(odp, "TxtPed", "PD-130");
    hl::click(odp, "CMDADD");
    EXPECT_EQ(odp.grid("TABMOV").rows(), 2) << mensajes();
    hl::click(odp, "CMD-SALVAR");
    EXPECT_FALSE(odp.isOpen()) << mensajes();
  });
  hl::click(*fab, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(mensajes(), "");
  EXPECT_EQ(valor("SELECT CONCAT(c.cab_num, ':', d.det_cod, ':', o.odp_ped) FROM movinv_cab_" + y +
                  " c JOIN movinv_det_" + y + " d ON d.cab_id = c.cab_id JOIN movinv_odp_" + y +
                  " o ON o.det_id = d.det_id WHERE c.cab_tip = 'OP' AND c.cab_num = '3'"),
            "3:FB-001:PD-130");
  ASSERT_EQ(archivos().size(), 1u);
  EXPECT_EQ(primeraLinea(archivos()[0]), "TEMPLATE=REPORTES\\COMINVODP.KWX");
  hl::click(*fab, "ChkMes");
  ASSERT_GT(fila(*fab, "OP", "3"), 0);

  // A copy of the demo's order, then the entry's labels.
  hl::clickCell(*fab, "TAB-MOVINV", fila(*fab, "OP", "1"), 0);
  hl::click(*fab, "CMD-IMPRIMIR");
  EXPECT_EQ(mensajes(), "");
  ASSERT_EQ(archivos().size(), 2u);
  hl::click(*fab, "AMCBEPROD");
  ASSERT_GT(fila(*fab, "EP", "1"), 0) << mensajes();
  hl::clickCell(*fab, "TAB-MOVINV", fila(*fab, "EP", "1"), 0);
  const std::vector<fs::path> impresos = archivos();
  hl::click(*fab, "CMD-ETIQUETA");
  EXPECT_EQ(mensajes(), "");
  const std::vector<fs::path> ahora = archivos();
  ASSERT_EQ(ahora.size(), 3u);
  // The labels' file is the one new among them, whatever the names' order.
  fs::path etiquetas;
  for (const fs::path& p : ahora)
    if (std::find(impresos.begin(), impresos.end(), p) == impresos.end()) etiquetas = p;
  EXPECT_EQ(primeraLinea(etiquetas), "TEMPLATE=REPORTES\\PRODETIQUETAS3.KWX");
  {
    std::ifstream in(etiquetas);
    int lineas = 0;
    for (std::string l; std::getline(in, l);) ++lineas;
    EXPECT_EQ(lineas, 1 + 5);  // nine labels, two to a line
  }

  // The demo's first order annulled, the second deleted.
  hl::click(*fab, "AMCBODP");
  hl::clickCell(*fab, "TAB-MOVINV", fila(*fab, "OP", "1"), 0);
  h.answers.push_back(mb::kYes);
  hl::click(*fab, "CMD-ANULAR");
  EXPECT_EQ(fab->grid("TAB-MOVINV").textMatrix(fila(*fab, "OP", "1"), 5), "*** Anulado ***");
  hl::clickCell(*fab, "TAB-MOVINV", fila(*fab, "OP", "2"), 0);
  h.answers.push_back(mb::kYes);
  hl::menu(*fab, "MNU-BORRAR");
  EXPECT_EQ(fila(*fab, "OP", "2"), 0);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(cab_num, ':', cab_estado) ORDER BY cab_num) FROM "
                  "movinv_cab_" +
                  y + " WHERE cab_tip = 'OP'"),
            "1:Anulado,3:Activo");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_det_" + y + " WHERE cab_id = 9102"), "0");
}

}  // namespace
}  // namespace teskal::dia
