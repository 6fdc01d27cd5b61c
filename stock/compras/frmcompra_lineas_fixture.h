#pragma once
// A company with one purchase type, a supplier, three products (plain,
// serial, lot) with their accounts and VAT, a warehouse and the masters the
// header checks; the purchase capture opened on it with one line's helper.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "stock/captura_stock_fixture.h"
#include "stock/compras/frmcompra.h"
#include "stock/compras/frmlistaprecios.h"
#include "stock/lotes_series/frmlotes.h"
#include "stock/lotes_series/frmseries.h"
#include "tests/support/session_test.h"

namespace teskal::stock {

// A purchase line typed and added as the user does, into `bodega`; End in
// the comment box adds it.
inline void lineaDeCompra(forms::Form& f, const std::string& codigo, const std::string& cantidad,
                          const std::string& costo, const std::string& bodega) {
  namespace hl = forms::headless;
  teclear(f, "TxtCod", codigo);
  teclear(f, "TxtCantidad", cantidad);
  teclear(f, "TxtCosUni", costo);
  teclear(f, "TxtBod", bodega);
  hl::focus(f, "TxtConc");
  hl::keyUp(f, 35);
}

// What the purchase capture's tests share: company 1, which withholds at
// source, with ana, an administrator, in it.
class CompraTest : public teskal::testing::SessionTest {
 protected:
  void empresaQueRetiene() {
    root().execute("INSERT INTO empresas (cod, agente_ret) VALUES (1, 1)");
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
  }
  // The family F1 with its purchase, discount and withholding accounts, the
  // last at 2.5 % from a base of one peso in the chart of `anio`.
  void familiaQueRetiene(int anio) {
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdes, puc_ret_renta) "
        "VALUES (1, 'F1', 'Aceros', '143505', '421040', '236540')");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_por, puc_base) VALUES "
        "(1, ?, RPAD('236540', 20, '0'), 'Retención compras', 2.5, 1)",
        {static_cast<long long>(anio)});
  }
};

class CompraLineasTest : public CompraTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    anio_ = forms::Date::today().year;
    for (const char* t :
         {"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_terceros", "mae_bodegas",
          "mae_puc", "mae_iva", "mae_centros", "mae_proyectos", "tmp_cabeza", "tmp_detalle_inv",
          "tmp_detalle_ser", "tmp_detalle_lot", "tmpinvimport"})
      root().execute(std::string("DELETE FROM ") + t);
    empresaQueRetiene();
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_suc, com_cen, com_proy) VALUES (1, 'CM', 'Compras', 1, 1, 1, 1, 1)");
    familiaQueRetiene(anio_);
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_des) VALUES "
        "(1, '01', 'General', 19, '240802'), (1, '05', 'Reducido', 5, '240803')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_controlex, art_serie, art_lote, art_pre_vta1, art_pre_vta3) VALUES "
        "(1, 'P1', 'Lámina', 'F1', '01', 1, 0, 0, 1234.56, 9000), "
        "(1, 'PS', 'Taladro', 'F1', '01', 1, 1, 0, 0, 0), "
        "(1, 'PL', 'Pintura', 'F1', '05', 1, 0, 1, 0, 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) "
        "VALUES (800100200, 'Aceros del Norte', 1, 'C')");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'Norte')");
    root().execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'Centro')");
    root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C1', 'Ventas')");
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PR1', 'Obra')");
    linkageFrmmovcap().modo = "N";
    linkageFrmmovcap().fecha = anio_ * 10000LL + forms::Date::today().month * 100 + 10;
    h.standIn("", "FRMSERIES", [] { return std::make_unique<FRMSERIES>(); });
    h.standIn("", "FRMLOTES", [] { return std::make_unique<FRMLOTES>(); });
    h.standIn("", "frmlistaprecios", [] { return std::make_unique<FRMLISTAPRECIOS>(); });
  }

  // The capture with its type chosen, its number, branch, centre and
  // project typed (the type asks for all three) and the supplier checked.
  std::shared_ptr<FRMCOMPRA> abrir() {
    namespace hl = forms::headless;
    auto f = h.open<FRMCOMPRA>();
    hl::chooseIndex(*f, "CboCom", 0);
    for (const auto& [caja, valor] : {std::pair<const char*, const char*>{"TxtNum", "100"},
                                      {"txtSuc", "01"},
                                      {"txtCen", "C1"},
                                      {"TxtProy", "PR1"}}) {
      teclear(*f, caja, valor);
    }
    teclear(*f, "TxtIDProvee", "800100200");
    hl::focus(*f, "TxtConcepto");
    return f;
  }

  // A line typed and added as the user does, into warehouse 3.
  void linea(FRMCOMPRA& f, const std::string& codigo, const std::string& cantidad,
             const std::string& costo) {
    lineaDeCompra(f, codigo, cantidad, costo, "3");
  }

  long long contar(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.field(std::size_t{0}).decimal().toInt64();
  }

  std::string texto(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "" : rs.field(std::size_t{0}).str();
  }

  int anio_ = 0;
};

}  // namespace teskal::stock
