// The day of a treasurer who books a supplier's invoice: from the main menu,
// "Mantenimiento de comprobantes de Tesorería", payables, New: the transport
// company's freight with its cost centre, the income and VAT withholdings
// computed from their bases, owed on the suppliers' account; saved and
// printed. The voucher posts the expense, the withholdings and the payable's
// credit for what is left, with the voucher itself as its document; the
// print leaves its data file on the payable's template. Reopened from the
// browser it shows the same lines and totals.
#include <gtest/gtest.h>

#include <string>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

constexpr long long kProveedor = 901245873;

class DiaCxpTest : public DiaTest {};

TEST_F(DiaCxpTest, ATreasurerBooksAPayableWithTwoWithholdingsPrintsAndReopensIt) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const auto informes = datosDeInformes().size();

  h.script("FRMCXP", [&](Form& f) {
    elegir(f, "CboCom", "CP ");
    EXPECT_EQ(f.check("ChkNumAuto").value(), 1);
    hl::type(f, "TxtRecDe", std::to_string(kProveedor));
    hl::press(f, vk::kReturn);
    elegir(f, "CboCXC", "PROVEEDORES NACIONALES");
    entrar(f, "TxtCta", "513505");
    hl::focus(f, "TxtTer");  // takes the supplier
    hl::focus(f, "TxtCen");
    hl::type(f, "TxtCen", "10");
    hl::type(f, "TxtValor", "1000000");
    hl::type(f, "TxtConc", "FLETES DEL MES");
    hl::click(f, "CMDADD");
    entrar(f, "TxtCta", "236525");
    hl::focus(f, "TxtTer");
    entrar(f, "TxtBPBase", "1000000");
    EXPECT_EQ(f.text("TxtValor").value(), Decimal(-40000)) << "4 % withheld";
    hl::type(f, "TxtConc", "RETENCIÓN SERVICIOS");
    hl::click(f, "CMDADD");
    entrar(f, "TxtCta", "236705");
    hl::focus(f, "TxtTer");
    entrar(f, "TxtBPBase", "190000");
    EXPECT_EQ(f.text("TxtValor").value(), Decimal(-28500)) << "15 % of the VAT withheld";
    hl::type(f, "TxtConc", "IVA RETENIDO");
    hl::click(f, "CMDADD");
    const auto& t = f.grid("TABTOTAL");
    EXPECT_NE(t.textMatrix(1, 1).find("-40,000.00"), std::string::npos) << t.textMatrix(1, 1);
    EXPECT_NE(t.textMatrix(1, 2).find("-28,500.00"), std::string::npos) << t.textMatrix(1, 2);
    EXPECT_NE(t.textMatrix(1, 4).find("931,500.00"), std::string::npos) << t.textMatrix(1, 4);
    h.answers = {mb::kYes};  // printed
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  ASSERT_NO_FATAL_FAILURE(nuevoDesde(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCXP", "FRMCXP"));

  const std::string mov = valor("SELECT MAX(id) FROM movctb_cab_" + y +
                                " WHERE mov_origen = 'cxp' AND crea_usuario = 'admin'");
  const std::string num =
      valor("SELECT TRIM(mov_num) FROM movctb_cab_" + y + " WHERE id = ?", {std::stoll(mov)});
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', d.lmov_tiplin, d.lmov_cta, d.lmov_ter, d.lmov_cen, "
            "d.lmov_debito, d.lmov_credito, IFNULL(CONCAT(TRIM(o.ldoc_tipdoc), ' ', "
            "TRIM(o.ldoc_num)), '-')) FROM movctb_det_" +
                y + " d LEFT JOIN movctb_doc_" + y +
                " o ON o.lmov_id = d.lmov_id WHERE d.mov_id = ? ORDER BY d.lmov_orden, d.lmov_id",
            {std::stoll(mov)}),
      (std::vector<std::string>{"det|513505|901245873|10|1000000.00|0.00|-",
                                "det|236525|901245873||0.00|40000.00|-",
                                "det|236705|901245873||0.00|28500.00|-",
                                "pag|220505|901245873||0.00|931500.00|CP " + num}));
  EXPECT_EQ(datosDeInformes().size(), informes + 1) << "the payable printed";

  // Reopened from the browser: the same lines, totals and payable account.
  h.script("FRMCXP", [&](Form& f) {
    EXPECT_EQ(f.grid("TABMOV").rows(), 4);
    EXPECT_NE(f.grid("TABTOTAL").textMatrix(1, 4).find("931,500.00"), std::string::npos);
    EXPECT_EQ(f.combo("CboCXC").text().substr(0, 22), "PROVEEDORES NACIONALES");
    EXPECT_EQ(f.text("TxtNum").text(), num);
    f.close();
  });
  auto tes = escritorioEn(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCXP");
  ASSERT_TRUE(tes) << mensajes();
  const auto& g = tes->grid("TABMOV");
  int fila = 0;
  for (int i = 1; i < g.rows(); ++i)
    if (g.value(i, 7).toInt64() == std::stoll(mov)) fila = i;
  ASSERT_GT(fila, 0) << mensajes();
  hl::clickCell(*tes, "TABMOV", fila, 0);
  hl::click(*tes, "CMD-EDITAR");
  EXPECT_EQ(h.count("FRMCXP"), 2);
  tes->close();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_" + y + " WHERE mov_id = ?", {std::stoll(mov)}),
            "4");
  menu->close();
}

// The travel agency books an airline's invoice the same way: its payable
// type, its expense with its cost centre and the services withholding on
// the base, owed on the suppliers' account.
TEST_F(DiaCxpTest, TheAgencyBooksAnAirlinesInvoiceWithItsWithholding) {
  constexpr long long kAerolinea = 900444111;
  auto menu = ingresarEn("11");
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();

  h.script("FRMCXP", [&](Form& f) {
    ASSERT_NO_FATAL_FAILURE(elegir(f, "CboCom", "CP "));
    hl::type(f, "TxtRecDe", std::to_string(kAerolinea));
    hl::press(f, vk::kReturn);
    elegir(f, "CboCXC", "PROVEEDORES NACIONALES");
    entrar(f, "TxtCta", "513505");
    hl::focus(f, "TxtTer");
    hl::focus(f, "TxtCen");
    hl::type(f, "TxtCen", "10");
    hl::type(f, "TxtValor", "1000000");
    hl::type(f, "TxtConc", "SERVICIOS DE VIGILANCIA");
    hl::click(f, "CMDADD");
    entrar(f, "TxtCta", "236525");
    hl::focus(f, "TxtTer");
    entrar(f, "TxtBPBase", "1000000");
    EXPECT_EQ(f.text("TxtValor").value(), Decimal(-40000)) << "4 % withheld";
    hl::type(f, "TxtConc", "RETENCIÓN SERVICIOS");
    hl::click(f, "CMDADD");
    EXPECT_NE(f.grid("TABTOTAL").textMatrix(1, 4).find("960,000.00"), std::string::npos)
        << f.grid("TABTOTAL").textMatrix(1, 4);
    h.answers = {mb::kNo};  // not printed
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  ASSERT_NO_FATAL_FAILURE(nuevoDesde(*menu, "MNU-MOVTES", "FRMMOVTES", "AMCBCXP", "FRMCXP"));

  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.mov_tipo, d.lmov_tiplin, d.lmov_cta, d.lmov_ter, "
                  "d.lmov_cen, d.lmov_debito, d.lmov_credito) FROM movctb_cab_" +
                  y + " c JOIN movctb_det_" + y +
                  " d ON d.mov_id = c.id WHERE c.empresa = 11 AND c.mov_origen = 'cxp' "
                  "ORDER BY d.lmov_orden, d.lmov_id"),
            (std::vector<std::string>{"CP|det|513505|900444111|10|1000000.00|0.00",
                                      "CP|det|236525|900444111||0.00|40000.00",
                                      "CP|pag|220505|900444111||0.00|960000.00"}));
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
