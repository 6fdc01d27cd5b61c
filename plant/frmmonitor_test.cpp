// The production monitor opened by name for an ordinary user, as FRMFAB's
// monitor button opens it: its refusals at opening, its lists, the timed
// refresh, the filters, the state panel and the colours of the lines, the
// raw-material grid and the forms it calls.
#include "plant/frmmonitor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/records/production_records.h"
#include "common/text/text_routines.h"
#include "lookups/contract/seekform_llamada.h"
#include "plant/frmmonitor_fixture.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"

namespace teskal::plant {
namespace {

using namespace forms;
namespace hl = forms::headless;
using Ids = std::vector<long long>;
using testing::BusquedaMp;

class FrmMonitorTest : public testing::MonitorTest {
 protected:
  void TearDown() override {
    if (rutinaCambiada_) restoreRoutines({"sp_monitor_produccion"});
    MonitorTest::TearDown();
  }
  bool rutinaCambiada_ = false;
};

TEST_F(FrmMonitorTest, OpeningRefusesWithoutTheProductionTypes) {
  struct Caso {
    const char* borrar;
    const char* mensaje;  // null: the form opens and says nothing
  };
  const Caso casos[] = {
      {"com_cod = 'OP'", nullptr},
      {"com_cod = 'EP'", nullptr},
      {"com_cod = 'EM'", "Falta comprobante para consumo y/o entrada de materias primas"},
      {"com_cod IN ('SP', 'SQ')", "Falta comprobante para consumo y/o entrada de materias primas"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.borrar);
    // The types set aside in company 9 for the case, then given back.
    root().execute(std::string("UPDATE mae_comprobantes SET empresa = 9 WHERE empresa = 1 AND ") +
                   c.borrar);
    h.messages.clear();
    auto f = abrir();
    root().execute("UPDATE mae_comprobantes SET empresa = 1 WHERE empresa = 9");
    if (!c.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_TRUE(f->isOpen());
      f->close();
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida información para producción");
    EXPECT_FALSE(f->isOpen());
    // The opening still ran to its end: the first family chosen, its lines.
    EXPECT_EQ(f->combo("cbofam").listIndex(), 0);
    EXPECT_EQ(lineas(*f), (Ids{901, 902, 903, 905, 1001}));
  }
}

// Each production type is the first of its kind by its key, whether or not
// it numbers by its counter.
TEST_F(FrmMonitorTest, EachProductionTypeIsTheFirstOfItsKind) {
  root().execute(
      "UPDATE mae_comprobantes SET com_inv_odp = 1 WHERE empresa = 1 AND com_cod = "
      "'OM'");
  auto f = abrir();
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(monitor(*f).tipoOdp(), "OM");
  EXPECT_EQ(monitor(*f).tipoEdp(), "EP");
}

// A failed warehouse list or voucher-type query is told under its own step
// and ends the opening there: the form stays open, the later lists and types
// unread, no family chosen, and a family chosen then lists nothing.
TEST_F(FrmMonitorTest, AFailedOpeningQueryIsToldAndEndsTheOpening) {
  struct Caso {
    const char* tabla;
    const char* metodo;
    int bodegasMp;  // raw-material warehouses listed before it
  };
  const Caso casos[] = {
      {"mae_bodegas", "CARGAR-CBOBODE", 0},
      {"mae_comprobantes", "SACAR-TIPOS-COMPROBA", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabla);
    root().execute(std::string("RENAME TABLE ") + c.tabla + " TO " + c.tabla + "_prueba");
    h.messages.clear();
    auto f = abrir();
    root().execute(std::string("RENAME TABLE ") + c.tabla + "_prueba TO " + c.tabla);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(std::string("Método ") + c.metodo), std::string::npos)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->combo("cbobods").listCount(), c.bodegasMp);
    EXPECT_EQ(f->combo("cbofam").listIndex(), -1);
    hl::chooseIndex(*f, "cbofam", 0);
    EXPECT_EQ(f->grid("TABMOV").rows(), 1);
    f->close();
  }
}

// A list that fails says so in the standard message and the form stays. A
// failed filter or group list ends the family's change there: the later
// lists are not loaded, no group is chosen, the states and lines stay TOR's.
TEST_F(FrmMonitorTest, AFailedListIsToldAndTheFormStays) {
  auto f = abrir();
  ASSERT_TRUE(f->isOpen());
  const Ids deTor = lineas(*f);
  ASSERT_FALSE(deTor.empty());
  const int grupos = f->combo("cbogru").listCount();
  const auto rutinaQueFalla = [this] {
    rutinaCambiada_ = true;
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_monitor_produccion(IN a INT UNSIGNED, IN b INT, IN c "
        "VARCHAR(20), IN d VARCHAR(20), IN e CHAR(1), IN g VARCHAR(10), IN i VARCHAR(10), IN j "
        "VARCHAR(18), IN k TEXT, IN l INT, IN m BIGINT UNSIGNED) SQL SECURITY INVOKER SIGNAL "
        "SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  };
  struct Caso {
    const char* metodo;
    bool familia;  // the family changed; else the order number confirmed
    bool grupos;   // the group list failed and was left with its blank entry
  };
  for (const Caso& c : {Caso{"MOSTRAR-FILTROS", true, false}, Caso{"CARGAR-GRUPOS", true, true},
                        Caso{"MOSTRAR-PEDIDOS", false, false}}) {
    SCOPED_TRACE(c.metodo);
    // TOR chosen again while nothing fails.
    hl::chooseIndex(*f, "cbofam", 0);
    ASSERT_EQ(lineas(*f), deTor);
    h.messages.clear();
    const bool filtros = std::string(c.metodo) == "MOSTRAR-FILTROS";
    if (filtros)
      root().execute("RENAME TABLE mae_prod_famp1 TO mae_prod_famp1_prueba");
    else
      rutinaQueFalla();
    if (c.familia) {
      hl::chooseIndex(*f, "cbofam", 1);
    } else {
      hl::type(*f, "TxtPedido", "9");
      hl::press(*f, vk::kReturn);
    }
    if (filtros)
      root().execute("RENAME TABLE mae_prod_famp1_prueba TO mae_prod_famp1");
    else
      restoreRoutines({"sp_monitor_produccion"});
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(std::string("Método ") + c.metodo), std::string::npos)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->combo("cbogru").listCount(), c.grupos ? 1 : grupos);
    EXPECT_EQ(f->combo("cbogru").listIndex(), c.grupos ? -1 : 0);
    EXPECT_EQ(f->button("cmdEst1").caption(), "10");
    if (c.familia) {
      EXPECT_EQ(lineas(*f), deTor);
    }
  }
}

// The columns' alignments and their titles' as the monitor lays them out:
// titles centred but where a column's is general or left.
TEST_F(FrmMonitorTest, TheGridsColumnsAndTitlesAreAligned) {
  auto f = abrir();
  struct Caso {
    const char* grid;
    int col;
    Align columna, titulo;
  };
  const Caso casos[] = {
      {"TABMOV", 0, Align::Right, Align::Center},    {"TABMOV", 3, Align::Center, Align::Center},
      {"TABMOV", 8, Align::General, Align::Center},  {"TABMOV", 13, Align::Right, Align::Center},
      {"TABMOV", 14, Align::General, Align::Left},   {"TABMOV", 15, Align::General, Align::Left},
      {"TABMOV", 22, Align::General, Align::Center}, {"TABMP", 0, Align::Left, Align::Center},
      {"TABMP", 6, Align::General, Align::Center},   {"TABMP", 7, Align::General, Align::Center},
      {"TABMP", 9, Align::General, Align::Left},     {"TABODP", 0, Align::Left, Align::Center},
      {"TABPF", 0, Align::Left, Align::Center},      {"TABCTB1", 0, Align::Left, Align::Center},
      {"TABCTB1", 4, Align::General, Align::Left},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.col));
    const auto& g = f->grid(c.grid);
    EXPECT_EQ(g.colAlignment(c.col), c.columna);
    EXPECT_EQ(g.cellAlignment(0, c.col), c.titulo);
  }
  EXPECT_EQ(f->has("CmDDE1"), true);
}

