// The other inventory movement print of a 1,000-line voucher with a serial
// and a lot on every line, beside reading the same rows (the type, the
// company, the lines with their header, the counterpart, the delivery, the
// serials, the lots, the accounting entry) with plain Connector/C and writing
// the same bytes to a file. Prints the ratio of the medians at the end (target: within 2x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_impinvotro
// or ./teskal db start && ./build/ci/bin/bench_impinvotro
// It creates and drops the database "teskal_bench_impinvotro".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/impresion_contra_lectura.h"
#include "classes/printkit/clsimpdoc.h"
#include "platform/data/connection.h"

namespace {

using namespace teskal;

constexpr int kLineas = 1'000;
constexpr const char* kDatabase = "teskal_bench_impinvotro";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  bench::empresaClienteProducto(c);
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf, "
      "com_inv_tip_inf) VALUES (1, 'SA', 'SALIDA', 'COMINVOTRO.KWX', 'Nit')");
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_estado) VALUES (1, 1, 'SA', '1', '2026-03-15', 830125447, 'Activo')");
  for (int i = 1; i <= kLineas; ++i) {
    c.execute(
        "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cosuni, det_total, det_comenta) VALUES (?, 1, 'P1', 1, -2, 500, -1000, ?)",
        {i, std::string("Linea ").append(std::to_string(i))});
    c.execute("INSERT INTO movinv_ser_2026 (cab_id, det_id, ser_serie) VALUES (1, ?, ?)",
              {i, std::string("S-").append(std::to_string(i))});
    c.execute(
        "INSERT INTO movinv_lot_2026 (cab_id, det_id, lot_lote, lot_fecven) VALUES "
        "(1, ?, ?, '2027-01-31')",
        {i, std::string("L-").append(std::to_string(i))});
  }
}

std::string imprimir() {
  printkit::CLSIMPDOC clase;
  records::Digits<9> empresa;
  empresa = 1;
  records::Digits<8> fecha;
  fecha = "20260315";
  records::Digits<11> id;
  id = 1;
  records::Text<256> kwd;
  clase.IMPINVOTRO(records::Text<200>(connectionText()), empresa, records::Text<5>("SA"),
                   records::Text<18>("1"), fecha, LINKAGE_LOGO_EMPRESA_T{}, id, kwd);
  return kwd.trimmed();
}

