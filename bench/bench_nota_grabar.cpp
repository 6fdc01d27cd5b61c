// The transaction of a 500-line sales credit note save (escribirNota: the
// type locked, the number, the header, the lines as work rows and then
// stored with their sale values and taxes, the voucher of the preview with
// the engine's amounts, the work rows removed) against the same rows (work
// rows included: their triggers cost most of both) written by hand as
// batched prepared INSERTs in one transaction. Target: within 2x of the
// batched writes (medians of 7 repetitions of 3 saves, the two sides in random
// turns; without the work rows in the baseline it was 3x: they cost 190 ms).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_nota_grabar
// It creates and drops the database "teskal_bench_nota".
#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_server.h"
#include "bench/captura_venta.h"
#include "bench/grabar_contra_mano.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/unit_of_work.h"
#include "sales/devolucion/frmdevven_grabar.h"

namespace {

using namespace teskal;

constexpr int kLineas = 500;
constexpr int kFecha = 20240315;
constexpr const char* kDatabase = "teskal_bench_nota";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, kFecha / 10000);
  data::Connection c(connectionText());
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240805')");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_inv, puc_cos) VALUES "
      "(1, 'F1', 'GENERAL', '417505', '143505', '613505')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva) VALUES (1, 'P1', 'TORNILLO', 'F1', 1, '19')");
  for (const char* cta : {"130505", "417505", "240805", "143505", "613505"})
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma) VALUES (1, "
        "2024, RPAD(?, 20, '0'), 'CUENTA', '11220000000000000000', 'aux')",
        {cta});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_not, com_fac_tiponot, "
      "com_controla, com_prox) VALUES (1, 'NC', 'NOTA', 1, 'C', 1, 1), (1, 'NB', 'BASE', 1, "
      "'C', 0, 1)");
}

// 500 returned lines of 2 units at 100 plus VAT, cost 50 each, and their
// preview.
sales::grabar::Nota nota() {
  sales::grabar::Nota n;
  n.empresa = 1;
  n.tipo = "NC";
  n.numerar = true;
  n.fecha = kFecha;
  n.nit = 900123;
  n.usuario = "bench";
  n.facNumero = "SINFAC";
  n.motivo = "1 - Devolución";
  n.cuentaTotal = "130505";
  n.total = Decimal(238 * kLineas);  // the receivable: the lines' 200 and their VAT
  sales::grabar::Linea l = bench::lineaVenta();
  l.comenta = "PRODUCTO DEVUELTO POR CLIENTE";
  n.lineas.assign(kLineas, sales::grabar::LineaNota{l, {}, 0, {}, {}, {}, {}, {}, 0, 0});
  n.vista = {{"417505", "ST", {}, {}, Decimal(200 * kLineas)},
             {"240805", "IV", Decimal(200 * kLineas), Decimal(19), Decimal(38 * kLineas)},
             {"143505", "IN", {}, {}, Decimal(100 * kLineas)},
             {"613505", "CS", {}, {}, Decimal(100 * kLineas)}};
  return n;
}

