// The production monitor's save on the demo company, driven through the
// forms headless as a person drives them: the administrator opens
// "Producción y Fabricación" from the main menu, then the monitor, marks a
// line of today's order PD 22 not yet in production, types what it takes of
// its product's lot in process and saves (the production order is made),
// then marks and saves it again through the states of its container to the
// finished state, where its entry, the issue of what it took and their
// accounting are written. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own.
class DiaAvanceProduccionTest : public DiaTest {
 protected:
  static int filaDe(const Form& f, long long id) {
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (g.value(r, 0).toInt64() == id) return r;
    return -1;
  }
  // Types `cantidad` in "Cant Real" of the raw materials' row of `lote`.
  static void tomarDeLote(Form& f, const std::string& lote, const std::string& cantidad) {
    const auto& g = f.grid("TABMP");
    int r = 1;
    while (r < g.rows() && g.textMatrix(r, 4) != lote) ++r;
    ASSERT_LT(r, g.rows()) << lote;
    ASSERT_TRUE(hl::editCell(f, "TABMP", r, 3, cantidad));
  }
};

TEST_F(DiaAvanceProduccionTest, ALineGoesFromItsOrderToItsFinishedGoods) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();

  h.script("FRMMONITOR", [&](Form& f) {
    // PD 22's litre of disinfectant: not in quality control, which only
    // gallons go through.
    std::vector<std::string> estados;
    for (int paso = 0; paso < 4; ++paso) {
      const int r = filaDe(f, 9506);
      ASSERT_GT(r, 0) << paso << mensajes();
      ASSERT_TRUE(hl::toggleCell(f, "TABMOV", r, 12));
      if (paso == 0) {
        ASSERT_EQ(f.grid("TABODP").rows(), 2);
        EXPECT_EQ(f.grid("TABODP").textMatrix(1, 0), "FB-002");
      }
      // Kept by lots while it is not in production and in preparation.
      if (paso < 2) tomarDeLote(f, "PP-0501", "10");
      const std::size_t antes = h.messages.size();
      hl::click(f, "CMD-SALVAR");
      ASSERT_EQ(mensajes(antes), "");
      const int despues = filaDe(f, 9506);
      estados.push_back(despues < 0 ? "fin" : f.grid("TABMOV").textMatrix(despues, 9));
    }
    EXPECT_EQ(estados, (std::vector<std::string>{"1", "2", "4", "fin"}));
    hl::closeBox(f);
  });
  hl::click(*fab, "CMD-MONITOR");
  EXPECT_EQ(h.pendingScripts(), 0);

  // The order of the line's product, its history, and the posting.
  const std::string op = valor("SELECT c.cab_num FROM movinv_cab_" + y + " c JOIN movinv_det_" + y +
                               " d ON d.cab_id = c.cab_id WHERE c.cab_comenta LIKE "
                               "'ODP GENERADA EN MONITOR%' AND d.det_cod = 'FB-002'");
  EXPECT_NE(op, "<ninguno>");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', estp_num_odp, estp_est_ant, estp_est_act) FROM "
                  "movinv_fab_estados WHERE estp_id_det = 9506 ORDER BY estp_id"),
            (std::vector<std::string>{op + "|0|1", op + "|1|2", op + "|2|4", op + "|4|999999"}));
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', d.det_cod, d.det_cantidad, l.lot_lote) FROM movinv_cab_" + y +
                " c JOIN movinv_det_" + y + " d ON d.cab_id = c.cab_id JOIN movinv_lot_" + y +
                " l ON l.det_id = d.det_id WHERE c.cab_leg_tip = 'pf2' AND d.det_num_leg = ?",
            {op}),
      "FB-002|10.0000|22-" + op);
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, ':', d.det_cantidad)) FROM movinv_cab_" + y +
            " c JOIN movinv_det_" + y + " d ON d.cab_id = c.cab_id WHERE c.cab_leg_tip = 'mp2'"),
      "FB-002:-10.0000,FB-002:-10.0000");  // what each of its two advances took
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', COUNT(*), SUM(d.lmov_debito) = SUM(d.lmov_credito)) "
            "FROM movctb_cab_" +
            y + " c JOIN movctb_det_" + y + " d ON d.mov_id = c.id WHERE c.mov_origen = 'fab'"),
      "3|1");
}

// The cleaning family's lines of one container: the filter of its list
// parameter, three of them marked (two not yet in production, one of them
// made without lots, and one being prepared) and saved; each goes to the
// next state that takes "500 ml".
TEST_F(DiaAvanceProduccionTest, LinesOfOneContainerAdvanceTogether) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();

  h.script("FRMMONITOR", [&](Form& f) {
    ASSERT_GE(f.grid("TABCBOX").rows(), 1);
    ASSERT_TRUE(hl::editCell(f, "TABCBOX", 0, 2, "500 ml"));
    EXPECT_EQ(filaDe(f, 9506), -1);  // a litre
    for (long long id : {9503, 9505, 9507}) {
      const int r = filaDe(f, id);
      ASSERT_GT(r, 0) << id << mensajes();
      ASSERT_TRUE(hl::toggleCell(f, "TABMOV", r, 12));
    }
    // The soap's two lines take its lots in process: twelve and sixty.
    tomarDeLote(f, "PP-0502", "12");
    tomarDeLote(f, "PP-0503", "60");
    const std::size_t antes = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    ASSERT_EQ(mensajes(antes), "");
    EXPECT_EQ(f.grid("TABMOV").textMatrix(filaDe(f, 9503), 9), "2");
    EXPECT_EQ(f.grid("TABMOV").textMatrix(filaDe(f, 9505), 9), "1");
    EXPECT_EQ(f.grid("TABMOV").textMatrix(filaDe(f, 9507), 9), "1");
    hl::closeBox(f);
  });
  hl::click(*fab, "CMD-MONITOR");
  EXPECT_EQ(h.pendingScripts(), 0);

  // Every move of the click names the order the form made in it.
  const std::string op = valor(
      "SELECT estp_num_odp FROM movinv_fab_estados WHERE estp_id_det = 9505 AND estp_est_ant = 0");
  EXPECT_NE(op, "");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', estp_num_odp, estp_est_ant, estp_est_act) FROM "
                  "movinv_fab_estados WHERE estp_id_det IN (9503, 9505) ORDER BY estp_id_det, "
                  "estp_id"),
            (std::vector<std::string>{"|0|1", op + "|1|2", op + "|0|1"}));
  // The glass cleaner, made without lots, takes its all-purpose cleaner by
  // weight (the only such line: all of it) from the raw-material warehouse.
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', tmp_cod_mp, tmp_bod, tmp_can_mp, tmp_simp, tmp_lot) "
                  "FROM tmp_fab_monitor WHERE tmp_id_det = 9507"),
            "AS-002|20|2.4000|1|");
  // The soap's lines took their lots from the work-in-process warehouse.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', tmp_id_det, tmp_cod_mp, tmp_bod, tmp_can_mp, tmp_simp, "
                  "tmp_lot) FROM tmp_fab_monitor WHERE tmp_id_det IN (9503, 9505) ORDER BY "
                  "tmp_id_det"),
            (std::vector<std::string>{"9503|FB-001|22|12.0000|0|PP-0502",
                                      "9505|FB-001|22|60.0000|0|PP-0503"}));
}

}  // namespace
}  // namespace teskal::dia
