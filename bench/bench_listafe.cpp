// The electronic-documents desk's list against plain Connector/C: a year of
// electronic invoices of one type (a tenth of TESKAL_BENCH_LINEAS: 100,000 at
// a million), all pending at the authority (state "D"), beside a fifth as many
// of another type, listed by FRMFE's
// MOSTRAR-REGISTROS ("Recargar") into the grid model (headless), against the
// plain statement of the same rows (the form's routine builds its statement
// for each year of the range and runs it prepared) read with the raw client
// calls into strings. Prints the ratio (target: within 1.5x).
//
// Run it against a private server, in a Release build:
//   ./teskal db start && ./build/ci/bin/bench_listafe
// It creates and drops the database "teskal_bench_listafe".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "einvoice/frmfe.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;

const long kDocumentos = teskal::bench::benchLines() / 10;
const long kOtros = kDocumentos / 5;
constexpr int kClientes = 1'000;
constexpr const char* kDatabase = "teskal_bench_listafe";

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("CALL sp_crear_tablas_anio(2030)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_fe_cltec, "
      "com_fac_pref) VALUES (1, 'FV', 'Factura electrónica de venta', 1, 'clave', 'SETP'), "
      "(1, 'FE', 'Factura de exportación', 1, 'clave', 'EXP')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DEPTO, TER_MUNI, TER_EMAIL) SELECT "
      "800000000 + seq, CONCAT('Cliente de prueba número ', seq), '11', '001', "
      "CONCAT('cliente', seq, '@correo.co') FROM seq_1_to_" +
      std::to_string(kClientes));
  c.execute(
      "INSERT INTO movinv_cab_2030 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "crea_usuario) SELECT seq, 1, IF(seq <= " +
      std::to_string(kDocumentos) +
      ", 'FV', 'FE'), seq, '2030-01-01' + INTERVAL (seq % 365) DAY, 800000001 + seq % " +
      std::to_string(kClientes) + ", 'bench' FROM seq_1_to_" +
      std::to_string(kDocumentos + kOtros));
  c.execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, img_nom, fe_xml_ok, fe_firma_ok, "
      "fe_dian_trackid, fe_dian_resp_envio, fe_dian_resp_consulta) SELECT 1, 2030, seq, "
      "CONCAT('fv', LPAD(seq, 10, '0'), '.png'), 1, 1, CONCAT('trk-', seq), "
      "'<SendBillSyncResponse><IsValid>false</IsValid></SendBillSyncResponse>', "
      "'<GetStatusZipResponse><StatusCode>99</StatusCode></GetStatusZipResponse>' "
      "FROM seq_1_to_" +
      std::to_string(kDocumentos + kOtros));
}

// --- through the form ------------------------------------------------------------

void BM_Formulario(benchmark::State& state) {
  forms::headless::Headless h;
  forms::fixToday({2030, 12, 31});
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  auto f = h.open<einvoice::FRMFE>();
  if (!f->isOpen()) throw std::runtime_error("FRMFE no abrió");
  f->text("TxtDesde").setText("20300101");
  f->text("TxtHasta").setText("20301231");
  forms::headless::chooseIndex(*f, "cboCom", 1);  // FV, after the export invoices
  forms::headless::click(*f, "optDian");
  int filas = 0;
  for (auto _ : state) {
    forms::headless::menu(*f, "mnuRecargar");
    filas = f->grid("TABMOV").rows() - 1;
  }
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  if (filas != kDocumentos) throw std::runtime_error("filas: " + std::to_string(filas));
  state.counters["filas"] = filas;
  forms::headless::closeBox(*f);
  forms::fixToday({});
}

// The rows the form lists (FV of 2030 pending at the authority), as a plain
// statement of the year.
constexpr const char* kPlano =
    "SELECT c.cab_id, f.id, c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS cab_fec, "
    "f.cab_ano, IFNULL(r.TER_NIT, c.cab_nit) AS TER_NIT, IFNULL(r.TER_NOMBRE, '') AS TER_NOMBRE, "
    "IFNULL(m.mun_nombre, '') AS mun_nombre, IFNULL(r.TER_EMAIL, '') AS TER_EMAIL, f.img_nom, "
    "f.fe_xml_ok, f.fe_firma_ok, f.fe_dian_ok, f.fe_qr_ok, f.fe_pdf_ok, f.fe_mail_ok, "
    "f.fe_dian_trackid, f.fe_dian_resp_consulta, f.fe_final, f.fe_dian_resp_envio, "
    "c.crea_usuario, IF(c.cab_nit_suc = 0, '', CAST(c.cab_nit_suc AS CHAR)) AS tsuc_cod, "
    "f.fe_dato_firmado, f.fe_dato_zip "
    "FROM movinv_cab_fe f JOIN movinv_cab_2030 c ON c.cab_id = f.cab_id AND f.cab_ano = 2030 "
    "LEFT JOIN mae_terceros r ON r.TER_NIT = c.cab_nit "
    "LEFT JOIN ref_municipios m ON m.mun_departamento = r.TER_DEPTO AND m.mun_codigo = r.TER_MUNI "
    "WHERE f.fe_origen = 'inv' AND c.empresa = 1 AND c.cab_tip = 'FV' "
    "AND c.cab_fec BETWEEN '2030-01-01' AND '2030-12-31' AND f.fe_dian_ok = 0 "
    "ORDER BY cab_fec, cab_num, f.id";

// --- raw Connector/C -------------------------------------------------------------

// `sql` read to the end into strings, every result of it.
void leerCrudo(benchmark::State& state, const char* sql_) {
  MYSQL* m = bench::rawConnect(kDatabase);
  long long filas = 0;
  for (auto _ : state) {
    std::vector<std::vector<std::string>> celdas;
    const std::string sql = sql_;
    if (mysql_real_query(m, sql.data(), sql.size()) != 0) throw std::runtime_error(mysql_error(m));
    filas = 0;
    do {
      MYSQL_RES* r = mysql_use_result(m);
      if (!r) continue;
      const unsigned n = mysql_num_fields(r);
      while (MYSQL_ROW row = mysql_fetch_row(r)) {
        unsigned long* len = mysql_fetch_lengths(r);
        auto& fila = celdas.emplace_back();
        fila.reserve(n);
        for (unsigned i = 0; i < n; ++i)
          fila.emplace_back(row[i] ? std::string(row[i], len[i]) : std::string());
        ++filas;
      }
      mysql_free_result(r);
    } while (mysql_next_result(m) == 0);
    benchmark::DoNotOptimize(celdas);
  }
  mysql_close(m);
  if (filas != kDocumentos) throw std::runtime_error("filas: " + std::to_string(filas));
  state.counters["filas"] = static_cast<double>(filas);
}

void BM_Raw(benchmark::State& state) { leerCrudo(state, kPlano); }

BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(
      &argc, argv, "bench_listafe", kDatabase, setUpDatabase,
      "la lista de un año de documentos electrónicos (FRMFE, MOSTRAR-REGISTROS)",
      "the plain statement of the rows read raw (real time)", 1.5);
}
