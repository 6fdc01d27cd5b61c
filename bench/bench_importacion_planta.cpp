// The batch-plant import run on a workbook of 500 dispatches: each row's
// production order, raw-material issue (three costed materials), finished-
// product entry, delivery note, mark with its times, ledger voucher and, for
// every second row, the mixer-time note, in one unit of work a row through
// the inventory and voucher kernels, against the same rows written by
// batched prepared statements in one transaction per row, with the same
// reads (the workbook by the same reader, products, stock, counters, period,
// customer, mixer time). Target: within 2x; medians of the repetitions.
//
//   TESKAL_TEST_SOCKET=/path/mysql.sock ./build/ci/bin/bench_importacion_planta
// It creates and drops the database "teskal_bench_importacion_planta".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "plant/frmimpor.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

// Times the import of one workbook through the form against hand-written statements that must
// leave the same number of rows. setUpDatabase seeds masters, opening stock, dispatch times and
// the workbook; each side then imports it and calls comprobarYLimpiar, which checks the counts and
// deletes the result so that the next run starts from the same stock. Baseline.fila writes one
// dispatch in a fixed order, since the cost of the delivery note comes from the entry written just
// before it. Main must set the fixed date and the session records before either side runs.
constexpr const char* kDatabase = "teskal_bench_importacion_planta";
// Must stay even: the expected counts halve it, and half of the dispatches carry times.
constexpr int kFilas = 500;
// The order matters: fila pairs these codes by index with its quantities.
constexpr const char* kMaterias[] = {"MP-ARE", "MP-CEM", "MP-GRA"};

std::string connectionText() { return bench::connectionText(kDatabase); }
// One path shared by the set-up that writes the workbook, both sides that read it and main, which
// removes it.
std::string libro() {
  return (std::filesystem::temp_directory_path() / "teskal_bench_importacion_planta.xlsx").string();
}
// Gives "B-100001" for 1. The workbook and tmp_fab_importa both take it from here, so the lookup
// of times by number finds its row.
std::string remision(int i) { return "B-" + std::to_string(100000 + i); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2026)");
  c.execute("INSERT INTO empresas (cod) VALUES (1)");
  // The counters start at 1. The clean-up doesn't reset them, so voucher numbers keep rising from
  // one repetition to the next.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_odp, "
      "com_inv_edp, com_inv_sdp, com_rem, com_controla, com_prox) VALUES "
      "(1, 'OP', 'ORDEN', 1, 1, 0, 0, 0, 1, 1), (1, 'EP', 'ENTRADA', 1, 0, 1, 0, 0, 1, 1), "
      "(1, 'SP', 'CONSUMO', 1, 0, 0, 1, 0, 1, 1), (1, 'RM', 'REMISION', 0, 0, 0, 0, 1, 1, 1), "
      "(1, 'EA', 'EXISTENCIAS', 1, 0, 0, 0, 0, 1, 1)");
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, bodMP, bodPP, bodPT) VALUES "
      "(1, 7, 'MATERIAS', 1, 0, 0), (1, 10, 'DESPACHOS', 0, 0, 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES (1, 'CON', 'CONCRETOS', "
      "'14300501'), (1, 'MPC', 'MATERIAS', '14050501')");
  // The chart of the documents' year, whatever year the bench runs in.
  bench::cuentasDeMovimiento(c, 1, 2026, {"14300501", "14050501"});
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_ubicacion, "
      "art_fam, art_controlex, art_costo, art_pre_vta1, art_transporte) VALUES "
      "(1, 'CON-3000', 'CONCRETO 3000 PSI', '', 'CONCRETO', 'CON', 1, 300000, 420000, 0), "
      "(1, 'MP-ARE', 'Arena', 'Arena', '', 'MPC', 1, 45, 0, 0), "
      "(1, 'MP-CEM', 'Cemento', '', '', 'MPC', 1, 620, 0, 0), "
      "(1, 'MP-GRA', 'Grava', '', '', 'MPC', 1, 52, 0, 0), "
      "(1, 'TR-MIX', 'Mixer', '', '', 'MPC', 0, 0, 95000, 1)");
  // Quantities for one cubic metre. Baseline repeats the 300 and the 1000 as literals, so a change
  // here has to be made there too.
  c.execute(
      "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
      "(1, 'CON-3000', 'MP-ARE', 750), (1, 'CON-3000', 'MP-CEM', 300), "
      "(1, 'CON-3000', 'MP-GRA', 1000)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_TIEMPO_MIXER) VALUES "
      "(900321457, 'CLIENTE', '01:00')");
  // The opening stock is header 1, which the clean-up spares with cab_id > 1. Its date comes
  // before the import's, so costo counts it.
  c.execute(
      "INSERT INTO movinv_cab_2026 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
      "VALUES (1, 1, 'EA', '1', '2026-03-01', 'Activo')");
  // Totals over quantities give the unit costs: 405000000 / 9000000 = 45 for MP-ARE, 620 for
  // MP-CEM and 52 for MP-GRA. A full import takes at most 3,750,000 of one material, so stock
  // doesn't run out.
  c.execute(
      "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
      "(1, 'MP-ARE', 7, 9000000, 405000000), (1, 'MP-CEM', 7, 9000000, 5580000000), "
      "(1, 'MP-GRA', 7, 9000000, 468000000)");
  // Every second dispatch kept with times 30 minutes past the allowance.
  std::vector<data::Value> tmp;
  // Odd ids alone get a row, 250 in all. The values go flat into one vector, nine per row, in the
  // order of the column list below.
  for (int i = 1; i <= kFilas; i += 2)
    for (data::Value v : {data::Value(1), data::Value(i), data::Value(remision(i)),
                          data::Value("CON-3000"), data::Value("CONCRETO"), data::Value("07:00"),
                          data::Value("08:00"), data::Value("08:10"), data::Value("09:30")})
      tmp.push_back(v);
  c.insertRows("tmp_fab_importa",
               {"empresa", "id_xls", "num_rem", "codteskal", "tipteskal", "hor_sal", "hor_ent",
                "hor_ini", "hor_fin"},
               tmp);
  teskal::testing::FilasLibro filas(1);
  for (const char* h : {"Id", "Remision", "BatchStatus", "Fecha", "Hora", "NIT", "idCliente",
                        "IdMixer", "NombreFormula", "MetrosCubicos", "Arena"})
    filas[0].emplace_back(std::string(h));
  // Dispatch i lands on sheet row i + 1, under the heading. Baseline reads column 2 for the
  // number, 10 for the 7.5 cubic metres and 11 for the 5260 of MP-ARE.
  for (int i = 1; i <= kFilas; ++i)
    filas.push_back({static_cast<double>(i), remision(i), std::string("Realizado"),
                     teskal::testing::Fecha{46091}, std::string("08:15"),
                     std::string("900321457_1"), 55.0, std::string("MX-01"),
                     std::string("CONCRETO 3000 PSI"), 7.5, 5260.0});
  teskal::testing::escribirXlsx(libro(), filas);
}

