// The refinancing form's save of a credit of 40 open instalment documents
// into 60 new instalments (CMD-SALVAR1: the credit locked and its documents
// read again, the refinancing's header and 60 instalments, the voucher of
// 103 lines and 101 documents through the voucher kernel, one unit of work)
// against the same rows by batched prepared statements in one transaction
// (target: within 2x). Medians of the repetitions.
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_refinancia_grabar
// It creates and drops the database "teskal_bench_refinancia".
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "loans/credit_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

// Times the refinancing of one seeded credit twice, through the form driven headless and through
// hand-written statements that store the same kinds of rows. Setup builds the credit and its 40
// open documents, then proves that the baseline's own schedule query agrees with the database
// routine before anything is measured. Both benchmarks work on the same credit, so each pass first
// deletes, untimed, what the previous refinancing left. The table names carry the server's current
// year, which has to be the same in the setup, the cleaning and the saves.
constexpr const char* kDatabase = "teskal_bench_refinancia";
// Each document is 100,000 of capital and 5,000 of interest, so 40 make the credit's 4,000,000;
// the seeded amounts and the baseline's literals depend on this count.
constexpr int kDocumentos = 40;
constexpr int kCuotas = 60;
constexpr long long kDeudor = 1144556677;

std::string connectionText() { return bench::connectionText(kDatabase); }

// The year comes from the server's clock, like the CURDATE() values used elsewhere, so dates and
// yearly tables agree even if the client's clock differs.
int ano(data::Connection& c) {
  data::Recordset rs(c, "SELECT YEAR(CURDATE())");
  return static_cast<int>(rs[0].int64());
}

// Has to run before the form is opened: it fills the shared records of the session and the form's
// entry with the debtor and credit that setUpDatabase seeds.
void sesion() {
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  auto& e = frmrefinanciaLinkageEntrada();
  e.nit = kDeudor;
  e.nombre = "ZAPATA LUISA";
  e.credito = 1;
}

// A company with the credits' accounts of this year and credit 1 of 40
// instalments, each caused as its control document "1-k".
void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  const int y = ano(c);
  // Creates the year's tables that the movctb inserts below write to.
  c.execute("CALL sp_crear_tablas_anio(?)", {y});
  c.execute("INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 901458732, 8, 'MOTOS')");
  // The chart holds the codes padded with zeros to 20 digits, '13050501' becoming
  // '13050501000000000000', while the voucher lines below carry the short code.
  c.execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_nat, puc_tipo_cxc, "
      "puc_tipo_fpago, puc_tipo_interesd) VALUES "
      "(1, ?, RPAD('13050501', 20, '0'), 'CARTERA', 'Aux', 'Deb', 1, 1, 0), "
      "(1, ?, RPAD('27050501', 20, '0'), 'DIFERIDOS', 'Aux', 'Cre', 0, 0, 1)",
      {y, y});
  c.execute(
      "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_valcred, cred_fecha, "
      "cred_cuotas, cred_tasa, cred_mora, cred_estado) VALUES (1, 1, ?, 4000000, "
      "DATE_FORMAT(MAKEDATE(?, 1), '%Y/%m/%d'), ?, 1.5, 2, 'A')",
      {kDeudor, y, kDocumentos});
  // Voucher 1, of type 'CR', holds all 40 causation lines. limpiar deletes by type 'CREDR' and so
  // leaves it in place.
  c.execute(data::substituteYear("INSERT INTO movctb_cab_YYYY (id, empresa, mov_tipo, mov_num, "
                                 "mov_fec, mov_estado) VALUES (1, 1, 'CR', '1', MAKEDATE(?, 1), "
                                 "'Activo')",
                                 y),
            {y});
  for (int k = 1; k <= kDocumentos; ++k) {
    c.execute(
        "INSERT INTO cred_creditos_det (cred_id, cred_cuota, cred_valcta, cred_feccta, cred_cap, "
        "cred_int) VALUES (1, ?, 105000, DATE_FORMAT(MAKEDATE(?, 1), '%Y/%m/%d'), 100000, 5000)",
        {k, y});
    // A debit of 105,000, the instalment's capital plus interest, and nothing credited: that is
    // the open balance a refinancing finds.
    c.execute(data::substituteYear("INSERT INTO movctb_det_YYYY (mov_id, lmov_cta, lmov_ter, "
                                   "lmov_debito, lmov_credito, lmov_orden) VALUES "
                                   "(1, '13050501', ?, 105000, 0, ?)",
                                   y),
              {kDeudor, k});
    // LAST_INSERT_ID() is the line inserted just above, so no other insert may come between the
    // two. The number is the credit, a dash and the instalment, as in "1-7"; the baseline finds
    // the credit's documents by the part before the dash.
    c.execute(data::substituteYear("INSERT INTO movctb_doc_YYYY (mov_id, lmov_id, ldoc_tipdoc, "
                                   "ldoc_num, ldoc_fecemi, ldoc_vence) VALUES (1, "
                                   "LAST_INSERT_ID(), 'CR', ?, MAKEDATE(?, 1), MAKEDATE(?, 1))",
                                   y),
              {"1-" + std::to_string(k), y, y});
  }
}

