// The employee master opened for a change: FRMEMPL opened by name from its
// library, headless, in mode "E" for an employee with every column and a
// photograph (its two connections, the thirteen lists, the year's minimum
// wage, the three fund lists among 300 funds each, the record and its
// picture), against the same reads with the raw client calls on two raw
// connections into the entries of as many lists and the picture's file.
// Prints the ratio of the medians (target 1.5x).
//
//   ./teskal db start && TESKAL_TEST_SOCKET=var/db/mysql.sock
//   ./build/dev/bin/frmempl_bench
// It creates and drops the database "teskal_bench_frmempl".
#include <benchmark/benchmark.h>
#include <mysql.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/paths.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

// Funds per fund type. The setup creates three times this many, and BM_Formulario throws unless
// the CBO-EPS list ends up with exactly this count, so the data and the check move together.
constexpr int kFondos = 300;
constexpr const char* kDatabase = "teskal_bench_frmempl";
constexpr const char* kBanco = "teskal_bench_frmempl_img";  // its image bank (bench::migrar)

// Fills both databases with the rows that the form and the raw reads share. The keys are fixed by
// hand: the employee inserted near the end points at a branch, centre, funds and bank made by the
// sequences above it, and BM_Raw repeats several of them as literals, so a changed range or key
// has to be changed in all three places.
void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("INSERT INTO empresas (cod, nit, dv, rsocial) VALUES (1, 900765432, 1, 'BENCH')");
  // One row for each year from 2000 to 2099, so a read by year finds its wage whichever of those
  // years it asks for.
  c.execute(
      "INSERT INTO nom_fijos (empresa, ano, sal_minimo, aux_trans) SELECT 1, seq, 1750905, "
      "249095 FROM seq_2000_to_2099");
  c.execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre) SELECT 1, CONCAT('S', seq), "
      "CONCAT('SUCURSAL ', seq) FROM seq_1_to_20");
  c.execute(
      "INSERT INTO mae_centros (empresa, cod, nombre) SELECT 1, seq, CONCAT('CENTRO ', seq) FROM "
      "seq_1_to_30");
  // A cross join: 30 centres by 3 values give 90 rows, which the GROUP BY in BM_Raw folds back to
  // 30 entries.
  c.execute(
      "INSERT INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom) SELECT 1, c.cod, t.t FROM "
      "mae_centros c JOIN (SELECT 'DEV' t UNION ALL SELECT 'SALUD' UNION ALL SELECT 'PENS') t");
  c.execute(
      "INSERT INTO ref_bancos (codigo, nombre) SELECT 1000 + seq, CONCAT('BANCO ', seq) FROM "
      "seq_1_to_40");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_NOMBRE) SELECT 800000000 + seq, "
      "'31', CONCAT('FONDO DE PRUEBA ', seq) FROM seq_1_to_" +
      std::to_string(3 * kFondos));
  // Integer division splits the 900 third parties into three equal blocks: seq 1 to 300 get 17,
  // 301 to 600 get 18 and 601 to 900 get 19. The employee's funds 800000010, 800000310 and
  // 800000610 therefore fall one in each block.
  c.execute(
      "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT 800000000 + seq, 17 + (seq - 1) "
      "DIV " +
      std::to_string(kFondos) + " FROM seq_1_to_" + std::to_string(3 * kFondos));
  data::Connection banco(bench::connectionText(kBanco));
  banco.execute("INSERT INTO bco_cat (cat_nom) VALUES ('Nómina')");
  banco.execute(
      "INSERT INTO bco_img (img_nom, img_datos) SELECT CONCAT('empleado', seq, '.png'), "
      "REPEAT('x', 20000) FROM seq_1_to_20");
  // The join has no condition, so every image is linked to every category, including 'Nómina', by
  // which BM_Raw selects.
  banco.execute(
      "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT i.id, c.id FROM bco_img i JOIN "
      "bco_cat c");
  // The newest image becomes the employee's photograph. BM_Raw takes the same one with ORDER BY id
  // DESC LIMIT 1, so both sides fetch equal bytes.
  data::Recordset foto(banco, "SELECT MAX(id) FROM bco_img");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, TER_1APELLIDO, "
      "TER_PAIS, TER_DEPTO, TER_MUNI) VALUES (52000111, '13', 'GÓMEZ ANDREA', 'ANDREA', 'GÓMEZ', "
      "'169', '05', '001')");
  // Link 2 lies outside 17 to 19, so the employee doesn't add an entry to the fund lists and their
  // count stays at kFondos.
  c.execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (52000111, 2)");
  c.execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, estado, foto, nac_pais, nac_dep, nac_mun, "
      "tip_contrato, cod_suc, cod_cen, nit_eps, nit_pen, nit_ces, val_sal, cat_arl, "
      "bco_bco) VALUES (1, 52000111, 'A', ?, '169', '11', '001', 'I', 'S7', '12', "
      "800000010, 800000310, 800000610, 2500000, 2, 1007)",
      {foto[0].int64()});
  // Refreshes the optimizer's statistics after the bulk inserts, so neither side is timed on plans
  // chosen from stale ones.
  c.execute("ANALYZE TABLE mae_terceros, tervinculo, nom_mae_empleados");
}

