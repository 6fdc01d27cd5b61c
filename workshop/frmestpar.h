#pragma once
// FRMESTPAR, "Maestro de control Estado de Partes": the parts of a vehicle or
// item of equipment whose state the reception inspects, with how many of
// them one carries (0 to 99).
#include "workshop/maestro_taller.h"

namespace teskal::workshop {

class FRMESTPAR : public MaestroTaller {
 public:
  FRMESTPAR();

 private:
  void mostrarResto(const data::Recordset& rs) override;
  void valoresResto(std::vector<std::string>& nombres, std::vector<data::Value>& valores,
                    bool nuevo) override;
  bool validar() override;
};

}  // namespace teskal::workshop
