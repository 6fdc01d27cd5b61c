// The travel invoice's accounting preview over an invoice of 500 lines of 20
// products (VAT included and not, consumption tax on some, discounts): each
// line's share added to the preview grid by ADICIONAR-A-TABCTB, then the
// totals (TOTALIZAR-COMPROBANTE), through the form headless; against the same
// lines read from the same grid and summed in a plain loop into a map by kind,
// account and rate, the taxes worked out and the rows written into the
// preview once. Both read each product's accounts once (the form keeps them
// for the capture). Repetitions interleaved; prints the ratio of the medians
// (target: 3x).
//
//   TESKAL_DB_PORT=<port> ./teskal bench bench_av_tabctb
// It creates and drops the database "teskal_bench_av_tabctb".
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/schema.h"
#include "platform/forms/headless/headless.h"
#include "sales/documento/precio_linea.h"
#include "sales/factura/frmfacturaav.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr const char* kDatabase = "teskal_bench_av_tabctb";
constexpr int kLineas = 500;
constexpr int kProductos = 20;

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
  data::Connection c(bench::connectionText(kDatabase));
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla) "
      "VALUES (1, 'FV', 'FACTURA', 0, 1, 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdes, puc_inv, puc_cos, "
      "puc_ant_renta, puc_ant_iva, puc_ant_ica) SELECT 1, CONCAT('F', seq % 4), 'FAMILIA', "
      "CONCAT('4145', seq % 4), '417505', '143501', '613501', '135515', '135517', '135518' FROM "
      "seq_0_to_3");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_iva, art_fam, art_tipoprod) "
      "SELECT 1, CONCAT('P', seq), 'SERVICIO', '19', CONCAT('F', seq % 4), 'SE' FROM seq_0_to_" +
      std::to_string(kProductos - 1));
}

std::string codigo(int i) {
  char c[16];
  std::snprintf(c, sizeof c, "P%d", i);
  return c;
}

// One line as the grid holds it.
struct Linea {
  std::string cod;
  Decimal porIva, porIco, total, descuento, costo;
  bool incIva;
};

std::vector<Linea> lineas() {
  std::vector<Linea> v;
  for (int i = 0; i < kLineas; ++i)
    v.push_back({codigo(i % kProductos), Decimal(i % 3 == 0 ? 0 : 19), Decimal(i % 4 == 0 ? 8 : 0),
                 Decimal(119000 + i), Decimal(i % 5 == 0 ? 1190 : 0), Decimal(0), i % 2 == 0});
  return v;
}

// The invoice form with its 500 lines in the grid.
struct Captura {
  hl::Headless h;
  std::shared_ptr<sales::FRMFACTURAAV> f;
  Captura() {
    conexionAdo().texto = bench::connectionText(kDatabase);
    linkageEmpresa().codigo = 1u;
    linkageEmpresa().tipo = "zaraveva";
    linkageUsuario().usuario = "bench";
    linkageUsuario().tipo = "A";
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20260315u;
    f = h.open<sales::FRMFACTURAAV>();
    forms::Grid& g = f->grid("TABMOV");
    const auto v = lineas();
    g.setRows(kLineas + 1);
    for (int r = 1; r <= kLineas; ++r) {
      const Linea& l = v[r - 1];
      g.setTextMatrix(r, 1, l.cod);
      g.setValue(r, 9, l.porIva);
      g.setValue(r, 11, l.porIco);
      g.setValue(r, 12, l.total);
      g.setValue(r, 14, l.descuento);
      g.setTextMatrix(r, 17, "240801");
      g.setValue(r, 19, l.costo);
      g.setValue(r, 20, Decimal(l.incIva ? 1 : 0));
      g.setTextMatrix(r, 21, "246501");
      g.setValue(r, 22, Decimal(0));
    }
  }
  ~Captura() { f->close(); }
  void previa() {
    f->grid("VsFlexContab").setRows(1);
    forms::Grid& g = f->grid("TABMOV");
    // As a line being added: its row current, not shown again.
    f->st.agregando = true;
    for (int r = 1; r <= kLineas; ++r) {
      g.setRow(r);
      f->ADICIONAR_A_TABCTB(false);
    }
    f->st.agregando = false;
    f->totalizarViajes();
  }
};

