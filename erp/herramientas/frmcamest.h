#pragma once
// FRMCAMEST, "Cambio de Estado de Coprobante": an annulled voucher of a year
// back in force: its accounting header "Activo" and then the inventory or
// sales header of the same type and number, in one unit. The monthly totals
// take its lines back by their trigger on the state.
#include "erp/herramientas/correccion_comprobante.h"

namespace teskal::erp {

class FRMCAMEST : public CorreccionComprobante {
 public:
  FRMCAMEST();

 private:
  std::vector<std::string> comprobantes(int ano, const std::string& tipo) override {
    return comprobantesConFecha(ano, tipo);
  }
  Cambio cambiar(int ano, const std::string& tipo, const std::string& item) override;
};

}  // namespace teskal::erp
