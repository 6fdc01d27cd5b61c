// The condominium's unit models on a fresh database, driven headless: kinds,
// the three-decimal coefficient, a shown model saved under another code.
#include "masters/sectores/frmmaecoe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/forms/item_fijo.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/maestro_fixture.h"
#include "masters/sectores/inmuebles_listas.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::masters {

using common::itemFijo;
using common::parteItem;
namespace {

namespace hl = forms::headless;

class FrmmaecoeTest : public testing::MaestroTest {
 protected:
  void SetUp() override {
    MaestroTest::SetUp();
    root().execute("DELETE FROM proph_mae_coef");
  }
  std::shared_ptr<FRMMAECOE> abrir(const std::string& modo = "N", const std::string& codigo = "",
                                   int fila = 0) {
    return MaestroTest::abrir<FRMMAECOE>(modo, codigo, fila);
  }
  void guardar(FRMMAECOE& f) {
    hl::click(f, "AMCButton1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
    h.messages.clear();
    EXPECT_FALSE(f.isOpen());
  }
  static std::string modelo(const char* cod) {
    return "SELECT CONCAT_WS('|', nom, tipo_inm, area, coeficiente, valor) FROM proph_mae_coef "
           "WHERE empresa = 1 AND cod = '" +
           std::string(cod) + "'";
  }
};

TEST_F(FrmmaecoeTest, AModelKeepsItsKindAreaThreeDecimalCoefficientAndValue) {
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Modelos de Inmuebles y Coeficientes");
  const auto& tipos = f->combo("CBO-TIPO");
  ASSERT_GE(tipos.listCount(), 6);
  EXPECT_EQ(tipos.list(0), itemFijo({{1, "Apartamento"}, {51, "01"}}));
  EXPECT_EQ(f->text("TXT-COE").value(), Decimal());
  const int parqueadero = tipos.find(itemFijo({{1, "Parqueadero"}, {51, "05"}}));
  ASSERT_GE(parqueadero, 0);

  // The save is a button captioned as such, the boxes in a captioned frame;
  // the boxes take any length.
  EXPECT_EQ(f->button("AMCButton1").caption(), "Actualizar Tablas");
  EXPECT_EQ(f->get<forms::Frame>("CmStatic1").caption(), "Información General");
  hl::type(*f, "TXT-COD", "APT-A-LARGO");  // the first 5 characters are the code
  EXPECT_EQ(f->text("TXT-COD").text(), "APT-A-LARGO");
  hl::type(*f, "TXT-NOM", "APARTAMENTO TIPO A");
  hl::chooseIndex(*f, "CBO-TIPO", parqueadero);
  hl::type(*f, "TXT-AREA", "72.5");
  hl::type(*f, "TXT-COE", "1.237");
  hl::type(*f, "TXT-VAL", "-350000");
  guardar(*f);
  EXPECT_EQ(devuelto(), "S|0000|APT-A|APARTAMENTO TIPO A");
  EXPECT_EQ(fila(modelo("APT-A")), "APARTAMENTO TIPO A|05|72.50|1.237|350000.00");

  // Shown again nothing is lost; saved under another code it adds that one and
  // leaves the first as it was.
  f = abrir("E", "APT-A-LARGO", 6);
  EXPECT_FALSE(f->text("TXT-COD").readOnly());
  EXPECT_EQ(f->text("TXT-COE").value(), Decimal::fromString("1.237"));
  EXPECT_EQ(parteItem(f->combo("CBO-TIPO").text(), 51, 2), "05");
  hl::type(*f, "TXT-COD", "APT-B");
  hl::type(*f, "TXT-NOM", "APARTAMENTO TIPO B");
  guardar(*f);
  EXPECT_EQ(devuelto(), "S|0000|APT-B|APARTAMENTO TIPO B");
  EXPECT_EQ(fila(modelo("APT-B")), "APARTAMENTO TIPO B|05|72.50|1.237|350000.00");
  EXPECT_EQ(fila(modelo("APT-A")), "APARTAMENTO TIPO A|05|72.50|1.237|350000.00");

  // Coefficients are not tied to 100 %.
  f = abrir("E", "APT-B", 2);
  hl::type(*f, "TXT-COE", "150");
  guardar(*f);
  EXPECT_EQ(devuelto(), "E|0002|APT-B|APARTAMENTO TIPO B");
  EXPECT_EQ(fila("SELECT SUM(coeficiente) FROM proph_mae_coef"), "151.237");
}

TEST_F(FrmmaecoeTest, AKindMissingFromTheListShowsNoneAndSavesKindZero) {
  root().execute(
      "INSERT INTO proph_mae_coef (empresa, cod, nom, tipo_inm, area, coeficiente, valor) "
      "VALUES (1, 'VIEJO', 'MODELO VIEJO', '42', 10, 0.5, 1000)");
  auto f = abrir("E", "VIEJO", 1);
  EXPECT_EQ(f->combo("CBO-TIPO").listIndex(), -1);
  guardar(*f);
  EXPECT_EQ(fila(modelo("VIEJO")), "MODELO VIEJO|00|10.00|0.500|1000.00");

  f = abrir();
  hl::menu(*f, "MNU-SALIR");
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  // The close box hands back nothing: the record stays as the caller left it.
  variablesExternas().assign(std::string(82, 'x') + "S0000");
  f = abrir();
  hl::closeBox(*f);
  EXPECT_EQ(variablesExternas().str(), std::string(82, 'x') + "S0000");
}

// From an ordinary user's own session account: the kinds list, and a model
// saves only with the property right; without it the server's refusal is
// told as any database failure and the form keeps what was typed.
TEST_F(FrmmaecoeTest, AnOrdinarySessionListsKindsAndSaves) {
  signIn(uniqueId("coe"), "U");
  auto f = abrir();
  ASSERT_GE(f->combo("CBO-TIPO").listCount(), 6);
  EXPECT_TRUE(h.messages.empty());
  hl::type(*f, "TXT-COD", "LOC");
  hl::chooseIndex(*f, "CBO-TIPO", 0);
  hl::type(*f, "TXT-COE", "0.125");
  hl::click(*f, "AMCButton1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Graba Registro", 0), 0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("command denied"), std::string::npos) << h.messages[0].text;
  h.messages.clear();
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(fila("SELECT COUNT(*) FROM proph_mae_coef WHERE cod = 'LOC'"), "0");
  grant(uniqueId("coe"), "op", "A", "");
  guardar(*f);
  EXPECT_EQ(fila(modelo("LOC")), "|01|0.00|0.125|0.00");
}

}  // namespace
}  // namespace teskal::masters
