// The production monitor's save: the order of the marked lines not yet in
// production, the advance of each marked line and the posting of those that
// finish, on the monitor's company (frmmonitor_fixture.h) with formulas,
// accounts and a line in the last state of TOR.
#include <algorithm>
#include <string>
#include <vector>

#include "plant/avance_produccion.h"
#include "plant/frmmonitor_fixture.h"

namespace teskal::plant::testing {
namespace {

namespace hl = forms::headless;

class FrmMonitorAvanceTest : public MonitorTest {
 protected:
  void SetUp() override {
    MonitorTest::SetUp();
    for (const char* t : {"tmp_fab_monitor", "movinv_odp_2025"})
      root().execute(std::string("DELETE FROM ") + t);
    // The finished-goods entry and its issue, the accounts of TOR's products
    // and of the raw materials' family.
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 31 WHERE empresa = 1 AND com_cod = 'EP'");
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 40 WHERE empresa = 1 AND com_cod = 'SQ'");
    root().execute(
        "UPDATE mae_prod_fam SET puc_fab_pt = '143005', puc_fab_pp = '141005' WHERE empresa = 1 "
        "AND cod = 'TOR'");
    materiasPrimas();
    // TOR-03 in process (warehouse 9): lots P1 and P2 of six each, 10.00 a unit.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (203, 1, 'EA', '3', '2025-03-04', 'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) "
        "VALUES (2031, 203, 'TOR-03', 9, 12, 120)");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (203, 2031, 'P1', '2025-03-04', '2025-05-01', 6), "
        "(203, 2031, 'P2', '2025-03-04', '2025-06-01', 6)");
    // TOR-02 is not stock-controlled: its lines advance without the check.
    root().execute(
        "UPDATE mae_productos SET art_durav = 30, art_controlex = 0 WHERE art_codigo = 'TOR-02'");
    // TOR-03 (stock-controlled): one of flour a unit.
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
        "VALUES (1, 'TOR-03', 0, 'MP-HAR', 1), (1, 'TOR-02', 0, 'MP-AZU', 0.2)");
    // 905 reached 50, the last state, with order OP 77, having consumed flour
    // of lot L1 and sugar in process.
    root().execute(
        "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_tip_odp, estp_num_odp, "
        "estp_est_ant, estp_est_act) VALUES (2025, 905, 'OP', '77', 30, 50)");
    root().execute(
        "INSERT INTO tmp_fab_monitor (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_pf, tmp_cod_mp, "
        "tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, tmp_lot, tmp_lotf, tmp_lotv, tmp_simp, "
        "tmp_cab_tip, tmp_cab_num) VALUES "
        "(1, 2025, 905, 'TOR-02', 'MP-HAR', 7, 2, 8.46, 16.92, 'L1', '2025/01/10', '2025/06/30', "
        "1, 'OP', '77'), "
        "(1, 2025, 905, 'TOR-02', 'MP-AZU', 9, 0.8, 10, 8, 'A1', '2025/02/01', '2026/02/01', 0, "
        "'OP', '77')");
    root().execute("INSERT INTO mae_produccion_estadosusr (estpf_cod, estpf_usr) VALUES (50, ?)",
                   {usuario_});
  }

  long long contar(const std::string& tabla, const std::string& donde = "1") {
    return cuenta(tabla + " WHERE " + donde);
  }
  std::string estadoEnGrilla(const forms::Form& f, long long id) {
    const int r = filaDe(f, id);
    return r < 0 ? "-" : f.grid("TABMOV").textMatrix(r, FRMMONITOR::kColEstado);
  }
  // TABMP's rows: code, formula, real, lot, balance, cost, "PP".
  static std::vector<std::string> materias(const forms::Form& f) {
    std::vector<std::string> v;
    const auto& g = f.grid("TABMP");
    for (int r = 1; r < g.rows(); ++r)
      v.push_back(g.textMatrix(r, 0) + "|" + g.value(r, 2).toString(2) + "|" +
                  g.value(r, 3).toString(2) + "|" + g.textMatrix(r, 4) + "|" +
                  g.value(r, 6).toString(2) + "|" + g.value(r, 7).toString(2) + "|" +
                  g.textMatrix(r, 8));
    return v;
  }
  std::vector<std::string> consumos(long long id) {
    return filas(
        "SELECT CONCAT_WS('|', tmp_cod_mp, tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, "
        "tmp_lot, tmp_simp) FROM tmp_fab_monitor WHERE tmp_cab_ano = 2025 AND tmp_id_det = " +
        std::to_string(id) + " ORDER BY tmp_lot, tmp_cod_mp, tmp_id");
  }
  // An advance posted by a case taken back for the next: its documents,
  // vouchers, marks, counters and order 905's closing state.
  void deshacerAvance() {
    root().execute(
        "DELETE FROM movinv_lot_2025 WHERE cab_id IN (SELECT cab_id FROM movinv_cab_2025 WHERE "
        "cab_tip IN ('EP', 'SQ'))");
    root().execute(
        "DELETE FROM movinv_det_2025 WHERE cab_id IN (SELECT cab_id FROM movinv_cab_2025 WHERE "
        "cab_tip IN ('EP', 'SQ'))");
    root().execute("DELETE FROM movinv_cab_2025 WHERE cab_tip IN ('EP', 'SQ')");
    root().execute("DELETE FROM movctb_det_2025");
    root().execute("DELETE FROM movctb_cab_2025");
    root().execute("UPDATE tmp_fab_monitor SET tmp_terminado = 0");
    root().execute("UPDATE mae_comprobantes SET com_prox = 31 WHERE com_cod = 'EP'");
    root().execute("UPDATE mae_comprobantes SET com_prox = 40 WHERE com_cod = 'SQ'");
    root().execute(
        "DELETE FROM movinv_fab_estados WHERE estp_id_det = 905 AND estp_est_act = 999999");
  }
  std::string marca(const forms::Form& f, long long id) {
    const int r = filaDe(f, id);
    return r < 0 ? "-" : f.grid("TABMOV").textMatrix(r, FRMMONITOR::kColMarcar);
  }
};

TEST(SiguienteEstadoTest, ByTheSlotsChainOrByTheFilterRoute) {
  PanelEstados p;
  const auto slot = [&](int n, long long cod, int flag, std::vector<std::string> filtros = {}) {
    p[n] = {cod, true, flag, std::move(filtros)};
  };
  slot(0, 10, 1);
  slot(1, 20, 0, {"Grande", "Mediana"});
  slot(2, 30, 0);
  slot(3, 40, 1, {"Pequeña"});
  struct Caso {
    long long actual;
    const char* filtro;
    long long siguiente;
    int flag;
  };
  for (const Caso& c : {Caso{0, "", 10, 1},
                        {10, "", 20, 0},
                        {30, "", 40, 1},
                        {40, "", kEstadoTerminado, 0},  // the last slot in use
                        {77, "", 0, 0},                 // a state no slot holds
                        {77, "Grande", kEstadoTerminado, 0},
                        {0, "Grande", 20, 0},  // skips 10, which has no values
                        {0, "Pequeña", 40, 1},
                        {20, "Mediana", kEstadoTerminado, 0},
                        {0, "Mini", kEstadoTerminado, 0},
                        {kEstadoTerminado, "", kEstadoTerminado, 0}}) {
    SCOPED_TRACE(std::to_string(c.actual) + " " + c.filtro);
    const EstadoSiguiente s = siguienteEstado(c.actual, c.filtro, p);
    EXPECT_EQ(s.estado, c.siguiente);
    EXPECT_EQ(s.flag, c.flag);
  }
  // No state at all: a line goes straight to the finished state.
  EXPECT_EQ(siguienteEstado(0, "", PanelEstados{}).estado, kEstadoTerminado);
  // Fifteen states: the last one finishes; the finished state matches none.
  PanelEstados llenos;
  for (int n = 0; n < 15; ++n) llenos[n] = {100 + n, true, 0, {}};
  EXPECT_EQ(siguienteEstado(114, "", llenos).estado, kEstadoTerminado);
  EXPECT_EQ(siguienteEstado(kEstadoTerminado, "", llenos).estado, 0);
}

