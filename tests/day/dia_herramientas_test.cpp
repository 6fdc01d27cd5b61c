// The demo's administrator sets the free SQL password in "Usuarios", runs an
// UPDATE in "Sentencias SQL", removes the demo's stale capture and copies
// masters between demo companies from "Herramientas"; the audit log keeps
// each run. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A suite of its own: it starts from a demo database of its own.
class DiaHerramientasTest : public DiaTest {};

TEST_F(DiaHerramientasTest, TheAdministratorUsesTheProtectedToolsAndTheMaintenanceForms) {
  // The password, from the users of the company.
  h.script("FRMCLAVEPROCESO", [&](Form& f) {
    hl::choose(f, "CboProceso", "Sentencias SQL");
    hl::type(f, "TxtClave1", "Demo.Sql#26");
    hl::type(f, "TxtClave2", "Demo.Sql#26");
    hl::click(f, "CMD-ACEPTAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  auto menu = ingresarPorUsuarios([&](Form& f) {
    hl::menu(f, "MnuClavesProc");
    f.close();
  });
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  EXPECT_NE(mensajes().find("[La clave del proceso fue asignada]"), std::string::npos)
      << mensajes();
  h.messages.clear();

  // An UPDATE typed in "Sentencias SQL".
  const std::string suc =
      valor("SELECT cod FROM mae_sucursales WHERE empresa = 1 ORDER BY cod LIMIT 1");
  const std::string sql =
      "UPDATE mae_sucursales SET nombre = 'SEDE PRINCIPAL' WHERE empresa = 1 "
      "AND cod = '" +
      suc + "'";
  h.script("FRMSQL", [&](Form& f) {
    hl::type(f, "TXT-CLAVE", "Demo.Sql#26");
    hl::type(f, "txtSql", sql);
    h.answers.push_back(forms::mb::kYes);
    hl::click(f, "CMD-ACEPTAR");
    f.close();
  });
  hl::menu(*menu, "MnuSql");
  EXPECT_EQ(mensajes(), "[Está seguro de ejecutar la sentencia SQL ?] ");
  EXPECT_EQ(valor("SELECT nombre FROM mae_sucursales WHERE empresa = 1 AND cod = ?", {suc}),
            "SEDE PRINCIPAL");
  EXPECT_EQ(filas("SELECT CONCAT(texto, '|', reg_id, '|', codigo) FROM aud_log WHERE evento = "
                  "'SQL'"),
            (std::vector<std::string>{sql + "|1|OK"}));
  h.messages.clear();

  // The stale capture of the demo, ticked, removed with its lines.
  hl::menu(*menu, "MnuBorraTmp");
  auto tmp = abierto("FRMBORTMP");
  ASSERT_TRUE(tmp) << mensajes();
  const auto& g = tmp->grid("VSFLEXTMP");
  int fila = 0;
  for (int r = 1; r < g.rows(); ++r)
    if (g.textMatrix(r, 1) == "auxiliar") fila = r;
  ASSERT_GT(fila, 0);
  EXPECT_EQ(g.textMatrix(fila, 8), "1");
  hl::click(*tmp, "AMCButton1");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_usuario = 'auxiliar'"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_comenta = 'Captura interrumpida'"),
            "0");
  tmp->close();

  // The travel agency's branches and VAT rates into the demo company: what it
  // lacks is added, its own rows (the branch just renamed) stay.
  const std::string antes = valor("SELECT COUNT(*) FROM mae_sucursales WHERE empresa = 1");
  hl::menu(*menu, "MnuCopMae");
  auto cop = abierto("FRMCOPMAE");
  ASSERT_TRUE(cop) << mensajes();
  elegir(*cop, "CboOrigen", "000000011");
  hl::click(*cop, "Chksuc");
  hl::click(*cop, "Chkiva");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*cop, "CMD-ACEPTAR");
  EXPECT_FALSE(cop->isOpen());
  EXPECT_GE(std::stoi(valor("SELECT COUNT(*) FROM mae_sucursales WHERE empresa = 1")),
            std::stoi(antes));
  EXPECT_EQ(valor("SELECT nombre FROM mae_sucursales WHERE empresa = 1 AND cod = ?", {suc}),
            "SEDE PRINCIPAL");
  EXPECT_TRUE(filas("SELECT tabla FROM aud_log WHERE evento = 'HERRAMIENTA'").empty());
  EXPECT_EQ(mensajes(), "[Desea copiar los maestros seleccionados ?] ");
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
