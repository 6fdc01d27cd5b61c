// The mixer time of a dispatch as the import calls it, from an ordinary
// user's session: the minutes from arrival to end (past midnight when the end
// comes first) less the customer's allowance, in hours with two decimals.
#include <gtest/gtest.h>

#include <string>

#include "plant/plant_fixture.h"
#include "platform/data/recordset.h"

namespace teskal::plant {
namespace {

class TiempoMixerTest : public testing::PlantTest {};

TEST_F(TiempoMixerTest, TheMinutesPastTheAllowanceInHours) {
  struct Caso {
    const char *llegada, *fin, *limite, *cantidad;
  };
  const Caso casos[] = {
      {"10:00", "11:30", "01:00", "0.50"},  {"23:30", "00:45", "00:30", "0.75"},
      {"10:00", "10:40", "01:00", "0.00"},  {"10:00", "10:00", "00:00", "0.00"},
      {"10:00", "10:00", "01:00", "0.00"},  {"10:00", "11:30", "", "1.50"},
      {"10:00", "11:30", "     ", "1.50"},  {"10:00", "10:01", "", "0.02"},
      {"10:00", "10:05", "", "0.08"},       {"10:00", "10:03", "", "0.05"},
      {"08:15", "08:14", "00:00", "23.98"}, {"", "", "", "0.00"},
  };
  usuarioOrdinario();
  data::Connection c(conexionAdo().texto.trimmed());
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.llegada) + " " + k.fin + " " + k.limite);
    data::Recordset rs(c, "CALL sp_calcula_tiempomixer(?, ?, ?)",
                       {std::string(k.llegada), std::string(k.fin), std::string(k.limite)});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["cantidad"].str(), k.cantidad);
  }
}

}  // namespace
}  // namespace teskal::plant
