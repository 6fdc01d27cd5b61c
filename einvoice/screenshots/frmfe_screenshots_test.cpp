// The electronic-documents desk as a person sees it: the invoices of a month
// (issued layout), the documents received (the "Proveedores" layout), a
// payable's support document, the settings, the numbering resolutions, the
// numbering check, the origin connection and the two dialogs, drawn by the
// Qt renderer offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "common/session/session_records.h"
#include "einvoice/einvoice_records.h"
#include "einvoice/frmconexav.h"
#include "einvoice/frmconfig.h"
#include "einvoice/frmctrlnum.h"
#include "einvoice/frmdianresol.h"
#include "einvoice/frmfe.h"
#include "einvoice/frmveremail.h"
#include "einvoice/frmversoap.h"
#include "platform/data/connection.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/secret_box.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::guardar;
using teskal::testing::mostrar;
using teskal::testing::shot;

constexpr const char* kBiblioteca = "EINVDESK";

// The settings' secrets sealed under a key of the pictures' own.
class EinvoiceScreens : public teskal::testing::DatabaseTest {
 protected:
  // The key must be in the environment before the test body seals its first secret. The last
  // argument, 1, replaces a value already set, so the result does not depend on the machine's
  // environment.
  void SetUp() override {
    DatabaseTest::SetUp();
    setenv("TESKAL_CLAVE_SECRETOS", "Y2ubrrKyIFPfrGKnLLivJRawvdYqXORpvK8mf3HjaNL=", 1);
  }
  void TearDown() override { unsetenv("TESKAL_CLAVE_SECRETOS"); }
};

