// Voiding and deleting from the browser: an invoice with its voucher,
// electronic row, registry row and the delivery notes it legalised (this year
// and last), in one transaction each; a failure at any step leaves all as it
// was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/backend.h"
#include "sales/documento/ventas_test_fixture.h"
#include "tests/support/filas_documento.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

class AnulaTest : public testing::VentasTest {
 protected:
  void SetUp() override {
    VentasTest::SetUp();
    const std::string ant = std::to_string(anio_ - 1);
    // 10: the invoice; 11: a delivery note it took whole; 12: an open
    // delivery note; 20 (last year): a note it took 3 of 5 from.
    doc(10, "FV", "100", dia(5));
    doc(11, "RM", "5", dia(2), "Factura");
    doc(12, "RM", "6", dia(2));
    doc(20, "RM", "9", fecha(anio_ - 1, 12, 20), "Factura", anio_ - 1);
    root().execute("UPDATE movinv_cab_" + y() +
                   " SET cab_leg_tip = 'RM', cab_leg_num = '5' "
                   "WHERE cab_id = 10");
    root().execute("UPDATE movinv_cab_" + y() + " SET cab_num_fac = 'FV    100' WHERE cab_id = 11");
    root().execute("UPDATE movinv_cab_" + ant + " SET cab_num_fac = 'FV    100' WHERE cab_id = 20");
    root().execute("INSERT INTO movinv_det_" + y() +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, "
                   "det_com_leg, det_num_leg) VALUES (101, 10, 'A1', 1, 14, 0, '', ''), "
                   "(111, 11, 'A1', 1, 10, 10, 'FV', '100'), (112, 11, 'B2', 1, 4, 4, 'FV', '100'),"
                   " (121, 12, 'A1', 1, 2, 0, '', '')");
    root().execute("INSERT INTO movinv_det_" + ant +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, "
                   "det_com_leg, det_num_leg) VALUES (201, 20, 'C3', 1, 5, 3, 'FV', '100')");
    root().execute(
        "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, "
        "leg_det_id, leg_cantidad) VALUES (1, ?, 10, ?, 11, 111, 10), "
        "(1, ?, 10, ?, 11, 112, 4), (1, ?, 10, ?, 20, 201, 3)",
        {anio_, anio_, anio_, anio_, anio_, anio_ - 1});
    root().execute("INSERT INTO movinv_ven_" + y() +
                   " (cab_id, ven_total, ven_desc_val) VALUES (10, 500, 0)");
    root().execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom) VALUES "
        "(1, ?, 10, 'fv0100.xml')",
        {anio_});
    root().execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac) "
        "VALUES (1, ?, 10, 'FV', '100')",
        {anio_});
    // Its voucher, by origin link; a ledger voucher of the same type and
    // number that is no business of the invoice.
    root().execute(
        "INSERT INTO movctb_cab_" + y() +
            " (id, empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_origen_id) VALUES "
            "(7, 1, 'ven', 'FV', '100', ?, 10), (8, 1, 'conta', 'FV', '100', ?, 0)",
        {dia(5), dia(5)});
    root().execute("INSERT INTO movctb_det_" + y() +
                   " (lmov_id, mov_id, lmov_cta, lmov_debito, lmov_credito) VALUES "
                   "(1, 7, '130505', 500, 0), (2, 7, '413505', 0, 500), (3, 8, '110505', 1, 0)");
    root().execute("INSERT INTO movctb_doc_" + y() +
                   " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (7, 1, 'FV', '100')");
    usuario(uniqueId("jefe"), "A");
  }
  void TearDown() override {
    for (const auto& t : triggers_) root().execute("DROP TRIGGER IF EXISTS " + t);
    VentasTest::TearDown();
  }

  std::vector<std::string> tablas() const {
    const std::string ant = std::to_string(anio_ - 1);
    return {"movinv_cab_" + y(), "movinv_det_" + y(),   "movinv_ven_" + y(), "movctb_cab_" + y(),
            "movctb_det_" + y(), "movctb_doc_" + y(),   "movinv_cab_" + ant, "movinv_det_" + ant,
            "movinv_cab_fe",     "movinv_rel_facturas", "movinv_leg"};
  }
  // A server-side failure at a step: the statement on that table fails.
  void fallarEn(const std::string& cuando, const std::string& tabla) {
    const std::string nombre = "tr_falla_" + std::to_string(triggers_.size());
    root().execute("CREATE TRIGGER " + nombre + " " + cuando + " ON " + tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    triggers_.push_back(nombre);
  }
  std::shared_ptr<Form> facturas() {
    auto f = abrir();
    listar(*f, "AMCBFAC", mes_, 1, true);
    return f;
  }
  std::string estado(int anio, long long id) {
    data::Recordset rs(
        root(), "SELECT cab_estado FROM movinv_cab_" + std::to_string(anio) + " WHERE cab_id = ?",
        {id});
    return rs.eof() ? "" : rs["cab_estado"].str();
  }
  // What the invoice had legalised is open again, in both years.
  void remisionesAbiertas() {
    EXPECT_EQ(estado(anio_, 11), "Activo");
    EXPECT_EQ(estado(anio_ - 1, 20), "Activo");
    EXPECT_EQ(cuenta("movinv_det_" + y() +
                     " WHERE cab_id = 11 AND (det_cantidad_leg <> 0 OR det_com_leg <> '' "
                     "OR det_num_leg <> '')"),
              0);
    EXPECT_EQ(cuenta("movinv_det_" + std::to_string(anio_ - 1) +
                     " WHERE det_id = 201 AND det_cantidad_leg = 0 AND det_com_leg = ''"),
              1);
    EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_num_fac <> ''"), 0);
    EXPECT_EQ(cuenta("movinv_leg"), 0);
    EXPECT_EQ(estado(anio_, 12), "Activo");
  }

  std::vector<std::string> triggers_;
};