// The same rows by hand: the lines read from the same grid, their shares
// summed in a map by kind, account and rate on each product's accounts read
// once, the taxes worked out and the rows written into the preview grid once.
struct AMano {
  Captura c;
  std::map<std::string, std::tuple<std::string, std::string, std::string, std::string>> cuentas;
  AMano() {
    data::Connection con(bench::connectionText(kDatabase));
    for (int i = 0; i < kProductos; ++i) {
      data::Recordset rs(con, "CALL sp_cuentas_art(1, 2026, ?)", {codigo(i)});
      cuentas[codigo(i)] = {rs["puc_ingreso"].str(), rs["puc_vdes"].str(),
                            rs["puc_ant_renta"].str(), rs["puc_ant_iva"].str()};
    }
  }
  Decimal total() {
    const forms::Grid& g = c.f->grid("TABMOV");
    std::map<std::tuple<std::string, std::string, Decimal>, Decimal> filas;
    for (int r = 1; r <= kLineas; ++r) {
      const Decimal porIva = g.value(r, 9), porIco = g.value(r, 11), costo = g.value(r, 19);
      Decimal t = g.value(r, 12), d = g.value(r, 14);
      const Decimal incluida = g.value(r, 20).toInt64() == 1 ? porIva : Decimal(0);
      if (incluida > Decimal(0)) {
        const Decimal divisor(100 + incluida.truncate(0).toInt64());
        t = t.mul(Decimal(100), Decimal::kScale).div(divisor, Decimal::kScale).truncate(2);
        d = d.mul(Decimal(100), Decimal::kScale).div(divisor, Decimal::kScale).truncate(2);
      }
      const auto& [ingreso, vdes, renta, aiva] = cuentas[g.textMatrix(r, 1)];
      filas[{"ST", ingreso, {}}] += t;
      filas[{"DS", vdes, {}}] += d;
      filas[{"IN", "143501", {}}] += costo;
      filas[{"CS", "613501", {}}] += costo;
      if (porIva > Decimal(0)) filas[{"IV", g.textMatrix(r, 17), porIva}] += t - d;
      if (porIco > Decimal(0)) filas[{"IC", g.textMatrix(r, 21), porIco}] += t - d;
      for (const char* k : {"RF", "RR", "RA", "RV", "RC"}) filas[{k, renta, {}}] += t - d;
    }
    forms::Grid& p = c.f->grid("VsFlexContab");
    p.setRows(1);
    Decimal pagar;
    for (const auto& [clave, valor] : filas) {
      const auto& [tipo, cta, porc] = clave;
      Decimal v = valor;
      if (tipo == "IV" || tipo == "IC")
        v = valor.mul(porc, Decimal::kScale).div(Decimal(100), Decimal::kScale).truncate(2);
      if (tipo == "ST" || tipo == "IV" || tipo == "IC") pagar += v;
      if (tipo == "DS") pagar -= v;
      const int i = p.rows();
      p.setRows(i + 1);
      p.setTextMatrix(i, 0, cta);
      p.setTextMatrix(i, 1, tipo);
      p.setValue(i, 2, valor);
      p.setValue(i, 4, porc);
      p.setValue(i, 5, v);
    }
    return pagar;
  }
};

void BM_Previa(benchmark::State& state) {
  Captura c;
  c.previa();  // each product's accounts read, as a capture's first lines do
  for (auto _ : state) c.previa();
  state.counters["filas"] = static_cast<double>(c.f->grid("VsFlexContab").rows() - 1);
}

void BM_SumaCruda(benchmark::State& state) {
  AMano m;
  Decimal t;
  for (auto _ : state) benchmark::DoNotOptimize(t = m.total());
}

BENCHMARK(BM_SumaCruda)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(9);
BENCHMARK(BM_Previa)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
  return bench::medirContraBase(
      &argc, argv, "bench_av_tabctb", kDatabase, setUpDatabase, "BM_Previa", "BM_SumaCruda",
      "the travel invoice's preview and totals (ADICIONAR-A-TABCTB, TOTALIZAR-COMPROBANTE)",
      "the same rows summed in a plain loop (medians, interleaved)", 3,
      {"--benchmark_enable_random_interleaving=true"});
}
