#include "common/forms/db_error_message.h"

#include <cstdint>
#include <string>

#include "common/forms/db_error_record.h"
#include "platform/data/fixed_text.h"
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

std::string errorMessageWithRecord(std::string_view method, const data::DbError& e) {
  if (!e.isClientKind()) return data::errorMessage(method, e);
  const std::int64_t status = e.status();
  std::string nueve = std::to_string((status < 0 ? -status : status) % 1000000000);
  nueve.insert(0, 9 - nueve.size(), '0');
  return "Se generó error en el Método " + data::fitText(method, 20) + "-  Error No. " + e.kind() +
         " " + std::to_string(e.code()) + " " + std::to_string(status) + " " +
         (status < 0 ? "-" : "+") + nueve + " " + e.sqlState() + " " + e.description();
}

DbErrorCourse reportDbErrorWithRecord(const DbErrorReport& form, std::string_view step,
                                      const data::DbError& error) {
  const DbErrorCourse course = dbErrorCourse(form, error);
  if (course == DbErrorCourse::Shown)
    forms::msgBox(errorMessageWithRecord(step, error), std::string(form.title),
                  forms::mb::kCritical);
  return course;
}

}  // namespace teskal::common
