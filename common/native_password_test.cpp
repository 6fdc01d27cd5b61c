#include "common/native_password.h"

#include <gtest/gtest.h>

namespace {

TEST(NativePasswordHash, MatchesTheServersForm) {
  // What the server's PASSWORD() gives for these texts (UTF-8).
  struct Case {
    const char* password;
    const char* hash;
  } cases[] = {
      {"123456", "*6BB4837EB74329105EE4568DDA7DC67ED2CA2AD9"},
      {"Contraseña 1", "*637A89918E3220FF40393E5E96FC5CA52627F61C"},
  };
  for (const auto& c : cases) EXPECT_EQ(teskal::common::nativePasswordHash(c.password), c.hash);
}

}  // namespace
