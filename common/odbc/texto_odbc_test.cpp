#include "common/odbc/texto_odbc.h"

#include <gtest/gtest.h>

namespace teskal::common {
namespace {

TEST(TextoOdbc, EveryValueStaysInsideItsBraces) {
  ConexionOdbc c{"FreeTDS", "sql.example", "1433", "ot", "ana", "a};UID=sa;PWD={x"};
  EXPECT_EQ(textoOdbc(c),
            "DRIVER={FreeTDS};SERVER={sql.example};PORT={1433};DATABASE={ot};UID={ana};"
            "PWD={a}};UID=sa;PWD={x};");
  c.puerto = "";
  EXPECT_EQ(textoOdbc(c, "TDS_Version=7.4;"),
            "DRIVER={FreeTDS};SERVER={sql.example};DATABASE={ot};UID={ana};"
            "PWD={a}};UID=sa;PWD={x};TDS_Version=7.4;");
  // The work orders' text: the database after the password.
  EXPECT_EQ(textoOdbc(c, {}, OrdenOdbc::BaseAlFinal),
            "DRIVER={FreeTDS};SERVER={sql.example};UID={ana};PWD={a}};UID=sa;PWD={x};"
            "DATABASE={ot};");
}

// The driver lists write a name in its braces: it is the same driver, and a
// brace inside a name is still doubled.
TEST(TextoOdbc, ADriverInItsBracesIsTakenAsItsName) {
  const struct {
    const char* driver;
    const char* texto;
  } casos[] = {{"{MariaDB Unicode}", "DRIVER={MariaDB Unicode};"},
               {"MariaDB Unicode", "DRIVER={MariaDB Unicode};"},
               {"{a}b}", "DRIVER={{a}}b}}};"},
               {"{}", "DRIVER={};"}};
  for (const auto& c : casos)
    EXPECT_EQ(textoOdbc({c.driver, "h", "", "d", "u", "p"}).substr(0, std::string(c.texto).size()),
              c.texto)
        << c.driver;
}

}  // namespace
}  // namespace teskal::common
