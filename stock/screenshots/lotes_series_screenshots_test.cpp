// The lot and serial dialogs and the quantity prompt as a person sees them,
// drawn by the Qt renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "stock/escritorio/frmformatobarras.h"
#include "stock/escritorio/frmkit.h"
#include "stock/escritorio/frmpidecantidad.h"
#include "stock/lotes_series/frmelotes.h"
#include "stock/lotes_series/frmeseries.h"
#include "stock/lotes_series/frmslotes.h"
#include "stock/lotes_series/frmsseries.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// The opening reminders are answered here.
class Respuestas : public qt::QtBackend {
 public:
  // Answers at once whatever the style, because a real box would hold the test waiting for a
  // person.
  int msgBox(const std::string&, const std::string&, int) override { return forms::mb::kOk; }
};

class LotesSeriesScreens : public teskal::testing::DatabaseTest {};

// Runs the dialogs in turn on one small set of data for 2025. The quantities typed or ticked in
// each lot and serial grid add up to the quantity asked for in the linkage.
TEST_F(LotesSeriesScreens, EachDialog) {
  data::Connection c(connectionText());
  // Creates the year's tables, so it must come before the inserts into those ending in 2025.
  c.execute("CALL sp_crear_tablas_anio(2025)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv) VALUES "
      "(1, 'EN', 'ENTRADA DE ALMACÉN', 1)");
  c.execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (1, 1, 'EN', '1', '2025-01-10', 'Activo')");
  // The quantities agree with the rows below: 60 units are the lots of 40 and 20, and 3
  // motorcycles are the three serials.
  c.execute(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad) VALUES "
      "(1, 1, 'MED-500', 1, 60), (2, 1, 'MOTO-125', 1, 3)");
  c.execute(
      "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
      "lot_cantidad) VALUES (1, 1, 'LT2501', '2025-01-05', '2026-07-31', 40), "
      "(1, 1, 'LT2502', '2025-02-11', '2026-09-30', 20)");
  c.execute(
      "INSERT INTO movinv_ser_2025 (cab_id, det_id, ser_serie, ser_marca, ser_motor, ser_chasis, "
      "ser_color, ser_anof, ser_anom) VALUES (1, 2, '9FL125A01', 'ANDINA', 'M125-771', "
      "'CH-88123', 'ROJO', 2025, 2026), (1, 2, '9FL125A02', 'ANDINA', 'M125-772', 'CH-88124', "
      "'NEGRO', 2025, 2026), (1, 2, '9FL125A03', 'ANDINA', 'M125-773', 'CH-88125', 'AZUL', "
      "2025, 2026)");
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().codigo = 1;
  // The same year as the tables filled above, where the dialogs look for their lots and serials.
  lkAnoCom().ano = 2025u;
  // Takes the record as auto& since the lot and serial records are separate objects filled with
  // the same fields. Clearing first drops anything left from before, and aceptado starts at "N"
  // because nothing has been accepted yet.
  auto llenar = [](auto& lk, const char* codigo, const char* nombre, unsigned cantidad) {
    lk.clear();
    lk.producto = codigo;
    lk.nombre = nombre;
    lk.bodega = 1u;
    lk.cantidad = cantidad;
    lk.tmpId = 1u;
    lk.idDet = 1u;
    lk.aceptado = "N";
    lk.seleccion = "tmp_ana_lot_2025031810203040";
  };
  llenar(lkLote(), "MED-500", "ACETAMINOFÉN 500 MG X 100 TABLETAS", 25);
  llenar(lkSerie(), "MOTO-125", "MOTOCICLETA 125 CC", 2);
  linkageBarras().clear();

  qt::application();
  Respuestas backend;
  // Shows a form, runs its steps and then takes the picture, so the steps' result is what gets
  // drawn. The form must be shown before windowOf can find its window. A failed ASSERT here leaves
  // only this lambda, so the test goes on to the next dialog.
  auto mostrar = [&](std::shared_ptr<forms::Form> f, const char* nombre, auto&& pasos) {
    f->setLibrary("STOCKDESK");
    forms::show(f, nullptr, false);
    pasos(*f);
    qt::FormWindow* w = backend.windowOf(*f);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QTest::qWait(150);
    EXPECT_TRUE(qt::saveScreenshot(w, shot(nombre))) << nombre;
    expectPicture(shot(nombre));
    f->close();
  };
  // The 25 asked for fit in the first lot, which holds 40, so one cell is enough.
  mostrar(std::make_shared<stock::FRMSLOTES>(), "salida_lotes",
          [](forms::Form& f) { hl::editCell(f, "VsFlexLote", 1, 4, "25"); });
  // Two serials are ticked for the quantity of 2, with the one between them left out to show both
  // states in the picture.
  mostrar(std::make_shared<stock::FRMSSERIES>(), "salida_series", [](forms::Form& f) {
    hl::toggleCell(f, "VsFlexSerie", 1, 7);
    hl::toggleCell(f, "VsFlexSerie", 3, 7);
  });
  // The two lots of 15 and 10 make up the 25 asked for. Grid rows are r + 1 because row 0 is the
  // heading.
  mostrar(std::make_shared<stock::FRMELOTES>(), "entrada_lotes", [](forms::Form& f) {
    hl::click(f, "CMDADD");
    const char* filas[][4] = {{"LT2510", "20251001", "20270930", "15"},
                              {"LT2511", "20251015", "20271031", "10"}};
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 4; ++col) hl::editCell(f, "VsFlexLote", r + 1, col, filas[r][col]);
  });
  mostrar(std::make_shared<stock::FRMELOTESV>(), "entrada_lotes_vence",
          [](forms::Form& f) { hl::type(f, "TxtFVen", "20270930"); });
  mostrar(std::make_shared<stock::FRMELOTESQUOV>(), "entrada_lotes_quorvantis", [](forms::Form& f) {
    hl::type(f, "TxtLote", "LT2510");
    hl::type(f, "TxtFVen", "20270930");
    hl::type(f, "TxtFFab", "20251001");
  });
  // One row per unit for the quantity of 2. The rows are typed straight in, without the CMDADD
  // click the lot form is given.
  mostrar(std::make_shared<stock::FRMESERIES>(), "entrada_series", [](forms::Form& f) {
    const char* filas[][7] = {
        {"9FL125B01", "ANDINA", "M125-801", "CH-88201", "ROJO", "2025", "2026"},
        {"9FL125B02", "ANDINA", "M125-802", "CH-88202", "GRIS", "2025", "2026"}};
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 7; ++col) hl::editCell(f, "VsFlexSerie", r + 1, col, filas[r][col]);
  });
  // Typed with decimals to show that the prompt is not limited to whole units.
  mostrar(std::make_shared<stock::FRMPIDECANTIDAD>(), "pide_cantidad",
          [](forms::Form& f) { hl::type(f, "TxtCantidad", "12.50"); });

  // The kit form on a first-aid kit of two components, one of its kits chosen.
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod) VALUES "
      "(1, 'KIT-01', 'KIT DE PRIMEROS AUXILIOS', 'KT'), (1, 'MED-500', 'ACETAMINOFÉN 500 MG X "
      "100 TABLETAS', 'PT'), (1, 'GAS-10', 'GASA ESTÉRIL 10 X 10 CM', 'PT')");
  // Each kit takes 2 of MED-500 and 4 of GAS-10. The codes match the products inserted just above.
  c.execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
      "(1, 'KIT-01', 'MED-500', 2), (1, 'KIT-01', 'GAS-10', 4)");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'BODEGA PRINCIPAL')");
  // K-001 and K-002 hold MED-500 from different lots, the same two lots and expiry dates entered
  // at the start.
  c.execute(
      "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, cantidad) "
      "VALUES (1, 'KIT-01', 'K-001', 1, 'MED-500', 'LT2501', '2026-07-31', 2), "
      "(1, 'KIT-01', 'K-002', 1, 'MED-500', 'LT2502', '2026-09-30', 1)");
  // Fixed before the kit form is made, so its picture does not change with the day the test runs.
  forms::fixToday({2025, 3, 18});
  // Kit and warehouse are chosen before the grids are clicked, as they decide what the form shows.
  // Row 2 is the second line under the heading in each grid.
  mostrar(std::make_shared<stock::FRMKIT>(), "kit", [](forms::Form& f) {
    hl::chooseIndex(f, "CboKit", 0);
    hl::chooseIndex(f, "CboBod", 0);
    hl::clickCell(f, "TABKIT0", 2, 0);
    hl::clickCell(f, "TABKIT1", 2, 0);
  });
  // Lifts the fixed day so that it does not reach the last dialog or later tests.
  forms::fixToday({});
  // Needs no steps: it is drawn as it opens, on the bar code record cleared near the start.
  mostrar(std::make_shared<stock::FRMFORMATOBARRAS>(), "formato_barras", [](forms::Form&) {});
}

}  // namespace
