// The print-format picker as a person sees it, with three barcode-label
// templates in the program folder's REPORTES, drawn by the Qt renderer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/screenshot_test.h"

namespace teskal::layoutpick {
namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Opens the picker in a real Qt window, picks a template and compares the picture. COMFAC.KWX does
// not fit the barcode pattern, so three of the four files must be listed.
TEST(FormatosScreens, BarcodeTemplates) {
  teskal::testing::CarpetaTemporal carpeta;
  std::filesystem::create_directories(carpeta.ruta / "REPORTES");
  for (const char* n : {"MAEBAR01.KWX", "MAEBAR02.KWX", "MAEBARGRANDE.KWX", "COMFAC.KWX"})
    std::ofstream(carpeta.ruta / "REPORTES" / n) << "page size=letter\n";
  linkagePathTeskal().ruta = carpeta.ruta.string();
  linkageFormatos().tipo = "BARRAS";
  linkageFormatos().formato = "";
  qt::application();
  qt::QtBackend backend;
  auto r = backend.open("FRMLAYOUTPICKTO", "LAYOUTPICK.dll");
  ASSERT_TRUE(r) << r.message;
  qt::FormWindow* w = backend.windowOf(*r.form);
  ASSERT_NE(w, nullptr);
  // The picture is taken from the window, so the test stops here if it does not reach the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  ASSERT_EQ(r.form->combo("cbo-plant").listCount(), 3);
  forms::headless::chooseIndex(*r.form, "cbo-plant", 1);
  // Lets the event loop run for 200 ms, so the repaint after the pick is done before the picture
  // is saved.
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("layoutpick_formatos")));
  expectPicture(shot("layoutpick_formatos"), {380, 150}, 10, 3);
  r.form->close();
  // The records outlive the test; clearing them keeps the temporary path and the kind out of later
  // tests.
  linkagePathTeskal().clear();
  linkageFormatos().clear();
}

}  // namespace
}  // namespace teskal::layoutpick
