#include "common/db_error_message.h"

#include <string>

#include "platform/forms/backend.h"

namespace teskal::common {

namespace {

// The server's answers to a session without the right to a table, a column, a
// view's tables or a routine: its grants follow the user's rights.
bool sinDerecho(const data::DbError& error) {
  if (error.isClientKind()) return false;
  switch (error.number()) {
    case 1142:  // ER_TABLEACCESS_DENIED_ERROR
    case 1143:  // ER_COLUMNACCESS_DENIED_ERROR
    case 1356:  // ER_VIEW_INVALID, its reader lacking the tables' rights
    case 1370:  // ER_PROCACCESS_DENIED_ERROR
      return true;
    default:
      return false;
  }
}

}  // namespace

void reportDbError(std::string_view method, const data::DbError& error) {
  forms::msgBox(sinDerecho(error) ? std::string(kSinDerecho) : data::errorMessage(method, error),
                std::string(data::kErrorTitle), forms::mb::kCritical);
}

}  // namespace teskal::common
