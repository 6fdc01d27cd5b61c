// The payment forms of a station sale: the rows as loaded (the station's, or
// the sale's default payment proposed), what may be edited, Insert and
// Delete with their totals, and the save: refused while the totals differ
// or an amount is not above zero, and written whole or not at all.
#include "fuel/frmpidepago.h"

#include <gtest/gtest.h>

#include "fuel/eds_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::fuel::testing {
namespace {

class PagoTest : public EdsTest {
 protected:
  void SetUp() override {
    EdsTest::SetUp();
    root().execute(
        "INSERT INTO eds_sales_cab (empresa, id, date_sale, total, default_payment_code, "
        "default_payment_name, default_payment_value) VALUES "
        "(1, 201, '2026-06-17 08:00:00', 50000, 'EF', 'EFECTIVO', 50000), "
        "(1, 202, '2026-06-17 09:00:00', 70000, 'EF', 'EFECTIVO', 70000)");
    root().execute(
        "INSERT INTO eds_sales_pagos (empresa, id, sale_id, value, code, name) VALUES "
        "(1, 9001, 201, 30000, 'EF', 'EFECTIVO'), (1, 9002, 201, 20000, 'TC', 'TARJETA')");
    root().execute(
        "INSERT INTO eds_cuentas_fpago VALUES (1, 'EF', 'EFECTIVO', '110505'), "
        "(1, 'TC', 'TARJETA', '111005'), (2, 'OT', 'OTRA EMPRESA', '110505')");
  }

  std::shared_ptr<forms::Form> dialogo(std::uint64_t venta) {
    linkageFormaPago().venta = venta;
    auto r = h.open("FRMPIDEPAGO", "FUELDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  std::string pagos(int venta) {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(value, ' ', code) ORDER BY teskalid) FROM eds_sales_pagos "
        "WHERE empresa = 1 AND sale_id = ?",
        {venta});
  }

  // The amount a total's label shows, "$50,000.00" read as 50000.00.
  static std::string total(forms::Form& f, const char* n) {
    std::string cifras;
    for (char c : f.label(n).caption())
      if ((c >= '0' && c <= '9') || c == '.') cifras += c;
    return cifras;
  }
};

TEST_F(PagoTest, OpensTheStationsRowsAndMovesAmountsBetweenThem) {
  auto f = dialogo(201);
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.textMatrix(1, 6), "EDS");
  EXPECT_EQ(g.value(1, 1).toInt64(), 9001);
  // Every company's payment forms: the list has no company condition.
  EXPECT_EQ(g.colComboList(4), "#EF;EFECTIVO-110505|#OT;OTRA EMPRESA-110505|#TC;TARJETA-111005");
  const std::string mostrado = f->label("lblTot2").caption();
  EXPECT_EQ(mostrado.substr(mostrado.find_first_not_of(' ')), "$50,000.00");
  EXPECT_EQ(total(*f, "lblTot2"), "50000.00");
  EXPECT_EQ(total(*f, "lblTot3"), "50000.00");
  // Only the amount and the payment form take typing.
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 0, "7"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 6, "x"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 3, "10000"));
  EXPECT_EQ(total(*f, "lblTot3"), "30000.00");
  // Not adding up: nothing written, the dialog stays.
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El total de pagos no puede ser difrente al total del comprobante");
  EXPECT_TRUE(f->isOpen());
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 3, "40000"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(pagos(201), "10000.00 EF,40000.00 TC");
}

// A list longer than a joined text of 1000 characters keeps every form.
TEST_F(PagoTest, EveryPaymentFormIsOfferedHoweverLongTheList) {
  for (int i = 0; i < 40; ++i)
    root().execute(
        "INSERT INTO eds_cuentas_fpago VALUES (1, ?, ?, '110505')",
        {"Z" + std::to_string(i), "ZONA DE PAGO CON UN NOMBRE LARGO " + std::to_string(i)});
  auto f = dialogo(201);
  const std::string lista = f->grid("TABMOV").colComboList(4);
  EXPECT_GT(lista.size(), 1000u);
  // The last by name closes the list, whole.
  const std::string ultima = "|#Z9;ZONA DE PAGO CON UN NOMBRE LARGO 9-110505";
  EXPECT_EQ(lista.substr(lista.size() - ultima.size()), ultima);
}

