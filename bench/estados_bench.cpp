// The financial statements on the generated year of bench/libro_generado.h
// (1M lines; TESKAL_BENCH_LINEAS for fewer), its chart given the levels 1, 1,
// 2, 2, headings above its accounts and the accounts of classes 1 to 3 broken
// down by third party, and a NIIF twin (company 2) holding the same year
// carried through the mapping (every account of class 4 into one NIIF
// account). Each run from the reports form as a person runs it (the data
// file written, the report program's stand-in started), against a raw
// grouped aggregate of the same lines rolled up by levels in the client:
//   - "Balance de Prueba con Terceros" of the year, against the lines grouped
//     by account and third party;
//   - "Balance de Prueba Comparativo" at June 15, against both companies'
//     lines to the cut-off grouped by company and account, mapped in the
//     client.
// Goals: within 1.5x each (medians, random turns).
//
//   TESKAL_DB_PORT=<port> ./teskal bench estados_bench
// It creates and drops the database "teskal_bench_estados".
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "bench/bench_main.h"
#include "bench/bench_reportes.h"
#include "bench/bench_server.h"
#include "bench/libro_generado.h"
#include "platform/data/schema.h"
#include "platform/records/decimal.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_estados";

MYSQL* crudo() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void generar() {
  bench::generarLibro(kDatabase, crudo);
  MYSQL* m = crudo();
  bench::planDeEstados(m, ", puc_ter = LEFT(puc_cod, 1) < '4'");
  // The NIIF twin: its chart, class 4 into 499999, and the same year carried over.
  bench::rawExecute(m,
                    "INSERT INTO empresas (cod, rsocial, tipo_ctb, emp_pcga) VALUES "
                    "(1, 'Comercial Andina', 'PCGA', 0), (2, 'Comercial Andina NIIF', 'NIIF', 1)");
  bench::rawExecute(m,
                    "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, "
                    "puc_ma, puc_nat, puc_gru, puc_ter) SELECT 2, puc_ano, puc_cod, puc_desc, "
                    "puc_nom, puc_ma, puc_nat, puc_gru, puc_ter FROM mae_puc WHERE empresa = 1");
  bench::rawExecute(m,
                    "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, "
                    "puc_ma, puc_nat, puc_gru) VALUES (2, 2026, RPAD('499999', 20, '0'), "
                    "'1122', 'INGRESOS NIIF', 'Aux', 'Cre', 'GyP')");
  bench::rawExecute(m,
                    "UPDATE mae_puc SET puc_ctbnalniif = '499999' WHERE empresa = 1 AND "
                    "LEFT(puc_cod, 1) = '4' AND puc_ma = 'Aux'");
  bench::rawExecute(m,
                    "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, "
                    "com_ctb_mov) SELECT 2, com_cod, com_nom, com_ctb, com_ctb_mov FROM "
                    "mae_comprobantes WHERE empresa = 1");
  bench::triggersTotales(m, false);
  bench::rawExecute(m,
                    "INSERT INTO movctb_cab_2026 (id, empresa, mov_tipo, mov_num, mov_fec, "
                    "mov_estado) SELECT id + 10000000, 2, mov_tipo, mov_num, mov_fec, "
                    "mov_estado FROM movctb_cab_2026 WHERE empresa = 1");
  bench::rawExecute(m,
                    "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_cen, "
                    "lmov_proy, lmov_concepto, lmov_debito, lmov_credito) SELECT mov_id + "
                    "10000000, IF(LEFT(lmov_cta, 1) = '4', '499999', lmov_cta), lmov_ter, "
                    "lmov_cen, lmov_proy, lmov_concepto, lmov_debito, lmov_credito FROM "
                    "movctb_det_2026 WHERE mov_id < 10000000");
  bench::rawExecute(m, "ANALYZE TABLE movctb_det_2026, movctb_cab_2026");
  bench::rawExecute(m, "CALL sp_rehacer_totmes(2, 2026)");
  bench::triggersTotales(m, true);
}

