/*
 * Fills a bench database by SQL that computes each row from its sequence number, so runs of the
 * same size get the same rows. The master rows go in first, then the headers, then the lines. A
 * line works out its header's type from the header number instead of reading it back, so the two
 * statements must keep the same arithmetic.
 */
#pragma once
// A generated year of inventory lines for TeskalPOS's inventory report
// benches: 1M lines (TESKAL_BENCH_LINEAS scales it) in headers of ten lines
// over 2026 at three warehouses, purchases (CO), sales (FP) and transfers
// (TR), 2,000 stock-controlled products in ten families, groups and subgroups.
#include <mysql.h>

#include <string>

#include "bench/bench_server.h"

namespace teskal::bench {

inline void anioInventarioPos(MYSQL* (*conexion)(), const char* database) {
  anioNuevo(conexion, database, "^movinv_[a-z]+_2026$");
  auto ejecutar = [&](const std::string& sql) { rawExecute(conexion(), sql); };
  const long lineas = benchLines();
  // The extra header covers a count that is not a multiple of ten: 25 lines need 3 headers.
  const long cabeceras = lineas / 10 + 1;
  const std::string c = std::to_string(cabeceras);
  ejecutar(
      "INSERT INTO empresas (cod, clasenit, rsocial, nit, dv) VALUES (1, '31', 'Andina', "
      "900123456, 7)");
  ejecutar(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_fac) VALUES (1, 'CO', 'Compra', 1, 1, 0), (1, 'FP', 'Factura punto de venta', 0, 0, 1), "
      "(1, 'TR', 'Traslado', 1, 0, 0)");
  ejecutar(
      "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Principal'), "
      "(1, 2, 'Trastienda'), (1, 3, 'Averías')");
  for (const char* t : {"mae_prod_fam", "mae_prod_gru", "mae_prod_sub"})
    ejecutar(std::string("INSERT INTO ") + t + " (empresa, cod, nombre) " + serie(10) +
             "SELECT 1, CONCAT('C', i), CONCAT('Clase ', i) FROM n");
  ejecutar(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_sub, "
      "art_controlex, art_costo, art_presentacion) " +
      serie(2000) +
      "SELECT 1, CONCAT('P', LPAD(i, 4, '0')), CONCAT('Producto ', i), CONCAT('C', 1 + i % 10), "
      "CONCAT('C', 1 + i % 7 % 10), CONCAT('C', 1 + i % 3), 1, 1000, 'UND' FROM n");
  // The remainder by 4 sets the type: 0 is a purchase, 1 and 2 are sales, 3 is a transfer, the
  // only one given a second warehouse.
  ejecutar(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado, "
      "cab_bod1, crea_usuario) " +
      serie(cabeceras) +
      "SELECT i, 1, ELT(1 + i % 4, 'CO', 'FP', 'FP', 'TR'), i, MAKEDATE(2026, 1) "
      "+ INTERVAL (i * 365 DIV " +
      c + ") DAY, 'Activo', IF(i % 4 = 3, 2, 0), 'bench' FROM n");
  ejecutar(
      "INSERT INTO movinv_det_2026 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) " +
      serie(lineas) +
      "SELECT i, 1 + (i - 1) DIV 10, CONCAT('P', LPAD(1 + i % 2000, 4, '0')), "
      "1 + i % 3, IF((1 + (i - 1) DIV 10) % 4 = 0, 5, -1), 1000, IF((1 + (i - 1) DIV 10) % 4 = 0, "
      "5000, -1000) FROM n");
  // Refreshes the optimizer's statistics after the bulk load.
  ejecutar("ANALYZE TABLE movinv_cab_2026, movinv_det_2026");
}

}  // namespace teskal::bench
