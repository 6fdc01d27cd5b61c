// The consignment legalisation on the real tables, from an ordinary user's
// session: the pending list, the grid's checks, the voucher with its lots and
// marks, the sales it moves and re-costs, what refuses it, and its reversal.
#include "stock/consignacion/frmconsigna.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/comprobante/causa_costo.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "stock/consignacion/consigna_fixture.h"
#include "tests/support/comprobantes_del_ano.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;
using C = FRMCONSIGNA;

constexpr int kAno = 2025;

class FrmConsignaTest : public ConsignaTest {
 protected:
  void SetUp() override {
    prepararDia({"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_prod_gru",
                 "mae_prod_sub", "mae_bodegas", "mae_puc", "movctb_bloqueo", "inv_costo_saldo",
                 "movinv_cab_2025", "movinv_det_2025", "movinv_lot_2025", "movctb_cab_2025",
                 "movctb_det_2025"});
    entrarComoUsuario("leg");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna, comprobantes) VALUES "
        "(1, 7, 'Consignación Norte', 1, 0), (1, 12, 'Tránsito', 1, 1), "
        "(1, 1, 'Principal', 0, 1), (1, 2, 'Sin comprobantes', 0, 0), (2, 5, 'Ajena', 1, 1)");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_tip_doc, "
        "com_inv_tip_inf, com_controla, com_prox, com_fac) VALUES "
        "(1, 'LG', 'Legalización', 1, 'Salida', 'na', 1, 154, 0), "
        "(1, 'LM', 'Legalización manual', 1, 'Salida', 'na', 0, 0, 0), "
        "(1, 'EC', 'Entrada consignación', 1, 'Entrada', 'na', 0, 0, 0), "
        "(1, 'FV', 'Factura', 1, 'Salida', 'fa', 1, 1, 1)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, contab, puc_inv, puc_cos) VALUES "
        "(1, 'F1', 'Uno', 1, '1435', '6135'), (1, 'F2', 'Dos', 1, '1436', '6136')");
    root().execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre, contab, puc_inv, puc_cos) VALUES "
        "(1, 'G1', 'Uno', 1, '143501', '613501'), (1, 'G2', 'Dos', 2, '143502', '613502')");
    root().execute(
        "INSERT INTO mae_prod_sub (empresa, cod, nombre, contab, puc_inv, puc_cos) VALUES "
        "(1, 'S1', 'Uno', 0, '14350101', '61350101'), (1, 'S2', 'Dos', 0, '', '')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub, "
        "art_lote) VALUES (1, 'P1', 'Lámina', 'F1', 'G1', 'S1', 0), "
        "(1, 'P2', 'Pintura', 'F2', 'G2', 'S2', 1)");
    for (const char* c : {"1435", "6135", "143501", "613501", "1436", "6136"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (1, ?, RPAD(?, 20, "
          "'0'), 'Cuenta')",
          {kAno, std::string(c)});
    // Entries into the consignment warehouse 7: two lines of P1 (the second
    // partly legalised), one of P2 with its lot; one after the day, one
    // annulled, one of warehouse 12.
    cabeza(1, "EC", "E-1", "2025-03-01");
    cabeza(2, "EC", "E-2", "2025-03-05");
    cabeza(3, "EC", "E-3", "2025-03-20");
    cabeza(4, "EC", "E-4", "2025-03-02", "Anulado");
    cabeza(5, "CM", "C-1", "2025-02-01");
    linea(1, 1, "P1", 7, "10", "100", "1000");
    linea(2, 1, "P1", 7, "8", "100", "800", "3");
    linea(3, 2, "P2", 7, "5", "50", "250", "0", 1);
    linea(4, 3, "P1", 7, "4", "100", "400");
    linea(5, 4, "P1", 7, "4", "100", "400");
    linea(6, 1, "P1", 12, "1", "100", "100");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (2, 3, 'L1', '2025-01-10', '2026-01-10', 5)");
    // The legalising warehouse holds 12 of P1 (average 120) and 5 of P2 (60).
    linea(7, 5, "P1", 1, "12", "120", "1440");
    linea(8, 5, "P2", 1, "5", "60", "300");
    // Sales of P1 from the consignment warehouse: 2 with its voucher, 4
    // without, 9 too large; one of P2 at its cost already.
    cabeza(11, "FV", "F-1", "2025-03-10");
    cabeza(12, "FV", "F-2", "2025-03-11");
    cabeza(13, "FV", "F-3", "2025-03-12");
    cabeza(14, "FV", "F-4", "2025-03-12");
    linea(11, 11, "P1", 7, "-2", "100", "-200");
    linea(12, 12, "P1", 7, "-4", "100", "-400");
    linea(13, 13, "P1", 7, "-9", "100", "-900");
    linea(14, 14, "P2", 7, "-1", "60", "-60");
    root().execute(
        "INSERT INTO movctb_cab_2025 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec) VALUES (1, 1, 'ven', 11, 'FV', 'F-1', '2025-03-10'), "
        "(2, 1, 'ven', 14, 'FV', 'F-4', '2025-03-12')");
    root().execute(
        "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) VALUES "
        "(1, 'P1', 7, 202502, 1, 1), (1, 'P1', 7, 202503, 1, 1), (1, 'P1', 1, 202504, 1, 1), "
        "(1, 'P1', 12, 202503, 1, 1), (1, 'P2', 7, 202503, 1, 1)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tg_falla_lote");
    root().execute("DROP TRIGGER IF EXISTS tg_falla_venta");
    SessionTest::TearDown();
  }

  void cabeza(int id, const char* tip, const char* num, const char* fec,
              const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_suc, cab_estado) VALUES (?, 1, ?, ?, ?, 900, '01', ?)",
        {id, std::string(tip), std::string(num), std::string(fec), std::string(estado)});
  }
  void linea(int det, int cab, const char* cod, int bod, const char* cant, const char* cos,
             const char* total, const char* leg = "0", int lot = 0) {
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_cantidad_leg, det_lot, det_codiva, det_poriva) VALUES "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, '19', 19)",
        {det, cab, std::string(cod), bod, std::string(cant), std::string(cos), std::string(total),
         std::string(leg), lot});
  }
  // What a generation may write, to compare before and after a refusal.
  std::vector<std::string> estado() {
    return estadoDe(
        {"SELECT COUNT(*) FROM movinv_cab_2025", "SELECT COUNT(*) FROM movinv_lot_2025",
         "SELECT det_id, det_bod, det_cantidad_leg, det_cosuni, det_total, det_com_leg FROM "
         "movinv_det_2025 ORDER BY det_id",
         "SELECT COUNT(*) FROM movctb_det_2025", "SELECT COUNT(*) FROM inv_costo_saldo",
         "SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'LG'"});
  }
  FRMCONSIGNA& abrir() {
    auto r = h.open("FRMCONSIGNA", "STOCKDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    forma_ = r.form;
    abiertas_.push_back(r.form);
    return static_cast<FRMCONSIGNA&>(*forma_);
  }
  void elegirTipo(FRMCONSIGNA& f, const char* cod) {
    auto& cbo = f.combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(cod, 0) == 0) hl::chooseIndex(f, "CboCom", i);
  }

  // The ledger's kept totals of the year, and the same summed over its lines.
  std::vector<std::string> totalesGuardados() {
    return filas(
        "SELECT empresa, cuenta, mes, mov_tipo, debito, credito, lineas FROM movctb_totmes_2025 "
        "WHERE lineas > 0 ORDER BY 1, 2, 3, 4");
  }
  std::vector<std::string> totalesContados() {
    return filas(
        "SELECT c.empresa, d.lmov_cta, MONTH(c.mov_fec), c.mov_tipo, SUM(d.lmov_debito), "
        "SUM(d.lmov_credito), COUNT(*) FROM movctb_cab_2025 c JOIN movctb_det_2025 d ON "
        "d.mov_id = c.id WHERE c.mov_estado = 'Activo' GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4");
  }

  std::shared_ptr<Form> forma_;
  std::vector<std::shared_ptr<Form>> abiertas_;
};

