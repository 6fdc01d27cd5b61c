// A rental contract of 300 machines billed through its form headless: the
// generation (the voucher type, customer, contract and month's readings
// locked, the readings read again, the work rows, the tax engine, the number,
// header, payment, 600 lines with their sale and tax rows, the voucher with
// its control document, the readings marked billed and each machine's last
// reading) against the same reads and the same rows written by hand as
// batched prepared INSERTs in one transaction. Target: within 2x (medians).
// The print comes after the commit and is measured by bench_impvenfac: a
// stand-in print class gives the form a data file and the report program is
// /bin/true.
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_contratos_factura
// It creates and drops the database "teskal_bench_contratos".
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/grabar_contra_mano.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "sales/contratos/frmmaelumbfac1.h"
#include "tests/support/programa_reportes.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kEquipos = 300;
// BM_Formulario checks the saved invoice against this number, and the plain side loops over it to
// write its lines, so both must bill two charges per machine.
constexpr int kCargos = 2 * kEquipos;  // each machine's charge and its excess copies
constexpr const char* kDatabase = "teskal_bench_contratos";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  // The 2024 passed here is the year of every dated table and reading in this bench, and it has to
  // match the fixed date set in main.
  bench::baseNueva(kDatabase, 2024);
  data::Connection c(connectionText());
  c.execute("INSERT INTO empresas (cod, rsocial, bod) VALUES (1, 'BENCH', 1)");
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES (1, 'F1', 'RENTA', "
      "'414501')");
  // RENTA is the item billed on every line; EQ is the machine under contract, and its name,
  // COPIADORA, goes into the line's text.
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva) VALUES (1, 'RENTA', 'RENTA', 'F1', 0, '19'), (1, 'EQ', 'COPIADORA', 'F1', 1, "
      "'19')");
  // Only the account that starts with 1, the receivable 130505, gets puc_tipo_cxc and puc_doc set.
  // The tax and income accounts get 0 in both.
  for (const char* cta : {"130505", "240801", "414501"})
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_desc, puc_tipo_cxc, "
        "puc_doc) VALUES (1, 2024, RPAD(?, 20, '0'), 'CUENTA', 'Aux', '1122', ?, ?)",
        {cta, cta[0] == '1' ? 1 : 0, cta[0] == '1' ? 1 : 0});
  // Each side has its own voucher type, FC for the form and FB for the plain rows. Their numbers
  // cannot collide, and the check in BM_Formulario can look at the form's invoices alone.
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox) "
      "VALUES (1, 'FC', 'FACTURA CONTRATOS', 1, 1, 1), (1, 'FB', 'FACTURA A MANO', 1, 1, 1)");
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900123, 'CLIENTE')");
  c.execute(
      "INSERT INTO mae_lumb_contratos (empresa, cto_num, cto_tipo, cto_estado, cto_nit, "
      "cto_basa_copiado) VALUES (1, 'C-1', 'Renta', 'Activo', 900123, 1)");
  // Both are flat lists of eight values per machine, in the order of the column names given to
  // insertRows. A value added to one must be added at the same place in the other.
  std::vector<data::Value> lineas, lecturas;
  for (int i = 0; i < kEquipos; ++i) {
    // Serials run from S-1000 to S-1299. BM_Raw rebuilds them from the charge's index for the line
    // text, so the two formulas go together.
    const std::string serie = "S-" + std::to_string(1000 + i);
    for (data::Value v :
         {data::Value(1), data::Value("C-1"), data::Value("EQ"), data::Value(serie),
          data::Value("100000"), data::Value("500"), data::Value("20"), data::Value("1000")})
      lineas.push_back(std::move(v));
    // The counter goes from 1000 to 1650, which is 650 copies. With 500 included, 150 are in
    // excess at 20 each, so every machine bills 3000 on top of its basic 100000, the two amounts
    // BM_Raw uses.
    for (data::Value v :
         {data::Value(1), data::Value("C-1"), data::Value(2024), data::Value(3), data::Value("EQ"),
          data::Value(serie), data::Value(1000), data::Value(1650)})
      lecturas.push_back(std::move(v));
  }
  c.insertRows("mae_lumb_contratos_lineas",
               {"empresa", "cto_num", "lcto_equipo", "lcto_serie", "lcto_cargo_basico",
                "lcto_copias", "lcto_val_copia", "lcto_ultima_lectura"},
               lineas);
  c.insertRows("mae_lumb_contratos_novedades",
               {"empresa", "cto_num", "nov_ano", "nov_mes", "nov_equipo", "nov_serie",
                "nov_contador_ant", "nov_contador_act"},
               lecturas);
}

