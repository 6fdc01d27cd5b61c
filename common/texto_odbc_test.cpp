/*
 * Checks the whole connection text, with and without a port, for a password that imitates further
 * keywords.
 */
#include "common/texto_odbc.h"

#include <gtest/gtest.h>

namespace teskal::common {
namespace {

TEST(TextoOdbc, EveryValueStaysInsideItsBraces) {
  // The password closes a brace and opens another; only the closing one is doubled in the result.
  ConexionOdbc c{"FreeTDS", "sql.example", "1433", "ot", "ana", "a};UID=sa;PWD={x"};
  EXPECT_EQ(textoOdbc(c),
            "DRIVER={FreeTDS};SERVER={sql.example};PORT={1433};DATABASE={ot};UID={ana};"
            "PWD={a}};UID=sa;PWD={x};");
  c.puerto = "";
  EXPECT_EQ(textoOdbc(c, "TDS_Version=7.4;"),
            "DRIVER={FreeTDS};SERVER={sql.example};DATABASE={ot};UID={ana};"
            "PWD={a}};UID=sa;PWD={x};TDS_Version=7.4;");
}

}  // namespace
}  // namespace teskal::common
