// Saving a 500-line purchase of consigned goods through FRMCONSIGNA2
// (headless) against plain Connector/C: the issue out of the consignment
// warehouse, the purchase with its lines, the products' cost, the
// accounting voucher and the stale snapshots, the 500 sold lines marked and
// moved, all in one transaction, then the invoice's voucher posted again at
// the purchase's cost; the plain side does the same rows with batched
// statements and posts the voucher again once. Prints the ratio (target:
// within 2x).
//
// Run it against a private server, in a Release build:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/release/bin/bench_consignacion_compra
// It creates and drops the database "teskal_bench_consigna_compra".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "stock/consignacion/frmconsigna2.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;
using C = stock::FRMCONSIGNA2;

// The voucher literals in BM_Raw (5950, 5000 and 950) are worked out from this count: 500 units at
// 10 make 5000, and 19% of that is 950. Changing it means changing those three as well.
constexpr int kLineas = 500;
// Line ids are spread over the products by remainder, so any 500 consecutive lines hold each of
// the 50 products ten times.
constexpr int kProductos = 50;
// Sets how the invoices are shared out: the form buys invoices 1 to 7, the plain side 8 to 14, and
// number 15 is left for mismoRecosteo.
constexpr int kRepeticiones = 7;
constexpr const char* kDatabase = "teskal_bench_consigna_compra";

// One invoice of 500 sold lines per run of each side, so every run buys lines
// still in the consignment warehouse, and one more for the baseline's check.
// Each invoice has its voucher, its inventory and cost lines at the sale's
// cost of 100 a unit, posted again at the purchase's 10.
void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  // Has to come before the inserts below, which write to the tables of the year 2025.
  c.execute("CALL sp_crear_tablas_anio(2025)");
  c.execute("INSERT IGNORE INTO empresas (cod, agente_ret) VALUES (1, 0)");
  // Warehouse 7 is the one flagged as consignment and holds the sold lines; warehouse 1 is where
  // the purchase brings them in.
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna, comprobantes) VALUES "
      "(1, 7, 'Consignación', 1, 1), (1, 1, 'Principal', 0, 1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_tip_doc, "
      "com_inv_tip_inf, com_inv_compra, com_controla, com_prox, com_fac) VALUES "
      "(1, 'SC', 'Salida', 1, 'Salida', 'na', 0, 1, 1, 0), "
      "(1, 'CC', 'Compra', 1, 'Entrada', 'Nit', 1, 1, 1, 0), "
      "(1, 'FV', 'Factura', 1, 'Salida', 'fa', 0, 1, 1, 1)");
  // Only 220505, the supplier's account, gets puc_doc and puc_tipo_cxp set. Codes are padded to 20
  // characters with zeros, so it is stored as 22050500000000000000.
  for (const char* cta : {"220505", "143505", "240802", "613505"})
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_doc, "
        "puc_tipo_cxp) VALUES (1, 2025, RPAD(?, 20, '0'), RPAD('1122', 20, '0'), 'Cuenta', "
        "'Aux', ?, ?)",
        {std::string(cta), std::string(cta) == "220505", std::string(cta) == "220505"});
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) VALUES "
      "(900100, 'Proveedor', 1, 'C')");
  // All products share this family, so a voucher posted again has just two cost lines: one on
  // 143505 for inventory and one on 613505 for cost.
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv, puc_cos) VALUES (1, 'F1', "
      "'Familia', '143505', '613505')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_fam) SELECT 1, "
      "CONCAT('P', seq), CONCAT('Producto ', seq), '01', 'F1' FROM seq_1_to_" +
      std::to_string(kProductos));
  const int runs = 2 * kRepeticiones + 1;
  // Header id and invoice number are the same sequence value, and the voucher inserted below takes
  // it as its id too. mismoRecosteo relies on this when it uses the invoice's cab_id as the
  // voucher's mov_id.
  c.execute(
      "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec) SELECT seq, 1, "
      "'FV', seq, '2025-03-01' FROM seq_1_to_" +
      std::to_string(runs));
  c.execute(
      "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total, det_inv, det_codiva, det_poriva) SELECT seq, 1 + (seq - 1) DIV " +
      std::to_string(kLineas) + ", CONCAT('P', 1 + seq % " + std::to_string(kProductos) +
      "), 7, -1, 100, -100, 1, '01', 19 FROM seq_1_to_" + std::to_string(runs * kLineas));
  c.execute(
      "INSERT INTO movctb_cab_2025 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec, mov_estado) SELECT seq, 1, 'ven', seq, 'FV', seq, '2025-03-01', 'Activo' FROM "
      "seq_1_to_" +
      std::to_string(runs));
  // 500 units at 100 make 50000 on each side of the voucher. The purchase brings the sum down to
  // 5000, so the re-costing finds a difference and really has rows to replace.
  const std::string venta = std::to_string(100 * kLineas);
  c.execute(
      "INSERT INTO movctb_det_2025 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_tiplin, "
      "lmov_debito, lmov_credito, lmov_orden) SELECT seq, '143505', 0, 'Inventario', 'IN', 0, " +
      venta + ", 1 FROM seq_1_to_" + std::to_string(runs) +
      " UNION ALL SELECT seq, '613505', 0, 'Costo de ventas', 'CS', " + venta +
      ", 0, 2 FROM seq_1_to_" + std::to_string(runs));
  // Gives the purchase something stale to remove: the snapshots are for March 2025 in warehouse 7,
  // the month and warehouse that the purchase touches.
  c.execute(
      "INSERT INTO inv_costo_saldo (empresa, art_codigo, bod, periodo, cantidad, costo) SELECT "
      "1, art_codigo, 7, 202503, 1, 1 FROM mae_productos");
  // Refreshes the optimizer's statistics after the bulk load, so neither side is timed on plans
  // chosen for empty tables.
  c.execute(
      "ANALYZE TABLE movinv_cab_2025, movinv_det_2025, movinv_lot_2025, movctb_cab_2025, "
      "movctb_det_2025");
}

