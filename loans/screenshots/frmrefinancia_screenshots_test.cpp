// The refinancing form in its Qt window on the demo company, drawn
// offscreen: credit 4's open instalments as the credits list's "Refinanciar
// Crédito" opens them, the new schedule after a payment of 500,000 in six
// instalments, and, once saved, the refinancing in the refinancings view.
// Saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "loans/credit_records.h"
#include "loans/screenshots/creditos_demo_screens.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"

namespace teskal::loans {
namespace {

namespace hl = forms::headless;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class RefinanciaScreens : public testing::CreditosDemoScreens {};

TEST_F(RefinanciaScreens, ADemoCreditRefinancedWithAPayment) {
  qt::QtBackend backend;
  // Every message is kept; the confirmation is answered Yes.
  std::vector<std::string> mensajes;
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == QMessageBox::YesRole) return b->click();
    box->accept();
  });

  auto& e = frmrefinanciaLinkageEntrada();
  e.nit = 52413987;
  e.nombre = "GÓMEZ RESTREPO MARÍA FERNANDA";
  e.credito = 4;
  forms::OpenResult r = backend.open("FRMREFINANCIA", "LOANDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  forms::Form& f = *r.form;
  qt::FormWindow* w = backend.windowOf(f);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  ASSERT_EQ(f.grid("TABDOC").rows(), 4);
  EXPECT_EQ(f.text("TxtTotal").value().toString(2), "3000000.00");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("refinanciacion_documentos")));

  // "Fecha Base" shows its design date: the user types today's.
  {
    data::Connection c(conexionAdo().texto.trimmed());
    data::Recordset hoy(c, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')");
    hl::type(f, "TxtFecha", hoy[0].str());
  }
  hl::type(f, "TxtCuotas", "6");
  hl::type(f, "TxtAbono", "500000");
  hl::press(f, forms::vk::kReturn);
  ASSERT_EQ(f.grid("TABCUOTAS").rows(), 7);
  EXPECT_EQ(f.text("TxtTotal1").value().toString(2), "2500000.00");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(w, shot("refinanciacion_cuotas")));

  hl::click(f, "CMD-SALVAR1");
  for (int i = 0; i < 50 && f.isOpen(); ++i) QTest::qWait(100);
  EXPECT_FALSE(f.isOpen());

  frmverrefinLinkageEntrada().credito = 4;
  forms::OpenResult v = backend.open("FRMVERREFIN", "LOANDESK.DLL");
  ASSERT_TRUE(v) << v.message;
  qt::FormWindow* wv = backend.windowOf(*v.form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(wv));
  EXPECT_EQ(v.form->grid("TABCUOTAS").rows(), 1 + 2 + 6);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(wv, shot("refinanciacion_vista")));
  hl::closeBox(*v.form);
  respuestas.detener();
  EXPECT_EQ(mensajes,
            (std::vector<std::string>{"Está seguro de generar la nueva financiación ?",
                                      "El registro se ha guardado y contabilizado con éxito"}));

  expectPicture(shot("refinanciacion_documentos"), {1170, 580});
  expectPicture(shot("refinanciacion_cuotas"), {1170, 580});
  expectPicture(shot("refinanciacion_vista"), {970, 680});
}

}  // namespace
}  // namespace teskal::loans
