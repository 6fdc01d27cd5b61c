// The payment dialogs of the point of sale as the cashier sees them, drawn by
// the Qt renderer offscreen: the cash, card and gift-voucher dialogs with an
// amount typed, saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <memory>

#include "common/pos_records.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "pos/frmbono.h"
#include "pos/frmefectivo.h"
#include "pos/frmtcred.h"
#include "pos/pos_forms.h"
#include "tests/support/screenshot_test.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Opens the dialog, types as a person does, takes its picture and closes it
// with the window's button (nothing is accepted).
void fotografiar(std::shared_ptr<forms::Form> dialogo, const char* valor, const char* concepto,
                 const char* nombre) {
  bool hecho = false;
  QTimer cajero;
  cajero.setInterval(100);
  QObject::connect(&cajero, &QTimer::timeout, [&] {
    auto* w = qobject_cast<qt::FormWindow*>(QApplication::activeModalWidget());
    if (hecho || !w || !w->isVisible()) return;
    hecho = true;
    if (!QTest::qWaitForWindowActive(w)) ADD_FAILURE() << nombre << " never became active";
    if (concepto) QTest::keyClicks(w->widgetOf("TxtConcepto"), concepto);
    QWidget* caja = w->widgetOf("TxtValor");
    caja->setFocus();
    QTest::qWait(50);
    if (auto* l = qobject_cast<QLineEdit*>(caja)) l->selectAll();
    QTest::keyClicks(caja, valor);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre)));
    w->close();
  });
  cajero.start();
  forms::show(std::move(dialogo), nullptr, true);
  cajero.stop();
  EXPECT_TRUE(hecho) << nombre;
}

TEST(PosPaymentScreens, CashCardAndVoucherDialogs) {
  qt::application();
  qt::QtBackend backend;
  pos::registerPosForms();
  lkEfectivo().valor = 0;
  lkTarjeta().clear();
  lkTarjeta().total = Decimal(47600);
  fotografiar(std::make_shared<pos::FRMEFECTIVO>(), "50000", nullptr, "pos_efectivo");
  fotografiar(std::make_shared<pos::FRMTCRED>(), "20000", "APROB 004512", "pos_tarjeta");
  fotografiar(std::make_shared<pos::FRMBONO>(), "27600", "P-0024", "pos_bono");
  EXPECT_TRUE(lkTarjeta().valor.value().isZero()) << "closed without accepting";
  expectPicture(shot("pos_efectivo"), {360, 120}, 5);
  expectPicture(shot("pos_tarjeta"), {400, 180}, 5);
  expectPicture(shot("pos_bono"), {400, 180}, 5);
}

}  // namespace