// Both sides leave the same rows; the next repetition imports them again.
bool comprobarYLimpiar(benchmark::State& state) {
  // The check and the deletes stay out of the measured time.
  state.PauseTiming();
  data::Connection c(connectionText());
  data::Recordset rs(c,
                     "SELECT (SELECT COUNT(*) FROM movinv_cab_2026 WHERE cab_id > 1), (SELECT "
                     "COUNT(*) FROM movinv_det_2026 WHERE cab_id > 1), (SELECT COUNT(*) FROM "
                     "movinv_ven_2026), (SELECT COUNT(*) FROM movctb_det_2026), (SELECT COUNT(*) "
                     "FROM movinv_fab_importa)");
  // A dispatch leaves four headers (order, issue, entry, note) and six lines, and every second one
  // adds a mixer note with one of each. That makes 500 * 9 / 2 = 2250 headers, 3250 lines and 750
  // sale rows, with two ledger lines and one mark per dispatch.
  const bool bien = rs[0].int64() == kFilas * 9 / 2 && rs[1].int64() == kFilas * 13 / 2 &&
                    rs[2].int64() == kFilas * 3 / 2 && rs[3].int64() == kFilas * 2 &&
                    rs[4].int64() == kFilas;
  if (!bien)
    std::fprintf(stderr, "filas: %s %s %s %s %s\n", rs[0].str().c_str(), rs[1].str().c_str(),
                 rs[2].str().c_str(), rs[3].str().c_str(), rs[4].str().c_str());
  // Runs even when the counts are wrong. The seeded times in tmp_fab_importa stay, because the
  // next run reads them again.
  for (const char* t :
       {"movinv_det_2026 WHERE cab_id > 1", "movinv_cab_2026 WHERE cab_id > 1", "movinv_ven_2026",
        "movinv_odp_2026", "movctb_det_2026", "movctb_cab_2026", "movinv_fab_importa"})
    c.execute(std::string("DELETE FROM ") + t);
  // The clock has to run again before the caller's loop goes on.
  state.ResumeTiming();
  if (!bien) state.SkipWithError("las filas escritas no son las de la importación");
  return bien;
}

