/*
 * Rebuilds the same rows before each test, so that the budget tests can compare ids, amounts and
 * whole-table counts literally. SetUp clears and fills the tables through root(), while the forms
 * work under the signed-in usuario_; the session record and the rows agree on company 1. valor and
 * lineas read the database back through root() for the checks.
 */
#pragma once
// A small budgets company on an ordinary user's own account holding the
// budgets' right: the charts of 2024 and 2025 (majors 5, 51, 5105, 52, 5205
// and the posting accounts 510506, 510527, 520506), two employees who can be
// responsible, and two stored budgets: 11 of 2024 with the lines 51, 5105,
// 510506 (1,200 a year) and 510527 (no amounts), 12 of 2025 with one line.
#include <string>

#include "budget/budget_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

namespace teskal::budget {

class PresupuestosTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    root().execute("DELETE FROM empresas");
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, rsocial, direccion, telefono, departamento, "
        "municipio, email) VALUES (1, 901458732, 8, 'ANDINA DE PRUEBAS S.A.S.', '', '', '76', "
        "'001', '')");
    linkageEmpresa().codigo = 1;
    signIn(usuario_, "U");
    grant(usuario_, "op", "9", "");
    // The order runs from the changes up to the header, so rows go before what they belong to. The
    // tables are emptied whole, since tests count their rows without a filter.
    for (const char* t : {"presup_mov", "presup_det", "presup_cab", "tmp_presupuesto"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_puc WHERE empresa = 1");
    // Both years get the same eight accounts, one ano for each row. puc_desc has to fit its code:
    // 1122 on 510506 gives 5 1 05 06. Tests mark accounts by their place in the list, so a new
    // account can shift the indexes they use, such as 3 for 510506 and 5 for 52.
    for (int ano : {2024, 2025})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma) VALUES "
          "(1, ?, RPAD('5', 20, '0'), RPAD('1', 20, '0'), 'GASTOS', 'May'), "
          "(1, ?, RPAD('51', 20, '0'), RPAD('11', 20, '0'), 'OPERACIONALES DE ADMINISTRACIÓN', "
          "'May'), "
          "(1, ?, RPAD('5105', 20, '0'), RPAD('112', 20, '0'), 'GASTOS DE PERSONAL', 'May'), "
          "(1, ?, RPAD('510506', 20, '0'), RPAD('1122', 20, '0'), 'SUELDOS', 'Aux'), "
          "(1, ?, RPAD('510527', 20, '0'), RPAD('1122', 20, '0'), 'AUXILIO DE TRANSPORTE', 'Aux'), "
          "(1, ?, RPAD('52', 20, '0'), RPAD('11', 20, '0'), 'OPERACIONALES DE VENTAS', 'May'), "
          "(1, ?, RPAD('5205', 20, '0'), RPAD('112', 20, '0'), 'GASTOS DE PERSONAL', 'May'), "
          "(1, ?, RPAD('520506', 20, '0'), RPAD('1122', 20, '0'), 'SUELDOS', 'Aux')",
          {ano, ano, ano, ano, ano, ano, ano, ano});
    // The links go before the people they point to, and only these two ids are touched.
    root().execute("DELETE FROM tervinculo WHERE tvinc_terid IN (52413987, 80234561)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (52413987, 80234561)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES "
        "(52413987, 6, '13', 'GÓMEZ RESTREPO MARÍA'), (80234561, 6, '13', 'PÉREZ CASTRO JUAN')");
    root().execute(
        "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (52413987, 2), (80234561, 2)");
    // One budget in each year, with a different person in charge, so a form that loads the wrong
    // one shows it.
    root().execute(
        "INSERT INTO presup_cab (cab_id, empresa, presup_ano, presup_nom, presup_fec, "
        "presup_responsable) VALUES (11, 1, 2024, 'GASTOS 2024', '2024/03/01', 80234561), "
        "(12, 1, 2025, 'GASTOS 2025', '2025/01/15', 52413987)");
    root().execute(
        "INSERT INTO presup_det (id_det, cab_id, lpresup_cta, lpresup_mskcta, lpresup_00, "
        "lpresup_01, lpresup_02, lpresup_03, lpresup_04, lpresup_05, lpresup_06, lpresup_07, "
        "lpresup_08, lpresup_09, lpresup_10, lpresup_11, lpresup_12, lpresup_nivel, lpresup_ma) "
        "VALUES (101, 11, RPAD('51', 20, '0'), '5 1', 1200, 100, 100, 100, 100, 100, 100, 100, "
        "100, 100, 100, 100, 100, 2, 'May'), "
        "(102, 11, RPAD('5105', 20, '0'), '5 1 05', 1200, 100, 100, 100, 100, 100, 100, 100, "
        "100, 100, 100, 100, 100, 3, 'May'), "
        "(103, 11, RPAD('510506', 20, '0'), '5 1 05 06', 1200, 100, 100, 100, 100, 100, 100, "
        "100, 100, 100, 100, 100, 100, 4, 'Aux'), "
        "(104, 11, RPAD('510527', 20, '0'), '5 1 05 27', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "4, 'Aux'), "
        "(201, 12, RPAD('510506', 20, '0'), '5 1 05 06', 600, 50, 50, 50, 50, 50, 50, 50, 50, "
        "50, 50, 50, 50, 4, 'Aux')");
  }

  void TearDown() override {
    // Covers a test that ended before its own drop, for instance at a failed ASSERT.
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    SessionTest::TearDown();
  }

  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    // The text for no row differs from an empty value and from a count of 0, so a missing row
    // cannot pass for either.
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // A budget's lines: "code:year/jan/dec" each, in code order.
  std::string lineas(int cab) {
    // The trailing zeros are the filling to 20 places. A code ending in a 0 of its own loses it
    // too, 5110 reading as 511.
    data::Recordset rs(root(),
                       "SELECT TRIM(TRAILING '0' FROM lpresup_cta) AS c, lpresup_00, lpresup_01, "
                       "lpresup_12 FROM presup_det WHERE cab_id = ? ORDER BY lpresup_cta",
                       {cab});
    std::string s;
    for (; !rs.eof(); rs.moveNext())
      s += (s.empty() ? "" : " ") + rs["c"].str() + ":" + rs["lpresup_00"].str() + "/" +
           rs["lpresup_01"].str() + "/" + rs["lpresup_12"].str();
    return s;
  }

  // Set when the fixture object is built, so SetUp already has it for signIn and grant; tests also
  // expect it in lpresup_user.
  const std::string usuario_ = uniqueId("presup");
};

}  // namespace teskal::budget
