// The batch-plant import as a person sees it on the demo company: the demo's
// plant workbook read, a dispatch chosen with its composition and delivery,
// and the values kept provisionally; drawn by the Qt renderer offscreen and
// saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "plant/frmimpor.h"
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
using teskal::testing::migrarDemo;
using teskal::testing::mostrar;
namespace hl = forms::headless;

// Draws as Qt does; message boxes and the file dialog are answered here.
class Respuestas : public qt::QtBackend {
 public:
  std::vector<std::string> mensajes;
  std::string archivo;
  int msgBox(const std::string& text, const std::string&, int) override {
    mensajes.push_back(text);
    return forms::mb::kOk;
  }
  std::string fileDialog(const forms::FileDialog&) override { return archivo; }
};

class ImportacionScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;
};

TEST_F(ImportacionScreens, TheDemoWorkbookReadWithADispatchsComposition) {
  unsetenv("TeskalERP");
  migrarDemo(db().name());

  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";

  qt::application();
  Respuestas backend;
  backend.archivo =
      (std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "demo" / "remisiones_planta.xls")
          .string();
  auto f = mostrar<plant::FRMIMPOR>("PLANTDESK");
  ASSERT_TRUE(f->isOpen());
  hl::choose(*f, "cbobode", "0021 | BODEGA DE PRODUCTO TERMINADO");
  hl::choose(*f, "cbobods", "0020 | PLANTA - MATERIAS PRIMAS");
  hl::click(*f, "CMD-EXCEL");
  EXPECT_TRUE(backend.mensajes.empty()) << backend.mensajes[0];
  ASSERT_EQ(f->grid("TABMOV").rows(), 5);
  guardar(*f, backend, "importacion_planta");

  hl::clickCell(*f, "TABMOV", 2, 1);
  EXPECT_EQ(f->grid("TABMOV1").rows(), 4);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 12, "08:30"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 13, "09:05"));
  hl::click(*f, "CMD-DISK");
  EXPECT_TRUE(backend.mensajes.empty()) << backend.mensajes[0];
  guardar(*f, backend, "importacion_planta_composicion");
  f->close();
}

}  // namespace