// The desk's monitor button opens it on the calendar's day.
TEST_F(FrmMonitorTest, TheDeskOpensItOnTheCalendarsDay) {
  auto r = h.open("FRMFAB", "PLANTDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  hl::pickDate(*r.form, "calendario", "2025/01/02");
  h.script("FRMMONITOR", [&](Form& m) {
    EXPECT_EQ(m.datePicker("FecEnt1").value(), "2025/01/02");
    EXPECT_EQ(lineas(m), Ids{801});
  });
  hl::click(*r.form, "CMD-MONITOR");
  EXPECT_EQ(h.count("FRMMONITOR"), 1);
  EXPECT_EQ(h.pendingScripts(), 0);
}

TEST_F(FrmMonitorTest, OpensOnTheCallersDateWithItsListsAndTheFirstFamily) {
  auto f = abrir();
  ASSERT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  auto& m = monitor(*f);
  EXPECT_EQ(f->caption(), "Monitor pedidos y órdenes de producción");
  EXPECT_EQ(f->datePicker("FecEnt1").value(), "2025/03/18");
  EXPECT_EQ(f->datePicker("FecEnt2").value(), "2025/03/18");
  EXPECT_EQ(m.txtFecha(), "2025/03/18");
  // The order type; the raw-material issue is the last of its kind by name.
  EXPECT_EQ(m.tipoOdp(), "OP");
  EXPECT_EQ(m.tipoEdp(), "EP");
  EXPECT_EQ(m.tipoSdp(), "SQ");
  EXPECT_EQ(m.tipoEntradaMp(), "EM");
  // Warehouses by role, the raw-material ones only as granted, by name.
  EXPECT_EQ(f->combo("cbobode").items(), std::vector<std::string>{"0010 | PRODUCTO TERMINADO"});
  EXPECT_EQ(f->combo("cbobodp").items(), std::vector<std::string>{"0009 | EN PROCESO"});
  // The granted raw-material warehouses in the database's order, not by name.
  EXPECT_EQ(f->combo("cbobods").items(), (std::vector<std::string>{"0007 | MATERIAS PRIMAS PLANTA",
                                                                   "0008 | AUXILIAR DE MATERIAS"}));
  EXPECT_EQ(m.bodegaPt(), 10);
  EXPECT_EQ(m.bodegaProceso(), 9);
  EXPECT_EQ(m.bodegaMp(), 8);  // as chosen
  hl::chooseIndex(*f, "cbobods", 0);
  EXPECT_EQ(m.bodegaMp(), 7);
  // The families with production states, by name; the first is chosen.
  const auto& fam = f->combo("cbofam");
  ASSERT_EQ(fam.listCount(), 2);
  // The name in 80 characters, "|" and the code at 82.
  EXPECT_EQ(fam.list(0), "TORTAS" + std::string(74, ' ') + "|TOR");
  EXPECT_EQ(fam.listIndex(), 0);
  EXPECT_EQ(lineas(*f), (Ids{901, 902, 903, 905, 1001}));
  const auto& g = f->grid("TABMOV");
  const int r = filaDe(*f, 901);
  EXPECT_EQ(g.textMatrix(r, 1), "PD");
  EXPECT_EQ(g.textMatrix(r, 3), "2025/03/18");
  EXPECT_EQ(g.textMatrix(r, 7), "Torta de chocolate");
  EXPECT_EQ(g.value(r, 8), Decimal(3));
  EXPECT_EQ(g.textMatrix(r, 9), "10");
  EXPECT_EQ(g.textMatrix(r, 10), "2025/03/20");
  EXPECT_EQ(g.textMatrix(r, 14), "María Fernanda Gómez");
  EXPECT_EQ(g.textMatrix(r, 16), "Jorge Iván Restrepo");
  EXPECT_EQ(g.textMatrix(r, 19), "Grande");  // the state parameter's answer
  EXPECT_EQ(g.value(r, 20), Decimal(90));
  EXPECT_EQ(g.value(r, 22), Decimal::fromString("3.75"));
  EXPECT_EQ(g.textMatrix(filaDe(*f, 903), 9), "Activo");
  EXPECT_EQ(g.textMatrix(filaDe(*f, 1001), 9), "Factura");
  // The groups of the family's products, after a blank one.
  EXPECT_EQ(f->combo("cbogru").listCount(), 3);
  // Each shows its name in 80 characters, "|" and its code at 82.
  EXPECT_EQ(f->combo("cbogru").list(1), common::relleno("BODAS", 80) + "|G2");
}

TEST_F(FrmMonitorTest, TheListRefreshesOnTheTimersInterval) {
  struct Caso {
    const char* intervalo;
    int cambioEn;  // ticks before the interval is changed (-1: never)
    const char* cambio;
    int ticksSinRefresco;  // ticks that leave the list as it was
  };
  // The counter keeps four digits and goes on when the interval changes: 0
  // is met when it turns past 9999, and so is 5 after seven ticks.
  const Caso casos[] = {
      {"10", -1, "", 9}, {"0", -1, "", 9999}, {"10", 7, "20", 12}, {"10", 7, "5", 9997}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.intervalo) + " " + c.cambio);
    auto abierto = abrir();
    Form* f = abierto.get();
    ASSERT_TRUE(f && f->isOpen());
    hl::type(*f, "TxtTimer", c.intervalo);
    hl::press(*f, vk::kReturn);
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
        "(907, 90, 'TOR-02', 1, 1)");
    int ticks = 0;
    if (c.cambioEn >= 0) {
      for (; ticks < c.cambioEn; ++ticks) hl::tick(*f, "Timer1");
      hl::type(*f, "TxtTimer", c.cambio);
      hl::press(*f, vk::kReturn);
      EXPECT_EQ(monitor(*f).contadorMinutos(), 7);
      ticks = 0;
    }
    for (; ticks < c.ticksSinRefresco; ++ticks) hl::tick(*f, "Timer1");
    EXPECT_EQ(filaDe(*f, 907), -1);
    hl::tick(*f, "Timer1");
    EXPECT_GT(filaDe(*f, 907), 0);
    EXPECT_EQ(monitor(*f).contadorMinutos(), 0);
    root().execute("DELETE FROM movinv_det_2025 WHERE det_id = 907");
    f->close();
  }
}

