// A 500-line sales invoice captured through the invoice form headless (each
// line entered in its boxes and added: product check, warehouse and stock,
// line totals, the stored work rows and the invoice totals), and an invoice
// discount spread over every line of a capture of 50 and of 500 lines; each
// beside a hand-made baseline on one connection. Google Benchmark pairs, their
// repetitions in random turns: `BM_Forma<n>` times lines n-8 to n of a capture
// laid down untimed to line n-9 (its median per line over the repetitions),
// `BM_Mano<n>` the same lines by hand with the same writes and the same stock
// and totals queries; `BM_RepartoForma<n>` the spread over n lines (another
// percentage each repetition), `BM_RepartoMano<n>` the set-based spread: the
// product, warehouse, price range and stock read once, the lines rewritten by
// one UPDATE in one transaction and the totals read once. Counters give the
// statements and the rows the server read per line. Targets: a line within 2x
// of the baseline and line 500 within 1.2x of line 10; the spread over 500
// lines within 2x of the set-based one, and its time per line at 500 within
// 1.2x of that at 50 (linear).
//
// Statements are the server's global "Questions", so run it on a server of
// its own, the run command's:
//   TESKAL_DB_PORT=<port> ./teskal bench bench_captura_factura
// It creates and drops the database "teskal_bench_captura".
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_server.h"
#include "common/documento/traesaldo.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/backend.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/legal_time.h"
#include "sales/factura/frmfactura.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;

constexpr int kLineas = 500;
constexpr const char* kDatabase = "teskal_bench_captura";
constexpr int kMarcas[] = {10, 250, 500};
constexpr int kRepartos[] = {50, 500};

// The percentage of a spread: another each time, so each one rewrites its lines.
Decimal porcentajeSiguiente(int& vez) { return Decimal(10 + vez++ % 5); }

std::string connectionText() { return bench::connectionText(kDatabase); }

std::string hoy() { return std::to_string(::os::hoyLegal()); }

void setUpDatabase() {
  schema::Target t = bench::target(kDatabase);
  bench::borrarBase(t);
  bench::migrar(t);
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
  // The invoice discount spread over every line.
  void repartir() {
    common::detail::setImplied(lkDescuentoFactura().porcentaje, porcentajeSiguiente(vez), 2);
    f->APLICAR_DESCUENTO_FACTURA();
  }
  int vez = 0;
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
    lineas.push_back(static_cast<long long>(c.lastIdentity()));
    totales();
  }
  void hasta(int n) {
    for (int i = 0; i < n; ++i) linea();
  }
  // The set-based spread: the one product's and warehouse's rows, its price
  // range and stock read once, each line's discount worked out, every line
  // rewritten by one UPDATE in one transaction, and the totals read once.
  void repartir() {
    { data::Recordset r(c, "SELECT * FROM mae_productos WHERE empresa = 1 AND art_codigo = 'P1'"); }
    { data::Recordset r(c, "SELECT * FROM mae_bodegas WHERE empresa = 1 AND cod = 1"); }
    { data::Recordset r(c, "CALL sp_consulta_rangopv(1, 'P1', 2)"); }
    saldo();
    const Decimal porcentaje = porcentajeSiguiente(vez);
    const Decimal valor(200);
    const Decimal descuento = valor.mul(porcentaje, 6).div(Decimal(100), 6).round(2);
    const std::string editado = common::textoJson(sales::porcentajeEditado(porcentaje));
    std::string j = "[";
    for (long long idDet : lineas)
      j += (j.size() > 1 ? ",[" : "[") + std::to_string(idDet) + "," + editado + ",\"" +
           descuento.toString(2) + "\",\"" + (valor - descuento).toString(2) + "\"]";
    j += "]";
    c.execute("START TRANSACTION");
    c.execute(
        "UPDATE tmp_detalle_inv d JOIN JSON_TABLE(?, '$[*]' COLUMNS (id BIGINT PATH '$[0]', "
        "pordesc VARCHAR(20) PATH '$[1]', valdesc DECIMAL(18,2) PATH '$[2]', baseimp "
        "DECIMAL(18,2) PATH '$[3]')) v ON d.tmp_id_det = v.id SET d.tmp_pordesc = v.pordesc, "
        "d.tmp_valdesc = v.valdesc, d.tmp_baseimp = v.baseimp WHERE d.tmp_id = ?",
        {j, id});
    c.execute("COMMIT");
    totales();
  }
  std::vector<long long> lineas;  // the work rows' ids, as the form's grid keeps them
  int vez = 0;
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

// The spread over a capture of n lines; the statements and rows read per line.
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
  bench::initialize(&argc, argv, {"--benchmark_enable_random_interleaving=true"});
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
  }
  for (int n : kRepartos) {
    benchmark::RegisterBenchmark(nombre("BM_RepartoForma", n).c_str(), reparto<Captura>, n)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(nombre("BM_RepartoMano", n).c_str(), reparto<CapturaAMano>, n)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  bench::MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");  // the console report's last colour code ends here, not on a target line
  const auto mediana = [&](const std::string& b) { return reporter.medians.at(b).first; };
  for (int n : kMarcas)
    if (const double r = reporter.ratio(nombre("BM_Forma", n), nombre("BM_Mano", n)))
      std::printf("línea %d: %.2fx a mano\n", n, r);
  if (const double r = reporter.ratio("BM_Forma500", "BM_Forma10"))
    std::printf("línea 500 / línea 10: %.2fx (a mano %.2fx)\n", r,
                reporter.ratio("BM_Mano500", "BM_Mano10"));
  for (int n : kRepartos)
    if (const double r = reporter.ratio(nombre("BM_RepartoForma", n), nombre("BM_RepartoMano", n)))
      bench::informarObjetivo(
          "bench_captura_factura", "el descuento repartido en " + std::to_string(n) + " líneas", r,
          mediana(nombre("BM_RepartoForma", n)), mediana(nombre("BM_RepartoMano", n)),
          "one UPDATE of the lines in one transaction, the same reads once "
          "(real time)",
          2);
  if (const double r = reporter.ratio("BM_RepartoForma500", "BM_RepartoForma50"))
    bench::informarObjetivo("bench_captura_factura",
                            "el descuento repartido, por línea: 500 líneas contra 50", r / 10,
                            mediana("BM_RepartoForma500") / 500, mediana("BM_RepartoForma50") / 50,
                            "the time per line of the spread over 50 lines (real time)", 1.2);
  benchmark::Shutdown();
  bench::borrarBase(bench::target(kDatabase));
  return reporter.failed ? 1 : 0;
}
