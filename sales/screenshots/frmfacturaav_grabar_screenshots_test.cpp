// An electronic travel invoice as a person saves it: its lines typed, the
// ticket's airline chosen, paid in cash, "Actualizar Tablas" pressed; the
// document is signed, sent to the authority's stand-in and accepted, then
// printed. Everything runs as built, drawn by the Qt renderer offscreen and
// saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/process.h"
#include "platform/os/secret_box.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "sales/factura/frmfacturaav.h"
#include "sales/screenshots/captura_screens.h"
#include "sales/screenshots/documento_electronico.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = forms::headless;
namespace fs = std::filesystem;

namespace {

using sales::testing::entrar;
using teskal::testing::AlAbrirseYCerrar;
using teskal::testing::escribir;
using teskal::testing::guardar;
using teskal::testing::pulsar;

namespace electronico = teskal::testing::electronico;
using teskal::testing::expectPicture;
using teskal::testing::shot;

class TravelInvoiceSavedScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The pictures' day, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    folder_ = electronico::prepararProgramas("teskal-factura-viajes", impresa());
  }
  // Where the report program leaves the printout: each suite its own, as the
  // suites run side by side and one would read the other's half written.
  virtual const char* impresa() const { return "factura_viajes_grabada_impresa"; }
  void TearDown() override {
    electronico::quitarProgramas(folder_);
    forms::fixToday({});
  }

  fs::path folder_;

  // A travel agency as the pictures show it: its electronic invoice type,
  // signer settings (the certificate `p12`), branch, zone, cash account,
  // income and VAT accounts, a customer with its seller, an airline linked as
  // principal, a service warehouse and an air ticket and a hotel night.
  static void agencia(data::Connection& root, long long anio, const std::string& p12) {
    root.execute("CALL sp_crear_tablas_anio(?)", {anio});
    root.execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
        "departamento, municipio, email, resp_iva) VALUES (1, 901458732, 8, '31', "
        "'VIAJES DEL CARIBE S.A.S.', 'CALLE 72 No. 10-34', '6017458200', '11', '001', "
        "'ventas@viajescaribe.co', 1)");
    root.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, "
        "com_prox, com_fac_res, com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin, "
        "com_plantillaf, com_fe_cltec) VALUES (1, 'FE', 'FACTURA ELECTRÓNICA DE VIAJES', 1, 1, "
        "990000100, '18760000001', 'SETP', 20190119, 20990119, 990000000, 995000000, "
        "'COMFAC.KWX', 'fc8eac422eba16e22ffd8c6f94b3f40a6e38162c')");
    root.execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail, "
        "fe_sw_id, fe_sw_pin, fe_sw_amb, fe_cert_ruta, fe_cert_pwdpri, fe_mail_user) VALUES (1, "
        "60000, 60000, 60000, '56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', ?, '2', ?, "
        "'clave-p12', 'ventas@viajescaribe.co')",
        {teskal::os::sealSecret("12345"), p12});
    root.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, centro, zona, vendedor, lp, suc_fac) "
        "VALUES (1, '01', 'PRINCIPAL', 'C01', 'Z1', 0, 1, 'FE')");
    root.execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z1', 'CENTRO')");
    root.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_tipo_caja, "
        "puc_tipo_cxc, puc_tipo_fpago) VALUES (1, ?, '11050500000000000000', "
        "'11220000000000000000', 'CAJA GENERAL', 'aux', 1, 0, 1)",
        {anio});
    for (const char* c : {"413595", "240801"})
      root.execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES (1, ?, "
          "RPAD(?, 20, '0'), 'CUENTA', 'aux')",
          {anio, c});
    root.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
    root.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL, "
        "TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA, TER_SUC, TER_ZON, TER_VENDEDOR, "
        "TER_DIAS_CREDITO, TER_LPRECIO, TER_CUPO_LOCAL) VALUES (900321457, 1, '31', "
        "'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', '6016234455', '11', '001', "
        "'compras@elporvenir.com.co', 1, '01', 'Z1', 79845123, 0, 1, 20000000), (79845123, 0, "
        "'13', 'CARLOS ANDRÉS MEJÍA', '', '', '', '', '', 0, '', '', 0, 0, 1, 0), (900444111, 1, "
        "'31', 'AEROLÍNEA DEL CARIBE S.A.', '', '', '11', '001', '', 1, '', '', 0, 0, 1, 0)");
    root.execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (900444111, 25)");
    root.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 2, 'SERVICIOS', 1, 0)");
    root.execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES (1, 'VIA', "
        "'SERVICIOS DE VIAJE', '413595')");
    root.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_iva, art_ing_ter, art_pre_vta1, art_tope_desc) VALUES (1, 'TK-NAL', 'TIQUETE AÉREO "
        "NACIONAL', 'VIA', 0, '', 1, 450000, 100), (1, 'HT-CTG', 'NOCHE HOTEL CARTAGENA', 'VIA', "
        "0, '19', 0, 380000, 100)");
  }

  // A line typed and added in the capture; `mandante` the principal's entry.
  static void agregar(sales::FRMFACTURAAV& f, const char* cod, const char* cant, int mandante) {
    entrar(f, "TxtCod", cod);
    if (f.text("TxtBod").enabled()) entrar(f, "TxtBod", "2");
    entrar(f, "TxtCantidad", cant);
    if (mandante >= 0) hl::chooseIndex(f, "cbomandante", mandante);
    hl::click(f, "CMDADD");
  }
};

