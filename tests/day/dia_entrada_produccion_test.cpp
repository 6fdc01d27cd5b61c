// The production entry on the demo company, driven through the forms
// headless as a person drives them: the administrator opens "Producción y
// Fabricación" from the main menu, chooses the entries' list, starts a new
// entry, legalises the demo's order of both soaps against the plant's raw
// materials and prints the entry from the desk for the report program. SQL only reads the
// results.
#include <algorithm>
#include <fstream>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own.
class DiaEntradaProduccionTest : public DiaTest {
 protected:
  std::vector<fs::path> archivosKwd() const {
    std::vector<fs::path> r;
    const fs::path carpeta = perfil_ / "temp" / "teskalkwx";
    if (fs::exists(carpeta))
      for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().extension() == ".KWD") r.push_back(e.path());
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(DiaEntradaProduccionTest, TheDemoOrderIsLegalisedAndItsEntryPrinted) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();
  hl::click(*fab, "AMCBEPROD");

  const std::string asientos = valor("SELECT COUNT(*) FROM movctb_cab_" + y);
  h.script("FRMEDP", [&](Form& edp) {
    elegir(edp, "cboodp", "OP    1 ");
    ASSERT_EQ(edp.grid("TABMOV").rows(), 3) << mensajes();
    // The order chooses the first entry of each list: the demo's plant
    // names its types and warehouses so that they are the production's own.
    EXPECT_EQ(edp.combo("cbocome").text().substr(0, 2), "EP");
    EXPECT_EQ(edp.combo("cbocoms").text().substr(0, 2), "SP");
    EXPECT_EQ(edp.combo("cbobode").text().substr(0, 4), "0021");
    EXPECT_EQ(edp.combo("cbobods").text().substr(0, 4), "0020");
    hl::type(edp, "TxtConcepto", "Jabones del turno de la mañana");
    hl::editCell(edp, "TABMOV", 1, 4, "40");
    hl::editCell(edp, "TABMOV", 2, 4, "24");
    EXPECT_EQ(edp.grid("TABMOV").textMatrix(1, 5), "-1");
    EXPECT_EQ(edp.grid("TABMOV").textMatrix(2, 5), "-1");
    const auto antes = h.messages.size();
    hl::click(edp, "CMD-SALVAR");
    // Posted, the entry just closes.
    EXPECT_EQ(h.messages.size(), antes) << mensajes();
    EXPECT_FALSE(edp.isOpen()) << mensajes();
  });
  hl::click(*fab, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);

  // The entry of both soaps at their materials' cost, the exit of the
  // materials (each product's by name) at their average cost, the order made.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', d.det_bod, ':', d.det_cantidad, ':', "
                  "d.det_total) ORDER BY d.det_id) FROM movinv_det_" +
                  y + " d JOIN movinv_cab_" + y +
                  " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EP' AND c.cab_num = '2'"),
            "FB-001:21:40.0000:42200.00,FB-002:21:24.0000:50400.00");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', d.det_bod, ':', d.det_cantidad, ':', "
                  "d.det_total) ORDER BY d.det_id) FROM movinv_det_" +
                  y + " d JOIN movinv_cab_" + y +
                  " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'SP' AND c.cab_num = '2'"),
            "AS-004:20:-4.0000:-7200.00,AS-002:20:-10.0000:-35000.00,"
            "AS-002:20:-14.4000:-50400.00");
  EXPECT_EQ(valor("SELECT CONCAT(cab_estado, ':', TRIM(cab_forma_pago)) FROM movinv_cab_" + y +
                  " WHERE cab_id = 9101"),
            "Fabrica:EP    - 2                   |SP    - 2");
  // It moves stock and cost, not accounts: the ledger has no voucher more.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + y), asientos);
  // The desk lists the new entry and prints it.
  hl::click(*fab, "ChkMes");
  const auto& g = fab->grid("TAB-MOVINV");
  int listada = 0;
  for (int i = 1; i < g.rows() && !listada; ++i)
    if (g.textMatrix(i, 0) == "EP" && g.textMatrix(i, 1).find('2') != std::string::npos)
      listada = i;
  ASSERT_NE(listada, 0);
  hl::clickCell(*fab, "TAB-MOVINV", listada, 1);
  hl::click(*fab, "CMD-IMPRIMIR");
  const auto kwd = archivosKwd();
  ASSERT_EQ(kwd.size(), 1u) << mensajes();
  std::ifstream in(kwd[0]);
  std::string primera;
  std::getline(in, primera);
  EXPECT_EQ(primera.substr(0, primera.find_last_not_of(" \r") + 1),
            "TEMPLATE=REPORTES\\COMINVEDP.KWX");
}

}  // namespace
}  // namespace teskal::dia
