// The corrections of the imported sales: the customer asked with
// FRMPIDENIT and the date with FRMPIDEFECHA, one statement per sale; a sale
// gone changes nothing and is not told, the others are changed, one with a
// document too; an id of 0, a No to the question or a failure change
// nothing; an id is not looked up among the third parties. The runs of the
// sales' menu, the conversions too, report under the listing's method text
// and hide the row labels after the last row only.
#include <gtest/gtest.h>

#include <string_view>

#include "fuel/eds_fixture.h"
#include "fuel/frmpide.h"
#include "tests/support/barra_menu.h"

namespace teskal::fuel::testing {
namespace {

class CorreccionesTest : public EdsTest {
 protected:
  void SetUp() override {
    EdsTest::SetUp();
    // 101 and 102 free, 103 already an invoice, 104 of the other company.
    root().execute(
        "INSERT INTO eds_sales_cab (empresa, id, document, date_sale, total, customer_document, "
        "teskalid, remisiones) VALUES "
        "(1, 101, 'A-1', '2026-06-17 08:00:00', 50000, 222222222222, 0, ''), "
        "(1, 102, 'A-2', '2026-06-17 09:00:00', 70000, 222222222222, 0, ''), "
        "(1, 103, 'A-3', '2026-06-17 10:00:00', 90000, 222222222222, 55, 'FV 1234'), "
        "(2, 101, 'B-1', '2026-06-17 08:00:00', 10000, 222222222222, 0, '')");
  }

  // The desk on the imported sales of 2026-06-17, every row selected.
  std::shared_ptr<forms::Form> ventas() {
    auto f = escritorio();
    hl::clickNode(*f, "tvMenu", "IMP-SAL");
    hl::click(*f, "CMD-EJECUTA");
    auto& g = f->grid("TABMOV");
    EXPECT_EQ(g.rows(), 4);
    elegir(*f, {1, 2, 3});
    return f;
  }

  void nit(const std::string& tecleado) {
    h.script("FRMPIDENIT", [tecleado](forms::Form& d) {
      if (!tecleado.empty()) hl::type(d, "TXTNIT", tecleado);
      hl::closeBox(d);
    });
  }

  void fecha(const char* dia) {
    h.script("FRMPIDEFECHA", [dia](forms::Form& d) {
      hl::pickDate(d, "date1", dia);
      hl::closeBox(d);
    });
  }

  std::string clientes() {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(empresa, '/', id, '=', customer_document) ORDER BY "
        "empresa, id) FROM eds_sales_cab");
  }
  std::string fechas() {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT(empresa, '/', id, '=', date_sale) ORDER BY empresa, id) "
        "FROM eds_sales_cab");
  }

  const std::string clientesAntes_ =
      "1/101=222222222222,1/102=222222222222,1/103=222222222222,2/101=222222222222";
  const std::string fechasAntes_ =
      "1/101=2026-06-17 08:00:00,1/102=2026-06-17 09:00:00,1/103=2026-06-17 10:00:00,"
      "2/101=2026-06-17 08:00:00";
};

TEST_F(CorreccionesTest, ChangesTheCustomerOfEverySelectedSaleEvenOneWithADocument) {
  auto f = ventas();
  nit("900321457");
  h.answers.push_back(forms::mb::kYes);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuCambiaTer");
  EXPECT_EQ(linkagePideNit().nit.str(), "000000000900321457");
  EXPECT_EQ(clientes(), "1/101=900321457,1/102=900321457,1/103=900321457,2/101=222222222222");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de ejecutar el proceso");
  EXPECT_EQ(valor("SELECT remisiones FROM eds_sales_cab WHERE empresa = 1 AND id = 103"),
            "FV 1234");
  // Listed again from the database.
  const auto& g = f->grid("TABMOV");
  EXPECT_EQ(g.value(filaDe(g, "101"), 9).toInt64(), 900321457);
  EXPECT_FALSE(f->control("lblestadoproc").visible());
  EXPECT_FALSE(f->control("lblConteo").visible());
}

