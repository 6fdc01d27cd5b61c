// A count and an import as a person makes them on the real windows of the
// demo company: the inventory desk on its counts class, New opening the count
// form, a line counted and the adjustments generated; then a purchase that
// imports a workbook through the import form. Each step is drawn by the Qt
// renderer offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTest>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "stock/escritorio/frminv.h"
#include "stock/screenshots/recorrido_fixture.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/screenshot_walk.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::AlAbrirse;
using teskal::testing::guardar;
using teskal::testing::mostrarEscritorio;
using teskal::testing::registrarInventario;

// Draws as Qt does; message boxes and the file dialog are answered here.
class Respuestas : public qt::QtBackend {
 public:
  std::vector<std::string> mensajes;
  std::string archivo;
  int msgBox(const std::string& text, const std::string&, int style) override {
    mensajes.push_back(text);
    return forms::mb::buttons(style) == forms::mb::kYesNo ? forms::mb::kNo : forms::mb::kOk;
  }
  std::string fileDialog(const forms::FileDialog&) override { return archivo; }
};

class ConteoRecorridoScreens : public teskal::testing::EscritorioDemo {};

TEST_F(ConteoRecorridoScreens, ACountAdjustedAndAWorkbookImportedIntoAPurchase) {
  sesionDemo();
  registrarInventario();

  qt::application();
  Respuestas backend;
  backend.archivo = (std::filesystem::temp_directory_path() /
                     ("teskal-importa-" + std::to_string(::getpid()) + ".xlsx"))
                        .string();
  using S = std::string;
  teskal::testing::escribirXlsx(
      backend.archivo,
      {{S("N"), S("Código"), S("Nombre"), S("Cantidad"), S("Lote"), S("Vence"), S("Costo")},
       {S(""), S("AS-001"), S("DETERGENTE"), 24.0, S(""), S(""), 2.15},
       {S(""), S("CF-001"), S("CAFÉ"), 12.0, S(""), S(""), 3.6}});
  std::shared_ptr<stock::FRMINV> desk;
  qt::FormWindow* ventana = mostrarEscritorio(backend, desk);
  ASSERT_NE(ventana, nullptr);
  hl::click(*desk, "AMCBFIS");
  guardar(ventana, "conteo_1_escritorio");

  AlAbrirse conteo("FRMFISICO", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::type(f, "TxtComenta", "CONTEO DE ASEO");
    hl::focus(f, "TABMOV");
    hl::keyUp(f, forms::vk::kInsert);
    hl::editCell(f, "TABMOV", 1, 1, "AS-001");
    hl::editCell(f, "TABMOV", 1, 4, "45");
    hl::keyUp(f, forms::vk::kEnd);
    guardar(w, "conteo_2_linea");
    hl::menu(f, "MnuGenAj");
    hl::menu(f, "MNU-SALIR");
  });
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(conteo.hecho());
  EXPECT_EQ(backend.mensajes.back(), "El proceso ha finalizado");

  hl::click(*desk, "AMCBCOM");
  AlAbrirse importa("FRMIMPOR", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::click(f, "CMD-EXCEL");
    guardar(w, "conteo_3_importa");
    hl::click(f, "CMD-SALVAR");
  });
  AlAbrirse compra("FRMCOMPRA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::chooseIndex(f, "CboCom", 0);
    hl::focus(f, "TxtIDProvee");
    hl::type(f, "TxtIDProvee", "900321457");
    hl::press(f, forms::vk::kReturn);
    hl::focus(f, "TxtConcepto");
    hl::type(f, "TxtConcepto", "Reposición de aseo y cafetería");
    hl::click(f, "CMD-IMPORTA");
    EXPECT_EQ(f.grid("TABMOV").rows(), 3)
        << (backend.mensajes.empty() ? "" : backend.mensajes.back());
    guardar(w, "conteo_4_compra_importada");
    f.close();  // the imported lines go without the question of the close box
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_TRUE(compra.hecho());
  EXPECT_TRUE(importa.hecho());
  std::filesystem::remove(backend.archivo);
  desk->close();
}

}  // namespace
