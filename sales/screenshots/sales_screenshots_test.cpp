// The sales browser and its two tools as a person sees them, on the demo
// company with a document of every class this month: the browser on each
// class's month, the release of an invoice number and the invoice check with
// a validated and a voided invoice, drawn by the Qt renderer offscreen and
// saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/navegador/frmchekfactura.h"
#include "sales/navegador/frmliberafac.h"
#include "sales/navegador/frmven.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

class SalesScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;

 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    unsetenv("TeskalERP");  // the pictures beside the test program
    teskal::testing::migrarDemo(db().name());
    // Besides the demo's invoices and delivery note: a quotation, an order and
    // a credit note of this month.
    data::Connection root(connectionText());
    data::Recordset hoy(root,
                        "SELECT YEAR(CURDATE()) AS y, DATE_FORMAT(CURDATE(), '%Y/%m/01') "
                        "AS dia");
    anio_ = static_cast<int>(hoy["y"].int64());
    dia_ = hoy["dia"].str();
    root.execute("INSERT INTO movinv_cab_" + std::to_string(anio_) +
                     " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_estado, cab_suc, "
                     "crea_usuario) VALUES (1, 'CT', '1', ?, '08:30:00', 900321457, 'Activo', "
                     "'00001', 'admin'), (1, 'PD', '1', ?, '08:50:00', 830114562, 'Activo', "
                     "'00001', 'admin'), (1, 'NC', '1', ?, '16:20:00', 900321457, 'Activo', "
                     "'00001', 'admin')",
                 {dia_, dia_, dia_});
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().clear();
    linkageEmpresa().elegida = "S";
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
    linkageUsuario().clear();
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageVer().clear();
    linkageVer().version = "TeskalERP 2026.1";
  }

  template <class F>
  std::pair<std::shared_ptr<F>, qt::FormWindow*> mostrar(qt::QtBackend& backend) {
    auto f = std::make_shared<F>();
    return {f, sales::testing::mostrar(backend, f)};
  }
  void foto(qt::FormWindow* ventana, const char* nombre, int ancho, int alto) {
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {ancho, alto});
  }

  int anio_ = 0;
  std::string dia_;
};

TEST_F(SalesScreens, TheBrowserOnEachClassOfTheMonth) {
  qt::QtBackend backend;
  auto [f, ventana] = mostrar<sales::FRMVEN>(backend);
  ASSERT_NE(ventana, nullptr);
  forms::headless::pickDate(*f, "Calendario", dia_);
  forms::headless::click(*f, "ChkMes");
  const std::pair<const char*, const char*> clases[] = {
      {"AMCBCOT", "ventas_cotizaciones"}, {"AMCBPED", "ventas_pedidos"},
      {"AMCBREM", "ventas_remisiones"},   {"AMCBFAC", "ventas_facturas"},
      {"AMCBDEV", "ventas_devoluciones"},
  };
  for (const auto& [boton, nombre] : clases) {
    SCOPED_TRACE(nombre);
    forms::headless::click(*f, boton);
    EXPECT_GT(f->grid("tabven").rows(), 1) << "a document of the class this month";
    // The hour's 12-hour text in its column of the form's design, 765 twips.
    auto* tabla = ventana->widgetOf("tabven")->findChild<QTableView*>();
    if (!tabla) tabla = qobject_cast<QTableView*>(ventana->widgetOf("tabven"));
    ASSERT_NE(tabla, nullptr);
    const QString hora = QString::fromStdString(f->grid("tabven").displayText(1, 5));
    EXPECT_EQ(hora.size(), 11) << hora.toStdString();
    EXPECT_EQ(tabla->columnWidth(5), 765 / 15);
    foto(ventana, nombre, 960, 600);
  }
  f->close();
}

TEST_F(SalesScreens, TheSecondBrowserOnTheMonthsInvoices) {
  qt::QtBackend backend;
  auto [f, ventana] = mostrar<sales::FRMVENAV>(backend);
  ASSERT_NE(ventana, nullptr);
  forms::headless::pickDate(*f, "Calendario", dia_);
  forms::headless::click(*f, "ChkMes");
  forms::headless::click(*f, "AMCBCOT");
  EXPECT_GT(f->grid("tabven").rows(), 1) << "a quotation this month";
  foto(ventana, "ventas_segundo_navegador", 960, 600);
  f->close();
}

TEST_F(SalesScreens, TheReleaseOfAnInvoiceNumber) {
  qt::QtBackend backend;
  auto [f, ventana] = mostrar<sales::FrmLiberaFac>(backend);
  ASSERT_NE(ventana, nullptr);
  std::string tipo = "FV";
  tipo.resize(20, ' ');
  forms::headless::choose(*f, "CBOCOM", tipo);
  forms::headless::type(*f, "TxtNUM", "1");
  foto(ventana, "liberar_factura", 340, 160);
  f->close();
}

TEST_F(SalesScreens, TheInvoiceCheckWithAValidatedAndAVoidedInvoice) {
  qt::QtBackend backend;
  auto [f, ventana] = mostrar<sales::FrmChekFactura>(backend);
  ASSERT_NE(ventana, nullptr);
  forms::headless::pickDate(*f, "FecFac", dia_);
  // The demo's two invoices, the three of the invoicing reports and the point
  // of sale's three sales of the day (voucher, cash and card).
  const auto& g = f->grid("VsFlexvbFac");
  ASSERT_EQ(g.rows(), 9);
  forms::headless::type(*f, "TxtBarra", "FV   -990000000");  // the demo's invoice
  forms::headless::press(*f, forms::vk::kReturn);
  int fila = 0;
  for (int r = 1; r < g.rows(); ++r)
    if (g.textMatrix(r, 1) == "FV" && g.textMatrix(r, 2) == "990000000") fila = r;
  ASSERT_GT(fila, 0);
  EXPECT_EQ(g.textMatrix(fila, 9), "1");
  foto(ventana, "chequeo_facturas", 1100, 560);
  f->close();
}

}  // namespace
