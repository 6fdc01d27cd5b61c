// FRMMANUSR as the company list opens it, by name, with the library's own
// FRMMANUSR2 and FRMCOPUSER: the listing, the answers of the called forms
// applied once, a line whose user is gone, the deletion and its refusals,
// and "Pasar Usuarios BD".
#include <gtest/gtest.h>

#include "common/session/native_password.h"
#include "common/text/list_items.h"
#include "platform/forms/backend.h"
#include "users/usuarios_fixture.h"

namespace teskal::users::prueba {
namespace {

using forms::Form;
namespace mb = forms::mb;

class UserListTest : public UsuariosTest {
 protected:
  std::shared_ptr<Form> lista() {
    auto r = h.open("FRMMANUSR", "USERDESK.DLL");
    EXPECT_TRUE(r.form) << "sin FRMMANUSR";
    return r.form;
  }
  // The ids of the list's lines, in order.
  static std::vector<std::string> ids(Form& f) {
    std::vector<std::string> r;
    for (const auto& l : f.list("LST-MAE").items())
      r.push_back(records::Text<20>(common::posiciones(l, 62, 20)).trimmed());
    return r;
  }
  static void elegir(Form& f, const std::string& id) {
    const auto v = ids(f);
    const auto it = std::find(v.begin(), v.end(), id);
    ASSERT_NE(it, v.end()) << id;
    hl::chooseIndex(f, "LST-MAE", static_cast<int>(it - v.begin()));
  }
  // Another window active, then this one again, as when the user switches back.
  void volver(Form& f) {
    h.standIn("USERDESK", "FRMOTRA");
    auto otra = h.open("FRMOTRA", "USERDESK");
    otra.form->close();
    f.activate();
  }
};

// An administrator with access to any company and each user with access to
// this one, once each; a user without access here, or none, is not listed.
// An administrator is listed once for every company it reaches.
TEST_F(UserListTest, ListsTheCompanysUsersAndAnAdministratorOncePerCompany) {
  const std::string jefa = usuario("jefa", "A", std::string(70, 'J'));
  derecho(2, jefa, "emp", "", "", "");
  derecho(3, jefa, "emp", "", "", "");
  const std::string ana = usuario("ana");
  derecho(1, ana, "emp", "", "", "");
  const std::string otro = usuario("otro");
  derecho(2, otro, "emp", "", "", "");
  usuario("nadie");
  auto f = lista();
  EXPECT_EQ(f->caption(),
            "ADMINISTRACION DE USUARIOS - " + linkageEmpresa().sub(2, 150) + "(000000001)");
  // By the rights rows' key: company, then id.
  std::vector<std::pair<long long, std::string>> filas{{1, ana}, {2, jefa}, {3, jefa}};
  for (data::Recordset rs(
           root(), "SELECT empresa FROM usu_permisos WHERE id = ? AND op_tipo = 'emp'", {admin_});
       !rs.eof(); rs.moveNext())
    filas.emplace_back(rs["empresa"].int64(), admin_);
  std::sort(filas.begin(), filas.end());
  std::vector<std::string> esperados;
  for (const auto& [empresa, id] : filas) esperados.push_back(id);
  EXPECT_EQ(ids(*f), esperados);
  const auto& items = f->list("LST-MAE").items();
  const auto linea = *std::find_if(items.begin(), items.end(),
                                   [&](const std::string& l) { return l.find(jefa) != l.npos; });
  EXPECT_EQ(linea, std::string(58, 'J') + "A  " + jefa);
  EXPECT_TRUE(h.messages.empty());
}

// A new user's line is appended and an opened user's replaces its own; each
// answer is applied once, and an answer the list did not ask for never.
TEST_F(UserListTest, TheAnswersOfTheUserFormAreAppliedOnce) {
  const std::string ana = usuario("ana");
  derecho(1, ana, "emp", "", "", "");
  const std::string nuevo = uniqueId("nuevo");
  forgetAccountAfter(nuevo);
  auto f = lista();
  const auto antes = ids(*f);

  std::string enviado;
  h.script("FRMMANUSR2", [&](Form& g) {
    enviado = variablesAEnviar().str();
    hl::type(g, "TXT-ID", nuevo);
    hl::type(g, "TXT-NOM", "Nuevo Usuario");
    hl::type(g, "TXT-NIT", "1020304050");
    hl::type(g, "TXT-PWD", "Clave.Nueva.7");
    hl::click(g, "OptUsr");
    hl::click(g, "MNU-SALVAR");
  });
  // An answer left by an earlier form is not this call's.
  variablesExternas().setSub(1, 87, std::string(82, 'X') + "S0000");
  hl::click(*f, "AniGIF1");
  EXPECT_EQ(enviado, "N" + std::string(20, ' ') + "0000");
  ASSERT_EQ(ids(*f).size(), antes.size() + 1);
  EXPECT_EQ(ids(*f).back(), nuevo);
  EXPECT_EQ(f->list("LST-MAE").items().back(), records::Text<61>("Nuevo Usuario").str() + nuevo);
  EXPECT_EQ(variablesExternas().sub(83, 1), " ");
  volver(*f);
  EXPECT_EQ(ids(*f).size(), antes.size() + 1);

  // Opened and renamed: the line at its old position goes, the returned one
  // is appended, and the old position is selected.
  elegir(*f, ana);
  const int posicion = f->list("LST-MAE").position();
  h.script("FRMMANUSR2", [&](Form& g) {
    enviado = variablesAEnviar().str();
    hl::type(g, "TXT-NOM", "Ana Renombrada");
    hl::click(g, "MNU-SALVAR");
  });
  hl::dblClick(*f, "LST-MAE");
  records::Text<20> id(ana);
  records::Digits<4> pos;
  pos = posicion;
  EXPECT_EQ(enviado, "E" + id.str() + pos.str());
  EXPECT_EQ(ids(*f).size(), antes.size() + 1);
  EXPECT_EQ(f->list("LST-MAE").position(), posicion);
  EXPECT_EQ(f->list("LST-MAE").items().back(), records::Text<61>("Ana Renombrada").str() + ana);
  volver(*f);
  EXPECT_EQ(ids(*f).size(), antes.size() + 1);

  // Left without saving: nothing changes.
  h.script("FRMMANUSR2", [](Form& g) { hl::click(g, "MNU-SALIR"); });
  hl::click(*f, "AniGIF2");
  EXPECT_EQ(f->list("LST-MAE").items().back(), records::Text<61>("Ana Renombrada").str() + ana);
  // A new user's call names no position: the digits stay as the last call
  // to open one set them.
  h.script("FRMMANUSR2", [&](Form& g) {
    enviado = variablesAEnviar().str();
    hl::click(g, "MNU-SALIR");
  });
  hl::click(*f, "AniGIF1");
  EXPECT_EQ(enviado, "N" + std::string(20, ' ') + pos.str());
  EXPECT_EQ(h.count("FRMMANUSR2"), 4);
  EXPECT_EQ(h.messages.size(), 2u);  // the two saves
}

// Open and copy with no line selected do nothing, silently; a line is
// opened or copied as listed, without reading its user again.
TEST_F(UserListTest, OpenAndCopyActOnTheSelectedLineOnly) {
  const std::string ana = usuario("ana");
  derecho(1, ana, "emp", "", "", "");
  auto f = lista();
  for (const char* boton : {"AniGIF2", "AniGIF4"}) hl::click(*f, boton);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(h.count("FRMMANUSR2") + h.count("FRMCOPUSER"), 0);
  elegir(*f, ana);
  std::string enviado;
  h.script("FRMCOPUSER", [&](Form&) { enviado = variablesAEnviar().str(); });
  hl::click(*f, "AniGIF4");
  EXPECT_EQ(h.count("FRMCOPUSER"), 1);
  EXPECT_EQ(enviado.substr(0, 21), "U" + records::Text<20>(ana).str());
  for (const char* b : {"AniGIF1", "AniGIF2", "AniGIF3", "AniGIF4"})
    EXPECT_EQ(f->control(b).caption(), "") << b;
}

TEST_F(UserListTest, DeletingRemovesTheUserWithItsRightsAndAccountAfterAYes) {
  const std::string ana = usuario("ana");
  derecho(1, ana, "emp", "", "", "");
  derecho(1, ana, "op", "5", "", "");
  root().execute("INSERT INTO usu_alertas VALUES (1, ?, 'AVISOS')", {ana});
  auto f = lista();
  elegir(*f, ana);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "MNU-BORRAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de Borrar el registro ?");
  EXPECT_EQ(h.messages[0].title, "Teskal - Eliminar Registro");
  EXPECT_EQ(ids(*f).size(), 2u);
  EXPECT_TRUE(tieneCuenta(ana));