TEST_F(FrmMonitorTest, TheFiltersNarrowTheList) {
  auto f = abrir();
  hl::chooseIndex(*f, "cbogru", 1);  // BODAS
  EXPECT_EQ(lineas(*f), Ids{903});
  hl::chooseIndex(*f, "cbogru", 0);
  hl::type(*f, "TxtPedido", "10");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(lineas(*f), Ids{1001});
  hl::type(*f, "TxtPedido", "");
  hl::press(*f, vk::kReturn);
  // Across the year end, each year from its own tables.
  hl::pickDate(*f, "FecEnt1", "2024/12/01");
  hl::pickDate(*f, "FecEnt2", "2025/01/31");
  EXPECT_EQ(lineas(*f), (Ids{701, 801}));
  EXPECT_EQ(f->grid("TABMOV").textMatrix(filaDe(*f, 701), 3), "2024/12/30");
  // A parameter's value: the lines whose lot answers it.
  auto& cbox = f->grid("TABCBOX");
  ASSERT_TRUE(cbox.visible());
  ASSERT_EQ(cbox.rows(), 22);
  EXPECT_EQ(cbox.value(1, 0), Decimal(102));
  EXPECT_EQ(cbox.textMatrix(1, 1), "Sabor");
  ASSERT_TRUE(hl::editCell(*f, "TABCBOX", 1, 2, "V03"));
  EXPECT_EQ(lineas(*f), Ids{701});
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 19), "");  // the last filter row has no value
  // A value with quotes and semicolons is data: it finds the line that holds it.
  ASSERT_TRUE(hl::editCell(*f, "TABCBOX", 1, 2, kHostil));
  EXPECT_EQ(lineas(*f), Ids{801});
  ASSERT_TRUE(hl::editCell(*f, "TABCBOX", 1, 2, " "));
  hl::pickDate(*f, "FecEnt1", "2025/03/18");
  hl::pickDate(*f, "FecEnt2", "2025/03/18");
  ASSERT_TRUE(hl::editCell(*f, "TABCBOX", 0, 2, "Grande"));
  EXPECT_EQ(lineas(*f), Ids{901});
  // Any of the values chosen (parameters 101 and 102) lists a line.
  ASSERT_TRUE(hl::editCell(*f, "TABCBOX", 0, 2, "Pequeña"));
  EXPECT_EQ(lineas(*f), Ids{903});
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

