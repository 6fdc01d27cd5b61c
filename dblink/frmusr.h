#pragma once
// frmUsr, "Actualizar Usuario y Contraseña": the user and password of one
// connection of the grid. Its button puts them into LK-USUARIOS and closes
// it; closing it by its frame leaves LK-USUARIOS as the caller set it.
#include "platform/forms/form.h"

namespace teskal::dblink {

class frmUsr : public forms::Form {
 public:
  frmUsr();

 private:
  void actualizar();
};

}  // namespace teskal::dblink
