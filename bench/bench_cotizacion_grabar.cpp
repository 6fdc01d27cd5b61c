// The transaction of a 500-line quotation save (cotizacion::grabar: the
// header numbered from its type, the terms, each line with its sale row and
// taxes, the work rows removed) against the same rows written by hand as
// batched prepared INSERTs in one transaction. Target: within 2x of the
// batched writes (medians of 7 repetitions of 3 saves, the two sides in
// random turns).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_cotizacion_grabar
// It creates and drops the database "teskal_bench_cotizacion".
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/grabar_contra_mano.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "sales/cotizacion/frmcotiza_grabar.h"

namespace {

using namespace teskal;

// Sizes the capture and the hand-written rows alike, so both sides always write the same number of
// lines.
constexpr int kLineas = 500;
// Date as yyyymmdd: dividing by 10000 leaves 2024, the year of the tables. The SQL texts repeat it
// as '2024-06-15', so a change here has to be made there too.
constexpr int kFecha = 20240615;
constexpr const char* kDatabase = "teskal_bench_cotizacion";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, kFecha / 10000);
  data::Connection c(connectionText());
  // The VAT code, the product and the voucher type below are the ones the capture names; their
  // codes must stay in step with captura and cotizacion.
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva) VALUES (1, 'P1', "
      "'TORNILLO', '19')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_cot, com_controla, com_prox) "
      "VALUES (1, 'CT', 'COTIZACIÓN', 1, 1, 1)");
}

// A capture of 500 lines of 2 units at 100 plus VAT, in pesos; its id.
long long captura(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit) VALUES (1, 'cot', 'bench', 'CT', '2024-06-15', 900123)");
  // Read before the detail insert, since a later insert on this connection can replace the last
  // identity.
  const long long id = static_cast<long long>(c.lastIdentity());
  // One flat list, row after row: 500 lines of 10 values make 5000. The order within a row must
  // follow the column list given to insertRows.
  std::vector<data::Value> filas;
  for (int i = 0; i < kLineas; ++i)
    for (data::Value v : {data::Value(id), data::Value("P1"), data::Value("1"), data::Value(2),
                          data::Value(100), data::Value(200), data::Value("19"), data::Value(19),
                          data::Value(200), data::Value("TORNILLO")})
      filas.push_back(std::move(v));
  c.insertRows("tmp_detalle_inv",
               {"tmp_id", "tmp_cod", "tmp_mon", "tmp_cantidad", "tmp_valoru", "tmp_valort",
                "tmp_codiva", "tmp_poriva", "tmp_baseimp", "tmp_comenta"},
               filas);
  return id;
}

// The company, type, date and third party repeat what captura stored in the work header. The
// conditions go by position, and the non-empty ones are the same texts aMano writes into the terms
// row.
sales::cotizacion::Cotizacion cotizacion(long long tmpId) {
  sales::cotizacion::Cotizacion q;
  q.empresa = 1;
  q.tmpId = tmpId;
  q.tipo = "CT";
  q.fecha = kFecha;
  q.nit = 900123;
  q.suc = "01";
  q.proy = "P01";
  q.vendedor = 71000;
  q.usuario = "bench";
  q.condiciones = {"SRA. ROJAS", "TRM", "", "CONTADO", "0", "0", "0", "", "8 DÍAS", "30 DÍAS"};
  return q;
}