// The list's texts are kept to their fields: the order number to 12, the
// comment to 500.
TEST_F(FrmMonitorTest, TheListsTextsAreKeptToTheirWidths) {
  root().execute(
      "UPDATE movinv_cab_2025 SET cab_num = 'PD-2025-000000009', cab_comenta = REPEAT('c', 600) "
      "WHERE cab_id = 90");
  auto f = abrir();
  const int r = filaDe(*f, 901);
  ASSERT_GT(r, 0);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(r, 2), "PD-2025-0000");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(r, 15), std::string(500, 'c'));
}

// The option list keeps its first 500 characters, the two of its blank
// item included: the 63rd option loses all but its first two.
TEST_F(FrmMonitorTest, AFilterListLongerThanItsWidthIsCut) {
  std::string opciones;
  for (int n = 1; n <= 63; ++n) opciones += (n > 1 ? "," : "") + std::to_string(1000000 + n);
  root().execute("UPDATE mae_prod_famp1 SET opciones = ? WHERE id = 101", {opciones});
  auto f = abrir();
  ASSERT_EQ(monitor(*f).opcionesFiltro()[0].size(), 500u);
  ASSERT_TRUE(hl::openCell(*f, "TABCBOX", 0, 2));
  const auto items = f->grid("TABCBOX").colListItems(2);
  ASSERT_EQ(items.size(), 64u);
  EXPECT_EQ(items[62].first, "1000062");
  EXPECT_EQ(items.back().first, "10");
}

