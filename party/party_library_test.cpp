// The library as its callers reach it: by name, from another library.
#include <gtest/gtest.h>

#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "party/detalle.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

// Picks the first item whose len characters from position pos, trimmed, equal the code. Positions
// count from 1, so 1 and 2 read the "31" that opens the text of an identification kind. FAIL
// leaves this helper alone: the script that called it goes on with its next step.
void elegir(forms::Form& f, const char* cbo, std::size_t pos, std::size_t len,
            const std::string& code) {
  const auto& c = f.combo(cbo);
  for (int i = 0; i < c.listCount(); ++i)
    if (records::Text<512>(party::posiciones(c.list(i), pos, len)).trimmed() == code)
      return hl::chooseIndex(f, cbo, i);
  FAIL() << cbo << " sin " << code;
}

// The item of a list that shows names and keeps their codes hidden.
void elegir(forms::Form& f, const char* cbo, const std::string& code) {
  const int i = f.combo(cbo).findCode(code);
  if (i < 0) FAIL() << cbo << " sin " << code;
  hl::chooseIndex(f, cbo, i);
}

class PartyLibrary : public teskal::testing::DatabaseTest {
 protected:
  // The session records live outside the form, so they are set before each call. Kind "A" keeps
  // the opening from asking for the sales permission, which it does for "U", and the emptied table
  // makes the first number typed a new one.
  void SetUp() override {
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageUsuario().clear();
    linkageUsuario().tipo = "A";
    linkageFormatoFec().orden = "AMD";
    data::Connection root(connectionText());
    root.execute("DELETE FROM mae_terceros");
  }
  hl::Headless h;
};

TEST_F(PartyLibrary, CalledByNameAsTheBrowserAndTheSearchFormCallIt) {
  // SEEKFORM's "Nuevo" and the browser's new command: "N" and blanks.
  variablesAEnviar().assign("N");
  h.script("PARTYFORM", [](forms::Form& f) {
    EXPECT_EQ(f.caption(), "Maestro de Terceros");
    elegir(f, "CBO-TIPO", 1, 2, "31");
    hl::type(f, "TXT-NIT", "860034313");
    hl::type(f, "TXT-RAZONS", "Andina de Pruebas S.A.");
    hl::type(f, "TXT-DIR", "Calle 100");
    hl::type(f, "TXT-TEL", "601");
    // The order matters: the country fills the departments, and the department fills the
    // municipalities and postal zones picked next.
    elegir(f, "CBO-PAIS", "169");
    elegir(f, "CBO-CIU", "11");
    elegir(f, "CBO-MUNI", "001");
    hl::chooseIndex(f, "CBO-ZP", 0);
    hl::type(f, "TXT-EMAIL", "a@b.co");
    hl::click(f, "CMD-SALVAR");
  });
  auto r = h.call("PARTYFORM", "PARTYFORM.dll");
  ASSERT_TRUE(r) << r.message;
  // The outcome is 87 characters: the name in 60 (22 and 38 blanks), the edited number in 20, two
  // blanks, the flag at 83 and four digits of row, zero here.
  EXPECT_EQ(variablesExternas().str(), std::string("Andina de Pruebas S.A.") +
                                           std::string(38, ' ') + "         860,034,313" +
                                           "  S0000");

  // The browser's edit: the number edited with commas and its grid row.
  variablesAEnviar().assign("E         860,034,3130012");
  // The request above holds "E", the number in positions 2 to 21 and the row 0012 in 22 to 25; the
  // row comes back behind the flag.
  h.script("PARTYFORM", [](forms::Form& f) {
    hl::type(f, "TXT-RAZONS", "Andina Cambiada");
    hl::click(f, "CMD-SALVAR");
  });
  ASSERT_TRUE(h.call("PARTYFORM", "PARTYFORM.DLL"));
  EXPECT_EQ(variablesExternas().texto.trimmed(), "Andina Cambiada");
  EXPECT_EQ(variablesExternas().sub(83, 5), "E0012");

  // Closed without saving: the browser finds the flag blank.
  ASSERT_TRUE(h.call("partyform", "partyform.dll"));
  // The opening blanks the outcome, so the E0012 of the save before is gone.
  EXPECT_EQ(variablesExternas().sub(83, 1), " ");

  ASSERT_TRUE(h.call("FrmCreaVinculo", "PARTYFORM.dll"));
  EXPECT_EQ(h.form("FrmCreaVinculo")->caption(), "Crea Vínculos de Terceros");
}

TEST(PartyRoutines, OfferedByName) {
  auto rutinas = objects::create("PARTYFORM.CLSRUTINAS");
  ASSERT_TRUE(rutinas) << objects::lastObjectError();
  records::Text<60> ap1("ROJO"), ap2, n1("LUNA"), n2("SOL MAR");
  records::Text<100> nombre;
  // The routine answers through its last argument, and the blank second surname leaves no double
  // space.
  rutinas->invoke("TERVER", {ap1, ap2, n1, n2, nombre});
  EXPECT_EQ(nombre.trimmed(), "ROJO LUNA SOL MAR");
  records::Text<10> fecha("18/03/2024");
  rutinas->invoke("FORMAFEC", {fecha});
  EXPECT_EQ(fecha.str(), "2024/03/18");
}

}  // namespace
