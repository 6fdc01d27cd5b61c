// The audit log's costs. A 1,000-line accounting voucher saved through the
// voucher writer on a database whose year has the audit triggers, against the
// same rows written there by batched prepared statements (target: within
// 1.3x), and against the
// same save on one whose year has them dropped (target: within 1.3x): the
// lines' log triggers also keep the monthly totals, so that side gets the
// totals' own line triggers back, as a database without the log has them, and
// both sides keep the same totals and the same refusal of a line without its
// header. A day's
// listing of the vouchers and of the masters through sp_consulta_log, as the
// audit form reads it, over a log of 1 million rows spread over a year,
// against the same query sent by a plain client reading the same rows
// (target: within 1.3x).
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/auditoria_bench
// or, with the run command's server: ./teskal db start && ./build/ci/bin/auditoria_bench
// It creates and drops the databases "teskal_bench_aud" and "teskal_bench_aud_sin".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"

namespace {

using namespace teskal;

constexpr int kLineas = 1'000;
constexpr const char* kConAuditoria = "teskal_bench_aud";
constexpr const char* kSinAuditoria = "teskal_bench_aud_sin";
constexpr const char* kDia = "2030/12/31";  // the last day of the generated log

void prepararBase(const char* nombre, bool auditada) {
  schema::Target t = bench::target(nombre);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(nombre));
  c.execute("CALL sp_crear_tablas_anio(2026)");
  bench::cuentasDeMovimiento(c, 1, 2026, {"110505", "220505"});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla, com_prox) "
      "VALUES (1, 'CD', 'DIARIO', 1, 1, 1)");
  if (!auditada) {
    for (const char* t : {"movctb_cab_2026", "movctb_det_2026"})
      for (const char* e : {"ai", "au", "ad"})
        c.execute(std::string("DROP TRIGGER ") + t + "_aud_" + e);
    c.execute("CALL sp_crear_triggers_totmes(2026)");
    return;
  }
  // A year of log: a row every 31.5 seconds, a tenth of them masters', a
  // tenth voucher headers and the rest their lines, by seven users.
  c.execute(
      "INSERT INTO aud_log (empresa, fecha, usuario, ip, evento, tabla, codigo, descripcion, "
      "origen, reg_id, tabla_padre, id_padre, tipo, numero, debito_ant, debito_nue, "
      "credito_ant, credito_nue) "
      "SELECT IF(seq % 10 = 0, 0, 1), '2030-01-01' + INTERVAL FLOOR(seq * 31.5) SECOND, "
      "CONCAT('usuario', FLOOR(seq / 10) % 7), CONCAT('10.0.0.', FLOOR(seq / 10) % 7), "
      "ELT(1 + seq % 3, 'Adición', 'Modificación', 'Eliminación'), "
      "CASE seq % 10 WHEN 0 THEN 'mae_terceros' WHEN 1 THEN 'mae_productos' "
      "WHEN 2 THEN 'movctb_cab_2030' ELSE 'movctb_det_2030' END, "
      "IF(seq % 10 = 2, CONCAT('CE ', seq), CONCAT('C-', seq)), CONCAT('Registro ', seq), "
      "IF(seq % 10 = 2, 'conta', ''), seq, IF(seq % 10 > 2, 'movctb_cab_2030', ''), "
      "IF(seq % 10 > 2, seq - seq % 10 + 2, 0), IF(seq % 10 = 2, 'CE', ''), "
      "IF(seq % 10 = 2, seq, ''), IF(seq % 10 > 2, 10, NULL), "
      "IF(seq % 10 > 2, 20, NULL), IF(seq % 10 > 2, 0, NULL), IF(seq % 10 > 2, 0, NULL) "
      "FROM seq_1_to_1000000");
  c.execute("ANALYZE TABLE aud_log");
}

common::Comprobante comprobante() {
  common::Comprobante k;
  k.empresa = 1;
  k.tipo = "CD";
  k.numerar = true;
  k.fecha = 20260315;
  k.usuario = "bench";
  for (int i = 0; i < kLineas; ++i) {
    common::LineaComprobante l;
    l.cuenta = i % 2 ? "220505" : "110505";
    l.tercero = 800000000 + i;
    l.concepto = "Línea " + std::to_string(i);
    (i % 2 ? l.credito : l.debito) = Decimal::fromString("1000.00");
    k.lineas.push_back(std::move(l));
  }
  return k;
}