TEST_F(FrmMonitorTest, TheFilterGridOffersEachRowsValues) {
  auto f = abrir();
  auto& m = monitor(*f);
  auto& cbox = f->grid("TABCBOX");
  ASSERT_EQ(cbox.rows(), 22);
  ASSERT_EQ(m.opcionesFiltro().size(), 22u);
  EXPECT_EQ(m.idParametroEstado(), 101);
  EXPECT_EQ(m.opcionesFiltro()[0], " |Pequeña|Mediana|Grande");
  EXPECT_EQ(cbox.textMatrix(0, 1), "Tamaño");
  EXPECT_TRUE(cbox.cellBold(0, 1));
  EXPECT_EQ(cbox.rowHeight(0), 300);
  // The grid's current row is the last parameter it loaded.
  EXPECT_EQ(cbox.row(), 21);
  // Row 21, past the old twenty, offers its own list. The column is not
  // tested: an edited "Nombre" offers its row's list as "Valor" does.
  struct Caso {
    int fila, col;
    std::size_t items;
    const char* ultimo;
  };
  for (const Caso& c : {Caso{0, 2, 4, "Grande"}, Caso{1, 2, 27, kHostil}, Caso{21, 2, 3, "No"},
                        Caso{0, 1, 4, "Grande"}, Caso{21, 1, 3, "No"}}) {
    SCOPED_TRACE(::testing::Message() << c.fila << "," << c.col);
    ASSERT_TRUE(hl::openCell(*f, "TABCBOX", c.fila, c.col));
    const auto items = cbox.colListItems(c.col);
    ASSERT_EQ(items.size(), c.items);
    EXPECT_EQ(items.front().first, " ");
    EXPECT_EQ(items.back().first, c.ultimo);
  }
  // A block is never kept: the selection goes back to the current cell.
  hl::clickCell(*f, "TABCBOX", 1, 0);
  hl::clickCell(*f, "TABCBOX", 3, 2, forms::shift::kShift);
  EXPECT_EQ(cbox.selection().row1, cbox.selection().row2);
  EXPECT_EQ(cbox.selection().col1, cbox.selection().col2);
  // A family without list parameters hides the grid.
  hl::chooseIndex(*f, "cbofam", 1);
  EXPECT_FALSE(cbox.visible());
  EXPECT_EQ(cbox.rows(), 0);
  EXPECT_EQ(m.idParametroEstado(), 0);
  EXPECT_EQ(lineas(*f), Ids{904});
}

