// A 500-line sales invoice captured through the invoice form headless (each
// line entered in its boxes and added: product check, warehouse and stock,
// line totals, the stored work rows and the invoice totals), then a 10 %
// invoice discount spread over every line when the capture reaches 10, 250
// and 500 lines; each beside a hand-batched baseline with the same writes and
// the same stock and totals queries on one connection. Prints per line at
// lines 10, 250 and 500 the median time of the nine lines up to it, the
// statements and the rows the server read; for the spread the mean line of
// the spread over that many lines (targets: within 2x of the baseline, line
// 500 within 1.2x of line 10).
//
// Statements are the server's global "Questions", so run it on a server of
// its own, the run command's (./teskal db start: var/db/mysql.sock):
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_captura_factura
// It creates and drops the database "teskal_bench_captura".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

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
using Reloj = std::chrono::steady_clock;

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

struct Medida {
  std::vector<double> ms;
  std::vector<long long> sentencias;
  std::vector<long long> filas;
};

struct Reparto {
  double ms = 0;  // per line
  double sentencias = 0;
};

// The 10 % spread over the lines the capture holds, per line.
Reparto repartir(sales::FRMFACTURA& f, data::Connection& contador) {
  lkDescuentoFactura().porcentaje = 1000u;  // 10.00 %
  const int n = f.grid("TABMOV").rows() - 1;
  const long long antes = bench::preguntas(contador);
  const auto t0 = Reloj::now();
  f.APLICAR_DESCUENTO_FACTURA();
  const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
  return {ms / n, static_cast<double>(bench::preguntas(contador) - antes - 1) / n};
}

// Each line as its user enters it, then added; the spread over the capture
// at the marked lines.
Medida capturar(sales::FRMFACTURA& f, data::Connection& contador, std::vector<Reparto>& repartos) {
  Medida m;
  for (int i = 1; i <= kLineas; ++i) {
    const long long antes = bench::preguntas(contador);
    const long long leidas = filas(contador);
    const auto t0 = Reloj::now();
    hl::type(f, "TxtCod", "P1");
    hl::press(f, forms::vk::kReturn);
    hl::type(f, "TxtBod", "1");
    hl::press(f, forms::vk::kReturn);
    hl::type(f, "TxtCantidad", "2");
    hl::press(f, forms::vk::kReturn);
    hl::click(f, "CMDADD");
    m.ms.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
    m.sentencias.push_back(bench::preguntas(contador) - antes - 2);
    m.filas.push_back(filas(contador) - leidas);
    for (int marca : kMarcas)
      if (i == marca) repartos.push_back(repartir(f, contador));
  }
  return m;
}

// The spread's work per line by hand: the product and warehouse reads, the
// price range and stock fetch of the change check, the rewritten row in a
// transaction, and the totals before and after.
Reparto repartirAMano(data::Connection& c, data::Connection& contador, long long id) {
  std::vector<long long> ids;
  {
    data::Recordset filas(c, "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ?", {id});
    for (; !filas.eof(); filas.moveNext()) ids.push_back(filas[0].int64());
  }
  const long long antes = bench::preguntas(contador);
  const auto t0 = Reloj::now();
  const long long anio = std::stoll(hoy().substr(0, 4));
  auto totales = [&] {
    data::Recordset r(c, "CALL sp_totales_tmpven(1, ?, ?, 'V', 'F', 0, 0, 0)", {anio, id});
  };
  for (long long idDet : ids) {
    { data::Recordset r(c, "SELECT * FROM mae_productos WHERE empresa = 1 AND art_codigo = 'P1'"); }
    { data::Recordset r(c, "SELECT * FROM mae_bodegas WHERE empresa = 1 AND cod = 1"); }
    totales();
    { data::Recordset r(c, "CALL sp_consulta_rangopv(1, 'P1', 2)"); }
    records::Digits<8> fecha;
    fecha = hoy();
    records::Digits<4> bodega;
    bodega = 1u;
    records::Num<16, 2> saldo, valor;
    records::Digits<16> cosuni;
    records::Text<1> hay("N");
    (void)TRAESALDO(c, linkageEmpresa().codigo, fecha, records::Text<20>("P1"), bodega, saldo,
                    valor, cosuni, records::Digits<11>(), hay);
    c.execute("START TRANSACTION");
    c.execute(
        "UPDATE tmp_detalle_inv SET tmp_pordesc = ' 10.0000000000', tmp_valdesc = 20, "
        "tmp_baseimp = 180 WHERE tmp_id = ? AND tmp_id_det = ?",
        {id, idDet});
    c.execute("COMMIT");
    totales();
  }
  const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
  const double n = static_cast<double>(ids.size());
  return {ms / n, static_cast<double>(bench::preguntas(contador) - antes - 1) / n};
}

