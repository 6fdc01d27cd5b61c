// Pages of the count sheet, an inventory issue, a purchase, a cash receipt and a cheque as the
// report program lays them out with their shipped templates, drawn by the Qt renderer and saved
// under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <string>

#include "classes/printkit/impven_test_support.h"
#include "platform/qt/application.h"
#include "platform/report/layout.h"
#include "platform/report/qt/render.h"
#include "tests/support/screenshot_test.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;
using teskal::testing::expectPicture;
using teskal::testing::shot;

// The suite inserts the data of all five pages once, and each test prints one of them by its id.
// The ids belong to different tables: 70 is both the count and the purchase's voucher, and 60 is
// the purchase.
class PrintKitScreens : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'PRINCIPAL'), "
        "(1, 2, 'SUR')");
    c.execute(
        "INSERT INTO movinv_cab_fis (cab_id, empresa, fis_fecha) VALUES "
        "(70, 1, '2024-06-28')");
    // The difference is the consolidated count less the balance: 38 - 40 = -2 for the first row.
    // The rows cover two warehouses, a row with a remark and a quantity with decimals.
    c.execute(
        "INSERT INTO movinv_det_fis (cab_id, fis_bod, fis_codigo, fis_saldo, fis_c1, fis_c2, "
        "fis_consolida, fis_diferencia, fis_concepto) VALUES "
        "(70, 1, 'P100', 40, 38, 38, 38, -2, 'Dos bolsas rotas'), "
        "(70, 1, 'P200', 3, 3, 0, 3, 0, ''), (70, 2, 'P100', 12.5, 12.5, 0, 12.5, 0, '')");
    // The voucher type names the template its documents print with, so each document below needs
    // its type stored with one of the shipped templates.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf, "
        "com_inv_tip_inf) VALUES (1, 'SA', 'SALIDA DE ALMACEN', 'COMINVOTRO.KWX', 'Nit')");
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
        "cab_nit, cab_estado, cab_comenta) VALUES (80, 1, 'SA', '15', '2024-05-02', "
        "'07:08:09', 830125447, 'Activo', 'Para la obra de la calle 80')");
    // An issue takes stock out, so quantities and totals are negative: -12 x 9500 = -114000.
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_comenta) VALUES "
        "(801, 80, 'P100', 1, -12, 9500, -114000, 'Para cafetería'), "
        "(802, 80, 'P200', 1, -1, 6800000, -6800000, '')");
    c.execute(
        "INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie, ser_marca) VALUES "
        "(80, 802, 'MD125-00981', 'AKT')");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf) VALUES "
        "(1, 'CM', 'COMPRA', 'COMINVCOMPRA.KWX')");
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
        "cab_nit, cab_estado, cab_comenta, cab_ctrl_doc, cab_ctrl_num) VALUES (60, 1, 'CM', "
        "'44', '2024-04-10', '10:11:12', 900777888, 'Activo', 'Compra de mayo', 'FC', '9911')");
    // The totals add up to 270000 + 5800000 = 6070000, the subtotal that the purchase's voucher
    // posts below. A change to either has to be carried to the other or the page will show figures
    // that disagree.
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_poriva) VALUES (601, 60, 'P100', 1, 30, 9000, 270000, 19), "
        "(602, 60, 'P200', 1, 1, 5800000, 5800000, 19)");
    c.execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecven) VALUES "
        "(60, 601, 'L-0424', '2025-04-30')");
    // Names purchase 60 as its origin and repeats its type, number and date.
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_origen, mov_origen_id, mov_tipo, "
        "mov_num, mov_fec) VALUES (70, 1, 'cpr', 60, 'CM', '44', '2024-04-10')");
    // 6070000 of subtotal plus 1153300 of VAT (19%) less 151750 withheld leaves the 7071550
    // payable, so debits and credits balance at 7223300.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, "
        "lmov_credito) VALUES (70, 'ST', '143505', 6070000, 0), (70, 'IV', '240810', 1153300, 0), "
        "(70, 'RF', '236540', 0, 151750), (70, 'CXP', '220505', 0, 7071550)");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf) VALUES "
        "(1, 'RC', 'RECIBO DE CAJA', 'COMTESRC.KWX')");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, "
        "mov_concepto, mov_estado) VALUES (20, 1, 'RC', '320', '2024-11-22', 830125447, "
        "'PAGO FACTURA FE4821', 'Activo')");
    // One line cancels the invoice with a credit of 1250000, and two payment lines, 1000000 in
    // cash and 250000 deposited, make up the same amount in debits.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_orden, lmov_tiplin, lmov_cta, lmov_concepto, "
        "lmov_debito, lmov_credito) VALUES (20, 1, 'det', '130505', 'Cancela FE4821', 0, "
        "1250000), (20, 2, 'pag', '110505', 'Efectivo', 1000000, 0), "
        "(20, 3, 'pag', '111005', 'Consignación', 250000, 0)");
    // A disbursement paid by cheque from an account with the sample format.
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf) VALUES "
        "(1, 'CE', 'COMPROBANTE DE EGRESO', 'COMTESCE.KWX')");
    // The chart of accounts holds the code filled with zeros to 20 characters, while the movement
    // below carries the bare 111005. The cheque's template is stored on the bank account, apart
    // from the one of the voucher type.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_formato) VALUES "
        "(1, 2024, RPAD('111005', 20, '0'), 'BANCO DE BOGOTA', 'COMTESCHEQUE.KWX')");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, "
        "mov_concepto, mov_estado) VALUES (25, 1, 'CE', '501', '2024-06-03', 900777888, "
        "'PAGO FACTURA FC 9911', 'Activo')");
    // The line ids are given here, not left to the database, because the cheque's row has to point
    // at the payment line, 252.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_id, lmov_orden, lmov_tiplin, lmov_cta, "
        "lmov_concepto, lmov_debito, lmov_credito) VALUES (25, 251, 1, 'det', '220505', "
        "'Cancela FC 9911', 1845300, 0), (25, 252, 2, 'pag', '111005', 'Cheque', 0, 1845300)");
    // Holds what belongs to the cheque and not to the voucher: its number, its payee and its own
    // date, a day after the voucher's.
    c.execute(
        "INSERT INTO movctb_bco_2024 (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec, "
        "lbco_beneficiario) VALUES (25, 252, 'CH', '0004417', '2024-06-04', "
        "'DISTRIBUCIONES DEL PRINCIPAL')");
  }

  // The page the report program draws for the data file.
  void dibujar(const std::string& ruta, const char* nombre, QSize menos = {700, 700}) {
    // Qt needs its application object before any text can be drawn.
    qt::application();
    std::string error;
    report::ReportOptions opciones;
    opciones.templateFolder = PRINTKIT_TEMPLATES;
    auto informe = report::Report::open(ruta, error, opciones);
    // A fatal assertion in a helper ends only the helper, not the test that called it; the tests
    // here call it as their last step, so nothing runs on a report that failed to open.
    ASSERT_TRUE(informe) << error;
    // Makes sure that the page was laid out with the template file from the folder above and not
    // from some other source.
    EXPECT_EQ(informe->templateSource(), report::Report::TemplateSource::File);
    const auto pagina = informe->page(0);
    ASSERT_TRUE(pagina);
    // Only the first page is drawn, at 96 dots per inch. A picture that cannot be written fails
    // here, before its contents are checked.
    EXPECT_TRUE(report::renderPage(*pagina, 96).save(shot(nombre)));
    expectPicture(shot(nombre), menos);
  }

  // Receives the data file's path from the print method. Each test gets its own fixture object, so
  // a value set in one does not reach the next.
  Text<256> kwd;
};

