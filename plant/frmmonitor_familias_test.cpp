// The production monitor on a family of sixteen states (the user follows all
// but the third), twelve list parameters of four and five digits, an order
// with two lines of one product (by weight) and one of another (by lots),
// and a formula of two materials: the opening's refusals, the query and its
// filters, the state buttons, the raw materials of a marked line and the
// advance by the chain and the filter routes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plant/frmmonitor.h"
#include "plant/frmmonitor_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;
using Ids = std::vector<long long>;
using Filas = std::vector<std::string>;

class FrmMonitorFamiliasTest : public testing::MonitorTest {
 protected:
  void SetUp() override {
    MonitorTest::SetUp();
    root().execute("DELETE FROM tmp_fab_monitor");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_fab_pt, puc_fab_pp) VALUES "
        "(1, 'GAL', 'GALLETAS', '143005', '141005')");
    materiasPrimas();
    // GAL-02 in process (warehouse 9): lot G7 of four, 10.00 a unit.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (204, 1, 'EA', '4', '2025-03-04', 'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) "
        "VALUES (2041, 204, 'GAL-02', 9, 4, 40)");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (204, 2041, 'G7', '2025-03-04', '2025-05-01', 4)");
    // GAL-01 is shared by weight (2 a unit), GAL-02 taken from lots.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_peso, "
        "art_controlex) VALUES (1, 'GAL-01', 'Galleta de avena', 'GAL', 'G1', 2, 0), "
        "(1, 'GAL-02', 'Galleta rellena', 'GAL', 'G1', 1, 1)");
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
        "VALUES (1, 'GAL-01', 0, 'MP-HAR', 0.5), (1, 'GAL-01', 0, 'MP-AZU', 0.25), "
        "(1, 'GAL-02', 0, 'MP-HAR', 1)");
    // Sixteen states 201 to 216; 215 red on black, the rest as the master
    // leaves them (white, black letters); 205 controls raw materials.
    for (int e = 201; e <= 216; ++e) {
      root().execute(
          "INSERT INTO mae_produccion_estados (empresa, estp_cod, estp_nom) VALUES (1, ?, ?)",
          {e, "Paso " + std::to_string(e - 200)});
      root().execute(
          "INSERT INTO mae_produccion_estadosfam (empresa, estpf_cod, estpf_fam) VALUES "
          "(1, ?, 'GAL')",
          {e});
      if (e != 203)
        root().execute("INSERT INTO mae_produccion_estadosusr (estpf_cod, estpf_usr) VALUES (?, ?)",
                       {e, usuario_});
    }
    root().execute(
        "UPDATE mae_produccion_estados SET estp_col = 255, estp_col_font = 0 WHERE estp_cod = "
        "215");
    root().execute("UPDATE mae_produccion_estados SET estp_inout = 1 WHERE estp_cod = 205");
    root().execute(
        "INSERT INTO mae_produccion_estadosfamcbo (estpf_cod, estpf_codfam, estpf_codcbo, "
        "estpf_valcbo) VALUES (202, 'GAL', 1001, 'A'), (205, 'GAL', 1001, 'C')");
    // Twelve list parameters: 1001 to 1010 (1001 carries the state) and
    // 20001, 20002.
    for (int id : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 20001, 20002})
      root().execute(
          "INSERT INTO mae_prod_famp1 (id, empresa, fam, titulo, lineas, tipo, habilita, "
          "filtrar, opciones, estprod) VALUES (?, 1, 'GAL', ?, 1, 'C', 1, 1, ?, ?)",
          {id, "Parámetro " + std::to_string(id), id == 20002 ? kComilla : "A,B,C",
           id == 1001 ? 1 : 0});
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
        "cab_nit, cab_estado, cab_suc) VALUES (300, 1, 'PD', '30', '2025-03-18', '08:00:00', "
        "800100200, 'Activo', 'S01')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) "
        "VALUES (3001, 300, 'GAL-01', 1, 3, 30000), (3002, 300, 'GAL-01', 1, 1, 10000), "
        "(3003, 300, 'GAL-02', 1, 2, 24000)");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_famp1_id, lot_famp1_combo) VALUES "
        "(300, 3001, 1001, 'A'), (300, 3001, 20002, ?), (300, 3002, 1005, 'B'), "
        "(300, 3003, 1001, 'C'), (300, 3003, 20001, 'B')",
        {std::string("D'Ana")});
  }

  void TearDown() override {
    if (rutinaCambiada_) restoreRoutines({"sp_monitor_produccion"});
    MonitorTest::TearDown();
  }

  // sp_monitor_produccion replaced by `cuerpo`, with the same arguments.
  void rutina(const std::string& cuerpo) {
    rutinaCambiada_ = true;
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_monitor_produccion(IN a INT UNSIGNED, IN b INT, IN c "
        "VARCHAR(20), IN d VARCHAR(20), IN e CHAR(1), IN g VARCHAR(10), IN i VARCHAR(10), IN j "
        "VARCHAR(18), IN k TEXT, IN l INT, IN m BIGINT UNSIGNED) SQL SECURITY INVOKER " +
        cuerpo);
  }

  // TABMP's rows: code, formula, real, lot, balance, cost, "PP".
  static Filas materias(const Form& f) {
    Filas v;
    const auto& g = f.grid("TABMP");
    for (int r = 1; r < g.rows(); ++r)
      v.push_back(g.textMatrix(r, 0) + "|" + g.value(r, 2).toString(2) + "|" +
                  g.value(r, 3).toString(2) + "|" + g.textMatrix(r, 4) + "|" +
                  g.value(r, 6).toString(2) + "|" + g.value(r, 7).toString(2) + "|" +
                  g.textMatrix(r, 8));
    return v;
  }

  Filas consumos(long long id) {
    return filas(
        "SELECT CONCAT_WS('|', tmp_cod_mp, tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, "
        "tmp_lot, tmp_simp) FROM tmp_fab_monitor WHERE tmp_cab_ano = 2025 AND tmp_id_det = " +
        std::to_string(id) + " ORDER BY tmp_cod_mp, tmp_lot");
  }
  static std::string celda(const Form& f, long long id, int col) {
    const int r = filaDe(f, id);
    return r < 0 ? "-" : f.grid("TABMOV").textMatrix(r, col);
  }

  static constexpr const char* kComilla = "A,D'Ana";
  bool rutinaCambiada_ = false;
};