  h.answers.push_back(mb::kYes);
  hl::keyUp(*f, forms::vk::kDelete);
  EXPECT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(ids(*f), std::vector<std::string>{admin_});
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE id = ?", {ana}), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usu_permisos WHERE id = ?", {ana}), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usu_alertas WHERE usu_id = ?", {ana}), 0);
  EXPECT_FALSE(tieneCuenta(ana));
}

// While another administrator is left, the session's own user is deleted
// like any other listed user.
TEST_F(UserListTest, TheSessionsOwnUserIsDeletedLikeAnyOther) {
  const std::string otro = usuario("otro", "A");
  derecho(1, otro, "emp", "", "", "");
  auto f = lista();
  elegir(*f, admin_);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "AniGIF3");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de Borrar el registro ?");
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE id = ?", {admin_}), 0);
  EXPECT_EQ(ids(*f), std::vector<std::string>{otro});
}

// No line: nothing happens, silently. An administrator, even the last one,
// is deleted like any other user once the question is answered (here the
// session works on the installation's account).
TEST_F(UserListTest, DeletingWithoutALineDoesNothingAndTheLastAdministratorIsDeleted) {
  const std::string ana = usuario("ana");
  derecho(1, ana, "emp", "", "", "");
  auto f = lista();
  hl::click(*f, "AniGIF3");
  f->close();
  EXPECT_TRUE(h.messages.empty());

  linkageUsuario().usuario = "instalador";
  conexionAdo().texto = connectionText();
  auto g = lista();
  elegir(*g, admin_);
  h.answers.push_back(mb::kYes);
  hl::click(*g, "AniGIF3");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de Borrar el registro ?");
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE tipo = 'A'"), 0);
  EXPECT_EQ(ids(*g), std::vector<std::string>{ana});
}

