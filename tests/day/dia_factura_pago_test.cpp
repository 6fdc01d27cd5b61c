// The day of a clerk who sells on instalments: from Ventas, an invoice of
// reams for the demo customer, its line spread over two transport contracts,
// delivered at the customer's warehouse and financed with a down payment and
// two monthly instalments; saved, it is signed and accepted, and the preview
// starts. The saved invoice holds its payment rows, terms, delivery and
// distribution.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A suite of its own: the suite's database holds one day, and the demo is
// written only into a database without documents.
class DiaFacturaPagoTest : public DiaTest {};

TEST_F(DiaFacturaPagoTest, AnInvoiceFinancedDeliveredAndSpreadOverTwoProjects) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);
  const std::string y = anio();

  // The distribution: two contracts from the search, 40,000 and 31,700.
  for (const char* proyecto : {"P002", "P003"})
    h.script("SEEKFORM", [proyecto](Form& f) {
      seekformSalida().tipo = "PROY";
      seekformSalida().codigo = proyecto;
      f.close();
    });
  h.script("FRMSmandato1", [this](Form& f) {
    hl::focus(f, "TABMOV");
    hl::press(f, vk::kInsert);
    hl::press(f, vk::kInsert);
    ASSERT_EQ(f.grid("TABMOV").rows(), 3) << mensajes();
    EXPECT_EQ(f.grid("TABMOV").textMatrix(1, 1), "281505");
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 4, "40000"));
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 2, 4, "31700"));
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes();
  });
  h.script("FRMENTREGA", [](Form& f) {
    EXPECT_EQ(f.text("TxtEntEmp").text(), "FERRETERÍA EL CONSTRUCTOR S.A.S.");
    hl::type(f, "TxtEntDir", "CARRERA 68 No. 13-40 BODEGA 3");
    hl::type(f, "TxtEntNom", "JULIÁN MORA");
    hl::click(f, "CMD-SALVAR");
  });
  // 85,323 to pay: 25,323 now and two instalments of 30,000.
  h.script("FRMFACFINANCIADO", [](Form& f) {
    EXPECT_EQ(f.text("TXT-TOTALFAC").value(), Decimal(85323));
    for (auto [caja, valor] : {std::pair{"TXT-VALORINI", "25323"}, {"TXT-CUOTAS", "2"}}) {
      hl::focus(f, caja);
      hl::type(f, caja, valor);
      hl::press(f, vk::kReturn);
    }
    hl::click(f, "BTN-CALCULAR");
    EXPECT_EQ(f.text("TXT-CUOTA").value(), Decimal(30000));
    hl::click(f, "BTN-ACEPTAR");
  });
  h.script("FRMFACTURA", [this](Form& f) {
    const std::size_t antes = h.messages.size();
    entrar(f, "TxtIDCliente", std::to_string(kCliente));
    entrar(f, "TxtCod", "PA-001");
    if (f.text("TxtBod").enabled()) entrar(f, "TxtBod", "1");
    entrar(f, "TxtCantidad", "3");
    hl::click(f, "CMDADD");
    ASSERT_EQ(mensajes(antes), "");
    hl::clickCell(f, "TABMOV", 1, 1);
    h.popupChoices.push_back("mnuModProy");
    hl::mouseUp(f, "TABMOV", mouse::kRight);
    EXPECT_EQ(h.count("FRMSmandato1"), 1);
    hl::click(f, "CMDENTA");
    hl::click(f, "CmdFinanciar");
    const auto& pago = f.grid("VSFPago");
    ASSERT_EQ(pago.rows(), 4) << mensajes(antes);
    EXPECT_EQ(pago.textMatrix(1, 0) + " " + pago.textMatrix(2, 0) + " " + pago.textMatrix(3, 0),
              "Contado Crédito Crédito");
    EXPECT_EQ(f.text("TxtTOTALREC").value(), Decimal(85323));
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMFACTURA"), 1);
  ven->close();

  const std::string cab =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + y + " WHERE cab_tip = 'FV' AND cab_nit = ?",
            {kCliente});
  ASSERT_NE(cab, "<ninguno>");
  EXPECT_EQ(
      valor("SELECT LEFT(cab_forma_pago, 17) FROM movinv_cab_" + y + " WHERE cab_id = ?", {cab}),
      "1       25323   2");
  EXPECT_EQ(filas("SELECT CONCAT(fpg_fpago, '|', fpg_valor) FROM movinv_fpg_" + y +
                      " WHERE cab_id = ? ORDER BY fpg_id",
                  {cab}),
            (std::vector<std::string>{"Contado|25323.00", "Crédito|30000.00", "Crédito|30000.00"}));
  // The delivery data stored as the dialog's record holds them, at full width.
  EXPECT_EQ(valor("SELECT CONCAT(RTRIM(ena_dir), ' / ', RTRIM(ena_nom), ' ', LENGTH(ena_dir)) "
                  "FROM movinv_ent_" +
                      y + " WHERE cab_id = ?",
                  {cab}),
            "CARRERA 68 No. 13-40 BODEGA 3 / JULIÁN MORA 100");
  EXPECT_EQ(filas("SELECT CONCAT(man_proy, '|', man_ter, '|', man_valor) FROM movinv_man_" + y +
                      " WHERE cab_id = ? ORDER BY man_proy",
                  {cab}),
            (std::vector<std::string>{"P002|900321457|40000.00", "P003|830114562|31700.00"}));
}

}  // namespace
}  // namespace teskal::dia
