#pragma once
// The record FRMUNO fills before it calls FRMDOS and reads when FRMDOS closes:
// data between forms travels in shared records, never as call arguments.
#include <string_view>

#include "platform/records/records.h"

namespace teskal::samples {

struct SAMPLEDESK_LINKAGE_T : records::Record<SAMPLEDESK_LINKAGE_T> {
  static constexpr std::string_view kName = "SAMPLEDESK-LINKAGE";
  records::Text<20> nombre;
  records::Text<1> resultado;  // "S" accepted, "N" cancelled
};

}  // namespace teskal::samples