TEST_F(FrmMonitorTest, TheStatePanelAndTheLinesColours) {
  // A state's values are all its families' values, not only the chosen one's.
  root().execute(
      "INSERT INTO mae_produccion_estadosfamcbo (estpf_cod, estpf_codfam, estpf_codcbo, "
      "estpf_valcbo) VALUES (20, 'OTRA', 101, 'Pequeña')");
  // Six values of twenty characters: the list is cut at 100 characters.
  for (int v = 1; v <= 6; ++v)
    root().execute(
        "INSERT INTO mae_produccion_estadosfamcbo (estpf_cod, estpf_codfam, estpf_codcbo, "
        "estpf_valcbo) VALUES (40, 'TOR', 102, ?)",
        {"VALOR-" + std::string(13, 'A' + v) + std::to_string(v)});
  auto f = abrir();
  const auto& m = monitor(*f);
  std::string cuarenta;
  for (int v = 1; v <= 6; ++v)
    cuarenta += (v > 1 ? "," : "") + ("VALOR-" + std::string(13, 'A' + v) + std::to_string(v));
  EXPECT_EQ(f->label("EstCbo4").caption(), cuarenta.substr(0, 100));
  const long long esperado[] = {10, 20, 30, 40, 50};
  for (int n = 1; n <= FRMMONITOR::kSlots; ++n) {
    SCOPED_TRACE(n);
    const auto& b = f->button("cmdEst" + std::to_string(n));
    const auto& c = f->check("chkEst" + std::to_string(n));
    if (n > 5) {
      EXPECT_FALSE(b.visible());
      EXPECT_EQ(b.caption(), "999999");
      EXPECT_EQ(m.estadosPanel()[n - 1], 999999);
      continue;
    }
    EXPECT_TRUE(b.visible());
    EXPECT_EQ(m.estadosPanel()[n - 1], esperado[n - 1]);
    EXPECT_EQ(b.caption(), std::to_string(esperado[n - 1]));
    // Followed states are enabled in their colours, the others disabled.
    const bool sigue = n == 1 || n == 3;
    EXPECT_EQ(b.enabled(), sigue);
    EXPECT_EQ(c.enabled(), sigue);
  }
  EXPECT_EQ(f->check("chkEst1").caption(), "Horneado");
  EXPECT_EQ(f->button("cmdEst1").backColor(), 0xFF0000);
  EXPECT_EQ(f->check("chkEst1").foreColor(), 0xFFFFFF);
  // The values in the table's order, whichever family they are of.
  EXPECT_EQ(f->label("EstCbo2").caption(), "Pequeña,Grande,Mediana");
  EXPECT_EQ(f->text("TxtMP1").text(), "1");
  // Lines: state 10 in its colours, 20 hidden (not followed), Activo and
  // Factura in the grid's own colours and shown (slot 1 is followed).
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(g.cellBackColor(filaDe(*f, 901), 0), 0xFF0000);
  EXPECT_EQ(g.cellForeColor(filaDe(*f, 901), 19), 0xFFFFFF);
  EXPECT_EQ(g.cellBackColor(filaDe(*f, 905), 0), 0x0000FF);
  EXPECT_EQ(g.cellBackColor(filaDe(*f, 903), 0), g.backColor());
  EXPECT_EQ(g.cellBackColor(filaDe(*f, 1001), 0), g.backColor());
  EXPECT_EQ(lineas(*f, true), (Ids{901, 903, 905, 1001}));
  // The state button: a first click shows the state's lines, a second hides them.
  hl::click(*f, "cmdEst1");
  EXPECT_EQ(f->check("chkEst1").value(), 1);
  EXPECT_EQ(lineas(*f, true), (Ids{901, 903, 905, 1001}));
  hl::click(*f, "cmdEst1");
  EXPECT_EQ(f->check("chkEst1").value(), 0);
  EXPECT_EQ(lineas(*f, true), (Ids{903, 905, 1001}));
  hl::click(*f, "chkEst1");
  EXPECT_EQ(lineas(*f, true), (Ids{901, 903, 905, 1001}));
  // The orders not yet in production: "Activo" and "Factura".
  hl::click(*f, "ChkVerPed");
  hl::click(*f, "ChkVerPed");
  EXPECT_EQ(lineas(*f, true), (Ids{901, 905}));
  hl::click(*f, "ChkVerPed");
  EXPECT_EQ(lineas(*f, true), (Ids{901, 903, 905, 1001}));
  // A not followed state's box cannot be clicked.
  EXPECT_THROW(hl::click(*f, "chkEst2"), std::logic_error);
  // A reload lists hidden lines again, but for the states not followed.
  hl::click(*f, "chkEst3");
  hl::click(*f, "chkEst3");
  EXPECT_EQ(lineas(*f, true), (Ids{901, 903, 1001}));
  hl::type(*f, "TxtPedido", "");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(lineas(*f, true), (Ids{901, 903, 905, 1001}));
  // A reload that puts another line on a row hidden before shows it.
  hl::click(*f, "chkEst1");
  EXPECT_TRUE(f->grid("TABMOV").rowHidden(1));
  hl::chooseIndex(*f, "cbogru", 1);
  EXPECT_EQ(lineas(*f, true), Ids{903});
}

TEST_F(FrmMonitorTest, ALinesStateTextAsThePanelReadsIt) {
  struct Caso {
    const char* texto;
    long long estado;
  };
  for (const Caso& c :
       {Caso{"Activo", 0}, Caso{"Factura", 0}, Caso{"", 0}, Caso{"x", 0}, Caso{"activo", 0},
        Caso{"30", 30}, Caso{"7.9", 7}, Caso{"-4", 4}, Caso{"999999", 999999}}) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(FRMMONITOR::estadoDeTexto(c.texto), c.estado);
  }
}

// When the first slot's state is not followed, lines of no slot's state
// (Activo, Factura, a state of another family) are hidden too.
TEST_F(FrmMonitorTest, LinesOfNoSlotFollowTheFirstSlot) {
  root().execute("DELETE FROM mae_produccion_estadosusr WHERE estpf_cod = 10");
  root().execute(
      "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_est_act) VALUES (2025, 903, "
      "60)");
  auto f = abrir();
  EXPECT_FALSE(f->button("cmdEst1").enabled());
  EXPECT_EQ(lineas(*f), (Ids{901, 902, 903, 905, 1001}));
  EXPECT_EQ(lineas(*f, true), Ids{905});
}

