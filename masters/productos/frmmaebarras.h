#pragma once
// FRMMAEBARRAS, "Actualiza Códigos de Barras a Lista de Productos": every
// product of the company in one table; a barcode typed or scanned into it is
// stored at once as the product's main barcode and as its one extra barcode
// of this list. A barcode another product holds is refused.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMMAEBARRAS : public forms::Form {
 public:
  FRMMAEBARRAS();

 private:
  void abierto();
  void cerrado();
  void MOSTRAR_REGISTRO();
  void cambioCelda(forms::EventArgs& e);

  data::Connection conexion_;  // CONEXION-ADO
  std::int64_t empresa_ = 0;
};

}  // namespace teskal::masters
