#pragma once
// For tests on a fixed day: every connection opened from here on keeps the
// server's clock at noon of that day (SET TIMESTAMP), so its CURDATE() and
// NOW() answer that day, as forms::fixToday fixes the forms'. An empty text
// gives the server's clock back to the connections opened after it.
//
//   data::fixServerDay("2026-06-17");
#include <string>
#include <string_view>

namespace teskal::data {

// Throws std::invalid_argument for a text that is not a yyyy-mm-dd day.
void fixServerDay(std::string_view day);

// "SET TIMESTAMP = ..." for noon of that yyyy-mm-dd day (checked as above).
std::string serverClockAt(std::string_view day);

}  // namespace teskal::data
