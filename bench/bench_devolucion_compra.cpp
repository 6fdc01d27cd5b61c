// The purchase return on a 1,000-line purchase (20 products): the invoice
// chosen (its rows loaded, the withholding count and what earlier returns
// took read, the accounting grid emptied) and one quantity re-edited (its
// row's share of the grid and the totals), through the form headless; beside
// it the same statements by Connector/C (the lines query read to its end, the
// count, the earlier returns in the invoice's year and the next, each
// product's accounts) with the same sums done twice by hand. Prints the ratio of the
// medians (target: within 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/release/bin/bench_devolucion_compra
// It creates and drops the database "teskal_bench_devolucion".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/decimal.h"
#include "stock/devcompras/frmdevcompr.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr const char* kDatabase = "teskal_bench_devolucion";
constexpr int kLineas = 1000;
constexpr int kProductos = 20;

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2026)");
  c.execute("CALL sp_crear_tablas_anio(2025)");
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_notp, com_controla, com_prox) VALUES (1, 'CM', 'COMPRAS', 1, 1, 0, 1, 2), "
      "(1, 'DV', 'DEVOLUCIONES', 1, 1, 1, 1, 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_cdev, puc_ret_renta, puc_ret_iva, "
      "puc_ret_ica) VALUES (1, 'F1', 'ACEROS', '143505', '236540', '236740', '236801')");
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_por, puc_base) VALUES "
      "(1, 2026, RPAD('236540', 20, '0'), 'RETEFUENTE', 2.5, 1000000), "
      "(1, 2026, RPAD('236740', 20, '0'), 'RETEIVA', 15, 0), "
      "(1, 2026, RPAD('236801', 20, '0'), 'RETEICA', 0.966, 0)");
  c.execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_rec) VALUES (1, '19', 'GENERAL', 19, "
      "'240802')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) SELECT 1, "
      "CONCAT('P', seq), CONCAT('PRODUCTO ', seq), 'F1' FROM seq_1_to_" +
      std::to_string(kProductos));
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) VALUES "
      "(800100200, 'ACEROS DEL NORTE', 1, 'C')");
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_ctrl_doc, cab_ctrl_num) VALUES (1, 1, 'CM', '1', '2026-03-02', 800100200, 'FV', "
      "'A-1')");
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_total, "
      "det_codiva, det_poriva, det_inv) SELECT 1, CONCAT('P', seq % " +
      std::to_string(kProductos) + " + 1), 1, 10, 12500 + seq, '19', 19, 1 FROM seq_1_to_" +
      std::to_string(kLineas));
  c.execute(
      "INSERT INTO movctb_cab_2026 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
      "mov_fec) VALUES (1, 1, 'cpr', 1, 'CM', '1', '2026-03-02')");
  c.execute(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_tiplin) VALUES (1, '236540', 'RF')");
}

// A product's accounts and withholding rates as the form reads them: its
// family's accounts, the rates and thresholds of the withholding accounts in
// the year's chart ("?" the product's code).
constexpr const char* kCuentasArt =
    "SELECT f.puc_compra, f.puc_cdev, f.puc_cdes, f.puc_ret_renta, IFNULL(rrta.puc_por, 0), "
    "f.puc_ret_iva, IFNULL(riva.puc_por, 0), f.puc_ret_ica, IFNULL(rica.puc_por, 0), "
    "IFNULL(rrta.puc_base, 0), f.puc_ingreso, f.puc_vdev, f.puc_vdes, f.puc_inv, f.puc_cos, "
    "f.puc_ant_renta, IFNULL(arta.puc_por, 0), f.puc_ant_iva, IFNULL(aiva.puc_por, 0), "
    "f.puc_ant_ica, IFNULL(aica.puc_por, 0), IFNULL(arta.puc_base, 0), f.puc_ret_iva_rs, "
    "IFNULL(rivars.puc_por, 0), f.puc_fab_mp, f.puc_fab_pp, f.puc_fab_pt "
    "FROM mae_productos a JOIN mae_prod_fam f ON f.empresa = a.empresa AND f.cod = a.art_fam "
    "LEFT JOIN mae_puc rrta ON rrta.empresa = a.empresa AND rrta.puc_ano = 2026 "
    "AND rrta.puc_cod = RPAD(f.puc_ret_renta, 20, '0') "
    "LEFT JOIN mae_puc riva ON riva.empresa = a.empresa AND riva.puc_ano = 2026 "
    "AND riva.puc_cod = RPAD(f.puc_ret_iva, 20, '0') "
    "LEFT JOIN mae_puc rica ON rica.empresa = a.empresa AND rica.puc_ano = 2026 "
    "AND rica.puc_cod = RPAD(f.puc_ret_ica, 20, '0') "
    "LEFT JOIN mae_puc arta ON arta.empresa = a.empresa AND arta.puc_ano = 2026 "
    "AND arta.puc_cod = RPAD(f.puc_ant_renta, 20, '0') "
    "LEFT JOIN mae_puc aiva ON aiva.empresa = a.empresa AND aiva.puc_ano = 2026 "
    "AND aiva.puc_cod = RPAD(f.puc_ant_iva, 20, '0') "
    "LEFT JOIN mae_puc aica ON aica.empresa = a.empresa AND aica.puc_ano = 2026 "
    "AND aica.puc_cod = RPAD(f.puc_ant_ica, 20, '0') "
    "LEFT JOIN mae_puc rivars ON rivars.empresa = a.empresa AND rivars.puc_ano = 2026 "
    "AND rivars.puc_cod = RPAD(f.puc_ret_iva_rs, 20, '0') "
    "WHERE a.empresa = 1 AND a.art_codigo = '?' LIMIT 1";

