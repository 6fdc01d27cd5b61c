// The electronic payroll's XML of a month against the same rows written by
// batched statements: a month's document of 2,000 employees
// (TESKAL_BENCH_EMPLEADOS), each with its basic pay, transport aid, two hours
// lines, health, pension and total, built by GENXML as the payroll form calls
// it (sp_fe_genxmlnom in one transaction, rolled back after each run so every
// run numbers and builds anew), against the records that build leaves (read
// once at start-up from a build rolled back) written with the raw client
// calls: the counter taken under lock and moved by the month's documents, the
// records in multi-row inserts, the header marked, in one transaction rolled
// back the same way. Prints the ratio (target: within 1.5x).
//
// Run it against a private server, in a Release build:
//   ./teskal db start && ./build/ci/bin/bench_nomina_electronica
// It creates and drops the database "teskal_bench_nomina_fe".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/comprobante_plano.h"
#include "bench/formulario_contra_raw.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"

namespace {

using namespace teskal;

constexpr const char* kDatabase = "teskal_bench_nomina_fe";

int empleados() {
  const char* n = std::getenv("TESKAL_BENCH_EMPLEADOS");
  return n && *n ? std::atoi(n) : 2'000;
}

std::uint64_t documento_ = 0;

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2030);
  data::Connection c(bench::connectionText(kDatabase));
  const std::string n = std::to_string(empleados());
  c.execute(
      "INSERT INTO empresas (cod, nit, dv, rsocial, direccion, departamento, municipio) VALUES "
      "(1, 900765432, 1, 'EMPRESA DE PRUEBA S.A.S.', 'CALLE 1', '11', '001')");
  c.execute(
      "INSERT INTO fe_config (empresa, fe_sw_id_nom, fe_sw_amb_nom) VALUES (1, 'sw-nomina', '2')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_nom_liq, com_fac_pref, "
      "com_fac_ini, com_fac_fin) VALUES (1, 'NM', 'NÓMINA', 1, 'NE', 1, 99999999)");
  c.execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_nat, "
      "nconc_tipo_val, nconc_horas_base, nconc_recargo) VALUES (1, 1, 'SUELDO', 'DEV', '+', 'V', "
      "0, ''), (1, 2, 'AUXILIO', 'DEV', '+', 'V', 0, ''), (1, 10, 'HED', 'DEV', '+', 'H', 100, "
      "'RECARGO-EXTRA-DIURNA'), (1, 11, 'HRN', 'DEV', '+', 'H', 0, 'RECARGO-NOCTURNO'), (1, 50, "
      "'SALUD', 'DED', '-', 'V', 0, ''), (1, 51, 'PENSION', 'DED', '-', 'V', 0, ''), (1, 99, "
      "'NETO', 'NETO', '+', 'V', 0, '')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, TER_1APELLIDO, "
      "TER_DIR, TER_DEPTO, TER_MUNI) SELECT 10000000 + seq, '13', CONCAT('EMPLEADO ', seq), "
      "'NOMBRE', CONCAT('APELLIDO', seq), 'CALLE 2', '11', '001' FROM seq_1_to_" +
      n);
  c.execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, val_sal, tip_contrato, fec_ini, "
      "bco_num) SELECT 1, 10000000 + seq, 2000000, 'I', '2028-01-01', CONCAT('CTA', seq) FROM "
      "seq_1_to_" +
      n);
  c.execute(
      "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha) "
      "VALUES (1, 2030, 'Electronica', 3, '2030-03-31')");
  documento_ = c.lastIdentity();
  c.execute(
      "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_conc, det_tmov, det_fecini, "
      "det_dias, det_can, det_valtot) SELECT ?, 10000000 + s.seq, l.conc, l.tmov, '2030-03-10', "
      "l.dias, l.can, l.valor FROM seq_1_to_" +
          n +
          " s JOIN (SELECT 1 conc, 'S' tmov, 30 dias, 1 can, 2000000 valor UNION ALL SELECT 2, "
          "'S', 30, 1, 200000 UNION ALL SELECT 10, 'S', 0, 2, 21740 UNION ALL SELECT 11, 'S', 0, "
          "3, 9130 UNION ALL SELECT 50, 'R', 0, 1, 80000 UNION ALL SELECT 51, 'R', 0, 1, 80000 "
          "UNION ALL SELECT 99, 'T', 30, 0, 1970870) l",
      {documento_});
}

