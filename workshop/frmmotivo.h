#pragma once
// FRMMOTIVO, "Maestro de Motivos de Ingreso a Taller": the reasons for which a
// vehicle or an item of equipment enters the workshop.
#include "workshop/maestro_taller.h"

namespace teskal::workshop {

class FRMMOTIVO : public MaestroTaller {
 public:
  FRMMOTIVO();
};

}  // namespace teskal::workshop
