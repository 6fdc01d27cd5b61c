#pragma once
// FRMPRECIOSMARGEN, "Actualización de precios de venta por márgen sobre costo
// de última compra": sale prices 1 to 6 of the products of a family, group
// and subgroup (a blank choice does not filter) from a margin over their last
// purchase cost, worked out by sp_proceso_precios.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMPRECIOSMARGEN : public forms::Form {
 public:
  FRMPRECIOSMARGEN();

 private:
  void abrir();
  void aceptar();
  void cargar(const char* combo, const char* tabla);

  data::Connection conexion_;  // CONEXION-ADO
};

}  // namespace teskal::masters
