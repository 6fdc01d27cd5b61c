// The import cost liquidation on the real tables: loading a purchase, the
// liquidation's arithmetic, and a save only after a liquidation, whole, and
// never into a locked month.
#include "stock/compras/frmmodcompras.h"

#include <gtest/gtest.h>

#include <string>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmModComprasTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    anio_ = Date::today().year;
    mes_ = Date::today().month;
    y_ = std::to_string(anio_);
    tablasDelAnio(anio_);
    for (const std::string& t :
         std::vector<std::string>{"mae_comprobantes", "mae_productos", "movinv_cab_" + y_,
                                  "movinv_det_" + y_, "movctb_bloqueo"})
      root().execute("DELETE FROM " + t);
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra) VALUES "
        "(1, 'CI', 'Compras de importación', 1, 1), (1, 'EN', 'Entradas', 1, 0)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
        "(1, 'P1', 'Válvula'), (1, 'P2', 'Bomba')");
    char fecha[16];
    std::snprintf(fecha, sizeof fecha, "%04d-%02d-01", anio_, mes_);
    root().execute("INSERT INTO movinv_cab_" + y_ +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_trm) VALUES "
                       "(1, 1, 'CI', '100', ?, 3900), (2, 1, 'CI', '101', ?, 0)",
                   {std::string(fecha), std::string(fecha)});
    root().execute("INSERT INTO movinv_det_" + y_ +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni_us, det_total_us, "
                   "det_cosuni, det_total) VALUES "
                   "(1, 1, 'P1', 1, 10, 5, 50, 19000, 190000), "
                   "(2, 1, 'P2', 1, 3, 411.52, 1234.57, 1600000, 4800000), "
                   "(3, 1, 'P2', 1, 0, 0, 100, 77, 0), "
                   "(4, 2, 'P1', 1, 1, 1, 1, 1, 1)");
  }

  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMMODCOMPRAS", "STOCKDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    hl::chooseIndex(*r.form, "CboCom", 0);
    hl::chooseIndex(*r.form, "CboNum", 0);
    return r.form;
  }
  std::string det(int id, const char* col) {
    data::Recordset rs(
        root(), "SELECT " + std::string(col) + " AS v FROM movinv_det_" + y_ + " WHERE det_id = ?",
        {id});
    return rs["v"].str();
  }

  int anio_ = 0;
  int mes_ = 0;
  std::string y_;
};

TEST_F(FrmModComprasTest, LoadsThePurchaseAndLiquidatesAtTheRate) {
  auto f = abrir();
  EXPECT_EQ(f->combo("CboCom").listCount(), 1) << "purchase types only";
  // The type's code and its name blank-filled to 100 characters; the code is
  // handed on with its blanks.
  EXPECT_EQ(f->combo("CboCom").list(0), "CI    - Compras de importación" + std::string(78, ' '));
  EXPECT_EQ(f->text("txtAno").text(), y_);
  EXPECT_EQ(f->combo("CboNum").listCount(), 2);
  EXPECT_EQ(f->combo("CboNum").text().substr(53, 12), "000000000001");
  EXPECT_EQ(f->text("txtTasa").text(), "3900.00");
  const auto& g = f->grid("VSFlex");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 1), "Válvula");
  EXPECT_EQ(f->text("TxtTotEx").value(), Decimal::fromString("1384.57"));

  // The rate of 1.00 does nothing.
  hl::type(*f, "txtTasa", "1");
  hl::click(*f, "CmdLiq");
  EXPECT_EQ(g.value(1, 5), Decimal(19000));
  EXPECT_TRUE(h.messages.empty());

  const struct {
    const char* tasa;
    int fila;
    const char* local;
    const char* unitario;
  } casos[] = {
      {"3950.33", 2, "4876958.9", "1625652.96"},  // cut, not rounded
      {"4000", 1, "200000", "20000"},             // 10 at USD 5: 20 000 a unit
      {"4000", 3, "400000", "77"},                // no quantity: keeps its unit cost
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tasa);
    hl::type(*f, "txtTasa", c.tasa);
    h.answers.push_back(mb::kNo);
    hl::click(*f, "CmdLiq");
    EXPECT_EQ(g.value(c.fila, 7), Decimal::fromString(c.local));
    EXPECT_EQ(g.value(c.fila, 5), Decimal::fromString(c.unitario));
  }
  EXPECT_EQ(f->text("TxtTot").value(), Decimal::fromString("5538280"));
  // Moving the unit costs to the foreign ones takes two Yes.
  h.answers.push_back(mb::kYes);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CmdLiq");
  EXPECT_EQ(g.value(1, 4), Decimal(20000));
  EXPECT_EQ(g.value(1, 6), Decimal(200000));
}

