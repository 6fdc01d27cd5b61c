// The day of a treasurer who pays a supplier's cleaning service: from the
// main menu, "Tesorería", disbursements, New: the service's expense with its
// centre, the income withholding computed from its base, paid by cheque
// from the bank account, saved without printing. The voucher posts the
// expense, the withholding and the bank's credit for what is left with the
// cheque's number (its centre the last line's), and the bank account's next
// cheque moves on.
#include <gtest/gtest.h>

#include <string>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

constexpr long long kProveedorEgreso = 830114562;

class DiaEgresoTest : public DiaTest {};

TEST_F(DiaEgresoTest, ATreasurerPaysAServiceWithItsWithholdingByCheque) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const std::string cheque = valor(
      "SELECT puc_proxcheque FROM mae_puc WHERE empresa = 1 AND puc_ano = ? AND puc_cod = "
      "RPAD('111005', 20, '0')",
      {std::stoll(y)});
  ASSERT_NE(cheque, "0");

  h.script("FRMCDE", [&](Form& f) {
    elegir(f, "CboCom", "CE ");
    hl::type(f, "TxtRecDe", std::to_string(kProveedorEgreso));
    hl::press(f, vk::kReturn);
    elegir(f, "CboBanco", "MONEDA NACIONAL");
    EXPECT_EQ(f.text("TxtChq").value().toString(0), cheque) << "the account's next cheque";
    hl::focus(f, "Txtpaguesea");  // takes the supplier
    hl::focus(f, "TxtElaboro");
    entrar(f, "TxtCta", "513505");
    hl::focus(f, "TxtTer");  // takes the beneficiary
    hl::focus(f, "TxtCen");
    hl::type(f, "TxtCen", "10");
    hl::type(f, "TxtValor", "1000000");
    hl::type(f, "TxtConc", "ASEO OFICINAS");
    hl::click(f, "CMDADD");
    entrar(f, "TxtCta", "236525");
    hl::focus(f, "TxtTer");
    entrar(f, "TxtBPBase", "1000000");
    EXPECT_EQ(f.text("TxtValor").value(), Decimal(-40000)) << "4 % withheld";
    hl::type(f, "TxtConc", "RETENCIÓN SERVICIOS");
    hl::click(f, "CMDADD");
    const auto& t = f.grid("TABTOTAL");
    EXPECT_EQ(t.textMatrix(1, 1).find("-40,000.00") != std::string::npos, true)
        << t.textMatrix(1, 1);
    EXPECT_NE(t.textMatrix(1, 4).find("960,000.00"), std::string::npos) << t.textMatrix(1, 4);
    h.answers = {mb::kNo};  // no print
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  ASSERT_NO_FATAL_FAILURE(nuevoDesde(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCDE", "FRMCDE"));

  const std::string mov = valor("SELECT MAX(id) FROM movctb_cab_" + y +
                                " WHERE mov_origen = 'cde' AND crea_usuario = 'admin'");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_tiplin, d.lmov_cta, d.lmov_ter, d.lmov_cen, "
                  "d.lmov_debito, d.lmov_credito, IFNULL(k.lbco_num, '-')) FROM movctb_det_" +
                      y + " d LEFT JOIN movctb_bco_" + y +
                      " k ON k.lmov_id = d.lmov_id WHERE d.mov_id = ? ORDER BY d.lmov_orden",
                  {std::stoll(mov)}),
            (std::vector<std::string>{"det|513505|830114562|10|1000000.00|0.00|-",
                                      "det|236525|830114562||0.00|40000.00|-",
                                      "pag|111005|830114562||0.00|960000.00|" + cheque}));
  EXPECT_EQ(valor("SELECT puc_proxcheque FROM mae_puc WHERE empresa = 1 AND puc_ano = ? AND "
                  "puc_cod = RPAD('111005', 20, '0')",
                  {std::stoll(y)}),
            std::to_string(std::stoll(cheque) + 1));
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