void grabar(benchmark::State& state, const char* base) {
  data::Connection c(bench::connectionText(base));
  const common::Comprobante k = comprobante();
  for (auto _ : state) {
    common::ComprobanteGrabado g;
    try {
      data::runUnitOfWork(c, [&](data::Transaction& tx) { g = common::grabarComprobante(tx, k); });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    benchmark::DoNotOptimize(g.id);
  }
  state.SetItemsProcessed(state.iterations() * kLineas);
}

// A statement prepared once on a raw connection, every value bound as text.
class Preparada {
 public:
  Preparada(MYSQL* m, const std::string& sql) : st_(mysql_stmt_init(m)) {
    if (mysql_stmt_prepare(st_, sql.data(), sql.size()) != 0)
      throw std::runtime_error(mysql_stmt_error(st_));
  }
  ~Preparada() { mysql_stmt_close(st_); }
  Preparada(const Preparada&) = delete;
  Preparada& operator=(const Preparada&) = delete;
  // Runs it with `valores` (nullptr: NULL); the id it generated.
  unsigned long long ejecutar(const std::vector<const std::string*>& valores) {
    std::vector<MYSQL_BIND> b(valores.size());
    std::vector<unsigned long> largos(valores.size());
    std::vector<my_bool> nulos(valores.size());
    for (std::size_t i = 0; i < valores.size(); ++i) {
      b[i] = MYSQL_BIND{};
      b[i].buffer_type = MYSQL_TYPE_STRING;
      nulos[i] = valores[i] == nullptr;
      b[i].is_null = &nulos[i];
      if (valores[i]) {
        b[i].buffer = const_cast<char*>(valores[i]->data());
        largos[i] = valores[i]->size();
        b[i].buffer_length = largos[i];
        b[i].length = &largos[i];
      }
    }
    if (mysql_stmt_bind_param(st_, b.data()) != 0 || mysql_stmt_execute(st_) != 0)
      throw std::runtime_error(mysql_stmt_error(st_));
    mysql_stmt_store_result(st_);
    const unsigned long long id = mysql_stmt_insert_id(st_);
    mysql_stmt_free_result(st_);
    return id;
  }

 private:
  MYSQL_STMT* st_;
};

// The same voucher written by hand on the audited database, with the same
// triggers: the type's counter locked, the period lock, the two accounts in
// the year's chart and the number's use read, the header by one prepared
// INSERT, the lines by a prepared INSERT of 100 rows run ten times, the
// balance read back, in one transaction.
void BM_GrabarPreparado(benchmark::State& state) {
  constexpr int kLote = 100;
  MYSQL* m = bench::rawConnect(kConAuditoria);
  try {
    Preparada cabeza(m,
                     "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, mov_tipo, "
                     "mov_num, mov_fec, mov_ter_id, mov_concepto, mov_elaboro, mov_reviso, "
                     "mov_aprobo, crea_fecha, crea_usuario, modif_fecha, modif_usuario, mov_token) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    std::string filas;
    for (int i = 0; i < kLote; ++i)
      filas += std::string(i ? ", " : "") + "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    Preparada lineas(m,
                     "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_ter, lmov_suc, "
                     "lmov_cen, lmov_proy, lmov_concepto, lmov_debito, lmov_credito, lmov_orden, "
                     "lmov_tiplin, lmov_fpago, crea_fecha, crea_usuario, modif_fecha, "
                     "modif_usuario) VALUES " +
                         filas);
    const common::Comprobante k = comprobante();
    const std::string vacio, uno = "1", cero = "0", conta = "conta", fecha = "2026-03-15";
    for (auto _ : state) {
      bench::rawExecute(m, "START TRANSACTION");
      const auto leer = [&](const std::string& sql) { return bench::rawCells(m, sql); };
      const auto prox =
          leer("SELECT prox FROM sys_numeracion WHERE empresa = 1 AND com_cod = 'CD' FOR UPDATE");
      const std::string numero = prox.at(0).at(0);
      leer("SELECT * FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = 2026 LOCK IN SHARE MODE");
      leer(
          "SELECT puc_cod FROM mae_puc WHERE empresa = 1 AND puc_ano = 2026 AND puc_ma NOT LIKE "
          "'M%' AND puc_cod IN (RPAD('110505', 20, '0'), RPAD('220505', 20, '0'))");
      leer("SELECT 1 FROM movctb_cab_2026 WHERE empresa = 1 AND mov_tipo = 'CD' AND mov_num = '" +
           numero + "' LIMIT 1");
      const std::string sello = leer("SELECT teskalf_hora_legal()").at(0).at(0);
      const std::string tipo = "CD", usuario = k.usuario;
      const std::string id = std::to_string(
          cabeza.ejecutar({&uno, &conta, &cero, &tipo, &numero, &fecha, &cero, &vacio, &vacio,
                           &vacio, &vacio, &sello, &usuario, &sello, &usuario, nullptr}));
      std::vector<std::string> texto;
      texto.reserve(static_cast<std::size_t>(kLote) * 6);
      std::vector<const std::string*> valores;
      for (int desde = 0; desde < kLineas; desde += kLote) {
        texto.clear();
        valores.clear();
        for (int i = desde; i < desde + kLote; ++i) {
          const common::LineaComprobante& l = k.lineas[static_cast<std::size_t>(i)];
          texto.push_back(std::to_string(l.tercero));
          texto.push_back(l.debito.toString());
          texto.push_back(l.credito.toString());
          texto.push_back(std::to_string(i + 1));
        }
        for (int i = desde; i < desde + kLote; ++i) {
          const common::LineaComprobante& l = k.lineas[static_cast<std::size_t>(i)];
          const std::string* t = &texto[static_cast<std::size_t>(i - desde) * 4];
          valores.insert(valores.end(), {&id, &l.cuenta, &t[0], &l.sucursal, &l.centro, &l.proyecto,
                                         &l.concepto, &t[1], &t[2], &t[3], &l.tipoLinea, &cero,
                                         &sello, &usuario, &sello, &usuario});
        }
        lineas.ejecutar(valores);
      }
      const auto suma = leer(
          "SELECT SUM(lmov_debito), SUM(lmov_credito) FROM movctb_det_2026 WHERE mov_id = " + id);
      if (suma.at(0).at(0) != suma.at(0).at(1)) throw std::runtime_error("no cuadra");
      bench::rawExecute(m, "COMMIT");
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
  mysql_close(m);
  state.SetItemsProcessed(state.iterations() * kLineas);
}

void BM_GrabarSinAuditoria(benchmark::State& state) { grabar(state, kSinAuditoria); }
void BM_GrabarConAuditoria(benchmark::State& state) { grabar(state, kConAuditoria); }

// The form's call: the arguments at their widths, every field read as text.
void listar(benchmark::State& state, const char* modo) {
  data::Connection c(bench::connectionText(kConAuditoria));
  const std::string b20(20, ' ');
  std::size_t filas = 0;
  for (auto _ : state) {
    data::Recordset rs(c, "CALL sp_consulta_log(?, ?, ?, ?, ?, ?, ?, ?)",
                       {1, kDia, b20, b20, b20, modo, "", "0"});
    filas = 0;
    for (; !rs.eof(); rs.moveNext(), ++filas)
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) benchmark::DoNotOptimize(rs.field(i).str());
  }
  state.counters["filas"] = static_cast<double>(filas);
}

// The same selection as a plain client writes it for the day.
constexpr const char* kPlanoVales =
    "SELECT tabla, usuario, ip, DATE_FORMAT(fecha, '%Y/%m/%d %H:%i:%s'), evento, "
    "CONCAT(tipo, ' ', numero), descripcion, origen, reg_id FROM ("
    "SELECT id, fecha, tabla, usuario, ip, evento, tipo, numero, descripcion, origen, reg_id "
    "FROM aud_log WHERE empresa = 1 AND fecha >= '2030-12-31' AND tabla_padre = '' "
    "AND tabla NOT LIKE 'mae\\_%' "
    "UNION ALL "
    "SELECT MAX(id), MAX(fecha), tabla_padre, usuario, ip, 'Modificación', tipo, numero, "
    "CONCAT('Cambios en ', COUNT(*), ' línea(s)'), origen, id_padre FROM ("
    "SELECT l.id, l.fecha, l.tabla_padre, l.id_padre, l.usuario, l.ip, IFNULL(h.tipo, '') AS tipo, "
    "IFNULL(h.numero, '') AS numero, IFNULL(h.origen, '') AS origen FROM aud_log l "
    "LEFT JOIN aud_log h ON h.id = (SELECT MAX(u.id) FROM aud_log u WHERE u.empresa = l.empresa "
    "AND u.tabla = l.tabla_padre AND u.reg_id = l.id_padre) "
    "WHERE l.empresa = 1 AND l.fecha >= '2030-12-31' AND l.tabla_padre <> '' "
    "AND NOT EXISTS (SELECT 1 FROM aud_log c WHERE c.empresa = l.empresa "
    "AND c.tabla = l.tabla_padre AND c.reg_id = l.id_padre AND c.fecha >= '2030-12-31' "
    "AND c.usuario = l.usuario)) s "
    "GROUP BY tabla_padre, id_padre, usuario, ip, tipo, numero, origen) x "
    "ORDER BY x.fecha, x.id";
constexpr const char* kPlanoMaestros =
    "SELECT tabla, usuario, ip, DATE_FORMAT(fecha, '%Y/%m/%d %H:%i:%s'), evento, codigo, "
    "descripcion FROM aud_log WHERE empresa IN (1, 0) AND fecha >= '2030-12-31' "
    "AND tabla LIKE 'mae\\_%' ORDER BY aud_log.fecha, id";

void listarPlano(benchmark::State& state, const char* sql) {
  MYSQL* m = bench::rawConnect(kConAuditoria);
  std::size_t filas = 0;
  for (auto _ : state) {
    if (mysql_query(m, sql) != 0) {
      state.SkipWithError(mysql_error(m));
      break;
    }
    MYSQL_RES* r = mysql_store_result(m);
    const unsigned n = mysql_num_fields(r);
    filas = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
      const unsigned long* largos = mysql_fetch_lengths(r);
      for (unsigned i = 0; i < n; ++i)
        benchmark::DoNotOptimize(std::string(row[i] ? row[i] : "", row[i] ? largos[i] : 0));
      ++filas;
    }
    mysql_free_result(r);
  }
  mysql_close(m);
  state.counters["filas"] = static_cast<double>(filas);
}

void BM_ListadoValesPlano(benchmark::State& state) { listarPlano(state, kPlanoVales); }
void BM_ListadoVales(benchmark::State& state) { listar(state, "lv"); }
void BM_ListadoMaestrosPlano(benchmark::State& state) { listarPlano(state, kPlanoMaestros); }
void BM_ListadoMaestros(benchmark::State& state) { listar(state, "lm"); }

BENCHMARK(BM_GrabarSinAuditoria)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GrabarConAuditoria)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GrabarPreparado)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListadoValesPlano)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListadoVales)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListadoMaestrosPlano)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ListadoMaestros)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
  try {
    prepararBase(kSinAuditoria, false);
    prepararBase(kConAuditoria, true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "auditoria_bench: no se pudo preparar la base de datos (%s): %s\n",
                 bench::socketPath().c_str(), e.what());
    return 1;
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  struct Objetivo {
    const char *medido, *base, *que, *contra;
  };
  for (const Objetivo& o : {
           Objetivo{"BM_GrabarConAuditoria", "BM_GrabarSinAuditoria",
                    "a 1,000-line voucher saved with the audit log",
                    "the same save without the log (the totals' triggers kept)"},
           Objetivo{"BM_GrabarConAuditoria", "BM_GrabarPreparado",
                    "a 1,000-line audited voucher saved through the kernel's routine",
                    "batched prepared statements writing the same rows with the same triggers"},
           Objetivo{"BM_ListadoVales", "BM_ListadoValesPlano",
                    "a day's vouchers in the log (sp_consulta_log 'lv', 1M rows)",
                    "the same query from a plain client"},
           Objetivo{"BM_ListadoMaestros", "BM_ListadoMaestrosPlano",
                    "a day's masters in the log (sp_consulta_log 'lm', 1M rows)",
                    "the same query from a plain client"},
       })
    if (const double r = reporter.ratio(o.medido, o.base))
      bench::informarObjetivo("auditoria_bench", o.que, r, reporter.medians.at(o.medido).first,
                              reporter.medians.at(o.base).first, o.contra, 1.3);
  for (const char* base : {kConAuditoria, kSinAuditoria}) {
    schema::Target target = bench::target(base);
    bench::borrarBase(target);
  }
  return 0;
}
