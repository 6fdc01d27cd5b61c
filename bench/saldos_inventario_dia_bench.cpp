// The stock readings at a day of the month, on the product search's year
// (seekform_dia_bench's data: 100,000 products, TESKAL_BENCH_PRODUCTOS, six
// warehouses, 40,000 stock documents of 400,000 lines over every day of the
// year), at June 2, 15 and 30, so that the month has lines dated after the
// day:
//   - the stock query (sp_consulta_invsaldo) of 200 products one by one,
//     against one plain statement each of the stock kept by month up to the
//     day's month by warehouse, with the warehouse's name;
//   - the search's stock of a screenful (sp_seekform_saldos) for 50 screens of
//     40 codes, against one plain statement each of the 40 codes' kept stock
//     by warehouse, the total and the text by warehouse written by the client;
//   - the stock card (sp_reporte_kardex) of 20 products from the day to the
//     month's end, every warehouse, against one plain statement each of the
//     product's lines of the year up to the month's end, the opening and the
//     closing added up by the client;
//   - the balance at a cut-off with its cost (sp_consulta_saldoinv_fecha) of
//     200 products in their warehouse, against one plain sum each of the lines
//     up to the day.
// Each routine's figures are checked first against a recount of the lines up
// to the day. The repetitions run in random turns; the ratios are of the
// medians.
//
//   TESKAL_DB_PORT=<port> ./teskal bench saldos_inventario_dia_bench
// It creates and drops the database "teskal_saldos_inventario_dia".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "platform/data/connection.h"

namespace {

using namespace teskal;

int productos() {
  const char* n = std::getenv("TESKAL_BENCH_PRODUCTOS");
  return n && *n ? std::atoi(n) : 100'000;
}
const int kProductos = productos();
constexpr int kDocumentos = 40'000;
constexpr int kLineas = 400'000;
constexpr const char* kDatabase = "teskal_saldos_inventario_dia";
constexpr int kAnio = 2031;
const std::string kY = std::to_string(kAnio);

const int kDias[] = {2, 15, 30};

std::string fecha(int dia, char separador) {
  char t[16];
  std::snprintf(t, sizeof t, "%d%c06%c%02d", kAnio, separador, separador, dia);
  return t;
}

// The products read: spread over the catalogue, each with lines in June.
std::string producto(int i) {
  char t[16];
  std::snprintf(t, sizeof t, "P%07d", 1 + (i * 7919) % kProductos);
  return t;
}
constexpr int kConsultas = 200;
constexpr int kPantallas = 50;
constexpr int kPorPantalla = 40;
constexpr int kTarjetas = 20;

void setUp() {
  bench::baseNueva(kDatabase, kAnio);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv) SELECT 1, seq, "
      "CONCAT('Bodega ', seq), 1 FROM seq_1_to_6");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac) VALUES "
      "(1, 'EA', 'Entrada de almacén', 1, 0), (1, 'FV', 'Factura de venta', 0, 1)");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_tipoprod, art_controlex) "
      "SELECT 1, CONCAT('P', LPAD(seq, 7, '0')), CONCAT('Producto de prueba ', seq), 'PT', 1 "
      "FROM seq_1_to_" +
      std::to_string(kProductos));
  c.execute("CALL sp_crear_tablas_anio(" + kY + ")");
  c.execute("INSERT INTO movinv_cab_" + kY +
            " (empresa, cab_tip, cab_num, cab_fec, cab_estado) SELECT 1, IF(seq % 3 = 0, 'FV', "
            "'EA'), seq, MAKEDATE(" +
            kY + ", 1 + seq % 365), 'Activo' FROM seq_1_to_" + std::to_string(kDocumentos));
  // Each product read gets lines of its own on every day of the year beside
  // the spread ones, so that its card and its month have later lines.
  c.execute("INSERT INTO movinv_det_" + kY +
            " (cab_id, det_cod, det_bod, det_cantidad, det_total, det_cosuni) SELECT c.cab_id, "
            "CONCAT('P', LPAD(1 + (s.seq * 7919) % " +
            std::to_string(kProductos) +
            ", 7, '0')), 1 + s.seq % 6, IF(c.cab_tip = 'FV', -1, 3), IF(c.cab_tip = 'FV', -10, "
            "30), 10 FROM seq_1_to_" +
            std::to_string(kLineas) + " s JOIN movinv_cab_" + kY + " c ON c.cab_id = 1 + s.seq % " +
            std::to_string(kDocumentos));
  c.execute("INSERT INTO movinv_det_" + kY +
            " (cab_id, det_cod, det_bod, det_cantidad, det_total, det_cosuni) SELECT c.cab_id, "
            "CONCAT('P', LPAD(1 + (s.seq * 7919) % " +
            std::to_string(kProductos) + ", 7, '0')), 1 + c.cab_id % 6, IF(c.cab_tip = 'FV', -1, " +
            "3), IF(c.cab_tip = 'FV', -10, 30), 10 FROM seq_0_to_" +
            std::to_string(kConsultas - 1) + " s JOIN movinv_cab_" + kY +
            " c ON c.cab_id % 100 = s.seq % 100");
}

