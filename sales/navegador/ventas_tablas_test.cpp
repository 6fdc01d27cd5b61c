// The sales tables as the migrations leave them: the year tables carry the
// columns and indexes the browser's listing and the voucher's origin link
// use, also in a year made before the sales migration ran.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "tests/support/test_database.h"

namespace teskal::sales {
namespace {

class VentasTablasTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    c_.open(connectionText());
    c_.execute("CALL sp_crear_tablas_anio(2031)");
  }
  bool indice(const std::string& tabla, const std::string& columnas) {
    data::Recordset rs(c_,
                       "SELECT GROUP_CONCAT(column_name ORDER BY seq_in_index) AS cols "
                       "FROM information_schema.statistics WHERE table_schema = DATABASE() "
                       "AND table_name = ? GROUP BY index_name HAVING cols = ?",
                       {tabla, columnas});
    return !rs.eof();
  }
  data::Connection c_;
};

TEST_F(VentasTablasTest, YearTablesHaveTheListingIndexes) {
  const struct {
    const char* tabla;
    const char* columnas;
  } casos[] = {
      {"movinv_cab_2031", "empresa,cab_fec"},
      {"movinv_cab_2031", "empresa,cab_tip,cab_num"},
      {"movinv_ven_2031", "cab_id"},
      {"movinv_cab_fe", "cab_ano,cab_id"},
      {"movctb_cab_2031", "empresa,mov_origen,mov_origen_id"},
      {"movinv_rel_facturas", "empresa,tfac,nfac"},
  };
  for (const auto& c : casos)
    EXPECT_TRUE(indice(c.tabla, c.columnas)) << c.tabla << " " << c.columnas;
}

TEST_F(VentasTablasTest, NameOfAThirdPartyByTaxId) {
  c_.execute("DELETE FROM mae_terceros WHERE TER_NIT IN (123456789, 987654321)");
  c_.execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (123456789, 'Almacén Río')");
  data::Recordset rs(c_, "SELECT teskalfnomter(123456789) AS si, teskalfnomter(987654321) AS no");
  EXPECT_EQ(rs["si"].str(), "Almacén Río");
  EXPECT_TRUE(rs["no"].isNull());
  c_.execute("DELETE FROM mae_terceros WHERE TER_NIT = 123456789");
}

}  // namespace
}  // namespace teskal::sales
