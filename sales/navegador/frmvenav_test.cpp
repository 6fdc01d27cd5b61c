// The second browser FRMVENAV beside FRMVEN: its layout and listing, what it
// does differently (activation, new documents, the invoice check), and what
// both do alike: opening a quotation or order for change, the user's default
// warehouse and the keep-alive period.
#include <gtest/gtest.h>

#include <string>

#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "platform/forms/backend.h"
#include "sales/documento/ventas_test_fixture.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmVenAvTest : public testing::VentasTest {
 protected:
  void SetUp() override {
    VentasTest::SetUp();
    doc(10, "FV", "100", dia(5));
    doc(14, "CT", "7", dia(5));
    doc(15, "PD", "8", dia(5));
    root().execute(
        "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_xml_nom) VALUES "
        "(1, ?, 10, 'nc0100.xml')",
        {anio_});
  }
  // The browsers stand in for their own library, so a called form can too.
  void libreria() {
    h.standIn("SALESDESK", "FRMVEN", [] { return std::make_unique<FRMVEN>(); });
    h.standIn("SALESDESK", "FRMVENAV", [] { return std::make_unique<FRMVENAV>(); });
  }
};

TEST_F(FrmVenAvTest, OpensByNameWithTheLayoutOfTheSecondBrowser) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir("FRMVENAV");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->caption(), "TeskalERP 2 - Comprobantes de Ventas - Comercial Andina");
  const auto& g = f->grid("tabven");
  EXPECT_EQ(g.cols(), 14);
  EXPECT_EQ(g.textMatrix(0, 12), "LegTip");
  EXPECT_EQ(g.textMatrix(0, 13), "LegNum");
  EXPECT_FALSE(f->has("TXTNIT"));
  EXPECT_FALSE(f->has("mnuPop1"));
  EXPECT_FALSE(g.editable());
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->timer("KeepAlive").interval(), 50000);
  EXPECT_TRUE(f->menu("MnuChkFac").enabled());
  EXPECT_TRUE(f->menu("MnuLibFac").visible());
  listar(*f, "AMCBDEV", mes_, 1, true);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "DEVOLUCIONES EN VENTAS");
  EXPECT_EQ(f->text("TXTABRENUM").toolTip(), "Digite el número que desea ubicar");
}

// The browsers' month lock: FRMVEN keeps it once a locked month was listed,
// the second browser follows the month of each listing.
TEST_F(FrmVenAvTest, TheFirstBrowserKeepsAMonthsLockTheSecondFollowsEachListing) {
  usuario(uniqueId("jefe"), "A");
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_feb) VALUES (1, ?, 1)",
                 {anio_});
  for (const char* forma : {"FRMVEN", "FRMVENAV"}) {
    SCOPED_TRACE(forma);
    const bool permanente = std::string(forma) == "FRMVEN";
    auto f = abrir(forma);
    for (const auto& [mes, bloqueado] :
         {std::pair{mes_, false}, {mes_ - 1, true}, {mes_, permanente}}) {
      listar(*f, "AMCBFAC", mes, 1, true);
      EXPECT_EQ(f->label("LblBloqueado").visible(), bloqueado) << mes;
      EXPECT_EQ(f->button("CMD-NUEVO").enabled(), !bloqueado) << mes;
      EXPECT_EQ(f->button("CMD-ANULAR").enabled(), !bloqueado) << mes;
      EXPECT_EQ(f->menu("MNU-BORRAR").enabled(), !bloqueado) << mes;
    }
    // The system-date option only flips its mark.
    hl::menu(*f, "MnuFecSys");
    EXPECT_EQ(f->label("LblBloqueado").visible(), permanente);
    f->close();
  }
}

