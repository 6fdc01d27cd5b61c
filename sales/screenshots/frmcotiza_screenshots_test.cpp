// The quotation capture as a person sees it: a customer with its branch,
// seller and project, two lines in pesos and dollars with their tax totals
// and the terms typed, drawn by the Qt renderer offscreen and saved under
// build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/cotizacion/frmcotiza.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using sales::testing::entrar;

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Captures one quotation from start to end and photographs it. The fixture adds nothing to
// DatabaseTest, so the test seeds its own tables, sets the session and only then makes the form.
// It types the header, adds a line in each of two currencies, fills in the terms, and checks the
// messages and the line count before the picture is taken.
class CotizacionScreens : public teskal::testing::DatabaseTest {};

using teskal::testing::SinMensajes;

TEST_F(CotizacionScreens, AQuotationWithTwoCurrenciesAndItsTerms) {
  qt::application();
  data::Connection root(connectionText());
  // The year is that of the session's date, 20240229, set below; change both together.
  root.execute("CALL sp_crear_tablas_anio(2024)");
  for (const char* t : {"tmp_cabeza", "mae_comprobantes", "mae_terceros", "mae_sucursales",
                        "mae_productos", "mae_iva", "mae_proyectos", "ref_monedas"})
    root.execute(std::string("DELETE FROM ") + t);
  root.execute("INSERT INTO ref_monedas (id, mon_abrevia) VALUES (1, 'COP'), (2, 'USD')");
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_cot, com_controla, com_prox, "
      "com_proy) VALUES (1, 'CT', 'COTIZACIÓN', 1, 1, 120, 1)");
  // The seller is a row of this same table: TER_VENDEDOR 79845123 of the customer, and vendedor of
  // the branch below, point to the second row.
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_SUC, TER_VENDEDOR, TER_LPRECIO) VALUES "
      "(900321457, 'DISTRIBUIDORA EL PORVENIR S.A.S.', '01', 79845123, 1), "
      "(79845123, 'CARLOS ANDRÉS MEJÍA', '', 0, 1)");
  root.execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, zona, centro, vendedor, lp) VALUES "
      "(1, '01', 'PRINCIPAL', 'Z1', 'C01', 79845123, 1)");
  root.execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P01', 'SEDE NORTE')");
  root.execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
  // At the quantities typed below, the lines come to 40 x 12500 = 500000 and 3 x 95.50 = 286.50
  // before tax.
  root.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
      "art_pre_vta1, art_tipoprod) VALUES "
      "(1, 'PAP-001', 'PAPEL BOND CARTA RESMA X 500', 1, '19', 12500, 'PT'), "
      "(1, 'LIC-OFI', 'LICENCIA OFIMÁTICA ANUAL', 0, '19', 95.50, 'PT')");
  sales::testing::sesionDeCaptura(connectionText(), 20240229);

  SinMensajes backend;
  auto f = std::make_shared<sales::FRMCOTIZA>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  namespace hl = forms::headless;
  // entrar leaves each box with Enter, as a person would, so the form handles each value before
  // the next box is entered.
  entrar(*f, "TxtIDProvee", "900321457");
  entrar(*f, "txtSuc", "01");
  entrar(*f, "txtVen", "79845123");
  entrar(*f, "txtProy", "P01");
  entrar(*f, "TxtConcepto", "Dotación de la sede norte");
  entrar(*f, "TxtCod", "PAP-001");
  entrar(*f, "TxtCantidad", "40");
  hl::click(*f, "CMDADD");
  // Positions count from 0, so 1 is the second currency, USD. It is changed after the first
  // CMDADD, so the first line is added under the currency the form opened with.
  hl::chooseIndex(*f, "CboMoneda", 1);
  entrar(*f, "TxtCod", "LIC-OFI");
  entrar(*f, "TxtCantidad", "3");
  hl::click(*f, "CMDADD");
  // The terms are addressed by row number: a row inserted higher in this grid would put these
  // texts beside other terms.
  hl::editCell(*f, "VSFlexCcm", 1, 1, "Sra. Marta Lucía Rojas");
  hl::editCell(*f, "VSFlexCcm", 9, 1, "8 días hábiles");
  hl::editCell(*f, "VSFlexCcm", 10, 1, "30 días");
  entrar(*f, "TxtElaboro", "ANA");
  QTest::qWait(20);
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  // Two lines make three rows, since the heading counts as row 0.
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("cotizacion_captura")));
  expectPicture(shot("cotizacion_captura"), {1100, 0});
  f->requestClose(forms::CloseReason::Program);
}

}  // namespace