TEST_F(FrmMonitorFamiliasTest, AnUncheckedDateAndAFailedFamilyListThatEndsTheOpening) {
  // The caller's day is taken as it comes: no check of its own.
  fecha(20250230);
  auto f = abrir();
  for (const auto& m : h.messages) EXPECT_NE(m.text, "Día fuera del rango permitido");
  if (f->isOpen()) f->close();

  // The family query's failure is told and ends the opening: the form stays
  // open, with no warehouse listed, and a change of the dates lists nothing.
  fecha(20250318);
  h.messages.clear();
  rutina("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto g = abrir();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Método CARGAR-FAMILIAS"), std::string::npos)
      << h.messages[0].text;
  EXPECT_TRUE(g->isOpen());
  EXPECT_EQ(g->combo("cbobods").listCount(), 0);
  hl::pickDate(*g, "FecEnt2", "2025/03/20");
  EXPECT_EQ(h.messages.size(), 1u);
  g->close();
}

TEST_F(FrmMonitorFamiliasTest, TheFamilysFiltersGroupsStatesAndLines) {
  auto f = abrir();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_GE(f->combo("cbofam").listCount(), 3);
  EXPECT_EQ(f->combo("cbofam").text().substr(0, 8), "GALLETAS");
  const auto& cbox = f->grid("TABCBOX");
  ASSERT_EQ(cbox.rows(), 12);
  EXPECT_EQ(cbox.value(10, 0), Decimal(20001));
  EXPECT_EQ(monitor(*f).idParametroEstado(), 1001);
  EXPECT_EQ(lineas(*f), (Ids{3001, 3002, 3003}));
  // Each line's answer to the state parameter.
  EXPECT_EQ(celda(*f, 3001, FRMMONITOR::kColFiltro), "A");
  EXPECT_EQ(celda(*f, 3002, FRMMONITOR::kColFiltro), "");
  EXPECT_EQ(celda(*f, 3003, FRMMONITOR::kColFiltro), "C");
  // Another family and back: its own filters and lines.
  hl::chooseIndex(*f, "cbofam", 1);
  EXPECT_EQ(cbox.rows(), 22);
  hl::chooseIndex(*f, "cbofam", 0);
  EXPECT_EQ(cbox.rows(), 12);
  EXPECT_EQ(lineas(*f), (Ids{3001, 3002, 3003}));
}

