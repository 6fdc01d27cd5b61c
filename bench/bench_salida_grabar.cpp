// Saving a 1,000-line transfer between warehouses that posts to accounting:
// the capture locked and its lines read back inside the transaction, the
// counterpart's type checked, the period checked, both documents numbered
// from their counters, the header, lines leaving their warehouse and
// lots, its voucher, the counterpart's header, lines entering the
// destination and lots, its voucher, the capture removed; beside the same
// rows read and written by multi-row client statements in one transaction
// (the lines' cost in force among them: the movements of their products
// read and walked in the client).
// The capture is laid down again before each run, outside the timing.
// Prints the ratio of the medians at the end (target: within 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_salida_grabar
// or, with the run command's server: ./teskal db start && ./build/ci/bin/bench_salida_grabar
// It creates and drops the database "teskal_bench_salida".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/captura_traslado.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "stock/salidas/frmsalida_grabar.h"

namespace {

using namespace teskal;

constexpr int kLineas = 1000;
constexpr const char* kDatabase = "teskal_bench_salida";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  bench::cuentasDeMovimiento(c, 1, 2026, {"143505", "149505"});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_tip_doc, "
      "com_controla, com_prox, com_inv_tip_inf, com_inv_ctb, com_inv_automatica) VALUES "
      "(1, 'TA', 'TRASLADO', 1, 'Salida', 1, 1, 'Bodega', 1, 'ET'), "
      "(1, 'ET', 'ENTRADA POR TRASLADO', 1, 'Entrada', 1, 1, 'Nit', 0, '')");
}

// A capture of 1,000 lines from warehouse 1, every tenth with a lot.
std::int64_t capturar(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit, tmp_conc) VALUES (1, 'sal', 'bench', 'TA', '2026-03-15', 2, 'Traslado')");
  const auto id = static_cast<std::int64_t>(c.lastIdentity());
  bench::lineasConLotes(c, id, 1, kLineas);
  return id;
}

// The voucher as the form builds it, with the accounts fixed: the origin
// debited, the lines' inventory account credited.
std::vector<common::LineaComprobante> asiento(const std::vector<stock::salida::Linea>& lineas) {
  Decimal total;
  for (const auto& l : lineas) total += l.total;
  common::LineaComprobante origen, inventario;
  origen.cuenta = "149505";
  origen.tipoLinea = "dt1";
  origen.debito = total;
  inventario.cuenta = "143505";
  inventario.tipoLinea = "ST";
  inventario.credito = total;
  return {origen, inventario};
}

std::string unico(MYSQL* m, const std::string& sql) {
  bench::rawQuery(m, sql);
  MYSQL_RES* r = mysql_store_result(m);
  MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
  std::string v = row && row[0] ? row[0] : "";
  if (r) mysql_free_result(r);
  return v;
}

void leer(MYSQL* m, const std::string& sql) {
  bench::rawQuery(m, sql);
  if (MYSQL_RES* r = mysql_store_result(m)) mysql_free_result(r);
}

// The cost in force of each product and warehouse the capture takes out, by
// the same rule as the save: each one's last month-end snapshot, then the
// movements since in cost order, walked here (the bench's products have no
// receipt, so no line takes a new cost and none is written back).
void costoVigente(MYSQL* m, const std::string& tmp) {
  const std::string grupos =
      "SELECT DISTINCT t.tmp_cod, t.tmp_bod FROM tmp_detalle_inv t WHERE t.tmp_id = " + tmp +
      " AND t.tmp_inv = 1 AND t.tmp_cantidad > 0 AND NOT EXISTS (SELECT 1 FROM mae_productos p "
      "WHERE p.empresa = 1 AND p.art_codigo = t.tmp_cod AND p.art_si_costofijo = 1) AND NOT "
      "EXISTS (SELECT 1 FROM mae_bodegas b WHERE b.empresa = 1 AND b.cod = t.tmp_bod AND "
      "b.consigna = 1)";
  struct Paso {
    double cantidad = 0, promedio = -1;  // -1: no average yet
  };
  std::map<std::string, Paso> pasos;
  bench::rawQuery(m, "SELECT g.tmp_cod, g.tmp_bod, s.cantidad, s.costo FROM (" + grupos +
                         ") g LEFT JOIN inv_costo_saldo s ON s.empresa = 1 AND s.art_codigo = "
                         "g.tmp_cod AND s.bod = g.tmp_bod AND s.periodo = (SELECT MAX(x.periodo) "
                         "FROM inv_costo_saldo x WHERE x.empresa = 1 AND x.art_codigo = g.tmp_cod "
                         "AND x.bod = g.tmp_bod AND x.periodo < 202603)");
  MYSQL_RES* r = mysql_store_result(m);
  while (MYSQL_ROW row = mysql_fetch_row(r))
    pasos[std::string(row[0]) + "|" + row[1]] = {row[2] ? std::stod(row[2]) : 0,
                                                 row[3] ? std::stod(row[3]) : -1};
  mysql_free_result(r);
  bench::rawQuery(
      m, "SELECT d.det_cod, d.det_bod, d.det_cantidad, d.det_cosuni FROM (" + grupos +
             ") g JOIN movinv_det_2026 d ON d.det_cod = g.tmp_cod AND d.det_bod = g.tmp_bod "
             "JOIN movinv_cab_2026 c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND "
             "c.cab_estado = 'Activo' AND d.det_inv = 1 AND d.det_cantidad <> 0 AND c.cab_fec "
             "<= '2026-03-15' AND NOT EXISTS (SELECT 1 FROM mae_comprobantes x WHERE x.empresa "
             "= c.empresa AND x.com_cod = c.cab_tip AND x.com_inv = 0 AND x.com_fac = 0 AND "
             "x.com_rem = 0 AND x.com_not = 0) ORDER BY d.det_cod, d.det_bod, c.cab_fec, "
             "c.cab_hor, c.cab_id, d.det_cantidad > 0, d.det_id");
  r = mysql_store_result(m);
  while (MYSQL_ROW row = mysql_fetch_row(r)) {
    Paso& p = pasos[std::string(row[0]) + "|" + row[1]];
    const double q = std::stod(row[2]), c = std::stod(row[3]);
    if (q > 0)
      p.promedio = p.cantidad > 0 && p.promedio >= 0
                       ? (p.cantidad * p.promedio + q * c) / (p.cantidad + q)
                       : c;
    p.cantidad += q;
  }
  mysql_free_result(r);
  for (const auto& [grupo, p] : pasos)
    if (p.promedio >= 0) throw std::logic_error("the bench's products have no receipt: " + grupo);
}

