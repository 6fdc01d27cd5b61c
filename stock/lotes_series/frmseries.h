#pragma once
// FRMSERIES, "Series del Producto": the serials of one purchase line, one per
// unit, typed with the brand, engine, chassis, colour and years that the
// workshop's equipment keeps. LK-SERIE names the product, its quantity and the
// line (capture and line ids, whose serials it shows); accepting leaves the
// serials in tmp_sel_ser under the record's `seleccion` and answers "S".
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMSERIES : public forms::Form {
 public:
  FRMSERIES();

 private:
  void abrir();
  void aceptar();
  // The first fault of the typed rows, blank when there is none.
  std::string revisar();

  data::Connection conexion_;
};

}  // namespace teskal::stock
