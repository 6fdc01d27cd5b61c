#pragma once
// The manufacturing tests' company on a fresh database: production-order
// types (OP numbered from 125, OM typed by hand, EP of production entries,
// FV another module's), two branches, third parties and products, the year
// 2025's tables, and an ordinary user holding the production right ("6") and
// granted OP, OM and EP on their own database account, as in a session. The
// day is fixed, whatever the machine's date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/plan_prueba.h"
#include "tests/support/session_test.h"

namespace teskal::plant::testing {

class PlantTest : public teskal::testing::SessionTest {
 protected:
  static constexpr int kAno = 2025;

  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday({2025, 3, 18});
    sinFallas();
    tablasDelAnio(2025);
    for (const char* t : {"mae_comprobantes", "mae_terceros", "mae_productos", "mae_productos_mp",
                          "mae_prod_famp1", "movinv_cab_2025", "movinv_det_2025", "movinv_odp_2025",
                          "movinv_lot_2025", "movinv_ser_2025", "movinv_ent_2025",
                          "movctb_cab_2025", "movctb_det_2025", "movctb_bloqueo", "tmp_cabeza"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO empresas (cod, rsocial, nit, bod, suc, cen) VALUES "
        "(1, 'ALIMENTOS DEL VALLE S.A.S.', 900123456, 3, 'S02', 'C01'), (2, 'OTRA', 1, 1, '', '')");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_odp, "
        "com_inv_edp, com_controla, com_prox) VALUES "
        "(1, 'OP', 'ORDEN DE PRODUCCION', 1, 1, 0, 1, 125), "
        "(1, 'OM', 'ORDEN MANUAL', 1, 1, 0, 0, 1), "
        "(1, 'EP', 'ENTRADA DE PRODUCCION', 1, 0, 1, 1, 1), "
        "(1, 'FV', 'FACTURA', 1, 0, 0, 1, 1), "
        "(2, 'OP', 'ORDEN OTRA EMPRESA', 1, 1, 0, 1, 1)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES "
        "(800100200, 'Panadería Central Ltda'), (71654321, 'Jorge Iván Restrepo'), "
        "(52111222, 'María Fernanda Gómez')");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, vendedor) VALUES "
        "(1, 'S02', 'Norte', 71654321), (1, 'S01', 'Centro', 52111222), "
        "(1, 'S09', 'Sin vendedor', 999)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_peso, "
        "art_text_etiqtemp, ingredientes) VALUES "
        "(1, 'PAN-01', 'Pan tajado integral', '7701234000011', 0.5, '', 'Harina, agua, sal'), "
        "(1, 'TOR-02', 'Torta de chocolate', '7701234000028', 1.25, 'Refrigerar 2 a 8 °C', ''), "
        "(1, 'MP-HAR', 'Harina de trigo', '', 0, '', '')");
    // The accounts the product families post to, in the year's chart.
    teskal::testing::cuentasDeMovimiento(
        root(), 1, 2025, {"140505", "141005", "143005", "613505", "14050501", "14300501"});
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "ALIMENTOS DEL VALLE S.A.S.";
  }

  void TearDown() override {
    sinFallas();
    SessionTest::TearDown();
  }

  // An ordinary user of company 1 with the production right and types granted,
  // on their own database account (made once; later calls make it the
  // session's).
  void usuarioOrdinario(const std::vector<std::string>& tipos = {"OP", "OM", "EP"}) {
    if (usuario_.empty()) {
      usuario_ = uniqueId("planta");
      createUser(usuario_, "Carlos Planta", "U", 0, "", "Clave.2024");
      grant(usuario_, "emp", "", "");
      grant(usuario_, "op", "6", "");
      for (const auto& t : tipos) grant(usuario_, "com", "", "", t);
    }
    conexionAdo().texto = userConnectionText(usuario_, "Clave.2024");
    linkageUsuario().usuario = usuario_;
    linkageUsuario().tipo = "U";
  }

  // A trigger that fails every `cuando` (e.g. "BEFORE INSERT ON movinv_det_2025").
  void falla(const std::string& cuando) {
    root().execute("CREATE TRIGGER prueba_falla " + cuando +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  }
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

  long long cuenta(const std::string& desde) {
    data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM " + desde);
    return rs["n"].int64();
  }
  long long prox(const char* tipo) {
    data::Recordset rs(
        root(), "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = ?", {tipo});
    return rs["com_prox"].int64();
  }

  // A stored production voucher of company `empresa` with `lineas` lines.
  void documento(long long id, long long empresa, const char* tip, const char* num, const char* fec,
                 long long nit, const char* estado, int lineas) {
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_estado) VALUES (?, ?, ?, ?, ?, ?, ?)",
        {id, empresa, tip, num, fec, nit, estado});
    for (int i = 0; i < lineas; ++i)
      root().execute(
          "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad) VALUES "
          "(?, 'PAN-01', 0, 10)",
          {id});
  }
  // The accounting voucher posted by the inventory header `origen`.
  void comprobante(long long id, long long empresa, long long origen, const char* modulo,
                   const char* tipo, const char* num) {
    root().execute(
        "INSERT INTO movctb_cab_2025 (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec) VALUES (?, ?, ?, ?, ?, ?, '2025-03-18')",
        {id, empresa, modulo, origen, tipo, num});
    root().execute(
        "INSERT INTO movctb_det_2025 (mov_id, lmov_cta, lmov_debito) VALUES (?, '1430', 10)", {id});
  }

  std::string usuario_;
};

}  // namespace teskal::plant::testing
