#pragma once
// The one day the demo company's tests live on, whatever the machine's clock
// says: the demo is built with the server's clock on it (schema::Options::day,
// teskal-migrate --dia: its year's tables, its vouchers from January 1 up to
// it, its instalments around it), and the tests pin the forms' today and the
// server's clock of every session opened after it, the program's own too, to
// the same day. A Wednesday in the middle of a year whose reference tables
// (minimum wage, UVT, withholdings) are loaded.
#include <string>

#include "platform/data/connection.h"
#include "platform/data/fixed_server_day.h"
#include "platform/forms/fixed_today.h"

namespace teskal::testing {

inline constexpr const char* kDemoDay = "2026-06-17";
inline constexpr forms::Date kDemoDate{2026, 6, 17};

inline std::string demoYear() { return std::to_string(kDemoDate.year); }

// From here on the forms' today, the server's clock of the connections opened
// after this and `root`'s, when given, are the demo's day.
inline void pinDemoDay(data::Connection* root = nullptr) {
  forms::fixToday(kDemoDate);
  data::fixServerDay(kDemoDay);
  if (root) root->execute(data::serverClockAt(kDemoDay));
}

// The machine's and the server's clocks again, for the connections opened
// after this (`root`, when given, too).
inline void releaseDemoDay(data::Connection* root = nullptr) {
  forms::fixToday({});
  data::fixServerDay("");
  if (root && root->isOpen()) root->execute("SET TIMESTAMP = DEFAULT");
}

// The demo's day for as long as it lives: a fixture's member holds it from
// before its set-up to after its tear-down.
class DemoDayScope {
 public:
  DemoDayScope() { pinDemoDay(); }
  ~DemoDayScope() { releaseDemoDay(); }
  DemoDayScope(const DemoDayScope&) = delete;
  DemoDayScope& operator=(const DemoDayScope&) = delete;
};

}  // namespace teskal::testing
