// The day of a clerk who takes a customer's order: from the logged-in
// session the sales library's order capture, opened by its name, for the
// demo customer with two lines, their delivery data and an advance in cash;
// the save numbers the order from its type, stores its lines and delivery
// row, posts the advance's cash receipt, leaves no work rows and closes the
// capture; opened again for change, the order comes back.
#include <gtest/gtest.h>

#include <string>

#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaPedidoTest : public DiaTest {};

TEST_F(DiaPedidoTest, AnOrderWithTwoLinesAndItsDeliveryData) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);
  const std::string numero =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'PD'");

  h.script("FRMENTREGA", [](Form& f) {
    hl::type(f, "TxtEntDir", "CARRERA 68 No. 13-40 BODEGA 3");
    hl::type(f, "TxtEntNom", "JULIÁN MORA");
    hl::click(f, "CMD-SALVAR");
  });
  h.script("FRMPEDIDO2", [this](Form& f) {
    const std::size_t antes = h.messages.size();
    elegir(f, "CboCom", "PD ");
    EXPECT_FALSE(f.text("TxtNum").enabled()) << "the type numbers its orders";
    entrar(f, "TxtIDProvee", std::to_string(kCliente));
    entrar(f, "txtSuc", "BOGOT");
    entrar(f, "txtVen", "80234561");
    for (const char* cantidad : {"2", "5"}) {
      entrar(f, "TxtCod", "PA-001");
      entrar(f, "TxtCantidad", cantidad);
      hl::click(f, "CMDADD");
    }
    ASSERT_EQ(mensajes(antes), "");
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);
    EXPECT_FALSE(f.text("TxtTOTAL").value().isZero());
    hl::click(f, "CMDENTA");
    // An advance received in cash with the order.
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 0, "110505"));
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 1, "10"));
    EXPECT_TRUE(hl::editCell(f, "VSFPago", 1, 2, "50000"));
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  });
  linkageFrmmovven().modo = "N";
  linkageFrmmovven().fecha = static_cast<unsigned long long>(std::stoll(anio()) * 10000 + 101);
  ASSERT_TRUE(common::callForm(*menu, "FRMPEDIDO2", "SALESDESK")) << mensajes();
  ASSERT_EQ(h.count("FRMPEDIDO2"), 1);

  const std::string cab = "movinv_cab_" + anio();
  const std::string id =
      valor("SELECT cab_id FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'PD' AND cab_num = ?",
            {numero});
  ASSERT_NE(id, "<ninguno>") << mensajes();
  EXPECT_EQ(valor("SELECT cab_nit FROM " + cab + " WHERE cab_id = ?", {id}),
            std::to_string(kCliente));
  EXPECT_EQ(valor("SELECT SUM(det_cantidad) FROM movinv_det_" + anio() + " WHERE cab_id = ?", {id}),
            "7.0000");
  EXPECT_EQ(valor("SELECT ena_nom FROM movinv_ent_" + anio() + " WHERE cab_id = ?", {id}),
            "JULIÁN MORA");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'ped'"), "0");
  EXPECT_EQ(valor("SELECT CONCAT(mov_tipo, ' ', mov_origen) FROM movctb_cab_" + anio() +
                      " WHERE empresa = 1 AND mov_origen_id = ? AND mov_origen = 'ped'",
                  {id}),
            "RC ped");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_det_" + anio() + " d JOIN movctb_cab_" + anio() +
                  " c ON c.id = d.mov_id WHERE c.mov_origen = 'ped' AND d.lmov_cta = '280505' AND "
                  "d.lmov_credito = 50000"),
            "1");
  EXPECT_EQ(valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'PD'"),
            std::to_string(std::stoll(numero) + 1));

  // The same order opened for change shows its two lines and closes clean.
  h.script("FRMPEDIDO2", [](Form& f) {
    EXPECT_EQ(f.grid("TABMOV").rows(), 3);
    EXPECT_FALSE(f.combo("CboCom").enabled());
    hl::menu(f, "MNU-SALIR");
  });
  linkageFrmmovven().modo = "M";
  linkageFrmmovven().id = static_cast<unsigned long long>(std::stoll(id));
  ASSERT_TRUE(common::callForm(*menu, "FRMPEDIDO2", "SALESDESK")) << mensajes();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'ped'"), "0");
}

}  // namespace
}  // namespace teskal::dia