TEST_F(AnulaTest, VoidingAnInvoiceVoidsItsVoucherReopensWhatItLegalisedAndFreesItsNumber) {
  auto f = facturas();
  seleccionar(*f, 10);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Movimiento Inventarios");
  EXPECT_EQ(h.messages[0].style, mb::kYesNo | mb::kQuestion);

  EXPECT_EQ(estado(anio_, 10), "Anulado");
  EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_id = 10 AND DATE(modif_fecha) = CURDATE()"),
            1);
  EXPECT_EQ(cuenta("movctb_cab_" + y() +
                   " WHERE id = 7 AND mov_estado = 'Anulado' AND DATE(modif_fecha) = CURDATE()"),
            1);
  EXPECT_EQ(cuenta("movctb_cab_" + y() + " WHERE id = 8 AND mov_estado = 'Activo'"), 1);
  remisionesAbiertas();
  EXPECT_EQ(cuenta("movinv_rel_facturas"), 0);
  // Nothing deleted: lines, electronic row and voucher lines stay.
  EXPECT_EQ(cuenta("movinv_det_" + y() + " WHERE cab_id = 10"), 1);
  EXPECT_EQ(cuenta("movinv_cab_fe"), 1);
  EXPECT_EQ(cuenta("movctb_det_" + y()), 3);
  // Listed again, as void.
  const int r = fila(*f, 10);
  ASSERT_GT(r, 0);
  EXPECT_EQ(f->grid("tabven").textMatrix(r, 7), "*** ANULADO ***");
  EXPECT_EQ(f->text("TxtId").text(), "");

  // A second void finds nothing left to reopen.
  seleccionar(*f, 10);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  remisionesAbiertas();
  EXPECT_EQ(h.messages.size(), 2u);
}

TEST_F(AnulaTest, ADeliveryNoteIsVoidedAloneAndNothingHappensWithoutSelectionOrYes) {
  auto f = abrir();
  listar(*f, "AMCBREM", mes_, 1, true);
  const std::string antes = contenido(tablas());
  hl::click(*f, "CMD-ANULAR");  // right after a listing nothing is selected
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe Seleccionar un Comprobante");
  EXPECT_EQ(h.messages[0].style, mb::kCritical);
  seleccionar(*f, 11);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-ANULAR");
  h.answers.push_back(mb::kNo);
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_EQ(contenido(tablas()), antes);
  EXPECT_EQ(f->grid("tabven").rows(), 3);

  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(estado(anio_, 11), "Anulado");
  // A delivery note posts no voucher and legalises nothing of its own.
  EXPECT_EQ(cuenta("movctb_cab_" + y() + " WHERE mov_estado = 'Anulado'"), 0);
  EXPECT_EQ(cuenta("movinv_leg"), 3);
  EXPECT_EQ(cuenta("movinv_rel_facturas"), 1);
}

