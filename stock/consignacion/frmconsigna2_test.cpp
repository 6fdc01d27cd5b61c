// The purchase of consigned goods on the real tables, from an ordinary
// user's session: the lists, the movements and lot balances of a
// consignment warehouse, the quantities chosen, the purchase lines with
// their accounting rows and settlement, the save's checks, the save itself
// with the re-costing of the bought invoices, and what refuses it.
#include "stock/consignacion/frmconsigna2.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "stock/captura_stock_fixture.h"
#include "stock/consignacion/consigna_fixture.h"
#include "tests/support/filas_documento.h"
#include "tests/support/routines.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;
using C = FRMCONSIGNA2;

constexpr int kAno = 2025;

class FrmConsigna2Test : public ConsignaTest {
 protected:
  void SetUp() override {
    prepararDia({"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_bodegas", "mae_puc",
                 "mae_iva", "mae_terceros", "movctb_bloqueo", "inv_costo_saldo", "movinv_cab_2025",
                 "movinv_det_2025", "movinv_lot_2025", "movctb_cab_2025", "movctb_det_2025",
                 "movctb_doc_2025", "movctb_bas_2025", "movctb_bco_2025", "movinv_leg"});
    root().execute("INSERT INTO empresas (cod, agente_ret, granc) VALUES (1, 1, 1)");
    entrarComoUsuario("cpc");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna, comprobantes) VALUES "
        "(1, 7, 'Consignación Norte', 1, 1), (1, 8, 'Consignación Sur', 1, 1), "
        "(1, 1, 'Principal', 0, 1), (2, 7, 'Ajena', 1, 1)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_tip_doc, "
        "com_inv_tip_inf, com_inv_compra, com_controla, com_prox, com_suc, com_cen, com_proy, "
        "com_fac, com_rem) VALUES "
        "(1, 'SC', 'Salida consignación', 1, 'Salida', 'na', 0, 1, 40, 0, 0, 0, 0, 0), "
        "(1, 'SM', 'Salida manual', 1, 'Salida', 'na', 0, 0, 0, 0, 0, 0, 0, 0), "
        "(1, 'CC', 'Compra consignación', 1, 'Entrada', 'Nit', 1, 1, 500, 1, 0, 0, 0, 0), "
        "(1, 'CN', 'Compra manual', 1, 'Entrada', 'Nit', 1, 0, 0, 0, 1, 1, 0, 0), "
        "(1, 'EC', 'Entrada consignación', 1, 'Entrada', 'na', 0, 0, 0, 0, 0, 0, 0, 0), "
        "(1, 'FV', 'Factura', 1, 'Salida', 'fa', 0, 1, 1, 0, 0, 0, 1, 0), "
        "(1, 'RM', 'Remisión', 1, 'Salida', 're', 0, 1, 1, 0, 0, 0, 0, 1)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, contab, puc_compra, puc_cdes, "
        "puc_ret_renta, puc_ret_iva, puc_ret_ica, puc_inv, puc_cos) VALUES (1, 'F1', 'Uno', 1, "
        "'143505', '421040', '236540', '236740', '236801', '143505', '613505')");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_des, puc_rs) VALUES "
        "(1, '01', 'General', 19, '240802', '240810')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_controlex, art_serie, art_lote, art_costo) VALUES "
        "(1, 'P1', 'Zinc', 'F1', '01', 1, 0, 0, 1), (1, 'P2', 'Acrílico', 'F1', '01', 1, 0, 1, "
        "1), (1, 'P3', 'Arena', 'F1', '01', 1, 0, 0, 1)");
    // The chart: the payable accounts (the first carries a control document),
    // the withholdings with their rates, thresholds and bases.
    const struct {
      const char *cod, *desc, *ma;
      int cxp, doc, bp;
      const char *por, *base;
    } cuentas[] = {
        {"2205", "112", "May", 1, 0, 0, "0", "0"},
        {"220505", "1122", "Aux", 1, 1, 0, "0", "0"},
        {"233595", "1122", "Aux", 1, 0, 0, "0", "0"},
        {"143505", "1122", "Aux", 0, 0, 0, "0", "0"},
        {"613505", "1122", "Aux", 0, 0, 0, "0", "0"},
        {"240802", "1122", "Aux", 0, 0, 0, "0", "0"},
        {"240810", "1122", "Aux", 0, 0, 0, "50", "0"},
        {"236540", "1122", "Aux", 0, 0, 1, "2.5", "500"},
        {"236740", "1122", "Aux", 0, 0, 1, "15", "500"},
        {"236801", "1122", "Aux", 0, 0, 0, "0.966", "0"},
    };
    for (const auto& c : cuentas)
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
          "puc_tipo_cxp, puc_doc, puc_bp, puc_por, puc_base) VALUES (1, ?, RPAD(?, 20, '0'), "
          "RPAD(?, 20, '0'), CONCAT('Cuenta ', ?), ?, ?, ?, ?, ?, ?)",
          {kAno, std::string(c.cod), std::string(c.desc), std::string(c.cod), std::string(c.ma),
           c.cxp, c.doc, c.bp, std::string(c.por), std::string(c.base)});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN, "
        "TER_AGENTE_RETENEDOR, TER_AUTORETENEDOR, TER_RESPONSABLE_ICA, TER_EXENTO_IVA) VALUES "
        "(900100, 'Aceros Comunes', 1, 'C', 0, 0, 1, 0), "
        "(900200, 'Tienda Simplificada', 0, 'S', 0, 0, 0, 0), "
        "(900300, 'Autorretenedor SA', 1, 'C', 1, 1, 1, 0)");
    // Consignment warehouse 7: P1 in (10), sold (4) and sent on a remission
    // (3); P2 in with its lot L1 (5), 2 of it sold; an annulled entry;
    // warehouse 8 and the main warehouse 1 with lines of their own.
    cabeza(1, "EC", "E-1", "2025-03-01");
    cabeza(2, "FV", "F-1", "2025-03-05");
    cabeza(3, "RM", "R-1", "2025-03-06");
    cabeza(4, "EC", "E-2", "2025-03-02");
    cabeza(5, "FV", "F-2", "2025-03-07");
    cabeza(6, "EC", "E-9", "2025-03-03", "Anulado");
    cabeza(7, "EC", "E-3", "2025-03-04");
    cabeza(8, "EC", "E-4", "2025-03-04");
    linea(1, 1, "P1", 7, "10", "100", "1000");
    linea(2, 2, "P1", 7, "-4", "100", "-400");
    linea(3, 3, "P1", 7, "-3", "100", "-300");
    linea(4, 4, "P2", 7, "5", "50", "250", 1);
    linea(5, 5, "P2", 7, "-2", "50", "-100", 1);
    linea(6, 6, "P1", 7, "50", "100", "5000");
    linea(7, 7, "P1", 8, "6", "100", "600");
    linea(8, 8, "P3", 1, "1", "100", "100");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (4, 4, 'L1', '2025-01-10', '2026-01-10', 5), "
        "(5, 5, 'L1', '2025-01-10', '2026-01-10', 2)");
    // The invoice F-1's voucher, with its cost posted at the old cost.
    root().execute(
        "INSERT INTO movctb_cab_2025 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec, mov_estado) VALUES (1, 1, 'ven', 2, 'FV', 'F-1', '2025-03-05', 'Activo')");
    root().execute(
        "INSERT INTO movctb_det_2025 (mov_id, lmov_cta, lmov_tiplin, lmov_debito, lmov_credito, "
        "lmov_orden) VALUES (1, '613505', 'CS', 400, 0, 1), (1, '143505', 'IN', 0, 400, 2)");
    root().execute(
        "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) VALUES "
        "(1, 'P1', 7, 202502, 1, 1), (1, 'P1', 7, 202503, 1, 1), (1, 'P1', 1, 202504, 1, 1), "
        "(1, 'P1', 8, 202503, 1, 1), (1, 'P2', 1, 202502, 1, 1), (1, 'P3', 1, 202503, 1, 1)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tg_falla_marca");
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("DROP TABLE IF EXISTS prueba_recosteos");
    restoreRoutines({"sp_kernel_recostear_venta"});
    SessionTest::TearDown();
  }

  void cabeza(int id, const char* tip, const char* num, const char* fec,
              const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_estado) VALUES (?, 1, ?, ?, ?, 900, ?)",
        {id, std::string(tip), std::string(num), std::string(fec), std::string(estado)});
  }
  void linea(int det, int cab, const char* cod, int bod, const char* cant, const char* cos,
             const char* total, int lot = 0) {
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_lot, det_inv, det_codiva, det_poriva) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, 1, '01', 19)",
        {det, cab, std::string(cod), bod, std::string(cant), std::string(cos), std::string(total),
         lot});
  }
  // What a save may write, to compare before and after a refusal.
  std::vector<std::string> estado() {
    return estadoDe(
        {"SELECT COUNT(*) FROM movinv_cab_2025", "SELECT COUNT(*) FROM movinv_lot_2025",
         "SELECT det_id, det_bod, det_cantidad_leg, det_cantidad_cpr, det_cosuni, det_total, "
         "det_com_leg FROM movinv_det_2025 ORDER BY det_id",
         "SELECT COUNT(*) FROM movctb_cab_2025", "SELECT COUNT(*) FROM movctb_det_2025",
         "SELECT COUNT(*) FROM inv_costo_saldo",
         "SELECT art_codigo, art_costo FROM mae_productos ORDER BY art_codigo",
         "SELECT com_cod, com_prox FROM mae_comprobantes ORDER BY com_cod"});
  }
  FRMCONSIGNA2& abrir() {
    auto r = h.open("FRMCONSIGNA2", "STOCKDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    formas_.push_back(r.form);
    return static_cast<FRMCONSIGNA2&>(*r.form);
  }
  static void elegir(Form& f, const char* lista, const std::string& inicio) {
    auto& cbo = f.combo(lista);
    for (int i = 0; i < cbo.listCount(); ++i)
      if (!inicio.empty() && cbo.list(i).rfind(inicio, 0) == 0) {
        hl::chooseIndex(f, lista, i);
        return;
      }
    ADD_FAILURE() << lista << " sin " << inicio;
  }
  // The product and the consignment warehouse chosen as a person does: only
  // a change of the selection lists, so an item the list already shows is
  // chosen again through the blank first entry.
  static void elegirDeNuevo(Form& f, const char* lista, const std::string& inicio) {
    if (f.combo(lista).listIndex() > 0 && f.combo(lista).text().rfind(inicio, 0) == 0)
      hl::chooseIndex(f, lista, 0);
    elegir(f, lista, inicio);
  }
  static void producto(Form& f, const std::string& cod, const char* bodega = "0007") {
    elegirDeNuevo(f, "CboProd", cod + " ");
    elegirDeNuevo(f, "Cbobodl", bodega);
  }
  static void proveedor(Form& f, const char* nit) {
    teclear(f, "TxtNit", nit);
    hl::press(f, vk::kReturn);
  }
  static void costo(Form& f, const char* c) { teclear(f, "TxtCosUni", c); }
  // P1's sale and remission marked, and 1 of P2's lot, at the costs given,
  // from the common-regime supplier.
  static void comprarTodo(Form& f) {
    proveedor(f, "900100");
    producto(f, "P1");
    hl::toggleCell(f, "VSFlex", 2, C::mCprar);
    hl::toggleCell(f, "VSFlex", 3, C::mCprar);
    costo(f, "1000.50");
    hl::click(f, "AMCButton1");
    producto(f, "P2");
    hl::editCell(f, "VSFSaldo", 1, C::sCantCompra, "1");
    costo(f, "80");
    hl::click(f, "AMCButton1");
  }
  // The header a save needs: both types numbering themselves, the branch the
  // purchase type asks for, the regular warehouse, the payable account.
  static void cabecera(Form& f) {
    elegir(f, "CboCom", "SC");
    elegir(f, "CboCom2", "CC");
    hl::type(f, "TxtSuc", "01");
    hl::type(f, "TxtBod", "1");
    hl::type(f, "TxtTasa", "1.2345");
    elegir(f, "CboCxP", "220505");
  }
  std::vector<std::string> contab(const Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("VsFlexContab");
    for (int i = 1; i < g.rows(); ++i)
      r.push_back(g.textMatrix(i, C::kCuenta) + " " + g.textMatrix(i, C::kTipo) + " " +
                  g.value(i, C::kBase).toString() + " " + g.value(i, C::kTope).toString() + " " +
                  g.value(i, C::kPorc).toString() + " " + g.value(i, C::kValor).toString());
    return r;
  }
  static std::string cajas(const Form& f) {
    std::string r;
    for (const char* c :
         {"TXTSUBTOT", "TXTTOTIVA", "TxtRf", "TxtRCREE", "TxtRfv", "TxtRfC", "TxtTOTAL"})
      r += (r.empty() ? "" : " ") + f.text(c).value().toString();
    return r;
  }

  std::vector<std::shared_ptr<Form>> formas_;
};