bench::SesionReportes& sesion() {
  static bench::SesionReportes s(
      kDatabase, std::filesystem::temp_directory_path() / ("tkest-" + std::to_string(getpid())));
  return s;
}

void correr(benchmark::State& s) {
  for (auto _ : s) {
    sesion().generarSinFallos();
    s.PauseTiming();
    sesion().limpiarArchivos();
    s.ResumeTiming();
  }
}

void BM_BalanceTerceros(benchmark::State& s) {
  sesion().elegir("Balance de Prueba con Terceros");
  sesion().f->text("TxtTer").setText("");
  correr(s);
}

void BM_Comparativo(benchmark::State& s) {
  sesion().elegir("Balance de Prueba Comparativo");
  sesion().f->datePicker("DTPicker1").setValue("2026/06/15");
  correr(s);
}

struct Sumas {
  Decimal ad, ac, d, c;
};

// The chart of `empresa`: padded code to (structure, nature, mapping).
struct Cuenta {
  std::string desc, nat, mapa, nombre;
  bool terceros = false;
};
std::map<std::string, Cuenta> plan(int empresa) {
  std::map<std::string, Cuenta> p;
  for (const auto& f : bench::rawCells(crudo(),
                                       "SELECT puc_cod, puc_desc, puc_nat, "
                                       "puc_ctbnalniif, puc_nom, puc_ter FROM mae_puc "
                                       "WHERE puc_ano = 2026 AND empresa = " +
                                           std::to_string(empresa)))
    p[f[0]] = {f[1], f[2], f[3], f[4], f[5] == "1"};
  return p;
}

std::string relleno(std::string c) {
  c.resize(20, '0');
  return c;
}

// An account's sums added into each of its levels by the chart's structure.
void acumular(std::map<std::string, Sumas>& niveles, const std::map<std::string, Cuenta>& p,
              const std::string& cuenta, const Sumas& x) {
  const auto i = p.find(relleno(cuenta));
  const std::string mascara = i == p.end() ? "" : i->second.desc;
  std::size_t largo = 0;
  const auto sumar = [&](std::size_t n) {
    Sumas& t = niveles[cuenta.substr(0, n)];
    t.ad += x.ad, t.ac += x.ac, t.d += x.d, t.c += x.c;
  };
  for (const char d : mascara) {
    if (d < '1' || d > '9' || largo + static_cast<std::size_t>(d - '0') > cuenta.size()) break;
    largo += static_cast<std::size_t>(d - '0');
    sumar(largo);
  }
  if (largo != cuenta.size()) sumar(cuenta.size());
}

Decimal saldo(const std::map<std::string, Cuenta>& p, const std::string& codigo, Decimal deb,
              Decimal cre) {
  const auto i = p.find(relleno(codigo));
  return i != p.end() && i->second.nat == "Cre" ? cre - deb : deb - cre;
}

void BM_BalanceTercerosRaw(benchmark::State& s) {
  for (auto _ : s) {
    const auto p = plan(1);
    std::map<std::string, std::string> nombres;
    for (const auto& f : bench::rawCells(crudo(), "SELECT TER_NIT, TER_NOMBRE FROM mae_terceros"))
      nombres[f[0]] = f[1];
    bench::rawQuery(
        crudo(),
        "SELECT d.lmov_cta, d.lmov_ter, "
        "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S', d.lmov_debito, 0)), "
        "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S', d.lmov_credito, 0)), "
        "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S', 0, d.lmov_debito)), "
        "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S', 0, d.lmov_credito)) "
        "FROM movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = c.id "
        "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
        "WHERE c.empresa = 1 AND c.mov_estado = 'Activo' "
        "AND c.mov_fec BETWEEN '2026-01-01' AND '2026-12-31' "
        "AND d.lmov_cta BETWEEN '1' AND '99999999999999999999' GROUP BY d.lmov_cta, d.lmov_ter");
    MYSQL_RES* r = mysql_use_result(crudo());
    std::map<std::string, Sumas> niveles;
    std::map<std::pair<std::string, std::string>, Sumas> terceros;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      const Sumas x{Decimal::fromString(row[2]), Decimal::fromString(row[3]),
                    Decimal::fromString(row[4]), Decimal::fromString(row[5])};
      acumular(niveles, p, row[0], x);
      const auto i = p.find(relleno(row[0]));
      if (i != p.end() && i->second.terceros) terceros[{row[0], row[1]}] = x;
    }
    mysql_free_result(r);
    std::size_t filas = 0;
    for (const auto& [codigo, x] : niveles) {
      benchmark::DoNotOptimize(saldo(p, codigo, x.ad + x.d, x.ac + x.c));
      ++filas;
    }
    for (const auto& [clave, x] : terceros) {
      const auto n = nombres.find(clave.second);
      benchmark::DoNotOptimize(n == nombres.end() ? clave.second : n->second);
      benchmark::DoNotOptimize(saldo(p, clave.first, x.ad + x.d, x.ac + x.c));
      ++filas;
    }
    s.counters["filas"] = static_cast<double>(filas);
  }
}