TEST_F(FrmMonitorTest, InsertAddsTheLotsOfTheSearchedMaterial) {
  std::string codigo = "MP-HAR";
  h.standIn("SEEKFORM.dll", "SEEKFORM", [&] { return std::make_unique<BusquedaMp>(codigo); });
  auto f = abrir();
  hl::chooseIndex(*f, "cbobods", 0);  // warehouse 7
  // The line whose quantity the lots take.
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", filaDe(*f, 901), 12));
  auto& mp = f->grid("TABMP");
  hl::focus(*f, "TABMP");
  hl::keyUp(*f, vk::kInsert);
  EXPECT_EQ(BusquedaMp::tipo_, "FPP");
  ASSERT_EQ(mp.rows(), 3);
  // Expiry first: L2 (3 in, 1 out) then L1; unit cost cut to cents times
  // what is left.
  struct Fila {
    const char* lote;
    const char* vence;
    const char* saldo;
    const char* costo;
  };
  const Fila filas[] = {{"L2", "2025/05/01", "2", "16.92"}, {"L1", "2025/06/30", "10", "84.60"}};
  for (int r = 1; r <= 2; ++r) {
    SCOPED_TRACE(r);
    const Fila& e = filas[r - 1];
    EXPECT_EQ(mp.textMatrix(r, 0), "MP-HAR");
    EXPECT_EQ(mp.textMatrix(r, 1), "Harina de trigo");
    EXPECT_EQ(mp.value(r, 2), Decimal(3));
    EXPECT_EQ(mp.value(r, 3), Decimal());
    EXPECT_EQ(mp.textMatrix(r, 4), e.lote);
    EXPECT_EQ(mp.textMatrix(r, 5), e.vence);
    EXPECT_EQ(mp.value(r, 6), Decimal::fromString(e.saldo));
    EXPECT_EQ(mp.value(r, 7), Decimal::fromString(e.costo));
    EXPECT_EQ(mp.textMatrix(r, 8), "1");
    EXPECT_EQ(mp.cellBackColor(r, 3), f->control("codcol").backColor());
  }
  EXPECT_EQ(mp.row(), 0);
  EXPECT_EQ(mp.col(), 0);
  // The same material again: its lots' formula quantity grows.
  hl::keyUp(*f, vk::kInsert);
  ASSERT_EQ(mp.rows(), 3);
  EXPECT_EQ(mp.value(1, 2), Decimal(6));
  // Another material appends its lot; a search closed without a choice adds nothing.
  codigo = "MP-AZU";
  hl::keyUp(*f, vk::kInsert);
  ASSERT_EQ(mp.rows(), 4);
  EXPECT_EQ(mp.textMatrix(3, 4), "A1");
  codigo = "";
  hl::keyUp(*f, vk::kInsert);
  EXPECT_EQ(mp.rows(), 4);
  EXPECT_EQ(h.count("SEEKFORM"), 4);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

// The clicked line's date, taken by CMD-VER, is the form's working date and
// its year the one the lot search reads.
TEST_F(FrmMonitorTest, TheDetailsLineDatesTheLotSearch) {
  h.standIn("SEEKFORM.dll", "SEEKFORM", [] { return std::make_unique<BusquedaMp>("MP-HAR"); });
  auto f = abrir();
  hl::chooseIndex(*f, "cbobods", 0);  // warehouse 7
  hl::pickDate(*f, "FecEnt1", "2024/12/01");
  hl::pickDate(*f, "FecEnt2", "2025/03/31");
  ASSERT_EQ(monitor(*f).fechaTrabajo() / 10000, 2024);
  const int r = filaDe(*f, 901);
  ASSERT_GT(r, 0);
  hl::clickCell(*f, "TABMOV", r, 7);
  hl::click(*f, "CMD-VER");
  const std::string fecha = f->grid("TABMOV").textMatrix(r, 3);
  EXPECT_EQ(monitor(*f).txtFecha(), fecha);
  EXPECT_EQ(monitor(*f).fechaTrabajo(),
            std::stoi(fecha.substr(0, 4) + fecha.substr(5, 2) + fecha.substr(8, 2)));
  ASSERT_TRUE(hl::toggleCell(*f, "TABMOV", r, 12));
  hl::focus(*f, "TABMP");
  hl::keyUp(*f, vk::kInsert);
  // L2 and L1, of the 2025 tables.
  EXPECT_EQ(f->grid("TABMP").rows(), 3);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

TEST_F(FrmMonitorTest, TheKeysThatRemoveARawMaterialRow) {
  h.standIn("SEEKFORM.dll", "SEEKFORM", [] { return std::make_unique<BusquedaMp>("MP-HAR"); });
  auto f = abrir();
  hl::chooseIndex(*f, "cbobods", 0);
  auto& mp = f->grid("TABMP");
  struct Caso {
    int tecla, shift;
    bool quita;
  };
  const Caso casos[] = {{vk::kDelete, 0, true},
                        {vk::kDelete, shift::kShift, true},
                        {vk::kBack, shift::kCtrl, true},
                        {vk::kBack, shift::kAlt, true},
                        {vk::kBack, 0, false},
                        {vk::kBack, shift::kShift, false},
                        {vk::kBack, shift::kCtrl | shift::kAlt, false}};
  hl::focus(*f, "TABMP");
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.tecla) + "/" + std::to_string(c.shift));
    hl::setup::rows(mp, 1);  // each case from an empty grid
    hl::keyUp(*f, vk::kInsert);
    ASSERT_EQ(mp.rows(), 3);
    hl::clickCell(*f, "TABMP", 1, 0);
    hl::keyUp(*f, c.tecla, c.shift);
    ASSERT_EQ(mp.rows(), c.quita ? 2 : 3);
    EXPECT_EQ(mp.textMatrix(1, 4), c.quita ? "L1" : "L2");
  }
  // On the header row Delete does nothing.
  hl::clickCell(*f, "TABMP", 0, 0);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(mp.rows(), 3);
}

