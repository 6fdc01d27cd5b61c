// An issue as a person makes it on the real windows: the inventory desk on
// its class of other issues, New opening the capture, the header, a lot line
// through the lot picker, a kit chosen and loaded whole, one line changed and
// another removed. Each step is drawn by the Qt renderer offscreen under
// build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/input.h"
#include "platform/forms/registry.h"
#include "platform/objects/library.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "stock/escritorio/frminv.h"
#include "stock/screenshots/recorrido_fixture.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::AlAbrirse;
using teskal::testing::entrar;
using teskal::testing::guardar;
using teskal::testing::mostrarEscritorio;
using teskal::testing::RecorridoScreens;
using teskal::testing::RespuestasRecorrido;

// Seeds stock with and without lots and a kit, then walks one issue from the desk to its last line
// and leaves it unsaved. Three windows nest: the click on New opens the capture, and the capture's
// own steps open the lot picker and the kit chooser. Their handlers are therefore all set up
// before the click, the inner two ahead of the capture's. The kit chooser is a plain form whose
// handler passes its choice through a shared linkage record. At the end the walk checks that
// closing the capture left no header in the temporary table.
class SalidaRecorridoScreens : public RecorridoScreens {
 protected:
  void datos() {
    data::Connection c(connectionText());
    diaDeObra(c);
    maestrosDeObra(c);
    // IS1 informs a Nit and has com_suc at 1, with centre and project at 0; the walk types a
    // branch and a third party to match. IE1 serves the opening stock.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_controla, com_inv_tip_doc, com_inv_tip_inf, com_suc, com_cen, com_proy, "
        "com_inv_ctb) VALUES (1, 'IS1', 'SALIDA A OBRA', 1, 0, 1, 'Salida', 'Nit', 1, 0, 0, 1), "
        "(1, 'IE1', 'ENTRADA', 1, 0, 1, 'Entrada', 'Nit', 0, 0, 0, 0)");
    // PT-210 has art_lote at 1, so its line is the one that goes through the lot picker. KIT-AN
    // has type KT and no stock movement of its own.
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_lote, art_costo, art_tipoprod) VALUES "
        "(1, 'AS-001', 'LÁMINA DE ACERO 2 MM', 'F1', 1, 0, 85000, 'PT'), "
        "(1, 'PT-210', 'ANTICORROSIVO GRIS GALÓN', 'F2', 1, 1, 56000, 'PT'), "
        "(1, 'TO-050', 'TORNILLO HEXAGONAL 1/2', 'F1', 1, 0, 900, 'PT'), "
        "(1, 'KIT-AN', 'KIT DE ANCLAJE', 'F1', 0, 0, 0, 'KT')");
    c.execute(
        "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
        "(1, 1, 'IE1', '2026-02-02', 'Activo')");
    c.execute(
        "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total) VALUES (1, 1, 'AS-001', 1, 100, 85000, 8500000), "
        "(2, 1, 'PT-210', 1, 40, 56000, 2240000), (3, 1, 'TO-050', 1, 500, 900, 450000)");
    c.execute(
        "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (1, 2, 'L2412-07', '2025-11-02', '2028-11-01', 40)");
    // Kit K-001 is made of 8 screws and 1 sheet, both also in stock on their own.
    c.execute(
        "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, "
        "cantidad) VALUES (1, 'KIT-AN', 'K-001', 1, 'TO-050', '', '9999-12-31', 8), "
        "(1, 'KIT-AN', 'K-001', 1, 'AS-001', '', '9999-12-31', 1)");
  }
};

