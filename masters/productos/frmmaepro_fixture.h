/*
 * Gives each product test emptied product tables, a few known classification and tax rows, and a
 * newly created user whose connection the forms work through. The helpers go through root()
 * instead, so a test can prepare and check data apart from the form's own connection. A test fills
 * the shared send record and opens the form with abrir, drives it, then compares the grid text
 * from celdas with the stored rows from filas, valor or columna. A search has to be scripted with
 * elegir before the form opens it. The failure trigger belongs to the database, so it is dropped
 * before and after a test.
 */
#pragma once
// What the product forms' tests share: a session on company 1 of a fresh
// database through a user's own account, a few classification and tax rows,
// the search form played by a script, and short reads of the database.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::masters::testing {

namespace hl = forms::headless;

class ProductosTest : public teskal::testing::SessionTest {
 protected:
  // A derived fixture must call this before inserting its own rows, because the tables are emptied
  // here.
  void SetUp() override {
    SessionTest::SetUp();
    sinFallas();
    // The deletions have no company filter, so rows of other companies go too.
    for (const char* t :
         {"mae_productos", "mae_prod_fam", "mae_prod_gru", "mae_prod_sub", "mae_iva", "mae_ico",
          "mae_prod_bar", "mae_tributos", "tmp_promp", "tmp_promp_forma", "mae_productos_mp",
          "mae_productos_rp", "mae_productos_paq", "mae_productos_trib", "mae_productos_web",
          "mae_produccion_estados", "mae_produccion_estadosfam"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo = "General";
    // The user must exist before entering the company, and the connection text needs the same
    // password as given here.
    createUser(usuario_, "Ana Productos", "U", 0, "", "Clave.2024");
    enterCompany(usuario_, 1);
    conexionAdo().texto = userConnectionText(usuario_, "Clave.2024");
    linkageUsuario().usuario = usuario_;
    // These records are shared between forms, so a mode or result left by an earlier test would
    // otherwise be taken for this one's.
    variablesAEnviar().clear();
    variablesExternas().clear();
    // F9 belongs to company 2 and shows up only if a form forgets to filter by company.
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'F1', 'ALIMENTOS'), "
        "(1, 'F2', 'BEBIDAS'), (2, 'F9', 'DE OTRA')");
    root().execute("INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (1, 'G1', 'GRUPO UNO')");
    root().execute("INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (1, 'S1', 'SUB UNO')");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, nombre, por) VALUES (1, '19', 'IVA GENERAL', 19), "
        "(1, '5', 'IVA CINCO', 5)");
    root().execute(
        "INSERT INTO mae_ico (empresa, cod, nombre, por) VALUES (1, '8', 'INC OCHO', 8)");
    root().execute(
        "INSERT INTO mae_tributos (empresa, codigo, nombre) VALUES (1, 'B1', 'BOLSAS'), "
        "(1, 'T2', 'TASA DOS')");
  }
  void TearDown() override {
    sinFallas();
    SessionTest::TearDown();
  }

  // A failure the server raises on every insert into the table.
  void fallar(const char* tabla) {
    // The trigger has a fixed name, so only one table can be made to fail at a time; call
    // sinFallas before choosing another.
    root().execute(std::string("CREATE TRIGGER prueba_falla BEFORE INSERT ON ") + tabla +
                   " FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  }
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

  std::shared_ptr<forms::Form> abrir(const std::string& modo = "N", const std::string& codigo = {},
                                     const std::string& fila = "0000") {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    // The row must be text that starts with digits, since std::stoi throws otherwise; "0012" is
    // sent as 12.
    variablesAEnviar().ano = std::stoi(fila);
    auto r = h.open("FRMMAEPRO", "MASTERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // The search form's next pick (a blank code: closed without one).
  void elegir(const std::string& codigo, const std::string& nombre) {
    // The code and name are captured by value because the script runs later, when the form opens
    // the search and elegir has already returned.
    h.script("SEEKFORM", [this, codigo, nombre](forms::Form&) {
      // Noted before the blank check, so a search closed without a pick is recorded as well.
      tiposBuscados.push_back(seekformEntrada().tipo.trimmed());
      if (codigo.empty()) return;
      seekformSalida().codigo = codigo;
      seekformSalida().nombre = nombre;
    });
  }

  std::string valor(const std::string& sql, std::initializer_list<data::Value> params = {}) {
    data::Recordset rs(root(), sql, params);
    // The marker tells a missing row from a row whose value is empty.
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // The same, on the image bank's database.
  std::string enBanco(const std::string& sql, std::initializer_list<data::Value> params = {}) {
    data::Recordset rs(bank(), sql, params);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // The column text is pasted into the statement, so an expression such as CONCAT_WS works too;
  // only the code is bound as a parameter.
  std::string columna(const std::string& col, const std::string& codigo) {
    return valor("SELECT " + col + " FROM mae_productos WHERE empresa = 1 AND art_codigo = ?",
                 {codigo});
  }
  // The rows of a query, each as its columns joined by "|".
  std::vector<std::string> filas(const std::string& sql,
                                 std::initializer_list<data::Value> params = {}) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql, params);
    for (; !rs.eof(); rs.moveNext()) {
      std::string f;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) {
        if (i) f += '|';
        f += rs[int(i)].str();
      }
      r.push_back(f);
    }
    return r;
  }
  static std::vector<std::string> celdas(const forms::Grid& g) {
    std::vector<std::string> r;
    // Starts at 1 to skip the heading, so a grid without data gives an empty list.
    for (int i = 1; i < g.rows(); ++i) {
      std::string f;
      for (int c = 0; c < g.cols(); ++c) {
        if (c) f += '|';
        f += g.textMatrix(i, c);
      }
      r.push_back(f);
    }
    return r;
  }

  std::vector<std::string> tiposBuscados;
  // A name of its own for each test object, so that users created by different tests do not
  // collide.
  const std::string usuario_ = uniqueId("productos");
};

}  // namespace teskal::masters::testing
