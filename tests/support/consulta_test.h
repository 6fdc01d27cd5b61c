#pragma once
// What the tests of the read-only queries (the accounting and the inventory
// query) share: an ordinary user on their own database account, the query
// opened by name as the main menu opens it, an entry typed and confirmed, a
// grid row as shown, and the search form as a query sees it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lookups/contract/seekform_llamada.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::testing {

// The search form as the query sees it: a row chosen, or none.
class Busqueda : public forms::Form, public lookups::Eleccion {
 public:
  explicit Busqueda(bool elegido) : Form("SEEKFORM"), elegido_(elegido) {}
  bool elegido() const override { return elegido_; }

 private:
  bool elegido_;
};

class ConsultaTest : public SessionTest {
 protected:
  // `usuario` signed in as an ordinary user with the right to the company.
  void usuarioComun(const std::string& usuario) {
    signIn(usuario, "U");
    grant(usuario, "emp", "", "");
  }

  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }

  std::shared_ptr<forms::Form> abrirConsulta(const char* forma, const char* biblioteca) {
    auto r = h.open(forma, biblioteca);
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // An entry typed and confirmed with Enter.
  static void entrar(forms::Form& f, const char* caja, const std::string& texto) {
    forms::headless::focus(f, caja);
    forms::headless::type(f, caja, texto);
    forms::headless::press(f, forms::vk::kReturn);
  }

  // A grid row as shown, "|"-joined from column `desde` to `hasta` (the last
  // when not given).
  static std::string fila(const forms::Grid& g, int r, int desde = 0, int hasta = -1) {
    std::string s;
    if (hasta < 0) hasta = g.cols() - 1;
    for (int c = desde; c <= hasta; ++c) {
      if (c > desde) s += "|";
      s += g.displayText(r, c);
    }
    return s;
  }
};

}  // namespace teskal::testing
