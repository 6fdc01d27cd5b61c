// The server, not the forms, keeps users and rights: an ordinary user's
// session is refused at every change the forms make and cannot write the
// tables itself; and no password reaches the general log during a save or a
// copy of rights.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/data/db_error.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"
#include "users/frmcopuser.h"
#include "users/frmmanusr2.h"
#include "users/usuarios_fixture.h"

namespace teskal::users::prueba {
namespace {

using forms::Form;

// Puts changes to the server in two ways: through the forms, which abrir opens with their
// parameters in shared records, and as SQL on a connection made from the session's own text. The
// tests then read the rows back, so a refusal is judged by what is left in the tables and not just
// by a message or an exception. The first test works as an ordinary user from signIn on. The
// second follows two saves and a copy through the server's log, and the last two call
// SP_GRABAR_PERMISOS_USUARIO directly, one for what it refuses and one for which rows it touches.
class UserSessionsTest : public UsuariosTest {
 protected:
  // A form opened by name takes no arguments, so modo and id are put in variablesAEnviar before
  // the call. variablesExternas is where a called form leaves its answer; clearing it keeps one
  // form's answer from reaching the next.
  std::shared_ptr<Form> abrir(const char* forma, const std::string& modo, const std::string& id) {
    variablesAEnviar().clear();
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = id;
    variablesExternas().clear();
    return h.open(forma, "USERDESK.DLL").form;
  }
};

TEST_F(UserSessionsTest, AnOrdinaryUserIsRefusedByTheServerAtEveryChange) {
  const std::string otro = usuario("otro");
  derecho(1, otro, "emp", "", "", "");
  derecho(1, otro, "op", "7", "", "");
  const std::string yo = uniqueId("yo");
  // From here on the forms, and the connection s further down, work with this user's session. Its
  // one right is access to company 1, so the forms open and it is the changes that get refused.
  signIn(yo, "U");
  derecho(1, yo, "emp", "", "", "");
  const std::string intruso = uniqueId("intruso");
  forgetAccountAfter(intruso);
  // Taken before the attempts and compared at the end.
  const auto derechosOtro = derechos(otro);
  // Looks at the last message, since a deletion asks its question first and is refused after it.
  // The messages are then cleared, so a step that says nothing cannot pass on the message of the
  // step before.
  auto refusado = [this](const char* paso) {
    ASSERT_FALSE(h.messages.empty()) << paso;
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos") << paso;
    h.messages.clear();
  };

  // A new user, and the user itself made administrator.
  auto f = abrir("FRMMANUSR2", "N", "");
  hl::type(*f, "TXT-ID", intruso);
  hl::type(*f, "TXT-NOM", "Intruso");
  hl::type(*f, "TXT-NIT", "1");
  hl::type(*f, "TXT-PWD", "Clave.Intrusa.1");
  hl::click(*f, "Optadmin");
  hl::click(*f, "MNU-SALVAR");
  refusado("nuevo");
  auto g = abrir("FRMMANUSR2", "E", yo);
  hl::type(*g, "TXT-NIT", "1");
  hl::click(*g, "Optadmin");
  hl::click(*g, "MNU-SALVAR");
  refusado("administrador");
  // Rights copied onto another user, another deleted, the accounts passed.
  auto c = abrir("FRMCOPUSER", "U", yo);
  marcar(*c, "LstUsuarios", otro);
  hl::click(*c, "MNU-SALVAR");
  refusado("copia");
  auto l = abrir("FRMMANUSR", "", "");
  hl::chooseIndex(*l, "LST-MAE", item(*l, "LST-MAE", "Usuario otro"));
  // Queued before the click, which asks the question while it runs; without a yes the deletion
  // would never reach the server.
  h.answers.push_back(forms::mb::kYes);
  hl::click(*l, "AniGIF3");
  refusado("borrado");
  hl::menu(*l, "MnuUsrBd");
  refusado("pasar usuarios");

  // The tables themselves, and the procedures called by hand.
  data::Connection s(conexionAdo().texto.trimmed());
  // Writes to each table, then the procedures. The rows aimed at are real where it matters: otro
  // holds option 7, so taking it off would show in the comparison below.
  const std::string sentencias[] = {
      "INSERT INTO usuarios (id, nombre, tipo) VALUES ('" + intruso + "', 'Intruso', 'A')",
      "UPDATE usuarios SET tipo = 'A' WHERE id = '" + yo + "'",
      "DELETE FROM usuarios WHERE id = '" + otro + "'",
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, '" + yo +
          "', 'op', '2')",
      "DELETE FROM usu_permisos WHERE id = '" + otro + "'",
      "INSERT INTO usu_alertas VALUES (1, '" + yo + "', 'AVISOS')",
      "DELETE FROM usu_alertas",
      "INSERT INTO ref_opciones (op_id_1, op_nombre) VALUES ('Z', 'Puerta')",
      "UPDATE ref_alertas SET alerta_nombre = ''",
      "CALL SP_GRABAR_PERMISOS_USUARIO(1, '" + yo + "', '[{\"tipo\":\"op\",\"codigo\":\"2\"}]')",
      "CALL SP_GRABAR_PERMISOS_USUARIO(1, '" + otro +
          "', '[{\"tipo\":\"op\",\"codigo\":\"7\",\"marcado\":false}]')",
      "CALL SP_CREA_USUARIOS()",
  };
  // EXPECT rather than ASSERT, so a statement that gets through does not keep the rest from being
  // tried.
  for (const auto& sql : sentencias) EXPECT_THROW(s.execute(sql), data::DbError) << sql;

  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE id = ?", {intruso}), 0);
  EXPECT_FALSE(tieneCuenta(intruso));
  // The one left is the fixture's administrator: neither intruso nor yo became another.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE tipo = 'A'"), 1);
  EXPECT_EQ(derechos(yo), (Derechos{{"emp", "", "", ""}}));
  EXPECT_EQ(derechos(otro), derechosOtro);
  EXPECT_TRUE(alertas(yo).empty());
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM ref_opciones WHERE op_id_1 = 'Z'"), 0);
}

TEST_F(UserSessionsTest, NoPasswordReachesTheGeneralLogDuringASaveOrACopy) {
  // The log table is not emptied here and may hold entries of earlier runs. With the process id in
  // them, the passwords searched for belong to this run.
  const std::string pid = std::to_string(getpid());
  const std::string primera = "Primera.U" + pid, segunda = "Segunda.U" + pid;
  const std::string deSesion = "Sesion.U" + pid;
  linkageBd().clave = deSesion;  // the password typed at login
  const std::string id = uniqueId("log");
  forgetAccountAfter(id);
  const std::string destino = usuario("dest");
  // Logs to a table, so that the entries can be searched with a SELECT. The destructor turns the
  // log off even when an ASSERT leaves the block early.
  struct GeneralLog {
    explicit GeneralLog(data::Connection& c) : c(c) {
      c.execute("SET GLOBAL log_output = 'TABLE'");
      c.execute("SET GLOBAL general_log = 1");
    }
    ~GeneralLog() { c.execute("SET GLOBAL general_log = 0"); }
    data::Connection& c;
  };
  {
    // The log is on only inside this block. The searches below carry the passwords as parameters,
    // so with the log still on they could be found in it themselves. For the same reason destino
    // is created before it.
    GeneralLog on(root());
    auto f = abrir("FRMMANUSR2", "N", "");
    hl::type(*f, "TXT-ID", id);
    hl::type(*f, "TXT-NOM", "Usuario del Registro");
    hl::type(*f, "TXT-NIT", "1");
    hl::type(*f, "TXT-PWD", primera);
    hl::click(*f, "OptUsr");
    // Gives the new user a right beyond the plain ones, so the copy has something to carry over.
    marcar(*f, "LstComprobantes", "FV");
    hl::click(*f, "MNU-SALVAR");
    // A save that succeeds closes the form. The next steps need this user to exist, hence ASSERT.
    ASSERT_FALSE(f->isOpen());
    auto g = abrir("FRMMANUSR2", "E", id);
    hl::type(*g, "TXT-PWD", segunda);
    hl::click(*g, "MNU-SALVAR");
    ASSERT_FALSE(g->isOpen());
    auto c = abrir("FRMCOPUSER", "U", id);
    marcar(*c, "LstUsuarios", destino);
    hl::click(*c, "MNU-SALVAR");
    ASSERT_FALSE(c->isOpen());
  }
  // One message for each of the two saves in the user form; the copy adds none.
  ASSERT_TRUE(h.messages.size() == 2u) << h.messages.back().text;
  // The account has the password derived from the typed one, which no statement shows either.
  const std::string cuentaSegunda = accountPassword(id, segunda);
  // Shows that the second save really replaced the password, so the log covers a change as well as
  // a creation.
  EXPECT_TRUE(canConnect(id, cuentaSegunda));
  EXPECT_EQ(derechos(destino), derechos(id));
  // The log has the statements (so it was on), with no password in them.
  EXPECT_GE(cuenta("SELECT COUNT(*) FROM mysql.general_log WHERE INSTR(argument, ?) > 0 "
                   "AND argument LIKE 'CALL SP_GRABAR_USUARIO%'",
                   {id}),
            2);
  // Inside an SQL literal a doubled quote stands for one, so the pattern looks for a call whose
  // first argument is 'C'.
  EXPECT_GE(cuenta("SELECT COUNT(*) FROM mysql.general_log WHERE INSTR(argument, ?) > 0 "
                   "AND argument LIKE 'CALL SP_MANTENER_USUARIO(''C''%'",
                   {destino}),
            1);
  // INSTR finds the text literally anywhere in a statement, where LIKE would read % and _ as
  // wildcards.
  for (const auto& clave : {primera, segunda, deSesion, cuentaSegunda})
    EXPECT_EQ(
        cuenta("SELECT COUNT(*) FROM mysql.general_log WHERE INSTR(argument, ?) > 0", {clave}), 0)
        << clave;
}

// The procedure takes only well-formed items of the six kinds, for an
// existing user, and then changes nothing at all.
TEST_F(UserSessionsTest, TheRightsProcedureRefusesMalformedItemsWhole) {
  const std::string id = usuario("ana");
  derecho(1, id, "emp", "", "", "");
  derecho(1, id, "op", "5", "", "");
  const auto antes = derechos(id);
  data::Connection s(conexionAdo().texto.trimmed());
  // A valid item put ahead of the faulty one. If the procedure saved items as it went, FV would be
  // among the user's rights afterwards and the comparison with antes would fail.
  const std::string bien = R"({"tipo":"com","codigo":"FV"},)";
  struct Caso {
    std::string usuario, marcas, mensaje;
  };
  const std::string formato = "Los permisos no llegaron en el formato esperado";
  // Each case breaks one rule. Among them: the list must be an array, not a lone object; a store
  // code is digits only, and 12345 is too long where 0012 is taken below; marcado must be a JSON
  // true or false, not "si" or 1. The last case sends an empty, well-formed list, so only the
  // unknown user can be the cause.
  const Caso casos[] = {
      {id, "no es json", formato},
      {id, R"({"tipo":"op","codigo":"5"})", formato},
      {id, "[" + bien + R"({"tipo":"emp","codigo":"x"}])", formato},
      {id, "[" + bien + R"({"tipo":"op","codigo":"ABC"}])", formato},
      {id, "[" + bien + R"({"tipo":"op","codigo":"A","codigo2":"BC"}])", formato},
      {id, "[" + bien + R"({"tipo":"com","codigo":"ABCDEF"}])", formato},
      {id, "[" + bien + R"({"tipo":"bod","codigo":"7a"}])", formato},
      {id, "[" + bien + R"({"tipo":"bod","codigo":"12345"}])", formato},
      {id, "[" + bien + R"({"tipo":"pcr","codigo":""}])", formato},
      {id, "[" + bien + R"({"tipo":"alerta","codigo":")" + std::string(51, 'X') + R"("}])",
       formato},
      {id, "[" + bien + R"({"tipo":"com","codigo":"CG","marcado":"si"}])", formato},
      {id, "[" + bien + R"({"tipo":"com","codigo":"CG","marcado":1}])", formato},
      {uniqueId("nadie"), "[]", "No existe el usuario"},
  };
  for (const Caso& c : casos) {
    // A plain EXPECT_THROW would not show the text, and the text tells a bad format from an
    // unknown user.
    try {
      s.execute("CALL SP_GRABAR_PERMISOS_USUARIO(1, ?, ?)", {c.usuario, c.marcas});
      ADD_FAILURE() << c.marcas;
    } catch (const data::DbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << c.marcas << e.what();
    }
  }
  EXPECT_EQ(derechos(id), antes);
  // The same leading item with a good second one goes through, so the refusals above came from the
  // faulty items. The store code 0012 is kept as 12, and an item without marcado counts as marked.
  s.execute("CALL SP_GRABAR_PERMISOS_USUARIO(1, ?, ?)",
            {id, "[" + bien + R"({"tipo":"bod","codigo":"0012"}])"});
  // The option it was not given stays.
  EXPECT_EQ(
      derechos(id),
      (Derechos{
          {"emp", "", "", ""}, {"op", "5", "", ""}, {"com", "", "", "FV"}, {"bod", "", "", "12"}}));
}

// The procedure rewrites the rows of the items it is given, marked or not,
// and no other: the register's copy command's rows and an account of
// another year stay. Inside the caller's transaction it leaves the commit,
// or the rollback, to the caller.
TEST_F(UserSessionsTest, TheRightsProcedureRewritesOnlyTheItemsItIsGiven) {
  const std::string id = usuario("caja");
  derecho(1, id, "emp", "", "", "");
  derecho(1, id, "op", "5", "", "");
  derecho(1, id, "op", "C", "", "");
  // These two rows, the pcr account and the company access are not named in marcas, so they must
  // come through unchanged.
  derecho(1, id, "op", "cp", "1", "POS");
  derecho(1, id, "op", "cp", "2", "POS");
  derecho(1, id, "com", "", "", "CG");
  derecho(1, id, "pcr", "", "", "110510");
  derecho(1, id, "bod", "", "", "7");
  root().execute("INSERT INTO usu_alertas VALUES (1, ?, 'AVISOS')", {id});
  const auto antes = derechos(id);
  // Covers the possible changes: 5, CG, store 7 and AVISOS are taken off, C is marked though
  // already held, C1 and VENCIMIENTOS are new, and FV comes without marcado. The store is written
  // 0007 while the row has 7, so codes have to be matched by their number.
  const std::string marcas = R"([{"tipo":"op","codigo":"5","marcado":false},)"
                             R"({"tipo":"op","codigo":"C","marcado":true},)"
                             R"({"tipo":"op","codigo":"C1","marcado":true},)"
                             R"({"tipo":"com","codigo":"CG","marcado":false},)"
                             R"({"tipo":"com","codigo":"FV"},)"
                             R"({"tipo":"bod","codigo":"0007","marcado":false},)"
                             R"({"tipo":"alerta","codigo":"AVISOS","marcado":false},)"
                             R"({"tipo":"alerta","codigo":"VENCIMIENTOS","marcado":true}])";
  data::Connection s(conexionAdo().texto.trimmed());
  {
    // If the procedure committed by itself, the rollback would come too late and the comparisons
    // below would find the new rights.
    data::Transaction tx(s);
    s.execute("CALL SP_GRABAR_PERMISOS_USUARIO(1, ?, ?)", {id, marcas});
    tx.rollback();
  }
  EXPECT_EQ(derechos(id), antes);
  EXPECT_EQ(alertas(id), (std::set<std::string>{"AVISOS"}));

  // The same call without a transaction around it takes effect at once.
  s.execute("CALL SP_GRABAR_PERMISOS_USUARIO(1, ?, ?)", {id, marcas});
  // Of the eight rights, 5, CG and store 7 go, which leaves five; C1 and FV make seven. C appears
  // once, although it was marked again.
  EXPECT_EQ(derechos(id), (Derechos{{"emp", "", "", ""},
                                    {"op", "C", "", ""},
                                    {"op", "C1", "", ""},
                                    {"op", "cp", "1", "POS"},
                                    {"op", "cp", "2", "POS"},
                                    {"com", "", "", "FV"},
                                    {"pcr", "", "", "110510"}}));
  // Alerts live in their own table, usu_alertas, yet the same call changes them along with the
  // rights.
  EXPECT_EQ(alertas(id), (std::set<std::string>{"VENCIMIENTOS"}));
}

}  // namespace
}  // namespace teskal::users::prueba
