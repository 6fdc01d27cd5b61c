// The day of a credits officer who refinances a demo credit and of the
// cashier who then collects the first new instalment: from the main menu,
// "Administración de Créditos", credit 4 chosen and "Refinanciar Crédito"
// with a payment of 500,000 in six instalments, saved; then a cash receipt of
// the debtor on the credits' receivable, where the instalments' viewer lists the
// refinanced instalments and the first one is marked and paid in cash. SQL
// only reads the results.
#include <gtest/gtest.h>

#include <string>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

constexpr long long kDeudoraRefinanciada = 52413987;

class DiaRefinanciacionTest : public DiaTest {};

TEST_F(DiaRefinanciacionTest, ACreditRefinancedAndItsFirstNewInstalmentCollected) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  hl::click(*menu, "CMD-CREDITO");
  auto cred = abierto("FRMCRED");
  ASSERT_TRUE(cred) << mensajes();
  const auto& g = cred->grid("TABMOV");
  int fila = -1;
  for (int r = 1; r < g.rows(); ++r)
    if (g.value(r, 0) == Decimal(4)) fila = r;
  ASSERT_GT(fila, 0) << "credit 4 is not in the list";

  std::string cuota1;
  const std::string hoy = valor("SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')");
  h.script("FRMREFINANCIA", [&](Form& f) {
    ASSERT_EQ(f.grid("TABDOC").rows(), 4) << mensajes();
    EXPECT_EQ(f.text("TxtTotal").value(), Decimal(3000000));
    // "Fecha Base" shows its design date: the user types today's.
    hl::type(f, "TxtFecha", hoy);
    hl::type(f, "TxtCuotas", "6");
    hl::type(f, "TxtAbono", "500000");
    hl::press(f, 13);
    const auto& q = f.grid("TABCUOTAS");
    ASSERT_EQ(q.rows(), 7) << mensajes();
    cuota1 = q.value(1, 1).truncate(0).toString(0);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMD-SALVAR1");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  hl::clickCell(*cred, "TABMOV", fila, 1);
  h.popupChoices = {"mnuRefin"};
  hl::mouseUp(*cred, "TABMOV", mouse::kRight);
  EXPECT_EQ(h.count("FRMREFINANCIA"), 1);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', credr_estado, credr_valcred, credr_cuotas) FROM "
                  "cred_creditos_cabr WHERE empresa = 1 AND id_cred = 4"),
            "Activo|2500000.00|6");
  const std::string ctb =
      valor("SELECT credr_ctbid FROM cred_creditos_cabr WHERE empresa = 1 AND id_cred = 4");
  EXPECT_EQ(valor("SELECT SUM(lmov_debito) - SUM(lmov_credito) FROM movctb_det_" + y +
                  " WHERE mov_id = " + ctb),
            "0.00");
  cred->close();

  // The cashier collects the first refinanced instalment.
  h.script("FRMCUOTAS", [&](Form& f) {
    const auto& t = f.grid("TABDOC");
    int r1 = -1;
    for (int r = 1; r < t.rows(); ++r)
      if (t.textMatrix(r, 1) == "4-REF-001") r1 = r;
    ASSERT_GT(r1, 0) << "the refinanced instalments are listed";
    EXPECT_EQ(t.value(r1, 7).truncate(0).toString(0), cuota1);
    ASSERT_TRUE(hl::toggleCell(f, "TABDOC", r1, 9));
  });
  h.script("FRMRDC", [&](Form& f) {
    elegir(f, "CboCom", "RC ");
    hl::type(f, "TxtRecDe", std::to_string(kDeudoraRefinanciada));
    hl::type(f, "TxtConcepto", "CUOTA 1 CRÉDITO 4 REFINANCIADO");
    entrar(f, "TxtCta", "130505");  // the credits' receivable, where the new instalments go
    hl::focus(f, "TxtTer");
    hl::focus(f, "TxtDocCtr");
    hl::menu(f, "mnuCredito");
    EXPECT_EQ(h.count("FRMCUOTAS"), 1) << mensajes();
    cobrarEnCajaYGrabar(f, cuota1.c_str());
  });
  ASSERT_NO_FATAL_FAILURE(nuevoDesde(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBRDC", "FRMRDC"));
  EXPECT_EQ(valor("SELECT SUM(d.lmov_debito - d.lmov_credito) FROM movctb_det_" + y +
                  " d JOIN movctb_doc_" + y + " o ON o.lmov_id = d.lmov_id JOIN movctb_cab_" + y +
                  " c ON c.id = d.mov_id WHERE c.empresa = 1 AND c.mov_estado = 'Activo' "
                  "AND d.lmov_cta = '130505' AND o.ldoc_num = '4-REF-001'"),
            "0.00")
      << mensajes();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
