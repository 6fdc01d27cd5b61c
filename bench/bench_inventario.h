#pragma once
// The generated year of the inventory reports' benches: 1,000 products in
// five families (a minimum on every tenth), five warehouses, headers over
// 2026 with ten lines each over the warehouses, every third header an issue
// (TESKAL_BENCH_LINEAS lines in all, 1M unless told); with `series`, the
// products carry serials and every tenth line one serial with its vehicle
// data (100,000 serial rows for 1M lines).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"

namespace teskal::bench {

inline void generarAnioInventario(const std::string& base, bool series) {
  constexpr int kProductos = 1000;
  constexpr int kLineasPorCabecera = 10;
  baseNueva(base, 2026);
  data::Connection c(connectionText(base));
  c.execute("INSERT INTO empresas (cod, rsocial) VALUES (1, 'Comercial Andina')");
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre) SELECT 1, seq, CONCAT('BODEGA ', seq) FROM "
      "seq_1_to_5");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre) SELECT 1, CONCAT('F', seq), "
      "CONCAT('FAMILIA ', seq) FROM seq_1_to_5");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra) VALUES "
      "(1, 'CM', 'COMPRAS', 1, 1), (1, 'SA', 'SALIDAS', 1, 0)");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_costo, art_pre_vta1, art_can_min, art_serie) SELECT 1, CONCAT('P', seq), "
      "CONCAT('PRODUCTO ', seq), CONCAT('F', 1 + seq % 5), 1, 100, 150, "
      "IF(seq % 10 = 0, 100000, 0), " +
      std::string(series ? "1" : "0") + " FROM seq_1_to_" + std::to_string(kProductos));
  const long long cabeceras = benchLines() / kLineasPorCabecera;
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit) "
      "SELECT seq, 1, IF(seq % 3 = 0, 'SA', 'CM'), seq, '2026-01-01' + INTERVAL (seq * 365 DIV " +
      std::to_string(cabeceras + 1) + ") DAY, 800000000 + seq % 500 FROM seq_1_to_" +
      std::to_string(cabeceras));
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) "
      "SELECT c.cab_id, CONCAT('P', (c.cab_id * 7 + l.seq) % " +
      std::to_string(kProductos) +
      " + 1), 1 + l.seq % 5, IF(c.cab_tip = 'SA', -1, 3), 100 + (c.cab_id % 50), "
      "IF(c.cab_tip = 'SA', -1, 3) * CAST(100 + (c.cab_id % 50) AS SIGNED) FROM movinv_cab_2026 c "
      "JOIN seq_1_to_" +
      std::to_string(kLineasPorCabecera) + " l");
  // A serial on two lines each (in and, now and then, out again).
  if (series)
    c.execute(
        "INSERT INTO movinv_ser_2026 (cab_id, det_id, ser_serie, ser_marca, ser_motor, "
        "ser_chasis, ser_color, ser_anof, ser_anom) SELECT cab_id, det_id, CONCAT('SER', det_id "
        "DIV 20), 'ANDINA', CONCAT('M', det_id), CONCAT('C', det_id), 'ROJO', 2025, 2026 FROM "
        "movinv_det_2026 WHERE det_id % 10 = 0");
  c.execute("ANALYZE TABLE movinv_det_2026, movinv_cab_2026, movinv_ser_2026");
}

// Clicks a title of the reports form's tree, as a person does.
inline void elegirTitulo(SesionReportes& x, const std::string& titulo) {
  for (const auto& n : x.f->tree("TvReportes").nodes())
    if (n.text == titulo && erp::reports::esClaveDeTitulo(n.key)) {
      forms::headless::clickNode(*x.f, "TvReportes", n.key);
      break;
    }
}

// The chosen report once an iteration, its data files removed untimed.
inline void correrInforme(benchmark::State& s, SesionReportes& x) {
  for (auto _ : s) {
    x.generarSinFallos();
    s.PauseTiming();
    x.limpiarArchivos();
    s.ResumeTiming();
  }
}

}  // namespace teskal::bench
