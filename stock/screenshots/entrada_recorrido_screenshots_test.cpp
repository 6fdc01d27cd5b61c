// A receipt as a person makes it on the real windows: the inventory desk on
// its class of other receipts, New opening the capture, the header, a plain
// line and a lot line through the lot capture, and the save. Each step is
// drawn by the Qt renderer offscreen under build/<preset>/screenshots.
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

// Walks a receipt from the desk to the database through nested windows. Each AlAbrirse holds the
// steps for one form and must exist before the click that opens that form, so the lot steps are
// set up first, then the capture, and only then is New clicked. datos supplies the voucher type, a
// product without lots, one with lots and the accounts. The saved rows are read back at the end to
// prove the walk.
class EntradaRecorridoScreens : public RecorridoScreens {
 protected:
  void datos() {
    data::Connection c(connectionText());
    diaDeObra(c);
    maestrosDeObra(c);
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_controla, com_prox, com_inv_tip_doc, com_inv_tip_inf, com_suc, com_cen, com_proy, "
        "com_inv_ctb) VALUES (1, 'EO1', 'ENTRADA DE OBRA', 1, 0, 1, 31, 'Entrada', 'Nit', 1, 0, "
        "0, 1)");
    // The two products differ in art_lote: AS-001 has 0 and is a plain line, PT-210 has 1 and
    // brings up the lot capture.
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_lote, art_costo, art_tipoprod, art_presentacion) VALUES "
        "(1, 'AS-001', 'LÁMINA DE ACERO 2 MM', 'F1', 1, 0, 85000, 'PT', 'UND'), "
        "(1, 'PT-210', 'ANTICORROSIVO GRIS GALÓN', 'F2', 1, 1, 56000, 'PT', 'GALÓN')");
    // Codes are stored filled with zeros to 20 places, so 143505 becomes 14350500000000000000. The
    // first digit picks the name: a 2 gives the suppliers' account, the others inventory.
    for (const char* cta : {"143505", "143510", "220505"})
      c.execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_tipo_inv, "
          "puc_ma) VALUES (1, 2026, RPAD(?, 20, '0'), RPAD('112200', 20, '0'), ?, 1, 'Aux')",
          {std::string(cta),
           std::string(cta[0] == '2' ? "PROVEEDORES NACIONALES" : "INVENTARIOS")});
  }
};

TEST_F(EntradaRecorridoScreens, FromTheDeskAReceiptWithALotLineIsSaved) {
  unsetenv("TeskalERP");
  datos();
  sesion();

  qt::application();
  RespuestasRecorrido backend(true);
  std::shared_ptr<stock::FRMINV> desk;
  qt::FormWindow* ventana = mostrarEscritorio(backend, desk);
  ASSERT_NE(ventana, nullptr);
  hl::click(*desk, "AMCBENT");

  // Declared ahead of the capture's steps because those steps ask it whether it ran, and the lot
  // form opens while they are still running.
  AlAbrirse lotes("FRMELOTES", [&](qt::FormWindow* w) {
    forms::Form& d = w->form();
    hl::click(d, "CMDADD");
    hl::editCell(d, "VsFlexLote", 1, 0, "L2603-11");
    // Dates are typed as year, month and day without separators. The quantity of 6 below equals
    // the 6 of the PT-210 line, so the one lot covers the whole line.
    hl::editCell(d, "VsFlexLote", 1, 1, "20260301");
    hl::editCell(d, "VsFlexLote", 1, 2, "20290228");
    hl::editCell(d, "VsFlexLote", 1, 3, "6");
    guardar(w, "entrada_recorrido_2_lotes");
    hl::click(d, "CMD-SALVAR");
  });
  bool hecho = false;
  AlAbrirse entrada("FRMENTRADA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::chooseIndex(f, "CboCom", 0);
    entrar(f, "txtSuc", "01");
    entrar(f, "TxtIDProvee", "900321457");
    entrar(f, "TxtConcepto", "Sobrante devuelto por la obra de la calle 80");
    // Moving the focus on to the line fields leaves the header, and the supplier's name is checked
    // before the picture is taken.
    hl::focus(f, "TxtCod");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "CONSTRUCTORA DEL NORTE S.A.");
    guardar(w, "entrada_recorrido_1_cabecera");
    const struct { const char *cod, *cantidad; } lineas[] = {{"AS-001", "12"}, {"PT-210", "6"}};
    for (const auto& l : lineas) {
      entrar(f, "TxtCod", l.cod);
      entrar(f, "TxtCantidad", l.cantidad);
      entrar(f, "TxtBod", "1");
      hl::focus(f, "TxtConc");
      hl::click(f, "CMDADD");
    }
    // The lot form is opened by the second line only, so this is checked after the loop. The three
    // grid rows are the heading and the two lines.
    EXPECT_TRUE(lotes.hecho());
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);
    // The list's text carries the account name filled with blanks to 60 characters. The name has
    // 22, hence the 38 added.
    hl::choose(f, "CboPuc", "220505|" + std::string("PROVEEDORES NACIONALES").append(38, ' '));
    guardar(w, "entrada_lineas");
    hl::click(f, "CMD-SALVAR");
    hecho = true;
  });
  // The capture's steps run inside this click, which is why hecho can be checked on the next line.
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(entrada.hecho());
  EXPECT_TRUE(hecho);
  // The print question must be the last message, so a later notice from the save would fail here.
  EXPECT_EQ(backend.mensajes.back(), "Desea Imprimir el comprobante ?");
  data::Connection c(connectionText());
  // COUNT skips the null lot_id that the LEFT JOIN gives a line without lots, so AS-001 adds 0 and
  // PT-210 adds 1. Type EO1, number 31 from com_prox and that count read EO131:1. A lost lot would
  // show as EO131:0 instead of dropping the line from the result.
  data::Recordset rs(c,
                     "SELECT CONCAT(c.cab_tip, c.cab_num, ':', COUNT(l.lot_id)) FROM "
                     "movinv_cab_2026 c JOIN movinv_det_2026 d ON d.cab_id = c.cab_id LEFT JOIN "
                     "movinv_lot_2026 l ON l.det_id = d.det_id GROUP BY c.cab_id");
  EXPECT_EQ(rs.field(std::size_t{0}).str(), "EO131:1");
  desk->close();
}

}  // namespace
