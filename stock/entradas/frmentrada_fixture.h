/*
 * Seeds a company in the database and in the session linkage, then drives the receipt form through
 * simulated typing. datos() wipes and reinserts the whole scenario, so a test that loops over
 * cases calls it again to start each one from the same counters. After that, abrir() with a type
 * fills the header and linea() adds lines. series() and lotes() script a dialog, so they have to
 * be called before the line that opens it. filas() and entregasVivas() read the outcome straight
 * from the tables.
 */
#pragma once
// A company with receipt types of each counterpart kind (from a third party
// with accounting and typed numbers, transfers numbered by themselves with
// and without accounting, one with no counterpart), the automatic types the
// transfers name, products of every flag combination, warehouses that keep
// documents and that do not, and the accounts of 2025; the receipt capture
// opened on it for 2025-06-10, with the serial and lot captures standing in
// as fillers of their hand-off rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "stock/captura_stock_fixture.h"
#include "stock/entradas/frmentrada.h"

namespace teskal::stock {

class EntradaTest : public CapturaStockTest {
 protected:
  // Calls SessionTest directly, as SetUp does, so an override added to CapturaStockTest in between
  // would not run for these tests.
  void TearDown() override {
    // A trigger belongs to the schema, not to the test: left behind, it would go on failing
    // inserts in later tests. IF EXISTS covers the tests that create none.
    for (const char* t : {"tr_falla_entrada", "tr_falla_contraparte"})
      root().execute(std::string("DROP TRIGGER IF EXISTS ") + t);
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    datos();
  }
  // The company's data afresh (also between the cases of one test).
  void datos() {
    // Dropped here too because several cases can share one test, and TearDown runs only after the
    // last of them.
    for (const char* t : {"tr_falla_entrada", "tr_falla_contraparte"})
      root().execute(std::string("DROP TRIGGER IF EXISTS ") + t);
    for (const char* t : {"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_terceros",
                          "mae_bodegas", "mae_puc", "mae_centros", "mae_proyectos", "tmp_cabeza",
                          "tmp_sel_lot", "tmp_captura_ser", "tmp_captura_lot", "tmpinvimport",
                          "movctb_bloqueo", "empresas", "mae_sucursales", "usu_permisos"})
      root().execute(std::string("DELETE FROM ") + t);
    // With the checks off, the movement tables can be emptied without regard to which references
    // which. They go back on at once, so the saves under test still meet the constraints. Only the
    // 2025 tables are cleared.
    root().execute("SET foreign_key_checks = 0");
    for (const char* t : {"movinv_lot_2025", "movinv_ser_2025", "movinv_det_2025",
                          "movinv_cab_2025", "movctb_doc_2025", "movctb_bas_2025",
                          "movctb_bco_2025", "movctb_det_2025", "movctb_cab_2025"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("SET foreign_key_checks = 1");
    root().execute("INSERT INTO empresas (cod) VALUES (1)");
    // The linkage records are assigned again on every call because tests change them, for example
    // to sign in another user.
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "";
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageDefaultInv().bodega = "0003";
    // The counters are the numbers the tests expect: a first TE takes 500 and leaves 501, and its
    // automatic TS takes 900 and leaves 901. TS and SA (not 'Entrada'), OP (com_inv_odp 1) and EP
    // (com_inv_edp 1) fall outside the form's type filter.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_inv_tip_doc, com_controla, com_prox, com_inv_tip_inf, com_suc, com_cen, com_proy, "
        "com_inv_ctb, com_inv_automatica, com_inv_odp, com_inv_edp) VALUES "
        "(1, 'EI', 'Entrada de tercero', 1, 0, 'Entrada', 0, 0, 'Nit', 1, 0, 0, 1, '', 0, 0), "
        "(1, 'TE', 'Traslado recibido', 1, 0, 'Entrada', 1, 500, 'Bodega', 0, 1, 1, 1, 'TS', 0, "
        "0), "
        "(1, 'TN', 'Traslado sin contabilidad', 1, 0, 'Entrada', 1, 40, 'Bodega', 0, 0, 0, 0, "
        "'TS', 0, 0), "
        "(1, 'AJ', 'Ajuste de entrada', 1, 0, 'Entrada', 1, 7, 'na', 0, 0, 0, 0, '', 0, 0), "
        "(1, 'TS', 'Salida automática', 1, 0, 'Salida', 1, 900, 'Bodega', 0, 0, 0, 0, '', 0, 0), "
        "(1, 'CM', 'Compras', 1, 1, 'Entrada', 0, 0, 'Nit', 0, 0, 0, 0, '', 0, 0), "
        "(1, 'SA', 'Salida', 1, 0, 'Salida', 0, 0, 'Nit', 0, 0, 0, 0, '', 0, 0), "
        "(1, 'OP', 'Orden de producción', 1, 0, 'Entrada', 0, 0, 'na', 0, 0, 0, 0, '', 1, 0), "
        "(1, 'EP', 'Entrada de producción', 1, 0, 'Entrada', 0, 0, 'na', 0, 0, 0, 0, '', 0, 1)");
    // The family decides the account a line is posted to: P1 at 2 x 10 debits 20.00 to 143505, PL
    // at 3 x 5 debits 15.00 to 143510. F0 has no account.
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES "
        "(1, 'F1', 'Aceros', '143505'), (1, 'F2', 'Pinturas', '143510'), (1, 'F0', 'Sin', '')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_controlex, art_serie, art_lote, art_costo, art_tipoprod, art_presentacion) VALUES "
        "(1, 'P1', 'Lámina', 'F1', '01', 1, 0, 0, 10, 'PT', 'UND'), "
        "(1, 'P2', 'Varilla', 'F1', '01', 1, 0, 0, 4, 'PT', 'UND'), "
        "(1, 'PS', 'Taladro', 'F1', '01', 1, 1, 0, 80, 'PT', 'UND'), "
        "(1, 'PL', 'Pintura', 'F2', '01', 1, 0, 1, 5, 'PT', 'GAL'), "
        "(1, 'PSL', 'Motor pintado', 'F2', '01', 1, 1, 1, 50, 'PT', 'UND'), "
        "(1, 'NS', 'Serie suelta', 'F1', '01', 0, 1, 0, 1, 'PT', 'UND'), "
        "(1, 'NL', 'Lote suelto', 'F1', '01', 0, 0, 1, 1, 'PT', 'UND'), "
        "(1, 'NN', 'Servicio', 'F1', '01', 0, 0, 0, 7, 'PT', 'UND'), "
        "(1, 'SC', 'Sin cuenta', 'F0', '01', 1, 0, 0, 3, 'PT', 'UND')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100200, 'Obras del Norte')");
    // The last column drives ChkComBod. A transfer from 5 ticks it and writes the receipt alone;
    // one from 4 leaves it unticked, so the save also writes the TS counterpart.
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes) VALUES "
        "(1, 3, 'Norte', 1, 0), (1, 4, 'Sur', 1, 0), (1, 5, 'Sucursal', 1, 1)");
    root().execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'Centro')");
    root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C1', 'Ventas')");
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PR1', 'Obra')");
    const struct {
      const char *cod, *desc, *nom;
      int inv, doc;
    } cuentas[] = {{"143505", "112200", "Mercancías", 1, 0},
                   {"143510", "112200", "Pinturas", 1, 0},
                   {"2205", "1120", "Proveedores", 1, 0},
                   {"220505", "112200", "Proveedores nacionales", 1, 1},
                   {"149905", "112200", "Traslados por recibir", 1, 0}};
    // Codes are stored padded to 20 characters, so 220505 gets 14 zeros after it; tests that touch
    // an account therefore match it with LIKE '220505%'. The level comes from the unpadded length:
    // 2205 is 'May', 220505 is 'Aux'.
    for (const auto& c : cuentas)
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_tipo_inv, "
          "puc_doc, puc_ma) VALUES (1, 2025, RPAD(?, 20, '0'), RPAD(?, 20, '0'), ?, ?, ?, "
          "IF(LENGTH(?) > 4, 'Aux', 'May'))",
          {c.cod, c.desc, c.nom, c.inv, c.doc, c.cod});
    linkageFrmmovcap().modo = "N";
    // A test that needs another day, such as 20250600, sets it after datos() and before abrir(),
    // since the form takes its date on opening.
    linkageFrmmovcap().fecha = 20250610;
    for (const char* n : {"FRMESERIES", "FRMELOTES", "FRMELOTESV", "FRMELOTESQUOV"})
      h.standIn("", n);
  }

  std::shared_ptr<FRMENTRADA> abrir() { return h.open<FRMENTRADA>(); }

  // The capture with the chosen type and its header typed: for "EI" number,
  // branch and third party; for a transfer the origin warehouse.
  std::shared_ptr<FRMENTRADA> abrir(const char* tipo, int origen = 4) {
    namespace hl = forms::headless;
    auto f = abrir();
    // The type goes first: choosing it sets the numbering and the header fields that the typing
    // below relies on.
    elegir(*f, tipo);
    const std::string t = tipo;
    if (t == "EI") {
      teclearTercero(*f);
    } else if (t == "TE" || t == "TN") {
      teclear(*f, "TxtIDProvee", std::to_string(origen));
      // TE is seeded with com_cen and com_proy on, TN with both off. Any type not named here, such
      // as AJ, gets only the concept.
      if (t == "TE") {
        teclear(*f, "txtCen", "C1");
        teclear(*f, "TxtProy", "PR1");
      }
    }
    teclear(*f, "TxtConcepto", "Recibo de obra");
    hl::focus(*f, "TxtElaboro");
    return f;
  }

  void elegir(FRMENTRADA& f, const char* tipo) {
    namespace hl = forms::headless;
    auto& cbo = f.combo("CboCom");
    // Compares the start of the entry with the code plus a blank, so a longer code with the same
    // beginning does not match. If nothing matches, no type is chosen and no failure is raised
    // here.
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(std::string(tipo) + " ", 0) == 0) hl::chooseIndex(f, "CboCom", i);
  }

  // The warehouse box offers the session's default when entered empty.
  void linea(FRMENTRADA& f, const std::string& codigo, const std::string& cantidad,
             const std::string& costo = "", const std::string& bodega = "3") {
    teclearLinea(f, codigo, cantidad, costo, bodega, false);
  }

  // The serial capture: accepted with `n` serials under its key, or closed
  // (leaving `n` rows behind when it is not 0).
  void series(bool acepta, int n = 2) {
    guionSeries("FRMESERIES", "INSERT INTO tmp_captura_ser (tmp_tabla, tmp_serie) VALUES (?, ?)",
                acepta, n);
  }
  // The lot's dates are fixed; only its code and the dialog vary. Another dialog name has to be
  // one of those stood in by datos().
  void lotes(bool acepta, const char* dialogo = "FRMELOTES", const std::string& lote = "L1") {
    guionLotes(dialogo,
               "INSERT INTO tmp_captura_lot (tmp_tabla, tmp_lote, tmp_fecprod, tmp_fecven, "
               "tmp_cantidad) VALUES (?, ?, '2025-01-02', '2026-01-02', ?)",
               acepta, lote);
  }

  // Each row becomes one string, its fields joined by "|", as in "TE|500", with a null field
  // written as NULL. Rows keep the query's order, so an exact comparison of several needs an ORDER
  // BY.
  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> r;
    for (data::Recordset rs(root(), sql); !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i)
        fila += (i ? "|" : "") + (rs.field(i).isNull() ? std::string("NULL") : rs.field(i).str());
      r.push_back(fila);
    }
    return r;
  }
  // Counts every row in the three hand-off tables, whichever capture left it; datos() empties
  // them, so the count starts from 0.
  long long entregasVivas() {
    return contar(
        "SELECT (SELECT COUNT(*) FROM tmp_captura_ser) + (SELECT COUNT(*) FROM tmp_captura_lot) "
        "+ (SELECT COUNT(*) FROM tmp_sel_lot)");
  }
};

}  // namespace teskal::stock
