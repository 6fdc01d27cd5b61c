#pragma once
// frmlistaprecios of the sales captures, "Lista de Precios Producto": the six
// sale prices of the product of LK-LISTA-PRECIOS, prices 5 and 6 shown only to
// users entitled to them (LK-PERMISO-PRECIOS). The list the clerk selects last
// is the answer, list 1 from the opening on; a double click closes.
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMLISTAPRECIOSVENTA : public forms::Form {
 public:
  FRMLISTAPRECIOSVENTA();

 private:
  void abrir();
  void responder(int fila);

  data::Connection conexion_;
};

}  // namespace teskal::sales
