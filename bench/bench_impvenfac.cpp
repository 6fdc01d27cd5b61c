// The invoice save's print of a 1,000-line invoice (every line with its concept,
// the header, payments, voucher totals and delivery sections), beside
// reading the rows it prints with plain Connector/C (the voucher type and
// company, the payments, the document query, the electronic record and
// branch, the tax sums, the voucher totals, payment accounts and delivery)
// and writing the same bytes to a file. Prints the ratio of the medians at
// the end (target: within 1.5x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_impvenfac
// or ./teskal db start && ./build/ci/bin/bench_impvenfac
// It creates and drops the database "teskal_bench_impvenfac".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_server.h"
#include "bench/impresion_contra_lectura.h"
#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impvenfac.h"
#include "platform/data/connection.h"
#include "platform/data/year.h"
#include "platform/objects/object.h"

namespace {

using namespace teskal;

constexpr int kLineas = 1'000;
constexpr const char* kDatabase = "teskal_bench_impvenfac";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  bench::empresaClienteProducto(c);
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf) VALUES "
      "(1, 'FV', 'FACTURA', 'COMFAC.KWX')");
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) "
      "VALUES (1, 1, 'FV', '1', '2026-03-15', 830125447)");
  c.execute(
      "INSERT INTO movinv_fpg_2026 (cab_id, fpg_fpago, fpg_valor) VALUES "
      "(1, 'Contado', 1190000)");
  for (int i = 1; i <= kLineas; ++i) {
    c.execute(
        "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_poriva) VALUES (?, 1, 'P1', 1, 2, 19)",
        {i});
    c.execute(
        "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_valuni, ven_total, ven_baseimp, "
        "ven_concepto) VALUES (1, ?, 500, 1000, 1000, ?)",
        {i, std::string("Concepto de la línea ")
                .append(std::to_string(i))
                .append("|segundo párrafo")});
  }
  c.execute(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, mov_origen, "
      "mov_origen_id) VALUES (1, 1, 'FV', '1', '2026-03-15', 'ven', 1)");
  c.execute(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, "
      "lmov_credito) VALUES (1, 'ST', '413501', 0, 1000000), (1, 'IV', '240801', 0, "
      "190000), (1, 'CXC', '130505', 1190000, 0)");
}

// The print as the invoice save makes it (grabar::archivoImpresionFactura):
// by name on a print object of its own, which opens its connection and
// closes it at its end.
std::string imprimirCon(objects::Object* impresion) {
  if (!impresion) throw std::runtime_error(objects::lastObjectError());
  records::Text<200> conexion(connectionText());
  records::Digits<9> empresa;
  empresa = 1;
  records::Text<5> modulo("ven"), tipo("FV");
  records::Text<18> numero("1");
  records::Digits<8> fecha;
  fecha = "20260315";
  records::Text<512> logo("");
  records::Digits<11> id;
  id = 1;
  records::Text<256> kwd;
  impresion->invoke("IMPVENFAC", {conexion, empresa, modulo, tipo, numero, fecha, logo, id, kwd});
  return kwd.trimmed();
}

std::string imprimir() { return imprimirCon(objects::create("PRINTKIT.CLSIMPDOC").get()); }

// The baseline's statements, the company and the id (both 1) in place.
std::vector<std::string> lecturas() {
  std::vector<std::string> sql;
  for (const char* q :
       {"SELECT * FROM mae_comprobantes WHERE empresa = ? AND com_cod = 'FV'",
        "SELECT * FROM empresas WHERE cod = ?",
        "SELECT * FROM movinv_fpg_YYYY WHERE cab_id = ? ORDER BY fpg_id",
        printkit::impven::kConsultaFactura,
        "SELECT * FROM movinv_cab_fe WHERE empresa = ? AND cab_id = ? ORDER BY id",
        "SELECT * FROM mae_sucursales WHERE empresa = ? AND cod = ''",
        // The tax records: the plain way to the sums the tax engine gives.
        "SELECT d.det_poriva, SUM(v.ven_baseimp), SUM(v.ven_baseimp * d.det_poriva / 100) "
        "FROM movinv_det_YYYY d INNER JOIN movinv_ven_YYYY v ON v.det_id = d.det_id "
        "AND v.cab_id = d.cab_id WHERE d.cab_id = ? GROUP BY d.det_poriva",
        printkit::impven::kTotalesDocumento, printkit::impven::kCuentasPago,
        printkit::impven::kEntrega}) {
    std::string s;
    for (char ch : data::substituteYear(q, "2026")) s += ch == '?' ? '1' : ch;
    sql.push_back(std::move(s));
  }
  return sql;
}

void BM_LecturaYEscritura(benchmark::State& state) {
  const std::string bytes = bench::bytesImpresos(imprimir);  // written once
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::vector<std::string> sql = lecturas();
  for (auto _ : state) {
    for (const std::string& q : sql) {
      if (mysql_real_query(m, q.data(), q.size()) != 0) {
        state.SkipWithError(mysql_error(m));
        break;
      }
      MYSQL_RES* r = mysql_store_result(m);
      while (MYSQL_ROW row = mysql_fetch_row(r)) benchmark::DoNotOptimize(row);
      mysql_free_result(r);
    }
    bench::escribirComoImpresion(bytes);
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_Impvenfac(benchmark::State& state) { bench::imprimirPorVueltas(state, imprimir, kLineas); }

BENCHMARK(BM_LecturaYEscritura)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_Impvenfac)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // The print class linked in, as the program's library registers it.
  objects::registerClass<printkit::CLSIMPDOC>("PRINTKIT.CLSIMPDOC");
  return bench::impresionContraLectura(
      &argc, argv, "bench_impvenfac", kDatabase, setUpDatabase, "BM_Impvenfac",
      "la impresión de una factura de 1.000 líneas (IMPVENFAC)", 1.5,
      "reading the rows it prints and writing the same bytes "
      "(real time)");
}