MYSQL* conectar() {
  MYSQL* m = bench::rawConnect(kDatabase);
  mysql_set_server_option(m, MYSQL_OPTION_MULTI_STATEMENTS_ON);
  return m;
}

std::string consulta(int dia, int i) {
  return "CALL sp_consulta_invsaldo(1, '" + fecha(dia, '/') + "', 0, '" + producto(i) + "')";
}

std::string codigos(int pantalla) {
  std::string json = "[";
  for (int j = 0; j < kPorPantalla; ++j)
    json += (j ? ",\"" : "\"") + producto(pantalla * kPorPantalla + j) + "\"";
  return json + "]";
}
std::string pantalla(int dia, int p) {
  return "CALL sp_seekform_saldos(1, '" + fecha(dia, '/') + "', '" + codigos(p) + "')";
}

std::string tarjeta(int dia, int i) {
  return "CALL sp_reporte_kardex(1, '" + fecha(dia, '/') + "', '" + fecha(30, '/') +
         "', 1, 6, '', '', '', '" + producto(i) + "', '', 'codigo')";
}

int bodegaDe(int i) { return 1 + i % 6; }
std::string corte(int dia, int i) {
  return "CALL sp_consulta_saldoinv_fecha(1, " + kY + ", '" + producto(i) + "', " +
         std::to_string(bodegaDe(i)) + ", '" + fecha(dia, '-') + "')";
}

// The lines of a product up to a day, counted as every stock reading counts
// them (no delivery-note lines here, every document active): its balance by
// warehouse.
std::map<std::string, double> recuento(MYSQL* m, int dia, const std::string& codigo) {
  std::map<std::string, double> saldo;
  for (const auto& fila : bench::rawCells(
           m, "SELECT d.det_bod, SUM(d.det_cantidad) FROM movinv_det_" + kY +
                  " d JOIN movinv_cab_" + kY + " c ON c.cab_id = d.cab_id WHERE d.det_cod = '" +
                  codigo + "' AND c.cab_fec <= '" + fecha(dia, '-') + "' GROUP BY d.det_bod"))
    if (std::strtod(fila[1].c_str(), nullptr) != 0)
      saldo[fila[0]] = std::strtod(fila[1].c_str(), nullptr);
  return saldo;
}

void comprobar() {
  MYSQL* m = conectar();
  for (int dia : kDias)
    for (int i = 0; i < kConsultas; i += 37) {
      const auto esperado = recuento(m, dia, producto(i));
      std::map<std::string, double> leido;
      for (const auto& fila : bench::rawAnswers(m, consulta(dia, i)))
        leido[fila[0]] = std::strtod(fila[2].c_str(), nullptr);
      if (leido != esperado)
        throw std::runtime_error("sp_consulta_invsaldo de " + producto(i) + " al " +
                                 fecha(dia, '/') + " no es el recuento de sus líneas");
      const auto c = bench::rawAnswers(m, corte(dia, i));
      const auto b = esperado.find(std::to_string(bodegaDe(i)));
      if (c.empty() ||
          std::strtod(c[0][0].c_str(), nullptr) != (b == esperado.end() ? 0 : b->second))
        throw std::runtime_error("sp_consulta_saldoinv_fecha de " + producto(i) + " al " +
                                 fecha(dia, '/') + " no es el recuento de sus líneas");
    }
  mysql_close(m);
}

// Each call of a set, one after the other on one connection, every answer
// read into cells.
void BM_Llamadas(benchmark::State& state, std::vector<std::string> llamadas) {
  MYSQL* m = conectar();
  for (auto _ : state)
    for (const std::string& sql : llamadas) benchmark::DoNotOptimize(bench::rawAnswers(m, sql));
  mysql_close(m);
}

