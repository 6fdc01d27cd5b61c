// The day of a clerk who invoices what was sent ahead: from Ventas, a delivery
// note of two reams for the demo customer; then a new invoice whose
// "Remisiones" button groups the customer's pending notes, the note marked
// and accepted. The invoice takes the note's line and its customer; saved,
// the note is invoiced whole and points at the invoice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaFacturaRemisionesTest : public DiaTest {};

TEST_F(DiaFacturaRemisionesTest, AnInvoiceTakesTheCustomersDeliveryNotes) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);

  std::string ano = "<ninguno>";
  std::string fecha;  // the note's day, yyyymmdd: the group's cut date
  h.script("FRMENTREGA", [](Form& f) { hl::click(f, "CMD-SALVAR"); });
  h.script("FRMREMISION", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    remisionDeDosResmas(f, "R-0003");
    ASSERT_EQ(mensajes(antes), "");
    ano = valor("SELECT YEAR(tmp_fecha) FROM tmp_cabeza WHERE tmp_modulo = 'rem'");
    fecha =
        valor("SELECT DATE_FORMAT(tmp_fecha, '%Y%m%d') FROM tmp_cabeza WHERE tmp_modulo = 'rem'");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMREMISION"), 1) << mensajes();
  ASSERT_NE(ano, "<ninguno>") << mensajes();
  const std::string nota =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + ano + " WHERE cab_tip = 'RM' AND cab_nit = ?",
            {kCliente});
  ASSERT_NE(nota, "<ninguno>");
  const std::string numeroNota =
      valor("SELECT cab_num FROM movinv_cab_" + ano + " WHERE cab_id = ?", {nota});

  h.script("FRMFACSUMAREM", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    elegir(f, "CboCom", "RM ");
    hl::focus(f, "txtFecha");
    hl::type(f, "txtFecha", fecha);
    entrar(f, "TXTNIT", std::to_string(kCliente));
    EXPECT_EQ(f.label("lblcli").caption(), "FERRETERÍA EL CONSTRUCTOR S.A.S.");
    const auto& docs = f.grid("TABMOV");
    ASSERT_EQ(docs.rows(), 2) << mensajes(antes);
    EXPECT_EQ(docs.textMatrix(1, 1), numeroNota);
    ASSERT_TRUE(hl::editCell(f, "TABMOV", 1, 4, "1"));
    EXPECT_EQ(f.label("lbldocsM").caption(), "1");
    const auto& det = f.grid("TABMOV1");
    ASSERT_EQ(det.rows(), 2);
    EXPECT_EQ(det.textMatrix(1, 0), "PA-001");
    EXPECT_EQ(det.value(1, 2), Decimal(-2));  // the notes' summed quantity, with its sign
    EXPECT_EQ(det.textMatrix(1, 4), "1");
    h.answers.push_back(mb::kYes);  // only lines with stock
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  });
  h.script("FRMFACTURA", [&](Form& f) {
    const std::size_t antes = h.messages.size();
    EXPECT_EQ(f.combo("CboCom").text().substr(0, 3), "FV ");
    hl::click(f, "CMDSUMAREM");
    ASSERT_EQ(h.count("FRMFACSUMAREM"), 1);
    ASSERT_EQ(mensajes(antes),
              "[Solo se cargarán al documento los productos con saldo disponible; desea "
              "continuar?] ");
    EXPECT_EQ(f.label("LblNomProvee").caption(), "FERRETERÍA EL CONSTRUCTOR S.A.S.");
    const auto& tabmov = f.grid("TABMOV");
    ASSERT_EQ(tabmov.rows(), 2);
    EXPECT_EQ(tabmov.textMatrix(1, 1), "PA-001");
    EXPECT_EQ(tabmov.value(1, 5), Decimal(2));
    EXPECT_FALSE(f.text("TxtTOTAL").value().isZero());
    EXPECT_EQ(f.grid("VSFPago").textMatrix(1, 0), "Crédito");
    hl::click(f, "CMD-SALVAR");
    EXPECT_FALSE(f.isOpen()) << mensajes(antes);
  });
  hl::click(*ven, "AMCBFAC");
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMFACTURA"), 1) << mensajes();
  ven->close();

  const std::string factura =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + ano + " WHERE cab_tip = 'FV' AND cab_nit = ?",
            {kCliente});
  ASSERT_NE(factura, "<ninguno>") << mensajes();
  const std::string numero =
      valor("SELECT cab_num FROM movinv_cab_" + ano + " WHERE cab_id = ?", {factura});
  // The invoice's line as the note's: two reams out of warehouse 1.
  EXPECT_EQ(filas("SELECT CONCAT(det_cod, '|', det_bod, '|', det_cantidad) FROM movinv_det_" + ano +
                      " WHERE cab_id = ?",
                  {factura}),
            (std::vector<std::string>{"PA-001|1|-2.0000"}));
  // The note's line invoiced whole, pointing at the invoice; the note closed.
  EXPECT_EQ(filas("SELECT CONCAT(det_cantidad, '|', det_cantidad_leg, '|', det_com_leg, '|', "
                  "det_num_leg) FROM movinv_det_" +
                      ano + " WHERE cab_id = ?",
                  {nota}),
            (std::vector<std::string>{"-2.0000|2.0000|FV|" + numero}));
  EXPECT_EQ(valor("SELECT cab_estado FROM movinv_cab_" + ano + " WHERE cab_id = ?", {nota}),
            "Factura");
}

}  // namespace
}  // namespace teskal::dia
