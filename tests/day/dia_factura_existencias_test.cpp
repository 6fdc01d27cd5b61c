// The day of a clerk who sells more paper than the warehouse holds: from
// Ventas, the demo's reams (PA-001, which controls its stock) for the demo
// customer, the warehouse typed and left by Tab, as a person leaves a box.
// The line beyond the stock is refused at "+" with the stock's balance, and
// nothing is stored, signed or sent; the whole balance is then sold,
// at the stock's average cost, and the warehouse is left with none.
#include <gtest/gtest.h>

#include <string>

#include "platform/records/mask.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaFacturaExistenciasTest : public DiaTest {};

TEST_F(DiaFacturaExistenciasTest, ALineBeyondTheStockIsRefusedAndTheBalanceSellsAtItsAverage) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);
  const std::string y = anio();
  // The stock of the reams in warehouse 1 and its value, as the stock card
  // counts the stored documents that move stock.
  const std::string kardex =
      " FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
      " c ON c.cab_id = d.cab_id JOIN mae_comprobantes t ON t.empresa = c.empresa AND "
      "t.com_cod = c.cab_tip WHERE c.empresa = 1 AND c.cab_estado IN ('Activo', 'Retorno', "
      "'Factura') AND (t.com_inv = 1 OR t.com_fac = 1 OR t.com_rem = 1 OR t.com_not = 1) AND "
      "d.det_de_remision = 0 AND d.det_cod = 'PA-001' AND d.det_bod = 1";
  const Decimal saldo = Decimal::parse(valor("SELECT SUM(d.det_cantidad)" + kardex)).value();
  const Decimal valorSaldo =
      Decimal::parse(valor("SELECT SUM(d.det_total) - SUM(d.det_desc_val)" + kardex)).value();
  ASSERT_GT(saldo, Decimal(0));
  const std::string facturas = "SELECT COUNT(*) FROM movinv_cab_" + y + " WHERE cab_nit = ?";
  const std::string registros = "SELECT COUNT(*) FROM movinv_cab_fe";
  const std::string firmados = valor(registros);

  h.script("FRMFACTURA", [&](Form& f) {
    entrar(f, "TxtIDCliente", std::to_string(kCliente));
    const auto linea = [&](const std::string& cantidad) {
      entrar(f, "TxtCod", "PA-001");
      hl::focus(f, "TxtBod");
      hl::type(f, "TxtBod", "1");
      hl::press(f, vk::kTab);
      entrar(f, "TxtCantidad", cantidad);
    };
    const std::size_t inicio = h.messages.size();
    linea((saldo + Decimal(1)).toString(0));
    hl::click(f, "CMDADD");
    EXPECT_EQ(mensajes(inicio), "[Cantidad Insuficiente. Saldo actual = " +
                                    records::formatMask(saldo, "--,---,---,---,--9.99") + "] ");
    EXPECT_EQ(f.grid("TABMOV").rows(), 1) << "no line taken";
    EXPECT_EQ(valor(facturas, {kCliente}), "0");
    EXPECT_EQ(valor(registros), firmados);

    // The whole balance passes.
    const std::size_t exacta = h.messages.size();
    linea(saldo.toString(0));
    hl::click(f, "CMDADD");
    ASSERT_EQ(mensajes(exacta), "");
    ASSERT_EQ(f.grid("TABMOV").rows(), 2);
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(exacta);
  });
  nuevoDesde(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC", "FRMFACTURA");

  ASSERT_EQ(valor(facturas, {kCliente}), "1");
  const std::string cab =
      valor("SELECT cab_id FROM movinv_cab_" + y + " WHERE cab_nit = ?", {kCliente});
  EXPECT_EQ(valor("SELECT SUM(d.det_cantidad)" + kardex), "0.0000");
  // The line leaves at the stock's average, its value over its quantity cut
  // to the cent, as the line's check read it.
  const Decimal promedio = valorSaldo.div(saldo, 6).truncate(2);
  EXPECT_EQ(valor("SELECT det_cosuni FROM movinv_det_" + y + " WHERE cab_id = ?", {cab}),
            promedio.toString(4));
  EXPECT_EQ(valor("SELECT fe_dian_ok FROM movinv_cab_fe WHERE cab_id = ?", {cab}), "1");
}

}  // namespace
}  // namespace teskal::dia