TEST_F(SalidaRecorridoScreens, FromTheDeskAnIssueWithALotLineAndAKit) {
  unsetenv("TeskalERP");
  datos();
  sesion();
  // The kit chooser of the sales library, here a window that is chosen in.
  forms::ScopedForm kitsel("SALESDESK", "FRMKITSEL",
                           [] { return std::make_unique<forms::Form>("FRMKITSEL"); });
  // With the library marked as loaded, the chooser registered above stands in for its form.
  objects::markLibraryLoaded("SALESDESK");

  qt::application();
  // With true, the question about removing a line is answered yes; other yes-or-no questions are
  // still declined.
  RespuestasRecorrido backend(true);
  std::shared_ptr<stock::FRMINV> desk;
  qt::FormWindow* ventana = mostrarEscritorio(backend, desk);
  ASSERT_NE(ventana, nullptr);
  hl::click(*desk, "AMCBSAL");

  AlAbrirse lotes("FRMSLOTES", [&](qt::FormWindow* w) {
    forms::Form& d = w->form();
    // The lot quantity matches the 6 units typed for PT-210, out of the 40 in the lot.
    hl::editCell(d, "VsFlexLote", 1, 4, "6");
    guardar(w, "salida_recorrido_2_lotes");
    hl::click(d, "CMD-SALVAR");
  });
  AlAbrirse kit("FRMKITSEL", [&](qt::FormWindow* w) {
    // The chosen number goes back in the shared record before the window closes; it is the numkit
    // seeded above.
    linkageTrasladoKit().numero = "K-001";
    w->form().close();
  });
  bool hecho = false;
  AlAbrirse salida("FRMSALIDA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::chooseIndex(f, "CboCom", 0);
    entrar(f, "txtSuc", "01");
    entrar(f, "TxtIDProvee", "900321457");
    entrar(f, "TxtConcepto", "Materiales para la obra de la calle 80");
    hl::focus(f, "TxtCod");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "CONSTRUCTORA DEL NORTE S.A.");
    guardar(w, "salida_recorrido_1_cabecera");
    const struct { const char *cod, *cantidad; } lineas[] = {{"AS-001", "12"}, {"PT-210", "6"}};
    for (const auto& l : lineas) {
      entrar(f, "TxtCod", l.cod);
      entrar(f, "TxtCantidad", l.cantidad);
      entrar(f, "TxtBod", "1");
      hl::focus(f, "TxtConc");
      hl::click(f, "CMDADD");
    }
    // Checked after both passes: the picker must have opened and been answered while the PT-210
    // line was entered, as AS-001 carries no lots.
    EXPECT_TRUE(lotes.hecho());
    // The kit: its two components come in as lines.
    entrar(f, "TxtCod", "KIT-AN");
    // By the time the focus has reached the quantity, the chooser must have opened, been answered
    // and closed, and the components must be in the grid.
    forms::input::focus(f.control("TxtCantidad"));
    EXPECT_TRUE(kit.hecho());
    // Heading, two typed lines and two kit components: 1 + 2 + 2 = 5.
    EXPECT_EQ(f.grid("TABMOV").rows(), 5);
    guardar(w, "salida_recorrido_3_kit");
    // The first line changed: 10 sheets, not 12.
    hl::clickCell(f, "TABMOV", 2, 1);
    // Row 2 was clicked just before, so this click is a real change of row ahead of the double
    // click that brings the line back for editing.
    hl::clickCell(f, "TABMOV", 1, 1);
    hl::dblClickCell(f, "TABMOV", 1, 1);
    entrar(f, "TxtCantidad", "10");
    guardar(w, "salida_recorrido_4_cambio");
    hl::click(f, "CMDMOD");
    // The changed line keeps row 1, and column 6 holds its quantity.
    EXPECT_EQ(f.grid("TABMOV").value(1, 6), teskal::Decimal(10));
    // The kit's screws removed.
    hl::clickCell(f, "TABMOV", 3, 1);
    hl::clickCell(f, "TABMOV", 4, 1);
    // Makes sure the screws are on the row about to go. They come last in the grid although they
    // were inserted first in the kit.
    EXPECT_EQ(f.grid("TABMOV").textMatrix(4, 1), "TO-050");
    hl::click(f, "CMDRET");
    EXPECT_EQ(f.grid("TABMOV").rows(), 4);
    guardar(w, "salida_recorrido_5_lineas");
    // Reached after the last picture; an ASSERT failing earlier in the lambda would leave the flag
    // false.
    hecho = true;
    f.close();
  });
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(salida.hecho());
  EXPECT_TRUE(hecho);
  data::Connection c(connectionText());
  data::Recordset rs(c, "SELECT COUNT(*) FROM tmp_cabeza");
  // The typed size_t picks the column by position, where a bare 0 could also convert to a null
  // pointer.
  EXPECT_EQ(rs.field(std::size_t{0}).decimal().toInt64(), 0);  // the capture went with the form
  desk->close();
}

}  // namespace
