// An electronic invoice as a person saves it from Ventas: the line typed,
// paid in cash, "Salvar" pressed; the document is signed, sent to the
// authority's stand-in and accepted, its answer shown; then the report
// program shows the printout with its QR. Everything runs as built (the
// print class, XSIGNER, TAXWIRE, KWX2PDF, kwx), drawn by the Qt renderer
// offscreen and saved under build/<preset>/screenshots, with the whole
// printed page as the report program lays it out.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/process.h"
#include "platform/os/secret_box.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "sales/factura/frmfactura.h"
#include "sales/screenshots/captura_screens.h"
#include "sales/screenshots/documento_electronico.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = forms::headless;
namespace fs = std::filesystem;

namespace {

using sales::testing::entrar;

namespace electronico = teskal::testing::electronico;
using teskal::testing::expectPicture;
using teskal::testing::shot;

// Runs one invoice through capture, signing, the authority's answer and printing. SetUp fixes the
// day and prepares a working folder, the test fills the database and that folder, and the checks
// then read the stored result from both. folder_ is the link between these steps: the
// certificates, the QR image and the report's data file are all found beneath it.
class ElectronicInvoiceScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The pictures' day, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    // The second name is also the one used for the printout's picture in the test, so the two have
    // to change together.
    folder_ = electronico::prepararProgramas("teskal-factura-fe", "factura_electronica_impresa");
  }
  // GoogleTest calls this even when an ASSERT has ended the test early, so the folder is dealt
  // with and the fixed day does not carry over to later tests in the same process.
  void TearDown() override {
    electronico::quitarProgramas(folder_);
    forms::fixToday({});
  }

  fs::path folder_;
};

