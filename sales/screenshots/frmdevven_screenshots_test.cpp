// A credit note as a person sees it: the customer's invoice chosen, two
// returned quantities typed, the accounting preview and the note's totals;
// drawn by the Qt renderer offscreen under build/<preset>/screenshots.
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
#include "sales/devolucion/frmdevven.h"
#include "sales/devolucion/frmdevvenav.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Both tests follow one path: datos fills the tables and the global session records, mostrar opens
// the form on a message-recording backend, headless calls act as the user, and the result is read
// back from the controls and then pictured. The fixture adds nothing of its own, so each test must
// call datos before it builds its form.
class DevolucionVentaScreens : public teskal::testing::DatabaseTest {};

// Message boxes answered here: the capture below expects none.
using teskal::testing::SinMensajes;

// The customer's invoice of three stationery lines, its types, accounts and
// products, and the session of the company's administrator.
void datos(data::Connection& c, const std::string& texto) {
  // The yearly tables have to exist before the deletes and inserts below name them. The invoice is
  // dated 2026-03-02, so its rows go to the _2026 tables.
  c.execute("CALL sp_crear_tablas_anio(2025)");
  c.execute("CALL sp_crear_tablas_anio(2026)");
  // With the checks off, the tables can be emptied in whatever order the list gives. They go back
  // on before the first insert, so the seeded rows are held to the foreign keys again.
  c.execute("SET foreign_key_checks = 0");
  for (const char* t : {"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_terceros",
                        "mae_bodegas", "mae_puc", "mae_iva", "movinv_cab_2026", "movinv_det_2026",
                        "movinv_ven_2026", "movctb_cab_2026", "movctb_det_2026"})
    c.execute(std::string("DELETE FROM ") + t);
  c.execute("SET foreign_key_checks = 1");
  // IGNORE lets the insert pass when company 1 is already there; the table of companies is not
  // among those emptied above.
  c.execute("INSERT IGNORE INTO empresas (cod) VALUES (1)");
  // FV is flagged as an invoice (com_fac 1) and NC as a note (com_not 1, type C). These are the
  // two vouchers seeded, the one being returned against and the one being captured.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
      "com_fac_tiponot, com_controla, com_fac_liqret) VALUES (1, 'FV', 'FACTURA ELECTRÓNICA DE "
      "VENTA', 1, 0, '', 1, 1), (1, 'NC', 'NOTA CRÉDITO', 0, 1, 'C', 1, 0)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_vdev, puc_inv, puc_cos, "
      "puc_ant_renta, puc_ant_iva) VALUES (1, 'PAPE', 'PAPELERÍA', '417505', '143505', '613595', "
      "'135515', '135517')");
  // RPAD brings each code to 20 digits, so 130505 becomes 13050500000000000000. The product family
  // above names its accounts by the short six-digit form.
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_por, "
      "puc_base, puc_tipo_cxc, puc_tipo_caja, puc_tipo_fpago) VALUES "
      "(1, 2026, RPAD('130505', 20, '0'), 'CLIENTES NACIONALES', '1122', 'aux', 0, 0, 1, 0, 1), "
      "(1, 2026, RPAD('110505', 20, '0'), 'CAJA GENERAL', '1122', 'aux', 0, 0, 0, 1, 1), "
      "(1, 2026, RPAD('135515', 20, '0'), 'RETENCIÓN EN LA FUENTE', '1122', 'aux', 2.5, 100000, "
      "0, 0, 0), (1, 2026, RPAD('135517', 20, '0'), 'IVA RETENIDO', '1122', 'aux', 15, 0, 0, 0, "
      "0)");
  c.execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_dev) VALUES (1, '19', 'IVA "
      "19%', 19, '240805', '240810')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva) VALUES "
      "(1, 'PA-001', 'RESMA PAPEL CARTA 75 G', 'PAPE', '19'), (1, 'PA-014', 'CARPETA LEGAJADORA', "
      "'PAPE', '19'), (1, 'PA-020', 'TÓNER IMPRESORA LÁSER', 'PAPE', '19')");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_AGENTE_RETENEDOR) VALUES (900321457, "
      "'DISTRIBUIDORA EL PORVENIR S.A.S.', 1)");
  // Header, stock lines and sale lines are tied by cab_id 1, and each sale line points to its
  // stock line through det_id. A changed id must be changed in all three inserts.
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_suc, cab_cen, cab_zon, cab_ven) VALUES (1, 1, 'FV', '990000012', '2026-03-02', "
      "900321457, 'BOGOT', '20', 'NORTE', 80234561)");
  // Stock leaves with a negative quantity and is valued at cost: -40 x 16500 = -660000. The sale
  // rows that follow hold the same 40 units as a positive quantity at the selling price, 40 x
  // 23900 = 956000.
  c.execute(
      "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total, det_codiva, det_poriva, det_inv) VALUES (1, 1, 'PA-001', 1, -40, 16500, "
      "-660000, '19', 19, 1), (2, 1, 'PA-014', 1, -25, 4200, -105000, '19', 19, 1), (3, 1, "
      "'PA-020', 1, -6, 98000, -588000, '19', 19, 1)");
  c.execute(
      "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
      "ven_total) VALUES (1, 1, 'PA-001', 40, 23900, 956000), (1, 2, 'PA-014', 25, 6500, "
      "162500), (1, 3, 'PA-020', 6, 145000, 870000)");

  // The session records are reached through functions that hand back shared objects, so values
  // from an earlier test would still be there. Each clear comes before the assignments to that
  // record, as the reverse order would wipe them.
  conexionAdo().clear();
  conexionAdo().texto = texto;
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";
  linkageFrmmovven().modo = "N";
  // The working date is a yyyymmdd number, 18 March 2026. Its year has to agree with the _2026
  // tables and with the puc_ano 2026 of the accounts.
  linkageFrmmovven().fecha = 20260318u;
  linkageDefaultInv().clear();
}

