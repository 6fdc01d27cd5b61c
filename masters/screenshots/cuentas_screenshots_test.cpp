// The account form and the branch form as a person sees them, each showing a
// stored record, and the other-tax form and the standard chart with their
// lists by name, drawn by the Qt renderer offscreen and saved as pictures
// under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/impuestos/tarifa_impuesto.h"
#include "masters/organizacion/frmmaepuc.h"
#include "masters/organizacion/frmmaesuc.h"
#include "masters/organizacion/frmpucleg.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Draws four master forms on records of company 9, written by the tests themselves instead of
// taken from the demo. Each test goes through the same order: rows written and the connection
// closed, session records filled, application and backend created, then forms shown, pictured and
// closed one by one. The fixture adds no set-up of its own, so each test repeats these steps and
// can run alone.
class CuentasScreens : public teskal::testing::DatabaseTest {};

TEST_F(CuentasScreens, AccountAndBranchForms) {
  unsetenv("TeskalERP");  // the pictures beside the test program
  data::Connection root;
  root.open(connectionText());
  // Company 9's rows go first, so that a repeated run neither collides with nor adds to what an
  // earlier one left.
  root.execute("DELETE FROM mae_puc WHERE empresa = 9");
  root.execute("DELETE FROM mae_sucursales WHERE empresa = 9");
  root.execute("DELETE FROM mae_bodegas WHERE empresa = 9");
  // The account is stored filled with zeros to 20 digits, 111005 as 11100500000000000000, while
  // the form is asked for the short code 111005 further down.
  root.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_gru, "
      "puc_ma, puc_tipo_banco, puc_tipo_bancorec, puc_proxcheque, puc_formato, puc_ter, puc_doc, "
      "puc_ctbnalniif, puc_cta_saldo) VALUES (9, 2025, '11100500000000000000', "
      "'11220000000000000000', 'BANCO DE BOGOTÁ CUENTA CORRIENTE 123-45678-9', 'Deb', 'Bal', "
      "'Aux', 1, 1, 1045, 'EGRESO01', 1, 1, '111005', '111005')");
  root.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (9, 1, 'BODEGA PRINCIPAL')");
  // Bodega 1 is the warehouse inserted just above.
  root.execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, bodega, lp, direccion, telefono, depto, "
      "muni) VALUES (9, 'PPAL', 'SEDE PRINCIPAL', 1, 1, 'CALLE 26 # 68-35', '+57 601 555 0101', "
      "'11', '001')");
  root.close();

  // The session records are shared by the whole process, so they are cleared before being filled
  // and nothing from an earlier test stays in them.
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().codigo = 9;
  linkageEmpresa().tipo_ctb = "PCGA";
  // The same year as the puc_ano of the seeded account.
  linkagePucAno().ano = 2025;

  qt::application();
  qt::QtBackend backend;
  // Form name, which picks the branch in the loop, and picture name.
  const std::pair<const char*, const char*> vistas[] = {
      {"FRMMAEPUC", "maestros_cuenta_contable"},
      {"FRMMAESUC", "maestros_sucursal"},
  };
  for (const auto& [form, nombre] : vistas) {
    variablesAEnviar().clear();
    variablesAEnviar().modo = "E";
    std::shared_ptr<forms::Form> f;
    // The string_view makes this a comparison of text; two const char pointers would compare
    // addresses. Every other name falls to the branch form, so a third entry in the table needs
    // its own case.
    if (std::string_view(form) == "FRMMAEPUC") {
      variablesAEnviar().codigo = "111005";
      f = std::make_shared<FRMMAEPUC>();
    } else {
      variablesAEnviar().codigo = "PPAL";
      f = std::make_shared<FRMMAESUC>();
    }
    forms::show(f, nullptr, false);
    qt::FormWindow* ventana = backend.windowOf(*f);
    // A failure here ends the whole test, and the views after it are not drawn.
    ASSERT_NE(ventana, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    QTest::qWait(200);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {590, 0}, 20);
    f->close();
  }
}

// The other tax shows its DIAN kind by its text, the standard chart its
// accounts by code and name: no code of theirs in sight.
TEST_F(CuentasScreens, OtherTaxAndStandardChartListsByName) {
  unsetenv("TeskalERP");
  data::Connection root;
  root.open(connectionText());
  // Makes room for the BO row inserted next, whatever an earlier run left.
  root.execute("DELETE FROM mae_tributos WHERE empresa = 9");
  root.execute(
      "INSERT INTO mae_tributos (empresa, codigo, nombre, ref, por, puc_gen, puc_ret) VALUES "
      "(9, 'BO', 'IMPUESTO A LAS BOLSAS', '22', 0, '246801', '236501')");
  root.close();
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().codigo = 9;
  linkageEmpresa().tipo_ctb = "PCGA";
  linkagePucAno().ano = 2025;

  qt::application();
  qt::QtBackend backend;
  // Filled before the table below, because its initialiser already builds both forms. The loop
  // does not refill the record, so both forms work from this one mode and code.
  variablesAEnviar().clear();
  variablesAEnviar().modo = "E";
  variablesAEnviar().codigo = "BO";
  // The table owns both forms until the test ends, although they are shown and closed one at a
  // time.
  const std::pair<std::shared_ptr<forms::Form>, const char*> vistas[] = {
      {std::make_shared<masters::FRMMAETRIBUTO>(), "maestros_otro_tributo"},
      {std::make_shared<FRMPUCLEG>(), "maestros_puc_estandar"},
  };
  for (const auto& [f, nombre] : vistas) {
    forms::show(f, nullptr, false);
    qt::FormWindow* ventana = backend.windowOf(*f);
    ASSERT_NE(ventana, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    QTest::qWait(200);
    EXPECT_TRUE(qt::saveScreenshot(ventana, shot(nombre)));
    expectPicture(shot(nombre), {500, 0}, 10);
    f->close();
  }
}

}  // namespace