// One document and its voucher by multi-row statements; the counterpart
// enters warehouse 2 with the sides swapped.
void documento(MYSQL* m, bool automatico, const std::string& numero) {
  const char* tipo = automatico ? "ET" : "TA";
  bench::rawQuery(
      m, std::string("INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, "
                     "cab_nit, cab_bod1, cab_comenta, cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, "
                     "crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (1, '") +
             tipo + "', '" + numero + "', '2026/03/15', CURTIME(), 0, " + (automatico ? "1" : "2") +
             ", 'Traslado', 'TA', '" + numero + "', '2026/03/15', NOW(), 'bench', NOW(), 'bench')");
  const std::string cab = std::to_string(mysql_insert_id(m));
  std::string det =
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_cantidad, det_cosuni, det_total, "
      "det_bod, det_inv, det_lot, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES ";
  for (int i = 0; i < kLineas; ++i) {
    det.append(i ? ", (" : "(").append(cab).append(", 'P").append(std::to_string(i));
    det.append(automatico ? "', 2, 500, 1000, 2, 1, " : "', -2, 500, -1000, 1, 1, ");
    det.append(i % 10 == 5 ? "1" : "0").append(", NOW(), 'bench', NOW(), 'bench')");
  }
  bench::rawQuery(m, det);
  leer(m, "SELECT det_id FROM movinv_det_2026 WHERE cab_id = " + cab + " ORDER BY det_id");
  bench::rawQuery(
      m,
      "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_cantidad) SELECT cab_id, "
      "det_id, 'L-1', 2 FROM movinv_det_2026 WHERE cab_id = " +
          cab + " AND det_lot = 1");
  bench::rawQuery(
      m, std::string("INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, mov_tipo, "
                     "mov_num, mov_fec, mov_concepto, crea_fecha, crea_usuario, modif_fecha, "
                     "modif_usuario) VALUES (1, 'sal', ") +
             cab + ", '" + tipo + "', '" + numero +
             "', '2026/03/15', 'Traslado', NOW(), 'bench', NOW(), 'bench')");
  const std::string mov = std::to_string(mysql_insert_id(m));
  const char* debe = automatico ? "0, 1000000" : "1000000, 0";
  const char* haber = automatico ? "1000000, 0" : "0, 1000000";
  bench::rawQuery(
      m,
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_debito, lmov_credito, lmov_orden, "
      "lmov_tiplin, crea_fecha, crea_usuario, modif_fecha, modif_usuario) VALUES (" +
          mov + ", '149505', " + debe + ", 1, 'dt1', NOW(), 'bench', NOW(), 'bench'), (" + mov +
          ", '143505', " + haber + ", 2, 'ST', NOW(), 'bench', NOW(), 'bench')");
}

// The same rows read and written, one multi-row statement per table.
void BM_FilasMultiples(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    const std::string tmp = std::to_string(capturar(c));
    state.ResumeTiming();
    bench::rawQuery(m, "START TRANSACTION");
    leer(m, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = " + tmp + " FOR UPDATE");
    leer(m, "SELECT * FROM tmp_detalle_inv WHERE tmp_id = " + tmp + " ORDER BY tmp_id_det");
    leer(m, "SELECT * FROM tmp_detalle_lot WHERE tmp_id = " + tmp);
    costoVigente(m, tmp);
    std::string numeros[2];
    for (int d = 0; d < 2; ++d) {
      const std::string tipo = d ? "ET" : "TA";
      numeros[d] =
          unico(m, "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = '" +
                       tipo + "' FOR UPDATE");
      bench::rawQuery(m,
                      "UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND "
                      "com_cod = '" +
                          tipo + "'");
    }
    documento(m, false, numeros[0]);
    documento(m, true, numeros[1]);
    bench::rawQuery(m, "DELETE FROM tmp_cabeza WHERE tmp_id = " + tmp);
    bench::rawQuery(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_GrabarSalida(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    stock::salida::Salida s;
    s.tmpId = capturar(c);
    s.empresa = 1;
    s.usuario = "bench";
    s.tipo = "TA";
    s.numerar = true;
    s.destino = "Bodega";
    s.fecha = 20260315;
    s.nit = 2;
    s.concepto = "Traslado";
    s.contable = true;
    s.contrapartida = true;
    s.tipoAutomatico = "ET";
    state.ResumeTiming();
    stock::salida::SalidaGrabada g;
    std::string contexto;
    try {
      g = stock::salida::escribirSalida(c, s, contexto, asiento);
    } catch (const std::exception& e) {
      state.SkipWithError((contexto + ": " + e.what()).c_str());
      return;
    }
    benchmark::DoNotOptimize(g.cabIdAutomatico);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_FilasMultiples)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_GrabarSalida)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_salida_grabar", kDatabase, setUpDatabase,
                                "BM_GrabarSalida", "BM_FilasMultiples", "BM_GrabarSalida",
                                "multi-row statements (medians, real time)", 2);
}
