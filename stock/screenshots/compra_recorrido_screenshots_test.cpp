// A purchase as a person makes it on the real windows: the inventory desk on
// its purchases class, New opening the capture, the header and two lines
// typed (one of a lot product, through the lot dialog), the save with its
// print question answered, and the desk listing the purchase. Each step is
// drawn by the Qt renderer offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"
#include "platform/qt/application.h"
#include "platform/qt/form_window.h"
#include "platform/qt/qt_backend.h"
#include "stock/escritorio/frminv.h"
#include "stock/screenshots/compra_pantallas_fixture.h"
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

// Walks one purchase through the real windows from a single click on the desk's New button. The
// capture and its lot dialog open while that click is still running, so the code that fills them
// is registered beforehand as handlers tied to each form's name. The lot handler runs nested
// inside the capture's, when the lot product's line is added. Once the click returns, the test
// checks that the handlers ran, which messages appeared, what the year's tables hold and what the
// desk lists.
class CompraRecorridoScreens : public RecorridoScreens {
 protected:
  // On a day whose UVT and withholding tables are loaded, whatever today is.
  void datos() {
    forms::fixToday({2026, 3, 18});
    const forms::Date hoy = forms::Date::today();
    ano_ = hoy.year;
    data::Connection c(connectionText());
    teskal::testing::datosCompra(c, ano_, "FERRETERÍA");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_controla, com_prox, com_inv_tip_doc, com_inv_tip_inf, com_suc, com_cen, com_proy) "
        "VALUES (1, 'IC1', 'COMPRAS DE MERCANCÍA', 1, 1, 1, 701, 'Entrada', 'Nit', 1, 1, 1)");
    // Only PT-210 has art_lote at 1, so of the two lines typed later it alone brings up the lot
    // dialog.
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_controlex, art_lote) VALUES (1, 'AS-001', 'LÁMINA DE ACERO 2 MM', 'F1', '19', 1, 0), "
        "(1, 'PT-210', 'ANTICORROSIVO GRIS GALÓN', 'F1', '19', 1, 1)");
    // The codes '01', 'C10' and 'OB-7' are typed into the header later, so a change here must be
    // made there too.
    c.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, bodega) VALUES (1, '01', 'BOGOTÁ', 1)");
    c.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C10', 'COMPRAS')");
    c.execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'OB-7', 'BODEGA SUR')");
  }

  long long contar(const std::string& sql) {
    data::Connection c(connectionText());
    data::Recordset rs(c, sql);
    // Takes the first column of the first row, so the query has to return one, as a COUNT does.
    return rs.field(std::size_t{0}).decimal().toInt64();
  }

  long long ano_ = 0;
};

TEST_F(CompraRecorridoScreens, FromTheDeskToThePurchaseListed) {
  unsetenv("TeskalERP");
  datos();
  sesion();

  qt::application();
  RespuestasRecorrido backend;
  std::shared_ptr<stock::FRMINV> desk;
  qt::FormWindow* ventana = mostrarEscritorio(backend, desk);
  ASSERT_NE(ventana, nullptr);
  hl::click(*desk, "AMCBCOM");
  guardar(ventana, "recorrido_1_escritorio");

  // The lot dialog: one lot for the whole quantity.
  AlAbrirse lotes("FRMELOTES", [&](qt::FormWindow* w) {
    forms::Form& d = w->form();
    // The closing 12 is the whole quantity typed for PT-210. The same figure appears, padded to
    // twelve digits, in the message expected at the end, so the three change together.
    const char* lote[] = {"L2412-07", "20261102", "20281101", "12"};
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(hl::editCell(d, "VsFlexLote", 1, c, lote[c]));
    guardar(w, "recorrido_4_lotes");
    hl::click(d, "CMD-SALVAR");
  });
  bool grabada = false;
  // Declared after the lot handler because this one refers to it, and before the click on New that
  // opens the form.
  AlAbrirse compra("FRMCOMPRA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    guardar(w, "recorrido_2_compra_nueva");
    hl::chooseIndex(f, "CboCom", 0);
    entrar(f, "TxtIDProvee", "900321457");
    entrar(f, "TxtConcepto", "Factura FE-9120 lámina y pintura para obra");
    entrar(f, "txtSuc", "01");
    entrar(f, "txtCen", "C10");
    entrar(f, "TxtProy", "OB-7");
    hl::focus(f, "TXTFACPR");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "SIDERÚRGICA DEL NORTE S.A.");
    hl::type(f, "TXTFACPR", "FE");
    entrar(f, "TXTNUMFACPR", "9120");
    hl::chooseIndex(f, "CboPuc", 0);
    guardar(w, "recorrido_3_cabecera");
    const struct {
      const char *cod, *cantidad, *costo;
    } lineas[] = {{"AS-001", "40", "85000"}, {"PT-210", "12", "56000"}};
    for (const auto& l : lineas) {
      entrar(f, "TxtCod", l.cod);
      entrar(f, "TxtCantidad", l.cantidad);
      entrar(f, "TxtCosUni", l.costo);
      entrar(f, "TxtBod", "1");
      hl::focus(f, "TxtConc");
      hl::click(f, "CMDADD");
    }
    // Checked after both lines, as the dialog belongs to the second; it fails here if no lot was
    // ever asked for.
    EXPECT_TRUE(lotes.hecho());
    // The first line loaded by double click and changed: 45 sheets, not 40.
    hl::dblClickCell(f, "TABMOV", 1, 1);
    entrar(f, "TxtCantidad", "45");
    guardar(w, "recorrido_4b_cambio");
    hl::click(f, "CMDMOD");
    // The change replaces the line in place: quantity 45 in row 1, and still three rows, the
    // titles and two lines. The goods go from 3,400,000 to 3,825,000 for this line.
    EXPECT_EQ(f.grid("TABMOV").value(1, 5), teskal::Decimal(45));
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);
    EXPECT_GT(f.grid("VsFlexContab").rows(), 2);
    EXPECT_FALSE(f.text("TxtTOTAL").value().isZero());
    entrar(f, "TxtElaboro", "ana");
    hl::focus(f, "TxtReviso");
    guardar(w, "recorrido_5_lineas");
    hl::click(f, "CMD-SALVAR");
    // Noted here while the form is at hand and asserted after the click on New has returned.
    grabada = !f.isOpen();
  });
  // Does not return until the capture is closed, which is why the handler's result can be asserted
  // on the next line.
  hl::click(*desk, "CMD-NUEVO");

  ASSERT_TRUE(compra.hecho());
  EXPECT_TRUE(grabada);
  // The lot capture's opening note, then the print question.
  EXPECT_EQ(backend.mensajes,
            (std::vector<std::string>{
                "Debe ingresar 000000000012 unidades del producto en Lotes de producción",
                "Desea Imprimir el comprobante ?"}));
  // Two detail rows, one per line: changing the first line must not have stored a third.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_" + std::to_string(ano_)), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_lot_" + std::to_string(ano_) +
                   " WHERE lot_lote = 'L2412-07'"),
            1);
  // Gives the event loop time to repaint the desk before its list is read and drawn.
  QTest::qWait(200);
  // The title row and the one purchase just saved.
  EXPECT_EQ(desk->grid("tabinv").rows(), 2);
  guardar(ventana, "recorrido_6_compra_listada");
  desk->close();
}

}  // namespace
