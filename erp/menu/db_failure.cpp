#include "erp/menu/db_failure.h"

#include "common/forms/db_error_message.h"

namespace teskal::erp {

DbOutcome reportDbError(std::string_view method, const data::DbError& error) {
  if (error.code() == 1) return DbOutcome::GoOn;
  if (error.status() == data::kStatusTableMissing) return DbOutcome::Silent;
  common::reportDbError(method, error);
  return error.isClientKind() ? DbOutcome::KeepOpen : DbOutcome::Close;
}

}  // namespace teskal::erp