TEST(CantidadPorPesoTest, TheQuotientIsCutToEightDecimalsAndTheShareRoundedToFour) {
  struct Caso {
    const char *real, *peso, *total, *cantidad;
  };
  for (const Caso& c : {Caso{"10", "30", "120", "2.5"},
                        {"1", "1", "3", "0.3333"},
                        {"1", "2", "3", "0.6667"},
                        // 3/7 cut to 0.42857142: 359.14284996, not 359.14285714.
                        {"838", "3", "7", "359.1428"}}) {
    SCOPED_TRACE(std::string(c.real) + " " + c.peso + "/" + c.total);
    EXPECT_EQ(cantidadPorPeso(Decimal::fromString(c.real), Decimal::fromString(c.peso),
                              Decimal::fromString(c.total)),
              Decimal::fromString(c.cantidad));
  }
}

// The order summary keeps the line's four decimals, marked and cleared.
// The summary takes the line's quantity as it stands: its four decimals and
// its sign.
TEST_F(FrmMonitorAvanceTest, TheOrderSummaryKeepsTheLinesFourDecimals) {
  for (const char* cantidad : {"2.5555", "-2.5"}) {
    SCOPED_TRACE(cantidad);
    root().execute("UPDATE movinv_det_2025 SET det_cantidad = ? WHERE det_id = 903",
                   {std::string(cantidad)});
    auto f = abrirMarcando({903});
    const auto& odp = f->grid("TABODP");
    ASSERT_EQ(odp.rows(), 2);
    EXPECT_EQ(odp.value(1, 2), Decimal::fromString(cantidad));
    ASSERT_TRUE(forms::headless::toggleCell(*f, "TABMOV", filaDe(*f, 903), FRMMONITOR::kColMarcar));
    EXPECT_EQ(odp.rows(), 1);
    f->close();
  }
}

TEST_F(FrmMonitorAvanceTest, TheSaveMakesTheOrderAndAdvancesEachMarkedLine) {
  // 903 is not in production (TOR-03, two units, flour from the grid's lots)
  // and its value "Pequeña" is no later slot's: it finishes and is posted;
  // 901 is in 10 with the value "Grande", so it goes to 20 by its filter.
  auto f = abrirMarcando({903, 901});
  const auto& odp = f->grid("TABODP");
  ASSERT_EQ(odp.rows(), 2);
  EXPECT_EQ(odp.textMatrix(1, 0), "TOR-03");
  EXPECT_EQ(odp.value(1, 2), Decimal(2));
  ASSERT_EQ(f->grid("TABMP").textMatrix(1, 4), "P1");
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, "2"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;

  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_tip, c.cab_num, c.cab_fec, c.cab_estado, "
                  "d.det_cod, d.det_cantidad, o.odp_ped) FROM movinv_cab_2025 c JOIN "
                  "movinv_det_2025 d ON d.cab_id = c.cab_id JOIN movinv_odp_2025 o ON "
                  "o.det_id = d.det_id WHERE c.cab_tip = 'OP'"),
            (std::vector<std::string>{"OP|125|2025-03-18|Proceso|TOR-03|2.0000|125"}));
  EXPECT_EQ(prox("OP"), 126);
  // Its texts at their widths: the comment blank-filled to 255 on the header
  // and the line, the purchase order blank, the branch and the user's name.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', CHAR_LENGTH(c.cab_comenta), RTRIM(c.cab_comenta), "
                  "CHAR_LENGTH(c.cab_odc), TRIM(c.cab_odc), CHAR_LENGTH(d.det_comenta), "
                  "CHAR_LENGTH(o.odp_suc), CHAR_LENGTH(o.odp_nom)) FROM movinv_cab_2025 c JOIN "
                  "movinv_det_2025 d ON d.cab_id = c.cab_id JOIN movinv_odp_2025 o ON "
                  "o.det_id = d.det_id WHERE c.cab_tip = 'OP'"),
            (std::vector<std::string>{"255|ODP GENERADA EN MONITOR PRODUCCION|20||255|5|100"}));
  EXPECT_EQ(historia(903), (std::vector<std::string>{"OP|125|0|999999"}));
  // The history names the form's order as it stands, the one just made.
  EXPECT_EQ(historia(901), (std::vector<std::string>{"||0|10", "OP|125|10|20"}));
  // The line by lots took the two typed of its own product's lot P1 in the
  // process warehouse (9), under the line's own order.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', tmp_cod_pf, tmp_cod_mp, tmp_bod, tmp_can_mp, tmp_lot, "
                  "tmp_simp, tmp_cab_tip, tmp_cab_num, tmp_terminado) FROM tmp_fab_monitor WHERE "
                  "tmp_id_det = 903"),
            (std::vector<std::string>{"TOR-03|TOR-03|9|2.0000|P1|0|PD|9|1"}));
  EXPECT_EQ(contar("movinv_cab_2025", "cab_tip = 'EP' AND cab_leg_tip = 'pf2'"), 1);
  EXPECT_EQ(filaDe(*f, 903), -1);
  EXPECT_EQ(estadoEnGrilla(*f, 901), "20");
  EXPECT_EQ(f->grid("TABODP").rows(), 1);
  EXPECT_EQ(f->grid("TABMP").rows(), 1);
  // The repainted row leaves the grid's current cell on the header.
  EXPECT_EQ(f->grid("TABMOV").row(), 0);
  EXPECT_EQ(f->grid("TABMOV").col(), 0);
  // 901 (three) was marked last, 903 (two) advanced last: a material searched
  // now is brought for two.
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<testing::BusquedaMp>("MP-HAR"); });
  hl::focus(*f, "TABMP");
  hl::keyUp(*f, forms::vk::kInsert);
  ASSERT_GT(f->grid("TABMP").rows(), 1);
  EXPECT_EQ(f->grid("TABMP").value(1, 2), Decimal(2));
}