// A failed listing is told by both browsers; only the first also writes the
// signed status to the program's output.
TEST_F(FrmVenAvTest, OnlyTheFirstBrowserWritesAFailedListingsStatusToItsOutput) {
  usuario(uniqueId("jefe"), "A");
  for (const auto& [forma, escribe] : {std::pair{"FRMVEN", true}, std::pair{"FRMVENAV", false}}) {
    SCOPED_TRACE(forma);
    auto f = abrir(forma);
    h.messages.clear();
    root().execute("RENAME TABLE mae_terceros_suc TO mae_terceros_suc_fuera");
    ::testing::internal::CaptureStdout();
    listar(*f, "AMCBFAC", mes_, 1, true);
    const std::string escrito = ::testing::internal::GetCapturedStdout();
    root().execute("RENAME TABLE mae_terceros_suc_fuera TO mae_terceros_suc");
    // A missing table's status, 80040E37, in its signed nine-digit form.
    if (escribe)
      EXPECT_EQ(escrito.rfind("-147217865\n", 0), 0u) << escrito;
    else
      EXPECT_EQ(escrito, "");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    f->close();
  }
}

// The customer's name is cut to 25 letters, not bytes; a server warning whose
// code is 1 is passed over: no message and no status on the output.
// A server warning (code 1) while listing: the first browser passes it over,
// the second tells it and stops, its count as it was.
TEST_F(FrmVenAvTest, TheCustomerTakesTwentyFiveLettersAndACodeOneWarningIsPassedOver) {
  usuario(uniqueId("jefe"), "A");
  root().execute(
      "UPDATE mae_terceros SET TER_NOMBRE = ? WHERE TER_NIT = (SELECT cab_nit FROM "
      "movinv_cab_" +
          y() + " WHERE cab_id = 10)",
      {std::string("Ñandú Álvarez Peñalosa e Hijos Ltda")});
  for (const char* forma : {"FRMVEN", "FRMVENAV"}) {
    SCOPED_TRACE(forma);
    auto f = abrir(forma);
    listar(*f, "AMCBFAC", mes_, 1, true);
    ASSERT_EQ(fila(*f, 10), 1);
    EXPECT_EQ(f->grid("tabven").textMatrix(1, 7), "Ñandú Álvarez Peñalosa e ");
    h.messages.clear();
    const std::string cuenta = f->label("TxtRegistros").caption();
    root().execute(
        "CREATE OR REPLACE FUNCTION teskalfnomter(p_nit BIGINT UNSIGNED) RETURNS VARCHAR(100) "
        "READS SQL DATA SQL SECURITY INVOKER BEGIN SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, "
        "MESSAGE_TEXT = 'aviso'; RETURN NULL; END");
    ::testing::internal::CaptureStdout();
    listar(*f, "AMCBFAC", mes_, 1, true);
    const std::string escrito = ::testing::internal::GetCapturedStdout();
    root().execute(
        "CREATE OR REPLACE FUNCTION teskalfnomter(p_nit BIGINT UNSIGNED) RETURNS VARCHAR(100) "
        "READS SQL DATA SQL SECURITY INVOKER RETURN (SELECT TER_NOMBRE FROM mae_terceros WHERE "
        "TER_NIT = p_nit LIMIT 1)");
    EXPECT_EQ(escrito, "");
    if (std::string(forma) == "FRMVEN") {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    } else {
      // Each listing the choice ran tells it.
      ASSERT_FALSE(h.messages.empty());
      for (const auto& m : h.messages) EXPECT_NE(m.text.find("aviso"), std::string::npos) << m.text;
      EXPECT_EQ(f->label("TxtRegistros").caption(), cuenta);
    }
    f->close();
  }
}

