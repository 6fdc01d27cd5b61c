// The free SQL statements form on the real database, from an ordinary user's
// session on its own account: the process's password as the database keeps
// it, the tools' right checked by the database, one statement per run and
// the audit row of each run with its text and outcome.
#include "erp/herramientas/frmsql.h"

#include <gtest/gtest.h>

#include "common/session/password_hash.h"
#include "erp/herramientas/clave_proceso.h"
#include "platform/data/db_error.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

using namespace teskal;
using namespace teskal::erp;
namespace hl = teskal::forms::headless;

namespace {

class FrmSqlTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"aud_log", "sys_claves_proceso"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (800, 900)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800, 'Uno'), (900, 'Dos')");
    root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1");
    root().execute("INSERT INTO mae_comprobantes (empresa, com_cod, com_prox) VALUES (1, 'CG', 5)");
    usuario_ = uniqueId("sql");
    signIn(usuario_, "U");
    grant(usuario_, "op", "Y", "");
    linkageEmpresa().codigo = 1;
  }

  void clave(const std::string& texto) {
    root().execute(
        "REPLACE INTO sys_claves_proceso (proceso, clave_hash, modif_fecha) VALUES ('SQL', ?, "
        "NOW())",
        {common::hashPassword(texto)});
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "<none>" : rs.field(std::size_t{0}).str();
  }
  // Types the password and the statement and accepts, answering the question
  // `respuesta` (0: no question is expected).
  void ejecutar(forms::Form& f, const std::string& pwd, const std::string& sql,
                int respuesta = forms::mb::kYes) {
    hl::type(f, "TXT-CLAVE", pwd);
    hl::type(f, "txtSql", sql);
    if (respuesta != 0) h.answers.push_back(respuesta);
    hl::click(f, "CMD-ACEPTAR");
    h.answers.clear();
  }
  // The runs' audit rows: "text|rows|outcome|description|account".
  std::vector<std::string> auditoria() {
    std::vector<std::string> r;
    data::Recordset rs(root(),
                       "SELECT CONCAT(texto, '|', reg_id, '|', codigo, '|', descripcion, '|', "
                       "usuario) FROM aud_log WHERE evento = 'SQL' ORDER BY id");
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs.field(std::size_t{0}).str());
    return r;
  }
  std::string nombre800() {
    return valor("SELECT TER_NOMBRE FROM mae_terceros WHERE TER_NIT = 800");
  }

  std::string usuario_;
  const std::string update_ = "UPDATE mae_terceros SET TER_NOMBRE = 'Cambiado' WHERE TER_NIT = 800";
};

TEST_F(FrmSqlTest, WithoutAPasswordSetTheToolIsNotEnabled) {
  auto f = h.open<FRMSQL>();
  EXPECT_EQ(f->caption(), "Ejecuta Sentencias SQL");
  EXPECT_EQ(f->control("CMD-ACEPTAR").toolTip(), "Ejecutar la sentencia sql");
  EXPECT_EQ(f->control("txtSql").toolTip(), "sentencia sql a ejecutar");
  // Nothing is shown: as a wrong password, the click ends.
  ejecutar(*f, "", update_, 0);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(nombre800(), "Uno");
  EXPECT_TRUE(auditoria().empty());
}

TEST_F(FrmSqlTest, ThePasswordMatchesWithTrailingBlanksOnly) {
  clave("Clave#2031");
  struct Caso {
    const char* tecleada;
    bool abre;
  } casos[] = {{"Clave#2031", true},  {"Clave#2031   ", true}, {" Clave#2031", false},
               {"clave#2031", false}, {"CLAVE#2031", false},   {"", false},
               {"Clave#203", false}};
  auto f = h.open<FRMSQL>();
  for (const auto& c : casos) {
    h.messages.clear();
    ejecutar(*f, c.tecleada, "SELECT 1", c.abre ? forms::mb::kNo : 0);
    // The question comes only after the right password; a wrong one shows nothing.
    ASSERT_EQ(h.messages.size(), c.abre ? 1u : 0u) << c.tecleada;
    if (c.abre) {
      EXPECT_EQ(h.messages[0].text, "Está seguro de ejecutar la sentencia SQL ?");
    }
  }
  EXPECT_TRUE(auditoria().empty()) << "the answer No runs nothing";
  // The box takes any length: a character after a password of twenty is
  // part of what is compared.
  clave("Clave#2031Clave#2031");
  h.messages.clear();
  ejecutar(*f, "Clave#2031Clave#2031x", "SELECT 1", 0);
  EXPECT_TRUE(h.messages.empty());
  ejecutar(*f, "Clave#2031Clave#2031", "SELECT 1", forms::mb::kNo);
  EXPECT_EQ(h.messages.size(), 1u);
}