int primeraLinea(int run) { return run * kLineas + 1; }

std::string producto(int det) {
  std::string p = "P";
  p += std::to_string(1 + det % kProductos);
  return p;
}

// --- through the form ------------------------------------------------------------

void BM_Formulario(benchmark::State& state) {
  // Static, so it survives from one repetition to the next and each repetition buys a fresh
  // invoice. It moves on only at the end, once the save has been checked.
  static int run = 0;
  hl::Headless h;
  // The plain side writes 2025-03-18 as a literal, so the form is given the same day. The date,
  // connection, company and user are shared state, set before the form opens; the date is released
  // again at the end.
  forms::fixToday({2025, 3, 18});
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  auto f = h.open<C>();
  if (!f->isOpen()) throw std::runtime_error("FRMCONSIGNA2 no abrió");
  // The 500 lines as the buy leaves them, and their accounting rows.
  auto& g = f->grid("VSFCOMPRA");
  // Row 0 is the grid's heading, so the 500 lines fill rows 1 to 500 and need one row more.
  g.setRows(kLineas + 1);
  const int desde = primeraLinea(run);
  for (int i = 0; i < kLineas; ++i) {
    const int r = i + 1, det = desde + i;
    g.setTextMatrix(r, C::cProducto, producto(det));
    g.setValue(r, C::cBod, Decimal(7));
    g.setValue(r, C::cCantidad, Decimal(1));
    g.setValue(r, C::cCostoUnit, Decimal(10));
    g.setValue(r, C::cCostoTotal, Decimal(10));
    // The det_id of the sold line, which ties the grid row to the record of the sale that the
    // purchase has to mark and move.
    g.setValue(r, C::cIdDet, Decimal(det));
    g.setValue(r, C::cI, Decimal(1));
    g.setTextMatrix(r, C::cCodIva, "01");
    g.setValue(r, C::cPorIva, Decimal(19));
    g.setTextMatrix(r, C::cTipoComp, "FV");
    // Invoice numbers start at one, so run 0 buys from FV 1, whose lines are the ids computed
    // above.
    g.setTextMatrix(r, C::cNumero, std::to_string(run + 1));
    g.setTextMatrix(r, C::cFechaMov, "20250301");
  }
  // The amounts have to agree with the lines: 5000 to inventory, 950 of tax on a base of 5000 at
  // 19%, and 5950 in TxtTOTAL. The tax is an integer division, 19 * 500 / 10, exact while kLineas
  // is a multiple of ten.
  auto& ctb = f->grid("VsFlexContab");
  ctb.setRows(3);
  ctb.setTextMatrix(1, C::kCuenta, "143505");
  ctb.setTextMatrix(1, C::kTipo, "ST");
  ctb.setValue(1, C::kValor, Decimal(10 * kLineas));
  ctb.setTextMatrix(2, C::kCuenta, "240802");
  ctb.setTextMatrix(2, C::kTipo, "IV");
  ctb.setValue(2, C::kBase, Decimal(10 * kLineas));
  ctb.setValue(2, C::kPorc, Decimal(19));
  ctb.setValue(2, C::kValor, Decimal(19 * kLineas / 10));
  f->text("TxtTOTAL").setValue(Decimal(10 * kLineas + 19 * kLineas / 10));
  hl::chooseIndex(*f, "CboCom", 0);
  hl::chooseIndex(*f, "CboCom2", 0);
  // The supplier and the receiving warehouse are those seeded in setUpDatabase, and the same ones
  // the plain side writes.
  f->text("TxtNit").setValue(900100);
  f->text("TxtBod").setValue(1);
  hl::chooseIndex(*f, "CboCxP", 0);
  // Only GENERAR is timed; opening the form and filling the grids happen before the loop starts
  // the clock. The benchmark is registered with one iteration because a successful save closes the
  // form and uses up the invoice.
  for (auto _ : state) f->GENERAR();
  // A save counts as good only when the form has closed itself and left no message. Anything else
  // stops the bench, so a refused save is not reported as a fast one.
  if (f->isOpen() || !h.messages.empty())
    throw std::runtime_error(h.messages.empty() ? "no grabó" : h.messages.front().text);
  ++run;
  forms::fixToday({});
}

