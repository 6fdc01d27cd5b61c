/*
 * Calls a stored procedure on a database connection at each timer tick, and reopens the connection
 * when that fails. The constructor hooks the handler with the timer disabled, so nothing runs
 * until start. The handler captures this, so the object must outlive the timer events of the form.
 */
#include "common/keep_alive.h"

#include "common/db_error_message.h"
#include "common/session_records.h"
#include "platform/data/db_error.h"

namespace teskal::common {
namespace {

forms::Timer& timerOf(forms::Form& form, std::string_view name) {
  if (form.has(name)) return form.timer(name);
  return form.add<forms::Timer>(std::string(name));
}

}  // namespace

KeepAlive::KeepAlive(forms::Form& form, std::string_view timer, data::Connection& connection)
    : form_(form), timer_(timerOf(form, timer)), connection_(connection) {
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
  try {
    if (!connection_.isOpen()) connection_.open(conexionAdo().texto.trimmed());
    connection_.execute("CALL sp_keepalive();");
    // Only a successful call clears the flag, not a mere reopening. An outage lasting five ticks
    // is therefore reported once, at the first.
    reported_ = false;
  } catch (const data::DbError& e) {
    connection_.close();
    try {
      connection_.open(conexionAdo().texto.trimmed());
    } catch (const data::DbError&) {
      // Still down: the next tick tries again.
    }
    if (reported_) return;
    reported_ = true;
    reportDbError("KeepAlive", e);
  }
}

}  // namespace teskal::common