void BM_ComparativoRaw(benchmark::State& s) {
  for (auto _ : s) {
    const auto pcga = plan(1);
    const auto niif = plan(2);
    bench::rawQuery(crudo(),
                    "SELECT c.empresa, d.lmov_cta, SUM(d.lmov_debito), SUM(d.lmov_credito) "
                    "FROM movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = c.id "
                    "WHERE c.empresa IN (1, 2) AND c.mov_estado = 'Activo' "
                    "AND c.mov_fec BETWEEN '2026-01-01' AND '2026-06-15' "
                    "GROUP BY c.empresa, d.lmov_cta");
    MYSQL_RES* r = mysql_use_result(crudo());
    std::map<std::string, Sumas> niveles;  // ad/ac the NIIF books, d/c the PCGA's
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      std::string cuenta = row[1];
      const Decimal deb = Decimal::fromString(row[2]), cre = Decimal::fromString(row[3]);
      if (std::string(row[0]) == "2") {
        acumular(niveles, niif, cuenta, {deb, cre, {}, {}});
        continue;
      }
      const auto i = pcga.find(relleno(cuenta));
      if (i != pcga.end() && !i->second.mapa.empty()) cuenta = i->second.mapa;
      acumular(niveles, niif, cuenta, {{}, {}, deb, cre});
    }
    mysql_free_result(r);
    for (const auto& [codigo, x] : niveles) {
      const Decimal sf = saldo(niif, codigo, x.ad, x.ac), sa = saldo(niif, codigo, x.d, x.c);
      benchmark::DoNotOptimize(sf - sa);
    }
    s.counters["filas"] = static_cast<double>(niveles.size());
  }
}

BENCHMARK(BM_BalanceTerceros)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceTercerosRaw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Comparativo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ComparativoRaw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv,
                    {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=5"});
  if (!bench::preparar("estados_bench", generar)) return 1;
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const char* contra =
      "a raw grouped aggregate of the lines rolled up by levels in the client "
      "(real time)";
  // The size read: the year's lines of the PCGA books (the NIIF twin holds as many).
  const std::string lineas = " (" + bench::lineas(bench::benchLines()) + ")";
  for (auto [medido, base, que] :
       {std::tuple{"BM_BalanceTerceros", "BM_BalanceTercerosRaw",
                   "el balance de prueba con terceros del año" + lineas},
        std::tuple{"BM_Comparativo", "BM_ComparativoRaw",
                   "el balance de prueba comparativo NIIF-PCGA a junio 15" + lineas}})
    if (const double r = reporter.ratio(medido, base))
      bench::informarObjetivo("estados_bench", que, r, reporter.medians.at(medido).first,
                              reporter.medians.at(base).first, contra, 1.5);
  benchmark::Shutdown();
  sesion().f->close();
  std::filesystem::remove_all(sesion().carpeta);
  bench::borrarBase(bench::target(kDatabase));
  mysql_close(crudo());
  return reporter.failed ? 1 : 0;
}
