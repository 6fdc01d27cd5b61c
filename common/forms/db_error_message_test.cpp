#include "common/forms/db_error_message.h"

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

}  // namespace
}  // namespace teskal::common