TEST_F(FrmConsigna2Test, OpensOnTodayWithItsListsInEitherOrder) {
  auto& f = abrir();
  EXPECT_EQ(f.datePicker("DtFec").date(), (Date{kAno, 3, 18}));
  EXPECT_EQ(f.datePicker("DtFecv").date(), (Date{kAno, 3, 18}));
  EXPECT_EQ(f.text("TxtCanLeg").value(), Decimal(0));
  EXPECT_FALSE(f.text("TxtBod").numeric()) << "the warehouse box has no mask";
  for (const char* g : {"VSFCOMPRA", "VsFlexContab"}) EXPECT_EQ(f.grid(g).rows(), 1) << g;
  // The movements' titles centred over columns of every alignment, the last
  // one's general as its column.
  for (int c : {0, 1, 3, 7, 13})
    EXPECT_EQ(f.grid("VSFlex").cellAlignment(0, c), Align::Center) << c;
  EXPECT_EQ(f.grid("VSFlex").cellAlignment(0, 14), Align::General);
  // The grids' columns as designed: width, alignment, format.
  const struct {
    const char* grid;
    int col, ancho;
    Align alineacion;
    const char* formato;
  } columnas[] = {{"VSFSaldo", 0, 1440, Align::Left, ""},
                  {"VSFSaldo", 2, 1350, Align::General, ""},
                  {"VSFCOMPRA", 0, 1305, Align::Left, ""},
                  {"VSFCOMPRA", 1, 720, Align::General, "0000"},
                  {"VSFCOMPRA", 2, 960, Align::General, ""},
                  {"VSFCOMPRA", 3, 1230, Align::Right, ""},
                  {"VSFCOMPRA", 4, 1335, Align::Right, "#,###.##"},
                  {"VSFCOMPRA", 5, 1305, Align::Right, "#,##0.000"},
                  {"VSFCOMPRA", 6, 960, Align::General, ""},
                  {"VSFCOMPRA", 12, 690, Align::General, ""},
                  {"VSFCOMPRA", 13, 750, Align::General, "#,###.##"},
                  {"VSFCOMPRA", 14, 570, Align::General, ""},
                  {"VSFCOMPRA", 15, 960, Align::General, ""},
                  {"VSFCOMPRA", 16, 960, Align::General, ""},
                  {"VSFCOMPRA", 17, 960, Align::General, ""},
                  {"VsFlexContab", 0, 960, Align::Left, ""},
                  {"VsFlexContab", 1, 390, Align::General, ""},
                  {"VsFlexContab", 2, 1395, Align::General, "Currency"},
                  {"VsFlexContab", 3, 1200, Align::General, "Currency"},
                  {"VsFlexContab", 4, 960, Align::General, "#,##0.0000"},
                  {"VsFlexContab", 5, 1395, Align::General, "Currency"}};
  for (const auto& c : columnas) {
    SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.col));
    const auto& g = f.grid(c.grid);
    EXPECT_EQ(g.colWidth(c.col), c.ancho);
    EXPECT_EQ(g.colAlignment(c.col), c.alineacion);
    EXPECT_EQ(g.colFormat(c.col), c.formato);
  }
  // The first product chosen; no warehouse listed and no movement or
  // balance until the user picks a product and then a warehouse.
  EXPECT_EQ(f.combo("Cbobodl").listCount(), 0);
  for (const char* g : {"VSFlex", "VSFSaldo"}) EXPECT_EQ(f.grid(g).rows(), 1) << g;
  const auto& com = f.combo("CboCom");
  ASSERT_EQ(com.listCount(), 2) << "issue types of kind 'na' only";
  // Each type is shown as its fixed-position text, its flags from character
  // 112.
  for (int i = 0; i < com.listCount(); ++i) EXPECT_EQ(com.list(i), com.code(i));
  EXPECT_EQ(com.code(0).substr(0, 8), "SC    - ");
  ASSERT_EQ(com.code(0).size(), 112u);
  EXPECT_EQ(com.code(0)[111], '1');
  EXPECT_EQ(com.code(1)[111], '0');
  const auto& com2 = f.combo("CboCom2");
  ASSERT_EQ(com2.listCount(), 2);
  EXPECT_EQ(com2.list(0), com2.code(0));
  EXPECT_EQ(com2.code(0).substr(0, 5), "CC   ");
  EXPECT_EQ(com2.code(0).substr(111), "1100");
  EXPECT_EQ(com2.code(1).substr(111), "0011");
  // The payable accounts cut to their levels.
  const auto& cxp = f.combo("CboCxP");
  ASSERT_EQ(cxp.listCount(), 3);
  EXPECT_EQ(cxp.list(0).substr(0, 23), "2205                 - ");
  EXPECT_EQ(cxp.list(1).substr(0, 23), "220505               - ");
  EXPECT_EQ(common::recortar(cxp.list(1).substr(23)), "Cuenta 220505");

  // Products with lines in a consignment warehouse (not P3, which has none),
  // by code; the first chosen.
  const auto& prod = f.combo("CboProd");
  ASSERT_EQ(prod.listCount(), 3);
  EXPECT_EQ(prod.list(0), "");
  EXPECT_EQ(prod.listIndex(), 1);
  // Shown as its fixed-position text.
  EXPECT_EQ(prod.list(1), prod.code(1));
  const std::string p1 = prod.code(1);
  ASSERT_GE(p1.size(), 155u);
  EXPECT_EQ(p1.substr(0, 23), "P1                   - ");
  EXPECT_EQ(common::recortar(p1.substr(23, 100)), "Zinc");
  EXPECT_EQ(p1.substr(123, 12),
            " 10001"
            "19.000");
  EXPECT_EQ(common::recortar(p1.substr(135, 20)), "240802");
  EXPECT_EQ(prod.code(2).substr(0, 2), "P2");
  EXPECT_EQ(prod.code(2)[126], '1') << "P2 is handled by lots";
  // By name: Acrílico (P2) first, its code at 104.
  hl::click(f, "OptProdNom");
  ASSERT_EQ(prod.listCount(), 3);
  EXPECT_EQ(prod.list(1), prod.code(1));
  EXPECT_EQ(common::recortar(prod.code(1).substr(0, 100)), "Acrílico");
  EXPECT_EQ(prod.code(1).substr(100, 5), " - P2");
  EXPECT_EQ(common::recortar(prod.code(2).substr(0, 100)), "Zinc");
  // The warehouse list: every consignment warehouse with lines in the year,
  // the first shown; the grids wait for a change of the warehouse.
  EXPECT_EQ(f.combo("Cbobodl").items().size(), 3u);
  EXPECT_EQ(f.combo("Cbobodl").list(1).substr(0, 7), "0007 - ");
  EXPECT_EQ(f.combo("Cbobodl").list(2).substr(0, 7), "0008 - ");
  EXPECT_EQ(f.combo("Cbobodl").listIndex(), 1);
  for (const char* g : {"VSFlex", "VSFSaldo"}) EXPECT_EQ(f.grid(g).rows(), 1) << g;
  EXPECT_TRUE(h.messages.empty());
}

