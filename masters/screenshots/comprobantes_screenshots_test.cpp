// The voucher-type forms and the tax-form form as a person sees them, on the
// demo company: an accounting type with its support-document resolution, an
// invoice type, an inventory entry and a tax form with a line's ranges, drawn
// by the Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/comprobantes/frmmaecom.h"
#include "masters/comprobantes/frmmaecomf.h"
#include "masters/comprobantes/frmmaecomi.h"
#include "masters/impuestos/frmtributaria.h"
#include "masters/screenshots/maestros_demo_fixture.h"
#include "platform/data/connection.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Adds vouchers and a tax form to the demo company, then opens four forms on those records and
// compares a picture of each. SetUp writes the rows over its own connection and completes the
// session records that the base fixture has just cleared. The mode and the record code reach a
// form through the shared variablesAEnviar record, which is filled before the form is built. One
// backend serves the four forms, and a form is closed before the next one opens.
class VoucherScreens : public masters::testing::MaestrosDemo {
 protected:
  void SetUp() override {
    MaestrosDemo::SetUp();
    qt::application();
    data::Connection root(connectionText());
    // The numbers in each row agree with each other: FE has 2045 as its next number, inside its
    // range 1 to 100000, and 2044 in com_fe_envio, one below it.
    root.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, "
        "com_ctb, com_cxp, com_fe_dsop, com_plantilla, com_plantillaf, com_ctb_mov, com_fac_res, "
        "com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin, com_fe_cltec, "
        "com_fe_envio) VALUES "
        "(1, 'DS', 'DOCUMENTO SOPORTE NO OBLIGADOS', 1, 125, 1, 1, 1, 'COMCTB.KWX', 'COMTES.KWX', "
        "'M', '18764000001234', 'DS', 20250110, 20260110, 1, 5000, 'clave', 37), "
        "(1, 'FE', 'FACTURA ELECTRÓNICA DE VENTA', 1, 2045, 0, 0, 0, '', 'COMFAC.KWX', 'M', "
        "'18764012345678', 'FE', 20250201, 20270201, 1, 100000, 'clave', 2044)");
    root.execute(
        "UPDATE mae_comprobantes SET com_fac = 1, com_fac_desc = 1, com_fac_costo = 1, "
        "com_fe_lote = 0 WHERE empresa = 1 AND com_cod = 'FE'");
    // EA is not inserted here, so the demo must already hold it; an UPDATE that matches no row
    // raises no error.
    root.execute(
        "UPDATE mae_comprobantes SET com_controla = 1, com_prox = 18, com_plantillaf = "
        "'COMINV.KWX', com_suc = 1, com_inv_ctb = 1, com_inv_compra = 1, com_inv_tip_doc = "
        "'Entrada', com_inv_tip_inf = 'Nit', com_inv_obt_cos = 'Sugerido' "
        "WHERE empresa = 1 AND com_cod = 'EA'");
    root.execute(
        "INSERT INTO mae_trib_cab (empresa, trib_id, trib_formato, trib_version, trib_ano, "
        "trib_nombre) VALUES (1, 1, '300', '', 2024, 'DECLARACIÓN BIMESTRAL DE IVA')");
    root.execute(
        "INSERT INTO mae_trib_det (trib_id, dtrib_id, dtrib_renglon) VALUES (1, 1, '27'), "
        "(1, 2, '28'), (1, 3, '29')");
    // Both ranges hang from dtrib_id 2, the line '28' inserted above. The upper end is the account
    // filled with nines to 20 characters, so in text order 413524 falls between '4135' and its
    // end.
    root.execute(
        "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum) VALUES "
        "(2, '4135', '41359999999999999999', 'Créditos'), (2, '4175', '41759999999999999999', "
        "'Débitos')");
    // Set after the base SetUp, which clears this record and would wipe both fields.
    linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA S.A.S.";
    linkageEmpresa().tipo_ctb = "PCGA";
    // The templates the build puts beside the program.
    linkagePathTeskal().ruta = QCoreApplication::applicationDirPath().toStdString();
  }

  template <class F>
  std::pair<std::shared_ptr<F>, qt::FormWindow*> mostrar(qt::QtBackend& backend,
                                                         const std::string& codigo) {
    // Clearing first keeps the fields of the previous form's call from reaching this one.
    variablesAEnviar().clear();
    variablesAEnviar().modo = "E";
    variablesAEnviar().codigo = codigo;
    auto f = std::make_shared<F>();
    f->setLibrary("MASTERDESK");
    forms::show(f, nullptr, false);
    qt::FormWindow* ventana = backend.windowOf(*f);
    // An EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns one. The null window goes back to the caller, which stops on it.
    EXPECT_NE(ventana, nullptr);
    if (ventana) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana));
    }
    // The shared pointer keeps the form alive while the caller uses the raw window pointer.
    return {f, ventana};
  }

  template <class F>
  void foto(qt::QtBackend& backend, const std::string& codigo, const char* nombre, int ancho,
            int alto) {
    auto [f, ventana] = mostrar<F>(backend, codigo);
    // Being fatal, this leaves foto only; the test goes on with its next form.
    ASSERT_NE(ventana, nullptr);
    // Decided at compile time for each F, so the other three forms get no click. It comes before
    // the wait, so that its effect is in the picture.
    if constexpr (std::is_same_v<F, masters::FRMTRIBUTARIA>)
      forms::headless::clickCell(*f, "TABRENGLON", 2, 1);
    // Runs the event loop for a moment, so that pending paints are done before the window is
    // saved.
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {ancho, alto});
    f->close();
  }
};

TEST_F(VoucherScreens, TheThreeVoucherTypeFormsAndTheTaxForm) {
  qt::application();
  qt::QtBackend backend;
  foto<masters::FRMMAECOM>(backend, "DS", "comprobante_contable", 700, 600);
  foto<masters::FRMMAECOMF>(backend, "FE", "comprobante_ventas", 700, 560);
  foto<masters::FRMMAECOMI>(backend, "EA", "comprobante_inventarios", 620, 560);
  foto<masters::FRMTRIBUTARIA>(backend, "1", "formulario_tributario", 740, 520);
}

}  // namespace