TEST_F(CorreccionesTest, ACustomerChangeThatIsRefusedChangesNothing) {
  struct Caso {
    const char* tecleado;
    int respuesta;  // 0: no question expected
    const char* mensaje;
  };
  const Caso casos[] = {
      {"", 0, "El ID del tercero debe ser diferente de 0"},
      {"0", 0, "El ID del tercero debe ser diferente de 0"},
      {"900321457", forms::mb::kNo, "Está seguro de ejecutar el proceso"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tecleado);
    auto f = ventas();
    h.messages.clear();
    nit(c.tecleado);
    if (c.respuesta) h.answers.push_back(c.respuesta);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuCambiaTer");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(clientes(), clientesAntes_);
    f->close();
  }
}

TEST_F(CorreccionesTest, AnIdThatIsNoThirdPartyIsSetAsTyped) {
  auto f = ventas();
  nit("123456");
  h.answers.push_back(forms::mb::kYes);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuCambiaTer");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de ejecutar el proceso");
  EXPECT_EQ(clientes(), "1/101=123456,1/102=123456,1/103=123456,2/101=222222222222");
}

TEST_F(CorreccionesTest, ChangesTheDateToTheDaysLastSecond) {
  auto f = ventas();
  fecha("2024/01/05");
  h.answers.push_back(forms::mb::kYes);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuCambiaFec");
  EXPECT_EQ(linkagePideFecha().fecha.str(), "2024/01/05");
  EXPECT_EQ(fechas(),
            "1/101=2024-01-05 23:59:59,1/102=2024-01-05 23:59:59,1/103=2024-01-05 23:59:59,"
            "2/101=2026-06-17 08:00:00");
  // The changed sales left the listed day, the one with a document too.
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

TEST_F(CorreccionesTest, ADateChangeAnsweredNoChangesNothing) {
  auto f = ventas();
  fecha("2024/01/05");
  h.answers.push_back(forms::mb::kNo);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuCambiaFec");
  EXPECT_EQ(fechas(), fechasAntes_);
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
}

// A sale no longer there changes nothing and is not told; a failed one is
// told as a database failure and the run goes on with the next sale.
TEST_F(CorreccionesTest, AVanishedSaleIsPassedOverAndAFailedOneToldAndTheRestChanged) {
  auto f = ventas();
  root().execute("DELETE FROM eds_sales_cab WHERE empresa = 1 AND id = 101");
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE UPDATE ON eds_sales_cab FOR EACH ROW "
      "IF NEW.id = 102 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; "
      "END IF");
  fecha("2026/06/20");
  h.answers.push_back(forms::mb::kYes);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuCambiaFec");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text,
            "Se generó error en el Método remisiones          -  Error Id. falla de prueba");
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(valor("SELECT date_sale FROM eds_sales_cab WHERE empresa = 1 AND id = 102"),
            "2026-06-17 09:00:00");
  EXPECT_EQ(valor("SELECT date_sale FROM eds_sales_cab WHERE empresa = 1 AND id = 103"),
            "2026-06-20 23:59:59");
}

