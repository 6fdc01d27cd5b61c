// A 500-line sales invoice captured through the invoice form headless (each
// line entered in its boxes and added: product check, warehouse and stock,
// line totals, the stored work rows and the invoice totals), then a 10 %
// invoice discount spread over every line when the capture reaches 10, 250
// and 500 lines; each beside a hand-batched baseline with the same writes and
// the same stock and totals queries on one connection. Google Benchmark pairs:
// `BM_Forma<n>` times lines n-8 to n of a capture laid down untimed to line
// n-9 (its median per line over the repetitions), `BM_Mano<n>` the same lines
// by hand, `BM_RepartoForma<n>` / `BM_RepartoMano<n>` the spread over n lines
// (per line); counters give the statements and the rows the server read per
// line (targets: within 2x of the baseline, line 500 within 1.2x of line 10).
//
// Statements are the server's global "Questions", so run it on a server of
// its own, the run command's (./teskal db start: var/db/mysql.sock):
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_captura_factura
// It creates and drops the database "teskal_bench_captura".
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/capture_records.h"
#include "common/session_records.h"
#include "common/traesaldo.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/backend.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/legal_time.h"
#include "sales/frmfactura.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kLineas = 500;
constexpr const char* kDatabase = "teskal_bench_captura";
constexpr int kMarcas[] = {10, 250, 500};

std::string connectionText() { return bench::connectionText(kDatabase); }

std::string hoy() { return std::to_string(::os::hoyLegal()); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  schema::dropDatabase(t);
  schema::migrate(t, std::string(TESKAL_SOURCE_DIR) + "/db");
  data::Connection c(connectionText());
  const std::string anio = hoy().substr(0, 4);
  c.execute("CALL sp_crear_tablas_anio(" + anio + ")");
  c.execute("INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801')");
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
      "(1, 1, 'PRINCIPAL', 1, 1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, com_controla, "
      "com_fac_desc, com_inv_tip_doc) VALUES (1, 'EI', 'ENTRADAS', 1, 0, 0, 0, 'Entrada'), "
      "(1, 'FV', 'FACTURA', 0, 1, 1, 1, '')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
      "art_pre_vta1, art_tope_desc) VALUES (1, 'P1', 'TORNILLO', 1, '19', 100, 100)");
  c.execute("INSERT INTO movinv_cab_" + anio +
            " (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES (1, 1, 'EI', CURDATE(), "
            "'Activo')");
  c.execute("INSERT INTO movinv_det_" + anio +
            " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES (1, 'P1', 1, 100000, "
            "5000000)");
}

// The rows the server has read so far (every session): a figure of the
// server's work per line that the machine's load does not move.
long long filas(data::Connection& c) {
  long long n = 0;
  for (data::Recordset rs(c, "SHOW GLOBAL STATUS LIKE 'Handler_read%'"); !rs.eof(); rs.moveNext())
    n += rs[1].int64();
  return n;
}

data::Connection& contador() {
  static data::Connection c(connectionText());
  return c;
}

// Statements and rows read per iteration, as the benchmark's counters.
class Cuenta {
 public:
  Cuenta() : preguntas_(bench::preguntas(contador())), filas_(filas(contador())) {}
  void poner(benchmark::State& s) {
    // The two reads of the counters themselves are not the line's.
    const double n = static_cast<double>(s.iterations());
    s.counters["sentencias"] =
        static_cast<double>(bench::preguntas(contador()) - preguntas_) / n - 2;
    s.counters["filas"] = static_cast<double>(filas(contador()) - filas_) / n;
  }

 private:
  long long preguntas_, filas_;
};

// The invoice capture as its user opens it, for one customer.
struct Captura {
  hl::Headless h;
  std::shared_ptr<sales::FRMFACTURA> f = h.open<sales::FRMFACTURA>();
  Captura() {
    f->text("TxtIDCliente").setText("900123");
    f->st.clienteValidado = 900123;
    f->text("txtSuc").setText("S1");
    f->text("txtVen").setText("77");
    f->text("Txtzon").setText("Z1");
    f->text("TxtProy").setEnabled(false);
  }
  ~Captura() {
    h.answers.push_back(forms::mb::kYes);  // discard the unsaved capture
    f->close();
  }
  // A line as its user enters it, then added.
  void linea() {
    hl::type(*f, "TxtCod", "P1");
    hl::press(*f, forms::vk::kReturn);
    hl::type(*f, "TxtBod", "1");
    hl::press(*f, forms::vk::kReturn);
    hl::type(*f, "TxtCantidad", "2");
    hl::press(*f, forms::vk::kReturn);
    hl::click(*f, "CMDADD");
  }
  void hasta(int n) {
    for (int i = 0; i < n; ++i) linea();
  }
  // The 10 % invoice discount spread over every line.
  void repartir() {
    lkDescuentoFactura().porcentaje = 1000u;  // 10.00 %
    f->APLICAR_DESCUENTO_FACTURA();
  }
};

