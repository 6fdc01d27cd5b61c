#pragma once
// FRMESERIES, "Entrada Series de Productos": the serials of the units a
// receipt line brings in, one row per unit with its vehicle or machine data.
// The line's stored serials (tmp_detalle_ser) are shown; accepted serials go
// to tmp_captura_ser under the key LK-SERIE names. For a "zelquor" company
// Enter in TxtOrigen fills the serials from the work-order system's machines
// of that origin document and product.
#include <memory>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class OrigenMaquinas;

class FRMESERIES : public forms::Form {
 public:
  FRMESERIES();
  ~FRMESERIES() override;

 private:
  void abrir();
  void salvar();
  void cerrar();
  bool abrirZelquor();
  void CARGAR_SERIES_ZELQUOR();

  data::Connection conexion_;
  std::unique_ptr<OrigenMaquinas> maquinas_;  // open while the form is
  std::string clave_;
};

}  // namespace teskal::stock
