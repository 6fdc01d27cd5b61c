#include "common/db_error_message.h"

#include <gtest/gtest.h>

#include "platform/forms/headless/headless.h"

namespace teskal::common {
namespace {

TEST(DbErrorMessage, ShowsTheStandardMessageWhateverTheError) {
  forms::headless::Headless h;
  // The session start passes over code 1 and missing tables; the message itself does not.
  const data::DbError errores[] = {
      data::DbError("42", 1146, "42S02", data::kStatusTableMissing, "Table 'x' doesn't exist"),
      data::DbError::client(2013, "Lost connection"),
  };
  for (const auto& e : errores) reportDbError("Graba Registro", e);
  ASSERT_EQ(h.messages.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(h.messages[i].text, data::errorMessage("Graba Registro", errores[i]));
    EXPECT_EQ(h.messages[i].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[i].style, forms::mb::kCritical);
  }
}

// A step refused for want of a right says so in the user's words, whatever
// the table or routine; a client error with the same number does not.
TEST(DbErrorMessage, ARefusedRightSaysSoWithoutTheServersText) {
  forms::headless::Headless h;
  const data::DbError sinDerecho[] = {
      data::DbError("42", 1142, "42000", 0,
                    "SELECT command denied to user 'ana'@'h' for table `nom_mae_empleados`"),
      data::DbError("42", 1143, "42000", 0, "UPDATE command denied for column 'com_cod'"),
      data::DbError("HY", 1356, "HY000", 0, "View 'vempresas' references invalid table(s)"),
      data::DbError("42", 1370, "42000", 0, "execute command denied to user"),
  };
  for (const auto& e : sinDerecho) reportDbError("Graba Registro", e);
  ASSERT_EQ(h.messages.size(), 4u);
  for (const auto& m : h.messages) {
    EXPECT_EQ(m.text, kSinDerecho);
    EXPECT_EQ(m.title, "Teskal - Valida Base de Datos");
  }
  h.messages.clear();
  const auto cliente = data::DbError::client(1142, "otro");
  reportDbError("Graba Registro", cliente);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, data::errorMessage("Graba Registro", cliente));
}

}  // namespace
}  // namespace teskal::common
