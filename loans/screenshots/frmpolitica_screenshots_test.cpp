// The policies form and the refinancings view in their Qt windows on the demo
// company, drawn offscreen: a new policy of two shareholders at 60 and 40
// typed in and saved, and demo credit 1's refinancing with its schedule.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "loans/credit_records.h"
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

// Adds nothing to CreditosDemoScreens: its SetUp gives the test the migrated demo database, user
// ana in company 1 and the demo day.
class PoliticaScreens : public testing::CreditosDemoScreens {};

// The policy is saved through the first form and checked in its list; the refinancing is compared
// as data with the routine's rows before the second form shows it. Both forms share one backend
// and one list of messages.
TEST_F(PoliticaScreens, ANewPolicyOfTwoShareholdersAndARefinancedCredit) {
  qt::QtBackend backend;
  teskal::testing::AceptarMensajes respuestas;
  // A reference, not a copy: the check at the end sees what has been gathered up to that moment.
  const std::vector<std::string>& mensajes = respuestas.textos;

  forms::OpenResult r = backend.open("FRMPOLITICA", "LOANDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& f = *r.form;
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  // The demo's two policies; Insert on the list starts a new one.
  ASSERT_EQ(f.grid("TABPOL").rows(), 3);
  hl::focus(f, "TABPOL");
  hl::keyUp(f, 45);
  hl::type(f, "TXTNOM", "SOCIOS INVERSIONISTAS 2026");
  auto& acc = f.grid("TABACCION");
  const char* socios[][2] = {{"79456123", "60"}, {"900654321", "40"}};
  // Insert with the focus on TABACCION adds the row, so the focus is given again on each pass. The
  // two shares add up to 100.
  for (const auto& s : socios) {
    hl::focus(f, "TABACCION");
    hl::keyUp(f, 45);
    // Read after the Insert, since the new row is the last one: with rows() at 3 it is row 2.
    const int fila = acc.rows() - 1;
    EXPECT_TRUE(hl::editCell(f, "TABACCION", fila, 0, s[0]));
    EXPECT_TRUE(hl::editCell(f, "TABACCION", fila, 1, s[1]));
  }
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("politica_nueva")));
  hl::click(f, "CMD-SALVAR");
  // The heading row, the demo's two policies and the new one make 4, which puts the new policy in
  // row 3.
  ASSERT_EQ(f.grid("TABPOL").rows(), 4);
  EXPECT_EQ(f.grid("TABPOL").textMatrix(3, 1), "SOCIOS INVERSIONISTAS 2026");
  hl::clickCell(f, "TABPOL", 3, 1);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("politica_guardada")));
  hl::closeBox(f);

  // Credit 1's refinancing as its loan form's button shows it; the demo's
  // instalments are the schedule routine's for that refinancing.
  data::Connection c(connectionText());
  // The refinancing's own header supplies the routine's four arguments, so the two schedules start
  // from the same amount, term, rate and date.
  data::Recordset cab(c,
                      "SELECT credr_valcred, credr_cuotas, credr_tasa, credr_fecha FROM "
                      "cred_creditos_cabr WHERE empresa = 1 AND id_cred = 1");
  ASSERT_FALSE(cab.eof());
  const std::string llamada = "CALL sp_calcula_cuotascredito(" +
                              std::to_string(cab["credr_valcred"].int64()) + "," +
                              cab["credr_cuotas"].str() + "," + cab["credr_tasa"].str() + ",'" +
                              cab["credr_fecha"].str() + "')";
  std::vector<std::string> rutina, demo;
  {
    // The block ends this recordset before the next query runs on the same connection.
    data::Recordset rs(c, llamada);
    // Each row becomes one string of number, date and four amounts as whole numbers, so both
    // sources compare directly and a mismatch prints readable rows.
    for (; !rs.eof(); rs.moveNext())
      rutina.push_back(
          rs["tmp_num"].str() + " " + rs["tmp_fec"].str() + " " +
          std::to_string(rs["tmp_cuota"].int64()) + " " + std::to_string(rs["tmp_cap"].int64()) +
          " " + std::to_string(rs["tmp_int"].int64()) + " " + std::to_string(rs["tmp_sf"].int64()));
  }
  // The strings must be built in the same field order as above, and sorted by instalment because
  // the comparison goes by position. It counts on credit 1 having a single refinancing: the join
  // would gather the instalments of several.
  data::Recordset det(c,
                      "SELECT d.* FROM cred_creditos_detr d JOIN cred_creditos_cabr r "
                      "ON r.id1 = d.credr_id WHERE r.empresa = 1 AND r.id_cred = 1 "
                      "ORDER BY d.cred_cuota");
  for (; !det.eof(); det.moveNext())
    demo.push_back(det["cred_cuota"].str() + " " + det["cred_feccta"].str() + " " +
                   std::to_string(det["cred_valcta"].int64()) + " " +
                   std::to_string(det["cred_cap"].int64()) + " " +
                   std::to_string(det["cred_int"].int64()) + " " +
                   std::to_string(det["cred_sf"].int64()));
  EXPECT_EQ(demo, rutina);

  // The credit is handed over in the form's entry record, so it is set before the form is opened.
  frmverrefinLinkageEntrada().credito = 1;
  forms::OpenResult v = backend.open("FRMVERREFIN", "LOANDESK.DLL");
  ASSERT_TRUE(v) << v.message;
  qt::FormWindow* wv = backend.windowOf(*v.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wv));
  // The view holds three rows more than there are instalments: six instalments would give 9.
  EXPECT_EQ(v.form->grid("TABCUOTAS").rows(), 1 + 2 + static_cast<int>(demo.size()));
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(wv, shot("refinanciaciones_credito")));
  hl::closeBox(*v.form);
  respuestas.detener();
  EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);

  // The names repeat those saved above; a picture renamed there has to be renamed here.
  expectPicture(shot("politica_nueva"), {590, 520});
  expectPicture(shot("politica_guardada"), {590, 520});
  expectPicture(shot("refinanciaciones_credito"), {970, 680});
}

}  // namespace
}  // namespace teskal::loans
