// The day of a clerk who takes an order from the sales browser: the main
// menu's sales documents, the order class, a new order for the demo customer
// with its zone and project, wallpaper sold by measures (its square metres
// from the measures dialog) and reams of paper, the engine's totals; the
// save stores the order with its measures and leaves no work rows; opened
// again from the browser, a quantity changed in the grid is saved.
#include <gtest/gtest.h>

#include <string>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaPedidoVentasTest : public DiaTest {};

TEST_F(DiaPedidoVentasTest, AnOrderWithAMeasuredLineFromTheSalesBrowser) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);
  const std::string numero =
      valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'PD'");

  // Two walls of 2.40 x 2.50: 12 square metres. The dialog opens on Enter
  // in the product box and again when the clerk leaves it for "Adicionar";
  // each time it starts blank and the clerk types the measures.
  for (int vez = 0; vez < 2; ++vez)
    h.script("frmMedidas1", [](Form& d) {
      entrar(d, "txtAncho", "2.40");
      entrar(d, "txtAlto", "2.50");
      entrar(d, "txtCanti", "2");
      EXPECT_EQ(d.text("txtM2").value().toString(2), "12.00");
      hl::click(d, "CMD-SALVAR");
    });
  std::string total;
  h.script("FRMPEDIDO", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    elegir(f, "CboCom", "PD ");
    entrar(f, "TxtIDProvee", std::to_string(kCliente));
    entrar(f, "txtSuc", "BOGOT");
    entrar(f, "txtVen", "80234561");
    entrar(f, "Txtzon", "NORTE");
    entrar(f, "TxtProy", "P001");
    EXPECT_EQ(f.label("LblNomZon").caption(), "BOGOTÁ NORTE");
    EXPECT_EQ(f.label("LblNomProy").caption(), "APERTURA SEDE NORTE");
    entrar(f, "TxtCod", "PA-010");
    EXPECT_EQ(f.text("TxtCantidad").value().toString(3), "12.000");
    hl::click(f, "CMDADD");
    EXPECT_EQ(h.count("frmMedidas1"), 2);
    entrar(f, "TxtCod", "PA-001");
    entrar(f, "TxtCantidad", "3");
    hl::click(f, "CMDADD");
    ASSERT_EQ(mensajes(antes), "") << h.messages.back().title << " " << f.grid("TABMOV").rows();
    ASSERT_EQ(f.grid("TABMOV").rows(), 3);
    const auto& t = f.grid("VSFlexTotal");
    ASSERT_GT(t.rows(), 2);
    EXPECT_EQ(t.textMatrix(t.rows() - 1, 0), "TOTAL DOCUMENTO");
    total = t.value(t.rows() - 1, 5).toString(2);
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBPED");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMPEDIDO"), 1) << mensajes();

  const std::string anio = valor("SELECT YEAR(CURDATE())");
  const std::string cab = "movinv_cab_" + anio;
  const std::string id =
      valor("SELECT cab_id FROM " + cab + " WHERE empresa = 1 AND cab_tip = 'PD' AND cab_num = ?",
            {numero});
  ASSERT_NE(id, "<ninguno>") << mensajes();

  // The order opened again from the browser: the customer's zone and the
  // lines come back (the stored project is not read back); three reams
  // become four in the grid and the change is saved.
  h.script("FRMPEDIDO", [this](Form& f) {
    const std::size_t antes = h.messages.size();
    EXPECT_EQ(f.text("Txtzon").text(), "NORTE");
    EXPECT_EQ(f.text("TxtProy").text(), "");
    const auto& g = f.grid("TABMOV");
    ASSERT_EQ(g.rows(), 3);
    const int fila = g.textMatrix(1, 1) == "PA-001" ? 1 : 2;
    EXPECT_TRUE(hl::editCell(f, "TABMOV", fila, 2, "4"));
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(antes), "[Presione Enter para Imprimir el Pedido] ");  // then printed
    EXPECT_FALSE(f.isOpen());
  });
  const auto& lista = ven->grid("tabven");
  int fila = 0;
  for (int r = 1; r < lista.rows(); ++r)
    if (std::to_string(lista.value(r, 10).toInt64()) == id) fila = r;
  ASSERT_NE(fila, 0) << "the browser lists the order";
  hl::clickCell(*ven, "tabven", fila, 1);
  hl::dblClickCell(*ven, "tabven", fila, 1);
  ASSERT_EQ(h.count("FRMPEDIDO"), 2) << mensajes();
  ven->close();
  EXPECT_EQ(valor("SELECT det_cantidad FROM movinv_det_" + anio +
                      " WHERE cab_id = ? AND det_cod = 'PA-001'",
                  {id}),
            "4.0000");
  // The zone goes into the header; the project box only into the capture.
  EXPECT_EQ(valor("SELECT CONCAT(cab_zon, '|', cab_proy) FROM " + cab + " WHERE cab_id = ?", {id}),
            "NORTE|");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(det_cod, ' ', det_cantidad) ORDER BY det_cod) FROM "
                  "movinv_det_" +
                      anio + " WHERE cab_id = ?",
                  {id}),
            "PA-001 4.0000,PA-010 12.0000");
  EXPECT_EQ(valor("SELECT CONCAT(med_ancho, ' ', med_alto, ' ', med_m2) FROM movinv_med_" + anio +
                      " WHERE cab_id = ?",
                  {id}),
            "2.4000 2.5000 12.0000");
  EXPECT_NE(total, "0.00");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'ped'"), "0");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle_med"), "0");
}

}  // namespace
}  // namespace teskal::dia
