// The count forms, the import form and the delivery monitor as a person sees
// them on the demo company: drawn by the Qt renderer offscreen and saved as
// pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "stock/conteos/frmfisico.h"
#include "stock/conteos/frmfisico2019.h"
#include "stock/escritorio/frmmonitor1.h"
#include "stock/frmimpor.h"
#include "stock/screenshots/recorrido_fixture.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::guardar;
using teskal::testing::mostrar;

// Shows four forms one after another over the same demo company, each closed before the next
// opens. The fixture's sesionDemo must run first, because it migrates the database and fills the
// session the forms work under. The count is picked through its linkage record and the import grid
// is filled by hand, while the other two are drawn just as they open.
class ConteoScreens : public teskal::testing::EscritorioDemo {};

TEST_F(ConteoScreens, TheCountTheImportAndTheMonitor) {
  sesionDemo();

  qt::application();
  qt::QtBackend backend;
  // The id has to be in the linkage before the form is made, as it tells the form which count to
  // load. Five rows are the heading and four counted lines.
  linkageFisico().id = 9601;
  auto conteo = mostrar<stock::FRMFISICO>();
  ASSERT_EQ(conteo->grid("TABMOV").rows(), 5);
  guardar(*conteo, backend, "conteo_fisico");
  conteo->close();

  auto porBodega = mostrar<stock::FRMFISICO2019>();
  guardar(*porBodega, backend, "conteo_fisico_bodega");
  porBodega->close();

  auto importa = mostrar<stock::FRMIMPOR>();
  hl::type(*importa, "Txt-Tasa", "4100");
  const struct {
    const char *codigo, *cantidad, *externo;
  } lineas[] = {{"AS-001", "24", "2.15"}, {"CF-001", "12", "3.6"}};
  for (const auto& l : lineas) {
    auto& g = importa->grid("TABMOV");
    // Read again on each pass, since releasing End on the grid closes the line and the last row
    // may have moved by the time CF-001 is typed.
    const int fila = g.rows() - 1;
    hl::editCell(*importa, "TABMOV", fila, 1, l.codigo);
    hl::editCell(*importa, "TABMOV", fila, 3, l.cantidad);
    hl::editCell(*importa, "TABMOV", fila, 4, "1");
    hl::editCell(*importa, "TABMOV", fila, 7, l.externo);
    hl::focus(*importa, "TABMOV");
    hl::keyUp(*importa, forms::vk::kEnd);
  }
  guardar(*importa, backend, "importa_registros");
  importa->close();

  auto monitor = mostrar<stock::FRMMONITOR1>();
  guardar(*monitor, backend, "monitor_entregas");
  monitor->close();
}

}  // namespace