// The print class as the form calls it after the commit: a data file named,
// nothing read.
struct ImpresionContratos : objects::Object {
  ImpresionContratos() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      // The ninth argument is passed back to the caller: the form reads there the name of the data
      // file. Returning 0 without touching the other arguments keeps printing out of the measured
      // time.
      a[8].get<records::Text<256>>() = "/tmp/bench_contratos.KWD";
      return 0;
    });
  }
};

// Both sides bill only readings with nov_estado 0 and leave them at 1, so without this reset the
// second pass would find nothing to bill. It runs with the clock stopped.
void aParticipar(data::Connection& c) {
  c.execute("UPDATE mae_lumb_contratos_novedades SET nov_estado = 0");
}

void BM_Formulario(benchmark::State& state) {
  data::Connection c(connectionText());
  hl::Headless h;
  for (auto _ : state) {
    // Resetting the readings, opening the form and choosing from its lists stay out of the
    // measure; only GENERAR_INFORME is timed.
    state.PauseTiming();
    aParticipar(c);
    auto f = h.open<sales::FRMMAELUMBFAC1>();
    for (const char* lista : {"Cbocontrato", "CboProd", "CboCxC"}) hl::chooseIndex(*f, lista, 0);
    // The list also holds the FB type, so the entry is found by its prefix instead of its
    // position. The space after FC keeps a longer code that begins the same way from matching.
    auto& tipos = f->combo("CboCom");
    for (int i = 0; i < tipos.listCount(); ++i)
      if (tipos.list(i).rfind("FC ", 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    // Drops whatever was said while opening and choosing, so a message found after the generation
    // can only come from it.
    h.messages.clear();
    state.ResumeTiming();
    f->GENERAR_INFORME();
    state.PauseTiming();
    // A generation counts as done when it left no message and the machines' grid is back to a
    // single row. A failed one ends the benchmark with an error instead of giving a time.
    if (!h.messages.empty() || f->grid("VSFLEXEQ").rows() != 1) {
      state.SkipWithError(h.messages.empty() ? "la factura no se generó"
                                             : h.messages.front().text.c_str());
      return;
    }
    {
      // Takes the newest FC invoice, the one just saved, and expects 600 lines on it. This catches
      // a generation that ends quietly but bills only part of the contract.
      data::Recordset rs(c,
                         "SELECT COUNT(*) FROM movinv_det_2024 WHERE cab_id = (SELECT MAX(cab_id) "
                         "FROM movinv_cab_2024 WHERE cab_tip = 'FC')");
      if (rs[0].int64() != kCargos) {
        state.SkipWithError("la factura no tiene una línea por cargo");
        return;
      }
    }
    // The form is closed off the clock too. The timer is started again because the library expects
    // it to be running when a pass of the loop ends.
    f->close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCargos);
}

// The same reads and rows by hand: the type, the customer, the contract and
// its month locked, the machines with their readings, the number from the
// locked counter, header, payment and registry row, 600 lines with their sale
// and tax rows, the voucher with the receivable's control document, the
// readings billed and each machine's last reading.
void BM_Raw(benchmark::State& state) {
  data::Connection c(connectionText());
  // Walks the result to its end, so the cost of fetching the rows is counted as well as that of
  // the query, and returns how many there were.
  const auto leer = [&](const std::string& sql, std::initializer_list<data::Value> p) {
    data::Recordset rs(c, sql, p);
    std::size_t n = 0;
    for (; !rs.eof(); rs.moveNext()) ++n;
    return n;
  };
  for (auto _ : state) {
    state.PauseTiming();
    aParticipar(c);
    state.ResumeTiming();
    // The statements go through c, the connection the unit of work was started on, so they all
    // belong to its one transaction and are committed together.
    data::runUnitOfWork(c, [&](data::Transaction& tx) {
      leer(
          "SELECT com_fe_cltec, com_fac_ini, com_fac_fin, com_fac_ven FROM mae_comprobantes "
          "WHERE empresa = ? AND com_cod = ? AND com_fac = 1",
          {1, "FB"});
      leer(
          "SELECT TER_NOMBRE, TER_AGENTE_RETENEDOR, TER_RF_NOTOPE, TER_RESPONSABLE_ICA FROM "
          "vterceros WHERE TER_NIT = ?",
          {900123});
      // The contract is locked first and its month's readings after it, so a second billing of the
      // same contract would wait here before reading what is still unbilled.
      leer("SELECT cto_num FROM mae_lumb_contratos WHERE empresa = ? AND cto_num = ? FOR UPDATE",
           {1, "C-1"});
      leer(
          "SELECT nov_estado FROM mae_lumb_contratos_novedades WHERE empresa = ? AND cto_num = ? "
          "AND nov_ano = ? AND nov_mes = ? FOR UPDATE",
          {1, "C-1", 2024, 3});
      // The readings are joined from the left, so a machine without one still gives a row, with
      // zeros. The count therefore checks the machines: fewer than 300 means a contract line is
      // missing, more means a machine matched two readings.
      const std::size_t equipos = leer(
          "SELECT p.art_nombre, l.lcto_serie, l.lcto_copias, l.lcto_cargo_basico, "
          "l.lcto_val_copia, IFNULL(n.nov_contador_ant, 0), IFNULL(n.nov_contador_act, 0), "
          "IFNULL(n.nov_creditos, 0) FROM mae_lumb_contratos_lineas l LEFT JOIN mae_productos p "
          "ON p.empresa = l.empresa AND p.art_codigo = l.lcto_equipo LEFT JOIN "
          "mae_lumb_contratos_novedades n ON n.empresa = l.empresa AND n.cto_num = l.cto_num AND "
          "n.nov_ano = ? AND n.nov_mes = ? AND n.nov_estado = 0 AND n.nov_equipo = "
          "LEFT(TRIM(TRAILING ' ' FROM l.lcto_equipo), 20) AND n.nov_serie = "
          "LEFT(TRIM(TRAILING ' ' FROM l.lcto_serie), 30) WHERE l.empresa = ? AND l.cto_num = ? "
          "ORDER BY l.lcto_id, n.nov_id",
          {2024, 3, 1, "C-1"});
      if (equipos != kEquipos) throw std::runtime_error("faltan equipos");
      std::string numero;
      {
        // The inner block ends the recordset before the counter is increased. The row stays locked
        // until the transaction ends, so the number read here belongs to this invoice alone.
        data::Recordset rs(c,
                           "SELECT com_prox FROM mae_comprobantes WHERE empresa = ? AND com_cod "
                           "= ? FOR UPDATE",
                           {1, "FB"});
        numero = std::to_string(rs["com_prox"].int64());
      }
      c.execute(
          "UPDATE mae_comprobantes SET com_prox = com_prox + 1 WHERE empresa = ? AND "
          "com_cod = ?",
          {1, "FB"});
      // Looks for an invoice that already has this number. The answer is not used; the read is
      // there so the plain side pays for it.
      leer(
          "SELECT cab_fec FROM movinv_cab_2024 WHERE empresa = ? AND cab_tip = ? AND cab_num = ? "
          "LIMIT 1",
          {1, "FB", numero});
      const Decimal cargo(100000), exceso(3000), iva19(19), cien(100);
      // Each machine bills 103000, so 300 of them make a subtotal of 30900000, tax of 5871000 and
      // a total of 36771000.
      const Decimal subtotal = (cargo + exceso).mul(Decimal(kEquipos), 2);
      const Decimal iva = subtotal.mul(iva19, 6).div(cien, 2);
      const Decimal total = subtotal + iva;
      c.execute(
          "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
          "cab_comenta, cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_zon, cab_ven, "
          "cab_leg_tip, cab_contrato_lumbrasca, cab_elaboro, cab_reviso, cab_aprobo, crea_fecha, "
          "modif_fecha, crea_usuario, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, "
          "?, ?, ?, ?, '', '', '', NOW(), NOW(), ?, ?)",
          {1, "FB", numero, "2024/03/15", "10:00:00", 900123, "FACTURA CONTRATO C-1 Mar/2024",
           "2024/03/15", "", "", 0, "lumb", "C-1", "bench", "bench"});
      // Read before any other insert can replace it; the payment, registry, line, sale, tax and
      // voucher rows all hang from this id.
      const auto cab = c.lastIdentity();
      c.execute(
          "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_puc, fpg_tipo, fpg_dias, "
          "fpg_valor, fpg_descr, fpg_fecchq) VALUES (?, ?, ?, '', ?, ?, '', ?)",
          {cab, "Crédito", "130505", 0, total, "2024/03/15"});
      c.execute(
          "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, ffac, "
          "fac_zona, fac_vendedor, fac_suc, fac_cen, fac_proy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
          "?, '', '')",
          {1, 2024, cab, "FB", numero, "2024/03/15", "", 0, ""});
      std::vector<data::Value> det, ven, imp;
      for (int i = 0; i < kCargos; ++i) {
        // Charges come in pairs, the even index for the basic amount and the odd one for the
        // excess, and i / 2 is the machine. Charges 0 and 1 belong to S-1000, and 599 is the
        // excess of S-1299.
        const Decimal valor = i % 2 ? exceso : cargo;
        for (data::Value v :
             {data::Value(cab),
              data::Value("RENTA"),
              data::Value(1),
              data::Value(Decimal(-1)),
              data::Value(Decimal()),
              data::Value(-valor),
              data::Value(Decimal()),
              data::Value("19"),
              data::Value(iva19),
              data::Value(0),
              data::Value(""),
              data::Value(Decimal()),
              data::Value(0),
              data::Value("COPIADORA SERIE S-" + std::to_string(1000 + i / 2) + " Mar/2024"),
              data::Value(0),
              data::Value(0),
              data::Value(0),
              data::Value(Decimal()),
              data::Value(""),
              data::Value(""),
              data::Value(0)})
          det.push_back(std::move(v));
      }
      // The 21 names follow the order in which the values were pushed above. Stock lines carry the
      // sale as negative, quantity -1 and total -valor, while the sale rows further down hold the
      // same amounts as positive.
      c.insertRows(
          "movinv_det_2024",
          {"cab_id",       "det_cod",     "det_bod",    "det_cantidad", "det_cosuni", "det_total",
           "det_desc_val", "det_codiva",  "det_poriva", "det_inciva",   "det_codico", "det_porico",
           "det_incico",   "det_comenta", "det_inv",    "det_ser",      "det_lot",    "det_peso",
           "det_proy",     "det_kit",     "det_num_kit"},
          det);
      // Taken as the first id of the batch. Reading the invoice's lines from it upwards in det_id
      // order makes ids[i] the line of charge i, which the loop below depends on.
      const auto primero = c.lastIdentity();
      std::vector<std::uint64_t> ids;
      {
        data::Recordset rs(c,
                           "SELECT det_id FROM movinv_det_2024 WHERE cab_id = ? AND det_id >= ? "
                           "ORDER BY det_id",
                           {cab, primero});
        for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::uint64_t>(rs[0].int64()));
      }
      for (int i = 0; i < kCargos; ++i) {
        const Decimal valor = i % 2 ? exceso : cargo;
        // Tax is worked out line by line: 19000 on a basic charge and 570 on an excess. Over 300
        // machines that is 5871000, the same as the tax taken on the subtotal, so lines and
        // voucher agree.
        const Decimal suIva = valor.mul(iva19, 6).div(cien, 2);
        for (data::Value v :
             {data::Value(cab), data::Value(ids[i]), data::Value("RENTA"), data::Value(Decimal(1)),
              data::Value(valor), data::Value(valor), data::Value(valor), data::Value(valor),
              data::Value(valor), data::Value(Decimal()), data::Value(Decimal()),
              data::Value(valor), data::Value(suIva), data::Value("COPIADORA"), data::Value("")})
          ven.push_back(std::move(v));
        for (data::Value v :
             {data::Value(cab), data::Value(ids[i]), data::Value("IVA"), data::Value("19"),
              data::Value(iva19), data::Value(valor), data::Value(suIva)})
          imp.push_back(std::move(v));
      }
      c.insertRows("movinv_ven_2024",
                   {"cab_id", "det_id", "ven_cod", "ven_cantidad", "ven_preuni", "ven_valuni",
                    "ven_valuni_mon", "ven_total", "ven_total_mon", "ven_desc_por", "ven_desc_val",
                    "ven_baseimp", "ven_iva_val", "ven_concepto", "ven_mon"},
                   ven);
      c.insertRows("movinv_imp_2024",
                   {"cab_id", "det_id", "imp_tipotot", "imp_codimp", "imp_porimp", "imp_baseimp",
                    "imp_valor"},
                   imp);
      // The voucher points back to the invoice through mov_origen 'ven' and the header's id in
      // mov_origen_id.
      c.execute(
          "INSERT INTO movctb_cab_2024 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
          "mov_fec, mov_ter_id, mov_concepto, mov_elaboro, mov_reviso, mov_aprobo, crea_fecha, "
          "crea_usuario, modif_fecha, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', '', "
          "NOW(), ?, NOW(), ?)",
          {1, "ven", cab, "FB", numero, "2024/03/15", 900123, "FACTURA CONTRATO", "bench",
           "bench"});
      const auto mov = c.lastIdentity();
      std::vector<data::Value> lineas;
      // One debit against two credits: 36771000 receivable equals 30900000 of income plus 5871000
      // of tax. The receivable must stay first, because its place here becomes its lmov_orden.
      const struct {
        const char* cuenta;
        Decimal debito, credito;
        const char* tipo;
      } asiento[] = {{"130505", total, Decimal(), "CXC"},
                     {"414501", Decimal(), subtotal, "VEN"},
                     {"240801", Decimal(), iva, "IVA"}};
      int orden = 0;
      for (const auto& a : asiento)
        for (data::Value v :
             {data::Value(mov), data::Value(a.cuenta), data::Value(900123), data::Value(""),
              data::Value(""), data::Value(""), data::Value("FACTURA CONTRATO"),
              data::Value(a.debito), data::Value(a.credito), data::Value(++orden),
              data::Value(a.tipo), data::Value(0), data::Value("2024/03/15 10:00:00"),
              data::Value("bench"), data::Value("2024/03/15 10:00:00"), data::Value("bench")})
          lineas.push_back(std::move(v));
      c.insertRows("movctb_det_2024",
                   {"mov_id", "lmov_cta", "lmov_ter", "lmov_suc", "lmov_cen", "lmov_proy",
                    "lmov_concepto", "lmov_debito", "lmov_credito", "lmov_orden", "lmov_tiplin",
                    "lmov_fpago", "crea_fecha", "crea_usuario", "modif_fecha", "modif_usuario"},
                   lineas);
      std::uint64_t cxc = 0;
      {
        // The batch insert does not hand back each row's id, so the receivable's is looked up by
        // its order, 1, to hang the control document on it.
        data::Recordset rs(c, "SELECT lmov_id, lmov_orden FROM movctb_det_2024 WHERE mov_id = ?",
                           {mov});
        for (; !rs.eof(); rs.moveNext())
          if (rs["lmov_orden"].int64() == 1) cxc = static_cast<std::uint64_t>(rs[0].int64());
      }
      c.execute(
          "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence, "
          "ldoc_fecemi) VALUES (?, ?, ?, ?, ?, ?)",
          {mov, cxc, "FB", numero, "2024/03/15", "2024/03/15"});
      // Reads the voucher's debit and credit totals so that their cost is counted; the sums
      // themselves are not compared here.
      leer(
          "SELECT IFNULL(SUM(lmov_debito), 0), IFNULL(SUM(lmov_credito), 0) FROM "
          "movctb_det_2024 WHERE mov_id = ?",
          {mov});
      // Has to run before the readings are marked billed: the join takes only those with
      // nov_estado 0 and would match none afterwards. Each machine's last reading becomes the
      // current counter cut to a whole number, here 1650.
      c.execute(
          "UPDATE mae_lumb_contratos_lineas l JOIN mae_lumb_contratos_novedades n ON n.empresa = "
          "l.empresa AND n.cto_num = l.cto_num AND n.nov_ano = ? AND n.nov_mes = ? AND "
          "n.nov_estado = 0 AND n.nov_equipo = LEFT(TRIM(TRAILING ' ' FROM l.lcto_equipo), 20) AND "
          "n.nov_serie = LEFT(TRIM(TRAILING ' ' FROM l.lcto_serie), 30) SET "
          "l.lcto_ultima_lectura = CAST(TRUNCATE(n.nov_contador_act, 0) AS CHAR) WHERE "
          "l.empresa = ? AND l.cto_num = ?",
          {2024, 3, 1, "C-1"});
      // The state filter limits the change to readings still unbilled, the same ones the statement
      // above has just copied from.
      c.execute(
          "UPDATE mae_lumb_contratos_novedades SET nov_estado = 1 WHERE empresa = ? AND cto_num = "
          "? AND nov_ano = ? AND nov_mes = ? AND nov_estado = 0",
          {1, "C-1", 2024, 3});
      (void)tx;
    });
  }
  state.SetItemsProcessed(state.iterations() * kCargos);
}

// Three passes in each of seven repetitions make 21 invoices per side. Passes can be repeated on
// the same contract because each one starts by releasing its readings.
BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::grabarContraMano(
      &argc, argv, "bench_contratos_factura", kDatabase,
      [] {
        // The tables must exist before the rest is used. Company 1 and user bench match the rows
        // the plain side writes, and 15 March 2024 matches both its dates and the month of the
        // seeded readings.
        setUpDatabase();
        conexionAdo().texto = connectionText();
        linkageEmpresa().codigo = 1;
        linkageUsuario().usuario = "bench";
        forms::fixToday({2024, 3, 15});
        // Registered before any form runs, so that a request for this class name gets
        // ImpresionContratos; the report program is replaced on the next line.
        objects::registerClass<ImpresionContratos>("PRINTKIT.CLSIMPDOC");
        ::teskal::testing::programaReportes("/bin/true");
      },
      "la factura de un contrato de 300 equipos (600 cargos)",
      "batched prepared INSERTs (medians, real time)", 2);
}