// What a refinancing left, removed so the next one finds the same documents.
void limpiar(data::Connection& c, int y) {
  // Documents and lines go before the headers, because the subquery finds them through movctb_cab;
  // with the headers gone first they would stay behind and still count in the balances.
  for (const char* t : {"movctb_doc_YYYY", "movctb_det_YYYY"})
    c.execute(data::substituteYear(std::string("DELETE FROM ") + t +
                                       " WHERE mov_id IN (SELECT id FROM movctb_cab_YYYY "
                                       "WHERE mov_tipo = 'CREDR')",
                                   y));
  c.execute(data::substituteYear("DELETE FROM movctb_cab_YYYY WHERE mov_tipo = 'CREDR'", y));
  // No condition is needed, as the database holds refinancings of this one credit.
  c.execute("DELETE FROM cred_creditos_detr");
  c.execute("DELETE FROM cred_creditos_cabr");
}

// Only the click on CMD-SALVAR1 and the save it sets off are meant to be measured; cleaning,
// opening and typing happen with the timer paused. The outcome is judged by the messages the form
// shows.
void BM_RefinanciaFormulario(benchmark::State& state) {
  sesion();
  data::Connection c(connectionText());
  const int y = ano(c);
  // The base date is typed, as the user does: the box opens on its design
  // text, a year without tables.
  std::string hoy;
  {
    data::Recordset rs(c, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')");
    hoy = rs[0].str();
  }
  hl::Headless h;
  for (auto _ : state) {
    state.PauseTiming();
    limpiar(c, y);
    auto f = h.open("FRMREFINANCIA", "LOANDESK.DLL").form;
    hl::type(*f, "TxtFecha", hoy);
    hl::type(*f, "TxtCuotas", std::to_string(kCuotas));
    // A payment of 100,000 on 4,000,000 leaves the 3,900,000 that cuotasPlanas and the baseline's
    // header use.
    hl::type(*f, "TxtAbono", "100000");
    hl::press(*f, forms::vk::kReturn);
    // Clearing the messages lets the check below count just those of the save. The Yes is queued
    // beforehand because the click does not return until the save is over.
    h.messages.clear();
    h.answers.push_back(forms::mb::kYes);
    state.ResumeTiming();
    hl::click(*f, "CMD-SALVAR1");
    state.PauseTiming();
    // A good save leaves exactly two messages, the second with "con éxito"; anything else ends the
    // benchmark with the last text shown.
    if (h.messages.size() != 2 || h.messages[1].text.find("con éxito") == std::string::npos) {
      state.SkipWithError(h.messages.empty() ? "sin mensajes" : h.messages.back().text.c_str());
      return;
    }
    // The next pass opens with PauseTiming, which expects a running timer.
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCuotas);
}

// The schedule of 3,900,000 in kCuotas level instalments at 1.5 % a year
// from `fecha`, as one plain statement: the monthly rate, the instalment,
// and each instalment's balance, interest and capital from the one before,
// the last taking the residue; the columns the form stores.
std::string cuotasPlanas(const std::string& fecha) {
  // p holds the inputs and the monthly rate, q adds the level instalment, and s walks the balance
  // down. The rate is about 0.124 % a month, so the instalment is 67,491; the first interest is
  // 4,842, its capital 62,649, and the second instalment starts from 3,837,351. Capital is held
  // between zero and the balance, and the last instalment takes all that is left, so the capital
  // adds up to 3,900,000 despite the rounding.
  return "WITH RECURSIVE p AS (SELECT CAST(3900000 AS DECIMAL(20,0)) AS vp, " +
         std::to_string(kCuotas) + " AS vn, POW(1 + 1.500 / 100, 1 / 12) - 1 AS vi, STR_TO_DATE('" +
         fecha +
         "', '%Y/%m/%d') AS base), "
         "q AS (SELECT p.*, CAST(ROUND(CAST(vp * vi / (1 - POW(1 + vi, -vn)) AS DECIMAL(30,6)), "
         "0) AS DECIMAL(20,0)) AS vc FROM p), "
         "s (k, si, interes, cap) AS (SELECT 1, vp, ROUND(CAST(vp * vi AS DECIMAL(30,6)), 0), "
         "IF(vn = 1, vp, GREATEST(0, LEAST(vc - ROUND(CAST(vp * vi AS DECIMAL(30,6)), 0), vp))) "
         "FROM q UNION ALL SELECT k + 1, si - cap, ROUND(CAST((si - cap) * q.vi AS "
         "DECIMAL(30,6)), 0), IF(k + 1 = q.vn, si - cap, GREATEST(0, LEAST(q.vc - "
         "ROUND(CAST((si - cap) * q.vi AS DECIMAL(30,6)), 0), si - cap))) FROM s JOIN q WHERE "
         "k < q.vn) "
         "SELECT k AS tmp_num, cap + interes AS tmp_cuota, DATE_FORMAT(DATE_ADD(q.base, "
         "INTERVAL k MONTH), '%Y/%m/%d') AS tmp_fec, si AS tmp_si, cap AS tmp_cap, interes AS "
         "tmp_int, si - cap AS tmp_sf, SUM(cap) OVER (ORDER BY k) AS tmp_acumcap, SUM(interes) "
         "OVER (ORDER BY k) AS tmp_acumint, SUM(cap + interes) OVER (ORDER BY k) AS tmp_acumval "
         "FROM s JOIN q ORDER BY k";
}

// cuotasPlanas answers what the form's routine answers, or the bench
// measures nothing.
void mismasCuotas() {
  MYSQL* m = bench::rawConnect(kDatabase);
  const std::string fecha = bench::rawCells(m, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')")[0][0];
  const bool iguales = bench::rawAnswers(m, "CALL sp_calcula_cuotascredito(3900000, " +
                                                std::to_string(kCuotas) + ", 1.5, '" + fecha +
                                                "')") == bench::rawAnswers(m, cuotasPlanas(fecha));
  // Closed before the throw, so a mismatch does not leave the connection open.
  mysql_close(m);
  if (!iguales) throw std::runtime_error("la línea base no calcula las cuotas de la rutina");
}

// The same rows by hand, in one transaction: the credit locked and its
// documents read again, the header and its instalments, the voucher's
// header, lines and documents by batched prepared statements.
void BM_RefinanciaSentencias(benchmark::State& state) {
  data::Connection c(connectionText());
  const int y = ano(c);
  // The schedule is worked out once, before the loop. cuotas is flat, ten values an instalment,
  // while valores and vencen keep the amount and due date by instalment for the voucher.
  std::vector<data::Value> cuotas;
  std::vector<std::string> valores, vencen;
  std::string fecha;
  {
    data::Recordset f(c, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')");
    fecha = f[0].str();
  }
  long long interes = 0;
  {
    data::Recordset rs(c, cuotasPlanas(fecha));
    for (; !rs.eof(); rs.moveNext()) {
      // This order must match the columns of the cred_creditos_detr insert that follow credr_id.
      for (const char* col : {"tmp_num", "tmp_cuota", "tmp_fec", "tmp_si", "tmp_cap", "tmp_int",
                              "tmp_sf", "tmp_acumcap", "tmp_acumint", "tmp_acumval"})
        cuotas.push_back(rs[col].str());
      valores.push_back(rs["tmp_cuota"].str());
      vencen.push_back(rs["tmp_fec"].str());
      interes += rs["tmp_int"].int64();
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    limpiar(c, y);
    state.ResumeTiming();
    // The row lock taken by FOR UPDATE lasts until the transaction ends, so the documents are read
    // and replaced under it.
    data::runUnitOfWork(c, [&](data::Transaction&) {
      { data::Recordset rs(c, "SELECT id1 FROM cred_creditos_cab WHERE id1 = 1 FOR UPDATE"); }
      std::vector<std::string> docs;
      {
        // The balance is debits less credits, and HAVING drops settled documents. They come in
        // text order, 1-1, 1-10, 1-11, which does no harm as each is worth the same 105,000.
        data::Recordset rs(
            c,
            data::substituteYear(
                "SELECT o.ldoc_num, SUM(d.lmov_debito - d.lmov_credito) AS saldo FROM "
                "movctb_cab_YYYY c JOIN movctb_det_YYYY d ON d.mov_id = c.id JOIN "
                "movctb_doc_YYYY o ON o.lmov_id = d.lmov_id WHERE c.empresa = 1 AND "
                "c.mov_estado = 'Activo' AND d.lmov_ter = ? AND teskalfsplit(o.ldoc_num, '-', 1) "
                "= '1' GROUP BY o.ldoc_num HAVING saldo <> 0 ORDER BY o.ldoc_num",
                y),
            {kDeudor});
        for (; !rs.eof(); rs.moveNext()) docs.push_back(rs[0].str());
      }
      c.execute(
          "INSERT INTO cred_creditos_cabr (empresa, id_cred, credr_estado, credr_valcred, "
          "credr_fecha, credr_cuotas, credr_tasa, credr_mora, credr_user) VALUES (1, 1, "
          "'Activo', 3900000, ?, ?, 1.5, 2, 'bench')",
          {fecha, kCuotas});
      const std::uint64_t r = c.lastIdentity();
      std::vector<data::Value> detalle;
      // Eleven values a row: the refinancing's id and the instalment's ten, so the third
      // instalment starts at cuotas[20].
      for (std::size_t i = 0; i < valores.size(); ++i) {
        detalle.push_back(r);
        for (std::size_t k = 0; k < 10; ++k) detalle.push_back(cuotas[i * 10 + k]);
      }
      c.insertRows("cred_creditos_detr",
                   {"credr_id", "cred_cuota", "cred_valcta", "cred_feccta", "cred_sa", "cred_cap",
                    "cred_int", "cred_sf", "cred_acucap", "cred_acuint", "cred_acupag"},
                   detalle);
      // The type 'CREDR' is what limpiar looks for; a voucher stored under another type would
      // survive into the next pass.
      c.execute(data::substituteYear(
                    "INSERT INTO movctb_cab_YYYY (empresa, mov_origen, mov_origen_id, mov_tipo, "
                    "mov_num, mov_fec, mov_estado, mov_ter_id, mov_concepto) VALUES (1, 'cred', "
                    "?, 'CREDR', '1', ?, 'Activo', ?, 'CAUSA CREDITO REFINANCIADO')",
                    y),
                {r, fecha, kDeudor});
      const std::uint64_t id = c.lastIdentity();
      std::vector<data::Value> lineas, documentos;
      long long orden = 0;
      // Appends one line of seven values and numbers it from 1. That number later puts the
      // generated ids in the order of the documents, so each line on 13050501 must be followed by
      // its own document.
      auto linea = [&](const char* cuenta, const data::Value& debito, const data::Value& credito,
                       const std::string& concepto) {
        const data::Value l[] = {id, cuenta, kDeudor, debito, credito, concepto, ++orden};
        lineas.insert(lineas.end(), std::begin(l), std::end(l));
      };
      for (const std::string& d : docs) {
        linea("13050501", 0, 105000, "REVERSA CUOTA REFINANCIADA");
        // The 0 holds the place of the line's id, unknown until the lines are inserted.
        const data::Value v[] = {id, 0, "CR", d, fecha};
        documentos.insert(documentos.end(), std::begin(v), std::end(v));
      }
      linea("13050501", 100000, 0, "ABONO A CAPITAL EN REFINANCIACION");
      const data::Value p[] = {id, 0, "CRED", "1", fecha};
      documentos.insert(documentos.end(), std::begin(p), std::end(p));
      // The 5,000 of interest in each of the 40 old instalments. This line has no document.
      linea("27050501", 200000, 0, "REVERSA INTERES NO CAUSADOS REFINANCIACION");
      for (std::size_t i = 0; i < valores.size(); ++i) {
        linea("13050501", valores[i], 0, "CUOTA DEL PRESTAMO 1 REFINANCIADO");
        const data::Value v[] = {id, 0, "CREDR", "1-REF-" + std::to_string(i + 1), vencen[i]};
        documentos.insert(documentos.end(), std::begin(v), std::end(v));
      }
      // This closes the voucher. The debits are 100,000 + 200,000 + 3,900,000 plus the new
      // interest, and the credits 40 * 105,000 = 4,200,000 plus the same interest.
      linea("27050501", 0, interes, "INTERESES DEL CREDITO 1 REFINANCIADO");
      c.insertRows(data::substituteYear("movctb_det_YYYY", y),
                   {"mov_id", "lmov_cta", "lmov_ter", "lmov_debito", "lmov_credito",
                    "lmov_concepto", "lmov_orden"},
                   lineas);
      // The documents hang on the lines by their ids, read back once (the
      // interest line, without a document, is the last one).
      data::Recordset ids(
          c,
          data::substituteYear("SELECT lmov_id FROM movctb_det_YYYY WHERE mov_id = ? AND "
                               "lmov_cta = '13050501' ORDER BY lmov_orden",
                               y),
          {id});
      for (std::size_t i = 0; !ids.eof(); ids.moveNext(), ++i)
        documentos[i * 5 + 1] = ids[0].int64();
      ids.close();
      c.insertRows(data::substituteYear("movctb_doc_YYYY", y),
                   {"mov_id", "lmov_id", "ldoc_tipdoc", "ldoc_num", "ldoc_vence"}, documentos);
      // The header was stored before the voucher existed, so its id is filled in here.
      c.execute("UPDATE cred_creditos_cabr SET credr_ctbid = ? WHERE id1 = ?", {id, r});
      // After limpiar the header just stored is the only one, so this matches no row; it is run
      // for its cost.
      c.execute(
          "UPDATE cred_creditos_cabr SET credr_estado = 'Refinancia' WHERE empresa = 1 AND "
          "id_cred = 1 AND id1 <> ? AND credr_estado = 'Activo'",
          {r});
    });
  }
  state.SetItemsProcessed(state.iterations() * kCuotas);
}

BENCHMARK(BM_RefinanciaSentencias)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefinanciaFormulario)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_refinancia_grabar", kDatabase,
                                +[] {
                                  // Order matters: the check needs the migrated database, and if
                                  // it throws, no benchmark runs. The + turns the lambda, which
                                  // captures nothing, into a plain function pointer.
                                  setUpDatabase();
                                  mismasCuotas();
                                },
                                "BM_RefinanciaFormulario", "BM_RefinanciaSentencias",
                                "una refinanciación de 40 documentos en 60 cuotas",
                                "batched prepared statements, one transaction (real time)", 2.0,
                                {"--benchmark_repetitions=5"});
}