void BM_ImportacionEnLaForma(benchmark::State& state) {
  for (auto _ : state) {
    // A new form is opened in each pass, so opening it is part of the measured time.
    hl::Headless h;
    auto f = h.open<plant::FRMIMPOR>();
    f->setLibrary("PLANTDESK");
    // Queued before the click, so that the file is there when the form asks for one.
    h.files.push_back(libro());
    hl::click(*f, "CMD-EXCEL");
    // One row more than the dispatches, for the heading. A short read would make the import look
    // faster than it is.
    if (f->grid("TABMOV").rows() != kFilas + 1) {
      state.SkipWithError("el libro no se leyó entero");
      return;
    }
    // The finished product goes to warehouse 10 and the materials leave warehouse 7, the same
    // numbers that Baseline writes.
    hl::choose(*f, "cbobode", "0010 | DESPACHOS");
    hl::choose(*f, "cbobods", "0007 | MATERIAS");
    hl::click(*f, "CMD-SALVAR");
    // A clean run closes with its success message alone; any refused row is told instead.
    if (h.messages.empty() ||
        h.messages.back().text != "El proceso de importación se ha realizado con éxito") {
      state.SkipWithError(h.messages.empty() ? "sin mensaje" : h.messages.back().text.c_str());
      return;
    }
    if (!comprobarYLimpiar(state)) return;
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

// The same rows by hand.
struct Baseline {
  // Borrowed from the benchmark function, which must keep the connection open as long as this
  // object is used.
  data::Connection& c;
  // Returns the counter's value and moves it on by one: with com_prox at 1 it returns 1 and leaves
  // 2. FOR UPDATE holds the row until the transaction ends, so call it inside one.
  long long numero(const char* tipo) {
    long long n = 0;
    {
      data::Recordset rs(
          c, "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = ? FOR UPDATE",
          {tipo});
      n = rs[0].int64();
    }
    c.execute(
        "UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = 1 AND com_cod = ?",
        {tipo});
    return n;
  }
  // Writes a header under the next number of its type and returns the new id, which callers need
  // for the lines. The id is read straight after the insert, before another insert can replace it.
  long long cabeza(const char* tipo, const std::string& rem, const std::string& comenta, int bodega,
                   const char* estado, const std::string& ctrl = "") {
    c.execute(
        "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_odc, cab_fec, cab_hor, "
        "cab_nit, cab_comenta, cab_ctrl_num, cab_bod1, cab_estado, crea_fecha, crea_usuario, "
        "modif_fecha, modif_usuario) VALUES (1, ?, ?, ?, '2026-03-10', CURTIME(), 900321457, ?, "
        "?, ?, ?, NOW(), 'bench', NOW(), 'bench')",
        {tipo, std::to_string(numero(tipo)), rem, comenta, ctrl, bodega, estado});
    return static_cast<long long>(c.lastIdentity());
  }
  // Average cost of the stock in one warehouse, computed to six decimals and cut to four. Zero or
  // negative stock costs 0, which also avoids the division. The 'Activo' filter leaves out the
  // production orders, which are written as 'Fabrica'.
  Decimal costo(const std::string& cod, int bodega) {
    data::Recordset rs(c,
                       "SELECT SUM(d.det_cantidad), SUM(d.det_total) FROM movinv_det_2026 d JOIN "
                       "movinv_cab_2026 k ON k.cab_id = d.cab_id WHERE k.empresa = 1 AND "
                       "k.cab_estado = 'Activo' AND d.det_cod = ? AND d.det_bod = ? AND "
                       "k.cab_fec <= '2026-03-10'",
                       {cod, bodega});
    const Decimal q = rs[0].decimal();
    return q > Decimal(0) ? rs[1].decimal().div(q, 6).truncate(4) : Decimal(0);
  }
  // The row is read and dropped on purpose: the baseline pays for the same product lookup without
  // using its values.
  void producto(const std::string& cod) {
    data::Recordset rs(c,
                       "SELECT p.art_controlex, p.art_iva, p.art_costo, p.art_pre_vta1, "
                       "p.art_descontinuado, f.puc_inv FROM mae_productos p LEFT JOIN "
                       "mae_prod_fam f ON f.empresa = p.empresa AND f.cod = p.art_fam WHERE "
                       "p.empresa = 1 AND p.art_codigo = ?",
                       {cod});
  }
  // Writes a delivery note with one line and its sale row. Stock leaves as a negative quantity
  // while the sale stays positive: 7.5 at 420000 gives a line of -7.5 and a sale of 3150000.
  void nota(const std::string& rem, const std::string& cod, int bodega, const Decimal& q,
            const Decimal& cosuni, const Decimal& precio) {
    const std::string comenta = "ENTREGADO A CLIENTE S/REM No. " + rem;
    const long long id = cabeza("RM", rem, comenta, 0, "Activo", "MX-01");
    c.execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, det_comenta, crea_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, 'bench')",
        {id, cod, bodega, -q, cosuni, cosuni.mul(-q, 2), comenta});
    const Decimal total = precio.mul(q, 2);
    // LAST_INSERT_ID() is the line inserted just above; another insert between the two would tie
    // the sale to the wrong line.
    c.execute(
        "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_mon, ven_valuni, ven_valuni_mon, "
        "ven_total, ven_total_mon, ven_baseimp, ven_concepto) VALUES (?, LAST_INSERT_ID(), "
        "'COP', ?, ?, ?, ?, ?, ?)",
        {id, precio, precio, total, total, total, comenta});
  }
  // Writes all the rows of one dispatch and expects an open transaction around it. The four times
  // are empty when the dispatch has none stored.
  void fila(common::HojaCalculo& hoja, int r, const std::string& salida, const std::string& llegada,
            const std::string& inicio, const std::string& fin) {
    const std::string rem = hoja.texto(r, 2);
    const Decimal m3 = Decimal::fromString(hoja.texto(r, 10));
    { data::Recordset rs(c, "SELECT * FROM movctb_bloqueo WHERE empresa = 1 AND blq_ano = 2026"); }
    { data::Recordset rs(c, "SELECT 1 FROM mae_terceros WHERE TER_NIT = 900321457"); }
    producto("CON-3000");
    const long long odp = cabeza("OP", rem, "ODP IMPORTADA " + rem, 0, "Fabrica");
    c.execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, crea_usuario) "
        "VALUES (?, 'CON-3000', 0, ?, 'bench')",
        {odp, m3});
    // Ties the order's extra data to the line just inserted, through LAST_INSERT_ID().
    c.execute(
        "INSERT INTO movinv_odp_2026 (cab_id, det_id, odp_suc, odp_nom, odp_ped) VALUES (?, "
        "LAST_INSERT_ID(), '', '55', ?)",
        {odp, rem});
    // The issue: three materials at their stock cost, in one statement.
    const long long smp = cabeza("SP", rem, "AUT - CONSUMO " + rem, 10, "Activo");
    std::vector<data::Value> lineas;
    Decimal total;
    // MP-ARE uses the amount in the workbook, 5260, and not the recipe's 750 * 7.5 = 5625; the
    // other two follow the recipe, giving 2250 and 7500.
    const Decimal cantidades[] = {Decimal::fromString(hoja.texto(r, 11)), Decimal(300).mul(m3, 4),
                                  Decimal(1000).mul(m3, 4)};
    for (int k = 0; k < 3; ++k) {
      producto(kMaterias[k]);
      const Decimal cu = costo(kMaterias[k], 7);
      // Negative, since the material leaves: -236700, -1395000 and -390000, so total ends at
      // -2021700.
      const Decimal t = cu.mul(-cantidades[k], 6).truncate(2);
      total += t;
      for (data::Value v :
           {data::Value(smp), data::Value(kMaterias[k]), data::Value(7),
            data::Value(-cantidades[k]), data::Value(cu), data::Value(t), data::Value("bench")})
        lineas.push_back(v);
    }
    // One call for the three lines; each gave seven values, in the order of these columns.
    c.insertRows(
        "movinv_det_2026",
        {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_cosuni", "det_total", "crea_usuario"},
        lineas);
    const long long ept = cabeza("EP", rem, "AUT - ENTRADA " + rem, 7, "Activo");
    // The entry takes the cost of the issue with its sign turned: 2021700 / 7.5 = 269560 a cubic
    // metre.
    c.execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, crea_usuario) VALUES (?, 'CON-3000', 10, ?, ?, ?, 'bench')",
        {ept, m3, (-total).div(m3, 4), -total});
    // Must follow the entry. Before it, warehouse 10 holds no concrete and costo would give 0;
    // after it, the cost is 269560.
    nota(rem, "CON-3000", 10, m3, costo("CON-3000", 10), Decimal(420000));
    c.execute(
        "INSERT INTO movinv_fab_importa (empresa, num, hor_sal, hor_ent, hor_ini, hor_fin) "
        "VALUES (1, ?, ?, ?, ?, ?)",
        {rem, salida, llegada, inicio, fin});
    // The voucher points to the entry's id, so the entry has to exist first.
    c.execute(
        "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec, mov_concepto, crea_fecha, crea_usuario) VALUES (1, 'fab', ?, 'EP', '1', "
        "'2026-03-10', ?, NOW(), 'bench')",
        {ept, "AUT - ENTRADA " + rem});
    const long long mov = static_cast<long long>(c.lastIdentity());
    // Two balanced lines of five values: the materials account is credited and the
    // finished-product account debited, both for 2021700. The last value is the line order.
    const std::vector<data::Value> asiento = {mov, "14050501", 0,      -total, 1,
                                              mov, "14300501", -total, 0,      2};
    c.insertRows("movctb_det_2026",
                 {"mov_id", "lmov_cta", "lmov_debito", "lmov_credito", "lmov_orden"}, asiento);
    Decimal mixer;
    {
      // Missing times go in as "00:00". The expected counts hold only if those dispatches come out
      // at zero and get no mixer note.
      data::Recordset rs(c, "CALL sp_calcula_tiempomixer(?, ?, '01:00')",
                         {llegada.empty() ? "00:00" : llegada, fin.empty() ? "00:00" : fin});
      mixer = rs[0].decimal();
    }
    if (mixer > Decimal(0)) {
      producto("TR-MIX");
      // The mixer note uses warehouse 0 and cost 0, so it carries a sale at 95000 a unit but no
      // stock value.
      nota(rem, "TR-MIX", 0, mixer, Decimal(0), Decimal(95000));
    }
  }
};

