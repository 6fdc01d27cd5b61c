#pragma once
// FRMLOTES, "Lotes del Producto": the production lots of one purchase line,
// each with its production and expiry dates and the quantity received of it;
// the quantities add up to the record's. LK-LOTE names the product, its
// quantity and the line (whose lots it shows); accepting leaves the lots in
// tmp_sel_lot under the record's `seleccion` and answers "S".
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMLOTES : public forms::Form {
 public:
  FRMLOTES();

 private:
  void abrir();
  void aceptar();
  std::string revisar();

  data::Connection conexion_;
  std::string cantidad_;  // the line's, as stored
};

}  // namespace teskal::stock