// A product changed after a warehouse was listed empties both grids until
// the warehouse selection changes.
TEST_F(FrmConsigna2Test, AProductChangeWaitsForTheWarehouse) {
  auto& f = abrir();
  producto(f, "P1");
  ASSERT_EQ(f.grid("VSFlex").rows(), 4);
  elegir(f, "CboProd", "P2 ");
  EXPECT_EQ(f.combo("Cbobodl").text().substr(0, 4), "0007");
  for (const char* g : {"VSFlex", "VSFSaldo"}) EXPECT_EQ(f.grid(g).rows(), 1) << g;
  elegir(f, "Cbobodl", "0008");
  EXPECT_EQ(f.grid("VSFlex").rows(), 1) << "P2 has no line in 0008";
  elegir(f, "Cbobodl", "0007");
  EXPECT_EQ(f.grid("VSFlex").rows(), 3);
  EXPECT_EQ(f.grid("VSFSaldo").rows(), 2);
}

// The chosen product's VAT rate is held in its box through the picture
// "z9.99": a rate of 5 shows " 5.00", not the list's "05.00".
TEST_F(FrmConsigna2Test, TheProductsVatRateShowsThroughItsPicture) {
  root().execute("UPDATE mae_iva SET por = 5 WHERE empresa = 1 AND cod = '01'");
  auto& f = abrir();
  producto(f, "P1");
  EXPECT_EQ(f.text("txtporiva").displayText(), " 5.00");
}

// A consignment warehouse whose lines are only of products missing from the
// master is not listed.
TEST_F(FrmConsigna2Test, TheWarehouseListNeedsAProductOfTheMaster) {
  root().execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna, comprobantes) VALUES "
      "(1, 9, 'Consignación Este', 1, 1)");
  cabeza(9, "EC", "E-5", "2025-03-04");
  linea(9, 9, "PX", 9, "2", "100", "200");
  auto& f = abrir();
  elegir(f, "CboProd", "P2 ");
  const auto& bod = f.combo("Cbobodl");
  ASSERT_EQ(bod.listCount(), 3);
  EXPECT_EQ(bod.list(1).substr(0, 4), "0007");
  EXPECT_EQ(bod.list(2).substr(0, 4), "0008");
}

// The product's movements in the warehouse with their running balance, one
// row per lot; its balances lot by lot; a year without tables.
TEST_F(FrmConsigna2Test, ListsMovementsAndLotBalancesOfTheWarehouse) {
  auto& f = abrir();
  producto(f, "P1");
  const auto& g = f.grid("VSFlex");
  const struct {
    const char *tip, *num;
    int fecha, cantidad, saldo;
    const char* venta;
  } esperadas[] = {{"EC", "E-1", 20250301, 10, 10, ""},
                   {"FV", "F-1", 20250305, -4, 6, "FAC"},
                   {"RM", "R-1", 20250306, -3, 3, "FAC"}};
  ASSERT_EQ(g.rows(), 4) << "not the annulled entry";
  for (int i = 0; i < 3; ++i) {
    const auto& e = esperadas[i];
    SCOPED_TRACE(e.num);
    EXPECT_EQ(g.textMatrix(i + 1, C::mTipo), e.tip);
    EXPECT_EQ(g.textMatrix(i + 1, C::mNumero), e.num);
    EXPECT_EQ(g.value(i + 1, C::mFecha).toInt64(), e.fecha);
    EXPECT_EQ(g.value(i + 1, C::mCantidad), Decimal(e.cantidad));
    EXPECT_EQ(g.value(i + 1, C::mSaldo), Decimal(e.saldo));
    EXPECT_EQ(g.textMatrix(i + 1, C::mVenta), e.venta);
    EXPECT_EQ(g.value(i + 1, C::mCprar), Decimal(0));
  }
  EXPECT_EQ(g.value(2, C::mIdDet).toInt64(), 2);
  EXPECT_EQ(f.check("ChkSiLot").value(), 0);
  EXPECT_EQ(f.text("txtctaiva").text(), "240802");
  const auto& s = f.grid("VSFSaldo");
  ASSERT_EQ(s.rows(), 2);
  EXPECT_EQ(s.textMatrix(1, C::sLote), "");
  EXPECT_EQ(s.value(1, C::sSaldo), Decimal(3));

  // The lot product: its lines by lot, the balance of the lot and dates.
  producto(f, "P2");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, C::mLote), "L1");
  EXPECT_EQ(g.textMatrix(1, C::mFecLote), "2025/01/10");
  EXPECT_EQ(g.value(2, C::mCantidad), Decimal(-2));
  EXPECT_EQ(f.check("ChkSiLot").value(), 1);
  ASSERT_EQ(s.rows(), 2);
  EXPECT_EQ(s.textMatrix(1, C::sLote), "L1");
  EXPECT_EQ(s.value(1, C::sSaldo), Decimal(3));
  EXPECT_EQ(s.textMatrix(1, C::sFecVence), "2026/01/10");
  EXPECT_EQ(s.value(1, C::sL), Decimal(1));

  // Another warehouse; one where the product has no line.
  producto(f, "P1", "0008");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, C::mNumero), "E-3");
  producto(f, "P2", "0008");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_EQ(s.rows(), 1);

  // A year without movement tables lists nothing and says nothing.
  root().execute("DROP TABLE IF EXISTS movinv_cab_2019, movinv_det_2019, movinv_lot_2019");
  producto(f, "P1");
  hl::pickDate(f, "DtFec", "2019/06/01");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_TRUE(h.messages.empty());
}

// The lot balance the quantities to buy are checked against is the stock:
// a note invoiced in part still counts whole and its invoice's line of the
// note's goods moves nothing; a note returned in part counts whole beside
// its return.
TEST_F(FrmConsigna2Test, TheBalanceToBuyFromCountsNotesAsTheStockDoes) {
  cabeza(9, "RM", "R-2", "2025-03-08", "Factura");
  cabeza(10, "FV", "F-3", "2025-03-09");
  cabeza(11, "RM", "R-3", "2025-03-10", "Retorno");
  cabeza(12, "EC", "D-1", "2025-03-11");
  linea(9, 9, "P1", 7, "-1", "100", "-100");
  linea(10, 10, "P1", 7, "-1", "100", "-100");
  linea(11, 11, "P1", 7, "-2", "100", "-200");
  linea(12, 12, "P1", 7, "1", "100", "100");
  root().execute("UPDATE movinv_det_2025 SET det_de_remision = 1 WHERE det_id = 10");
  auto& f = abrir();
  producto(f, "P1");
  const auto& s = f.grid("VSFSaldo");
  ASSERT_EQ(s.rows(), 2);
  EXPECT_EQ(s.value(1, C::sSaldo), Decimal(1));  // 10 - 4 - 3 - 1 - 2 + 1
  // The movements are the same lines: each note once, the invoice of R-2's
  // goods left out, the running balance ending on the lot's.
  const auto& g = f.grid("VSFlex");
  std::vector<std::string> movs;
  for (int r = 1; r < g.rows(); ++r)
    movs.push_back(g.textMatrix(r, C::mNumero) + " " + g.value(r, C::mCantidad).toString() + " " +
                   g.value(r, C::mSaldo).toString());
  EXPECT_EQ(movs, (std::vector<std::string>{"E-1 10 10", "F-1 -4 6", "R-1 -3 3", "R-2 -1 2",
                                            "R-3 -2 0", "D-1 1 1"}));
  // The invoiced note can be bought; the one that came back in part cannot.
  EXPECT_TRUE(hl::toggleCell(f, "VSFlex", 4, C::mCprar));
  EXPECT_FALSE(hl::toggleCell(f, "VSFlex", 5, C::mCprar));
  hl::toggleCell(f, "VSFlex", 4, C::mCprar);
  hl::editCell(f, "VSFSaldo", 1, C::sCantCompra, "1");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f.text("TxtCanLeg").value(), Decimal(1));
}

