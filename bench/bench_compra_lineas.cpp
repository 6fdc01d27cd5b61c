// The purchase capture's line entry through the form headless, on a capture
// of 500 lines: the 500th line typed and added (product and warehouse checks,
// the line written with its header check in one unit of work, the grid row and
// the accounting preview rebuilt from every line), and one line of the 500
// changed; each beside the same reads and work-row writes by plain statements
// in one transaction; each timed alone (the line added removed again, the
// changed one picked, untimed), the repetitions of every side in random turns.
// Prints the ratios of the medians (target: within 2x), the statements per
// added line and the preview of 500 lines rebuilt alone (it runs no query per
// line).
//
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_compra_lineas
// It creates and drops the database "teskal_bench_compra_lineas".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/sesion_captura.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "stock/compras/frmcompra.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kLineas = 500;
constexpr const char* kDatabase = "teskal_bench_compra_lineas";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  c.execute("INSERT INTO empresas (cod, agente_ret) VALUES (1, 1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_controla, com_prox) VALUES (1, 'CM', 'COMPRAS', 1, 1, 1, 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdes, puc_ret_renta) "
      "VALUES (1, 'F1', 'ACEROS', '143505', '421040', '236540')");
  c.execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_des) VALUES (1, '19', 'GENERAL', 19, "
      "'240802')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
      "art_controlex) VALUES (1, 'P1', 'LÁMINA', 'F1', '19', 1)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) VALUES "
      "(800100200, 'ACEROS DEL NORTE', 1, 'C')");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'NORTE')");
}

// A line as its user types it; End in the comment box adds it.
void linea(stock::FRMCOMPRA& f, const std::string& cantidad) {
  hl::focus(f, "TxtCod");
  hl::type(f, "TxtCod", "P1");
  hl::focus(f, "TxtCantidad");
  hl::type(f, "TxtCantidad", cantidad);
  hl::focus(f, "TxtCosUni");
  hl::type(f, "TxtCosUni", "1250.5");
  hl::focus(f, "TxtBod");
  hl::type(f, "TxtBod", "3");
  hl::focus(f, "TxtConc");
  hl::keyUp(f, 35);
}

// The same reads (product, its accounts, warehouse) and the line's row
// written in one transaction, by hand.
void adicionarAMano(data::Connection& c, long long id) {
  { data::Recordset r(c, "SELECT * FROM mae_productos WHERE empresa = 1 AND art_codigo = 'P1'"); }
  { data::Recordset r(c, "SELECT * FROM mae_prod_fam WHERE empresa = 1 AND cod = 'F1'"); }
  { data::Recordset r(c, "SELECT * FROM mae_bodegas WHERE empresa = 1 AND cod = 3"); }
  c.execute("START TRANSACTION");
  c.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_bod, tmp_cantidad, "
      "tmp_cosuni, tmp_total, tmp_pordesc, tmp_valdesc, tmp_codiva, tmp_poriva, tmp_comenta, "
      "tmp_inv, tmp_ser, tmp_lot, tmp_costoex, tmp_cta_iva) VALUES (?, 0, 'P1', 3, 2, 1250.5, "
      "2501, 0, 0, '19', 19, '', 1, 0, 0, 0, '240802')",
      {id});
  c.execute("COMMIT");
}

void cambiarAMano(data::Connection& c, long long id, long long idDet, int cantidad) {
  { data::Recordset r(c, "SELECT * FROM mae_productos WHERE empresa = 1 AND art_codigo = 'P1'"); }
  c.execute("START TRANSACTION");
  {
    data::Recordset r(c,
                      "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ? "
                      "FOR UPDATE",
                      {id, idDet});
  }
  c.execute(
      "UPDATE tmp_detalle_inv SET tmp_cod = 'P1', tmp_bod = 3, tmp_cantidad = ?, tmp_cosuni = "
      "1250.5, tmp_total = ?, tmp_pordesc = 0, tmp_valdesc = 0, tmp_codiva = '19', tmp_poriva = "
      "19, tmp_comenta = '', tmp_inv = 1, tmp_ser = 0, tmp_lot = 0, tmp_costoex = 0, "
      "tmp_cta_iva = '240802' WHERE tmp_id = ? AND tmp_id_det = ?",
      {cantidad, std::to_string((cantidad * 12505 + 5) / 10), id, idDet});
  c.execute("COMMIT");
}

void setUp() {
  setUpDatabase();
  bench::sesionCaptura(kDatabase, 20260310u);
}

// The form with its first 499 lines, typed once for every repetition.
struct Forma {
  hl::Headless h;
  std::shared_ptr<stock::FRMCOMPRA> f;

  static Forma& una() {
    static Forma forma;
    if (!forma.f) {
      forma.f = forma.h.open<stock::FRMCOMPRA>();
      hl::chooseIndex(*forma.f, "CboCom", 0);
      hl::focus(*forma.f, "TxtIDProvee");
      hl::type(*forma.f, "TxtIDProvee", "800100200");
      hl::focus(*forma.f, "TxtConcepto");
      for (int i = 1; i < kLineas; ++i) linea(*forma.f, "2");
    }
    return forma;
  }

