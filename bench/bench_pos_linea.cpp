// Product entry on the point of sale's screen, headless, at the first line
// of a sale and at its 200th: the code typed and Enter (the product record of
// sp_datos_art, the stock through TRAESALDO, the cost in force through
// sp_costo_vigente, the work rows in one transaction, both grids and the
// totals), beside a plain client doing the same reads and inserts on one raw
// connection: the product's record in one plain statement, the cost in force
// walked in the client over plain selects of the same lines, and the same
// TRAESALDO reads, on a connection of its own.
// 21 sales a side and line (Google Benchmark: a sale's lines before the
// measured one typed untimed, the sale cleared untimed, the four
// measurements' repetitions in random turns); printed are the ratios of the
// medians of their line-1 and line-200 times (targets: within 2x of the
// plain client, line 200 within 1.2x of line 1).
//
// The screen starts as at the till (record file, login, the cashier's own
// account), so the server must take TCP logins; run it on the run command's:
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_pos_linea
// It creates and drops the database "teskal_bench_pos" and its accounts.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/documento/traesaldo.h"
#include "common/records/pos_records.h"
#include "common/session/conexion_settings.h"
#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/files.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "pos/conexion_pos.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;
namespace fs = std::filesystem;

constexpr const char* kDatabase = "teskal_bench_pos";
constexpr const char* kCajero = "benchcajero";
constexpr const char* kIngreso = "BenchIngreso";  // never a user's id: not lower case
constexpr const char* kClave = "Bench.Pos.2026";
constexpr int kLineas = 200;
constexpr int kVentas = 21;
const char* const kProductos[] = {"P1", "P2", "P3", "P4"};

std::string anio;
std::string hoy;  // the server's date, the screen's working date

void setUpDatabase(data::Connection& c) {
  c.execute("DROP USER IF EXISTS ?@'%'", {std::string(kCajero)});
  c.execute("DROP USER IF EXISTS ?@'%'", {std::string(kIngreso)});
  c.execute("CALL sp_crear_tablas_anio(" + anio + ")");
  c.execute("INSERT INTO empresas (cod, clasenit, rsocial, tipo) VALUES (1, '31', 'BENCH', 'x')");
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (222222222222, 'VARIOS')");
  c.execute(
      "INSERT INTO mae_zonas (empresa, cod, nombre, sucursal, centro) VALUES (1, 'Z1', 'C', "
      "'S01', 'C01')");
  c.execute(
      "INSERT INTO mae_cajapos (id, empresa, caja_fac, caja_ter, caja_zon, caja_bod) VALUES "
      "('CAJA01', 1, 'FV', 222222222222, 'Z1', 1)");
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdes, puc_inv, puc_cos, "
      "puc_ant_renta, puc_ant_iva, puc_ant_ica) VALUES (1, 'F1', 'F', '413505', '417505', "
      "'143505', '613505', '135515', '135517', '135518')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, "
      "com_inv_tip_doc) VALUES (1, 'EI', 'ENTRADAS', 1, 0, 'Entrada'), (1, 'FV', 'FACTURA', 0, "
      "1, '')");
  c.execute("INSERT INTO movinv_cab_" + anio +
            " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES (1, 1, 'EI', CURDATE(), "
            "'Activo')");
  for (const char* p : kProductos) {
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_iva, art_inc_iva, art_pre_vta1) VALUES (1, ?, ?, 'F1', 1, '19', 1, 2380)",
        {std::string(p), std::string("PRODUCTO ") + p});
    c.execute("INSERT INTO movinv_det_" + anio +
                  " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES (1, ?, 1, 1000000, "
                  "500000000)",
              {std::string(p)});
  }
  c.execute("INSERT INTO usuarios (id, nombre, clave, tipo, nit) VALUES (?, 'CAJERO', ?, 'A', 0)",
            {std::string(kCajero), common::hashPassword(kClave)});
  c.execute("CALL SP_MANTENER_USUARIO('N', ?, ?, ?, '')",
            {std::string(kCajero), common::accountPasswordHash(kClave), std::string(kDatabase)});
  c.execute("CREATE USER ?@'%' IDENTIFIED VIA ed25519 USING ?",
            {std::string(kIngreso), common::accountPasswordHash(kClave)});
  c.execute("CALL SP_CUENTA_INGRESO(?)", {std::string(kIngreso)});
}

