// The loan form in its Qt window on the demo company, drawn offscreen: a new
// credit with its debtor, two co-debtors and the vehicle, one picture per
// page, and demo credit 1 (refinanced once) as the credits list opens it.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "loans/screenshots/creditos_demo_screens.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/test_database.h"

namespace teskal::loans {
namespace {

namespace hl = forms::headless;
using teskal::testing::expectPicture;
using teskal::testing::shot;

// Adds nothing to the demo fixture, so each test starts from a freshly prepared session.
class PrestamoScreens : public testing::CreditosDemoScreens {};

// Enter (13) goes to the box after its text is in place and it has the focus. The boxes filled
// with plain hl::type get no Enter.
void confirmarCaja(forms::Form& f, const char* caja, const std::string& texto) {
  hl::type(f, caja, texto);
  hl::focus(f, caja);
  hl::press(f, 13);
}

// The first form is filled page by page and closed without pressing a save button; the second
// opens a stored credit. Both read their mode and code from the same shared record.
TEST_F(PrestamoScreens, ANewCreditsThreePagesAndAStoredOne) {
  qt::QtBackend backend;
  teskal::testing::AceptarMensajes respuestas;
  const std::vector<std::string>& mensajes = respuestas.textos;

  // A reference to the record the form is opened with: mode N and an empty code ask for a new
  // credit. It must be filled before open, and it is reused below with mode E.
  auto& enviar = variablesAEnviar();
  enviar.modo = "N";
  enviar.codigo = "";
  forms::OpenResult r = backend.open("FRMPRESTAMO", "LOANDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& f = *r.form;
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

  confirmarCaja(f, "TXT-NIT", "52413987");
  hl::choose(f, "CBO-ESTADO", "Activo");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("prestamo_deudor")));

  // Pages count from 0, so 1 is the second page, the co-debtors'.
  hl::selectTab(f, "FrmTab", 1);
  // Row 0 holds the headings. The first number goes in at row 1 and the second at row 2, each
  // confirmed in the box before CMD-add is pressed.
  int fila = 1;
  for (const char* nit : {"80234561", "1020456789"}) {
    hl::clickCell(f, "TABCODEUDORES", fila++, 3);
    confirmarCaja(f, "TXT-NIT-COD", nit);
    hl::click(f, "CMD-add");
  }
  // A third number is confirmed but CMD-add is not pressed for it, so the picture is taken with
  // this entry still pending.
  confirmarCaja(f, "TXT-NIT-COD", "900321457");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("prestamo_codeudores")));

  hl::selectTab(f, "FrmTab", 2);
  const auto& clases = f.combo("CBO-TIPOGAR");
  // The entry is found by its beginning: rfind from position 0 matches only there, and the
  // trailing blank keeps out a longer word such as MOTOCICLETAS. The loop does not stop at a
  // match, so the last of several wins; with none, the choice stays as it was.
  for (int k = 0; k < clases.listCount(); ++k)
    if (clases.list(k).rfind("MOTOCICLETA ", 0) == 0) hl::chooseIndex(f, "CBO-TIPOGAR", k);
  hl::choose(f, "CBO-MARCA", "YAMAHA");
  hl::type(f, "TXT-LINEA", "XTZ 150");
  confirmarCaja(f, "TXT-SERIE", "S-99120");
  hl::type(f, "TXT-MOTOR", "G3D9E-118822");
  hl::type(f, "TXT-COLOR", "NEGRO");
  hl::type(f, "TXT-ANO", "2025");
  hl::type(f, "TXT-PLACA", "QWE45H");
  hl::type(f, "TXT-PROV", "MOTOS Y REPUESTOS LA 14 S.A.S.");
  hl::chooseIndex(f, "CBO-INVER", 0);
  confirmarCaja(f, "TXT-VALOR1", "12500000");
  confirmarCaja(f, "TXT-GASMAT", "850000");
  confirmarCaja(f, "TXT-CTAINI", "2500000");
  hl::type(f, "TXT-CUOTAS", "24");
  hl::type(f, "TXT-TASA", "1.8");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("prestamo_condiciones")));
  // 12,500,000 plus 850,000 less the initial 2,500,000 gives 10,850,000.
  EXPECT_EQ(f.text("TXT-TOTAL").value(), Decimal(10850000));
  hl::closeBox(f);

  // Demo credit 1 as the credits list sends it: its schedule and the
  // refinancings' button.
  enviar.modo = "E";
  // The code is 20 characters wide: nine blanks and the number filled with zeros to 11 digits.
  enviar.codigo = std::string(9, ' ') + "00000000001";
  forms::OpenResult e = backend.open("FRMPRESTAMO", "LOANDESK.DLL");
  ASSERT_TRUE(e) << e.message;
  qt::FormWindow* we = backend.windowOf(*e.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(we));
  // The button is expected because credit 1 has a refinancing.
  EXPECT_TRUE(e.form->control("CMD-REFIN").visible());
  hl::selectTab(*e.form, "FrmTab", 2);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(we, shot("prestamo_guardado")));
  hl::closeBox(*e.form);
  respuestas.detener();
  EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);

  for (const char* p :
       {"prestamo_deudor", "prestamo_codeudores", "prestamo_condiciones", "prestamo_guardado"})
    expectPicture(shot(p), {1000, 640});
}