// A type that does not number its orders (com_controla 0) takes no number:
// the order and the history carry a blank one and the counter stays, for
// each order made so.
TEST_F(FrmMonitorAvanceTest, AnOrderOfATypeThatDoesNotNumberIsLeftBlank) {
  root().execute(
      "UPDATE mae_comprobantes SET com_controla = 0 WHERE empresa = 1 AND com_cod = 'OP'");
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    auto f = abrirMarcando({903});
    ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, "2"));
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    f->close();
    root().execute("DELETE FROM movinv_fab_estados WHERE estp_id_det = 903");
    root().execute("UPDATE tmp_fab_monitor SET tmp_terminado = 0");
    deshacerAvance();
  }
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, o.odp_ped) FROM movinv_cab_2025 c JOIN "
                  "movinv_odp_2025 o ON o.cab_id = c.cab_id WHERE c.cab_tip = 'OP'"),
            (std::vector<std::string>{"|", "|"}));
  EXPECT_EQ(prox("OP"), 125);
}

// A row of the order that the database refuses is told under the step that
// writes it, and the order leaves nothing.
TEST_F(FrmMonitorAvanceTest, AFailedOrderRowIsToldUnderItsStep) {
  struct Caso {
    const char* tabla;
    const char* regla;
    const char* metodo;
  };
  const Caso casos[] = {
      {"movinv_cab_2025", "cab_comenta NOT LIKE 'ODP GENERADA%'", "modif_usuario"},
      {"movinv_det_2025", "det_comenta NOT LIKE 'ODP GENERADA%'", "crea_fecha"},
      {"movinv_odp_2025", "CHAR_LENGTH(odp_nom) < 100", "odp_ped"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabla);
    root().execute(std::string("ALTER TABLE ") + c.tabla + " ADD CONSTRAINT prueba_fila CHECK (" +
                   c.regla + ")");
    h.messages.clear();
    auto f = abrirMarcando({903});
    hl::click(*f, "CMD-SALVAR");
    root().execute(std::string("ALTER TABLE ") + c.tabla + " DROP CONSTRAINT prueba_fila");
    ASSERT_FALSE(h.messages.empty());
    std::string metodo = c.metodo;
    metodo.resize(20, ' ');
    EXPECT_NE(h.messages[0].text.find("Método " + metodo + "-"), std::string::npos)
        << h.messages[0].text;
    EXPECT_EQ(contar("movinv_cab_2025", "cab_tip = 'OP'"), 0);
    EXPECT_EQ(prox("OP"), 125);
    EXPECT_EQ(historia(903), std::vector<std::string>{});
    f->close();
  }
}

// Every row the advance visits, marked or not, dates the form's next order
// with its "Fecha"; a posting of finished lines then dates it with its day.
TEST_F(FrmMonitorAvanceTest, TheRowsAnAdvanceVisitsDateTheNextOrder) {
  root().execute("UPDATE movinv_cab_2025 SET cab_fec = '2025-03-17' WHERE cab_id IN (90, 100)");
  auto f = abrir();
  hl::pickDate(*f, "FecEnt1", "2025/03/17");
  ASSERT_GT(filaDe(*f, 901), 0);
  ASSERT_EQ(monitor(*f).txtFecha(), "2025/03/18");
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", filaDe(*f, 901), FRMMONITOR::kColMarcar));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(estadoEnGrilla(*f, 901), "20");
  EXPECT_EQ(monitor(*f).txtFecha(), "2025/03/17");
  // The working date stays the caller's.
  EXPECT_EQ(monitor(*f).fechaTrabajo(), 20250318);
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", filaDe(*f, 903), FRMMONITOR::kColMarcar));
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, "2"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_fec, cab_ctrl_ven) FROM movinv_cab_2025 WHERE "
                  "cab_tip = 'OP'"),
            (std::vector<std::string>{"2025-03-17|2025-03-17"}));
  // 903 finished and was posted on the server's day.
  EXPECT_EQ(monitor(*f).txtFecha(), "2025/03/18");
}

// The formula's share of a line, taken off when the line is cleared, is cut
// to six decimals: 0.505 a unit of 1.0001 is 0.505050 (0.5050505 exact),
// and the typed 1 of sugar is left at 0.494950, shown 0.4950.
TEST_F(FrmMonitorAvanceTest, AClearedLinesShareIsCutToSixDecimals) {
  root().execute(
      "UPDATE mae_productos_mp SET mp_cantidad = 0.505 WHERE mp_codigo = 'TOR-02' AND "
      "mp_codigo_mp = 'MP-AZU'");
  root().execute("UPDATE movinv_det_2025 SET det_cantidad = 1.0001 WHERE det_id = 1001");
  auto f = abrirMarcando({1001});
  const auto& mp = f->grid("TABMP");
  ASSERT_EQ(mp.rows(), 2);
  ASSERT_EQ(mp.textMatrix(1, 0), "MP-AZU");
  EXPECT_EQ(mp.value(1, 2), Decimal::fromString("0.5051"));
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, "1"));
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", filaDe(*f, 1001), FRMMONITOR::kColMarcar));
  ASSERT_EQ(mp.rows(), 2);
  EXPECT_EQ(mp.value(1, 3), Decimal::fromString("0.4950"));
  EXPECT_EQ(mp.value(1, 2), Decimal::fromString("0.0001"));
}

TEST_F(FrmMonitorAvanceTest, AFinishedLineIsPostedInItsOwnAdvance) {
  // The sugar was taken by weight, from no lot.
  root().execute(
      "UPDATE tmp_fab_monitor SET tmp_lot = '', tmp_lotf = '', tmp_lotv = '' WHERE tmp_id_det = "
      "905 AND tmp_cod_mp = 'MP-AZU'");
  // A second finished-goods warehouse, listed after the first and chosen:
  // the entry still goes to the first, the one taken at the opening.
  root().execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, bodMP, bodPP, bodPT) VALUES "
      "(1, 11, 'ZONA DE TERMINADOS', 0, 0, 1)");
  auto f = abrirMarcando({905});
  ASSERT_EQ(f->combo("cbobode").listCount(), 2);
  hl::chooseIndex(*f, "cbobode", 1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // No order made since the form opened: its type and a blank number.
  EXPECT_EQ(historia(905).back(), "OP||50|999999");
  // The entry: four cakes at what their components cost, lot "order-OP".
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', c.cab_tip, c.cab_num, c.cab_bod1, c.cab_leg_tip, "
            "d.det_cod, d.det_bod, d.det_cantidad, d.det_cosuni, d.det_total, d.det_num_leg, "
            "l.lot_lote, l.lot_fecprod, l.lot_fecven, l.lot_cantidad) FROM movinv_cab_2025 "
            "c JOIN movinv_det_2025 d ON d.cab_id = c.cab_id JOIN movinv_lot_2025 l ON "
            "l.det_id = d.det_id WHERE c.cab_tip = 'EP'"),
      (std::vector<std::string>{"EP|31|9|pf2|TOR-02|10|4.0000|6.2300|24.92|77|9-77|2025-03-18|"
                                "2025-04-17|4.0000"}));
  // The issue of each component by its lot, from where it was taken, in the
  // order the work rows were written (flour first), not by code.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_num, c.cab_leg_tip, d.det_cod, d.det_bod, "
                  "d.det_cantidad, d.det_total, l.lot_lote, l.lot_cantidad) FROM movinv_cab_2025 "
                  "c JOIN movinv_det_2025 d ON d.cab_id = c.cab_id JOIN movinv_lot_2025 l ON "
                  "l.det_id = d.det_id WHERE c.cab_tip = 'SQ' ORDER BY d.det_id"),
            (std::vector<std::string>{"40|mp2|MP-HAR|7|-2.0000|-16.92|L1|2.0000",
                                      "40|mp2|MP-AZU|9|-0.8000|-8.00||0.8000"}));
  // A component from no lot still has its lot row, blank, like every line.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_lot, IFNULL(l.lot_fecprod, '-'), "
                  "IFNULL(l.lot_fecven, '-')) FROM movinv_cab_2025 c JOIN movinv_det_2025 d ON "
                  "d.cab_id = c.cab_id JOIN movinv_lot_2025 l ON l.det_id = d.det_id WHERE "
                  "c.cab_tip = 'SQ' AND d.det_cod = 'MP-AZU'"),
            (std::vector<std::string>{"1|-|-"}));
  EXPECT_EQ(filas("SELECT s.cab_leg_num = LPAD(e.cab_id, 11, '0') FROM movinv_cab_2025 s JOIN "
                  "movinv_cab_2025 e ON e.cab_tip = 'EP' WHERE s.cab_tip = 'SQ'"),
            (std::vector<std::string>{"1"}));
  EXPECT_EQ(contar("tmp_fab_monitor", "tmp_id_det = 905 AND tmp_terminado = 1"), 2);
  // The voucher: the product's debit, a credit per component, balanced.
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', c.mov_origen, c.mov_tipo, c.mov_num, d.lmov_cta, "
            "d.lmov_debito, d.lmov_credito, d.lmov_concepto) FROM movctb_cab_2025 c JOIN "
            "movctb_det_2025 d ON d.mov_id = c.id ORDER BY d.lmov_orden"),
      (std::vector<std::string>{"fab|SQ|40|143005|24.92|0.00|CONTABILIZA ENTRADA DE PRODUCCION",
                                "fab|SQ|40|140505|0.00|16.92|CONTABILIZA ENTRADA DE PRODUCCION",
                                "fab|SQ|40|141005|0.00|8.00|CONTABILIZA ENTRADA DE PRODUCCION"}));
  // The finished line leaves the list.
  EXPECT_EQ(filaDe(*f, 905), -1);
}