TEST_F(FrmConsignaTest, OpensOnTodayWithItsListsAndThePendingEntries) {
  auto r = h.open("FRMCONSIGNA", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  EXPECT_EQ(f.datePicker("DtFec").date(), (Date{kAno, 3, 18}));
  EXPECT_EQ(f.combo("CboBod").items(),
            (std::vector<std::string>{"0007 - Consignación Norte", "0012 - Tránsito"}));
  EXPECT_EQ(f.combo("CboBod").listIndex(), 0);
  EXPECT_EQ(f.combo("CboBod1").items(), (std::vector<std::string>{"0001 - Principal"}));
  const auto& com = f.combo("CboCom");
  ASSERT_EQ(com.listCount(), 2) << "only issue types of kind 'na'";
  EXPECT_EQ(com.listIndex(), -1);
  // Shown as composed: code, " - ", the name in 100, " - " and the
  // numbering flag at character 112.
  // The name's 100 characters are the record's bytes.
  const std::string lg = "LG    - Legalización" + std::string(87, ' ') + " - 1";
  EXPECT_EQ(com.list(0), lg);
  EXPECT_EQ(com.code(0), lg);
  EXPECT_TRUE(com.list(1).ends_with("manual" + std::string(80, ' ') + " - 0")) << com.list(1);
  // Its first listing is of the first warehouses: 7 against 1.
  const auto& g = f.grid("VSFlex");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_TRUE(h.messages.empty());
  // The titles centred over columns of every alignment, but those of "Id Det"
  // and "Costo Unit Pr", which take the general alignment.
  const struct {
    int col;
    Align titulo;
  } titulos[] = {{0, Align::Center},  {1, Align::Center},   {8, Align::Center},
                 {9, Align::General}, {20, Align::General}, {21, Align::Center}};
  for (const auto& t : titulos) EXPECT_EQ(g.cellAlignment(0, t.col), t.titulo) << t.col;
}

// The pending list: by date, header and line; the legalising stock shared
// out among a product's lines from the oldest; a date cut-off; a year
// without tables.
TEST_F(FrmConsignaTest, ListsWhatIsPendingAndSharesOutTheStock) {
  auto& f = abrir();
  const auto& g = f.grid("VSFlex");
  ASSERT_EQ(g.rows(), 4);
  struct Fila {
    const char* num;
    const char* cod;
    int xleg, saldoBod, leg;
    const char* costoPr;
    const char* lote;
  } esperadas[] = {
      {"E-1", "P1", 10, 12, -1, "120", ""},
      {"E-1", "P1", 5, 2, 0, "120", ""},  // partly legalised: 8 - 3
      {"E-2", "P2", 5, 5, -1, "60", "L1"},
  };
  for (int i = 0; i < 3; ++i) {
    const Fila& e = esperadas[i];
    const int r = i + 1;
    SCOPED_TRACE(r);
    EXPECT_EQ(g.textMatrix(r, C::kNumero), e.num);
    EXPECT_EQ(g.textMatrix(r, C::kProducto), e.cod);
    EXPECT_EQ(g.value(r, C::kSaldoLeg), Decimal(e.xleg));
    EXPECT_EQ(g.value(r, C::kCantLeg), Decimal(e.xleg));
    EXPECT_EQ(g.value(r, C::kSaldoBod), Decimal(e.saldoBod));
    EXPECT_EQ(g.value(r, C::kLeg), Decimal(e.leg));
    EXPECT_EQ(g.value(r, C::kCostoPr), Decimal::fromString(e.costoPr));
    EXPECT_EQ(g.textMatrix(r, C::kLote), e.lote);
  }
  EXPECT_EQ(g.value(1, C::kFecha).toInt64(), 20250301);
  EXPECT_EQ(g.value(3, C::kFecLote).toInt64(), 20250110);
  EXPECT_EQ(g.value(1, C::kFecLote).toInt64(), 20250301) << "no lot: the entry's date";

  // The day after the third entry brings it in, listed with its product's
  // (the list goes by product, then entry); P1's stock is used up by then.
  hl::pickDate(f, "DtFec", "2025/03/31");
  ASSERT_EQ(g.rows(), 5);
  EXPECT_EQ(g.textMatrix(3, C::kNumero), "E-3");
  EXPECT_EQ(g.value(3, C::kSaldoBod), Decimal(-3));
  EXPECT_EQ(g.value(3, C::kLeg), Decimal(0));
  EXPECT_EQ(g.textMatrix(4, C::kNumero), "E-2");
  // Before every entry: nothing.
  hl::pickDate(f, "DtFec", "2025/02/28");
  EXPECT_EQ(g.rows(), 1);
  // Another consignment warehouse.
  hl::pickDate(f, "DtFec", "2025/03/18");
  hl::chooseIndex(f, "CboBod", 1);
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.value(1, C::kIdDet).toInt64(), 6);
  // A year without movement tables lists nothing and says nothing.
  root().execute("DROP TABLE IF EXISTS movinv_cab_2019, movinv_det_2019, movinv_lot_2019");
  hl::pickDate(f, "DtFec", "2019/06/01");
  EXPECT_EQ(g.rows(), 1);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmConsignaTest, OnlyTheQuantityToLegaliseIsEditedAndItIsChecked) {
  auto& f = abrir();
  auto& g = f.grid("VSFlex");
  for (int col : {C::kTipo, C::kProducto, C::kSaldoLeg, C::kLeg, C::kCostoPr})
    EXPECT_FALSE(hl::editCell(f, "VSFlex", 1, col, "1")) << col;
  const struct {
    const char* tecleado;
    int leg;
    bool mensaje;
  } casos[] = {
      {"10", -1, false},  // all that is pending, covered by the 12 in stock
      {"11", 0, true},    // above what is pending
      {"0", -1, false},   // nothing: covered
      {"-1", 0, true},    // negative
      {"", 0, true},      // blank
      {"abc", 0, true},   // not a number
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    h.messages.clear();
    hl::editCell(f, "VSFlex", 1, C::kCantLeg, c.tecleado);
    EXPECT_EQ(g.value(1, C::kLeg), Decimal(c.leg));
    ASSERT_EQ(h.messages.size(), c.mensaje ? 1u : 0u);
    if (c.mensaje) {
      EXPECT_EQ(h.messages[0].text,
                "La cantidad a legalizar NO puede ser mayor al saldo por legalizar");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida datos");
    }
  }
  // Pending 5, but only 2 left in stock for the second line of P1.
  hl::editCell(f, "VSFlex", 2, C::kCantLeg, "3");
  EXPECT_EQ(g.value(2, C::kLeg), Decimal(0));
  hl::editCell(f, "VSFlex", 2, C::kCantLeg, "2");
  EXPECT_EQ(g.value(2, C::kLeg), Decimal(-1));
}

