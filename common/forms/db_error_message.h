#pragma once
// The standard message of a failed database step ("Se generó error en el
// Método ...", stop icon), and the per-form choices around it: the title the
// form's message box carries, whether a server warning whose code word is 1
// is passed over, whether a table that does not exist ends quietly. What
// follows a shown message (go on, end the procedure, close the form) is the
// caller's decision.
//
//   // once per form, as its procedures report
//   inline constexpr common::DbErrorReport kInforme{.title = "Teskal - Valida Base de Dato",
//                                                   .passOverCode1 = true};
//   common::DbStep paso(kInforme);
//   try {
//     paso("Crea RS");
//     ...
//     paso("MoveNext");
//     ...
//   } catch (const data::DbError& e) {
//     if (paso.report(e) == common::DbErrorCourse::GoOn) { /* next statement */ }
//     return;
//   }
//
// A procedure whose failures passed over go on with its next step runs each
// step through the form's course, and reports what is left:
//
//   try {
//     paso.run("Abre RS", [&] { rs.open(conexion, sql); });
//     while (!rs.eof()) {
//       paso.run("Lectura Campos", [&] { id = rs["cab_id"].int64(); });
//       paso.run("MoveNext", [&] { rs.moveNext(); });
//     }
//   } catch (const common::QuietEnd&) {
//   } catch (const data::DbError& e) {
//     paso.report(e);  // shown: the procedure ends
//   }
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/db_error.h"

namespace teskal::common {

// The title of a database failure's message, also where the form words it.
inline constexpr const char* kTituloBaseDatos = "Teskal - Valida Base de Datos";
// The same title in the forms whose title field holds 25 characters.
inline constexpr const char* kTituloBaseDato = "Teskal - Valida Base de Dato";

// How one form reports its database failures.
struct DbErrorReport {
  std::string_view title = kTituloBaseDatos;
  // A failure reported by the server whose 16-bit code is 1 is a warning:
  // nothing is shown and the procedure goes on after the failing call.
  bool passOverCode1 = false;
  // A table that does not exist (status -2147217865) ends the procedure
  // without a message.
  bool silentMissingTable = false;
  // A failure with the unspecified status -2147467259 is passed over too:
  // nothing is shown and the procedure goes on, whoever raised it.
  bool passOverFailedStatus = false;
  // The message as the forms that hold a 256-character step name word it:
  // the name at its 256 characters, a failure of kind "1" with the whole
  // error record after "-  Error No. " (as wholeRecord), any other with
  // its description at its 256 characters, blanks included.
  bool wideRecord = false;
  // A failure of kind "1" names only its kind after "-  Error No. " (the
  // workshop reception's entry voucher); any other, the standard message.
  bool kindAfterErrorNo = false;
  // When set, a failure of kind "1" shows the first `cutAt` characters of its
  // error record after "-  Error No. ", any other the first `cutAt` of its
  // description after "-  Error Id. " (the budget list cuts both at 38).
  int cutAt = 0;
  // A failure of kind "1" names the whole error record after "-  Error No. ",
  // 528 characters: kind (1), short code (2 bytes, high byte first), status
  // (4 bytes), the status in nine digits with its sign on the last, status
  // text (256) and description (256); a byte with no visible character shows
  // as a blank.
  bool wholeRecord = false;
  // When set, the message of a failure of kind "1" told with its whole
  // record is built in this many characters: what goes past is cut, blanks
  // included (the treasury browser builds it in 512).
  int textWidth = 0;
};

enum class DbErrorCourse {
  GoOn,    // passed over: the procedure goes on with its next statement
  Silent,  // a missing table: nothing shown, the procedure ends
  Shown,   // the message was shown; the caller ends, keeps or closes the form
};

// What the form's report does with this failure, without showing anything.
DbErrorCourse dbErrorCourse(const DbErrorReport& form, const data::DbError& error);

// Thrown by runStep when a failure ends the routine quietly.
struct QuietEnd {};

// Runs one step of a routine that takes the courses of `form` without a
// message of its own: a failure passed over leaves the step's result as it
// was, one that ends quietly throws QuietEnd, any other goes on to the caller.
template <class Step>
void runStep(const DbErrorReport& form, Step&& step) {
  try {
    step();
  } catch (const data::DbError& e) {
    switch (dbErrorCourse(form, e)) {
      case DbErrorCourse::GoOn:
        return;
      case DbErrorCourse::Silent:
        throw QuietEnd{};
      case DbErrorCourse::Shown:
        throw;
    }
  }
}

// The standard message of the failure under the given step name, as the
// form words it.
std::string dbErrorMessage(const DbErrorReport& form, std::string_view step,
                           const data::DbError& error);

// Shows the standard message under the given step name, title and style 16,
// unless the form passes the failure over or ends quietly on it.
DbErrorCourse reportDbError(const DbErrorReport& form, std::string_view step,
                            const data::DbError& error);

// The standard message with the usual title, whatever the failure.
void reportDbError(std::string_view method, const data::DbError& error);

// A column and the caption of the box or grid column a person types it in.
using FieldCaption = std::pair<std::string_view, std::string_view>;

// The failure as a person reads it: a value its column refused names the
// field by the caption of the box it came from, not by the column, when
// `captions` lists that column; any other failure is returned as it is.
data::DbError withCaption(const data::DbError& error, std::span<const FieldCaption> captions);

// The step in force of a procedure (a 20-character name: "Crea RS",
// "MoveNext", "CARGA REGISTROS", the column about to be read), set before each
// group of data-access calls and named by the report of a failure among them.
class DbStep {
 public:
  explicit DbStep(const DbErrorReport& form = {}) : form_(form) {}

  void operator()(std::string_view step) { step_.assign(step); }
  const std::string& current() const { return step_; }

  DbErrorCourse report(const data::DbError& error) const {
    return reportDbError(form_, step_, error);
  }

  // Names the step and runs it, taking the form's course on its failure:
  // passed over, the step's result stays as it was and the procedure goes
  // on with its next step (false); a missing table the form ends on quietly
  // throws QuietEnd; any other failure goes to the caller, who reports it
  // under this step's name (report) and ends, or takes its own course.
  template <class Step>
  bool run(std::string_view step, Step&& body) {
    (*this)(step);
    bool done = false;
    runStep(form_, [&] {
      body();
      done = true;
    });
    return done;
  }

 private:
  DbErrorReport form_;
  std::string step_;
};

}  // namespace teskal::common
