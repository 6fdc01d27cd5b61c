#pragma once
// The service station of the desk's tests, on an ordinary user's own account
// holding the station's right "E", on 2026-06-17: companies 1 and 2 with
// their provider settings (secrets "secreto-uno" and "secreto-dos", sealed),
// third party 900321457 already known (address "VIEJA 1", its own name),
// product GAS-01 of company 1, and the provider's client the stand-in
// PUMPLINK on the demo's answers (db/demo/eds: products, clients with one of
// tax id 0 and one already a third party, sales with a product of an
// unknown reference).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/os/secret_box.h"
#include "tests/support/session_test.h"

namespace teskal::fuel::testing {

namespace hl = forms::headless;

class EdsTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    data::fixServerDay("2026-06-17");
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    for (const char* t : {"eds_consultas", "eds_respuestas", "eds_products", "eds_clients",
                          "eds_sales_cab", "eds_sales_det", "eds_sales_pagos", "eds_cuentas_fpago",
                          "eds_config", "eds_clients_terceros"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900321457, 1032456781)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_RSOCIAL, "
        "TER_DIR, TER_TEL) VALUES (900321457, 4, '31', 'EL PORVENIR', 'EL PORVENIR', "
        "'VIEJA 1', '111')");
    root().execute("DELETE FROM mae_productos WHERE art_codigo = 'GAS-01'");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
        "(1, 'GAS-01', 'GASOLINA CORRIENTE GALÓN'), (2, 'GAS-01', 'OTRA EMPRESA')");
    root().execute(
        "INSERT INTO eds_config (empresa, client_id, client_secret, grant_type, scope, "
        "branch_id) VALUES (1, 'cliente-uno', ?, 'client_credentials', 'sales', 'EDS-1'), "
        "(2, 'cliente-dos', ?, 'client_credentials', 'sales', 'EDS-2')",
        {os::sealSecret("secreto-uno"), os::sealSecret("secreto-dos")});
    programa(std::string(PUMPLINK_PROGRAM) + " --respuestas " + EDS_RESPUESTAS);
    linkageEmpresa().codigo = 1;
    seekformSalida().clear();
    signIn(usuario_, "U");
    grant(usuario_, "op", "E", "");
  }

  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    data::fixServerDay("");
    SessionTest::TearDown();
  }

  // The setting PROGRAMA-PUMPLINK, the file's other settings (the secrets' key) kept.
  void programa(const std::string& linea) {
    const auto conf = folder() / "teskal.conf";
    std::string otras;
    {
      std::ifstream in(conf);
      for (std::string l; std::getline(in, l);)
        if (l.rfind("PROGRAMA-PUMPLINK=", 0) != 0) otras += l + "\n";
    }
    std::ofstream(conf) << otras << "PROGRAMA-PUMPLINK=" << linea << "\n";
  }

  std::shared_ptr<forms::Form> escritorio() {
    auto r = h.open("FRMEDS", "FUELDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  std::string valor(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }

  // A provider query run from the desk on a service node.
  void consultar(forms::Form& f, const char* nodo) {
    hl::clickNode(f, "tvMenu", nodo);
    hl::click(f, "CMD-EJECUTA");
  }

  // A key released in the grid.
  static void tecla(forms::Form& f, int key) {
    hl::focus(f, "TABMOV");
    hl::keyUp(f, key);
  }

  // The rows a person chooses in the by-row grid: the first clicked, the
  // others with Ctrl held.
  static void elegir(forms::Form& f, std::initializer_list<int> filas) {
    ASSERT_EQ(f.grid("TABMOV").selectionMode(), forms::Grid::SelectionMode::ByRow);
    bool primera = true;
    for (const int r : filas)
      hl::clickCell(f, "TABMOV", r, 0, std::exchange(primera, false) ? 0 : forms::shift::kCtrl);
  }

  // The id of the company's last query of a service.
  std::string ultima(const char* servicio, int empresa = 1) {
    return valor("SELECT MAX(id) FROM eds_consultas WHERE eds_servicio = ? AND empresa = ?",
                 {servicio, empresa});
  }

  // The grid row whose column 0 shows `id`; 0 when none.
  static int filaDe(const forms::Grid& g, const std::string& id) {
    for (int r = 1; r < g.rows(); ++r) {
      const std::string& t = g.textMatrix(r, 0);  // a text at its width
      if (g.displayText(r, 0) == id || t.substr(0, t.find_last_not_of(' ') + 1) == id) return r;
    }
    return 0;
  }

  const std::string usuario_ = uniqueId("eds");
};

}  // namespace teskal::fuel::testing
