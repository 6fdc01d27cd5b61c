#include "common/session/password_hash.h"

#include <gtest/gtest.h>

namespace teskal::common {
namespace {

// A password blank-filled to its field is the same password: hashed or
// checked, filled or not, by any caller.
TEST(PasswordHash, TrailingBlanksAreNotPartOfThePassword) {
  const std::string hash = hashPassword("Clave2026");
  const std::string lleno = hashPassword("Clave2026      ");
  struct Case {
    const std::string& hash;
    const char* typed;
    bool matches;
  };
  const Case cases[] = {
      {hash, "Clave2026", true},   {hash, "Clave2026   ", true},
      {lleno, "Clave2026", true},  {lleno, "Clave2026 ", true},
      {hash, " Clave2026", false}, {hash, "Clave 2026", false},
      {hash, "clave2026", false},  {hash, "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(verifyPassword(c.hash, c.typed), c.matches) << "\"" << c.typed << "\"";
  EXPECT_FALSE(verifyPassword("", "Clave2026"));
  EXPECT_FALSE(verifyPassword("no es un hash", "Clave2026"));
}

}  // namespace
}  // namespace teskal::common