TEST_F(FrmMonitorTest, TheRealQuantityIsCheckedAgainstTheLotsBalance) {
  auto f = abrir();
  auto& mp = f->grid("TABMP");
  hl::setup::rows(mp, 2);  // a lot's row as the form loads it
  struct Caso {
    const char* cantidad;
    bool mensaje;
    const char* real;  // "Cant Real" after the edit
    const char* valida;
    const char* lote;
  };
  const Caso casos[] = {{"5", false, "5", "5", "8.12"},
                        {"8.12", false, "8.12", "8.12", "8.12"},
                        {"8.129", false, "8.129", "8.12", "8.12"},
                        {"9", true, "0", "7", "7"},
                        {"0", false, "0", "0", "0"},
                        {"-1", false, "-1", "0", "0"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cantidad);
    h.messages.clear();
    hl::setup::cell(mp, 1, 6, Decimal::fromString("8.12"));
    hl::setup::cell(mp, 1, 9, Decimal(7));
    hl::setup::cell(mp, 1, 10, Decimal(7));
    ASSERT_TRUE(hl::editCell(*f, "TABMP", 1, 3, c.cantidad));
    ASSERT_EQ(h.messages.size(), c.mensaje ? 1u : 0u);
    if (c.mensaje) {
      EXPECT_EQ(h.messages[0].text, "La cantidad a disponer no puede ser mayor al saldo");
      EXPECT_EQ(h.messages[0].title, "TeskalERP Valida Materias Primas");
    }
    EXPECT_EQ(mp.value(1, 3), Decimal::fromString(c.real));
    EXPECT_EQ(mp.value(1, 9), Decimal::fromString(c.valida));
    EXPECT_EQ(mp.value(1, 10), Decimal::fromString(c.lote));
  }
  // Only "Cant Real" takes typing; in the order grid only "Marcar".
  for (int col : {0, 2, 4, 6, 9}) EXPECT_FALSE(hl::editCell(*f, "TABMP", 1, col, "1")) << col;
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 9, "1"));
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 1, 12, "1"));
}

TEST_F(FrmMonitorTest, TheDetailAndTheTransformationFormsAreCalledWithTheirRecords) {
  auto f = abrir();
  // Before a click, and on the header row, nothing opens.
  hl::click(*f, "CMD-VER");
  hl::clickCell(*f, "TABMOV", 0, 0);
  hl::click(*f, "CMD-VER");
  EXPECT_EQ(h.count("FRMVERPED"), 0);
  hl::pickDate(*f, "FecEnt1", "2024/12/01");
  hl::pickDate(*f, "FecEnt2", "2025/03/31");
  const int r = filaDe(*f, 701);
  hl::clickCell(*f, "TABMOV", r, 7);
  hl::click(*f, "CMD-VER");
  ASSERT_EQ(h.count("FRMVERPED"), 1);
  EXPECT_EQ(linkageVerPedido().ano.value(), 2024u);  // the order's year, not the range's
  EXPECT_EQ(linkageVerPedido().cabId.value(), 70u);
  EXPECT_EQ(linkageVerPedido().detId.value(), 701u);
  EXPECT_EQ(monitor(*f).fechaTrabajo(), 20241230);
  // A remembered row that a reload took away shows nothing.
  hl::clickCell(*f, "TABMOV", static_cast<int>(lineas(*f).size()), 0);
  hl::pickDate(*f, "FecEnt1", "2025/03/18");
  hl::pickDate(*f, "FecEnt2", "2025/03/18");
  hl::chooseIndex(*f, "cbogru", 1);
  hl::click(*f, "CMD-VER");
  EXPECT_EQ(h.count("FRMVERPED"), 1);
  // The raw-material transformation, by its name.
  h.messages.clear();
  h.standIn("PLANTDESK", "FRMMPEDP");
  hl::click(*f, "CMD-MP");
  EXPECT_EQ(h.count("FRMMPEDP"), 1);
  EXPECT_TRUE(h.messages.empty());
  // With nothing marked the save writes nothing and says nothing.
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(cuenta("movinv_fab_estados"), 6);
}

}  // namespace
}  // namespace teskal::plant
