// The barcode list on a fresh database: each barcode typed is stored at once.
#include "masters/productos/frmmaepro_fixture.h"
#include "platform/forms/headless/setup.h"

namespace teskal::masters::testing {
namespace {

using namespace forms;

// Opens the form through the headless host and checks both the grid and the tables behind it.
class FrmmaebarrasTest : public ProductosTest {
 protected:
  // The rows cover the cases needed: Z9 belongs to company 2 and must stay out of the list, B2
  // holds 770002 both as main and as extra barcode, and C3 holds 880003 only as an extra one.
  void SetUp() override {
    ProductosTest::SetUp();
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras) VALUES "
        "(1, 'A1', 'ARROZ', ''), (1, 'B2', 'AZUCAR', '770002'), (1, 'C3', 'CAFE', ''), "
        "(2, 'Z9', 'DE OTRA', '770009')");
    root().execute(
        "INSERT INTO mae_prod_bar (empresa, bar_cod, bar_bar) VALUES (1, 'B2', '770002'), "
        "(1, 'C3', '880003')");
  }
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMMAEBARRAS", "MASTERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The grid row of a product code.
  static int fila(const Form& f, const std::string& codigo) {
    const auto& t = f.grid("TabBarras");
    // Row 0 is the heading, so the search starts at 1; -1 means that the code is not listed.
    for (int r = 1; r < t.rows(); ++r)
      if (t.textMatrix(r, 1) == codigo) return r;
    return -1;
  }
  // The result is sorted by barcode, not by time of insertion, so expected lists must be written
  // in that order.
  std::vector<std::string> extras(const std::string& codigo) {
    return filas("SELECT bar_bar FROM mae_prod_bar WHERE empresa = 1 AND bar_cod = ? ORDER BY 1",
                 {codigo});
  }
};

TEST_F(FrmmaebarrasTest, ListsTheCompanysProductsWithTheBarcodeCellsMarked) {
  auto f = abrir();
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->caption(), "Actualiza Códigos de Barras a Lista de Productos");
  EXPECT_EQ(f->icon(), "ICOMAE");
  const auto& t = f->grid("TabBarras");
  // Each row reads as its five cells joined by bars: the empty fixed column, code, name, barcode
  // and an empty lot, since the query brings no lot.
  EXPECT_EQ(celdas(t),
            (std::vector<std::string>{"|A1|ARROZ||", "|B2|AZUCAR|770002|", "|C3|CAFE||"}));
  EXPECT_EQ(t.cellBackColor(2, 3), f->shape("Shape1").backColor());
  EXPECT_TRUE(f->shape("Shape1").visible());
  // Column 2 is the name, which is not editable, so the edit throws instead of reaching the
  // handler.
  EXPECT_THROW(hl::editCell(*f, "TabBarras", 1, 2, "OTRO NOMBRE"), std::logic_error);
  // With no products left, a newly opened form shows just its heading row.
  root().execute("DELETE FROM mae_productos");
  auto g = abrir();
  EXPECT_EQ(g->grid("TabBarras").rows(), 1);
}

