#pragma once
// How the session-start forms answer a failed database step: the standard
// message (common/forms/db_error_message.h) where the outcome asks for it, then go
// on, end the procedure or close the form.
#include <string_view>

#include "platform/data/db_error.h"

namespace teskal::erp {

enum class DbOutcome {
  GoOn,      // reported by the server with short code 1: passed over, the procedure goes on
  Silent,    // reported by the server: a table that does not exist, the procedure ends, no message
  KeepOpen,  // raised before the server answered: shown, the procedure ends
  Close,     // reported by the server: shown, the form closes
};

// Shows the message where the outcome asks for it and says what comes next.
DbOutcome reportDbError(std::string_view method, const data::DbError& error);

}  // namespace teskal::erp