// Marks count a sale's quantity without its sign; a lot's quantity counts
// with its sign, above its balance too, the total kept without sign.
TEST_F(FrmConsigna2Test, QuantitiesToBuyAreTotalled) {
  auto& f = abrir();
  producto(f, "P1");
  const auto total = [&] { return f.text("TxtCanLeg").value(); };
  EXPECT_FALSE(hl::toggleCell(f, "VSFlex", 1, C::mCprar)) << "an entry is no sale";
  EXPECT_FALSE(hl::editCell(f, "VSFlex", 2, C::mLote, "X"));
  EXPECT_TRUE(hl::toggleCell(f, "VSFlex", 2, C::mCprar));
  EXPECT_EQ(total(), Decimal(4));
  hl::toggleCell(f, "VSFlex", 3, C::mCprar);
  EXPECT_EQ(total(), Decimal(7));
  hl::toggleCell(f, "VSFlex", 2, C::mCprar);
  EXPECT_EQ(total(), Decimal(3));

  const struct {
    const char *tecleado, *celda, *total;
  } casos[] = {
      {"2", "2", "5"},                  // 3 + 2
      {"2.5", "2.5", "5.5"},            // 5 - 2 + 2.5
      {"4", "4", "7"},                  // above the balance of 3, counted all the same
      {"2.56789", "2.5678", "5.5678"},  // four decimals
      {"0", "0", "3"},
      {"-5", "-5", "2"},  // 3 - 5, shown without sign
      {"abc", "5", "2"},  // no number: the cell back, the total kept
  };
  auto& s = f.grid("VSFSaldo");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    hl::editCell(f, "VSFSaldo", 1, C::sCantCompra, c.tecleado);
    EXPECT_EQ(s.value(1, C::sCantCompra), Decimal::fromString(c.celda));
    EXPECT_EQ(total(), Decimal::fromString(c.total));
  }
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(hl::editCell(f, "VSFSaldo", 1, C::sSaldo, "9"));
  // The total is a box of its own: what is typed there is what the next
  // change adds to (10, a lot from 0 to -3: 7).
  hl::editCell(f, "VSFSaldo", 1, C::sCantCompra, "0");
  hl::type(f, "TxtCanLeg", "10");
  hl::editCell(f, "VSFSaldo", 1, C::sCantCompra, "-3");
  EXPECT_EQ(total(), Decimal(7));
  // Another warehouse keeps the total.
  producto(f, "P1", "0008");
  EXPECT_EQ(total(), Decimal(7));
}

// The settlement's boxes are text boxes a person may type in, as designed;
// the next settlement writes over them.
TEST_F(FrmConsigna2Test, TheSettlementBoxesTakeWhatIsTyped) {
  auto& f = abrir();
  for (const char* c :
       {"TXTSUBTOT", "TXTTOTIVA", "TxtRf", "TxtRCREE", "TxtRfv", "TxtRfC", "TxtTOTAL"})
    hl::type(f, c, "5");
  EXPECT_EQ(cajas(f), "5 5 5 5 5 5 5");
}

// The buy: lines at the unit cost, the accounting rows folded by account
// and kind and settled for the supplier and the company.
TEST_F(FrmConsigna2Test, BuyingAddsLinesWithTheirAccountingRowsSettled) {
  auto& f = abrir();
  comprarTodo(f);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  const auto& c = f.grid("VSFCOMPRA");
  ASSERT_EQ(c.rows(), 4);
  const struct {
    const char *cod, *lote, *cant, *costo, *total;
    long long id;
    const char *tipo, *num, *fecha;
    int l;
  } lineas[] = {{"P1", "", "4", "1000.5", "4002", 2, "FV", "F-1", "20250305", 0},
                {"P1", "", "3", "1000.5", "3001.5", 3, "RM", "R-1", "20250306", 0},
                {"P2", "L1", "1", "80", "80", 0, "", "", "", 1}};
  for (int i = 0; i < 3; ++i) {
    const auto& e = lineas[i];
    const int r = i + 1;
    SCOPED_TRACE(r);
    EXPECT_EQ(c.textMatrix(r, C::cProducto), e.cod);
    EXPECT_EQ(c.value(r, C::cBod), Decimal(7));
    EXPECT_EQ(c.textMatrix(r, C::cLote), e.lote);
    EXPECT_EQ(c.value(r, C::cCantidad), Decimal::fromString(e.cant));
    EXPECT_EQ(c.value(r, C::cCostoUnit), Decimal::fromString(e.costo));
    EXPECT_EQ(c.value(r, C::cCostoTotal), Decimal::fromString(e.total));
    EXPECT_EQ(c.value(r, C::cIdDet).toInt64(), e.id);
    EXPECT_EQ(c.textMatrix(r, C::cTipoComp), e.tipo);
    EXPECT_EQ(c.textMatrix(r, C::cNumero), e.num);
    EXPECT_EQ(c.textMatrix(r, C::cFechaMov), e.fecha);
    EXPECT_EQ(c.value(r, C::cL), Decimal(e.l));
    EXPECT_EQ(c.textMatrix(r, C::cCodIva), "01");
    EXPECT_EQ(c.value(r, C::cPorIva), Decimal(19));
  }
  // One row per account and kind, the lines' amounts summed: 7083.50 in all.
  // VAT 19 % of it; income withholding 2.5 % above 500; VAT withholding 15 %
  // of the VAT rate; ICA 0.966 %; no CREE account for the supplier.
  EXPECT_EQ(contab(f),
            (std::vector<std::string>{"143505 ST 0 0 0 7083.5", "421040 DS 0 0 0 0",
                                      "240802 IV 7083.5 0 19 1346", "236540 RF 7083.5 500 2.5 177",
                                      " RR 7083.5 0 0 0", "236740 RV 7083.5 500 2.85 202",
                                      "236801 RC 7083.5 500 0.966 68"}));
  EXPECT_EQ(cajas(f), "7083.5 1346 177 0 202 68 7982.5");
  // The choice is cleared for the next product.
  EXPECT_EQ(f.combo("CboProd").listIndex(), 0);
  EXPECT_EQ(f.grid("VSFlex").rows(), 1);
  EXPECT_EQ(f.grid("VSFSaldo").rows(), 1);
  EXPECT_EQ(f.text("TxtCanLeg").value(), Decimal(0));
  EXPECT_EQ(f.text("TxtCosUni").value(), Decimal(0));
}