// The same rows, batched by hand.
void aMano(data::Connection& c, const sales::grabar::Nota& n, int numero) {
  const std::string a = std::to_string(n.fecha / 10000);
  data::runUnitOfWork(c, [&](data::Transaction&) {
    c.execute("INSERT INTO movinv_cab_" + a +
                  " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ctrl_num, crea_usuario) "
                  "VALUES (1, 'NB', ?, '2024-03-15', ?, 'SINFAC', 'bench')",
              {std::to_string(numero), n.nit});
    const auto cab = c.lastIdentity();
    // The work rows the save writes and removes (their triggers keep the
    // capture's totals by group).
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
        "tmp_nit) VALUES (1, 'dvc', 'bench', 'NB', '2024-03-15', ?)",
        {n.nit});
    const auto tmp = c.lastIdentity();
    std::vector<data::Value> trabajo;
    for (const auto& ln : n.lineas) {
      const auto& l = ln.linea;
      for (data::Value v : {data::Value(tmp), data::Value(l.cod), data::Value(l.bod),
                            data::Value(l.cantidad), data::Value(l.cosuni), data::Value(l.total),
                            data::Value(l.valoru), data::Value(l.valort), data::Value(l.codiva),
                            data::Value(l.poriva), data::Value(l.inv), data::Value(l.baseimp)})
        trabajo.push_back(std::move(v));
    }
    c.insertRows("tmp_detalle_inv",
                 {"tmp_id", "tmp_cod", "tmp_bod", "tmp_cantidad", "tmp_cosuni", "tmp_total",
                  "tmp_valoru", "tmp_valort", "tmp_codiva", "tmp_poriva", "tmp_inv", "tmp_baseimp"},
                 trabajo);
    std::vector<data::Value> det, ven, imp;
    for (const auto& ln : n.lineas) {
      const auto& l = ln.linea;
      for (data::Value v :
           {data::Value(cab), data::Value(l.cod), data::Value(l.bod), data::Value(l.cantidad),
            data::Value(l.cosuni), data::Value(l.total), data::Value(l.codiva),
            data::Value(l.poriva), data::Value(l.inv), data::Value(l.comenta)})
        det.push_back(std::move(v));
    }
    c.insertRows("movinv_det_" + a,
                 {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_cosuni", "det_total",
                  "det_codiva", "det_poriva", "det_inv", "det_comenta"},
                 det);
    const auto primero = c.lastIdentity();
    for (std::size_t i = 0; i < n.lineas.size(); ++i) {
      const auto& l = n.lineas[i].linea;
      for (data::Value v : {data::Value(cab), data::Value(primero + i), data::Value(l.cod),
                            data::Value(l.cantidad), data::Value(l.valoru), data::Value(l.valort),
                            data::Value(l.baseimp), data::Value(Decimal(38))})
        ven.push_back(std::move(v));
      for (data::Value v :
           {data::Value(cab), data::Value(primero + i), data::Value("IVA"), data::Value("19"),
            data::Value(19), data::Value(l.baseimp), data::Value(Decimal(38))})
        imp.push_back(std::move(v));
    }
    c.insertRows("movinv_ven_" + a,
                 {"cab_id", "det_id", "ven_cod", "ven_cantidad", "ven_valuni", "ven_total",
                  "ven_baseimp", "ven_iva_val"},
                 ven);
    c.insertRows(
        "movinv_imp_" + a,
        {"cab_id", "det_id", "imp_tipotot", "imp_codimp", "imp_porimp", "imp_baseimp", "imp_valor"},
        imp);
    c.execute("INSERT INTO movctb_cab_" + a +
                  " (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec) VALUES (1, "
                  "'dvc', ?, 'NB', ?, '2024-03-15')",
              {cab, std::to_string(numero)});
    const auto mov = c.lastIdentity();
    std::vector<data::Value> lineas;
    int orden = 0;
    for (const auto& [cta, tip, deb, cre] :
         {std::tuple{"130505", "CXC", 0, 119 * kLineas},
          std::tuple{"417505", "ST", 100 * kLineas, 0}, std::tuple{"240805", "IV", 19 * kLineas, 0},
          std::tuple{"143505", "IN", 50 * kLineas, 0}, std::tuple{"613505", "CS", 0, 50 * kLineas}})
      for (data::Value v : {data::Value(mov), data::Value(cta), data::Value(tip),
                            data::Value(2 * deb), data::Value(2 * cre), data::Value(++orden)})
        lineas.push_back(std::move(v));
    c.insertRows("movctb_det_" + a,
                 {"mov_id", "lmov_cta", "lmov_tiplin", "lmov_debito", "lmov_credito", "lmov_orden"},
                 lineas);
    c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmp});
  });
}

void setUp() {
  setUpDatabase();
  conexionAdo().texto = connectionText();
}

void BM_Formulario(benchmark::State& state) {
  bench::porVueltas(
      state, kDatabase, [](data::Connection&) { return nota(); },
      [](data::Connection& c, const sales::grabar::Nota& n) {
        std::string contexto;
        sales::grabar::escribirNota(c, n, connectionText(), contexto);
      });
}

// Named for the work rows it writes too, which the other saves' baselines do
// not: their triggers cost most of both sides.
void BM_RawConFilasDeTrabajo(benchmark::State& state) {
  static int numero = 0;
  bench::porVueltas(
      state, kDatabase, [](data::Connection&) { return nota(); },
      [](data::Connection& c, const sales::grabar::Nota& n) { aMano(c, n, ++numero); });
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_RawConFilasDeTrabajo)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_nota_grabar", kDatabase, setUp, "BM_Formulario",
                                "BM_RawConFilasDeTrabajo",
                                "una nota crédito de 500 líneas grabada (escribirNota)",
                                "batched prepared INSERTs, work rows included (medians, real time)",
                                2, {"--benchmark_enable_random_interleaving=true"});
}