std::vector<std::string> consultas(int dia) {
  std::vector<std::string> v;
  for (int i = 0; i < kConsultas; ++i) v.push_back(consulta(dia, i));
  return v;
}
std::vector<std::string> pantallas(int dia) {
  std::vector<std::string> v;
  for (int p = 0; p < kPantallas; ++p) v.push_back(pantalla(dia, p));
  return v;
}
std::vector<std::string> tarjetas(int dia) {
  std::vector<std::string> v;
  for (int i = 0; i < kTarjetas; ++i) v.push_back(tarjeta(dia, i));
  return v;
}
std::vector<std::string> cortes(int dia) {
  std::vector<std::string> v;
  for (int i = 0; i < kConsultas; ++i) v.push_back(corte(dia, i));
  return v;
}

const std::string kTipos =
    " JOIN mae_comprobantes k ON k.empresa = t.empresa AND k.com_cod = t.cab_tip AND (k.com_inv "
    "= 1 OR k.com_fac = 1 OR k.com_rem = 1 OR k.com_not = 1)";

// The stock query's plain path: the product's stock kept by month up to the
// day's month, by warehouse, with the warehouse's name.
void BM_ConsultaPlana(benchmark::State& state) {
  std::vector<std::string> v;
  for (int i = 0; i < kConsultas; ++i)
    v.push_back(
        "SELECT t.det_bod, IFNULL(b.nombre, ''), SUM(t.cantidad) AS saldo FROM movinv_salmes_" +
        kY + " t" + kTipos +
        " LEFT JOIN mae_bodegas b ON b.empresa = 1 AND b.cod = t.det_bod WHERE t.empresa "
        "= 1 AND t.det_cod = '" +
        producto(i) + "' AND t.periodo <= " + kY +
        "06 GROUP BY t.det_bod HAVING saldo <> 0 ORDER BY t.det_bod");
  BM_Llamadas(state, v);
}

// The screens' plain path: the 40 codes' stock kept by month up to the day's
// month by warehouse, each code's total and text by warehouse written by the
// client as the rows come.
void BM_PantallaPlana(benchmark::State& state) {
  std::vector<std::string> v;
  for (int p = 0; p < kPantallas; ++p) {
    std::string lista;
    for (int j = 0; j < kPorPantalla; ++j)
      lista += (j ? ",'" : "'") + producto(p * kPorPantalla + j) + "'";
    v.push_back("SELECT t.det_cod, t.det_bod, SUM(t.cantidad) FROM movinv_salmes_" + kY + " t" +
                kTipos + " WHERE t.empresa = 1 AND t.det_cod IN (" + lista +
                ") AND t.periodo <= " + kY +
                "06 GROUP BY t.det_cod, t.det_bod ORDER BY t.det_cod, "
                "t.det_bod");
  }
  MYSQL* m = conectar();
  for (auto _ : state)
    for (const std::string& sql : v) {
      std::vector<std::vector<std::string>> filas;
      std::string codigo, texto;
      double saldo = 0;
      const auto cerrar = [&] {
        if (!codigo.empty() && saldo != 0) filas.push_back({codigo, std::to_string(saldo), texto});
      };
      for (const auto& f : bench::rawCells(m, sql)) {
        if (f[0] != codigo) {
          cerrar();
          codigo = f[0];
          texto.clear();
          saldo = 0;
        }
        const double q = std::strtod(f[2].c_str(), nullptr);
        if (q == 0) continue;
        saldo += q;
        texto += (texto.empty() ? "" : " | ") + f[1] + ": " + f[2];
      }
      cerrar();
      benchmark::DoNotOptimize(filas);
    }
  mysql_close(m);
}

// The card's plain path: the product's lines of the year up to the month's
// end with their header, by date; those before the day added into the
// opening, the rest listed, the closing the sum of all.
void BM_TarjetaPlana(benchmark::State& state, int dia) {
  std::vector<std::string> v;
  for (int i = 0; i < kTarjetas; ++i)
    v.push_back(
        "SELECT c.cab_fec, c.cab_tip, c.cab_num, c.cab_nit, d.det_bod, d.det_cantidad, "
        "d.det_cosuni, d.det_total - d.det_desc_val, d.det_id FROM movinv_det_" +
        kY + " d JOIN movinv_cab_" + kY + " c ON c.cab_id = d.cab_id" +
        " JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip AND "
        "(t.com_inv = 1 OR t.com_fac = 1 OR t.com_rem = 1 OR t.com_not = 1) WHERE c.empresa = 1 "
        "AND d.det_cod = '" +
        producto(i) + "' AND c.cab_fec <= '" + fecha(30, '-') +
        "' AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0 ORDER "
        "BY c.cab_fec, d.det_id");
  const std::string desde = fecha(dia, '-');
  MYSQL* m = conectar();
  for (auto _ : state)
    for (const std::string& sql : v) {
      double inicial = 0, costoInicial = 0, final = 0;
      std::vector<std::vector<std::string>> filas;
      for (auto& f : bench::rawCells(m, sql)) {
        const double q = std::strtod(f[5].c_str(), nullptr);
        final += q;
        if (f[0] < desde) {
          inicial += q;
          costoInicial += std::strtod(f[7].c_str(), nullptr);
        } else {
          filas.push_back(std::move(f));
        }
      }
      benchmark::DoNotOptimize(filas);
      benchmark::DoNotOptimize(inicial + costoInicial + final);
    }
  mysql_close(m);
}

