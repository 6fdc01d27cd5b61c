// The invoice capture as a person sees it: a voucher type and a customer
// chosen, with the totals and the default payment of its work lines, drawn
// by the Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <set>

#include "common/capture_records.h"
#include "common/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/frmfactura.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

QString shot(const QString& name) {
  return QCoreApplication::applicationDirPath() + "/../screenshots/" + name + ".png";
}

class InvoiceScreens : public teskal::testing::DatabaseTest {};

TEST_F(InvoiceScreens, ACaptureWithItsCustomerTotalsAndPayment) {
  qt::application();
  data::Connection root(connectionText());
  const std::string anio = std::to_string(forms::Date::today().year);
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla) VALUES "
      "(1, 'FE', 'FACTURA ELECTRÓNICA DE VENTA', 1, 1), (1, 'FV', 'FACTURA DE VENTA', 1, 0)");
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_tipo_caja, "
      "puc_tipo_cxc, puc_tipo_fpago) VALUES (1, " +
      anio +
      ", '11050500000000000000', '11220000000000000000', 'CAJA GENERAL', 'aux', 1, 0, 1), (1, " +
      anio +
      ", '13050500000000000000', '11220000000000000000', 'CLIENTES NACIONALES', 'aux', 0, 1, 1)");
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_EMAIL, "
      "TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL) VALUES (900321457, "
      "'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', '6016234455', "
      "'compras@elporvenir.com.co', 30, 1, 20000000)");
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA S.A.S.";
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";
  linkageFrmmovven().modo = "N";
  const forms::Date hoy = forms::Date::today();
  linkageFrmmovven().fecha = hoy.year * 10000LL + hoy.month * 100 + hoy.day;

  qt::QtBackend backend;
  auto f = std::make_shared<sales::FRMFACTURA>();
  f->setLibrary("SALESDESK");
  forms::show(f, nullptr, false);
  qt::FormWindow* ventana = backend.windowOf(*f);
  ASSERT_NE(ventana, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
  forms::headless::focus(*f, "TxtIDCliente");
  forms::headless::type(*f, "TxtIDCliente", "900321457");
  forms::headless::press(*f, forms::vk::kReturn);
  const long long id = f->CREAR_CABEZA();
  f->text("TxtTmpId").setText(std::to_string(id));
  root.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_valoru, tmp_valort, "
      "tmp_valdesc, tmp_baseimp, tmp_codiva, tmp_poriva) VALUES "
      "(?, 'PAP-001', 10, 12500, 125000, 0, 125000, '01', 19), "
      "(?, 'TIN-045', 3, 48000, 144000, 14400, 129600, '01', 19)",
      {id, id});
  f->grid("VSFPago").setRows(2);
  f->TOTALIZAR_COMPROBANTE();
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("factura_captura")));
  QImage img(shot("factura_captura"));
  ASSERT_FALSE(img.isNull());
  EXPECT_GE(img.width(), 1000);
  std::set<QRgb> colores;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) colores.insert(img.pixel(x, y));
  EXPECT_GT(colores.size(), 10u);
  f->requestClose(forms::CloseReason::Program);
}

}  // namespace