TEST_F(DevolucionVentaScreens, ACreditNoteWithTwoLinesReturned) {
  qt::application();
  data::Connection c(connectionText());
  datos(c, connectionText());

  // Declared before the form, so it is destroyed after this function's pointer to the form is
  // released.
  SinMensajes backend;
  auto f = std::make_shared<sales::FRMDEVVEN>();
  qt::FormWindow* w = sales::testing::mostrar(backend, f);
  // Stops the test here when no window came up, since the picture further down is taken from this
  // pointer.
  ASSERT_NE(w, nullptr);
  hl::chooseIndex(*f, "CboCom", 0);
  // The customer comes before the invoice is chosen: CboFac is expected to offer that customer's
  // invoices, and index 1 picks the seeded one.
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "900321457");
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", "Devolución de mercancía averiada en el transporte");
  hl::chooseIndex(*f, "CboFac", 1);
  hl::chooseIndex(*f, "CboMotivo", 0);
  // Row 0 of the grid is the heading, so rows 1 and 3 are the first and third products. Five reams
  // and one toner are returned, while row 2 keeps no returned quantity and must add nothing to the
  // subtotal.
  hl::editCell(*f, "TABMOV", 1, 6, "5");
  hl::editCell(*f, "TABMOV", 3, 6, "1");
  hl::chooseIndex(*f, "CboPuc", 1);
  hl::type(*f, "TxtElaboro", "ANA RUIZ");
  // qWait runs the event loop, which lets pending repaints finish before the window is saved.
  QTest::qWait(200);
  // Comparing the whole list with an empty one makes a failure print the text of the unexpected
  // messages.
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  // The heading plus the three lines of the invoice; a line that is not returned stays in the
  // grid.
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
  // 5 x 23900 = 119500 and 1 x 145000 = 145000, together 264500 before tax. The comparison is on
  // text with two decimals, so the scale is fixed as well as the amount.
  EXPECT_EQ(f->text("TXTSUBTOT").value().toString(2), "264500.00");
  EXPECT_TRUE(qt::saveScreenshot(w, shot("devolucion_venta")));
  expectPicture(shot("devolucion_venta"));
  f->close();
}

// The travel agency's note annulling the whole invoice (reason "2"): every
// line returned, the invoice's own voucher in the preview, its receivable row
// as posted, which the note's total matches.
TEST_F(DevolucionVentaScreens, ATravelNoteAnnullingTheWholeInvoice) {
  qt::application();
  data::Connection c(connectionText());
  datos(c, connectionText());
  // The invoice's own voucher is added here because the first test does without it. mov_origen_id
  // 1 is the cab_id of the seeded invoice, and type, number and date repeat its header.
  c.execute(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec) VALUES (1, 1, 'ven', 1, 'FV', '990000012', '2026-03-02')");
  // The five rows balance at 3719315 a side. Sales are 956000 + 162500 + 870000 = 1988500, VAT at
  // 19 % is 377815, and the receivable is their sum, 2366315. Cost is 660000 + 105000 + 588000 =
  // 1353000. Changing a seeded line means working these out again.
  c.execute(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_tiplin, lmov_debito, lmov_credito) "
      "VALUES (1, '130505', 'CXC', 2366315, 0), (1, '417505', 'ST', 0, 1988500), "
      "(1, '240805', 'IV', 0, 377815), (1, '143505', 'IN', 0, 1353000), "
      "(1, '613595', 'CS', 1353000, 0)");
  // Set after datos, which clears the company record, and before the form is created.
  linkageEmpresa().tipo = "zaraveva";

  SinMensajes backend;
  auto f = std::make_shared<sales::FRMDEVVENAV>();
  qt::FormWindow* w = sales::testing::mostrar(backend, f);
  ASSERT_NE(w, nullptr);
  hl::chooseIndex(*f, "CboCom", 0);
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "900321457");
  hl::focus(*f, "TxtConcepto");
  hl::type(*f, "TxtConcepto", "Anulación de la factura por viaje cancelado");
  hl::chooseIndex(*f, "CboFac", 1);
  // Index 1 is the second reason, the one that annuls the whole invoice, so no quantity is typed
  // in the grid as it was in the other test.
  hl::chooseIndex(*f, "CboMotivo", 1);
  hl::chooseIndex(*f, "CboPuc", 1);
  hl::type(*f, "TxtElaboro", "ANA RUIZ");
  QTest::qWait(200);
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  const forms::Grid& v = f->grid("VsFlexContab");
  // Guards the reads of row 1 below: a preview holding just its heading ends the test here.
  ASSERT_GT(v.rows(), 1);
  EXPECT_EQ(v.textMatrix(1, 1), "CX");
  // The amount of the receivable row is compared with the total shown on the form and not with a
  // literal, so the preview and the note are held to each other.
  EXPECT_EQ(v.value(1, 5), f->text("TxtTOTAL").value());
  EXPECT_TRUE(qt::saveScreenshot(w, shot("devolucion_viajes_total")));
  expectPicture(shot("devolucion_viajes_total"));
  f->close();
  // The company type lives in a shared record, so it is put back once the form is closed.
  linkageEmpresa().tipo = "";
}

}  // namespace
