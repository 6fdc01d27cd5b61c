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

namespace {

// The error record after "-  Error No. ": kind, short code, status, the
// status as a sign and its low nine digits, status text, description.
std::string registroDeError(const data::DbError& e) {
  const std::int64_t status = e.status();
  std::string nueve = std::to_string((status < 0 ? -status : status) % 1000000000);
  nueve.insert(0, 9 - nueve.size(), '0');
  return e.kind() + " " + std::to_string(e.code()) + " " + std::to_string(status) + " " +
         (status < 0 ? "-" : "+") + nueve + " " + e.sqlState() + " " + e.description();
}

}  // namespace

std::string dbErrorMessage(const DbErrorReport& form, std::string_view step,
                           const data::DbError& error) {
  if (form.kindAfterErrorNo && error.isClientKind())
    return "Se generó error en el Método " + data::fitText(step, 20) + "-  Error No. " +
           error.kind();
  if (form.cutAt > 0) {
    const auto corte = [&](const std::string& t) {
      std::string s = data::fitText(t, static_cast<std::size_t>(form.cutAt));
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    const std::string text = "Se generó error en el Método " + data::fitText(step, 20);
    if (error.isClientKind()) return text + "-  Error No. " + corte(registroDeError(error));
    return text + "-  Error Id. " + corte(error.description());
  }
  if (!form.wideRecord) return data::errorMessage(step, error);
  const std::string text = "Se generó error en el Método " + data::fitText(step, 256);
  if (error.isClientKind()) return text + "-  Error No. " + registroDeError(error);
  return text + "-  Error Id. " + data::fitText(error.description(), 256);
}

DbErrorCourse reportDbError(const DbErrorReport& form, std::string_view step,
                            const data::DbError& error) {
  const DbErrorCourse course = dbErrorCourse(form, error);
  if (course == DbErrorCourse::Shown)
    forms::msgBox(dbErrorMessage(form, step, error), std::string(form.title), forms::mb::kCritical);
  return course;
}

void reportDbError(std::string_view method, const data::DbError& error) {
  reportDbError(DbErrorReport{}, method, error);
}

std::string errorMessageWithRecord(std::string_view method, const data::DbError& e) {
  if (!e.isClientKind()) return data::errorMessage(method, e);
  return "Se generó error en el Método " + data::fitText(method, 20) + "-  Error No. " +
         registroDeError(e);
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