void BM_SentenciasPorLotes(benchmark::State& state) {
  // The connection is opened once, outside the timed loop, while the workbook is opened again in
  // each pass, as it is on the form's side.
  data::Connection c(connectionText());
  Baseline b{c};
  for (auto _ : state) {
    common::HojaCalculo hoja;
    if (!hoja.abrir(libro())) {
      state.SkipWithError("no se leyó el libro");
      return;
    }
    // Data starts at row 2, and the first empty id cell ends the sheet.
    for (int r = 2; !hoja.texto(r, 1).empty(); ++r) {
      // The seeded ids run from 1 without gaps, so the id is the sheet row less one: row 2 is
      // dispatch 1.
      const int id = r - 1;
      std::string t[4];
      {
        data::Recordset rs(c,
                           "SELECT hor_sal, hor_ent, hor_ini, hor_fin FROM tmp_fab_importa WHERE "
                           "empresa = 1 AND id_xls = ? AND num_rem = ?",
                           {id, hoja.texto(r, 2)});
        // Even ids have no stored row, so their four strings stay empty and fila treats them as
        // having no times.
        if (!rs.eof())
          for (int k = 0; k < 4; ++k) t[k] = rs[k].str();
      }
      // One transaction per dispatch; the counter rows locked by numero are released when it ends.
      data::runUnitOfWork(c, [&](data::Transaction&) { b.fila(hoja, r, t[0], t[1], t[2], t[3]); });
    }
    if (!comprobarYLimpiar(state)) return;
  }
  state.SetItemsProcessed(state.iterations() * kFilas);
}

// Five repetitions of one full import each. Either side can run first, because each clears its
// rows when it finishes.
BENCHMARK(BM_SentenciasPorLotes)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ImportacionEnLaForma)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // The same day that Baseline writes as '2026-03-10', so both sides date their documents alike.
  forms::fixToday({2026, 3, 10});
  // Session state that stands in for a login; it is set before the runs because the form is opened
  // inside them.
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  const int rc = bench::medirContraBase(
      &argc, argv, "bench_importacion_planta", kDatabase, setUpDatabase, "BM_ImportacionEnLaForma",
      "BM_SentenciasPorLotes",
      "the batch-plant import of 500 dispatches (order, issue of three materials, entry, "
      "delivery note, mark, voucher, a mixer-time note every second row; one unit a row)",
      "the same rows by batched prepared statements in one transaction per row", 2);
  // Removed after the last repetition, since every pass on both sides opens the workbook again.
  std::filesystem::remove(libro());
  return rc;
}
