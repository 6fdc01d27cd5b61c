#pragma once
// FRMPASAREM, the delivery note's transfer of quantities still pending on
// earlier notes: FRMLEGALIZA with the line's lot shown, the zone in place of
// the branch and the note's transfer record (sales/remision/frmremision.h).
#include "sales/documento/frmlegaliza.h"

namespace teskal::sales {

class FRMPASAREM : public FRMLEGALIZA {
 public:
  FRMPASAREM() : FRMLEGALIZA(true) {}
};

}  // namespace teskal::sales
