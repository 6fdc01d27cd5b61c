#include "common/session/keep_alive.h"

#include <utility>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"

namespace teskal::common {
namespace {

forms::Timer& timerOf(forms::Form& form, std::string_view name) {
  if (form.has(name)) return form.timer(name);
  return form.add<forms::Timer>(std::string(name));
}

}  // namespace

KeepAlive::KeepAlive(forms::Form& form, std::string_view timer, data::Connection& connection,
                     KeepAliveCall call)
    : form_(form), timer_(timerOf(form, timer)), connection_(connection), call_(std::move(call)) {
  timer_.setEnabled(false);
  form_.on(timer_.name(), forms::Event::Timer, [this] { tick(); });
}

void KeepAlive::start(int intervalMs) {
  timer_.setInterval(intervalMs);
  timer_.setEnabled(true);
}

void KeepAlive::stop() { timer_.setEnabled(false); }

bool KeepAlive::running() const { return timer_.enabled(); }

void KeepAlive::tick() {
  // The tick's own procedure is one; any other is the form at work.
  if (form_.runningProcedures() > 1) return;
  const bool wasOpen = connection_.isOpen();
  const auto reopen = [this] {
    connection_.open(conexionAdo().texto.trimmed());
    if (call_.reopened) call_.reopened();
  };
  const auto ask = [this] {
    const std::string sentencia = "CALL " + call_.routine + "();";
    if (call_.answer) {
      data::Recordset rs(connection_, sentencia);
      call_.answer(rs);
    } else {
      connection_.execute(sentencia);
    }
  };
  try {
    if (!wasOpen) reopen();
    ask();
    reported_ = false;
  } catch (const data::DbError& e) {
    // A connection lost now (its server restarted, a cluster's node died)
    // has closed itself: it is opened again at once, on the first node that
    // answers, and asked again there; when that goes through there is nothing
    // to tell.
    if (wasOpen && !connection_.isOpen()) {
      try {
        reopen();
        ask();
        reported_ = false;
        return;
      } catch (const data::DbError& otra) {
        fail(otra);
        return;
      }
    }
    fail(e);
  }
}

void KeepAlive::fail(const data::DbError& e) {
  if (call_.failure == KeepAliveFailure::ReportOnce) {
    if (reported_) return;
    reported_ = true;
    reportDbError("KeepAlive", e);
    return;
  }
  if (e.isClientKind()) {
    reportDbError("KeepAlive", e);
    return;
  }
  if (e.code() == 1 || e.status() == data::kStatusTableMissing) return;
  reportDbError("KeepAlive", e);
  if (call_.failure != KeepAliveFailure::CloseOnServerError) return;
  stop();
  form_.close();
}

}  // namespace teskal::common
