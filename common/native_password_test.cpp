#include "common/native_password.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountPasswordHash, MatchesTheServersEd25519Form) {
  // What the server stores for IDENTIFIED VIA ed25519 USING PASSWORD(...) (UTF-8).
  struct Case {
    const char* password;
    const char* hash;
  } cases[] = {
      {"123456", "1x94n9TiEbVuGTda8LljIcYlt/3hhEc0D3Y2/Qa/g/0"},
      {"Contraseña 1", "GOLsV93y/GGHxZ84RGCZ7ZZwoU2M6UdqwiMNo3ksiA8"},
      {"secreto", "b1wBzKwlvoN8iBnRRZ/FzBzCKhGRXhDphxR9TdmzreE"},
  };
  for (const auto& c : cases) EXPECT_EQ(teskal::common::accountPasswordHash(c.password), c.hash);
}

}  // namespace
