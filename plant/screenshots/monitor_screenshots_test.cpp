// The production monitor as a person sees it on the demo company: the cleaning family's order lines
// of two days in the colours of their states, then narrowed to a group and a container, and the
// production information of one line. Drawn by the Qt renderer offscreen and saved as pictures
// under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/records/production_records.h"
#include "common/session/session_records.h"
#include "plant/frmmonitor.h"
#include "plant/frmverped.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::guardar;
using teskal::testing::kDemoDate;
using teskal::testing::migrarDemo;
using teskal::testing::mostrar;
namespace hl = forms::headless;

class MonitorScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;
};

int filaDe(const forms::Form& f, long long id) {
  const auto& g = f.grid("TABMOV");
  for (int r = 1; r < g.rows(); ++r)
    if (g.value(r, 0).toInt64() == id) return r;
  return -1;
}

TEST_F(MonitorScreens, TheMonitorFilteredAndALinesInformation) {
  unsetenv("TeskalERP");
  migrarDemo(db().name());

  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  conexionImg().clear();
  conexionImg().texto = imageBankText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";
  linkageFrmmovcap().fecha = static_cast<unsigned long long>(kDemoDate.year * 10000 +
                                                             kDemoDate.month * 100 + kDemoDate.day);

  qt::application();
  qt::QtBackend backend;
  auto m = mostrar<plant::FRMMONITOR>("PLANTDESK");
  ASSERT_TRUE(m->isOpen());
  EXPECT_EQ(m->combo("cbofam").text().substr(0, 15), "ASEO Y LIMPIEZA");
  // Yesterday's order too: its line in quality control is not ana's to see.
  forms::Date ayer = kDemoDate;
  ayer.day -= 1;
  hl::pickDate(*m, "FecEnt1", ayer.text());
  for (long long id : {9501, 9502, 9503, 9504, 9505, 9506}) EXPECT_GT(filaDe(*m, id), 0) << id;
  EXPECT_TRUE(m->grid("TABMOV").rowHidden(filaDe(*m, 9502)));
  EXPECT_TRUE(m->button("cmdEst4").visible());
  EXPECT_FALSE(m->button("cmdEst4").enabled());
  guardar(*m, backend, "produccion_monitor");

  // The consumables in half-litre bottles.
  hl::chooseIndex(*m, "cbogru", 1);
  ASSERT_TRUE(hl::editCell(*m, "TABCBOX", 0, 2, "500 ml"));
  EXPECT_EQ(m->grid("TABMOV").rows(), 5);
  hl::clickCell(*m, "TABMOV", filaDe(*m, 9503), 7);
  guardar(*m, backend, "produccion_monitor_filtrado");

  // What "Ver detalles" shows of that line.
  auto& pedido = linkageVerPedido();
  pedido.ano = static_cast<unsigned long long>(kDemoDate.year);
  pedido.cabId = 9502;
  pedido.detId = 9503;
  auto ver = mostrar<plant::FRMVERPED>("PLANTDESK");
  EXPECT_EQ(ver->grid("TABTEXT").rows(), 1);
  guardar(*ver, backend, "produccion_monitor_detalle");
  ver->close();
  m->close();
}

}  // namespace