// --- raw Connector/C -------------------------------------------------------------

// The invoice's re-costing after the purchase, as plain statements: the
// month's lock read, the active invoice found, and in a transaction its
// active voucher locked, its inventory and cost lines read beside what the
// invoice's lines now sum by the family's accounts, and, when they differ,
// replaced with their side rows. Leaves the transaction open.
constexpr const char* kBloqueo =
    "SELECT CASE WHEN blq_cie <> 0 THEN 1 ELSE blq_mar <> 0 END FROM movctb_bloqueo WHERE "
    "empresa = 1 AND blq_ano = 2025";
// The first column finds the voucher and the lines; the second, cab_nit, becomes the third party
// of the replacement rows.
std::string facturaPlana(int numero) {
  return "SELECT cab_id, cab_nit FROM movinv_cab_2025 WHERE empresa = 1 AND cab_tip = 'FV' AND "
         "cab_num = '" +
         std::to_string(numero) + "' AND cab_fec = '2025-03-01' AND cab_estado = 'Activo' LIMIT 1";
}
// The lock lasts only as long as the transaction, which is why recosteoPlano opens one before
// running this.
std::string comprobantePlano(const std::string& cab) {
  return "SELECT id FROM movctb_cab_2025 WHERE empresa = 1 AND mov_origen = 'ven' AND "
         "mov_origen_id = " +
         cab + " AND mov_estado = 'Activo' ORDER BY id LIMIT 1 FOR UPDATE";
}
// Every way out, early returns included, leaves the transaction for the caller to end: BM_Raw
// commits it and mismoRecosteo rolls it back.
void recosteoPlano(MYSQL* m, int numero) {
  bench::rawExecute(m, "START TRANSACTION");
  // One cell answers for both kinds of lock: it is 1 when blq_cie is set, and otherwise follows
  // blq_mar. No row for the year counts as open.
  const auto bloqueo = bench::rawCells(m, kBloqueo);
  if (!bloqueo.empty() && bloqueo[0][0] == "1") return;
  const auto factura = bench::rawCells(m, facturaPlana(numero));
  if (factura.empty()) return;
  const auto comprobante = bench::rawCells(m, comprobantePlano(factura[0][0]));
  if (comprobante.empty()) return;
  const std::string& mov = comprobante[0][0];
  // Sale lines carry negative totals, so the absolute value is summed: 500 lines of -10 give 5000.
  const std::string suma = "SUM(ABS(d.det_total))";
  const std::string lineas =
      " FROM movinv_det_2025 d JOIN mae_productos a ON a.empresa = 1 AND a.art_codigo = "
      "d.det_cod JOIN mae_prod_fam f ON f.empresa = 1 AND f.cod = a.art_fam WHERE d.cab_id = " +
      factura[0][0] + " AND d.det_inv = 1";
  // Type, account, debit and credit come in the same column order and sort as the query after it,
  // because the two results are compared whole, cell by cell. After the purchase this gives CS
  // 613505 with a debit of 5000, then IN 143505 with a credit of 5000.
  const auto esperadas = bench::rawCells(
      m, "SELECT 'IN', f.puc_inv, 0.00, " + suma + lineas +
             " AND f.puc_inv <> '' GROUP BY f.puc_inv UNION ALL SELECT 'CS', f.puc_cos, " + suma +
             ", 0.00" + lineas + " AND f.puc_cos <> '' GROUP BY f.puc_cos ORDER BY 1, 2");
  const auto actuales = bench::rawCells(
      m,
      "SELECT lmov_tiplin, lmov_cta, SUM(lmov_debito), SUM(lmov_credito) FROM "
      "movctb_det_2025 WHERE mov_id = " +
          mov + " AND lmov_tiplin IN ('IN', 'CS') GROUP BY lmov_tiplin, lmov_cta ORDER BY 1, 2");
  // A voucher already at the right cost is left untouched. Here it still says 50000 against the
  // 5000 expected, so the code goes on to replace it.
  if (esperadas == actuales) return;
  // This subquery finds the side rows through the voucher lines themselves, so the three side
  // tables must be emptied before the lines are deleted; afterwards it would match nothing.
  const std::string ids = "(SELECT lmov_id FROM movctb_det_2025 WHERE mov_id = " + mov +
                          " AND lmov_tiplin IN ('IN', 'CS'))";
  for (const char* t : {"movctb_doc_2025", "movctb_bas_2025", "movctb_bco_2025"})
    bench::rawExecute(
        m, std::string("DELETE FROM ") + t + " WHERE mov_id = " + mov + " AND lmov_id IN " + ids);
  bench::rawExecute(
      m, "DELETE FROM movctb_det_2025 WHERE mov_id = " + mov + " AND lmov_tiplin IN ('IN', 'CS')");
  std::string sql =
      "INSERT INTO movctb_det_2025 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_tiplin, "
      "lmov_debito, lmov_credito, crea_fecha, crea_usuario) VALUES ";
  // Each expected row becomes one VALUES tuple: e[1] is the account, e[2] the debit, e[3] the
  // credit, and e[0] picks the concept text. A single INSERT then writes them all.
  for (std::size_t i = 0; i < esperadas.size(); ++i) {
    const auto& e = esperadas[i];
    sql += (i ? ", (" : "(") + mov + ", '" + e[1] + "', " + factura[0][1] + ", '" +
           (e[0] == "CS" ? "Costo de ventas" : "Inventario") + "', '" + e[0] + "', " + e[2] + ", " +
           e[3] + ", NOW(), 'bench')";
  }
  bench::rawExecute(m, sql);
}

