// The sample document in a Qt window, opened by name as SAMPLEPROG opens it,
// drawn offscreen and saved under build/<preset>/screenshots: the browser
// with a saved document, then a capture with its lines typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/plan_prueba.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

namespace teskal::samples {
namespace {

namespace hl = forms::headless;
using teskal::testing::expectPicture;
using teskal::testing::shot;

// Prepares what the document needs before it is opened: the Qt application, the database rows and
// the shared session records.
class DocMuestrasScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    teskal::testing::cuentasDeMovimiento(c, 1, 2024, {"110505", "413595", "519530"});
    // Rows left by an earlier run would otherwise appear in the browser's picture.
    c.execute("DELETE FROM doc_muestras");
    c.execute("DELETE FROM mae_comprobantes");
    // The next number, com_prox, starts at 41, which is the number the test expects on the first
    // document it saves.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, "
        "com_prox) VALUES (1, 'NC', 'NOTA CONTABLE', 1, 1, 41)");
    // The form is opened by name and takes no arguments, so connection, company and user are set
    // here first, as SAMPLEPROG does.
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
  }
};

// Types each row as account, debit and credit, then adds it. All three boxes are typed every time,
// so an empty string clears an amount left from the row before.
void lineas(forms::Form& f, std::initializer_list<std::array<const char*, 3>> filas) {
  for (const auto& [cuenta, debito, credito] : filas) {
    hl::type(f, "TXT-CUENTA", cuenta);
    hl::type(f, "TXT-DEBITO", debito);
    hl::type(f, "TXT-CREDITO", credito);
    hl::click(f, "CMD-AGREGAR");
  }
}

TEST_F(DocMuestrasScreens, TheBrowserWithASavedDocumentAndACapture) {
  qt::QtBackend backend;
  forms::OpenResult r = backend.open("FRMDOCMUESTRAS", "SAMPLEDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& f = *r.form;
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  // The window has to be on the offscreen screen before it can be drawn into a picture.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

  hl::type(f, "TXT-ANO", "2024");
  hl::type(f, "TXT-FECHA", "20240327");
  hl::type(f, "TXT-CONCEPTO", "Venta de contado");
  // The two lines balance: 1500.00 in debit against 1500.00 in credit.
  lineas(f, {{"110505", "1500.00", ""}, {"413595", "", "1500.00"}});
  hl::click(f, "CMD-GRABAR");
  ASSERT_EQ(f.text("TXT-NUMERO").text(), "41");
  // Runs the event loop for a moment so that pending repaints are done before the picture is
  // taken.
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("docmuestras_navegador")));

  // This second document is never saved, so the picture shows a capture in progress, its lines
  // balanced at 320000.00.
  hl::click(f, "CMD-NUEVO");
  hl::type(f, "TXT-FECHA", "20240328");
  hl::type(f, "TXT-CONCEPTO", "Compra de papelería");
  lineas(f, {{"519530", "320000.00", ""}, {"110505", "", "320000.00"}});
  QTest::qWait(100);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("docmuestras_captura")));
  hl::click(f, "CMD-SALIR");

  // Both pictures are checked from their files, so the form can already be closed.
  expectPicture(shot("docmuestras_navegador"), {600, 500});
  expectPicture(shot("docmuestras_captura"), {600, 500});
}

}  // namespace
}  // namespace teskal::samples