// The same writes, stock fetch and totals query, one line after another.
Medida aMano(data::Connection& c, data::Connection& contador, std::vector<Reparto>& repartos) {
  Medida m;
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (1, 'ven', 'base', 'FV', CURDATE())");
  const long long id = static_cast<long long>(c.lastIdentity());
  for (int i = 1; i <= kLineas; ++i) {
    const long long antes = bench::preguntas(contador);
    const long long leidas = filas(contador);
    const auto t0 = Reloj::now();
    // As the form asks: the warehouse check and the add check, each with
    // its stock fetch and price-range lookup.
    for (int vez = 0; vez < 2; ++vez) {
      records::Digits<8> fecha;
      fecha = hoy();
      records::Digits<4> bodega;
      bodega = 1u;
      records::Num<16, 2> saldo, valor;
      records::Digits<16> cosuni;
      records::Text<1> hay("N");
      (void)TRAESALDO(c, linkageEmpresa().codigo, fecha, records::Text<20>("P1"), bodega, saldo,
                      valor, cosuni, records::Digits<11>(), hay);
      data::Recordset r(c, "CALL sp_consulta_rangopv(1, 'P1', 2)");
    }
    c.execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_cosuni, tmp_total, "
        "tmp_valoru, tmp_valort, tmp_codiva, tmp_poriva, tmp_bod, tmp_inv, tmp_baseimp, "
        "tmp_pordesc, tmp_valdesc) VALUES (?, 'P1', 2, 50, 100, 100, 200, '19', 19, 1, 1, 200, "
        "'  0.0000000000', 0)",
        {id});
    {
      data::Recordset r(c, "CALL sp_totales_tmpven(1, ?, ?, 'V', 'F', 0, 0, 0)",
                        {std::stoll(hoy().substr(0, 4)), id});
    }
    m.ms.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - t0).count());
    m.sentencias.push_back(bench::preguntas(contador) - antes - 2);
    m.filas.push_back(filas(contador) - leidas);
    for (int marca : kMarcas)
      if (i == marca) repartos.push_back(repartirAMano(c, contador, id));
  }
  c.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {id});
  return m;
}

// Median of the nine lines up to line n (the machine is shared: a mean
// takes in every pause of another program).
template <typename T>
T media(const std::vector<T>& v, int n) {
  std::vector<T> w(v.begin() + (n - 9), v.begin() + n);
  std::nth_element(w.begin(), w.begin() + 4, w.end());
  return w[4];
}

}  // namespace

int main() {
  if (!bench::preparar("bench_captura_factura", setUpDatabase)) return 1;
  conexionAdo().texto = connectionText();
  linkageEmpresa().codigo = 1u;
  linkageUsuario().usuario = "bench";
  linkageUsuario().tipo = "A";
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = hoy();
  data::Connection contador(connectionText());

  hl::Headless h;
  Medida base, forma;
  std::vector<Reparto> repBase, repForma;
  try {
    data::Connection c(connectionText());
    base = aMano(c, contador, repBase);
    auto f = h.open<sales::FRMFACTURA>();
    f->text("TxtIDCliente").setText("900123");
    f->st.clienteValidado = 900123;
    f->text("txtSuc").setText("S1");
    f->text("txtVen").setText("77");
    f->text("Txtzon").setText("Z1");
    f->text("TxtProy").setEnabled(false);
    forma = capturar(*f, contador, repForma);
    if (!h.messages.empty())
      std::printf("mensajes durante la captura: %zu, el último: %s\n", h.messages.size(),
                  h.messages.back().text.c_str());

    std::printf("%-6s %12s %12s %10s %10s %10s %10s\n", "línea", "forma ms", "a mano ms", "sent. f",
                "sent. m", "filas f", "filas m");
    for (int n : kMarcas)
      std::printf("%-6d %12.2f %12.2f %10lld %10lld %10lld %10lld\n", n, media(forma.ms, n),
                  media(base.ms, n), forma.sentencias[static_cast<std::size_t>(n - 1)],
                  base.sentencias[static_cast<std::size_t>(n - 1)], media(forma.filas, n),
                  media(base.filas, n));
    double tf = 0, tb = 0;
    for (double x : forma.ms) tf += x;
    for (double x : base.ms) tb += x;
    std::printf(
        "captura: %.0f ms, %.2fx a mano; línea 500 / línea 10: %.2fx (a mano %.2fx), filas "
        "leídas %.2fx (a mano %.2fx)\n",
        tf, tf / tb, media(forma.ms, 500) / media(forma.ms, 10),
        media(base.ms, 500) / media(base.ms, 10),
        static_cast<double>(media(forma.filas, 500)) / static_cast<double>(media(forma.filas, 10)),
        static_cast<double>(media(base.filas, 500)) / static_cast<double>(media(base.filas, 10)));

    std::printf("\ndescuento del 10 %%, por línea, sobre las líneas capturadas:\n");
    std::printf("%-6s %12s %12s %10s %10s\n", "líneas", "forma ms", "a mano ms", "sent. f",
                "sent. m");
    for (std::size_t i = 0; i < repForma.size() && i < repBase.size(); ++i)
      std::printf("%-6d %12.2f %12.2f %10.1f %10.1f\n", kMarcas[i], repForma[i].ms, repBase[i].ms,
                  repForma[i].sentencias, repBase[i].sentencias);
    if (repForma.size() == 3 && repBase.size() == 3)
      std::printf(
          "descuento sobre 500 líneas: %.0f ms, %.2fx a mano; línea 500 / línea 10: %.2fx\n",
          repForma[2].ms * kLineas, repForma[2].ms / repBase[2].ms,
          repForma[2].ms / repForma[0].ms);
    h.answers.push_back(forms::mb::kYes);  // discard the unsaved capture
    f->close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_captura_factura: %s\n", e.what());
  }
  schema::Target target = bench::target(kDatabase);
  schema::dropDatabase(target);
  return 0;
}