void escribirRegistro(long long puerto) {
  pos::TeskalCONEX001POS_T r;
  r.llave = "1";
  common::codificarCampo(r.driver, "{MariaDB ODBC 3.1 Driver}");
  common::codificarCampo(r.servidor, "127.0.0.1");
  common::codificarCampo(r.puerto, std::to_string(puerto));
  common::codificarCampo(r.basedatos, kDatabase);
  common::codificarCampo(r.usuario, kIngreso);
  common::codificarCampo(r.clave, kClave);
  common::codificarCampo(r.caja, "CAJA01");
  std::string imagen;
  (void)teskal::os::KeyedFile(pos::kArchivoConexionPos, pos::kFormatoConexionPos)
      .image({*teskal::os::encodeRecord(r)}, imagen);
  std::error_code ec;
  if (!teskal::os::writeFile(pos::kArchivoConexionPos, imagen, ec))
    throw std::runtime_error(ec.message());
}

// Line `i` of a sale on the screen: its code typed and Enter.
void lineaEnPantalla(pos::MNUPOS& f, int i) {
  hl::type(f, "TxtProducto", kProductos[i % 4]);
  hl::press(f, forms::vk::kReturn);
}

// The screen as the till opens it (the record file, the login), for every
// repetition.
std::shared_ptr<pos::MNUPOS> pantalla;

// A sale's lines up to line `hasta` on the screen, the last one timed; the
// sale cleared untimed.
void BM_Pantalla(benchmark::State& state, int hasta) {
  pos::MNUPOS& f = *pantalla;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i < hasta; ++i) lineaEnPantalla(f, i);
    state.ResumeTiming();
    lineaEnPantalla(f, hasta);
    state.PauseTiming();
    hl::click(f, "CMD-NUEVO");
    state.ResumeTiming();
  }
}

// The product's record as the till reads it, in one plain statement: the
// product by its code, its VAT, the accounts of the first of its subgroup,
// group and family that keeps them, those accounts' rates in the year's
// chart, and whether its cost is fixed.
const char* const kCuentasArt[] = {"puc_compra",  "puc_cdev",    "puc_cdes",      "puc_ret_renta",
                                   "puc_ret_iva", "puc_ret_ica", "puc_ingreso",   "puc_vdev",
                                   "puc_vdes",    "puc_inv",     "puc_cos",       "puc_ant_renta",
                                   "puc_ant_iva", "puc_ant_ica", "puc_ret_iva_rs"};
const char* const kTasasArt[][2] = {{"rrta", "puc_ret_renta"},   {"riva", "puc_ret_iva"},
                                    {"rica", "puc_ret_ica"},     {"arta", "puc_ant_renta"},
                                    {"aiva", "puc_ant_iva"},     {"aica", "puc_ant_ica"},
                                    {"rivars", "puc_ret_iva_rs"}};

