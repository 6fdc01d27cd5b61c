// The e-documents desk's workbook import on a hundredth of TESKAL_BENCH_LINEAS
// of rows (10,000 at a million: 2,000 invoices of five rows, each row a charge
// of an own product at 19 % and its VAT base): read, every product checked,
// and each invoice posted in its own transaction (header, payment, lines and
// their sales values, electronic record, voucher with its receivable, income
// and tax lines, the counter),
// against a raw baseline that reads the same workbook with the same reader,
// reads the product's data once and writes the same rows of each invoice by
// multi-row statements in one transaction per invoice (target: within 2x).
// Prints the ratio of the medians at the end.
//
// Run it against a private server, either the test one:
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/importacion_facturas_bench
// or the run command's: ./teskal db start && ./build/ci/bin/importacion_facturas_bench
// It creates and drops the database "teskal_bench_importacion".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kPorFactura = 5;
const int kFilas = static_cast<int>(teskal::bench::benchLines() / 100 / kPorFactura * kPorFactura);
constexpr int kAnio = 2030;
constexpr const char* kDatabase = "teskal_bench_importacion";

std::string libro() {
  return (std::filesystem::temp_directory_path() / "teskal_bench_importacion.xlsx").string();
}

void setUpDatabase() {
  bench::baseNueva(kDatabase, kAnio);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox, "
      "com_fe_cltec) VALUES (1, 'FE', 'Factura importada', 1, 1, 1, 'bench')");
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240805')");
  c.execute("INSERT INTO mae_prod_fam (empresa, cod, puc_ingreso) VALUES (1, 'VIA', '413595')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_fam) VALUES "
      "(1, 'TKT', 'TIQUETE', '19', 'VIA')");
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_ma, puc_tipo_cxc, "
      "puc_tipo_antc, puc_tipo_fpago) VALUES (1, ?, RPAD('130505', 20, '0'), "
      "'11220000000000000000', 'aux', 1, 0, 1)",
      {kAnio});
  bench::cuentasDeMovimiento(c, 1, kAnio, {"413595", "240805"});
  c.execute("INSERT IGNORE INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900111222, 'CLIENTE')");
  const std::string n;
  teskal::testing::FilasLibro filas{
      {0.0, std::string("Importación"), std::string("TKT"), n, n, n, std::string("TKT")},
      {n, n, n, n, n, n, std::string("Base")}};
  for (int i = 0; i < kFilas; ++i)
    filas.push_back({std::string("900111222"), std::string("Tiquete"), 100.0, n, n, n, 100.0, 19.0,
                     n, n, std::string("AB-").append(std::to_string(i)), std::string("BOG"), n,
                     std::to_string(1 + i / kPorFactura)});
  teskal::testing::escribirXlsx(libro(), filas);
}

// Both sides leave the same: a fifth of the rows of invoices, two lines a row,
// balanced.
bool importadas(benchmark::State& state) {
  state.PauseTiming();
  data::Connection c(bench::connectionText(kDatabase));
  data::Recordset rs(c,
                     "SELECT (SELECT COUNT(*) FROM movinv_cab_2030) = ? AND (SELECT COUNT(*) FROM "
                     "movinv_det_2030) = ? AND (SELECT COUNT(*) FROM movinv_cab_fe) = ? AND "
                     "(SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_2030) = 0 AND "
                     "(SELECT SUM(fpg_valor) FROM movinv_fpg_2030) = ?",
                     {kFilas / kPorFactura, kFilas * 2, kFilas / kPorFactura, kFilas * 238});
  const bool bien = rs.field(std::size_t{0}).int64() == 1;
  // The next repetition starts from none.
  for (const char* t :
       {"movinv_cab_2030", "movinv_det_2030", "movinv_ven_2030", "movinv_fpg_2030", "movinv_cab_fe",
        "movctb_cab_2030", "movctb_det_2030", "movctb_doc_2030", "movctb_bas_2030"})
    c.execute(std::string("DELETE FROM ") + t);
  state.ResumeTiming();
  if (!bien) state.SkipWithError("lo importado no es lo del libro");
  return bien;
}

std::string literal(MYSQL* m, const std::string& texto) {
  std::string out(texto.size() * 2 + 3, '\0');
  out[0] = '\'';
  const unsigned long n = mysql_real_escape_string(m, out.data() + 1, texto.data(), texto.size());
  out.resize(n + 1);
  return out + '\'';
}

