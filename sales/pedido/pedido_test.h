#pragma once
// The customer order captures' test fixture: an ordinary user's session with
// the company's order types, products (plain, with INC, sold by measures,
// with production data), customers, a branch and the year's chart, and the
// capture's dialogs as stand-ins; the helpers type a header and a line as
// the user does. FRMPEDIDO2's and FRMPEDIDO's tests share it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/headless/headless.h"
#include "sales/pedido/frmpedido2.h"
#include "sales/pedido/pedido_records.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/session_test.h"

namespace teskal::sales {

namespace hl = forms::headless;

class PedidoTest : public teskal::testing::SessionTest {
 protected:
  using Form = forms::Form;
  // SetUp reads this once, so a derived fixture has to set it before calling PedidoTest::SetUp;
  // inside a test body it comes too late.
  bool medidasReales_ = false;  // the measures dialog as built, not a stand-in
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void TearDown() override {
    // SetUp deletes rows but not triggers, so one left by a test would carry over into the next.
    root().execute("DROP TRIGGER IF EXISTS tr_falla_pedido");
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    // Cleaning happens on the way in, so a test's rows stay until the next SetUp. The permissions
    // go too, which is why the grants come further down.
    for (const char* t :
         {"mae_comprobantes", "mae_productos",   "mae_prod_fam",    "mae_terceros",
          "mae_sucursales",   "mae_iva",         "mae_ico",         "mae_puc",
          "tmp_cabeza",       "tmp_detalle_med", "usu_permisos",    "movinv_leg",
          "movinv_cab_2024",  "movinv_det_2024", "movinv_ven_2024", "movinv_ent_2024",
          "movinv_lot_2024",  "movinv_med_2024", "movinv_imp_2024", "movinv_quorvantis_2024",
          "movctb_cab_2024",  "movctb_det_2024", "movctb_doc_2024", "tmp_detalle_inv",
          "tmp_detalle_lot"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "";
    linkageDefaultInv().clear();
    linkageDefaultInv().nit = 0u;
    // PD has com_controla 0 and PA has 1 with its counter at 57, covering typed and counted
    // numbers. RZ is inserted ahead of RC with a distant counter (900 against 300), so a receipt's
    // number shows whether the lowest code was taken or just the first row.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_pedc, com_controla, "
        "com_prox, com_fac_ivainc, com_fac_siiva, com_fac_siinc, com_cot, com_rdc) VALUES "
        "(1, 'PD', 'Pedido', 1, 0, 0, 0, 0, 0, 0, 0), "
        "(1, 'PA', 'Pedido automático', 1, 1, 57, 1, 0, 1, 0, 0), "
        "(1, 'CT', 'Cotización', 0, 1, 1, 0, 0, 0, 1, 0), "
        "(1, 'RZ', 'Recibo de caja sucursal', 0, 1, 900, 0, 0, 0, 0, 1), "
        "(1, 'RC', 'Recibo de caja', 0, 1, 300, 0, 0, 0, 0, 1)");
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
    root().execute("INSERT INTO mae_ico (empresa, cod, por) VALUES (1, '08', 8)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, habilita_otros) VALUES "
        "(1, 'VEN', 'Ventanas', 1), (1, 'GEN', 'General', 0)");
    // P1 costs 1000 on list 1 and 3000 on list 3, so a line's price tells which list was used; the
    // others cost the same on both. PM's minimum sides multiply to its minimum area: 0.5 x 0.4 =
    // 0.2.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_inc_iva, art_ico, art_ico_yo, art_pre_vta1, art_pre_vta3, art_sobremedidas, "
        "art_minimo_ancho, art_minimo_alto, art_minimo_m2) VALUES "
        "(1, 'P1', 'Marco', 'GEN', '19', 1, '', 0, 1000, 3000, 0, 0, 0, 0), "
        "(1, 'PI', 'Cortina', 'GEN', '19', 0, '08', 1, 500, 500, 0, 0, 0, 0), "
        "(1, 'PM', 'Persiana a medida', 'GEN', '19', 0, '', 0, 200, 200, 1, 0.5, 0.4, 0.2), "
        "(1, 'PF', 'Ventana fabricada', 'VEN', '', 0, '', 0, 700, 700, 0, 0, 0, 0)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DIR, TER_TEL, TER_SUC, TER_VENDEDOR, "
        "TER_LPRECIO, ter_descontinuado) VALUES "
        "(800100200, 'Obras del Norte', 'Calle 1', '3001', 'S1', 71000, 3, 0), "
        "(800100300, 'Cerrada', '', '', '', 0, 0, 1), (71000, 'Vendedor Uno', '', '', '', 0, 0, "
        "0), "
        "(72000, 'Vendedora Dos', '', '', '', 0, 0, 0)");
    // The branch differs from its customer in seller (72000 against 71000) and price list (5
    // against 3), so a test can tell which of the two a value came from.
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, zona, centro, vendedor, lp) VALUES "
        "(1, 'S1', 'Sede norte', 'Z1', 'C1', 72000, 5)");
    // The chart of 2024: cash and bank for payments, an advance account.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat, "
        "puc_tipo_caja, puc_tipo_banco, puc_tipo_antc, puc_tipo_fpago, puc_doc) VALUES "
        "(1, 2024, '11050500000000000000', '11220000000000000000', 'Caja general', 'aux', 'Deb', "
        "1, 0, 0, 1, 0), "
        "(1, 2024, '11100500000000000000', '11220000000000000000', 'Bancos', 'aux', 'Deb', 0, 1, "
        "0, 1, 0), "
        "(1, 2024, '11000000000000000000', '11220000000000000000', 'Disponible', 'may', 'Deb', "
        "1, 0, 0, 1, 0), "
        "(1, 2024, '28050500000000000000', '11220000000000000000', 'Anticipos de clientes', "
        "'aux', 'Cre', 0, 0, 1, 0, 1)");
    // The process id keeps the user name apart between test processes running at once. The grants
    // read the name back from linkageUsuario, so signing in comes first.
    signIn("ped" + std::to_string(::getpid()), "U");
    grant(linkageUsuario().usuario.trimmed(), "com", "PD", "", "PD");
    grant(linkageUsuario().usuario.trimmed(), "com", "PA", "", "PA");
    grant(linkageUsuario().usuario.trimmed(), "emp", "1", "");
    grant(linkageUsuario().usuario.trimmed(), "op", "52", "");
    // The date has to fall in 2024, the year of the movement tables and of the chart seeded above.
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20240315;
    for (const char* n : {"FRMENTREGA", "FRMQUORVANTIS", "FRMLEGALIZA", "FRMPEDIDOP1"})
      h.standIn("", n);
    if (!medidasReales_) h.standIn("", "frmMedidas1");
  }

  // F must be FRMPEDIDO2 or derive from it, since escribir takes a FRMPEDIDO2 reference.
  template <class F = FRMPEDIDO2>
  std::shared_ptr<F> abrir(const char* tipo = "PD") {
    auto f = h.open<F>();
    const auto& cbo = f->combo("CboCom");
    // `tipo` is compared with the first two characters of each entry. Without a match nothing is
    // chosen and no failure is raised.
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).substr(0, 2) == tipo) hl::chooseIndex(*f, "CboCom", i);
    // A type that numbers itself is expected to leave this box disabled; otherwise the order is
    // always number 100.
    if (f->text("TxtNum").enabled()) {
      hl::focus(*f, "TxtNum");
      hl::type(*f, "TxtNum", "100");
    }
    escribir(*f, "TxtIDProvee", "800100200");
    escribir(*f, "txtSuc", "S1");
    // Typed after the branch, so 71000 replaces any seller the branch brought in.
    escribir(*f, "txtVen", "71000");
    return f;
  }
  static void escribir(FRMPEDIDO2& f, const char* caja, const std::string& valor) {
    hl::focus(f, caja);
    hl::type(f, caja, valor);
    // Moving the focus away makes the form see the box being left, as when a user tabs out.
    hl::focus(f, "TxtConcepto");
  }

  // A line typed as the user does and added with the button; `vaciar`, a
  // header box the user blanks just before.
  void linea(FRMPEDIDO2& f, const std::string& codigo, const std::string& cantidad,
             const std::string& precio = "", const char* vaciar = "") {
    hl::focus(f, "TxtCod");
    hl::type(f, "TxtCod", codigo);
    hl::focus(f, "TxtCantidad");
    // An empty quantity or price leaves what the form put there, such as the quantity answered by
    // the measures dialog.
    if (!cantidad.empty()) hl::type(f, "TxtCantidad", cantidad);
    if (!precio.empty()) {
      hl::focus(f, "TxtCosUni");
      hl::type(f, "TxtCosUni", precio);
    }
    if (*vaciar) hl::type(f, vaciar, "");
    hl::click(f, "CMDADD");
  }

  // The measures dialog keeps its row, untied, and answers the quantity.
  void medidas(const std::string& cantidad) {
    // The script runs later, when the form opens the dialog, so `cantidad` is captured by copy.
    h.script("frmMedidas1", [this, cantidad](Form&) {
      root().execute(
          "INSERT INTO tmp_detalle_med (tmp_cantidad, tmp_ancho, tmp_alto, tmp_m2, tmp_mando) "
          "VALUES (?, 1.2, 0.9, 1.08, 'Derecho')",
          {cantidad});
      // The identity is read right after the insert and on the same connection, before another
      // insert can replace it. The quantity handed back is `cantidad`, not the row's 1.08 (1.2 x
      // 0.9).
      linkageFormatoMedidas().idMedidas = static_cast<long long>(root().lastIdentity());
      linkageFormatoMedidas().m2 = Decimal::fromString(cantidad);
    });
  }
  // The production dialog writes the line's attributes where LK-LOTE names it.
  void produccion(int atributos) {
    h.script("FRMPEDIDOP1", [this, atributos](Form&) {
      EXPECT_EQ(lkOtrosPed().familia.trimmed(), "VEN");
      // produccion(2) writes attributes 1 and 2 with "valor 1" and "valor 2"; produccion(0) writes
      // none.
      for (int i = 1; i <= atributos; ++i)
        root().execute(
            "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_famp1_id, tmp_famp1_tip, "
            "tmp_famp1_texto) VALUES (?, ?, ?, 'T', ?)",
            {static_cast<long long>(lkLote().tmpId.value()),
             static_cast<long long>(lkLote().idDet.value()), i, "valor " + std::to_string(i)});
    });
  }
  void grabar(FRMPEDIDO2& f) { hl::click(f, "CMD-SALVAR"); }
  // An advance received in cash, typed into the payment row.
  static void abono(FRMPEDIDO2& f, const std::string& valor) {
    // 110505 is the short form of the seeded cash account 11050500000000000000.
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 0, "110505"));
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 1, "10"));
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 2, valor));
  }

  // The query has to return a row with a number in its first column, as a COUNT does.
  long long contar(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.field(std::size_t{0}).decimal().toInt64();
  }
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }
  // Matches the whole text of any message so far, so it still finds one that later messages
  // followed.
  bool dijo(const std::string& texto) const {
    return std::any_of(h.messages.begin(), h.messages.end(),
                       [&](const hl::Message& m) { return m.text == texto; });
  }
};

}  // namespace teskal::sales
