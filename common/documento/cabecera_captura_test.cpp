#include "common/documento/cabecera_captura.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/session_test.h"

namespace {

// The voucher types of a capture's kind, read on the user's own session as
// the sales and purchase return notes read them.
class TiposDeCapturaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DELETE FROM mae_comprobantes");
    root().execute("DELETE FROM usu_permisos");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_not, com_fac_tiponot) "
        "VALUES (1, 'ND', 'Nota débito', 1, 'D'), (1, 'NC', 'Nota crédito', 1, 'C'), "
        "(1, 'NS', 'Nota sin clase', 1, ''), (1, 'FV', 'Factura', 0, 'C'), "
        "(2, 'NO', 'Nota de otra empresa', 1, 'C')");
    teskal::linkageEmpresa().codigo = 1;
  }

  std::vector<std::string> tipos() {
    teskal::data::Connection sesion(teskal::conexionAdo().texto.trimmed());
    teskal::data::Recordset rs;
    teskal::common::cabecera::leerTipos(rs, sesion, "com_cod, com_nom",
                                        "com_not = 1 AND com_fac_tiponot IN ('D', 'C')");
    std::vector<std::string> codigos;
    for (; !rs.eof(); rs.moveNext()) codigos.push_back(rs["com_cod"].str());
    return codigos;
  }
};

// The company's types of the kind by name; an ordinary user only those
// granted to them in this company.
TEST_F(TiposDeCapturaTest, ByKindAndNameAndTheUsersGrants) {
  const struct {
    const char* clase;
    std::vector<const char*> concedidos;
    std::vector<std::string> esperados;
  } casos[] = {
      {"A", {}, {"NC", "ND"}},
      {"U", {"ND", "NS", "FV"}, {"ND"}},
      {"U", {}, {}},
  };
  int n = 0;
  for (const auto& c : casos) {
    const std::string id = uniqueId("tc" + std::to_string(n++));
    SCOPED_TRACE(id + " " + c.clase);
    signIn(id, c.clase);
    for (const char* t : c.concedidos) grant(id, "com", "", "", t);
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_com) VALUES (2, ?, 'com', 'NO')", {id});
    EXPECT_EQ(tipos(), c.esperados);
  }
}

}  // namespace
