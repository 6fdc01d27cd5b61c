// The production monitor's save as a person sees it on the demo company: two of today's lines
// marked, one not yet in production (its product in the order grid) and both with their
// products' lots in process and what they take of them, then the monitor after the save moved them
// on; the same by a container of the family's list parameter. Drawn by the Qt renderer offscreen
// and saved as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/records/production_records.h"
#include "common/session/session_records.h"
#include "plant/frmmonitor.h"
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

class MonitorAvanceScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;
};

int filaDeLinea(const forms::Form& f, long long id) {
  const auto& g = f.grid("TABMOV");
  for (int r = 1; r < g.rows(); ++r)
    if (g.value(r, 0).toInt64() == id) return r;
  return -1;
}

// Types `cantidad` in "Cant Real" of the raw materials' row of `lote`.
void tomarDeLote(forms::Form& f, const std::string& lote, const std::string& cantidad) {
  const auto& g = f.grid("TABMP");
  int r = 1;
  while (r < g.rows() && g.textMatrix(r, 4) != lote) ++r;
  ASSERT_LT(r, g.rows()) << lote;
  ASSERT_TRUE(hl::editCell(f, "TABMP", r, 3, cantidad));
}

void marcar(forms::Form& f, std::initializer_list<long long> ids) {
  for (long long id : ids) {
    const int r = filaDeLinea(f, id);
    ASSERT_GT(r, 0) << id;
    ASSERT_TRUE(hl::toggleCell(f, "TABMOV", r, plant::FRMMONITOR::kColMarcar));
  }
}

// The demo company's session as "ana", on the demo's day.
void sesionDemo(const std::string& conexion, const std::string& banco) {
  conexionAdo().clear();
  conexionAdo().texto = conexion;
  conexionImg().clear();
  conexionImg().texto = banco;
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";
  linkageFrmmovcap().fecha = static_cast<unsigned long long>(kDemoDate.year * 10000 +
                                                             kDemoDate.month * 100 + kDemoDate.day);
}

TEST_F(MonitorAvanceScreens, MarkedLinesAndTheirAdvance) {
  unsetenv("TeskalERP");
  migrarDemo(db().name());
  sesionDemo(connectionText(), imageBankText());

  qt::application();
  qt::QtBackend backend;
  auto m = mostrar<plant::FRMMONITOR>("PLANTDESK");
  ASSERT_TRUE(m->isOpen());
  // PD 21's first line is being prepared; PD 22's litre is not in production.
  marcar(*m, {9503, 9506});
  EXPECT_EQ(m->grid("TABODP").rows(), 2);
  // What each line takes of its product's lots in process.
  tomarDeLote(*m, "PP-0502", "12");
  tomarDeLote(*m, "PP-0501", "10");
  guardar(*m, backend, "produccion_monitor_marcado");

  hl::click(*m, "CMD-SALVAR");
  EXPECT_EQ(m->grid("TABMOV").textMatrix(filaDeLinea(*m, 9506), plant::FRMMONITOR::kColEstado),
            "1");
  EXPECT_EQ(m->grid("TABODP").rows(), 1);
  guardar(*m, backend, "produccion_monitor_avanzado");
  m->close();
}

// The cleaning family filtered by its container "500 ml", two of its lines
// marked, then moved on by the states that take that container.
TEST_F(MonitorAvanceScreens, ALotFilterAndTwoLinesAdvanced) {
  unsetenv("TeskalERP");
  migrarDemo(db().name());
  sesionDemo(connectionText(), imageBankText());

  qt::application();
  qt::QtBackend backend;
  auto m = mostrar<plant::FRMMONITOR>("PLANTDESK");
  ASSERT_TRUE(m->isOpen());
  const auto& filtros = m->grid("TABCBOX");
  ASSERT_GE(filtros.rows(), 1);
  ASSERT_TRUE(hl::editCell(*m, "TABCBOX", 0, 2, "500 ml"));
  marcar(*m, {9503, 9505});
  EXPECT_EQ(filaDeLinea(*m, 9506), -1);  // a litre
  tomarDeLote(*m, "PP-0502", "12");
  tomarDeLote(*m, "PP-0503", "60");
  guardar(*m, backend, "produccion_monitor_lote");

  const auto estado = [&](long long id) {
    return m->grid("TABMOV").textMatrix(filaDeLinea(*m, id), plant::FRMMONITOR::kColEstado);
  };
  // PD 21's line is being prepared, or mixed when the test above moved it.
  const std::string despues = estado(9503) == "1" ? "2" : "4";
  hl::click(*m, "CMD-SALVAR");
  EXPECT_EQ(estado(9503), despues);
  EXPECT_EQ(estado(9505), "1");
  guardar(*m, backend, "produccion_monitor_lote_avanzado");
  m->close();
}

}  // namespace
