// The travel invoice's voucher built from an accounting preview of 500 rows
// over the agency's accounts (asientoFacturaViajes: each account checked
// once, a line per row with the side and concept of its type, its base where
// the account keeps bases, the balance checked) against the same lines built
// by hand, each account's flags read once by a plain query. Target: within 2x
// (medians, the two sides in random turns).
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_factura_viajes_asiento
// It creates and drops the database "teskal_bench_viajes_asiento".
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/formulario_contra_raw.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/os/legal_time.h"
#include "sales/documento/documento_venta_grabar.h"

namespace {

using namespace teskal;

constexpr int kFilas = 500;
constexpr const char* kDatabase = "teskal_bench_viajes_asiento";

std::string connectionText() { return bench::connectionText(kDatabase); }

int hoy() { return ::os::hoyLegal(); }

// The preview's types cycled over their accounts: a subtotal, its VAT and
// the customer's withholding (base and rate) per service sold.
struct Tipo {
  const char* cuenta;
  const char* tipo;
  bool debito;
  const char* concepto;
};
constexpr Tipo kTipos[] = {{"413595", "ST", false, "SUBTOTAL VENTA"},
                           {"240801", "IV", false, "IVA GENERADO"},
                           {"135515", "RF", true, "RETENCION RENTA CALCULADA"},
                           {"413501", "ST", false, "SUBTOTAL VENTA"},
                           {"530535", "DS", true, "DESCUENTO EN FACTURA"}};

void setUp() {
  const int ano = hoy() / 10000;
  bench::baseNueva(kDatabase, ano);
  data::Connection c(connectionText());
  for (const char* cta : {"110505", "413595", "240801", "135515", "413501", "530535"})
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_bp) VALUES (1, ?, "
        "RPAD(?, 20, '0'), 'CUENTA', 'Aux', ?)",
        {ano, cta, std::string(cta) == "135515" ? 1 : 0});
  conexionAdo().texto = connectionText();
}

struct Caso {
  sales::grabar::Factura f;
  std::vector<sales::grabar::FilaPrevia> filas;
};

Caso caso(data::Connection&) {
  Caso k;
  k.f.empresa = 1;
  k.f.tipo = "FV";
  k.f.fecha = hoy();
  k.f.nit = 900123;
  k.f.suc = "S1";
  k.f.viajes = true;
  Decimal total;
  for (int i = 0; i < kFilas; ++i) {
    const Tipo& t = kTipos[i % std::size(kTipos)];
    const Decimal valor(1000 + i);
    k.filas.push_back({t.cuenta, t.tipo, Decimal(100000), Decimal(4), valor});
    total += t.debito ? -valor : valor;
  }
  sales::grabar::Pago p;
  p.forma = "Contado";
  p.cuenta = "110505";
  p.valor = total;
  p.vence = k.f.fecha;
  k.f.pagos.push_back(p);
  return k;
}

// The same lines by hand: each account's flags read once with a plain
// prepared query (it must exist and take postings), a line per row.
std::vector<common::LineaComprobante> aMano(data::Connection& c, const Caso& k) {
  std::map<std::string, std::pair<bool, bool>> flags;  // document, base
  const auto cuenta = [&](const std::string& codigo) -> const std::pair<bool, bool>& {
    auto it = flags.find(codigo);
    if (it != flags.end()) return it->second;
    data::Recordset rs(c,
                       "SELECT puc_ma, puc_doc, puc_bp FROM mae_puc WHERE empresa = 1 AND "
                       "puc_ano = ? AND puc_cod = RPAD(?, 20, '0')",
                       {k.f.fecha / 10000, codigo});
    if (rs.eof() || rs[0].str() == "M") throw std::runtime_error("cuenta " + codigo);
    return flags.emplace(codigo, std::pair{rs[1].int64() != 0, rs[2].int64() != 0}).first->second;
  };
  std::vector<common::LineaComprobante> out;
  const auto linea = [&](const std::string& cuenta, const Decimal& d, const Decimal& cr,
                         const char* concepto, const char* tipo) -> common::LineaComprobante& {
    common::LineaComprobante l;
    l.cuenta = cuenta;
    l.tercero = k.f.nit;
    l.sucursal = k.f.suc;
    l.concepto = concepto;
    l.tipoLinea = tipo;
    l.debito = d;
    l.credito = cr;
    out.push_back(std::move(l));
    return out.back();
  };
  cuenta(k.f.pagos[0].cuenta);
  linea(k.f.pagos[0].cuenta, k.f.pagos[0].valor, Decimal(), "TOTAL FACTURA", "CXC");
  Decimal diferencia = k.f.pagos[0].valor;
  for (std::size_t i = 0; i < k.filas.size(); ++i) {
    const Tipo& t = kTipos[i % std::size(kTipos)];
    const auto& p = k.filas[i];
    auto& l = linea(p.cuenta, t.debito ? p.valor : Decimal(), t.debito ? Decimal() : p.valor,
                    t.concepto, t.tipo);
    if (cuenta(p.cuenta).second) l.base = common::BaseRetencion{p.base, p.porc};
    diferencia += l.debito - l.credito;
  }
  if (!diferencia.isZero()) throw std::runtime_error("no cuadra");
  return out;
}

void BM_Formulario(benchmark::State& state) {
  data::Connection c(connectionText());
  const Caso k = caso(c);
  for (auto _ : state)
    benchmark::DoNotOptimize(sales::grabar::asientoFacturaViajes(c, k.f, k.filas));
}

void BM_Raw(benchmark::State& state) {
  data::Connection c(connectionText());
  const Caso k = caso(c);
  for (auto _ : state) benchmark::DoNotOptimize(aMano(c, k));
}

BENCHMARK(BM_Formulario)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(7);
BENCHMARK(BM_Raw)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  return bench::formularioContraRaw(&argc, argv, "bench_factura_viajes_asiento", kDatabase, setUp,
                                    "asiento de 500 filas de la vista contable:",
                                    "plain flag queries and a loop (medians, real time)", 2);
}
