#pragma once
// FRMRECOSTEA, "Proceso Recosteo de Inventarios": runs the re-costing of a
// range of warehouses and dates, for one family or product or all, and then
// posts again the invoices whose costs changed (stock/recosteo/recosteo.h).
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMRECOSTEA : public forms::Form {
 public:
  FRMRECOSTEA();

 private:
  void abrir();
  void llenarBodegasFinales();
  void llenarProductos();
  void aceptar();

  data::Connection conexion_;
  bool cargando_ = false;
};

}  // namespace teskal::stock