TEST_F(FrmSqlTest, AStatementRunsOnceWithItsAuditRow) {
  clave("Clave#2031");
  auto f = h.open<FRMSQL>();
  ejecutar(*f, "Clave#2031", "SELECT * FROM mae_terceros");
  ejecutar(*f, "Clave#2031", update_);
  EXPECT_EQ(h.messages.size(), 2u) << "the two questions, nothing else";
  EXPECT_EQ(nombre800(), "Cambiado");
  EXPECT_EQ(f->text("txtSql").text(), update_) << "the boxes keep their text";
  EXPECT_EQ(auditoria(),
            (std::vector<std::string>{
                "SELECT * FROM mae_terceros|0|OK|SELECT * FROM mae_terceros|" + usuario_,
                update_ + "|1|OK|" + update_ + "|" + usuario_}));
}

TEST_F(FrmSqlTest, RejectedStatementsAreShownAndLogged) {
  clave("Clave#2031");
  auto f = h.open<FRMSQL>();
  struct Caso {
    std::string sql;
    const char* error;  // part of the server's description
  } casos[] = {
      // Two statements: the second is never run.
      {update_ + "; DELETE FROM mae_terceros WHERE TER_NIT = 900", "syntax"},
      {"UPDATE tabla_que_no_existe SET x = 1", "tabla_que_no_existe"},
      {"SELEC 1", "syntax"},
      // The account's grants are the limit: the counter is the database's.
      {"UPDATE mae_comprobantes SET com_prox = 99 WHERE empresa = 1", "denied"},
      {"SELECT * FROM sys_claves_proceso", "denied"},
  };
  for (const auto& c : casos) {
    h.messages.clear();
    ejecutar(*f, "Clave#2031", c.sql);
    ASSERT_EQ(h.messages.size(), 2u) << c.sql;
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método Ejecutar Sentencia S-  Error "
                                       "Id. ",
                                       0),
              0u)
        << h.messages[1].text;
    EXPECT_NE(h.messages[1].text.find(c.error), std::string::npos) << h.messages[1].text;
  }
  EXPECT_EQ(nombre800(), "Uno");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 900"), "1");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1"), "5");
  const auto a = auditoria();
  ASSERT_EQ(a.size(), std::size(casos));
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].rfind(casos[i].sql + "|0|ERROR|", 0), 0u) << a[i];
    EXPECT_NE(a[i].find(casos[i].error), std::string::npos) << a[i];
  }
  // A failure of kind "1" names the whole error record: kind, code and
  // status as their bytes, the status in nine digits signed on the last,
  // status text and description, the message cut at 500 characters.
  h.messages.clear();
  ejecutar(*f, "Clave#2031", "SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text,
            "Se generó error en el Método Ejecutar Sentencia S-  Error No. 1 \u00D0  @ "
            "14746725yHY000" +
                std::string(251, ' ') + "Falló la comunicación con el servidor de base de datos" +
                std::string(112, ' '));
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(auditoria().size(), std::size(casos) + 1);
  // A text longer than the form's statement is refused before anything runs.
  h.messages.clear();
  ejecutar(*f, "Clave#2031", "SELECT '" + std::string(8200, 'x') + "'");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "La sentencia SQL no puede pasar de 8192 caracteres");
  EXPECT_EQ(auditoria().size(), std::size(casos) + 1);
}

TEST_F(FrmSqlTest, WithoutTheToolsRightTheDatabaseRefusesEvenByHand) {
  clave("Clave#2031");
  root().execute("DELETE FROM usu_permisos WHERE id = ?", {usuario_});
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {usuario_});
  // The right of another company does not count in this one.
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (2, ?, 'op', 'Y')",
      {usuario_});
  auto f = h.open<FRMSQL>();
  ejecutar(*f, "Clave#2031", update_, 0);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(nombre800(), "Uno");

  data::Connection propia(conexionAdo().texto.trimmed());
  for (const char* sql :
       {"CALL SP_CLAVE_PROCESO(1, 'SQL')", "CALL SP_AUDITA_PROCESO(1, 'SQL', 'SELECT 1')",
        "SELECT clave_hash FROM sys_claves_proceso",
        "CALL SP_GRABAR_CLAVE_PROCESO('SQL', "
        "'$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA')"})
    EXPECT_THROW(propia.execute(sql), data::DbError) << sql;
  EXPECT_TRUE(auditoria().empty());
  // In the company where the right is held the hash is answered.
  EXPECT_EQ(accesoProceso(propia, 2, kProcesoSql, "Clave#2031"), Acceso::Permitido);
}

TEST_F(FrmSqlTest, TheOutcomeIsSetOnceByTheAccountThatWroteTheRow) {
  clave("Clave#2031");
  data::Connection propia(conexionAdo().texto.trimmed());
  const auto id = auditarProceso(propia, 1, kProcesoSql, "SELECT 1");
  auditarResultado(propia, id, 3, "");
  auditarResultado(propia, id, 7, "otro");
  EXPECT_EQ(auditoria(), (std::vector<std::string>{"SELECT 1|3|OK|SELECT 1|" + usuario_}));
  EXPECT_THROW(propia.execute("UPDATE aud_log SET reg_id = 9"), data::DbError);
}

}  // namespace
