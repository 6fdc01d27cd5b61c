#pragma once
// TeskalPOS's "Productos" and "Lista de Precios" over 50,000 products
// (TESKAL_BENCH_LINEAS / 20 scales them) in 10 families, 20 groups and 40
// subgroups, with six prices and VAT at 0, 5 and 19 % (a product in 100
// without classification): one listing through the reports form and its data
// file against its statement read raw and its rows written by hand.
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_pos_reportes.h"
#include "bench/bench_server.h"

namespace teskal::bench {

struct ListadoPosBench {
  const char* database;
  const char* titulo;

  MYSQL* conexion() const {
    static MYSQL* m = rawConnect(database);
    return m;
  }
  void generar() const {
    baseNueva(database, 2026);
    MYSQL* m = conexion();
    rawExecute(m, "SET SESSION max_recursive_iterations = 100000000");
    const long productos = benchLines() / 20;
    rawExecute(m,
               "INSERT INTO empresas (cod, clasenit, rsocial, nit, dv) VALUES (1, '31', "
               "'Andina', 900123456, 7)");
    rawExecute(m,
               "INSERT INTO mae_iva (empresa, cod, nombre, por) VALUES (1, '00', 'Excluido', 0), "
               "(1, '05', 'IVA reducido', 5), (1, '19', 'IVA general', 19)");
    rawExecute(m, "INSERT INTO mae_prod_fam (empresa, cod, nombre) " + serie(10) +
                      "SELECT 1, CONCAT('F', i), CONCAT('Familia ', i) FROM n");
    rawExecute(m, "INSERT INTO mae_prod_gru (empresa, cod, nombre) " + serie(20) +
                      "SELECT 1, CONCAT('G', i), CONCAT('Grupo ', i) FROM n");
    rawExecute(m, "INSERT INTO mae_prod_sub (empresa, cod, nombre) " + serie(40) +
                      "SELECT 1, CONCAT('S', i), CONCAT('Subgrupo ', i) FROM n");
    rawExecute(m,
               "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, "
               "art_sub, art_presentacion, art_iva, art_inc_iva, art_costo, art_pre_vta1, "
               "art_pre_vta2, art_pre_vta3, art_pre_vta4, art_pre_vta5, art_pre_vta6, "
               "art_can_min, art_can_max, art_controlex) " +
                   serie(productos) +
                   "SELECT 1, CONCAT('P', LPAD(i, 7, '0')), CONCAT('Producto ', i), "
                   "IF(i % 100 = 0, '', CONCAT('F', 1 + i % 10)), CONCAT('G', 1 + i % 20), "
                   "CONCAT('S', 1 + i % 40), 'Unidad', ELT(1 + i % 3, '00', '05', '19'), i % 4 = "
                   "0, 100 + i % 900, 1000 + i % 9000, 900 + i % 8000, 800 + i % 7000, 700, 600, "
                   "500, i % 50, 100 + i % 500, 1 FROM n");
    rawExecute(m, "ANALYZE TABLE mae_productos");
  }
  SesionPos& sesion() const {
    static SesionPos x(
        database, std::filesystem::temp_directory_path() / ("tkposl-" + std::to_string(getpid())),
        titulo);
    return x;
  }
  void medir(benchmark::State& s) const {
    SesionPos& x = sesion();
    for (auto _ : s) {
      x.generar();
      s.PauseTiming();
      x.limpiar();
      s.ResumeTiming();
    }
  }
  // The statement with the company written in, read raw, each row written by
  // hand as one line.
  void medirRaw(benchmark::State& s, const std::string& sql) const {
    crudoAArchivo(s, conexion(), sql, {"1"}, "tkposl");
  }
};

}  // namespace teskal::bench
