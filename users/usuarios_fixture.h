#pragma once
// The user library's tests: company 1 with two voucher types, two warehouses
// and three accounts of the year the tests fix, a second alert, and the
// session of an administrator on its own database account, as after the
// login. Users the forms make get unique ids (their accounts are the
// server's) and are dropped after each test.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::users::prueba {

namespace hl = forms::headless;

constexpr const char* kClave = "Clave.2024";  // signIn's password

class UsuariosTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday({2026, 3, 18});
    for (const char* t : {"usu_alertas", "mae_comprobantes", "mae_bodegas", "mae_puc"})
      root().execute(std::string("DELETE FROM ") + t);
    // A third-level option with a long name, and one without a second level.
    root().execute(
        "INSERT IGNORE INTO ref_opciones (op_id_1, op_id_2, op_nombre) VALUES "
        "('AB', 'C', ?), ('A', 'C', 'Coeficientes')",
        {std::string(58, '-') + "ABCDEFGHIJ"});
    root().execute(
        "INSERT IGNORE INTO ref_alertas (alerta_id, alerta_nombre) VALUES "
        "('VENCIMIENTOS', 'Vencimientos de cartera')");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom) VALUES "
        "(1, 'CG', 'COMPROBANTE DE GASTOS'), (1, 'FV', 'FACTURA DE VENTA'), "
        "(2, 'RC', 'RECIBO DE CAJA')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES "
        "(1, 1, 'PRINCIPAL'), (1, 7, 'SUR'), (2, 3, 'OTRA')");
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_tipo_caja, "
        "puc_tipo_banco, puc_tipo_bancorec) VALUES "
        "(1, 2026, '110505', 'CAJA GENERAL', 'Aux', 1, 0, 0), "
        "(1, 2026, '111005', 'BANCO ANDINO', 'Aux', 0, 1, 1), "
        "(1, 2026, '130505', 'CLIENTES NACIONALES', 'Aux', 0, 0, 0), "
        "(1, 2026, '1105', 'CAJA', 'Tit', 1, 0, 0), "
        "(1, 2025, '110510', 'CAJA MENOR', 'Aux', 1, 0, 0)");
    auto& e = linkageEmpresa();
    e.elegida = "S";
    e.nombre = "COMERCIALIZADORA ANDINA S.A.S.";
    e.codigo = 1;
    admin_ = uniqueId("adm");
    signIn(admin_, "A");
    grant(admin_, "emp", "", "");
    linkageBd().usuario = admin_;
    linkageBd().clave = kClave;
  }

  void TearDown() override {
    for (const auto& t : triggers_) root().execute("DROP TRIGGER IF EXISTS " + t);
    SessionTest::TearDown();
  }

  // A user made here, with its account; its rights given by grant().
  std::string usuario(const std::string& base, const std::string& tipo = "U",
                      const std::string& nombre = "") {
    const std::string id = uniqueId(base);
    createUser(id, nombre.empty() ? "Usuario " + base : nombre, tipo, 79123456, "00001", kClave);
    return id;
  }
  // A right given in any company.
  void derecho(std::int64_t empresa, const std::string& id, const std::string& tipo,
               const std::string& id1, const std::string& id2, const std::string& com) {
    root().execute(
        "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {empresa, id, tipo, id1, id2, com});
  }

  using Derechos = std::set<std::tuple<std::string, std::string, std::string, std::string>>;
  // The user's rows of usu_permisos of a company: (kind, op_id_1, op_id_2, op_com).
  Derechos derechos(const std::string& id, std::int64_t empresa = 1) {
    Derechos r;
    data::Recordset rs(root(),
                       "SELECT op_tipo, op_id_1, op_id_2, op_com FROM usu_permisos "
                       "WHERE id = ? AND empresa = ?",
                       {id, empresa});
    for (; !rs.eof(); rs.moveNext()) r.insert({rs[0].str(), rs[1].str(), rs[2].str(), rs[3].str()});
    return r;
  }
  std::set<std::string> alertas(const std::string& id, std::int64_t empresa = 1) {
    std::set<std::string> r;
    data::Recordset rs(root(),
                       "SELECT usu_alerta FROM usu_alertas WHERE usu_id = ? AND empresa = ?",
                       {id, empresa});
    for (; !rs.eof(); rs.moveNext()) r.insert(rs[0].str());
    return r;
  }
  std::int64_t cuenta(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs[0].int64();
  }
  bool tieneCuenta(const std::string& id) {
    return cuenta("SELECT COUNT(*) FROM mysql.global_priv WHERE User = ?", {id}) > 0;
  }

  // A trigger by which the server refuses the rows of usu_permisos that meet
  // `condicion` (on NEW), dropped after the test.
  void falla(const std::string& nombre, const std::string& condicion) {
    triggers_.push_back(nombre);
    root().execute("CREATE TRIGGER " + nombre +
                   " BEFORE INSERT ON usu_permisos FOR EACH ROW BEGIN IF " + condicion +
                   " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; "
                   "END IF; END");
  }

  // The index of the first item of a list that starts with `texto`; -1 when none.
  static int item(forms::Form& f, const char* lista, const std::string& texto) {
    const auto& l = f.list(lista);
    for (int i = 0; i < l.listCount(); ++i)
      if (l.list(i).rfind(texto, 0) == 0) return i;
    return -1;
  }
  static void marcar(forms::Form& f, const char* lista, const std::string& texto) {
    const int i = item(f, lista, texto);
    ASSERT_GE(i, 0) << lista << " sin " << texto;
    hl::mark(f, lista, i, true);
  }
  // The items of a list that are marked, by their text.
  static std::set<std::string> marcados(forms::Form& f, const char* lista) {
    std::set<std::string> r;
    const auto& l = f.list(lista);
    for (int i = 0; i < l.listCount(); ++i)
      if (l.selected(i)) r.insert(l.list(i));
    return r;
  }

  std::string admin_;  // the session's user

 private:
  std::vector<std::string> triggers_;
};

}  // namespace teskal::users::prueba
