// The transaction of a 500-line delivery note save (escribirRemision: the
// capture locked, the year's tables, the number, the header, each line with
// its sale values and taxes, the work rows removed) against the same rows
// written by hand as batched prepared INSERTs in one transaction. Target:
// within 2x of the batched writes, as the invoice's. Measured on a loaded
// shared machine: 191 to 199 ms against 129 to 136 ms, 1.46x to 1.49x.
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_remision_grabar
// It creates and drops the database "teskal_bench_remision".
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/grabar_contra_mano.h"
#include "bench/lineas_venta_a_mano.h"
#include "common/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "sales/frmremision_grabar.h"

namespace {

using namespace teskal;

constexpr int kLineas = 500;
constexpr int kVueltas = 7;
constexpr int kFecha = 20240315;
constexpr const char* kDatabase = "teskal_bench_remision";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, kFecha / 10000);
  data::Connection c(connectionText());
  c.execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva) "
      "VALUES (1, 'P1', 'TORNILLO', 1, '19')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_controla, com_prox) "
      "VALUES (1, 'RM', 'REMISION', 1, 1, 1), (1, 'RB', 'BASE', 1, 0, 1)");
}

// A capture of 500 stock lines of 2 units at 100 plus VAT; its id.
long long captura(data::Connection& c) {
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha, "
      "tmp_nit) VALUES (1, 'rem', 'bench', 'RM', ?, 900123)",
      {std::string("2024-03-15")});
  const long long id = static_cast<long long>(c.lastIdentity());
  std::vector<data::Value> filas;
  for (int i = 0; i < kLineas; ++i)
    for (data::Value v : {data::Value(id), data::Value("P1"), data::Value(1), data::Value(2),
                          data::Value(50), data::Value(100), data::Value(100), data::Value(200),
                          data::Value("19"), data::Value(19), data::Value(1), data::Value(200)})
      filas.push_back(std::move(v));
  c.insertRows("tmp_detalle_inv",
               {"tmp_id", "tmp_cod", "tmp_bod", "tmp_cantidad", "tmp_cosuni", "tmp_total",
                "tmp_valoru", "tmp_valort", "tmp_codiva", "tmp_poriva", "tmp_inv", "tmp_baseimp"},
               filas);
  return id;
}

sales::grabar::Remision remision(data::Connection& c, long long tmpId) {
  sales::grabar::Remision r;
  r.empresa = 1;
  r.tmpId = tmpId;
  r.tipo = "RM";
  r.numerar = true;
  r.fecha = kFecha;
  r.nit = 900123;
  r.usuario = "bench";
  data::Recordset rs(c, "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY 1",
                     {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    sales::grabar::Linea l;
    l.idTmp = rs[0].int64();
    l.cod = "P1";
    l.bod = 1;
    l.cantidad = Decimal(2);
    l.cosuni = Decimal(50);
    l.total = Decimal(100);
    l.valoru = Decimal(100);
    l.valort = Decimal(200);
    l.codiva = "19";
    l.poriva = Decimal(19);
    l.inv = 1;
    l.baseimp = Decimal(200);
    r.lineas.push_back(l);
    r.origenes.push_back(0);
  }
  return r;
}

// The same rows, batched by hand.
void aMano(data::Connection& c, const sales::grabar::Remision& r, int numero) {
  const std::string a = std::to_string(r.fecha / 10000);
  data::runUnitOfWork(c, [&](data::Transaction&) {
    c.execute("INSERT INTO movinv_cab_" + a +
                  " (empresa, cab_tip, cab_num, cab_fec, cab_nit, crea_usuario) VALUES (1, 'RB', "
                  "?, '2024-03-15', ?, 'bench')",
              {std::to_string(numero), r.nit});
    const auto cab = c.lastIdentity();
    bench::lineasVentaAMano(c, a, cab, r.lineas);
    c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {r.tmpId});
  });
}

}  // namespace

int main() {
  return bench::grabarContraMano(
      "bench_remision_grabar", kDatabase, kLineas, kVueltas,
      [] {
        setUpDatabase();
        conexionAdo().texto = connectionText();
      },
      [](data::Connection& c, int) {
        const auto r = remision(c, captura(c));
        std::string contexto;
        return bench::milisegundos([&] { sales::grabar::escribirRemision(c, r, contexto); });
      },
      [](data::Connection& c, int vuelta) {
        const auto r = remision(c, captura(c));
        return bench::milisegundos([&] { aMano(c, r, vuelta + 1); });
      });
}