// A lot's quantity to buy is taken without its sign and cut to three
// decimals; a quantity of 0 buys nothing.
TEST_F(FrmConsigna2Test, ALotQuantityIsBoughtWithoutItsSign) {
  const struct {
    const char *tecleado, *comprado;
  } casos[] = {{"-2", "2"}, {"2.5678", "2.567"}, {"5", "5"}, {"0", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    auto& f = abrir();
    producto(f, "P2");
    hl::editCell(f, "VSFSaldo", 1, C::sCantCompra, c.tecleado);
    costo(f, "10");
    hl::click(f, "AMCButton1");
    const auto& g = f.grid("VSFCOMPRA");
    ASSERT_EQ(g.rows(), *c.comprado ? 2 : 1);
    if (*c.comprado) {
      EXPECT_EQ(g.value(1, C::cCantidad), Decimal::fromString(c.comprado));
    }
    hl::closeBox(f);
  }
  EXPECT_TRUE(h.messages.empty());
}

// The same purchase under other suppliers: simplified regime (the VAT the
// product's simplified-regime share gives, withheld whole), a
// self-withholder, and a line below the thresholds.
TEST_F(FrmConsigna2Test, TheSettlementFollowsTheSupplierAndTheThresholds) {
  const struct {
    const char *nombre, *nit, *costo;
    std::vector<std::string> filas;
    const char* cajas;
  } casos[] = {
      {"régimen simplificado",
       "900200",
       "1000",
       {"143505 ST 0 0 0 1000", "421040 DS 0 0 0 0", "240802 IV 913.24 456.62 9.5 87",
        "236540 RF 1000 500 2.5 25", " RR 1000 0 0 0", "236740 RV 1000 500 100 87",
        "236801 RC 1000 500 0.966 0"},
       "1000 87 25 0 87 0 975"},
      {"autorretenedor",
       "900300",
       "1000",
       {"143505 ST 0 0 0 1000", "421040 DS 0 0 0 0", "240802 IV 1000 0 19 190",
        "236540 RF 1000 500 2.5 0", " RR 1000 0 0 0", "236740 RV 1000 500 2.85 0",
        "236801 RC 1000 500 0.966 0"},
       "1000 190 0 0 0 0 1190"},
      {"bajo los topes",
       "900100",
       "100",
       {"143505 ST 0 0 0 100", "421040 DS 0 0 0 0", "240802 IV 100 0 19 19",
        "236540 RF 100 500 2.5 0", " RR 100 0 0 0", "236740 RV 100 500 2.85 0",
        "236801 RC 100 500 0.966 0"},
       "100 19 0 0 0 0 119"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto& f = abrir();
    proveedor(f, c.nit);
    producto(f, "P1");
    hl::editCell(f, "VSFSaldo", 1, C::sCantCompra, "1");
    costo(f, c.costo);
    hl::click(f, "AMCButton1");
    EXPECT_EQ(contab(f), c.filas);
    EXPECT_EQ(cajas(f), c.cajas);
    hl::closeBox(f);
  }
}

// A unit cost edited gives the line's total (cut), nothing else; Delete
// takes a line and its amounts out and settles again; the rows stay.
TEST_F(FrmConsigna2Test, EditingAndDeletingPurchaseLines) {
  auto& f = abrir();
  comprarTodo(f);
  auto& c = f.grid("VSFCOMPRA");
  for (int col : {C::cProducto, C::cCantidad, C::cCostoTotal})
    EXPECT_FALSE(hl::editCell(f, "VSFCOMPRA", 1, col, "1")) << col;
  hl::focus(f, "VSFCOMPRA");
  hl::clickCell(f, "VSFCOMPRA", 1, C::cNumero);
  hl::keyUp(f, vk::kBack);
  EXPECT_EQ(c.rows(), 4) << "only Delete removes";
  hl::keyUp(f, vk::kDelete);
  ASSERT_EQ(c.rows(), 3);
  EXPECT_EQ(c.textMatrix(1, C::cNumero), "R-1");
  EXPECT_EQ(contab(f)[0], "143505 ST 0 0 0 3081.5");
  EXPECT_EQ(cajas(f), "3081.5 585 77 0 88 30 3471.5");

  // A unit cost edited: the line's total, cut to its decimals and to twelve
  // integer digits; a text that is no number stays and costs 0; nothing is
  // settled again.
  const std::string antes = cajas(f);
  struct Edicion {
    const char* costo;
    const char* total;
  };
  for (const Edicion& e : {Edicion{"1234567890123.459", "234567890123.45"},
                           Edicion{"-1234567890123.45", "-234567890123.45"},
                           Edicion{"999999999999.99", "999999999999.99"}, Edicion{"abc", "0"}}) {
    SCOPED_TRACE(e.costo);
    EXPECT_TRUE(hl::editCell(f, "VSFCOMPRA", 2, C::cCostoUnit, e.costo));
    EXPECT_EQ(c.textMatrix(2, C::cCostoUnit), e.costo);
    EXPECT_EQ(c.value(2, C::cCostoTotal), Decimal::fromString(e.total));
  }
  EXPECT_TRUE(hl::editCell(f, "VSFCOMPRA", 2, C::cCostoUnit, "3.339"));
  EXPECT_EQ(c.value(2, C::cCostoTotal), Decimal::fromString("3.33"));
  EXPECT_EQ(cajas(f), antes);
  // A delete takes out what the line holds then; every line out, the rows
  // stay.
  hl::clickCell(f, "VSFCOMPRA", 1, C::cNumero);
  hl::keyUp(f, vk::kDelete);
  hl::clickCell(f, "VSFCOMPRA", 1, C::cNumero);
  hl::keyUp(f, vk::kDelete);
  EXPECT_EQ(c.rows(), 1);
  EXPECT_EQ(f.grid("VsFlexContab").rows(), 8);
  EXPECT_EQ(cajas(f), "76.67 15 0 0 0 0 91.67");
  hl::keyUp(f, vk::kDelete);
  EXPECT_EQ(c.rows(), 1);
}

// A lot the consignment entry stored with no dates is bought with none: its
// rows in the issue and the purchase keep them empty.
TEST_F(FrmConsigna2Test, ALotWithoutDatesIsBoughtWithoutDates) {
  root().execute("UPDATE movinv_lot_2025 SET lot_fecprod = NULL, lot_fecven = NULL");
  auto& f = abrir();
  comprarTodo(f);
  cabecera(f);
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(filas("SELECT lot_lote, lot_fecprod IS NULL, lot_fecven IS NULL FROM movinv_lot_2025 "
                  "WHERE cab_id NOT IN (4, 5) ORDER BY lot_id"),
            (std::vector<std::string>{"L1 1 1", "L1 1 1"}));
}

// Enter in the supplier's box; F7 searches the master of the box entered.
TEST_F(FrmConsigna2Test, TheSupplierIsCheckedAndTheMastersSearched) {
  auto& f = abrir();
  proveedor(f, "900200");
  EXPECT_EQ(f.regimen(), "S");
  EXPECT_TRUE(h.messages.empty());
  for (const char* nit : {"123", ""}) {
    SCOPED_TRACE(nit);
    h.messages.clear();
    proveedor(f, nit);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "** No Existe el Tercero **");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Campo Registro");
    EXPECT_EQ(f.regimen(), "S") << "the supplier before stays";
  }
  proveedor(f, "900100");
  EXPECT_EQ(f.regimen(), "C");

  bool elige = true;
  buscadorQueElige(h, elige, [](SEEKFORM_LINKAGE_SALIDA_T& s) {
    s.nit = 900300;
    s.bodega = 12;
    s.codigo = "C1";
  });
  const struct {
    const char *caja, *tipo, *queda;
  } busquedas[] = {{"TxtBod", "BOD", "12"}, {"TxtCen", "CEN", "C1"}, {"TxtNit", "TER", "900300"}};
  elegir(f, "CboCom2", "CN");  // asks for a cost centre
  for (const auto& b : busquedas) {
    SCOPED_TRACE(b.caja);
    hl::focus(f, b.caja);
    hl::keyUp(f, vk::kF7);
    EXPECT_EQ(seekformEntrada().tipo.trimmed(), b.tipo);
    EXPECT_EQ(seekformEntrada().ano.str(), "2025");
    EXPECT_EQ(f.text(b.caja).text(), b.queda);
  }
  EXPECT_EQ(f.regimen(), "C") << "a supplier searched is not yet checked";
  // A search closed without a pick: the field takes what the search's record
  // still holds from the last pick, over what was typed.
  elige = false;
  hl::type(f, "TxtCen", "C9");
  hl::focus(f, "TxtCen");
  hl::keyUp(f, vk::kF7);
  EXPECT_EQ(f.text("TxtCen").text(), "C1");
}

// The save's checks in their order, each refusing before anything is written.
TEST_F(FrmConsigna2Test, TheSaveChecksComeInOrder) {
  const struct {
    const char* nombre;
    std::function<void(FRMCONSIGNA2&)> preparar;
    const char *mensaje, *titulo, *foco;
  } casos[] = {
      {"sin líneas", [](FRMCONSIGNA2& f) { cabecera(f); },
       "Debe seleccionar productos en bodegas consignación para comprar",
       "Teskal - Valida Información", "VSFSaldo"},
      {"sin tipo de salida", [](FRMCONSIGNA2& f) { comprarTodo(f); },
       "Debe seleccionar un comprobante para salida de bodega consignación",
       "Teskal - Valida Información", "CboCom"},
      {"salida sin número",
       [](FRMCONSIGNA2& f) {
         comprarTodo(f);
         cabecera(f);
         elegir(f, "CboCom", "SM");
       },
       "Debe dar un número al comprobante", "Teskal - Valida Información", "TxtNum"},
      {"sin tipo de compra",
       [](FRMCONSIGNA2& f) {
         comprarTodo(f);
         elegir(f, "CboCom", "SC");
       },
       "Faltan datos para completar la grabación",
       "Teskal - Valida Captura de Registros en Inventario", "CboCom2"},
      {"sin proveedor",
       [](FRMCONSIGNA2& f) {
         comprarTodo(f);
         cabecera(f);
         hl::type(f, "TxtNit", "");
       },
       "Faltan datos para completar la grabación",
       "Teskal - Valida Captura de Registros en Inventario", "TxtNit"},
      {"sucursal pedida en blanco",
       [](FRMCONSIGNA2& f) {
         comprarTodo(f);
         cabecera(f);
         hl::type(f, "TxtSuc", "");
       },
       "Faltan datos para completar la grabación",
       "Teskal - Valida Captura de Registros en Inventario", "TxtSuc"},
      {"proyecto en cero",
       [](FRMCONSIGNA2& f) {
         comprarTodo(f);
         cabecera(f);
         elegir(f, "CboCom2", "CN");
         hl::type(f, "TxtNum2", "A-1");
         hl::type(f, "TxtCen", "C1");
         hl::type(f, "TxtProy", "0");
       },
       "Faltan datos para completar la grabación",
       "Teskal - Valida Captura de Registros en Inventario", "TxtProy"},
  };
  const auto antes = estado();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto& f = abrir();
    c.preparar(f);
    h.messages.clear();
    ASSERT_NO_FATAL_FAILURE(salvarRechazado(f, c.mensaje));
    EXPECT_EQ(h.messages[0].title, c.titulo);
    if (*c.foco) {
      EXPECT_EQ(f.focused() ? f.focused()->name() : "", c.foco);
    }
    EXPECT_EQ(estado(), antes);
    hl::closeBox(f);
  }
}