unsigned long long ultimo(MYSQL* m) { return mysql_insert_id(m); }

// The type's counter locked and read, once the caller may work in the
// company (an administrator, a user with the company, an account with global
// privileges).
constexpr const char* kNumeroPlano =
    "SELECT s.prox AS numero FROM sys_numeracion s WHERE s.empresa = 1 AND s.com_cod = 'FE' AND "
    "(EXISTS (SELECT 1 FROM usuarios WHERE id = LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) "
    "AND tipo = 'A') OR EXISTS (SELECT 1 FROM usu_permisos WHERE empresa = 1 AND id = "
    "LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) AND op_tipo = 'emp') OR EXISTS (SELECT 1 "
    "FROM mysql.global_priv WHERE User = LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) AND "
    "JSON_VALUE(Priv, '$.access') <> '0')) FOR UPDATE";

// The counter moved past an imported number ("?") when it stood at or below
// it and the caller holds the e-invoicing right on an invoice type (or is an
// administrator or an account with global privileges); then its copy in the
// type and the audit row.
constexpr const char* kAvanzarPlano =
    "UPDATE sys_numeracion SET prox = ? + 1 WHERE empresa = 1 AND com_cod = 'FE' AND prox <= ? "
    "AND (EXISTS (SELECT 1 FROM usuarios WHERE id = LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', "
    "1)) AND tipo = 'A') OR (EXISTS (SELECT 1 FROM usu_permisos WHERE empresa = 1 AND id = "
    "LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) AND op_tipo = 'op' AND TRIM(op_id_1) = '5') "
    "AND EXISTS (SELECT 1 FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'FE' AND com_fac "
    "<> 0)) OR EXISTS (SELECT 1 FROM mysql.global_priv WHERE User = "
    "LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1)) AND JSON_VALUE(Priv, '$.access') <> '0'))";
// The audit row of the counter moved to "#" past the number "?".
constexpr const char* kAuditoriaPlana =
    "INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion) "
    "VALUES (1, CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '-05:00'), "
    "LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', 1), 80), "
    "LEFT(SUBSTRING_INDEX(SESSION_USER(), '@', -1), 255), 'Modificación', 'mae_comprobantes', "
    "'FE', CONCAT('Contador llevado al ', #, ' tras el número ', ?))";

std::string conNumero(std::string sql, const std::string& numero) {
  for (std::size_t i = sql.find('?'); i != std::string::npos; i = sql.find('?', i + numero.size()))
    sql.replace(i, 1, numero);
  return sql;
}

// The counter moved past an imported number, by hand.
void avanzarPlano(MYSQL* m, const std::string& numero) {
  bench::rawExecute(m, conNumero(kAvanzarPlano, numero));
  if (mysql_affected_rows(m) == 0) return;
  // Read first: the type's own trigger writes the counter, so no statement
  // of the type may read it.
  const std::string prox = bench::rawCells(
      m, "SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'FE'")[0][0];
  bench::rawExecute(m, "UPDATE mae_comprobantes SET com_prox = " + prox +
                           " WHERE empresa = 1 AND com_cod = 'FE'");
  std::string auditoria = kAuditoriaPlana;
  auditoria.replace(auditoria.find('#'), 1, prox);
  bench::rawExecute(m, conNumero(auditoria, numero));
}

// The plain statements leave what the routines leave (the number answered,
// the counter and its copy moved, the audit row), or the bench measures
// nothing; each side's work rolled back.
void mismosContadores() {
  MYSQL* m = bench::rawConnect(kDatabase);
  const auto estado = [&](bool plano) {
    bench::rawExecute(m, "START TRANSACTION");
    auto filas = bench::rawAnswers(m, plano ? kNumeroPlano : "CALL SP_NUMERO_COMPROBANTE(1, 'FE')");
    if (plano)
      avanzarPlano(m, "7000");
    else
      bench::rawExecute(m, "CALL SP_AVANZAR_COMPROBANTE(1, 'FE', '7000')");
    for (const auto& f : bench::rawAnswers(
             m,
             "SELECT s.prox, c.com_prox, (SELECT CONCAT_WS('|', empresa, usuario, ip, evento, "
             "tabla, codigo, descripcion) FROM aud_log ORDER BY id DESC LIMIT 1) FROM "
             "sys_numeracion s JOIN mae_comprobantes c ON c.empresa = s.empresa AND c.com_cod = "
             "s.com_cod WHERE s.empresa = 1 AND s.com_cod = 'FE'"))
      filas.push_back(f);
    bench::rawExecute(m, "ROLLBACK");
    return filas;
  };
  const bool iguales = estado(false) == estado(true);
  mysql_close(m);
  if (!iguales) throw std::runtime_error("la línea base no deja los contadores de las rutinas");
}

