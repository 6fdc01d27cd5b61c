#include "common/session/keep_alive.h"

#include <utility>

#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/message_shown.h"

namespace teskal::common {
namespace {

forms::Timer& timerOf(forms::Form& form, std::string_view name) {
  if (form.has(name)) return form.timer(name);
  return form.add<forms::Timer>(std::string(name));
}

// The forms' connections fail together when the server or the group is
// down: one keep-alive's message tells it for them all. `shown`: one on
// screen now, no other added meanwhile; `teller`: the keep-alive whose
// message told the failures going on, until a tick goes through again.
bool shown = false;
// The component's status for a name not found in a collection.
constexpr std::int32_t kStatusItemNotFound = static_cast<std::int32_t>(0x800A0CC1);
const KeepAlive* teller = nullptr;

// All the rows are read with the recordset: the only failure left is a
// column the row does not have, which the component reports itself.
void leerColumna(const data::Recordset& rs, const std::string& columna) {
  try {
    (void)rs[columna].str();
  } catch (const data::DbError& e) {
    throw data::DbError("HY", e.number(), "HY000", kStatusItemNotFound, e.description());
  }
}

}  // namespace

KeepAlive::~KeepAlive() {
  if (teller == this) teller = nullptr;
}

KeepAlive::KeepAlive(forms::Form& form, std::string_view timer, data::Connection& connection,
                     KeepAliveCall call)
    : form_(form), timer_(timerOf(form, timer)), connection_(connection), call_(std::move(call)) {
  timer_.setEnabled(false);
  form_.on(timer_.name(), forms::Event::Timer, [this] { tick(); });
}

void KeepAlive::start(int intervalMs) {
  seen_ = connection_.reopenings();
  timer_.setInterval(intervalMs);
  timer_.setEnabled(true);
}

void KeepAlive::stop() { timer_.setEnabled(false); }

bool KeepAlive::running() const { return timer_.enabled(); }

void KeepAlive::tick() {
  // The tick's own procedure is one; any other is the form at work, or
  // waiting for the user to answer its message.
  if (ticking_) return;
  if (form_.runningProcedures() > 1 &&
      !(call_.whileMessageShown && forms::messageShown() && forms::activeForm() == &form_) &&
      !(call_.whileFormCalled && !forms::messageShown() && forms::activeForm() != &form_))
    return;
  struct Ticking {
    bool& on;
    explicit Ticking(bool& b) : on(b) { on = true; }
    ~Ticking() { on = false; }
  } ticking(ticking_);
  const bool wasOpen = connection_.isOpen();
  const auto nombrar = [this](std::string paso) {
    step_ = std::move(paso);
    if (call_.stepNamed) call_.stepNamed(step_);
  };
  const auto reopen = [this, &nombrar] {
    nombrar("KeepAlive");
    if (!connection_.isOpen()) connection_.open(conexionAdo().texto.trimmed());
    seen_ = connection_.reopenings();
    if (call_.reopened) call_.reopened();
  };
  // A form that tells every failing tick passes a failure of short code 1
  // over and goes on with the tick's next step: a call passed over opened
  // nothing, so there is no row to read.
  const auto paso = [this](auto&& cuerpo) {
    if (call_.failure == KeepAliveFailure::ReportOnce) return cuerpo();
    try {
      cuerpo();
    } catch (const data::DbError& e) {
      if (e.isClientKind() || e.code() != 1) throw;
      if (call_.failed) call_.failed();
    }
  };
  const auto ask = [this, &nombrar, &paso] {
    nombrar("KeepAlive");
    const std::string sentencia = "CALL " + call_.routine + "();";
    if (call_.answer || !call_.columns.empty()) {
      data::Recordset rs;
      paso([&] { rs.open(connection_, sentencia); });
      if (!rs.eof())
        for (const std::string& columna : call_.columns) {
          nombrar(columna);
          paso([&] { leerColumna(rs, columna); });
        }
      if (call_.answer) paso([&] { call_.answer(rs); });
    } else {
      paso([&] { connection_.execute(sentencia); });
    }
  };
  // The connection gone under the tick: closed, or moved to another node.
  const auto lost = [this] { return !connection_.isOpen() || connection_.reopenings() != seen_; };
  try {
    // Closed (unless the form asks on it as it is), or opened again by itself
    // on a live node since the last tick (its node lost under a statement of
    // the form).
    if (wasOpen ? connection_.reopenings() != seen_ : call_.reopenClosed) reopen();
    ask();
    succeeded();
  } catch (const data::DbError& e) {
    // A connection lost now (its server restarted, a cluster's node died)
    // has closed itself, or a cluster's opened itself on a live node. A form
    // that mends that in silence opens it again at once, on the first node
    // that answers, and asks again there; when that goes through there is
    // nothing to tell.
    if (call_.reopenLost && wasOpen && lost()) {
      try {
        reopen();
        ask();
        succeeded();
        return;
      } catch (const data::DbError& otra) {
        fail(otra, lost());
        return;
      }
    }
    fail(e, lost());
  }
}

void KeepAlive::succeeded() {
  reported_ = false;
  teller = nullptr;
}

void KeepAlive::tell(const data::DbError& e) {
  struct Shown {
    Shown() { shown = true; }
    ~Shown() { shown = false; }
  } onScreen;
  if (call_.wholeErrorRecord)
    reportDbErrorWithRecord({.textWidth = call_.textWidth}, step_, e);
  else
    reportDbError(step_, e);
}

void KeepAlive::fail(const data::DbError& e, bool lost) {
  if (call_.failed) call_.failed();
  if (call_.failure == KeepAliveFailure::ReportOnce) {
    if (reported_) return;
    reported_ = true;
    if (shown || teller) return;
    teller = this;
    tell(e);
    return;
  }
  // A form that tells every failing tick tells it whatever other message is
  // on screen.
  const bool delComponente =
      e.isClientKind() && call_.lostClosesForm && (lost || !call_.onlyLossCloses);
  if (e.isClientKind() && !delComponente) {
    tell(e);
    return;
  }
  // Told with its description, under its SQL state's class.
  const data::DbError falla = delComponente
                                  ? data::DbError(e.sqlState().substr(0, 2), e.number(),
                                                  e.sqlState(), e.status(), e.description())
                                  : e;
  if (falla.code() == 1 || falla.status() == data::kStatusTableMissing) return;
  if (call_.reopenOnFailed && falla.status() == data::kStatusFailed) {
    try {
      connection_.close();
      connection_.open(conexionAdo().texto.trimmed());
      seen_ = connection_.reopenings();
      if (call_.reopened) call_.reopened();
      return;
    } catch (const data::DbError& otra) {
      tell(otra);
      return;
    }
  }
  tell(falla);
  if (call_.failure != KeepAliveFailure::CloseOnServerError) return;
  stop();
  form_.close();
}

}  // namespace teskal::common
