// Saving a 1,000-line transfer receipt with accounting whose origin keeps no
// documents: the work rows read back inside the unit of work, the capture
// locked, the counterpart type and the period checked, both numbers taken
// from their counters, the receipt's header, lines and lots, its voucher,
// then the counterpart's header, lines (signs turned, origin warehouse) and
// lots and its voucher with the sides swapped, the capture removed; beside
// the same rows read and written by plain multi-row client statements in one
// transaction. The work rows are laid down again before each run, outside
// the timing. Prints the ratio of the medians at the end (target: within 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/release/bin/bench_entrada_grabar
// It creates and drops the database "teskal_bench_entrada".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/captura_traslado.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "stock/movimiento_grabar.h"

namespace {

using namespace teskal;

constexpr int kLineas = 1000;
constexpr const char* kDatabase = "teskal_bench_entrada";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  bench::cuentasDeMovimiento(c, 1, 2026, {"143505", "220505"});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_tip_doc, "
      "com_controla, com_prox, com_inv_tip_inf, com_inv_ctb, com_inv_automatica) VALUES "
      "(1, 'TE', 'TRASLADO RECIBIDO', 1, 'Entrada', 1, 1, 'Bodega', 1, 'TS'), "
      "(1, 'TS', 'TRASLADO ENVIADO', 1, 'Salida', 1, 1, 'Bodega', 0, '')");
}

// A capture of 1,000 lines of 2 units at 500 into warehouse 3; every tenth
// with a lot.
std::int64_t capturar(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit) VALUES (1, 'ent', 'bench', 'TE', '2026-03-15', 4)");
  const auto id = static_cast<std::int64_t>(c.lastIdentity());
  bench::lineasConLotes(c, id, 3, kLineas);
  return id;
}

// The voucher as the form builds it from its preview: the inventory account
// debited, the chosen account credited.
std::vector<common::LineaComprobante> asiento(const std::vector<stock::movimiento::Linea>& ls) {
  Decimal total;
  for (const auto& l : ls) total += l.total;
  common::LineaComprobante contra, inv;
  contra.cuenta = "220505";
  contra.credito = total;
  contra.tipoLinea = "CXP";
  inv.cuenta = "143505";
  inv.debito = total;
  inv.tipoLinea = "ST";
  return {contra, inv};
}

struct Leida {
  std::string id, cod, bod, cantidad, cosuni, total, lot;
};