// Counters of 0 give both vouchers, and the issue's accounting voucher, a
// blank number and leave 1; each header's comment fills its 255 characters.
TEST_F(FrmMonitorAvanceTest, CountersOfNoNumberGiveBlankNumbersAndTheCommentsFillTheirWidth) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod IN ('EP', 'SQ')");
  auto f = abrirMarcando({905});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num, LENGTH(cab_comenta), "
                  "RTRIM(cab_comenta)) FROM movinv_cab_2025 WHERE cab_leg_tip IN ('pf2', 'mp2') "
                  "ORDER BY cab_id"),
            (std::vector<std::string>{"EP||255|Entrada de producto fabricado",
                                      "SQ||255|Salida productos en proceso"}));
  EXPECT_EQ(prox("EP"), 1);
  EXPECT_EQ(prox("SQ"), 1);
  // The voucher carries the issue's blank number.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', mov_tipo, mov_num) FROM movctb_cab_2025"),
            (std::vector<std::string>{"SQ|"}));
}

// Two lines finished by one advance are listed in TABPF and posted
// together: one entry with a line each, one issue, one accounting voucher.
TEST_F(FrmMonitorAvanceTest, TheLinesAnAdvanceFinishesArePostedTogether) {
  root().execute(
      "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_tip_odp, estp_num_odp, "
      "estp_est_ant, estp_est_act) VALUES (2025, 902, 'OP', '77', 20, 50)");
  root().execute(
      "INSERT INTO tmp_fab_monitor (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_pf, tmp_cod_mp, "
      "tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, tmp_lot, tmp_lotf, tmp_lotv, tmp_simp, "
      "tmp_cab_tip, tmp_cab_num) VALUES (1, 2025, 902, 'TOR-02', 'MP-HAR', 7, 1, 8.46, 8.46, "
      "'L1', '2025/01/10', '2025/06/30', 1, 'OP', '77')");
  auto f = abrirMarcando({905, 902});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  const auto& pf = f->grid("TABPF");
  ASSERT_EQ(pf.rows(), 3);
  EXPECT_EQ(pf.textMatrix(1, 0) + "," + pf.textMatrix(2, 0), "902,905");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_tip, COUNT(d.det_id)) FROM movinv_cab_2025 c "
                  "JOIN movinv_det_2025 d ON d.cab_id = c.cab_id WHERE c.cab_leg_tip IN ('pf2', "
                  "'mp2') GROUP BY c.cab_id ORDER BY c.cab_id"),
            (std::vector<std::string>{"EP|2", "SQ|3"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', COUNT(DISTINCT c.id), COUNT(*), SUM(d.lmov_debito), "
                  "SUM(d.lmov_credito)) FROM movctb_cab_2025 c JOIN movctb_det_2025 d ON "
                  "d.mov_id = c.id"),
            (std::vector<std::string>{"1|5|33.38|33.38"}));
  EXPECT_EQ(filaDe(*f, 902), -1);
  EXPECT_EQ(filaDe(*f, 905), -1);
}

// Every issue line names the order of the last finished product entered,
// whatever order its own component came from, and a lot of the line's size.
// A product out of use is posted all the same, and the posting's day stays
// the form's working day.
TEST_F(FrmMonitorAvanceTest, TheIssueNamesTheLastFinishedOrder) {
  root().execute(
      "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_tip_odp, estp_num_odp, "
      "estp_est_ant, estp_est_act) VALUES (2025, 902, 'OP', '88', 20, 50)");
  root().execute(
      "INSERT INTO tmp_fab_monitor (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_pf, tmp_cod_mp, "
      "tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, tmp_lot, tmp_lotf, tmp_lotv, tmp_simp, "
      "tmp_cab_tip, tmp_cab_num) VALUES (1, 2025, 902, 'TOR-02', 'MP-HAR', 7, 1, 8.46, 8.46, "
      "'L1', '2025/01/10', '2025/06/30', 1, 'PD', '9')");
  root().execute("UPDATE mae_productos SET art_descontinuado = 1 WHERE art_codigo = 'TOR-02'");
  data::fixServerDay("2025-03-21");
  auto f = abrirMarcando({905, 902});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, d.det_num_leg) FROM movinv_cab_2025 c JOIN "
                  "movinv_det_2025 d ON d.cab_id = c.cab_id WHERE c.cab_tip = 'EP' ORDER BY "
                  "d.det_id"),
            (std::vector<std::string>{"TOR-02|88", "TOR-02|77"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, d.det_cantidad, d.det_num_leg, "
                  "l.lot_cantidad) FROM movinv_cab_2025 c JOIN movinv_det_2025 d ON d.cab_id = "
                  "c.cab_id JOIN movinv_lot_2025 l ON l.det_id = d.det_id WHERE c.cab_tip = 'SQ' "
                  "ORDER BY d.det_id"),
            (std::vector<std::string>{"MP-HAR|-2.0000|77|2.0000", "MP-AZU|-0.8000|77|0.8000",
                                      "MP-HAR|-1.0000|77|1.0000"}));
  EXPECT_EQ(monitor(*f).txtFecha(), "2025/03/21");
}

