// The loan form's save of a 360-instalment credit (CMD-SALVAR1 on a stored
// credit opened for change: the debtor written through the third-party
// writer, the header locked and updated, the guarantee, the 360 instalments
// replaced, the old voucher deleted and the new one of 362 lines with its 360
// documents posted through the voucher kernel, one unit of work) against the
// same rows by batched prepared statements in one transaction (target:
// within 2x). Medians of the repetitions.
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_prestamo_grabar
// It creates and drops the database "teskal_bench_prestamo".
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "loans/frmprestamo.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/headless/headless.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr const char* kDatabase = "teskal_bench_prestamo";
constexpr int kCuotas = 360;

std::string connectionText() { return bench::connectionText(kDatabase); }

void sesion() {
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
}

std::shared_ptr<forms::Form> abrir(hl::Headless& h, const std::string& modo, int credito = 0) {
  auto& enviar = variablesAEnviar();
  enviar.modo = modo;
  const std::string n = std::to_string(credito);
  enviar.codigo = credito == 0 ? "" : std::string(9, ' ') + std::string(11 - n.size(), '0') + n;
  enviar.ano = 0;
  auto r = h.open("FRMPRESTAMO", "LOANDESK.DLL");
  if (!r) throw std::runtime_error("no se abrió el formulario del crédito: " + r.message);
  return r.form;
}

// A company with the credits' accounts and one credit of 360 instalments,
// made and posted by the form itself.
void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2024)");
  c.execute("INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 901458732, 8, 'MOTOS')");
  c.execute("INSERT INTO cred_pol_cab (pol_id, empresa, pol_nom) VALUES (1, 1, 'ACCIONISTAS')");
  // The policy's one shareholder, who supplies the credits' capital.
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (80234561, 'SOCIO')");
  c.execute("INSERT INTO cred_pol_det (pol_id, pol_nit, pol_por) VALUES (1, 80234561, 100)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES "
      "(1, 'MOTOCICLETA', 'MOTOCICLETAS', '41559501')");
  for (const char* ano : {"2024", "YEAR(CURDATE())"})
    c.execute(
        std::string("INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, "
                    "puc_ma, puc_tipo_cxc, puc_tipo_antc, puc_tipo_fpago) SELECT 1, ") +
        ano +
        ", RPAD(c, 20, '0'), n, 'Aux', x, a, 1 FROM (SELECT '13059501' c, 'CARTERA' n, 1 x, 0 a "
        "UNION ALL SELECT '28050501', 'ANTICIPOS', 0, 1 UNION ALL SELECT '41559501', "
        "'INTERESES', 0, 0) t");
  sesion();
  hl::Headless h;
  auto f = abrir(h, "N");
  hl::choose(*f, "CBO-ESTADO", "Activo");
  f->text("TXT-NIT").setText("1144556677");
  f->text("TXT-1AP").setText("ZAPATA");
  f->text("TXT-1N").setText("LUISA");
  f->text("TXT-EMAIL").setText("lzapata@correo.co");
  hl::selectTab(*f, "FrmTab", 2);
  hl::chooseIndex(*f, "CBO-TIPOGAR", 0);
  hl::chooseIndex(*f, "CBO-INVER", 0);
  f->text("TXT-TOTAL").setValue(Decimal(180000000));
  f->text("TXT-CUOTAS").setText(std::to_string(kCuotas));
  f->text("TXT-TASA").setText("18");
  hl::pickDate(*f, "TXT-FECDES", "2024/03/15");
  hl::click(*f, "CMD-CALC");
  hl::click(*f, "CMD-SALVAR1");
  if (h.messages.empty() || h.messages.back().text.find("con éxito") == std::string::npos)
    throw std::runtime_error("no se grabó el crédito del banco de pruebas: " +
                             (h.messages.empty() ? std::string() : h.messages.back().text));
}

void BM_PrestamoFormulario(benchmark::State& state) {
  sesion();
  hl::Headless h;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = abrir(h, "E", 1);
    h.messages.clear();
    state.ResumeTiming();
    hl::click(*f, "CMD-SALVAR1");
    state.PauseTiming();
    if (h.messages.size() != 1 || h.messages[0].text.find("con éxito") == std::string::npos) {
      state.SkipWithError(h.messages.empty() ? "sin mensajes" : h.messages.back().text.c_str());
      return;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCuotas);
}

