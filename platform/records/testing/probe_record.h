/*
 * Declares one record type for two separately built libraries to bind.
 */
#pragma once
#include "platform/records/records.h"

namespace teskal::records::testing {
struct PROBE_T : Record<PROBE_T> {
  Text<10> texto;
};
}  // namespace teskal::records::testing