TEST_F(FrmConsignaTest, TheGenerationChecksComeInOrder) {
  const struct {
    const char* nombre;
    std::function<void(FRMCONSIGNA&)> preparar;
    const char* mensaje;
  } casos[] = {
      // The marks are the form's, from the quantities it accepted: none left.
      {"sin tipo ni filas",
       [](FRMCONSIGNA& f) {
         for (int r = 1; r < f.grid("VSFlex").rows(); ++r)
           hl::setup::cell(f.grid("VSFlex"), r, C::kLeg, Decimal(0));
       },
       "Debe seleccionar un comprobante para legalización"},
      {"número en blanco", [this](FRMCONSIGNA& f) { elegirTipo(f, "LM"); },
       "Debe dar un número al comprobante"},
      {"ninguna marcada",
       [this](FRMCONSIGNA& f) {
         elegirTipo(f, "LG");
         for (int r = 1; r < f.grid("VSFlex").rows(); ++r)
           hl::setup::cell(f.grid("VSFlex"), r, C::kLeg, Decimal(0));
       },
       "Debe marcar al menos un registro para generar transacción"},
      {"lista vacía",
       [this](FRMCONSIGNA& f) {
         elegirTipo(f, "LG");
         hl::pickDate(f, "DtFec", "2025/01/01");
       },
       "Debe marcar al menos un registro para generar transacción"},
  };
  const auto antes = estado();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto& f = abrir();
    c.preparar(f);
    ASSERT_NO_FATAL_FAILURE(salvarRechazado(f, c.mensaje));
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Información");
    EXPECT_EQ(estado(), antes);
    hl::closeBox(f);
  }
  // A type that numbers itself empties and disables the number box; one
  // that does not enables it again and keeps what is typed.
  auto& f = abrir();
  elegirTipo(f, "LM");
  hl::type(f, "TxtNum", "A-77");
  elegirTipo(f, "LG");
  EXPECT_FALSE(f.text("TxtNum").enabled());
  EXPECT_EQ(f.text("TxtNum").text(), "");
  elegirTipo(f, "LM");
  EXPECT_TRUE(f.text("TxtNum").enabled());
}

