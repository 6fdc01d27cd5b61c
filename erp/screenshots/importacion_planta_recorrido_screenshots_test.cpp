// The batch-plant import as the plant's clerk runs it on the real windows of
// the demo company: from the main menu's production button to the desk's
// "Importar ODP Velmoris", the demo's workbook read and run, the run's
// closing list; then the sales browser's delivery notes with one of the
// imported ones chosen. Each step is drawn offscreen under
// build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/text/text_routines.h"
#include "erp/screenshots/sesion_demo_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;

namespace {

using teskal::testing::guardar;
namespace hl = forms::headless;

// The file dialog answered with the demo's workbook; the run's closing
// message drawn as the program shows it and saved; the others noted.
class Respuestas : public qt::QtBackend {
 public:
  std::vector<std::string> mensajes;
  std::string archivo;
  int msgBox(const std::string& text, const std::string& title, int style) override {
    mensajes.push_back(text);
    if (text.find("importación se ha realizado") != std::string::npos) {
      auto box = qt::makeMessageBox(nullptr, QString::fromStdString(text),
                                    QString::fromStdString(title), style);
      box->show();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(box.get()));
      guardar(box.get(), "importacion_planta_cierre");
    }
    return forms::mb::kOk;
  }
  std::string fileDialog(const forms::FileDialog&) override { return archivo; }
};

using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::formaAbierta;
using teskal::testing::pulsar;

class ImportacionPlantaRecorrido : public teskal::testing::SesionDemo {};

TEST_F(ImportacionPlantaRecorrido, TheDemoWorkbookImportedAndOneOfItsDeliveryNotes) {
  qt::application();
  Respuestas backend;
  backend.archivo =
      (std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "demo" / "remisiones_planta.xls")
          .string();
  std::set<std::string> hechos;
  auto menu = ingresar(hechos);
  ASSERT_TRUE(menu->isOpen());
  qt::FormWindow* principal = backend.windowOf(*menu);
  ASSERT_NE(principal, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));

  pulsar(principal, "CMD-PRODUCCION");
  std::shared_ptr<forms::Form> fab;
  for (int i = 0; i < 100 && !(fab = formaAbierta("FRMFAB")); ++i) QTest::qWait(50);
  ASSERT_NE(fab, nullptr);

  AlAbrirseYCerrar importa("FRMIMPOR", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::click(f, "CMD-EXCEL");
    ASSERT_EQ(f.grid("TABMOV").rows(), 5);
    // PL-2401's mixer past the customer's hour; PL-2405's formula's product.
    for (const auto& [col, hora] : {std::pair{12, "07:15"}, std::pair{13, "07:55"},
                                    std::pair{14, "08:05"}, std::pair{15, "09:25"}})
      EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, col, hora));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 4, 10, "CR-4000"));
    hl::choose(f, "cbobode", "0021 | BODEGA DE PRODUCTO TERMINADO");
    hl::choose(f, "cbobods", "0020 | PLANTA - MATERIAS PRIMAS");
    pulsar(w, "CMD-SALVAR");
    f.close();
  });
  hl::menu(*fab, "MnuImportaVelm");
  ASSERT_TRUE(importa.hecho());
  ASSERT_FALSE(backend.mensajes.empty());
  EXPECT_EQ(backend.mensajes.back(), "El proceso de importación se ha realizado con éxito");
  fab->close();

  // The sales browser's delivery notes, PL-2401's chosen.
  pulsar(principal, "CMD-MOVFAC");
  std::shared_ptr<forms::Form> ven;
  for (int i = 0; i < 100 && !(ven = formaAbierta("FRMVEN")); ++i) QTest::qWait(50);
  ASSERT_NE(ven, nullptr);
  qt::FormWindow* ventas = backend.windowOf(*ven);
  ASSERT_NE(ventas, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ventas));
  pulsar(ventas, "AMCBREM");
  std::string numero;
  {
    data::Recordset rs(root_,
                       "SELECT TRIM(cab_num) FROM movinv_cab_" + teskal::testing::demoYear() +
                           " WHERE empresa = 1 AND cab_tip = 'RM' AND cab_odc = 'PL-2401' AND "
                           "cab_comenta LIKE 'ENTREGADO%'");
    ASSERT_FALSE(rs.eof());
    numero = rs.field(std::size_t{0}).str();
  }
  const auto& g = ven->grid("tabven");
  int fila = -1;
  for (int r = 1; r < g.rows(); ++r)
    if (common::recortar(g.textMatrix(r, 1)) == "RM" &&
        common::recortar(g.textMatrix(r, 2)) == numero)
      fila = r;
  ASSERT_GT(fila, 0) << numero;
  // The browser shows a delivery note's lines and totals as it is chosen.
  hl::clickCell(*ven, "tabven", fila, 1);
  guardar(ventas, "importacion_planta_remisiones");
  ven->close();
  menu->close();
}

}  // namespace
