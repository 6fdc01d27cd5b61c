// The purchase capture's line entry through the form headless, on a capture
// of 500 lines: the 500th line typed and added (product and warehouse checks,
// the line written with its header check in one unit of work, the grid row and
// the accounting preview rebuilt from every line), and one line of the 500
// changed; each beside the same reads and work-row writes by plain statements
// in one transaction, the two taking turns. Prints the medians of the
// repetitions and the ratios (target: within 2x; the preview rebuild runs no
// query per line).
//
//   TESKAL_DB_PORT=<port> ./teskal db start && ./build/ci/bin/bench_compra_lineas
// It creates and drops the database "teskal_bench_compra_lineas".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/bench_server.h"
#include "bench/sesion_captura.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/schema.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "stock/frmcompra.h"

namespace {

using namespace teskal;
namespace hl = forms::headless;
using Reloj = std::chrono::steady_clock;

constexpr int kLineas = 500;
constexpr int kVeces = 31;
constexpr const char* kDatabase = "teskal_bench_compra_lineas";

std::string connectionText() { return bench::connectionText(kDatabase); }

void setUpDatabase() {
  bench::baseNueva(kDatabase, 2026);
  data::Connection c(connectionText());
  c.execute("INSERT INTO empresas (cod, agente_ret) VALUES (1, 1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_controla, com_prox) VALUES (1, 'CM', 'COMPRAS', 1, 1, 1, 1)");
  c.execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdes, puc_ret_renta) "
      "VALUES (1, 'F1', 'ACEROS', '143505', '421040', '236540')");
  c.execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_des) VALUES (1, '19', 'GENERAL', 19, "
      "'240802')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
      "art_controlex) VALUES (1, 'P1', 'LÁMINA', 'F1', '19', 1)");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) VALUES "
      "(800100200, 'ACEROS DEL NORTE', 1, 'C')");
  c.execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'NORTE')");
  c.execute(
      "CREATE OR REPLACE FUNCTION teskalftoperetencion(f DATE, c VARCHAR(60), d TINYINT) "
      "RETURNS DECIMAL(18,2) DETERMINISTIC RETURN 0");
}

double ms(Reloj::time_point desde) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - desde).count();
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A line as its user types it; End in the comment box adds it.
void linea(stock::FRMCOMPRA& f, const std::string& cantidad) {
  hl::focus(f, "TxtCod");
  hl::type(f, "TxtCod", "P1");
  hl::focus(f, "TxtCantidad");
  hl::type(f, "TxtCantidad", cantidad);
  hl::focus(f, "TxtCosUni");
  hl::type(f, "TxtCosUni", "1250.5");
  hl::focus(f, "TxtBod");
  hl::type(f, "TxtBod", "3");
  hl::focus(f, "TxtConc");
  hl::keyUp(f, 35);
}

// The same reads (product, its accounts, warehouse) and the line's row
// written in one transaction, by hand.
double adicionarAMano(data::Connection& c, long long id) {
  const auto t0 = Reloj::now();
  { data::Recordset r(c, "SELECT * FROM mae_productos WHERE empresa = 1 AND art_codigo = 'P1'"); }
  { data::Recordset r(c, "SELECT * FROM mae_prod_fam WHERE empresa = 1 AND cod = 'F1'"); }
  { data::Recordset r(c, "SELECT * FROM mae_bodegas WHERE empresa = 1 AND cod = 3"); }
  c.execute("START TRANSACTION");
  c.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_cod, tmp_bod, tmp_cantidad, "
      "tmp_cosuni, tmp_total, tmp_pordesc, tmp_valdesc, tmp_codiva, tmp_poriva, tmp_comenta, "
      "tmp_inv, tmp_ser, tmp_lot, tmp_costoex, tmp_cta_iva) VALUES (?, 0, 'P1', 3, 2, 1250.5, "
      "2501, 0, 0, '19', 19, '', 1, 0, 0, 0, '240802')",
      {id});
  c.execute("COMMIT");
  return ms(t0);
}