// Times opening and closing the form together. The connection texts, company and user are set once
// before the loop, while the mode and code are set again for each opening. The checks make a run
// that opened no form, loaded no picture or raised a message fail instead of counting as a fast
// one.
void BM_Formulario(benchmark::State& state) {
  hl::Headless h;
  conexionAdo().texto = bench::connectionText(kDatabase);
  conexionImg().texto = bench::connectionText(kBanco);
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  int fondos = 0;
  for (auto _ : state) {
    variablesAEnviar().modo = "E";
    // The number is right-aligned in 20 characters: 12 spaces and 8 digits.
    variablesAEnviar().codigo = "            52000111";
    auto r = h.open("FRMEMPL", "PAYDESK.DLL");
    if (!r || !r.form->isOpen()) throw std::runtime_error(r.message);
    fondos = r.form->combo("CBO-EPS").listCount();
    if (r.form->image("imgFoto").picture().empty()) throw std::runtime_error("sin foto");
    r.form->close();
  }
  if (!h.messages.empty()) throw std::runtime_error(h.messages.back().text);
  // Checked after the loop, so it judges the count left by the last opening.
  if (fondos != kFondos) throw std::runtime_error("fondos: " + std::to_string(fondos));
  state.counters["fondos"] = fondos;
}

// The form's reads, the company and the keys written in, on two raw
// connections, each row's first two cells made an entry of a list.
void BM_Raw(benchmark::State& state) {
  hl::Headless h;
  auto f = std::make_shared<forms::Form>("FRMBENCH");
  std::vector<forms::ComboBox*> listas;
  for (int i = 0; i < 20; ++i) {
    std::string nombre = "L";
    nombre += std::to_string(i);
    listas.push_back(&f->add<forms::ComboBox>(nombre, {0, 0, 100, 20}));
  }
  h.show(f);
  // Sixteen reads, filling lists 0 to 15 in order. Departments and municipalities are read twice
  // because the third party's row has 169/05 and the employee's row 169/11.
  const std::vector<std::string> lecturas = {
      "SELECT tid_codigo, tid_nombre FROM ref_teridtipos",
      "SELECT codigo, nombre FROM ref_paises ORDER BY nombre",
      "SELECT cod, nombre FROM mae_sucursales WHERE empresa = 1 ORDER BY nombre",
      "SELECT c.cen_cod, m.nombre FROM nom_mae_ctbcen c JOIN mae_centros m ON m.empresa = "
      "c.empresa AND m.cod = c.cen_cod WHERE c.empresa = 1 GROUP BY c.cen_cod, m.nombre ORDER BY "
      "m.nombre, c.cen_cod",
      "SELECT arl_nivel, arl_porcentaje, arl_descripcion FROM ref_nom_arl ORDER BY arl_nivel",
      "SELECT codigo, nombre FROM ref_bancos ORDER BY nombre",
      "SELECT sal_minimo, aux_trans FROM nom_fijos WHERE empresa = 1 AND ano = 2026",
      "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = 17 ORDER BY "
      "TER_NOMBRE, TER_NIT",
      "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = 18 ORDER BY "
      "TER_NOMBRE, TER_NIT",
      "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE tvinc_vincid = 19 ORDER BY "
      "TER_NOMBRE, TER_NIT",
      "SELECT TER_NIT, TER_CLASE_NIT, TER_1NOMBRE, TER_2NOMBRE, TER_1APELLIDO, TER_2APELLIDO, "
      "TER_DIR, TER_TEL, TER_TEL2, TER_PAIS, TER_DEPTO, TER_MUNI, TER_EMAIL FROM mae_terceros "
      "WHERE TER_NIT = 52000111",
      "SELECT dep_codigo, dep_nombre FROM ref_departamentos WHERE dep_pais = '169' ORDER BY "
      "dep_nombre",
      "SELECT mun_codigo, mun_nombre FROM ref_municipios WHERE mun_departamento = '05' ORDER BY "
      "mun_nombre",
      "SELECT * FROM nom_mae_empleados WHERE nit = 52000111 AND empresa = 1",
      "SELECT dep_codigo, dep_nombre FROM ref_departamentos WHERE dep_pais = '169' ORDER BY "
      "dep_nombre",
      "SELECT mun_codigo, mun_nombre FROM ref_municipios WHERE mun_departamento = '11' ORDER BY "
      "mun_nombre",
  };
  const std::string fotos =
      "SELECT i.id AS img_id, i.img_nom FROM bco_rel_catimg r JOIN bco_cat c ON c.id = r.rel_cat "
      "JOIN bco_img i ON i.id = r.rel_img WHERE c.cat_nom = 'Nómina' ORDER BY i.img_nom, i.id";
  const auto carpeta = teskal::os::sharedTempFolder("teskalimg");
  std::filesystem::create_directories(carpeta);
  std::size_t entradas = 0;
  // Connecting and closing stay inside the timed loop, since opening the form pays for its two
  // connections as well.
  for (auto _ : state) {
    MYSQL* m = bench::rawConnect(kDatabase);
    MYSQL* img = bench::rawConnect(kBanco);
    // Reset on each pass, so the counter reports the entries of one pass and not their sum; the
    // image names added below aren't counted.
    entradas = 0;
    std::size_t l = 0;
    for (const auto& sql : lecturas) {
      forms::ComboBox& c = *listas[l++ % listas.size()];
      c.clear();
      for (const auto& fila : bench::rawCells(m, sql)) {
        // The second cell comes first and the first follows after 150 spaces: bank 1007 becomes
        // "BANCO 7", the padding and "1007", 161 characters in all.
        c.addItem(fila[1] + std::string(150, ' ') + fila[0]);
        ++entradas;
      }
    }
    for (const auto& fila : bench::rawCells(img, fotos))
      listas[19]->addItem(fila[1] + std::string(50, ' ') + fila[0]);
    const auto foto =
        bench::rawCells(img, "SELECT img_nom, img_datos FROM bco_img ORDER BY id DESC LIMIT 1");
    // The temporary stream closes at the end of this statement, so the file's write falls within
    // the measured time. Each pass overwrites the same file.
    std::ofstream(carpeta / foto[0][0], std::ios::binary) << foto[0][1];
    mysql_close(img);
    mysql_close(m);
  }
  state.counters["entradas"] = static_cast<double>(entradas);
}

// Five openings per repetition and seven repetitions, so the median is taken over seven samples.
// formularioContraRaw finds both benchmarks by their names as strings, so renaming either function
// breaks the comparison.
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(&argc, argv, "frmempl_bench", kDatabase, setUpDatabase,
                                    "FRMEMPL opened for a change (lists, record, photograph)",
                                    "the same reads raw into as many lists (real time)", 1.5);
}
