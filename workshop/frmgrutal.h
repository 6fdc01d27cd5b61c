#pragma once
// FRMGRUTAL, "Maestro de Grupos": an equipment group of the workshop with the
// folder where the photos of its vehicles and equipment are kept (F7 in the
// folder box picks it).
#include "workshop/maestro_taller.h"

namespace teskal::workshop {

class FRMGRUTAL : public MaestroTaller {
 public:
  FRMGRUTAL();

 private:
  void UBICAR_PATH(forms::EventArgs& e);
};

}  // namespace teskal::workshop
