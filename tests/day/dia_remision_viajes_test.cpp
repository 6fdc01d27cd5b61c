// A day at the travel agency of the demo (company 11): the administrator
// chooses it at login, opens the sales browser from the menu and a new
// delivery note, which for a travel agency is the travel note: voucher type,
// customer and its delivery branch, the agency's branch with its zone and
// seller, an air ticket sold on behalf of the airline with a discount within
// its ceiling, and the delivery data; a customer created from the note and a
// corporate customer's price policy. SQL
// only reads the results.
#include "common/records/document_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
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
    hl::type(f, "txtSuc", "CTG");
    hl::press(f, vk::kReturn);
    EXPECT_EQ(f.label("LblNomSuc").caption(), "PRINCIPAL CARTAGENA");
    // The customer's zone came with it; the agency's is typed.
    EXPECT_EQ(f.text("Txtzon").text(), "NORTE");
    hl::focus(f, "Txtzon");
    hl::type(f, "Txtzon", "CARIB");
    hl::press(f, vk::kReturn);
    EXPECT_EQ(f.label("LblNomZon").caption(), "COSTA CARIBE");
    elegir(f, "cbomandante", "AEROLÍNEA DEL CARIBE");
    // The airline's name, then its identification at positions 101-118.
    EXPECT_EQ(common::recortar(f.combo("cbomandante").text().substr(0, 100)),
              "AEROLÍNEA DEL CARIBE S.A.");
    EXPECT_EQ(common::posiciones(f.combo("cbomandante").text(), 101, 18), "000000000900444111");
    entrar(f, "TxtCod", "TK-NAL");
    EXPECT_EQ(f.label("LblNomArt").caption(), "TIQUETE AÉREO NACIONAL");
    entrar(f, "TxtCantidad", "2");
    EXPECT_EQ(f.text("TxtValor").value().toString(2), "900000.00");
    // The note takes no discount of its own.
    EXPECT_FALSE(f.text("TxtPorDesc").visible());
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

