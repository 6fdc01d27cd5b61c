#pragma once
// FRMCIERREINV, "Generación Cierre Anual Inventarios": the inventory
// year-end closing of the session's company. For the year typed, in one
// unit, the opening document of the next year that an earlier run left
// (cab_aprobo 'cierr') goes whole, and a new one is written through the
// inventory document kernel, dated 1 January and numbered by the opening
// type's counter: a line per product and warehouse with a balance at 31
// December (counted as TRAESALDO counts it), with its lots and serials
// (sp_kernel_lotes_iniciales, sp_kernel_series_iniciales). After a confirmed run the form
// closes, whatever the outcome.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

class FRMCIERREINV : public forms::Form {
 public:
  FRMCIERREINV();

 private:
  void abrir();
  void cerrar();
  void aceptar();
  bool PROCESAR_CIERRE_INVENTARIOS(int ano);

  data::Connection conexion_;
};

}  // namespace teskal::erp