// The five runs of the imported sales' menu set no method text of their
// own: a refused or failed sale is told under the one the listing left (the
// last column it read), and the run goes on after it.
TEST_F(CorreccionesTest, EveryRunOfTheSalesMenuReportsUnderTheMethodTextTheListingLeft) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE UPDATE ON eds_sales_cab FOR EACH ROW "
      "IF NEW.id = 102 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; "
      "END IF");
  struct Caso {
    const char* item;
    const char* venta;  // the sale refused or failed
    const char* motivo;
  };
  const Caso casos[] = {
      {"mnuContab", "103", "La venta ya tiene documento FV 1234"},
      {"mnuInvSal", "103", "La venta ya tiene documento FV 1234"},
      {"mnuRem", "103", "La venta ya tiene documento FV 1234"},
      {"mnuCambiaTer", "102", "falla de prueba"},
      {"mnuCambiaFec", "102", "falla de prueba"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    auto f = ventas();
    const auto& g = f->grid("TABMOV");
    elegir(*f, {filaDe(g, c.venta)});
    h.messages.clear();
    if (std::string_view(c.item) == "mnuCambiaTer") nit("900321457");
    if (std::string_view(c.item) == "mnuCambiaFec") fecha("2026/06/17");
    h.answers.push_back(forms::mb::kYes);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", c.item);
    ASSERT_EQ(h.messages.size(), 2u);
    EXPECT_EQ(
        h.messages[1].text,
        std::string("Se generó error en el Método remisiones          -  Error Id. ") + c.motivo);
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
    EXPECT_FALSE(f->control("lblestadoproc").visible());
    EXPECT_FALSE(f->control("lblConteo").visible());
    f->close();
  }
  EXPECT_EQ(clientes(), clientesAntes_);
  EXPECT_EQ(fechas(), fechasAntes_);
}

// With no row selected a run shows its status label and hides it again,
// sends nothing and leaves on screen the row labels an earlier run stopped
// by a failure of the first kind left there; the corrections list again.
TEST_F(CorreccionesTest, WithNoRowSelectedARunOfTheSalesMenuLeavesTheRowLabelsAsTheyWere) {
  for (const char* item : {"mnuContab", "mnuInvSal", "mnuRem", "mnuCambiaTer", "mnuCambiaFec"}) {
    SCOPED_TRACE(item);
    auto f = escritorio();
    hl::clickNode(*f, "tvMenu", "IMP-SAL");
    hl::click(*f, "CMD-EJECUTA");
    auto& g = f->grid("TABMOV");
    ASSERT_EQ(g.rows(), 4);
    ASSERT_TRUE(g.selectedRows().empty());
    for (const char* l : {"lblLotes", "lblConteo"}) hl::setup::visible(f->control(l), true);
    h.messages.clear();
    if (std::string_view(item) == "mnuCambiaTer") nit("900321457");
    if (std::string_view(item) == "mnuCambiaFec") fecha("2024/01/05");
    h.answers.push_back(forms::mb::kYes);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", item);
    ASSERT_EQ(h.messages.size(), 1u) << h.messages.back().text;
    EXPECT_EQ(h.messages[0].text, "Está seguro de ejecutar el proceso");
    EXPECT_FALSE(f->control("lblestadoproc").visible());
    for (const char* l : {"lblLotes", "lblConteo"}) EXPECT_TRUE(f->control(l).visible()) << l;
    EXPECT_EQ(g.rows(), 4);
    f->close();
  }
  EXPECT_EQ(clientes(), clientesAntes_);
  EXPECT_EQ(fechas(), fechasAntes_);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM eds_sales_cab WHERE teskalid > 0"), "1");
}

TEST_F(CorreccionesTest, TheDialogsShowTheirDesign) {
  auto r = h.open("FRMPIDENIT", "FUELDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  EXPECT_EQ(r.form->caption(), "ID Tercero");
  EXPECT_EQ(r.form->label("lbltitulo").caption(), "DIGITE IDENTIFICACION");
  EXPECT_EQ(r.form->label("CmStatic1").caption(), "* NO incluya Dígito de Verificación");
  EXPECT_EQ(r.form->text("TXTNIT").picture(), "ZZZZZZZZZZZZZ9");
  EXPECT_EQ(r.form->text("TXTNIT").value().toInt64(), 0);
  r.form->close();
  auto d = h.open("FRMPIDEFECHA", "FUELDESK.DLL");
  ASSERT_TRUE(d) << d.message;
  EXPECT_EQ(d.form->caption(), "Seleccionar Fecha");
  EXPECT_EQ(d.form->label("lbltitulo").caption(), "SELECCIONE UNA FECHA");
  d.form->close();
}

}  // namespace
}  // namespace teskal::fuel::testing