// Two rows, one with its lot; P1's sales partly covered (2 and 4 of 6, the
// 9 left), the first with its voucher, the second without; P2's sale at its
// cost already.
TEST_F(FrmConsignaTest, GeneratesTheVoucherMovesTheSalesAndPostsTheirCost) {
  auto& f = abrir();
  hl::editCell(f, "VSFlex", 1, C::kCantLeg, "6");
  elegirTipo(f, "LG");
  hl::click(f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f.isOpen());

  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'LG'"), "155");
  const std::string cab =
      uno("SELECT cab_id FROM movinv_cab_2025 WHERE cab_tip = 'LG' AND cab_num = '154' AND "
          "cab_fec = '2025-03-18' AND cab_bod1 = 0 AND cab_nit = 0 AND cab_elaboro = 'SYS' AND "
          "cab_comenta = 'LEGALIZA ENTRADAS PROVISIONALES/CONSIGNACION POR PROCESO' AND "
          "crea_fecha IS NOT NULL");
  ASSERT_FALSE(cab.empty());
  EXPECT_EQ(filas("SELECT det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_lot, "
                  "det_id_leg FROM movinv_det_2025 WHERE cab_id = " +
                  cab + " ORDER BY det_id"),
            (std::vector<std::string>{"P1 7 -6.0000 100.0000 -600.00 0 1",
                                      "P2 7 -5.0000 50.0000 -250.00 1 3"}));
  EXPECT_EQ(filas("SELECT l.lot_lote, l.lot_fecprod, l.lot_fecven, l.lot_cantidad FROM "
                  "movinv_lot_2025 l JOIN movinv_det_2025 d ON d.det_id = l.det_id WHERE "
                  "l.cab_id = " +
                  cab),
            (std::vector<std::string>{"L1 2025-01-10 2026-01-10 5.0000"}));
  // The entries' marks; the sales moved to warehouse 1 at 120 and 60.
  EXPECT_EQ(filas("SELECT det_id, det_bod, det_com_leg, det_num_leg, det_cantidad_leg, "
                  "det_cosuni, det_total FROM movinv_det_2025 WHERE det_id IN (1, 2, 3, 11, 12, "
                  "13, 14) ORDER BY det_id"),
            (std::vector<std::string>{
                "1 7 LG 154 6.0000 100.0000 1000.00", "2 7   3.0000 100.0000 800.00",
                "3 7 LG 154 5.0000 50.0000 250.00", "11 1 LG 154 2.0000 120.0000 -240.00",
                "12 1 LG 154 4.0000 120.0000 -480.00", "13 7   0.0000 100.0000 -900.00",
                "14 1 LG 154 1.0000 60.0000 -60.00"}));
  // Only the sale with a voucher and a difference gets cost lines, on the
  // group's accounts (its flag 1, the subgroup's 0), with the sale's third
  // party and branch: appended to the sale's own voucher as its lines 98 and
  // 99; its header stays as posted, and the month's kept totals follow.
  EXPECT_EQ(filas("SELECT c.mov_tipo, c.mov_num, c.mov_fec, c.mov_origen, c.mov_origen_id, "
                  "d.lmov_cta, d.lmov_tiplin, d.lmov_debito, d.lmov_credito, d.lmov_orden, "
                  "d.lmov_ter, d.lmov_suc, d.lmov_concepto FROM movctb_det_2025 d JOIN "
                  "movctb_cab_2025 c ON c.id = d.mov_id ORDER BY d.lmov_orden"),
            (std::vector<std::string>{"FV F-1 2025-03-10 ven 11 613501 CS 40.00 0.00 98 900 01 "
                                      "CAUSA COSTO PROCESO LEGALIZA PROVISIONALES",
                                      "FV F-1 2025-03-10 ven 11 143501 IN 0.00 40.00 99 900 01 "
                                      "CAUSA COSTO PROCESO LEGALIZA PROVISIONALES"}));
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movctb_cab_2025"), "2") << "no voucher of its own";
  EXPECT_EQ(totalesGuardados(), totalesContados());
  EXPECT_EQ(totalesGuardados().size(), 2u);
  // The re-costed products' snapshots from the sales' month on are gone in
  // the two warehouses; P2's too, though its cost did not change.
  EXPECT_EQ(filas("SELECT art_codigo, bod, periodo FROM inv_costo_saldo ORDER BY art_codigo, "
                  "bod, periodo"),
            (std::vector<std::string>{"P1 7 202502", "P1 12 202503"}));

  // Legalised again: what the first left of the entry, added to it.
  auto& g = abrir().grid("VSFlex");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.value(1, C::kSaldoLeg), Decimal(4));
  EXPECT_EQ(g.value(1, C::kSaldoBod), Decimal(6)) << "the sales moved in took 6";
  auto& otra = static_cast<FRMCONSIGNA&>(*forma_);
  hl::setup::cell(otra.grid("VSFlex"), 2, C::kLeg, Decimal(0));  // its mark the form's
  elegirTipo(otra, "LG");
  hl::click(otra, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(uno("SELECT det_cantidad_leg, det_num_leg FROM movinv_det_2025 WHERE det_id = 1"),
            "10.0000 155");
}

