// The demo's administrator corrects saved vouchers from "Herramientas",
// "Correción de Datos en Movimientos": the seller of a demo invoice (refused on
// the one the authority accepted) and the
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

  // The seller of invoice 990000000, which the authority accepted, is
  // refused and told, the form keeping what was typed; the seller of a sales
  // document whose record it has not accepted is changed.
  const std::string otro =
      valor("SELECT CONCAT(c.cab_tip, '|', c.cab_num) FROM " + cab +
                " c JOIN mae_comprobantes t ON t.empresa = c.empresa AND t.com_cod = c.cab_tip "
                "WHERE c.empresa = 1 AND (t.com_cot = 1 OR t.com_pedc = 1 OR t.com_rem = 1 OR "
                "t.com_fac = 1) AND c.cab_estado = 'Activo' AND "
                "teskalfbloqueo(1, YEAR(c.cab_fec), MONTH(c.cab_fec)) = 0 AND NOT EXISTS (SELECT 1 "
                "FROM movinv_cab_fe f WHERE f.cab_ano = ? AND f.cab_id = c.cab_id AND "
                "(f.fe_dian_ok = 1 OR f.fe_final = 'true')) ORDER BY c.cab_id LIMIT 1",
            {y});
  ASSERT_NE(otro.find('|'), std::string::npos) << otro;
  const std::string otroTipo = otro.substr(0, otro.find('|'));
  const std::string otra = otro.substr(otro.find('|') + 1);
  const std::string vendedor =
      "SELECT cab_ven FROM " + cab + " WHERE empresa = 1 AND cab_tip = ? AND cab_num = ?";
  const std::string antes990 = valor(vendedor, {tipo, std::string("990000000")});
  hl::menu(*menu, "MnuCamVen");
  auto ven = abierto("FRMCAMVEND");
  ASSERT_TRUE(ven) << mensajes();
  EXPECT_EQ(ven->text("TXTANO").text(), y);
  hl::choose(*ven, "CboTDoc", tipo);
  elegir(*ven, "CboNDoc", "990000000");
  hl::type(*ven, "TXT-NIT2", "901245873");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*ven, "CMD-ACEPTAR");
  EXPECT_NE(h.messages.back().text.find(
                "El comprobante electrónico ya fue validado y aceptado por la DIAN; no se puede "
                "cambiar. Corríjalo con una nota crédito o débito."),
            std::string::npos)
      << mensajes();
  EXPECT_EQ(valor(vendedor, {tipo, std::string("990000000")}), antes990);
  EXPECT_EQ(ven->text("TXT-NIT2").text(), "901245873");
  hl::choose(*ven, "CboTDoc", otroTipo);
  elegir(*ven, "CboNDoc", otra);
  hl::type(*ven, "TXT-NIT2", "901245873");
  h.answers.push_back(forms::mb::kYes);
  hl::click(*ven, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito") << mensajes();
  EXPECT_EQ(valor(vendedor, {otroTipo, otra}), "901245873");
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
  // The installation's date order is year first: the date as the server gives it.
  EXPECT_EQ(fec->text("TXT-FECMOV").text(), antes);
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
