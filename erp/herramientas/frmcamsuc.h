#pragma once
// FRMCAMSUC, "Cambio Sucursal en Comprobante": a new branch on one sales or
// inventory voucher of a year, on its invoice registry row and on the lines
// of the accounting voucher of the same type and number, together.
#include "erp/herramientas/correccion_comprobante.h"

namespace teskal::erp {

class FRMCAMSUC : public CorreccionComprobante {
 public:
  FRMCAMSUC();

 private:
  std::vector<std::string> comprobantes(int ano, const std::string& tipo) override;
  void elegido(const std::string& item) override;
  Cambio cambiar(int ano, const std::string& tipo, const std::string& item) override;
  void limpiar() override;
};

}  // namespace teskal::erp