// A customer not yet in the third parties is created from the note (the
// third parties' form opens in new mode and, saved, the customer is taken
// when the box is left again); then the agency's corporate customer, on
// credit for 30 days under its policy: the hotel night scanned by its barcode
// comes at its list price raised by the policy.
TEST_F(DiaRemisionViajesTest, ANewCustomerIsCreatedAndAPolicyRaisesTheScannedPrice) {
  auto menu = ingresarEnAgencia();
  ASSERT_TRUE(menu->isOpen());
  bool creado = false;
  h.script("PARTYFORM", [&](Form& f) {
    creado = true;
    hl::selectTab(f, "FrmTab", 0);
    elegir(f, "CBO-TIPO", "31");
    hl::type(f, "TXT-NIT", "900777888");
    hl::type(f, "TXT-RAZONS", "TURISMO ESCOLAR LOS ANDES S.A.S.");
    hl::type(f, "TXT-DIR", "CARRERA 15 No. 88-21");
    hl::type(f, "TXT-TEL", "6017778888");
    elegir(f, "CBO-PAIS", "Colombia");
    elegir(f, "CBO-CIU", "BOGOTÁ, D.C.");
    elegir(f, "CBO-MUNI", "BOGOTÁ, D.C.");
    hl::chooseIndex(f, "CBO-ZP", 0);
    hl::type(f, "TXT-EMAIL", "reservas@turismoandes.co");
    hl::click(f, "CMD-SALVAR");
  });
  bool visto = false;
  h.script("FRMREMISIONAV", [&](Form& f) {
    visto = true;
    elegir(f, "CboCom", "RV ");
    std::size_t antes = h.messages.size();
    h.answers.push_back(mb::kYes);
    entrar(f, "TxtIDCliente", "900777888");
    EXPECT_EQ(mensajes(antes).substr(0, 44), "[** No Existe el Tercero ** Desea crearlo ?]");
    EXPECT_TRUE(creado);
    EXPECT_EQ(f.focused(), &f.control("TxtIDCliente"));
    antes = h.messages.size();
    hl::press(f, vk::kReturn);
    EXPECT_EQ(f.label("LblNomProvee").caption(), "TURISMO ESCOLAR LOS ANDES S.A.S.");
    EXPECT_FALSE(f.combo("CboPol").visible());

    entrar(f, "TxtIDCliente", "900555333");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "VIAJES CORPORATIVOS DEL NORTE S.A.S.");
    ASSERT_TRUE(f.combo("CboPol").visible());
    elegir(f, "CboPol", "CREDITO 30 DIAS");
    entrar(f, "TxtDiasPol", "30");
    entrar(f, "TxtCod", "7707123450019");
    EXPECT_EQ(f.text("TxtCod").text(), "HT-CTG");
    EXPECT_EQ(f.label("LblNomArt").caption(), "NOCHE HOTEL CARTAGENA");
    // 380,000 + 2 % + 1.5 % for 30 days.
    EXPECT_EQ(f.text("TxtValUni").value().toString(2), "393300.00");
    EXPECT_EQ(mensajes(antes), "");
    hl::menu(f, "MNU-SALIR");
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_TRUE(visto) << mensajes();
  EXPECT_EQ(valor("SELECT TER_NOMBRE FROM mae_terceros WHERE TER_NIT = 900777888"),
            "TURISMO ESCOLAR LOS ANDES S.A.S.");
}

// An international ticket: its package's dialog opens from the product, the
// clerk types the passenger, the legs and the fare; the ticket becomes one
// line of the note at the ticket's total, for the airline; saved, the note
// keeps the ticket's principal.
TEST_F(DiaRemisionViajesTest, ATravelNoteWithATicketIsSavedFromTheMenu) {
  auto menu = ingresarEnAgencia();
  ASSERT_TRUE(menu->isOpen());
  h.script("FrmTiqueteA", [](Form& t) {
    EXPECT_EQ(t.grid("tabpaq").rows(), 4);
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
    hl::editCell(t, "tabpaq", 2, 5, "150000");
    EXPECT_EQ(t.text("txtTotal").value().toString(2), "2350000.00");
    hl::click(t, "CMD-SALVAR");
  });
  std::string ano = "<ninguno>";
  h.script("FRMREMISIONAV", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    elegir(f, "CboCom", "RV ");
    entrar(f, "TxtIDCliente", "900321457");
    elegir(f, "CboSucCli", "SEDE NORTE");
    hl::focus(f, "txtSuc");
    hl::type(f, "txtSuc", "CTG");
    hl::press(f, vk::kReturn);
    hl::focus(f, "Txtzon");
    hl::type(f, "Txtzon", "CARIB");
    hl::press(f, vk::kReturn);
    entrar(f, "TxtCod", "TK-INT");
    const auto& g = f.grid("TABMOV");
    ASSERT_EQ(g.rows(), 2) << mensajes(antes);
    EXPECT_EQ(g.textMatrix(1, 1), "TK-INT");
    EXPECT_EQ(g.displayText(1, 26), "AEROLÍNEA DEL CARIBE S.A.");
    EXPECT_EQ(f.text("TXTTOTIVA").value().toString(2), "0.00");
    EXPECT_EQ(f.text("TxtTOTAL").value().toString(2), "2350000.00");
    ano = valor("SELECT YEAR(tmp_fecha) FROM tmp_cabeza WHERE tmp_empresa = 11");
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(antes), "");
    EXPECT_FALSE(f.isOpen());
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FrmTiqueteA"), 1) << mensajes();
  ASSERT_NE(ano, "<ninguno>");
  const std::string cab =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + ano + " WHERE empresa = 11 AND cab_tip = 'RV'");
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(CONCAT(d.det_cod, '|', d.det_mandante, '|', v.ven_total, '|', "
            "v.ven_iva_val) ORDER BY d.det_id SEPARATOR ';') FROM movinv_det_" +
                ano + " d JOIN movinv_ven_" + ano + " v ON v.det_id = d.det_id WHERE d.cab_id = ?",
            {cab}),
      "TK-INT|900444111|2350000.00|0.00");
  EXPECT_EQ(valor("SELECT CONCAT(tmp_tkt_ruta, '|', tmp_tkt_total) FROM tmp_tkt_cab WHERE "
                  "tmp_tkt_pasid = '52987654'"),
            "BOGMAD|2350000.00");
  EXPECT_EQ(valor("SELECT pas_ap FROM av_mae_pasajeros WHERE id = '52987654'"), "MORALES");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_empresa = 11"), "0");

  // Legalised into a travel invoice, the note's line keeps its principal (in
  // its work row: the grid shows principals only on third parties' income)
  // and the ticket it was sold with: no ticket dialog opens. The ticket, a
  // service, left the note with warehouse 0: the invoice's warehouse is the
  // one typed in the dialog's column.
  const std::string numero =
      valor("SELECT TRIM(cab_num) FROM movinv_cab_" + ano + " WHERE cab_id = ?", {cab});
  h.script("FRMLEGALIZAVSTD", [&](Form& d) {
    for (auto [control, prefijo] :
         {std::pair<const char*, std::string>{"CboCom", "RV"}, {"Cbonum", numero + " "}}) {
      const auto& c = d.combo(control);
      int i = 0;
      while (i < c.listCount() && c.list(i).rfind(prefijo, 0) != 0) ++i;
      ASSERT_LT(i, c.listCount()) << control << mensajes();
      hl::chooseIndex(d, control, i);
    }
    ASSERT_EQ(d.grid("TABMOV").value(1, 10), Decimal(0));
    ASSERT_TRUE(hl::editCell(d, "TABMOV", 1, 10, "1"));
    hl::click(d, "CMD-SALVAR");
  });
  std::string lineas, totales, mandante;
  h.script("FRMFACTURAAV", [&](Form& f) {
    elegir(f, "CboCom", "FV ");
    hl::click(f, "CMDLEGALIZA");
    mandante = valor(
        "SELECT tmp_nit_mandante FROM tmp_detalle_inv WHERE tmp_cod = 'TK-INT' ORDER BY "
        "tmp_id DESC LIMIT 1");
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      lineas +=
          g.textMatrix(r, 1) + "|" + g.value(r, 9).toString(2) + "|" + g.textMatrix(r, 27) + ";";
    totales =
        f.text("TXTTOTIVA").value().toString(2) + " " + f.text("TxtTOTAL").value().toString(2);
    // Salir discards the capture without a question.
    hl::menu(f, "MNU-SALIR");
  });
  auto fac = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(fac);
  hl::click(*fac, "CMD-NUEVO");
  EXPECT_EQ(lineas, "TK-INT|0.00|;") << mensajes();
  EXPECT_EQ(mandante, "900444111");
  EXPECT_EQ(totales, "0.00 2350000.00");
  EXPECT_EQ(h.count("FrmTiqueteA"), 1);
}

}  // namespace
}  // namespace teskal::dia
