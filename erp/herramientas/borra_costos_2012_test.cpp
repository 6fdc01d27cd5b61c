// The clearing of the 2012 inventory costs on the real database: the
// process's password asked by the prompt, the tools' right checked by the
// database in every company whose lines are cleared, each line's change
// audited.
#include "erp/herramientas/borra_costos_2012.h"

#include <gtest/gtest.h>

#include "common/session/password_hash.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/importar/importar_marco.h"
#include "platform/data/connection_text.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

using namespace teskal;
using namespace teskal::erp;
namespace hl = teskal::forms::headless;

namespace {

struct Menu : forms::Form {
  Menu() : Form("MNUPRUEBA") { setLibrary(erp::kLibrary); }
};

class BorraCostosTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    erp::registerErpForms();
    auto& r = root();
    r.execute("CALL sp_crear_tablas_anio(2012)");
    for (const char* t : {"movinv_det_2012", "movinv_cab_2012", "sys_claves_proceso", "aud_log"})
      r.execute(std::string("DELETE FROM ") + t);
    for (int e : {1, 2}) {
      r.execute(
          "INSERT INTO movinv_cab_2012 (empresa, cab_tip, cab_num, cab_fec, cab_estado) VALUES "
          "(?, 'FV', '1', '2012-05-01', 'Activo')",
          {e});
      const auto cab = r.lastIdentity();
      r.execute(
          "INSERT INTO movinv_det_2012 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
          "det_total) VALUES (?, 'P1', 1, 2, 150, 300), (?, 'P2', 1, 1, 80, 80)",
          {cab, cab});
    }
    r.execute(
        "INSERT INTO sys_claves_proceso (proceso, clave_hash, modif_fecha) VALUES ('COSTOS2012', "
        "?, NOW())",
        {common::hashPassword("ombrevia")});
    usuario_ = uniqueId("costos");
    signIn(usuario_, "U");
    grant(usuario_, "op", "Y", "");
    linkageEmpresa().codigo = 1;
  }
  // The tool from a menu, the prompt given `clave`, a question answered `respuesta` (0: none).
  void correr(const std::string& clave, int respuesta) {
    h.script("FRMPWDPROCESO", [clave](forms::Form& f) {
      hl::type(f, "TxtClave", clave);
      hl::keyUp(f, forms::vk::kEnd);
    });
    if (respuesta != 0) h.answers.push_back(respuesta);
    h.messages.clear();
    auto m = h.open<Menu>();
    borrarCostos2012(*m);
    h.answers.clear();
  }
  std::string costos(int empresa) {
    data::Recordset rs(root(),
                       "SELECT GROUP_CONCAT(d.det_cosuni + 0, '/', d.det_total + 0 ORDER BY "
                       "d.det_cod) FROM movinv_det_2012 d JOIN movinv_cab_2012 c ON c.cab_id = "
                       "d.cab_id WHERE c.empresa = ?",
                       {empresa});
    return rs.field(std::size_t{0}).str();
  }
  // The tools' right in `empresa` too.
  void derechoEn(int empresa) {
    root().execute(
        "INSERT IGNORE INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
        "(?, ?, 'emp', '', '', ''), (?, ?, 'op', 'Y', '', '')",
        {empresa, usuario_, empresa, usuario_});
    root().execute("CALL SP_DERECHOS_CUENTA(?)", {usuario_});
  }
  std::string usuario_;
};

TEST_F(BorraCostosTest, TheRightPasswordClearsEveryCompanysLines) {
  for (const char* errada : {"Ombrevia", " ombrevia", "ombrevi", ""}) {
    correr(errada, 0);
    EXPECT_TRUE(h.messages.empty()) << errada;
  }
  // Without the right in the other company the clearing is refused whole.
  correr("ombrevia", 0);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find(
                "Su usuario no tiene permiso para corregir comprobantes en todas las empresas"),
            std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(costos(1), "150.0000/300.00,80.0000/80.00");
  EXPECT_EQ(costos(2), "150.0000/300.00,80.0000/80.00");
  // No question first, nothing said after.
  derechoEn(2);
  correr("ombrevia  ", 0);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(costos(1), "0.0000/0.00,0.0000/0.00");
  EXPECT_EQ(costos(2), "0.0000/0.00,0.0000/0.00");
  // Each line's change is in the audit log under the user; the run writes
  // no row of its own.
  data::Recordset rs(root(),
                     "SELECT SUM(tabla = 'movinv_det_2012' AND usuario = ?), SUM(evento = "
                     "'PROCESO') FROM aud_log",
                     {usuario_});
  EXPECT_EQ(rs.field(std::size_t{0}).str(), "4");
  EXPECT_EQ(rs.field(std::size_t{1}).str(), "0");
}

TEST_F(BorraCostosTest, RefusedWithoutTheRightUnsetOrWithoutTheYearsTables) {
  root().execute("DELETE FROM usu_permisos WHERE id = ?", {usuario_});
  // Each refusal says nothing, as a wrong password.
  correr("ombrevia", 0);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(costos(1), "150.0000/300.00,80.0000/80.00");
  grant(usuario_, "op", "Y", "");
  root().execute("DELETE FROM sys_claves_proceso");
  correr("ombrevia", 0);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(costos(1), "150.0000/300.00,80.0000/80.00");
  root().execute(
      "INSERT INTO sys_claves_proceso (proceso, clave_hash, modif_fecha) VALUES ('COSTOS2012', "
      "?, NOW())",
      {common::hashPassword("ombrevia")});
  root().execute("DROP TABLE movinv_det_2012");
  // Without the year's tables the tool ends saying nothing.
  correr("ombrevia", 0);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(BorraCostosTest, AFailureNamesTheStepTheMainMenuSetLast) {
  derechoEn(2);
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE UPDATE ON movinv_det_2012 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  // The tool sets no step of its own: blank until an import sets one, then
  // the one that import left.
  for (const char* ultimo : {"", "ESCRIBIR-CABEZA"}) {
    SCOPED_TRACE(ultimo);
    importar::contextoPaso() = ultimo;
    correr("ombrevia", 0);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(
                  "Se generó error en el Método " +
                      (std::string(ultimo) + std::string(20, ' ')).substr(0, 20) + "-  Error",
                  0),
              0u)
        << h.messages[0].text;
  }
  root().execute("DROP TRIGGER prueba_falla");
  EXPECT_EQ(costos(1), "150.0000/300.00,80.0000/80.00");
  // A failure of the client's kind shows its whole error record: kind, code
  // and status as their bytes, the status in nine digits signed on the last,
  // status text, description.
  const std::string texto = conexionAdo().texto.trimmed();
  auto sinServidor = data::parseConnectionText(texto);
  sinServidor.port = 1;  // nobody listens there
  conexionAdo().texto = data::formatConnectionText(sinServidor);
  correr("ombrevia", 0);
  conexionAdo().texto = texto;
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("-  Error No. 1 "), std::string::npos) << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("  @ 14746725yHY000 "), std::string::npos)
      << h.messages[0].text;
}

}  // namespace