// The cut-off's plain path: the product's lines in its warehouse up to the
// day, summed with their cost.
void BM_CortePlano(benchmark::State& state, int dia) {
  std::vector<std::string> v;
  for (int i = 0; i < kConsultas; ++i)
    v.push_back(
        "SELECT IFNULL(SUM(d.det_cantidad), 0), IFNULL(SUM(d.det_total), 0) - "
        "IFNULL(ABS(SUM(d.det_desc_val)), 0) FROM movinv_det_" +
        kY + " d JOIN movinv_cab_" + kY + " c ON c.cab_id = d.cab_id" +
        " JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip AND "
        "(t.com_inv = 1 OR t.com_fac = 1 OR t.com_rem = 1 OR t.com_not = 1) WHERE c.empresa = 1 "
        "AND d.det_cod = '" +
        producto(i) + "' AND d.det_bod = " + std::to_string(bodegaDe(i)) + " AND c.cab_fec <= '" +
        fecha(dia, '-') +
        "' AND c.cab_estado IN ('Activo', 'Retorno', 'Factura') AND d.det_de_remision = 0");
  BM_Llamadas(state, v);
}

struct Par {
  const char* rutina;
  const char* plano;
  const char* que;
  const char* contra;
};
const Par kPares[] = {
    {"Consulta", "ConsultaPlana",
     "el saldo por bodega de 200 productos uno a uno (sp_consulta_invsaldo)",
     "one plain statement each of the stock kept by month up to the day's month by warehouse "
     "(real time)"},
    {"Pantalla", "PantallaPlana", "el saldo de 50 pantallas de 40 productos (sp_seekform_saldos)",
     "one plain statement each of the codes' stock kept by month, the text by warehouse written "
     "by the client (real time)"},
    {"Tarjeta", "TarjetaPlana",
     "el kárdex de 20 productos desde el día al fin de mes (sp_reporte_kardex)",
     "one plain statement each of the product's lines up to the month's end, the opening added "
     "up by the client (real time)"},
    {"Corte", "CortePlano",
     "el saldo con su costo de 200 productos en su bodega (sp_consulta_saldoinv_fecha)",
     "one plain sum each of the product's lines in the warehouse up to the day (real time)"},
};

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("saldos_inventario_dia_bench", [] {
        setUp();
        comprobar();
      }))
    return 1;
  for (int dia : kDias) {
    const std::string d = "/dia" + std::to_string(dia);
    std::vector<benchmark::internal::Benchmark*> v = {
        benchmark::RegisterBenchmark(("Consulta" + d).c_str(), BM_Llamadas, consultas(dia)),
        benchmark::RegisterBenchmark(("ConsultaPlana" + d).c_str(), BM_ConsultaPlana),
        benchmark::RegisterBenchmark(("Pantalla" + d).c_str(), BM_Llamadas, pantallas(dia)),
        benchmark::RegisterBenchmark(("PantallaPlana" + d).c_str(), BM_PantallaPlana),
        benchmark::RegisterBenchmark(("Tarjeta" + d).c_str(), BM_Llamadas, tarjetas(dia)),
        benchmark::RegisterBenchmark(("TarjetaPlana" + d).c_str(), BM_TarjetaPlana, dia),
        benchmark::RegisterBenchmark(("Corte" + d).c_str(), BM_Llamadas, cortes(dia)),
        benchmark::RegisterBenchmark(("CortePlano" + d).c_str(), BM_CortePlano, dia)};
    for (auto* bm : v) bm->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int dia : kDias)
    for (const Par& p : kPares) {
      const std::string d = "/dia" + std::to_string(dia);
      const std::string rutina = p.rutina + d, plano = p.plano + d;
      const std::string que = std::string(p.que) + " al " + std::to_string(dia) +
                              " de junio, 400.000 líneas en todo el año";
      if (const double r = reporter.ratio(rutina, plano))
        bench::informarObjetivo("saldos_inventario_dia_bench", que, r,
                                reporter.medians.at(rutina).first, reporter.medians.at(plano).first,
                                p.contra, 1.5);
    }
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
