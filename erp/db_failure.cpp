/*
 * Sorts a database failure into the outcome its caller acts on: code 1 and a missing table pass
 * without a message, other failures are shown first.
 */
#include "erp/db_failure.h"

#include <string>

#include "platform/forms/backend.h"

namespace teskal::erp {

DbOutcome reportDbError(std::string_view method, const data::DbError& error) {
  if (error.code() == 1) return DbOutcome::GoOn;
  if (error.status() == data::kStatusTableMissing) return DbOutcome::Silent;
  forms::msgBox(data::errorMessage(method, error), std::string(data::kErrorTitle),
                forms::mb::kCritical);
  return error.isClientKind() ? DbOutcome::KeepOpen : DbOutcome::Close;
}

}  // namespace teskal::erp
