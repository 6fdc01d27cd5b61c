#pragma once
// FRMESERIES, "Entrada Series de Productos": the serials of the units a
// receipt line brings in, one row per unit with its vehicle or machine data.
// The line's stored serials (tmp_detalle_ser) are shown; accepted serials go
// to tmp_captura_ser under the key LK-SERIE names.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMESERIES : public forms::Form {
 public:
  FRMESERIES();

 private:
  void abrir();
  void salvar();
  void cerrar();

  data::Connection conexion_;
  std::string clave_;
};

}  // namespace teskal::stock
