#pragma once
// FRMFECPRIMA, "Fechas de pago prima de servicios": the company's service-bonus
// payment dates of the year of LINKAGE-PRIMAS (nom_fijos_prima), listed in
// date order; "Agregar" stores the picked date, the Delete key deletes the
// chosen one. A date of another year is stored under the dialog's year.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMFECPRIMA : public forms::Form {
 public:
  FRMFECPRIMA();

 private:
  void abrir();
  void cerrar();
  void MOSTRAR_REGISTRO();
  void agregar();
  void listaKeyUp(forms::EventArgs& a);

  data::Connection conexion_;
  bool cargando_ = false;
};

}  // namespace teskal::payroll