// One scenario in sequence: rows are seeded through SQL, the shared records are filled, then each
// form is opened, drawn and closed in turn. A form's rows and linkage record must be in place
// before its mostrar call. The row counts are asserted before the desk's and the resolutions'
// pictures, so a wrong list stops the test instead of being drawn.
TEST_F(EinvoiceScreens, TheDeskItsSettingsResolutionsNumberingAndDialogs) {
  data::Connection c(connectionText());
  // Comes first because the statements below need the tables of 2030, such as movinv_cab_2030, to
  // exist.
  c.execute("CALL sp_crear_tablas_anio(2030)");
  for (const char* t :
       {"movinv_cab_fe", "movinv_cab_fe_prv", "fe_config", "fe_rangos", "movinv_cab_2030"})
    c.execute(std::string("DELETE FROM ") + t);
  // Removes the rows of earlier runs, so the fixed codes and NITs can be inserted again and the
  // counts asserted later hold.
  c.execute("DELETE FROM mae_comprobantes WHERE empresa = 1");
  c.execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900321457, 830114562, 901245873)");
  // Each type carries its own mark: com_fac on FV, com_not on NC, com_fe_dsop on DS. Only FV has a
  // resolution and a range, 990000000 to 995000000, which holds the numbers of the invoices seeded
  // below.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
      "com_fac_tiponot, com_fe_cltec, com_fac_pref, com_fac_res, com_fac_fec, com_fac_ven, "
      "com_fac_ini, com_fac_fin, com_fe_dsop) VALUES "
      "(1, 'FV', 'FACTURA ELECTRÓNICA DE VENTA', 1, 0, '', 'fc8eac422eba16e22ffd8c6f94b3f40a', "
      "'SETP', '18760000001', 20190119, 20990119, 990000000, 995000000, 0),"
      "(1, 'NC', 'NOTA CRÉDITO', 0, 1, 'C', '', '', '', 0, 0, 0, 0, 0),"
      "(1, 'DS', 'DOCUMENTO SOPORTE ELECTRÓNICO', 0, 0, '', '', 'DSE', '', 0, 0, 0, 0, 1)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DEPTO, TER_MUNI, TER_EMAIL) VALUES "
      "(900321457, 'DISTRIBUIDORA EL PORVENIR S.A.S.', '11', '001', 'compras@elporvenir.com.co'),"
      "(830114562, 'PAPELERÍA Y SUMINISTROS LA 19 LTDA', '11', '001', 'ventas@papeleriala19.co'),"
      "(901245873, 'LOGÍSTICA ANDES TRANSPORTES S.A.S.', '11', '001', "
      "'operaciones@logisticaandes.co')");
  // Five invoices, each stopped at a different stage. flags has one digit per step in the order
  // given, so it must stay six characters long: "111111" has every step done, "111000" got as far
  // as the authority's answer, and "100000" has only its XML.
  const struct {
    int id;
    const char* num;
    long long nit;
    const char* flags;  // xml, firma, dian, qr, pdf, mail
    const char* final;
  } docs[] = {{9001, "990000000", 900321457, "111111", "true"},
              {9002, "990000001", 830114562, "111110", "true"},
              {9003, "990000002", 901245873, "111000", ""},
              {9004, "990000003", 900321457, "110000", ""},
              {9005, "990000004", 830114562, "100000", ""}};
  // Days run from 4 to 8, one per invoice. The date is built behind a fixed "0", which holds up to
  // day 9.
  int dia = 4;
  for (const auto& d : docs) {
    c.execute(
        "INSERT INTO movinv_cab_2030 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "crea_usuario) VALUES (?, 1, 'FV', ?, ?, ?, 'ana')",
        {d.id, d.num, data::Value::date("2030-05-0" + std::to_string(dia++)), d.nit});
    const std::string f = d.flags;
    // Pairs with the header through year 2030 and the same cab_id. Subtracting '0' turns each flag
    // character into 0 or 1. The answer text follows the third flag, so 9001 to 9003 carry it and
    // 9004 and 9005 have it blank.
    c.execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, img_nom, fe_xml_ok, "
        "fe_firma_ok, fe_dian_ok, fe_qr_ok, fe_pdf_ok, fe_mail_ok, fe_final, "
        "fe_dian_resp_envio) VALUES (1, 2030, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {d.id, "fv0" + std::to_string(d.nit) + d.num + ".png", f[0] - '0', f[1] - '0', f[2] - '0',
         f[3] - '0', f[4] - '0', f[5] - '0', d.final,
         f[2] == '1' ? "Procesado Correctamente." : ""});
  }
  // SHA2 with 384 gives 96 hexadecimal digits, a code of the right length that is the same on each
  // run. The two documents differ in their marks: LOG-4512 has si_xml, si_arc and si_rbs set,
  // PAP-778 only si_xml.
  c.execute(
      "INSERT INTO movinv_cab_fe_prv (empresa, fep_cufe, doc_num, doc_fec, doc_nit, doc_prv, "
      "doc_mun, si_xml, si_arc, si_rbs, si_ace, doc_pago, doc_nota, fep_usr) VALUES "
      "(1, SHA2('LOG-4512', 384), 'LOG-4512', '2030-05-06', 901245873, "
      "'LOGÍSTICA ANDES TRANSPORTES S.A.S.', 'BOGOTÁ, D.C.', 1, 1, 1, 0, 'Crédito 30 días', "
      "'Fletes de la primera quincena', 'ana'),"
      "(1, SHA2('PAP-778', 384), 'PAP-778', '2030-05-12', 830114562, "
      "'PAPELERÍA Y SUMINISTROS LA 19 LTDA', 'BOGOTÁ, D.C.', 1, 0, 0, 0, 'Contado', "
      "'Resmas y carpetas', 'ana')");
  // Two ranges under one prefix: the second ends on 2019-01-18, the day before the first begins,
  // so on the fixed date of 2030-05-20 one is in force and the other expired.
  c.execute(
      "INSERT INTO fe_rangos (empresa, ResolutionNumber, ResolutionDate, Prefix, FromNumber, "
      "ToNumber, ValidDateFrom, ValidDateTo, TechnicalKey) VALUES "
      "(1, '18760000001', '2019-01-19', 'SETP', 990000000, 995000000, '2019-01-19', "
      "'2099-01-19', 'fc8eac422eba16e22ffd8c6f94b3f40a'),"
      "(1, '18760000000', '2018-06-01', 'SETP', 980000000, 985000000, '2018-06-01', "
      "'2019-01-18', 'b2d9f1e07c4a3d55e8f2a6c1d0e9b8a7')");
  // The software PIN is bound as a sealed value, which relies on the key put in place by SetUp.
  c.execute(
      "INSERT INTO fe_config (empresa, fe_mail_host, fe_mail_port, fe_mail_user, fe_mail_pwd, "
      "fe_sw_nom, fe_sw_pin, fe_sw_id, fe_sw_url, fe_sw_amb, fe_sw_amb_nom, fe_navegador, "
      "fe_cert_ruta, fe_cert_pwdpri, fe_cert_pwdpub, fe_espera_firma, fe_espera_dian, "
      "fe_espera_mail) VALUES (1, 'smtp.andinasuministros.com.co', '465', "
      "'facturacion@andinasuministros.com.co', 'correo-2030', 'TESKAL', ?, "
      "'56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', "
      "'https://vpfe-hab.dian.gov.co/WcfDianCustomerServices.svc', '2', '2', "
      "'C:/Archivos de programa/Navegador/navegador.exe', 'C:/certificados/firma.p12', "
      "'demo-firma', 'demo-firma', 20000, 20000, 20000)",
      {teskal::os::sealSecret("12345")});

  // A payable's support document, built and not yet signed.
  c.execute("DELETE FROM movctb_cab_2030");
  // The support document's header lives in movctb_cab_2030, not with the invoices in
  // movinv_cab_2030.
  c.execute(
      "INSERT INTO movctb_cab_2030 (id, empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
      "mov_ter_id, mov_fe_id, crea_usuario) VALUES (7001, 1, 'cxp', 'DS', '15', '2030-05-14', "
      "901245873, 1, 'ana')");
  // Joined to its header by cab_id 7001. Unlike the invoices' records, this one states its origin,
  // type, number and NIT itself. Of the step flags only fe_xml_ok is given.
  c.execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit, "
      "img_nom, fe_xml_ok) VALUES (1, 2030, 7001, 'tes', 'DS', '15', 901245873, "
      "'ds0901458732000300000001B.gif', 1)");

  // Set before the first form opens, so pictures that show today's date do not change from day to
  // day.
  forms::fixToday({2030, 5, 20});
  conexionAdo().clear();
  // The forms must reach the same test database that was seeded through c.
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  // Must match the empresa of 1 in the rows seeded above.
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";

  // Qt needs its application object before any widget is made, so this precedes the backend and
  // the forms.
  qt::application();
  qt::QtBackend backend;
  auto fe = mostrar<einvoice::FRMFE>(kBiblioteca);
  ASSERT_TRUE(fe->isOpen());
  hl::focus(*fe, "TxtDesde");
  // Typed as bare digits. The range from 1 to 20 May takes in the invoices (4 to 8 May), the
  // received documents (6 and 12 May) and the support document (14 May).
  hl::type(*fe, "TxtDesde", "20300501");
  hl::focus(*fe, "TxtHasta");
  hl::type(*fe, "TxtHasta", "20300520");
  hl::press(*fe, forms::vk::kReturn);
  hl::chooseIndex(*fe, "cboCom", 1);
  // rows() is one more than the documents listed: 5 invoices give 6, and below 2 received
  // documents give 3 and 1 support document gives 2.
  ASSERT_EQ(fe->grid("TABMOV").rows(), 6);
  guardar(*fe, backend, "fe_emitidos");
  hl::chooseIndex(*fe, "cboCom", 3);
  ASSERT_EQ(fe->grid("TABMOV").rows(), 3);
  guardar(*fe, backend, "fe_proveedores");
  hl::chooseIndex(*fe, "cboCom", 0);
  ASSERT_EQ(fe->grid("TABMOV").rows(), 2);
  guardar(*fe, backend, "fe_documento_soporte");
  fe->close();

  auto config = mostrar<einvoice::FRMCONFIG>(kBiblioteca);
  guardar(*config, backend, "fe_configuracion");
  config->close();

  c.execute("DELETE FROM av_conex");
  // The four backslashes in the source reach the server as two, which a MySQL string literal by
  // default reads as one: agencia\SQLEXPRESS.
  c.execute(
      "INSERT INTO av_conex (av_id, empresa, av_driver, av_servidor, av_puerto, av_db, av_user, "
      "av_pwd) VALUES (3, 1, '{SQL Server}', 'agencia\\\\SQLEXPRESS', '1433', 'agencia', "
      "'lector', ?)",
      {os::sealSecret("clave-origen")});
  auto conexav = mostrar<einvoice::FRMCONEXAV>(kBiblioteca);
  guardar(*conexav, backend, "fe_conexion_origen");
  conexav->close();

  linkageFePrefijo().prefijo = "SETP";
  auto resol = mostrar<einvoice::FRMDIANRESOL>(kBiblioteca);
  // Both seeded ranges carry the prefix SETP, so 2 + 1 rows are expected, the expired one
  // included.
  ASSERT_EQ(resol->grid("TABMOV").rows(), 3);
  guardar(*resol, backend, "fe_resoluciones");
  resol->close();

  linkageControlConsecutivo().tipo = "FV";
  // These dates carry slashes, unlike the digits typed into the desk, but cover the same days.
  linkageControlConsecutivo().desde = "2030/05/01";
  linkageControlConsecutivo().hasta = "2030/05/20";
  auto ctrl = mostrar<einvoice::FRMCTRLNUM>(kBiblioteca);
  guardar(*ctrl, backend, "fe_control_consecutivo");
  ctrl->close();

  // Set before the form is shown, because FRMVEREMAIL copies the record into its box at Opened.
  linkageFeEmail().email = "compras@elporvenir.com.co";
  auto mail = mostrar<einvoice::FRMVEREMAIL>(kBiblioteca);
  guardar(*mail, backend, "fe_correo_cliente");
  mail->close();

  // The line breaks and indents are part of the text and show in the multi-line box. The number
  // named is the prefix SETP joined to the first seeded invoice, 990000000.
  linkageVerSoap().texto =
      "<GetStatusZipResponse>\n  <IsValid>true</IsValid>\n  <StatusCode>00</StatusCode>\n"
      "  <StatusDescription>Procesado Correctamente.</StatusDescription>\n"
      "  <StatusMessage>La Factura electrónica SETP990000000, ha sido autorizada.</StatusMessage>\n"
      "</GetStatusZipResponse>";
  auto soap = mostrar<einvoice::FRMVERSOAP>(kBiblioteca);
  guardar(*soap, backend, "fe_respuesta_dian");
  soap->close();
  forms::fixToday({});
}

}  // namespace