// A year without its movement tables ends the save without a word: nothing
// written, the form open as it stood.
TEST_F(FrmConsigna2Test, AYearWithoutTablesEndsTheSaveWithoutAWord) {
  auto& f = abrir();
  comprarTodo(f);
  cabecera(f);
  root().execute("DROP TABLE IF EXISTS movctb_det_2019, movinv_cab_2019");
  // Its chart holds the accounts: only the tables are missing.
  root().execute(
      "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
      "puc_tipo_cxp, puc_doc, puc_bp, puc_por, puc_base) SELECT empresa, 2019, puc_cod, "
      "puc_desc, puc_nom, puc_ma, puc_tipo_cxp, puc_doc, puc_bp, puc_por, puc_base FROM "
      "mae_puc WHERE empresa = 1 AND puc_ano = ?",
      {kAno});
  hl::pickDate(f, "DtFec", "2019/12/01");
  const auto antes = estado();
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(f.isOpen());
  EXPECT_EQ(forms::mousePointer(), pointer::kHourglass);
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(f.grid("VSFCOMPRA").rows(), 4);
}

// A project left blank is no missing datum (only "0" is): the purchase is
// saved without one.
TEST_F(FrmConsigna2Test, AProjectLeftBlankIsNoMissingDatum) {
  auto& f = abrir();
  comprarTodo(f);
  cabecera(f);
  elegir(f, "CboCom2", "CN");
  hl::type(f, "TxtNum2", "A-1");
  hl::type(f, "TxtCen", "C1");
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  for (const auto& m : h.messages) EXPECT_NE(m.text, "Faltan datos para completar la grabación");
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2025 WHERE cab_tip = 'CN' AND cab_num = 'A-1' "
                "AND cab_proy = ''"),
            "1");
}

// Types numbered by hand take the first 18 characters typed, a number left
// blank included, and their counters are not touched: here a long issue
// number and a blank purchase number, in one save.
TEST_F(FrmConsigna2Test, HandNumberedVouchersTakeTheFirst18CharactersTyped) {
  auto& f = abrir();
  comprarTodo(f);
  cabecera(f);
  elegir(f, "CboCom", "SM");
  hl::type(f, "TxtNum", "S-1234567890123456XY");
  elegir(f, "CboCom2", "CN");
  ASSERT_EQ(f.text("TxtNum2").text(), "");
  hl::type(f, "TxtCen", "C1");
  hl::type(f, "TxtProy", "PR");
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  for (const auto& m : h.messages)
    EXPECT_NE(m.title, "Teskal - Valida Captura de Registros en Inventario") << m.text;
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(cab_tip, '[', cab_num, ']') ORDER BY cab_tip) FROM "
                "movinv_cab_2025 WHERE cab_tip IN ('SM', 'CN')"),
            "CN[],SM[S-1234567890123456]");
  EXPECT_EQ(uno("SELECT GROUP_CONCAT(CONCAT(com_cod, com_prox) ORDER BY com_cod) FROM "
                "mae_comprobantes WHERE com_cod IN ('SM', 'CN')"),
            "CN0,SM0");
}

// The numbers and codes are the boxes' characters as typed: leading blanks
// stay, trailing ones are no part of them.
TEST_F(FrmConsigna2Test, NumbersAndCodesKeepTheirLeadingBlanks) {
  auto& f = abrir();
  comprarTodo(f);
  cabecera(f);
  elegir(f, "CboCom", "SM");
  hl::type(f, "TxtNum", "  S-7 ");
  elegir(f, "CboCom2", "CN");
  hl::type(f, "TxtNum2", " A-1");
  hl::type(f, "TxtCen", " C1");
  hl::type(f, "TxtProy", "PR");
  hl::type(f, "TxtNCtrl", " FP-9  ");
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  for (const auto& m : h.messages)
    EXPECT_NE(m.title, "Teskal - Valida Captura de Registros en Inventario") << m.text;
  EXPECT_EQ(filas("SELECT CONCAT(cab_tip, '[', cab_num, '][', cab_cen, '][', cab_ctrl_num, ']') "
                  "FROM movinv_cab_2025 WHERE cab_tip IN ('SM', 'CN') ORDER BY cab_tip"),
            (std::vector<std::string>{"CN[ A-1][ C1][ FP-9]", "SM[  S-7][][  S-7]"}));
}

// A header failing after its type's counter gave the number is named by the
// numbering. The pointer stays the hourglass after a failure of the issue;
// the issue written, it is back to the arrow for the purchase.
TEST_F(FrmConsigna2Test, AHeaderFailingAfterItsNumberingIsNamedByIt) {
  const struct {
    const char* tipo;
    int puntero;
  } casos[] = {{"SC", pointer::kHourglass}, {"CC", pointer::kDefault}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    auto& f = abrir();
    comprarTodo(f);
    cabecera(f);
    root().execute(std::string("CREATE TRIGGER tg_falla_cabeza BEFORE INSERT ON movinv_cab_2025 "
                               "FOR EACH ROW IF NEW.cab_tip = '") +
                   c.tipo +
                   "' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'; END IF");
    const auto antes = estado();
    h.messages.clear();
    ASSERT_NO_FATAL_FAILURE(salvarRechazado(
        f, "Se generó error en el Método SACAR-PROXIMO-COMPRO-  Error Id. disco lleno"));
    EXPECT_EQ(forms::mousePointer(), c.puntero);
    EXPECT_EQ(estado(), antes);
    hl::closeBox(f);
    root().execute("DROP TRIGGER tg_falla_cabeza");
  }
}

