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
  void mostrarResto(const data::Recordset& rs) override;
  void UBICAR_PATH(forms::EventArgs& e);

  // The image folder: the shown group's, or the one chosen last; where the
  // folder choice starts (what was typed into the box since does not count).
  std::string carpeta_;
};

}  // namespace teskal::workshop