// The sales moved into the legalising warehouse are re-costed at their row's
// "Costo Unit Pr", whatever the warehouse's average on each sale's day: a
// receipt after the sales of the 10th and 11th changes none of them, and a
// sale of a third of a unit is costed cut to the cent.
TEST_F(FrmConsignaTest, TheSalesMovedTakeTheRowsCostUnitPr) {
  cabeza(15, "CM", "C-2", "2025-03-15");
  linea(15, 15, "P1", 1, "12", "150", "1800");
  cabeza(16, "FV", "F-5", "2025-03-16");
  linea(9, 16, "P1", 7, "-0.333", "100", "-33.30");
  cabeza(17, "CM", "C-3", "2025-03-14");
  root().execute("UPDATE movinv_det_2025 SET cab_id = 17 WHERE det_id = 8");

  auto& f = abrir();
  ASSERT_EQ(f.grid("VSFlex").value(1, C::kCostoPr), Decimal(135)) << "3240 / 24 in warehouse 1";
  hl::editCell(f, "VSFlex", 1, C::kCantLeg, "7");
  elegirTipo(f, "LG");
  const std::string desde = uno("SELECT IFNULL(MAX(id), 0) FROM aud_log");
  hl::click(f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  // Each sale is costed as soon as it is moved, before the next one moves.
  const auto cambios = [&](const char* agregado, int det) {
    return "(SELECT " + std::string(agregado) +
           "(id) FROM aud_log WHERE tabla = 'movinv_det_2025' AND evento = 'Modificación' "
           "AND reg_id = " +
           std::to_string(det) + " AND id > " + desde + ")";
  };
  EXPECT_EQ(uno("SELECT " + cambios("MAX", 9) + " < " + cambios("MIN", 11)), "1");
  EXPECT_EQ(
      filas("SELECT det_id, det_bod, det_cantidad_leg, det_cosuni, det_total FROM "
            "movinv_det_2025 WHERE det_id IN (9, 11, 12, 13, 14) ORDER BY det_id"),
      (std::vector<std::string>{"9 1 0.3330 135.0000 -44.95", "11 1 2.0000 135.0000 -270.00",
                                "12 1 4.0000 135.0000 -540.00", "13 7 0.0000 100.0000 -900.00",
                                "14 1 1.0000 60.0000 -60.00"}))
      << "0.333 x 135 = 44.955, cut";
  // The cost line of the sale with a voucher follows the cost it took.
  EXPECT_EQ(filas("SELECT d.mov_id, d.lmov_tiplin, d.lmov_debito, d.lmov_credito, d.lmov_orden "
                  "FROM movctb_det_2025 d ORDER BY d.lmov_orden"),
            (std::vector<std::string>{"1 CS 70.00 0.00 98", "1 IN 0.00 70.00 99"}));
}

// Each refusal leaves the tables and the counter as they were, and the form
// open with its grid.
TEST_F(FrmConsignaTest, ARefusedGenerationLeavesNothing) {
  const struct {
    const char* nombre;
    std::function<void(FRMCONSIGNA&)> preparar;
    const char* mensaje;
  } casos[] = {
      {"mes de la venta bloqueado",
       [this](FRMCONSIGNA&) {
         root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, ?, 1)",
                        {kAno});
       },
       "El período 2025/03 está bloqueado"},
      // (The production module's option still saves a stock document.)
      {"sin el módulo de inventarios",
       [this](FRMCONSIGNA&) {
         root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
         root().execute(
             "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
             "(1, ?, 'op', '6', '', '')",
             {linkageUsuario().usuario.trimmed()});
       },
       "Se generó error en el Método ALMACENAR-LOTES     -  Error Id. Su usuario no tiene "
       "permiso para legalizar consignaciones en la empresa"},
      {"cuenta rechazada",
       [this](FRMCONSIGNA&) { root().execute("DELETE FROM mae_puc WHERE puc_cod LIKE '613501%'"); },
       "La cuenta 613501 de la línea 1 no es una cuenta de movimiento del plan de cuentas de "
       "2025"},
      {"cuenta en blanco",
       [this](FRMCONSIGNA&) {
         root().execute("UPDATE mae_prod_gru SET puc_cos = '' WHERE cod = 'G1'");
       },
       "La línea 1 no tiene cuenta"},
      {"falla en la segunda fila",
       [this](FRMCONSIGNA&) {
         root().execute(
             "CREATE TRIGGER tg_falla_lote BEFORE INSERT ON movinv_lot_2025 FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'disco lleno'");
       },
       "Se generó error en el Método ALMACENAR-LOTES     -  Error Id. disco lleno"},
      // The move of a sale is told under the last column its reading named.
      {"falla al mover una venta",
       [this](FRMCONSIGNA&) {
         root().execute(
             "CREATE TRIGGER tg_falla_venta BEFORE UPDATE ON movinv_det_2025 FOR EACH ROW "
             "IF NEW.det_bod <> OLD.det_bod THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
             "'disco lleno'; END IF");
       },
       "Se generó error en el Método ctb_id              -  Error Id. disco lleno"},
      {"legalizada entre tanto por otro usuario",
       [this](FRMCONSIGNA&) {
         root().execute("UPDATE movinv_det_2025 SET det_cantidad_leg = 7 WHERE det_id = 1");
       },
       "La cantidad a legalizar NO puede ser mayor al saldo por legalizar"},
      {"número tecleado ya usado",
       [this](FRMCONSIGNA& f) {
         root().execute(
             "INSERT INTO movinv_cab_2025 (empresa, cab_tip, cab_num, cab_fec) VALUES "
             "(1, 'LM', 'A-77', '2025-03-02')");
         elegirTipo(f, "LM");
         hl::type(f, "TxtNum", "A-77");
       },
       "El Tipo y Número de comprobante ya existe en el año de proceso con fecha 2025/03/02"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // What the case before prepared, undone.
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("DROP TRIGGER IF EXISTS tg_falla_lote");
    root().execute("DROP TRIGGER IF EXISTS tg_falla_venta");
    root().execute(
        "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
        "(1, ?, 'op', '4', '', '')",
        {linkageUsuario().usuario.trimmed()});
    root().execute("UPDATE mae_prod_gru SET puc_cos = '613501' WHERE cod = 'G1'");
    root().execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (1, ?, "
        "RPAD('613501', 20, '0'), 'Cuenta')",
        {kAno});
    root().execute("UPDATE movinv_det_2025 SET det_cantidad_leg = 0 WHERE det_id = 1");
    root().execute("UPDATE mae_comprobantes SET com_prox = 154 WHERE com_cod = 'LG'");
    auto& f = abrir();
    hl::editCell(f, "VSFlex", 1, C::kCantLeg, "6");
    elegirTipo(f, "LG");
    c.preparar(f);
    const auto antes = estado();
    h.messages.clear();
    ASSERT_NO_FATAL_FAILURE(salvarRechazado(f, c.mensaje));
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(f.grid("VSFlex").rows(), 4);
    hl::closeBox(f);
  }
}

