#include "common/forms/db_error_message.h"

#include <string>

#include "platform/forms/backend.h"

namespace teskal::common {

DbErrorCourse dbErrorCourse(const DbErrorReport& form, const data::DbError& error) {
  if (form.passOverFailedStatus && error.status() == data::kStatusFailed)
    return DbErrorCourse::GoOn;
  // Otherwise the error kind is asked first: a failure before the server
  // answered is always shown.
  if (error.isClientKind()) return DbErrorCourse::Shown;
  if (form.passOverCode1 && error.code() == 1) return DbErrorCourse::GoOn;
  if (form.silentMissingTable && error.status() == data::kStatusTableMissing)
    return DbErrorCourse::Silent;
  return DbErrorCourse::Shown;
}

DbErrorCourse reportDbError(const DbErrorReport& form, std::string_view step,
                            const data::DbError& error) {
  const DbErrorCourse course = dbErrorCourse(form, error);
  if (course == DbErrorCourse::Shown)
    forms::msgBox(data::errorMessage(step, error), std::string(form.title), forms::mb::kCritical);
  return course;
}

void reportDbError(std::string_view method, const data::DbError& error) {
  reportDbError(DbErrorReport{}, method, error);
}

}  // namespace teskal::common