std::string datosArt(const std::string& p) {
  std::string cuentas, tasas;
  for (const char* c : kCuentasArt)
    cuentas += std::string(", IFNULL(IF(s.cod IS NOT NULL, s.") + c + ", IF(g.cod IS NOT NULL, g." +
               c + ", m." + c + ")), '') AS " + c;
  for (const auto& t : kTasasArt)
    tasas += std::string(" LEFT JOIN mae_puc ") + t[0] + " ON " + t[0] +
             ".empresa = a.empresa AND " + t[0] + ".puc_ano = " + anio + " AND " + t[0] +
             ".puc_cod = RPAD(IF(s.cod IS NOT NULL, s." + t[1] + ", IF(g.cod IS NOT NULL, g." +
             t[1] + ", m." + t[1] + ")), 20, '0')";
  std::string porcentajes;
  for (const auto& t : kTasasArt)
    porcentajes +=
        std::string(", IFNULL(") + t[0] + ".puc_por, 0), IFNULL(" + t[0] + ".puc_base, 0)";
  return "SELECT a.art_codigo, a.art_nombre, a.art_controlex, a.art_serie, a.art_lote, "
         "a.art_sobremedidas, a.art_iva, IFNULL(i.por, 0), IFNULL(i.puc_des, ''), a.art_inc_iva, "
         "a.art_costo, a.art_pre_vta1, a.art_pre_vta2, a.art_pre_vta3, a.art_pre_vta4, "
         "a.art_pre_vta5, a.art_pre_vta6, a.art_bloq_can, a.art_bloq_pre, IFNULL(i.puc_gen, ''), "
         "IFNULL(i.puc_rs, ''), a.art_si_costofijo, a.art_val_costofijo" +
         cuentas + porcentajes +
         " FROM mae_productos a LEFT JOIN mae_iva i ON i.empresa = a.empresa AND i.cod = a.art_iva"
         " LEFT JOIN mae_prod_sub s ON s.empresa = a.empresa AND s.cod = a.art_sub AND s.contab = 1"
         " LEFT JOIN mae_prod_gru g ON g.empresa = a.empresa AND g.cod = a.art_gru AND g.contab = 1"
         " LEFT JOIN mae_prod_fam m ON m.empresa = a.empresa AND m.cod = a.art_fam" +
         tasas + " WHERE a.empresa = 1 AND a.art_codigo = '" + p + "' LIMIT 1";
}

// The cost in force of product `p` in warehouse 1 today by the re-costing's
// rule, walked by the client over plain selects: the last month-end snapshot
// before this month (else from the first year with movement tables), then
// each year's stock lines in the walk's order, a receipt averaging in at its
// unit cost, kept to 8 decimals.
std::optional<long double> costoVigente(MYSQL* m, const std::string& p, bool fijo,
                                        long double valorFijo) {
  if (fijo) return valorFijo;
  if (bench::rawCells(m, "SELECT 1 FROM mae_bodegas WHERE empresa = 1 AND cod = 1 AND consigna = 1")
          .size())
    return std::nullopt;
  const std::string mes = hoy.substr(0, 6);
  std::string desde = "1000-01-01";
  long double cantidad = 0;
  std::optional<long double> promedio;
  int desdeAnio = 0;
  // The walk starts on the first day of the month after the snapshot's.
  const auto corte = bench::rawCells(
      m,
      "SELECT DATE_ADD(STR_TO_DATE(CONCAT(periodo, '01'), '%Y%m%d'), INTERVAL 1 MONTH), "
      "cantidad, costo FROM inv_costo_saldo WHERE empresa = 1 AND art_codigo = '" +
          p + "' AND bod = 1 AND periodo < " + mes + " ORDER BY periodo DESC LIMIT 1");
  if (!corte.empty()) {
    desde = corte[0][0];
    desdeAnio = std::stoi(desde.substr(0, 4));
    cantidad = std::stold(corte[0][1]);
    if (!corte[0][2].empty()) promedio = std::stold(corte[0][2]);
  }
  const auto anios = bench::rawCells(
      m,
      "SELECT CAST(SUBSTRING(table_name, 12) AS UNSIGNED) FROM information_schema.tables "
      "WHERE table_schema = DATABASE() AND table_name REGEXP '^movinv_det_[0-9]{4}$' ORDER BY 1");
  for (const auto& fila : anios) {
    const int y = std::stoi(fila[0]);
    if (y < desdeAnio || y > std::stoi(anio)) continue;
    const std::string a = std::to_string(y);
    for (const auto& l : bench::rawCells(
             m, "SELECT d.det_cantidad, d.det_cosuni FROM movinv_det_" + a + " d JOIN movinv_cab_" +
                    a +
                    " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND c.cab_estado = 'Activo' "
                    "AND d.det_inv = 1 AND d.det_cantidad <> 0 AND d.det_cod = '" +
                    p + "' AND d.det_bod = 1 AND c.cab_fec >= '" + desde + "' AND c.cab_fec <= '" +
                    hoy +
                    "' AND NOT EXISTS (SELECT 1 FROM mae_comprobantes t WHERE t.empresa = "
                    "c.empresa AND t.com_cod = c.cab_tip AND t.com_inv = 0 AND t.com_fac = 0 "
                    "AND t.com_rem = 0 AND t.com_not = 0) ORDER BY c.cab_fec, c.cab_hor, "
                    "c.cab_id, d.det_cantidad > 0, d.det_id")) {
      const long double q = std::stold(l[0]), c = std::stold(l[1]);
      if (q > 0)
        promedio = cantidad > 0 && promedio
                       ? std::round((cantidad * *promedio + q * c) / (cantidad + q) * 1e8L) / 1e8L
                       : c;
      cantidad += q;
    }
  }
  return promedio;
}

