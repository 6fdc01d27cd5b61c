#include "common/session/native_password.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/session/password_hash.h"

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

namespace {

using teskal::common::accountPasswordHash;
using teskal::common::hashPassword;
using teskal::common::hashSalt;
using teskal::common::sessionPassword;

TEST(SessionPassword, IsDerivedWithEachUsersOwnSalt) {
  // Two users with one password, as the user form makes them: each hash has a
  // salt of its own, and so has the account's password.
  const std::string clave = "Bogota2024";
  const std::string ana = hashSalt(hashPassword(clave)), luis = hashSalt(hashPassword(clave));
  ASSERT_EQ(ana.size(), 22u);
  ASSERT_NE(ana, luis);
  const std::string cuentaAna = sessionPassword(clave, ana);
  EXPECT_EQ(cuentaAna.size(), 20u);
  EXPECT_EQ(cuentaAna.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
  EXPECT_EQ(sessionPassword(clave, ana), cuentaAna);
  EXPECT_NE(accountPasswordHash(cuentaAna), accountPasswordHash(clave));

  // A guess list run against Ana's stored key finds her password, and none of
  // its keys is Luis's: every guess costs one Argon2id for one user.
  const std::string llaveAna = accountPasswordHash(cuentaAna);
  const std::string llaveLuis = accountPasswordHash(sessionPassword(clave, luis));
  EXPECT_NE(llaveAna, llaveLuis);
  int encontradas = 0;
  for (const char* intento : {"123456", "password", "admin", "teskal", "Bogota2024", "colombia"}) {
    const std::string llave = accountPasswordHash(sessionPassword(intento, ana));
    encontradas += llave == llaveAna;
    EXPECT_NE(llave, llaveLuis) << intento;
  }
  EXPECT_EQ(encontradas, 1);
}

TEST(SessionPassword, NeedsAnArgon2idHashsSalt) {
  EXPECT_EQ(hashSalt("$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHRzYWx0$aGFzaA"), "c2FsdHNhbHRzYWx0");
  for (const char* otro : {"", "clave", "$argon2i$v=19$m=4096,t=3,p=1$c2Fs$aGFz", "$argon2id$v=19"})
    EXPECT_EQ(hashSalt(otro), "") << otro;
  EXPECT_THROW(sessionPassword("clave", ""), std::runtime_error);
}

}  // namespace
