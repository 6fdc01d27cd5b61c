#pragma once
// What the consignment forms' tests share: an ordinary user's session and the
// tables read back as text, to compare what a generation or a save wrote.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "tests/support/session_test.h"

namespace teskal::stock {

class ConsignaTest : public teskal::testing::SessionTest {
 protected:
  // The day 2025-03-18 with the tables of its year, and `tablas` emptied.
  void prepararDia(std::initializer_list<const char*> tablas) {
    SessionTest::SetUp();
    forms::fixToday({2025, 3, 18});
    root().execute("CALL sp_crear_tablas_anio(2025)");
    for (const char* t : tablas) root().execute(std::string("DELETE FROM ") + t);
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
  // Its first row; blank when there is none.
  std::string uno(const std::string& sql) {
    const auto r = filas(sql);
    return r.empty() ? "" : r[0];
  }
};

}  // namespace teskal::stock