TEST_F(PagoTest, InsertAddsARowDeleteTakesOnlyAnAddedOneAway) {
  auto f = dialogo(201);
  auto& g = f->grid("TABMOV");
  hl::clickCell(*f, "TABMOV", 1, 3);
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, forms::vk::kDelete);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "El registro ha sido generado en EDS, No se puede eliminar, puede modificar su valor "
            "y/o forma de pago");
  EXPECT_EQ(g.rows(), 3);
  hl::keyUp(*f, forms::vk::kInsert);
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(3, 6), "Teskal");
  EXPECT_EQ(g.value(3, 2).toInt64(), 201);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 3, "5000"));
  EXPECT_EQ(total(*f, "lblTot3"), "55000.00");
  hl::clickCell(*f, "TABMOV", 3, 3);
  hl::keyUp(*f, forms::vk::kDelete);
  EXPECT_EQ(g.rows(), 3);
  EXPECT_EQ(total(*f, "lblTot3"), "50000.00");
  // Moving an amount to a new row, then saving: the new row is stored.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 3, "15000"));
  hl::keyUp(*f, forms::vk::kInsert);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 3, "5000"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 4, "EF"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(pagos(201), "30000.00 EF,15000.00 TC,5000.00 EF");
}

TEST_F(PagoTest, ASaleWithoutPaymentsIsProposedItsDefaultOne) {
  auto f = dialogo(202);
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.value(1, 0).toInt64(), 0);
  EXPECT_EQ(g.textMatrix(1, 6), "EDS");
  EXPECT_EQ(total(*f, "lblTot2"), "70000.00");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(pagos(202), "70000.00 EF");
}

TEST_F(PagoTest, AFailureTheServerDidNotAnswerEndsTheLoadingAnyOtherGoesOn) {
  const struct {
    const char* nombre;
    const char* preparar;  // what makes the loading fail
    const char* deshacer;
    const char* error;    // the message's ending
    int filas;            // data rows shown
    const char* totales;  // lblTot2|lblTot3
  } casos[] = {
      // A station id no whole number of the program holds: read on the
      // client, the loading ends with the rows read before it, untotalled.
      {"un campo ilegible",
       "INSERT INTO eds_sales_pagos (empresa, id, sale_id, value, code, name) VALUES "
       "(1, 18446744073709551615, 201, 5000, 'EF', 'EFECTIVO')",
       "DELETE FROM eds_sales_pagos WHERE id = 18446744073709551615", "-  Error No. ", 2,
       "0.00|0.00"},
      // The server refuses the query: the loading goes on with the sale's
      // default payment, and totals it.
      {"una consulta rechazada", "ALTER TABLE eds_sales_pagos RENAME COLUMN name TO nombre_prueba",
       "ALTER TABLE eds_sales_pagos RENAME COLUMN nombre_prueba TO name", "-  Error Id. ", 1,
       "50000.00|50000.00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute(c.preparar);
    auto f = dialogo(201);
    root().execute(c.deshacer);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_NE(h.messages[0].text.find(c.error), std::string::npos) << h.messages[0].text;
    EXPECT_EQ(f->grid("TABMOV").rows(), c.filas + 1);
    EXPECT_EQ(total(*f, "lblTot2") + "|" + total(*f, "lblTot3"), c.totales);
    h.messages.clear();
    f->close();
  }
}

// A row added and left at 0 without payment form is stored as it stands.
TEST_F(PagoTest, AnAddedRowOfZeroIsStoredAsItStands) {
  auto f = dialogo(201);
  hl::clickCell(*f, "TABMOV", 1, 3);
  hl::keyUp(*f, forms::vk::kInsert);
  ASSERT_EQ(f->grid("TABMOV").rows(), 4);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(pagos(201), "30000.00 EF,20000.00 TC,0.00 ");
}

TEST_F(PagoTest, ANegativeAmountOrAFailureWritesNothing) {
  auto f = dialogo(201);
  // A negative amount that keeps the totals equal.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 3, "60000"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 3, "-10000"));
  EXPECT_EQ(total(*f, "lblTot3"), "50000.00");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El valor no puede ser negativo");
  EXPECT_EQ(pagos(201), "30000.00 EF,20000.00 TC");
  // The second row's write fails: the first is not kept either.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 3, "25000"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 3, "25000"));
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE UPDATE ON eds_sales_pagos FOR EACH ROW "
      "IF NEW.id = 9002 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; "
      "END IF");
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(pagos(201), "30000.00 EF,20000.00 TC");
}

TEST_F(PagoTest, TheDeskOpensItOnTheCurrentSaleOnly) {
  auto f = escritorio();
  hl::clickNode(*f, "tvMenu", "IMP-SAL");
  hl::click(*f, "CMD-EJECUTA");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  hl::setup::current(g, 0, 0);  // the title row, as before any click; no click reaches it
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnufpago");
  EXPECT_EQ(h.count("FRMPIDEPAGO"), 0);
  std::uint64_t pedida = 0;
  h.script("FRMPIDEPAGO", [&](forms::Form& d) {
    pedida = linkageFormaPago().venta.value();
    d.close();
  });
  hl::clickCell(*f, "TABMOV", filaDe(g, "202"), 0);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnufpago");
  EXPECT_EQ(pedida, 202u);
}

}  // namespace
}  // namespace teskal::fuel::testing
