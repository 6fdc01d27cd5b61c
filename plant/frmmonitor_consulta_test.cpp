// The production monitor's routines called from an ordinary user's session:
// the families, the groups and the order lines of sp_monitor_produccion, with
// its filters as bound data, and the lots of sp_consulta_mplotesdisp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plant/frmmonitor_fixture.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::plant {
namespace {

using Ids = std::vector<long long>;

class MonitorConsultaTest : public testing::MonitorTest {
 protected:
  // The base set-up runs first; only then is the text of conexionAdo() read, trimmed and used to
  // open this class's own session.
  void SetUp() override {
    MonitorTest::SetUp();
    sesion_.open(conexionAdo().texto.trimmed());
  }

  // Keeps the rows in the order the procedure returns them, so a comparison with a list checks
  // order as well as content. A DbError is not caught here, which is what lets a test expect one.
  std::vector<std::string> columna(const std::string& sql, const char* campo,
                                   const std::vector<data::Value>& valores) {
    std::vector<std::string> out;
    data::Recordset rs;
    rs.open(sesion_, sql, valores);
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs[campo].str());
    return out;
  }

  // The defaults ask for family TOR on a single day with nothing else narrowed, so a case names
  // only the fields it changes, in the order declared here. `condiciones` has to equal the number
  // of entries in `json`: two entries go with 2, "[]" with 0.
  struct Filtro {
    const char* familia = "TOR";
    const char* grupo = "";
    const char* desde = "2025/03/18";
    const char* hasta = "2025/03/18";
    const char* pedido = "";
    std::string json = "[]";
    int condiciones = 0;
  };
  // The values bind by position, so their order must follow the question marks. The 'D' asks for
  // order lines, and the year argument stays 2025 even when the dates lie in another year.
  Ids lineas(const Filtro& f) {
    Ids ids;
    for (const std::string& s :
         columna("CALL sp_monitor_produccion(1, 2025, ?, ?, 'D', ?, ?, ?, ?, ?, 101)", "tmp_id",
                 {f.familia, f.grupo, f.desde, f.hasta, f.pedido, f.json, f.condiciones}))
      ids.push_back(std::stoll(s));
    return ids;
  }

  // Separate from root(), so the calls under test run with this session's rights.
  data::Connection sesion_;
};

TEST_F(MonitorConsultaTest, FamiliesAndGroups) {
  EXPECT_EQ(columna("CALL sp_monitor_produccion(1, 2025, '', '', 'F', '2025/03/18', "
                    "'2025/03/18', '', '', 0, 0)",
                    "tmp_fam", {}),
            (std::vector<std::string>{"TOR", "PAN"}));
  // The family is sent with trailing blanks on purpose: 'TOR   ' must still find the groups of
  // TOR.
  EXPECT_EQ(columna("CALL sp_monitor_produccion(1, 2025, 'TOR   ', '', 'G', '2025/03/18', "
                    "'2025/03/18', '', '', 0, 0)",
                    "tmp_gru_nom", {}),
            (std::vector<std::string>{"BODAS", "CUMPLEAÑOS"}));
  // With 2 as the first argument there are no families, and the result is an empty list rather
  // than an error.
  EXPECT_TRUE(columna("CALL sp_monitor_produccion(2, 2025, '', '', 'F', '2025/03/18', "
                      "'2025/03/18', '', '', 0, 0)",
                      "tmp_fam", {})
                  .empty());
  // A kind the procedure does not know must raise an error, not return an empty list.
  EXPECT_THROW(columna("CALL sp_monitor_produccion(1, 2025, '', '', 'X', '', '', '', '', 0, 0)",
                       "tmp_fam", {}),
               data::DbError);
}