// The same rows, batched by hand.
void aMano(data::Connection& c, long long tmpId, int numero) {
  const std::string a = std::to_string(kFecha / 10000);
  // One transaction around all five inserts and the delete, so the hand-written side pays for a
  // single commit.
  data::runUnitOfWork(c, [&](data::Transaction&) {
    // Its type is CB while the form saves under CT, so the two numberings, which both start at 1,
    // never meet under one type.
    c.execute("INSERT INTO movinv_cab_" + a +
                  " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_suc, cab_proy, cab_ven, "
                  "crea_usuario) VALUES (1, 'CB', ?, '2024-06-15', 900123, '01', 'P01', 71000, "
                  "'bench')",
              {std::to_string(numero)});
    const auto cab = c.lastIdentity();
    c.execute("INSERT INTO movinv_ccm_" + a +
                  " (cab_id, ccm_att, ccm_trm, ccm_fpago, ccm_cuota_inicial, ccm_cuotas, "
                  "ccm_val_cuota, ccm_entrega, ccm_validez, ccm_vence) VALUES (?, 'SRA. ROJAS', "
                  "'TRM', 'CONTADO', '0', '0', '0', '8 DÍAS', '30 DÍAS', '2024-06-15')",
              {cab});
    std::vector<data::Value> det, ven, imp;
    for (int i = 0; i < kLineas; ++i)
      for (data::Value v : {data::Value(cab), data::Value("P1"), data::Value(0), data::Value(2),
                            data::Value("19"), data::Value(19), data::Value("TORNILLO")})
        det.push_back(std::move(v));
    c.insertRows(
        "movinv_det_" + a,
        {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_codiva", "det_poriva", "det_comenta"},
        det);
    // After a multi-row insert the server reports the first id generated, so line i is taken to be
    // primero + i: with 1001 first, the last of 500 is 1500. This relies on the ids being
    // consecutive, and it must be read before the next insert.
    const auto primero = c.lastIdentity();
    for (int i = 0; i < kLineas; ++i) {
      // 2 units at 100 give 200, the same in the line's currency because the capture is in pesos;
      // 19% of 200 is the 38 stored here and again in the tax row.
      for (data::Value v :
           {data::Value(cab), data::Value(primero + i), data::Value("P1"), data::Value("1"),
            data::Value(2), data::Value(100), data::Value(100), data::Value(200), data::Value(200),
            data::Value(200), data::Value(Decimal(38)), data::Value("TORNILLO")})
        ven.push_back(std::move(v));
      for (data::Value v :
           {data::Value(cab), data::Value(primero + i), data::Value("IVA"), data::Value("19"),
            data::Value(19), data::Value(200), data::Value(Decimal(38))})
        imp.push_back(std::move(v));
    }
    c.insertRows(
        "movinv_ven_" + a,
        {"cab_id", "det_id", "ven_cod", "ven_mon", "ven_cantidad", "ven_valuni", "ven_valuni_mon",
         "ven_total", "ven_total_mon", "ven_baseimp", "ven_iva_val", "ven_concepto"},
        ven);
    c.insertRows(
        "movinv_imp_" + a,
        {"cab_id", "det_id", "imp_tipotot", "imp_codimp", "imp_porimp", "imp_baseimp", "imp_valor"},
        imp);
    c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId});
  });
}

void BM_Formulario(benchmark::State& state) {
  // Each save needs a capture of its own, because saving removes the work rows; the first function
  // makes it and the second receives the result.
  bench::porVueltas(
      state, kDatabase, [](data::Connection& c) { return cotizacion(captura(c)); },
      [](data::Connection& c, const sales::cotizacion::Cotizacion& q) {
        std::string contexto;
        sales::cotizacion::grabar(c, q, contexto);
      });
}

void BM_Raw(benchmark::State& state) {
  // Static because the function is entered again for each repetition: with 3 saves in each, the
  // second goes on from 4 instead of repeating 1.
  static int numero = 0;
  bench::porVueltas(state, kDatabase, captura,
                    [](data::Connection& c, long long tmp) { aMano(c, tmp, ++numero); });
}

// A fixed iteration count keeps the library from choosing a different number of saves for each
// side.
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  // The setup is handed over as a function, not run here; the closing 2 is the target ratio
  // against the hand-written side.
  return bench::grabarContraMano(&argc, argv, "bench_cotizacion_grabar", kDatabase, setUpDatabase,
                                 "una cotización de 500 líneas grabada (cotizacion::grabar)",
                                 "batched prepared INSERTs (medians, real time)", 2);
}