// The plain statements post an invoice's voucher again as the routine does
// (the invoice kept apart for this, its cost lowered, each side rolled back),
// or the bench measures nothing.
void mismoRecosteo() {
  MYSQL* m = bench::rawConnect(kDatabase);
  const int numero = 2 * kRepeticiones + 1;
  const std::string cab = bench::rawCells(m, facturaPlana(numero))[0][0];
  // Lowers the invoice's cost to 10, posts its voucher again by one of the two ways and returns
  // the resulting lines, read before the ROLLBACK while the new rows are still there.
  const auto recosteada = [&](bool plana) {
    bench::rawExecute(m, "START TRANSACTION");
    bench::rawExecute(m,
                      "UPDATE movinv_det_2025 SET det_cosuni = 10, det_total = -10 WHERE "
                      "cab_id = " +
                          cab);
    std::vector<std::vector<std::string>> respuesta;
    if (plana) {
      recosteoPlano(m, numero);
    } else {
      respuesta = bench::rawAnswers(m, "CALL sp_kernel_recostear_venta(1, 'FV', '" +
                                           std::to_string(numero) + "', '2025/03/01', 'bench')");
    }
    // Leaves out lmov_id and the creation time, which differ between two postings of the same
    // voucher and would make equal results look different.
    auto filas = bench::rawCells(
        m,
        "SELECT lmov_tiplin, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, lmov_credito "
        "FROM movctb_det_2025 WHERE mov_id = " +
            cab + " ORDER BY lmov_tiplin, lmov_cta");
    bench::rawExecute(m, "ROLLBACK");
    // The routine reports success with a 1 in its first cell. Any other answer empties the result,
    // so the size test below fails instead of comparing an unchanged voucher.
    if (!plana && (respuesta.empty() || respuesta[0][0] != "1")) filas.clear();
    return filas;
  };
  const auto rutina = recosteada(false);
  // Matching each other is not enough, since two sides that did nothing would match too. The CS
  // line must come first with a debit of 5000.00, proof that the old 50000 was replaced; only then
  // is the plain side run and compared.
  const bool iguales = rutina.size() == 2 && rutina[0][0] == "CS" &&
                       rutina[0][4] == std::to_string(10 * kLineas) + ".00" &&
                       rutina == recosteada(true);
  mysql_close(m);
  if (!iguales) throw std::runtime_error("la línea base no sigue el recosteo de la rutina");
}

