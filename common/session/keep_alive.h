#pragma once
// Keeps a form's database connection alive from one of its timers, so the
// server does not drop a session left idle. Each tick runs sp_keepalive on
// the form's connection, opening it with CONEXION-ADO when it is closed.
//
//   class FRMMOVINV : public teskal::forms::Form {
//     teskal::data::Connection conexion_;
//     teskal::common::KeepAlive keepAlive_{*this, "Timer1", conexion_};
//    public:
//     FRMMOVINV() : Form("FRMMOVINV") { ... on(Event::Opened, &FRMMOVINV::abrir); }
//     void abrir() { conexion_.open(conexionAdo().texto.trimmed()); keepAlive_.start(60000); }
//   };
//
// A tick is skipped while another procedure of the form runs (a procedure
// waiting for a called form, or showing a message, may be halfway through its
// work on the connection), unless the form says its ticks go on behind its
// own messages (`whileMessageShown`); a tick never runs inside another. A
// connection lost under the tick is the tick's failure, told as the form's
// KeepAliveFailure says; a form whose keep-alive mends the loss in silence
// says so (`reopenLost`): it is opened again at once (on a cluster, on the
// first node that answers) and the routine asked again, nothing told when
// that goes through. A connection closed, or one that would not open, is
// opened again on every later tick until it opens, unless the form asks the
// routine on it as it is (`reopenClosed` false). The keep-alives that tell a run
// of failures once (ReportOnce) tell one message at a time: none while
// another's is on screen, and none for failures another form's keep-alive
// told already, until a tick goes through. A form that tells every failing
// tick tells it whatever else is on screen.
//
// A form whose tick reads the routine's first row names its columns: each is
// read in turn under its own name as the step a failure is told under (before
// that, "KeepAlive"); no row reads nothing, and a row without one of them is a
// failure the component reports (neither short code 1 nor a missing table):
//   KeepAliveCall c{.failure = KeepAliveFailure::CloseOnServerError, .columns = {"activa"}};
// A form that wants the server's answer names its own routine and reads its
// row; `reopened` runs after the connection was opened again (a session lock
// held on the old one is gone with it):
//   KeepAliveCall c{"sp_keepalive_pos", [this](data::Recordset& rs) { ... }, [this] { ... }};
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"

namespace teskal::common {

enum class KeepAliveFailure {
  // The standard message once for a whole run of failures, until a tick
  // succeeds again; the form stays open, with what the user typed.
  ReportOnce,
  // The standard message on every failing tick. A failure raised before the
  // server answered (kind "1") leaves the form open; one whose short code is 1
  // is passed over; a table that does not exist ends the tick silently; after
  // any other the form closes itself.
  CloseOnServerError,
  // As CloseOnServerError, but the form stays open after every failure.
  ReportEveryTick,
};

struct KeepAliveCall {
  std::string routine = "sp_keepalive";               // called without arguments
  std::function<void(data::Recordset&)> answer = {};  // reads its row; none: no row is read
  std::function<void()> reopened = {};
  KeepAliveFailure failure = KeepAliveFailure::ReportOnce;
  std::vector<std::string> columns = {};  // read from its first row, in order
  // A failure the server reports with the unspecified-failure status (neither
  // short code 1 nor a missing table) opens the connection anew, silently,
  // without asking the routine again (the sales browser's course).
  bool reopenOnFailed = false;
  // A failure of kind "1" is told with the whole error record, in a message
  // built in `textWidth` characters when set (DbErrorReport::textWidth).
  bool wholeErrorRecord = false;
  int textWidth = 0;
  // With CloseOnServerError: a failure of kind "1" is taken as the
  // component's failure, told with its description and followed by the
  // course the form gives those (the form closes, or, with reopenOnFailed,
  // the connection is opened anew in silence).
  bool lostClosesForm = false;
  // With lostClosesForm, only a lost connection (lost under the tick, or
  // found closed) is the component's failure: a failure of kind "1" that
  // leaves the connection as it was (a fault found on this side) is told as
  // such and the form stays open.
  bool onlyLossCloses = false;
  // A connection lost under the tick is opened again and asked again, nothing
  // told; false: the loss is the tick's failure, told as `failure` says (a
  // form that stays open opens it again on its next tick).
  bool reopenLost = false;
  // A connection found closed when the tick comes (lost under an earlier
  // tick or another statement of the form) is opened again before the
  // routine is asked; false: the routine is asked on it as it is, and its
  // failure is the tick's (a cluster's connection still moves to a live node
  // before the statement, as for every statement).
  bool reopenClosed = true;
  // Told each step's name as the step starts, for a form whose messages name
  // the last step any of its procedures began.
  std::function<void(const std::string&)> stepNamed = {};
  // Told of every failing tick before its course is taken, passed over too.
  std::function<void()> failed = {};
  // A tick that comes while another procedure of the form waits for the
  // answer to its message runs (none of the form's procedures shows one
  // halfway through a statement or a unit of work); one that comes while the
  // form waits for a called form is still skipped.
  bool whileMessageShown = false;
  // A tick that comes while a procedure of the form waits for a form it
  // called runs (none of the form's procedures calls one halfway through its
  // work on the connection); one behind a message stays as above.
  bool whileFormCalled = false;
};

// The call of a form that mends a lost connection in silence, its other
// courses the default ones.
inline KeepAliveCall reopeningLostSilently() {
  KeepAliveCall c;
  c.reopenLost = true;
  return c;
}

class KeepAlive {
 public:
  // Uses the form's timer of that name, declaring it when the form has none,
  // and binds its tick. Stopped until start().
  KeepAlive(forms::Form& form, std::string_view timer, data::Connection& connection,
            KeepAliveCall call = {});
  ~KeepAlive();
  KeepAlive(const KeepAlive&) = delete;
  KeepAlive& operator=(const KeepAlive&) = delete;

  void start(int intervalMs);
  void stop();
  bool running() const;

  // What the timer runs.
  void tick();

 private:
  // A failure that opening the connection again did not mend; `lost`: the
  // connection went with it.
  void fail(const data::DbError& e, bool lost);
  void succeeded();
  // The standard message, one keep-alive's at a time.
  void tell(const data::DbError& e);

  forms::Form& form_;
  forms::Timer& timer_;
  data::Connection& connection_;
  KeepAliveCall call_;
  bool reported_ = false;
  bool ticking_ = false;
  std::uint64_t seen_ = 0;  // the connection's reopenings when last seen
  std::string step_;        // what a failure is told under
};

}  // namespace teskal::common