TEST_F(FrmMonitorFamiliasTest, TheLotFiltersAreDataOfAnyCountAndId) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, std::string>> valores;  // TABCBOX row and value
    Ids lineas;
    const char* filtro;  // "Filtro" of the first line listed
  };
  std::vector<std::pair<int, std::string>> doce;
  for (int r = 0; r < 10; ++r) doce.emplace_back(r, "B");
  doce.emplace_back(10, "A");
  doce.emplace_back(11, "D'Ana");
  const Caso casos[] = {
      {"none", {}, {3001, 3002, 3003}, "A"},
      {"one, its own answers shown", {{0, "A"}}, {3001}, "A"},
      {"a quote, shown on every line", {{11, "D'Ana"}}, {3001}, "D'Ana"},
      {"five digits", {{10, "B"}}, {3003}, "C"},
      {"twelve, any of them", doce, {3001, 3002}, "D'Ana"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = abrir();
    for (const auto& [fila, valor] : c.valores)
      ASSERT_TRUE(hl::editCell(*f, "TABCBOX", fila, 2, valor));
    EXPECT_EQ(lineas(*f), c.lineas);
    EXPECT_EQ(f->grid("TABMOV").textMatrix(1, FRMMONITOR::kColFiltro), c.filtro);
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    f->close();
  }
}

TEST_F(FrmMonitorFamiliasTest, NullColumnsShowBlankAndAFailedQueryKeepsTheGrid) {
  auto f = abrirMarcando({3001});
  ASSERT_EQ(f->grid("TABODP").rows(), 2);
  rutina("SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  hl::type(*f, "TxtPedido", "30");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Método MOSTRAR-PEDIDOS"), std::string::npos);
  // The lines, their marks and the order's products stay.
  EXPECT_EQ(lineas(*f), (Ids{3001, 3002, 3003}));
  EXPECT_EQ(celda(*f, 3001, FRMMONITOR::kColMarcar), "1");
  EXPECT_EQ(f->grid("TABODP").rows(), 2);

  rutina(
      "SELECT NULL AS tmp_cab_id, 3001 AS tmp_id, NULL AS tmp_tip, NULL AS tmp_num, NULL AS "
      "tmp_fec, NULL AS tmp_hor, NULL AS tmp_suc, NULL AS tmp_cod, NULL AS tmp_cod_nom, NULL AS "
      "tmp_peso, NULL AS tmp_can, NULL AS tmp_estado, NULL AS tmp_fec_ent, NULL AS tmp_hor_ent, "
      "NULL AS tmp_valor, NULL AS tmp_comenta, NULL AS tmp_cli, NULL AS tmp_estprod, NULL AS "
      "tmp_vendedor, NULL AS tmp_ctrlmp");
  h.messages.clear();
  hl::press(*f, vk::kReturn);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2);
  for (int c : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 14, 15, 16, 19}) EXPECT_EQ(g.textMatrix(1, c), "");
  for (int c : {8, 13, 20, 21, 22}) EXPECT_EQ(g.value(1, c), Decimal()) << c;
  EXPECT_EQ(f->grid("TABODP").rows(), 1);
}

TEST_F(FrmMonitorFamiliasTest, FifteenSlotsTheirButtonsAndTheSixteenthState) {
  // 3002 stands in the fifteenth state.
  root().execute(
      "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_est_ant, estp_est_act) "
      "VALUES (2025, 3002, 0, 215)");
  // Its formula in that state: what it takes of each material there.
  root().execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
      "VALUES (1, 'GAL-01', 215, 'MP-HAR', 0.5), (1, 'GAL-01', 215, 'MP-AZU', 0.25)");
  auto f = abrir();
  const auto& m = monitor(*f);
  for (int n = 1; n <= FRMMONITOR::kSlots; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(m.estadosPanel()[n - 1], 200 + n);
    EXPECT_EQ(f->button("cmdEst" + std::to_string(n)).caption(), std::to_string(200 + n));
    EXPECT_EQ(f->button("cmdEst" + std::to_string(n)).enabled(), n != 3);
  }
  for (int n = 1; n <= FRMMONITOR::kSlots; ++n)
    EXPECT_NE(f->check("chkEst" + std::to_string(n)).caption(), "Paso 16");
  // Slot 15 in its colours; slot 1 in the master's white and black.
  EXPECT_EQ(f->check("chkEst15").backColor(), fromBgr(255));
  EXPECT_EQ(f->button("cmdEst15").foreColor(), fromBgr(255));
  EXPECT_EQ(f->check("chkEst1").backColor(), fromBgr(16777215));
  EXPECT_EQ(f->check("chkEst1").foreColor(), fromBgr(0));
  const int r = filaDe(*f, 3002);
  EXPECT_EQ(f->grid("TABMOV").cellBackColor(r, 0), fromBgr(255));

  // The button flips its box: ticked shows the state's lines, cleared hides.
  const auto visibles = [&] { return lineas(*f, true); };
  hl::click(*f, "cmdEst15");
  EXPECT_EQ(f->check("chkEst15").value(), 1);
  EXPECT_EQ(visibles(), (Ids{3001, 3002, 3003}));
  hl::click(*f, "cmdEst15");
  EXPECT_EQ(f->check("chkEst15").value(), 0);
  EXPECT_EQ(visibles(), (Ids{3001, 3003}));
  hl::click(*f, "cmdEst15");
  EXPECT_EQ(visibles(), (Ids{3001, 3002, 3003}));

  // Past the fifteenth the line leaves production: registered and posted.
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", r, FRMMONITOR::kColMarcar));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(historia(3002).back(), "OP||215|999999");
  EXPECT_EQ(filaDe(*f, 3002), -1);
  EXPECT_EQ(consumos(3002),
            (Filas{"MP-AZU|8|0.2500|5.00|1.25||1", "MP-HAR|8|0.5000|10.00|5.00||1"}));
  EXPECT_EQ(cuenta("tmp_fab_monitor WHERE tmp_id_det = 3002 AND tmp_terminado = 1"), 2);
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, d.det_bod, d.det_cantidad) FROM "
                  "movinv_cab_2025 c JOIN movinv_det_2025 d ON d.cab_id = c.cab_id WHERE "
                  "c.cab_leg_tip IN ('pf2', 'mp2') ORDER BY d.det_id"),
            (Filas{"GAL-01|10|1.0000", "MP-AZU|8|-0.2500", "MP-HAR|8|-0.5000"}));
}

