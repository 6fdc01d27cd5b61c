// Lists that show what their filters say, on the demo company: the masters
// browser's third parties by link and products by family, and the treasury
// list's receipts of the whole month, the demo's among them.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A suite of its own: it starts from a demo database of its own.
class DiaListasTest : public DiaTest {
 protected:
  static std::vector<std::string> columna(const Form& f, const char* grid, int col) {
    std::vector<std::string> r;
    const auto& g = f.grid(grid);
    for (int i = 1; i < g.rows(); ++i) {
      std::string t = g.textMatrix(i, col);
      t.erase(0, t.find_first_not_of(' '));
      t.erase(t.find_last_not_of(' ') + 1);
      r.push_back(t);
    }
    std::sort(r.begin(), r.end());
    return r;
  }
  std::vector<std::string> ordenadas(const std::string& sql,
                                     std::initializer_list<data::Value> p = {}) {
    auto r = filas(sql, p);
    std::sort(r.begin(), r.end());
    return r;
  }
};

TEST_F(DiaListasTest, TheMastersBrowserListsWhatItsFilterSays) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::menu(*menu, "MNU-MAESTRO");
  auto mae = abierto("FRMMAE");
  ASSERT_TRUE(mae);

  // Third parties: the list opens on the first link kind; each link kind
  // lists the third parties of that link.
  hl::click(*mae, "AMCButton3");
  const int vinculos = mae->combo("CBO-CAT").listCount();
  ASSERT_GT(vinculos, 2);
  for (int i = 1; i < vinculos; ++i) {
    if (i != mae->combo("CBO-CAT").listIndex()) hl::chooseIndex(*mae, "CBO-CAT", i);
    const std::string vinculo = mae->combo("CBO-CAT").text();
    EXPECT_EQ(
        columna(*mae, "TAB-MAE", 1),
        ordenadas("SELECT CAST(v.tvinc_terid AS CHAR) FROM tervinculo v JOIN ref_tervinculos r "
                  "ON r.vinc_id = v.tvinc_vincid WHERE r.vinc_nombre = ?",
                  {records::Text<20>(vinculo.substr(0, 20)).trimmed()}))
        << vinculo;
  }

  // Products: each family lists its products, from the one shown as the
  // category opens.
  hl::click(*mae, "AMCButton17");
  const int familias = mae->combo("CBO-CAT").listCount();
  ASSERT_GT(familias, 2);
  for (int i = 1; i < familias; ++i) {
    if (i != mae->combo("CBO-CAT").listIndex()) hl::chooseIndex(*mae, "CBO-CAT", i);
    const std::string familia = mae->combo("CBO-CAT").text();
    EXPECT_EQ(columna(*mae, "TAB-MAE", 0),
              ordenadas("SELECT p.art_codigo FROM mae_productos p JOIN mae_prod_fam f "
                        "ON f.empresa = p.empresa AND f.cod = p.art_fam "
                        "WHERE p.empresa = 1 AND f.nombre = ?",
                        {records::Text<50>(familia.substr(0, 50)).trimmed()}))
        << familia;
  }
}

TEST_F(DiaListasTest, TheTreasuryListShowsTheDemosReceiptsOfTheMonth) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::menu(*menu, "MNU-MOVTES");
  auto tes = abierto("FRMMOVTES");
  ASSERT_TRUE(tes);
  hl::click(*tes, "AMCBRDC");
  hl::click(*tes, "ChkMes");
  ASSERT_EQ(tes->check("ChkMes").value(), 1);
  const std::string mes = std::string(testing::kDemoDay).substr(0, 7);
  const auto recibos = ordenadas("SELECT mov_num FROM movctb_cab_" + anio() +
                                     " WHERE empresa = 1 AND mov_tipo = 'RC' "
                                     "AND DATE_FORMAT(mov_fec, '%Y-%m') = ?",
                                 {mes});
  ASSERT_FALSE(recibos.empty()) << "the demo has receipts in its month";
  EXPECT_EQ(columna(*tes, "TABMOV", 1), recibos);
  // Each with its payer.
  EXPECT_NE(tes->grid("TABMOV").textMatrix(1, 5), "");
}

}  // namespace
}  // namespace teskal::dia
