// A transfer saved as a person saves it on the real windows: the inventory
// desk on its class of other issues, New opening the capture, the transfer
// to the southern warehouse with its line and origin account, the save with
// its print question answered, the desk listing the transfer among the
// issues and its automatic entry among the entries. Each step is drawn by
// the Qt renderer offscreen under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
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

// Seeds a company with two warehouses and stock, then drives one transfer from the desk through
// the capture and back to the desk's lists. The capture opens inside the click on New, so its
// steps are handed to an AlAbrirse beforehand and run before that click returns. They report back
// through a captured flag and the messages the backend writes down, and those are checked after
// the click. The fixture's fixed day keeps the seeded voucher, the new documents and the year's
// tables in the same year.
class SalidaGrabadaScreens : public RecorridoScreens {
 protected:
  void datos() {
    data::Connection c(connectionText());
    diaDeObra(c);
    // The numbers looked for at the end come from com_prox here: 14 for TB and 31 for EB. TB names
    // EB as its automatic type, which ties the transfer to its entry; IE1 carries the opening
    // stock.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_controla, com_prox, com_inv_tip_doc, com_inv_tip_inf, com_inv_ctb, "
        "com_inv_automatica) VALUES "
        "(1, 'TB', 'TRASLADO ENTRE BODEGAS', 1, 0, 1, 14, 'Salida', 'Bodega', 1, 'EB'), "
        "(1, 'EB', 'ENTRADA POR TRASLADO', 1, 0, 1, 31, 'Entrada', 'Bodega', 0, ''), "
        "(1, 'IE1', 'ENTRADA', 1, 0, 1, 1, 'Entrada', 'Nit', 0, '')");
    // RPAD fills the account with zeros to 20 characters, while the product family below names it
    // by its six digits.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_tipo_inv) "
        "VALUES (1, 2026, RPAD('143505', 20, '0'), RPAD('112200', 20, '0'), "
        "'MERCANCÍAS EN ALMACÉN', 1)");
    c.execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES "
        "(1, 'F1', 'FERRETERÍA', '143505')");
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_costo, art_tipoprod) VALUES (1, 'AS-001', 'LÁMINA DE ACERO 2 MM', 'F1', 1, 85000, "
        "'PT')");
    // Warehouse 2 is the destination the walk types, and its name is what the capture's label must
    // show.
    c.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes) VALUES "
        "(1, 1, 'PRINCIPAL', 1, 1), (1, 2, 'SUR', 1, 0)");
    c.execute(
        "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (1, 1, 'IE1', '1', '2026-03-02', 'Activo')");
    // The stock to draw on: 100 units at 85000 make 8500000. The transfer of 12 is well within it.
    c.execute(
        "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total) VALUES (1, 1, 'AS-001', 1, 100, 85000, 8500000)");
  }
};

TEST_F(SalidaGrabadaScreens, FromTheDeskATransferSavedWithItsEntry) {
  unsetenv("TeskalERP");
  datos();
  sesion();

  qt::application();
  RespuestasRecorrido backend;
  std::shared_ptr<stock::FRMINV> desk;
  qt::FormWindow* ventana = mostrarEscritorio(backend, desk);
  ASSERT_NE(ventana, nullptr);
  hl::click(*desk, "AMCBSAL");

  // Stays false unless the steps below run to their end, because a failed ASSERT in the lambda
  // leaves the lambda and not the test.
  bool grabada = false;
  AlAbrirse salida("FRMSALIDA", [&](qt::FormWindow* w) {
    forms::Form& f = w->form();
    hl::chooseIndex(f, "CboCom", 0);
    ASSERT_EQ(f.combo("CboCom").text().substr(0, 2), "TB");
    entrar(f, "TxtIDProvee", "2");
    entrar(f, "TxtConcepto", "Surtido de la sede sur");
    hl::chooseIndex(f, "CboPuc", 1);
    entrar(f, "TxtCod", "AS-001");
    entrar(f, "TxtCantidad", "12");
    entrar(f, "TxtBod", "1");
    // Takes the focus out of the warehouse box, so the last value typed has been left before the
    // line is added.
    hl::focus(f, "TxtConc");
    hl::click(f, "CMDADD");
    // The heading counts as a row: 1 for it and 1 for the line.
    EXPECT_EQ(f.grid("TABMOV").rows(), 2);
    EXPECT_EQ(f.label("LblNomProvee").caption(), "SUR");
    hl::focus(f, "TxtElaboro");
    guardar(w, "salida_traslado_tipos");
    hl::click(f, "CMD-SALVAR");
    // The save must have closed the capture by itself, since no step here closes it.
    grabada = !f.isOpen();
  });
  hl::click(*desk, "CMD-NUEVO");
  ASSERT_TRUE(salida.hecho());
  EXPECT_TRUE(grabada);
  // Comparing the whole list also fails the walk on an unexpected warning. The backend declines
  // this yes-or-no question, so the save is expected to finish without printing.
  EXPECT_EQ(backend.mensajes, (std::vector<std::string>{"Desea Imprimir el comprobante ?"}));

  // The transfer among the issues, its entry among the entries.
  QTest::qWait(200);
  // Held by reference, so the same name reads the entries once the desk changes class below.
  const auto& g = desk->grid("tabinv");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 1), "TB");
  EXPECT_EQ(common::recortar(g.textMatrix(1, 2)), "14");
  guardar(ventana, "salida_grabada_2_salidas");
  hl::click(*desk, "AMCBENT");
  QTest::qWait(200);
  // The seeded IE1 voucher is an entry too, so the automatic one is searched for by type and
  // number instead of being expected in a fixed row.
  std::vector<std::string> entradas;
  for (int r = 1; r < g.rows(); ++r)
    entradas.push_back(g.textMatrix(r, 1) + " " + common::recortar(g.textMatrix(r, 2)));
  EXPECT_NE(std::find(entradas.begin(), entradas.end(), "EB 31"), entradas.end());
  guardar(ventana, "salida_grabada_3_entradas");
  desk->close();
}

}  // namespace
