#pragma once
// How the order capture, the order monitor and the order view tell a failed
// database step. A procedure that catches its failures: one of kind "1" with
// the whole error record, any other with its description; a warning whose
// short code is 1 is passed over and a table that does not exist ends the
// step quietly. A procedure that leaves its failures to the form, and a unit
// of work that writes (undone whole on any failure), tell every failure, kind
// "1" with the record too.
#include "common/forms/db_error_message.h"

namespace teskal::sales {

inline constexpr common::DbErrorReport kInformePedidos{
    .passOverCode1 = true, .silentMissingTable = true, .wholeRecord = true};
inline constexpr common::DbErrorReport kFallaPedidos{.wholeRecord = true};

}  // namespace teskal::sales