TEST_F(FrmModComprasTest, AProductsNameWithAccentsIsCutByCharacters) {
  root().execute(
      "UPDATE mae_productos SET art_nombre = 'Válvula de compuerta en bronce fundido, diámetro "
      "de 2 pulgadas, rosca NPT' WHERE art_codigo = 'P1'");
  auto f = abrir();
  EXPECT_EQ(f->grid("VSFlex").textMatrix(1, 1),
            "Válvula de compuerta en bronce fundido, diámetro d");
}

// Before any liquidation has read a rate there is nothing to store. The
// question comes first; a locked month is the kernel's refusal, told with
// the database's message and the screen kept.
TEST_F(FrmModComprasTest, SavesTheLastLiquidationsRateAfterItsQuestion) {
  auto f = abrir();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Debe liquidar el comprobante antes de almacenar");
  EXPECT_EQ(det(1, "det_cosuni"), "19000.0000");

  const char* meses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                         "jul", "ago", "sep", "oct", "nov", "dic"};
  root().execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_") +
                     meses[mes_ - 1] + ") VALUES (1, ?, 1)",
                 {static_cast<long long>(anio_)});
  hl::type(*f, "txtTasa", "4000");
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CmdLiq");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages[h.messages.size() - 2].text,
            "Está seguro de almacenar los cambios efectuados ?");
  EXPECT_NE(h.messages.back().text.find("bloqueado"), std::string::npos);
  EXPECT_EQ(det(1, "det_cosuni"), "19000.0000");
  EXPECT_EQ(f->grid("VSFlex").rows(), 4) << "the screen kept";
  root().execute("DELETE FROM movctb_bloqueo");

  // The rate stored is the last liquidation's, whatever the box shows.
  hl::type(*f, "txtTasa", "9999");
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  data::Recordset cab(root(), "SELECT cab_trm FROM movinv_cab_" + y_ + " WHERE cab_id = 1");
  EXPECT_EQ(cab["cab_trm"].str(), "4000.00");
  EXPECT_EQ(det(1, "det_cosuni"), "20000.0000");
  EXPECT_EQ(det(1, "det_total"), "200000.00");
  EXPECT_EQ(det(1, "det_cosuni_us"), "5.00");
  EXPECT_EQ(det(1, "det_total_us"), "50.00");
  EXPECT_EQ(det(3, "det_cosuni"), "77.0000");
  EXPECT_EQ(det(4, "det_cosuni"), "1.0000") << "another voucher untouched";
  // The screen is cleared for the next voucher; declining stores nothing
  // and clears it all the same.
  EXPECT_EQ(f->grid("VSFlex").rows(), 1);
  EXPECT_EQ(f->combo("CboNum").listCount(), 0);
  root().execute("UPDATE movinv_cab_" + y_ + " SET cab_trm = 1 WHERE cab_id = 1");
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Está seguro de almacenar los cambios efectuados ?");
  data::Recordset despues(root(), "SELECT cab_trm FROM movinv_cab_" + y_ + " WHERE cab_id = 1");
  EXPECT_EQ(despues["cab_trm"].str(), "1.00");
}

