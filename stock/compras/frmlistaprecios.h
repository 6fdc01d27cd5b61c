#pragma once
// FRMLISTAPRECIOS, "Lista de Precios Producto": the six sale prices of the
// product named in LK-LISTA-PRECIOS-INV, changed in place. Closing writes the
// prices the user changed, with their cents, and reports the list the user
// last moved to and its price.
#include <array>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::stock {

class FRMLISTAPRECIOS : public forms::Form {
 public:
  FRMLISTAPRECIOS();

 private:
  void abrir();
  void reportar(int fila);
  void validarPrecio(forms::EventArgs& e);
  void cerrar(forms::EventArgs& e);
  void grabar();

  data::Connection conexion_;
  std::array<Decimal, 6> cargados_{};  // as read, to write only what changed
};

}  // namespace teskal::stock
