// FRMMANUSR2 on the server's real accounts: a user made and changed with
// every kind of right and its alerts, the rights no list shows kept, the
// checks, an administrator's rights, the typed id of an existing user, and a
// failure in the rights save.
#include "users/frmmanusr2.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/session/native_password.h"
#include "common/session/password_hash.h"
#include "platform/forms/backend.h"
#include "users/usuarios_fixture.h"

namespace teskal::users::prueba {
namespace {

using forms::Form;

class UserFormTest : public UsuariosTest {
 protected:
  std::shared_ptr<FRMMANUSR2> abrir(const std::string& modo, const std::string& id = "",
                                    int posicion = 0) {
    auto& enviar = variablesAEnviar();
    enviar.clear();
    enviar.modo = modo;
    enviar.codigo = id;
    enviar.ano = posicion;
    variablesExternas().clear();
    return h.open<FRMMANUSR2>();
  }
  // The user's data typed on a new capture.
  static void datos(Form& f, const std::string& id, const std::string& clave) {
    hl::type(f, "TXT-ID", id);
    hl::type(f, "TXT-NOM", "Ana María Pérez");
    hl::type(f, "TXT-NIT", "52123456");
    hl::type(f, "TXT-PWD", clave);
    hl::type(f, "TXT-SUC", "00002");
  }
  std::string mensajes() const {
    std::string t;
    for (const auto& m : h.messages) t += "[" + m.text + "] ";
    return t;
  }
};

TEST_F(UserFormTest, OpensWithTheListsOfTheCompanyByTheirKeys) {
  auto f = abrir("N");
  EXPECT_EQ(f->caption(),
            "ADMINISTRACION DE PERMISOS - " + linkageEmpresa().sub(2, 150) + "(000000001)");
  // Options indented by level, the key at 1, 3 and 5.
  const auto& op = f->list("LstOpciones");
  EXPECT_EQ(op.list(item(*f, "LstOpciones", "C")), "C             Consultas");
  EXPECT_EQ(op.list(item(*f, "LstOpciones", "C 1")), "C 1             Consulta de Contabilidad");
  EXPECT_EQ(op.list(item(*f, "LstOpciones", "A B C")),
            "A B C" + std::string(13, ' ') + std::string(58, '-') + "AB");
  EXPECT_EQ(op.list(item(*f, "LstOpciones", "A   C")), "A   C           Coeficientes");
  // The payroll's rights under "Nómina", its settlements' creation a level below.
  EXPECT_EQ(op.list(item(*f, "LstOpciones", "7 1")), "7 1             Nómina - Datos Oficiales");
  EXPECT_EQ(op.list(item(*f, "LstOpciones", "7 6 1")),
            "7 6 1             Nómina - Liquidaciones: crear");
  // No list asks an order: the rows as the server gives them, compared sorted.
  const auto filas = [&](const char* lista) {
    auto v = f->list(lista).items();
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(filas("LstAlerta"), (std::vector<std::string>{"AVISOS", "VENCIMIENTOS"}));
  EXPECT_EQ(filas("LstComprobantes"), (std::vector<std::string>{"CG    - COMPROBANTE DE GASTOS",
                                                                "FV    - FACTURA DE VENTA"}));
  EXPECT_EQ(filas("LstBodegas"), (std::vector<std::string>{"0001 - PRINCIPAL", "0007 - SUR"}));
  // Auxiliary accounts of the year; the receiving list only cash and receiving banks.
  EXPECT_EQ(filas("LstPucRdc"),
            (std::vector<std::string>{"110505              CAJA GENERAL",
                                      "111005              BANCO ANDINO",
                                      "130505              CLIENTES NACIONALES"}));
  EXPECT_EQ(filas("LstPucRdc1"), (std::vector<std::string>{"110505              CAJA GENERAL",
                                                           "111005              BANCO ANDINO"}));
  EXPECT_FALSE(f->text("TXT-ID").readOnly());
  EXPECT_TRUE(f->text("TXT-NOM").text().empty());
  for (const char* l :
       {"LstAlerta", "LstOpciones", "LstComprobantes", "LstBodegas", "LstPucRdc", "LstPucRdc1"})
    EXPECT_EQ(f->list(l).selectedCount(), 0) << l;
  EXPECT_TRUE(h.messages.empty()) << mensajes();
}

TEST_F(UserFormTest, ANewUserGetsItsRowItsAccountAndEveryKindOfRight) {
  const std::string id = uniqueId("ana");
  forgetAccountAfter(id);
  auto f = abrir("N");
  datos(*f, "Ana" + std::to_string(getpid()), "Nueva.Clave.1");  // kept in lower case
  hl::click(*f, "OptUsr");
  marcar(*f, "LstAlerta", "VENCIMIENTOS");
  marcar(*f, "LstOpciones", "5");      // first level
  marcar(*f, "LstOpciones", "C 1");    // second level
  marcar(*f, "LstOpciones", "A B C");  // third level
  marcar(*f, "LstOpciones", "A   C");  // third level under a first one
  marcar(*f, "LstComprobantes", "FV");
  marcar(*f, "LstBodegas", "0007");
  marcar(*f, "LstPucRdc", "130505");
  marcar(*f, "LstPucRdc1", "111005");
  hl::click(*f, "MNU-SALVAR");

  EXPECT_EQ(mensajes(), "[El registro se ha guardado con éxito] ");
  EXPECT_FALSE(f->isOpen());
  const auto& r = variablesExternas();
  EXPECT_EQ(r.sub(1, 40), records::Text<40>("Ana María Pérez").str());
  EXPECT_EQ(r.sub(41, 21), std::string(21, ' '));
  EXPECT_EQ(r.sub(62, 16), records::Text<16>(id).str());
  EXPECT_EQ(r.sub(83, 5), "S0000");

  data::Recordset u(root(), "SELECT nombre, tipo, nit, suc, clave FROM usuarios WHERE id = ?",
                    {id});
  ASSERT_FALSE(u.eof());
  EXPECT_EQ(u["nombre"].str(), "Ana María Pérez");
  EXPECT_EQ(u["tipo"].str(), "U");
  EXPECT_EQ(u["nit"].int64(), 52123456);
  EXPECT_EQ(u["suc"].str(), "00002");
  EXPECT_TRUE(common::verifyPassword(u["clave"].str(), "Nueva.Clave.1"));
  // The account's password is derived from the typed one with the hash's salt.
  EXPECT_FALSE(canConnect(id, "Nueva.Clave.1"));
  EXPECT_TRUE(
      canConnect(id, common::sessionPassword("Nueva.Clave.1", common::hashSalt(u["clave"].str()))));
  EXPECT_EQ(derechos(id), (Derechos{{"emp", "", "", ""},
                                    {"op", "5", "", ""},
                                    {"op", "C1", "", ""},
                                    {"op", "AB", "C", ""},
                                    {"op", "A", "C", ""},
                                    {"com", "", "", "FV"},
                                    {"bod", "", "", "7"},
                                    {"pcr", "", "", "130505"},
                                    {"pcb", "", "", "111005"}}));
  EXPECT_EQ(alertas(id), (std::set<std::string>{"VENCIMIENTOS"}));

  // Opened again, the keys the save wrote mark the same lines.
  const auto opciones = marcados(*f, "LstOpciones");
  auto g = abrir("E", id, 1);
  EXPECT_EQ(marcados(*g, "LstOpciones"), opciones);
  EXPECT_EQ(opciones.size(), 4u);
  EXPECT_EQ(marcados(*g, "LstPucRdc1"),
            (std::set<std::string>{"111005              BANCO ANDINO"}));
}

// An id opened without its usuarios row is not told: TXT-ID stays editable
// and the lists are marked from the rows found for it.
TEST_F(UserFormTest, AnIdWithoutItsRowIsMarkedFromItsRights) {
  const std::string id = uniqueId("huerfano");
  derecho(1, id, "com", "", "", "CG");
  root().execute("INSERT INTO usu_alertas VALUES (1, ?, 'AVISOS')", {id});
  auto f = abrir("E", id, 3);
  EXPECT_TRUE(h.messages.empty()) << mensajes();
  EXPECT_FALSE(f->text("TXT-ID").readOnly());
  EXPECT_EQ(marcados(*f, "LstAlerta"), (std::set<std::string>{"AVISOS"}));
  EXPECT_EQ(marcados(*f, "LstComprobantes"),
            (std::set<std::string>{"CG    - COMPROBANTE DE GASTOS"}));
}

TEST_F(UserFormTest, ChangingAUserReplacesItsRightsHereOnlyAndKeepsItsPassword) {
  const std::string id = usuario("luis");
  derecho(1, id, "emp", "", "", "");
  derecho(1, id, "op", "5", "", "");
  derecho(1, id, "op", "C", "", "");
  derecho(1, id, "com", "", "", "CG");
  derecho(1, id, "bod", "", "", "1");
  derecho(1, id, "pcr", "", "", "110505");
  derecho(2, id, "emp", "", "", "");
  derecho(2, id, "com", "", "", "RC");
  root().execute("INSERT INTO usu_alertas VALUES (1, ?, 'AVISOS'), (2, ?, 'AVISOS')", {id, id});
  root().execute("UPDATE usuarios SET nit = 1234567890123456 WHERE id = ?", {id});

  auto f = abrir("E", id, 3);
  // Shown whole: the data, the kind, the marks; never the password.
  EXPECT_EQ(f->text("TXT-ID").text(), id);
  EXPECT_TRUE(f->text("TXT-ID").readOnly());
  // Drawn like the frame's title.
  EXPECT_EQ(f->text("TXT-ID").foreColor(), f->label("CmStatic1").foreColor());
  EXPECT_EQ(f->text("TXT-ID").backColor(), f->control("CmShape1").backColor());
  EXPECT_EQ(f->pictureButton("AniGIF1").caption(), "");
  EXPECT_FALSE(f->pictureButton("AniGIF1").normalPicture().empty());
  EXPECT_EQ(f->text("TXT-NOM").text(), "Usuario luis");
  EXPECT_EQ(f->text("TXT-NIT").value(), Decimal::fromString("34567890123456"));  // its last 14
  EXPECT_EQ(f->text("TXT-SUC").text(), "00001");
  EXPECT_TRUE(f->text("TXT-PWD").text().empty());
  EXPECT_TRUE(f->option("OptUsr").value());
  EXPECT_EQ(marcados(*f, "LstAlerta"), (std::set<std::string>{"AVISOS"}));
  EXPECT_EQ(marcados(*f, "LstComprobantes"),
            (std::set<std::string>{"CG    - COMPROBANTE DE GASTOS"}));
  EXPECT_EQ(marcados(*f, "LstBodegas"), (std::set<std::string>{"0001 - PRINCIPAL"}));
  EXPECT_EQ(f->list("LstOpciones").selectedCount(), 2);
  EXPECT_EQ(marcados(*f, "LstPucRdc"), (std::set<std::string>{"110505              CAJA GENERAL"}));

  hl::type(*f, "TXT-NOM", "Luis Alberto Gómez");
  hl::mark(*f, "LstAlerta", item(*f, "LstAlerta", "AVISOS"), false);
  hl::mark(*f, "LstComprobantes", item(*f, "LstComprobantes", "CG"), false);
  marcar(*f, "LstComprobantes", "FV");
  marcar(*f, "LstBodegas", "0007");
  hl::click(*f, "AniGIF1");

  EXPECT_EQ(mensajes(), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(variablesExternas().sub(83, 5), "E0003");
  EXPECT_EQ(variablesExternas().sub(1, 40), records::Text<40>("Luis Alberto Gómez").str());
  EXPECT_EQ(derechos(id), (Derechos{{"emp", "", "", ""},
                                    {"op", "5", "", ""},
                                    {"op", "C", "", ""},
                                    {"com", "", "", "FV"},
                                    {"bod", "", "", "1"},
                                    {"bod", "", "", "7"},
                                    {"pcr", "", "", "110505"}}));
  EXPECT_TRUE(alertas(id).empty());
  // The other company's rights and alert are left alone.
  EXPECT_EQ(derechos(id, 2), (Derechos{{"emp", "", "", ""}, {"com", "", "", "RC"}}));
  EXPECT_EQ(alertas(id, 2), (std::set<std::string>{"AVISOS"}));
  EXPECT_TRUE(canConnect(id, kClave));
}

// A cashier's save rewrites only what the lists show: an option ticked off
// goes, one ticked on comes, and the register's copy command's rights and an
// account of last year's chart, which no list shows, stay.
TEST_F(UserFormTest, SavingACashierKeepsTheRightsNoListShows) {
  const std::string id = usuario("cajero");
  derecho(1, id, "emp", "", "", "");
  derecho(1, id, "op", "P", "", "");
  derecho(1, id, "op", "5", "", "");
  derecho(1, id, "op", "cp", "1", "POS");
  derecho(1, id, "op", "cp", "2", "POS");
  derecho(1, id, "pcr", "", "", "110510");
  auto f = abrir("E", id, 2);
  EXPECT_EQ(f->list("LstOpciones").selectedCount(), 2);
  EXPECT_EQ(f->list("LstPucRdc").selectedCount(), 0);
  hl::mark(*f, "LstOpciones", item(*f, "LstOpciones", "5"), false);
  marcar(*f, "LstOpciones", "C 1");
  hl::click(*f, "MNU-SALVAR");

  EXPECT_EQ(mensajes(), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(derechos(id), (Derechos{{"emp", "", "", ""},
                                    {"op", "P", "", ""},
                                    {"op", "C1", "", ""},
                                    {"op", "cp", "1", "POS"},
                                    {"op", "cp", "2", "POS"},
                                    {"pcr", "", "", "110510"}}));
}

TEST_F(UserFormTest, AnAdministratorKeepsItsOldRestrictionRows) {
  const std::string id = usuario("jefe");
  derecho(1, id, "op", "5", "", "");
  derecho(1, id, "bod", "", "", "1");
  auto f = abrir("E", id, 1);
  hl::click(*f, "Optadmin");
  for (const char* l : {"LstOpciones", "LstComprobantes", "LstBodegas", "LstPucRdc", "LstPucRdc1"})
    EXPECT_FALSE(f->list(l).enabled()) << l;
  EXPECT_TRUE(f->list("LstAlerta").enabled());
  marcar(*f, "LstAlerta", "AVISOS");
  hl::click(*f, "MNU-SALVAR");

  EXPECT_EQ(mensajes(), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE id = ? AND tipo = 'A'", {id}), 1);
  EXPECT_EQ(derechos(id),
            (Derechos{{"emp", "", "", ""}, {"op", "5", "", ""}, {"bod", "", "", "1"}}));
  EXPECT_EQ(alertas(id), (std::set<std::string>{"AVISOS"}));
}

// Each check stops the save with its message; nothing is written and the
// form stays as typed.
TEST_F(UserFormTest, TheChecksStopTheSaveAndWriteNothing) {
  const std::string existente = usuario("mara");
  struct Caso {
    std::string id, nombre, nit, clave;
    bool tipo;
    std::string mensaje;
  };
  const std::string nuevo = uniqueId("nuevo");
  const Caso casos[] = {
      {"", "Ana", "1", "x", true, "Debe dar un ID para el usuario"},
      {"ana maría", "Ana", "1", "x", true,
       "El ID del usuario solo puede tener letras sin tildes, números, punto, guion y guion bajo, "
       "sin espacios"},
      {"josé", "José", "1", "x", true,
       "El ID del usuario solo puede tener letras sin tildes, números, punto, guion y guion bajo, "
       "sin espacios"},
      {"ROOT", "Root", "1", "x", true,
       "El ID root está reservado por el servidor de base de datos"},
      {nuevo, "", "1", "x", true, "Debe dar un nombre para el usuario"},
      {nuevo, "Ana", "1", "", true, "Debe dar una contraseña para el usuario"},
      {nuevo, "Ana", "0", "x", true, "Debe dar un número de identificación para el usuario"},
      {nuevo, "Ana", "1", "x", false, "Debe seleccionar el tipo de usuario"},
  };
  const std::int64_t antes = cuenta("SELECT COUNT(*) FROM usuarios");
  for (const Caso& c : casos) {
    h.messages.clear();
    auto f = abrir("N");
    hl::type(*f, "TXT-ID", c.id);
    hl::type(*f, "TXT-NOM", c.nombre);
    hl::type(*f, "TXT-NIT", c.nit);
    hl::type(*f, "TXT-PWD", c.clave);
    if (c.tipo) hl::click(*f, "OptUsr");
    hl::click(*f, "MNU-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u) << c.mensaje;
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal Valida campos del registro");
    EXPECT_EQ(h.messages[0].style, forms::mb::kCritical);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TXT-NOM").text(), c.nombre);
    f->close();
    EXPECT_EQ(variablesExternas().sub(83, 1), " ");
  }
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios"), antes);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usu_permisos WHERE id <> ?", {admin_}), 0);

  // The form asks nothing of the last administrator's kind: the last one
  // taking the kind of user away from themself is refused by the database,
  // which lets only an administrator keep the users, and nothing changes.
  h.messages.clear();
  root().execute("UPDATE usuarios SET tipo = 'U' WHERE id <> ?", {admin_});
  auto f = abrir("E", admin_, 1);
  hl::type(*f, "TXT-NIT", "79123456");
  hl::click(*f, "OptUsr");
  hl::click(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Solo un administrador puede mantener los usuarios"),
            std::string::npos)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE id = ? AND tipo = 'A'", {admin_}), 1);
}

// An existing id typed on a new capture shows that user whole: saving it as
// it stands keeps its branch and rights, and answers "E".
TEST_F(UserFormTest, ATypedExistingIdKeepsItsRightsAndBranch) {
  const std::string id = usuario("rosa");
  derecho(1, id, "emp", "", "", "");
  derecho(1, id, "op", "4", "", "");
  derecho(1, id, "bod", "", "", "7");
  derecho(1, id, "pcb", "", "", "110505");
  root().execute("INSERT INTO usu_alertas VALUES (1, ?, 'AVISOS')", {id});
  const auto antes = derechos(id);

  auto f = abrir("N", "", 5);
  hl::focus(*f, "TXT-ID");
  hl::type(*f, "TXT-ID", id);
  hl::press(*f, forms::vk::kReturn);
  EXPECT_TRUE(f->text("TXT-ID").readOnly());
  EXPECT_EQ(f->text("TXT-ID").foreColor(), 0xFFFFFF);  // the name box's background
  EXPECT_EQ(f->text("TXT-ID").backColor(), f->backColor());
  EXPECT_EQ(f->text("TXT-NOM").text(), "Usuario rosa");
  EXPECT_EQ(f->text("TXT-SUC").text(), "00001");
  EXPECT_TRUE(f->text("TXT-PWD").text().empty());
  EXPECT_EQ(marcados(*f, "LstBodegas"), (std::set<std::string>{"0007 - SUR"}));
  EXPECT_EQ(marcados(*f, "LstAlerta"), (std::set<std::string>{"AVISOS"}));
  hl::click(*f, "MNU-SALVAR");

  EXPECT_EQ(mensajes(), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(variablesExternas().sub(83, 5), "E0005");
  EXPECT_EQ(derechos(id), antes);
  EXPECT_EQ(alertas(id), (std::set<std::string>{"AVISOS"}));
  data::Recordset u(root(), "SELECT suc FROM usuarios WHERE id = ?", {id});
  EXPECT_EQ(u["suc"].str(), "00001");
  EXPECT_TRUE(canConnect(id, kClave));

  // An id without its usuarios row changes nothing on the form, not even
  // the marks of the rights rows found for it.
  const std::string nadie = uniqueId("nadie");
  derecho(1, nadie, "com", "", "", "CG");
  root().execute("INSERT INTO usu_alertas VALUES (1, ?, 'AVISOS')", {nadie});
  auto g = abrir("N");
  hl::type(*g, "TXT-ID", nadie);
  hl::press(*g, forms::vk::kReturn);
  EXPECT_FALSE(g->text("TXT-ID").readOnly());
  EXPECT_TRUE(g->text("TXT-NOM").text().empty());
  EXPECT_TRUE(marcados(*g, "LstAlerta").empty());
  EXPECT_TRUE(marcados(*g, "LstComprobantes").empty());
}

// A connection that cannot be opened is told, and the form stays open.
TEST_F(UserFormTest, AFailedConnectionAtTheOpeningIsToldAndTheFormStaysOpen) {
  const std::string antes = conexionAdo().texto.trimmed();
  struct Devolver {
    std::string texto;
    ~Devolver() { conexionAdo().texto = texto; }
  } devolver{antes};
  conexionAdo().texto = "Server=127.0.0.1;Port=1;Database=ninguna;Uid=nadie;Pwd=x;";
  auto f = abrir("N");
  ASSERT_EQ(h.messages.size(), 1u) << mensajes();
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
}

// The server refuses a right while the rights are written: every right
// stays as it was, and a user this save made is removed with its account.
TEST_F(UserFormTest, AFailureInTheRightsSaveLeavesEverythingAsBefore) {
  root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 99, 'FALLA')");
  falla("tr_prueba_falla", "NEW.op_com = '99'");

  const std::string id = usuario("eva");
  derecho(1, id, "emp", "", "", "");
  derecho(1, id, "com", "", "", "CG");
  root().execute("INSERT INTO usu_alertas VALUES (1, ?, 'AVISOS')", {id});
  const auto antes = derechos(id);
  auto f = abrir("E", id, 2);
  hl::type(*f, "TXT-NOM", "Eva Cambiada");
  hl::mark(*f, "LstAlerta", item(*f, "LstAlerta", "AVISOS"), false);
  marcar(*f, "LstComprobantes", "FV");
  marcar(*f, "LstBodegas", "0099");
  hl::click(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(derechos(id), antes);
  EXPECT_EQ(alertas(id), (std::set<std::string>{"AVISOS"}));
  EXPECT_TRUE(canConnect(id, kClave));
  hl::closeBox(*f);
  // The row was changed before the rights: the list shows its new name.
  EXPECT_EQ(variablesExternas().sub(83, 1), "E");

  // A new user: no row, no rights, no account left behind.
  h.messages.clear();
  const std::string nuevo = uniqueId("nueva");
  forgetAccountAfter(nuevo);
  auto g = abrir("N");
  datos(*g, nuevo, "Otra.Clave.9");
  hl::click(*g, "OptUsr");
  marcar(*g, "LstBodegas", "0099");
  hl::click(*g, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << mensajes();
  EXPECT_TRUE(g->isOpen());
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE id = ?", {nuevo}), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usu_permisos WHERE id = ?", {nuevo}), 0);
  EXPECT_FALSE(tieneCuenta(nuevo));
  hl::closeBox(*g);
  EXPECT_EQ(variablesExternas().sub(83, 1), " ");

  // When the new user cannot be removed either, that is said too.
  h.messages.clear();
  root().execute(
      "CREATE TRIGGER tr_prueba_retiro BEFORE DELETE ON usuarios FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'retiro de prueba'");
  auto k = abrir("N");
  datos(*k, nuevo, "Otra.Clave.9");
  hl::click(*k, "OptUsr");
  marcar(*k, "LstBodegas", "0099");
  hl::click(*k, "MNU-SALVAR");
  root().execute("DROP TRIGGER tr_prueba_retiro");
  ASSERT_EQ(h.messages.size(), 2u) << mensajes();
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
  EXPECT_NE(h.messages[1].text.find("retiro de prueba"), std::string::npos);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM usuarios WHERE id = ?", {nuevo}), 1);
}

// A user locked by wrong passwords shows so, and the administrator's button
// lets it in again, in the audit log; an unlocked user shows neither.
TEST_F(UserFormTest, TheAdministratorUnlocksAUserLockedByWrongPasswords) {
  const std::string id = usuario("rosa");
  const std::string libre = usuario("pablo");
  root().execute(
      "UPDATE usuarios SET clave_fallos = 5, clave_bloqueo = SYSDATE() + INTERVAL 15 MINUTE "
      "WHERE id = ?",
      {id});
  root().execute("ALTER USER ?@'%' ACCOUNT LOCK", {id});
  ASSERT_FALSE(canConnect(id, kClave));

  auto otro = abrir("E", libre, 1);
  EXPECT_FALSE(otro->label("LBL-BLOQUEO").visible());
  EXPECT_FALSE(otro->button("CMD-DESBLOQUEAR").visible());
  otro->close();

  auto f = abrir("E", id, 1);
  EXPECT_TRUE(f->label("LBL-BLOQUEO").visible());
  EXPECT_EQ(
      f->label("LBL-BLOQUEO").caption().rfind("Bloqueado por contraseñas inválidas hasta ", 0), 0u);
  ASSERT_TRUE(f->button("CMD-DESBLOQUEAR").visible());
  hl::click(*f, "CMD-DESBLOQUEAR");
  EXPECT_EQ(mensajes(), "[El usuario " + id + " puede ingresar de nuevo] ");
  EXPECT_FALSE(f->button("CMD-DESBLOQUEAR").visible());
  EXPECT_TRUE(canConnect(id, kClave));
  data::Recordset rs(root(),
                     "SELECT usuario, evento FROM aud_log WHERE tabla = 'usuarios' AND codigo = ? "
                     "AND evento = 'Desbloqueo'",
                     {id});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["usuario"].str(), admin_);
  EXPECT_EQ(rs["evento"].str(), "Desbloqueo");
}

}  // namespace
}  // namespace teskal::users::prueba
