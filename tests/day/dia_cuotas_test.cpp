// The day of a cashier who collects a credit instalment: from the main menu,
// a cash receipt of the demo customer with a credit; on the credits account's
// document the instalments' viewer lists what she owes, she marks the overdue
// one and the receipt takes it with its late and current interest, is paid in
// cash and saved. The instalment no longer owes anything.
#include <gtest/gtest.h>

#include <string>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

constexpr long long kDeudora = 52413987;

// A suite of its own: the suite's database holds one day, and the demo is
// written only into a database without documents.
class DiaCuotasTest : public DiaTest {};

TEST_F(DiaCuotasTest, ACashierCollectsAnOverdueInstalment) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const std::string credito = valor(
      "SELECT id1 FROM cred_creditos_cab WHERE empresa = 1 AND cred_deudor = ? AND cred_mora > 0",
      {kDeudora});
  const std::string cuota1 = credito + "-1";

  h.script("FRMCUOTAS", [&](Form& f) {
    const auto& g = f.grid("TABDOC");
    ASSERT_EQ(g.rows(), 4) << "the three instalments that owe";
    EXPECT_EQ(g.textMatrix(1, 1), cuota1);
    EXPECT_EQ(g.value(1, 7), Decimal(1020000)) << "30,000 of its interest paid";
    EXPECT_EQ(g.value(1, 8), Decimal(45));
    EXPECT_EQ(g.value(3, 8), Decimal(-15)) << "not yet due";
    EXPECT_EQ(f.text("TxtTasa").value(), Decimal::fromString("2.5"));
    ASSERT_TRUE(hl::toggleCell(f, "TABDOC", 1, 9));
    // 1,000,000 at 2.5 % a year for 45 days.
    EXPECT_EQ(g.value(1, 14), Decimal(3125));
    EXPECT_EQ(f.text("TxtTotal").value(), Decimal(1023125));
  });
  h.script("FRMRDC", [&](Form& f) {
    elegir(f, "CboCom", "RC ");
    hl::type(f, "TxtRecDe", std::to_string(kDeudora));
    hl::type(f, "TxtConcepto", "ABONO CRÉDITO " + credito);
    entrar(f, "TxtCta", "130510");
    hl::focus(f, "TxtTer");  // takes the payer
    hl::focus(f, "TxtDocCtr");
    hl::menu(f, "mnuCredito");
    EXPECT_EQ(h.count("FRMCUOTAS"), 1) << mensajes();
    const auto& g = f.grid("TABMOV");
    ASSERT_EQ(g.rows(), 5) << mensajes();  // the instalment, its late interest, the pair
    cobrarEnCajaYGrabar(f, "1023125");
  });
  ASSERT_NO_FATAL_FAILURE(nuevoDesde(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBRDC", "FRMRDC"));

  // The receipt settled the instalment: what it owes is now nothing, and its
  // late interest went to the late-interest account.
  EXPECT_EQ(
      valor("SELECT SUM(d.lmov_debito - d.lmov_credito) FROM movctb_det_" + y +
                " d JOIN movctb_doc_" + y + " o ON o.lmov_id = d.lmov_id JOIN movctb_cab_" + y +
                " c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_estado = 'Activo' AND "
                "d.lmov_cta = "
                "'130510' AND o.ldoc_num = ?",
            {cuota1}),
      "0.00");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', d.lmov_credito, d.lmov_ter) FROM movctb_det_" + y +
                  " d JOIN movctb_cab_" + y +
                  " c ON c.id = d.mov_id WHERE c.mov_tipo = 'RC' AND c.crea_usuario = 'admin' "
                  "AND d.lmov_cta = '421010'"),
            "3125.00|52413987");
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
