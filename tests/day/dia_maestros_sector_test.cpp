// A day in the masters of particular trades on the demo company: the
// administrator opens "Maestros" from the main menu, adds a destination and
// renames a stored one, gives a unit model three decimals of coefficient and
// makes a block of units with the wizard. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own.
class DiaMaestrosSectorTest : public DiaTest {};

TEST_F(DiaMaestrosSectorTest, DestinationsModelsAndTheUnitsWizardFromTheMastersBrowser) {
  auto menu = ingresar();
  // The travel buttons are a travel agency's: the demo company taken as one,
  // as its kind in the companies master would have it.
  linkageEmpresa().tipo = "zaraveva";
  hl::menu(*menu, "MNU-MAESTRO");
  auto mae = abierto("FRMMAE");
  ASSERT_TRUE(mae);

  // Destinations: a new one, then a stored one renamed.
  hl::click(*mae, "AMCButton29");
  h.script("FRMMAEDEST", [](Form& f) {
    hl::type(f, "TXT-COD", "ADZ");
    hl::type(f, "TXT-NOM", "SAN ANDRÉS");
    hl::click(f, "AMCButton1");
  });
  std::size_t antes = h.messages.size();
  hl::click(*mae, "AMCButton6");
  EXPECT_EQ(mensajes(antes), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(valor("SELECT nombre FROM mae_destino WHERE empresa = 1 AND cod = 'ADZ'"),
            "SAN ANDRÉS");
  const int smr = filaDeMaestro(*mae, "SMR");
  ASSERT_GT(smr, 0);
  h.script("FRMMAEDEST", [](Form& f) {
    EXPECT_TRUE(f.text("TXT-COD").readOnly());
    hl::type(f, "TXT-NOM", "SANTA MARTA - RODADERO");
    hl::click(f, "AMCButton1");
  });
  hl::clickCell(*mae, "TAB-MAE", smr, 0);
  hl::click(*mae, "AMCButton7");
  EXPECT_EQ(valor("SELECT nombre FROM mae_destino WHERE empresa = 1 AND cod = 'SMR'"),
            "SANTA MARTA - RODADERO");

  // A unit model changed: its kind listed, three decimals of coefficient kept.
  hl::click(*mae, "AMCButton23");
  const int of60 = filaDeMaestro(*mae, "OF60");
  ASSERT_GT(of60, 0);
  h.script("FRMMAECOE", [](Form& f) {
    EXPECT_TRUE(f.combo("CBO-TIPO").text().starts_with("Oficina"));
    hl::type(f, "TXT-COE", "1.375");
    hl::click(f, "AMCButton1");
  });
  hl::clickCell(*mae, "TAB-MAE", of60, 0);
  hl::click(*mae, "AMCButton7");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', tipo_inm, coeficiente) FROM proph_mae_coef "
                  "WHERE empresa = 1 AND cod = 'OF60'"),
            "04|1.375");

  // The wizard: the south zone's floors 2 and 3, numbers 201 to 202.
  hl::click(*mae, "AMCButton24");
  h.script("FRMMAEINMWZ", [](Form& f) {
    auto& zonas = f.get<forms::ListBox>("CBO-ZONA");
    for (int z = 0; z < zonas.listCount(); ++z)
      hl::mark(f, "CBO-ZONA", z, zonas.list(z).starts_with("BOGOTÁ SUR"));
    elegir(f, "CBO-MODELO", "OF60");
    hl::type(f, "TxtIni", "201");
    hl::type(f, "TxtFin", "202");
    hl::type(f, "TxtPINI", "2");
    hl::type(f, "TxtPFIN", "3");
    hl::type(f, "TxtPINC", "100");
    hl::click(f, "CMD-GEN");
    EXPECT_EQ(f.grid("TABMOV").rows(), 5);
    hl::menu(f, "MnuSalvar");
  });
  antes = h.messages.size();
  hl::click(*mae, "CMD-INMWIZ");
  EXPECT_EQ(mensajes(antes), "[Se han generado los inmuebles correctamente] ");
  EXPECT_EQ(filas("SELECT cod FROM proph_mae_inm WHERE empresa = 1 AND zona = 'SUR' "
                  "AND modelo = 'OF60' ORDER BY cod"),
            (std::vector<std::string>{"SUR201", "SUR202", "SUR301", "SUR302"}));
  mae->close();
}

}  // namespace
}  // namespace teskal::dia
