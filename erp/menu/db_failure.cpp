#include "erp/menu/db_failure.h"

#include "common/forms/db_error_message.h"

namespace teskal::erp {

namespace {
// The main menu and its session-start forms pass a code-1 warning over and
// end quietly on a missing table.
constexpr common::DbErrorReport kInformeMenu{.passOverCode1 = true, .silentMissingTable = true};
}  // namespace

DbOutcome reportDbError(std::string_view method, const data::DbError& error) {
  switch (common::reportDbError(kInformeMenu, method, error)) {
    case common::DbErrorCourse::GoOn:
      return DbOutcome::GoOn;
    case common::DbErrorCourse::Silent:
      return DbOutcome::Silent;
    case common::DbErrorCourse::Shown:
      break;
  }
  return error.isClientKind() ? DbOutcome::KeepOpen : DbOutcome::Close;
}

}  // namespace teskal::erp
