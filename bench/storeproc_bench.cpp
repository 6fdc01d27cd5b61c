// The report builder's trial balance ("SP-BALPRU") on the generated year of
// bench/libro_generado.h, its chart given the levels 1, 1, 2, 2 and ledger
// rows above its accounts, March to December: STOREPROC called as a report
// calls it, its rows read and the run deleted, against a raw grouped
// aggregate of the same lines by the same rules (opening: 'S' vouchers or
// before March; the rest as movement) rolled up by levels in the client
// with the chart's names and natures (goal: 1.5x).
//
//   ./teskal db start && ./build/dev/bin/storeproc_bench
// It creates and drops the database "teskal_bench_storeproc".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "bench/libro_generado.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/records/decimal.h"
#include "reporting/storeproc.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_storeproc";

MYSQL* conexion() {
  static MYSQL* m = bench::rawConnect(kDatabase);
  return m;
}

void preparar() {
  bench::generarLibro(kDatabase, conexion);
  bench::rawExecute(conexion(), "UPDATE mae_puc SET puc_desc = '1122', puc_ma = 'Aux'");
  for (const int largo : {1, 2, 4})
    bench::rawExecute(
        conexion(),
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, "
        "puc_ma, puc_nat) SELECT 1, 2026, RPAD(LEFT(puc_cod, " +
            std::to_string(largo) + "), 20, '0'), '1122', CONCAT('Mayor ', LEFT(puc_cod, " +
            std::to_string(largo) + ")), 'May', MIN(puc_nat) FROM mae_puc GROUP BY 3");
}

// One run as a report makes it: STOREPROC, its rows read, the run deleted;
// the number of rows.
std::size_t balanceDelBuilder() {
  static data::Connection lectura(bench::connectionText(kDatabase));
  records::Digits<9> empresa;
  empresa = 1;
  records::Text<50> tabla, clave;
  const std::string refusal =
      reporting::STOREPROC(records::Text<20>("MYSQL"), records::Text<50>("SP-BALPRU"),
                           records::Text<200>(bench::connectionText(kDatabase)), empresa,
                           records::Text<10>("2026/03/01"), records::Text<10>("2026/12/31"),
                           records::Text<20>("0"), records::Text<20>("99999999"),
                           records::Text<20>("BENCH"), records::Text<200>(""), tabla, clave);
  if (!refusal.empty()) throw std::runtime_error(refusal);
  std::size_t filas = 0;
  data::Recordset rs(lectura, "SELECT * FROM " + tabla.trimmed() + " WHERE corrida = ?",
                     {clave.trimmed()});
  for (; !rs.eof(); rs.moveNext()) {
    benchmark::DoNotOptimize(rs["temp_sf"].str());
    ++filas;
  }
  reporting::borrarCorrida(lectura, tabla.trimmed(), clave.trimmed());
  return filas;
}

void BM_Balpru(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s) filas = balanceDelBuilder();
  s.counters["filas"] = static_cast<double>(filas);
}

struct Nivel {
  Decimal antDeb, antCre, deb, cre;
  int nivel = 0;
};

void BM_BalpruRaw(benchmark::State& s) {
  std::size_t filas = 0;
  for (auto _ : s) {
    struct Fila {
      std::string mascara, nombre, naturaleza;
    };
    std::map<std::string, Fila> plan;  // by the chart's padded code
    for (const auto& f : bench::rawCells(conexion(),
                                         "SELECT puc_cod, puc_desc, puc_nom, puc_nat FROM mae_puc "
                                         "WHERE empresa = 1 AND puc_ano = 2026"))
      plan[f[0]] = {f[1], f[2], f[3]};
    bench::rawQuery(
        conexion(),
        "SELECT d.lmov_cta, "
        "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S' OR c.mov_fec < '2026-03-01', d.lmov_debito, 0)), "
        "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S' OR c.mov_fec < '2026-03-01', d.lmov_credito, 0)), "
        "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S' OR c.mov_fec < '2026-03-01', 0, d.lmov_debito)), "
        "SUM(IF(IFNULL(m.com_ctb_mov, 'M') = 'S' OR c.mov_fec < '2026-03-01', 0, d.lmov_credito)) "
        "FROM movctb_cab_2026 c JOIN movctb_det_2026 d ON d.mov_id = c.id "
        "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
        "WHERE c.empresa = 1 AND c.mov_estado = 'Activo' "
        "AND c.mov_fec BETWEEN '2026-01-01' AND '2026-12-31' "
        "AND d.lmov_cta BETWEEN '0' AND '99999999' GROUP BY d.lmov_cta");
    MYSQL_RES* r = mysql_use_result(conexion());
    std::map<std::string, Nivel> niveles;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      const std::string cuenta = row[0];
      std::string codigo = cuenta;
      codigo.resize(20, '0');
      const auto p = plan.find(codigo);
      const std::string mascara = p == plan.end() ? "" : p->second.mascara;
      const Decimal sumas[] = {Decimal::fromString(row[1]), Decimal::fromString(row[2]),
                               Decimal::fromString(row[3]), Decimal::fromString(row[4])};
      std::size_t largo = 0;
      int nivel = 0;
      const auto sumar = [&](std::size_t n) {
        Nivel& x = niveles[cuenta.substr(0, n)];
        if (!x.nivel) x.nivel = nivel;
        x.antDeb += sumas[0];
        x.antCre += sumas[1];
        x.deb += sumas[2];
        x.cre += sumas[3];
      };
      for (const char d : mascara) {
        if (d < '1' || d > '9' || largo + static_cast<std::size_t>(d - '0') > cuenta.size()) break;
        largo += static_cast<std::size_t>(d - '0');
        ++nivel;
        sumar(largo);
      }
      if (largo != cuenta.size()) {
        ++nivel;
        sumar(cuenta.size());
      }
    }
    mysql_free_result(r);
    filas = 0;
    for (const auto& [codigo, x] : niveles) {
      std::string clave = codigo;
      clave.resize(20, '0');
      const auto p = plan.find(clave);
      const bool credito = p != plan.end() && p->second.naturaleza == "Cre";
      const Decimal anterior = credito ? x.antCre - x.antDeb : x.antDeb - x.antCre;
      const Decimal final_ = credito ? anterior + x.cre - x.deb : anterior + x.deb - x.cre;
      benchmark::DoNotOptimize(final_);
      benchmark::DoNotOptimize(p == plan.end() ? codigo : p->second.nombre);
      ++filas;
    }
  }
  // The run's rows (one run, untimed) are what the raw side must give.
  static const std::size_t esperadas = balanceDelBuilder();
  if (filas != esperadas) s.SkipWithError("the raw side's rows differ in number from the run's");
  s.counters["filas"] = static_cast<double>(filas);
}

BENCHMARK(BM_Balpru)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BalpruRaw)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(
      &argc, argv, "storeproc_bench", kDatabase, preparar, "BM_Balpru", "BM_BalpruRaw",
      "el balance de prueba por niveles del año",
      "a raw grouped aggregate of the lines rolled up by levels in the "
      "client (real time)",
      1.5, {"--benchmark_enable_random_interleaving=true", "--benchmark_repetitions=7"});
}