TEST_F(MonitorConsultaTest, OrderLinesByTheirFilters) {
  struct Caso {
    const char* nombre;
    Filtro filtro;
    Ids esperado;
  };
  // A condition matches on its id and value together: "Grande" finds 901 under 101 and nothing
  // under 102. Several conditions widen the list, as either one is enough. Dates in a year without
  // tables give no lines and no error.
  const Caso casos[] = {
      {"today: voided orders and finished lines left out", {}, {901, 902, 903, 905, 1001}},
      {"another family", {.familia = "PAN"}, {904}},
      {"a group", {.grupo = "G2"}, {903}},
      {"an order", {.pedido = "10"}, {1001}},
      {"across the year end", {.desde = "2024/12/01", .hasta = "2025/01/31"}, {701, 801}},
      {"a year without tables", {.desde = "2023/01/01", .hasta = "2023/12/31"}, {}},
      {"a value", {.json = R"([{"id":101,"valor":"Grande"}])", .condiciones = 1}, {901}},
      {"values of two parameters: either",
       {.json = R"([{"id":101,"valor":"Pequeña"},{"id":102,"valor":"V25"}])", .condiciones = 2},
       {901, 903}},
      {"a value of another parameter",
       {.json = R"([{"id":102,"valor":"Grande"}])", .condiciones = 1},
       {}},
      {"no conditions: the list is not filtered",
       {.json = "[]", .condiciones = 0},
       {901, 902, 903, 905, 1001}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(lineas(c.filtro), c.esperado);
  }
}

TEST_F(MonitorConsultaTest, TwentyFiveValuesAndAHostileOneAreData) {
  std::string json = "[";
  // Numbers below ten get a leading zero, so the values run from "V01" to "V25"; a comma precedes
  // each entry but the first.
  for (int i = 1; i <= 25; ++i)
    json += std::string(i > 1 ? "," : "") + R"({"id":102,"valor":"V)" + (i < 10 ? "0" : "") +
            std::to_string(i) + "\"}";
  json += "]";
  // 903 is absent although "V25" is in the list, so in the two-parameter case above it came in
  // through "Pequeña".
  EXPECT_EQ(lineas({.desde = "2024/12/01", .hasta = "2025/03/31", .json = json, .condiciones = 25}),
            (Ids{701, 901}));
  // The hostile value matches the line that holds it, and nothing else runs.
  const std::string hostil = R"([{"id":102,"valor":"x'); DELETE --;\""}])";
  // Within the raw string the backslash and quote stay as a JSON escape, so the value compared
  // ends in a double quote.
  EXPECT_EQ(
      lineas({.desde = "2024/12/01", .hasta = "2025/03/31", .json = hostil, .condiciones = 1}),
      Ids{801});
  // No line holds this text, so nothing comes back; read as a condition, it would have let lines
  // through.
  EXPECT_EQ(lineas({.desde = "2024/12/01",
                    .hasta = "2025/03/31",
                    .json = R"([{"id":102,"valor":"x' OR '1'='1"}])",
                    .condiciones = 1}),
            Ids{});
  // The row count shows that the calls above removed nothing; it has to change if the fixture
  // gains or loses 2025 lines.
  EXPECT_EQ(cuenta("movinv_det_2025"), 14);
}

TEST_F(MonitorConsultaTest, TheLinesColumns) {
  data::Recordset rs(sesion_,
                     "CALL sp_monitor_produccion(1, 2025, 'TOR', '', 'D', '2025/03/18', "
                     "'2025/03/18', '9', '', 0, 101)");
  // Stops the test here when there is no row, before any field is read.
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["tmp_id"].int64(), 901);
  EXPECT_EQ(rs["tmp_cab_id"].int64(), 90);
  EXPECT_EQ(rs["tmp_fec"].str(), "2025/03/18");
  EXPECT_EQ(rs["tmp_hor"].str(), "10:00:00");
  EXPECT_EQ(rs["tmp_estado"].str(), "10");
  EXPECT_EQ(rs["tmp_fec_ent"].str(), "2025/03/20");
  EXPECT_EQ(rs["tmp_hor_ent"].str(), "10:30");
  // The answer to parameter 101, the call's last argument; the filter case for "Grande" finds this
  // same line.
  EXPECT_EQ(rs["tmp_estprod"].str(), "Grande");
  EXPECT_EQ(rs["tmp_cli"].str(), "María Fernanda Gómez");
  EXPECT_EQ(rs["tmp_vendedor"].str(), "Jorge Iván Restrepo");
  EXPECT_EQ(rs["tmp_valor"].decimal(), Decimal(135000));
  EXPECT_EQ(rs["tmp_comenta"].str(), "Entregar en la mañana");
}

TEST_F(MonitorConsultaTest, TheLotsOfARawMaterialWithStock) {
  struct Caso {
    const char* codigo;
    int bodega;
    std::vector<std::string> lotes;
  };
  // The order of the lots counts: L2 comes before L1. MP-AZU has no lots in warehouse 8, which
  // gives an empty list.
  for (const Caso& c : {Caso{"MP-HAR", 7, {"L2", "L1"}}, Caso{"MP-HAR", 8, {"L9"}},
                        Caso{"MP-AZU", 7, {"A1"}}, Caso{"MP-AZU", 8, {}}}) {
    SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.bodega));
    EXPECT_EQ(
        columna("CALL sp_consulta_mplotesdisp(1, 2025, ?, ?)", "lot_lote", {c.codigo, c.bodega}),
        c.lotes);
  }
  // Only the first row is read, that of L2 by the list above. Its available quantity, 2, differs
  // from its line quantity, 3, so mixing up the two columns would fail.
  data::Recordset rs(sesion_, "CALL sp_consulta_mplotesdisp(1, 2025, 'MP-HAR', 7)");
  EXPECT_EQ(rs["disponible"].decimal(), Decimal(2));
  EXPECT_EQ(rs["det_cantidad"].decimal(), Decimal(3));
  EXPECT_EQ(rs["det_total"].decimal(), Decimal::fromString("25.38"));
  EXPECT_EQ(rs["lot_fecven"].str(), "2025/05/01");
  EXPECT_EQ(rs["lot_fecprod"].str(), "2025/01/05");
}

}  // namespace
}  // namespace teskal::plant