// The same rows in and out, by hand: the work rows read, each document's
// rows in one multi-row statement per table.
void BM_FilasMultiples(benchmark::State& state) {
  data::Connection c(connectionText());
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    state.PauseTiming();
    const std::string tmp = std::to_string(capturar(c));
    state.ResumeTiming();
    bench::rawQuery(m, "START TRANSACTION");
    bench::rawQuery(m, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = " + tmp + " FOR UPDATE");
    mysql_free_result(mysql_store_result(m));
    bench::rawQuery(
        m,
        "SELECT tmp_id_det, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, tmp_total, tmp_lot "
        "FROM tmp_detalle_inv WHERE tmp_id = " +
            tmp + " ORDER BY tmp_id_det");
    std::vector<Leida> lineas;
    MYSQL_RES* r = mysql_store_result(m);
    while (MYSQL_ROW f = mysql_fetch_row(r))
      lineas.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6]});
    mysql_free_result(r);
    bench::rawQuery(
        m, "SELECT tmp_id_det, tmp_lote, tmp_cantidad FROM tmp_detalle_lot WHERE tmp_id = " + tmp);
    std::vector<std::pair<std::string, std::string>> lotes;
    r = mysql_store_result(m);
    while (MYSQL_ROW f = mysql_fetch_row(r)) lotes.emplace_back(f[0], f[1]);
    mysql_free_result(r);
    for (const char* tipo : {"TE", "TS"}) {
      const bool salida = tipo[1] == 'S';
      bench::rawQuery(
          m, std::string("UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 "
                         "AND com_cod = '") +
                 tipo + "'");
      bench::rawQuery(
          m, std::string("INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, "
                         "cab_hor, cab_nit, cab_bod1, crea_fecha, crea_usuario, modif_fecha, "
                         "modif_usuario) VALUES (1, '") +
                 tipo + "', 'PLANO', '2026/03/15', CURTIME(), 0, " + (salida ? "3" : "4") +
                 ", NOW(), 'bench', NOW(), 'bench')");
      const std::string cab = std::to_string(mysql_insert_id(m));
      std::string det =
          "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
          "det_total, det_inv, det_lot, crea_fecha, crea_usuario, modif_fecha, modif_usuario) "
          "VALUES ";
      for (std::size_t i = 0; i < lineas.size(); ++i) {
        const Leida& l = lineas[i];
        det.append(i ? ", (" : "(").append(cab).append(", '").append(l.cod).append("', ");
        det.append(salida ? "4" : l.bod).append(", ").append(salida ? "-" : "").append(l.cantidad);
        det.append(", ").append(l.cosuni).append(", ").append(salida ? "-" : "").append(l.total);
        det.append(", 1, ").append(l.lot).append(", NOW(), 'bench', NOW(), 'bench')");
      }
      bench::rawQuery(m, det);
      bench::rawQuery(m,
                      "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_cantidad) SELECT "
                      "cab_id, det_id, 'L-1', 2 FROM movinv_det_2026 WHERE cab_id = " +
                          cab + " AND det_lot = 1");
      bench::rawQuery(
          m, std::string("INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, "
                         "mov_tipo, mov_num, mov_fec, crea_fecha, crea_usuario, modif_fecha, "
                         "modif_usuario) VALUES (1, 'ent', ") +
                 cab + ", '" + tipo + "', 'PLANO', '2026/03/15', NOW(), 'bench', NOW(), 'bench')");
      const std::string mov = std::to_string(mysql_insert_id(m));
      const char* a = salida ? "1000000, 0" : "0, 1000000";
      const char* b = salida ? "0, 1000000" : "1000000, 0";
      bench::rawQuery(
          m,
          "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_debito, lmov_credito, "
          "lmov_orden, lmov_tiplin, crea_fecha, crea_usuario, modif_fecha, modif_usuario) "
          "VALUES (" +
              mov + ", '220505', " + a + ", 1, 'CXP', NOW(), 'bench', NOW(), 'bench'), (" + mov +
              ", '143505', " + b + ", 2, 'ST', NOW(), 'bench', NOW(), 'bench')");
    }
    benchmark::DoNotOptimize(lotes.size());
    bench::rawQuery(m, "DELETE FROM tmp_cabeza WHERE tmp_id = " + tmp);
    bench::rawQuery(m, "COMMIT");
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_GrabarEntrada(benchmark::State& state) {
  data::Connection c(connectionText());
  for (auto _ : state) {
    state.PauseTiming();
    stock::movimiento::Documento d;
    d.tmpId = capturar(c);
    d.empresa = 1;
    d.usuario = "bench";
    d.origen = "ent";
    d.tipo = "TE";
    d.numerar = true;
    d.fecha = 20260315;
    d.bodega1 = 4;
    d.contraparte = true;
    state.ResumeTiming();
    stock::movimiento::Grabado g;
    std::string contexto;
    try {
      g = stock::movimiento::escribir(c, d, contexto, asiento);
    } catch (const std::exception& e) {
      state.SkipWithError((contexto + ": " + e.what()).c_str());
      return;
    }
    benchmark::DoNotOptimize(g.contraparte.cabId);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

BENCHMARK(BM_FilasMultiples)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_GrabarEntrada)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_entrada_grabar", kDatabase, setUpDatabase,
                                "BM_GrabarEntrada", "BM_FilasMultiples", "BM_GrabarEntrada",
                                "multi-row statements (medians, real time)", 2);
}
