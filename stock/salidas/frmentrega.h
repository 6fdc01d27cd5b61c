#pragma once
// FRMENTREGA of STOCKDESK, "Datos para la entrega de productos": the delivery
// data of the issue being captured, in LK-ENTREGAR-A. Seven boxes (the date
// a plain text, as the record holds it); the third party's registered
// branches fill five of them when one is chosen. "Actualizar Tablas" writes
// the seven back and closes; closing otherwise leaves the record as it was.
#include <array>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMENTREGA : public forms::Form {
 public:
  FRMENTREGA();

 private:
  void abrir();
  void elegirSucursal();
  void SALVAR_DATOS();

  data::Connection conexion_;
  // The branches as the combo lists them: name, contact, address, phone and
  // city.
  std::vector<std::array<std::string, 5>> sucursales_;
};

}  // namespace teskal::stock