// The whole save: the issue out of warehouse 7, the purchase into 1 with its
// lot, costs and voucher, the bought movements marked and moved, the stale
// snapshots gone; then the invoices re-costed, the remission's refusal told.
TEST_F(FrmConsigna2Test, SavesTheIssueThePurchaseAndTheMarks) {
  auto& f = abrir();
  comprarTodo(f);
  cabecera(f);
  hl::type(f, "TxtNCtrl", "FP-77");
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  // F-1 re-costed; the note R-1, invoiced on nothing, has nothing to re-cost.
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f.isOpen());

  EXPECT_EQ(filas("SELECT com_cod, com_prox FROM mae_comprobantes WHERE com_cod IN ('SC', "
                  "'CC') ORDER BY com_cod"),
            (std::vector<std::string>{"CC 501", "SC 41"}));
  const std::string salida =
      uno("SELECT cab_id FROM movinv_cab_2025 WHERE cab_tip = 'SC' AND cab_num = '40' AND "
          "cab_fec = '2025-03-18' AND cab_nit = 0 AND cab_elaboro = 'SYS' AND cab_comenta = "
          "'RETIRO MERCANCIA CONSIGNACION PARA LEGALIZAR COMPRA' AND crea_fecha IS NOT NULL");
  ASSERT_FALSE(salida.empty());
  EXPECT_EQ(filas("SELECT det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_lot, "
                  "det_num_kit FROM movinv_det_2025 WHERE cab_id = " +
                  salida + " ORDER BY det_id"),
            (std::vector<std::string>{"P1 7 -4.0000 1000.5000 4002.00 0 2",
                                      "P1 7 -3.0000 1000.5000 3001.50 0 3",
                                      "P2 7 -1.0000 80.0000 80.00 1 0"}));
  const std::string compra =
      uno("SELECT cab_id FROM movinv_cab_2025 WHERE cab_tip = 'CC' AND cab_num = '500' AND "
          "cab_nit = 900100 AND cab_suc = '01' AND cab_trm = 1.23 AND cab_ctrl_doc = 'CC' AND "
          "cab_ctrl_num = 'FP-77' AND cab_ctrl_ven = '2025-03-18'");
  ASSERT_FALSE(compra.empty());
  EXPECT_EQ(filas("SELECT det_cod, det_bod, det_cantidad, det_cosuni, det_total_us, det_total, "
                  "det_lot FROM movinv_det_2025 WHERE cab_id = " +
                  compra + " ORDER BY det_id"),
            (std::vector<std::string>{"P1 1 4.0000 1000.5000 1000.50 4002.00 0",
                                      "P1 1 3.0000 1000.5000 1000.50 3001.50 0",
                                      "P2 1 1.0000 80.0000 80.00 80.00 1"}));
  EXPECT_EQ(filas("SELECT cab_id = " + compra +
                  ", lot_lote, lot_fecprod, lot_fecven, lot_cantidad FROM movinv_lot_2025 WHERE "
                  "cab_id IN (" +
                  salida + ", " + compra + ") ORDER BY lot_id"),
            (std::vector<std::string>{"0 L1 2025-01-10 2026-01-10 1.0000",
                                      "1 L1 2025-01-10 2026-01-10 1.0000"}));
  const std::string yo = linkageUsuario().usuario.trimmed();
  // Each document's rows are in its own tables and in no other of the
  // schema; every column of both headers and lines as the save gives them.
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), kAno, std::stoll(salida)),
            (std::vector<std::string>{"movinv_det_2025", "movinv_lot_2025", "movinv_cab_2025"}));
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), kAno, std::stoll(compra)),
            (std::vector<std::string>{"movinv_det_2025", "movinv_lot_2025", "movinv_cab_2025",
                                      "movctb_cab_2025"}));
  EXPECT_EQ(
      filas("SELECT empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_bod1, cab_bod2, "
            "CONCAT('[', cab_comenta, ']'), cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, "
            "CONCAT('[', cab_suc, cab_cen, cab_proy, ']'), cab_trm, CONCAT('[', "
            "cab_elaboro, cab_reviso, cab_aprobo, ']'), cab_estado, crea_usuario = '" +
            yo + "', modif_usuario = '" + yo +
            "', cab_hor IS NOT NULL, TIME(crea_fecha) = 0 AND modif_fecha = crea_fecha FROM "
            "movinv_cab_2025 WHERE cab_id IN (" +
            salida + ", " + compra + ") ORDER BY cab_id"),
      (std::vector<std::string>{
          "1 SC 40 2025-03-18 0 0 0 [RETIRO MERCANCIA CONSIGNACION PARA LEGALIZAR COMPRA] SC "
          "40 2025-03-18 [] 0.00 [SYS] Activo 1 1 1 1",
          "1 CC 500 2025-03-18 900100 0 0 [] CC FP-77 2025-03-18 [01] 1.23 [] Activo 1 1 1 1"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_cod, det_codiva, det_poriva, det_inciva, "
                  "det_comenta, det_inv, det_ser, det_lot, det_desc_por, det_desc_val, "
                  "det_cantidad_leg, det_num_kit, crea_usuario = modif_usuario, "
                  "TIME(crea_fecha) = 0 AND modif_fecha = crea_fecha) FROM "
                  "movinv_det_2025 WHERE cab_id IN (" +
                  salida + ", " + compra + ") ORDER BY det_id"),
            (std::vector<std::string>{"P1|01|19.00|0||1|0|0|0.000|0.00|0.0000|2|1|1",
                                      "P1|01|19.00|0||1|0|0|0.000|0.00|0.0000|3|1|1",
                                      "P2|01|19.00|0||1|0|1|0.000|0.00|0.0000|0|1|1",
                                      "P1|01|19.00|0||1|0|0|0.000|0.00|0.0000||1|1",
                                      "P1|01|19.00|0||1|0|0|0.000|0.00|0.0000||1|1",
                                      "P2|01|19.00|0||1|0|1|0.000|0.00|0.0000||1|1"}));
  EXPECT_EQ(filas("SELECT art_codigo, art_costo FROM mae_productos ORDER BY art_codigo"),
            (std::vector<std::string>{"P1 1000.50", "P2 80.00", "P3 1.00"}));

  // The purchase's voucher: the payable with its control document, the rows
  // on their sides, the withholdings with their bases.
  const std::string mov =
      uno("SELECT id FROM movctb_cab_2025 WHERE mov_origen = 'cpr' AND mov_origen_id = " + compra +
          " AND mov_tipo = 'CC' AND mov_num = '500' AND mov_ter_id = 900100 AND mov_concepto = "
          "'COMPRA PRODUCTOS EN CONSIGNACION'");
  ASSERT_FALSE(mov.empty());
  EXPECT_EQ(filas("SELECT lmov_cta, lmov_tiplin, lmov_debito, lmov_credito, lmov_orden, "
                  "lmov_ter, lmov_suc FROM movctb_det_2025 WHERE mov_id = " +
                  mov + " ORDER BY lmov_orden"),
            (std::vector<std::string>{
                "220505 CXP 0.00 7982.50 1 900100 01", "143505 ST 7083.50 0.00 2 900100 01",
                "240802 IV 1346.00 0.00 3 900100 01", "236540 RF 0.00 177.00 4 900100 01",
                "236740 RV 0.00 202.00 5 900100 01", "236801 RC 0.00 68.00 6 900100 01"}));
  EXPECT_EQ(
      filas("SELECT ldoc_tipdoc, ldoc_num, ldoc_vence FROM movctb_doc_2025 WHERE mov_id = " + mov),
      (std::vector<std::string>{"CC FP-77 2025-03-18"}));
  EXPECT_EQ(filas("SELECT lbas_base, lbas_por FROM movctb_bas_2025 WHERE mov_id = " + mov +
                  " ORDER BY lmov_id"),
            (std::vector<std::string>{"7083.50 2.500", "7083.50 2.850"}));

  // The bought movements carry the purchase and moved to warehouse 1 at its
  // cost, with the sign of an issue; the entry and the lot sale untouched.
  EXPECT_EQ(
      filas("SELECT det_id, det_bod, det_com_leg, det_num_leg, det_fec_leg, det_cantidad_cpr, "
            "det_cantidad_leg, det_cosuni, det_total, det_total_us FROM movinv_det_2025 "
            "WHERE det_id <= 5 ORDER BY det_id"),
      (std::vector<std::string>{"1 7    0.0000 0.0000 100.0000 1000.00 0.00",
                                "2 1 CC 500 2025-03-05 4.0000 0.0000 1000.5000 -4002.00 1000.50",
                                "3 1 CC 500 2025-03-06 3.0000 0.0000 1000.5000 -3001.50 1000.50",
                                "4 7    0.0000 0.0000 50.0000 250.00 0.00",
                                "5 7    0.0000 0.0000 50.0000 -100.00 0.00"}));
  // F-1 re-costed: its cost lines now at the purchase's cost.
  EXPECT_EQ(filas("SELECT lmov_tiplin, lmov_debito, lmov_credito FROM movctb_det_2025 WHERE "
                  "mov_id = 1 ORDER BY lmov_tiplin"),
            (std::vector<std::string>{"CS 4002.00 0.00", "IN 0.00 4002.00"}));
  // Snapshots from March on of P1 and P2 in 7 and 1; the others stay.
  EXPECT_EQ(filas("SELECT art_codigo, bod, periodo FROM inv_costo_saldo ORDER BY art_codigo, "
                  "bod, periodo"),
            (std::vector<std::string>{"P1 7 202502", "P1 8 202503", "P2 1 202502", "P3 1 202503"}));
}

// A typed number, a movement bought twice in one purchase (its legalised
// quantity counting both), and the re-costing once per row, in order.
TEST_F(FrmConsigna2Test, AMovementBoughtInTwoPartsIsReCostedOncePerRow) {
  root().execute("CREATE TABLE prueba_recosteos (n INT AUTO_INCREMENT PRIMARY KEY, t TEXT)");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_kernel_recostear_venta(IN p_empresa INT UNSIGNED, IN "
      "p_tipo VARCHAR(5), IN p_numero VARCHAR(20), IN p_fecha VARCHAR(10), IN p_usuario "
      "VARCHAR(20)) SQL SECURITY DEFINER BEGIN INSERT INTO prueba_recosteos (t) VALUES "
      "(CONCAT_WS(' ', p_empresa, p_tipo, p_numero, p_fecha)); SELECT 1 AS estado, '' AS "
      "mensaje; END");
  root().execute("CALL SP_DERECHOS_SESION()");
  auto& f = abrir();
  proveedor(f, "900100");
  for (int vez = 0; vez < 2; ++vez) {
    producto(f, "P1");
    hl::toggleCell(f, "VSFlex", 3, C::mCprar);
    hl::toggleCell(f, "VSFlex", 2, C::mCprar);
    costo(f, "10");
    hl::click(f, "AMCButton1");
  }
  cabecera(f);
  elegir(f, "CboCom2", "CN");
  hl::type(f, "TxtNum2", "A-9");
  hl::type(f, "TxtCen", "C1");
  hl::type(f, "TxtProy", "PR");
  hl::click(f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CN'"), "0");
  EXPECT_EQ(filas("SELECT det_id, det_cantidad_cpr, det_num_leg FROM movinv_det_2025 WHERE "
                  "det_id IN (2, 3) ORDER BY det_id"),
            (std::vector<std::string>{"2 8.0000 A-9", "3 6.0000 A-9"}));
  EXPECT_EQ(filas("SELECT t FROM prueba_recosteos ORDER BY n"),
            (std::vector<std::string>{"1 FV F-1 2025/03/05", "1 FV F-1 2025/03/05"}));
}

// A note invoiced in part is bought once, by its own line: the invoice's
// line of its goods is not offered, the note keeps what was invoiced of it
// (so its rest can still be invoiced) and holds the quantity bought apart,
// and the warehouse's balance after the purchase counts each unit once.
TEST_F(FrmConsigna2Test, ANoteInvoicedInPartIsBoughtOnceAndKeepsItsInvoicedQuantity) {
  cabeza(9, "RM", "R-2", "2025-03-08");
  cabeza(10, "FV", "F-3", "2025-03-09");
  linea(9, 9, "P1", 7, "-2", "100", "-200");
  linea(10, 10, "P1", 7, "-1", "100", "-100");
  root().execute("UPDATE movinv_det_2025 SET det_de_remision = 1 WHERE det_id = 10");
  root().execute("UPDATE movinv_det_2025 SET det_cantidad_leg = -1 WHERE det_id = 9");
  root().execute(
      "INSERT INTO movinv_leg (empresa, cab_ano, cab_id, leg_ano, leg_cab_id, leg_det_id, "
      "leg_cantidad) VALUES (1, 2025, 10, 2025, 9, 9, -1)");
  auto& f = abrir();
  proveedor(f, "900100");
  producto(f, "P1");
  const auto& g = f.grid("VSFlex");
  ASSERT_EQ(g.rows(), 5);  // E-1, F-1, R-1, R-2
  EXPECT_EQ(g.textMatrix(4, C::mNumero), "R-2");
  EXPECT_EQ(g.value(4, C::mSaldo), Decimal(1));
  EXPECT_EQ(f.grid("VSFSaldo").value(1, C::sSaldo), Decimal(1));
  ASSERT_TRUE(hl::toggleCell(f, "VSFlex", 4, C::mCprar));
  EXPECT_EQ(f.text("TxtCanLeg").value(), Decimal(2));
  costo(f, "10");
  hl::click(f, "AMCButton1");
  cabecera(f);
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  EXPECT_FALSE(f.isOpen());
  // The invoice of the note's goods follows it at the purchase's cost and is
  // the one re-costed (it has no voucher here, which the message tells).
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método SP_PROCESO_RECOSTEOV-  Error Id. La factura no tiene "
            "comprobante contable activo");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(filas("SELECT det_id, det_bod, det_cantidad_leg, det_cantidad_cpr, det_num_leg, "
                  "det_cosuni, det_total FROM movinv_det_2025 WHERE det_id IN (9, 10) ORDER BY "
                  "det_id"),
            (std::vector<std::string>{"9 1 -1.0000 2.0000 500 10.0000 -20.00",
                                      "10 1 0.0000 0.0000  10.0000 -10.00"}));

  // Read again: the note is gone from the warehouse, the issue stands for it.
  auto& otra = abrir();
  producto(otra, "P1");
  const auto& m = otra.grid("VSFlex");
  ASSERT_EQ(m.rows(), 5);
  EXPECT_EQ(m.textMatrix(4, C::mTipo), "SC");
  EXPECT_EQ(m.value(4, C::mSaldo), Decimal(1));
  EXPECT_EQ(otra.grid("VSFSaldo").value(1, C::sSaldo), Decimal(1));
}

