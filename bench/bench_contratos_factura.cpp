// A rental contract of 300 machines billed through its form headless (the
// generation: the voucher type, customer, contract and readings locked, the
// readings read again, the work rows, the tax engine, the number, header,
// payment, lines with their taxes, the voucher, the readings marked) against
// the same rows written by hand as batched prepared INSERTs in one
// transaction. Target: within 2x.
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_contratos_factura
// It creates and drops the database "teskal_bench_contratos".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "common/lookup_records.h"
#include "common/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "sales/frmmaelumbfac1.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;
using Reloj = std::chrono::steady_clock;

constexpr int kEquipos = 300;
constexpr int kVueltas = 7;
constexpr const char* kDatabase = "teskal_bench_contratos";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  schema::dropDatabase(t);
  schema::migrate(t, std::string(TESKAL_SOURCE_DIR) + "/db");
  data::Connection c(connectionText());
  c.execute("CALL sp_crear_tablas_anio(2024)");
  c.execute("INSERT INTO empresas (cod, rsocial, bod) VALUES (1, 'BENCH', 1)");
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES (1, 'F1', 'RENTA', "
      "'414501')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
      "art_iva) VALUES (1, 'RENTA', 'RENTA', 'F1', 0, '19'), (1, 'EQ', 'COPIADORA', 'F1', 1, "
      "'19')");
  for (const char* cta : {"130505", "240801", "414501"})
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_desc, puc_tipo_cxc, "
        "puc_doc) VALUES (1, 2024, RPAD(?, 20, '0'), 'CUENTA', 'Aux', '1122', ?, ?)",
        {cta, cta[0] == '1' ? 1 : 0, cta[0] == '1' ? 1 : 0});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, com_prox) "
      "VALUES (1, 'FC', 'FACTURA CONTRATOS', 1, 1, 1)");
  c.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900123, 'CLIENTE')");
  c.execute(
      "INSERT INTO mae_lumb_contratos (empresa, cto_num, cto_tipo, cto_estado, cto_nit, "
      "cto_basa_copiado) VALUES (1, 'C-1', 'Renta', 'Activo', 900123, 1)");
  std::vector<data::Value> lineas, lecturas;
  for (int i = 0; i < kEquipos; ++i) {
    const std::string serie = "S-" + std::to_string(1000 + i);
    for (data::Value v :
         {data::Value(1), data::Value("C-1"), data::Value("EQ"), data::Value(serie),
          data::Value("100000"), data::Value("500"), data::Value("20"), data::Value("1000")})
      lineas.push_back(std::move(v));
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

// The same rows, batched by hand: header, payment, 600 lines of sale and
// their taxes, the voucher with its receivable, income and VAT, the readings.
void aMano(data::Connection& c, int numero) {
  data::runUnitOfWork(c, [&](data::Transaction&) {
    c.execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_leg_tip, "
        "cab_contrato_lumbrasca, crea_usuario) VALUES (1, 'FB', ?, '2024-03-15', 900123, "
        "'lumb', 'C-1', 'bench')",
        {std::to_string(numero)});
    const auto cab = c.lastIdentity();
    c.execute(
        "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_puc, fpg_valor) VALUES (?, "
        "'Crédito', '130505', 1)",
        {cab});
    std::vector<data::Value> det, ven, imp;
    for (int i = 0; i < 2 * kEquipos; ++i)
      for (data::Value v : {data::Value(cab), data::Value("RENTA"), data::Value(1), data::Value(-1),
                            data::Value("19"), data::Value(19)})
        det.push_back(std::move(v));
    c.insertRows("movinv_det_2024",
                 {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_codiva", "det_poriva"}, det);
    const auto primero = c.lastIdentity();
    for (int i = 0; i < 2 * kEquipos; ++i) {
      for (data::Value v :
           {data::Value(cab), data::Value(primero + i), data::Value("RENTA"), data::Value(1),
            data::Value(100000), data::Value(100000), data::Value(Decimal(19000))})
        ven.push_back(std::move(v));
      for (data::Value v :
           {data::Value(cab), data::Value(primero + i), data::Value("IVA"), data::Value("19"),
            data::Value(19), data::Value(100000), data::Value(Decimal(19000))})
        imp.push_back(std::move(v));
    }
    c.insertRows(
        "movinv_ven_2024",
        {"cab_id", "det_id", "ven_cod", "ven_cantidad", "ven_valuni", "ven_total", "ven_iva_val"},
        ven);
    c.insertRows(
        "movinv_imp_2024",
        {"cab_id", "det_id", "imp_tipotot", "imp_codimp", "imp_porimp", "imp_baseimp", "imp_valor"},
        imp);
    c.execute(
        "INSERT INTO movctb_cab_2024 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec) VALUES (1, 'ven', ?, 'FB', ?, '2024-03-15')",
        {cab, std::to_string(numero)});
    const auto mov = c.lastIdentity();
    std::vector<data::Value> lineas;
    for (const char* cta : {"130505", "414501", "240801"})
      for (data::Value v : {data::Value(mov), data::Value(cta), data::Value(900123)})
        lineas.push_back(std::move(v));
    c.insertRows("movctb_det_2024", {"mov_id", "lmov_cta", "lmov_ter"}, lineas);
    c.execute(
        "UPDATE mae_lumb_contratos_lineas SET lcto_ultima_lectura = '1650' WHERE empresa = 1 AND "
        "cto_num = 'C-1'");
    c.execute(
        "UPDATE mae_lumb_contratos_novedades SET nov_estado = 1 WHERE empresa = 1 AND cto_num = "
        "'C-1' AND nov_ano = 2024 AND nov_mes = 3");
  });
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  try {
    setUpDatabase();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_contratos_factura: no se pudo preparar la base de datos (%s): %s\n",
                 bench::socketPath().c_str(), e.what());
    return 1;
  }
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1;
  linkageUsuario().usuario = "bench";
  forms::fixToday({2024, 3, 15});
  std::vector<double> grabar, mano;
  try {
    data::Connection c(connectionText());
    hl::Headless h;
    for (int vuelta = 0; vuelta < kVueltas; ++vuelta) {
      c.execute("UPDATE mae_lumb_contratos_novedades SET nov_estado = 0");
      {
        auto f = h.open<sales::FRMMAELUMBFAC1>();
        for (const char* lista : {"Cbocontrato", "CboCom", "CboProd", "CboCxC"})
          hl::chooseIndex(*f, lista, 0);
        const auto t0 = Reloj::now();
        f->GENERAR_INFORME();
        grabar.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
        f->close();
      }
      c.execute("UPDATE mae_lumb_contratos_novedades SET nov_estado = 0");
      const auto t0 = Reloj::now();
      aMano(c, vuelta + 1);
      mano.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
    }
    const std::size_t hechas = static_cast<std::size_t>(
        c.execute("UPDATE movinv_cab_2024 SET cab_comenta = cab_comenta WHERE cab_tip = 'FC'"));
    if (hechas != static_cast<std::size_t>(kVueltas))
      throw std::runtime_error("no se guardaron todas las facturas: " +
                               (h.messages.empty() ? std::string() : h.messages.back().text));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_contratos_factura: %s\n", e.what());
    schema::dropDatabase(bench::target(kDatabase));
    return 1;
  }
  const double g = mediana(grabar), m = mediana(mano);
  std::printf("facturar %d equipos: %.1f ms; INSERT por lotes: %.1f ms; %.2fx\n", kEquipos, g, m,
              g / m);
  schema::dropDatabase(bench::target(kDatabase));
  return 0;
}
