/*
 * Builds database errors and their message text: client() fixes the kind, SQL state and status,
 * and errorMessage() words client errors by number and others by a description limited through
 * fitText.
 */
#include "platform/data/db_error.h"

#include <utility>

#include "platform/data/fixed_text.h"

namespace teskal::data {

DbError::DbError(std::string kind, unsigned number, std::string sqlState, std::int32_t status,
                 std::string description)
    : kind_(std::move(kind)),
      number_(number),
      sqlState_(std::move(sqlState)),
      status_(status),
      description_(std::move(description)) {}

DbError DbError::client(unsigned number, std::string description) {
  return DbError(std::string(kKindClient), number, "HY000", kStatusFailed, std::move(description));
}

std::string errorMessage(std::string_view method, const DbError& error) {
  std::string text = "Se generó error en el Método " + fitText(method, 20);
  if (error.isClientKind())
    return text + "-  Error No. " + std::to_string(error.number()) + " " + error.description();
  std::string description = fitText(error.description(), 256);
  // With nothing but blanks, find_last_not_of returns npos, adding 1 wraps to 0, and the
  // description becomes empty.
  description.erase(description.find_last_not_of(' ') + 1);
  return text + "-  Error Id. " + description;
}

}  // namespace teskal::data
