// The transaction of a 500-line customer order save (escribirPedido: header,
// each line with its sale values and taxes, two production attributes and a
// measures row per line, the work rows removed) against the same rows written
// by hand as batched INSERTs in one transaction. Target: within 2x (medians of
// 7 repetitions of 3 saves, the two sides in random turns).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/pedido_grabar_bench
// It creates and drops the database "teskal_bench_pedido".
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/grabar_contra_mano.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "sales/pedido/pedido_grabar.h"

namespace {

using namespace teskal;

constexpr int kLineas = 500;
constexpr int kFecha = 20240315;
constexpr const char* kDatabase = "teskal_bench_pedido";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, kFecha / 10000);
  data::Connection c(connectionText());
  c.execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_controla, com_prox) "
      "VALUES (1, 'PD', 'PEDIDO', 1, 1, 1)");
}

// A capture of 500 lines of 2 units at 100 plus VAT, each with two
// production attributes and its measures; its id.
long long captura(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit) VALUES (1, 'ped', 'bench', 'PD', '2024-03-15', 900123)");
  const long long id = static_cast<long long>(c.lastIdentity());
  std::vector<data::Value> filas;
  for (int i = 0; i < kLineas; ++i)
    for (data::Value v : {data::Value(id), data::Value("P1"), data::Value(2), data::Value(100),
                          data::Value(200), data::Value(100), data::Value(200), data::Value("19"),
                          data::Value(19), data::Value(200), data::Value(1), data::Value(1)})
      filas.push_back(std::move(v));
  c.insertRows("tmp_detalle_inv",
               {"tmp_id", "tmp_cod", "tmp_cantidad", "tmp_cosuni", "tmp_total", "tmp_valoru",
                "tmp_valort", "tmp_codiva", "tmp_poriva", "tmp_baseimp", "tmp_lot", "tmp_ser"},
               filas);
  c.execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_famp1_id, tmp_famp1_tip, "
      "tmp_famp1_texto) SELECT tmp_id, tmp_id_det, k.n, 'T', 'BLANCO' FROM tmp_detalle_inv "
      "JOIN (SELECT 1 AS n UNION ALL SELECT 2) k WHERE tmp_id = ?",
      {id});
  c.execute(
      "INSERT INTO tmp_detalle_med (tmp_id, tmp_id_det, tmp_cantidad, tmp_ancho, tmp_alto, "
      "tmp_m2) SELECT tmp_id, tmp_id_det, 2, 1.2, 1.5, 1.8 FROM tmp_detalle_inv WHERE tmp_id = ?",
      {id});
  return id;
}

sales::grabar::Pedido pedido(long long tmpId) {
  sales::grabar::Pedido p;
  p.empresa = 1;
  p.tmpId = tmpId;
  p.tipo = "PD";
  p.numerar = true;
  p.fecha = kFecha;
  p.nit = 900123;
  p.usuario = "bench";
  return p;
}

// The same rows, batched by hand.
void aMano(data::Connection& c, long long tmpId, int numero) {
  data::runUnitOfWork(c, [&](data::Transaction&) {
    c.execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "crea_usuario) VALUES (1, 'PB', ?, '2024-03-15', 900123, 'bench')",
        {std::to_string(numero)});
    const auto cab = c.lastIdentity();
    std::vector<long long> tmp;
    {
      data::Recordset rs(c, "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY 1",
                         {tmpId});
      for (; !rs.eof(); rs.moveNext()) tmp.push_back(rs[0].int64());
    }
    std::vector<data::Value> det, ven, imp, lot, med;
    for (std::size_t i = 0; i < tmp.size(); ++i)
      for (data::Value v : {data::Value(cab), data::Value("P1"), data::Value(0), data::Value(2),
                            data::Value("19"), data::Value(19), data::Value(1), data::Value(1)})
        det.push_back(std::move(v));
    c.insertRows("movinv_det_2024",
                 {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_codiva", "det_poriva",
                  "det_lot", "det_ser"},
                 det);
    const auto primero = c.lastIdentity();
    for (std::size_t i = 0; i < tmp.size(); ++i) {
      const auto d = primero + i;
      for (data::Value v :
           {data::Value(cab), data::Value(d), data::Value("P1"), data::Value(2), data::Value(100),
            data::Value(200), data::Value(200), data::Value(Decimal(38))})
        ven.push_back(std::move(v));
      for (data::Value v : {data::Value(cab), data::Value(d), data::Value("IVA"), data::Value("19"),
                            data::Value(19), data::Value(200), data::Value(Decimal(38))})
        imp.push_back(std::move(v));
      for (int n = 1; n <= 2; ++n)
        for (data::Value v :
             {data::Value(cab), data::Value(d), data::Value("2024-03-15"),
              data::Value("2024-03-15"), data::Value(n), data::Value("T"), data::Value("BLANCO")})
          lot.push_back(std::move(v));
      for (data::Value v :
           {data::Value(cab), data::Value(d), data::Value(2),
            data::Value(Decimal::fromString("1.2")), data::Value(Decimal::fromString("1.5")),
            data::Value(Decimal::fromString("1.8"))})
        med.push_back(std::move(v));
    }
    c.insertRows("movinv_ven_2024",
                 {"cab_id", "det_id", "ven_cod", "ven_cantidad", "ven_valuni", "ven_total",
                  "ven_baseimp", "ven_iva_val"},
                 ven);
    c.insertRows(
        "movinv_imp_2024",
        {"cab_id", "det_id", "imp_tipotot", "imp_codimp", "imp_porimp", "imp_baseimp", "imp_valor"},
        imp);
    c.insertRows("movinv_lot_2024",
                 {"cab_id", "det_id", "lot_fecven", "lot_fecprod", "lot_famp1_id", "lot_famp1_tip",
                  "lot_famp1_texto"},
                 lot);
    c.insertRows("movinv_med_2024",
                 {"cab_id", "det_id", "med_cantidad", "med_ancho", "med_alto", "med_m2"}, med);
    c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId});
  });
}

void setUp() {
  setUpDatabase();
  conexionAdo().texto = connectionText();
}

void BM_Formulario(benchmark::State& state) {
  bench::porVueltas(
      state, kDatabase, [](data::Connection& c) { return pedido(captura(c)); },
      [](data::Connection& c, const sales::grabar::Pedido& p) {
        std::string contexto;
        sales::grabar::escribirPedido(c, p, contexto);
      });
}

void BM_Raw(benchmark::State& state) {
  static int numero = 0;
  bench::porVueltas(state, kDatabase, captura,
                    [](data::Connection& c, long long id) { aMano(c, id, ++numero); });
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::grabarContraMano(&argc, argv, "pedido_grabar_bench", kDatabase, setUp,
                                 "un pedido de 500 líneas grabado (escribirPedido)",
                                 "batched prepared INSERTs (medians, real time)", 2);
}
