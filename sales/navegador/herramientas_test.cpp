// The sales browser's tools reach the two tool forms of the library by name:
// the release of an invoice number and the invoice check, each driven as its
// user drives it while the browser waits, on a fresh database.
#include <gtest/gtest.h>

#include <string>

#include "common/session/session_records.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Seeds one invoice, FV number 7, in a year table and in movinv_rel_facturas, so the test can see
// the release remove the one row and the check mark the other.
class HerramientasTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day and the server's, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    data::fixServerDay("2025-03-18");
    const Date hoy = Date::today();
    // Suffix of the year's tables: with the day fixed in 2025 the header table is movinv_cab_2025.
    y_ = std::to_string(hoy.year);
    tablasDelAnio(hoy.year);
    // Emptied so that the counts below see only the rows seeded here.
    for (const std::string& t :
         {std::string("mae_comprobantes"), std::string("movinv_rel_facturas"), "movinv_cab_" + y_,
          "movinv_det_" + y_, "movinv_ven_" + y_, "movctb_cab_" + y_, "movctb_det_" + y_})
      root().execute("DELETE FROM " + t);
    linkageEmpresa().codigo = 1;
    linkageVer().version = "TeskalERP 2026.1";
    linkageUsuario().usuario = "jefe";
    // Type A matters: for a type U user the browser hides MnuLibFac, the release's menu entry.
    linkageUsuario().tipo = "A";
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
        "(1, 'FV', 'Factura de venta', 1)");
    root().execute("INSERT INTO movinv_cab_" + y_ +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec) VALUES (7, 1, 'FV', '7', ?)",
                   {hoy.text()});
    root().execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac) VALUES "
        "(1, ?, 7, 'FV', '7')",
        {static_cast<long long>(hoy.year)});
  }
  void TearDown() override {
    forms::fixToday({});
    data::fixServerDay("");
    SessionTest::TearDown();
  }
  // The query must name its result column n; only the first row is read.
  long long valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs["n"].int64();
  }
  std::string y_;
};

TEST_F(HerramientasTest, TheBrowsersToolsReleaseANumberAndCheckAnInvoice) {
  auto r = h.open("FRMVEN", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  Form& ventas = *r.form;
  std::string tipo = "FV";
  tipo.resize(20, ' ');
  // Scripted before the menu call, because the form is opened and driven inside that call; the
  // checks after it see the finished result.
  h.script("FrmLiberaFac", [&](Form& f) {
    hl::choose(f, "CBOCOM", tipo);
    hl::type(f, "TxtNUM", "7");
    hl::click(f, "CMD-ACEPTAR");
  });
  hl::menu(ventas, "MnuLibFac");
  EXPECT_EQ(h.count("FrmLiberaFac"), 1);
  EXPECT_FALSE(h.form("FrmLiberaFac")->isOpen()) << "closed itself after the release";
  EXPECT_EQ(valor("SELECT COUNT(*) AS n FROM movinv_rel_facturas"), 0);

  h.script("FrmChekFactura", [](Form& f) {
    // The type is padded to five characters, then come a dash and the number.
    hl::type(f, "TxtBarra", "FV   -7");
    hl::press(f, vk::kReturn);
  });
  hl::menu(ventas, "MnuChkFac");
  EXPECT_EQ(h.count("FrmChekFactura"), 1);
  // SetUp leaves cab_bod2 unset, so the 1 comes from the check; it also shows the header row
  // outlived the release.
  EXPECT_EQ(valor("SELECT cab_bod2 AS n FROM movinv_cab_" + y_ + " WHERE cab_id = 7"), 1);
  // The streamed front() is evaluated only on failure, when the list has an element.
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(ventas.isOpen());
}

}  // namespace
}  // namespace teskal::sales