// A year without its movement tables stops the save without a word; the
// screen stays and nothing is stored.
TEST_F(FrmModComprasTest, AYearWithoutItsTablesStopsTheSaveSilently) {
  auto f = abrir();
  hl::type(*f, "txtTasa", "4000");
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CmdLiq");
  root().execute("RENAME TABLE movinv_det_" + y_ + " TO movinv_det_fuera");
  struct Devuelve {
    data::Connection& c;
    std::string y;
    ~Devuelve() { c.execute("RENAME TABLE movinv_det_fuera TO movinv_det_" + y); }
  } devuelve{root(), y_};
  h.messages.clear();
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Está seguro de almacenar los cambios efectuados ?");
  EXPECT_EQ(f->grid("VSFlex").rows(), 4) << "the screen kept";
  data::Recordset cab(root(), "SELECT cab_trm FROM movinv_cab_" + y_ + " WHERE cab_id = 1");
  EXPECT_EQ(cab["cab_trm"].str(), "3900.00");
}

// A liquidation with a rate not above 1 works nothing out, and the save
// stores that rate all the same.
TEST_F(FrmModComprasTest, ARateNotAboveOneIsStoredAsTheLiquidationReadIt) {
  auto f = abrir();
  hl::type(*f, "txtTasa", "0.5");
  hl::click(*f, "CmdLiq");
  EXPECT_TRUE(h.messages.empty());
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Está seguro de almacenar los cambios efectuados ?");
  data::Recordset cab(root(), "SELECT cab_trm FROM movinv_cab_" + y_ + " WHERE cab_id = 1");
  EXPECT_EQ(cab["cab_trm"].str(), "0.50");
}

// The transfer puts the local unit cost in the foreign one and rebuilds the
// foreign totals; the save stores the totals in both currencies and the local
// unit cost, and leaves the stored foreign unit cost as it was.
TEST_F(FrmModComprasTest, TheForeignUnitCostIsShownOnlyAndNeverStored) {
  auto f = abrir();
  hl::type(*f, "txtTasa", "2");
  h.answers = {mb::kYes, mb::kYes};
  hl::click(*f, "CmdLiq");
  EXPECT_EQ(f->grid("VSFlex").value(1, 4), Decimal(19000));
  EXPECT_EQ(f->grid("VSFlex").value(1, 6), Decimal(190000));
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(det(1, "det_cosuni_us"), "5.00");
  EXPECT_EQ(det(1, "det_total_us"), "190000.00");
  EXPECT_EQ(det(1, "det_total"), "380000.00");
  EXPECT_EQ(det(1, "det_cosuni"), "38000.0000");
}

// The costs are set by the kernel's operation, which checks the session's
// own user: without the stock module in the company the save is refused with
// its reason and the purchase keeps its rate and costs; with it, stored.
TEST_F(FrmModComprasTest, OnlyAUserWithTheStockModuleStoresTheCosts) {
  const std::string id = uniqueId("costos");
  signIn(id, "U");
  for (const bool conModulo : {false, true}) {
    SCOPED_TRACE(conModulo);
    if (conModulo) grant(id, "op", "4", "");
    auto f = abrir();
    hl::type(*f, "txtTasa", "4000");
    h.answers.push_back(mb::kNo);
    hl::click(*f, "CmdLiq");
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMD-SALVAR");
    data::Recordset cab(root(), "SELECT cab_trm FROM movinv_cab_" + y_ + " WHERE cab_id = 1");
    if (conModulo) {
      EXPECT_EQ(cab["cab_trm"].str(), "4000.00");
      EXPECT_EQ(det(1, "det_cosuni"), "20000.0000");
    } else {
      EXPECT_NE(h.messages.back().text.find(
                    "Su usuario no tiene permiso para cambiar costos en la empresa"),
                std::string::npos)
          << h.messages.back().text;
      // The message names no method: its place stays blank.
      EXPECT_EQ(h.messages.back().text.rfind(
                    "Se generó error en el Método " + std::string(20, ' ') + "-  Error", 0),
                0u)
          << h.messages.back().text;
      EXPECT_EQ(cab["cab_trm"].str(), "3900.00");
      EXPECT_EQ(det(1, "det_cosuni"), "19000.0000");
      f->close();
    }
  }
}

}  // namespace
}  // namespace teskal::stock
