#pragma once
// FRMHABREM, "Habilita Remisión Facturada": a delivery note of a year made
// invoiceable again: its header "Activo" without invoice reference, its lines
// without the voucher that legalised them and the quantity legalised. Refused
// while the invoice that legalised it stands (neither annulled nor deleted).
#include "erp/herramientas/correccion_comprobante.h"

namespace teskal::erp {

class FRMHABREM : public CorreccionComprobante {
 public:
  FRMHABREM();

 private:
  std::vector<std::string> comprobantes(int ano, const std::string& tipo) override;
  Cambio cambiar(int ano, const std::string& tipo, const std::string& item) override;
};

}  // namespace teskal::erp