// A counter of 0 gives the voucher a blank number and leaves the counter at 1.
TEST_F(FrmConsignaTest, ACounterAtZeroGivesABlankNumberAndLeavesOne) {
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'LG'");
  auto& f = abrir();
  hl::editCell(f, "VSFlex", 1, C::kCantLeg, "6");
  elegirTipo(f, "LG");
  hl::click(f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_FALSE(f.isOpen());
  EXPECT_EQ(uno("SELECT COUNT(*) FROM movinv_cab_2025 WHERE cab_tip = 'LG' AND cab_num = ''"), "1");
  EXPECT_EQ(uno("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'LG'"), "1");
}

// A fault found on this side (error 2000) is told with the whole failure
// record after its step; nothing is written.
TEST_F(FrmConsignaTest, AFaultOnThisSideIsToldWithItsWholeRecord) {
  auto& f = abrir();
  hl::editCell(f, "VSFlex", 1, C::kCantLeg, "6");
  elegirTipo(f, "LG");
  root().execute(
      "CREATE TRIGGER tg_falla_lote BEFORE INSERT ON movinv_lot_2025 FOR EACH ROW "
      "SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, MESSAGE_TEXT = 'x'");
  const auto antes = estado();
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  root().execute("DROP TRIGGER IF EXISTS tg_falla_lote");
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string& texto = h.messages[0].text;
  EXPECT_EQ(texto.rfind("Se generó error en el Método ALMACENAR-LOTES     -  Error No. 1", 0), 0u)
      << texto;
  // The record's status text, after its binary fields.
  EXPECT_NE(texto.find("HY000"), std::string::npos) << texto;
  EXPECT_TRUE(f.isOpen());
  EXPECT_EQ(estado(), antes);
}

// A table missing while the voucher is written ends the click without a
// message: nothing is written and the form stays open with its grid.
TEST_F(FrmConsignaTest, AMissingTableEndsTheGenerationSilently) {
  auto& f = abrir();
  hl::editCell(f, "VSFlex", 1, C::kCantLeg, "6");
  elegirTipo(f, "LG");
  const auto lineas = filas("SELECT det_id, det_cantidad_leg FROM movinv_det_2025 ORDER BY det_id");
  const auto cabezas = filas("SELECT COUNT(*) FROM movinv_cab_2025");
  const auto prox = filas("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'LG'");
  root().execute("RENAME TABLE movinv_lot_2025 TO movinv_lot_2025_fuera");
  h.messages.clear();
  hl::click(f, "CMD-SALVAR");
  root().execute("RENAME TABLE movinv_lot_2025_fuera TO movinv_lot_2025");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(filas("SELECT det_id, det_cantidad_leg FROM movinv_det_2025 ORDER BY det_id"), lineas);
  EXPECT_EQ(filas("SELECT COUNT(*) FROM movinv_cab_2025"), cabezas);
  EXPECT_EQ(filas("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'LG'"), prox);
  EXPECT_EQ(f.grid("VSFlex").rows(), 4);
}

// The sale's voucher takes the cost lines only through the kernel's
// operation, from the user's own session: it checks the caller's stock right,
// the stored voucher and its month's lock, the values, the chart and the
// balance before it writes, and keeps the month's totals.
TEST_F(FrmConsignaTest, TheCostLinesGoOnTheSalesVoucherThroughTheKernel) {
  data::Connection sesion(conexionAdo().texto.trimmed());
  const auto causa = [&](std::uint32_t comprobante, const char* debito, const char* credito,
                         const char* cuenta = "613501") {
    common::CostoCausado c{.empresa = 1, .ano = kAno, .comprobante = comprobante, .usuario = "leg"};
    c.lineas.push_back({.cuenta = cuenta,
                        .tercero = 900,
                        .concepto = "CAUSA COSTO PROCESO LEGALIZA PROVISIONALES",
                        .debito = Decimal::fromString(debito),
                        .tipoLinea = "CS"});
    c.lineas.push_back({.cuenta = "143501",
                        .tercero = 900,
                        .concepto = "CAUSA COSTO PROCESO LEGALIZA PROVISIONALES",
                        .credito = Decimal::fromString(credito),
                        .tipoLinea = "IN"});
    data::runUnitOfWork(sesion, [&](data::Transaction& tx) { common::causarCostoVenta(tx, c); });
  };
  const struct {
    const char* nombre;
    std::function<void()> preparar;
    std::function<void()> causar;
    const char* mensaje;
  } rechazos[] = {
      {"mes del comprobante bloqueado",
       [this] {
         root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, ?, 1)",
                        {kAno});
       },
       [&] { causa(1, "40", "40"); }, "El período 2025/03 está bloqueado"},
      {"sin el módulo de inventarios",
       [this] { root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'"); },
       [&] { causa(1, "40", "40"); },
       "Su usuario no tiene permiso para causar costos de ventas en la empresa"},
      {"comprobante de otra empresa",
       [this] { root().execute("UPDATE movctb_cab_2025 SET empresa = 2 WHERE id = 2"); },
       [&] { causa(2, "40", "40"); }, "No existe el comprobante contable de la venta"},
      {"descuadrado", [] {}, [&] { causa(1, "40", "39.99"); },
       "El comprobante debe tener sumas iguales en Débitos y Créditos"},
      {"negativo", [] {}, [&] { causa(1, "-40", "-40"); }, "La línea 1 tiene un valor no válido"},
      {"cuenta fuera del plan", [] {}, [&] { causa(1, "40", "40", "9999"); },
       "La cuenta 9999 de la línea 1 no es una cuenta de movimiento del plan de cuentas de 2025"},
  };
  for (const auto& r : rechazos) {
    SCOPED_TRACE(r.nombre);
    root().execute("DELETE FROM movctb_bloqueo");
    root().execute("UPDATE movctb_cab_2025 SET empresa = 1");
    root().execute(
        "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
        "(1, ?, 'op', '4', '', '')",
        {linkageUsuario().usuario.trimmed()});
    r.preparar();
    try {
      r.causar();
      ADD_FAILURE() << "no se rechazó";
    } catch (const common::ComprobanteRechazado& e) {
      EXPECT_EQ(std::string(e.what()), r.mensaje);
    }
    EXPECT_EQ(uno("SELECT COUNT(*) FROM movctb_det_2025"), "0");
  }
  root().execute("DELETE FROM movctb_bloqueo");
  root().execute("UPDATE movctb_cab_2025 SET empresa = 1");
  causa(1, "40", "40");
  EXPECT_EQ(
      filas("SELECT mov_id, lmov_cta, lmov_orden, lmov_debito, lmov_credito, "
            "crea_usuario FROM movctb_det_2025 ORDER BY lmov_orden"),
      (std::vector<std::string>{"1 613501 98 40.00 0.00 " + linkageUsuario().usuario.trimmed(),
                                "1 143501 99 0.00 40.00 " + linkageUsuario().usuario.trimmed()}));
  EXPECT_EQ(totalesGuardados(), totalesContados());
  ASSERT_EQ(totalesGuardados().size(), 2u);
}

