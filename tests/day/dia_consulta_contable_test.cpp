// The demo's administrator saves the month's cleaning service and then reads
// it in "Consulta transacciones Contables": the expense account's month,
// its line among the month's movements and a copy of its voucher. SQL only
// reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A suite of its own: the demo is written once into each suite's database.
class DiaConsultaContableTest : public DiaTest {};

TEST_F(DiaConsultaContableTest, TheAdministratorDrillsIntoTheMonthAndPrintsTheVoucher) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  comprobante(*menu);
  const std::size_t antes = h.messages.size();
  const std::string y = anio();
  const int mes = Date::today().month;

  hl::menu(*menu, "MnuConsCtb");
  auto f = abierto("FRMLEDGERVIEW");
  ASSERT_TRUE(f);
  ASSERT_TRUE(f->isOpen()) << mensajes();
  EXPECT_EQ(f->text("TxtAno").text(), y);
  entrar(*f, "TxtCta", "513505");
  EXPECT_EQ(mensajes(antes), "");
  EXPECT_FALSE(f->text("TxtCtaNom").text().empty());
  const Grid& ctb = f->grid("VSFCTB");
  const std::string debitos =
      valor("SELECT SUM(d.lmov_debito) FROM movctb_det_" + y + " d JOIN movctb_cab_" + y +
                " c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND "
                "d.lmov_cta = '513505' AND "
                "MONTH(c.mov_fec) = ?",
            {static_cast<long long>(mes)});
  EXPECT_EQ(ctb.value(mes, 2).toString(2), debitos);
  EXPECT_EQ(ctb.value(13, 4).toString(2),
            valor("SELECT SUM(d.lmov_debito - d.lmov_credito) FROM movctb_det_" + y +
                  " d JOIN movctb_cab_" + y +
                  " c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND "
                  "d.lmov_cta = '513505'"));

  hl::clickCell(*f, "VSFCTB", mes, 2);
  const Grid& det = f->grid("VSFDET");
  int fila = 0;
  for (int r = 1; r < det.rows(); ++r)
    if (det.textMatrix(r, 3) == "ASEO DE OFICINAS" && det.textMatrix(r, 0) == "CG") fila = r;
  ASSERT_GT(fila, 0) << det.rows() << " filas";
  EXPECT_EQ(det.value(fila, 4).toString(2), "350000.00");
  EXPECT_EQ(det.value(fila, 6).toInt64(), 901245873);
  EXPECT_EQ(std::to_string(det.value(fila, 14).toInt64()),
            valor("SELECT id FROM movctb_cab_" + y +
                  " WHERE mov_tipo = 'CG' AND crea_usuario = 'admin'"));

  hl::clickCell(*f, "VSFDET", fila, 3);
  hl::click(*f, "CMD-IMPRIMIR");
  EXPECT_EQ(mensajes(antes), "");
  f->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