// An order made after a posting of finished lines is dated as the form's
// date stands then: the posting's day, not the opening's.
TEST_F(FrmMonitorAvanceTest, AnOrderAfterAPostingTakesThePostingsDay) {
  data::fixServerDay("2025-03-21");
  auto f = abrirMarcando({905});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  ASSERT_EQ(monitor(*f).txtFecha(), "2025/03/21");
  // The posting's day is the form's working date, its year with it.
  EXPECT_EQ(monitor(*f).fechaTrabajo(), 20250321);
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", filaDe(*f, 903), FRMMONITOR::kColMarcar));
  ASSERT_EQ(f->grid("TABODP").rows(), 2);
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, "2"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_num, cab_fec, cab_ctrl_ven) FROM movinv_cab_2025 "
                  "WHERE cab_tip = 'OP'"),
            (std::vector<std::string>{"125|2025-03-21|2025-03-21"}));
}

// A line that stays marked when its posting is refused leaves the weight
// total at 0 after the run; clearing it then takes the total below zero.
TEST_F(FrmMonitorAvanceTest, ClearingALineAfterARefusedPostingTakesTheWeightBelowZero) {
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)");
  auto f = abrirMarcando({905});
  const std::string peso = f->text("TxtPeso").text();
  ASSERT_NE(peso, "0.000000");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(f->text("TxtPeso").text(), "0.000000");
  const int r = filaDe(*f, 905);
  ASSERT_GT(r, 0);
  ASSERT_EQ(f->grid("TABMOV").textMatrix(r, FRMMONITOR::kColMarcar), "1");
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", r, FRMMONITOR::kColMarcar));
  EXPECT_EQ(f->text("TxtPeso").text(), "-" + peso);
}

// The posting takes the rows of its own year: a line whose rows were
// recorded under another year enters nothing, and its rows stay; its
// accounting voucher is the header alone.
TEST_F(FrmMonitorAvanceTest, RowsOfAnotherYearAreNotPosted) {
  tablasDelAnio(2026);
  data::fixServerDay("2026-01-05");
  auto f = abrirMarcando({905});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(historia(905).back(), "OP||50|999999");
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', c.cab_tip, c.cab_fec, COUNT(d.det_id)) FROM movinv_cab_2026 "
            "c LEFT JOIN movinv_det_2026 d ON d.cab_id = c.cab_id WHERE c.cab_leg_tip IN ('pf2', "
            "'mp2') GROUP BY c.cab_id ORDER BY c.cab_id"),
      (std::vector<std::string>{"EP|2026-01-05|0", "SQ|2026-01-05|0"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.mov_origen, c.mov_tipo, c.mov_num, c.mov_fec, "
                  "COUNT(d.lmov_id)) FROM movctb_cab_2026 c LEFT JOIN movctb_det_2026 d ON "
                  "d.mov_id = c.id GROUP BY c.id"),
            (std::vector<std::string>{"fab|SQ|40|2026-01-05|0"}));
  EXPECT_EQ(contar("tmp_fab_monitor", "tmp_id_det = 905 AND tmp_terminado = 0"), 2);
}

// A finished line that consumed nothing enters at no cost; its issue voucher
// stands without lines, and the accounting voucher holds the product's debit
// of no value. All are dated the server's day, whatever the working date.
TEST_F(FrmMonitorAvanceTest, AFinishedLineWithoutComponentsLeavesAnEmptyIssue) {
  root().execute("DELETE FROM tmp_fab_monitor WHERE tmp_id_det = 905");
  data::fixServerDay("2025-03-20");
  auto f = abrirMarcando({905});
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', c.cab_tip, c.cab_fec, c.cab_leg_tip, COUNT(d.det_id)) FROM "
            "movinv_cab_2025 c LEFT JOIN movinv_det_2025 d ON d.cab_id = c.cab_id WHERE "
            "c.cab_leg_tip IN ('pf2', 'mp2') GROUP BY c.cab_id ORDER BY c.cab_id"),
      (std::vector<std::string>{"EP|2025-03-20|pf2|1", "SQ|2025-03-20|mp2|0"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.mov_origen, c.mov_tipo, c.mov_num, c.mov_fec, "
                  "d.lmov_orden, d.lmov_cta, d.lmov_debito, d.lmov_credito, d.lmov_concepto) "
                  "FROM movctb_cab_2025 c JOIN movctb_det_2025 d ON d.mov_id = c.id"),
            (std::vector<std::string>{
                "fab|SQ|40|2025-03-20|1|143005|0.00|0.00|CONTABILIZA ENTRADA DE PRODUCCION"}));
}

// A finished line whose order line holds no quantity enters at no unit cost,
// its components issued as recorded; the advance goes through.
TEST_F(FrmMonitorAvanceTest, AFinishedProductOfNoQuantityEntersAtNoUnitCost) {
  auto f = abrirMarcando({905});
  root().execute("UPDATE movinv_det_2025 SET det_cantidad = 0 WHERE det_id = 905");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, d.det_cantidad, d.det_cosuni, d.det_total) "
                  "FROM movinv_cab_2025 c JOIN movinv_det_2025 d ON d.cab_id = c.cab_id WHERE "
                  "c.cab_tip = 'EP'"),
            (std::vector<std::string>{"TOR-02|0.0000|0.0000|24.92"}));
  EXPECT_EQ(contar("tmp_fab_monitor", "tmp_id_det = 905 AND tmp_terminado = 1"), 2);
  EXPECT_EQ(historia(905).back(), "OP||50|999999");
}

// Quantities reach the posting in cents: the third and fourth decimals of
// the order line and of each component are dropped before the lines, their
// unit costs and their lots are worked from them.
TEST_F(FrmMonitorAvanceTest, QuantitiesArePostedInCents) {
  auto f = abrirMarcando({905});
  root().execute("UPDATE movinv_det_2025 SET det_cantidad = 4.0055 WHERE det_id = 905");
  root().execute(
      "UPDATE tmp_fab_monitor SET tmp_can_mp = tmp_can_mp + 0.0099 WHERE tmp_id_det = 905");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_tip, d.det_cod, d.det_cantidad, d.det_cosuni, "
                  "d.det_total, l.lot_cantidad) FROM movinv_cab_2025 c JOIN movinv_det_2025 d ON "
                  "d.cab_id = c.cab_id JOIN movinv_lot_2025 l ON l.det_id = d.det_id WHERE "
                  "c.cab_tip IN ('EP', 'SQ') ORDER BY d.det_id"),
            (std::vector<std::string>{"EP|TOR-02|4.0000|6.2300|24.92|4.0000",
                                      "SQ|MP-HAR|-2.0000|8.4600|-16.92|2.0000",
                                      "SQ|MP-AZU|-0.8000|10.0000|-8.00|0.8000"}));
}