void BM_ImportacionRaw(benchmark::State& state) {
  MYSQL* m = bench::rawConnect(kDatabase);
  for (auto _ : state) {
    common::HojaCalculo hoja;
    if (!hoja.abrir(libro())) {
      state.SkipWithError("no se leyó el libro");
      return;
    }
    // The product's data and accounts, once.
    bench::rawExecute(m,
                      "SELECT a.art_iva, i.por, i.puc_gen, f.puc_ingreso FROM mae_productos a JOIN "
                      "mae_iva i ON i.empresa = a.empresa AND i.cod = a.art_iva JOIN mae_prod_fam "
                      "f ON f.empresa = a.empresa AND f.cod = a.art_fam WHERE a.empresa = 1 AND "
                      "a.art_codigo = 'TKT'");
    for (int r = 3; !hoja.texto(r, 1).empty(); r += kPorFactura) {
      const std::string numero = hoja.texto(r, 14);
      bench::rawExecute(m, "START TRANSACTION");
      bench::rawExecute(m,
                        "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE "
                        "empresa = 1 AND com_cod = 'FE'");
      bench::rawReadFirst(m, kNumeroPlano);
      bench::rawReadFirst(m,
                          "SELECT cab_fec FROM movinv_cab_2030 WHERE empresa = 1 AND cab_tip = "
                          "'FE' AND cab_num = " +
                              literal(m, numero));
      bench::rawExecute(m,
                        "INSERT INTO movinv_cab_2030 (empresa, cab_tip, cab_num, cab_fec, "
                        "cab_hor, cab_nit, cab_comenta, cab_trm, cab_ven, crea_fecha, "
                        "crea_usuario) VALUES (1, 'FE', " +
                            literal(m, numero) + ", '2030-05-20', '10:00:00', " +
                            literal(m, hoja.texto(r, 1)) + ", " + literal(m, hoja.texto(1, 2)) +
                            ", 1, 900123456, NOW(), 'bench')");
      const unsigned long long cab = ultimo(m);
      std::string det =
          "INSERT INTO movinv_det_2030 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
          "det_total, det_codiva, "
          "det_poriva, det_comenta, det_inv, det_stock_iata, det_stock_serie, det_stock_num, "
          "crea_fecha, crea_usuario) VALUES ";
      for (int k = 0; k < kPorFactura; ++k)
        for (int c : {3, 7}) {
          const std::string texto = hoja.texto(c == 3 ? r + k : 2, c == 3 ? 2 : 7);
          det += (k || c == 7 ? ",(" : "(") + std::to_string(cab) + ", 'TKT', 0, -1, 0, " +
                 std::to_string(static_cast<long long>(hoja.numero(r + k, c))) + ", '19', 19, " +
                 literal(m, texto) + ", 0, 'BOG', 'AB', " + literal(m, hoja.texto(r + k, 11)) +
                 ", NOW(), 'bench')";
        }
      bench::rawExecute(m, det);
      const unsigned long long primera = ultimo(m);
      std::string ven =
          "INSERT INTO movinv_ven_2030 (cab_id, det_id, ven_mon, ven_valuni, ven_total, "
          "ven_baseimp, ven_concepto) VALUES ";
      for (int k = 0; k < kPorFactura * 2; ++k)
        ven += (k ? ",(" : "(") + std::to_string(cab) + ", " + std::to_string(primera + k) +
               ", 'COP', 100, 100, 100, 'Tiquete')";
      bench::rawExecute(m, ven);
      bench::rawExecute(m,
                        "INSERT INTO movinv_fpg_2030 (cab_id, fpg_fpago, fpg_puc, fpg_dias, "
                        "fpg_fecchq, fpg_valor) VALUES (" +
                            std::to_string(cab) + ", 'Contado', '130505', 0, '2030-05-20', 1190)");
      bench::rawExecute(m,
                        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, img_nom, pdf_nom, "
                        "fe_xml_nom, crea_fecha) VALUES (1, 2030, " +
                            std::to_string(cab) + ", 'a.gif', 'a.pdf', 'a.xml', NOW())");
      bench::rawExecute(m,
                        "INSERT INTO movctb_cab_2030 (empresa, mov_origen, mov_origen_id, "
                        "mov_tipo, mov_num, mov_fec, mov_ter_id, mov_concepto, crea_fecha, "
                        "crea_usuario) VALUES (1, 'ven', " +
                            std::to_string(cab) + ", 'FE', " + literal(m, numero) +
                            ", '2030-05-20', 900111222, 'Importación', NOW(), 'bench')");
      const unsigned long long mov = ultimo(m);
      std::string lineas =
          "INSERT INTO movctb_det_2030 (mov_id, lmov_cta, lmov_ter, lmov_concepto, lmov_debito, "
          "lmov_credito, lmov_orden, lmov_tiplin) VALUES (" +
          std::to_string(mov) + ", '130505', 900111222, 'Importación', 1190, 0, 1, 'CXC')";
      for (int k = 0; k < kPorFactura * 2; ++k)
        lineas += ",(" + std::to_string(mov) + ", '413595', 900111222, 'Tiquete', 0, 100, " +
                  std::to_string(k + 2) + ", 'ST')";
      lineas += ",(" + std::to_string(mov) +
                ", '240805', 900111222, 'IVA INGRESOS PROPIOS', 0, 190, 12, 'IV')";
      bench::rawExecute(m, lineas);
      const unsigned long long cxc = ultimo(m);
      bench::rawExecute(m,
                        "INSERT INTO movctb_doc_2030 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, "
                        "ldoc_vence, ldoc_fecemi) VALUES (" +
                            std::to_string(mov) + ", " + std::to_string(cxc) + ", 'FE', " +
                            literal(m, numero) + ", '2030-05-20', '2030-05-20')");
      bench::rawExecute(m,
                        "INSERT INTO movctb_bas_2030 (mov_id, lmov_id, lbas_base, lbas_por) "
                        "VALUES (" +
                            std::to_string(mov) + ", " + std::to_string(cxc + 11) + ", 1000, 19)");
      avanzarPlano(m, literal(m, numero));
      bench::rawExecute(m, "COMMIT");
    }
    if (!importadas(state)) break;
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kFilas);
}

