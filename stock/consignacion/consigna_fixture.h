#pragma once
// What the consignment forms' tests share: an ordinary user's session, the
// tables read back as text, to compare what a generation or a save wrote,
// and a save refused.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::stock {

class ConsignaTest : public teskal::testing::SessionTest {
 protected:
  // The day 2025-03-18 with the tables of its year, and `tablas` emptied.
  void prepararDia(std::initializer_list<const char*> tablas) {
    SessionTest::SetUp();
    forms::fixToday({2025, 3, 18});
    tablasDelAnio(2025);
    for (const char* t : tablas) root().execute(std::string("DELETE FROM ") + t);
  }
  // An ordinary user of prefix `prefijo` signed in with the company's right,
  // in company 1.
  void entrarComoUsuario(const char* prefijo) {
    linkageEmpresa().codigo = 1;
    const std::string usuario = uniqueId(prefijo);
    signIn(usuario, "U");
    grant(usuario, "emp", "", "");
    // The stock module, whose right the purchase's marks ask for.
    grant(usuario, "op", "4", "");
  }
  // Each row `sql` answers, its fields joined by single spaces.
  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) {
      std::string t;
      for (std::size_t c = 0; c < rs.fieldCount(); ++c)
        t += (c ? " " : "") + rs[static_cast<int>(c)].str();
      r.push_back(t);
    }
    return r;
  }
  // The rows of each query in turn: what a save may write, to compare
  // before and after a refusal.
  std::vector<std::string> estadoDe(std::initializer_list<const char*> consultas) {
    std::vector<std::string> r;
    for (const char* sql : consultas)
      for (auto& f : filas(sql)) r.push_back(std::move(f));
    return r;
  }
  // Its first row; blank when there is none.
  std::string uno(const std::string& sql) {
    const auto r = filas(sql);
    return r.empty() ? "" : r[0];
  }
  // Save clicked on `f`: refused with the one message `mensaje`, the form
  // left open.
  void salvarRechazado(forms::Form& f, const std::string& mensaje) {
    forms::headless::click(f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, mensaje);
    EXPECT_TRUE(f.isOpen());
  }
};

}  // namespace teskal::stock
