// The demo administrator opens the users of the company from the company
// list, makes a salesman with a few rights, and the salesman logs in: the
// program shows him the company and the options he was given, no more. A
// cashier given the point of sale's option works at the demo register.
#include <unistd.h>

#include <filesystem>

#include "pos/conexion_pos.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"
#include "pos/pos_test_support.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// Marks the item of a marked list that starts with `texto`.
void marcar(Form& f, const char* lista, const std::string& texto) {
  const auto& l = f.list(lista);
  for (int i = 0; i < l.listCount(); ++i)
    if (l.list(i).rfind(texto, 0) == 0) return hl::mark(f, lista, i, true);
  ADD_FAILURE() << lista << " sin " << texto;
}

// A suite of its own: it starts from a demo database of its own.
class DiaUsuariosTest : public DiaTest {};

TEST_F(DiaUsuariosTest, TheAdministratorGivesANewUserItsRightsAndTheUserLogsIn) {
  const std::string id = "vendedor" + std::to_string(::getpid());
  const std::string clave = "Vende.Demo.26";
  forgetAccountAfter(id);

  std::string linea;
  h.script("FRMMANUSR2", [&](Form& f) {
    hl::type(f, "TXT-ID", id);
    hl::type(f, "TXT-NOM", "CARLOS VENDEDOR");
    hl::type(f, "TXT-NIT", "80111222");
    hl::type(f, "TXT-PWD", clave);
    hl::click(f, "OptUsr");
    marcar(f, "LstAlerta", "AVISOS");
    marcar(f, "LstOpciones", "1 ");  // Maestros
    marcar(f, "LstOpciones", "2 ");  // Movimiento Contable
    marcar(f, "LstComprobantes", "CG ");
    hl::click(f, "MNU-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  auto menu = ingresarPorUsuarios([&](Form& f) {
    hl::click(f, "AniGIF1");
    linea = f.list("LST-MAE").items().back();
    f.close();
  });
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  EXPECT_EQ(mensajes(),
            std::string(kMensajesPrimerIngreso) + "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(h.count("FRMMANUSR"), 1);
  EXPECT_NE(linea.find("CARLOS VENDEDOR"), std::string::npos) << linea;
  EXPECT_NE(linea.find(id), std::string::npos) << linea;
  const std::string empresa = linkageEmpresa().codigo.str();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', op_tipo, op_id_1, op_com) FROM usu_permisos "
                  "WHERE id = ? AND empresa = ? ORDER BY op_tipo, op_id_1",
                  {id, empresa}),
            (std::vector<std::string>{"com||CG", "emp||", "op|1|", "op|2|"}));
  menu->close();
  h.messages.clear();

  // The salesman's own session: his account, his company, his options.
  h.script("FRMPWD", [&](Form& f) {
    hl::type(f, "TXT-USUARIO", id);
    hl::type(f, "TXT-CLAVE", clave);
    hl::click(f, "cmd-Aceptar");
  });
  h.script("FRMLEMP", [](Form& f) {
    EXPECT_FALSE(f.button("CMD-USUARIOS").visible());
    hl::click(f, "CMD-MANTENER");
  });
  auto suyo = std::make_shared<MNUCTB>();
  h.show(suyo);
  ASSERT_TRUE(suyo->isOpen()) << mensajes();
  EXPECT_EQ(linkageUsuario().usuario.trimmed(), id);
  EXPECT_EQ(linkageUsuario().tipo, "U");
  EXPECT_EQ(linkageEmpresa().codigo.str(), empresa);
  EXPECT_NE(conexionAdo().str().find("UID=" + id + ";"), std::string::npos);
  EXPECT_TRUE(suyo->menu("MNU-MAESTRO").enabled());
  EXPECT_TRUE(suyo->menu("MNU-MOVCTB").enabled());
  EXPECT_FALSE(suyo->menu("MNU-MOVFAC").enabled());
  EXPECT_FALSE(suyo->menu("MNU-MOVTES").enabled());
  // The accounting vouchers offer him only the voucher type he was given.
  hl::menu(*suyo, "MNU-MOVCTB");
  auto lista = abierto("FRMMOVCTB");
  ASSERT_TRUE(lista) << mensajes();
  const std::vector<std::string> tipos = lista->combo("CBO-COMP").items();
  ASSERT_EQ(tipos.size(), 2u) << mensajes();
  EXPECT_EQ(tipos[0].substr(0, 3), "CG ");
  EXPECT_EQ(tipos[1], "Todos");
  lista->close();
  suyo->close();
}

// The administrator gives a new cashier the point of sale's option in the
// user form; she then works at the demo register, and a user made without it
// is told there that he may not.
TEST_F(DiaUsuariosTest, TheAdministratorGivesACashierTheRegister) {
  const std::string cajera = uniqueId("cajera"), auxiliar = uniqueId("auxiliar");
  const std::string clave = "Caja.Demo.26";
  forgetAccountAfter(cajera);
  forgetAccountAfter(auxiliar);
  int hechos = 0;
  for (const bool caja : {true, false})
    h.script("FRMMANUSR2", [&, caja](Form& f) {
      ++hechos;
      hl::type(f, "TXT-ID", caja ? cajera : auxiliar);
      hl::type(f, "TXT-NOM", caja ? "LUCIA CAJERA" : "PEDRO AUXILIAR");
      hl::type(f, "TXT-NIT", caja ? "52111222" : "80333444");
      hl::type(f, "TXT-PWD", clave);
      hl::click(f, "OptUsr");
      marcar(f, "LstOpciones", caja ? "P " : "1 ");  // Punto de Venta; Maestros
      hl::click(f, "MNU-SALVAR");
      EXPECT_FALSE(f.isOpen()) << mensajes();
    });
  auto menu = ingresarPorUsuarios([](Form& f) {
    hl::click(f, "AniGIF1");
    hl::click(f, "AniGIF1");
    f.close();
  });
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  EXPECT_EQ(hechos, 2);
  menu->close();

  // The demo register, on the record file its installer writes.
  pos::registerPosForms();
  const fs::path antes = fs::current_path();
  fs::current_path(folder());
  pos::testing::escribirRegistroPos(folder() / pos::kArchivoConexionPos,
                                    pos::testing::registroPos(loginConnectionText(), "CAJA01"));
  h.script("FRMBASEDIA", [](Form& f) {
    hl::type(f, "TxtValor", "100000");
    hl::keyUp(f, vk::kEnd);
  });
  for (const std::string& id : {cajera, auxiliar}) {
    SCOPED_TRACE(id);
    h.messages.clear();
    h.script("FRMPWD", [&](Form& f) {
      hl::type(f, "TXT-USUARIO", id);
      hl::type(f, "TXT-CLAVE", clave);
      hl::click(f, "cmd-Aceptar");
    });
    auto caja = std::make_shared<pos::MNUPOS>();
    h.show(caja);
    if (id == cajera) {
      EXPECT_TRUE(caja->isOpen()) << mensajes();
      EXPECT_EQ(linkageUsuario().usuario.trimmed(), cajera);
      caja->close();
    } else {
      EXPECT_FALSE(caja->isOpen());
      // The server's refusal, in the standard message of a failed step.
      EXPECT_EQ(mensajes().rfind("[Se generó error en el Método mae_cajapos", 0), 0u) << mensajes();
    }
  }
  fs::current_path(antes);
}

}  // namespace
}  // namespace teskal::dia