// The existing accounts get what a session needs and keep their passwords;
// users without one are named in one message.
TEST_F(UserListTest, PassingUsersToTheServerGivesTheirAccountsASessionAndNamesTheRest) {
  const std::string ana = usuario("ana");
  derecho(1, ana, "emp", "", "", "");
  // An account made outside the system: it logs in but may not use the database.
  const std::string luis = uniqueId("luis");
  root().execute("INSERT INTO usuarios (id, nombre, tipo) VALUES (?, 'Luis', 'U')", {luis});
  derecho(2, luis, "emp", "", "", "");
  forgetAccountAfter(luis);
  root().execute("CREATE USER ?@'%' IDENTIFIED VIA ed25519 USING ?",
                 {luis, common::accountPasswordHash("Luis.Clave.3")});
  const std::string sin1 = uniqueId("sin1"), sin2 = uniqueId("sin2");
  for (const auto& id : {sin1, sin2}) {
    root().execute("INSERT INTO usuarios (id, nombre, tipo) VALUES (?, 'Sin cuenta', 'U')", {id});
    derecho(1, id, "emp", "", "", "");
  }
  auto sesion = [&] {
    data::Connection c(userConnectionText(luis, "Luis.Clave.3"));
    data::Recordset rs(c, "SELECT COUNT(*) FROM mae_bodegas");
    return rs[0].int64();
  };
  EXPECT_THROW(sesion(), data::DbError);

  auto f = lista();
  hl::menu(*f, "MnuUsrBd");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Estos usuarios no tienen cuenta en el servidor de base de datos; déles una "
            "contraseña en su ficha: " +
                sin1 + ", " + sin2);
  EXPECT_EQ(sesion(), 3);
  EXPECT_TRUE(canConnect(ana, kClave));
  EXPECT_FALSE(tieneCuenta(sin1));

  // Nothing to name: nothing said.
  root().execute("DELETE FROM usuarios WHERE id IN (?, ?)", {sin1, sin2});
  hl::menu(*f, "MnuUsrBd");
  EXPECT_EQ(h.messages.size(), 1u);
}

// Without their connection the list and the copy say so; the list closes,
// the copy stays open with nothing listed (the user form stays open too:
// UserFormTest).
TEST_F(UserListTest, AFormWithoutItsConnectionSaysSo) {
  conexionAdo().texto = userConnectionText(admin_, "otra-clave");
  for (const auto& [forma, abierta] : {std::pair{"FRMMANUSR", false}, {"FRMCOPUSER", true}}) {
    h.messages.clear();
    auto r = h.open(forma, "USERDESK.DLL");
    ASSERT_TRUE(r.form) << forma;
    EXPECT_EQ(r.form->isOpen(), abierta) << forma;
    if (abierta) {
      EXPECT_EQ(r.form->list("LstUsuarios").listCount(), 0);
      r.form->close();
    }
    ASSERT_EQ(h.messages.size(), 1u) << forma;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos") << forma;
  }
}

}  // namespace
}  // namespace teskal::users::prueba
