#pragma once
// The shared temp folders of a test's own temp root (TESKAL_TEMP_ROOT), made
// as choosing a company makes them: the report and print names handed out
// for that folder expect it to be there.
#include <system_error>

#include "platform/os/paths.h"

namespace teskal::testing {

inline void carpetasCompartidas() {
  std::error_code ec;
  os::makeSharedTempFolders(ec);
}

}  // namespace teskal::testing