// The reversal of a voucher this form wrote gives the entries their pending
// quantity back and annuls it; in a closed year it changes nothing.
TEST_F(FrmConsignaTest, ItsReversalGivesTheQuantitiesBack) {
  auto& f = abrir();
  hl::editCell(f, "VSFlex", 1, C::kCantLeg, "6");
  elegirTipo(f, "LG");
  hl::click(f, "CMD-SALVAR");
  ASSERT_TRUE(h.messages.empty());
  const std::string cab = uno("SELECT cab_id FROM movinv_cab_2025 WHERE cab_tip = 'LG'");
  data::Connection sesion(conexionAdo().texto.trimmed());
  root().execute("DELETE FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = 2025");
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_cie) VALUES (1, 2025, 1)");
  {
    data::Recordset rs(sesion, "CALL sp_kernel_reversar_consignacion(1, 2025, ?)",
                       {std::stoll(cab)});
    EXPECT_EQ(rs["estado"].int64(), 0);
    EXPECT_EQ(rs["mensaje"].str(), "El mes del comprobante está bloqueado");
  }
  EXPECT_EQ(uno("SELECT cab_estado FROM movinv_cab_2025 WHERE cab_id = " + cab), "Activo");
  root().execute("DELETE FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = 2025");
  data::Recordset rs(sesion, "CALL sp_kernel_reversar_consignacion(1, 2025, ?)", {std::stoll(cab)});
  ASSERT_EQ(rs["estado"].int64(), 1) << rs["mensaje"].str();
  rs.close();
  EXPECT_EQ(uno("SELECT cab_estado FROM movinv_cab_2025 WHERE cab_id = " + cab), "Anulado");
  EXPECT_EQ(filas("SELECT det_id, det_cantidad_leg FROM movinv_det_2025 WHERE det_id IN (1, 2, "
                  "3) ORDER BY det_id"),
            (std::vector<std::string>{"1 0.0000", "2 3.0000", "3 0.0000"}));
  auto& g = abrir().grid("VSFlex");
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(g.value(1, C::kSaldoLeg), Decimal(10));
  // The routine changes vouchers on the server: each one it leaves balances
  // and is still found by its document's origin and id.
  EXPECT_EQ(teskal::testing::comprobantesDelAno(root(), 2025, 1),
            (std::vector<std::string>{"FV F-1|ven|11|Activo|1", "FV F-4|ven|14|Activo|1"}));
}

}  // namespace
}  // namespace teskal::stock
