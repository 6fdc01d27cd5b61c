#pragma once
// How a print handed the company's logo to the print class, for stand-ins to
// write down: "registro" (the whole LINKAGE-LOGO-EMPRESA), "ruta" (its
// 512-character path) or "otro".
#include <string>

#include "common/session/session_records.h"
#include "platform/objects/object.h"
#include "platform/records/records.h"

namespace teskal::testing {

inline std::string logoRecibido(const objects::Arg& a) {
  if (a.tryGet<LINKAGE_LOGO_EMPRESA_T>()) return "registro";
  if (a.tryGet<records::Text<512>>()) return "ruta";
  return "otro";
}

}  // namespace teskal::testing
