// A day at the travel agency of the demo (company 11): the administrator
// chooses it at login, opens the sales browser from the menu and a new
// delivery note, which for a travel agency is the travel note: voucher type,
// customer and its delivery branch, the agency's branch with its zone and
// seller, an air ticket sold on behalf of the airline with a discount within
// its ceiling, and the delivery data. SQL
// only reads the results.
#include "common/document_records.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaRemisionViajesTest : public DiaTest {
 protected:
  std::shared_ptr<MNUCTB> ingresarEnAgencia() {
    h.script("FRMPWD", [this](Form& f) { entrarComoAdmin(f); });
    h.script("FRMLEMP", [](Form& f) {
      const auto& g = f.grid("TABMOV");
      for (int i = 1; i < g.rows(); ++i)
        if (g.textMatrix(i, 0) == "11") hl::clickCell(f, "TABMOV", i, 1);
      hl::click(f, "CMD-MANTENER");
    });
    auto menu = std::make_shared<MNUCTB>();
    h.show(menu);
    EXPECT_TRUE(menu->isOpen()) << mensajes();
    EXPECT_EQ(linkageEmpresa().codigo.value(), 11u);
    return menu;
  }
};

TEST_F(DiaRemisionViajesTest, ATravelNoteWithItsPrincipalDiscountAndDeliveryData) {
  auto menu = ingresarEnAgencia();
  ASSERT_TRUE(menu->isOpen());
  h.script("FRMENTREGA", [](Form& f) {
    EXPECT_EQ(f.text("TxtEntEmp").text(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    hl::type(f, "TxtEntNom", "MARTA ROJAS");
    hl::click(f, "CMD-SALVAR");
  });
  bool visto = false;
  h.script("FRMREMISIONAV", [&](Form& f) {
    visto = true;
    const std::size_t antes = h.messages.size();
    EXPECT_EQ(f.caption(), "Remisión a Cliente");
    elegir(f, "CboCom", "RV ");
    entrar(f, "TxtIDCliente", "900321457");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    ASSERT_TRUE(f.combo("CboSucCli").visible());
    elegir(f, "CboSucCli", "SEDE NORTE");
    hl::focus(f, "txtSuc");
    f.text("txtSuc").setText("CTG");
    hl::press(f, vk::kReturn);
    EXPECT_EQ(f.label("LblNomSuc").caption(), "PRINCIPAL CARTAGENA");
    // The customer's zone came with it; the agency's is typed.
    EXPECT_EQ(f.text("Txtzon").text(), "NORTE");
    hl::focus(f, "Txtzon");
    f.text("Txtzon").setText("CARIB");
    hl::press(f, vk::kReturn);
    EXPECT_EQ(f.label("LblNomZon").caption(), "COSTA CARIBE");
    elegir(f, "cbomandante", "AEROLÍNEA DEL CARIBE");
    EXPECT_EQ(f.combo("cbomandante").text().substr(f.combo("cbomandante").text().size() - 18),
              "000000000900444111");
    entrar(f, "TxtCod", "TK-NAL");
    EXPECT_EQ(f.label("LblNomArt").caption(), "TIQUETE AÉREO NACIONAL");
    entrar(f, "TxtCantidad", "2");
    EXPECT_EQ(f.text("TxtValor").value().toString(2), "900000.00");
    entrar(f, "TxtPorDesc", "4");  // within the ticket's 5 %
    EXPECT_EQ(f.text("TxtValDesc").value().toString(0), "36000");
    hl::click(f, "CMDENTA");
    EXPECT_EQ(mensajes(antes), "");
    hl::menu(f, "MNU-SALIR");
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_TRUE(visto) << mensajes();
  EXPECT_EQ(h.count("FrmAutoriza"), 0);
  EXPECT_EQ(lkEntregarA().contacto.trimmed(), "MARTA ROJAS");
  EXPECT_EQ(lkEntregarA().cliente.value(), 900321457u);
  // Nothing is left of the capture once it is closed.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 11"), "0");
}

}  // namespace
}  // namespace teskal::dia