TEST_F(FrmmaebarrasTest, EveryBarcodeStoredAddsAnExtraOneAndEarlierOnesStay) {
  auto f = abrir();
  const int a = fila(*f, "A1");
  // The edit fires AfterEdit, so the tables can be checked straight away without any save step.
  hl::editCell(*f, "TabBarras", a, 3, "770001");
  EXPECT_EQ(columna("art_barras", "A1"), "770001");
  EXPECT_EQ(extras("A1"), (std::vector<std::string>{"770001"}));
  // The same again, then another: a row each time, the earlier ones kept.
  hl::editCell(*f, "TabBarras", a, 3, "770001");
  hl::editCell(*f, "TabBarras", a, 3, "770011");
  EXPECT_EQ(extras("A1"), (std::vector<std::string>{"770001", "770001", "770011"}));
  // Cleared: the main barcode only, no row added.
  hl::editCell(*f, "TabBarras", a, 3, "");
  EXPECT_EQ(columna("art_barras", "A1"), "");
  // Still the three rows from before: a blank barcode empties art_barras but skips the insert.
  EXPECT_EQ(extras("A1").size(), 3u);
  // A long text is cut at 30 characters.
  hl::editCell(*f, "TabBarras", a, 3, std::string(35, '7'));
  EXPECT_EQ(columna("art_barras", "A1"), std::string(30, '7'));
  EXPECT_EQ(f->grid("TabBarras").textMatrix(a, 3), std::string(30, '7'));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmmaebarrasTest, ABarcodeAnotherProductHoldsIsStoredAsForAnyOther) {
  auto f = abrir();
  const int a = fila(*f, "A1");
  // The first value is another product's main barcode, the second only an extra one; both are
  // accepted, and the holders keep their rows.
  for (const char* tomado : {"770002", "880003"}) {
    hl::editCell(*f, "TabBarras", a, 3, tomado);
    EXPECT_EQ(columna("art_barras", "A1"), tomado);
    EXPECT_EQ(f->grid("TabBarras").textMatrix(a, 3), tomado);
  }
  EXPECT_EQ(extras("A1"), (std::vector<std::string>{"770002", "880003"}));
  EXPECT_EQ(extras("B2"), (std::vector<std::string>{"770002"}));
  EXPECT_EQ(extras("C3"), (std::vector<std::string>{"880003"}));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmmaebarrasTest, ADegreeScanIsTakenApartOnlyForTheQuorvantisKind) {
  // Taken apart, this gives barcode AB12, with the dot dropped, and lot L9; the last part is the
  // expiry, which the form does not show.
  const std::string scan = "°AB.12-L9-20261215";
  struct Caso {
    const char* tipo;
    const char* barras;
    const char* lote;
  } casos[] = {{"Quorvantis", "AB12", "L9"}, {"General", "°AB.12-L9-20261215", ""}};
  // The kind is set before each form opens. For the second kind the degree sign has no effect, and
  // the whole text, under 30 characters, is stored as the barcode.
  for (const Caso& c : casos) {
    linkageEmpresa().tipo = c.tipo;
    auto f = abrir();
    const int a = fila(*f, "A1");
    // An old lot must not survive an edit: the scan replaces it with L9, and a text that is not
    // taken apart blanks it.
    hl::setup::cell(f->grid("TabBarras"), a, 4, "VIEJO");  // a lot shown before the scan
    hl::editCell(*f, "TabBarras", a, 3, scan);
    EXPECT_EQ(columna("art_barras", "A1"), c.barras) << c.tipo;
    EXPECT_EQ(f->grid("TabBarras").textMatrix(a, 3), c.barras) << c.tipo;
    EXPECT_EQ(f->grid("TabBarras").textMatrix(a, 4), c.lote) << c.tipo;
    f->close();
  }
}

TEST_F(FrmmaebarrasTest, AProductGoneMeanwhileIsIgnoredAndAFailureReported) {
  auto f = abrir();
  // The row is deleted after the grid was filled, so the form still lists C3 while the table no
  // longer has it.
  root().execute("DELETE FROM mae_productos WHERE art_codigo = 'C3'");
  hl::editCell(*f, "TabBarras", fila(*f, "C3"), 3, "123");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(extras("C3"), (std::vector<std::string>{"880003"}));
  // From here on work on mae_prod_bar fails. The update of mae_productos comes first in the
  // transaction, so this shows that it is undone when the insert fails.
  fallar("mae_prod_bar");
  const int a = fila(*f, "A1");
  hl::editCell(*f, "TabBarras", a, 3, "555");
  ASSERT_EQ(h.messages.size(), 1u);
  // The message names the step that was running, which the handler keeps up to date as it moves
  // from the update to the insert.
  EXPECT_NE(h.messages[0].text.find("INSERTA BARRAS"), std::string::npos);
  // One transaction: the main barcode is not changed either; the cell keeps
  // what was typed, for the user to see what was not stored.
  EXPECT_EQ(columna("art_barras", "A1"), "");
  EXPECT_EQ(f->grid("TabBarras").textMatrix(a, 3), "555");
}

}  // namespace
}  // namespace teskal::masters::testing
