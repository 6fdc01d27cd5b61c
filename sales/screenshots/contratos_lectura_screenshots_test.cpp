// The rental's monthly forms as a person sees them: the readings of a
// contract's copiers and the month's invoice with its charges and totals,
// drawn by the Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/contratos/frmmaelumbfac1.h"
#include "sales/contratos/frmmaelumbnov.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

using teskal::testing::SinMensajes;

// Photographs two monthly forms over one seeded contract, 1001, with two copiers and their
// readings for March 2026. SetUp fills the tables, fixes the day and writes the session records
// before a test makes its form; retratar then shows the form, lets the test choose its entries,
// checks that no message came and saves the picture. The date and the session outlive a single
// form, so SetUp sets them afresh and TearDown releases the date.
class ContratosScreens : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    qt::application();
    // The day must fall in the seeded period: nov_ano 2026 and nov_mes 3 of the readings, and
    // puc_ano 2026 of the account. Move them together.
    forms::fixToday({2026, 3, 18});
    data::Connection root(connectionText());
    // Emptied so that the rows inserted below are the only ones, which lets the tests choose list
    // entries by position.
    for (const char* t :
         {"mae_lumb_contratos", "mae_lumb_contratos_lineas", "mae_lumb_contratos_novedades",
          "mae_productos", "mae_prod_fam", "mae_iva", "mae_comprobantes", "mae_puc"})
      root.execute(std::string("DELETE FROM ") + t);
    // Only this customer's row goes; the table's other rows stay. It is removed first so that the
    // insert does not add a second row with the same TER_NIT.
    root.execute("DELETE FROM mae_terceros WHERE TER_NIT = 900321457");
    root.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_DIAS_CREDITO) "
        "VALUES (900321457, 'DISTRIBUIDORA EL PORVENIR S.A.S.', 'CRA 15 No. 93-47', "
        "'6016234455', 30)");
    root.execute(
        "INSERT INTO mae_lumb_contratos (empresa, cto_num, cto_tipo, cto_estado, cto_nit, "
        "cto_basa_copiado) VALUES (1, '1001', 'Renta', 'Activo', 900321457, 1)");
    // All three products point to family ALQ through art_fam and to tax code 19 through art_iva;
    // both rows are inserted below and their codes must match.
    root.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_controlex) VALUES (1, 'MP-2014', 'COPIADORA MULTIFUNCIONAL 20 PPM', 'ALQ', '19', 1), "
        "(1, 'MP-3055', 'COPIADORA MULTIFUNCIONAL 30 PPM', 'ALQ', '19', 1), "
        "(1, 'ALQ-MES', 'ALQUILER MENSUAL DE EQUIPOS', 'ALQ', '19', 0)");
    root.execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES (1, 'ALQ', "
        "'ALQUILER', '413595')");
    root.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240805')");
    root.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, "
        "com_prox) VALUES (1, 'FC', 'FACTURA DE CONTRATOS', 1, 1, 1)");
    // RPAD fills the code with zeros to 20 characters: 130505 becomes 13050500000000000000. The
    // accounts of the family and the tax above are written with six digits only.
    root.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
        "puc_tipo_cxc) VALUES (1, 2026, RPAD('130505', 20, '0'), '1122', 'CLIENTES NACIONALES', "
        "'Aux', 1)");
    root.execute(
        "INSERT INTO mae_lumb_contratos_lineas (empresa, cto_num, lcto_equipo, "
        "lcto_num_servicio, lcto_serie, lcto_cargo_basico, lcto_copias, lcto_val_copia, "
        "lcto_ultima_lectura) VALUES (1, '1001', 'MP-2014', '1', 'LMN-20-0457', '120000', "
        "'2000', '30', '1500'), (1, '1001', 'MP-3055', '2', 'LMN-30-0118', '150000', '3000', "
        "'28', '800')");
    // The earlier counters repeat lcto_ultima_lectura of each line, 1500 and 800. The first copier
    // advances 4150 - 1500 = 2650, above its lcto_copias of 2000; the second 2700 - 800 = 1900,
    // below its 3000, so the pictures have one of each.
    root.execute(
        "INSERT INTO mae_lumb_contratos_novedades (empresa, cto_num, nov_ano, nov_mes, "
        "nov_equipo, nov_serie, nov_contador_ant, nov_contador_act, nov_creditos) VALUES "
        "(1, '1001', 2026, 3, 'MP-2014', 'LMN-20-0457', 1500, 4150, 50), "
        "(1, '1001', 2026, 3, 'MP-3055', 'LMN-30-0118', 800, 2700, 0)");
    conexionAdo().texto = connectionText();
    conexionImg().texto = imageBankText();
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    // Drops values an earlier test in the same program may have left behind.
    variablesExternas().clear();
  }
  void TearDown() override {
    // An empty date ends the fixed day, so it does not carry over into later tests.
    forms::fixToday({});
    DatabaseTest::TearDown();
  }

  // Must return void, because ASSERT_NE leaves with a bare return. That return ends only this
  // method, not the test that called it.
  template <class F>
  void retratar(const std::shared_ptr<forms::Form>& f, SinMensajes& backend, const char* nombre,
                F&& preparar) {
    qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
    ASSERT_NE(ventana, nullptr);
    preparar(*f);
    // Runs the event loop for 150 ms so that pending repaints are done before the messages are
    // checked and the window is saved.
    QTest::qWait(150);
    // Compared with an empty list instead of by size, so a failure prints the text of the
    // messages.
    EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {880, 0});
    f->requestClose(forms::CloseReason::Program);
  }
};

TEST_F(ContratosScreens, TheMonthsReadingsOfAContract) {
  SinMensajes backend;
  // Position 0 is contract 1001, the only one seeded.
  retratar(std::make_shared<sales::FRMMAELUMBNOV>(), backend, "contratos_lecturas",
           [](forms::Form& f) { forms::headless::chooseIndex(f, "Cbocontrato", 0); });
}

TEST_F(ContratosScreens, TheMonthsInvoiceOfAContract) {
  SinMensajes backend;
  // Every list is taken at position 0, so another voucher, product or contract in SetUp can change
  // what the picture shows.
  retratar(std::make_shared<sales::FRMMAELUMBFAC1>(), backend, "contratos_factura",
           [](forms::Form& f) {
             // The product first: a contract chosen before it tells that no sales
             // account is known yet.
             for (const char* c : {"CboCom", "CboProd", "CboCxC", "Cbocontrato"})
               forms::headless::chooseIndex(f, c, 0);
           });
}

}  // namespace
