// The demo's administrator saves an accounting voucher and then reads its trail
// in "Registros de Auditoría": the header's row by the user's own account and,
// for that row, the lines with their amounts. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A suite of its own: the demo is written once into each suite's database.
class DiaAuditoriaTest : public DiaTest {};

TEST_F(DiaAuditoriaTest, TheAdministratorReadsAVouchersTrailInTheAuditLog) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  comprobante(*menu);
  const std::size_t antes = h.messages.size();
  const std::string y = anio();
  const std::string id =
      valor("SELECT id FROM movctb_cab_" + y + " WHERE mov_tipo = 'CG' AND crea_usuario = 'admin'");

  hl::menu(*menu, "MnuVerLog");
  auto aud = abierto("FRMAUDITVIEW");
  ASSERT_TRUE(aud);
  ASSERT_TRUE(aud->isOpen()) << mensajes();
  // The log's rows carry the server's clock: read them from well before.
  hl::pickDate(*aud, "DateLog", "2000/01/01");
  hl::click(*aud, "OptMov");
  elegir(*aud, "CboUser", "admin");
  elegir(*aud, "CboTipo", "CG");
  const Grid& cab = aud->grid("VSFCAB");
  int fila = 0;
  for (int r = 1; r < cab.rows(); ++r)
    if (cab.textMatrix(r, 0) == "movctb_cab_" + y && cab.textMatrix(r, 8) == id) fila = r;
  ASSERT_GT(fila, 0) << cab.rows() << " filas";
  EXPECT_EQ(cab.textMatrix(fila, 1), "admin");
  EXPECT_EQ(cab.textMatrix(fila, 4), "Adición");
  EXPECT_EQ(cab.textMatrix(fila, 5), "CG 1");
  EXPECT_EQ(cab.textMatrix(fila, 7), "conta");

  hl::clickCell(*aud, "VSFCAB", fila, 5);
  const Grid& det = aud->grid("VSFDET");
  ASSERT_EQ(det.rows(), 3);
  EXPECT_EQ(det.textMatrix(1, 0), "movctb_det_" + y);
  EXPECT_EQ(det.textMatrix(1, 4), "Adición");
  EXPECT_EQ(det.textMatrix(1, 5),
            "513505 - Tercero 901245873, ASEO DE OFICINAS | Débito 350000.00 | Crédito 0.00");
  EXPECT_EQ(det.textMatrix(2, 5), "110505 - ASEO DE OFICINAS | Débito 0.00 | Crédito 350000.00");
  EXPECT_EQ(mensajes(antes), "");
  aud->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
