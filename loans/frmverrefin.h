#pragma once
// FRMVERREFIN, "Crédito Refinanciado": every refinancing of one credit
// (FRMVERREFIN-LINKAGE-ENTRADA) with its instalments, one group per
// refinancing in one grid. The loan form calls it by name and waits; it only
// reads and returns nothing.
#include <cstdint>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::loans {

class FRMVERREFIN : public forms::Form {
 public:
  FRMVERREFIN();

  void MOSTRAR_DOCUMENTOS();

 private:
  void abrir();
  void cerrar();

  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
  std::uint64_t credito_ = 0;
};

}  // namespace teskal::loans