// A day-first session reads the dates day first and shows them turned year
// first; a year-first one shows them as the server gives them.
TEST_F(FrmVenAvTest, TheListsDatesFollowTheSessionsDateOrder) {
  usuario(uniqueId("jefe"), "A");
  for (const auto& [orden, separador] : {std::pair{"DMA", '/'}, std::pair{"AMD", '-'}}) {
    linkageFormatoFec().orden = orden;
    for (const char* forma : {"FRMVEN", "FRMVENAV"}) {
      SCOPED_TRACE(std::string(forma) + " " + orden);
      auto f = abrir(forma);
      listar(*f, "AMCBFAC", mes_, 1, true);
      const Grid& g = f->grid("tabven");
      ASSERT_GT(g.rows(), 1);
      for (int r = 1; r < g.rows(); ++r) {
        const std::string fecha = g.textMatrix(r, 4);
        ASSERT_EQ(fecha.size(), 10u) << fecha;
        EXPECT_EQ(fecha.substr(0, 4), y()) << fecha;
        EXPECT_EQ(fecha[4], separador) << fecha;
        EXPECT_EQ(fecha[7], separador) << fecha;
      }
      f->close();
    }
  }
}

TEST_F(FrmVenAvTest, ListsEveryElectronicRowAndHasNoNumberSearch) {
  usuario(uniqueId("jefe"), "A");
  data::Recordset fe(root(), "SELECT id FROM movinv_cab_fe");
  const long long feId = fe["id"].int64();
  // Reached through the invoice's sales lines.
  root().execute("INSERT INTO movinv_ven_" + y() +
                 " (cab_id, ven_total, ven_desc_val) VALUES (10, 100, 0)");
  // FRMVEN takes only the invoices' 'fv' rows.
  for (const auto& [forma, esperado] : {std::pair{"FRMVEN", 0LL}, {"FRMVENAV", feId}}) {
    SCOPED_TRACE(forma);
    auto f = abrir(forma);
    listar(*f, "AMCBFAC", mes_, 1, true);
    ASSERT_EQ(fila(*f, 10), 1);
    EXPECT_EQ(f->grid("tabven").value(1, 11).toInt64(), esperado);
    EXPECT_EQ(f->grid("tabven").textMatrix(1, 7), "Distribuidora del Valle");
  }
  auto f = abrir("FRMVENAV");
  listar(*f, "AMCBFAC", mes_, 1, true);
  hl::type(*f, "TXTABRENUM", "999");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(fila(*f, 10), 1);
}

// Both browsers: the hour with AM or PM in its 765-twip column, and the last
// document listed the current row (the title row when none is listed).
TEST_F(FrmVenAvTest, BothListTheHourWithAmOrPmAndEndOnTheLastDocument) {
  usuario(uniqueId("jefe"), "A");
  doc(11, "FV", "101", dia(5));
  root().execute("UPDATE movinv_cab_" + y() + " SET cab_hor = '15:30:00' WHERE cab_id = 11");
  for (const char* forma : {"FRMVEN", "FRMVENAV"}) {
    SCOPED_TRACE(forma);
    auto f = abrir(forma);
    const auto& g = f->grid("tabven");
    EXPECT_EQ(g.colWidth(5), 765);
    listar(*f, "AMCBFAC", mes_, 1, true);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(fila(*f, 10), 5), "10:00:00 AM");
    EXPECT_EQ(g.textMatrix(fila(*f, 11), 5), "03:30:00 PM");
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(f->text("TxtId").text(), "") << "nothing chosen yet";
    listar(*f, "AMCBFAC", mes_ - 1, 1, true);
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.row(), 0);
  }
}

// Back from a called form FRMVENAV lists again under the type chosen, FRMVEN
// under all types; both show what was saved meanwhile.
// Nothing chosen: the void and the delete say so, the first browser with the
// stop icon, the travel one with the OK button alone.
TEST_F(FrmVenAvTest, WithoutAChoiceVoidAndDeleteSaySoInEachBrowsersStyle) {
  usuario(uniqueId("jefe"), "A");
  for (const auto& [forma, estilo] :
       {std::pair{"FRMVEN", mb::kCritical}, std::pair{"FRMVENAV", mb::kOkOnly}}) {
    SCOPED_TRACE(forma);
    auto f = abrir(forma);
    listar(*f, "AMCBFAC", mes_, 1, true);
    h.messages.clear();
    hl::click(*f, "CMD-ANULAR");
    hl::menu(*f, "MNU-BORRAR");
    ASSERT_EQ(h.messages.size(), 2u);
    for (const auto& m : h.messages) {
      EXPECT_EQ(m.text, "Debe Seleccionar un Comprobante");
      EXPECT_EQ(m.title, "Teskal - Valida Movimiento Inventarios");
      EXPECT_EQ(m.style, estilo);
    }
    f->close();
  }
}