std::uint64_t documento() {
  if (documento_ == 0) {
    data::Connection c(bench::connectionText(kDatabase));
    data::Recordset rs(c, "SELECT MAX(cab_id) FROM nom_liqempl_cab");
    documento_ = static_cast<std::uint64_t>(rs[0].int64());
  }
  return documento_;
}

// --- as the payroll form has it built ---------------------------------------------

void BM_Formulario(benchmark::State& state) {
  data::Connection c(bench::connectionText(kDatabase));
  const std::uint64_t doc = documento();
  long long registros = 0;
  for (auto _ : state) {
    data::Transaction tx(c);
    // The PIN as GENXML hands it over, opened from the settings.
    c.execute("CALL sp_fe_genxmlnom(1, ?, 0, 0, '24680')", {doc});
    data::Recordset rs(c, "SELECT COUNT(*) FROM movinv_cab_fe WHERE fe_xml_ok = 1");
    registros = rs[0].int64();
    rs.close();
    tx.rollback();
  }
  if (registros != empleados()) throw std::runtime_error("registros: " + std::to_string(registros));
  state.counters["documentos"] = static_cast<double>(registros);
}

// --- raw Connector/C: the same records written ------------------------------------

// The records' columns the build writes, in the order the baseline inserts them.
constexpr const char* kColumnas =
    "empresa, cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit, fe_nom_tipo, crea_fecha, fe_xml, "
    "fe_xml_ok, fe_cufe, fe_qr_txt, img_nom, pdf_nom, fe_xml_nom, fe_nom_fecgen, fe_dian_trackid, "
    "fe_final";

// The month's records as a build leaves them, as the VALUES rows of an insert
// (escaped once here, as a client holding its rows would send them).
std::vector<std::string> registros() {
  MYSQL* m = bench::rawConnect(kDatabase);
  bench::rawExecute(m, "START TRANSACTION");
  bench::rawExecute(m,
                    "CALL sp_fe_genxmlnom(1, " + std::to_string(documento()) + ", 0, 0, '24680')");
  const auto filas = bench::filas(m, std::string("SELECT ") + kColumnas +
                                         " FROM movinv_cab_fe WHERE fe_xml_ok = 1 ORDER BY id");
  bench::rawExecute(m, "ROLLBACK");
  std::vector<std::string> valores = bench::comoValores(m, filas);
  mysql_close(m);
  return valores;
}

void BM_Raw(benchmark::State& state) {
  static const std::vector<std::string> valores = registros();
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string doc = std::to_string(documento());
  std::size_t escritos = 0;
  for (auto _ : state) {
    bench::rawExecute(m, "START TRANSACTION");
    bench::filas(m,
                 "SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'NM' FOR "
                 "UPDATE");
    bench::rawExecute(m, "UPDATE sys_numeracion SET prox = prox + " +
                             std::to_string(valores.size()) +
                             " WHERE empresa = 1 AND com_cod = 'NM'");
    escritos = bench::insertarPorLotes(m, "movinv_cab_fe", kColumnas, valores);
    bench::rawExecute(m, "UPDATE nom_liqempl_cab SET cab_electronica = 1 WHERE cab_id = " + doc);
    bench::rawExecute(m, "ROLLBACK");
  }
  mysql_close(m);
  if (escritos != valores.size() || escritos != static_cast<std::size_t>(empleados()))
    throw std::runtime_error("registros escritos: " + std::to_string(escritos));
  state.counters["documentos"] = static_cast<double>(escritos);
}

BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(
      &argc, argv, "bench_nomina_electronica", kDatabase, setUpDatabase, "sp_fe_genxmlnom (GENXML)",
      "the same records written by batched statements (real time)", 1.5);
}