void BM_Raw(benchmark::State& state) {
  // Starts after the form's seven invoices, so the two sides never buy the same lines, whichever
  // of them runs first.
  static int run = kRepeticiones;
  MYSQL* m = bench::rawConnect(kDatabase);
  const int desde = primeraLinea(run);
  std::string ids, productos;
  for (int i = 0; i < kLineas; ++i) {
    if (i) ids += ',';
    ids += std::to_string(desde + i);
  }
  // The remainders 0 to 49 cover P1 to P50, the full set of products in any invoice. Both lists
  // are built outside the timed loop.
  for (int p = 0; p < kProductos; ++p) {
    if (p) productos += ',';
    productos += '\'';
    productos += producto(p);
    productos += '\'';
  }
  const auto lineas = [&](const std::string& cab, int bod, int signo) {
    std::string sql =
        "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_cantidad, det_cosuni, det_total_us, "
        "det_total, det_codiva, det_poriva, det_bod, det_inv, det_num_kit, crea_fecha, "
        "crea_usuario, modif_fecha, modif_usuario) VALUES ";
    for (int i = 0; i < kLineas; ++i) {
      const int det = desde + i;
      if (i) sql += ',';
      sql += "(";
      sql += cab;
      sql += ",'";
      sql += producto(det);
      sql += "',";
      sql += std::to_string(signo) + ",10,10," + std::to_string(10 * signo) + ",'01',19,";
      sql += std::to_string(bod) + ",1,'" + std::to_string(det) + "',NOW(),'bench',NOW(),'bench')";
    }
    return sql;
  };
  const auto cabeza = [&](const char* tipo, const std::string& num, int nit) {
    bench::rawExecute(
        m, std::string("INSERT INTO movinv_cab_2025 (empresa, cab_tip, cab_num, cab_fec, "
                       "cab_nit, crea_fecha, crea_usuario) VALUES (1, '") +
               tipo + "', '" + num + "', '2025-03-18', " + std::to_string(nit) +
               ", NOW(), 'bench')");
    // Must be read straight after the INSERT on the same connection; the next insert that
    // generates an id would replace it.
    return std::to_string(mysql_insert_id(m));
  };
  // FOR UPDATE holds the counter's row until the COMMIT, so no other transaction can draw the same
  // number between the read and the increment. The text is copied out before the result set is
  // freed.
  const auto numero = [&](const char* tipo) {
    const std::string sel = std::string(
                                "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 "
                                "AND com_cod = '") +
                            tipo + "' FOR UPDATE";
    if (mysql_real_query(m, sel.data(), sel.size()) != 0) throw std::runtime_error(mysql_error(m));
    MYSQL_RES* r = mysql_store_result(m);
    const std::string n = mysql_fetch_row(r)[0];
    mysql_free_result(r);
    bench::rawExecute(m, std::string("UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE "
                                     "empresa = 1 AND com_cod = '") +
                             tipo + "'");
    return n;
  };
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    const std::string salida = cabeza("SC", numero("SC"), 0);
    bench::rawExecute(m, lineas(salida, 7, -1));
    // Kept in a variable because the purchase's number is written again in the voucher, its
    // control document and the mark on the sold lines.
    const std::string num = numero("CC");
    const std::string compra = cabeza("CC", num, 900100);
    bench::rawExecute(m, lineas(compra, 1, 1));
    bench::rawExecute(m,
                      "UPDATE mae_productos SET art_costo = 10 WHERE empresa = 1 AND "
                      "art_codigo IN (" +
                          productos + ")");
    bench::rawExecute(m,
                      "INSERT INTO movctb_cab_2025 (empresa, mov_origen, mov_origen_id, mov_tipo, "
                      "mov_num, mov_fec, mov_ter_id, mov_concepto, crea_fecha, crea_usuario) "
                      "VALUES (1, 'cpr', " +
                          compra + ", 'CC', '" + num +
                          "', '2025-03-18', 900100, 'COMPRA', NOW(), 'bench')");
    const std::string mov = std::to_string(mysql_insert_id(m));
    // The voucher balances: 5950 owed to the supplier against 5000 of inventory and 950 of tax.
    // The payable is given lmov_orden 1, by which the next statement finds its generated id.
    bench::rawExecute(m,
                      "INSERT INTO movctb_det_2025 (mov_id, lmov_cta, lmov_ter, lmov_tiplin, "
                      "lmov_debito, lmov_credito, lmov_orden) VALUES (" +
                          mov + ", '220505', 900100, 'CXP', 0, 5950, 1), (" + mov +
                          ", '143505', 900100, 'ST', 5000, 0, 2), (" + mov +
                          ", '240802', 900100, 'IV', 950, 0, 3)");
    bench::rawExecute(m,
                      "INSERT INTO movctb_doc_2025 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, "
                      "ldoc_vence, ldoc_fecemi) SELECT mov_id, lmov_id, 'CC', '" +
                          num +
                          "', '2025-03-18', '2025-03-18' FROM movctb_det_2025 WHERE mov_id "
                          "= " +
                          mov + " AND lmov_orden = 1");
    bench::rawExecute(m,
                      "DELETE FROM inv_costo_saldo WHERE empresa = 1 AND bod IN (7, 1) AND "
                      "periodo >= 202503 AND art_codigo IN (" +
                          productos + ")");
    bench::rawReadFirst(m,
                        "SELECT det_id, det_bod, det_cantidad FROM movinv_det_2025 WHERE "
                        "det_id IN (" +
                            ids + ") FOR UPDATE");
    // Besides marking and moving the lines, this lowers their total from -100 to -10, which is
    // what makes the invoice's voucher differ in the re-costing further down.
    bench::rawExecute(m,
                      "UPDATE movinv_det_2025 SET det_cantidad_leg = det_cantidad_leg + 1, "
                      "det_com_leg = 'CC', det_num_leg = '" +
                          num +
                          "', det_fec_leg = '2025-03-01', det_bod = 1, det_cosuni = 10, "
                          "det_total = -10, det_total_us = 10, modif_fecha = NOW() WHERE det_id "
                          "IN (" +
                          ids + ")");
    bench::rawExecute(m, "COMMIT");
    // Runs after the purchase is committed and in a transaction of its own, still inside the timed
    // loop. The COMMIT after it closes that transaction even when the function returned early.
    recosteoPlano(m, run + 1);
    bench::rawExecute(m, "COMMIT");
  }
  mysql_close(m);
  ++run;
}

// One iteration per repetition, because each pass uses up an invoice; a second pass in the same
// call would buy lines already moved.
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepeticiones);
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepeticiones);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(
      &argc, argv, "bench_consignacion_compra", kDatabase,
      +[] {
        // The check needs the seeded invoice 15, so it follows the setup, and it throws if the two
        // re-costings disagree. The final 2 below is the ratio aimed at.
        setUpDatabase();
        mismoRecosteo();
      },
      "una compra en consignación de 500 líneas (FRMCONSIGNA2)", "plain Connector/C (real time)",
      2);
}
