// The payslip editor, the payment posting and the small payroll dialogs in
// their Qt windows, drawn offscreen. Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "common/records/lookup_records.h"
#include "payroll/pagos_nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "payroll/screenshots/pantallas_nomina.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"

namespace teskal::payroll {
namespace {

namespace hl = forms::headless;
using teskal::testing::expectPicture;
using teskal::testing::shot;

// Draws each form through dibujar. The tests fill the linkage records first, since a form is
// opened by its name alone and finds its input there.
class PagosNominaScreens : public PantallasNomina<PagosNominaTest> {
 protected:
  // Opens the form, lets `antes` fill it, and saves its picture.
  void dibujar(const char* forma, const char* foto,
               const std::function<void(forms::Form&)>& antes = {}) {
    // A new backend for each picture, so no window is carried over from the form before.
    qt::QtBackend backend;
    forms::OpenResult r = backend.open(forma, "PAYDESK.DLL");
    // A fatal assertion leaves only dibujar; the calling test still goes on to its next form.
    ASSERT_TRUE(r) << r.message;
    qt::FormWindow* w = backend.windowOf(*r.form);
    ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w));
    // Runs once the window is exposed, so the changes it makes are part of the picture; an empty
    // function leaves the form as it opened.
    if (antes) antes(*r.form);
    // Lets Qt process pending events, repaints among them, before the picture is saved.
    QTest::qWait(100);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(foto)));
    expectPicture(shot(foto), QSize(0, 0), 5);  // the small dialogs are plain
    r.form->close();
  }
};

TEST_F(PagosNominaScreens, ComprobanteDePagoYSuContabilizacion) {
  linkageModPago().liquidacion = 101;
  linkageModPago().empleado = 1001;
  // A deduction with cents stored with End: the sums and the net are whole
  // pesos, each line's whole part.
  dibujar("FRMMODLIQ", "nomina_frmmodliq", [](forms::Form& f) {
    ASSERT_TRUE(hl::editCell(f, "TABMOV1", 1, 7, "52000.55"));
    hl::clickCell(f, "TABMOV1", 1, 1);
    hl::focus(f, "TABMOV1");
    hl::keyUp(f, 35);
    // The 52000.55 typed above counts as 52000, so the net shows no cents.
    EXPECT_EQ(f.text("TxtTotal").text(), "$1,358,000");
    hl::clickCell(f, "TABMOV", 1, 1);
  });
  // The posting takes the same settlement, 101, as the payslip just edited, now together with its
  // year.
  linkageLiquidacion().liquidacion = 101;
  linkageLiquidacion().ano = 2024;
  dibujar("FRMPAGONOM", "nomina_frmpagonom", [](forms::Form& f) {
    hl::choose(f, "CboTipo", "COMPROBANTE DE EGRESO");
    hl::choose(f, "CboBanco", "BANCO ANDINO");
  });
}

TEST_F(PagosNominaScreens, DialogosPequenos) {
  // The update clause lets the insert succeed when the type already exists.
  root().execute(
      "INSERT INTO ref_nom_tipos (tnom_tip, tnom_nom) VALUES ('DED', 'DEDUCCIONES') "
      "ON DUPLICATE KEY UPDATE tnom_nom = VALUES(tnom_nom)");
  variablesAEnviar().modo = "E";
  variablesAEnviar().codigo = "50";
  dibujar("FRMLIQCTO", "nomina_frmliqcto");
  root().execute(
      "INSERT INTO nom_fijos_prima (empresa, ano, fecha) VALUES (1, 2024, "
      "'2024-06-28'), (1, 2024, '2024-12-20')");
  // The same year as the two dates inserted above, so the dialog has rows to list.
  linkagePrimas().ano = 2024;
  dibujar("FRMFECPRIMA", "nomina_frmfecprima",
          [](forms::Form& f) { hl::pickDate(f, "FecPri", "2024/06/30"); });
  // Zero is the record's value for no employee, so the choice in the picture comes from the
  // handler.
  lkEmpl().nit = 0;
  dibujar("FRMSELEMPL", "nomina_frmselempl", [](forms::Form& f) {
    hl::choose(f, "CboEmpl", entradaNomina("BETO GIL", "000000000000001002"));
  });
  linkageAceptarAnonit().ano = 2024;
  linkageAceptarAnonit().nit = 1001;
  dibujar("FRMACEPTARANONIT", "nomina_frmaceptaranonit");
  dibujar("FRMPIDECEN", "nomina_frmpidecen",
          [](forms::Form& f) { hl::choose(f, "CboCen", entradaNomina("PLANTA", "20")); });
  dibujar("FRMSELPER", "nomina_frmselper", [](forms::Form& f) {
    // The frequency goes first because it decides which periods the second list holds.
    hl::choose(f, "CboFrec", "Quincenal");
    std::string quincena = "Febrero 1a Quincena";
    // Rebuilds the entry as the period list codes it, label padded to 99 characters and then "03",
    // so that it matches the whole text and not just the visible label.
    quincena.resize(99, ' ');
    hl::choose(f, "CboPer", quincena + "03");
  });
}

}  // namespace
}  // namespace teskal::payroll
