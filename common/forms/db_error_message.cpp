#include "common/forms/db_error_message.h"

#include <cstdint>
#include <string>

#include "common/forms/db_error_record.h"
#include "platform/data/fixed_text.h"
#include "platform/data/refused_value.h"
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

// A binary field of the record as the message shows it: its bytes, high byte
// first, each as its Latin-1 character; a byte with no visible character
// shows as a blank.
std::string bytesAsText(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) {
    const unsigned b = (value >> (8 * i)) & 0xFFu;
    if (b >= 0x20 && b < 0x7F)
      out += static_cast<char>(b);
    else if (b >= 0xA0) {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    } else
      out += ' ';
  }
  return out;
}

// The status in nine digits, the higher ones dropped, its sign held with the
// last digit (a negative last digit 0-9 is "p"-"y").
std::string nueveDigitos(std::int64_t status) {
  std::string digits = std::to_string((status < 0 ? -status : status) % 1000000000);
  digits.insert(0, 9 - digits.size(), '0');
  if (status < 0) digits.back() = static_cast<char>(digits.back() - '0' + 'p');
  return digits;
}

// The error record after "-  Error No. ", 528 characters: kind (1), short code
// (2 bytes), status (4 bytes), the status in nine signed digits (9), status
// text (256) and description (256).
std::string registroDeError(const data::DbError& e) {
  return data::fitText(e.kind(), 1) + bytesAsText(e.code(), 2) +
         bytesAsText(static_cast<std::uint32_t>(e.status()), 4) + nueveDigitos(e.status()) +
         data::fitText(e.sqlState(), 256) + data::fitText(e.description(), 256);
}

std::string conRegistro(std::string_view step, const data::DbError& e, std::size_t stepWidth,
                        int textWidth) {
  const std::string text = "Se generó error en el Método " + data::fitText(step, stepWidth) +
                           "-  Error No. " + registroDeError(e);
  if (textWidth <= 0) return text;
  // Cut at the width; a shorter text is left as it is, not filled out.
  std::string cut = data::fitText(text, static_cast<std::size_t>(textWidth));
  return cut.size() < text.size() ? cut : text;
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
  if (form.wideRecord) {
    if (error.isClientKind()) return conRegistro(step, error, 256, form.textWidth);
    return "Se generó error en el Método " + data::fitText(step, 256) + "-  Error Id. " +
           data::fitText(error.description(), 256);
  }
  if (form.wholeRecord && error.isClientKind()) return conRegistro(step, error, 20, form.textWidth);
  return data::errorMessage(step, error);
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

data::DbError withCaption(const data::DbError& error, std::span<const FieldCaption> captions) {
  const auto* refused = dynamic_cast<const data::RefusedValue*>(&error);
  if (!refused) return error;
  for (const auto& [column, caption] : captions)
    if (refused->column() == column)
      return data::DbError(error.kind(), error.number(), error.sqlState(), error.status(),
                           refused->text(caption));
  return error;
}

std::string errorMessageWithRecord(std::string_view method, const data::DbError& e) {
  return dbErrorMessage({.wholeRecord = true}, method, e);
}

DbErrorCourse reportDbErrorWithRecord(DbErrorReport form, std::string_view step,
                                      const data::DbError& error) {
  form.wholeRecord = true;
  return reportDbError(form, step, error);
}

}  // namespace teskal::common