// The hand-made capture: its header, and a line with the form's reads: the
// warehouse check and the add check, each with its stock fetch and
// price-range lookup, the row written and the totals read.
struct CapturaAMano {
  data::Connection c{connectionText()};
  long long id = 0;
  CapturaAMano() {
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
        "VALUES (1, 'ven', 'base', 'FV', CURDATE())");
    id = static_cast<long long>(c.lastIdentity());
  }
  ~CapturaAMano() { c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {id}); }
  void saldo() {
    records::Digits<8> fecha;
    fecha = hoy();
    records::Digits<4> bodega;
    bodega = 1u;
    records::Num<16, 2> saldo, valor;
    records::Digits<16> cosuni;
    records::Text<1> hay("N");
    (void)TRAESALDO(c, linkageEmpresa().codigo, fecha, records::Text<20>("P1"), bodega, saldo,
                    valor, cosuni, records::Digits<11>(), hay);
  }
  void totales() {
    data::Recordset r(c, "CALL sp_totales_tmpven(1, ?, ?, 'V', 'F', 0, 0, 0)",
                      {std::stoll(hoy().substr(0, 4)), id});
  }
  void linea() {
    for (int vez = 0; vez < 2; ++vez) {
      saldo();
      data::Recordset r(c, "CALL sp_consulta_rangopv(1, 'P1', 2)");
    }
    c.execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_cosuni, tmp_total, "
        "tmp_valoru, tmp_valort, tmp_codiva, tmp_poriva, tmp_bod, tmp_inv, tmp_baseimp, "
        "tmp_pordesc, tmp_valdesc) VALUES (?, 'P1', 2, 50, 100, 100, 200, '19', 19, 1, 1, 200, "
        "'  0.0000000000', 0)",
        {id});
    totales();
  }
  void hasta(int n) {
    for (int i = 0; i < n; ++i) linea();
  }
  // The spread's work per line: the product and warehouse reads, the price
  // range and stock fetch of the change check, the rewritten row in a
  // transaction, and the totals before and after.
  void repartir() {
    std::vector<long long> ids;
    {
      data::Recordset rs(c, "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ?", {id});
      for (; !rs.eof(); rs.moveNext()) ids.push_back(rs[0].int64());
    }
    for (long long idDet : ids) {
      {
        data::Recordset r(c, "SELECT * FROM mae_productos WHERE empresa = 1 AND art_codigo = 'P1'");
      }
      { data::Recordset r(c, "SELECT * FROM mae_bodegas WHERE empresa = 1 AND cod = 1"); }
      totales();
      { data::Recordset r(c, "CALL sp_consulta_rangopv(1, 'P1', 2)"); }
      saldo();
      c.execute("START TRANSACTION");
      c.execute(
          "UPDATE tmp_detalle_inv SET tmp_pordesc = ' 10.0000000000', tmp_valdesc = 20, "
          "tmp_baseimp = 180 WHERE tmp_id = ? AND tmp_id_det = ?",
          {id, idDet});
      c.execute("COMMIT");
      totales();
    }
  }
};

// Lines n-8 to n, each an iteration; the capture up to line n-9 laid down
// before the timed loop.
constexpr int kMedidas = 9;

template <class C>
void lineas(benchmark::State& s, int n) {
  C captura;
  captura.hasta(n - kMedidas);
  Cuenta cuenta;
  for (auto _ : s) captura.linea();
  cuenta.poner(s);
}

// The 10 % spread over a capture of n lines; its time per line.
template <class C>
void reparto(benchmark::State& s, int n) {
  C captura;
  captura.hasta(n);
  Cuenta cuenta;
  for (auto _ : s) captura.repartir();
  cuenta.poner(s);
  s.counters["sentencias"] = s.counters["sentencias"] / n;
  s.counters["filas"] = s.counters["filas"] / n;
  s.counters["lineas"] = n;
}

std::string nombre(const char* base, int n) { return base + std::to_string(n); }

}  // namespace

int main(int argc, char** argv) {
  bench::initialize(&argc, argv);
  if (!bench::preparar("bench_captura_factura", setUpDatabase)) return 1;
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1u;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = hoy();
  for (int n : kMarcas) {
    benchmark::RegisterBenchmark(nombre("BM_Forma", n).c_str(), lineas<Captura>, n)
        ->Iterations(kMedidas)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(nombre("BM_Mano", n).c_str(), lineas<CapturaAMano>, n)
        ->Iterations(kMedidas)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(nombre("BM_RepartoForma", n).c_str(), reparto<Captura>, n)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(nombre("BM_RepartoMano", n).c_str(), reparto<CapturaAMano>, n)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (int n : kMarcas)
    std::printf("línea %d: %.2fx a mano; descuento sobre %d líneas: %.2fx a mano\n", n,
                reporter.ratio(nombre("BM_Forma", n), nombre("BM_Mano", n)), n,
                reporter.ratio(nombre("BM_RepartoForma", n), nombre("BM_RepartoMano", n)));
  std::printf("línea 500 / línea 10: %.2fx (a mano %.2fx); descuento 500 / 10 por línea: %.2fx\n",
              reporter.ratio("BM_Forma500", "BM_Forma10"),
              reporter.ratio("BM_Mano500", "BM_Mano10"),
              reporter.ratio("BM_RepartoForma500", "BM_RepartoForma10") * 10 / 500);
  benchmark::Shutdown();
  schema::dropDatabase(bench::target(kDatabase));
  return reporter.failed ? 1 : 0;
}
