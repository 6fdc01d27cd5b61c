#pragma once
// The database error report of a form that tells a failure raised before the
// server answered (kind "1") with the whole error record after
// "-  Error No. " (DbErrorReport::wholeRecord: kind, short code, status, the
// status in nine signed digits, the status text (the SQL state) and the
// description, 528 characters). Every other failure, and the form's other
// choices of DbErrorReport, as reportDbError:
//
//   common::reportDbErrorWithRecord({.passOverCode1 = true}, "tmp_fecha", e);
#include <string>
#include <string_view>

#include "common/forms/db_error_message.h"
#include "platform/data/db_error.h"

namespace teskal::common {

std::string errorMessageWithRecord(std::string_view method, const data::DbError& error);

DbErrorCourse reportDbErrorWithRecord(DbErrorReport form, std::string_view step,
                                      const data::DbError& error);

}  // namespace teskal::common
