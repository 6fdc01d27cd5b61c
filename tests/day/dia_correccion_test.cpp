// The demo's administrator corrects saved vouchers from "Herramientas",
// "Correción de Datos en Movimientos": the seller of a demo invoice and the
// date of a demo payment voucher, then reads the changes in "Registros de
// Auditoría". SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaCorreccionTest : public DiaTest {};

TEST_F(DiaCorreccionTest, TheAdministratorChangesASellerAndADateAndReadsTheTrail) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();
  const std::string cab = "movinv_cab_" + y;
  const std::string tipo =
      valor("SELECT cab_tip FROM " + cab + " WHERE empresa = 1 AND cab_num = '990000000'");

  // The seller of invoice 990000000.
  hl::menu(*menu, "MnuCamVen");
  auto ven = abierto("FRMCAMVEND");
  ASSERT_TRUE(ven) << mensajes();
  EXPECT_EQ(ven->text("TXTANO").text(), y);
  hl::choose(*ven, "CboTDoc", tipo);
  elegir(*ven, "CboNDoc", "990000000");
  hl::type(*ven, "TXT-NIT2", "901245873");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*ven, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito") << mensajes();
  EXPECT_EQ(valor("SELECT cab_ven FROM " + cab + " WHERE empresa = 1 AND cab_num = '990000000'"),
            "901245873");
  ven->close();

  // The date of the first payment voucher of May, a week later.
  const std::string ctb = "movctb_cab_" + y;
  const std::string num = valor(
      "SELECT mov_num FROM " + ctb +
      " WHERE empresa = 1 AND mov_tipo = 'CE' AND MONTH(mov_fec) = 5 ORDER BY mov_fec LIMIT 1");
  const std::string antes =
      valor("SELECT mov_fec FROM " + ctb + " WHERE empresa = 1 AND mov_tipo = 'CE' AND mov_num = ?",
            {num});
  hl::menu(*menu, "mnumodfec");
  auto fec = abierto("FRMCAMFEC");
  ASSERT_TRUE(fec) << mensajes();
  hl::choose(*fec, "CboTDoc", "CE");
  elegir(*fec, "CboNDoc", num + std::string(20 - num.size(), ' '));
  EXPECT_EQ(fec->text("TXT-FECMOV").text(),
            antes.substr(0, 4) + "/" + antes.substr(5, 2) + "/" + antes.substr(8, 2));
  hl::pickDate(*fec, "DTfec", y + "/05/28");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*fec, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito") << mensajes();
  EXPECT_EQ(
      valor("SELECT mov_fec FROM " + ctb + " WHERE empresa = 1 AND mov_tipo = 'CE' AND mov_num = ?",
            {num}),
      y + "-05-28");
  fec->close();

  // The header's modification in the audit log, where the tables' own rows
  // tell the changes; the tools write none of their own.
  EXPECT_TRUE(filas("SELECT tabla FROM aud_log WHERE evento = 'HERRAMIENTA'").empty());
  const std::size_t antesAud = h.messages.size();
  hl::menu(*menu, "MnuVerLog");
  auto aud = abierto("FRMAUDITVIEW");
  ASSERT_TRUE(aud);
  hl::pickDate(*aud, "DateLog", "2000/01/01");
  hl::click(*aud, "OptMov");
  elegir(*aud, "CboUser", "admin");
  elegir(*aud, "CboTipo", "CE");
  const Grid& g = aud->grid("VSFCAB");
  bool visto = false;
  for (int r = 1; r < g.rows(); ++r)
    if (g.textMatrix(r, 0) == ctb && g.textMatrix(r, 5) == "CE " + num &&
        g.textMatrix(r, 4) == "Modificación")
      visto = true;
  EXPECT_TRUE(visto) << g.rows() << " filas";
  EXPECT_EQ(mensajes(antesAud), "");
  aud->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