double cambiarAMano(data::Connection& c, long long id, long long idDet, int cantidad) {
  const auto t0 = Reloj::now();
  { data::Recordset r(c, "SELECT * FROM mae_productos WHERE empresa = 1 AND art_codigo = 'P1'"); }
  c.execute("START TRANSACTION");
  {
    data::Recordset r(c,
                      "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ? "
                      "FOR UPDATE",
                      {id, idDet});
  }
  c.execute(
      "UPDATE tmp_detalle_inv SET tmp_cod = 'P1', tmp_bod = 3, tmp_cantidad = ?, tmp_cosuni = "
      "1250.5, tmp_total = ?, tmp_pordesc = 0, tmp_valdesc = 0, tmp_codiva = '19', tmp_poriva = "
      "19, tmp_comenta = '', tmp_inv = 1, tmp_ser = 0, tmp_lot = 0, tmp_costoex = 0, "
      "tmp_cta_iva = '240802' WHERE tmp_id = ? AND tmp_id_det = ?",
      {cantidad, std::to_string((cantidad * 12505 + 5) / 10), id, idDet});
  c.execute("COMMIT");
  return ms(t0);
}

}  // namespace

int main() {
  if (!bench::preparar("bench_compra_lineas", setUpDatabase)) return 1;
  bench::sesionCaptura(kDatabase, 20260310u);
  hl::Headless h;
  try {
    auto f = h.open<stock::FRMCOMPRA>();
    hl::chooseIndex(*f, "CboCom", 0);
    hl::focus(*f, "TxtIDProvee");
    hl::type(*f, "TxtIDProvee", "800100200");
    hl::focus(*f, "TxtConcepto");
    for (int i = 1; i < kLineas; ++i) linea(*f, "2");
    forms::Grid& g = f->grid("TABMOV");
    data::Connection contador(connectionText());
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
        "VALUES (1, 'cpr', 'base', 'CM', '2026-03-10')");
    const long long id = static_cast<long long>(c.lastIdentity());
    for (int i = 1; i < kLineas; ++i) adicionarAMano(c, id);
    data::Recordset medio(c,
                          "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY 1 "
                          "LIMIT 1 OFFSET 249",
                          {id});
    const long long idDet = medio[0].int64();
    // Form and baseline take turns, so a change in the machine's load
    // falls on both.
    long long sentForma = 0, sentBase = 0;
    std::vector<double> adicion, cambio, adicionBase, cambioBase, previa;
    for (int v = 0; v < kVeces; ++v) {
      long long antes = bench::preguntas(contador);
      auto t0 = Reloj::now();
      linea(*f, "2");
      adicion.push_back(ms(t0));
      sentForma = bench::preguntas(contador) - antes - 1;
      // The preview rebuilt from the 500 lines alone.
      t0 = Reloj::now();
      f->TOTALIZAR_COMPROBANTE();
      previa.push_back(ms(t0));
      if (g.rows() != kLineas + 1) throw std::runtime_error("la línea 500 no se adicionó");
      g.setRowCol(kLineas, 1);
      h.answers.push_back(forms::mb::kYes);
      hl::click(*f, "CMDRET");

      antes = bench::preguntas(contador);
      adicionBase.push_back(adicionarAMano(c, id));
      sentBase = bench::preguntas(contador) - antes - 1;
      c.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det DESC LIMIT 1",
                {id});

      hl::dblClickCell(*f, "TABMOV", kLineas / 2, 1);
      t0 = Reloj::now();
      hl::focus(*f, "TxtCantidad");
      hl::type(*f, "TxtCantidad", std::to_string(3 + v % 2));
      hl::focus(*f, "TxtConc");
      hl::keyUp(*f, 35);
      cambio.push_back(ms(t0));

      cambioBase.push_back(cambiarAMano(c, id, idDet, 3 + v % 2));
    }
    const double a = mediana(adicion), ab = mediana(adicionBase);
    const double m = mediana(cambio), mb = mediana(cambioBase);
    std::printf("medianas de %d veces, captura de %d líneas\n", kVeces, kLineas);
    std::printf("línea 500 adicionada: %.2f ms, a mano %.2f ms, %.2fx\n", a, ab, a / ab);
    std::printf("línea cambiada:       %.2f ms, a mano %.2f ms, %.2fx\n", m, mb, m / mb);
    std::printf(
        "sentencias por línea adicionada: forma %lld, a mano %lld; vista contable de 500 "
        "líneas rehecha: %.2f ms\n",
        sentForma, sentBase, mediana(previa));
    if (h.messages.size() > 0)
      std::printf("mensajes: %zu, el último: %s\n", h.messages.size(),
                  h.messages.back().text.c_str());
    f->close();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_compra_lineas: %s\n", e.what());
    schema::dropDatabase(bench::target(kDatabase));
    return 1;
  }
  schema::dropDatabase(bench::target(kDatabase));
  return 0;
}