// The count is found by its id alone, with no type, number or date. Only option "2" is drawn.
TEST_F(PrintKitScreens, CountSheetWithTheSystemBalance) {
  Text<200> conexion(connectionText());
  Digits<9> empresa;
  empresa = 1;
  Digits<11> id;
  id = 70;
  Text<1> opcion("2");
  obj->invoke("IMPFISICO", {conexion, empresa, id, opcion, kwd});
  dibujar(kwd.trimmed(), "printkit_conteo_fisico");
}

// Type, number, date and id all describe the same stored document, 80, and the date's year is that
// of the tables filled above. The logo is left as constructed.
TEST_F(PrintKitScreens, InventoryIssue) {
  Text<200> conexion(connectionText());
  Digits<9> empresa;
  empresa = 1;
  Text<5> tipo("SA");
  Text<18> numero("15");
  Digits<8> fecha;
  fecha = "20240502";
  LINKAGE_LOGO_EMPRESA_T logo;
  Digits<11> id;
  id = 80;
  obj->invoke("IMPINVOTRO", {conexion, empresa, tipo, numero, fecha, logo, id, kwd});
  dibujar(kwd.trimmed(), "printkit_salida_inventario");
}

// The one page here whose document has both stock lines and an accounting voucher with totals,
// besides a lot with its expiry date.
TEST_F(PrintKitScreens, Purchase) {
  Text<200> conexion(connectionText());
  Digits<9> empresa;
  empresa = 1;
  Text<5> tipo("CM");
  Text<18> numero("44");
  Digits<8> fecha;
  fecha = "20240410";
  LINKAGE_LOGO_EMPRESA_T logo;
  Digits<11> id;
  id = 60;
  obj->invoke("IMPINVCOMPRA", {conexion, empresa, tipo, numero, fecha, logo, id, kwd});
  dibujar(kwd.trimmed(), "printkit_compra");
}

// Here the id is that of an accounting voucher, not of a stock document: the receipt has no stock
// lines at all.
TEST_F(PrintKitScreens, CashReceipt) {
  Text<200> conexion(connectionText());
  Digits<9> empresa;
  empresa = 1;
  Text<5> tipo("RC");
  Text<18> numero("320");
  Digits<8> fecha;
  fecha = "20241122";
  LINKAGE_LOGO_EMPRESA_T logo;
  Digits<11> id;
  id = 20;
  obj->invoke("IMPMOVRDC", {conexion, empresa, tipo, numero, fecha, logo, id, kwd});
  dibujar(kwd.trimmed(), "printkit_recibo_caja");
}

TEST_F(PrintKitScreens, Cheque) {
  Text<200> conexion(connectionText());
  Digits<9> empresa;
  empresa = 1;
  Text<5> tipo("CE");
  Text<18> numero("501");
  Digits<8> fecha;
  fecha = "20240603";
  LINKAGE_LOGO_EMPRESA_T logo;
  Digits<11> id;
  id = 25;
  // kwd goes in with a value here, while the other tests pass it empty; after the call it holds
  // the path as usual, so it has to be set again before another call.
  kwd = "H";
  obj->invoke("IMPMOVCDE", {conexion, empresa, tipo, numero, fecha, logo, id, kwd});
  // A cheque-sized page.
  dibujar(kwd.trimmed(), "printkit_cheque", {600, 250});
}

}  // namespace
}  // namespace teskal::printkit::testing
