// A day at the condominium annex of the demo company: the administrator opens
// "Maestros" from the main menu, lists the units of the north zone, opens
// office N-501 with its lists and changes them, then adds a unit with a
// resident and a parking place. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own.
class DiaInmueblesTest : public DiaTest {
 protected:
  static void insertar(Form& f, const char* grilla) {
    hl::selectTab(f, "TabInm", f.grid(grilla).page());
    hl::focus(f, grilla);
    hl::keyUp(f, forms::vk::kInsert);
  }
};

TEST_F(DiaInmueblesTest, AUnitIsChangedAndAnotherAddedFromTheMastersBrowser) {
  auto menu = ingresar();
  auto mae = escritorioEn(*menu, "MNU-MAESTRO", "FRMMAE", "AMCButton24");
  ASSERT_TRUE(mae);
  elegir(*mae, "CBO-CAT", "BOGOTÁ NORTE");
  const int n501 = filaDeMaestro(*mae, "N-501");
  ASSERT_GT(n501, 0);

  // N-501 as stored: its tenant is charged; a vehicle added, the pet removed.
  h.script("FRMMAEINM1", [](Form& f) {
    EXPECT_EQ(f.text("TXT-COD").text(), "N-501");
    EXPECT_FALSE(f.combo("CBO-ZONA").enabled());
    EXPECT_TRUE(f.combo("CBO-NITINQ").text().starts_with("RODRÍGUEZ LÓPEZ ANDREA"));
    EXPECT_TRUE(f.option("Optinq").value());
    EXPECT_EQ(f.grid("TABFAM").rows(), 3);
    EXPECT_EQ(f.grid("TABPAR").textMatrix(1, 2), "NORTE1001");
    hl::selectTab(f, "TabInm", 1);
    hl::clickCell(f, "TABMAS", 1, 1);
    hl::focus(f, "TABMAS");
    hl::keyUp(f, forms::vk::kF4);
    insertar(f, "TABVEH");
    EXPECT_TRUE(hl::editCell(f, "TABVEH", 2, 1, "MTX15F"));
    EXPECT_TRUE(hl::editCell(f, "TABVEH", 2, 2, "Yamaha"));
    hl::click(f, "AMCButton1");
  });
  std::size_t antes = h.messages.size();
  hl::clickCell(*mae, "TAB-MAE", n501, 0);
  hl::click(*mae, "AMCButton7");
  EXPECT_EQ(mensajes(antes), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(filas("SELECT placa FROM proph_mae_vehiculos WHERE empresa = 1 AND cod = 'N-501' "
                  "ORDER BY id"),
            (std::vector<std::string>{"KDM482", "MTX15F"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM proph_mae_mascotas WHERE empresa = 1 AND cod = 'N-501'"),
            "0");

  // A new office on the north zone with its owner, a resident and the second
  // parking place.
  h.script("FRMMAEINM1", [](Form& f) {
    elegir(f, "CBO-ZONA", "BOGOTÁ NORTE");
    hl::type(f, "TXT-NUM", "601");
    elegir(f, "CBO-MODELO", "OF60");
    elegir(f, "CBO-NITPRO", "PÉREZ CASTRO JUAN CARLOS");
    insertar(f, "TABFAM");
    EXPECT_TRUE(hl::editCell(f, "TABFAM", 1, 1, "80234561"));
    EXPECT_TRUE(hl::editCell(f, "TABFAM", 1, 2, "PÉREZ CASTRO JUAN CARLOS"));
    EXPECT_TRUE(hl::editCell(f, "TABFAM", 1, 4, "1978/11/02"));
    insertar(f, "TABPAR");
    EXPECT_TRUE(hl::editCell(f, "TABPAR", 1, 1, "NORTE"));
    EXPECT_TRUE(hl::editCell(f, "TABPAR", 1, 2, "NORTE1002"));
    EXPECT_TRUE(hl::editCell(f, "TABPAR", 1, 3, "Propio"));
    hl::menu(f, "MNU-SALVAR");
  });
  antes = h.messages.size();
  hl::click(*mae, "AMCButton6");
  EXPECT_EQ(mensajes(antes), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', i.modelo, i.propietario, i.cobrar_a, f.nombre, "
                  "f.fecha_nac, p.parq_par, p.parq_estado) FROM proph_mae_inm i JOIN "
                  "proph_mae_familia f ON f.empresa = i.empresa AND f.cod = i.cod JOIN "
                  "proph_mae_parq p ON p.empresa = i.empresa AND p.cod = i.cod WHERE i.empresa = "
                  "1 AND i.cod = 'NORTE601'"),
            "OF60|80234561|P|PÉREZ CASTRO JUAN CARLOS|1978-11-02|NORTE1002|Propio");
  mae->close();
}

}  // namespace
}  // namespace teskal::dia
