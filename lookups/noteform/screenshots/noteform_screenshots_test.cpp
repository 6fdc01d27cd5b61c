// The events dialog as a person sees it, with the search form's event of a
// product asked for without stock, drawn by the Qt renderer offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

namespace teskal::noteform {
namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// The dialog connects on opening and inserts on closing, so even a picture of it needs a database.
class EventosScreens : public teskal::testing::DatabaseTest {};

// Opens the dialog in a Qt window, puts a longer comment in place of the event's text and compares
// the picture.
TEST_F(EventosScreens, AnEventWithItsComment) {
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  auto& e = linkageEventos();
  e.tipo = "Buscar";
  e.tabla = "Productos";
  e.codigo = "TOR-0014";
  e.evento = "Producto solicitado sin existencias o insuficiente";
  qt::application();
  qt::QtBackend backend;
  auto r = backend.open("NOTEFORM", "NOTEFORM.dll");
  ASSERT_TRUE(r) << r.message;
  qt::FormWindow* w = backend.windowOf(*r.form);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  // The line break in the text lets the picture show the comment box holding more than one line.
  forms::headless::type(*r.form, "txtevento",
                        "Producto solicitado sin existencias o insuficiente\nEl cliente pide 300 "
                        "unidades para el viernes; avisar cuando llegue el pedido.");
  // Gives the window 200 ms of event loop to paint the new text before it is saved.
  QTest::qWait(200);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("noteform_evento")));
  expectPicture(shot("noteform_evento"), {520, 400}, 20, 5);
  // Closing records the event, so the connection text and company set above must still be in place
  // here.
  r.form->close();
}

}  // namespace
}  // namespace teskal::noteform