TEST_F(FrmVenAvTest, BackFromACalledFormTheListIsReadAgain) {
  usuario(uniqueId("jefe"), "A");
  libreria();
  h.standIn("SALESDESK", "FrmChekFactura");
  for (const auto& [forma, combo] :
       {std::pair{"FRMVEN", "Todos"}, {"FRMVENAV", "FV   -Factura de venta"}}) {
    SCOPED_TRACE(forma);
    auto f = abrir(forma);
    listar(*f, "AMCBFAC", mes_, 1, true);
    hl::choose(*f, "CBO-COMP", "FV   -Factura de venta");
    h.script("FrmChekFactura", [this](Form&) { doc(16, "FV", "101", dia(6)); });
    hl::menu(*f, "MnuChkFac");
    EXPECT_EQ(f->combo("CBO-COMP").text(), combo);
    EXPECT_GT(fila(*f, 16), 0);
    root().execute("DELETE FROM movinv_cab_" + y() + " WHERE cab_id = 16");
  }
}

TEST_F(FrmVenAvTest, NewOpensTheStandardFormsWhateverTheCompanyKind) {
  usuario(uniqueId("jefe"), "A");
  linkageEmpresa().tipo = "zaraveva";
  libreria();
  for (const char* forma : {"FRMFACTURA", "FRMFACTURAAV", "FRMRETORNAREM"})
    h.standIn("SALESDESK", forma);
  for (const auto& [browser, captura] :
       {std::pair{"FRMVEN", "FRMFACTURAAV"}, {"FRMVENAV", "FRMFACTURA"}}) {
    SCOPED_TRACE(browser);
    auto f = abrir(browser);
    listar(*f, "AMCBFAC", mes_, 1, true);
    const int antes = h.count(captura);
    hl::click(*f, "CMD-NUEVO");
    EXPECT_EQ(h.count(captura), antes + 1);
    listar(*f, "AMCBREM", mes_, 1, true);
    const int retornos = h.count("FRMRETORNAREM");
    hl::click(*f, "CMD-LEGREM");
    EXPECT_EQ(h.count("FRMRETORNAREM"), retornos + 1);
  }
  EXPECT_TRUE(h.messages.empty());
}

// The invoice check for a user who is not an administrator: granted by the
// invoices' item "7" in both browsers; FRMVEN also asks at opening.
TEST_F(FrmVenAvTest, TheInvoiceCheckFollowsTheInvoicesItemSeven) {
  const std::string id = uniqueId("ana");
  usuario(id, "U");
  for (const char* op : {"53", "54"}) grant(id, "op", op, "");
  grant(id, "com", "", "", "FV");
  struct Caso {
    const char* forma;
    bool concedido;
    bool enFacturas, enRemisiones;
  };
  const Caso casos[] = {
      {"FRMVENAV", false, false, false},
      {"FRMVEN", false, false, false},
      {"FRMVENAV", true, true, false},
      {"FRMVEN", true, true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.forma) + (c.concedido ? " concedido" : ""));
    if (c.concedido) {
      root().execute("DELETE FROM usu_permisos WHERE op_id_1 = '54' AND op_id_2 = '7'");
      grant(id, "op", "54", "7");
    }
    auto f = abrir(c.forma);
    listar(*f, "AMCBFAC", mes_, 1, true);
    EXPECT_EQ(f->menu("MnuChkFac").enabled(), c.enFacturas);
    listar(*f, "AMCBREM", mes_, 1, true);
    EXPECT_EQ(f->menu("MnuChkFac").enabled(), c.enRemisiones);
    EXPECT_FALSE(f->menu("MnuLibFac").visible());
  }
}