// The same rows by hand, in one transaction: the debtor and its link, the
// header locked and updated, the guarantee, the instalments and the voucher's
// header, lines and documents replaced by batched prepared statements.
void BM_PrestamoSentencias(benchmark::State& state) {
  data::Connection c(connectionText());
  std::vector<data::Value> cuotas;
  std::vector<std::string> numeros, valores, vencen;
  {
    data::Recordset rs(c,
                       "SELECT cred_id, cred_cuota, cred_valcta, cred_feccta, cred_sa, cred_cap, "
                       "cred_int, cred_sf, cred_acucap, cred_acuint, cred_acupag FROM "
                       "cred_creditos_det WHERE cred_id = 1 ORDER BY cred_cuota");
    for (; !rs.eof(); rs.moveNext()) {
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) cuotas.push_back(rs.field(i).str());
      const std::string cuota = "00" + rs.field(1).str();
      numeros.push_back(cuota.substr(cuota.size() - 3));
      valores.push_back(rs.field(2).str());
      vencen.push_back(rs.field(3).str());
    }
  }
  const std::size_t n = numeros.size();
  for (auto _ : state) {
    data::runUnitOfWork(c, [&](data::Transaction&) {
      c.execute(
          "UPDATE mae_terceros SET TER_1NOMBRE = 'LUISA', TER_1APELLIDO = 'ZAPATA', TER_EMAIL = "
          "'lzapata@correo.co', TER_NOMBRE = 'ZAPATA LUISA', modif_usuario = 'bench', "
          "modif_fecha = NOW() WHERE TER_NIT = 1144556677");
      c.execute(
          "INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (1144556677, 22)");
      std::int64_t anterior = 0;
      {
        data::Recordset rs(c, "SELECT cred_ctbid FROM cred_creditos_cab WHERE id1 = 1 FOR UPDATE");
        anterior = rs[0].int64();
      }
      c.execute("UPDATE cred_creditos_cab SET cred_estado = 'A' WHERE empresa = 1 AND id1 = 1");
      c.execute("UPDATE cred_creditos_gar SET gar_prod = 'MOTOCICLETA' WHERE cred_id = 1");
      c.execute("DELETE FROM cred_creditos_det WHERE cred_id = 1");
      c.insertRows("cred_creditos_det",
                   {"cred_id", "cred_cuota", "cred_valcta", "cred_feccta", "cred_sa", "cred_cap",
                    "cred_int", "cred_sf", "cred_acucap", "cred_acuint", "cred_acupag"},
                   cuotas);
      c.execute("DELETE FROM movctb_doc_2024 WHERE mov_id = ?", {anterior});
      c.execute("DELETE FROM movctb_det_2024 WHERE mov_id = ?", {anterior});
      c.execute("DELETE FROM movctb_cab_2024 WHERE id = ?", {anterior});
      c.execute(
          "INSERT INTO movctb_cab_2024 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
          "mov_fec, mov_estado, mov_ter_id, mov_concepto) VALUES (1, 'cred', 1, 'CRED', '1', "
          "'2024-03-15', 'Activo', 1144556677, 'CAUSA CREDITO OTORGADO')");
      const std::uint64_t id = c.lastIdentity();
      std::vector<data::Value> lineas, docs;
      for (std::size_t i = 0; i < n; ++i) {
        const data::Value l[] = {id,
                                 "13059501",
                                 1144556677,
                                 valores[i],
                                 0,
                                 "CUOTA " + numeros[i],
                                 static_cast<long long>(i + 1)};
        lineas.insert(lineas.end(), std::begin(l), std::end(l));
        const data::Value d[] = {id, 0, "CRED", "1-" + numeros[i], vencen[i]};
        docs.insert(docs.end(), std::begin(d), std::end(d));
      }
      const auto orden = static_cast<long long>(n);
      const data::Value cierre[] = {id,        "28050501", 80234561,    0,          180000000,
                                    "CAPITAL", orden + 1,  id,          "41559501", 1144556677,
                                    0,         1,          "INTERESES", orden + 2};
      lineas.insert(lineas.end(), std::begin(cierre), std::end(cierre));
      c.insertRows("movctb_det_2024",
                   {"mov_id", "lmov_cta", "lmov_ter", "lmov_debito", "lmov_credito",
                    "lmov_concepto", "lmov_orden"},
                   lineas);
      // The documents hang on the lines by their ids, read back once.
      data::Recordset ids(c,
                          "SELECT lmov_id FROM movctb_det_2024 WHERE mov_id = ? ORDER BY "
                          "lmov_orden LIMIT ?",
                          {id, static_cast<long long>(n)});
      for (std::size_t i = 0; !ids.eof(); ids.moveNext(), ++i) docs[i * 5 + 1] = ids[0].int64();
      ids.close();
      c.insertRows("movctb_doc_2024",
                   {"mov_id", "lmov_id", "ldoc_tipdoc", "ldoc_num", "ldoc_vence"}, docs);
      c.execute("UPDATE cred_creditos_cab SET cred_ctbid = ? WHERE empresa = 1 AND id1 = 1", {id});
    });
  }
  state.SetItemsProcessed(state.iterations() * kCuotas);
}

BENCHMARK(BM_PrestamoSentencias)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrestamoFormulario)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(&argc, argv, "bench_prestamo_grabar", kDatabase, setUpDatabase,
                                "BM_PrestamoFormulario", "BM_PrestamoSentencias",
                                "un crédito de 360 cuotas con su comprobante",
                                "batched prepared statements, one transaction (real time)", 2.0,
                                {"--benchmark_repetitions=5"});
}