// An electronic travel invoice saved as a person saves it: an air ticket
// sold for its airline and a hotel night typed, paid in cash, "Actualizar
// Tablas" pressed; signed, sent to the authority's stand-in and accepted,
// its answer shown; then the report program shows the printout.
TEST_F(TravelInvoiceSavedScreens, AnElectronicTravelInvoiceSavedAcceptedAndPrinted) {
  const auto certs = taxwire::prueba::hacerCertificados(folder_, "firma", "901458732", "clave-p12");
  ASSERT_FALSE(certs.p12.empty());
  setenv("TESKAL_TAXWIRE_CA", certs.autoridad.c_str(), 1);
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  const long long anio = hoy.year;
  agencia(root, anio, certs.p12.string());
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);
  linkageEmpresa().tipo = "zaraveva";
  linkageEmpresa().nombre = "VIAJES DEL CARIBE S.A.S.";
  linkageOtrosEmpresa().nit = "  901,458,732";

  qt::QtBackend backend;
  auto f = std::make_shared<sales::FRMFACTURAAV>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  ASSERT_TRUE(f->st.electronica);
  entrar(*f, "TxtIDCliente", "900321457");
  agregar(*f, "TK-NAL", "2", 0);
  agregar(*f, "HT-CTG", "2", -1);
  QTest::qWait(20);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  // The accounting preview the line capture keeps for these lines.
  auto& previa = f->grid("VsFlexContab");
  ASSERT_GT(previa.rows(), 1);
  ASSERT_EQ(f->text("TxtTOTAL").value(), Decimal(1804400));
  EXPECT_EQ(f->grid("VSFPago").textMatrix(1, 0), "Contado");
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("factura_viajes_grabada_captura")));

  const auto mensajes = electronico::salvarLeyendo(*f, shot("factura_viajes_grabada_respuesta"));
  ASSERT_FALSE(mensajes.empty());
  EXPECT_EQ(mensajes[0].rfind("Respuesta DIAN : true", 0), 0u) << mensajes[0];
  EXPECT_FALSE(f->isOpen());
  data::Recordset det(root, "SELECT det_mandante FROM movinv_det_" + std::to_string(anio) +
                                " WHERE det_cod = 'TK-NAL'");
  ASSERT_FALSE(det.eof());
  EXPECT_EQ(det[0].int64(), 900444111);

  electronico::esperarImpresa(shot("factura_viajes_grabada_impresa"));
  expectPicture(shot("factura_viajes_grabada_captura"), {900, 600});
  expectPicture(shot("factura_viajes_grabada_respuesta"), {200, 80});
  expectPicture(shot("factura_viajes_grabada_impresa"), {600, 400});
}

// A travel invoice's payments as a person captures them: an invoice discount
// of 5 % from the total's menu; cash, the customer's advance and credit in
// the payment grid; then the balance financed in the financing dialog.
class TravelInvoicePaymentScreens : public TravelInvoiceSavedScreens {  // a database of its own
  const char* impresa() const override { return "factura_viajes_pago_impresa"; }
};