TEST_F(AnulaTest, DeletingAnInvoiceLeavesNothingOfItBehind) {
  auto f = facturas();
  const int antes = f->grid("tabven").rows();
  seleccionar(*f, 10);
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "MNU-BORRAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Está seguro de querer eliminar el comprobante seleccionado ? Una vez aceptado no hay "
            "retroceso.");
  EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_id = 10"), 0);
  for (const std::string& t : {"movinv_det_" + y(), "movinv_ven_" + y()})
    EXPECT_EQ(cuenta(t + " WHERE cab_id = 10"), 0) << t;
  EXPECT_EQ(cuenta("movinv_cab_fe"), 0);
  EXPECT_EQ(cuenta("movinv_rel_facturas"), 0);
  remisionesAbiertas();
  // Its voucher with lines and detail rows; the ledger's own voucher stays.
  EXPECT_EQ(cuenta("movctb_cab_" + y()), 1);
  EXPECT_EQ(cuenta("movctb_cab_" + y() + " WHERE id = 8"), 1);
  EXPECT_EQ(cuenta("movctb_det_" + y()), 1);
  EXPECT_EQ(cuenta("movctb_doc_" + y()), 0);
  // The row goes, the selection with it.
  EXPECT_EQ(f->grid("tabven").rows(), antes - 1);
  EXPECT_EQ(fila(*f, 10), 0);
  EXPECT_EQ(ven(f).selectedId, 0);
  EXPECT_EQ(f->text("TxtId").text(), "");
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_EQ(h.messages.back().text, "Debe Seleccionar un Comprobante");
}

// The register's sales are listed among the invoices: voided from the
// menu's "Anular Comprobante" (F5) or deleted, their vouchers, of the
// register's origin, go with them.
TEST_F(AnulaTest, ARegistersSaleGoesWithItsVoucherFromTheMenu) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
      "(1, 'FP', 'Factura punto de venta', 1)");
  doc(30, "FP", "7", dia(5));
  doc(31, "FP", "8", dia(5));
  root().execute("INSERT INTO movctb_cab_" + y() +
                     " (id, empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_origen_id) VALUES "
                     "(9, 1, 'pos', 'FP', '7', ?, 30), (10, 1, 'pos', 'FP', '8', ?, 31)",
                 {dia(5), dia(5)});
  root().execute("INSERT INTO movctb_det_" + y() +
                 " (lmov_id, mov_id, lmov_cta, lmov_debito, lmov_credito) VALUES "
                 "(11, 9, '110505', 2500, 0), (12, 9, '413595', 0, 2500), "
                 "(13, 10, '110505', 900, 0), (14, 10, '413595', 0, 900)");
  auto f = facturas();
  seleccionar(*f, 30);
  h.answers.push_back(mb::kYes);
  hl::press(*f, vk::kF5);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(estado(anio_, 30), "Anulado");
  EXPECT_EQ(cuenta("movctb_cab_" + y() + " WHERE id = 9 AND mov_estado = 'Anulado'"), 1);
  EXPECT_EQ(cuenta("movctb_cab_" + y() + " WHERE id = 10 AND mov_estado = 'Activo'"), 1);
  seleccionar(*f, 31);
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_EQ(estado(anio_, 31), "");
  EXPECT_EQ(cuenta("movctb_cab_" + y() + " WHERE id = 10"), 0);
  EXPECT_EQ(cuenta("movctb_det_" + y() + " WHERE mov_id = 10"), 0);
  EXPECT_EQ(cuenta("movctb_cab_" + y() + " WHERE id IN (7, 8, 9)"), 3) << "the others stay";
}

// A document another user deleted first: deleting it takes its row out of
// the list, voiding it reads the list again; nothing said but the question.
TEST_F(AnulaTest, ADocumentAlreadyGoneIsDeletedOrVoidedSilently) {
  for (const bool borrar : {true, false}) {
    SCOPED_TRACE(borrar ? "delete" : "void");
    auto f = abrir();
    listar(*f, "AMCBREM", mes_, 1, true);
    const int antes = f->grid("tabven").rows();
    seleccionar(*f, 12);
    root().execute("DELETE FROM movinv_det_" + y() + " WHERE cab_id = 12");
    root().execute("DELETE FROM movinv_cab_" + y() + " WHERE cab_id = 12");
    h.messages.clear();
    h.answers.push_back(mb::kYes);
    if (borrar)
      hl::menu(*f, "MNU-BORRAR");
    else
      hl::click(*f, "CMD-ANULAR");
    ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
    EXPECT_EQ(f->grid("tabven").rows(), antes - 1);
    EXPECT_EQ(fila(*f, 12), 0);
    f->close();
    doc(12, "RM", "6", dia(2));  // back for the next round
  }
}

