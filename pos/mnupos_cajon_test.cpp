#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "common/session/password_hash.h"
#include "pos/mnupos.h"
#include "pos/pos_forms.h"
#include "pos/pos_test_support.h"

using namespace teskal;
using forms::headless::click;
using pos::MNUPOS;

namespace {

class DrawerTest : public pos::testing::PosTest {
 protected:
  // The sale screen of a register whose drawer command leaves a mark.
  std::shared_ptr<MNUPOS> screen(const std::string& clave, bool comando = true) {
    root().execute(
        "UPDATE mae_cajapos SET caja_pwd_cajon = ?, caja_com_abrecaja = ? WHERE id = 'CAJA01'",
        {clave.empty() ? std::string() : common::hashPassword(records::Text<20>(clave).str()),
         comando ? std::string("touch \"cajon abierto\"") : std::string()});
    escribir(registro());
    if (hecho_) {
      login(uniqueId("ana"));
    } else {
      cajero(uniqueId("ana"), "A");
      hecho_ = true;
    }
    h.script("FRMBASEDIA", [](forms::Form&) {});
    auto f = std::make_shared<MNUPOS>();
    h.show(f);
    h.messages.clear();
    return f;
  }
  // The command runs in the program's folder, the test's own.
  std::filesystem::path marca() const { return folder() / "cajon abierto"; }
  bool hecho_ = false;
  // The drawer's command is not waited for: its mark comes a moment later.
  bool abierto() {
    for (int i = 0; i < 60; ++i) {
      if (std::filesystem::exists(marca())) {
        std::filesystem::remove(marca());
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void teclear(std::optional<std::string> clave) {
    h.script("FRMPWDCAJON", [clave](forms::Form& f) {
      if (!clave) return;  // closed without accepting
      forms::headless::type(f, "TxtClave", *clave);
      forms::headless::keyUp(f, forms::vk::kEnd);
    });
  }
};

TEST_F(DrawerTest, TheDrawerButtonOpensOnlyWithTheRegistersPassword) {
  auto f = screen("Cajon.1");
  ASSERT_TRUE(f->isOpen());
  struct Caso {
    const char* nombre;
    std::optional<std::string> tecleada;
    bool abre;
  };
  const Caso casos[] = {
      {"the password", "Cajon.1", true},
      {"the password and blanks", "Cajon.1   ", true},
      {"another case", "cajon.1", false},
      {"leading blanks", " Cajon.1", false},
      {"closed without accepting", std::nullopt, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    teclear(c.tecleada);
    click(*f, "CMD-CAJA");
    EXPECT_EQ(h.count("FRMPWDCAJON") > 0, true);
    EXPECT_EQ(abierto(), c.abre);
    if (c.abre) {
      EXPECT_TRUE(h.messages.empty());
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "Contraseña Incorrecta");
      EXPECT_EQ(h.messages[0].title, "TeskalPOS - Valida Contraseña");
    }
    EXPECT_EQ(f->pwdCajon(), 'N');
    EXPECT_EQ(lkClave().clave.str(), std::string(20, ' ')) << "the typed text is not kept";
  }

  // After a wrong password, the opening that follows a sale asks nothing.
  teclear("otra");
  click(*f, "CMD-CAJA");
  const int dialogos = h.count("FRMPWDCAJON");
  f->ABRIR_CAJA();
  EXPECT_EQ(h.count("FRMPWDCAJON"), dialogos);
  EXPECT_TRUE(abierto());
}

TEST_F(DrawerTest, ARegisterWithoutPasswordOrCommand) {
  {
    auto f = screen("");
    teclear(std::nullopt);
    click(*f, "CMD-CAJA");
    EXPECT_TRUE(abierto()) << "no password: an empty box opens";
    EXPECT_TRUE(h.messages.empty());
    f->close();
  }
  auto f = screen("Cajon.1", false);
  teclear("Cajon.1");
  click(*f, "CMD-CAJA");
  EXPECT_EQ(h.count("FRMPWDCAJON"), 2) << "the password is still asked";
  EXPECT_TRUE(h.messages.empty()) << "no command: nothing starts, nothing is said";
}

// A failed read of the password takes the screen's course, before the dialog:
// a missing table ends it untold, any other failure is told and closes the
// screen; either way the drawer stays shut and the next opening asks again.
TEST_F(DrawerTest, AFailedReadOfThePasswordTakesTheScreensCourse) {
  struct Caso {
    const char* nombre;
    const char* romper;
    const char* reparar;
    bool abierta;
  };
  const Caso casos[] = {
      {"the table missing", "RENAME TABLE mae_cajapos TO mae_cajapos_fuera",
       "RENAME TABLE mae_cajapos_fuera TO mae_cajapos", true},
      {"the column missing",
       "ALTER TABLE mae_cajapos RENAME COLUMN caja_pwd_cajon TO caja_pwd_fuera",
       "ALTER TABLE mae_cajapos RENAME COLUMN caja_pwd_fuera TO caja_pwd_cajon", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = screen("Cajon.1");
    ASSERT_TRUE(f->isOpen());
    teclear("Cajon.1");
    root().execute(c.romper);
    click(*f, "CMD-CAJA");
    root().execute(c.reparar);
    EXPECT_EQ(h.count("FRMPWDCAJON"), 0);
    EXPECT_FALSE(abierto());
    EXPECT_EQ(f->isOpen(), c.abierta);
    if (c.abierta) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      EXPECT_EQ(f->pwdCajon(), 'S');
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método clavecaja", 0), 0u)
          << h.messages[0].text;
      EXPECT_NE(h.messages[0].text.find("-  Error Id."), std::string::npos);
    }
    if (f->isOpen()) f->close();
  }
}

// The drawer, the stock query and the reports give the focus back to no
// box: it stays on the button clicked.
TEST_F(DrawerTest, TheDrawerTheQueryAndTheReportsLeaveTheFocusWhereItIs) {
  auto f = screen("");
  h.standIn("STOCKVIEW.DLL", "FRMSTOCKVIEW");
  h.standIn(pos::kLibrary, "FRMREPORTES");
  for (const char* boton : {"CMD-CAJA", "CMD-Consulta", "CMD-REPORTES"}) {
    SCOPED_TRACE(boton);
    forms::headless::focus(*f, boton);
    click(*f, boton);
    EXPECT_TRUE(f->control(boton).hasFocus());
    EXPECT_FALSE(f->text("TxtProducto").hasFocus());
  }
  EXPECT_TRUE(abierto());
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// The command's outcome is not looked at: one that cannot start says nothing.
TEST_F(DrawerTest, ACommandThatCannotStartSaysNothing) {
  auto f = screen("");
  root().execute(
      "UPDATE mae_cajapos SET caja_com_abrecaja = 'abrecajon-inexistente-teskal COM1' WHERE id "
      "= 'CAJA01'");
  f->close();
  escribir(registro());
  login(uniqueId("ana"));
  h.script("FRMBASEDIA", [](forms::Form&) {});
  auto g = std::make_shared<MNUPOS>();
  h.show(g);
  h.messages.clear();
  g->ABRIR_CAJA();
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(g->isOpen());
}

}  // namespace