TEST_F(FrmMonitorFamiliasTest, MarkingAndClearingLeaveTheRawMaterialsAsBefore) {
  // Sugar of another state: not the lines' (they are "Activo", state 0).
  root().execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
      "VALUES (1, 'GAL-01', 205, 'MP-AZU', 0.1)");
  auto f = abrir();
  const auto marcar = [&](long long id) {
    ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", filaDe(*f, id), FRMMONITOR::kColMarcar));
  };
  const auto peso = [&] { return f->text("TxtPeso").text(); };
  // By weight: each material of the formula once, quantity a unit times the
  // line's, with its stock in warehouse 8.
  marcar(3001);
  const Filas uno{"MP-AZU|0.75|0.75||6.00|30.00|0", "MP-HAR|1.50|1.50||4.00|40.00|0"};
  EXPECT_EQ(materias(*f), uno);
  EXPECT_EQ(peso(), "6.000000");
  marcar(3002);
  const Filas dos{"MP-AZU|1.00|1.00||6.00|30.00|0", "MP-HAR|2.00|2.00||4.00|40.00|0"};
  EXPECT_EQ(materias(*f), dos);
  EXPECT_EQ(peso(), "8.000000");
  // By lots: its own product's lot in the process warehouse (9), its weight
  // not counted.
  marcar(3003);
  Filas tres = dos;
  tres.push_back("GAL-02|2.00|0.00|G7|4.00|40.00|1");
  EXPECT_EQ(materias(*f), tres);
  EXPECT_EQ(peso(), "8.000000");
  // Cleared in another order, each takes back what it brought: by weight
  // its share off the first row of each material.
  marcar(3001);
  EXPECT_EQ(materias(*f), (Filas{"MP-AZU|0.25|0.25||6.00|30.00|0", "MP-HAR|0.50|0.50||4.00|40.00|0",
                                 tres.back()}));
  EXPECT_EQ(peso(), "2.000000");
  // By lots its quantity off its product's rows, which go at zero, and then
  // its state's formula too (two of flour), which leaves flour below zero.
  marcar(3003);
  EXPECT_EQ(materias(*f),
            (Filas{"MP-AZU|0.25|0.25||6.00|30.00|0", "MP-HAR|-1.50|-1.50||4.00|40.00|0"}));
  marcar(3002);
  EXPECT_EQ(materias(*f), (Filas{"MP-HAR|-2.00|-2.00||4.00|40.00|0"}));
  EXPECT_EQ(peso(), "0.000000");
}

