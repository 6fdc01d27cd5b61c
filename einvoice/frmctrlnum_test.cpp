// The numbering check of a voucher type over a date range across years.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "einvoice/fe_fixture.h"

namespace teskal::einvoice::testing {
namespace {

using namespace forms;
using Filas = std::vector<std::pair<std::string, std::string>>;

// Hands each check its filters through the shared linkage record, opens the form on them and reads
// the answer back from the grid, so a test compares plain pairs of title and value.
class FeNumberingCheck : public FeTest {
 protected:
  void TearDown() override {
    // One test replaces this procedure in the database, so its name goes to restoreRoutines before
    // the base class tears down.
    restoreRoutines({"sp_fe_control_consecutivo"});
    FeTest::TearDown();
  }
  // Reads columns 0 and 1 from row 1 on, row 0 being the header; a grid with the header alone
  // gives an empty list.
  Filas revisar(const char* tipo, const char* desde, const char* hasta) {
    auto& k = linkageControlConsecutivo();
    k.tipo = tipo;
    k.desde = desde;
    k.hasta = hasta;
    auto r = h.open("FRMCTRLNUM", "EINVDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    const auto& g = r.form->grid("TABMOV");
    Filas f;
    for (int i = 1; i < g.rows(); ++i) f.emplace_back(g.textMatrix(i, 0), g.textMatrix(i, 1));
    r.form->close();
    return f;
  }
};

TEST_F(FeNumberingCheck, ListsTheFiguresAndEachMissingNumberAcrossTheYears) {
  // Number 30 is dated after the range's end, so five documents count: 8, 9, 10, 12 and 14. From 8
  // to 14 there are 7 numbers, and 7 - 5 = 2 are missing, 11 and 13.
  for (auto [ano, num, fecha] :
       {std::tuple{2029, "8", "2029-12-28"}, std::tuple{2029, "9", "2029-12-30"},
        std::tuple{2030, "12", "2030-01-05"}, std::tuple{2030, "10", "2030-01-02"},
        std::tuple{2030, "14", "2030-02-01"}, std::tuple{2030, "30", "2030-06-01"}})
    documento(ano, "FV", num, fecha, 900111222);
  // This 11 differs from the others in its last argument, and 11 must still come out as missing.
  documento(2030, "FV", "11", "2030-01-03", 900111222, {}, 2);
  EXPECT_EQ(revisar("FV", "2029/12/01", "2030/05/31"), (Filas{{"Número Inicial", "8"},
                                                              {"Número Final", "14"},
                                                              {"Registros", "5"},
                                                              {"Consultados", "7"},
                                                              {"Faltantes", "2"},
                                                              {"Num Faltante", "11"},
                                                              {"Num Faltante", "13"}}));
  // The record holds the type in five characters, and opening the form leaves it as it was.
  EXPECT_EQ(linkageControlConsecutivo().tipo.str(), "FV   ");
  EXPECT_EQ(revisar("NC", "2030/01/01", "2030/12/31"), (Filas{{"Número Inicial", "0"},
                                                              {"Número Final", "0"},
                                                              {"Registros", "0"},
                                                              {"Consultados", "0"},
                                                              {"Faltantes", "0"}}));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FeNumberingCheck, OnlyTheExactKeysAreFiguresAndAnEmptyAnswerIsAnEmptyList) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_control_consecutivo(IN p_empresa BIGINT, IN p_tipo "
      "VARCHAR(5), IN p_desde VARCHAR(10), IN p_hasta VARCHAR(10)) SQL SECURITY INVOKER "
      "IF p_tipo = 'X' THEN SELECT 'a' AS tmp_num1, 'b' AS tmp_num2 FROM DUAL WHERE FALSE; "
      "ELSE SELECT CONCAT(p_tipo, '|', p_hasta, ']') AS tmp_num1, '' AS tmp_num2 "
      "UNION ALL SELECT '01NUM_INI', '5' UNION ALL SELECT ' 02num_fin', '6' "
      "UNION ALL SELECT '05Faltantes', '2' UNION ALL SELECT '17', 'no se lee'; END IF");
  root().execute("CALL SP_DERECHOS_SESION()");
  // Case and leading blanks count: "01NUM_INI" and " 02num_fin" are taken as missing numbers, and
  // only "05Faltantes" as a figure. A missing number's second column is not shown, and the ten
  // characters of the end date arrive with their trailing blank.
  EXPECT_EQ(revisar("AB", "2030/01/01", "2030/1/31 "), (Filas{{"Num Faltante", "AB|2030/1/31 ]"},
                                                              {"Num Faltante", "01NUM_INI"},
                                                              {"Num Faltante", " 02num_fin"},
                                                              {"Faltantes", "2"},
                                                              {"Num Faltante", "17"}}));
  EXPECT_EQ(revisar("X", "2030/01/01", "2030/01/31"), Filas{});
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::einvoice::testing