// A double click opens a quotation or an order for change, in both browsers.
TEST_F(FrmVenAvTest, ADoubleClickOpensAQuotationOrOrderForChange) {
  const std::string id = uniqueId("ana");
  usuario(id, "U");
  for (const char* op : {"51", "52", "54"}) grant(id, "op", op, "");
  for (const char* com : {"CT", "PD", "FV"}) grant(id, "com", "", "", com);
  grant(id, "op", "51", "2");
  libreria();
  for (const char* forma : {"FRMCOTIZA", "FRMPEDIDO"}) h.standIn("SALESDESK", forma);
  std::string orden;
  for (const char* browser : {"FRMVEN", "FRMVENAV"}) {
    SCOPED_TRACE(browser);
    h.messages.clear();
    auto f = abrir(browser);
    listar(*f, "AMCBCOT", mes_, 1, true);
    hl::dblClick(*f, "tabven");  // nothing selected after a listing
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "Debe Seleccionar un comprobante operativo para edición");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida movimientos Ventas");
    h.messages.clear();
    h.script("FRMCOTIZA",
             [&](Form&) { orden = linkageFrmmovven().modo.str() + linkageFrmmovven().id.str(); });
    seleccionar(*f, 14);
    hl::dblClick(*f, "tabven");
    EXPECT_EQ(orden, "M00000000014");
    orden.clear();
    // Orders refused item "2", invoices never: nothing at all.
    listar(*f, "AMCBPED", mes_, 1, true);
    seleccionar(*f, 15);
    hl::dblClick(*f, "tabven");
    listar(*f, "AMCBFAC", mes_, 1, true);
    seleccionar(*f, 10);
    hl::dblClick(*f, "tabven");
    EXPECT_EQ(h.count("FRMPEDIDO"), 0);
    EXPECT_TRUE(h.messages.empty());
  }
  EXPECT_EQ(h.count("FRMCOTIZA"), 2);
}

// The default warehouse: the first branch of the user's code, whatever its
// company; 1 for a branch without one or no branch, 0000 for a user without a
// row.
TEST_F(FrmVenAvTest, TheDefaultWarehouseIsThatOfTheFirstBranchOfTheUsersCode) {
  root().execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, bodega) VALUES (2, '01', 'Otra', 9), "
      "(1, '01', 'Centro', 3), (1, '02', 'Norte', 0), (2, '07', 'Lejana', 7)");
  struct Caso {
    const char* base;
    const char* suc;
    bool fila;
    const char* bodega;
  };
  const Caso casos[] = {{"uno", "01", true, "0003"},
                        {"dos", "02", true, "0001"},
                        {"tres", "", true, "0001"},
                        {"siete", "07", true, "0007"},
                        {"cuatro", "01", false, "0000"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.base);
    const std::string id = uniqueId(c.base);
    usuario(id, "A", c.suc);
    linkageDefaultInv().sucursal = "00001";
    linkageDefaultInv().codigo = "XYZ";
    if (!c.fila) linkageUsuario().usuario = uniqueId("nadie");
    auto f = abrir("FRMVENAV");
    EXPECT_EQ(linkageDefaultInv().bodega.str(), c.bodega);
    EXPECT_EQ(linkageDefaultInv().codigo.trimmed(), "");
    EXPECT_EQ(linkageDefaultInv().sucursal.trimmed(), c.fila ? "00001" : "");
    f->close();
  }
}

TEST_F(FrmVenAvTest, TheKeepAlivePeriodIsTheSecondsTypedAndZeroStopsIt) {
  usuario(uniqueId("jefe"), "A");
  auto f = abrir("FRMVENAV");
  hl::type(*f, "TXTKEEP", "120");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->timer("KeepAlive").interval(), 120000);
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  hl::type(*f, "TXTKEEP", "0");
  hl::press(*f, vk::kReturn);
  EXPECT_FALSE(f->timer("KeepAlive").enabled());
  f->close();
  EXPECT_FALSE(f->timer("KeepAlive").enabled());
}

}  // namespace
}  // namespace teskal::sales