// The same work by hand for line `i`: the product's record, the stock, the
// cost in force, the header with the first line and each line in a
// transaction.
struct AMano {
  MYSQL* m;
  data::Connection saldos;
  std::string id;

  void linea(int i) {
    const std::string p = kProductos[i % 4];
    records::Digits<8> fecha;
    fecha = std::stoull(hoy);
    records::Digits<4> bodega;
    bodega = 1u;
    const auto art = bench::rawCells(m, datosArt(p));
    if (art.empty()) throw std::runtime_error("no existe el producto " + p);
    records::Num<16, 2> saldo, valor;
    records::Digits<16> cosuni;
    records::Text<1> hay("S");
    (void)TRAESALDO(saldos, linkageEmpresa().codigo, fecha, records::Text<20>(p), bodega, saldo,
                    valor, cosuni, records::Digits<11>(), hay);
    benchmark::DoNotOptimize(
        costoVigente(m, p, art[0][21] == "1", art[0][22].empty() ? 0 : std::stold(art[0][22])));
    bench::rawExecute(m, "START TRANSACTION");
    if (i == 1) {
      bench::rawExecute(
          m,
          "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_token, tmp_usuario, "
          "tmp_comp, tmp_numero, tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_proy, "
          "tmp_zon, tmp_ven) VALUES (1, 'pos', 'abcdef0123456789abcdef0123456789', "
          "'benchcajero', 'FV', '', CURDATE(), 222222222222, 'BASE', 'S01', 'C01', '', 'Z1', 0)");
      id = std::to_string(mysql_insert_id(m));
    }
    bench::rawExecute(
        m,
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_cantidad, tmp_cosuni, "
        "tmp_total, tmp_valoru, tmp_valort, tmp_pordesc, tmp_valdesc, tmp_codiva, tmp_poriva, "
        "tmp_inciva, tmp_comenta, tmp_bod, tmp_inv, tmp_ser, tmp_lot, tmp_baseimp) VALUES (" +
            id + ", 0, '" + p + "', 1, 500, 500, 2380, 2380, 0, 0, '19', 19, 1, 'PRODUCTO " + p +
            "', 1, 1, 0, 0, 2000)");
    benchmark::DoNotOptimize(mysql_insert_id(m));
    bench::rawExecute(m, "COMMIT");
  }
};

void BM_AMano(benchmark::State& state, int hasta) {
  AMano a{bench::rawConnect(kDatabase), data::Connection(conexionAdo().texto.trimmed()), {}};
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 1; i < hasta; ++i) a.linea(i);
    state.ResumeTiming();
    a.linea(hasta);
    state.PauseTiming();
    bench::rawExecute(a.m, "DELETE FROM tmp_cabeza WHERE tmp_id = " + a.id);
    state.ResumeTiming();
  }
  mysql_close(a.m);
}