// Whatever rows an invoice has, in any table that hangs from a document, go
// with it.
TEST_F(AnulaTest, DeletingAnInvoiceLeavesNoRowInAnyChildTable) {
  teskal::testing::sembrarFilasHijas(root(), anio_, 10);
  // What it legalised names a year with tables.
  root().execute("UPDATE movinv_leg SET leg_ano = ? WHERE cab_id = 10 AND leg_ano = 0", {anio_});
  auto f = facturas();
  seleccionar(*f, 10);
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_id = 10"), 0);
  EXPECT_EQ(teskal::testing::tablasConFilas(root(), anio_, 10), std::vector<std::string>{});
}

// A delivery note an invoice took takes the invoice's record of it along;
// the invoice's other records stay.
TEST_F(AnulaTest, DeletingALegalisedDeliveryNoteLeavesNoRecordNamingIt) {
  auto f = abrir();
  listar(*f, "AMCBREM", mes_, 1, true);
  seleccionar(*f, 11);
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "MNU-BORRAR");
  EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_id = 11"), 0);
  EXPECT_EQ(cuenta("movinv_det_" + y() + " WHERE cab_id = 11"), 0);
  EXPECT_EQ(cuenta("movinv_leg WHERE leg_cab_id = 11"), 0);
  EXPECT_EQ(cuenta("movinv_leg WHERE cab_id = 10 AND leg_cab_id = 20"), 1);
  EXPECT_EQ(estado(anio_, 10), "Activo");
}

TEST_F(AnulaTest, TheDeleteKeyDeletesOnlyWhileTheMenuItemIsEnabled) {
  auto f = abrir();
  listar(*f, "AMCBREM", mes_, 1, true);
  seleccionar(*f, 12);
  h.answers.push_back(mb::kYes);
  hl::focus(*f, "tabven");
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_id = 12"), 0);
  EXPECT_EQ(cuenta("movinv_det_" + y() + " WHERE cab_id = 12"), 0);

  root().execute(
      "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ene, blq_feb, blq_mar, "
      "blq_abr, blq_may, blq_jun, blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, blq_dic)"
      " VALUES (1, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
      {anio_});
  listar(*f, "AMCBREM", mes_, 1, true);
  ASSERT_FALSE(f->menu("MNU-BORRAR").enabled());
  seleccionar(*f, 11);
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_id = 11"), 1);
  EXPECT_EQ(h.messages.size(), 1u);
}

// Delete is the menu item's shortcut; one press in the grid asks once and
// deletes once, though the grid's key up deletes too.
TEST_F(AnulaTest, OnePressOfDeleteInTheGridDeletesOnce) {
  auto f = abrir();
  listar(*f, "AMCBREM", mes_, 1, true);
  EXPECT_EQ(f->menu("MNU-BORRAR").shortcutKey(), vk::kDelete);
  seleccionar(*f, 12);
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::focus(*f, "tabven");
  hl::press(*f, vk::kDelete);
  EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_id = 12"), 0);
  ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  EXPECT_EQ(0u, h.messages[0].text.find("Está seguro de querer eliminar"));
}

// What another invoice legalised stays: the quantity it took, its marks, and
// the note's 'Factura'.
TEST_F(AnulaTest, WhatAnotherInvoiceLegalisedStaysLegalised) {
  doc(30, "FV", "130", dia(6));
  root().execute("UPDATE movinv_det_" + y() +
                 " SET det_cantidad_leg = 12, det_com_leg = 'FV', det_num_leg = '130' "
                 "WHERE det_id = 111");
  root().execute(
      "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, "
      "leg_det_id, leg_cantidad) VALUES (1, ?, 30, ?, 11, 111, 2)",
      {anio_, anio_});
  auto f = facturas();
  seleccionar(*f, 10);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(cuenta("movinv_det_" + y() +
                   " WHERE det_id = 111 AND det_cantidad_leg = 2 AND det_com_leg = 'FV' AND "
                   "det_num_leg = '130'"),
            1);
  EXPECT_EQ(cuenta("movinv_det_" + y() + " WHERE det_id = 112 AND det_cantidad_leg = 0"), 1);
  EXPECT_EQ(estado(anio_, 11), "Factura");
  EXPECT_EQ(cuenta("movinv_cab_" + y() + " WHERE cab_id = 11 AND cab_num_fac = ''"), 1);
  EXPECT_EQ(cuenta("movinv_leg WHERE cab_id = 30"), 1);
  EXPECT_EQ(estado(anio_ - 1, 20), "Activo");
}