TEST_F(ElectronicInvoiceScreens, AnElectronicInvoiceAcceptedAndPrintedWithItsQr) {
  // The company's certificate, from the test authority TAXWIRE is configured with.
  const auto certs = taxwire::prueba::hacerCertificados(folder_, "firma", "901458732", "clave-p12");
  // An empty path means no certificate was made, and the configuration row below would then point
  // at nothing.
  ASSERT_FALSE(certs.p12.empty());
  const std::string p12 = certs.p12.string();
  // The environment is inherited by child processes, so the variable has to be set before the
  // programs are started by the save. The last argument replaces a value already present.
  setenv("TESKAL_TAXWIRE_CA", certs.autoridad.c_str(), 1);
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  // Widened to long long to serve as a bound parameter, both for the yearly tables and for the
  // year of the accounts.
  const long long anio = hoy.year;
  root.execute("CALL sp_crear_tablas_anio(?)", {anio});
  root.execute(
      "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
      "departamento, municipio, email, resp_iva) VALUES (1, 901458732, 8, '31', "
      "'COMERCIALIZADORA ANDINA S.A.S.', 'CALLE 72 No. 10-34', '6017458200', '11', '001', "
      "'ventas@andina.co', 1)");
  // The next number, 990000100, lies within the authorised range 990000000 to 995000000, and the
  // fixed day 2025-03-18 lies between the two dates of the resolution. Moving one of these values
  // outside its limits changes the case being tested.
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, "
      "com_prox, com_fac_res, com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin, "
      "com_plantillaf, com_fe_cltec) VALUES (1, 'FE', 'FACTURA ELECTRÓNICA DE VENTA', 1, 1, "
      "990000100, '18760000001', 'SETP', 20190119, 20990119, 990000000, 995000000, "
      "'COMFAC.KWX', 'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c')");
  // The certificate's path and the sealed value are bound as parameters, as both are known only at
  // run time. The certificate password must be the one given to hacerCertificados above.
  root.execute(
      "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail, "
      "fe_sw_id, fe_sw_pin, fe_sw_amb, fe_cert_ruta, fe_cert_pwdpri, fe_mail_user) VALUES (1, "
      "60000, 60000, 60000, '56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', ?, '2', ?, "
      "'clave-p12', 'ventas@andina.co')",
      {teskal::os::sealSecret("12345"), p12});
  // The branch names FE as its invoice voucher, and the customer below belongs to branch 01. That
  // chain ties the typed customer to the electronic voucher.
  root.execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, centro, zona, vendedor, lp, suc_fac) "
      "VALUES (1, '01', 'PRINCIPAL', 'C01', 'Z1', 0, 1, 'FE')");
  root.execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'CENTRO')");
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_tipo_caja, "
      "puc_tipo_cxc, puc_tipo_fpago) VALUES (1, ?, '11050500000000000000', "
      "'11220000000000000000', 'CAJA GENERAL', 'aux', 1, 0, 1)",
      {anio});
  // This is the family's income account 413501 written out to the full 20 digits.
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (1, ?, "
      "'41350100000000000000', 'VENTAS', 'aux')",
      {anio});
  // The second row is the salesperson whose number the customer's TER_VENDEDOR holds, so both are
  // inserted together.
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL, "
      "TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA, TER_SUC, TER_ZON, TER_VENDEDOR, "
      "TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL) VALUES (900321457, 1, '31', "
      "'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', '6016234455', '11', '001', "
      "'compras@elporvenir.com.co', 1, '01', 'Z1', 79845123, 0, 1, 20000000), (79845123, 0, "
      "'13', 'CARLOS ANDRÉS MEJÍA', '', '', '', '', '', 0, '', '', 0, 0, 1, 0)");
  root.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
      "(1, 2, 'SERVICIOS', 1, 0)");
  root.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES (1, 'SER', "
      "'SERVICIOS', '413501')");
  root.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'MANT-01', 'MANTENIMIENTO PREVENTIVO "
      "EQUIPOS', 'SER', 0, '', 185000, 100)");
  // The date is packed as yyyymmdd: 2025 x 10000 + 3 x 100 + 18 = 20250318. The LL suffix makes
  // the arithmetic long long.
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);
  // The same tax number as in the company row and the certificate, here with leading blanks and
  // thousands separators.
  linkageOtrosEmpresa().nit = "  901,458,732";

  qt::QtBackend backend;
  auto f = std::make_shared<sales::FRMFACTURA>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  // Everything after this depends on the form having taken the voucher as electronic, so the test
  // ends here if it has not.
  ASSERT_TRUE(f->st.electronica);
  entrar(*f, "TxtIDCliente", "900321457");
  entrar(*f, "TxtCod", "MANT-01");
  // The warehouse is typed just when the form leaves its box open for this product.
  if (f->text("TxtBod").enabled()) entrar(*f, "TxtBod", "2");
  entrar(*f, "TxtCantidad", "2");
  hl::click(*f, "CMDADD");
  // Gives the events raised by the click time to run before the total is read.
  QTest::qWait(20);
  // 2 x 185000 = 370000, with no tax added to the line.
  ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal::fromString("370000"));
  EXPECT_EQ(f->grid("VSFPago").textMatrix(1, 0), "Contado");
  QTest::qWait(150);
  // The capture has to be pictured now, because a successful save closes the form.
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("factura_electronica_captura")));

  // The person reads each message and presses its button; the authority's
  // answer is kept as a picture.
  const auto mensajes = electronico::salvarLeyendo(*f, shot("factura_electronica_respuesta"));

  // The count is asserted before the entries are read by index; on failure the texts themselves
  // are printed.
  ASSERT_EQ(mensajes.size(), 2u) << ::testing::PrintToString(mensajes);
  // rfind with position 0 can match just at the start, so a result of 0 means that the message
  // begins with this text.
  EXPECT_EQ(mensajes[0].rfind("Respuesta DIAN : true", 0), 0u) << mensajes[0];
  EXPECT_NE(mensajes[0].find("ha sido autorizada"), std::string::npos) << mensajes[0];
  EXPECT_EQ(mensajes[1].rfind("Respuesta Envio: Mensaje para compras@elporvenir.com.co", 0), 0u)
      << mensajes[1];
  EXPECT_FALSE(f->isOpen());
  data::Recordset fe(root, "SELECT fe_final, img_nom FROM movinv_cab_fe");
  // The fields below can be read only if the save left a row for the electronic document.
  ASSERT_FALSE(fe.eof());
  EXPECT_EQ(fe["fe_final"].str(), "true");
  // The row stores the image's file name alone; its folder is under the profile's temp directory
  // inside folder_.
  EXPECT_TRUE(fs::is_regular_file(folder_ / "perfil" / "temp" / "teskalqr" / fe["img_nom"].str()));

  // The printout is shown by another program, so its picture is waited for before the checks that
  // follow open it.
  electronico::esperarImpresa(shot("factura_electronica_impresa"));
  expectPicture(shot("factura_electronica_captura"), {900, 600});
  expectPicture(shot("factura_electronica_respuesta"), {200, 80});
  expectPicture(shot("factura_electronica_impresa"), {600, 400});

  // The whole page of that data file as the report program lays it out:
  // the footer with the QR, the CUFE and the authority's date (the folder
  // also holds the capture's prior-document line file).
  std::vector<fs::path> datos;
  // The extension is compared exactly, capitals included, which leaves the other files of the
  // folder out.
  for (const auto& e : fs::directory_iterator(folder_ / "perfil" / "temp" / "teskalkwx"))
    if (e.path().extension() == ".KWD") datos.push_back(e.path());
  // Exactly one data file is expected, so that datos[0] is certain to be this invoice's.
  ASSERT_EQ(datos.size(), 1u);
  std::string error;
  // On failure the result tests false and error holds the reason, which the assertion prints.
  auto informe = report::Report::open(datos[0], error);
  ASSERT_TRUE(informe) << error;
  const auto pagina = informe->page(0);
  ASSERT_TRUE(pagina);
  EXPECT_TRUE(report::renderPage(*pagina, 96).save(shot("factura_electronica_pagina")));
  expectPicture(shot("factura_electronica_pagina"), {700, 1000});
}

}  // namespace
