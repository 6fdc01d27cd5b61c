// The re-costing form: its lists, its checks, and a run through both steps.
#include "stock/recosteo/frmrecostea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Holds one product with two receipts and two issues on the same day, with issue costs that are
// plainly wrong, so that a re-costed line is easy to tell from one left alone.
class FrmRecosteaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form starts on today: a day the test fixes.
    fixToday({2025, 3, 18});
    anio_ = Date::today().year;
    y_ = std::to_string(anio_);
    tablasDelAnio(anio_);
    for (const std::string& t :
         std::vector<std::string>{"mae_bodegas", "mae_productos", "mae_prod_fam",
                                  "movinv_cab_" + y_, "movinv_det_" + y_, "inv_costo_saldo"})
      root().execute("DELETE FROM " + t);
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    // Warehouses 1, 3 and 5 can be listed; 7 is on consignment and 9 belongs to company 2.
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, consigna) VALUES "
        "(1, 1, 'Principal', 0), (1, 3, 'Norte', 0), (1, 5, 'Sur', 0), "
        "(1, 7, 'Consignación', 1), (2, 9, 'Otra', 0)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'F1', 'Tornillería')");
    // P2 has no family, so choosing F1 must drop it from the product list.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES "
        "(1, 'P1', 'Tornillo', 'F1'), (1, 'P2', 'Arandela', '')");
    const std::string hoy = Date::today().text();
    // The costing leaves out a voucher type only when mae_comprobantes has it with its flags at 0.
    // XX is not added there, so these vouchers count.
    root().execute("INSERT INTO movinv_cab_" + y_ +
                       " (cab_id, empresa, cab_tip, cab_fec) VALUES (1, 1, 'XX', ?), "
                       "(2, 1, 'XX', ?), (3, 1, 'XX', ?)",
                   {hoy, hoy, hoy});
    // In warehouse 3, 10 at 100 and 10 at 200 average 150, so the issue of 5 should become 150 and
    // -750. Warehouse 5 has an issue and no receipt.
    root().execute(
        "INSERT INTO movinv_det_" + y_ +
        " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total) VALUES "
        "(1, 1, 'P1', 3, 10, 100, 1000), (2, 2, 'P1', 3, 10, 200, 2000), "
        "(3, 3, 'P1', 3, -5, 1, -5), (4, 3, 'P1', 5, -1, 7, -7)");
  }
  int anio_ = 0;
  std::string y_;
};

TEST_F(FrmRecosteaTest, ListsChecksAndRunsTheProcess) {
  auto r = h.open("FRMRECOSTEA", "STOCKDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  EXPECT_EQ(f.icon(), "ICO-INV");
  EXPECT_EQ(f.datePicker("DtFec1").date(), Date::today());
  EXPECT_EQ(f.combo("CboBod1").listCount(), 3) << "consignment and other companies' left out";
  EXPECT_EQ(f.combo("CboBod2").listCount(), 0);
  // The family and product lists count their leading blank item: 1 + 1 families and 1 + 2
  // products.
  EXPECT_EQ(f.combo("CboFam").listCount(), 2);
  EXPECT_EQ(f.combo("CboProd").listCount(), 3);
  EXPECT_EQ(f.combo("CboFam").list(0).find_first_not_of(' '), std::string::npos);

  hl::click(f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar la bodega inicial");
  // Index 1 is warehouse 3, so the final list offers 3 and 5 and no longer 1.
  hl::chooseIndex(f, "CboBod1", 1);
  EXPECT_EQ(f.combo("CboBod2").listCount(), 2);
  EXPECT_EQ(f.combo("CboBod2").list(0), "0003 - Norte");
  hl::click(f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar la bodega final");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida parámetros");
  hl::chooseIndex(f, "CboFam", 1);
  EXPECT_EQ(f.combo("CboProd").listCount(), 2) << "the family's products";

  // Index 1 is now warehouse 5, which makes the range 3 to 5 and brings in both issues.
  hl::chooseIndex(f, "CboBod2", 1);
  // The issue of warehouse 5 has no average before it and keeps its cost:
  // that is no failure, and only the success is told.
  auto antes = h.messages.size();
  hl::click(f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.size(), antes + 1) << h.messages.front().text;
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  data::Recordset rs(root(),
                     "SELECT det_cosuni, det_total FROM movinv_det_" + y_ + " WHERE det_id = 3");
  // Unit costs come back with four decimals and totals with two, as the columns store them.
  EXPECT_EQ(rs["det_cosuni"].str(), "150.0000");
  EXPECT_EQ(rs["det_total"].str(), "-750.00");
  EXPECT_TRUE(f.isOpen());

  // A final date before the initial one goes to the process, which finds
  // nothing to re-cost.
  root().execute("UPDATE movinv_det_" + y_ +
                 " SET det_cosuni = 1, det_total = -5 WHERE det_id = 3");
  hl::pickDate(f, "DtFec1", "2025/03/19");
  // The success message alone does not show whether anything ran, so the line was set back to cost
  // 1 and must still have it afterwards.
  antes = h.messages.size();
  hl::click(f, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  data::Recordset intacta(root(), "SELECT det_cosuni FROM movinv_det_" + y_ + " WHERE det_id = 3");
  EXPECT_EQ(intacta["det_cosuni"].str(), "1.0000");
  intacta.close();
  // The range has to be valid again: with the dates reversed the process returns before it reads
  // inv_costo_saldo, and the missing table would go unnoticed.
  hl::pickDate(f, "DtFec1", "2025/03/18");

  // A table that does not exist ends the run without a message.
  root().execute("RENAME TABLE inv_costo_saldo TO inv_costo_saldo_fuera");
  antes = h.messages.size();
  hl::click(f, "CMD-ACEPTAR");
  // The table gets its name back before the checks, so a failed one does not leave it renamed.
  root().execute("RENAME TABLE inv_costo_saldo_fuera TO inv_costo_saldo");
  EXPECT_EQ(h.messages.size(), antes) << h.messages.back().text;
  EXPECT_TRUE(f.isOpen());
}

}  // namespace
}  // namespace teskal::stock
