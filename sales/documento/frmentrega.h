#pragma once
// FRMENTREGA, "Datos para la entrega de productos": the delivery data of the
// document being captured, in LK-ENTREGAR-A; the customer's registered
// branches fill them when chosen. "Actualizar Tablas" writes them back; the
// window's close box leaves the record as it was.
#include <array>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMENTREGA : public forms::Form {
 public:
  FRMENTREGA();
  void SALVAR_DATOS();

 private:
  void abrir();
  void elegirSucursal();

  data::Connection conexion_;
  // The customer's branches as the combo lists them: name, contact,
  // address, phone and city (the last two in 30 characters).
  std::vector<std::array<std::string, 5>> sucursales_;
};

}  // namespace teskal::sales