// A new credit calculated and saved, reopened from its number with its term
// changed and saved again, and its voucher in the ledger's month list.
TEST_F(PrestamoScreens, ACreditCalculatedSavedChangedAndItsVoucherInTheLedger) {
  // One backend and one message list serve the three forms opened here, so the message counts
  // below run on from one form to the next.
  qt::QtBackend backend;
  teskal::testing::AceptarMensajes respuestas;
  const std::vector<std::string>& mensajes = respuestas.textos;
  // Taken once as text, for the date picked in TXT-FECDES.
  const std::string hoy = forms::Date::today().text();

  auto& enviar = variablesAEnviar();
  enviar.modo = "N";
  enviar.codigo = "";
  forms::OpenResult r = backend.open("FRMPRESTAMO", "LOANDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& f = *r.form;
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  confirmarCaja(f, "TXT-NIT", "52413987");
  hl::choose(f, "CBO-ESTADO", "Activo");
  hl::selectTab(f, "FrmTab", 2);
  const auto& clases = f.combo("CBO-TIPOGAR");
  for (int k = 0; k < clases.listCount(); ++k)
    if (clases.list(k).rfind("MOTOCICLETA ", 0) == 0) hl::chooseIndex(f, "CBO-TIPOGAR", k);
  hl::choose(f, "CBO-MARCA", "YAMAHA");
  hl::type(f, "TXT-LINEA", "XTZ 150");
  hl::chooseIndex(f, "CBO-INVER", 0);
  confirmarCaja(f, "TXT-VALOR1", "12500000");
  confirmarCaja(f, "TXT-CTAINI", "2500000");
  hl::type(f, "TXT-CUOTAS", "12");
  hl::type(f, "TXT-TASA", "1.8");
  hl::pickDate(f, "TXT-FECDES", hoy);
  hl::click(f, "CMD-CALC");
  // Twelve instalments and the heading row. The assertion stops the test before an incomplete
  // schedule is saved.
  ASSERT_EQ(f.grid("TABCUOTAS").rows(), 13);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("prestamo_cuotas")));
  hl::click(f, "CMD-SALVAR1");
  QTest::qWait(300);
  // Exactly one message so far also shows that filling in and calculating raised none.
  ASSERT_EQ(mensajes.size(), 1u);
  EXPECT_EQ(mensajes[0], "El registro se ha guardado y contabilizado con éxito");

  data::Connection c(connectionText());
  // The highest id1 of the company is the credit just saved, as the test works on its own database
  // and nothing else adds credits.
  data::Recordset nuevo(c, "SELECT MAX(id1) FROM cred_creditos_cab WHERE empresa = 1");
  const std::string id = nuevo[0].str();
  // Closed before the connection is used again for the count of instalments.
  nuevo.close();
  enviar.modo = "E";
  // Same 20 characters as the list sends: id 57 gets nine zeros in front. The id may have at most
  // 11 digits, or the subtraction would wrap around.
  enviar.codigo = std::string(9, ' ') + std::string(11 - id.size(), '0') + id;
  forms::OpenResult e = backend.open("FRMPRESTAMO", "LOANDESK.DLL");
  ASSERT_TRUE(e) << e.message;
  qt::FormWindow* we = backend.windowOf(*e.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(we));
  hl::selectTab(*e.form, "FrmTab", 2);
  hl::type(*e.form, "TXT-CUOTAS", "18");
  hl::click(*e.form, "CMD-CALC");
  // Eighteen instalments and the heading row.
  EXPECT_EQ(e.form->grid("TABCUOTAS").rows(), 19);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(we, shot("prestamo_cambio_plazo")));
  hl::click(*e.form, "CMD-SALVAR1");
  QTest::qWait(300);
  ASSERT_EQ(mensajes.size(), 2u);
  EXPECT_EQ(mensajes[1], "El registro se ha guardado y contabilizado con éxito");
  // Saving again has to replace the first 12 instalments: adding to them would leave 30.
  data::Recordset cuenta(c, "SELECT COUNT(*) FROM cred_creditos_det WHERE cred_id = ?", {id});
  EXPECT_EQ(cuenta[0].str(), "18");
  cuenta.close();

  forms::OpenResult l = backend.open("FRMMOVCTB", "LEDGERDESK.DLL");
  ASSERT_TRUE(l) << l.message;
  qt::FormWindow* wl = backend.windowOf(*l.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wl));
  // A click toggles the box, so it is clicked only when it is off. This comes before the date
  // click, after which the list is read.
  if (l.form->check("ChkMes").value() == 0) hl::click(*l.form, "ChkMes");
  l.form->raise(&l.form->control("Calendario"), forms::Event::DateClick);
  // The credit's voucher chosen in the month's list, as a person finds it.
  int hallada = 0;
  // Row 0 is the heading, so 0 can stand for not found. The last row of type CRED is kept, and its
  // number is checked against the credit's id below.
  const auto& lista = l.form->grid("TABMOV");
  for (int fila = 1; fila < lista.rows(); ++fila)
    if (lista.textMatrix(fila, 0) == "CRED") hallada = fila;
  ASSERT_GT(hallada, 0) << "the credit's voucher in the month's list";
  hl::clickCell(*l.form, "TABMOV", hallada, 1);
  EXPECT_EQ(lista.textMatrix(hallada, 1), id);
  QTest::qWait(300);
  EXPECT_TRUE(qt::saveScreenshot(wl, shot("prestamo_comprobante_contable")));
  hl::closeBox(*l.form);
  respuestas.detener();
  // Still two: the ledger form raised no message of its own.
  EXPECT_EQ(mensajes.size(), 2u) << ::testing::PrintToString(mensajes);
  for (const char* p :
       {"prestamo_cuotas", "prestamo_cambio_plazo", "prestamo_comprobante_contable"})
    expectPicture(shot(p));
}

}  // namespace
}  // namespace teskal::loans
