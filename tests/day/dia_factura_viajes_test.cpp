// A day at the travel agency of the demo (company 11): the administrator
// chooses it at login, opens the sales browser from the menu and a new
// invoice, which for a travel agency is the travel invoice; "Legalizar"
// takes the delivery note of the demo (two tickets sold for the airline, two
// hotel nights) with its customer and delivery data, and a hotel night's
// quantity is changed in the grid; an international ticket is captured in its
// dialog and added, and the hotel line removed, the totals following each
// step. SQL only reads the results.
#include "common/records/document_records.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaFacturaViajesTest : public DiaTest {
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

TEST_F(DiaFacturaViajesTest, ADeliveryNoteOfTheAgencyIsLegalisedIntoATravelInvoice) {
  auto menu = ingresarEnAgencia();
  ASSERT_TRUE(menu->isOpen());
  h.script("FRMLEGALIZAVSTD", [&](Form& d) {
    for (auto [control, prefijo] :
         {std::pair<const char*, std::string>{"CboCom", "RV"}, {"Cbonum", "1 "}}) {
      const auto& c = d.combo(control);
      int i = 0;
      while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
      ASSERT_LT(i, c.listCount()) << control << mensajes();
      hl::chooseIndex(d, control, i);
    }
    ASSERT_EQ(d.grid("TABMOV").rows(), 3) << mensajes();
    hl::click(d, "CMD-SALVAR");
  });
  h.script("FrmTiqueteA", [](Form& t) {
    elegir(t, "Cbogds", "AMADEUS");
    elegir(t, "CboProv", "AEROLÍNEA DEL CARIBE");
    entrar(t, "txttk-pasid", "52987654");
    hl::type(t, "txttk-pasap", "MORALES");
    hl::type(t, "txttk-pasno", "LAURA");
    hl::focus(t, "tabruta");
    hl::keyUp(t, 45);
    EXPECT_TRUE(hl::editCell(t, "tabruta", 1, 0, "BOG"));
    EXPECT_TRUE(hl::editCell(t, "tabruta", 1, 1, "MAD"));
    hl::editCell(t, "tabpaq", 1, 5, "2000000");
    hl::click(t, "CMD-SALVAR");
  });
  bool visto = false;
  std::string lineas, totales;
  h.script("FRMFACTURAAV", [&](Form& f) {
    visto = true;
    const std::size_t antes = h.messages.size();
    EXPECT_EQ(f.caption(), "Captura Facturas de Venta");
    elegir(f, "CboCom", "FV ");
    hl::click(f, "CMDLEGALIZA");
    EXPECT_EQ(mensajes(antes), "");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    const auto& g = f.grid("TABMOV");
    ASSERT_EQ(g.rows(), 3) << mensajes(antes);
    EXPECT_EQ(g.textMatrix(1, 1), "TK-NAL");
    EXPECT_EQ(g.value(1, 28).toInt64(), 1);  // sold for a third party
    EXPECT_EQ(g.textMatrix(2, 1), "HT-CTG");
    // One night less, changed in the grid.
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 2, 5, "1"));
    EXPECT_EQ(g.value(2, 12).toString(2), "380000.00");
    // HT-CTG's 380,000 and its VAT.
    EXPECT_EQ(f.text("TxtTOTAL").value().toString(2), "1352200.00");
    // The ticket: its dialog, then the fare typed as the line's price.
    entrar(f, "TxtCod", "TK-INT");
    EXPECT_EQ(h.count("FrmTiqueteA"), 1) << mensajes(antes);
    entrar(f, "TxtCantidad", "1");
    entrar(f, "TxtValUni", "2000000");
    hl::click(f, "CMDADD");
    ASSERT_EQ(g.rows(), 4) << mensajes(antes);
    EXPECT_EQ(f.text("TxtTOTAL").value().toString(2), "3352200.00");
    // The hotel night taken out: the ticket lines alone.
    hl::clickCell(f, "TABMOV", 2, 1);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMDRET");
    ASSERT_EQ(g.rows(), 3) << mensajes(antes);
    EXPECT_EQ(mensajes(antes), "[Está seguro de eliminar el registro ?] ");
    totales = f.text("TXTSUBTOT").value().toString(2) + " " +
              f.text("TXTTOTIVA").value().toString(2) + " " +
              f.text("TxtTOTAL").value().toString(2);
    lineas = valor(
        "SELECT GROUP_CONCAT(CONCAT(tmp_cod, '|', tmp_cantidad, '|', tmp_valort, '|', "
        "tmp_leg_det_id) ORDER BY tmp_id_det SEPARATOR ';') FROM tmp_detalle_inv WHERE tmp_id = ?",
        {static_cast<long long>(f.text("TxtTmpId").value().toInt64())});
    // Salir discards the capture without a question.
    hl::menu(f, "MNU-SALIR");
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_TRUE(visto) << mensajes();
  EXPECT_EQ(lineas, "TK-NAL|2.0000|900000.00|9721;TK-INT|1.0000|2000000.00|0");
  EXPECT_EQ(totales, "2900000.00 0.00 2900000.00");
  EXPECT_EQ(lkEntregarA().contacto.trimmed(), "MARTA ROJAS");
  // Nothing is left of the capture once it is closed.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 11"), "0");
}

}  // namespace
}  // namespace teskal::dia
