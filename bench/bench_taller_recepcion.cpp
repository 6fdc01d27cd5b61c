// The workshop's reception: 1,000 work orders saved from the reception form
// (ALMACENAR_REGISTRO: the checks, the number from sp_numero_taller, the
// header, the entry event and two remarked parts, one unit of work each)
// against the same rows written by plain prepared statements, one
// transaction each (target: within 1.5x). Medians of the repetitions.
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_taller_recepcion
// It creates and drops the database "teskal_bench_taller".
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "workshop/frmmov.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr const char* kDatabase = "teskal_bench_taller";
// Both sides loop this many times per iteration, so their times compare batch with batch; the form
// side also uses it as the number of messages to expect.
constexpr int kRecepciones = 1000;

std::string connectionText() { return bench::connectionText(kDatabase); }

// Drops any database left by an earlier run, migrates a new one and seeds the master rows that
// both benchmarks refer to by literal value. The two NITs, motive 1, equipment 1 and part codes 1
// to 3 must stay in step with the values typed and inserted below.
void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (901245873, 'CLIENTE'), "
      "(52413987, 'RECIBE')");
  c.execute("INSERT INTO taller_grupos (gru_id, empresa, gru_nombre) VALUES (1, 1, 'MOTOS')");
  c.execute("INSERT INTO taller_motivos (mot_id, empresa, mot_motivo) VALUES (1, 1, 'REVISIÓN')");
  c.execute(
      "INSERT INTO taller_equipos (eq_id, empresa, eq_motor, eq_placa, eq_grupo) VALUES "
      "(1, 1, 'MOT-1', 'KLM45E', 1)");
  c.execute(
      "INSERT INTO taller_partes_estado (epar_id, empresa, epar_nom, epar_can) VALUES "
      "(1, 1, 'ESPEJOS', 2), (2, 1, 'LLANTAS', 2), (3, 1, 'BATERÍA', 1)");
}

// Opens the form once and saves through it over and over, so opening is outside the measurement.
// The connection text, company and user are shared session records and are filled before the form
// opens; company 1 is the one the setup seeds.
void BM_RecepcionFormulario(benchmark::State& state) {
  hl::Headless h;
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  auto f = h.open<workshop::FRMMOV>();
  for (auto _ : state) {
    // The timer is stopped on entering the inner loop and after every save, and runs only around
    // ALMACENAR_REGISTRO. Each pause needs its matching resume, or the library's own stop at the
    // end of the iteration would find the timer already stopped.
    state.PauseTiming();
    for (int i = 0; i < kRecepciones; ++i) {
      // What the user typed; the lookups are not part of the save.
      f->text("TXT-NITCLI").setText("901245873");
      f->text("TXT-NITING").setText("52413987");
      f->text("TXT-EQID").setText("1");
      f->combo("CBO-DESTINO").setListIndex(0);
      f->text("TXT-MOTIVO").setText("Ruido en la transmisión");
      f->text("TXT-KM").setText("12500");
      f->text("TXT-FECHA").setText("2026/12/30");
      f->text("TXT-FECE").setText("2026/12/31");
      f->text("TXT-HORE").setText("9.30");
      f->grid("TABEPAR").setTextMatrix(1, 3, "Rayado");
      f->grid("TABEPAR").setTextMatrix(3, 3, "Sin carga");
      // One No is queued per save, ahead of the call, because nobody can answer while the save is
      // running.
      h.answers.push_back(forms::mb::kNo);
      state.ResumeTiming();
      f->ALMACENAR_REGISTRO();
      state.PauseTiming();
    }
    // One message is expected from each save, so 1,000 saves must leave 1,000. With any other
    // count the run ends with the last message as its error; SkipWithError does not leave the
    // function, hence the return.
    if (h.messages.size() != kRecepciones) {
      state.SkipWithError(h.messages.empty() ? "sin mensajes" : h.messages.back().text.c_str());
      return;
    }
    // Emptied so that another iteration would count from zero again.
    h.messages.clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRecepciones);
  f->close();
}

// The same rows by hand: the counter row locked and moved, header, entry
// event and the two remarks by prepared statements, one transaction each.
void BM_RecepcionSentencias(benchmark::State& state) {
  data::Connection c(connectionText());
  // Company 2 keeps this side's counter and rows apart from the form's, which go under company 1.
  // IGNORE lets later repetitions keep the counter: the first run takes 1 to 1000 and leaves 1001,
  // where the next begins.
  c.execute(
      "INSERT IGNORE INTO taller_consecutivos (empresa, con_id, con_entrada) VALUES (2, 1, 1)");
  for (auto _ : state) {
    for (int i = 0; i < kRecepciones; ++i) {
      data::runUnitOfWork(c, [&](data::Transaction&) {
        std::int64_t numero = 0;
        {
          // FOR UPDATE holds the counter row until the transaction ends, so no other client can
          // take the same number. The inner block destroys the recordset before the connection
          // runs the next statement.
          data::Recordset rs(c,
                             "SELECT con_entrada FROM taller_consecutivos WHERE empresa = 2 AND "
                             "con_id = 1 FOR UPDATE");
          numero = rs[0].int64();
        }
        // The counter holds the next free number: reading 1 uses 1 and stores 2.
        c.execute("UPDATE taller_consecutivos SET con_entrada = ? WHERE empresa = 2 AND con_id = 1",
                  {numero + 1});
        c.execute(
            "INSERT INTO taller_movimiento (empresa, mov_id, mov_fecha, mov_motivo, mov_ter, "
            "mov_placa, mov_estado, mov_tipomov, mov_ing, mov_fecentrega, mov_horentrega, "
            "mov_fecrealentrega, crea_usuario, mov_foto1, mov_foto2, mov_foto3, mov_foto4, "
            "mov_foto5, mov_quien, mov_qdir, mov_qtel, mov_qemail) VALUES "
            "(2, ?, ?, 1, 901245873, 1, 'Activo', 'Entrada', 52413987, ?, ?, ?, 'bench', '', '', "
            "'', '', '', '', '', '', '')",
            {numero, "2026/12/30", "2026/12/31", "09:30:00", "2026/12/31 09:30:00"});
        c.execute(
            "INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, lmov_km, "
            "lmov_comenta, lmov_ing, lmov_tipomov, crea_usuario) VALUES "
            "(2, ?, ?, CURTIME(), 12500, ?, 52413987, 'E', 'bench')",
            {numero, "2026/12/30", "Ruido en la transmisión"});
        // Part 2 has no remark, so it gets no row.
        for (const auto& [parte, texto] : {std::pair{1, "Rayado"}, {3, "Sin carga"}})
          c.execute(
              "INSERT INTO taller_lestpar (empresa, lepar_id, lepar_cod, lepar_com) "
              "VALUES (2, ?, ?, ?)",
              {numero, parte, texto});
      });
    }
  }
  state.SetItemsProcessed(state.iterations() * kRecepciones);
}

// One iteration is already a batch of 1,000 receptions; the repetitions come from the arguments in
// main.
BENCHMARK(BM_RecepcionSentencias)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RecepcionFormulario)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The two benchmark names are matched as text, so renaming either function means changing its
  // string here. Interleaving mixes the three repetitions of both sides, so a drift in the
  // server's speed does not fall on just one.
  return bench::medirContraBase(
      &argc, argv, "bench_taller_recepcion", kDatabase, setUpDatabase, "BM_RecepcionFormulario",
      "BM_RecepcionSentencias", "1,000 recepciones de taller",
      "plain prepared statements, one transaction each (real time)", 1.5,
      {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true"});
}