std::string cuentasArt(const std::string& codigo) {
  const std::string_view sql = kCuentasArt;
  const std::size_t marca = sql.find('?');
  std::string r(sql.substr(0, marca));
  r += codigo;
  r += sql.substr(marca + 1);
  return r;
}

// kCuentasArt answers what the form's routine answers for every product, or
// the bench measures nothing.
void mismasCuentas() {
  MYSQL* m = bench::rawConnect(kDatabase);
  bool iguales = true;
  for (int i = 1; i <= kProductos; ++i) {
    std::string codigo = "P";
    codigo += std::to_string(i);
    std::string llamada = "CALL sp_cuentas_art(1, 2026, '";
    llamada += codigo;
    llamada += "')";
    iguales = iguales && bench::rawAnswers(m, llamada) == bench::rawAnswers(m, cuentasArt(codigo));
  }
  mysql_close(m);
  if (!iguales) throw std::runtime_error("la línea base no lee las cuentas de los productos");
}

// The invoice chosen again (it loads and values every row) and row 500's
// quantity typed.
void BM_Devolucion(benchmark::State& state) {
  hl::Headless h;
  auto f = h.open<stock::FRMDEVCOMPR>();
  hl::chooseIndex(*f, "CboCom", 0);
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "800100200");
  hl::focus(*f, "TxtConcepto");
  hl::chooseIndex(*f, "CboFac", 0);
  int n = 0;
  for (auto _ : state) {
    f->MOSTRAR_DETALLES_FACTURA();  // what choosing the invoice runs
    hl::editCell(*f, "TABMOV", 500, 6, ++n % 2 ? "3" : "4");
  }
  state.counters["filas"] = f->grid("TABMOV").rows() - 1;
  benchmark::DoNotOptimize(f->text("TxtTOTAL").value());
  f->close();
}

