// The raw-material transformation on the demo company, driven through the
// forms headless as a person drives them: the administrator opens
// "Producción y Fabricación" from the main menu, then the production monitor
// and its raw-material button, lists both soaps and the bulk raw materials'
// lots, types what was made and consumed, posts and prints the labels for
// the report program. SQL only reads the results.
#include <algorithm>
#include <fstream>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own.
class DiaTransformacionTest : public DiaTest {
 protected:
  std::vector<fs::path> archivosKwd() const {
    std::vector<fs::path> r;
    const fs::path carpeta = perfil_ / "temp" / "teskalkwx";
    if (fs::exists(carpeta))
      for (const auto& e : fs::directory_iterator(carpeta))
        if (e.path().extension() == ".KWD") r.push_back(e.path());
    return r;
  }
  // Insert on the grid, the code searched and its row picked as a person does.
  void buscar(Form& f, const char* grid, const char* codigo) {
    h.script("SEEKFORM", [codigo](Form& s) {
      hl::click(s, "rb-cod");
      hl::type(s, "TxtCod", codigo);
      hl::focus(s, "TxtCod");
      hl::keyUp(s, vk::kF6);
      hl::dblClickCell(s, "TABMOV", 1, 0);
    });
    hl::focus(f, grid);
    hl::keyUp(f, vk::kInsert);
  }
};

TEST_F(DiaTransformacionTest, BothSoapsAreMadeFromTheBulkLotsAndTheirLabelsPrinted) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();
  const std::string entradas =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'EP'");

  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();
  h.script("FRMMONITOR", [&](Form& monitor) {
    h.script("FRMMPEDP", [&](Form& f) {
      buscar(f, "TABMOV", "FB-001");
      buscar(f, "TABMOV", "FB-002");
      ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();
      elegir(f, "cbocome", "EP");
      elegir(f, "cbocoms", "SP");
      elegir(f, "cbobode", "0022");
      elegir(f, "cbobods", "0020");
      elegir(f, "cbogrupomp", "MATERIAS PRIMAS DE ASEO");
      const auto& mp = f.grid("TABMP");
      ASSERT_EQ(mp.rows(), 4) << mensajes();
      EXPECT_EQ(mp.textMatrix(1, 6), "GL-2188");  // the first to expire
      EXPECT_EQ(mp.textMatrix(3, 6), "FL-0907");
      hl::editCell(f, "TABMP", 1, 4, "20");
      hl::editCell(f, "TABMP", 3, 4, "2");
      hl::editCell(f, "TABMOV", 1, 3, "100");
      hl::editCell(f, "TABMOV", 2, 3, "40");
      h.answers = {mb::kYes};
      hl::click(f, "CMD-SALVAR");
      EXPECT_FALSE(f.isOpen()) << mensajes();
    });
    hl::click(monitor, "CMD-MP");
    hl::closeBox(monitor);
  });
  hl::click(*fab, "CMD-MONITOR");
  EXPECT_EQ(h.pendingScripts(), 0) << mensajes();

  // The soaps enter the work-in-process warehouse at the materials' 280,000
  // spread by weight, the odd cent on the row typed last, in a lot named
  // after the entry that expires after their shelf life.
  const std::string id = valor("SELECT cab_id FROM movinv_cab_" + y +
                                   " WHERE empresa = 1 AND cab_tip = 'EP' AND cab_num = ?",
                               {entradas});
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT_WS(':', d.det_cod, d.det_bod, d.det_cantidad, "
            "d.det_total, l.lot_lote, DATEDIFF(l.lot_fecven, l.lot_fecprod)) ORDER BY "
            "d.det_id) FROM movinv_det_" +
                y + " d JOIN movinv_lot_" + y + " l ON l.det_id = d.det_id WHERE d.cab_id = ?",
            {id}),
      "FB-001:22:100.0000:154893.61:EP-" + entradas + ":365,FB-002:22:40.0000:125106.39:EP-" +
          entradas + ":365");
  // The lots consumed leave the raw-material warehouse.
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT_WS(':', d.det_cod, d.det_bod, d.det_cantidad, "
            "d.det_total, RTRIM(l.lot_lote)) ORDER BY d.det_id) FROM movinv_det_" +
                y + " d JOIN movinv_cab_" + y + " c ON c.cab_id = d.cab_id JOIN movinv_lot_" + y +
                " l ON l.det_id = d.det_id WHERE c.cab_leg_tip = 'mp1' AND c.cab_leg_num = ?",
            {std::string(11 - id.size(), '0') + id}),
      "MP-GLI:20:-20.0000:-196000.00:GL-2188,MP-FRA:20:-2.0000:-84000.00:FL-0907");
  // One balanced voucher, found again by the entry.
  EXPECT_EQ(valor("SELECT CONCAT_WS(':', c.mov_tipo, COUNT(*), SUM(d.lmov_debito), "
                  "SUM(d.lmov_credito)) FROM movctb_cab_" +
                      y + " c JOIN movctb_det_" + y +
                      " d ON d.mov_id = c.id WHERE c.mov_origen = 'fab' AND c.mov_origen_id = ? "
                      "GROUP BY c.id",
                  {id}),
            "SP:4:280000.00:280000.00");
  const auto kwd = archivosKwd();
  ASSERT_EQ(kwd.size(), 1u) << mensajes();
  std::ifstream in(kwd[0]);
  std::string primera;
  std::getline(in, primera);
  EXPECT_EQ(primera.substr(0, primera.find_last_not_of(" \r") + 1),
            "TEMPLATE=REPORTES\\PRODETIQUETAS.KWX");
}

}  // namespace
}  // namespace teskal::dia
