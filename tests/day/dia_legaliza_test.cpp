// The day of a clerk whose goods came back from a customer: from Ventas, a
// delivery note of two reams for the demo customer; from the browser's return
// command, one ream back into the warehouse under the store entry. The note
// turns 'Retorno' pointing at the entry, which holds the returned ream.
// Then an order taken into an invoice in two goes, and offered no more.
#include <gtest/gtest.h>

#include <string>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaLegalizaTest : public DiaTest {};

TEST_F(DiaLegalizaTest, UnusedGoodsOfADeliveryNoteComeBack) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);

  std::string ano = "<ninguno>";
  h.script("FRMENTREGA", [](Form& f) { hl::click(f, "CMD-SALVAR"); });
  h.script("FRMREMISION", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    remisionDeDosResmas(f, "R-0002");
    ASSERT_EQ(mensajes(antes), "");
    ano = valor("SELECT YEAR(tmp_fecha) FROM tmp_cabeza WHERE tmp_modulo = 'rem'");
    h.answers.push_back(mb::kNo);  // no printout of the note
    hl::click(f, "CMD-SALVAR");
  });
  h.script("FRMRETORNAREM", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    hl::chooseIndex(f, "CboCom", 0);
    ASSERT_GE(f.combo("Cbonum").listCount(), 1) << mensajes(antes);
    hl::chooseIndex(f, "Cbonum", f.combo("Cbonum").listCount() - 1);
    ASSERT_EQ(f.grid("TABMOV").rows(), 2);
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 5, "1"));
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 6, "1"));
    hl::chooseIndex(f, "CboComRet", 0);
    h.answers.push_back(mb::kNo);  // no printout of the entry
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_NE(ano, "<ninguno>") << mensajes();
  hl::click(*ven, "CMD-LEGREM");
  ASSERT_EQ(h.count("FRMRETORNAREM"), 1) << mensajes();
  ven->close();

  const std::string nota =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + ano + " WHERE cab_tip = 'RM' AND cab_nit = ?",
            {kCliente});
  EXPECT_EQ(valor("SELECT CONCAT(cab_estado, '|', cab_leg_tip) FROM movinv_cab_" + ano +
                      " WHERE cab_id = ?",
                  {nota}),
            "Retorno|EA");
  EXPECT_EQ(valor("SELECT CONCAT(d.det_cod, '|', d.det_cantidad) FROM movinv_det_" + ano +
                      " d JOIN movinv_cab_" + ano +
                      " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'EA' AND c.cab_leg_num = "
                      "(SELECT cab_num FROM movinv_cab_" +
                      ano + " WHERE cab_id = ?)",
                  {nota}),
            "PA-001|1.0000");
}

// The demo's order PD 2 (3 AS-001, 1 PA-001 for 830114562) into an invoice
// whose customer was typed first, so the order gives it no seller: both
// lines are refused at "+", the first told and left out, the last waiting in
// the entry. The seller typed and "+": PA-001 is in. "Legalizar" again
// offers both lines whole (the order gives up its lines at the invoice's
// save): PA-001 is left out, AS-001 taken with its 3; the invoice saved takes
// the whole order. A new invoice is offered the order no more.
TEST_F(DiaLegalizaTest, AnOrderTakenInTwoGoesIsOfferedForWhatIsLeftAndThenNoMore) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  const std::string y = anio();
  const auto pedido = [](Form& d) {
    elegir(d, "CboCom", "PD");
    elegir(d, "Cbonum", "2 ");
  };
  const auto filasDialogo = [](const Form& d) {
    std::vector<std::string> v;
    const auto& g = d.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      v.push_back(g.textMatrix(r, 1) + " " + g.value(r, 4).toString(3));
    return v;
  };
  std::vector<std::vector<std::string>> ofrecidas;
  const auto tomarPedido = [&](bool sinPA) {
    h.script("FRMLEGALIZAVSTD", [&, sinPA](Form& d) {
      pedido(d);
      ofrecidas.push_back(filasDialogo(d));
      if (sinPA) {
        ASSERT_EQ(d.grid("TABMOV").textMatrix(2, 1), "PA-001");
        ASSERT_TRUE(hl::editCell(d, "TABMOV", 2, 6, "0"));
      }
      hl::click(d, "CMD-SALVAR");
    });
  };
  std::string mensajesCarga, factura;
  h.script("FRMFACTURA", [&](Form& f) {
    elegir(f, "CboCom", "FV ");
    entrar(f, "TxtIDCliente", "830114562");
    std::size_t antes = h.messages.size();
    tomarPedido(false);
    hl::click(f, "CMDLEGALIZA");
    mensajesCarga = mensajes(antes);
    EXPECT_EQ(f.grid("TABMOV").rows(), 1);
    EXPECT_EQ(f.text("TxtCod").text(), "PA-001");
    entrar(f, "txtVen", "80234561");
    hl::click(f, "CMDADD");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2) << mensajes(antes);
    antes = h.messages.size();
    tomarPedido(true);
    hl::click(f, "CMDLEGALIZA");
    EXPECT_EQ(mensajes(antes), "");
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes(antes);
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
    factura = mensajes(antes);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  EXPECT_NE(mensajesCarga.find("Faltan datos para completar la operación"), std::string::npos)
      << mensajesCarga;
  EXPECT_EQ(ofrecidas, (std::vector<std::vector<std::string>>{{"AS-001 3.000", "PA-001 1.000"},
                                                              {"AS-001 3.000", "PA-001 1.000"}}));
  EXPECT_NE(factura.find(", ha sido autorizada."), std::string::npos) << factura;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_estado, d.det_cod, d.det_cantidad_leg) FROM "
                  "movinv_det_" +
                  y + " d JOIN movinv_cab_" + y +
                  " c ON c.cab_id = d.cab_id WHERE c.cab_tip = 'PD' AND c.cab_num = '2' "
                  "ORDER BY d.det_id"),
            (std::vector<std::string>{"Factura|AS-001|3.0000", "Factura|PA-001|1.0000"}));

  // A new invoice: the order, taken whole, is not offered.
  bool ofrecido = true;
  h.script("FRMLEGALIZAVSTD", [&](Form& d) {
    elegir(d, "CboCom", "PD");
    ofrecido = false;
    const auto& c = d.combo("Cbonum");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind("2 ", 0) == 0) ofrecido = true;
    d.close();
  });
  h.script("FRMFACTURA", [&](Form& f) {
    hl::click(f, "CMDLEGALIZA");
    EXPECT_EQ(f.grid("TABMOV").rows(), 1);
    f.close();
  });
  hl::click(*ven, "CMD-NUEVO");
  ven->close();
  EXPECT_FALSE(ofrecido);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_leg l JOIN movinv_cab_" + y +
                  " c ON c.cab_id = l.leg_cab_id WHERE c.cab_tip = 'PD' AND c.cab_num = '2'"),
            "2");
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
