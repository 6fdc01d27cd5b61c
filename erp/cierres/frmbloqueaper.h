#pragma once
// FRMBLOQUEAPER, "Bloqueo de períodos mensuales": the thirteen lock flags of
// a year of the session's company (movctb_bloqueo), twelve months and the
// year-end closing. Leaving the year box shows the stored flags; "Aceptar"
// asks, saves them through SP_GRABAR_BLOQUEO (an administrator's only, checked
// by the server; the change is in the audit log by the table's triggers) and
// closes, after a failure too. Any other user sees the flags read-only and is refused the save.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

class FRMBLOQUEAPER : public forms::Form {
 public:
  FRMBLOQUEAPER();

 private:
  void abrir();
  void cerrar();
  void MOSTRAR_PERIODO();
  void aceptar();
  void PROCESO_BLOQUEO(int ano);

  data::Connection conexion_;
  // The name a failed save is told under: the column the last display read
  // (blank before a display read a row).
  std::string contexto_;
};

}  // namespace teskal::erp