TEST_F(FrmMonitorAvanceTest, AFailingLineIsRolledBackAndTheOthersAdvance) {
  struct Caso {
    const char* nombre;
    const char* sql;
    const char* metodo = nullptr;  // the step a database failure names
  };
  for (const Caso& c : {
           Caso{"locked month",
                "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, 2025, 1)"},
           {"entry header",
            "CREATE TRIGGER prueba_falla BEFORE INSERT ON movinv_cab_2025 FOR EACH "
            "ROW BEGIN IF NEW.cab_tip = 'EP' THEN SIGNAL SQLSTATE '45000' SET "
            "MESSAGE_TEXT = 'Falla de prueba'; END IF; END",
            "SACAR-PROXIMO-COMPRO"},
           {"entry lot",
            "CREATE TRIGGER prueba_falla BEFORE INSERT ON movinv_lot_2025 FOR EACH "
            "ROW BEGIN IF NEW.lot_lote = '9-77' THEN SIGNAL SQLSTATE '45000' SET "
            "MESSAGE_TEXT = 'Falla de prueba'; END IF; END",
            "ALMACENAR-LOTE-PT"},
           {"issue line",
            "CREATE TRIGGER prueba_falla BEFORE INSERT ON movinv_det_2025 FOR EACH "
            "ROW BEGIN IF NEW.det_cod = 'MP-HAR' THEN SIGNAL SQLSTATE '45000' SET "
            "MESSAGE_TEXT = 'Falla de prueba'; END IF; END",
            "ALMACENAR-DETALLE-PP"},
           {"voucher header",
            "CREATE TRIGGER prueba_falla BEFORE INSERT ON movctb_cab_2025 FOR "
            "EACH ROW BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de "
            "prueba'; END",
            "CONTABILIZAR REGISTR"},
           {"voucher line",
            "CREATE TRIGGER prueba_falla BEFORE INSERT ON movctb_det_2025 FOR "
            "EACH ROW BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de "
            "prueba'; END",
            "ALMACENAR-DETCTB"},
           {"consumption posted",
            "CREATE TRIGGER prueba_falla BEFORE UPDATE ON tmp_fab_monitor "
            "FOR EACH ROW BEGIN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
            "'Falla de prueba'; END",
            "ALMACENAR-LOTE-PT"},
           {"product without account",
            "UPDATE mae_prod_fam SET puc_fab_pt = '' WHERE empresa = 1 AND cod = 'TOR'"},
       }) {
    SCOPED_TRACE(c.nombre);
    root().execute(c.sql);
    auto f = abrirMarcando({905, 901});
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    if (c.metodo) {
      EXPECT_NE(h.messages[0].text.find(std::string("Método ") + c.metodo), std::string::npos)
          << h.messages[0].text;
    }
    // The stop leaves the hourglass.
    ASSERT_FALSE(h.pointers.empty());
    EXPECT_EQ(h.pointers.back(), forms::pointer::kHourglass);
    // The finished line keeps its state and mark; nothing of it is written.
    EXPECT_EQ(historia(905).back(), "OP|77|30|50");
    EXPECT_EQ(estadoEnGrilla(*f, 905), "50");
    EXPECT_EQ(marca(*f, 905), "1");
    EXPECT_EQ(contar("movinv_cab_2025", "cab_tip IN ('EP', 'SQ')"), 0);
    EXPECT_EQ(contar("movctb_cab_2025"), 0);
    EXPECT_EQ(contar("tmp_fab_monitor", "tmp_terminado = 1"), 0);
    EXPECT_EQ(prox("EP"), 31);
    // The other marked line advanced.
    EXPECT_EQ(historia(901).back(), "OP||10|20");

    // Once mended, the retry posts once.
    sinFallas();
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("UPDATE mae_prod_fam SET puc_fab_pt = '143005' WHERE cod = 'TOR'");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(contar("movinv_cab_2025", "cab_tip IN ('EP', 'SQ')"), 2);
    EXPECT_EQ(contar("movctb_cab_2025"), 1);
    EXPECT_EQ(historia(905).back(), "OP||50|999999");
    EXPECT_EQ(h.pointers.back(), forms::pointer::kDefault);

    // Back to before, for the next case.
    h.messages.clear();
    f->close();
    deshacerAvance();
    root().execute("DELETE FROM movinv_fab_estados WHERE estp_id_det = 901 AND estp_est_ant = 10");
  }
}

// The voucher writes each amount without its sign, carries the issue's type
// and number even when another voucher of the year carries them, and keeps
// its concept to the lines; its origin id names the issue.
TEST_F(FrmMonitorAvanceTest, TheVoucherPostsItsAmountsUnsignedUnderTheIssuesNumber) {
  struct Caso {
    const char* nombre;
    std::vector<const char*> sql;
    std::vector<std::string> lineas;  // type|number|concept|origin id|order|debit|credit
    long long mismoNumero;            // the vouchers SQ 40 of the year
  };
  const char* soloHarina =
      "DELETE FROM tmp_fab_monitor WHERE tmp_id_det = 905 AND tmp_cod_mp = 'MP-AZU'";
  for (const Caso& c : {
           // The flour's cost came out negative: the cells hold -50.00.
           Caso{"negative cost",
                {soloHarina, "UPDATE tmp_fab_monitor SET tmp_cost_mp = -50 WHERE tmp_id_det = 905"},
                {"SQ|40||1|1|50.00|0.00", "SQ|40||1|2|0.00|50.00"},
                1},
           Caso{
               "number another voucher carries",
               {soloHarina, "UPDATE tmp_fab_monitor SET tmp_cost_mp = 16.92 WHERE tmp_id_det = 905",
                "INSERT INTO movctb_cab_2025 (empresa, mov_origen, mov_tipo, mov_num, mov_fec) "
                "VALUES (1, 'conta', 'SQ', '40', '2025-03-01')",
                // Its trigger moved the counter on: set back, as a type's form may.
                "UPDATE mae_comprobantes SET com_prox = 40 WHERE com_cod = 'SQ'"},
               {"SQ|40||1|1|16.92|0.00", "SQ|40||1|2|0.00|16.92"},
               2},
       }) {
    SCOPED_TRACE(c.nombre);
    for (const char* q : c.sql) root().execute(q);
    auto f = abrirMarcando({905});
    hl::click(*f, "CMD-SALVAR");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.mov_tipo, c.mov_num, c.mov_concepto, "
                    "c.mov_origen_id = s.cab_id, d.lmov_orden, d.lmov_debito, d.lmov_credito) "
                    "FROM movctb_cab_2025 c JOIN movctb_det_2025 d ON d.mov_id = c.id JOIN "
                    "movinv_cab_2025 s ON s.cab_tip = 'SQ' WHERE c.mov_origen = 'fab' ORDER BY "
                    "d.lmov_orden"),
              c.lineas);
    EXPECT_EQ(contar("movctb_cab_2025", "mov_tipo = 'SQ' AND mov_num = '40'"), c.mismoNumero);
    EXPECT_EQ(filaDe(*f, 905), -1);
    f->close();
    // Back to before, for the next case.
    deshacerAvance();
  }
}

// The accounts check's answer is not examined: an accounts record it could
// not read leaves the account blank, and only the blank account is told.
TEST_F(FrmMonitorAvanceTest, TheAccountsAnswerIsNotExaminedOnlyABlankAccount) {
  auto f = abrirMarcando({905});
  root().execute("RENAME TABLE mae_prod_fam TO mae_prod_fam_prueba");
  struct Restaurar {
    data::Connection& r;
    ~Restaurar() { r.execute("RENAME TABLE mae_prod_fam_prueba TO mae_prod_fam"); }
  } restaurar{root()};
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Producto TOR-02: no tiene cuenta de producto terminado");
  EXPECT_EQ(contar("movinv_cab_2025", "cab_tip IN ('EP', 'SQ')"), 0);
  EXPECT_EQ(historia(905).back(), "OP|77|30|50");
}