// The rows the print reads, with the same checks: the voucher type and the
// company (both must be there), the voucher's lines with their header, the
// counterpart's name, the delivery data, the serials and the lots of the
// voucher, and its own accounting entry.
constexpr const char* kConsultas[] = {
    "SELECT com_fac_res, com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin, "
    "com_plantillaf, com_plantilla, com_use_kwx, com_kwx_ancho, "
    "ROUND(DATEDIFF(CONVERT(com_fac_ven, DATE), CONVERT(com_fac_fec, DATE)) / 30, 0) "
    "AS vigencia, teskalfsplit(USER(), '@', 1) AS usuario "
    "FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'SA'",
    "SELECT * FROM vempresas WHERE cod = 1",
    "SELECT mc.cab_id, mc.cab_tip, IFNULL(m.com_nom, '') AS com_nom, mc.cab_num, "
    "DATE_FORMAT(mc.cab_fec, '%Y/%m/%d') AS cab_fec, "
    "IFNULL(TIME_FORMAT(mc.cab_hor, '%H%i%s'), '000000') AS cab_hor, mc.cab_estado, "
    "CASE m.com_inv_tip_inf WHEN 'Nit' THEN mc.cab_nit WHEN 'Bodega' THEN mc.cab_bod1 "
    "ELSE 0 END AS cab_nit, IFNULL(m.com_inv_tip_inf, '') AS com_inv_tip_inf, "
    "IF(m.com_inv_tip_inf = 'Bodega', IFNULL(b.nombre, ''), '') AS ter_nombre, mc.cab_odc, "
    "md.det_id, md.det_cod, IFNULL(p.art_nombre, '') AS art_nombre, "
    "ABS(md.det_cantidad) AS det_cantidad, md.det_poriva, md.det_bod, md.det_cosuni, "
    "md.det_desc_por, md.det_desc_val, ABS(md.det_total) AS det_total, "
    "IFNULL(mc.cab_comenta, '') AS cab_comenta, md.det_comenta, mc.cab_suc, mc.cab_cen, "
    "mc.cab_proy FROM movinv_det_2026 md INNER JOIN movinv_cab_2026 mc ON md.cab_id = mc.cab_id "
    "LEFT JOIN mae_productos p ON p.empresa = mc.empresa AND p.art_codigo = md.det_cod "
    "LEFT JOIN mae_comprobantes m ON m.empresa = mc.empresa AND m.com_cod = mc.cab_tip "
    "LEFT JOIN mae_bodegas b ON b.empresa = mc.empresa AND b.cod = mc.cab_bod1 "
    "WHERE mc.empresa = 1 AND mc.cab_id = 1 ORDER BY md.det_id",
    "SELECT IFNULL(teskalfnomter(830125447), '') AS nombre",
    "SELECT ena_emp, ena_nom, ena_dir, ena_tel, ena_ciu, "
    "IFNULL(DATE_FORMAT(ena_fec, '%Y/%m/%d'), '') AS ena_fec, ena_com "
    "FROM movinv_ent_2026 WHERE cab_id = 1 ORDER BY ena_id LIMIT 1",
    "SELECT det_id, ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, ser_anof, ser_anom "
    "FROM movinv_ser_2026 WHERE cab_id = 1 ORDER BY det_id, ser_id",
    "SELECT det_id, lot_lote, IFNULL(DATE_FORMAT(lot_fecven, '%Y/%m/%d'), '') "
    "FROM movinv_lot_2026 WHERE cab_id = 1 ORDER BY det_id, lot_id",
    "SELECT SUM(d.lmov_debito) AS deb, SUM(d.lmov_credito) AS cre, "
    "IFNULL(MAX(ci.cab_comenta), '') AS cab_comenta, MAX(ci.cab_ctrl_doc) AS cab_ctrl_doc, "
    "MAX(ci.cab_ctrl_num) AS cab_ctrl_num, COUNT(*) AS n FROM movctb_det_2026 d "
    "INNER JOIN movctb_cab_2026 cc ON d.mov_id = cc.id "
    "INNER JOIN movinv_cab_2026 ci ON ci.empresa = cc.empresa AND ci.cab_id = cc.mov_origen_id "
    "AND ci.cab_tip = cc.mov_tipo AND ci.cab_num = cc.mov_num "
    "WHERE ci.empresa = 1 AND ci.cab_id = 1 AND d.lmov_tiplin = 'ST'"};

// The type and the company must be there, as the print checks.
constexpr int kDebenTenerFila = 2;

void BM_LecturaYEscritura(benchmark::State& state) {
  const std::string bytes = bench::bytesImpresos(imprimir);  // written once
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    int consulta = 0;
    for (const char* sql : kConsultas) {
      if (mysql_query(m, sql) != 0) {
        state.SkipWithError(mysql_error(m));
        return;
      }
      MYSQL_RES* r = mysql_store_result(m);
      if (consulta++ < kDebenTenerFila && mysql_num_rows(r) == 0) {
        state.SkipWithError("sin tipo o empresa");
        return;
      }
      while (MYSQL_ROW row = mysql_fetch_row(r)) benchmark::DoNotOptimize(row);
      mysql_free_result(r);
    }
    bench::escribirComoImpresion(bytes);
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_Impinvotro(benchmark::State& state) { bench::imprimirPorVueltas(state, imprimir, kLineas); }

BENCHMARK(BM_LecturaYEscritura)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
BENCHMARK(BM_Impinvotro)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  return bench::impresionContraLectura(
      &argc, argv, "bench_impinvotro", kDatabase, setUpDatabase, "BM_Impinvotro",
      "la impresión de otro movimiento de inventario de 1.000 líneas (IMPINVOTRO)", 2);
}
