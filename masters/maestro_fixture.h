#pragma once
// What the record forms' tests share: a session on company 1 with nothing
// sent to or answered by a record form, no test trigger left behind, a form
// opened as a browser opens it, and what it answered.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/fields.h"
#include "tests/support/session_test.h"

namespace teskal::masters::testing {

class MaestroTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sinFallas();
    linkageEmpresa().codigo = 1;
    variablesAEnviar().clear();
    variablesExternas().clear();
  }
  void TearDown() override {
    sinFallas();
    SessionTest::TearDown();
  }
  // The trigger a test makes to fail a write, gone.
  void sinFallas() { root().execute("DROP TRIGGER IF EXISTS prueba_falla"); }

 public:  // tables of cases open their forms through the fixture
  // The form as the browser opens it: mode "N" (new) or "E" (edit) with the
  // record's code and the browser's row.
  template <class F>
  std::shared_ptr<F> abrir(const std::string& modo = "N", const std::string& codigo = "",
                           int fila = 0) {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = fila;
    return h.open<F>();
  }

 protected:
  // The first column of the query's first row.
  std::string fila(const std::string& sql, std::initializer_list<data::Value> params = {}) {
    data::Recordset rs(root(), sql, params);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // What the form handed back: "flag|row|code|name", as the browser reads them.
  static std::string devuelto() {
    const ResultadoRegistro r(variablesExternas(), ResultadoRegistro::Forma::Maestro);
    return r.resultado() + "|" + r.fila() + "|" + records::Text<20>(r.codigo()).trimmed() + "|" +
           records::Text<60>(r.texto()).trimmed();
  }
  // The one message of a completed save, taken.
  void guardadoConExito() {
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando");
    EXPECT_EQ(h.messages[0].style, forms::mb::kInformation);
    h.messages.clear();
  }
};

}  // namespace teskal::masters::testing