// A failure of the database ends the run at its line: the lines before keep
// their advance, the later ones are not handled.
TEST_F(FrmMonitorAvanceTest, ADatabaseFailureEndsTheRunAtItsLine) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON movinv_fab_estados FOR EACH ROW BEGIN IF "
      "NEW.estp_id_det = 901 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'; "
      "END IF; END");
  auto f = abrirMarcando({901, 905});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(historia(901), (std::vector<std::string>{"||0|10"}));
  EXPECT_EQ(marca(*f, 901), "1");
  // 905, after it in the grid, is left as it was.
  EXPECT_EQ(historia(905).back(), "OP|77|30|50");
  EXPECT_EQ(marca(*f, 905), "1");
  EXPECT_EQ(estadoEnGrilla(*f, 905), "50");
  EXPECT_EQ(contar("movinv_cab_2025", "cab_tip IN ('EP', 'SQ')"), 0);
  sinFallas();
}

// The order's number on its production rows is written by the kernel's
// operation, which checks the session's own user: without the production
// module in the company no order is made and no line advances (the sales
// module's option, which saves the order, does not number its rows).
TEST_F(FrmMonitorAvanceTest, AUserWithoutTheProductionModuleMakesNoOrder) {
  auto f = abrirMarcando({903, 901});
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
      "(1, ?, 'op', '52', '', '')",
      {usuario_});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find(
                "Su usuario no tiene permiso para crear órdenes de producción en la empresa"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(contar("movinv_cab_2025", "cab_tip = 'OP'"), 0);
  EXPECT_EQ(prox("OP"), 125);
  EXPECT_EQ(historia(901).size(), 1u);
}

TEST_F(FrmMonitorAvanceTest, ARefusedProductStopsTheOrderAndNothingAdvances) {
  root().execute("UPDATE mae_productos SET art_descontinuado = 1 WHERE art_codigo = 'TOR-03'");
  auto f = abrirMarcando({903, 901});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("TOR-03"), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(contar("movinv_cab_2025", "cab_tip = 'OP'"), 0);
  EXPECT_EQ(historia(901).size(), 1u);
  EXPECT_EQ(marca(*f, 901), "1");
  EXPECT_EQ(f->grid("TABODP").rows(), 2);
}

// A line by lots brings its own product's lots in the process warehouse and
// takes them back when cleared; saved, it must be covered by what the user
// set to take of them, and records each lot it takes whole, consuming it up
// to its quantity for the run's later lines.
TEST_F(FrmMonitorAvanceTest, ALineByLotsTakesItsOwnProductsLotsInProcess) {
  // 903: ten of TOR-03; 1001 (invoiced): two of it.
  root().execute("UPDATE movinv_det_2025 SET det_cantidad = 10 WHERE det_id = 903");
  root().execute(
      "UPDATE movinv_det_2025 SET det_cod = 'TOR-03', det_cantidad = 2 WHERE det_id = 1001");
  auto f = abrirMarcando({903});
  using Filas = std::vector<std::string>;
  EXPECT_EQ(materias(*f),
            (Filas{"TOR-03|10.00|0.00|P1|6.00|60.00|1", "TOR-03|10.00|0.00|P2|6.00|60.00|1"}));
  const auto marcar = [&](long long id) {
    ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", filaDe(*f, id), FRMMONITOR::kColMarcar));
  };
  marcar(1001);
  EXPECT_EQ(materias(*f),
            (Filas{"TOR-03|12.00|0.00|P1|6.00|60.00|1", "TOR-03|12.00|0.00|P2|6.00|60.00|1"}));
  marcar(903);
  EXPECT_EQ(materias(*f),
            (Filas{"TOR-03|2.00|0.00|P1|6.00|60.00|1", "TOR-03|2.00|0.00|P2|6.00|60.00|1"}));
  marcar(1001);
  EXPECT_TRUE(materias(*f).empty());
  marcar(903);
  marcar(1001);

  // Six and three typed do not cover ten: 903 stays, and what its check
  // counted is gone for 1001 too.
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, "6"));
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 2, 3, "3"));
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u);
  for (const auto& m : h.messages) {
    EXPECT_EQ(m.text, "No hay existencias para cumplir el pedido o no ha seleccionado el producto");
    EXPECT_EQ(m.title, "TeskalERP - Valida existencias");
  }
  EXPECT_TRUE(historia(903).empty());
  EXPECT_TRUE(historia(1001).empty());
  EXPECT_EQ(marca(*f, 903), "1");
  EXPECT_EQ(contar("tmp_fab_monitor", "tmp_id_det IN (903, 1001)"), 0);
  f->close();

  // Six and six cover ten: both lots recorded whole, the second left at two,
  // which the next line of the run takes.
  h.messages.clear();
  f = abrirMarcando({903, 1001});
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, "6"));
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 2, 3, "6"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(consumos(903),
            (Filas{"TOR-03|9|6.0000|10.00|60.00|P1|0", "TOR-03|9|6.0000|10.00|60.00|P2|0"}));
  EXPECT_EQ(consumos(1001), (Filas{"TOR-03|9|2.0000|10.00|20.00|P2|0"}));
  // 903 finished: its lots leave the process warehouse on the work in
  // process account.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, d.det_bod, d.det_cantidad, l.lot_lote) FROM "
                  "movinv_cab_2025 c JOIN movinv_det_2025 d ON d.cab_id = c.cab_id JOIN "
                  "movinv_lot_2025 l ON l.det_id = d.det_id WHERE c.cab_tip = 'SQ' ORDER BY "
                  "d.det_id"),
            (Filas{"TOR-03|9|-6.0000|P1", "TOR-03|9|-6.0000|P2"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_cta, d.lmov_debito, d.lmov_credito) FROM "
                  "movctb_det_2025 d ORDER BY d.lmov_orden"),
            (Filas{"143005|120.00|0.00", "141005|0.00|60.00", "141005|0.00|60.00"}));
}

// A line not kept by lots takes its share by weight of every material the
// marked lines gathered, not only of its own formula's.
TEST_F(FrmMonitorAvanceTest, ALineByWeightSharesEveryGatheredMaterial) {
  root().execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
      "VALUES (1, 'TOR-02', 10, 'MP-HAR', 1), (1, 'TOR-02', 50, 'MP-AZU', 0.5)");
  auto f = abrirMarcando({901, 905});
  const auto& mov = f->grid("TABMOV");
  EXPECT_EQ(mov.textMatrix(filaDe(*f, 901), 21) + "|" + mov.textMatrix(filaDe(*f, 905), 21), "0|0");
  // Flour of 901's formula, sugar of 905's (its last state).
  EXPECT_EQ(materias(*f), (std::vector<std::string>{"MP-HAR|3.00|3.00||4.00|40.00|0",
                                                    "MP-AZU|2.00|2.00||6.00|30.00|0"}));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // 901 weighs three sevenths of the marked lines: of both materials.
  EXPECT_EQ(consumos(901), (std::vector<std::string>{"MP-AZU|8|0.8571|5.00|4.28||1",
                                                     "MP-HAR|8|1.2857|10.00|12.85||1"}));
}