TEST_F(TravelInvoicePaymentScreens, ATravelInvoicesDiscountPaymentsAndFinancing) {
  const auto certs = taxwire::prueba::hacerCertificados(folder_, "firma", "901458732", "clave-p12");
  ASSERT_FALSE(certs.p12.empty());
  data::Connection root(connectionText());
  const forms::Date hoy = forms::Date::today();
  const long long anio = hoy.year;
  agencia(root, anio, certs.p12.string());
  // The receivable, the customers' advances and the interest account; an
  // advance of 500,000 the customer paid with receipt RC 77.
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
      "puc_tipo_cxc, puc_tipo_antc, puc_tipo_fpago, puc_tipo_interes) VALUES "
      "(1, ?, '13050500000000000000', '11220000000000000000', 'CLIENTES NACIONALES', 'aux', "
      "'Deb', 1, 0, 1, 0), (1, ?, '28050500000000000000', '11220000000000000000', 'ANTICIPOS DE "
      "CLIENTES', 'aux', 'Cre', 0, 1, 1, 0), (1, ?, '42100500000000000000', "
      "'11220000000000000000', 'INTERESES DE FINANCIACIÓN', 'aux', 'Cre', 0, 0, 0, 1)",
      {anio, anio, anio});
  const std::string a = std::to_string(anio);
  root.execute("INSERT INTO movctb_cab_" + a +
                   " (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES (1, 'RC', '77', ?, "
                   "'Activo')",
               {a + "-03-01"});
  root.execute("INSERT INTO movctb_det_" + a +
               " (mov_id, lmov_cta, lmov_ter, lmov_debito, lmov_credito, lmov_suc) VALUES "
               "(LAST_INSERT_ID(), '280505', 900321457, 0, 500000, '01')");
  root.execute("INSERT INTO movctb_doc_" + a +
               " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) SELECT mov_id, lmov_id, 'RC', '77' FROM "
               "movctb_det_" +
               a + " WHERE lmov_id = LAST_INSERT_ID()");
  sales::testing::sesionDeCaptura(connectionText(), hoy.year * 10000LL + hoy.month * 100 + hoy.day);
  linkageEmpresa().tipo = "zaraveva";
  linkageEmpresa().nombre = "VIAJES DEL CARIBE S.A.S.";

  qt::QtBackend backend;
  auto f = std::make_shared<sales::FRMFACTURAAV>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  entrar(*f, "TxtIDCliente", "900321457");
  agregar(*f, "TK-NAL", "2", 0);
  agregar(*f, "HT-CTG", "2", -1);
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);

  {
    AlAbrirseYCerrar descuento("FrmDescuentoFac", [](qt::FormWindow* w) {
      escribir(w, "TxtPorDesc", "5");
      guardar(w, "factura_viajes_descuento_dialogo");
      pulsar(w, "CMD-ACEPTAR");
    });
    teskal::testing::menuContextual(ventana, "TxtTOTAL", "Descuento Factura");
    ASSERT_TRUE(descuento.hecho());
  }
  // 5 % of 900,000 and of 760,000.
  EXPECT_EQ(f->text("TXTTOTDESC").value(), Decimal(83000));
  const Decimal total = f->text("TxtTOTAL").value();

  auto& pago = f->grid("VSFPago");
  // Insert adds a payment row: three in all.
  hl::focus(*f, "VSFPago");
  for (int i = 0; i < 2; ++i) hl::keyUp(*f, forms::vk::kInsert);
  ASSERT_EQ(pago.rows(), 4);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, "300000"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 0, "Anticipo"));
  hl::clickCell(*f, "VSFPago", 2, 2);
  ASSERT_TRUE(hl::openCell(*f, "VSFPago", 2, 2));
  ASSERT_EQ(f->st.documentosAnticipo.size(), 1u);
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 2, f->st.documentosAnticipo[0]));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 2, 3, "500000"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 3, 0, "Crédito"));
  ASSERT_TRUE(hl::editCell(*f, "VSFPago", 3, 3, (total - Decimal(800000)).toString(2)));
  EXPECT_EQ(f->text("TxtTOTALREC").value(), total);
  // Each row's account shows its whole entry, laid out as text, whatever its form.
  auto* tabla = qobject_cast<QTableView*>(ventana->widgetOf("VSFPago"));
  if (!tabla) tabla = ventana->widgetOf("VSFPago")->findChild<QTableView*>();
  ASSERT_NE(tabla, nullptr);
  QTest::qWait(50);  // the rows Insert added reach the window
  const char* nombres[] = {"CAJA GENERAL", "ANTICIPOS DE CLIENTES", "CLIENTES NACIONALES"};
  for (int r = 0; r < 3; ++r) {
    const QModelIndex celda = tabla->model()->index(r, 1);
    EXPECT_EQ(celda.data(Qt::DisplayRole)
                  .toString()
                  .toStdString()
                  .rfind(nombres[r] + std::string(" "), 0),
              0u);
    EXPECT_TRUE(celda.data(Qt::TextAlignmentRole).toInt() & Qt::AlignLeft) << nombres[r];
  }
  guardar(ventana, "factura_viajes_pagos");

  {
    AlAbrirseYCerrar financia("FRMFACFINANCIADO", [](qt::FormWindow* w) {
      escribir(w, "TXT-VALORINI", "800000");
      escribir(w, "TXT-CUOTAS", "3");
      escribir(w, "TXT-INT", "24");
      pulsar(w, "BTN-CALCULAR");
      guardar(w, "factura_viajes_financiacion");
      pulsar(w, "BTN-ACEPTAR");
    });
    hl::click(*f, "CmdFinanciar");
    ASSERT_TRUE(financia.hecho());
  }
  EXPECT_EQ(f->check("ChkFinancia").value(), 1);
  EXPECT_FALSE(f->text("TxtValint").value().isZero());
  EXPECT_EQ(pago.rows(), 5);  // the down payment and three instalments
  guardar(ventana, "factura_viajes_financiada");
  f->requestClose(forms::CloseReason::Program);
}

}  // namespace