TEST_F(FrmMonitorFamiliasTest, TheAdvanceByTheChainAndTheFilterRoutes) {
  // 3001 "A" goes to 202 (slot 2 takes "A"), 3002 without value to slot 1,
  // 3003 "C" to 205 (which controls raw materials); all enter order OP 125.
  auto f = abrirMarcando({3001, 3002, 3003});
  ASSERT_EQ(f->grid("TABMP").textMatrix(3, 4), "G7");
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 3, 3, "2"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(historia(3001), (Filas{"OP|125|0|202"}));
  EXPECT_EQ(historia(3002), (Filas{"OP|125|0|201"}));
  EXPECT_EQ(historia(3003), (Filas{"OP|125|0|205"}));
  EXPECT_EQ(celda(*f, 3003, FRMMONITOR::kColEstado), "205");
  EXPECT_EQ(celda(*f, 3003, 21), "1");
  EXPECT_EQ(celda(*f, 3001, FRMMONITOR::kColMarcar), "0");
  // The lines by weight share the gathered materials (6 and 2 of 8); the one
  // by lots takes the two typed of its own product's lot, on the work in
  // process account.
  EXPECT_EQ(consumos(3001),
            (Filas{"MP-AZU|8|0.7500|5.00|3.75||1", "MP-HAR|8|1.5000|10.00|15.00||1"}));
  EXPECT_EQ(consumos(3002),
            (Filas{"MP-AZU|8|0.2500|5.00|1.25||1", "MP-HAR|8|0.5000|10.00|5.00||1"}));
  EXPECT_EQ(consumos(3003), (Filas{"GAL-02|9|2.0000|10.00|20.00|G7|0"}));
  EXPECT_EQ(f->grid("TABMP").rows(), 1);
  EXPECT_EQ(f->text("TxtPeso").text(), "0.000000");
}

TEST_F(FrmMonitorFamiliasTest, ATypedRealQuantityIsSharedByWeight) {
  // Two of GAL-01 (weight 4) and one (weight 2): a third and two thirds of
  // the one unit of sugar typed, each rounded to four decimals.
  root().execute("UPDATE movinv_det_2025 SET det_cantidad = 2 WHERE det_id = 3001");
  auto f = abrirMarcando({3001, 3002});
  ASSERT_EQ(f->grid("TABMP").textMatrix(1, 0), "MP-AZU");
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, "1"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(consumos(3001).front(), "MP-AZU|8|0.6667|5.00|3.33||1");
  EXPECT_EQ(consumos(3002).front(), "MP-AZU|8|0.3333|5.00|1.66||1");
}

// Every history row names the form's order as it stands: the last one the
// form made, for a line already in production too.
TEST_F(FrmMonitorFamiliasTest, TheHistoryNamesTheFormsOrderAsItStands) {
  // 3001 is in 201 without an order.
  root().execute(
      "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_est_ant, estp_est_act) "
      "VALUES (2025, 3001, 0, 201)");
  auto f = abrirMarcando({3002, 3001});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(historia(3002), (Filas{"OP|125|0|201"}));
  EXPECT_EQ(historia(3001).back(), "OP|125|201|202");
  // A click without a new order: the form's last order still.
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", filaDe(*f, 3002), FRMMONITOR::kColMarcar));
  EXPECT_EQ(f->grid("TABODP").rows(), 1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(historia(3002).back(), "OP|125|201|202");
  EXPECT_EQ(prox("OP"), 126);
}

TEST_F(FrmMonitorFamiliasTest, AZeroBalanceOrWeightRefusesTheLine) {
  struct Caso {
    const char* nombre;
    const char* sql;
  };
  for (const Caso& c :
       {Caso{"no sugar in warehouse 8", "DELETE FROM movinv_det_2025 WHERE det_id = 2004"},
        {"no weight", "UPDATE mae_productos SET art_peso = 0 WHERE art_codigo = 'GAL-01'"}}) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_fab_estados WHERE estp_id_det BETWEEN 3001 AND 3003");
    root().execute(c.sql);
    h.messages.clear();
    auto f = abrirMarcando({3001, 3003});
    ASSERT_TRUE(hl::editCell(*f, "TABMP", 3, 3, "2"));
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "El saldo o el peso de la línea es cero; no se puede calcular el consumo");
    EXPECT_TRUE(historia(3001).empty());
    EXPECT_TRUE(consumos(3001).empty());
    EXPECT_EQ(celda(*f, 3001, FRMMONITOR::kColMarcar), "1");
    // The other line went on.
    EXPECT_EQ(historia(3003).size(), 1u);
    f->close();
    root().execute(
        "INSERT IGNORE INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_total) VALUES (2004, 200, 'MP-AZU', 8, 6, 30)");
    root().execute("UPDATE mae_productos SET art_peso = 2 WHERE art_codigo = 'GAL-01'");
  }
}

}  // namespace
}  // namespace teskal::plant
