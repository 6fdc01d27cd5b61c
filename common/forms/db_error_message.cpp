#include "common/forms/db_error_message.h"

#include <string>

#include "platform/forms/backend.h"

namespace teskal::common {

void reportDbError(std::string_view method, const data::DbError& error) {
  forms::msgBox(data::errorMessage(method, error), std::string(data::kErrorTitle),
                forms::mb::kCritical);
}

}  // namespace teskal::common
