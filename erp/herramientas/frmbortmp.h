#pragma once
// FRMBORTMP, "Eliinación de Comprobantes Temporales Generados": the capture
// headers (tmp_cabeza) left behind when a capture form stopped unexpectedly,
// ticked when they began on an earlier day than the server's; "Actualizar
// Tablas" removes the ticked ones, each in its own unit with every work row
// keyed by its id, and lists the table again. An administrator sees every
// company's captures, anybody else the session company's. Another user's
// capture begun today is kept: it may be open.
#include <cstdint>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::erp {

class FRMBORTMP : public forms::Form {
 public:
  FRMBORTMP();

 private:
  void abrir();
  void cerrar();
  void CARGAR_TEMPORALES();
  void PROCESAR_BORRADO_TEMPORALES();

  data::Connection conexion_;
};

}  // namespace teskal::erp