BENCHMARK_CAPTURE(BM_Pantalla, linea1, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kVentas);
BENCHMARK_CAPTURE(BM_Pantalla, linea200, kLineas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kVentas);
BENCHMARK_CAPTURE(BM_AMano, linea1, 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kVentas);
BENCHMARK_CAPTURE(BM_AMano, linea200, kLineas)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kVentas);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  const fs::path carpeta = fs::temp_directory_path() / ("bench-pos-" + std::to_string(getpid()));
  long long puerto = 0;
  try {
    schema::Target t = bench::target(kDatabase);
    bench::borrarBase(t);
    bench::migrar(t);
    data::Connection c(bench::connectionText(kDatabase));
    {
      data::Recordset rs(c,
                         "SELECT YEAR(CURDATE()) AS anio, DATE_FORMAT(CURDATE(), '%Y%m%d') AS hoy, "
                         "@@port AS puerto");
      anio = rs["anio"].str();
      hoy = rs["hoy"].str();
      puerto = rs["puerto"].int64();
    }
    setUpDatabase(c);
    fs::create_directories(carpeta);
    fs::current_path(carpeta);
    escribirRegistro(puerto);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_pos_linea: no se pudo preparar la base de datos (%s): %s\n",
                 bench::socketPath().c_str(), e.what());
    return 1;
  }

  bool fallo = false;
  try {
    pos::registerPosForms();
    hl::Headless h;
    h.script("FRMPWD", [](forms::Form& f) {
      hl::type(f, "TXT-USUARIO", kCajero);
      hl::type(f, "TXT-CLAVE", kClave);
      hl::click(f, "cmd-Aceptar");
    });
    pantalla = std::make_shared<pos::MNUPOS>();
    h.show(pantalla);
    if (!pantalla->isOpen())
      throw std::runtime_error("la pantalla no abrió: " +
                               (h.messages.empty() ? std::string() : h.messages.back().text));
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    fallo = reporter.failed;
    if (!h.messages.empty())
      std::printf("mensajes: %zu, el último: %s\n", h.messages.size(),
                  h.messages.back().text.c_str());
    const auto& t = reporter.medians;
    const std::string lineaN = "BM_Pantalla/linea" + std::to_string(kLineas);
    const std::string manoN = "BM_AMano/linea" + std::to_string(kLineas);
    for (const auto& [a, b, que, contra, objetivo] :
         {std::tuple{std::string("BM_Pantalla/linea1"), std::string("BM_AMano/linea1"),
                     std::string("la línea 1 de una venta en la pantalla del punto de venta"),
                     "a plain client doing the same reads and inserts (real time)", 2.0},
          std::tuple{lineaN, manoN,
                     "la línea " + std::to_string(kLineas) +
                         " de una venta en la pantalla del punto de venta",
                     "a plain client doing the same reads and inserts (real time)", 2.0},
          std::tuple{lineaN, std::string("BM_Pantalla/linea1"),
                     "la línea " + std::to_string(kLineas) + " contra la línea 1 en la pantalla",
                     "the screen's own line 1 (real time)", 1.2}})
      if (const double r = reporter.ratio(a, b))
        bench::informarObjetivo("bench_pos_linea", que, r, t.at(a).first, t.at(b).first, contra,
                                objetivo);
    std::printf("a mano, línea %d / línea 1: %.2fx (medians of %d sales)\n", kLineas,
                reporter.ratio(manoN, "BM_AMano/linea1"), kVentas);
    pantalla->close();
    pantalla.reset();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_pos_linea: %s\n", e.what());
    fallo = true;
  }
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(carpeta);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("DROP USER IF EXISTS ?@'%'", {std::string(kCajero)});
  c.execute("DROP USER IF EXISTS ?@'%'", {std::string(kIngreso)});
  bench::borrarBase(bench::target(kDatabase));
  benchmark::Shutdown();
  return fallo ? 1 : 0;
}