// The same reads on one raw connection, and the grid's sums (goods, VAT and
// the three withholdings per account) done for the load and for the edit.
void BM_DevolucionCruda(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  int n = 0;
  for (auto _ : state) {
    const std::string sql =
        "SELECT c.cab_suc, c.cab_cen, c.cab_proy, c.cab_zon, c.cab_ven, d.det_cod, "
        "ROUND((ABS(d.det_total) - ABS(d.det_desc_val)) / NULLIF(ABS(d.det_cantidad), 0), 2), "
        "ABS(d.det_total) - d.det_desc_val, d.det_codiva, IFNULL(i.puc_rec, ''), d.det_poriva, "
        "d.det_inciva, d.det_bod, d.det_inv, d.det_ser, d.det_lot, IFNULL(l.lot_lote, ''), "
        "DATE_FORMAT(IFNULL(l.lot_fecven, c.cab_fec), '%Y%m%d'), IFNULL(l.lot_cantidad, "
        "ABS(d.det_cantidad)), IFNULL(s.ser_serie, ''), IFNULL(s.ser_marca, ''), "
        "IFNULL(s.ser_motor, ''), IFNULL(s.ser_chasis, ''), IFNULL(s.ser_color, ''), "
        "IFNULL(s.ser_anof, 0), IFNULL(s.ser_anom, 0) FROM movinv_cab_2026 c JOIN "
        "movinv_det_2026 d ON d.cab_id = c.cab_id LEFT JOIN movinv_lot_2026 l ON l.cab_id = "
        "d.cab_id AND l.det_id = d.det_id LEFT JOIN mae_iva i ON i.empresa = c.empresa AND i.cod "
        "= d.det_codiva LEFT JOIN movinv_ser_2026 s ON s.cab_id = d.cab_id AND s.det_id = "
        "d.det_id WHERE c.empresa = 1 AND c.cab_id = 1 ORDER BY d.det_id, l.lot_id, s.ser_id";
    mysql_real_query(m, sql.data(), sql.size());
    MYSQL_RES* r = mysql_use_result(m);
    std::vector<std::pair<std::string, Decimal>> filas;
    std::vector<Decimal> unitarios;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      filas.emplace_back(row[5], Decimal());
      unitarios.push_back(Decimal::fromString(row[6]));
    }
    mysql_free_result(r);
    bench::rawReadFirst(m,
                        "SELECT COUNT(*) FROM movctb_det_2026 d JOIN movctb_cab_2026 c ON c.id = "
                        "d.mov_id JOIN movinv_cab_2026 i ON i.cab_id = c.mov_origen_id AND "
                        "i.empresa = c.empresa AND i.cab_tip = c.mov_tipo AND i.cab_num = "
                        "c.mov_num WHERE c.empresa = 1 AND c.mov_origen = 'cpr' AND "
                        "c.mov_origen_id = 1 AND d.lmov_tiplin = 'RF'");
    // What earlier returns of the supplier against the invoice sent back, in
    // its year and the next, whose tables do not exist here: the server
    // refuses that one, as it refuses the form's.
    for (const char* y : {"2026", "2027"}) {
      std::string devueltas = "SELECT d.det_cod, d.det_bod, IFNULL(l.lot_lote, '') AS lote, ";
      devueltas += "IFNULL(s.ser_serie, '') AS serie, SUM(-d.det_cantidad) AS cantidad FROM ";
      devueltas += "movinv_det_";
      devueltas += y;
      devueltas += " d JOIN movinv_cab_";
      devueltas += y;
      devueltas += " c ON c.cab_id = d.cab_id JOIN mae_comprobantes m ON m.empresa = c.empresa ";
      devueltas += "AND m.com_cod = c.cab_tip LEFT JOIN movinv_lot_";
      devueltas += y;
      devueltas += " l ON l.cab_id = d.cab_id AND l.det_id = d.det_id LEFT JOIN movinv_ser_";
      devueltas += y;
      devueltas += " s ON s.cab_id = d.cab_id AND s.det_id = d.det_id WHERE c.empresa = 1 AND ";
      devueltas += "c.cab_nit = 800100200 AND m.com_notp = 1 AND c.cab_estado <> 'Anulado' AND ";
      devueltas += "c.cab_ctrl_doc = 'FV' AND c.cab_ctrl_num = 'A-1' GROUP BY d.det_cod, ";
      devueltas += "d.det_bod, lote, serie";
      if (mysql_real_query(m, devueltas.data(), devueltas.size()) != 0) continue;
      MYSQL_RES* r = mysql_store_result(m);
      while (MYSQL_ROW row = mysql_fetch_row(r)) benchmark::DoNotOptimize(row);
      mysql_free_result(r);
    }
    filas[499].second = Decimal(++n % 2 ? 3 : 4);
    std::set<std::string> vistos;
    for (const auto& fila : filas)
      if (!fila.second.isZero() && vistos.insert(fila.first).second)
        bench::rawReadFirst(m, cuentasArt(fila.first));
    // The sums: once for the load (nothing returned) and once for the edit.
    for (int vez = 0; vez < 2; ++vez) {
      std::map<std::string, Decimal> st, base;
      for (std::size_t i = 0; i < filas.size(); ++i) {
        if (vez == 0 || filas[i].second.isZero()) continue;
        const Decimal total = filas[i].second.mul(unitarios[i], 2);
        st["143505"] += total;
        for (const char* k : {"IV", "RF", "RV", "RC"}) base[k] += total;
      }
      Decimal nota;
      for (const auto& [k, v] : base) nota += v.mul(Decimal(19), 2).div(100, 0);
      benchmark::DoNotOptimize(nota);
    }
  }
  mysql_close(m);
}

BENCHMARK(BM_DevolucionCruda)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Devolucion)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("bench_devolucion_compra", [] {
        setUpDatabase();
        mismasCuentas();
      }))
    return 1;
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1u;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  linkageFrmmovcap().modo = "N";
  linkageFrmmovcap().fecha = 20260310u;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const double r = reporter.ratio("BM_Devolucion", "BM_DevolucionCruda"))
    bench::informarObjetivo("bench_devolucion_compra",
                            "la devolución de una compra de 1.000 líneas: cargar la factura y "
                            "cambiar una cantidad",
                            r, reporter.medians.at("BM_Devolucion").first,
                            reporter.medians.at("BM_DevolucionCruda").first,
                            "the same statements by hand, the sums done twice (real time)", 2);
  bench::borrarBase(bench::target(kDatabase));
  return 0;
}