// A year locked by someone else after the list was drawn: the kernel refuses
// the void and the delete in its own words, and the invoice stays as it was.
TEST_F(AnulaTest, AYearLockedAfterListingRefusesVoidAndDeleteInTheKernelsWords) {
  auto f = facturas();
  const std::string antes = contenido(tablas());
  root().execute(
      "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ene, blq_feb, blq_mar, "
      "blq_abr, blq_may, blq_jun, blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, blq_dic)"
      " VALUES (1, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
      {anio_});
  for (const bool borrar : {false, true}) {
    SCOPED_TRACE(borrar);
    h.messages.clear();
    seleccionar(*f, 10);
    h.answers.push_back(mb::kYes);
    if (borrar)
      hl::menu(*f, "MNU-BORRAR");
    else
      hl::click(*f, "CMD-ANULAR");
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_NE(h.messages.back().text.find("está bloqueado"), std::string::npos)
        << h.messages.back().text;
    EXPECT_EQ(contenido(tablas()), antes);
  }
}

TEST_F(AnulaTest, AYearWithoutTablesSaysSoAndChangesNothing) {
  auto f = facturas();
  seleccionar(*f, 10);
  const std::string antes = contenido(tablas());
  root().execute("RENAME TABLE movctb_cab_" + y() + " TO movctb_cab_fuera");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  root().execute("RENAME TABLE movctb_cab_fuera TO movctb_cab_" + y());
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  EXPECT_EQ(h.messages.size(), 1u) << h.messages.back().text;
  EXPECT_EQ(contenido(tablas()), antes);
}

// A failure at any step of either operation: the standard message naming the
// step, everything as it was, the row still listed.
TEST_F(AnulaTest, AFailureAtAnyStepLeavesEverythingAsItWas) {
  const std::string cab = "movinv_cab_" + y();
  struct Caso {
    bool borrar;
    std::string cuando, tabla, paso;
  };
  const std::vector<Caso> casos = {
      {false, "BEFORE UPDATE", cab, "Anula Comprobante"},
      {false, "BEFORE UPDATE", "movctb_cab_" + y(), "Anula Contabilidad"},
      {false, "BEFORE UPDATE", "movinv_det_" + std::to_string(anio_ - 1), "Reversa Remisiones"},
      {false, "BEFORE DELETE", "movinv_rel_facturas", "Reversa Remisiones"},
      {true, "BEFORE UPDATE", "movinv_det_" + y(), "Reversa Remisiones"},
      {true, "BEFORE DELETE", "movinv_rel_facturas", "Reversa Remisiones"},
      {true, "BEFORE DELETE", "movctb_doc_" + y(), "Borra Contabilidad"},
      {true, "BEFORE DELETE", "movctb_cab_" + y(), "Borra Contabilidad"},
      {true, "BEFORE DELETE", "movinv_cab_fe", "Borra Detalles"},
      {true, "BEFORE DELETE", cab, "Borra Comprobante"},
  };
  auto f = facturas();
  const std::string antes = contenido(tablas());
  for (const auto& c : casos) {
    SCOPED_TRACE((c.borrar ? "borrar " : "anular ") + c.cuando + " " + c.tabla);
    fallarEn(c.cuando, c.tabla);
    h.messages.clear();
    seleccionar(*f, 10);
    h.answers.push_back(mb::kYes);
    if (c.borrar)
      hl::menu(*f, "MNU-BORRAR");
    else
      hl::click(*f, "CMD-ANULAR");
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método " + c.paso, 0), 0u)
        << h.messages[1].text;
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(contenido(tablas()), antes);
    EXPECT_GT(fila(*f, 10), 0);
    root().execute("DROP TRIGGER " + triggers_.back());
    triggers_.pop_back();
  }
}

}  // namespace
}  // namespace teskal::sales
