#pragma once
// FRMKITSEL, "Movimientos de inventario en KIT": the assembled units of the
// kit of LINKAGE-TRASLADO-KIT, one row per warehouse and kit number; a
// double click on one hands its number back and closes.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMKITSEL : public forms::Form {
 public:
  FRMKITSEL();
  void CARGAR_TABKIT0();

 private:
  void abrir();
  void elegir();

  data::Connection conexion_;
};

}  // namespace teskal::sales