  // Line 500 added; false when it was not.
  bool adicionar() {
    linea(*f, "2");
    return f->grid("TABMOV").rows() == kLineas + 1;
  }

  void quitarUltima() {
    f->grid("TABMOV").setRowCol(kLineas, 1);
    h.answers.push_back(forms::mb::kYes);
    hl::click(*f, "CMDRET");
  }
};

void BM_Adicion(benchmark::State& state) {
  Forma& forma = Forma::una();
  data::Connection contador(bench::connectionText(kDatabase));
  long long sentencias = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long long antes = bench::preguntas(contador);
    state.ResumeTiming();
    const bool hecha = forma.adicionar();
    state.PauseTiming();
    sentencias = bench::preguntas(contador) - antes - 1;
    if (!hecha) {
      state.SkipWithError("la línea 500 no se adicionó");
      return;
    }
    forma.quitarUltima();
    state.ResumeTiming();
  }
  state.counters["sentencias"] = static_cast<double>(sentencias);
}

// The accounting preview rebuilt from the 500 lines alone.
void BM_Vista(benchmark::State& state) {
  Forma& forma = Forma::una();
  if (!forma.adicionar()) {
    state.SkipWithError("la línea 500 no se adicionó");
    return;
  }
  for (auto _ : state) forma.f->TOTALIZAR_COMPROBANTE();
  forma.quitarUltima();
}

void BM_Cambio(benchmark::State& state) {
  Forma& forma = Forma::una();
  int vez = 0;
  for (auto _ : state) {
    state.PauseTiming();
    hl::dblClickCell(*forma.f, "TABMOV", kLineas / 2, 1);
    state.ResumeTiming();
    hl::focus(*forma.f, "TxtCantidad");
    hl::type(*forma.f, "TxtCantidad", std::to_string(3 + vez++ % 2));
    hl::focus(*forma.f, "TxtConc");
    hl::keyUp(*forma.f, 35);
  }
}

// The baseline's capture of 499 lines, written once for every repetition,
// and its 250th line.
struct AMano {
  data::Connection c{bench::connectionText(kDatabase)};
  long long id = 0, medio = 0;

  static AMano& una() {
    static AMano a;
    if (!a.id) {
      a.c.execute(
          "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
          "VALUES (1, 'cpr', 'base', 'CM', '2026-03-10')");
      a.id = static_cast<long long>(a.c.lastIdentity());
      for (int i = 1; i < kLineas; ++i) adicionarAMano(a.c, a.id);
      data::Recordset rs(a.c,
                         "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY 1 "
                         "LIMIT 1 OFFSET 249",
                         {a.id});
      a.medio = rs[0].int64();
    }
    return a;
  }
};

void BM_AdicionRaw(benchmark::State& state) {
  AMano& a = AMano::una();
  data::Connection contador(bench::connectionText(kDatabase));
  long long sentencias = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const long long antes = bench::preguntas(contador);
    state.ResumeTiming();
    adicionarAMano(a.c, a.id);
    state.PauseTiming();
    sentencias = bench::preguntas(contador) - antes - 1;
    a.c.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det DESC LIMIT 1",
                {a.id});
    state.ResumeTiming();
  }
  state.counters["sentencias"] = static_cast<double>(sentencias);
}

void BM_CambioRaw(benchmark::State& state) {
  AMano& a = AMano::una();
  int vez = 0;
  for (auto _ : state) cambiarAMano(a.c, a.id, a.medio, 3 + vez++ % 2);
}

BENCHMARK(BM_Adicion)->Unit(benchmark::kMillisecond)->Iterations(31)->Repetitions(7);
BENCHMARK(BM_AdicionRaw)->Unit(benchmark::kMillisecond)->Iterations(31)->Repetitions(7);
BENCHMARK(BM_Cambio)->Unit(benchmark::kMillisecond)->Iterations(31)->Repetitions(7);
BENCHMARK(BM_CambioRaw)->Unit(benchmark::kMillisecond)->Iterations(31)->Repetitions(7);
BENCHMARK(BM_Vista)->Unit(benchmark::kMillisecond)->Iterations(31)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("bench_compra_lineas", setUp)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto& t = reporter.medians;
  for (const auto& [a, b, que] :
       {std::tuple{"BM_Adicion", "BM_AdicionRaw", "la línea 500 de una compra adicionada"},
        std::tuple{"BM_Cambio", "BM_CambioRaw", "una línea de 500 de una compra cambiada"}})
    if (const double r = reporter.ratio(a, b))
      bench::informarObjetivo("bench_compra_lineas", que, r, t.at(a).first, t.at(b).first,
                              "the same reads and work-row writes by plain statements in one "
                              "transaction (real time)",
                              2);
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
