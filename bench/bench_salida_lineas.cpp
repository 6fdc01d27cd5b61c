// The issue capture's line entry through the form headless, on a capture of
// 500 lines: the 500th line typed and added (product check, warehouse check
// with its balance, the stock check of the entry, the line written in one
// transaction, the grid row, the accounting preview and the totals rebuilt
// from every line), beside the same reads and the line's insert by plain
// statements in one transaction; each timed alone, the line removed again
// untimed, the two sides' repetitions in random turns. Prints the ratio of the
// medians (target: within 2x) and each side's statements per line.
//
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_salida_lineas
// It creates and drops the database "teskal_bench_salida_lineas".
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_server.h"
#include "bench/grabar_contra_mano.h"
#include "bench/sesion_captura.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "stock/salidas/frmsalida.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kLineas = 500;
constexpr const char* kDatabase = "teskal_bench_salida_lineas";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_inv_tip_doc, com_controla, com_inv_tip_inf) VALUES "
      "(1, 'SA', 'SALIDA', 1, 0, 'Salida', 1, 'na'), (1, 'EI', 'ENTRADA', 1, 0, 'Entrada', 1, "
      "'na')");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES (1, 'F1', 'ACEROS', "
      "'143505')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_costo) VALUES (1, 'P1', 'LÁMINA', 'F1', 1, 1250.5)");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) VALUES (1, 3, 'NORTE', 1)");
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
      "(1, 1, 'EI', '2026-01-02', 'Activo')");
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) VALUES (1, 'P1', 3, 100000, 1250.5, 125050000)");
}

// A line as its user types it; End in the comment box adds it.
void linea(stock::FRMSALIDA& f) {
  hl::focus(f, "TxtCod");
  hl::type(f, "TxtCod", "P1");
  hl::focus(f, "TxtCantidad");
  hl::type(f, "TxtCantidad", "2");
  hl::focus(f, "TxtBod");
  hl::type(f, "TxtBod", "3");
  hl::focus(f, "TxtConc");
  hl::keyUp(f, 35);
}

// The same reads (product, its accounts, warehouse, the saved and unsaved
// balance) and the line's row written in one transaction, by hand.
void adicionarAMano(data::Connection& c, long long id) {
  { data::Recordset r(c, "SELECT * FROM mae_productos WHERE empresa = 1 AND art_codigo = 'P1'"); }
  { data::Recordset r(c, "SELECT * FROM mae_bodegas WHERE empresa = 1 AND cod = 3"); }
  {
    data::Recordset r(c,
                      "SELECT SUM(d.det_cantidad), SUM(d.det_total) FROM movinv_det_2026 d JOIN "
                      "movinv_cab_2026 k ON k.cab_id = d.cab_id WHERE k.empresa = 1 AND "
                      "d.det_cod = 'P1' AND d.det_bod = 3 AND k.cab_fec <= '2026-03-10'");
  }
  {
    data::Recordset r(c,
                      "SELECT k.cantidad, k.total FROM tmp_existencias_captura k JOIN tmp_cabeza "
                      "c ON c.tmp_id = k.tmp_id WHERE k.tmp_bod = 3 AND k.tmp_cod = 'P1' AND "
                      "c.tmp_fecha = CURDATE()");
  }
  c.execute("START TRANSACTION");
  c.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_cantidad, tmp_cosuni, "
      "tmp_total, tmp_valoru, tmp_valort, tmp_poriva, tmp_comenta, tmp_bod, tmp_inv, tmp_ser, "
      "tmp_lot, tmp_kit, tmp_num_kit) VALUES (?, 0, 'P1', -2, 1250.5, -2501, 0, 0, 0, '', 3, 1, "
      "0, 0, '', '')",
      {id});
  c.execute("COMMIT");
}

void setUp() {
  setUpDatabase();
  bench::sesionCaptura(kDatabase, 20260310u);
}

// The form with its first 499 lines, typed once for every repetition.
stock::FRMSALIDA& forma(hl::Headless& h) {
  static std::shared_ptr<stock::FRMSALIDA> f = [&] {
    auto f = h.open<stock::FRMSALIDA>();
    hl::chooseIndex(*f, "CboCom", 0);
    hl::focus(*f, "TxtConcepto");
    for (int i = 1; i < kLineas; ++i) linea(*f);
    return f;
  }();
  return *f;
}

void BM_Formulario(benchmark::State& state) {
  static hl::Headless h;
  stock::FRMSALIDA& f = forma(h);
  forms::Grid& g = f.grid("TABMOV");
  data::Connection contador(connectionText());
  long long sentencias = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long long antes = bench::preguntas(contador);
    state.ResumeTiming();
    linea(f);
    state.PauseTiming();
    sentencias = bench::preguntas(contador) - antes - 1;
    if (g.rows() != kLineas + 1) {
      state.SkipWithError("la línea 500 no se adicionó");
      return;
    }
    hl::clickCell(f, "TABMOV", kLineas - 1, 1);
    hl::clickCell(f, "TABMOV", kLineas, 1);
    h.answers.push_back(forms::mb::kYes);
    hl::click(f, "CMDRET");
    state.ResumeTiming();
  }
  state.counters["sentencias"] = static_cast<double>(sentencias);
}

// The baseline's capture of 499 lines, written once for every repetition.
long long capturaAMano(data::Connection& c) {
  static const long long id = [&] {
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
        "VALUES (1, 'sal', 'base', 'SA', '2026-03-10')");
    const long long id = static_cast<long long>(c.lastIdentity());
    for (int i = 1; i < kLineas; ++i) adicionarAMano(c, id);
    return id;
  }();
  return id;
}

void BM_Raw(benchmark::State& state) {
  data::Connection c(connectionText());
  data::Connection contador(connectionText());
  const long long id = capturaAMano(c);
  long long sentencias = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long long antes = bench::preguntas(contador);
    state.ResumeTiming();
    adicionarAMano(c, id);
    state.PauseTiming();
    sentencias = bench::preguntas(contador) - antes - 1;
    c.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det DESC LIMIT 1",
              {id});
    state.ResumeTiming();
  }
  state.counters["sentencias"] = static_cast<double>(sentencias);
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::grabarContraMano(&argc, argv, "bench_salida_lineas", kDatabase, setUp,
                                 "línea 500 adicionada:", "by hand (medians, real time)", 2);
}
