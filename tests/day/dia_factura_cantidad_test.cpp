// The day of a clerk who types a sale's quantity with a minus sign: from
// Ventas, three reams for the demo customer typed as -3. The box and the line
// show -3.000, and the save refuses the invoice by its line with nothing
// stored, numbered or signed; the line taken out and typed again as 3, the
// invoice is saved and signed, and its stock, sales row, payment, voucher
// and electronic document all say three reams sold for 85,323.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A suite of its own: the suite's database holds one day, and the demo is
// written only into a database without documents.
class DiaFacturaCantidadTest : public DiaTest {
 protected:
  // The text of the first element `nombre` of `xml`, its attributes left out.
  static std::string elemento(const std::string& xml, const std::string& nombre) {
    const auto inicio = xml.find("<" + nombre);
    if (inicio == std::string::npos) return "<ninguno>";
    const auto desde = xml.find('>', inicio) + 1;
    return xml.substr(desde, xml.find('<', desde) - desde);
  }
};

TEST_F(DiaFacturaCantidadTest, ASaleTypedNegativeIsRefusedByItsLineAndSavedOnceTypedRight) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);
  const std::string y = anio();
  const std::string existencias =
      "SELECT SUM(d.det_cantidad) FROM movinv_det_" + y + " d JOIN movinv_cab_" + y +
      " c ON c.cab_id = d.cab_id WHERE c.empresa = 1 AND c.cab_estado = 'Activo' AND "
      "d.det_cod = 'PA-001' AND d.det_bod = 1";
  const std::string antes = valor(existencias);
  const std::string facturas = "SELECT COUNT(*) FROM movinv_cab_" + y + " WHERE cab_nit = ?";

  h.script("FRMFACTURA", [&](Form& f) {
    const std::size_t inicio = h.messages.size();
    entrar(f, "TxtIDCliente", std::to_string(kCliente));
    const auto linea = [&](const char* cantidad) {
      entrar(f, "TxtCod", "PA-001");
      if (f.text("TxtBod").enabled()) entrar(f, "TxtBod", "1");
      entrar(f, "TxtCantidad", cantidad);
    };
    linea("-3");
    const std::string vista = f.text("TxtCantidad").displayText();
    EXPECT_EQ(vista.substr(vista.find_first_not_of(' ')), "-3.000");
    hl::click(f, "CMDADD");
    ASSERT_EQ(mensajes(inicio), "");
    EXPECT_EQ(f.grid("TABMOV").displayText(1, 5), "-3.000");
    // 3 x 23,900 and its VAT at 19 %, below zero.
    EXPECT_EQ(f.text("TxtTOTAL").value(), Decimal(-85323));

    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(inicio),
              "[La cantidad de la línea 1 (PA-001) es negativa: la factura no recibe "
              "devoluciones. Corrija la cantidad o registre la devolución con una nota crédito] ");
    ASSERT_TRUE(f.isOpen());
    EXPECT_EQ(valor(facturas, {kCliente}), "0");
    EXPECT_EQ(valor(existencias), antes);

    // The line taken out and typed again.
    hl::clickCell(f, "TABMOV", 1, 1);
    h.answers.push_back(mb::kYes);
    hl::click(f, "CMDRET");
    ASSERT_EQ(f.grid("TABMOV").rows(), 1) << mensajes(inicio);
    linea("3");
    hl::click(f, "CMDADD");
    EXPECT_EQ(f.text("TxtTOTAL").value(), Decimal(85323));
    const std::size_t grabacion = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(grabacion);
  });
  nuevoDesde(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBFAC", "FRMFACTURA");

  ASSERT_EQ(valor(facturas, {kCliente}), "1");
  const std::string cab =
      valor("SELECT cab_id FROM movinv_cab_" + y + " WHERE cab_nit = ?", {kCliente});
  // Three reams out of the warehouse at their cost, sold for 71,700.
  EXPECT_EQ(valor(existencias), valor("SELECT CAST(? - 3 AS DECIMAL(18, 4))", {antes}));
  EXPECT_EQ(
      valor("SELECT CONCAT_WS('|', d.det_cantidad, d.det_total < 0, v.ven_total) FROM "
            "movinv_det_" +
                y + " d JOIN movinv_ven_" + y + " v ON v.det_id = d.det_id WHERE d.cab_id = ?",
            {cab}),
      "-3.0000|1|71700.00");
  EXPECT_EQ(valor("SELECT fpg_valor FROM movinv_fpg_" + y + " WHERE cab_id = ?", {cab}),
            "85323.00");
  // The customer charged on the receivable, the sale credited.
  EXPECT_EQ(filas("SELECT CONCAT(LEFT(d.lmov_cta, 6), ' ', d.lmov_debito, ' ', d.lmov_credito) "
                  "FROM movctb_det_" +
                      y + " d JOIN movctb_cab_" + y +
                      " c ON c.id = d.mov_id WHERE c.mov_origen = 'ven' AND c.mov_origen_id = ? "
                      "AND LEFT(d.lmov_cta, 4) IN ('1305', '4135') ORDER BY d.lmov_cta",
                  {cab}),
            (std::vector<std::string>{"130505 85323.00 0.00", "413595 0.00 71700.00"}));
  // The electronic invoice accepted, of the same three reams and amount.
  EXPECT_EQ(valor("SELECT fe_dian_ok FROM movinv_cab_fe WHERE cab_id = ?", {cab}), "1");
  const std::string xml = valor("SELECT fe_xml_firmado FROM movinv_cab_fe WHERE cab_id = ?", {cab});
  EXPECT_EQ(elemento(xml, "cbc:InvoicedQuantity"), "3.0000");
  EXPECT_EQ(elemento(xml, "cbc:PayableAmount"), "85323.00");
}

}  // namespace
}  // namespace teskal::dia
