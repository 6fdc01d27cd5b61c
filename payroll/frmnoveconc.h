#pragma once
// FRMNOVECONC, "Captura Novedades por Concepto": one concept above a grid of
// the company's employees (the retired ones left out); "Agregar" stores every
// row with a quantity or a value as a line of the caller's batch
// (LINKAGE-NOVEDADES-LOTE; without one, the batch of the period the caller
// shows, LINKAGE-NOVEDADES-PERIODO), the kind's procedures after each, the
// whole grid in one unit of work.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMNOVECONC : public forms::Form {
 public:
  FRMNOVECONC();

 private:
  void abrir();
  void cerrar();
  void CARGAR_CBOCONC();
  void CARGAR_TABEMPL();
  void ALMACENAR_NOVEDAD();

  data::Connection conexion_;  // CONEXION-FORMA
};

}  // namespace teskal::payroll