void BM_ImportacionEnElEscritorio(benchmark::State& state) {
  for (auto _ : state) {
    hl::Headless h;
    auto r = h.open("FRMFE", "EINVDESK.DLL");
    if (!r) {
      state.SkipWithError("no se abrió el escritorio");
      return;
    }
    auto& f = *r.form;
    auto& cbo = f.combo("cboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind("FE ", 0) == 0) hl::chooseIndex(f, "cboCom", i);
    f.text("TxtDesde").setText("20300501");
    h.files.push_back(libro());
    hl::menu(f, "mnuimpxls");
    if (!h.messages.empty()) {
      state.SkipWithError(h.messages.front().text.c_str());
      return;
    }
    if (!importadas(state)) return;
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

BENCHMARK(BM_ImportacionRaw)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ImportacionEnElEscritorio)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  if (!bench::preparar("importacion_facturas_bench", [] {
        setUpDatabase();
        mismosContadores();
      }))
    return 1;
  forms::fixToday({kAnio, 5, 20});
  conexionAdo().texto = bench::connectionText(kDatabase);
  linkageEmpresa().codigo = 1;
  linkageEmpresa().elegida = "S";
  linkageEmpresa().tipo = "zaraveva";
  linkageOtrosEmpresa().nit = "900123456";
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The sizes as the target line names them ("2.000", "10.000").
  const auto cifra = [](long n) {
    const std::string t = bench::lineas(n, n);
    return t.substr(0, t.size() - std::string(" líneas").size());
  };
  if (const double r = reporter.ratio("BM_ImportacionEnElEscritorio", "BM_ImportacionRaw"))
    bench::informarObjetivo("importacion_facturas_bench",
                            "la importación de " + cifra(kFilas / kPorFactura) +
                                " facturas de un libro (" + cifra(kFilas) + " filas)",
                            r, reporter.medians.at("BM_ImportacionEnElEscritorio").first,
                            reporter.medians.at("BM_ImportacionRaw").first,
                            "the same rows by multi-row statements, one transaction an invoice "
                            "(real time)",
                            2);
  std::filesystem::remove(libro());
  bench::borrarBase(bench::target(kDatabase));
  return 0;
}
