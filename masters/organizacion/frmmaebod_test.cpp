// The warehouse form from an ordinary user's session: each flag saved and
// shown, the production rule on stock control, any code of up to 4 digits.
#include <gtest/gtest.h>

#include "masters/productos/frmmaepro_fixture.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;

// Opens the form by its text names, as a program would, and checks both the stored row and the
// fixed positions of the answer.
class BodegasTest : public testing::ProductosTest {
 protected:
  // Warehouse 7 gets only its key and name, so its other columns hold the table's defaults, which
  // the edit test expects to read as zeros.
  void SetUp() override {
    ProductosTest::SetUp();
    root().execute("DELETE FROM mae_bodegas");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 7, 'BODEGA SIETE')");
  }
  std::shared_ptr<forms::Form> bodega(const std::string& modo = "N", const std::string& codigo = {},
                                      int fila = 0) {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = fila;
    auto r = h.open("FRMMAEBOD", "MASTERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The row as one text: name, the seven flags in the form's order, then the NIT. CONCAT_WS leaves
  // out nulls, so a null column would show as a missing part and not as an empty one.
  std::string bandera(const std::string& cod) {
    return valor(
        "SELECT CONCAT_WS('|', nombre, comprobantes, consigna, controlinv, bodMP, bodPP, bodPT, "
        "bodpedidos, bod_nit) FROM mae_bodegas WHERE empresa = 1 AND cod = ?",
        {cod});
  }
};

TEST_F(BodegasTest, CadaMarcaSeGuardaYSeMuestra) {
  struct Caso {
    const char* marca;
    std::string guardado;
  };
  const Caso casos[] = {
      {"", "B|0|0|1|0|0|0|0|900123"},  // stock control starts checked
      {"ChkCom", "B|1|0|1|0|0|0|0|900123"},
      {"ChkConsigna", "B|0|1|1|0|0|0|0|900123"},
      {"ChkControlInv", "B|0|0|0|0|0|0|0|900123"},
      {"ChkMP", "B|0|0|1|1|0|0|0|900123"},
      {"ChkPP", "B|0|0|1|0|1|0|0|900123"},
      {"ChkPT", "B|0|0|1|0|0|1|0|900123"},
      {"ChkPedidos", "B|0|0|0|0|0|0|1|900123"},  // sales to production: no stock control
  };
  // The eight cases take codes 101 to 108. All have three digits, which is why six zeros in front
  // make the nine of the answer.
  int cod = 100;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.marca);
    auto f = bodega();
    hl::type(*f, "TXT-COD", std::to_string(++cod));
    hl::type(*f, "TXT-NOM", "B");
    hl::type(*f, "TXT-NIT", "900123");
    // A click toggles: it sets most flags but clears stock control, which starts set. That is why
    // the reopened form is expected to show 0 for that one alone.
    if (*c.marca) hl::click(*f, c.marca);
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(bandera(std::to_string(cod)), c.guardado);
    // substr counts from 0, so 61 is position 62, where the code starts, and 82 is the flag,
    // followed by the four digits of the row.
    const std::string r = variablesExternas().str();
    EXPECT_EQ(r.substr(61, 9), "000000" + std::to_string(cod));
    EXPECT_EQ(r.substr(82, 5), "S0000");
    if (*c.marca) {
      auto e = bodega("E", "000000" + std::to_string(cod), 3);
      EXPECT_TRUE(e->text("TXT-COD").readOnly());
      EXPECT_EQ(e->check(c.marca).value(), std::string(c.marca) == "ChkControlInv" ? 0 : 1);
      EXPECT_EQ(e->text("TXT-NIT").text(), "900123");
    }
  }
}

// The form checks no code it is given but one past four digits, which no
// capture could address: 0 (also what an empty box gives) is saved.
TEST_F(BodegasTest, CambioYCualquierCodigoSeGuarda) {
  auto f = bodega("E", "000000007", 12);
  EXPECT_EQ(f->text("TXT-NOM").text(), "BODEGA SIETE");
  hl::type(*f, "TXT-NOM", "SIETE CAMBIADA");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(variablesExternas().str().substr(82, 5), "E0012");
  EXPECT_EQ(bandera("7"), "SIETE CAMBIADA|0|0|0|0|0|0|0|0");
  struct Caso {
    const char* tecleado;
    const char* nombre;
    const char* guardado;   // the code stored; blank when refused
    const char* respuesta;  // positions 62-70 and the flag, 83
  };
  // The order counts. "0" inserts warehouse 0 and answers "S"; the empty box then finds that same
  // row, renames it and answers "E".
  for (const Caso& c :
       {Caso{"9999", "MAYOR", "9999", "000009999 S"}, Caso{"0", "CERO", "0", "000000000 S"},
        Caso{"", "VACIA", "0", "000000000 E"}, Caso{"10000", "FUERA", "", ""}}) {
    SCOPED_TRACE(c.tecleado);
    auto n = bodega();
    hl::type(*n, "TXT-COD", c.tecleado);
    hl::type(*n, "TXT-NOM", c.nombre);
    // Messages of the earlier saves are still in the list, so the refusal is measured as one more
    // than before the click.
    const auto antes = h.messages.size();
    hl::click(*n, "CMD-SALVAR");
    if (!*c.guardado) {
      EXPECT_TRUE(n->isOpen());
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, "El código de la bodega debe tener a lo sumo 4 dígitos");
      EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_bodegas WHERE nombre = ?", {c.nombre}), "0");
      continue;
    }
    EXPECT_FALSE(n->isOpen());
    EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
    // Searched by name, since the typed text and the stored code differ for the empty box.
    EXPECT_EQ(valor("SELECT cod FROM mae_bodegas WHERE nombre = ?", {c.nombre}), c.guardado);
    const std::string r = variablesExternas().str();
    EXPECT_EQ(r.substr(61, 9) + " " + r.substr(82, 1), c.respuesta);
  }
}

}  // namespace
}  // namespace teskal::masters
