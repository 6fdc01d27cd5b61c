#pragma once
// FRMFISICO2019: a count sheet worked warehouse by warehouse, in the order
// chosen, its counts stored as they are typed, the deciding count of each
// line recalculated, and the adjustment vouchers of the count.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMFISICO2019 : public forms::Form {
 public:
  FRMFISICO2019();

 private:
  void abrir();
  void MUESTRA_PLANILLA();
  void despuesDeEditar(forms::EventArgs& e);
  void recalcular();
  void generarAjustes();
  long long bodega() const;  // the first four digits of CboBod's entry; -1 without

  data::Connection conexion_;
  std::string fecha_;  // the count date, yyyy-mm-dd, of the last line shown
  bool cargando_ = false;
};

}  // namespace teskal::stock