// A lot searched into the grid from the raw-material warehouse is shared by
// the lines by weight, as any gathered material, when a real quantity is
// typed for it; the lots of a line by lots stay that line's own.
TEST_F(FrmMonitorAvanceTest, ALineByWeightSharesTheLotsSearchedButNotALineByLotsOwn) {
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<testing::BusquedaMp>("MP-HAR"); });
  auto f = abrirMarcando({903, 901});
  hl::chooseIndex(*f, "cbobods", 0);  // warehouse 7, where the flour's lots are
  hl::focus(*f, "TABMP");
  hl::keyUp(*f, forms::vk::kInsert);
  auto& mp = f->grid("TABMP");
  const auto fila = [&](const char* lote) {
    for (int r = 1; r < mp.rows(); ++r)
      if (mp.textMatrix(r, 4) == lote) return r;
    return -1;
  };
  ASSERT_GT(fila("L2"), 0);
  ASSERT_GT(fila("L1"), 0);
  ASSERT_TRUE(hl::editCell(*f, "TABMP", fila("P1"), 3, "2"));
  ASSERT_TRUE(hl::editCell(*f, "TABMP", fila("L2"), 3, "1"));  // L1 left at nothing
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  const auto conLote = [&](long long id) {
    return filas(
        "SELECT CONCAT_WS('|', tmp_cod_mp, tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, "
        "tmp_lot, tmp_simp) FROM tmp_fab_monitor WHERE tmp_lot <> '' AND tmp_id_det = " +
        std::to_string(id) + " ORDER BY tmp_lot");
  };
  EXPECT_EQ(conLote(901), (std::vector<std::string>{"MP-HAR|7|1.0000|8.46|8.46|L2|1"}));
  EXPECT_EQ(conLote(903), (std::vector<std::string>{"TOR-03|9|2.0000|10.00|20.00|P1|0"}));
}

// A line by weight consumes nothing of its need, so one of no quantity has
// met it after its first lot, and the scan takes no other row for it; the
// other line marked by weight takes every lot.
TEST_F(FrmMonitorAvanceTest, ALineByWeightOfNoQuantityStopsAfterItsFirstLot) {
  root().execute("UPDATE movinv_det_2025 SET det_cantidad = 0 WHERE det_id = 901");
  h.standIn("SEEKFORM.dll", "SEEKFORM",
            [] { return std::make_unique<testing::BusquedaMp>("MP-HAR"); });
  auto f = abrirMarcando({901, 905});
  hl::chooseIndex(*f, "cbobods", 0);
  hl::focus(*f, "TABMP");
  hl::keyUp(*f, forms::vk::kInsert);
  const auto& mp = f->grid("TABMP");
  std::vector<std::string> lotes;
  for (int r = 1; r < mp.rows(); ++r)
    if (!mp.textMatrix(r, 4).empty()) {
      lotes.push_back(mp.textMatrix(r, 4));
      ASSERT_TRUE(hl::editCell(*f, "TABMP", r, 3, "1"));
    }
  ASSERT_EQ(lotes.size(), 2u);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  const auto deLinea = [&](const char* id) {
    return filas(std::string("SELECT tmp_lot FROM tmp_fab_monitor WHERE tmp_lot <> '' AND "
                             "tmp_id_det = ") +
                 id + " ORDER BY tmp_id");
  };
  EXPECT_EQ(deLinea("901"), (std::vector<std::string>{lotes.front()}));
  const auto de905 = deLinea("905");
  for (const auto& l : lotes) EXPECT_NE(std::find(de905.begin(), de905.end(), l), de905.end()) << l;
}

// Every needs row is a row of its own, a material the line consumed before
// included; a material of no real quantity gives a needs row of nothing,
// which the posting of a finished line leaves out.
TEST_F(FrmMonitorAvanceTest, EveryNeedsRowIsWrittenAndOneOfNothingIsNotPosted) {
  root().execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
      "VALUES (1, 'TOR-02', 10, 'MP-HAR', 1), (1, 'TOR-02', 50, 'MP-AZU', 0.5)");
  root().execute(
      "INSERT INTO tmp_fab_monitor (empresa, tmp_cab_ano, tmp_id_det, tmp_cod_pf, tmp_cod_mp, "
      "tmp_bod, tmp_can_mp, tmp_cosu_mp, tmp_cost_mp, tmp_lot, tmp_lotf, tmp_lotv, tmp_simp, "
      "tmp_cab_tip, tmp_cab_num) VALUES (1, 2025, 901, 'TOR-02', 'MP-HAR', 8, 1, 10, 10, '', '', "
      "'', 1, 'PD', '9')");
  auto f = abrirMarcando({901, 905});
  ASSERT_EQ(materias(*f).size(), 2u);
  ASSERT_TRUE(hl::editCell(*f, "TABMP", 2, 3, "0"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(consumos(901), (std::vector<std::string>{"MP-AZU|8|0.0000|5.00|0.00||1",
                                                     "MP-HAR|8|1.0000|10.00|10.00||1",
                                                     "MP-HAR|8|1.2857|10.00|12.85||1"}));
  // 905 finished: its sugar of nothing is not issued.
  EXPECT_EQ(filas("SELECT d.det_cod FROM movinv_cab_2025 c JOIN movinv_det_2025 d ON d.cab_id = "
                  "c.cab_id WHERE c.cab_tip = 'SQ' ORDER BY d.det_id"),
            (std::vector<std::string>{"MP-HAR", "MP-AZU", "MP-HAR"}));
}

// A marked line's lot shows as its cost the value that entered it, even
// when part of it was issued since.
TEST_F(FrmMonitorAvanceTest, AMarkedLinesLotCostsWhatEnteredIt) {
  root().execute("UPDATE movinv_det_2025 SET det_cantidad = 10 WHERE det_id = 903");
  root().execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (204, 1, 'SA', '4', '2025-03-05', 'Activo')");
  root().execute(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) "
      "VALUES (2041, 204, 'TOR-03', 9, -2, -20)");
  root().execute(
      "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
      "lot_cantidad) VALUES (204, 2041, 'P1', '2025-03-04', '2025-05-01', 2)");
  auto f = abrirMarcando({903});
  EXPECT_EQ(materias(*f), (std::vector<std::string>{"TOR-03|10.00|0.00|P1|4.00|60.00|1",
                                                    "TOR-03|10.00|0.00|P2|6.00|60.00|1"}));
}

TEST_F(FrmMonitorAvanceTest, TwoMonitorsAdvancingOneLineOneAdvancesTheOtherIsTold) {
  auto primero = abrirMarcando({901});
  auto segundo = abrirMarcando({901});
  hl::click(*primero, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty());
  hl::click(*segundo, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El estado de la línea cambió en otra sesión; se actualiza la consulta");
  EXPECT_EQ(historia(901), (std::vector<std::string>{"||0|10", "OP||10|20"}));
  // The second monitor shows what is stored.
  EXPECT_EQ(estadoEnGrilla(*segundo, 901), "20");
}

}  // namespace
}  // namespace teskal::plant::testing
