#include "platform/os/legal_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The machine's zone plays no part: the same instant reads the same in Bogotá
// on a machine set to Tokyo or to UTC, the evening of 31 December included.
TEST(HoraLegalTest, ColombianTimeWhateverTheMachineZone) {
  const char* antes = std::getenv("TZ");
  const std::string guardada = antes ? antes : "";
  for (const char* zona : {"UTC", "Asia/Tokyo", "America/New_York"}) {
    ::setenv("TZ", zona, 1);
    ::tzset();
    const std::tm t = ::os::horaLegal(1798772400);  // 2027-01-01 03:00 UTC
    EXPECT_EQ(t.tm_year + 1900, 2026) << zona;
    EXPECT_EQ(t.tm_mon + 1, 12) << zona;
    EXPECT_EQ(t.tm_mday, 31) << zona;
    EXPECT_EQ(t.tm_hour, 22) << zona;
  }
  if (antes)
    ::setenv("TZ", guardada.c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