// Purchases stored before the bought quantity had a column of its own: the
// migration gives back to the sale's and the note's det_cantidad_leg what
// the purchase had added (the issue out of the consignment warehouse names
// the line it bought), and leaves a note's return mark alone.
TEST_F(FrmConsigna2Test, TheMigrationMovesTheStoredBoughtQuantities) {
  cabeza(20, "SC", "39", "2025-03-20");
  cabeza(21, "RM", "R-5", "2025-03-21");
  linea(20, 20, "P1", 7, "-4", "10", "-40");
  linea(21, 20, "P1", 7, "-3", "10", "-30");
  linea(22, 21, "P1", 7, "-2", "100", "-200");
  root().execute(
      "UPDATE movinv_det_2025 SET det_num_kit = CAST(det_id - 18 AS CHAR) WHERE det_id IN (20, "
      "21)");
  // F-1 bought whole; R-1 invoiced for 1 and then bought; R-5 came back in
  // part on an entry.
  root().execute(
      "UPDATE movinv_det_2025 SET det_com_leg = 'CC', det_num_leg = '500', det_bod = 1, "
      "det_cantidad_leg = CASE det_id WHEN 2 THEN 4 ELSE 2 END WHERE det_id IN (2, 3)");
  root().execute(
      "UPDATE movinv_det_2025 SET det_com_leg = 'EC', det_num_leg = 'D-7', det_cantidad_leg = "
      "-1 WHERE det_id = 22");
  std::ifstream in(std::filesystem::path(std::getenv("TESKAL_DB_ROOT")) / "migrations" / "stock" /
                   "0173_compra_consignacion_cantidad.sql");
  std::stringstream texto;
  texto << in.rdbuf();
  const std::string migracion = texto.str();
  const std::size_t desde = migracion.find("BEGIN NOT ATOMIC");
  const std::size_t hasta = migracion.rfind("END;");
  ASSERT_NE(desde, std::string::npos);
  ASSERT_NE(hasta, std::string::npos);
  const auto filasMarcadas = [&] {
    return filas(
        "SELECT det_id, det_cantidad_leg, det_cantidad_cpr FROM movinv_det_2025 WHERE det_id IN "
        "(2, 3, 22) ORDER BY det_id");
  };
  const std::vector<std::string> esperadas{"2 0.0000 4.0000", "3 -1.0000 3.0000",
                                           "22 -1.0000 0.0000"};
  root().execute(migracion.substr(desde, hasta + 3 - desde));
  EXPECT_EQ(filasMarcadas(), esperadas);
  root().execute(migracion.substr(desde, hasta + 3 - desde));  // run again: nothing moves
  EXPECT_EQ(filasMarcadas(), esperadas);
}

// Each refusal leaves the tables and both counters as they were, and the
// form open with its lines.
TEST_F(FrmConsigna2Test, ARefusedSaveLeavesNothing) {
  const struct {
    const char* nombre;
    std::function<void(FRMCONSIGNA2&)> preparar;
    const char* mensaje;
  } casos[] = {
      {"cuenta rechazada",
       [this](FRMCONSIGNA2&) {
         root().execute("DELETE FROM mae_puc WHERE puc_cod LIKE '236540%'");
       },
       "Cuenta 236540: ** No Existe la Cuenta **"},
      {"cuenta en blanco con valor",
       // The settlement grid is the form's own: a row it left without account.
       [](FRMCONSIGNA2& f) { hl::setup::cell(f.grid("VsFlexContab"), 7, C::kCuenta, ""); },
       "Cuenta : ** No Existe la Cuenta **"},
      {"tipo sin su fila",
       [this](FRMCONSIGNA2&) {
         root().execute("DELETE FROM mae_comprobantes WHERE com_cod = 'CC'");
       },
       "El comprobante CC no existe en la empresa"},
      {"movimiento sacado de la bodega",
       [this](FRMCONSIGNA2&) {
         root().execute("UPDATE movinv_det_2025 SET det_bod = 8 WHERE det_id = 3");
       },
       "El movimiento RM R-1 del 2025/03/06 ya no está en la bodega de consignación"},
      // (The production module's option still saves a stock document.)
      {"sin el módulo de inventarios",
       [this](FRMCONSIGNA2&) {
         root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
         root().execute(
             "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
             "(1, ?, 'op', '6', '', '')",
             {linkageUsuario().usuario.trimmed()});
       },
       "Se generó error en el Método ACTUALIZA-VENTAS    -  Error Id. Su usuario no tiene permiso "
       "para comprar en consignación en la empresa"},
      {"mes bloqueado",
       [this](FRMCONSIGNA2&) {
         root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, ?, 1)",
                        {kAno});
       },
       "El período 2025/03 está bloqueado"},
      {"falla al marcar",
       [this](FRMCONSIGNA2&) {
         root().execute(
             "CREATE TRIGGER tg_falla_marca BEFORE UPDATE ON movinv_det_2025 FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
       },
       "Se generó error en el Método ACTUALIZA-VENTAS    -  Error Id. disco lleno"},
      // A fault found on this side (error 2000) is named by its kind alone.
      {"falla de la comunicación al marcar",
       [this](FRMCONSIGNA2&) {
         root().execute(
             "CREATE TRIGGER tg_falla_marca BEFORE UPDATE ON movinv_det_2025 FOR EACH ROW "
             "SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'");
       },
       "Se generó error en el Método ACTUALIZA-VENTAS    -  Error No. 1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto& f = abrir();
    comprarTodo(f);
    cabecera(f);
    c.preparar(f);
    const auto antes = estado();
    h.messages.clear();
    ASSERT_NO_FATAL_FAILURE(salvarRechazado(f, c.mensaje));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(f.grid("VSFCOMPRA").rows(), 4);
    hl::closeBox(f);
    // What the case prepared, undone.
    root().execute("DROP TRIGGER IF EXISTS tg_falla_marca");
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute(
        "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
        "(1, ?, 'op', '4', '', '')",
        {linkageUsuario().usuario.trimmed()});
    root().execute("UPDATE movinv_det_2025 SET det_bod = 7 WHERE det_id = 3");
    root().execute(
        "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, "
        "com_inv_tip_doc, com_inv_tip_inf, com_inv_compra, com_controla, com_prox, com_suc) "
        "VALUES (1, 'CC', 'Compra consignación', 1, 'Entrada', 'Nit', 1, 1, 500, 1)");
    root().execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, "
        "puc_bp, puc_por, puc_base) VALUES (1, ?, RPAD('236540', 20, '0'), RPAD('1122', 20, "
        "'0'), 'Cuenta 236540', 'Aux', 1, 2.5, 500)",
        {kAno});
  }
}

}  // namespace
}  // namespace teskal::stock
