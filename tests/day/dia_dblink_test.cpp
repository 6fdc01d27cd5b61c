// The administrator keeps the demo's connection with DBLINK, and the main
// program starts on the file it saved.
#include <gtest/gtest.h>

#include "common/session/session_records.h"
#include "dblink/dblink_forms.h"
#include "dblink/frmmulticonex.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

TEST_F(DiaTest, TheConnectionIsKeptWithDblinkAndTheProgramStartsOnIt) {
  dblink::registerDblinkForms();
  auto conexiones = h.open<dblink::frmMultiConex>();
  ASSERT_TRUE(conexiones->isOpen()) << mensajes();
  EXPECT_EQ(conexiones->archivo(), folder() / "dblink.teskal");
  const Grid& g = conexiones->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2);
  // A second connection added and named, then the demo's renamed, which
  // makes it the active one again.
  hl::focus(*conexiones, "TABMOV");
  hl::keyUp(*conexiones, vk::kInsert);
  hl::editCell(*conexiones, "TABMOV", 2, 2, "Sucursal (sin servidor aún)");
  hl::editCell(*conexiones, "TABMOV", 1, 2, "Demo principal");
  EXPECT_EQ(g.textMatrix(1, 1), "1");
  EXPECT_EQ(g.textMatrix(2, 1), "0");
  hl::click(*conexiones, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Se ha actualizado el archivo de conexiones");
  hl::closeBox(*conexiones);

  auto menu = ingresar();
  ASSERT_TRUE(menu->isOpen()) << mensajes();
  EXPECT_EQ(linkageConexion().nombre.trimmed(), "Demo principal");
  EXPECT_EQ(linkageEmpresa().elegida.str(), "S");
}

}  // namespace
}  // namespace teskal::dia
